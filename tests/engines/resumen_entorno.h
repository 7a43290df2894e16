/*
 * Gives card tests a running application whose whole state comes from one JSON document. cargar()
 * builds the text, hands it to the in-memory host, lets the application read it and then empties
 * the recorded saves, notices and questions, so a test sees just what its own calls cause. The
 * accessors return references into that live document, so cargar() has to run first.
 */
#pragma once
// A household with two accounts (pesos and dollars) and a card, loaded into
// an application with the in-memory host, scripted dialogs and a fixed clock.
#include <gtest/gtest.h>

#include <string>

#include "app/engines/cuentas.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "comun/dialogos_guion.h"
#include "model/persistencia_host_falso.h"

namespace cofrelia::pruebas {

namespace json = boost::json;

class EntornoTarjeta : public ::testing::Test {
 protected:
  // app is built from the host, dialogs and clock, so they must be declared before it.
  HostFalso host;
  DialogosGuion dialogos;
  modelo::RelojFijo reloj{2026, 4, 10};
  modelo::Aplicacion app{host, dialogos, reloj};

  // `resumenes` and `movimientos` are JSON lists; `extra` more members.
  void cargar(const std::string& resumenes = "[]", const std::string& movimientos = "[]",
              const std::string& extra = "") {
    // The texts are spliced in as they are: `extra` follows the movements directly and must begin
    // with a comma. The peso is the base currency and a dollar is worth 1000.
    std::string doc =
        R"({"version":1,"onboardingVisto":true,"modeloVigente":"macro","migracionV063":true,"mesActivo":"2026-04",)"
        R"("monedas":[{"id":"ars","codigo":"ARS","nombre":"Peso","base":true},)"
        R"({"id":"usd","codigo":"USD","nombre":"Dólar","cotizacionVsBase":1000}],)"
        R"("titulares":[{"id":"m1","nombre":"Ana","color":"#112233"}],)"
        R"("cuentas":[{"id":"banco","type":"cuenta","name":"Banco","moneda":"ARS","saldoDeclarado":100000,)"
        R"("saldosHistoricos":[]},{"id":"dol","type":"cuenta","name":"Caja USD","moneda":"USD",)"
        R"("saldoDeclarado":200,"saldosHistoricos":[]},)"
        R"({"id":"t1","type":"tarjeta","name":"Visa","cierre":20,"venc":5,"resumenes":)" +
        resumenes + R"(}],"movimientos":)" + movimientos + extra + "}";
    host.archivo = doc;
    app.cargar();
    host.guardados.clear();
    dialogos.avisos.clear();
    dialogos.preguntas.clear();
  }

  // The id must exist in the loaded document, because the result is dereferenced at once.
  json::object& cuenta(std::string_view id) { return *motores::cuentaPorIdMut(app.datos(), id); }
  json::array& resumenes() { return modelo::listaMut(cuenta("t1"), "resumenes"); }
  json::object& res(std::size_t i) { return resumenes().at(i).as_object(); }
  json::array& movs() { return modelo::listaMut(app.datos(), "movimientos"); }
  double saldo(std::string_view id) { return modelo::num(cuenta(id), "saldoDeclarado"); }
};

}  // namespace cofrelia::pruebas

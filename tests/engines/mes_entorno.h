#pragma once
// An application loaded from a small document, with the in-memory host,
// scripted dialogs and a pinned clock, for the engine tests.
#include <gtest/gtest.h>

#include <string>

#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "comun/dialogos_guion.h"
#include "model/persistencia_host_falso.h"

namespace cofrelia::pruebas {

namespace json = boost::json;

class EntornoMotores : public ::testing::Test {
 protected:
  HostFalso host;
  DialogosGuion dialogos;
  modelo::RelojFijo reloj{2026, 4, 10};
  modelo::Aplicacion app{host, dialogos, reloj};

  // Loads a document made of the base fields and the given JSON members
  // (written without the outer braces), active month `mes`.
  void cargar(const std::string& miembros, const std::string& mes = "2026-04") {
    std::string doc = R"({"version":1,"onboardingVisto":true,"modeloVigente":"macro","migracionV063":true,)"
                      R"("mesActivo":")" + mes + R"(","monedas":[{"id":"ars","codigo":"ARS","nombre":"Peso",)"
                      R"("base":true},{"id":"usd","codigo":"USD","nombre":"Dólar","cotizacionVsBase":1000}])";
    if (!miembros.empty()) doc += "," + miembros;
    doc += "}";
    host.archivo = doc;
    app.cargar();
    host.guardados.clear();
    dialogos.avisos.clear();
  }

  json::array& movs() { return modelo::listaMut(app.datos(), "movimientos"); }
  json::object& mov(std::size_t i) { return movs().at(i).as_object(); }
};

}  // namespace cofrelia::pruebas

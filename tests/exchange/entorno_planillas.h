#pragma once
// An application over the in-memory host that also answers the workbook
// commands: the picked workbook, the folder opener (which may fail) and every
// file saved into "Exportaciones" or "Backups".
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "app/exchange/xlsx_lector.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "comun/dialogos_guion.h"
#include "model/persistencia_host_falso.h"

namespace cofrelia::pruebas {

namespace json = boost::json;

class HostPlanillas : public HostFalso {
 public:
  std::optional<std::string> excelElegido;  // nothing: the dialog is cancelled
  std::optional<json::array> bytesCrudos;   // when set, the host's list as it is, in place of excelElegido
  std::string nombreExcel = "planilla.xlsx";
  std::string errorAbrir;
  std::vector<std::string> abiertas;

  Resultado ejecutar(std::string_view nombre, const json::object& args) override {
    if (nombre == "elegir_y_leer_excel") {
      llamadas.emplace_back(nombre);
      if (bytesCrudos) return Resultado::exito(json::object{{"bytes", *bytesCrudos}, {"nombre", nombreExcel}});
      if (!excelElegido) return Resultado::exito();
      json::array b;
      for (unsigned char c : *excelElegido) b.emplace_back(static_cast<std::int64_t>(c));
      return Resultado::exito(json::object{{"bytes", std::move(b)}, {"nombre", nombreExcel}});
    }
    if (nombre == "abrir_carpeta") {
      llamadas.emplace_back(nombre);
      if (!errorAbrir.empty()) return Resultado::fallo(errorAbrir);
      abiertas.emplace_back(args.at("ruta").as_string());
      return Resultado::exito();
    }
    return HostFalso::ejecutar(nombre, args);
  }
};

class EntornoPlanillas : public ::testing::Test {
 protected:
  HostPlanillas host;
  DialogosGuion dialogos;
  modelo::RelojFijo reloj{2026, 6, 15, 1'781'500'000'000};
  modelo::Aplicacion app{host, dialogos, reloj};

  // Loads a document of the base fields plus the given JSON members.
  void cargar(const std::string& miembros, bool conMonedas = true) {
    std::string doc = R"({"version":1,"onboardingVisto":true,"modeloVigente":"macro","migracionV063":true,)"
                      R"("mesActivo":"2026-06")";
    if (conMonedas)
      doc += R"(,"monedas":[{"id":"ars","codigo":"ARS","nombre":"Peso","base":true,"cotizacionVsBase":1},)"
             R"({"id":"usd","codigo":"USD","nombre":"Dólar","cotizacionVsBase":1000}])";
    if (!miembros.empty()) doc += "," + miembros;
    doc += "}";
    host.archivo = doc;
    app.cargar();
    host.guardados.clear();
    host.llamadas.clear();
    dialogos.avisos.clear();
  }
};

// A cell as text: texts as they are, date cells as a spreadsheet shows them
// (dd/mm/yyyy), numbers in their shortest form, "" when empty.
inline std::string celdaTexto(const intercambio::FilaXlsx& f, int col) {
  const auto* c = f.celda(col);
  if (!c) return "";
  if (c->tipo == intercambio::Celda::Tipo::numero && c->fecha) {
    const std::string iso = intercambio::fechaDeSerial(c->numero, false);
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
  }
  if (c->tipo == intercambio::Celda::Tipo::numero) {
    char buf[64];
    auto r = std::abs(c->numero) < 1e15 && c->numero == std::trunc(c->numero)
                 ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(c->numero))
                 : std::to_chars(buf, buf + sizeof buf, c->numero);
    return std::string(buf, r.ptr);
  }
  return c->texto;
}

// Every row of a sheet as texts, each cut to `columnas` cells.
inline std::vector<std::vector<std::string>> filasTexto(const intercambio::HojaLeida& h, int columnas) {
  std::vector<std::vector<std::string>> r;
  for (const auto& f : h.filas) {
    std::vector<std::string> fila;
    for (int c = 0; c < columnas; ++c) fila.push_back(celdaTexto(f, c));
    r.push_back(std::move(fila));
  }
  return r;
}

}  // namespace cofrelia::pruebas

#include "app/exchange/xlsx_escritor.h"

namespace cofrelia::pruebas {

// A cell of a workbook built in a test: text, number, or a date serial shown
// with a date format.
struct CeldaP {
  enum class Clase { vacia, texto, numero, fecha } clase = Clase::vacia;
  std::string texto;
  double numero = 0;
  CeldaP() = default;
  CeldaP(const char* t) : clase(Clase::texto), texto(t) {}
  CeldaP(std::string t) : clase(Clase::texto), texto(std::move(t)) {}
  CeldaP(double n) : clase(Clase::numero), numero(n) {}
  CeldaP(int n) : clase(Clase::numero), numero(n) {}
  static CeldaP fecha(double serial) {
    CeldaP c(serial);
    c.clase = Clase::fecha;
    return c;
  }
};
using FilaP = std::vector<CeldaP>;
struct HojaP {
  std::string nombre;
  std::vector<FilaP> filas;  // the first is the header row
};

inline std::string libroPrueba(const std::vector<HojaP>& hojas) {
  intercambio::LibroXlsx libro(false);
  intercambio::EstiloCelda fecha;
  fecha.formatoNumero = "dd/mm/yyyy";
  for (const auto& h : hojas) {
    auto& hoja = libro.hoja(h.nombre);
    for (std::size_t f = 0; f < h.filas.size(); ++f)
      for (std::size_t c = 0; c < h.filas[f].size(); ++c) {
        const auto& x = h.filas[f][c];
        const int fi = static_cast<int>(f), ci = static_cast<int>(c);
        if (x.clase == CeldaP::Clase::texto) hoja.texto(fi, ci, x.texto);
        else if (x.clase == CeldaP::Clase::numero) hoja.numero(fi, ci, x.numero);
        else if (x.clase == CeldaP::Clase::fecha) hoja.numero(fi, ci, x.numero, &fecha);
      }
  }
  return libro.bytes();
}

}  // namespace cofrelia::pruebas

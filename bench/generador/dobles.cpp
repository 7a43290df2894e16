/*
 * Supplies a loaded application without dialogs or a data file on disk, along with the document it
 * loads and a small repeatable edit to time. Text from documentoConCuotas goes into HostMemoria's
 * string, AplicacionEnMemoria loads the application over that host, and EdicionDelMes then changes
 * one amount per call in the loaded document. The edit keeps a position in the movement list, so
 * that list must not be reordered or shortened while an edit object is in use.
 */
#include "bench/generador/dobles.h"

#include <stdexcept>

#include "app/model/documento.h"
#include "app/model/serializacion.h"
#include "bench/generador/generador.h"

namespace cofrelia::generador {

host::CarpetaConocida PlataformaNula::carpetaDocumentos() { return {std::nullopt, "sin carpeta"}; }
host::CarpetaConocida PlataformaNula::carpetaConfiguracion() { return {std::nullopt, "sin carpeta"}; }
host::Eleccion PlataformaNula::elegirArchivo(const std::string&, const std::string&) { return {}; }
host::Eleccion PlataformaNula::elegirCarpeta() { return {}; }
std::string PlataformaNula::abrirUrl(const std::string&) { return {}; }
std::string PlataformaNula::mostrarEnCarpeta(const std::filesystem::path&) { return {}; }
std::string PlataformaNula::abrirRuta(const std::filesystem::path&) { return {}; }

PlataformaEnCarpeta::PlataformaEnCarpeta(std::filesystem::path raiz) : raiz_(std::move(raiz)) {}
host::CarpetaConocida PlataformaEnCarpeta::carpetaDocumentos() { return {raiz_ / "Documentos", {}}; }
host::CarpetaConocida PlataformaEnCarpeta::carpetaConfiguracion() { return {raiz_ / "config", {}}; }

// A save replaces the string, so a later read returns the last saved text. Saving needs a string
// under "contenido"; Boost.JSON throws otherwise.
Resultado HostMemoria::ejecutar(std::string_view nombre, const json::object& args) {
  if (nombre == "leer_datos") return Resultado::exito(json::string(archivo));
  if (nombre == "guardar_datos") archivo = std::string(args.at("contenido").as_string());
  return Resultado::exito();
}

bool DialogosMudos::confirmar(const modelo::TextoRico&, const modelo::OpcionesConfirmar&) { return confirma_; }
std::optional<std::string> DialogosMudos::pedir(const modelo::TextoRico&, const modelo::OpcionesPedir&) { return {}; }
std::optional<std::string> DialogosMudos::elegir(const modelo::TextoRico&, const std::vector<modelo::Opcion>&,
                                                 const modelo::OpcionesConfirmar&) {
  return {};
}

namespace {

// A plain expense: neither a balance adjustment nor a fixed one.
bool gastoSimple(const json::object& m) {
  return modelo::texto(m, "tipo") == "Gasto" && !modelo::flag(m, "ajusteSaldo") && !modelo::flag(m, "recurrente");
}

}  // namespace

std::string documentoConCuotas(int movimientos, int enCuotas, const std::string& mes) {
  return documentoConCuotas(10, movimientos, enCuotas, mes);
}

// The first pass keeps installment expenses in list order until `enCuotas` is reached and turns
// the rest into single payments. The second converts single ones to fill the gap: with 5 wanted
// and 3 found, n = 3 gives 18 installments and n = 4 gives 3.
std::string documentoConCuotas(int anios, int movimientos, int enCuotas, const std::string& mes) {
  json::object d = generarDocumento(anios, movimientos, 42);
  int n = 0;
  const int plazos[] = {3, 6, 12, 18};
  for (auto& v : modelo::listaMut(d, "movimientos")) {
    auto& m = v.as_object();
    if (!gastoSimple(m)) continue;
    if (modelo::cuotas(m) > 1) {
      if (n < enCuotas) ++n;
      else m["cuotas"] = 1;
    }
  }
  for (auto& v : modelo::listaMut(d, "movimientos")) {
    if (n >= enCuotas) break;
    auto& m = v.as_object();
    // Expenses already above one installment were counted in the first pass.
    if (!gastoSimple(m) || modelo::cuotas(m) > 1) continue;
    m["cuotas"] = plazos[n % 4];
    ++n;
  }
  d["mesActivo"] = mes;
  return modelo::serializarCompacto(d);
}

AplicacionEnMemoria::AplicacionEnMemoria(std::string archivo) {
  // The text must be in place before cargar() asks for it.
  host.archivo = std::move(archivo);
  app = std::make_unique<modelo::Aplicacion>(host, dialogos, reloj);
  app->cargar();
}

EdicionDelMes::EdicionDelMes(modelo::Aplicacion& app, const std::string& mes) {
  const auto& movs = modelo::lista(app.datos(), "movimientos");
  for (std::size_t i = 0; i < movs.size(); ++i) {
    const auto& m = movs[i].as_object();
    if (modelo::texto(m, "mes") == mes && modelo::cuotas(m) == 1) {
      pos_ = i;
      // The raised amount comes first, so the first call already changes the value: 500 becomes
      // 501, then 500, then 501.
      montos_[0] = modelo::num(m, "monto") + 1;
      montos_[1] = modelo::num(m, "monto");
      return;
    }
  }
  // Without this stop, pos_ would stay 0 and the edit would hit an unrelated movement.
  throw std::runtime_error("el hogar generado no tiene movimientos sueltos en " + mes);
}

void EdicionDelMes::operator()(modelo::Aplicacion& app) {
  auto& m = modelo::listaMut(app.datos(), "movimientos")[pos_].as_object();
  m["monto"] = montos_[vuelta_++ % 2];
  app.tocar(modelo::Cambio{modelo::Cambio::Clase::movimientoEditado, pos_});
}

}  // namespace cofrelia::generador

/*
 * Answers the page's shell calls by reading or changing the document and the active month through
 * the application. Every operation except the search ends by building the view again with vista,
 * so the page gets the state after its change in the same answer. Month changes all pass through
 * ponerMes, which checks the key before storing it. The lambdas hold the application by reference,
 * so it must outlive the Api.
 */
#include "app/ui/shell/api_shell.h"

#include <cmath>

#include "app/engines/tarjeta_cuotas.h"
#include "app/engines/guia_inicio.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/texto.h"
#include "app/ui/shell/vm_shell.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

std::string rutaCarpeta(modelo::Aplicacion& app) {
  auto r = app.host().ejecutar("ruta_carpeta", {});
  return r.ok && r.valor.is_string() ? std::string(r.valor.get_string()) : std::string();
}

json::value vista(modelo::Aplicacion& app) {
  const ProgresoGuia guia = guiaProgreso(app);
  EntradaShell e{app.datos(), app.mesActivo(), modelo::mesActualReal(app.reloj()), rutaCarpeta(app), app.cargado(),
                 app.soloLectura(), &guia};
  // With no month chosen yet the view shows the real one, the same fallback cambiarMes starts
  // from.
  if (e.mesActivo.empty()) e.mesActivo = e.mesActual;
  // Until the document is loaded both counts stay 0, which vistaShell sends as null.
  if (app.cargado()) {
    e.cuotasActivas = motores::contarCuotasActivas(app);
    e.deudas = modelo::lista(app.datos(), "deudas").size();
  }
  return vistaShell(e);
}

// setMesActivo: the run-time month and the document's follow, then save.
json::value ponerMes(modelo::Aplicacion& app, const std::string& mes) {
  // The key must survive the trip to a month index and back unchanged, so "2026-5", with six
  // characters, is refused.
  if (modelo::indiceMes(mes) < 0 || mes.size() != 7 || modelo::mesDeIndice(modelo::indiceMes(mes)) != mes)
    throw ErrorOperacion("Mes inválido: \"" + mes + "\" (se espera AAAA-MM)");
  app.fijarMesActivo(mes);
  app.guardar();
  return vista(app);
}

// The first member takes the new name through the member edit, so every
// record that names it follows.
json::value renombrarPrimerTitular(modelo::Aplicacion& app, const std::string& escrito) {
  if (modelo::recortar(escrito).empty()) throw ErrorOperacion("⚠ Completá el nombre");
  motores::renombrarPrimerTitular(app, escrito);
  return vista(app);
}

}  // namespace

void registrarOperacionesShell(Api& api, modelo::Aplicacion& app) {
  api.registrar("vistaShell", [&app](const json::object&) { return vista(app); });

  api.registrar("setMesActivo",
                [&app](const json::object& a) { return ponerMes(app, argTexto(a, "mes", "setMesActivo")); });

  api.registrar("cambiarMes", [&app](const json::object& a) {
    const double d = argNumero(a, "delta", "cambiarMes");
    // Accepts whole steps of up to a hundred years either way. The test must come before the cast
    // to int; it also refuses infinities and NaN, which differs from itself.
    if (d != std::trunc(d) || std::abs(d) > 1200) throw ErrorOperacion("Desplazamiento de mes inválido");
    auto actual = app.mesActivo().empty() ? modelo::mesActualReal(app.reloj()) : app.mesActivo();
    return ponerMes(app, modelo::sumarMeses(actual, static_cast<int>(d)));
  });

  api.registrar("irAlMesActual",
                [&app](const json::object&) { return ponerMes(app, modelo::mesActualReal(app.reloj())); });

  api.registrar("setTextSize", [&app](const json::object& a) {
    const auto t = argTexto(a, "tamano", "setTextSize");
    if (!textSizeValido(t)) throw ErrorOperacion("Tamaño de texto desconocido: \"" + t + "\"");
    // textSizeDe answers "normal" for a missing key, so the second test lets a first choice of
    // "normal" be stored. Choosing the stored size again saves nothing.
    if (textSizeDe(app.datos()) != t || !app.datos().contains("textSize")) {
      app.datos()["textSize"] = t;
      app.tocar();
      app.guardar();
    }
    return vista(app);
  });

  api.registrar("buscar", [&app](const json::object& a) {
    return json::value(buscarEnShell(app.datos(), argTexto(a, "texto", "buscar")));
  });

  api.registrar("renombrarPrimerTitular", [&app](const json::object& a) {
    return renombrarPrimerTitular(app, argTexto(a, "nombre", "renombrarPrimerTitular"));
  });
}

}  // namespace cofrelia::ui

/*
 * Connects the guide's operation names to the engines and view builders. Each handler reads its
 * arguments, runs the engine or changes the document, and answers with JSON: a small result for
 * the first-run slides, or the whole start guide rebuilt after a milestone answer is saved.
 * Handlers capture the application by reference, so it has to outlive the Api they are registered
 * in. Malformed arguments are reported by throwing ErrorOperacion.
 */
#include "app/ui/guia/api_guia.h"

#include <iostream>

#include "app/engines/guia_inicio.h"
#include "app/exchange/importar_excel.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/respaldo.h"
#include "app/ui/guia/vm_guia.h"

namespace cofrelia::ui {

namespace json = boost::json;

namespace {

// obPrepararSlidePath: the default folder as the host tells it; a failure is
// only logged and the box keeps "—".
CarpetaGuia carpetaDefault(modelo::Aplicacion& app) {
  CarpetaGuia c;
  auto r = app.host().ejecutar("estado_carpeta_default", json::object());
  if (!r.ok || !r.valor.is_object()) {
    std::cerr << "estado_carpeta_default: " << (r.ok ? "respuesta inválida" : r.error) << '\n';
    return c;
  }
  const auto& o = r.valor.get_object();
  // An empty path is treated like no answer: the default text of CarpetaGuia stays in the box.
  if (auto ruta = modelo::texto(o, "ruta"); !ruta.empty()) c.ruta = std::string(ruta);
  c.onedriveDefault = modelo::flag(o, "esta_en_onedrive");
  return c;
}

// The typed rows of a slide, each an id and the text as typed.
template <class Fila>
std::vector<Fila> filasTipeadas(const json::object& a, std::string_view op) {
  // Checks the shape of the whole list before the caller hands anything to the engine, so one
  // malformed row rejects the request with no row saved. Order and repeated ids are kept as
  // received. Fila must accept the id first and the text second, since the rows are built by
  // position.
  std::vector<Fila> r;
  auto* v = a.if_contains("filas");
  if (!v || !v->is_array()) throw ErrorOperacion("Falta la lista \"filas\" en " + std::string(op) + ".");
  for (const json::value& x : v->get_array()) {
    if (!x.is_object()) throw ErrorOperacion("Fila inválida en " + std::string(op) + ".");
    r.push_back({argTexto(x.get_object(), "id", op), argTextoONumeroOpcional(x.get_object(), "texto", op)});
  }
  return r;
}

const char* nombreResultado(motores::MonedaGuia m) {
  switch (m) {
    case motores::MonedaGuia::rechazada: return "rechazada";
    case motores::MonedaGuia::cancelada: return "cancelada";
    case motores::MonedaGuia::guardada: return "guardada";
    case motores::MonedaGuia::convertida: return "convertida";
  }
  // Needed for a value outside the enumerators. With no default in the switch, compilers can warn
  // when a new result has no name here.
  return "cancelada";
}

// Slide 0's "Importar de Excel". A document that already holds movements
// (the guide reopened by the member reset) gets the workbook merged in, never
// replaced; either way the guide ends.
bool importarDesdeGuia(modelo::Aplicacion& app) {
  // With no movements stored there is nothing to merge with, so the onboarding import takes over
  // and its result is returned as is. The steps below belong to the merge alone.
  if (modelo::lista(app.datos(), "movimientos").empty()) return intercambio::iniciarImportExcelOnboarding(app);
  if (!intercambio::procesarImportExcel(app, intercambio::ModoImport::complementar)) return false;
  // Set after the merge has succeeded; a cancelled or failed import has already returned and
  // leaves the guide unfinished.
  app.datos()["onboardingVisto"] = true;
  app.tocar();
  // The notice and the reload wait for a successful save, because reloading discards the screen
  // that is showing.
  if (!app.guardar()) return false;
  app.dialogos().aviso("✓ Datos importados — abriendo tu app…");
  app.dialogos().recargar(700);
  return true;
}

// This overload hides the ones of the enclosing namespace. The two-argument call still finds its
// target through argument-dependent lookup, as EstadoGuia lives in cofrelia::ui.
json::value vistaEmpezaAca(const modelo::Aplicacion& app) { return vistaEmpezaAca(app.datos(), estadoGuia(app)); }

// A milestone answer saved: the start guide as it stands now.
json::value guardarYVer(modelo::Aplicacion& app) {
  app.tocar();
  app.guardar();
  return vistaEmpezaAca(app);
}

// A missing or null "modo" clears the answer, which makes milestone 2 pending again. Text other
// than "solo" or "familia", or a value of another type, throws before the document is changed.
json::value elegirModo(modelo::Aplicacion& app, const json::object& a) {
  const json::value* v = a.if_contains("modo");
  json::value modo = nullptr;
  if (v && v->is_string() && (v->get_string() == "solo" || v->get_string() == "familia")) modo = *v;
  else if (v && !v->is_null()) throw ErrorOperacion("Modo inválido en guiaModoFamilia.");
  app.datos()["modoFamilia"] = modo;
  return guardarYVer(app);
}

}  // namespace

void registrarOperacionesGuia(Api& api, modelo::Aplicacion& app) {
  api.registrar("obVista", [&app](const json::object&) -> json::value {
    return vistaGuia(app, carpetaDefault(app), motores::tomarDiapositivaInicial(app));
  });
  api.registrar("obGuardarNombre", [&app](const json::object& a) -> json::value {
    return json::object{{"ok", motores::obGuardarNombre(app, argTextoOpcional(a, "nombre", "obGuardarNombre"))}};
  });
  api.registrar("obGuardarMoneda", [&app](const json::object& a) -> json::value {
    return json::object{
        {"resultado", nombreResultado(motores::obGuardarMoneda(app, argTextoOpcional(a, "valor", "obGuardarMoneda")))}};
  });
  api.registrar("obGuardarSaldos", [&app](const json::object& a) -> json::value {
    const auto filas = filasTipeadas<motores::SaldoTipeado>(a, "obGuardarSaldos");
    return json::object{{"ok", motores::obGuardarSaldos(app, filas)}};
  });
  api.registrar("obGuardarPresupuestos", [&app](const json::object& a) -> json::value {
    const auto filas = filasTipeadas<motores::PresupuestoTipeado>(a, "obGuardarPresupuestos");
    return json::object{{"ok", motores::obGuardarPresupuestos(app, filas)}};
  });
  api.registrar("obFinish", [&app](const json::object& a) -> json::value {
    // obFinish has to tell "no name sent" from "an empty name sent": the first passes a null
    // pointer, the second a pointer to an empty string.
    const bool conNombre = a.contains("nombre");
    const std::string nombre = argTextoOpcional(a, "nombre", "obFinish");
    return json::object{{"ok", motores::obFinish(app, conNombre ? &nombre : nullptr)}};
  });
  // The settings' "Cambiar carpeta", question on a found data file included.
  api.registrar("obCambiarCarpeta", [&app](const json::object&) -> json::value {
    const bool cambiada = modelo::cambiarCarpetaDatos(app);
    // onboardingVisto is read after the folder question is settled, so it describes the document
    // the application holds at that point.
    json::object r{{"cambiada", cambiada}, {"onboardingVisto", modelo::flag(app.datos(), "onboardingVisto")}};
    if (cambiada) {
      // The path is asked from the host again because cambiarCarpetaDatos answers just yes or no.
      // If the host fails, the default path text is used for the cloud check and the reply.
      auto ruta = app.host().ejecutar("ruta_carpeta", json::object());
      CarpetaGuia c;
      if (ruta.ok && ruta.valor.is_string()) c.ruta = std::string(ruta.valor.get_string());
      c.nube = nubeCarpetaElegida(c.ruta);
      r["ruta"] = c.ruta;
      r["aviso"] = avisoCarpeta(c);
    }
    return r;
  });
  api.registrar("obImportarExcel", [&app](const json::object&) -> json::value {
    return json::object{{"ok", importarDesdeGuia(app)}};
  });

  api.registrar("vistaEmpezaAca", [&app](const json::object&) -> json::value { return vistaEmpezaAca(app); });
  api.registrar("guiaModoFamilia", [&app](const json::object& a) -> json::value { return elegirModo(app, a); });
  api.registrar("guiaDeudasResueltas", [&app](const json::object& a) -> json::value {
    // Milestone 5 accepts this flag or a stored debt, so setting it to false does not reopen the
    // step while debts exist.
    app.datos()["deudasResueltas"] = argFlag(a, "valor", "guiaDeudasResueltas");
    return guardarYVer(app);
  });
}

}  // namespace cofrelia::ui

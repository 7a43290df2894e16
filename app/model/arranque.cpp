/*
 * Runs the first load and gathers what the interface needs to start into one record, which is then
 * turned into JSON. The load comes first because the fields read afterwards reflect the state it
 * left. A data folder problem cuts both steps short, leaving only its reason.
 */
#include "app/model/arranque.h"

#include <iostream>

#include "app/model/aplicacion.h"
#include "app/model/documento.h"

namespace cofrelia::modelo {

EstadoArranque arrancar(Aplicacion& app) {
  EstadoArranque e;
  app.cargar();
  // cargar() stopped before replacing the document, so the fields below would describe stale or
  // placeholder data.
  if (!app.problemaCarpeta().empty()) {
    e.problemaCarpeta = app.problemaCarpeta();
    return e;
  }

  Resultado ruta = app.host().ejecutar("ruta_carpeta", json::object());
  if (ruta.ok && ruta.valor.is_string()) {
    e.rutaCarpeta = std::string(ruta.valor.get_string());
    e.rutaCarpetaOk = true;
  } else {
    // An answer that succeeds without being text also lands here, unlogged; rutaCarpetaOk
    // distinguishes a real path from this message.
    if (!ruta.ok) std::cerr << "ruta_carpeta: " << ruta.error << '\n';
    e.rutaCarpeta = "No se pudo obtener la ruta";
  }

  const json::object& d = app.datos();
  e.mesActivo = app.mesActivo();
  e.textSize = std::string(texto(d, "textSize"));
  e.errorLectura = app.errorLectura();
  e.textoIlegible = app.textoIlegible();
  e.soloLectura = app.soloLectura();
  e.enOtraCopia = app.enOtraCopia();
  if (conTexto(d, "ultimoBackupAt")) e.ultimoBackupAt = std::string(texto(d, "ultimoBackupAt"));
  // A read-only document would refuse every answer the guide saves.
  e.abrirGuia = !flag(d, "onboardingVisto") && !app.soloLectura();
  // With onboardingVisto unset but the document read-only, abrirGuia is false, so the checklist
  // still gets its 500 ms.
  if (!e.abrirGuia) e.checklistTrasMs = 500;
  if (app.migracionMacroPendiente()) e.migracionMacroTrasMs = 200;
  return e;
}

json::object aJson(const EstadoArranque& e) {
  json::object o;
  if (!e.problemaCarpeta.empty()) return json::object{{"problemaCarpeta", e.problemaCarpeta}};
  o["mesActivo"] = e.mesActivo;
  o["textSize"] = e.textSize;
  o["abrirGuia"] = e.abrirGuia;
  o["errorLectura"] = e.errorLectura;
  o["textoIlegible"] = e.textoIlegible;
  o["soloLectura"] = e.soloLectura;
  o["enOtraCopia"] = e.enOtraCopia;
  o["rutaCarpeta"] = e.rutaCarpeta;
  o["rutaCarpetaOk"] = e.rutaCarpetaOk;
  // Absent optionals go out as null, so these keys exist whenever the folder was found.
  o["ultimoBackupAt"] = e.ultimoBackupAt ? json::value(*e.ultimoBackupAt) : json::value(nullptr);
  o["checklistTrasMs"] = e.checklistTrasMs ? json::value(*e.checklistTrasMs) : json::value(nullptr);
  o["migracionMacroTrasMs"] = e.migracionMacroTrasMs ? json::value(*e.migracionMacroTrasMs) : json::value(nullptr);
  return o;
}

}  // namespace cofrelia::modelo

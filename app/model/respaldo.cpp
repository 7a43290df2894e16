/*
 * Makes and restores backups of the user's data, words the age of the last one, and changes or
 * opens the data folder. File and folder work goes through named commands on app.host(), questions
 * and notices through app.dialogos(); this code checks the replies and decides what happens next.
 * Backup and restore first pass habilitado, which stops them on a document that is not loaded or
 * is read-only. The folder changes share elegirNuevaCarpeta, whose flag decides whether the
 * present data file is carried along.
 */
#include "app/model/respaldo.h"

#include <cstdio>
#include <iostream>

#include "app/model/aplicacion.h"
#include "app/model/carga.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/serializacion.h"
#include "app/model/texto.h"

namespace cofrelia::modelo {

namespace {

constexpr const char* AVISO_SOLO_LECTURA =
    ": no pude leer tu archivo de datos al abrir la app y no lo voy a tocar. Cerrá y volvé a abrir la app.";
constexpr const char* AVISO_OTRA_COPIA = ": la app ya está abierta en otra ventana con estos datos. Seguí en esa ventana.";

// Refuses (with the notice) what must not run on an unread or foreign file.
bool habilitado(Aplicacion& app, const std::string& que) {
  if (!app.cargado()) {
    app.dialogos().aviso(kAvisoSinCargar);
    return false;
  }
  if (app.soloLectura()) {
    app.dialogos().aviso("⚠ " + que + (app.enOtraCopia() ? AVISO_OTRA_COPIA : AVISO_SOLO_LECTURA));
    return false;
  }
  return true;
}

// Days from 1970-01-01 of a civil date.
long long diasCiviles(int y, int m, int d) {
  // Counting years from March puts the leap day last, so January and February belong to the
  // previous year: 1970-01-01 gives year 1969, day 306 of it.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the number of days from 0000-03-01 to 1970-01-01 and brings that date to 0: 4 ×
  // 146097 + 135080 - 719468.
  return era * 146097 + doe - 719468;
}

// ms since 1970 of "YYYY-MM-DDTHH:MM[:SS[.mmm]]Z" (or without the zone).
std::optional<std::int64_t> msDeISO(std::string_view s) {
  int y, mo, d, h = 0, mi = 0, se = 0;
  if (s.size() < 10 || std::sscanf(std::string(s.substr(0, 10)).c_str(), "%4d-%2d-%2d", &y, &mo, &d) != 3)
    return std::nullopt;
  char buf[11];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, mo, d);
  // sscanf accepts short or padded parts, so the date is written back out and must match:
  // 2024-1-5xx parses but becomes 2024-01-05 and is refused.
  if (std::string_view(buf) != s.substr(0, 10) || !fechaValida(buf)) return std::nullopt;
  // Seconds are optional; milliseconds and a zone suffix are not read, so the time counts as UTC.
  // Text too short for hours and minutes stays at midnight.
  if (s.size() >= 16 && s[10] == 'T') std::sscanf(std::string(s.substr(11)).c_str(), "%2d:%2d:%2d", &h, &mi, &se);
  return ((diasCiviles(y, mo, d) * 24 + h) * 60 + mi) * 60000LL + se * 1000LL;
}

}  // namespace

std::string nombreBackup(const Reloj& reloj) { return "cofrelia-backup-" + hoyISO(reloj) + ".qtr"; }

std::string fmtUltimoBackup(std::string_view iso, const Reloj& reloj) {
  auto ms = msDeISO(iso);
  if (!ms) return "Último backup: nunca";
  // A clock moved back (or a hand edit) puts it in the future: it reads as now.
  if (*ms > reloj.ahoraMs()) ms = reloj.ahoraMs();
  // The offset is the one in force at the backup's moment, which may differ from today's across a
  // clock change.
  const std::int64_t local = *ms + static_cast<std::int64_t>(reloj.desfaseMinutos(*ms)) * 60000;
  // Floor division for times before 1970: -1 ms belongs to day -1, not day 0.
  const long long diaLocal = local >= 0 ? local / 86400000 : (local - 86399999) / 86400000;
  const auto h = reloj.hoy();
  // Calendar days are compared, not spans of 24 hours: a backup at 23:50 is already yesterday's at
  // 00:10.
  long long dias = diasCiviles(h.anio, h.mes, h.dia) - diaLocal;
  if (dias < 0) dias = 0;
  // Given local time instead of UTC, marcaDeTiempoISO prints the local date and hour at fixed
  // positions, which the substr calls pick out.
  const std::string fecha = marcaDeTiempoISO(diaLocal * 86400000);
  const std::string dma = fecha.substr(8, 2) + "/" + fecha.substr(5, 2) + "/" + fecha.substr(0, 4);
  if (dias == 0) return "Último backup: hoy a las " + marcaDeTiempoISO(local).substr(11, 5);
  if (dias == 1) return "Último backup: ayer (" + dma + ")";
  return "Último backup: hace " + std::to_string(dias) + " días (" + dma + ")";
}

bool hacerBackup(Aplicacion& app) {
  if (!habilitado(app, "No hice el backup")) return false;
  json::object args;
  args["nombreSugerido"] = nombreBackup(app.reloj());
  args["subcarpeta"] = "Backups";
  // Serialized before ultimoBackupAt is set, so the file holds the previous mark and a failed
  // write leaves the document unmarked.
  std::string bytes = serializarIndentado(app.datos());
  Resultado r = app.host().ejecutarConBytes("guardar_bytes_auto", args, bytes);
  if (!r.ok || !r.valor.is_string() || r.valor.get_string().empty()) {
    std::cerr << "guardar_bytes_auto: " << (r.ok ? "sin ruta" : r.error) << '\n';
    app.dialogos().aviso("No se pudo guardar el backup");
    return false;
  }
  const std::string ruta(r.valor.get_string());
  app.datos()["ultimoBackupAt"] = marcaDeTiempoISO(app.reloj().ahoraMs());
  app.tocar();
  app.guardar();
  app.dialogos().evento("cambio", json::object{{"motivo", "backup"}});
  OpcionesConfirmar op;
  op.titulo = "✓ Backup guardado";
  op.ok = "Abrir carpeta";
  op.cancel = "Listo";
  TextoRico msg;
  msg.t("Guardé tu backup en:").parrafo().c(ruta).parrafo().t("¿Abro la carpeta?");
  // Failing to open the folder is only logged: the backup exists by now, so the result stays true.
  if (app.dialogos().confirmar(msg, op)) {
    Resultado a = app.host().ejecutar("abrir_carpeta", json::object{{"ruta", ruta}});
    if (!a.ok) std::cerr << "abrir_carpeta: " << a.error << '\n';
  }
  return true;
}

bool restaurarBackup(Aplicacion& app) {
  if (!habilitado(app, "No restauré nada")) return false;
  OpcionesConfirmar op;
  op.titulo = "Restaurar desde backup";
  op.ok = "Sí, restaurar";
  op.peligro = true;
  if (!app.dialogos().confirmar("Restaurar va a REEMPLAZAR todos los datos actuales por los del backup. Esta acción no "
                                "se puede deshacer. ¿Seguimos?",
                                op))
    return false;
  Resultado r = app.host().ejecutar("elegir_y_leer_backup", json::object());
  if (!r.ok) {
    std::cerr << "elegir_y_leer_backup: " << r.error << '\n';
    app.dialogos().aviso("No se pudo restaurar el backup");
    return false;
  }
  if (!r.valor.is_string()) return false;  // cancelled
  if (recortar(r.valor.get_string()).empty()) {
    app.dialogos().aviso("El archivo está vacío: no es un backup.");
    return false;
  }
  // Read as the load reads the data file, so what it saves loads unchanged.
  std::optional<json::value> leido = parsearJson(r.valor.get_string());
  if (!leido) {
    app.dialogos().aviso("El archivo no parece un backup válido");
    return false;
  }
  json::value v = std::move(*leido);
  auto esLista = [&](const char* k) { return v.is_object() && v.get_object().contains(k) && v.get_object().at(k).is_array(); };
  // One of the two lists is enough. Passing this check also proves v is an object, which the
  // get_object call below relies on.
  if (!esLista("movimientos") && !esLista("titulares")) {
    app.dialogos().aviso("El archivo no parece un backup de Cofrelia");
    return false;
  }
  // Repair the copy so what is saved loads: every collection of its kind.
  json::object copia = std::move(v.get_object());
  for (const char* k : {"movimientos", "cuentas", "categorias", "titulares", "monedas", "activos", "deudas",
                        "proyectos", "bancos", "reglasAprendidas", "cadenasCanceladas", "cadenasSaltadas"})
    if (copia.contains(k) && !copia.at(k).is_array()) copia[k] = json::array();
  if (copia.contains("presupuestos") && !copia.at("presupuestos").is_object()) copia["presupuestos"] = json::object();
  repararCatalogos(copia);
  // Up to here only the copy was altered, so the earlier returns leave the current data as it was.
  if (!app.guardarEnLugarDe(std::move(copia))) {
    app.dialogos().aviso("No se pudo restaurar el backup");
    return false;
  }
  app.dialogos().aviso("✓ Datos restaurados — recargando…");
  app.dialogos().recargar(600);
  return true;
}

namespace {

// Asks the host for a folder and records it, asking first what to do with a
// data file already there. `copiar`: carry the current data file along; off
// when it could not be read (or its folder is not there), so the change never
// touches it and can only use what the new folder holds. True when changed.
bool elegirNuevaCarpeta(Aplicacion& app, bool copiar) {
  json::object args;
  // Stays in args for the second call too, so the refusal to copy holds for both.
  if (!copiar) args["copiarDatos"] = "no";
  Resultado r = app.host().ejecutar("elegir_y_set_carpeta", args);
  // An object with existente set means the folder holds data and the host needs an answer; a
  // non-empty string means the change is done.
  if (r.ok && r.valor.is_object() && flag(r.valor.get_object(), "existente")) {
    const std::string ruta(texto(r.valor.get_object(), "ruta"));
    OpcionesConfirmar op;
    op.titulo = "Ya hay datos en esa carpeta";
    op.ok = "Continuar";
    op.peligro = true;
    TextoRico msg;
    msg.t("En ").c(ruta).t(" ya hay un archivo ").b("datos.qtr").t(" con datos. ¿Qué hago?");
    std::vector<Opcion> opciones{
        {"usar", TextoRico("Usar los datos que ya están en esa carpeta")},
        {"reemplazar", TextoRico("Reemplazarlos con mis datos actuales")}};
    auto eleccion = app.dialogos().elegir(msg, opciones, op);
    if (!eleccion || (*eleccion != "usar" && *eleccion != "reemplazar")) return false;
    args["ruta"] = ruta;
    args["datosExistentes"] = *eleccion;
    r = app.host().ejecutar("elegir_y_set_carpeta", args);
  }
  if (!r.ok) {
    std::cerr << "elegir_y_set_carpeta: " << r.error << '\n';
    app.dialogos().aviso("No se pudo cambiar la carpeta: " + r.error);
    return false;
  }
  return r.valor.is_string() && !recortar(r.valor.get_string()).empty();
}

}  // namespace

bool cambiarCarpetaDatos(Aplicacion& app) {
  if (!app.cargado()) {
    app.dialogos().aviso(kAvisoSinCargar);
    return false;
  }
  // A read-only document may still move to another folder as long as nothing
  // of it is copied: the unread file stays exactly where and as it was.
  if (!elegirNuevaCarpeta(app, !app.soloLectura())) return false;
  // The document in memory still comes from the old folder, so it is loaded anew before the
  // success notice.
  app.cargar();
  app.dialogos().aviso("Carpeta de datos actualizada");
  return true;
}

bool elegirCarpetaAlArrancar(Aplicacion& app) {
  // A loaded document with no folder problem needs no choice. Otherwise nothing is copied, and
  // unlike cambiarCarpetaDatos this leaves the loading to the caller.
  if (app.cargado() && app.problemaCarpeta().empty()) return false;
  return elegirNuevaCarpeta(app, false);
}

bool abrirCarpetaDatos(Aplicacion& app) {
  // r carries the outcome of both commands, so the check below covers a missing path and a failed
  // opening alike.
  Resultado r = app.host().ejecutar("ruta_carpeta", json::object());
  if (r.ok && r.valor.is_string() && !r.valor.get_string().empty())
    r = app.host().ejecutar("abrir_carpeta", json::object{{"ruta", r.valor.get_string()}});
  else if (r.ok)
    r = Resultado::fallo("sin ruta");
  if (!r.ok) {
    std::cerr << "abrir_carpeta: " << r.error << '\n';
    app.dialogos().aviso("No se pudo abrir la carpeta");
    return false;
  }
  return true;
}

}  // namespace cofrelia::modelo

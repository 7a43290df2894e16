#include "app/model/borrado_total.h"

#include <iostream>
#include <string>

#include "app/model/aplicacion.h"
#include "app/model/fechas.h"
#include "app/model/semillas.h"
#include "app/model/serializacion.h"

namespace cofrelia::modelo {

namespace {

constexpr const char* AVISO_SOLO_LECTURA =
    "⚠ No borré nada: no pude leer tu archivo de datos al abrir la app y no lo voy a tocar. Cerrá y volvé a "
    "abrir la app.";

constexpr const char* AVISO_OTRA_COPIA =
    "⚠ No borré nada: la app ya está abierta en otra ventana con estos datos. Seguí en esa ventana.";

// Text, title and button label share one type, so swapping them at a call would still compile.
// True means go on.
bool confirmarPeligro(Aplicacion& app, const char* texto, const char* titulo, const char* ok) {
  modelo::OpcionesConfirmar op;
  op.titulo = titulo;
  op.ok = ok;
  op.peligro = true;
  return app.dialogos().confirmar(texto, op);
}

// Saves the indented document into "Backups"; false when the user chose to
// stop after a failed or cancelled backup.
bool respaldar(Aplicacion& app) {
  json::object args;
  args["nombreSugerido"] = "quintarra-backup-" + hoyISO(app.reloj()) + ".qtr";
  args["subcarpeta"] = "Backups";
  std::string bytes = serializarIndentado(app.datos());
  Resultado r = app.host().ejecutarConBytes("guardar_bytes_auto", args, bytes);
  if (!r.ok) {
    std::cerr << "guardar_bytes_auto: " << r.error << '\n';
    return confirmarPeligro(app, "No se pudo guardar el backup. ¿Eliminar igual?", "", "Eliminar igual");
  }
  if (r.valor.is_string() && !r.valor.get_string().empty()) {
    app.dialogos().aviso("✓ Backup guardado en " + std::string(r.valor.get_string()));
    return true;
  }
  return confirmarPeligro(app, "Cancelaste el backup. ¿Eliminar igual los datos?", "", "Eliminar igual");
}

}  // namespace

bool eliminarTodosLosDatos(Aplicacion& app) {
  if (!app.cargado()) {
    // The backup would hold nothing of the household: wait for the load.
    app.dialogos().aviso(kAvisoSinCargar);
    return false;
  }
  // The read-only flags are set by the load, so this test tells something only after the one
  // above.
  if (app.soloLectura()) {
    app.dialogos().aviso(app.enOtraCopia() ? AVISO_OTRA_COPIA : AVISO_SOLO_LECTURA);
    return false;
  }
  if (!confirmarPeligro(app,
                        "Vas a eliminar TODOS tus datos: movimientos, cuentas, categorías y bienes. Te conviene "
                        "bajar un backup primero, lo vas a ofrecer ahora. ¿Seguimos?",
                        "Eliminar todos los datos", "Seguir"))
    return false;
  if (!respaldar(app)) return false;
  if (!confirmarPeligro(app,
                        "Última confirmación: la app va a quedar como recién instalada. ¿Eliminar todo ahora?",
                        "Eliminar todo", "Eliminar todo"))
    return false;

  // Changes memory only; the file keeps the old data until the save below.
  app.reemplazarDatos(appPorDefecto(app.reloj()));
  // A failed save already told the user; the old file is still on disk, so
  // its previous copy stays too and no success is announced.
  bool guardado = app.guardar();
  if (guardado) {
    Resultado r = app.host().ejecutar("borrar_residuos_datos", json::object());
    if (!r.ok) std::cerr << "borrar_residuos_datos: " << r.error << '\n';
  }
  // Sent even when the save failed, because the document in memory is already the default one.
  app.dialogos().evento("recargar-vistas", json::object{{"motivo", "borrado"}});
  if (guardado) app.dialogos().aviso("✓ Todos los datos eliminados");
  return guardado;
}

}  // namespace cofrelia::modelo

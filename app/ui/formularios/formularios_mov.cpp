/*
 * Builds the question for one movement and runs its deletion as a chain of exits: lookup,
 * question, engine, notice. A step that fails ends the chain with false.
 */
#include "app/ui/formularios/formularios_mov.h"

#include "app/engines/movimientos.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

std::string preguntaBorrarMovimiento(const boost::json::object& datos, const boost::json::object& mov) {
  // A type other than "Ingreso" adds no sign here, not even a minus.
  const std::string signo = modelo::texto(mov, "tipo") == "Ingreso" ? "+" : "";
  return "¿Eliminar \"" + std::string(modelo::texto(mov, "concepto")) + "\" (" + signo + modelo::simBase(datos) +
         modelo::fmtMonto(modelo::num(mov, "monto")) + ")?\n\nNo se puede deshacer.";
}

bool borrarMovimientoPreguntando(modelo::Aplicacion& app, std::string_view id) {
  const boost::json::object* mov = motores::movimientoPorId(app.datos(), id);
  if (!mov) {
    app.dialogos().aviso("⚠ Ese movimiento ya no existe");
    return false;
  }
  OpcionesConfirmar op;
  op.ok = "Eliminar";
  op.peligro = true;
  // The question is built while mov still points at the movement, before the engine removes it.
  // Cancelling gives no notice.
  if (!app.dialogos().confirmar(preguntaBorrarMovimiento(app.datos(), *mov), op)) return false;
  if (!motores::borrarMovimiento(app, id)) return false;
  app.dialogos().aviso("✓ Movimiento eliminado");
  return true;
}

}  // namespace cofrelia::ui

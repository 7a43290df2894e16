/*
 * Deletes a movement after asking the user, with a second question for some transfers.
 * borrarMovimientoPreguntando looks the movement up, confirms with the text
 * preguntaBorrarMovimiento builds, then calls the transfer or the plain movement engine, and
 * announces success once that call has returned true. The questions come before the deletion, so
 * cancelling the first one ends the operation with nothing deleted.
 */
#include "app/ui/formularios/formularios_mov.h"

#include "app/engines/movimientos.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

std::string preguntaBorrarMovimiento(const boost::json::object& datos, const boost::json::object& mov) {
  const std::string signo = modelo::texto(mov, "tipo") == "Ingreso" ? "+" : "";
  return "¿Eliminar \"" + std::string(modelo::texto(mov, "concepto")) + "\" (" + signo + modelo::simBase(datos) +
         modelo::fmtMonto(modelo::num(mov, "monto")) + ")?\n\nSi te arrepentís, lo deshacés desde el aviso o con Ctrl+Z.";
}

namespace {

// A deleted transfer that moved the declared balances offers to give them back.
bool preguntarDevolverSaldos(modelo::Aplicacion& app, const boost::json::object& mov) {
  TextoRico t;
  t.t("Esta transferencia había movido los saldos declarados de ")
      .b(std::string(modelo::texto(mov, "cuenta")))
      .t(" y ")
      .b(std::string(modelo::texto(mov, "cuentaDestino")))
      .t(".");
  t.parrafo().t("¿Los dejo como estaban antes de la transferencia?");
  OpcionesConfirmar op;
  op.titulo = "Saldos declarados";
  op.ok = "Sí, devolver los saldos";
  op.cancel = "No, dejarlos así";
  return app.dialogos().confirmar(t, op);
}

}  // namespace

bool borrarMovimientoPreguntando(modelo::Aplicacion& app, std::string_view id) {
  const boost::json::object* mov = motores::movimientoPorId(app.datos(), id);
  if (!mov) {
    app.dialogos().aviso("⚠ Ese movimiento ya no existe");
    return false;
  }
  OpcionesConfirmar op;
  op.ok = "Eliminar";
  op.peligro = true;
  if (!app.dialogos().confirmar(preguntaBorrarMovimiento(app.datos(), *mov), op)) return false;
  if (motores::esTransferencia(*mov)) {
    // The second question appears only if ajustoSaldos holds for this transfer; otherwise devolver
    // is false without asking. Answering no here does not cancel: the transfer is still deleted,
    // with devolver passed as false.
    const bool devolver = motores::ajustoSaldos(app.datos(), *mov) && preguntarDevolverSaldos(app, *mov);
    if (!motores::borrarTransferencia(app, id, devolver)) return false;
  } else if (!motores::borrarMovimiento(app, id)) {
    return false;
  }
  app.dialogos().aviso("✓ Movimiento eliminado");
  return true;
}

}  // namespace cofrelia::ui

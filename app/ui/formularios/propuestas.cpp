/*
 * Fills in the state of a new expense or income from its account and date, following later changes
 * until the user picks another value. A proposal is written twice into the form's state, as the
 * visible value and as a remembered copy; a difference between the two on a later call reveals a
 * choice made by hand.
 */
#include "app/ui/formularios/propuestas.h"

#include "app/engines/tarjeta_ciclo.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"

namespace cofrelia::ui {

namespace json = boost::json;
using modelo::texto;

namespace {

// What the form proposed last time, kept in the state between redraws.
constexpr std::string_view ESTADO_PROPUESTO = "_estadoPropuesto";

std::string txt(const json::object& st, std::string_view k) {
  const json::value* v = st.if_contains(k);
  return v && v->is_string() ? std::string(v->get_string()) : std::string();
}

}  // namespace

void proponerEstado(const modelo::Aplicacion& app, std::string_view formId, bool editando, json::object& st) {
  if (editando || (formId != "gasto" && formId != "ingreso")) return;
  const bool tarjeta = motores::buscarTarjeta(app.datos(), txt(st, "cuenta")) != nullptr;
  std::string propuesto;
  // Returns before the check for a hand-picked value, so a card expense goes back to "Pendiente"
  // whatever was chosen.
  if (tarjeta && formId == "gasto") {
    st["estado"] = "Pendiente";
    st[ESTADO_PROPUESTO] = "Pendiente";
    return;
  }
  const std::string fecha = txt(st, "fecha");
  // ISO dates order correctly as plain text: "2024-03-09" <= "2024-03-10" gives "Pagado". A
  // missing date counts as due.
  propuesto = fecha.empty() || fecha <= modelo::hoyISO(app.reloj()) ? "Pagado" : "Pendiente";
  const std::string actual = txt(st, "estado");
  // Picked by hand: the other value than the one proposed.
  if (st.contains(ESTADO_PROPUESTO) && !actual.empty() && actual != txt(st, ESTADO_PROPUESTO)) return;
  st["estado"] = propuesto;
  st[ESTADO_PROPUESTO] = propuesto;
}

}  // namespace cofrelia::ui

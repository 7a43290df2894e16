/*
 * Turns the stored currencies into the rows and texts of their view. One row is chosen as the base
 * and gets a fixed text without actions; the others show their rate, how much they are used and a
 * button to become the base. Nothing is stored here: each call works everything out again from the
 * document.
 */
#include "app/ui/monedas/vm_monedas.h"

#include <string>

#include "app/engines/resumenes.h"
#include "app/model/documento.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

namespace {

using modelo::lista;
using modelo::num;
using modelo::texto;

// Goes through the movements of every month, once for each row that is not the base. The code must
// match exactly.
int movimientosEn(const json::object& datos, std::string_view codigo) {
  int n = 0;
  for (const auto& v : lista(datos, "movimientos"))
    if (v.is_object() && texto(v.get_object(), "monedaOrig") == codigo) ++n;
  return n;
}

json::object fila(const json::object& datos, const json::object& m, bool esBase, const std::string& simBase) {
  std::string codigo(texto(m, "codigo"));
  json::object f{{"id", texto(m, "id")},
                 {"codigo", codigo},
                 {"nombre", texto(m, "nombre")},
                 {"base", esBase},
                 {"etiqueta", esBase ? "base" : ""},
                 {"editable", !esBase}};
  // The base row stops here: it has no rate against itself, and its null "hacerBase" leaves the
  // page no button to offer. It carries no "historial" key either.
  if (esBase) {
    f["meta"] = "Moneda base · todos los totales se muestran en esta";
    f["hacerBase"] = nullptr;
    return f;
  }
  double c = num(m, "cotizacionVsBase");
  // A missing, zero or negative rate counts as none. The row then asks for one, and its button is
  // sent disabled with the reason as tooltip.
  bool conTasa = c > 0;
  std::string meta = conTasa ? "1 " + codigo + " = " + simBase + modelo::fmtCotizacion(c)
                             : std::string("⚠ Sin cotización · tocá para setearla");
  // The count is added only when there are movements: 1 gives " · 1 mov" and 3 give " · 3 movs".
  if (int n = movimientosEn(datos, codigo); n > 0) meta += " · " + std::to_string(n) + (n == 1 ? " mov" : " movs");
  f["meta"] = meta;
  // The last rates with their dates, newest first.
  std::string historial;
  for (const auto& p : modelo::ultimasCotizaciones(m, 5))
    historial += (historial.empty() ? "Últimas: " : " · ") + motores::fechaDMA(p.fecha) + " " + simBase +
                 modelo::fmtCotizacionCampo(p.cotizacion);
  f["historial"] = historial.empty() ? json::value(nullptr) : json::value(historial);
  f["hacerBase"] = json::object{{"texto", "⭐ Hacer base"},
                                {"habilitado", conTasa},
                                {"tooltip", conTasa ? "Hacer esta la moneda base" : "Cargá su cotización primero"}};
  return f;
}

}  // namespace

json::object vistaMonedas(const json::object& datos) {
  const auto& monedas = lista(datos, "monedas");
  json::object base = modelo::monedaBase(datos);
  std::string simBase = modelo::simBase(datos);

  // The base row is the base entry itself (the one marked, else the first).
  bool baseMarcada = false;
  // Needs a pass of its own, because the marked entry may come after others that would otherwise
  // be taken as the base.
  for (const auto& v : monedas)
    if (v.is_object() && modelo::flag(v.get_object(), "base")) baseMarcada = true;

  json::array filas;
  bool baseVista = false;
  for (const auto& v : monedas) {
    if (!v.is_object()) continue;
    const auto& m = v.get_object();
    // At most one row becomes the base. With A unmarked and B marked it is B; with no mark it is
    // A, the first object; with two marks the earlier one wins.
    bool esBase = !baseVista && (baseMarcada ? modelo::flag(m, "base") : true);
    if (esBase) baseVista = true;
    filas.push_back(fila(datos, m, esBase, simBase));
  }

  // Counts the rows drawn, so entries that are not objects are left out. It is read before filas
  // is moved into the answer.
  std::size_t n = filas.size();
  std::string nombreBase(texto(base, "nombre"));
  if (nombreBase.empty()) nombreBase = std::string(texto(base, "codigo"));
  TextoRico explicacion;
  explicacion.t("ⓘ La ")
      .b("moneda base")
      .t(" es la referencia: todos los totales se muestran en ella. Las demás monedas las podés usar al cargar un "
         "gasto o ingreso, poniendo el tipo de cambio del momento — el monto se guarda convertido a la base. La app "
         "no busca cotizaciones solo: el cambio lo ponés vos.");
  return json::object{
      {"titulo", "Monedas"},
      {"subtitulo", std::to_string(n) + (n == 1 ? " moneda" : " monedas") + " · la base es " +
                        nombreBase},
      {"botonNueva", "Nueva moneda"},
      {"filas", std::move(filas)},
      {"explicacion", explicacion.aJson()},
  };
}

}  // namespace cofrelia::ui

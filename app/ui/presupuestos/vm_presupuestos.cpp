/*
 * Turns the document and the figures of the engines into JSON that a page can draw: labels,
 * formatted amounts, colour names and bar sizes. Two functions serve the budget dialog:
 * vistaPresupuestos draws rows from a buffer the caller holds, and alternarDesglose returns a
 * changed copy of that buffer, to be drawn again. The other two take nothing but the app and put
 * engine results into the month outlook and the summary blocks. No state is kept between calls,
 * and the app is taken as const throughout. The small helpers at the top fix how blank amounts,
 * short dates and text tones come out.
 */
#include "app/ui/presupuestos/vm_presupuestos.h"

#include <algorithm>
#include <cmath>

#include "app/engines/presupuestos.h"
#include "app/engines/proyeccion.h"
#include "app/engines/saldo_declarado.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"
#include "app/model/texto_rico.h"
#include "app/ui/puerto.h"

namespace cofrelia::ui {

using modelo::num;
using modelo::texto;

namespace {

// Text is given back exactly as typed, so a half-written amount survives a redraw. A number is
// formatted if it is above zero; otherwise the field is blank, as it is for a missing key. The
// text "0" therefore shows as 0, while the number 0 shows as an empty field.
std::string montoTexto(const json::object& o, std::string_view k) {
  const json::value* v = o.if_contains(k);
  if (!v) return {};
  if (v->is_string()) return std::string(v->get_string());
  const double x = modelo::aNumero(*v);
  return x > 0 ? modelo::fmtMonto(x) : std::string();
}

// Entries that are not text, or are empty, are skipped, so a category whose list holds nothing
// else counts as having no subcategories and cannot be split.
std::vector<std::string> subcategorias(const json::object& cat) {
  std::vector<std::string> r;
  for (const json::value& s : modelo::lista(cat, "subcategorias"))
    if (s.is_string() && !s.get_string().empty()) r.emplace_back(s.get_string());
  return r;
}


// Each row carries all five keys even when blank, so the page need not test for them. The colour
// is a name such as "verde" or "rojo", or empty for the plain tone.
json::object linea(std::string signo, std::string etiqueta, std::string nota, std::string monto, std::string color) {
  return {{"signo", signo}, {"etiqueta", etiqueta}, {"nota", nota}, {"monto", monto}, {"color", color}};
}

// A budget figure's text colour: the theme's text tones, which read on
// both backgrounds (the bar's own colours do not reach 4.5:1 as text).
std::string colorTextoPresupuesto(int pct, bool pasado) {
  // Being over budget wins over the percentage, which is a whole number and may not show a small
  // excess. Otherwise 96 and up is danger, 70 to 95 is warning and 69 or less is ok.
  if (pasado || pct > 95) return "var(--danger)";
  return pct >= 70 ? "var(--warn-texto)" : "var(--ok-texto)";
}

json::object tile(const json::object& cat) {
  return {{"name", texto(cat, "name")}, {"icon", texto(cat, "icon")}};
}

// "21/5", or "—" without a date.
std::string fechaCorta(std::string_view f) {
  // Only the shape is tested here, ten characters with dashes at positions 4 and 7. The parts go
  // through atoi, which gives 0 for non-digits, and a 0 day or month ends in the dash below.
  // "2024-05-21" yields 21 and 5, with the leading zero gone.
  if (f.size() != 10 || f[4] != '-' || f[7] != '-') return "—";
  const int d = std::atoi(std::string(f.substr(8, 2)).c_str()), m = std::atoi(std::string(f.substr(5, 2)).c_str());
  if (d < 1 || m < 1) return "—";
  return std::to_string(d) + "/" + std::to_string(m);
}

}  // namespace

// The rows follow the categories of the document and the buffer only fills them in: an entry for a
// category that is not listed draws nothing, and a category without an entry gets blank amounts
// and a sum of "0".
json::object vistaPresupuestos(const modelo::Aplicacion& app, const json::object& buffer) {
  const json::object& datos = app.datos();
  json::object vm;
  vm["titulo"] = "Presupuestos del mes";
  TextoRico intro;
  intro.t("Decinos cuánto pensás gastar este mes en cada categoría. Es una guía: ")
      .b("la app no te impide gastar más")
      .t(", solo te muestra cómo vas. Podés ajustar cuando quieras.");
  vm["intro"] = intro.aJson();
  const auto cats = motores::categoriasPresupuestables(datos);
  vm["vacio"] = cats.empty() ? json::value("No hay categorías cargadas. Andá a Ajustes › Categorías para crear algunas.")
                             : json::value(nullptr);
  json::array filas;
  for (const json::object* c : cats) {
    const std::string id(texto(*c, "id"));
    const json::object* b = modelo::objeto(buffer, id);
    const auto subs = subcategorias(*c);
    // The flag in the buffer counts only while the category has subcategories. If they were
    // removed since, the row falls back to a single amount instead of an empty split.
    const bool porSub = !subs.empty() && b && modelo::flag(*b, "porSub");
    json::object f{{"id", id}, {"icon", texto(*c, "icon")}, {"nombre", texto(*c, "name")},
                   {"tieneSubs", !subs.empty()}, {"porSub", porSub}};
    // Null means there is nothing to unfold, so no switch is offered.
    f["alternar"] = subs.empty() ? json::value(nullptr) : json::value(porSub ? "▾ por subcategoría" : "▸ desglosar");
    f["monto"] = b ? montoTexto(*b, "monto") : std::string();
    // The sum is worked out from the buffer, not from saved budgets, so it follows what is being
    // typed.
    f["suma"] = b ? modelo::fmtMonto(motores::sumaSubsBuffer(*c, *b)) : std::string("0");
    json::array filasSub;
    const json::object* bs = b ? modelo::objeto(*b, "subs") : nullptr;
    // Names come from the category, in its order; an amount kept in the buffer under another name
    // is not drawn.
    for (const std::string& s : subs)
      filasSub.push_back(json::object{{"nombre", s}, {"monto", bs ? montoTexto(*bs, s) : std::string()}});
    f["subs"] = std::move(filasSub);
    filas.push_back(std::move(f));
  }
  vm["filas"] = std::move(filas);
  return vm;
}

// Works on its own copy of the buffer, so the caller must use the returned one. An unknown id, or
// a category without subcategories, gives the buffer back unchanged.
json::object alternarDesglose(const modelo::Aplicacion& app, json::object buffer, std::string_view catId) {
  for (const json::object* c : motores::categoriasPresupuestables(app.datos())) {
    if (texto(*c, "id") != catId) continue;
    const auto subs = subcategorias(*c);
    if (subs.empty()) break;
    json::object& b = modelo::objetoMut(buffer, catId);
    // Only the flag flips when the split is closed: the subcategory amounts stay in the buffer and
    // reappear if it is opened again.
    const bool ahora = !modelo::flag(b, "porSub");
    b["porSub"] = ahora;
    if (!b.contains("monto")) b["monto"] = "";
    // Taken after the other keys of b are written, because adding a key to a JSON object may move
    // its values and leave an earlier reference dangling.
    json::object& bs = modelo::objetoMut(b, "subs");
    // Amounts already there are kept. The filler is the text "0" and not a number, since
    // montoTexto would show a numeric zero as blank.
    if (ahora)
      for (const std::string& s : subs)
        if (!bs.contains(s)) bs[s] = "0";
    break;
  }
  return buffer;
}

// One set of month figures feeds both "La cuenta" and "El mes", so the two presentations agree; "6
// meses" comes from a separate projection. All three are built on each call, whichever one the
// page shows.
json::object vistaComoVaElMes(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  const std::string sim = modelo::simBase(datos);
  auto m = [&sim](double x) { return sim + modelo::fmtMonto(x); };
  const auto d = motores::_datosMesCaja(app);
  // What came in less what was paid: 1000 in and 600 paid leave 400. Exactly zero counts as money
  // left, in green.
  const double queda = d.entro - d.pagado;

  // "La cuenta".
  json::array lineas;
  // An entry with nothing but "titulo" is a heading; the page has to tell it from the rows made by
  // linea, which share the same array.
  lineas.push_back(json::object{{"titulo", "El mes hasta hoy"}});
  lineas.push_back(linea("+", "Entró", "", m(d.entro), "verde"));
  lineas.push_back(linea("−", "Gastos del mes pagados", "", m(d.pagadoGastos), ""));
  lineas.push_back(linea("−", "Pagos de tarjeta hechos", "resúmenes que ya pagaste", m(d.pagadoTarjeta), ""));
  lineas.push_back(linea("=", queda >= 0 ? "Del mes te va quedando" : "El mes te lleva puesto", "", m(queda),
                         queda >= 0 ? "verde" : "rojo"));
  lineas.push_back(json::object{{"titulo", "Lo que falta pagar · contra lo que tenés"}});
  lineas.push_back(linea("·", "En cuentas tenés hoy", "tu saldo declarado", m(d.caja), d.caja < 0 ? "rojo" : ""));
  lineas.push_back(linea("−", "Falta pagar del mes", "gastos pendientes, sin tarjetas", m(d.pendiente), ""));
  std::string tarjetas = m(d.tarjetas);
  // Card debt in other currencies is appended with its currency name, not converted: an entry for
  // USD adds " + USD " and its amount after the base total.
  for (const auto& [mon, x] : d.tarjetasExt) tarjetas += " + " + mon + " " + modelo::fmtMontoExt(x);
  lineas.push_back(linea("−", "Tarjetas a pagar", "resúmenes impagos", tarjetas, ""));
  // The two debt rows appear only above zero, unlike the rows before them, which stay even at zero
  // so that the sum keeps its shape.
  if (d.cuotaDeudas > 0) lineas.push_back(linea("−", "Cuota de deudas del mes", "", m(d.cuotaDeudas), ""));
  if (d.exigible > 0) lineas.push_back(linea("−", "Deuda exigible", "sin plan o vencida", m(d.exigible), "rojo"));
  // The label tells a surplus from a shortfall, so the sign of the position must pick label and
  // colour together.
  lineas.push_back(linea("=", d.posicion >= 0 ? "Después de pagar todo te quedan" : "Para pagar todo te faltan",
                         "lo de hoy, pagado todo lo pendiente",
                         m(d.posicion), d.posicion >= 0 ? "verde" : "rojo"));
  // Card spending not yet billed goes in a note and not in a row, because it falls in the next
  // statement.
  json::object cuenta{{"lineas", std::move(lineas)}};
  cuenta["nota"] = d.sinFact > 0 ? json::value("ⓘ Aparte hay " + m(d.sinFact) +
                                               " de consumos de tarjeta sin facturar: caen en el próximo resumen, no en "
                                               "éste.")
                                 : json::value(nullptr);

  // "El mes".
  struct Barra {
    const char* etiqueta;
    double valor;
    const char* color;
  };
  // "Deudas" joins the instalment and the debt due now, which "La cuenta" lists as two rows.
  const Barra barras[] = {{"Entró", d.entro, "verde"},
                          {"Gastos pagados", d.pagadoGastos, "#5C77A8"},
                          {"Pagos de tarjeta", d.pagadoTarjeta, "#4E8C97"},
                          {"Falta pagar", d.pendiente, "#C99A3F"},
                          {"Tarjetas a pagar", d.tarjetas, "#9F4E31"},
                          {"Deudas", d.cuotaDeudas + d.exigible, "#B56B7A"}};
  // Starting at 1 keeps the division below from ever being by zero, even in a month with no
  // movement.
  double mayor = 1;
  for (const auto& b : barras) mayor = std::max(mayor, b.valor);
  json::array bs;
  for (const auto& b : barras) {
    // Written as a negation so that NaN is dropped along with zero and negative values.
    if (!(b.valor > 0)) continue;
    // Widths are relative to the largest bar, with a floor of 2 so that a small amount stays
    // visible. With 200 as the largest, 50 gives 25, and 1 would give half a percent but is lifted
    // to 2.
    const double pct = std::max(2.0, modelo::redondearMitadArriba(b.valor / mayor * 100, 0));
    bs.push_back(json::object{{"etiqueta", b.etiqueta}, {"monto", m(b.valor)}, {"color", b.color}, {"pct", pct}});
  }
  TextoRico pie;
  pie.t("En cuentas tenés " + m(d.caja) + ". ");
  if (d.posicion >= 0) pie.t("Después de pagar todo te quedan ").b(m(d.posicion)).t(".");
  else pie.t("Para pagar todo te faltan ").b(m(d.posicion)).t(".");
  json::object mes{{"barras", std::move(bs)}, {"pie", pie.aJson()}};

  // "6 meses".
  const auto proy = motores::proyeccionAnual(app, 6);
  // One scale serves spending and income over all the months, so the heights can be compared
  // across columns. With a scale of 400, spending of 200 gets a height of 46 out of 92; tiny
  // values are held at 4 for spending and 2 for income.
  double escala = 1;
  for (const auto& p : *proy) escala = std::max({escala, p.gasto, p.ingreso});
  json::array columnas;
  for (const auto& p : *proy) {
    // The month is used as an array index, so it has to lie within MESES_MOV. The title below
    // counts months across years instead: year 2025 with month 4 becomes 2025 * 12 + 4 = 24304.
    const std::string nombre = modelo::mayusculaInicial(modelo::MESES_MOV[static_cast<std::size_t>(p.mes)]);
    columnas.push_back(json::object{
        {"margen", (p.margen >= 0 ? "+" : "−") + m(p.margen)},
        {"positivo", p.margen >= 0},
        {"altoGasto", std::max(4.0, p.gasto / escala * 92)},
        {"altoIngreso", std::max(2.0, p.ingreso / escala * 92)},
        {"mes", modelo::primerosCaracteres(nombre, 3)},
        {"titulo", modelo::fmtMesLargo(modelo::mesDeIndice(p.anio * 12 + p.mes))}});
  }
  json::object seis{{"columnas", std::move(columnas)},
                    {"nota", "Barra: gasto proyectado (fijos + cuotas + deudas) · línea verde: ingreso fijo. "},
                    {"enlace", "Verlo en grande →"}};
  return {{"titulo", "Cómo va el mes"},
          {"opciones", json::array{json::object{{"valor", "cuenta"}, {"etiqueta", "La cuenta"}},
                                   json::object{{"valor", "mes"}, {"etiqueta", "El mes"}},
                                   json::object{{"valor", "seis"}, {"etiqueta", "6 meses"}}}},
          {"cuenta", std::move(cuenta)},
          {"mes", std::move(mes)},
          {"seis", std::move(seis)}};
}

// Builds the blocks of the summary one after another, each from its own engine call, and moves
// each into the result once it is complete. None of them reads another, so their order here does
// not matter.
json::object vistaResumenMes(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  const std::string sim = modelo::simBase(datos);
  auto m = [&sim](double x) { return sim + modelo::fmtMonto(x); };
  json::object vm;

  // The line under the declared total.
  const auto saldo = modelo::saldoOperativoEnBase(datos, app.reloj());
  json::object saldos{{"texto", motores::fmtFechaSaldosCabecera(datos, app.reloj().ahoraMs())}};
  const std::string fuera = motores::avisoFueraDelTotal(saldo.sinDeclarar, saldo.sinCotizacion);
  // The help text exists only together with a notice. Without one, "aviso" is null and the key
  // "avisoAyuda" is absent.
  if (!fuera.empty()) {
    saldos["aviso"] = fuera;
    saldos["avisoAyuda"] = motores::ayudaFueraDelTotal(saldo.sinDeclarar, saldo.sinCotizacion);
  } else {
    saldos["aviso"] = nullptr;
  }
  vm["saldos"] = std::move(saldos);

  // "Presupuesto del mes".
  const auto b = motores::bloquePresupuestos(app);
  json::object pres{{"titulo", "Presupuesto del mes"}, {"enlace", "Ver detalle →"}, {"vacio", b.vacio}};
  // An empty block has a text and a button but neither "filas" nor "total", so the page must look
  // at "vacio" first.
  if (b.vacio) {
    pres["textoVacio"] = "Todavía no configuraste tus presupuestos del mes.";
    pres["boton"] = "Configurar presupuestos";
  } else {
    json::array filas;
    for (const auto& f : b.filas) {
      // A category with spending but no budget still gets a row, marked as having no ceiling.
      const bool sinPres = !(f.presupuesto > 0);
      // With a budget of 1000 and 1200 spent this is -200: the text says 200 over, the figure
      // turns to danger and the bar stops at 100. Without a budget it is also negative, which is
      // why the colour below checks sinPres before calling it an excess.
      const double resto = f.presupuesto - f.gastado;
      std::string derecha = sinPres ? m(f.gastado) + " sin techo"
                                    : (resto >= 0 ? "Te quedan " + m(resto) : "Te pasaste por " + m(-resto));
      filas.push_back(json::object{
          {"catId", texto(*f.categoria, "id")},
          {"cat", tile(*f.categoria)},
          {"nombre", texto(*f.categoria, "name")},
          {"sinPresupuesto", sinPres},
          {"derecha", derecha},
          {"colorDerecha", colorTextoPresupuesto(f.pct, !sinPres && resto < 0)},
          {"abajo", "gastaste " + m(f.gastado) + (sinPres ? std::string() : " de " + m(f.presupuesto))},
          {"pct", std::min(100, f.pct)},
          {"color", f.color}});
    }
    pres["filas"] = std::move(filas);
    // The total follows the same rule as the rows but uses the block's own sums, without adding
    // the rows up again.
    const double resto = b.presupuestado - b.gastado;
    pres["total"] = json::object{
        {"signo", "∑"},
        {"etiqueta", "Del presupuesto del mes"},
        {"derecha", resto >= 0 ? "te quedan " + m(resto) : "te pasaste por " + m(-resto)},
        {"abajo", "gastaste " + m(b.gastado) + " de " + m(b.presupuestado) + " presupuestados"},
        {"pct", std::min(100, b.pct)},
        {"color", b.color},
        {"colorDerecha", colorTextoPresupuesto(b.pct, resto < 0)}};
  }
  vm["presupuesto"] = std::move(pres);

  // "Fijos del mes".
  const auto fijos = motores::fijosDelMes(app);
  long cumplidos = 0;
  json::array filasF;
  for (const auto& f : fijos) {
    // A true flag adds 1, so two done out of three read "2 de 3 cumplidos".
    cumplidos += f.cumplido;
    // Anything that is not "Ingreso" is shown with a minus, whatever its type.
    const bool ingreso = texto(*f.mov, "tipo") == "Ingreso";
    std::string concepto(texto(*f.mov, "concepto"));
    json::object t{{"tipo", texto(*f.mov, "tipo")}, {"categoria", texto(*f.mov, "categoria")}};
    filasF.push_back(json::object{{"id", texto(*f.mov, "id")},
                                  {"marca", f.cumplido ? "✓" : "⏳"},
                                  {"cumplido", f.cumplido},
                                  {"icon", texto(*f.mov, "icon")},
                                  {"tile", std::move(t)},
                                  {"concepto", concepto.empty() ? std::string("—") : concepto},
                                  {"fecha", fechaCorta(texto(*f.mov, "fecha"))},
                                  {"monto", (ingreso ? "+" : "−") + m(num(*f.mov, "monto"))},
                                  {"ingreso", ingreso}});
  }
  json::object bloqueFijos{{"titulo", "Fijos del mes"},
                           {"encabezado", std::to_string(cumplidos) + " de " + std::to_string(fijos.size()) +
                                              " cumplidos"},
                           {"filas", std::move(filasF)}};
  // The empty text goes beside the header and the rows, not in place of them: with nothing loaded
  // they are "0 de 0 cumplidos" and an empty array.
  bloqueFijos["vacio"] = fijos.empty() ? json::value(
                                             "No hay fijos cargados todavía. Cargá un gasto o ingreso y marcalo como "
                                             "\"recurrente\" para que se replique cada mes.")
                                       : json::value(nullptr);
  vm["fijos"] = std::move(bloqueFijos);

  // "Proyección a fin de mes".
  const auto p = motores::proyeccionFinDeMes(app);
  json::object fin{{"titulo", "Proyección a fin de mes"},
                   {"boton", "Cargar gasto puntual"},
                   {"pie", "Cargar gastos individuales es opcional. La app entiende tu plata con los presupuestos y fijos."}};
  // Outside the current month the keys "valor", "nota" and "negativo" are still set, with a dash
  // for the amount, but "ayuda" is left out.
  if (!p.aplica) {
    fin["valor"] = "—";
    fin["nota"] = "La proyección aplica al mes en curso.";
    fin["negativo"] = false;
  } else {
    // The minus is put before the currency symbol, which m writes first.
    fin["valor"] = (p.proyeccion < 0 ? "-" : "") + m(p.proyeccion);
    fin["negativo"] = p.proyeccion < 0;
    fin["ayuda"] = "Lo mismo que \"Después de pagar todo\", más lo que te falta cobrar y menos lo que te queda de "
                   "presupuesto para gastar.";
    // Spells out the terms of the projection. The balance is always named and the others only
    // above zero: if just cards are pending, it reads as the balance, then " − tarjetas " and the
    // amount, inside one pair of parentheses.
    std::string nota = "(saldo " + std::string(p.saldo < 0 ? "-" : "") + m(p.saldo);
    if (p.ingresosPendientes > 0) nota += " + ingresos pendientes " + m(p.ingresosPendientes);
    if (p.gastosPendientes > 0) nota += " − gastos pendientes " + m(p.gastosPendientes);
    if (p.tarjetas > 0) nota += " − tarjetas " + m(p.tarjetas);
    if (p.deudas > 0) nota += " − deudas " + m(p.deudas);
    if (p.presupuestoRestante > 0) nota += " − presupuesto restante " + m(p.presupuestoRestante);
    fin["nota"] = nota + ")";
  }
  vm["finDeMes"] = std::move(fin);
  // The card tile of the accounts view takes this slot when it exists.
  vm["tarjetas"] = nullptr;
  return vm;
}

}  // namespace cofrelia::ui

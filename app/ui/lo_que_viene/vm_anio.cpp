/*
 * Turns the projection of the coming months into the yearly view: savings box, chip, banner,
 * legend and a chart in one of three kinds. anioVM gathers the months and the project savings into
 * an EntradaAnio, and marcasAnio wraps that in a Contexto and picks the function that draws
 * columns, areas or bars. The first two share Escalas, where money grows upward from an axis and
 * debts hang below it on a scale of their own; bars run sideways on one common scale. Switching
 * amounts off removes those written on the chart, while the hover texts keep theirs.
 */
#include "app/ui/lo_que_viene/vm_anio.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/engines/deudas.h"
#include "app/engines/proyectos.h"
#include "app/model/aplicacion.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"
#include "app/ui/lo_que_viene/marcas.h"

namespace cofrelia::ui {

using motores::MesProyeccionAnual;

namespace {

// The slot width in Escalas divides by this number, so the projection must not bring more months
// than this or the last ones would fall beyond X1.
constexpr int MESES = 6;
// The drawing area of kinds "col" and "area".
constexpr double X0 = 70, X1 = 960, Y_TOPE = 34, Y_EJE = 292, ALTO_ARRIBA = 258, ALTO_ABAJO = 110;
// Room under the month names for the margin line at 11 px on a narrow window.
constexpr double ALTO = 458;
constexpr double ALTO_MIN_MONTO = 14;  // a band under this writes no amount
// Kind "bar".
constexpr double BAR_X = 78, BAR_ANCHO = 824, BAR_PASO = 52, BAR_Y0 = 26, BAR_ALTO = 26;

constexpr std::string_view AZUL_FIJO = "#5C77A8", CUOTAS = "#C99A3F", PROYECTOS = "#7C5CC4", AHORRO = "#6E7C5B",
                           CLARO = "#FBF6EA";

// The double modulo brings any month number into 0..11, negatives included: -1 becomes 11.
std::string nombreMes(const MesProyeccionAnual& m) {
  return modelo::mayusculaInicial(modelo::MESES_MOV[static_cast<std::size_t>(((m.mes % 12) + 12) % 12)]);
}
// The cut counts bytes, so it relies on month names whose first three letters are plain ASCII.
std::string tresLetras(const MesProyeccionAnual& m) { return nombreMes(m).substr(0, 3); }
std::string mesAnio(const MesProyeccionAnual& m) {
  return motores::fmtMesIndice(static_cast<std::int64_t>(m.anio) * 12 + m.mes);
}

// Codes of the foreign fixed expenses over the months, each with the colour
// the first month's legend gives it (later codes go on in the same cycle).
std::map<std::string, std::string_view> coloresExt(const std::vector<MesProyeccionAnual>& meses) {
  // Colours follow the order in which codes first appear, but the map is walked in alphabetical
  // order, and that is the stacking order in the charts. If the first month lists USD and then
  // EUR, USD takes colour 0 and EUR colour 1, yet EUR is stacked below USD.
  std::map<std::string, std::string_view> r;
  std::size_t siguiente = 0;
  for (const auto& m : meses)
    for (const auto& f : motores::listaFijosExt(m))
      if (!r.count(f.cod)) r[f.cod] = motores::COLORES_MON_EXT[siguiente++ % std::size(motores::COLORES_MON_EXT)];
  return r;
}

// Holds the input by reference, so it must not outlive the EntradaAnio it was made from. A month
// with no entry in ahorroProyectos counts as 0.
struct Contexto {
  const EntradaAnio& e;
  std::string sim, base;
  int pct;
  bool valores;
  std::map<std::string, std::string_view> ext;
  std::string monto(double x) const { return sim + modelo::fmtMonto(x); }
  double proyectos(std::size_t i) const { return i < e.ahorroProyectos.size() ? e.ahorroProyectos[i] : 0; }
};

// The layers of one month from the bottom up, as kinds "area" and "bar" stack them.
struct Capa {
  std::string etiqueta;  // "Fijos en ARS", "Cuotas", "Ahorro proyecto", "Ahorro"
  std::string_view color;
  double opacidad;
  double valor;
};
// Each month yields the same layers in the same order, with 0 for a currency it lacks. marcasArea
// depends on this, since it joins layer k of one month to layer k of the next.
std::vector<Capa> capasApiladas(const Contexto& c, std::size_t i, double opFijo, double opResto) {
  const MesProyeccionAnual& m = c.e.meses[i];
  std::vector<Capa> r;
  r.push_back({"Fijos en " + c.base, AZUL_FIJO, opFijo, m.fijoPesos});
  for (const auto& [cod, color] : c.ext) {
    auto it = m.fijosPorMonExt.find(cod);
    r.push_back({"Fijos en " + cod, color, opResto, it == m.fijosPorMonExt.end() ? 0 : std::max(0.0, it->second)});
  }
  r.push_back({"Cuotas", CUOTAS, opResto, m.cuotas});
  // Savings come only out of what income leaves after spending, and projects are served first.
  // With income 1000, fixed 500 and instalments 200, 300 is free; a project saving of 100 leaves
  // 200, and at 30 percent the last layer is 60. When spending exceeds income both layers are 0.
  const double libre = std::max(0.0, m.ingreso - m.fijo - m.cuotas);
  const double proyecto = std::min(std::max(0.0, c.proyectos(i)), libre);
  r.push_back({"Ahorro proyecto", PROYECTOS, 0.5, proyecto});
  r.push_back({"Ahorro", AHORRO, 0.5, motores::enteroCorregido((libre - proyecto) * c.pct / 100.0)});
  return r;
}

// `ancla` "start" or "end" keeps an amount at the first or last slot centre of
// the area kind over its band instead of half over the background.
void montoEnBanda(Marcas& mk, const Contexto& c, double cx, double y, double alto, double valor,
                  std::string_view ancla = "middle") {
  // The condition !(valor > 0) also stops NaN. The 3.3 added to the middle lowers the baseline so
  // that text of size 9.5 looks centred: a band from 100 to 120 writes at 113.3.
  if (!c.valores || alto < ALTO_MIN_MONTO || !(valor > 0)) return;
  const double x = ancla == "start" ? cx + 4 : ancla == "end" ? cx - 4 : cx;
  mk.texto(x, y + alto / 2 + 3.3, c.monto(valor), CLARO, 9.5, ancla, "negrita mono");
}

void lineaIngreso(Marcas& mk, const Contexto& c, double y, double ingreso) {
  mk.linea(X0, y, X1, y, "verde", 2.5, "6 4");
  // A fully transparent strip 12 units high lies over the line, giving the hover text a larger
  // target than a stroke of 2.5.
  mk.rect(X0, y - 6, X1 - X0, 12, "verde", 0, "Ingreso fijo mensual: " + c.monto(ingreso));
  mk.texto(X0 + 4, y - 6, c.valores ? "ingreso fijo " + c.monto(ingreso) : "ingreso fijo", "verde", 11, "start",
           "negrita");
}

// The two scales and the slots of kinds "col" and "area".
struct Escalas {
  // Both maxima start at 1, so no division here is by zero even when all amounts are 0. With tope
  // 1000, an amount of 500 is 129 units high and its top is at y 163. Debts are measured against
  // the largest debt, so equal heights above and below the axis do not mean equal amounts.
  double tope = 1, maxDeuda = 1;
  double slot = (X1 - X0) / MESES;
  explicit Escalas(const std::vector<MesProyeccionAnual>& meses) : tope(calcMaxArriba(meses)) {
    for (const auto& m : meses) maxDeuda = std::max(maxDeuda, m.deudas);
  }
  double y(double v) const { return Y_EJE - v / tope * ALTO_ARRIBA; }
  double alto(double v) const { return v / tope * ALTO_ARRIBA; }
  double altoDeuda(double v) const { return v / maxDeuda * ALTO_ABAJO; }
  double centro(std::size_t i) const { return X0 + slot * static_cast<double>(i) + slot / 2; }
};

// Each column is built from the axis upward: fixed expenses, instalments, the pale free margin,
// then the savings laid over that margin. The income line and the axis are added after the
// columns, so they are drawn on top.
void marcasColumnas(Marcas& mk, const Contexto& c) {
  const auto& meses = c.e.meses;
  const Escalas es(meses);
  auto yDe = [&](double v) { return es.y(v); };
  auto alto = [&](double v) { return es.alto(v); };
  const double slot = es.slot;
  const double ancho = std::min(92.0, slot * 0.6);
  for (std::size_t i = 0; i < meses.size(); ++i) {
    const MesProyeccionAnual& m = meses[i];
    const std::string cuando = mesAnio(m);
    const double cx = es.centro(i), x = cx - ancho / 2;
    double acum = 0;
    // Stacks one band on what acum has reached and moves acum up by its value; zero, negative and
    // NaN values draw nothing and leave acum alone. With tope 1000 and acum 300, a value of 200
    // starts at y 163 and is 51.6 high, ending at 214.6, which is where the band below begins.
    auto banda = [&](double valor, std::string_view color, double op, std::string hover) {
      if (!(valor > 0)) return;
      mk.rect(x, yDe(acum + valor), ancho, alto(valor), color, op, std::move(hover));
      montoEnBanda(mk, c, cx, yDe(acum + valor), alto(valor), valor);
      acum += valor;
    };
    banda(m.fijoPesos, AZUL_FIJO, 0.92, "Fijos en " + c.base + " en " + cuando + ": " + c.monto(m.fijoPesos));
    for (const auto& [cod, color] : c.ext)
      if (auto it = m.fijosPorMonExt.find(cod); it != m.fijosPorMonExt.end())
        banda(it->second, color, 0.92, "Fijos en " + cod + " en " + cuando + ": " + c.monto(it->second));
    // Instalments start at the month's whole fixed total, whatever the separate bands added up to,
    // so the top of the spending is at fijo + cuotas, the level from which margin and savings are
    // measured.
    acum = m.fijo;
    std::string ayudaCuotas = "Cuotas en " + cuando + ": " + c.monto(m.cuotas);
    // A copy is sorted, largest amount first, so the projection itself keeps its order.
    auto items = m.cuotasItems;
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.monto > b.monto; });
    for (const auto& it : items) ayudaCuotas += "\n" + it.concepto + " · " + it.cuota + " — " + c.monto(it.monto);
    banda(m.cuotas, CUOTAS, 0.92, std::move(ayudaCuotas));
    const double gasto = m.fijo + m.cuotas;
    if (m.ingreso > 0) {
      const double margen = m.ingreso - gasto;
      if (margen > 0)
        mk.rect(x, yDe(m.ingreso), ancho, alto(margen), "tenue", 0.13,
                "Margen libre en " + cuando + ": " + c.monto(margen) + " (ingreso menos gastos fijos y cuotas)");
      const auto a = motores::ahorroDelMes(m, c.pct, c.proyectos(i));
      acum = gasto;
      if (a.proyectos > 0)
        banda(a.proyectos, PROYECTOS, 0.55,
              "Ahorro para proyectos en " + cuando + ": " + c.monto(a.proyectos) + "/mes");
      if (a.tipo == motores::AhorroMes::Tipo::margen && a.monto > 0) {
        banda(a.monto, "verde", 0.5, a.ayuda);
      } else if (a.tipo == motores::AhorroMes::Tipo::deficit && a.monto > 0) {
        // Out of pocket: above the spending, never past the top of the area.
        const double base = yDe(gasto);
        // With spending 1000 and income 800, tope is 1180 and the spending ends near y 73.4. A
        // shortfall saving of 300 would reach about 7.8, so it is cut at 34; one of 200 fits,
        // ending near 29.6 only before the same cut.
        const double arriba = std::max(Y_TOPE, base - alto(a.monto));
        mk.rect(x, arriba, ancho, base - arriba, "ambar", 0.65, a.ayuda);
        montoEnBanda(mk, c, cx, arriba, base - arriba, a.monto);
      }
    }
    // When the whole spending is lower than 14 units, none of its bands can write an amount, so
    // the total goes just above it. With tope 1000 that happens at 54 but not at 55.
    if (c.valores && gasto > 0 && alto(gasto) < ALTO_MIN_MONTO)
      mk.texto(cx, yDe(gasto) - 5, c.monto(gasto), "tenue", 10, "middle", "negrita mono");
    if (m.deudas > 0) {
      const double h = es.altoDeuda(m.deudas);
      mk.rect(x, Y_EJE, ancho, h, "rojo", 0.82, "Pago de deudas en " + cuando + ": " + c.monto(m.deudas));
      if (c.valores) {
        // A debt bar of at least 20 units has room for its amount inside; a shorter one gets it
        // underneath, in red instead of the light colour.
        if (h >= 20) mk.texto(cx, Y_EJE + 13, c.monto(m.deudas), CLARO, 9.5, "middle", "negrita mono");
        else mk.texto(cx, Y_EJE + h + 11, c.monto(m.deudas), "rojo", 9.5, "middle", "negrita mono");
      }
    }
    // The longest debt bar ends at 292 + 110 = 402, so names at a fixed 424 stay clear of it, and
    // the negative margin at 446 still fits within the height of 458.
    mk.texto(cx, 424, tresLetras(m), "tenue", 12, "middle", static_cast<int>(i) == c.e.mesActivo ? "activo" : "");
    if (m.margen < 0) mk.texto(cx, 446, "−" + c.monto(m.margen), "rojo", 11, "middle", "negrita");
  }
  // One level line stands for the whole chart, taken from the first month's income.
  if (!meses.empty() && meses[0].ingreso > 0) lineaIngreso(mk, c, yDe(meses[0].ingreso), meses[0].ingreso);
  mk.linea(X0, Y_EJE, X1, Y_EJE, "tenue", 1);
}

void marcasArea(Marcas& mk, const Contexto& c) {
  const auto& meses = c.e.meses;
  const Escalas es(meses);
  auto yDe = [&](double v) { return es.y(v); };
  auto cxDe = [&](std::size_t i) { return es.centro(i); };
  const double slot = es.slot;
  std::vector<std::vector<Capa>> capas;
  for (std::size_t i = 0; i < meses.size(); ++i) capas.push_back(capasApiladas(c, i, 0.92, 0.90));
  // The loops below read capas[0], which needs at least one month.
  if (meses.empty()) return;
  // Holds, per month, the top of the layers stacked so far. It starts on the axis, and after the
  // loop it is the top of the full stack, which the free margin uses as its lower edge.
  std::vector<double> piso(meses.size(), 0);
  // One band per layer through the slot centres, its bottom the top of the one below.
  for (std::size_t k = 0; k < capas[0].size(); ++k) {
    bool alguna = false;
    for (const auto& cm : capas) alguna = alguna || cm[k].valor > 0;
    std::vector<double> techo(piso);
    for (std::size_t i = 0; i < meses.size(); ++i) techo[i] += std::max(0.0, capas[i][k].valor);
    if (alguna) {
      std::string d;
      // The outline runs left to right along the top, then the next loop returns right to left
      // along the bottom, and Z closes it. Reversing the second pass keeps the shape from crossing
      // itself.
      for (std::size_t i = 0; i < meses.size(); ++i) d += (i ? " L " : "M ") + puntoSvg(cxDe(i), yDe(techo[i]));
      for (std::size_t i = meses.size(); i-- > 0;) d += " L " + puntoSvg(cxDe(i), yDe(piso[i]));
      d += " Z";
      mk.camino(std::move(d), capas[0][k].color, capas[0][k].opacidad, 0, capas[0][k].etiqueta);
      for (std::size_t i = 0; i < meses.size(); ++i)
        montoEnBanda(mk, c, cxDe(i), yDe(techo[i]), yDe(piso[i]) - yDe(techo[i]), capas[i][k].valor,
                     meses.size() < 2 ? "middle" : i == 0 ? "start" : i + 1 == meses.size() ? "end" : "middle");
    }
    piso = std::move(techo);
  }
  bool hayIngreso = false;
  for (const auto& m : meses) hayIngreso = hayIngreso || m.ingreso > 0;
  if (hayIngreso) {
    std::string d, ds;
    bool algunLibre = false;
    for (std::size_t i = 0; i < meses.size(); ++i) {
      // Where income is below the stack the upper edge is held at the stack, so the margin shrinks
      // to nothing there instead of turning inside out. If that is so in all months, no margin is
      // added. The income line below uses the real figures and may run under the stack.
      d += (i ? " L " : "M ") + puntoSvg(cxDe(i), yDe(std::max(meses[i].ingreso, piso[i])));
      algunLibre = algunLibre || meses[i].ingreso > piso[i];
    }
    for (std::size_t i = meses.size(); i-- > 0;) d += " L " + puntoSvg(cxDe(i), yDe(piso[i]));
    if (algunLibre) mk.camino(d + " Z", "tenue", 0.12, 0, "Margen libre");
    for (std::size_t i = 0; i < meses.size(); ++i)
      ds += (i ? " L " : "M ") + puntoSvg(cxDe(i), yDe(meses[i].ingreso));
    mk.camino(std::move(ds), "verde", 1, 2.5, "Ingreso fijo mensual: " + c.monto(meses[0].ingreso), "6 4");
  }
  mk.linea(X0, Y_EJE, X1, Y_EJE, "tenue", 1);
  const double ancho = slot * 0.6;
  for (std::size_t i = 0; i < meses.size(); ++i) {
    const MesProyeccionAnual& m = meses[i];
    double h = 0;
    if (m.deudas > 0) {
      h = es.altoDeuda(m.deudas);
      mk.rect(cxDe(i) - ancho / 2, Y_EJE, ancho, h, "rojo", 0.82, "Deudas en " + nombreMes(m) + ": " + c.monto(m.deudas));
      if (c.valores && h >= 20) mk.texto(cxDe(i), Y_EJE + 13, c.monto(m.deudas), CLARO, 9.5, "middle", "negrita mono");
    }
    // Names follow the debt bar here instead of standing at a fixed height: y is 310 without debts
    // and 420 under the longest bar.
    mk.texto(cxDe(i), Y_EJE + h + 18, tresLetras(m), "tenue", 12, "middle",
             static_cast<int>(i) == c.e.mesActivo ? "activo" : "");
  }
}

// Six months give 26 + 52 * 6 = 338.
double altoBarras(std::size_t meses) { return BAR_Y0 + BAR_PASO * static_cast<double>(meses); }

void marcasBarras(Marcas& mk, const Contexto& c) {
  const auto& meses = c.e.meses;
  // One scale serves all rows, so lengths compare between months. Debts take no part in it; a debt
  // larger than the scale is cut at the full 824 units by ancho, and its hover text still gives
  // the amount.
  double escala = 1;
  for (const auto& m : meses) escala = std::max({escala, m.ingreso, m.fijo + m.cuotas});
  auto ancho = [&](double v) { return std::min(BAR_ANCHO, std::max(0.0, v) / escala * BAR_ANCHO); };
  for (std::size_t i = 0; i < meses.size(); ++i) {
    const MesProyeccionAnual& m = meses[i];
    const double y = BAR_Y0 + BAR_PASO * static_cast<double>(i);
    // The corner radius is set on the returned reference at once, before another mark can move it.
    mk.rect(BAR_X, y, BAR_ANCHO, BAR_ALTO, "tenue", 0.12)["rx"] = 6;
    double x = BAR_X;
    for (const Capa& k : capasApiladas(c, i, 1, 1)) {
      if (!(k.valor > 0)) continue;
      // Each layer gets at most the room left in the track, so the row cannot run past x 902. With
      // a scale of 1000, an amount of 200 is 164.8 units long.
      const double w = std::min(ancho(k.valor), BAR_X + BAR_ANCHO - x);
      mk.rect(x, y, w, BAR_ALTO, k.color, 0.92, k.etiqueta + " en " + nombreMes(m) + ": " + c.monto(k.valor));
      x += w;
    }
    if (m.ingreso > 0) {
      const double xi = BAR_X + ancho(m.ingreso);
      mk.linea(xi, y - 3, xi, y + BAR_ALTO + 3, "verde", 2, "4 3");
    }
    mk.texto(BAR_X - 8, y + 17, tresLetras(m), "tenue", 12, "end", static_cast<int>(i) == c.e.mesActivo ? "activo" : "");
    if (c.valores)
      mk.texto(BAR_X + BAR_ANCHO + 8, y + 17, (m.margen < 0 ? "-" : "") + c.monto(m.margen),
               m.margen < 0 ? "rojo" : "verde", 11, "start", "negrita mono");
    // This strip takes y + 28 to y + 33, in the gap before the next row at y + 52.
    if (m.deudas > 0)
      mk.rect(BAR_X, y + BAR_ALTO + 2, ancho(m.deudas), 5, "rojo", 0.82,
              "Deudas en " + nombreMes(m) + ": " + c.monto(m.deudas));
  }
}

}  // namespace

// Finds the amount that fills the upper area, never less than 1. If some month with income spends
// more than it earns, 18 percent is added as room for the savings drawn above the spending: a
// maximum of 1000 becomes 1180, which leaves about 39 of the 258 units free. A month without
// income does not count as a deficit. An infinite maximum falls back to 1.
double calcMaxArriba(const std::vector<MesProyeccionAnual>& meses) {
  double tope = 1;
  bool deficit = false;
  for (const auto& m : meses) {
    const double gasto = m.fijo + m.cuotas;
    tope = std::max({tope, gasto, m.ingreso});
    deficit = deficit || (m.ingreso > 0 && gasto > m.ingreso);
  }
  return std::isfinite(tope) ? (deficit ? tope * 1.18 : tope) : 1;
}

// Any kind other than "area" or "bar" is drawn as columns. When there is no base currency code,
// its symbol takes that place in the labels.
json::array marcasAnio(const json::object& datos, const EntradaAnio& e, int pct, std::string_view tipo,
                       bool valores) {
  Contexto c{e, modelo::simBase(datos), modelo::codigoBase(datos), std::clamp(pct, 0, 100), valores, coloresExt(e.meses)};
  if (c.base.empty()) c.base = c.sim;
  Marcas mk;
  if (tipo == "area") marcasArea(mk, c);
  else if (tipo == "bar") marcasBarras(mk, c);
  else marcasColumnas(mk, c);
  return mk.tomar();
}

json::object anioVM(const modelo::Aplicacion& app, int pct, std::string_view tipo, bool valores) {
  const json::object& datos = app.datos();
  pct = std::clamp(pct, 0, 100);
  // Unknown kinds become "col" before anything reads the value, so exactly one entry of "tipos" is
  // active below.
  if (tipo != "area" && tipo != "bar") tipo = "col";
  const std::int64_t ref = motores::mesReferenciaDeudas(app);
  EntradaAnio e;
  e.meses = *motores::proyeccionAnual(app, MESES);
  // Filled in step with e.meses, because the drawing code looks up both by the same index.
  for (const auto& m : e.meses)
    e.ahorroProyectos.push_back(motores::ahorroProyectosParaMes(app, modelo::mesDeIndice(m.anio * 12 + m.mes)));
  // Only the first slot can be highlighted; -1 matches no slot and leaves all names plain.
  e.mesActivo = modelo::indiceMes(app.mesActivo()) >= 0 ? 0 : -1;
  const std::string sim = modelo::simBase(datos);
  std::string base = modelo::codigoBase(datos);
  if (base.empty()) base = sim;
  auto monto = [&](double x) { return sim + modelo::fmtMonto(x); };

  const auto ahorro = motores::ahorroAnual(e.meses, pct);
  json::object v{{"pct", pct}, {"tipo", tipo}, {"valores", valores}};
  v["caja"] = json::object{{"titulo", "Apartar para ahorro"}, {"pct", std::to_string(pct) + "%"},
                           {"anio", monto(ahorro.anio)},      {"etiquetaAnio", "año"},
                           {"porMes", monto(ahorro.porMes)},  {"etiquetaMes", "/mes"}};
  if (auto chip = motores::chipComprometido(e.meses))
    v["chip"] = json::object{{"pct", std::to_string(chip->pct) + "%"}, {"nivel", chip->nivel},
                             {"texto", chip->texto}, {"ayuda", motores::AYUDA_CHIP}};
  else
    v["chip"] = nullptr;
  if (auto b = motores::bannerDeudaExigible(datos, ref))
    v["banner"] = json::object{{"titulo", b->titulo}, {"monto", monto(b->monto)}, {"ayuda", b->ayuda}};
  else
    v["banner"] = nullptr;
  v["botonValores"] = json::object{{"texto", valores ? "Ocultar valores" : "Mostrar valores"},
                                   {"ayuda", "Mostrar u ocultar los montos sobre el gráfico"}};
  json::array tipos;
  for (auto [id, nombre] : {std::pair{"col", "Columnas"}, {"area", "Área"}, {"bar", "Barras"}})
    tipos.push_back(json::object{{"id", id}, {"nombre", nombre}, {"activo", tipo == id}});
  v["tipos"] = std::move(tipos);

  json::array leyenda;
  leyenda.push_back(json::object{{"texto", "Fijos en " + base + " ↑"}, {"color", AZUL_FIJO}});
  if (!e.meses.empty())
    for (const auto& f : motores::listaFijosExt(e.meses[0]))
      leyenda.push_back(json::object{{"texto", "Fijos en " + f.cod + " ↑"}, {"color", f.color}});
  leyenda.push_back(json::object{{"texto", "Cuotas ↑"}, {"color", CUOTAS}});
  leyenda.push_back(json::object{{"texto", "Ingreso fijo —"}, {"color", "verde"}, {"linea", true}});
  leyenda.push_back(json::object{{"texto", "Ahorro proyectos"}, {"color", PROYECTOS}});
  // The two bands drawn above the spending, with the opacity they are drawn at.
  leyenda.push_back(json::object{{"texto", "Ahorro"}, {"color", "verde"}, {"op", 0.5}});
  leyenda.push_back(json::object{{"texto", "Margen libre"}, {"color", "tenue"}, {"op", 0.13}});
  leyenda.push_back(json::object{{"texto", "Deudas ↓"}, {"color", "rojo"}});
  v["leyenda"] = std::move(leyenda);

  const bool hayDatos = motores::hayAlgoParaProyectar(e.meses);
  json::object g{{"ancho", 1000}, {"etiqueta", "Proyección de los próximos " + std::to_string(e.meses.size()) + " meses"}};
  // With nothing to project, the chart is still a valid one: a single text at its centre, x 500
  // and y 229, at the usual height. "vacio" carries the same words, and is null when there is
  // data.
  if (!hayDatos) {
    Marcas mk;
    mk.texto(500, ALTO / 2, "Sin datos para proyectar todavía", "tenue", 15);
    g["alto"] = ALTO;
    g["marcas"] = mk.tomar();
    v["vacio"] = "Sin datos para proyectar todavía";
  } else {
    g["alto"] = tipo == "bar" ? altoBarras(e.meses.size()) : ALTO;
    g["marcas"] = marcasAnio(datos, e, pct, tipo, valores);
    v["vacio"] = nullptr;
  }
  v["grafico"] = std::move(g);
  v["insight"] = json::object{{"titulo", "Lo que viene"}, {"texto", motores::insightAnual(datos, ref, e.meses).aJson()}};
  return v;
}

}  // namespace cofrelia::ui

// One figure, one number: on generated households (2 and 10 years, and a few
// hundred small random ones from a fixed seed), for each month checked, the
// same quantity read from every place that shows it is the same number.
//
//   quantity                     places compared
//   ---------------------------  --------------------------------------------
//   income of the month          hero totals "Entró" · "Cómo va el mes" "Entró"
//                                · calendar totals · workbook Movimientos
//   spending of the month        hero totals "Salió" · calendar totals ·
//                                categories dashboard "Total gastado" · budget
//                                block total ("gastaste …") · workbook
//   result of the month          hero totals · hero line · calendar totals ·
//                                calendar cells summed · workbook
//   a category's spending        categories dashboard row · budget block row ·
//                                workbook Movimientos
//   a card's amount to pay       month tile · cards view row · card detail
//   (its oldest statement)       "Resumen a pagar" · "Lo que viene" statements
//   the cards' total to pay      cards view "A pagar" · "Cómo va el mes"
//                                "Tarjetas a pagar" · accounts list rows summed
//   an account's balance         accounts list · account detail · workbook
//                                "Saldo hoy"
//   the declared total           header · "Cómo va el mes" "En cuentas tenés
//                                hoy" · accounts list (declared operative
//                                accounts, at their rate) summed
//
// The workbook's Movimientos sheet is read back and summed by the month
// model: its amounts, spread over the months of their installments, balance
// adjustments (concept "Ajuste de saldo declarado"), card payments and
// transfers left out. A difference fails with the month, the quantity and each place's
// figure. COFRELIA_COHERENCIA_HOGARES sets how many random households run
// (300 by default; more for a longer run).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <map>
#include <random>
#include <regex>
#include <sstream>

#include "app/engines/cuotas.h"
#include "app/exchange/exportar_excel.h"
#include "app/exchange/xlsx_lector.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/ui/api.h"
#include "app/ui/registro.h"
#include "bench/generador/dobles.h"
#include "bench/generador/generador.h"

namespace cofrelia::pruebas {
namespace {

namespace json = boost::json;
using modelo::texto;

// The base figure of a text ("+$4.517.249", "−$547.084", "$0 / $80.000" →
// its first figure); foreign parts after it are not read.
double cifra(std::string_view t) {
  const auto p = t.find('$');
  if (p == std::string_view::npos) return t.empty() ? NAN : 0;  // only a foreign part ("USD 12,50")
  const bool negativo = t.substr(0, p).find('-') != std::string_view::npos ||
                        t.substr(0, p).find("\u2212") != std::string_view::npos;
  double x = 0;
  bool alguno = false;
  for (std::size_t i = p + 1; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      x = x * 10 + (c - '0');
      alguno = true;
    } else if (c != '.') {
      break;
    }
  }
  return alguno ? (negativo ? -x : x) : NAN;
}

// The foreign part of a text ("$1.000 + USD 12,50" → 12.5), 0 when none.
double cifraExt(const std::string& t) {
  static const std::regex ext(R"((?:USD|u\$s|u\$d|EUR|€) ([0-9.]+)(?:,([0-9]+))?)");
  std::smatch m;
  if (!std::regex_search(t, m, ext)) return 0;
  std::string entero = m[1].str();
  std::erase(entero, '.');
  return std::stod(entero) + (m[2].matched ? std::stod("0." + m[2].str()) : 0);
}

// The figure after `etiqueta` inside a text ("Entró +$1 · Salió −$2").
double cifraTras(std::string_view t, std::string_view etiqueta) {
  const auto p = t.find(etiqueta);
  return p == std::string_view::npos ? NAN : cifra(t.substr(p + etiqueta.size()));
}

std::string s(const json::value& v) { return v.is_string() ? std::string(v.as_string()) : std::string(); }

const json::object* porClave(const json::array& a, std::string_view k, std::string_view v) {
  for (const auto& x : a)
    if (x.is_object() && s(x.as_object().contains(k) ? x.at(k) : json::value()) == v) return &x.as_object();
  return nullptr;
}

// Every place's figure of one quantity; fails listing them all when they differ.
class Cantidad {
 public:
  Cantidad(std::string contexto, std::string nombre) : ctx_(std::move(contexto)), nombre_(std::move(nombre)) {}
  Cantidad& en(const std::string& lugar, double x) {
    lugares_.emplace_back(lugar, x);
    return *this;
  }
  void comparar(std::vector<std::string>& fallas) const {
    if (lugares_.size() < 2) return;
    bool igual = true;
    for (const auto& [l, x] : lugares_) igual = igual && std::abs(x - lugares_.front().second) < 0.5;
    if (igual) return;
    std::ostringstream o;
    o << ctx_ << " · " << nombre_ << ":";
    for (const auto& [l, x] : lugares_) o << " " << l << " " << std::fixed << std::setprecision(0) << x << ";";
    fallas.push_back(o.str());
  }

 private:
  std::string ctx_, nombre_;
  std::vector<std::pair<std::string, double>> lugares_;
};

// The workbook's Movimientos sheet summed per month by the month model.
struct CifrasLibro {
  struct Mes {
    double entro = 0, salio = 0;
    std::map<std::string, double> porCategoria;
  };
  std::map<std::string, Mes> meses;
  std::map<std::string, double> saldoHoy;  // account name → "Saldo hoy"
};

CifrasLibro leerLibro(const modelo::Aplicacion& app) {
  CifrasLibro r;
  const std::string bytes = intercambio::libroExportacion(app.datos(), app.reloj().ahoraMs());
  intercambio::LectorXlsx libro(bytes);
  const auto& nombres = libro.hojas();
  const json::array& movs = modelo::lista(app.datos(), "movimientos");
  for (std::size_t h = 0; h < nombres.size(); ++h) {
    const intercambio::HojaLeida hoja = libro.hoja(h);
    auto txt = [](const intercambio::FilaXlsx& f, int c) {
      const auto* x = f.celda(c);
      return x ? x->texto : std::string();
    };
    auto num = [](const intercambio::FilaXlsx& f, int c) {
      const auto* x = f.celda(c);
      return x && x->tipo == intercambio::Celda::Tipo::numero ? x->numero : 0.0;
    };
    if (nombres[h] == "Cuentas y tarjetas") {
      for (std::size_t i = 1; i < hoja.filas.size(); ++i)
        if (hoja.filas[i].celda(4)) r.saldoHoy[txt(hoja.filas[i], 0)] = num(hoja.filas[i], 4);
    }
    if (nombres[h] != "Movimientos") continue;
    // Rows follow the stored movements (the header first): the sheet gives
    // the figures, the stored record the card cycle that dates installments.
    std::size_t i = 1;
    for (const auto& v : movs) {
      if (!v.is_object()) continue;
      if (i >= hoja.filas.size()) break;
      const auto& f = hoja.filas[i++];
      const std::string tipo = txt(f, 2), concepto = txt(f, 3), categoria = txt(f, 8);
      if (tipo == "Pago de tarjeta" || tipo == "Transferencia" || concepto == "Ajuste de saldo declarado") continue;
      json::object m = v.as_object();
      m["monto"] = num(f, 4);
      const int n = tipo == "Gasto" ? std::max(1, static_cast<int>(num(f, 14))) : 1;
      for (int k = 1; k <= n; ++k) {
        const std::string mes = n == 1 ? txt(f, 1) : motores::mesDeCuotaK(app, v.as_object(), k).mes;
        const double x = n == 1 ? num(f, 4) : motores::montoCuotaK(m, k);
        auto& d = r.meses[mes];
        if (tipo == "Ingreso") {
          d.entro += x;
        } else {
          d.salio += x;
          if (tipo == "Gasto") d.porCategoria[categoria.empty() ? "Sin asignar" : categoria] += x;
        }
      }
    }
  }
  return r;
}

class Hogar {
 public:
  explicit Hogar(const json::object& doc) : e_(json::serialize(doc)) { ui::registrarTodo(api_, *e_.app); }
  modelo::Aplicacion& app() { return *e_.app; }
  json::value llamar(std::string_view op, json::object args = {}) {
    auto r = api_.llamar(op, args);
    EXPECT_TRUE(r.ok) << op << ": " << r.error;
    return r.valor;
  }

 private:
  generador::AplicacionEnMemoria e_;
  ui::Api api_;
};

// The month's figures in every place, for the active month `mes`.
void compararMes(Hogar& h, const CifrasLibro& libro, const std::string& mes, const std::string& etiqueta,
                 std::vector<std::string>& fallas) {
  h.app().fijarMesActivo(mes);
  const std::string ctx = etiqueta + " · " + mes;
  const json::value vmMes = h.llamar("renderMovimientos");
  const json::value como = h.llamar("vistaComoVaElMes");
  const json::value cal = h.llamar("vistaCalendario");
  const json::value cats = h.llamar("vistaCategorias");
  const json::value res = h.llamar("vistaResumenMes");
  const auto& tot = vmMes.at("totales").as_array();
  const auto& lineas = como.at("cuenta").at("lineas").as_array();
  auto lineaDe = [&](std::string_view etq) {
    const json::object* l = porClave(lineas, "etiqueta", etq);
    return l ? cifra(s(l->at("monto"))) : NAN;
  };
  const std::string calTot = cal.as_object().contains("totales") ? s(cal.at("totales")) : std::string();
  const auto itLibro = libro.meses.find(mes);
  const CifrasLibro::Mes deLibro = itLibro == libro.meses.end() ? CifrasLibro::Mes{} : itLibro->second;

  double celdas = 0;
  for (const auto& sem : cal.at("semanas").as_array())
    for (const auto& c : sem.as_array())
      for (const auto& m : c.at("movs").as_array()) {
        const std::string t = s(m.at("monto"));
        if (t.rfind("+", 0) == 0 || t.rfind("\u2212", 0) == 0) celdas += cifra(t);
      }
  // Undated movements count in the month but sit in no calendar cell.
  double sinFecha = 0;
  for (const auto& f : vmMes.at("filas").as_array())
    if (f.as_object().contains("fecha") && s(f.at("fecha")) == "—") {
      const std::string t = s(f.at("monto"));
      const double x = modelo::parseMonto(t.substr(1));
      sinFecha += t.rfind("+", 0) == 0 ? x : -x;
    }

  Cantidad ingresos(ctx, "ingresos del mes");
  ingresos.en("hero", cifra(s(tot[0].at("valor")))).en("cómo va el mes", lineaDe("Entró")).en("libro", deLibro.entro);
  Cantidad gasto(ctx, "gastos del mes");
  gasto.en("hero", -cifra(s(tot[1].at("valor")))).en("libro", deLibro.salio);
  Cantidad resultado(ctx, "resultado del mes");
  resultado.en("hero", cifra(s(tot[2].at("valor"))))
      .en("hero (línea)", cifra(s(vmMes.at("hero").at("detalle").as_array()[1].at("t"))))
      .en("celdas del calendario", celdas + sinFecha)
      .en("libro", deLibro.entro - deLibro.salio);
  if (!calTot.empty()) {
    ingresos.en("calendario", cifraTras(calTot, "Entró "));
    gasto.en("calendario", -cifraTras(calTot, "Salió "));
    resultado.en("calendario", cifraTras(calTot, "Resultado "));
  }
  ingresos.comparar(fallas);
  resultado.comparar(fallas);
  if (cats.at("vacio").is_null()) gasto.en("categorías", cifra(s(cats.at("tarjetas").as_array()[0].at("valor"))));
  const auto& pres = res.at("presupuesto").as_object();
  if (!pres.at("vacio").as_bool()) gasto.en("presupuesto", cifraTras(s(pres.at("total").at("abajo")), "gastaste "));
  gasto.comparar(fallas);

  // A category's spending.
  std::map<std::string, Cantidad> porCat;
  auto cat = [&](const std::string& n) -> Cantidad& {
    return porCat.try_emplace(n, ctx, "gasto en " + n).first->second;
  };
  if (cats.at("vacio").is_null())
    for (const auto& f : cats.at("filas").as_array()) cat(s(f.at("nombre"))).en("categorías", cifra(s(f.at("monto"))));
  if (!pres.at("vacio").as_bool())
    for (const auto& f : pres.at("filas").as_array())
      cat(s(f.at("nombre"))).en("presupuesto", cifraTras(s(f.at("abajo")), "gastaste "));
  for (const auto& [n, x] : deLibro.porCategoria)
    if (x != 0) cat(n).en("libro", x);
  for (const auto& [n, c] : porCat) c.comparar(fallas);
}

// Cards and balances do not depend on the active month.
void compararSaldosYTarjetas(Hogar& h, const CifrasLibro& libro, const std::string& etiqueta,
                             std::vector<std::string>& fallas) {
  const json::object& datos = h.app().datos();
  const json::value tile = h.llamar("vistaTarjetasMes");
  const json::value vistaT = h.llamar("vistaTarjetas");
  const json::value cuotas = h.llamar("vistaCuotasActivas");
  const json::value cuentas = h.llamar("vistaCuentas");
  const json::value como = h.llamar("vistaComoVaElMes");
  double sumaLista = 0, sumaDeclarada = 0;
  for (const auto& g : cuentas.at("grupos").as_array())
    for (const auto& it : g.at("items").as_array()) {
      const std::string id = s(it.at("id")), nombre = s(it.at("nombre"));
      const json::value det = h.llamar("detalleCuenta", {{"id", id}});
      const json::object* c = nullptr;
      for (const auto& v : modelo::lista(datos, "cuentas"))
        if (texto(v.as_object(), "id") == id) c = &v.as_object();
      if (s(it.at("tipo")) == "tarjeta") {
        const std::string estado = s(it.at("estado").at("texto"));
        if (estado.find("a pagar") != std::string::npos) sumaLista += cifra(estado);
        if (det.at("resumen").at("vacio").is_string()) continue;
        Cantidad q(etiqueta, "a pagar de " + nombre), qExt(etiqueta, "a pagar en otra moneda de " + nombre);
        const std::string enDetalle = s(det.at("resumen").at("monto")) + " " + s(det.at("resumen").at("ext"));
        q.en("detalle", cifra(enDetalle));
        qExt.en("detalle", cifraExt(enDetalle));
        if (const auto* f = porClave(tile.at("filas").as_array(), "id", id)) {
          q.en("tile del mes", cifra(s(f->at("monto"))));
          qExt.en("tile del mes", cifraExt(s(f->at("monto"))));
        }
        if (const auto* f = porClave(vistaT.at("tarjetas").as_array(), "id", id)) {
          q.en("tarjetas", cifra(s(f->at("monto"))));
          qExt.en("tarjetas", cifraExt(s(f->at("monto"))));
        }
        if (cuotas.at("resumenes").is_object())
          if (const auto* f = porClave(cuotas.at("resumenes").at("filas").as_array(), "tarjeta", nombre))
            q.en("lo que viene", cifra(s(f->at("monto"))));
        q.comparar(fallas);
        qExt.comparar(fallas);
        continue;
      }
      // Base-currency accounts compare whole figures; foreign ones are
      // written with their symbol and read by the same rule.
      const std::string moneda = s(it.at("moneda"));
      const bool base = moneda == modelo::codigoBase(datos);
      const std::string saldo = s(it.at("saldo"));
      if (base) {
        Cantidad q(etiqueta, "saldo de " + nombre);
        q.en("cuentas", cifra(saldo)).en("detalle", cifra(s(det.at("saldo").at("valor"))));
        if (c && modelo::presente(*c, "saldoDeclarado") && libro.saldoHoy.count(nombre))
          q.en("libro", libro.saldoHoy.at(nombre));
        q.comparar(fallas);
      }
      if (c && modelo::presente(*c, "saldoDeclarado") && !modelo::flag(*c, "esAhorro")) {
        const double tasa = base ? 1 : modelo::cotizacionDe(datos, moneda);
        sumaDeclarada += tasa * modelo::num(*c, "saldoDeclarado");
      }
    }
  Cantidad(etiqueta, "total de tarjetas a pagar")
      .en("tarjetas", cifra(s(porClave(vistaT.at("cifras").as_array(), "id", "a-pagar")->at("valor"))))
      .en("cómo va el mes",
          cifra(s(porClave(como.at("cuenta").at("lineas").as_array(), "etiqueta", "Tarjetas a pagar")->at("monto"))))
      .en("cuentas (suma)", sumaLista)
      .comparar(fallas);
  const json::value vmMes = h.llamar("renderMovimientos");
  Cantidad(etiqueta, "saldo total declarado")
      .en("cabecera", cifra(s(vmMes.at("hero").at("saldo"))))
      .en("cómo va el mes",
          cifra(s(porClave(como.at("cuenta").at("lineas").as_array(), "etiqueta", "En cuentas tenés hoy")->at("monto"))))
      .en("cuentas (suma)", modelo::redondearMitadArriba(sumaDeclarada, 0))
      .comparar(fallas);
}

// The months from the first movement's to the active one's, every `paso`,
// the last three always.
std::vector<std::string> mesesDe(const modelo::Aplicacion& app, int paso) {
  int desde = modelo::indiceMes(app.mesActivo());
  for (const auto& v : modelo::lista(app.datos(), "movimientos"))
    if (int i = modelo::indiceMes(texto(v.as_object(), "mes")); i >= 0) desde = std::min(desde, i);
  const int hasta = modelo::indiceMes(app.mesActivo()) + 1;  // next month's installments too
  std::vector<std::string> r;
  for (int i = hasta; i >= desde; --i)
    if ((hasta - i) % paso == 0 || hasta - i < 3) r.push_back(modelo::sumarMeses(app.mesActivo(), i - hasta + 1));
  return r;
}

std::vector<std::string> revisar(const json::object& doc, const std::string& etiqueta, int paso) {
  Hogar h(doc);
  const std::string activo = h.app().mesActivo();
  const CifrasLibro libro = leerLibro(h.app());
  std::vector<std::string> fallas;
  compararSaldosYTarjetas(h, libro, etiqueta, fallas);
  for (const std::string& mes : mesesDe(h.app(), paso)) compararMes(h, libro, mes, etiqueta, fallas);
  h.app().fijarMesActivo(activo);
  return fallas;
}

// The first differences, then how many of each quantity differed.
std::string primeras(const std::vector<std::string>& fallas) {
  std::string r;
  for (std::size_t i = 0; i < fallas.size() && i < 12; ++i) r += "\n  " + fallas[i];
  if (fallas.size() > 12) r += "\n  … y " + std::to_string(fallas.size() - 12) + " más";
  std::map<std::string, int> porCantidad;
  for (const std::string& f : fallas) {
    const auto fin = f.rfind(':');
    const std::string sep = " · ";
    const auto ini = f.rfind(sep, fin);
    const std::size_t desde = ini == std::string::npos ? 0 : ini + sep.size();
    ++porCantidad[f.substr(desde, fin - desde)];
  }
  for (const auto& [q, n] : porCantidad) r += "\n  " + q + ": " + std::to_string(n);
  return r;
}

TEST(UnaCifraUnNumero, HogarDeDosAnios) {
  const auto fallas = revisar(generador::generarDocumento(2, 3000, 3), "2 años", 1);
  EXPECT_TRUE(fallas.empty()) << primeras(fallas);
}

TEST(UnaCifraUnNumero, HogarDeDiezAnios) {
  const auto fallas = revisar(generador::generarDocumento(10, 40000, 42), "10 años", 40);
  EXPECT_TRUE(fallas.empty()) << primeras(fallas);
}

TEST(UnaCifraUnNumero, HogaresChicosAlAzar) {
  int n = 300;
  if (const char* e = std::getenv("COFRELIA_COHERENCIA_HOGARES")) n = std::max(1, std::atoi(e));
  std::mt19937 azar(20270104);
  std::vector<std::string> fallas;
  for (int i = 0; i < n; ++i) {
    const unsigned semilla = azar();
    const int movimientos = 20 + static_cast<int>(azar() % 180);
    auto f = revisar(generador::generarDocumento(1, movimientos, semilla), "hogar " + std::to_string(semilla), 4);
    fallas.insert(fallas.end(), f.begin(), f.end());
  }
  EXPECT_TRUE(fallas.empty()) << primeras(fallas);
}

}  // namespace
}  // namespace cofrelia::pruebas

/*
 * Works out what debts still owe and maintains their records. planDeuda decides whether a debt has
 * a usable plan; the projection, the remaining total and the per-debt figures branch on its
 * answer, and an unsettled debt without one counts by its capital. These calculations only read
 * the document and take a reference month index, year × 12 plus a month from 0 to 11. The
 * maintenance functions check the form or ask the user first, then change the document, and end in
 * guardarYAvisar, which saves and announces the change.
 */
#include "app/engines/deudas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/engines/titulares.h"
#include "app/model/aplicacion.h"
#include "app/model/limites_texto.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::num;
using modelo::texto;

namespace {

// A term beyond this is not a plan anyone has; the cap keeps every month
// index and product of the figures finite and exact in 64 bits.
constexpr double MAX_PLAZO = 1e12;

std::string nombreDe(const json::object& d) {
  std::string n(texto(d, "nombre"));
  if (n.empty()) n = std::string(texto(d, "name"));
  return n.empty() ? std::string("Deuda") : n;
}

// The pointer leads into the document's own array: adding or erasing a debt can invalidate it, so
// look the debt up again afterwards.
json::object* deudaPorIdMut(json::object& datos, std::string_view id) {
  for (json::value& v : modelo::listaMut(datos, "deudas"))
    if (v.is_object() && texto(v.get_object(), "id") == id) return &v.get_object();
  return nullptr;
}

bool idUsado(const json::object& datos, const std::string& id) {
  for (const json::value& v : lista(datos, "deudas"))
    if (v.is_object() && texto(v.get_object(), "id") == id) return true;
  return false;
}

std::optional<double> numeroDeTexto(std::string_view s) {
  std::string t = modelo::recortar(s);
  if (t.empty()) return std::nullopt;
  double x = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
  // The number must use up the whole text, so "12abc" is refused instead of read as 12. from_chars
  // also accepts "inf" and "nan", which the isfinite test rejects.
  if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

double entero(double x) { return modelo::redondearMitadArriba(x, 0); }

void avisarCambio(modelo::Aplicacion& app) {
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"lo-que-viene", "mes", "familia"}}});
}

// Saves, tells the page, and shows the notice only when the save reached the disk.
void guardarYAvisar(modelo::Aplicacion& app, const std::string& aviso) {
  app.tocar();
  const bool ok = app.guardar();
  // Sent even when the save failed, because the document in memory has already changed.
  avisarCambio(app);
  if (ok && !aviso.empty()) app.dialogos().aviso(aviso);
}

// A chosen name counts only if a member has it. The stored name is kept without that check, so a
// debt can go on naming someone no longer in the list; the first member is the last resort.
std::string titularElegido(const json::object& datos, const std::string& elegido, std::string_view guardado) {
  if (!elegido.empty() && titularPorNombre(datos, elegido)) return elegido;
  if (!guardado.empty()) return std::string(guardado);
  return primerTitular(datos);
}

// An empty, unreadable or non-positive rate is stored as null.
json::value teaValor(std::string_view s) {
  auto t = parseTea(s);
  return t ? json::value(*t) : json::value(nullptr);
}

}  // namespace

std::int64_t mesReferenciaDeudas(const modelo::Aplicacion& app) {
  int i = modelo::indiceMes(app.mesActivo());
  if (i < 0) i = modelo::indiceMes(modelo::mesActualReal(app.reloj()));
  return i;
}

std::int64_t plazoDeuda(const json::object& d) {
  const json::value* v = d.if_contains("plazoMeses");
  const double x = v ? modelo::aNumero(*v) : 0;
  if (!std::isfinite(x) || x < 1) return 0;
  // Fractions are dropped, 12.7 becoming 12. The cap has to come before the cast, since converting
  // a double outside the 64-bit range is undefined.
  return static_cast<std::int64_t>(std::min(std::floor(x), MAX_PLAZO));
}

std::optional<PlanDeuda> planDeuda(const json::object& d) {
  const std::int64_t plazo = plazoDeuda(d);
  if (plazo <= 0) return std::nullopt;
  const int inicio = modelo::indiceMes(texto(d, "inicio"));
  if (inicio < 0) return std::nullopt;
  return PlanDeuda{inicio, plazo};
}

bool deudaSaldada(const json::object& d) { return modelo::flag(d, "saldada"); }

bool deudaPlazoVencido(const json::object& d, std::int64_t ref) {
  if (deudaSaldada(d)) return false;
  auto p = planDeuda(d);
  // January 2025 is index 24300; with 12 installments the last falls in 24311, so the debt is
  // overdue from 24312 on and not during its last month.
  return p && p->inicio + p->plazo <= ref;
}

std::vector<SlotDeuda> proyeccionDeudas(const json::object& datos, std::int64_t ref, int n) {
  // A negative n gives no slots instead of a huge unsigned size.
  std::vector<SlotDeuda> r(static_cast<std::size_t>(std::max(n, 0)));
  for (std::size_t k = 0; k < r.size(); ++k) {
    const std::int64_t im = ref + static_cast<std::int64_t>(k);
    r[k].anio = static_cast<int>(im / 12);
    r[k].mes = static_cast<int>(im % 12);
  }
  if (r.empty()) return r;
  const std::int64_t ultimo = ref + static_cast<std::int64_t>(r.size()) - 1;
  for (const json::value& v : lista(datos, "deudas")) {
    if (!v.is_object()) continue;
    const json::object& d = v.get_object();
    if (deudaSaldada(d)) continue;
    auto p = planDeuda(d);
    if (!p) continue;
    // Intersecting the plan with the window bounds the inner loop by the number of slots, whatever
    // the term. It also keeps im − ref a valid index: a plan over 10..21 seen through a window of
    // 20..25 fills only 20 and 21.
    const std::int64_t desde = std::max(p->inicio, ref), hasta = std::min(p->fin(), ultimo);
    if (desde > hasta) continue;
    const double cuota = num(d, "cuotaMensual");
    const std::string nombre = nombreDe(d);
    for (std::int64_t im = desde; im <= hasta; ++im) {
      SlotDeuda& s = r[static_cast<std::size_t>(im - ref)];
      s.total += cuota;
      s.items.push_back({nombre, cuota});
    }
  }
  return r;
}

double deudaTotalRestante(const json::object& datos, std::int64_t ref) {
  double total = 0;
  for (const json::value& v : lista(datos, "deudas")) {
    if (!v.is_object()) continue;
    const json::object& d = v.get_object();
    if (deudaSaldada(d)) continue;
    auto p = planDeuda(d);
    if (!p || p->inicio + p->plazo <= ref) {
      total += num(d, "capital");
      continue;
    }
    // A plan that has not started owes its whole term, hence the max. With start 100 and term 12,
    // reference 105 leaves 112 − 105 = 7 installments, and reference 95 leaves 112 − 100 = 12.
    const std::int64_t restantes = p->inicio + p->plazo - std::max(p->inicio, ref);
    total += static_cast<double>(restantes) * num(d, "cuotaMensual");
  }
  return total;
}

// Tests the term and not the plan: a debt with a term but an unreadable `inicio` is left out here,
// while deudaTotalRestante counts its capital.
double deudaCapitalSinPlan(const json::object& datos) {
  double total = 0;
  for (const json::value& v : lista(datos, "deudas"))
    if (v.is_object() && !deudaSaldada(v.get_object()) && plazoDeuda(v.get_object()) == 0)
      total += num(v.get_object(), "capital");
  return total;
}

std::string fmtMesIndice(std::int64_t indice) {
  // A negative index would give a negative remainder and read outside the month table. For a valid
  // one, 24325 is 2027 × 12 + 1, the second month of 2027.
  if (indice < 0) return {};
  const auto mes = static_cast<std::size_t>(indice % 12);
  return modelo::mayusculaInicial(modelo::MESES_MOV[mes]) + " " + std::to_string(indice / 12);
}

std::string mesUltimaCuotaDeuda(const json::object& datos) {
  // −1 can stand for "none" because planDeuda rejects negative starts and terms below 1, so a real
  // last month is never below 0.
  std::int64_t max = -1;
  for (const json::value& v : lista(datos, "deudas")) {
    if (!v.is_object() || deudaSaldada(v.get_object())) continue;
    if (auto p = planDeuda(v.get_object())) max = std::max(max, p->fin());
  }
  return max < 0 ? std::string() : fmtMesIndice(max);
}

// Settled takes precedence over overdue throughout, as deudaPlazoVencido is false for a settled
// debt. The optional fields stay empty unless their conditions hold.
FigurasDeuda figurasDeuda(const json::object& d, std::int64_t ref) {
  FigurasDeuda f;
  f.saldada = deudaSaldada(d);
  const double capital = num(d, "capital"), cuota = num(d, "cuotaMensual");
  auto p = planDeuda(d);
  if (!p) {
    // Without a plan no installments can be counted, so the debt is either wholly owed or wholly
    // paid, and the plan fields keep their zeros.
    f.restante = f.saldada ? 0 : capital;
    f.progreso = f.saldada ? 100 : 0;
    return f;
  }
  f.conPlan = true;
  f.vencida = deudaPlazoVencido(d, ref);
  // Installments count as paid by the passing of months, not by recorded payments. The reference
  // month's own one is still pending: start 100 and reference 103 give 3 paid. The clamp covers
  // plans not yet started and plans already over.
  f.pagadas = f.saldada ? p->plazo : std::clamp<std::int64_t>(ref - p->inicio, 0, p->plazo);
  f.restantes = p->plazo - f.pagadas;
  f.mesFin = p->fin();
  // An overdue plan has all its installments elapsed and would compute to 100, so it is held at 99
  // to keep it apart from a settled one. Otherwise 5 of 12 gives 41.67, shown as 42.
  if (f.saldada) f.progreso = 100;
  else if (f.vencida) f.progreso = 99;
  else
    f.progreso = static_cast<int>(std::min(
        100.0, modelo::redondearMitadArriba(static_cast<double>(f.pagadas) / static_cast<double>(p->plazo) * 100, 0)));
  // Once overdue, restantes is 0 and the installment product would say nothing is owed, so the
  // capital stands in for it.
  if (f.saldada) f.restante = 0;
  else if (f.vencida) f.restante = capital > 0 ? capital : static_cast<double>(f.restantes) * cuota;
  else f.restante = static_cast<double>(f.restantes) * cuota;
  const double pagar = cuota * static_cast<double>(p->plazo);
  // Twelve installments of 100 on a capital of 1000 add up to 1200, which makes 200 of interest.
  if (capital > 0 && pagar > capital) f.interes = pagar - capital;
  const double tea = num(d, "tea");
  if (capital > 0 && cuota > 0 && tea > 0 && f.pagadas > 0) {
    // The monthly rate that compounds to the yearly one, (1 + tea/100)^(1/12) − 1: a TEA of
    // 12.6825 gives about 0.01. log1p and expm1 keep precision when the rate is tiny.
    const double i = std::expm1(std::log1p(tea / 100) / 12);
    if (i > 0 && std::isfinite(i)) {
      const double crecimiento = std::expm1(static_cast<double>(f.pagadas) * std::log1p(i));  // f − 1
      // Capital grown by the paid months minus the installments with their own interest. With 1000
      // at 1% a month and one installment of 100, growth is 0.01 and the balance 1010 − 100 = 910,
      // so 90 is repaid.
      const double saldo = capital * (1 + crecimiento) - cuota * crecimiento / i;
      if (std::isfinite(saldo)) {
        // An installment smaller than the interest makes the balance exceed the capital, which
        // counts as 0 repaid; overpaying stops at the capital.
        const double amortizado = std::clamp(capital - saldo, 0.0, capital);
        f.amortizado = entero(amortizado);
        f.pctAmortizado = static_cast<int>(modelo::redondearMitadArriba(amortizado / capital * 100, 0));
      }
    }
  }
  return f;
}

// The entries point into `datos`, so use them before the debt list changes.
std::vector<DeudaExigible> deudasExigibles(const json::object& datos, std::int64_t ref) {
  std::vector<DeudaExigible> r;
  for (const json::value& v : lista(datos, "deudas")) {
    if (!v.is_object()) continue;
    const json::object& d = v.get_object();
    // Written as a negation so that a NaN capital is excluded too.
    if (deudaSaldada(d) || !(num(d, "capital") > 0)) continue;
    const bool vencida = deudaPlazoVencido(d, ref);
    if (plazoDeuda(d) == 0 || vencida) r.push_back({&d, vencida});
  }
  return r;
}

double deudaExigibleTotal(const json::object& datos, std::int64_t ref) {
  double t = 0;
  for (const auto& e : deudasExigibles(datos, ref)) t += num(*e.deuda, "capital");
  return t;
}

std::optional<double> teaPromedio(const json::object& datos) {
  double suma = 0, pesos = 0;
  for (const json::value& v : lista(datos, "deudas")) {
    if (!v.is_object()) continue;
    const double tea = num(v.get_object(), "tea"), capital = num(v.get_object(), "capital");
    if (tea > 0 && capital > 0) {
      // A TEA of 50 on 1000 and one of 20 on 3000 give (50000 + 60000) / 4000 = 27.5.
      suma += tea * capital;
      pesos += capital;
    }
  }
  // With no weight there is nothing to divide by.
  if (!(pesos > 0)) return std::nullopt;
  const double x = suma / pesos;
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

// "45,5 %" becomes "45.5 " and, once trimmed, 45.5. A thousands separator is not understood:
// "1.234,5" ends up with two points and is refused.
std::optional<double> parseTea(std::string_view s) {
  std::string t;
  for (char c : s) {
    if (c == '%') continue;
    t += c == ',' ? '.' : c;
  }
  auto x = numeroDeTexto(t);
  if (!x || !(*x > 0)) return std::nullopt;
  return x;
}

// Computes d × i / (1 − (1 + i)^−n): 1000 at 0.01 in 12 payments is 10 / 0.11255, about 88.85.
// Whenever the rate or an intermediate result is unusable, it falls back to the equal split d / n.
double cuotaFija(double d, double i, double n) {
  if (!(n > 1)) return d;
  if (!(i > 0) || !std::isfinite(i)) return d / n;
  // (1 + i)^−n through log1p/expm1: a rate of 1e-16 stays exact instead of
  // making the denominator 0.
  const double denominador = -std::expm1(-n * std::log1p(i));
  if (!(denominador > 0) || !std::isfinite(denominador)) return d / n;
  const double c = d * i / denominador;
  return std::isfinite(c) ? c : d / n;
}

std::optional<int> plazoTipeado(std::string_view texto) {
  const std::string t = modelo::recortar(texto);
  // Empty means "no plan" and is a valid answer, unlike a typed "0", which the range check below
  // refuses.
  if (t.empty()) return 0;
  // Three digits at most, so stoi can neither overflow nor meet a character it cannot read.
  // Leading zeros pass: "012" is 12.
  if (t.size() > 3 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  const int n = std::stoi(t);
  if (n < 1 || n > PLAZO_MAXIMO) return std::nullopt;
  return n;
}

namespace {

// The typed term, or the refusal told and nothing.
std::optional<int> plazoAdmitido(modelo::Aplicacion& app, const FormDeuda& form) {
  auto plazo = plazoTipeado(form.plazoMeses);
  if (!plazo) app.dialogos().aviso(AVISO_PLAZO);
  return plazo;
}

}  // namespace

bool crearDeuda(modelo::Aplicacion& app, const FormDeuda& form, std::string* idNuevo) {
  json::object& datos = app.datos();
  // The checks that can refuse the form come before the first write, so a refused form leaves the
  // document as it was.
  const auto plazo = plazoAdmitido(app, form);
  if (!plazo) return false;
  if (!modelo::revisarLargo(app.dialogos(), modelo::recortar(form.nombre), modelo::ClaseTexto::nombre)) return false;
  // The id comes from the clock, and the milliseconds advance until no debt has that id, so two
  // debts created in the same millisecond still differ.
  std::int64_t ms = app.reloj().ahoraMs();
  std::string id = "deu-" + std::to_string(ms);
  while (idUsado(datos, id)) id = "deu-" + std::to_string(++ms);
  std::string nombre = modelo::recortar(form.nombre);
  // Amounts are rounded to whole units. A term of 0 is stored as such and read back as no plan,
  // and the "—" choice of the form is stored as empty text.
  json::object d{{"id", id},
                 {"emoji", form.emoji.empty() ? std::string("🤝") : form.emoji},
                 {"nombre", nombre.empty() ? std::string("Deuda") : nombre},
                 {"capital", modelo::valorNumero(entero(modelo::parseMonto(form.capital)))},
                 {"cuotaMensual", modelo::valorNumero(entero(modelo::parseMonto(form.cuotaMensual)))},
                 {"plazoMeses", *plazo},
                 {"inicio", modelo::recortar(form.inicio)},
                 {"tea", teaValor(form.tea)},
                 {"cuenta", form.cuenta},
                 {"activo", form.activo == "—" ? std::string() : form.activo},
                 {"titular", titularElegido(datos, form.titular, {})},
                 {"nota", nullptr}};
  modelo::listaMut(datos, "deudas").push_back(std::move(d));
  if (idNuevo) *idNuevo = id;
  guardarYAvisar(app, {});
  // True means the debt is in the document, even if writing to disk failed; the save's result is
  // not passed on.
  return true;
}

bool editarDeuda(modelo::Aplicacion& app, std::string_view id, const FormDeuda& form) {
  json::object& datos = app.datos();
  json::object* d = deudaPorIdMut(datos, id);
  if (!d) {
    app.dialogos().aviso("⚠ Esa deuda ya no existe");
    return false;
  }
  const auto plazo = plazoAdmitido(app, form);
  if (!plazo) return false;
  if (!modelo::revisarLargo(app.dialogos(), modelo::recortar(form.nombre), modelo::ClaseTexto::nombre, texto(*d, "nombre")))
    return false;
  // An empty emoji or name keeps the stored one. The amounts, rate, account and asset that follow
  // are overwritten with whatever the form holds, so a caller must fill those in even when they
  // have not changed.
  if (!form.emoji.empty()) (*d)["emoji"] = form.emoji;
  if (auto n = modelo::recortar(form.nombre); !n.empty()) (*d)["nombre"] = n;
  (*d)["capital"] = modelo::valorNumero(entero(modelo::parseMonto(form.capital)));
  (*d)["cuotaMensual"] = modelo::valorNumero(entero(modelo::parseMonto(form.cuotaMensual)));
  (*d)["tea"] = teaValor(form.tea);
  (*d)["cuenta"] = form.cuenta;
  (*d)["activo"] = form.activo == "—" ? std::string() : form.activo;
  // Term and start change only when given, so an edit cannot remove a plan.
  if (*plazo > 0) (*d)["plazoMeses"] = *plazo;
  if (auto inicio = modelo::recortar(form.inicio); !inicio.empty()) (*d)["inicio"] = inicio;
  const std::string guardado(texto(*d, "titular"));
  // With a single member the form's choice is ignored: the stored holder stays, or the first
  // member fills an empty one.
  if (hayVariosMiembros(datos))
    (*d)["titular"] = titularElegido(datos, form.titular, guardado);
  else
    (*d)["titular"] = guardado.empty() ? primerTitular(datos) : guardado;
  guardarYAvisar(app, {});
  return true;
}

bool borrarDeuda(modelo::Aplicacion& app, std::string_view id) {
  json::object& datos = app.datos();
  const json::object* d = deudaPorIdMut(datos, id);
  if (!d) {
    app.dialogos().aviso("⚠ Esa deuda ya no existe");
    return false;
  }
  // Copied before the question, since the final notice needs the name after the record has been
  // erased.
  const std::string nombre = nombreDe(*d);
  modelo::OpcionesConfirmar op;
  op.peligro = true;
  op.ok = "Eliminar";
  if (!app.dialogos().confirmar(modelo::TextoRico("¿Eliminar la deuda \"" + nombre + "\"?"), op)) return false;
  json::array& deudas = modelo::listaMut(datos, "deudas");
  // Searched afresh instead of reusing `d`, which may no longer be valid once the dialog has
  // returned.
  auto it = std::find_if(deudas.begin(), deudas.end(),
                         [&](const json::value& v) { return v.is_object() && texto(v.get_object(), "id") == id; });
  if (it == deudas.end()) return false;  // gone while the question was open
  deudas.erase(it);
  guardarYAvisar(app, "✓ Deuda \"" + nombre + "\" eliminada");
  return true;
}

bool saldarDeuda(modelo::Aplicacion& app, std::string_view id) {
  const json::object* d = deudaPorIdMut(app.datos(), id);
  if (!d) {
    app.dialogos().aviso("⚠ Esa deuda ya no existe");
    return false;
  }
  const std::string nombre = nombreDe(*d);
  modelo::TextoRico m;
  m.t("¿Saldar \"" + nombre + "\"?");
  m.parrafo().t(
      "La deuda se marca como pagada por completo y deja de aparecer en lo que viene y en la proyección. Podés "
      "reactivarla si fue un error.");
  modelo::OpcionesConfirmar op;
  op.titulo = "Saldar deuda";
  op.ok = "Saldar";
  if (!app.dialogos().confirmar(m, op)) return false;
  // Looked up again because the debt may have moved or gone while the dialog was open; if it is
  // gone, nothing is written.
  json::object* actual = deudaPorIdMut(app.datos(), id);
  if (!actual) return false;
  (*actual)["saldada"] = true;
  guardarYAvisar(app, "✓ \"" + nombre + "\" saldada");
  return true;
}

// Clears the mark without asking. saldarDeuda touches nothing but that mark, so the term, amounts
// and start are still there and the debt's figures come back by themselves.
bool reactivarDeuda(modelo::Aplicacion& app, std::string_view id) {
  json::object* d = deudaPorIdMut(app.datos(), id);
  if (!d) {
    app.dialogos().aviso("⚠ Esa deuda ya no existe");
    return false;
  }
  (*d)["saldada"] = false;
  guardarYAvisar(app, "↩ \"" + nombreDe(*d) + "\" reactivada");
  return true;
}

}  // namespace cofrelia::motores

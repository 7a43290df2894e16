/*
 * Takes a card statement from PDF to stored movements in two user-driven steps that share one
 * in-memory state. iniciarImportacionPDF asks the host for the PDF's text, tries the built-in
 * reader, then the bank's template, and leaves the rows in EstadoImportacionPdf as a preview.
 * importarMovsSeleccionados receives the edited rows, matches them to that preview by index,
 * builds a lot with ArmadoDeLote, saves it and moves on to the statement to pay. The second step
 * needs the first, which sets the active bank, the rows, the obligation and hayPreview. New
 * movements and newly created statements carry the lot id, and deshacerUltimoImport finds them by
 * it.
 */
#include "app/import/importacion_pdf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "app/engines/cuentas.h"
#include "app/engines/movimientos.h"
#include "app/engines/pagos_sueltos.h"
#include "app/engines/resumenes.h"
#include "app/engines/titulares.h"
#include "app/import/escaneo.h"
#include "app/import/lector_general.h"
#include "app/import/lectura_resumen.h"
#include "app/import/lector_plantilla.h"
#include "app/import/plan_b.h"
#include "app/import/plantilla.h"
#include "app/import/reglas.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/limites_texto.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"
#include "host/utf8.h"

namespace cofrelia::importacion {

namespace {

// Zero takes the plural too, so a count of 0 reads "0 movimientos".
std::string pl(long n) { return n == 1 ? "" : "s"; }

// Options for a dialogue that only informs: with a single button there is no choice to read, so
// callers ignore what confirmar returns.
modelo::OpcionesConfirmar alertaOp(const std::string& titulo, bool peligro = false) {
  modelo::OpcionesConfirmar op;
  op.titulo = titulo;
  op.ok = "Entendido";
  op.soloOk = true;
  op.peligro = peligro;
  return op;
}

// The lasting busy line of the page; cleared when the guard goes.
class Progreso {
 public:
  explicit Progreso(modelo::Aplicacion& app) : app_(app) {}
  // Sending a null text from the destructor clears the line on early returns and on exceptions
  // alike, so the import functions need no clean-up of their own.
  ~Progreso() { app_.dialogos().evento("progreso", json::object{{"texto", nullptr}}); }
  void decir(const std::string& texto) { app_.dialogos().evento("progreso", json::object{{"texto", texto}}); }
  // A copy would clear the line when it went away, while the original might still be reporting
  // progress.
  Progreso(const Progreso&) = delete;
  Progreso& operator=(const Progreso&) = delete;

 private:
  modelo::Aplicacion& app_;
};

// Callers that save send this whether or not the save worked, because the data in memory has
// changed either way and the views must follow it.
void avisarCambio(modelo::Aplicacion& app) {
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"mes", "cuentas", "importar"}}});
}

std::string nombreDe(const json::object& banco) { return std::string(modelo::texto(banco, "nombre")); }

// The ids can point to accounts that have since been deleted, so both users of this list look each
// one up before relying on it. Entries that are not strings are skipped.
std::vector<std::string> idsTarjetas(const json::object& banco) {
  std::vector<std::string> r;
  for (const auto& v : modelo::lista(banco, "tarjetasIds"))
    if (v.is_string()) r.emplace_back(v.get_string());
  return r;
}

// Names of the record's cards that still exist.
std::unordered_set<std::string> nombresTarjetas(const json::object& appData, const json::object& banco) {
  // The set holds names, not ids, because a movement stores its account's name in `cuenta` and is
  // compared by it.
  std::unordered_set<std::string> r;
  for (const auto& id : idsTarjetas(banco))
    if (const json::object* c = motores::cuentaPorId(appData, id)) r.emplace(modelo::texto(*c, "name"));
  return r;
}

// Both tests must pass: the bank's name in `importadoDe` and one of its present cards in `cuenta`.
// An imported movement that was later moved to another account no longer counts. The count shown
// before a full clean-up and the clean-up itself share this test, so they agree.
bool importadoDelBanco(const json::object& mov, std::string_view nombre, const std::unordered_set<std::string>& cuentas) {
  return modelo::texto(mov, "importadoDe") == nombre && cuentas.count(std::string(modelo::texto(mov, "cuenta")));
}

// Recursive printer with two spaces per level: at nivel 0 the members are indented by 2 and the
// closing bracket by 0, at nivel 1 by 4 and 2. Empty containers stay on one line, and scalars go
// straight to json::serialize.
std::string jsonIndentado(const json::value& v, int nivel = 0) {
  std::string pad(static_cast<std::size_t>(nivel + 1) * 2, ' '), cierre(static_cast<std::size_t>(nivel) * 2, ' ');
  if (v.is_object()) {
    if (v.get_object().empty()) return "{}";
    std::string r = "{\n";
    bool primero = true;
    for (const auto& kv : v.get_object()) {
      if (!primero) r += ",\n";
      primero = false;
      // The key goes through json::serialize as a string so that it comes out quoted and with its
      // special characters escaped.
      r += pad + json::serialize(json::string(kv.key())) + ": " + jsonIndentado(kv.value(), nivel + 1);
    }
    return r + "\n" + cierre + "}";
  }
  if (v.is_array()) {
    if (v.get_array().empty()) return "[]";
    std::string r = "[\n";
    bool primero = true;
    for (const auto& e : v.get_array()) {
      if (!primero) r += ",\n";
      primero = false;
      r += pad + jsonIndentado(e, nivel + 1);
    }
    return r + "\n" + cierre + "]";
  }
  return json::serialize(v);
}

void mostrarDiagnostico(modelo::Aplicacion& app, const json::object& banco, std::string_view texto,
                        const StatsParseo& stats) {
  app.dialogos().evento("diagnostico", diagnosticoImportacion(banco, texto, stats));
}

void alertaProblema(modelo::Aplicacion& app, const std::string& mensaje) {
  app.dialogos().confirmar(modelo::TextoRico().b("No pude leer este PDF.").parrafo().t(mensaje),
                           alertaOp("Problema al leer el PDF"));
}

// Installment rows of purchases typed by hand on the bank's cards.
void marcarCuotasDelBanco(modelo::Aplicacion& app, EstadoImportacionPdf& e) {
  const json::object* banco = bancoPorId(app.datos(), e.bancoActivoId);
  // With the bank gone there are no cards to compare with, and the preview is shown without these
  // marks.
  if (!banco) return;
  auto nombres = nombresTarjetas(app.datos(), *banco);
  marcarCuotasCargadasAMano(e.movs, app.datos(), std::vector<std::string>(nombres.begin(), nombres.end()));
}

// Replaces the rows held in the state, marks duplicates first and then installments typed by hand,
// and opens the panel last so that it finds finished rows. A row's position in e.movs is the
// `indice` the page sends back, so the vector must keep its order until the load. hayPreview is
// what lets importarMovsSeleccionados run.
void mostrarPreview(modelo::Aplicacion& app, std::vector<MovParseado> filas) {
  auto& e = estadoImportacionPdf(app);
  e.movs = _marcarDuplicados(filas, app.datos());
  marcarCuotasDelBanco(app, e);
  e.hayPreview = true;
  goImpPanel(app, "preview");
}

// A debit is never a payment here, whatever its text says. For credits the folded description is
// searched for fragments, which are written without accents to suit the folded form. defectoFila
// leaves these rows unticked.
bool esFilaPago(const MovParseado& m) {
  if (m.signo != "credito") return false;
  std::string k = modelo::clavePlegada(m.concepto);
  for (std::string_view p : {"su pago", "pago en pesos", "pago en dolares", "pago recibido", "payment"})
    if (k.find(p) != std::string::npos) return true;
  return false;
}

// Plain substring search, so the caller must pass text already in lower case. Fragments match
// inside words: "comisi" covers both "comisión" and "comisiones".
bool contieneAlguna(const std::string& bajo, std::initializer_list<std::string_view> ps) {
  for (auto p : ps)
    if (bajo.find(p) != std::string::npos) return true;
  return false;
}

// "k/N" with digits on both sides; N, or 0.
int totalCuotas(std::string_view cuotas) {
  // "3/12" gives 12. "/12", "3/" and "3/1a" give 0, and so does "1/2/3", because the second slash
  // is not a digit.
  std::size_t b = cuotas.find('/');
  if (b == std::string_view::npos || b == 0 || b + 1 >= cuotas.size()) return 0;
  for (std::size_t i = 0; i < cuotas.size(); ++i)
    if (i != b && (cuotas[i] < '0' || cuotas[i] > '9')) return 0;
  // At most six digits may follow the slash, which keeps std::stoi from throwing on a number too
  // large for an int.
  if (cuotas.size() - b - 1 > 6) return 0;
  return std::stoi(std::string(cuotas.substr(b + 1)));
}

double redondear2(double x) { return modelo::redondearMitadArriba(x, 2); }

// Installment purchases stored before the lot, by count, date, card and
// normalised description.
class YaGuardadas {
 public:
  // The index is a snapshot of the movements stored at construction. Rows of the lot being built
  // are not added to it, so two equal installment purchases on the same statement do not hide each
  // other.
  YaGuardadas(const json::object& appData) {
    for (const auto& v : modelo::lista(appData, "movimientos")) {
      if (!v.is_object()) continue;
      const json::object& m = v.get_object();
      int n = modelo::cuotas(m);
      // Single payments are left out; this index answers for installment purchases alone.
      if (n <= 1) continue;
      // -1 stands for "no original amount"; contiene asks for montoOrig >= 0 before comparing in a
      // foreign currency.
      Guardada g{modelo::num(m, "monto"), modelo::presente(m, "montoOrig") ? modelo::num(m, "montoOrig") : -1,
                 std::string(modelo::texto(m, "monedaOrig"))};
      indice_[clave(n, modelo::texto(m, "fecha"), modelo::texto(m, "cuenta"), modelo::texto(m, "concepto"))]
          .push_back(std::move(g));
    }
  }
  // Base rows compare `monto`; foreign rows compare `montoOrig` in their own
  // currency, so a changed rate never hides a stored purchase.
  bool contiene(int n, std::string_view fecha, std::string_view cuenta, std::string_view concepto, double total,
                double leido, const std::string& monedaOrig) const {
    // Count, date, card and description must match exactly through the key; the amounts are then
    // compared with a tolerance. `total` is the whole purchase and `leido` the single installment
    // as read, and a match on either one is enough.
    auto it = indice_.find(clave(n, fecha, cuenta, concepto));
    if (it == indice_.end()) return false;
    for (const auto& g : it->second) {
      if (monedaOrig.empty()) {
        // Rounding can shift each installment by up to one unit, so the whole purchase may differ
        // by n. With 12 installments a stored 99,996 matches a total of 100,000, since 4 <= 12.
        // Against the single installment the margin is 1.
        if (std::fabs(g.monto - total) <= n || std::fabs(g.monto - leido) <= 1) return true;
      } else if (g.monedaOrig == monedaOrig && g.montoOrig >= 0) {
        // The same idea in cents: 12 installments allow a difference of 0.12. The added 1e-9 keeps
        // binary rounding from failing a difference that is exactly at the limit.
        if (std::fabs(g.montoOrig - total) <= 0.01 * n + 1e-9 || std::fabs(g.montoOrig - leido) <= 0.01 + 1e-9)
          return true;
      }
    }
    return false;
  }

 private:
  struct Guardada {
    double monto, montoOrig;
    std::string monedaOrig;
  };
  // The \x1f separator stops neighbouring fields from running together into the key of another
  // purchase. The description is normalised here for both storing and searching, so the two sides
  // cannot drift apart.
  static std::string clave(int n, std::string_view fecha, std::string_view cuenta, std::string_view concepto) {
    return std::to_string(n) + "\x1f" + std::string(fecha) + "\x1f" + std::string(cuenta) + "\x1f" +
           _normConceptoRegla(concepto);
  }
  std::unordered_map<std::string, std::vector<Guardada>> indice_;
};

// The pointer leads into the static table of tiposFila and stays valid while the program runs. An
// unknown value gives null, which the callers replace with "compra".
const TipoFila* tipoFila(std::string_view v) {
  for (const auto& t : tiposFila())
    if (v == t.valor) return &t;
  return nullptr;
}

// Removes one trailing cap, comparing whole UTF-8 bytes, and trims before and after: "Kiosco 🎓 "
// becomes "Kiosco". The result can be empty, which filaCargable and leer both reject.
std::string quitarBirrete(std::string c) {
  c = modelo::recortar(c);
  const std::string birrete = "🎓";
  if (c.size() >= birrete.size() && c.compare(c.size() - birrete.size(), birrete.size(), birrete) == 0)
    c = modelo::recortar(std::string_view(c).substr(0, c.size() - birrete.size()));
  return c;
}

void alertaSinCotizacion(modelo::Aplicacion& app, const std::vector<std::string>& lista) {
  long k = static_cast<long>(lista.size());
  modelo::TextoRico t;
  t.parrafo().b(std::to_string(k) + " consumo" + pl(k) + " en moneda extranjera NO " +
                (k == 1 ? "se importó" : "se importaron") + " porque no hay cotización cargada:");
  // Eight rows at most are spelled out; with 11 rows the list shows 8 and the next paragraph says
  // that 3 more remain.
  for (std::size_t i = 0; i < lista.size() && i < 8; ++i) t.item().t(lista[i]);
  if (k > 8) t.parrafo().t("… y " + std::to_string(k - 8) + " más");
  t.parrafo()
      .t("Cargá la cotización en ")
      .b("Ajustes › Monedas")
      .t(" y reimportá el mismo PDF — los consumos ya cargados no se duplican.");
  app.dialogos().confirmar(t, alertaOp("Faltó la cotización"));
}

// Runs once the purchases are dealt with. A reading with a positive total in either currency and
// both dates is stored directly; otherwise the user is offered the statement form, filled with
// what was read. The offer to classify purchases follows, unless the form was opened.
void resumenAPagar(modelo::Aplicacion& app, std::string_view tarjetaId, const std::string& loteId) {
  auto& e = estadoImportacionPdf(app);
  json::object* tarjeta = motores::tarjetaPorIdMut(app.datos(), tarjetaId);
  if (!tarjeta) return;
  const std::string nombreTarjeta(modelo::texto(*tarjeta, "name"));
  const auto& o = e.obligacion;
  bool completa = o && ((o->total && *o->total > 0) || (o->totalExt && *o->totalExt > 0)) && o->cierre &&
                  o->vencimiento;
  if (completa) {
    double total = o->total ? aUnidades(*o->total) : 0;
    bool seguir = true;
    bool mismoVenc = false;
    // A statement with the same due date will be updated in place by guardarResumenAuto, so it
    // cannot become a twin. The twin notice is needed only when no stored statement has this due
    // date.
    for (const auto& v : modelo::lista(*tarjeta, "resumenes"))
      if (v.is_object() && modelo::texto(v.get_object(), "vencimiento") == *o->vencimiento) mismoVenc = true;
    if (!mismoVenc) seguir = motores::avisoResumenGemelo(app, *tarjeta, *o->vencimiento, total);
    if (!seguir) {
      app.dialogos().aviso(
          "No cargué el resumen a pagar (los consumos sí quedaron). Revisá el que ya tenías en la tarjeta.");
    } else {
      // The card is looked up again because the twin notice may have shown a dialogue, and a
      // pointer taken before it may no longer hold.
      tarjeta = motores::tarjetaPorIdMut(app.datos(), tarjetaId);
      json::object& res = guardarResumenAuto(app, *tarjeta, *o, loteId);
      // The id is copied out because `res` refers into the card's array, which the following calls
      // may change. From here on the statement is found by id.
      const std::string resId(modelo::texto(res, "id"));
      motores::ofrecerAbsorcionSaldoAnterior(app, *tarjeta, *motores::resumenPorId(*tarjeta, resId));
      const std::string sueltos = motores::aplicarPagosSueltos(app, *tarjeta, resId);
      // One save covers the statement, any absorbed balance and the loose payments applied to it,
      // so they reach the disk together.
      bool ok = app.guardar();
      avisarCambio(app);
      if (ok) {
        std::string ext;
        if (o->totalExt && *o->totalExt > 0) ext = " + USD " + modelo::fmtMontoExt(aUnidades(*o->totalExt));
        app.dialogos().aviso("✓ Resumen a pagar cargado del PDF: " + modelo::simBase(app.datos()) +
                             modelo::fmtMonto(total) + ext + " · vence " + motores::fechaDMA(*o->vencimiento) +
                             " · verificado" + (sueltos.empty() ? "" : ". " + sueltos));
      }
    }
  } else {
    modelo::TextoRico t;
    t.t("Listo, ya tenés los consumos. Para ver ")
        .b("cuánto y cuándo pagar")
        .t(" (en Mi mes y Lo que viene), completá el ")
        .b("resumen a pagar")
        .t(" de " + nombreTarjeta + " — te pre-llenamos lo que pudimos leer del PDF.");
    modelo::OpcionesConfirmar op;
    op.ok = "Completar resumen";
    op.cancel = "Después";
    if (app.dialogos().confirmar(t, op)) {
      // The form is hydrated in both cases: with the partial reading when there is one, and with
      // null when the import brought no obligation, as after a template reading.
      json::object pre;
      if (o) {
        json::object r = aJson(*o);
        pre = motores::hidratarFormResumen(app.datos(), &r);
      } else {
        pre = motores::hidratarFormResumen(app.datos(), nullptr);
      }
      app.dialogos().evento("abrirResumenForm", json::object{{"tarjetaId", tarjetaId}, {"prefill", pre}});
      // The page is now on the statement form, so the offer to go and classify purchases is
      // skipped; it would take the user away from it.
      return;
    }
  }
  modelo::TextoRico t;
  t.t("¿Querés ")
      .b("clasificar los consumos")
      .t(" ahora (categoría, subcategoría y bien de cada uno)? Te llevo a la sección Tarjetas: cada tarjeta tiene el "
         "botón de la etiqueta para hacerlo ahí mismo, y la app aprende para el próximo resumen.");
  modelo::OpcionesConfirmar op;
  op.ok = "Ir a clasificar";
  op.cancel = "Después";
  if (app.dialogos().confirmar(t, op)) app.dialogos().irA("tarjetas");
}

}  // namespace

// The reference is writable even through a const Aplicacion. The preview, the load and the
// template panel all work on this same object, which is how one step finds what another left.
EstadoImportacionPdf& estadoImportacionPdf(const modelo::Aplicacion& app) {
  return app.estadoEnMemoria<EstadoImportacionPdf>();
}

// The fields are the value exchanged with the page, the label, the movement type and the default
// category. "compra" must stay first, because ArmadoDeLote::leer takes element 0 for an unknown
// type. The vector is static because tipoFila hands out pointers into it.
const std::vector<TipoFila>& tiposFila() {
  static const std::vector<TipoFila> t = {
      {"compra", "🛒 Compra", "Gasto", ""},          {"cargo", "⚙️ Cargo", "Gasto", "Cargos bancarios"},
      {"impuesto", "🏛️ Impuesto", "Gasto", "Impuestos"}, {"cuota", "📅 Cuota", "Gasto", ""},
      {"devolucion", "↩️ Devolución", "Ingreso", ""},  {"pago", "💵 Pago", "Ingreso", ""},
  };
  return t;
}

// Counts how many distinct phrases of each family appear; repeats of one phrase add nothing. A
// text with "caja de ahorro", "saldo final" and "pago mínimo" scores 2 to 1 and is taken for a
// bank account. A tie, including 0 to 0, gives an empty string.
std::string detectarTipoDocumento(std::string_view texto) {
  std::string bajo = modelo::minusculas(texto);
  int cuenta = 0, tarjeta = 0;
  for (std::string_view p : {"caja de ahorro", "cuenta corriente", "cuenta de ahorro", "extracto de cuenta",
                             "saldo final", "crédito | débito", "credito | debito", "crédito  débito", "saving account",
                             "checking account", "account statement", "conta corrente", "conta poupança"})
    cuenta += bajo.find(p) != std::string::npos ? 1 : 0;
  for (std::string_view p : {"resumen de cuenta", "resumen de tarjeta", "credit card statement", "pago mínimo",
                             "pago minimo", "minimum payment", "fecha de cierre", "fecha de vencimiento",
                             "cuota actual", "plan de cuotas"})
    tarjeta += bajo.find(p) != std::string::npos ? 1 : 0;
  if (cuenta > tarjeta) return "bank_account_statement";
  if (tarjeta > cuenta) return "credit_card_statement";
  return "";
}

// Builds plain data for the page from the bank record, the extracted text and the parser's
// counters. It changes nothing and shows nothing itself, so it can be called without an import
// under way.
json::object diagnosticoImportacion(const json::object& banco, std::string_view texto, const StatsParseo& st) {
  json::array figuras{
      json::object{{"etiqueta", "Líneas en total"}, {"valor", st.lineas_totales}},
      json::object{{"etiqueta", "Con fecha"}, {"valor", st.lineas_con_fecha}},
      json::object{{"etiqueta", "Con monto al final"}, {"valor", st.lineas_con_monto}},
      json::object{{"etiqueta", "Con ambos"}, {"valor", st.lineas_con_ambos}, {"ok", st.lineas_con_ambos > 0}},
  };
  json::array lineas;
  std::size_t pos = 0;
  int n = 0;
  // `n` counts non-blank lines only, so blank ones do not use up the thirty. After the last piece
  // pos is set to size + 1, which ends the loop even when the text has no final newline.
  while (pos <= texto.size() && n < 30) {
    std::size_t nl = texto.find('\n', pos);
    std::string_view l = texto.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? texto.size() + 1 : nl + 1;
    std::string t = modelo::recortar(l);
    if (t.empty()) continue;
    ++n;
    std::string num = std::to_string(n);
    // One-digit numbers get a leading space so that " 9:" and "10:" line up.
    if (num.size() < 2) num = " " + num;
    lineas.emplace_back(num + ": " + t);
  }
  json::array patrones;
  for (const auto& p : st.patrones_fecha_aplicados) patrones.emplace_back(p);
  const json::value* plantilla = banco.if_contains("plantilla");
  std::string nota;
  // The note appears only when the start of the table was not found, and lists the titles the
  // template expected. Without a template the list of examples is empty.
  if (!st.inicio_tabla_detectado) {
    std::string ejemplos;
    for (const auto& t : textosDeLista(plantilla ? *plantilla : json::value(), "table_title_examples"))
      ejemplos += (ejemplos.empty() ? "" : ", ") + t;
    nota = "La plantilla del banco define " + ejemplos +
           " pero no encontramos ese texto en el PDF. Esto hace que el parser nunca arranque a procesar líneas.";
  }
  return {{"titulo", "Diagnóstico: no encontramos consumos"},
          {"intro", "El parser local no encontró consumos en este PDF. Esto nos da pistas para mejorar la plantilla "
                    "del banco."},
          {"figuras", std::move(figuras)},
          {"inicioTabla", st.inicio_tabla_detectado ? "✓ Sí" : "✗ No"},
          {"nota", nota},
          {"patronesTitulo", "Patrones de fecha que se intentaron (" + std::to_string(patrones.size()) + ")"},
          {"patrones", std::move(patrones)},
          {"lineasTitulo", "Primeras 30 líneas no vacías del PDF (esto es lo que leyó la app)"},
          {"lineas", std::move(lineas)},
          {"plantillaTitulo", "Plantilla del banco \"" + nombreDe(banco) + "\""},
          {"plantilla", plantilla ? jsonIndentado(*plantilla) : "null"},
          {"causas",
           json::array{"El PDF es escaneado (imagen) y no tiene texto seleccionable. En ese caso necesitarías un PDF "
                       "con texto real.",
                       "La plantilla del banco tiene patrones que no matchean al PDF de este mes (el banco cambió "
                       "formato).",
                       "El asistente devolvió la plantilla incompleta. Probá regenerarla."}}};
}

// Proposes how a preview row should start out: ticked or not, its type and its category. A learned
// rule decides type and category outright; without one they are inferred from the sign, the
// installments and words in the description.
DefectoFila defectoFila(const ReglasNormalizadas& reglas, const MovParseado& m) {
  DefectoFila d;
  d.pago = esFilaPago(m);
  // Set before the rules are consulted, so a payment or a duplicate starts unticked even when a
  // learned rule matches it.
  d.marcada = !m.dup && !d.pago;
  if (const json::object* r = reglas.buscar(m.concepto)) {
    d.aprendida = true;
    // A rule whose stored type is not in the table is still used, with "compra" in place of that
    // type.
    d.tipo = tipoFila(modelo::texto(*r, "tipo")) ? std::string(modelo::texto(*r, "tipo")) : "compra";
    d.categoria = modelo::texto(*r, "categoria");
    d.subcategoria = modelo::texto(*r, "subcategoria");
    d.activo = modelo::texto(*r, "activo");
    d.usos = static_cast<int>(modelo::num(*r, "usos"));
    return d;
  }
  std::string bajo = modelo::minusculas(m.concepto);
  // The order decides mixed cases. The sign comes before the keywords, so a credit that mentions
  // "impuesto" is a refund. Taxes come before charges, so "IVA s/comisión" is an "impuesto"
  // although it also contains "comisi".
  if (d.pago) {
    d.tipo = "pago";
  } else if (m.signo == "credito") {
    d.tipo = "devolucion";
  } else if (!m.cuotas.empty()) {
    d.tipo = "cuota";
  } else if (contieneAlguna(bajo, {"iva", "impuesto", "sirceb", "sircreb", "percep", "ing.brutos", "ingresos brutos",
                                   "sellos"})) {
    d.tipo = "impuesto";
    d.categoria = "Impuestos";
  } else if (contieneAlguna(bajo, {"costo", "cargo", "comisi", "mantenim", "seguro de cuenta"})) {
    d.tipo = "cargo";
    d.categoria = "Cargos bancarios";
  } else {
    d.tipo = "compra";
  }
  return d;
}

DefectoFila defectoFila(const ReglasNormalizadas& reglas, const MovParseado& m, const json::object& appData) {
  DefectoFila d = defectoFila(reglas, m);
  // The suggestion fills a gap only: it does not override a learned rule or the fixed category of
  // taxes and charges, and payments and refunds are left without one.
  if (!d.aprendida && d.categoria.empty() && (d.tipo == "compra" || d.tipo == "cuota"))
    if (const json::object* c = motores::sugerirCategoria(appData, m.concepto)) d.categoria = modelo::texto(*c, "name");
  return d;
}

// Reads one row as the page sent it. Texts are made valid UTF-8 here, but dates, amounts and types
// are not judged; filaCargable and ArmadoDeLote::leer do that later.
FilaEditada filaEditadaDe(const json::object& o) {
  FilaEditada f;
  // A missing, negative or fractional position names no row of the preview.
  const json::value* v = o.if_contains("indice");
  const double i = v && v->is_number() ? v->to_number<double>() : -1;
  // The bounds are tested before the cast because converting a double that does not fit the
  // integer type is undefined. NaN fails i >= 0, and 2.5 fails the comparison with its floor.
  f.indice = i >= 0 && i < 1e9 && i == std::floor(i) ? static_cast<std::size_t>(i) : FilaEditada::SIN_INDICE;
  f.marcada = modelo::flag(o, "marcada");
  auto t = [&](const char* k) { return host::a_utf8_valido(modelo::texto(o, k)); };
  f.fecha = t("fecha");
  f.concepto = t("concepto");
  f.montoBase = t("montoBase");
  f.montoExt = t("montoExt");
  f.tipo = t("tipo");
  f.categoria = t("categoria");
  f.activo = t("activo");
  return f;
}

void importarResumenDeTarjeta(modelo::Aplicacion& app, std::string_view tarjetaId) {
  const json::object* tarjeta = motores::cuentaPorId(app.datos(), tarjetaId);
  if (!tarjeta || modelo::texto(*tarjeta, "type") != "tarjeta") {
    app.dialogos().aviso("No encontré esa tarjeta.");
    return;
  }
  // A copy is passed because _bancoDeTarjeta may add a bank to the same data the card lives in.
  json::object copia = *tarjeta;
  std::size_t antes = modelo::lista(app.datos(), "bancos").size();
  json::object* banco =
      _bancoDeTarjeta(app.datos(), copia, true, app.reloj().ahoraMs(), modelo::hoyISO(app.reloj()));
  // The id is kept as a string of its own, as the record may move during the save and the
  // dialogues that follow.
  std::string id(modelo::texto(*banco, "id"));
  // A longer list means a bank record was created for this card. It is saved before the import
  // starts, and a failed save ends the operation here; an existing record needs no save.
  if (modelo::lista(app.datos(), "bancos").size() != antes) {
    app.tocar();
    if (!app.guardar()) return;
  }
  iniciarImportacionPDF(app, id);
}

namespace {

// Purchases come first and the statement's charges after them, in one list, so charges are ticked,
// edited and loaded like any other row.
std::vector<MovParseado> filasDeLectura(const LecturaResumen& l) {
  std::vector<MovParseado> filas = filasDeResumen(l.resultado);
  for (const auto& c : l.cargos) filas.push_back(filaDeItem(c));
  return filas;
}

// A reading proven against the printed totals: straight to the preview.
void mostrarLecturaVerificada(modelo::Aplicacion& app, const LecturaResumen& l, Progreso& progreso) {
  auto& e = estadoImportacionPdf(app);
  const auto& res = l.resultado;
  std::vector<MovParseado> filas = filasDeLectura(l);
  // The message must be in the state before mostrarPreview opens the panel.
  e.advertencias.push_back(modelo::TextoRico()
                               .t("✅ Leído y ")
                               .b("verificado automáticamente")
                               .t(": la suma de los consumos coincide al centavo con el total del resumen ($" +
                                  modelo::fmtMonto(res.validacion.totalImpreso ? aUnidades(*res.validacion.totalImpreso)
                                                                               : 0) +
                                  "). No hizo falta la IA."));
  // Kept until the load ends: resumenAPagar uses it to store the statement without asking the user
  // for figures.
  e.obligacion = res.obligacion;
  e.sinVerificar = false;
  // Counted before the move, which leaves `filas` with no dependable size.
  std::size_t n = filas.size();
  progreso.decir("Armando la vista previa…");
  mostrarPreview(app, std::move(filas));
  app.dialogos().aviso("✓ Leí y verifiqué " + std::to_string(n) + " consumos. 100% en tu equipo, sin IA.");
}

// A reading that did not verify: its rows, unticked, with the reason; the
// user ticks what is right, and nothing is written without them.
void mostrarLecturaSinVerificar(modelo::Aplicacion& app, const LecturaResumen& l, Progreso& progreso) {
  std::vector<MovParseado> filas = filasDeLectura(l);
  // With no rows there is nothing to tick, so no preview is opened.
  if (filas.empty()) return;
  auto& e = estadoImportacionPdf(app);
  e.advertencias.push_back(modelo::TextoRico()
                               .b("No pude verificar esta lectura: " + l.motivoTexto + ".")
                               .t(" Revisá cada fila contra el PDF y tildá las que estén bien; no cargo nada sin "
                                  "que lo elijas. También podés armar la receta del banco con IA (plan B)."));
  // Totals from an unproven reading are dropped, so resumenAPagar will offer the form instead of
  // storing a statement as verified.
  e.obligacion.reset();
  e.sinVerificar = true;
  std::size_t n = filas.size();
  progreso.decir("Armando la vista previa…");
  mostrarPreview(app, std::move(filas));
  app.dialogos().aviso("Leí " + std::to_string(n) + " filas sin poder verificarlas: " + l.motivoTexto);
}

}  // namespace

// Tries the sources in a fixed order. Account extracts are refused first; then a verified result
// of the built-in reader goes straight to the preview. Otherwise the bank's template is used if it
// has one. Without a template the user is offered plan B, and declining it shows the unverified
// rows, if there are any. Nothing is written to the movements here.
void iniciarImportacionPDF(modelo::Aplicacion& app, std::string_view bancoId) {
  auto& d = app.dialogos();
  json::object* banco = bancoPorId(app.datos(), bancoId);
  if (!banco) {
    d.aviso("No encontré ese banco.");
    return;
  }
  auto& e = estadoImportacionPdf(app);
  e.bancoActivoId = std::string(bancoId);
  d.aviso("Elegí el PDF de tu resumen…");
  // Declared outside the try block so that the busy line is also cleared after an exception has
  // been reported.
  Progreso progreso(app);
  try {
    auto r = app.host().ejecutar("elegir_y_extraer_pdf", json::object{});
    if (!r.ok) {
      alertaProblema(app, r.error);
      return;
    }
    if (!r.valor.is_object()) return;  // cancelled
    // The three texts come from outside the program and are made valid UTF-8 before they reach the
    // readers or the page.
    std::string texto = host::a_utf8_valido(modelo::texto(r.valor.get_object(), "texto"));
    std::string nombre = host::a_utf8_valido(modelo::texto(r.valor.get_object(), "nombre"));
    std::string columnas = host::a_utf8_valido(modelo::texto(r.valor.get_object(), "columnas"));
    if (texto.empty()) return;
    d.aviso("Leyendo \"" + nombre + "\"…");
    progreso.decir("Leyendo el PDF…");

    // The record may have moved while the dialog was open: look it up again.
    banco = bancoPorId(app.datos(), bancoId);
    if (!banco) return;
    const std::string nombreBanco = nombreDe(*banco);
    // Null when the record has no template, which the is_object test further down takes as the way
    // to plan B.
    json::value plantilla = banco->contains("plantilla") ? banco->at("plantilla") : json::value();
    // An empty result means undecided, and such a document goes on as a card statement; the
    // readers then settle whether there is anything to load.
    e.tipoDocDetectado = detectarTipoDocumento(texto);
    // A combined bank statement carries the card's section too: that one is read.
    if ((e.tipoDocDetectado == "bank_account_statement" && !tieneSeccionDeTarjeta(texto)) ||
        plantillaDeCuenta(plantilla)) {
      modelo::TextoRico t;
      t.parrafo().b("Este PDF parece un extracto de cuenta bancaria.");
      t.parrafo()
          .t("Cofrelia solo importa ")
          .b("resúmenes de tarjeta de crédito")
          .t(". Las cuentas bancarias (caja de ahorro, cuenta corriente) se llevan con saldo declarado desde ")
          .b("Cuentas y tarjetas")
          .t(": ponés cuánto tenés hoy y la app se encarga del resto.");
      t.parrafo().t("Subí el resumen de tu tarjeta de crédito para poder procesarlo.");
      d.confirmar(t, alertaOp("Solo importamos tarjetas de crédito"));
      return;
    }

    // Clears what an earlier import left in the shared state, before a reader adds its own
    // warnings. The template path sets no obligation, so after it resumenAPagar finds none and
    // offers the form.
    e.obligacion.reset();
    e.advertencias.clear();
    e.sinVerificar = false;
    progreso.decir("Leyendo los consumos…");
    // Stays empty if the reader throws. The failure is logged and the template gets its turn;
    // without a template there are then no unverified rows to fall back on.
    std::optional<LecturaResumen> propia;
    try {
      propia = leerResumen(texto, modelo::hoyISO(app.reloj()), columnas);
      if (propia->verificada()) return mostrarLecturaVerificada(app, *propia, progreso);
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "cofrelia: lector de resúmenes: %s\n", ex.what());
    }

    if (!plantilla.is_object()) {
      modelo::TextoRico t;
      t.parrafo().b("No pude leer este resumen de forma automática y confiable.");
      t.parrafo()
          .t("Plan B (una sola vez para " + nombreBanco +
             "): armamos una \"receta\" con ayuda de una IA gratis (ChatGPT, Claude o Gemini). La app ")
          .b("anonimiza tu PDF acá mismo")
          .t(" — a la IA solo le llega texto sin tus datos. Después, los próximos resúmenes se leen solos.");
      t.parrafo().t("También podés probar reguardar el PDF (imprimir → Guardar como PDF) y reintentar.");
      modelo::OpcionesConfirmar op;
      op.titulo = "No pude leerlo automáticamente";
      op.ok = "Armar receta con IA";
      op.cancel = "Después";
      if (d.confirmar(t, op)) {
        // Ties the template panel to this bank: validarYGuardarPlantilla stores the pasted answer
        // on the record named here.
        e.bancoEnCreacion = std::string(bancoId);
        abrirPanelPlantilla(app, nombreBanco);
      } else if (propia) {
        mostrarLecturaSinVerificar(app, *propia, progreso);
      }
      return;
    }

    auto leido = parsearConPlantilla(texto, plantilla, modelo::codigoBase(app.datos()), modelo::hoyISO(app.reloj()));
    if (leido.movimientos.empty()) {
      // No rows at all means the template does not fit the text, so the user gets the parser's
      // counters and first lines instead of an empty preview.
      mostrarDiagnostico(app, *banco, texto, leido.stats);
      return;
    }
    std::string currency;
    if (const json::value* c = plantilla.get_object().if_contains("currency_detected"); c && c->is_string())
      currency = std::string(c->get_string());
    auto val = validarMovsParseados(leido.movimientos, leido.stats, currency, texto, app.datos());
    // Blocking findings end the import before mostrarPreview, so hayPreview is not set for these
    // rows. Mere warnings travel with the preview.
    if (!val.bloqueantes.empty()) {
      modelo::TextoRico t;
      t.parrafo().b("Detecté problemas que impiden importar este PDF de forma confiable:");
      for (const auto& b : val.bloqueantes) t.item().t(b.plano());
      t.parrafo().t(
          "Por seguridad no muestro el preview. Si el documento es correcto, puede ser que la plantilla del banco "
          "esté desactualizada — probá regenerarla.");
      d.confirmar(t, alertaOp("No puedo importar este PDF", true));
      return;
    }
    e.advertencias = std::move(val.warnings);
    std::size_t n = leido.movimientos.size();
    progreso.decir("Armando la vista previa…");
    mostrarPreview(app, std::move(leido.movimientos));
    d.aviso("✓ Leí " + std::to_string(n) + " consumos del PDF, sin que salgan del equipo");
  } catch (const std::exception& ex) {
    alertaProblema(app, ex.what());
  }
}

// Stores the reading on the card, using the due date as the statement's identity: a match is
// updated, otherwise a new one is added. It marks the data as changed but does not save, which is
// left to the caller. The returned reference points into the card's array and holds until that
// array changes.
json::object& guardarResumenAuto(modelo::Aplicacion& app, json::object& tarjeta, const Obligacion& obl,
                                 std::string_view loteId) {
  json::object& datos = app.datos();
  json::array& resumenes = modelo::listaMut(tarjeta, "resumenes");
  // A missing total counts as 0, which happens when the statement is owed in dollars alone.
  double total = obl.total ? aUnidades(*obl.total) : 0;
  double totalExt = obl.totalExt ? aUnidades(*obl.totalExt) : 0;
  // The built-in reader's foreign total is always in dollars.
  if (totalExt > 0) modelo::asegurarMoneda(datos, "USD", app.reloj().ahoraMs());
  const std::string venc = obl.vencimiento.value_or("");
  auto fechasYMinimo = [&](json::object& r) {
    r["cierre"] = obl.cierre.value_or("");
    r["vencimiento"] = venc;
    r["minimo"] = modelo::valorNumero(obl.minimo ? aUnidades(*obl.minimo) : 0);
    r["verificado"] = true;
  };
  auto cifras = [&](json::object& r) {
    r["total"] = modelo::valorNumero(total);
    r["totalExt"] = modelo::valorNumero(totalExt);
    // Without a foreign total the currency is set to null, which also clears one left by an
    // earlier reading of the same statement.
    if (totalExt > 0) {
      r["monedaExt"] = "USD";
    } else {
      r["monedaExt"] = nullptr;
    }
  };
  // Paid statements are searched in a pass of their own, so if two share the due date the paid one
  // wins whatever their order in the list.
  for (auto& v : resumenes) {
    if (!v.is_object() || modelo::texto(v.get_object(), "vencimiento") != venc) continue;
    json::object& r = v.get_object();
    if (modelo::texto(r, "estado") == "pagado") {
      // A paid statement keeps its figures: a re-import never brings the debt back.
      fechasYMinimo(r);
      app.tocar();
      return r;
    }
  }
  for (auto& v : resumenes) {
    if (!v.is_object() || modelo::texto(v.get_object(), "vencimiento") != venc) continue;
    json::object& r = v.get_object();
    // An unpaid match takes the new figures but keeps its id, the amounts already paid and its
    // `loteImport`. It is therefore not tagged with the current lot, and undoing this lot does not
    // delete it.
    fechasYMinimo(r);
    cifras(r);
    r["estado"] = "impago";
    app.tocar();
    return r;
  }
  json::object r{{"id", motores::nuevoIdResumen(app.reloj().ahoraMs())}, {"pagado", 0}, {"pagadoExt", 0}};
  fechasYMinimo(r);
  cifras(r);
  r["estado"] = "impago";
  // Only a statement created here gets the lot id; deshacerUltimoImport removes statements by this
  // field.
  r["loteImport"] = loteId;
  resumenes.push_back(std::move(r));
  app.tocar();
  // Taken from the array after the insertion, because push_back may move its elements and the
  // local object has been moved from.
  return resumenes.back().get_object();
}

namespace {

// A ticked row the load can write: a calendar date, a description, an amount.
bool filaCargable(const FilaEditada& f) {
  // The foreign amount is looked at first and the base amount only if it is zero, the same order
  // as in ArmadoDeLote::leer. The conditions mirror that method too, so a rule changed in one must
  // change in the other or the announced count will be off.
  double monto = modelo::parseMonto(f.montoExt);
  if (monto == 0) monto = modelo::parseMonto(f.montoBase);
  return modelo::fechaValida(f.fecha) && !quitarBirrete(f.concepto).empty() && monto != 0 &&
         modelo::montoAdmitido(monto);
}

// "Vas a cargar N movimientos de Banco en Mayo 2026": N counts the ticked rows
// the load can write, in the months their dates fall in; ticked rows it
// cannot write are told before anything is written.
modelo::TextoRico textoConfirmacionCarga(const modelo::Aplicacion& app, const std::vector<FilaEditada>& filas,
                                          const std::string& nombreBanco) {
  // The count is an upper bound. Rows whose currency has no rate, and installment purchases stored
  // earlier, are discovered only while loading and still count here.
  long cargables = 0, fuera = 0;
  std::string primero, ultimo;
  for (const auto& f : filas) {
    if (!f.marcada) continue;
    if (!filaCargable(f)) {
      ++fuera;
      continue;
    }
    ++cargables;
    std::string mes = modelo::mesDe(f.fecha);
    // Months are compared as text, which relies on mesDe putting the year before the month.
    if (primero.empty() || mes < primero) primero = mes;
    if (ultimo.empty() || mes > ultimo) ultimo = mes;
  }
  // With no loadable row there is no month to name, so the active one fills the sentence.
  if (primero.empty()) primero = ultimo = app.mesActivo();
  modelo::TextoRico t;
  t.t("Vas a cargar " + std::to_string(cargables) + " movimiento" + pl(cargables) + " de ").b(nombreBanco);
  if (primero == ultimo) {
    t.t(" en ").b(modelo::fmtMesLargo(primero));
  } else {
    t.t(" de ").b(modelo::fmtMesLargo(primero)).t(" a ").b(modelo::fmtMesLargo(ultimo));
  }
  t.t(". Si después querés deshacerlo, podés usar \"Deshacer último import\" desde la lista de bancos.");
  if (fuera > 0)
    t.parrafo().t(std::to_string(fuera) + (fuera == 1 ? " fila marcada queda" : " filas marcadas quedan") +
                  " afuera: le falta la fecha, el concepto o el importe.");
  t.parrafo().t("¿Continuamos?");
  return t;
}

// The preview shows base amounts in whole units: a field the user left as
// shown keeps the statement's cents, so an installment times its count is
// rounded once (8.333,33 × 12 stores 100.000, never 8.333 × 12 = 99.996).
double montoBaseDeFila(const std::string& campo, const MovParseado* parseada) {
  // With 8,333.33 shown as "8.333", an untouched field returns 8,333.33, while typing "8.334"
  // returns 8,334. Without a preview row the typed value is all there is.
  double escrito = modelo::parseMonto(campo);
  if (parseada && modelo::recortar(campo) == modelo::fmtMonto(parseada->monto) &&
      std::fabs(escrito - parseada->monto) < 1)
    return parseada->monto;
  return escrito;
}

// Every row names a row of the preview held here, each at most once.
bool filasDeLaVistaPrevia(const EstadoImportacionPdf& e, const std::vector<FilaEditada>& filas) {
  // As each row must name a different position, more rows than the preview holds cannot be right.
  // Fewer are accepted.
  if (filas.size() > e.movs.size()) return false;
  std::vector<bool> vista(e.movs.size(), false);
  for (const auto& f : filas) {
    // The bound is tested before `vista` is read. A position seen twice rejects the whole batch,
    // since it would load the same purchase two times.
    if (f.indice >= e.movs.size() || vista[f.indice]) return false;
    vista[f.indice] = true;
  }
  return true;
}

// The rows that came back can be loaded: they match the preview and at least
// one is marked. Returns how many are marked, or 0 after telling the user why not.
long marcadasPedidas(modelo::Aplicacion& app, const EstadoImportacionPdf& e, const std::vector<FilaEditada>& filas) {
  auto& d = app.dialogos();
  if (!filasDeLaVistaPrevia(e, filas)) {
    d.aviso("⚠ No cargué nada: las filas que llegaron no coinciden con la vista previa. Volvé a abrir el resumen.");
    return 0;
  }
  long marcadas = 0;
  for (const auto& f : filas) marcadas += f.marcada ? 1 : 0;
  if (marcadas == 0) d.aviso("No marcaste ningún movimiento para cargar.");
  return marcadas;
}

// The account a statement's movements go to.
struct Destino {
  // Own copies of the values rather than a pointer to the account, so they stay good while the
  // load changes the data. `id` is for finding the card afterwards, and `cuenta` is the name
  // written on the movements.
  std::string id;
  std::string cuenta;
  bool tarjeta = false;
};

// With several cards on the record the user picks one; empty if they cancel.
const json::object* elegirTarjeta(modelo::Aplicacion& app, const std::vector<const json::object*>& tarjetas,
                                  const std::string& nombreBanco) {
  modelo::TextoRico t;
  t.parrafo().b("¿A qué tarjeta va este resumen?");
  t.parrafo().t(nombreBanco +
                " tiene varias tarjetas asociadas — los consumos y el resumen a pagar se cargan en la que elijas.");
  std::vector<modelo::Opcion> ops;
  for (const json::object* c : tarjetas) {
    modelo::TextoRico et;
    et.t(std::string(modelo::texto(*c, "icon")) + " " + std::string(modelo::texto(*c, "name")));
    // The holder's name tells apart cards that share the same name.
    if (modelo::conTexto(*c, "titular")) et.t(" · " + std::string(modelo::texto(*c, "titular")));
    ops.push_back({std::string(modelo::texto(*c, "id")), et});
  }
  modelo::OpcionesConfirmar op;
  op.ok = "Usar esta tarjeta";
  auto elegido = app.dialogos().elegir(t, ops, op);
  if (!elegido) return nullptr;
  // The chosen id is turned back into one of the offered cards. An id that matches none gives
  // null, which the caller treats like a cancelled choice.
  const json::object* destino = nullptr;
  for (const json::object* c : tarjetas)
    if (modelo::texto(*c, "id") == *elegido) destino = c;
  return destino;
}

void alertaSinTarjeta(modelo::Aplicacion& app, const std::string& nombreBanco) {
  modelo::TextoRico t;
  t.parrafo()
      .b(nombreBanco + " no tiene ninguna tarjeta asociada")
      .t(" (puede que la hayas borrado), así que no sé a qué tarjeta cargar estos consumos.");
  t.parrafo()
      .t("No importé nada. Borrá este banco y volvé a crearlo eligiendo la tarjeta (si te falta, primero agregala "
         "en ")
      .b("Cuentas y tarjetas")
      .t(").");
  app.dialogos().confirmar(t, alertaOp("Falta la tarjeta del banco"));
}

// Destination: the record's cards that still exist, a card before any other
// account. Empty when the user cancels or the record has none left.
std::optional<Destino> destinoDelResumen(modelo::Aplicacion& app, const json::object& banco,
                                         const std::string& nombreBanco) {
  // Two lists from one pass: the record's accounts that still exist, and the credit cards among
  // them. Ids of deleted accounts drop out here.
  std::vector<const json::object*> asociadas, tarjetas;
  for (const auto& id : idsTarjetas(banco))
    if (const json::object* c = motores::cuentaPorId(app.datos(), id)) {
      asociadas.push_back(c);
      if (modelo::texto(*c, "type") == "tarjeta") tarjetas.push_back(c);
    }
  const json::object* destino = nullptr;
  if (tarjetas.size() > 1) {
    destino = elegirTarjeta(app, tarjetas, nombreBanco);
    if (!destino) return std::nullopt;
  } else if (tarjetas.size() == 1) {
    destino = tarjetas[0];
  } else if (!asociadas.empty()) {
    // With no card left, the first existing account takes the purchases. Destino::tarjeta is then
    // false, and the step for the statement to pay is skipped.
    destino = asociadas[0];
  }
  if (!destino) {
    alertaSinTarjeta(app, nombreBanco);
    return std::nullopt;
  }
  return Destino{std::string(modelo::texto(*destino, "id")), std::string(modelo::texto(*destino, "name")),
                 modelo::texto(*destino, "type") == "tarjeta"};
}

// What building the lot gave: the new movements and what was left out.
struct Carga {
  // `nuevos` is moved into the data by guardarLote.
  std::vector<json::object> nuevos;
  std::vector<std::string> sinCotizacion;
  // `gastos` and `ingresos` together equal the number of new movements, as agregar raises one of
  // them just before adding each. `yaCargadas` counts rows that were left out.
  long gastos = 0, ingresos = 0, yaCargadas = 0;
};

// A marked row read into what a movement needs.
struct FilaLeida {
  std::string concepto;
  double monto = 0;
  // True when the foreign amount field holds a value; `monto` is then in `codigo` and not in the
  // base currency.
  bool ext = false;
  std::string codigo;
  // Not null once leer has returned a row, because an unknown type is replaced there.
  const TipoFila* tipo = nullptr;
  std::string categoria, subcategoria, activo;
};

// The amount in the base currency, with the original amount and its rate
// when the row is in another currency.
struct Importe {
  // `linea` is the amount of the row itself, a single installment when there are several.
  // `montoOrig` and `tc` are set together, and only for a converted row.
  double linea = 0;
  std::optional<double> montoOrig, tc;
};

// Builds the new movements of one lot row by row, learning a rule from each
// row that can be read.
class ArmadoDeLote {
 public:
  // Keeps references to the state, the account name and the bank name, so the caller's variables
  // must outlive the object. The indexes of stored purchases, rules and ids are built once here
  // instead of on every row.
  ArmadoDeLote(modelo::Aplicacion& app, const EstadoImportacionPdf& e, const std::string& cuenta,
               const std::string& nombreBanco, std::int64_t ms)
      : app_(app),
        e_(e),
        datos_(app.datos()),
        cuenta_(cuenta),
        nombreBanco_(nombreBanco),
        ms_(ms),
        base_(modelo::codigoBase(datos_)),
        extranjera_(modelo::monedaExtranjera(datos_)),
        titular_(motores::primerTitular(datos_)),
        yaGuardadas_(datos_),
        indiceReglas_(datos_) {
    // The ids in use are collected so that nuevoId can avoid them.
    for (const auto& v : modelo::lista(datos_, "movimientos"))
      if (v.is_object()) ids_.emplace(modelo::texto(v.get_object(), "id"));
  }

  // Takes one marked row through reading, rule learning, conversion and the installment check.
  // Stopping at one of these steps leaves the row out of `nuevos` without affecting the other
  // rows.
  void agregar(const FilaEditada& f) {
    const MovParseado* parseada = f.indice < e_.movs.size() ? &e_.movs[f.indice] : nullptr;
    auto leida = leer(f, parseada);
    if (!leida) return;
    // Done before the conversion and the check for stored purchases, so the user's choice of type
    // and category is learned even when the row itself ends up not being loaded.
    registrarReglaAprendida(datos_, indiceReglas_, leida->concepto, leida->tipo->valor, leida->categoria,
                            leida->subcategoria, leida->activo, ms_);
    auto importe = enMonedaBase(*leida);
    if (!importe) return;
    // The installment count comes from the preview row, since the edited row has no field for it.
    int n = parseada ? totalCuotas(parseada->cuotas) : 0;
    int cuotas = 1;
    double total = importe->linea;
    if (n > 1) {
      cuotas = n;
      // The whole purchase is stored, whatever installment the statement is at: a row of 1,500.50
      // marked "3/12" becomes 18,006.00 in 12 installments.
      total = redondear2(importe->linea * n);
      if (yaCargadaEnCuotas(f, *leida, *importe, n, total)) return;
    }
    // leer checked the amount of the row alone; multiplied by the installments it can exceed what
    // is admitted.
    if (!modelo::montoAdmitido(total)) return;
    const std::string tipoMov = leida->tipo->tipoMovimiento;
    (tipoMov == "Ingreso" ? carga_.ingresos : carga_.gastos) += 1;
    carga_.nuevos.push_back(armarMov(f, parseada, *leida, *importe, total, cuotas));
  }

  Carga& carga() { return carga_; }

 private:
  // Empty when the row lacks a valid date, a concept or an admitted amount.
  std::optional<FilaLeida> leer(const FilaEditada& f, const MovParseado* parseada) const {
    FilaLeida r;
    // Statement text is outside input: cut at the bound of descriptions.
    r.concepto = modelo::cortarAlLargo(quitarBirrete(f.concepto), modelo::ClaseTexto::descripcion);
    // A foreign amount other than zero takes over the row, and the base amount is then ignored.
    double montoExt = modelo::parseMonto(f.montoExt);
    double montoBase = montoBaseDeFila(f.montoBase, parseada);
    r.ext = montoExt != 0;
    r.monto = r.ext ? montoExt : montoBase;
    // A row keeps its own currency: EUR is converted at EUR's rate, never as USD.
    r.codigo = base_;
    // When the preview row has no foreign currency of its own, for example because the user typed
    // the foreign amount by hand, the app's configured foreign currency is used.
    if (r.ext)
      r.codigo = parseada && !parseada->moneda.empty() && parseada->moneda != base_ ? parseada->moneda : extranjera_;
    r.tipo = tipoFila(f.tipo);
    if (!r.tipo) r.tipo = &tiposFila()[0];
    CatSub cs = parseCatSub(datos_, f.categoria);
    // "—" is how an empty choice arrives from the page, and it is stored as no asset at all.
    r.activo = f.activo == "—" ? "" : modelo::cortarAlLargo(f.activo, modelo::ClaseTexto::nombre);
    if (!modelo::fechaValida(f.fecha) || r.concepto.empty() || r.monto == 0 || !modelo::montoAdmitido(r.monto))
      return std::nullopt;
    // The user's category wins, then the default of the type, then "Sin asignar". Left blank, a
    // "cargo" becomes "Cargos bancarios" and a "compra" ends as "Sin asignar".
    r.categoria = !cs.categoria.empty() ? cs.categoria : std::string(r.tipo->categoria);
    if (r.categoria.empty()) r.categoria = "Sin asignar";
    r.subcategoria = cs.subcategoria;
    return r;
  }

  // Empty, and listed for the user, when the row's currency has no rate.
  std::optional<Importe> enMonedaBase(const FilaLeida& r) {
    Importe i;
    i.linea = r.monto;
    if (r.ext && r.codigo != base_) {
      double rate = modelo::cotizacionDe(datos_, r.codigo);
      // Written as a negation so that NaN is caught along with zero and negative rates.
      if (!(rate > 0)) {
        carga_.sinCotizacion.push_back(r.concepto + " — " + r.codigo + " " + modelo::fmtMontoExt(r.monto));
        return std::nullopt;
      }
      // USD 10 at a rate of 1,200 gives a `linea` of 12,000.00, with 10 and 1,200 kept beside it.
      // Rows in the base currency pass through unchanged and without an original amount.
      i.linea = redondear2(r.monto * rate);
      i.montoOrig = r.monto;
      i.tc = rate;
    }
    return i;
  }

  // An installment purchase a former statement already stored is counted,
  // not loaded again. Scales the original amount to the whole purchase.
  bool yaCargadaEnCuotas(const FilaEditada& f, const FilaLeida& r, Importe& i, int n, double total) {
    // Read before the scaling below, because contiene needs the single installment as well as the
    // whole purchase.
    double leido = i.montoOrig ? *i.montoOrig : i.linea;
    // This change must reach armarMov: USD 10 in 3 installments is stored as an original amount of
    // 30, to match a base total that was also multiplied by 3. So the call matters even when the
    // answer is false.
    if (i.montoOrig) i.montoOrig = redondear2(*i.montoOrig * n);
    if (yaGuardadas_.contiene(n, f.fecha, cuenta_, r.concepto, i.montoOrig ? *i.montoOrig : total, leido,
                              i.montoOrig ? r.codigo : std::string())) {
      ++carga_.yaCargadas;
      return true;
    }
    return false;
  }

  // Joins the lot's time and the row's position. If that id exists, it tries "-2", "-3" and so on,
  // and it records the result so that later rows of the lot avoid it too.
  std::string nuevoId(std::size_t indice) {
    std::string id = "mov-" + std::to_string(ms_) + "-" + std::to_string(indice);
    for (int k = 2; ids_.count(id); ++k)
      id = "mov-" + std::to_string(ms_) + "-" + std::to_string(indice) + "-" + std::to_string(k);
    ids_.insert(id);
    return id;
  }

  // Assembles the stored record. `total` and `cuotas` describe the whole purchase, as does
  // `montoOrig` after yaCargadaEnCuotas. Texts from the statement are cut to their length limits
  // here, except the description, which leer has already cut.
  json::object armarMov(const FilaEditada& f, const MovParseado* parseada, const FilaLeida& r, const Importe& i,
                        double total, int cuotas) {
    const std::string tipoMov = r.tipo->tipoMovimiento;
    std::string id = nuevoId(f.indice);
    std::string mes = modelo::mesDe(f.fecha);
    // `importadoDe` together with `cuenta` is what importadoDelBanco looks for, and
    // `importadoLote` is what the undo looks for. Changing how they are written would leave
    // existing imports out of reach of those functions.
    return json::object{{"id", id},
                        {"tipo", tipoMov},
                        {"concepto", r.concepto},
                        {"conceptoRaw", modelo::cortarAlLargo(parseada ? parseada->conceptoRaw : "",
                                                              modelo::ClaseTexto::descripcion)},
                        {"referencia",
                         modelo::cortarAlLargo(parseada ? parseada->referencia : "", modelo::ClaseTexto::nombre)},
                        {"icon", tipoMov == "Ingreso" ? "💰" : "💳"},
                        {"monto", modelo::valorNumero(total)},
                        {"monedaOrig", i.montoOrig ? json::value(r.codigo) : json::value(nullptr)},
                        {"montoOrig", i.montoOrig ? modelo::valorNumero(*i.montoOrig) : json::value(nullptr)},
                        {"tc", i.tc ? modelo::valorNumero(*i.tc) : json::value(nullptr)},
                        {"fecha", f.fecha},
                        {"mes", mes.empty() ? app_.mesActivo() : mes},
                        {"categoria", r.categoria},
                        {"subcategoria", r.subcategoria},
                        {"activo", r.activo},
                        {"cuenta", cuenta_},
                        {"cuotas", cuotas},
                        {"estado", tipoMov == "Ingreso" ? "Pagado" : "Pendiente"},
                        {"recurrente", false},
                        {"cadenaId", nullptr},
                        {"titular", titular_},
                        {"proyecto", ""},
                        {"rubroProyecto", ""},
                        {"importadoDe", nombreBanco_},
                        {"importadoLote", e_.loteId}};
  }

  modelo::Aplicacion& app_;
  const EstadoImportacionPdf& e_;
  json::object& datos_;
  const std::string& cuenta_;
  const std::string& nombreBanco_;
  const std::int64_t ms_;
  const std::string base_;
  const std::string extranjera_;
  const std::string titular_;
  YaGuardadas yaGuardadas_;
  IndiceReglas indiceReglas_;
  std::unordered_set<std::string> ids_;
  Carga carga_;
};

// Nothing new to write: the rules learned are kept, and the user hears why.
void cerrarSinNuevos(modelo::Aplicacion& app, const Carga& c, const Destino& destino, const std::string& loteId) {
  auto& d = app.dialogos();
  app.tocar();  // rules may have been registered
  // Importing the same statement again still leads to the statement to pay, so one that was
  // skipped the first time can be added now.
  if (c.yaCargadas > 0 && c.sinCotizacion.empty()) {
    app.guardar();
    d.aviso("Ya tenías cargados todos los consumos marcados.");
    if (destino.tarjeta) resumenAPagar(app, destino.id, loteId);
    return;
  }
  // The rules learned are saved even though no row was, and the list tells the user which
  // currencies lack a rate.
  if (!c.sinCotizacion.empty()) {
    app.guardar();
    alertaSinCotizacion(app, c.sinCotizacion);
  } else {
    d.aviso("No marcaste ningún movimiento para cargar.");
  }
}

// Appends the lot, marks it on the bank record so it can be undone, and saves.
bool guardarLote(modelo::Aplicacion& app, const EstadoImportacionPdf& e, std::vector<json::object>& nuevos) {
  json::object& datos = app.datos();
  // Counted before the movements are handed over to the data.
  long escritos = static_cast<long>(nuevos.size());
  json::array& movs = modelo::listaMut(datos, "movimientos");
  movs.reserve(movs.size() + nuevos.size());
  for (auto& m : nuevos) movs.emplace_back(std::move(m));
  // Looked up again by id because dialogues have been open since the caller found the bank. The
  // record holds one lot, so a new load replaces the previous mark and the undo reaches back a
  // single import.
  json::object* banco = bancoPorId(datos, e.bancoActivoId);
  (*banco)["ultimoLoteId"] = e.loteId;
  (*banco)["ultimoLoteFecha"] = modelo::hoyISO(app.reloj());
  (*banco)["ultimoLoteN"] = escritos;
  (*banco)["ultimoLoteMes"] = app.mesActivo();
  app.tocar();
  bool ok = app.guardar();
  avisarCambio(app);
  return ok;
}

void avisarCargados(modelo::Aplicacion& app, const Carga& c, long escritos, const std::string& nombreBanco) {
  // Both kinds are named only when both are present: "3 gastos y 1 ingreso", but "3 movimientos"
  // when there are just expenses.
  std::string detalle = c.gastos > 0 && c.ingresos > 0
                            ? std::to_string(c.gastos) + " gasto" + pl(c.gastos) + " y " + std::to_string(c.ingresos) +
                                  " ingreso" + pl(c.ingresos)
                            : std::to_string(escritos) + " movimiento" + pl(escritos);
  std::string extra;
  if (c.yaCargadas > 0)
    extra = " (" + std::to_string(c.yaCargadas) + " compra" + pl(c.yaCargadas) + " en cuotas ya estaba" +
            (c.yaCargadas == 1 ? "" : "n") + " cargada" + pl(c.yaCargadas) + " de un resumen anterior)";
  app.dialogos().aviso("✓ Cargué " + detalle + " de " + nombreBanco + extra);
}

}  // namespace

// Checks the rows, asks for confirmation, settles the card, builds the lot, then saves. Cancelling
// the confirmation or the choice of card happens before the preview is consumed, so the user can
// try again with the same rows.
void importarMovsSeleccionados(modelo::Aplicacion& app, const std::vector<FilaEditada>& filas) {
  auto& e = estadoImportacionPdf(app);
  const json::object* banco = bancoPorId(app.datos(), e.bancoActivoId);
  if (!banco || !e.hayPreview) return;
  const long marcadas = marcadasPedidas(app, e, filas);
  if (marcadas == 0) return;
  // Copied because the name is used after several dialogues and after the bank's data has been
  // changed.
  const std::string nombreBanco = nombreDe(*banco);
  if (!app.dialogos().confirmar(textoConfirmacionCarga(app, filas, nombreBanco), {})) return;
  // One reading of the clock serves the lot id and the ids of its movements, which therefore share
  // the same number.
  const std::int64_t ms = app.reloj().ahoraMs();
  e.loteId = "lote-" + std::to_string(ms);
  const auto destino = destinoDelResumen(app, *banco, nombreBanco);
  if (!destino) return;

  ArmadoDeLote armado(app, e, destino->cuenta, nombreBanco, ms);
  Progreso progreso(app);
  long hechas = 0;
  for (const auto& f : filas) {
    if (!f.marcada) continue;
    // Reports on rows 1, 201, 401 and so on, which spares the page an event for each row.
    if (++hechas % 200 == 1)
      progreso.decir("Cargando " + std::to_string(hechas) + " de " + std::to_string(marcadas) + "…");
    armado.agregar(f);
  }
  Carga& carga = armado.carga();

  // The preview is consumed: a second press writes nothing.
  e.hayPreview = false;
  // Must wait until the loop has ended, because agregar reads the original rows from e.movs. The
  // finished movements hold their own copies.
  e.movs.clear();
  goImpPanel(app, "lista");

  if (carga.nuevos.empty()) {
    cerrarSinNuevos(app, carga, *destino, e.loteId);
    return;
  }
  const long escritos = static_cast<long>(carga.nuevos.size());
  const bool ok = guardarLote(app, e, carga.nuevos);
  if (ok) avisarCargados(app, carga, escritos, nombreBanco);
  // Told even if the save failed, since these rows were left out for a reason of their own that
  // the user has to solve.
  if (!carga.sinCotizacion.empty()) alertaSinCotizacion(app, carga.sinCotizacion);
  // Without saved purchases the statement to pay is not offered.
  if (!ok) return;
  if (destino->tarjeta) resumenAPagar(app, destino->id, e.loteId);
}

// Counts with the test that limpiarTodoImportado deletes by, over all lots and not just the last
// one.
int contarImportados(const json::object& appData, const json::object& banco) {
  auto cuentas = nombresTarjetas(appData, banco);
  const std::string nombre = nombreDe(banco);
  int n = 0;
  for (const auto& v : modelo::lista(appData, "movimientos"))
    if (v.is_object() && importadoDelBanco(v.get_object(), nombre, cuentas)) ++n;
  return n;
}

namespace {

// After movements of the bank's imports were removed: its last lot is gone
// (nothing left to undo), the change is saved and the page told. True when
// the save reached the disk.
bool cerrarLote(modelo::Aplicacion& app, std::string_view bancoId) {
  // Requires a bank that exists; both callers have looked it up before changing anything.
  json::object* banco = bancoPorId(app.datos(), bancoId);
  banco->erase("ultimoLoteId");
  (*banco)["ultimoLoteN"] = 0;
  app.tocar();
  const bool ok = app.guardar();
  avisarCambio(app);
  return ok;
}

}  // namespace

// Removes the movements of the bank's last lot and the statements that lot created. Everything
// that can stop it, namely the confirmation and the payment check, comes before the first
// deletion.
void deshacerUltimoImport(modelo::Aplicacion& app, std::string_view bancoId) {
  auto& d = app.dialogos();
  json::object& datos = app.datos();
  json::object* banco = bancoPorId(datos, bancoId);
  if (!banco) {
    d.aviso("No encontré ese banco.");
    return;
  }
  const std::string lote(modelo::texto(*banco, "ultimoLoteId"));
  const std::string nombre = nombreDe(*banco);
  long n = 0;
  // Without a lot id nothing is counted, so n stays 0 and the function ends in the branch below.
  if (!lote.empty())
    for (const auto& v : modelo::lista(datos, "movimientos"))
      if (v.is_object() && modelo::texto(v.get_object(), "importadoLote") == lote) ++n;
  // The lot's movements may have been deleted one by one. The stale mark is then removed and
  // saved, so the bank stops pointing to a lot that has no movements.
  if (n == 0) {
    d.aviso("No hay movimientos del último lote para deshacer.");
    banco->erase("ultimoLoteId");
    app.tocar();
    app.guardar();
    avisarCambio(app);
    return;
  }
  modelo::TextoRico t;
  t.t("Vas a borrar ")
      .b(std::to_string(n))
      .t(" movimiento" + pl(n) + " del último import de ")
      .b(nombre)
      .t(" (" + std::string(modelo::texto(*banco, "ultimoLoteFecha")) + ", mes " +
         std::string(modelo::texto(*banco, "ultimoLoteMes")) + "). Si te arrepentís, lo deshacés con Ctrl+Z.");
  t.parrafo().t("¿Continuamos?");
  modelo::OpcionesConfirmar op;
  op.peligro = true;
  if (!d.confirmar(t, op)) return;

  // Statements the lot created, on every card.
  std::vector<std::string> resIds;
  // Matching is by `loteImport`, so a statement that already existed and was merely updated by
  // this import is not in the list and survives the undo.
  for (const auto& c : modelo::lista(datos, "cuentas")) {
    if (!c.is_object()) continue;
    for (const auto& r : modelo::lista(c.get_object(), "resumenes"))
      if (r.is_object() && modelo::texto(r.get_object(), "loteImport") == lote)
        resIds.emplace_back(modelo::texto(r.get_object(), "id"));
  }
  if (!resIds.empty()) {
    // A payment that cannot be given back stops the undo before anything changes.
    if (std::string motivo = motores::motivoSinDevolucion(datos, resIds); !motivo.empty()) {
      d.aviso("⚠ " + motivo);
      return;
    }
    // Offered while the statements still exist, as their payments are found through them.
    motores::ofrecerBorrarPagosDeResumenes(app, resIds);
  }
  // Obtained after the payment step, which may itself have altered the data.
  json::array& movs = modelo::listaMut(datos, "movimientos");
  movs.erase(std::remove_if(movs.begin(), movs.end(),
                            [&](const json::value& v) {
                              return v.is_object() && modelo::texto(v.get_object(), "importadoLote") == lote;
                            }),
             movs.end());
  for (auto& c : modelo::listaMut(datos, "cuentas")) {
    if (!c.is_object()) continue;
    json::object& tarjeta = c.get_object();
    if (!tarjeta.contains("resumenes")) continue;
    // Done before the statements are erased, while the one that absorbed the others is still on
    // the card. Each card is tried with every id, as the list does not say which card an id
    // belongs to.
    for (const auto& id : resIds) motores::restaurarAbsorbidos(tarjeta, id);
    json::array& res = modelo::listaMut(tarjeta, "resumenes");
    res.erase(std::remove_if(res.begin(), res.end(),
                             [&](const json::value& v) {
                               return v.is_object() && modelo::texto(v.get_object(), "loteImport") == lote &&
                                      !lote.empty();
                             }),
              res.end());
  }
  const bool ok = cerrarLote(app, bancoId);
  if (ok)
    d.aviso("✓ Borré " + std::to_string(n) + " movimiento" + pl(n) + " del último import" +
            (resIds.empty() ? "" : " y su resumen a pagar"));
}

// Deletes by bank name and card instead of by lot, so it reaches imports from any time. The
// statements on the cards are not touched, and cerrarLote then drops the mark of the last lot.
void limpiarTodoImportado(modelo::Aplicacion& app, std::string_view bancoId) {
  auto& d = app.dialogos();
  json::object& datos = app.datos();
  json::object* banco = bancoPorId(datos, bancoId);
  if (!banco) {
    d.aviso("No encontré ese banco.");
    return;
  }
  const std::string nombre = nombreDe(*banco);
  // Taken before the deletion and shared by the whole pass, so the cards are not looked up again
  // for each movement.
  auto cuentas = nombresTarjetas(datos, *banco);
  long n = contarImportados(datos, *banco);
  if (n == 0) {
    d.aviso("No hay movimientos importados de este banco.");
    avisarCambio(app);
    return;
  }
  modelo::TextoRico t;
  t.t("Vas a borrar ")
      .b("TODOS")
      .t(" los ")
      .b(std::to_string(n))
      .t(" movimiento" + pl(n) + " que se importaron desde ")
      .b(nombre)
      .t(" en cualquier momento. Si te arrepentís, lo deshacés con Ctrl+Z.");
  t.parrafo().t("¿Continuamos?");
  modelo::OpcionesConfirmar op;
  op.peligro = true;
  if (!d.confirmar(t, op)) return;
  json::array& movs = modelo::listaMut(datos, "movimientos");
  movs.erase(std::remove_if(movs.begin(), movs.end(),
                            [&](const json::value& v) {
                              return v.is_object() && importadoDelBanco(v.get_object(), nombre, cuentas);
                            }),
             movs.end());
  const bool ok = cerrarLote(app, bancoId);
  if (ok) d.aviso("✓ Borré " + std::to_string(n) + " movimiento" + pl(n) + " de " + nombre);
}

// Returns the error to show, or nothing when the template was accepted. The record is not touched
// until the answer has passed revisarPlantillaPegada and the bank being set up has been found.
std::optional<modelo::TextoRico> validarYGuardarPlantilla(modelo::Aplicacion& app, std::string_view respuesta) {
  auto rev = revisarPlantillaPegada(respuesta);
  if (!rev.plantilla) return rev.error;
  auto& e = estadoImportacionPdf(app);
  json::object* banco = bancoPorId(app.datos(), e.bancoEnCreacion);
  if (!banco) return modelo::TextoRico("Error interno: se perdió el banco en creación. Volvé a empezar.");
  (*banco)["plantilla"] = std::move(*rev.plantilla);
  const std::string nombre = nombreDe(*banco);
  // Ends the set-up: pasting again without reopening the panel gives the error about the lost bank
  // instead of overwriting the template.
  e.bancoEnCreacion.clear();
  app.tocar();
  bool ok = app.guardar();
  avisarCambio(app);
  goImpPanel(app, "lista");
  if (ok) app.dialogos().aviso("✓ Receta de " + nombre + " guardada — reintentá importar el PDF");
  return std::nullopt;
}

// Only chooses the bank and opens the panel. The present template stays in use until
// validarYGuardarPlantilla accepts a new one, so giving up halfway loses nothing.
void rehacerReceta(modelo::Aplicacion& app, std::string_view bancoId) {
  json::object* banco = bancoPorId(app.datos(), bancoId);
  if (!banco) {
    app.dialogos().aviso("No encontré ese banco.");
    return;
  }
  estadoImportacionPdf(app).bancoEnCreacion = std::string(bancoId);
  abrirPanelPlantilla(app, nombreDe(*banco));
}

}  // namespace cofrelia::importacion

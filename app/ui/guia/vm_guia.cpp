/*
 * Builds the JSON the interface draws for the first-run guide and for the start guide "Empezá
 * acá", texts included. vistaGuia combines fixed slides with prefilled values from the document
 * and the folder data its caller supplies. vistaEmpezaAca walks two constant tables, sections and
 * milestones, and adds to each milestone its state, figure and buttons from an EstadoGuia. Nothing
 * here writes to the document; actions travel as names inside the buttons and are carried out
 * elsewhere.
 */
#include "app/ui/guia/vm_guia.h"

#include <array>

#include "app/engines/cuentas.h"
#include "app/engines/guia_inicio.h"
#include "app/engines/presupuestos.h"
#include "app/engines/saldo_declarado.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"
#include "app/model/texto_rico.h"

namespace cofrelia::ui {

using modelo::TextoRico;
using modelo::lista;
using modelo::texto;

namespace {

// valor is the code and the name joined by "|", the form vistaGuia rebuilds from the stored base
// currency to find the chosen option. etiqueta is display text and may differ freely, as it does
// for USD.
struct OpcionMoneda {
  const char* valor;
  const char* etiqueta;
};
// The first entry doubles as the default when no base currency exists, so reordering the list
// changes the preselection. The declared size must match the entries: too many do not compile,
// while too few leave null pointers at the end that the comparison in vistaGuia would read.
constexpr std::array<OpcionMoneda, 18> MONEDAS_GUIA = {{
    {"ARS|Peso argentino", "🇦🇷 ARS — Peso argentino"},
    {"BOB|Boliviano", "🇧🇴 BOB — Boliviano"},
    {"CLP|Peso chileno", "🇨🇱 CLP — Peso chileno"},
    {"COP|Peso colombiano", "🇨🇴 COP — Peso colombiano"},
    {"CRC|Colón costarricense", "🇨🇷 CRC — Colón costarricense"},
    {"CUP|Peso cubano", "🇨🇺 CUP — Peso cubano"},
    {"USD|Dólar estadounidense", "🇺🇸 USD — Dólar (Ecuador, El Salvador, Panamá, Puerto Rico, EE.UU.)"},
    {"EUR|Euro", "🇪🇸 EUR — Euro (España)"},
    {"GTQ|Quetzal guatemalteco", "🇬🇹 GTQ — Quetzal guatemalteco"},
    {"HNL|Lempira", "🇭🇳 HNL — Lempira hondureño"},
    {"MXN|Peso mexicano", "🇲🇽 MXN — Peso mexicano"},
    {"NIO|Córdoba nicaragüense", "🇳🇮 NIO — Córdoba nicaragüense"},
    {"PYG|Guaraní paraguayo", "🇵🇾 PYG — Guaraní paraguayo"},
    {"PEN|Sol peruano", "🇵🇪 PEN — Sol peruano"},
    {"DOP|Peso dominicano", "🇩🇴 DOP — Peso dominicano"},
    {"UYU|Peso uruguayo", "🇺🇾 UYU — Peso uruguayo"},
    {"VES|Bolívar", "🇻🇪 VES — Bolívar venezolano"},
    {"BRL|Real brasileño", "🇧🇷 BRL — Real brasileño"},
}};

// Taking a TextoRico lets slides with bold parts and slides with a plain literal share this
// helper; the literal converts on the call.
json::object slide(const char* icono, const char* titulo, const TextoRico& t) {
  return json::object{{"icono", icono}, {"titulo", titulo}, {"texto", t.aJson()}};
}

// The position in this array is the slide's number, counted from 0, so inserting or moving a slide
// shifts the ones after it. vistaGuia sends the count as a separate literal that has to change
// along with this list.
json::array slides() {
  json::array s;
  s.push_back(slide("👋", "Bienvenido a Cofrelia",
                    "Antes de empezar, decinos cómo te llamás. Es el nombre que vas a ver en la app — podés usar tu "
                    "nombre o un apodo."));
  s.push_back(slide("📊", "Tu mes, en orden",
                    "Ordená tu mes antes de vivirlo. Una herramienta simple y privada para ver cómo va tu plata, sin "
                    "planillas ni jerga contable."));
  s.push_back(slide("💳", "Empezá por tus medios de pago",
                    TextoRico()
                        .t("El primer paso es cargar tus ")
                        .b("cuentas, tarjetas y el efectivo")
                        .t(" en Ajustes. Son el \"con qué pagás\": sin ellos no vas a poder registrar tus gastos. Ya "
                           "viene cargado ")
                        .b("Efectivo")
                        .t(" para que arranques.")));
  s.push_back(slide("💸", "Cargar un gasto toma segundos",
                    "Después, tocá \"Cargar gasto\" y escribí solo tres cosas: qué fue, cuánto y con qué lo pagaste. "
                    "La categoría se sugiere sola."));
  s.push_back(slide("🔒", "Tus datos son tuyos",
                    "Todo vive en este equipo, sin internet y sin que nadie más lo vea. En el siguiente paso elegís "
                    "dónde guardarlos."));
  s.push_back(slide("📂", "¿Dónde querés guardarlos?", "Por defecto los guardamos en esta carpeta de tu computadora:"));
  s.push_back(slide("💱", "¿En qué moneda llevás tus cuentas?",
                    TextoRico()
                        .t("La moneda principal de tu día a día — la que usás para sueldo, gastos comunes y saldos. ")
                        .b("Después podés agregar otras")
                        .t(" (USD, EUR, etc.) en Ajustes si manejás varias.")));
  s.push_back(slide("💰", "¿Cuánto tenés hoy?",
                    TextoRico()
                        .t("Decinos cuánto tenés en cada lugar — saldos aproximados están bien. ")
                        .b("La app no recalcula esto con tus gastos")
                        .t(": vos lo actualizás cuando quieras (cuando mirás tu home banking, por ejemplo).")));
  s.push_back(slide("📊", "¿Cuánto pensás gastar por mes?",
                    TextoRico()
                        .t("Sirve como guía. La app ")
                        .b("no te impide gastar más")
                        .t(", solo te muestra cómo vas. Podés ajustar cualquier valor cuando quieras desde \"En qué se "
                           "me va\".")));
  s.push_back(slide("🌱", "Hay más cuando lo necesites",
                    TextoRico()
                        .t("A medida que la uses, la app crece sola: ")
                        .b("Proyectos")
                        .t(" (poné una meta con plazo y se calcula cuánto ahorrar por mes), ")
                        .b("Familia")
                        .t(" (con 2+ miembros, ves quién aporta y en qué se va), ")
                        .b("subcategorías")
                        .t(" dentro de cada categoría para el detalle fino, y ")
                        .b("monedas")
                        .t(" extra para cargar en USD u otras. Todo está en el menú de la izquierda y aparece cuando "
                           "lo activás.")));
  return s;
}

// Accounts and budget categories share this row shape, which works because both keep their label
// under "name". The id goes out with the row so that the typed text can come back paired with it.
json::object filaGuia(const json::object& r, std::string simbolo, std::string valor) {
  return json::object{{"id", texto(r, "id")},
                      {"icon", texto(r, "icon")},
                      {"nombre", texto(r, "name")},
                      {"simbolo", std::move(simbolo)},
                      {"valor", std::move(valor)}};
}

}  // namespace

// Recognises a synced folder by its path alone, ignoring case: "D:\Dropbox\Casa" gives "Dropbox".
// The text may appear anywhere in the path and the first match in this order wins, so a path
// holding both "onedrive" and "dropbox" gives "OneDrive". An empty result means that no known name
// was found.
std::string nubeCarpetaElegida(std::string_view ruta) {
  const std::string r = modelo::minusculas(ruta);
  if (r.find("onedrive") != std::string::npos) return "OneDrive";
  if (r.find("dropbox") != std::string::npos) return "Dropbox";
  if (r.find("google drive") != std::string::npos) return "Google Drive";
  return {};
}

// A cloud name found in a chosen folder takes precedence over the flag for the default folder.
// With neither there is nothing to warn about and the result is null instead of an empty text.
json::value avisoCarpeta(const CarpetaGuia& c) {
  TextoRico t;
  if (!c.nube.empty())
    t.t("⚠️ La carpeta que elegiste está sincronizada con ").b(c.nube).t(
        ". Eso significa que tu base de datos se va a copiar a la nube. Si preferís que ");
  else if (c.onedriveDefault)
    t.t("⚠️ Detectamos que tu carpeta ").b("Documentos").t(" está sincronizada con ").b("OneDrive").t(
        ". Eso significa que tu base de datos se va a copiar a la nube. Si preferís que ");
  else
    return nullptr;
  // Completes the sentence both branches leave open at "Si preferís que ", so a change to either
  // ending has to fit this text too.
  t.b("nunca salga de esta computadora").t(", elegí otra carpeta (por ejemplo, ").c("~/Cofrelia/").t(").");
  return t.aJson();
}

// Reads the document and changes nothing, so it can be called again to redraw. The folder arrives
// as a parameter because finding it out needs a call to the host, which the caller makes.
json::object vistaGuia(const modelo::Aplicacion& app, const CarpetaGuia& carpeta, int diapositiva) {
  const json::object& d = app.datos();
  json::object r;
  r["diapositiva"] = diapositiva;
  // Must equal the number of entries slides() returns.
  r["total"] = 10;
  r["slides"] = slides();

  // The seed member's "Yo" is no name the user gave.
  const auto& ts = lista(d, "titulares");
  // An empty list or a first entry that is not an object gives an empty name, so the box shows its
  // placeholder.
  std::string nombre = !ts.empty() && ts[0].is_object() ? std::string(texto(ts[0].get_object(), "nombre")) : "";
  if (nombre == "Yo") nombre.clear();
  r["nombre"] = {{"valor", nombre},
                 {"placeholder", "Ej.: Sofi"},
                 {"etiqueta", "Tu nombre"},
                 {"max", motores::MAX_NOMBRE_GUIA}};
  r["planilla"] = {{"pregunta", "¿Ya tenés tus datos en una planilla de Excel?"},
                   {"importar", "Importar de Excel"},
                   {"descargar", "Descargar plantilla"},
                   {"nota",
                    "Sirve el export de Cofrelia o nuestra plantilla. Carga todo de una y te saltea el resto del "
                    "recorrido."}};
  r["carpeta"] = {{"ruta", carpeta.ruta}, {"aviso", avisoCarpeta(carpeta)}, {"boton", "📁 Elegir otra carpeta…"}};

  json::array opciones;
  for (const auto& o : MONEDAS_GUIA) opciones.push_back({{"valor", o.valor}, {"etiqueta", o.etiqueta}});
  const bool hayBase = !modelo::codigoBase(d).empty();
  // Without a base yet ARS comes chosen: the households are in Argentina and
  // the other 17 are one click away.
  std::string elegida = hayBase ? std::string() : std::string(MONEDAS_GUIA[0].valor);
  if (hayBase) {
    const json::object base = modelo::monedaBase(d);
    const std::string valor = std::string(texto(base, "codigo")) + "|" + std::string(texto(base, "nombre"));
    // Code and name must both match. A stored base of "EUR" and "Euro" gives "EUR|Euro" and is
    // selected; the same code under a name the user edited matches nothing and leaves the choice
    // empty.
    for (const auto& o : MONEDAS_GUIA)
      if (valor == o.valor) elegida = valor;
  }
  r["moneda"] = {{"etiqueta", "Moneda principal"},
                 {"placeholder", "Elegí tu moneda…"},
                 {"opciones", std::move(opciones)},
                 {"valor", elegida},
                 {"nota", TextoRico()
                              .t("¿No la ves o usás varias? Podés sumar más desde ")
                              .b("Ajustes › Monedas")
                              .t(" después.")
                              .aJson()}};

  json::array cuentas;
  for (const auto& v : lista(d, "cuentas")) {
    // Balances are asked just for entries of type "cuenta"; other types in the same list, and
    // entries that are not objects, get no row.
    if (!v.is_object() || texto(v.get_object(), "type") != "cuenta") continue;
    const auto& c = v.get_object();
    // The symbol follows the account's own currency, unlike the budget rows below, which share the
    // base symbol.
    cuentas.push_back(filaGuia(c, modelo::simboloMoneda(d, motores::monedaCuenta(d, c)), motores::valorSaldoGuia(d, c)));
  }
  // Taken before the array is moved into the reply, because a moved-from array can no longer tell
  // whether there were rows.
  const bool sinCuentas = cuentas.empty();
  r["saldos"] = {{"filas", std::move(cuentas)},
                 {"vacio", sinCuentas ? json::value("Todavía no tenés cuentas cargadas. Podés saltarte este paso y "
                                                    "agregarlas después desde Ajustes › Cuentas.")
                                      : json::value(nullptr)},
                 {"nota", TextoRico()
                              .t("¿Falta una cuenta o tarjeta? La agregás después desde ")
                              .b("Ajustes › Cuentas y tarjetas")
                              .t(".")
                              .aJson()}};

  // The month comes from the application's clock, so the budget values shown belong to the real
  // current month and not to one being browsed.
  const std::string mes = modelo::mesActualReal(app.reloj());
  const std::string sim = modelo::simBase(d);
  json::array cats;
  for (const json::object* c : motores::categoriasPresupuestables(d))
    cats.push_back(filaGuia(*c, sim, motores::valorPresupuestoGuia(d, mes, texto(*c, "id"))));
  // Noted before the move below, for the same reason as sinCuentas.
  const bool sinCats = cats.empty();
  r["presupuestos"] = {
      {"filas", std::move(cats)},
      {"vacio", sinCats ? json::value("Sin categorías cargadas. Esto no debería pasar — avisanos.") : json::value(nullptr)},
      {"nota", "Si todavía no tenés idea, dejalos en 0 y los configurás cuando arranques."}};
  r["botones"] = {{"saltar", "Saltar"}, {"siguiente", "Siguiente"}, {"empezar", "Empezar"}};
  return r;
}

// ---------- "Empezá acá" ----------

namespace {

// numero is the key that Hito::tramo refers to; a section without matching milestones would still
// be sent, with an empty list.
struct Tramo {
  int numero;
  const char* titulo;
  const char* sub;
};
constexpr std::array<Tramo, 3> TRAMOS_DEF = {{
    {1, "Los cimientos", "Sin esto configurado, los pasos siguientes no tienen contexto. 4 minutos."},
    {2, "Tu flujo del mes", "Lo que entra y lo que sale, con números reales. 11 minutos."},
    {3, "Objetivos de ahorro", "Opcional, pero darle un destino concreto al ahorro lo hace mucho más fácil."},
}};

// n is both the number shown and, less one, the position in EstadoGuia::hitos. tramo has to name
// an existing section, otherwise the milestone is dropped from the view.
struct Hito {
  int n, tramo;
  const char *titulo, *tiempo, *tag, *descripcion;
};
constexpr std::array<Hito, 6> HITOS_DEF = {{
    {1, 1, "Configurá tus medios de pago", "3 min", "bloqueante",
     "Las cuentas bancarias y tarjetas con las que pagás. Cofrelia arranca solo con \"Efectivo\" por defecto — agregá "
     "al menos una cuenta o tarjeta para reflejar cómo manejás tu plata."},
    {2, 1, "¿Lo usás solo o es para la familia?", "1 min", "bifurcación",
     "Si lo usás solo, listo en un click. Si es para la familia, registrás los miembros y cada movimiento queda "
     "asociado a su responsable."},
    {3, 2, "Registrá tu sueldo y otros ingresos recurrentes", "3 min", "con payoff",
     "Tus ingresos del mes que se repiten siempre: sueldo, jubilación, alquileres que cobrás. Marcá \"se repite "
     "todos los meses\" para que se computen automáticamente."},
    {4, 2, "Registrá tus gastos recurrentes", "7 min", "con payoff",
     "Alquiler, prepaga, expensas, internet — todos los gastos que se repiten cada mes. Registrá al menos 3 marcando "
     "\"se repite todos los meses\"."},
    {5, 2, "¿Tenés deudas activas?", "1 min", "opcional",
     "Préstamos personales, hipotecarios, saldos de tarjeta en cuotas — cualquier obligación que estés pagando en "
     "partes. Si no tenés, podés saltar este paso."},
    {6, 3, "Definí tu primer objetivo de ahorro", "3 min", "objetivo",
     "Un objetivo con fecha y monto: un viaje, una mudanza, un auto. La app calcula cuánto debés apartar cada mes "
     "para llegar a tiempo."},
}};

// Matches the tag texts of HITOS_DEF exactly, accents included. The last return serves "objetivo"
// and also any tag not listed, so a misspelt or new tag silently gets the savings text.
const char* tipTag(std::string_view tag) {
  if (tag == "bloqueante") return "Este paso es obligatorio. Sin medios de pago configurados, los siguientes no tienen sentido.";
  if (tag == "bifurcación")
    return "Tu respuesta determina cómo seguís: en un click si sos único usuario, o cargando miembros si es familiar.";
  if (tag == "con payoff") return "Al completarlo vas a ver datos vivos: cuánto entra, cuánto se va, cuánto te queda disponible.";
  if (tag == "opcional") return "Podés saltar este paso si no aplica a tu situación. La app lo marca como resuelto.";
  return "Un objetivo de ahorro con fecha y monto. Le da rumbo y referencia al ahorro mensual.";
}

// The parameter texto hides the modelo::texto function brought in by the using declaration, so
// that function cannot be called by its short name in here.
json::object boton(const char* accion, const char* texto, bool primario) {
  return json::object{{"accion", accion}, {"texto", texto}, {"primario", primario}};
}

// The milestone's main action: primary while pending, a secondary "one more" once reached.
json::object principal(const char* accion, bool hecho, const char* siHecho, const char* siFalta) {
  return hecho ? boton(accion, siHecho, false) : boton(accion, siFalta, true);
}

// The set of buttons depends on the milestone and on whether it is reached. Milestones 1, 3, 4 and
// 6 keep the same action and change its wording, while 2 and 5 are questions whose answers give
// way to a single secondary button.
json::array botones(int n, bool hecho) {
  switch (n) {
    case 1:
      return {principal("cuentas", hecho, "Agregar más medios de pago →", "Configurar mis medios de pago →")};
    case 2:
      // A user who answered "familia" but has fewer than two members is still pending, so both
      // choices are offered again instead of "Cambiar elección".
      if (hecho) return {boton("cambiarModo", "Cambiar elección", false)};
      return {boton("solo", "Soy yo solo", true), boton("familia", "Es para la familia", false)};
    case 3:
      return {principal("ingreso", hecho, "Agregar otro ingreso fijo →", "Registrar un ingreso recurrente →"),
              boton("plantillas", "Ver mis fijos cargados", false)};
    case 4:
      return {principal("gasto", hecho, "Agregar otro gasto fijo →", "Registrar un gasto recurrente →"),
              boton("plantillas", "Ver mis fijos cargados", false)};
    case 5:
      if (hecho) return {boton("cargarDeuda", "Cargar una deuda", false)};
      return {boton("deuda", "Sí, cargar una deuda", true), boton("sinDeudas", "No tengo, saltar", false)};
    // Milestone 6 is handled here, and so would be any number without a case of its own.
    default:
      return {principal("proyectos", hecho, "Crear otro proyecto →", "Definir un objetivo de ahorro →")};
  }
}

// Puts the minus ahead of the currency symbol instead of between symbol and digits. Zero takes no
// sign.
std::string cifra(const json::object& d, double x) {
  return (x < 0 ? "-" : "") + modelo::simBase(d) + modelo::fmtMonto(x);
}

// Only milestones 3 and 4 have a figure; the others give null. The caller asks for it once the
// milestone is reached, which is why the texts can open with a tick.
json::value figura(const json::object& d, int n, const FijosGuia& f) {
  TextoRico t;
  if (n == 3) {
    t.t("✓ Ya registraste tus ingresos. Te entran ").b(cifra(d, f.ingresos)).t(" por mes.");
  } else if (n == 4) {
    // Without income the remainder would just be the expenses with a minus, so the sentence stops
    // at the total. With 1000 coming in and 400 going out, the other branch reports 400 and then
    // 600 left; expenses above income show a negative remainder.
    if (f.ingresos == 0)
      t.t("✓ Tus gastos recurrentes suman ").b(cifra(d, f.gastos)).t(" por mes.");
    else
      t.t("✓ Tus gastos recurrentes suman ").b(cifra(d, f.gastos)).t(". Una vez cubiertos, te quedan ").b(
          cifra(d, f.ingresos - f.gastos)).t(" disponibles en el mes.");
  } else {
    return nullptr;
  }
  return t.aJson();
}

}  // namespace

std::string textoAjustesGuia(const ProgresoGuia& g) {
  // The number 6 is written inside both texts, while the counts come from g, so a change of
  // TOTAL_HITOS has to be carried into the wording by hand.
  if (g.hecho >= g.total) return "✓ Los 6 pasos completos — podés volver a la guía cuando quieras";
  return std::to_string(g.hecho) + " de " + std::to_string(g.total) +
         " completos · Los 6 pasos para tener Cofrelia configurada";
}

// Convenience for callers holding just the document: it scans every movement. With an application
// at hand, computing the state through estadoGuia(app) and passing it to the other overload uses
// the index instead.
json::object vistaEmpezaAca(const json::object& d) { return vistaEmpezaAca(d, estadoGuia(d)); }

// The state must have been computed from this same document: d supplies the currency symbol for
// the sums held in estado, and nothing here checks that the two belong together.
json::object vistaEmpezaAca(const json::object& d, const EstadoGuia& estado) {
  const ProgresoGuia g = estado.progreso();
  const FijosGuia& fijos = estado.fijos;
  json::object r;
  r["titulo"] = "Empezá acá";
  r["lead"] =
      "6 pasos para configurar Cofrelia y que empiece a mostrarte tu flujo financiero. Cerca de 20 minutos en total, "
      "una sola vez.";
  // 100.0 keeps the division in floating point; with whole numbers 1 of 6 would be cut to 16. Here
  // 1 of 6 is 16.67 and gives 17, and 2 of 6 is 33.33 and gives 33.
  r["pct"] = static_cast<int>(modelo::redondearMitadArriba(100.0 * g.hecho / g.total, 0));
  r["hecho"] = g.hecho;
  r["total"] = g.total;
  r["progreso"] = std::to_string(g.hecho) + " de " + std::to_string(g.total) + " completos";
  // Null until the last milestone is reached, so the closing message needs no separate flag.
  r["completo"] = g.hecho >= g.total ? TextoRico()
                                           .t("✓ Configuración completa. Podés volver a esta guía desde ")
                                           .b("Ajustes → Ayuda")
                                           .t(" cuando lo necesites.")
                                           .aJson()
                                     : json::value(nullptr);
  json::array tramos;
  for (const auto& t : TRAMOS_DEF) {
    json::array hitos;
    // The whole milestone table is scanned for each section and filtered by number, so milestones
    // need not be grouped by section in the table.
    for (const auto& h : HITOS_DEF) {
      if (h.tramo != t.numero) continue;
      // Milestones count from 1 and the array from 0: milestone 6 reads hitos[5].
      const bool hecho = estado.hitos[h.n - 1];
      hitos.push_back(json::object{{"n", h.n},
                                   {"hecho", hecho},
                                   {"titulo", h.titulo},
                                   {"tag", h.tag},
                                   {"tip", tipTag(h.tag)},
                                   {"tiempo", h.tiempo},
                                   {"descripcion", h.descripcion},
                                   {"figura", hecho ? figura(d, h.n, fijos) : json::value(nullptr)},
                                   {"botones", botones(h.n, hecho)}});
    }
    // The finished list is moved into its section; hitos is declared inside the loop, so the next
    // section starts with a fresh one.
    tramos.push_back(json::object{
        {"numero", t.numero}, {"etiqueta", "Tramo " + std::to_string(t.numero)}, {"titulo", t.titulo}, {"sub", t.sub},
        {"hitos", std::move(hitos)}});
  }
  r["tramos"] = std::move(tramos);
  return r;
}

}  // namespace cofrelia::ui

// The eleven form definitions: fields, kinds, option providers, defaults,
// visibility conditions, hints, half columns and autofocus.
#include <algorithm>

#include "app/engines/tarjeta_ciclo.h"
#include "app/engines/transferencias.h"
#include "app/engines/titulares.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/semillas.h"
#include "app/ui/formularios/formulario_transferencia.h"
#include "app/ui/formularios/formularios.h"

namespace cofrelia::ui {

namespace {

using modelo::texto;

using Cond = std::function<bool(const ContextoForm&)>;
using Def = std::function<json::value(const modelo::Aplicacion&)>;

// The returned callable owns its copy of the text and ignores the application, so it stays valid
// for as long as the shared definitions live. Each call builds a new JSON string.
Def fijo(std::string v) {
  return [v = std::move(v)](const modelo::Aplicacion&) -> json::value { return json::string(v); };
}
// The base code is read when the default is asked for, not when the definition is built. The
// definitions are built once, so a code captured here would go stale after a change of base
// currency.
Def monedaBaseDef() {
  return [](const modelo::Aplicacion& app) -> json::value { return json::string(modelo::codigoBase(app.datos())); };
}

// ---------- Conditions ----------
bool variasMonedas(const ContextoForm& c) { return modelo::lista(c.app.datos(), "monedas").size() > 1; }
// Looks at the state's "moneda" key, not at a field, so it also works in formMovimiento, which has
// no currency field. Empty text counts as the base currency: with base "ARS", "USD" gives true
// while "ARS" and "" give false.
bool extranjera(const ContextoForm& c) {
  const std::string m = c.texto("moneda");
  return !m.empty() && m != modelo::codigoBase(c.app.datos());
}
// Proveedor::cuentas mixes accounts and cards in one select, so the chosen name alone does not
// tell which it is; looking it up among the cards does.
bool esTarjeta(const ContextoForm& c) { return motores::buscarTarjeta(c.app.datos(), c.texto("cuenta")) != nullptr; }
bool variosMiembros(const ContextoForm& c) { return motores::hayVariosMiembros(c.app.datos()); }
// One project without the "cerrado" flag is enough. An empty list, or one with closed projects
// only, gives false.
bool hayProyectos(const ContextoForm& c) {
  for (const auto& v : modelo::lista(c.app.datos(), "proyectos"))
    if (v.is_object() && !modelo::flag(v.get_object(), "cerrado")) return true;
  return false;
}
// "No project" has two spellings in the state: empty text, and the "—" option of the select. Both
// must be tested, or picking "—" would count as a choice.
bool proyectoElegido(const ContextoForm& c) {
  const std::string p = c.texto("proyecto");
  return !p.empty() && p != "—";
}
bool hayActivos(const ContextoForm& c) { return !modelo::lista(c.app.datos(), "activos").empty(); }
// The first category with exactly this name decides, and the search stops there. A name that is
// not in the list gives false, which hides the subcategory field.
bool tieneSubcats(const ContextoForm& c) {
  const std::string nombre = c.texto("categoria");
  for (const auto& v : modelo::lista(c.app.datos(), "categorias"))
    if (v.is_object() && texto(v.get_object(), "name") == nombre)
      return !modelo::lista(v.get_object(), "subcategorias").empty();
  return false;
}
// The comparison is exact, so the text must match a hidden field's value or a segmented option
// letter by letter. "tipo" holds the kind of movement in some forms ("Gasto") and the kind of
// account in formCuenta ("Tarjeta").
Cond tipoEs(std::string t) {
  return [t = std::move(t)](const ContextoForm& c) { return c.texto("tipo") == t; };
}
// An empty "tipo" also differs from t, so a field with this condition shows while no kind is set.
Cond tipoNoEs(std::string t) {
  return [t = std::move(t)](const ContextoForm& c) { return c.texto("tipo") != t; };
}

// ---------- Field builders ----------
CampoForm campo(std::string key, std::string label, std::string tipo) {
  // Whatever a builder does not set keeps the struct's defaults: visible in every state, full
  // width, no provider, and the length bound of a name.
  CampoForm c;
  c.key = std::move(key);
  c.label = std::move(label);
  c.tipo = std::move(tipo);
  return c;
}
// The value enters the state as a default, where conditions such as tipoEs can read it. With no
// `mostrar` condition it does not count as hidden on saving, so it still reaches the owner of the
// record.
CampoForm oculto(std::string key, std::string valor) {
  CampoForm c = campo(std::move(key), "", "hidden");
  c.porDefecto = fijo(std::move(valor));
  return c;
}
// Without a `porDefecto`, a new record starts on the first option, so the provider's order picks
// the initial value unless the caller sets one.
CampoForm select(std::string key, std::string label, Proveedor p) {
  CampoForm c = campo(std::move(key), std::move(label), "select");
  c.opciones = p;
  return c;
}
const char* const HINT_FREC =
    "Si se repite, después te lo ofrecemos para confirmar en cada período que toca.";
const char* const HINT_TC =
    "Cuántas unidades de tu moneda base vale 1 de esa moneda. El {que} se guarda en tu moneda base a este cambio.";

// Swaps the five characters of "{que}" for the noun: with "gasto" the hint reads "El gasto se
// guarda en tu moneda base a este cambio." The marker must stay in HINT_TC, since a failed find
// would make replace throw std::out_of_range.
std::string hintTc(const std::string& que) {
  std::string h = HINT_TC;
  h.replace(h.find("{que}"), 5, que);
  return h;
}

// The key is fixed to "monto", so the forms built on it share one name for their main amount. The
// "0" is a placeholder, not a stored value.
CampoForm monto(std::string label, bool mitad = false) {
  CampoForm c = campo("monto", std::move(label), "amount");
  c.placeholder = "0";
  c.mitad = mitad;
  return c;
}
// Redraws on change because the chosen currency decides whether the exchange rate field appears.
// With a single currency there is nothing to choose; the field hides and its value is left out on
// saving.
CampoForm moneda(bool mitad = false) {
  CampoForm c = select("moneda", "Moneda", Proveedor::monedas);
  c.redibuja = true;
  c.mitad = mitad;
  c.porDefecto = monedaBaseDef();
  c.mostrar = variasMonedas;
  return c;
}
// Tied to "moneda": going back to the base currency hides the rate, and a rate typed before is
// then not handed over.
CampoForm tc(const std::string& que) {
  CampoForm c = campo("tc", "Tipo de cambio", "amount");
  c.placeholder = "Ej: 1200";
  c.hint = hintTc(que);
  c.mostrar = extranjera;
  return c;
}
CampoForm titular(bool mitad = false, std::string hint = {}) {
  CampoForm c = select("titular", "Corresponde a", Proveedor::titulares);
  c.mostrar = variosMiembros;
  c.mitad = mitad;
  c.hint = std::move(hint);
  return c;
}
// Redraws on change because both the visibility and the options of the "rubroProyecto" field
// depend on the chosen project.
CampoForm proyecto(std::string label, std::string hint, bool mitad = false) {
  CampoForm c = select("proyecto", std::move(label), Proveedor::proyectosActivos);
  c.redibuja = true;
  // A record tagged with a project that is closed now still shows (and keeps) it.
  c.mostrar = [](const ContextoForm& x) { return hayProyectos(x) || proyectoElegido(x); };
  c.hint = std::move(hint);
  c.mitad = mitad;
  return c;
}
// Follows the project field: once that returns to "—" this one hides, so a line of the earlier
// project is not saved with the record.
CampoForm rubro(std::string hint, bool mitad = false) {
  CampoForm c = select("rubroProyecto", "Rubro del proyecto", Proveedor::rubrosProyecto);
  c.mostrar = proyectoElegido;
  c.hint = std::move(hint);
  c.mitad = mitad;
  return c;
}
// Hidden when the chosen category has no subcategories, which also keeps a value picked under
// another category from being saved in that case.
CampoForm subcategoria(std::string hint, bool mitad = false) {
  CampoForm c = select("subcategoria", "Subcategoría", Proveedor::subcategorias);
  c.mostrar = tieneSubcats;
  c.hint = std::move(hint);
  c.mitad = mitad;
  return c;
}
// The provider puts "—" first, so an untouched field means no asset, and that is saved as empty
// text.
CampoForm activoOpcional(std::string label, std::string hint, bool mitad = false) {
  CampoForm c = select("activo", std::move(label), Proveedor::activosOpcional);
  c.mostrar = hayActivos;
  c.hint = std::move(hint);
  c.mitad = mitad;
  return c;
}
// The default has to match one of the provider's options word for word.
CampoForm frecuencia() {
  CampoForm c = select("frecuencia", "¿Se repite?", Proveedor::frecuencias);
  c.porDefecto = fijo("No se repite");
  c.hint = HINT_FREC;
  return c;
}
// The condition comes from the caller because the forms differ: formGasto asks for a card, while
// formMovimiento shows the field for every expense. The default is the text "1", like the
// provider's options, not a number.
CampoForm cuotas(std::string hint, Cond cuando, bool mitad = false) {
  CampoForm c = select("cuotas", "Cuotas", Proveedor::cuotas);
  c.porDefecto = fijo("1");
  c.hint = std::move(hint);
  c.mostrar = std::move(cuando);
  c.mitad = mitad;
  // A count chosen while a card was selected stays when the account changes.
  c.seGuardaOculto = true;
  return c;
}
CampoForm fechaHoy() { return campo("fecha", "Fecha", "date-hoy"); }
// The trailing underscore keeps the name apart from modelo::texto, brought in by the using
// declaration above. The length bound stays that of a name unless the result is passed through
// descripcion().
CampoForm texto_(std::string key, std::string label, std::string placeholder, bool mitad = false,
                 bool autofocus = false) {
  CampoForm c = campo(std::move(key), std::move(label), "text");
  c.placeholder = std::move(placeholder);
  c.mitad = mitad;
  c.autofocus = autofocus;
  return c;
}
// Takes the field by value and returns it, so it can wrap a builder call in place; it changes
// nothing but the length class.
CampoForm descripcion(CampoForm c) {
  c.largo = modelo::ClaseTexto::descripcion;
  return c;
}
// The first option doubles as the default, so the order of `ops` matters and the list must not be
// empty.
CampoForm segmentado(std::string key, std::string label, std::vector<std::string> ops, bool mitad = false) {
  CampoForm c = campo(std::move(key), std::move(label), "segmented");
  c.fijas = std::move(ops);
  // Reads from c.fijas because `ops` was moved from on the line before.
  c.porDefecto = fijo(c.fijas.front());
  c.mitad = mitad;
  return c;
}
// The default is given apart from the list and need not be in it: formCategoria starts on "📂",
// which is not among its twelve choices.
CampoForm emoji(std::vector<std::string> ops, std::string porDefecto) {
  CampoForm c = campo("emoji", "Ícono", "emoji");
  c.fijas = std::move(ops);
  c.porDefecto = fijo(std::move(porDefecto));
  return c;
}

// "Pagado" / "Pendiente" for a cash or bank account; a card purchase keeps
// the state the form proposes (its statement pays it).
CampoForm estadoPago() {
  // "Pagado" comes first and is therefore the initial state, also for a card purchase, where the
  // field is not drawn.
  CampoForm c = segmentado("estado", "Estado", {"Pagado", "Pendiente"});
  c.mostrar = [](const ContextoForm& x) { return !esTarjeta(x); };
  // Without this, hiding the field for a card would drop "estado" from what is saved.
  c.seGuardaOculto = true;
  return c;
}

// The order of the push_back calls is the order of the fields in the dialog. Fields that others
// depend on come before them: currency before rate, project before its line, category before
// subcategory.
DefinicionForm formGasto() {
  DefinicionForm d{"gasto", "Cargar un gasto", "Editar movimiento", "💸", "Gasto", {}};
  auto& f = d.campos;
  f.push_back(oculto("tipo", "Gasto"));
  f.push_back(descripcion(texto_("concepto", "¿Qué fue?", "Ej: Supermercado Coto", false, true)));
  f.push_back(monto("¿Cuánto?"));
  f.push_back(moneda());
  f.push_back(tc("gasto"));
  CampoForm cuenta = select("cuenta", "¿Con qué lo pagaste?", Proveedor::cuentas);
  // Switching between an account and a card swaps two fields: a card hides "estado" and shows
  // "cuotas", an account does the opposite. Without the redraw the old pair would stay on screen.
  cuenta.redibuja = true;
  f.push_back(cuenta);
  f.push_back(estadoPago());
  f.push_back(titular(false, "Quién generó este gasto."));
  f.push_back(proyecto("¿Es de algún proyecto?",
                       "Si es un gasto de un viaje, mudanza, etc. — aunque todavía estés ahorrando para eso."));
  f.push_back(rubro("A qué parte del presupuesto va."));
  f.push_back(cuotas("1 = un solo pago. La app calcula cuándo cae cada cuota.", esTarjeta));
  // Not a plain select: this kind follows the description until the user picks a category, so it
  // has no provider here. The subcategory field reads the same "categoria" key.
  CampoForm cat = campo("categoria", "Categoría", "suggest-categoria");
  cat.hint = "Sugerida por lo que escribiste. Tocá \"cambiar\" si no es.";
  f.push_back(cat);
  f.push_back(subcategoria("Detalle dentro de la categoría."));
  f.push_back(activoOpcional("¿De qué bien? (opcional)",
                             "Si es un gasto de un bien (expensas del depto, nafta del auto), elegilo."));
  f.push_back(fechaHoy());
  f.push_back(frecuencia());
  return d;
}

// Shares the builders of formGasto but has no category, subcategory or instalments. The hidden
// "tipo" is what marks the record as an income.
DefinicionForm formIngreso() {
  DefinicionForm d{"ingreso", "Cargar un ingreso", "Editar ingreso", "💰", "Ingreso", {}};
  auto& f = d.campos;
  f.push_back(oculto("tipo", "Ingreso"));
  f.push_back(descripcion(texto_("concepto", "¿Qué entró?", "Ej: Sueldo, alquiler", false, true)));
  f.push_back(monto("¿Cuánto?"));
  f.push_back(moneda());
  f.push_back(tc("ingreso"));
  f.push_back(select("cuenta", "¿Dónde entró?", Proveedor::cuentas));
  f.push_back(estadoPago());
  f.push_back(activoOpcional("¿De qué bien? (opcional)", "Si es renta de una propiedad o vehículo, elegí el bien."));
  f.push_back(proyecto("¿Es para algún proyecto?",
                       "Si este ingreso suma a un proyecto (ej. un anticipo o aporte para el viaje)."));
  f.push_back(rubro("A qué parte del presupuesto suma."));
  f.push_back(titular(false, "De quién es este ingreso."));
  f.push_back(fechaHoy());
  f.push_back(frecuencia());
  return d;
}

DefinicionForm formPagoTarjeta() {
  DefinicionForm d{"pagotarjeta", "Pago de tarjeta", "Editar pago de tarjeta", "💳", "Pago de tarjeta", {}};
  auto& f = d.campos;
  f.push_back(oculto("tipo", "Pago de tarjeta"));
  // The card's name is stored under "concepto", so the payment is linked to its card by that text
  // and there is no free description in this form.
  CampoForm tarjeta = select("concepto", "¿Qué tarjeta pagás?", Proveedor::tarjetas);
  tarjeta.hint = "Si esa tarjeta tiene un resumen impago, este pago lo baja (total o parcial).";
  f.push_back(tarjeta);
  f.push_back(monto("¿Cuánto pagaste?", true));
  f.push_back(moneda(true));
  f.push_back(tc("pago"));
  // Uses the provider with accounts only, so a card cannot be offered as the source of a card
  // payment.
  f.push_back(select("cuenta", "¿Desde qué cuenta?", Proveedor::cuentasOrigen));
  f.push_back(titular());
  f.push_back(fechaHoy());
  // A card payment has no pending state to choose, so "Pagado" goes in as a hidden value instead
  // of through estadoPago().
  f.push_back(oculto("estado", "Pagado"));
  return d;
}

DefinicionForm formTransferencia() {
  DefinicionForm d{"transferencia", "Transferencia o compra de dólares", "Editar transferencia", "🔁",
                   "Transferencia", {}, true};
  auto& f = d.campos;
  f.push_back(oculto("tipo", std::string(motores::TIPO_TRANSFERENCIA)));
  // Both account selects redraw on change, because the pair together decides whether the received
  // amount, the rate and the balance checkbox appear.
  CampoForm desde = select("desde", "¿De qué cuenta sale?", Proveedor::cuentasTransferencia);
  desde.mitad = true;
  desde.redibuja = true;
  // Computed from the data each time a new transfer is opened, since the accounts may have changed
  // after the definitions were built.
  desde.porDefecto = [](const modelo::Aplicacion& app) -> json::value { return json::string(desdePorDefecto(app)); };
  f.push_back(desde);
  CampoForm hacia = select("hacia", "¿A qué cuenta entra?", Proveedor::cuentasTransferencia);
  hacia.mitad = true;
  hacia.redibuja = true;
  hacia.porDefecto = [](const modelo::Aplicacion& app) -> json::value { return json::string(haciaPorDefecto(app)); };
  f.push_back(hacia);
  CampoForm montoSale = monto("¿Cuánto sale?");
  montoSale.autofocus = true;
  f.push_back(montoSale);
  // True when the two accounts hold different currencies. Both fields below copy this one
  // condition, so they appear and vanish together: peso to dollar shows them, peso to peso hides
  // them and leaves both out on saving.
  const Cond distintas = [](const ContextoForm& c) {
    return !motores::parMonedas(c.app.datos(), c.texto("desde"), c.texto("hacia")).iguales();
  };
  CampoForm destino = campo("montoDestino", "¿Cuánto entra?", "amount");
  destino.placeholder = "0";
  destino.mitad = true;
  destino.mostrar = distintas;
  f.push_back(destino);
  // Shares the key "tc" with the tc() builder but cannot use it: that one depends on "moneda", and
  // this form has no such field, taking the currencies from the two accounts.
  CampoForm cot = campo("tc", "Cotización", "amount");
  cot.placeholder = "Ej: 1475,50";
  cot.mitad = true;
  cot.mostrar = distintas;
  cot.hint = "Escribí la cotización o cuánto entró: el otro se completa solo.";
  f.push_back(cot);
  f.push_back(descripcion(texto_("concepto", "Concepto", "Ej: Compra de dólares")));
  f.push_back(titular());
  f.push_back(fechaHoy());
  CampoForm saldos = campo("actualizarSaldos", "Actualizar los saldos declarados", "checkbox");
  // A checkbox needs a JSON boolean, so fijo(), which yields strings, does not serve here.
  saldos.porDefecto = [](const modelo::Aplicacion&) -> json::value { return true; };
  // Offered when at least one of the two accounts has a declared balance. Otherwise the field is
  // hidden and its value, though true by default, is not handed over.
  saldos.mostrar = [](const ContextoForm& c) {
    return motores::algunaConSaldoDeclarado(c.app.datos(), c.texto("desde"), c.texto("hacia"));
  };
  f.push_back(saldos);
  return d;
}

// Serves expenses and incomes alike. "Gasto" is the value for a new record; when editing, the
// stored "tipo" takes its place and the tipoEs("Gasto") conditions hide the category, asset and
// instalments of an income.
DefinicionForm formMovimiento() {
  DefinicionForm d{"movimiento", "Nuevo movimiento", "Editar movimiento", "💸", "Movimiento", {}};
  auto& f = d.campos;
  f.push_back(oculto("tipo", "Gasto"));
  f.push_back(descripcion(texto_("concepto", "Concepto", "Ej: Supermercado Coto")));
  f.push_back(monto("Monto", true));
  CampoForm fecha = campo("fecha", "Fecha", "date");
  fecha.mitad = true;
  f.push_back(fecha);
  // A foreign movement keeps its currency; its rate can be corrected here.
  f.push_back(tc("movimiento"));
  CampoForm cat = select("categoria", "Categoría del gasto", Proveedor::categorias);
  cat.mitad = true;
  cat.mostrar = tipoEs("Gasto");
  // A new category can bring or remove the subcategory field and changes its options.
  cat.redibuja = true;
  f.push_back(cat);
  // Written out instead of calling activoOpcional() because visibility depends on the kind of
  // movement here, not on whether assets exist.
  CampoForm act = select("activo", "Activo (¿a qué bien pertenece?)", Proveedor::activosOpcional);
  act.mitad = true;
  act.mostrar = tipoEs("Gasto");
  // An income's asset is not shown here but must survive an edit.
  act.seGuardaOculto = true;
  f.push_back(act);
  CampoForm cuenta = select("cuenta", "Cuenta / medio de pago", Proveedor::cuentas);
  cuenta.mitad = true;
  cuenta.redibuja = true;
  f.push_back(cuenta);
  f.push_back(titular(true));
  f.push_back(proyecto("Proyecto", "", true));
  f.push_back(rubro("", true));
  f.push_back(subcategoria("", true));
  f.push_back(cuotas("1 = un solo pago. Si es con tarjeta, la app calcula cuándo cae cada cuota.", tipoEs("Gasto"),
                     true));
  // "Pendiente" comes first, so a new record starts pending, unlike in formGasto. The field also
  // shows for card purchases, since estadoPago() and its condition are not used.
  f.push_back(segmentado("estado", "Estado", {"Pendiente", "Pagado"}, true));
  f.push_back(frecuencia());
  return d;
}

DefinicionForm formCategoria() {
  DefinicionForm d{"categoria", "Nueva categoría", "Editar categoría", "📂", "Categoría", {}, true};
  auto& f = d.campos;
  f.push_back(emoji({"🏠", "🛒", "💳", "🏥", "🚗", "📚", "💼", "🎬", "🍽️", "✈️", "🎁", "📌"}, "📂"));
  f.push_back(texto_("nombre", "Nombre de la categoría", "Ej: Entretenimiento"));
  f.push_back(segmentado("tipo", "Tipo", {"Principal", "Secundaria"}));
  f.push_back(descripcion(texto_("regla", "Regla de auto-clasificación (opcional)", "Ej: Netflix, Spotify, cine")));
  CampoForm subs = campo("subcategorias", "Subcategorías (opcional)", "sublist");
  subs.addLabel = "Agregar subcategoría";
  subs.placeholderFila = "Ej: Súper, Verdulería";
  subs.hint = "Ej: en Comida → Súper, Verdulería, Delivery. Aparecen al cargar un gasto de esta categoría.";
  // The sublist starts as an empty array, so the state holds a list from the start and not empty
  // text.
  subs.porDefecto = [](const modelo::Aplicacion&) -> json::value { return json::array(); };
  f.push_back(subs);
  return d;
}

// "tipo" decides the rest of the form. "Cuenta" shows bank, balance, currency and use; "Tarjeta"
// shows bank, holder, closing and due days; "Efectivo" shows balance, currency and use. The
// conditions compare with these three labels, so renaming one means changing them too.
DefinicionForm formCuenta() {
  DefinicionForm d{"cuenta", "Nueva cuenta o tarjeta", "Editar cuenta o tarjeta", "💳", "Cuenta", {}, true};
  auto& f = d.campos;
  f.push_back(segmentado("tipo", "¿Qué querés agregar?", {"Cuenta", "Tarjeta", "Efectivo"}));
  f.push_back(texto_("nombre", "Nombre", "Ej: Cuenta sueldo", true));
  CampoForm banco = texto_("banco", "Banco / entidad", "Ej: Galicia", true);
  banco.mostrar = tipoNoEs("Efectivo");
  f.push_back(banco);
  // Built from select() because the titular() builder hides itself with a single member, while a
  // card shows its holder in any case.
  CampoForm tit = select("titular", "Titular", Proveedor::titulares);
  tit.mitad = true;
  tit.mostrar = tipoEs("Tarjeta");
  f.push_back(tit);
  CampoForm cierre = campo("cierre", "Día de cierre", "day");
  cierre.mitad = true;
  // The list opens with "Elegí un día", so an untouched field shows that prompt and not day 1.
  cierre.opciones = Proveedor::dias;
  cierre.mostrar = tipoEs("Tarjeta");
  f.push_back(cierre);
  CampoForm venc = campo("venc", "Día de vencimiento", "day");
  venc.mitad = true;
  venc.opciones = Proveedor::dias;
  venc.mostrar = tipoEs("Tarjeta");
  f.push_back(venc);
  CampoForm saldo = campo("saldo", "Saldo inicial", "amount");
  saldo.placeholder = "0";
  saldo.mitad = true;
  // The one amount in these definitions that accepts a minus sign, for an account that starts
  // overdrawn.
  saldo.signo = true;
  saldo.mostrar = tipoNoEs("Tarjeta");
  f.push_back(saldo);
  CampoForm mon = select("moneda", "Moneda de la cuenta", Proveedor::monedas);
  mon.mitad = true;
  mon.porDefecto = monedaBaseDef();
  // Two conditions must hold together: more than one currency exists, and the record is not a
  // card.
  mon.mostrar = [](const ContextoForm& c) { return variasMonedas(c) && c.texto("tipo") != "Tarjeta"; };
  mon.hint =
      "Si es en otra moneda, el saldo se interpreta en ella. La conversión a tu moneda base usa la cotización de "
      "Ajustes › Monedas.";
  f.push_back(mon);
  CampoForm uso = segmentado("usoCuenta", "¿Para qué usás esta cuenta?", {"Operativa", "Ahorro"});
  uso.mostrar = tipoNoEs("Tarjeta");
  uso.hint =
      "Las cuentas de Ahorro NO se suman al saldo del día a día — aparecen aparte en \"Tu caja fuerte\" para que "
      "veas crecer tu ahorro.";
  f.push_back(uso);
  return d;
}

DefinicionForm formActivo() {
  DefinicionForm d{"activo", "Nuevo bien", "Editar bien", "🏢", "Bien", {}};
  auto& f = d.campos;
  f.push_back(emoji({"🏢", "🏡", "🏠", "🏬", "🚙", "🚗", "🏖️", "⛵", "🏍️"}, "🏠"));
  f.push_back(texto_("nombre", "Nombre del bien", "Ej: Casa de la playa", true));
  f.push_back(descripcion(texto_("referencia", "Ubicación / referencia", "Ej: Mar del Plata", true)));
  f.push_back(segmentado("tipo", "Tipo", {"Propiedad", "Vehículo", "General"}));
  return d;
}

DefinicionForm formDeuda() {
  DefinicionForm d{"deuda", "Nueva deuda o préstamo", "Editar deuda o préstamo", "🤝", "Deuda", {}, true};
  auto& f = d.campos;
  f.push_back(emoji({"🤝", "🏦", "💸", "🚗", "🏠", "🎓", "💳", "📱"}, "🤝"));
  f.push_back(texto_("nombre", "Nombre", "Ej: Préstamo personal Galicia"));
  CampoForm capital = campo("capital", "Capital total", "amount");
  capital.placeholder = "0";
  capital.mitad = true;
  capital.hint = "Cuánto te prestaron (o el total a devolver).";
  f.push_back(capital);
  CampoForm cuota = campo("cuotaMensual", "Cuota mensual", "amount");
  cuota.placeholder = "0";
  cuota.mitad = true;
  f.push_back(cuota);
  // Term and yearly rate are text fields, so the state carries what was typed, such as "36", and
  // not a number.
  CampoForm plazo = texto_("plazoMeses", "Plazo en meses", "Ej: 36", true);
  plazo.hint = "Cuántas cuotas tiene en total.";
  f.push_back(plazo);
  // A full date is entered and kept in the state, although the hint tells the user that just its
  // month and year count.
  CampoForm inicio = campo("inicio", "Mes en que arranca", "date");
  inicio.mitad = true;
  inicio.hint = "La app usa solo el mes/año.";
  f.push_back(inicio);
  CampoForm tea = texto_("tea", "Tasa Efectiva Anual (TEA) %", "Ej: 85", true);
  tea.hint = "Opcional. La encontrás en el contrato o resumen del préstamo. Solo informativa.";
  f.push_back(tea);
  CampoForm cuenta = select("cuenta", "Cuenta de débito (opcional)", Proveedor::cuentas);
  cuenta.mitad = true;
  f.push_back(cuenta);
  f.push_back(activoOpcional("Bien asociado (opcional)", "Ej: el crédito del auto → bien Auto.", true));
  f.push_back(titular(true));
  return d;
}

DefinicionForm formTitular() {
  DefinicionForm d{"titular", "Nuevo miembro", "Editar miembro", "👤", "Miembro", {}};
  CampoForm nombre = texto_("nombre", "Nombre", "Ej: Loru, Juan, hijo", false, true);
  nombre.hint = "Cómo identificás a esta persona en los gastos e ingresos.";
  d.campos.push_back(nombre);
  CampoForm color = campo("color", "Color", "color");
  for (auto c : modelo::PALETA_TITULARES) color.fijas.emplace_back(c);
  // The second palette colour is the default, so the palette needs at least two entries.
  color.porDefecto = fijo(std::string(modelo::PALETA_TITULARES[1]));
  d.campos.push_back(color);
  return d;
}

DefinicionForm formMoneda() {
  DefinicionForm d{"moneda", "Nueva moneda", "Editar moneda", "💱", "Moneda", {}, true};
  CampoForm codigo = texto_("codigo", "Código", "Ej: EUR, USD, BRL", false, true);
  codigo.hint = "3 letras (norma internacional). Se guarda en mayúsculas.";
  d.campos.push_back(codigo);
  d.campos.push_back(texto_("nombre", "Nombre", "Ej: Euro"));
  // The direction matters: base units per one unit of this currency, so 1300 means that 1 unit is
  // worth 1300 in the base. The "tc" hint describes the same direction.
  CampoForm cot = campo("cotizacionVsBase", "Cotización (cuánto vale 1 unidad de esta moneda en tu moneda base)",
                        "amount");
  cot.placeholder = "Ej: 1300";
  cot.hint =
      "Actualizá cuando varíe el tipo de cambio. Si lo dejás en 0, los saldos de cuentas en esta moneda se muestran "
      "aparte y no se suman al total.";
  d.campos.push_back(cot);
  return d;
}

}  // namespace

// The list is built on the first call and lives until the program ends. It can be shared because
// it holds no user data: whatever depends on the application sits in callables that receive it
// later.
const std::vector<DefinicionForm>& definicionesFormulario() {
  static const std::vector<DefinicionForm> defs = {formGasto(),     formIngreso(), formPagoTarjeta(), formMovimiento(),
                                                   formCategoria(), formCuenta(),  formActivo(),      formDeuda(),
                                                   formTitular(),   formMoneda(),  formTransferencia()};
  return defs;
}

// Exact, case-sensitive search by id. The pointer leads into the static list, so it stays valid
// and the caller must not free it. defDe turns the null of an unknown id into an ErrorOperacion.
const DefinicionForm* definicionFormulario(std::string_view id) {
  const auto& defs = definicionesFormulario();
  auto it = std::find_if(defs.begin(), defs.end(), [&](const DefinicionForm& d) { return d.id == id; });
  return it == defs.end() ? nullptr : &*it;
}

}  // namespace cofrelia::ui

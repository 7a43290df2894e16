// The creation forms' rules: option lists and defaults, the state handed to
// the owners, the category suggestion, validation, the income-to-a-card
// question, the budget remark, and the mended faults.
#include <gtest/gtest.h>

#include "app/engines/deudas.h"
#include "app/engines/movimientos.h"
#include "app/model/limites_texto.h"
#include "app/model/montos.h"
#include "app/ui/api.h"
#include "app/ui/formularios/formularios.h"
#include "engines/mes_entorno.h"

namespace cofrelia::pruebas {
namespace {

using ui::definicionFormulario;

// Exercises the forms without the page: a test loads a document, asks for a form's view or writes
// a state by hand, sends the state and looks at the result, the notices and the stored record.
// Views return the state along with the fields, so an edited copy of it can be drawn again or
// sent. These accounts are stored with Efectivo second and Zeta ahead of ahorro, so the expected
// option list can't come from the stored order.
const char* const CUENTAS = R"("cuentas":[{"id":"c-zeta","type":"cuenta","name":"Zeta"},
  {"id":"efectivo","type":"cuenta","name":"Efectivo","icon":"💵"},{"id":"c-ahorro","type":"cuenta","name":"ahorro"},
  {"id":"t-visa","type":"tarjeta","name":"Visa","cierre":20,"venc":5},{"id":"t-amex","type":"tarjeta","name":"Amex"}])";

// Goes straight to the form functions, not through the api; the app, the dialogs and the host come
// from the base, where today is 2026-04-10.
class Formularios : public EntornoMotores {
 protected:
  // An empty state stands for opening the form and is replaced by its initial one, with the stored
  // values when there is an id. A non-empty state is drawn as given, as on a redraw. The
  // definition pointer isn't checked, so `form` must be a known id.
  json::object vista(const std::string& form, json::object st = {}, const std::string& id = {}) {
    const auto& def = *definicionFormulario(form);
    if (st.empty()) st = ui::estadoInicialFormulario(app, def, id, {});
    return ui::vistaFormulario(app, def, std::move(st), id);
  }
  // The state may hold just a few keys, which is how the validation tests send it; nothing is
  // filled in from the initial state here.
  json::object enviar(const std::string& form, const json::object& st, const std::string& id = {}) {
    return ui::enviarFormulario(app, *definicionFormulario(form), id, st);
  }
  // Null means the form doesn't draw that field, which the tests use to check hiding. The pointer
  // leads into `vm`, so a view made inside the same expression is fine, but the pointer must not
  // be kept after the view is gone.
  static const json::object* campo(const json::object& vm, std::string_view key) {
    for (const auto& c : vm.at("campos").as_array())
      if (c.as_object().at("key").as_string() == key) return &c.as_object();
    return nullptr;
  }
  // Keeps the drawn order, separators included. The field must be on the form: a hidden one gives
  // a null pointer here.
  static std::vector<std::string> opciones(const json::object& vm, std::string_view key) {
    std::vector<std::string> r;
    for (const auto& o : campo(vm, key)->at("options").as_array()) r.emplace_back(o.as_object().at("value").as_string());
    return r;
  }
  // Reads the state and not the drawn fields, so a field need not be on screen. A missing key and
  // a value that isn't text both read as "".
  static std::string valor(const json::object& vm, std::string_view key) {
    const auto& st = vm.at("estado").as_object();
    const auto* v = st.if_contains(key);
    return v && v->is_string() ? std::string(v->as_string()) : std::string();
  }
};

TEST_F(Formularios, LasDiezDefinicionesExisten) {
  for (const char* id : {"gasto", "ingreso", "pagotarjeta", "movimiento", "categoria", "cuenta", "activo", "deuda",
                         "titular", "moneda"})
    EXPECT_NE(definicionFormulario(id), nullptr) << id;
  EXPECT_EQ(definicionFormulario("otro"), nullptr);
}

// Efectivo goes first although it is stored second, and the rest sort without regard to case: by
// bytes "Zeta" would come before "ahorro". The two headings are options too, so the default has to
// skip the first one.
TEST_F(Formularios, ListaDeCuentasConSeparadoresYEfectivoPrimero) {
  cargar(CUENTAS);
  auto vm = vista("gasto");
  EXPECT_EQ(opciones(vm, "cuenta"), (std::vector<std::string>{"── 🏦 Cuentas ──", "Efectivo", "ahorro", "Zeta",
                                                                "── 💳 Tarjetas ──", "Amex", "Visa"}));
  // The untouched select saves what it shows: the first real option.
  EXPECT_EQ(valor(vm, "cuenta"), "Efectivo");
  // Paying a card comes from an account, never from a card.
  auto pago = vista("pagotarjeta");
  // Both lists come from the same accounts: the source offers no cards and so needs no headings,
  // while the concept is the card being paid.
  EXPECT_EQ(opciones(pago, "cuenta"), (std::vector<std::string>{"Efectivo", "ahorro", "Zeta"}));
  EXPECT_EQ(opciones(pago, "concepto"), (std::vector<std::string>{"Amex", "Visa"}));
}

// With one kind of account there is nothing to separate, so the first option is real and becomes
// the default.
TEST_F(Formularios, SoloTarjetasSinSeparadores) {
  cargar(R"("cuentas":[{"id":"t-visa","type":"tarjeta","name":"Visa"}])");
  auto vm = vista("deuda");
  EXPECT_EQ(opciones(vm, "cuenta"), (std::vector<std::string>{"Visa"}));
  EXPECT_EQ(valor(vm, "cuenta"), "Visa");
}

TEST_F(Formularios, ValoresInicialesDelGasto) {
  cargar(R"("titulares":[{"id":"m1","nombre":"Ana"},{"id":"m2","nombre":"Beto"}],)" + std::string(CUENTAS),
         "2026-06");
  // The recorded member wins over the first of the list, so the form must offer Beto and not Ana.
  motores::recordarTitular(app, "Beto");
  auto vm = vista("gasto");
  EXPECT_EQ(valor(vm, "tipo"), "Gasto");
  EXPECT_EQ(valor(vm, "estado"), "Pendiente");
  EXPECT_EQ(valor(vm, "moneda"), "ARS");
  EXPECT_EQ(valor(vm, "frecuencia"), "No se repite");
  EXPECT_EQ(valor(vm, "titular"), "Beto");
  // Today's day moved into the active month, without "Hoy · ".
  EXPECT_EQ(valor(vm, "fecha"), "2026-06-10");
  EXPECT_EQ(campo(vm, "fecha")->at("etiquetaFecha").as_string(), "10 de junio");
  EXPECT_EQ(vm.at("titulo").as_string(), "Cargar un gasto");
  EXPECT_EQ(vm.at("botonEnviar").as_string(), "Crear");
  EXPECT_FALSE(vm.at("eliminar").as_bool());
  // Several currencies: the currency shows; the rate only for a foreign one;
  // the installments only for a card.
  EXPECT_NE(campo(vm, "moneda"), nullptr);
  EXPECT_EQ(campo(vm, "tc"), nullptr);
  EXPECT_EQ(campo(vm, "cuotas"), nullptr);
  EXPECT_TRUE(campo(vm, "concepto")->at("autofocus").as_bool());

  auto st = vm.at("estado").as_object();
  // Changing the two selects is what brings the hidden fields out: USD the rate, a card the
  // installments.
  st["cuenta"] = "Visa";
  st["moneda"] = "USD";
  auto vm2 = vista("gasto", st);
  EXPECT_NE(campo(vm2, "tc"), nullptr);
  EXPECT_EQ(opciones(vm2, "cuotas"), (std::vector<std::string>{"1", "2", "3", "6", "9", "12", "18", "24"}));
}

TEST_F(Formularios, HoyEnElMesActual) {
  cargar("");
  auto vm = vista("ingreso");
  EXPECT_EQ(valor(vm, "fecha"), "2026-04-10");
  // Seven bytes, not six: the middle dot takes two in UTF-8.
  EXPECT_EQ(campo(vm, "fecha")->at("etiquetaFecha").as_string().subview(0, 7), "Hoy · ");
  EXPECT_EQ(valor(vm, "estado"), "Pagado");
}

// The suggestion is worked out from the concept when the view is drawn, and the view returns it
// inside the state. Once _categoriaManual is set the chosen category stays, even if the text
// changes again.
TEST_F(Formularios, LaSugerenciaSigueAlTextoHastaQueSeEligeAMano) {
  cargar("");
  auto st = vista("gasto").at("estado").as_object();
  st["concepto"] = "farmacia del centro";
  auto vm = vista("gasto", st);
  EXPECT_EQ(valor(vm, "categoria"), "Salud y seguros");
  EXPECT_EQ(campo(vm, "categoria")->at("chip").as_object().at("name").as_string(), "Salud y seguros");
  st = vm.at("estado").as_object();
  st["categoria"] = "Comida";
  st["_categoriaManual"] = true;
  st["concepto"] = "farmacia del centro y super";
  EXPECT_EQ(valor(vista("gasto", st), "categoria"), "Comida");
}

// Hidden fields are dropped according to the state itself, so stale text left from an earlier
// choice doesn't reach the record. Installments are the exception: Zeta is no card, yet the 3
// stays.
TEST_F(Formularios, LoOcultoNoSeEntregaSalvoLasCuotas) {
  cargar(CUENTAS);
  const auto& def = *definicionFormulario("gasto");
  json::object st{{"tipo", "Gasto"},   {"concepto", "Tele"}, {"monto", "300.000"},  {"moneda", "ARS"},
                  {"tc", "1.200"},     {"cuenta", "Zeta"},   {"cuotas", "3"},       {"proyecto", "—"},
                  {"rubroProyecto", "Viejo"}, {"activo", "—"}, {"_categoriaManual", true}};
  auto fs = ui::estadoParaGuardar(app, def, st);
  EXPECT_FALSE(fs.contains("tc"));             // base currency: no rate
  EXPECT_FALSE(fs.contains("rubroProyecto"));  // no project chosen
  EXPECT_FALSE(fs.contains("_categoriaManual"));
  EXPECT_EQ(fs.at("cuotas").as_string(), "3");  // chosen on a card, kept on a plain account
  EXPECT_EQ(fs.at("tipo").as_string(), "Gasto");

  // Saved: an installment purchase on a plain account.
  auto r = enviar("gasto", st);
  ASSERT_TRUE(r.at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Gasto creado y guardado");
  // The stored record holds the installments as a number though the form sent text, and the "—" of
  // an empty choice as an empty text.
  EXPECT_EQ(mov(0).at("cuotas").as_int64(), 3);
  EXPECT_EQ(mov(0).at("proyecto").as_string(), "");
}

// Each refusal gives the same message twice, returned for the form and shown as a notice, with the
// key of the field to mark. Spaces alone count as an empty concept.
TEST_F(Formularios, ValidacionConSusTextosYElCampoEnRojo) {
  cargar("");
  struct Caso {
    json::object st;
    std::string mensaje, campo;
  };
  std::vector<Caso> casos = {
      {{{"concepto", "  "}, {"monto", "10"}}, "⚠ Completá el concepto", "concepto"},
      {{{"concepto", "Pan"}, {"monto", "0"}}, "⚠ Poné cuánto fue — el monto no puede ser 0", "monto"},
      {{{"concepto", "Pan"}, {"monto", "10"}, {"moneda", "USD"}, {"tc", ""}},
       "⚠ Falta el tipo de cambio: ¿cuántos ARS vale 1 USD?", "tc"},
  };
  for (const auto& c : casos) {
    auto r = enviar("gasto", c.st);
    EXPECT_FALSE(r.at("ok").as_bool());
    EXPECT_EQ(r.at("mensaje").as_string(), c.mensaje);
    EXPECT_EQ(r.at("campoError").as_string(), c.campo);
    EXPECT_EQ(dialogos.avisos.back(), c.mensaje);
  }
  auto r = enviar("titular", {{"nombre", ""}});
  EXPECT_EQ(r.at("campoError").as_string(), "nombre");
  EXPECT_EQ(dialogos.avisos.back(), "⚠ Completá el nombre");
  // No refusal may leave a trace: neither a movement in memory nor a write by the host.
  EXPECT_TRUE(movs().empty());
  EXPECT_TRUE(host.guardados.empty());
}

TEST_F(Formularios, MontosYFechasFueraDeLimitesEnCadaFormulario) {
  cargar(CUENTAS);
  const std::string tope(modelo::AVISO_MONTO_MAXIMO);
  const char* enorme = "99.999.999.999.999.999.999";
  const std::string anio = "⚠ Revisá el año de la fecha \"9999-12-31\": tiene que estar entre 1900 y 2199";
  struct Caso {
    const char* form;
    json::object st;
    std::string mensaje, campo;
  };
  std::vector<Caso> casos = {
      {"gasto", {{"concepto", "Pan"}, {"monto", enorme}}, tope, "monto"},
      {"ingreso", {{"concepto", "Sueldo"}, {"monto", enorme}}, tope, "monto"},
      {"pagotarjeta", {{"concepto", "Visa"}, {"monto", enorme}}, tope, "monto"},
      {"movimiento", {{"concepto", "Pan"}, {"monto", enorme}}, tope, "monto"},
      {"movimiento", {{"concepto", "Pan"}, {"monto", "10"}, {"moneda", "USD"}, {"tc", enorme}}, tope, "tc"},
      {"gasto", {{"concepto", "Auto"}, {"monto", "9.000.000.000"}, {"moneda", "USD"}, {"tc", "1.200"}}, tope, "monto"},
      {"cuenta", {{"tipo", "Cuenta"}, {"nombre", "Caja"}, {"saldo", "-20.000.000.000.000"}}, tope, "saldo"},
      {"moneda", {{"codigo", "BRL"}, {"nombre", "Real"}, {"cotizacionVsBase", enorme}}, tope, "cotizacionVsBase"},
      {"deuda", {{"nombre", "Préstamo"}, {"capital", enorme}}, tope, "capital"},
      {"deuda", {{"nombre", "Préstamo"}, {"cuotaMensual", enorme}}, tope, "cuotaMensual"},
      {"gasto", {{"concepto", "Pan"}, {"monto", "10"}, {"fecha", "9999-12-31"}}, anio, "fecha"},
      {"movimiento", {{"concepto", "Pan"}, {"monto", "10"}, {"fecha", "9999-12-31"}}, anio, "fecha"},
      {"ingreso", {{"concepto", "Sueldo"}, {"monto", "10"}, {"fecha", "2026-02-30"}},
       "⚠ La fecha \"2026-02-30\" no es válida (se espera AAAA-MM-DD)", "fecha"},
      {"deuda", {{"nombre", "Préstamo"}, {"capital", "10"}, {"inicio", "1899-05-01"}},
       "⚠ Revisá el año de la fecha \"1899-05-01\": tiene que estar entre 1900 y 2199", "inicio"},
      {"gasto", {{"concepto", "Tele"}, {"monto", "10"}, {"cuenta", "Visa"}, {"cuotas", "99999999999"}},
       "⚠ Revisá las cuotas — tienen que ser un número entero de 1 a 1.000.000", "cuotas"},
  };
  for (const auto& c : casos) {
    const std::string nombre = std::string(c.form) + " " + c.campo;
    // Cleared on each turn so that the comparison below proves one single notice, not just the
    // last one.
    dialogos.avisos.clear();
    auto r = enviar(c.form, c.st);
    EXPECT_FALSE(r.at("ok").as_bool()) << nombre;
    EXPECT_EQ(r.at("mensaje").as_string(), c.mensaje) << nombre;
    EXPECT_EQ(r.at("campoError").as_string(), c.campo) << nombre;
    EXPECT_EQ(dialogos.avisos, std::vector<std::string>{c.mensaje}) << nombre;
  }
  EXPECT_TRUE(movs().empty());
  EXPECT_TRUE(host.guardados.empty());
  // The bound and the last accepted year are taken.
  EXPECT_TRUE(enviar("gasto", {{"concepto", "Casa"}, {"monto", "10.000.000.000.000"}, {"fecha", "2199-12-31"}})
                  .at("ok")
                  .as_bool());
  EXPECT_EQ(modelo::num(mov(0), "monto"), 1e13);
}

TEST_F(Formularios, LaEtiquetaDeLaFechaMuestraElAnioSiNoEsElActual) {
  cargar("");
  auto etiqueta = [&](const char* fecha) {
    // The state is not empty, so vista draws it as given and the date under test survives.
    auto vm = vista("gasto", {{"concepto", ""}, {"monto", ""}, {"fecha", fecha}});
    return std::string(campo(vm, "fecha")->at("etiquetaFecha").as_string());
  };
  // The year is left out for the clock's own year, 2026, and added for another, earlier or later.
  // "Hoy" and the weekday come with today's date.
  EXPECT_EQ(etiqueta("2026-12-31"), "31 de diciembre");
  EXPECT_EQ(etiqueta("9999-12-31"), "31 de diciembre de 9999");
  EXPECT_EQ(etiqueta("2025-03-02"), "2 de marzo de 2025");
  EXPECT_EQ(etiqueta("2026-04-10"), "Hoy · viernes 10 de abril");
}

TEST_F(Formularios, SoloElSaldoDeUnaCuentaAdmiteSigno) {
  cargar("");
  auto signo = [&](const char* form, const char* key, json::object st = {}) {
    return campo(vista(form, std::move(st)), key)->at("signo").as_bool();
  };
  // A movement's amount drops a typed minus as it is typed, as the save does.
  for (const char* form : {"gasto", "ingreso", "pagotarjeta", "movimiento"}) EXPECT_FALSE(signo(form, "monto")) << form;
  EXPECT_TRUE(signo("cuenta", "saldo", {{"tipo", "Cuenta"}}));
  // A minus that reaches the core anyway is stored as the size.
  ASSERT_TRUE(enviar("gasto", {{"concepto", "Pan"}, {"monto", "-500"}}).at("ok").as_bool());
  EXPECT_EQ(modelo::num(mov(0), "monto"), 500);
  EXPECT_EQ(modelo::texto(mov(0), "tipo"), "Gasto");
}

// The same state is sent twice and the answer alone decides. After the no nothing is stored and
// exactly one question has been asked; after the yes the income goes in.
TEST_F(Formularios, IngresoAUnaTarjetaPreguntaPrimero) {
  cargar(CUENTAS);
  json::object st{{"concepto", "Sueldo"}, {"monto", "900.000"}, {"cuenta", "Visa"}, {"tipo", "Ingreso"}};
  dialogos.responder(false);
  auto r = enviar("ingreso", st);
  EXPECT_FALSE(r.at("ok").as_bool());
  EXPECT_TRUE(movs().empty());
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  const auto& p = dialogos.preguntas[0];
  EXPECT_EQ(p.texto,
            "Estás cargando un ingreso con destino a la tarjeta Visa.\n\nUn ingreso (sueldo, alquiler) normalmente "
            "entra a una cuenta, no a una tarjeta de crédito — si lo dejás así, descuadra los totales del mes.\n\n"
            "¿Lo dejás igual?");
  EXPECT_EQ(p.ok, "Sí, dejar así");
  EXPECT_EQ(p.cancel, "Volver y cambiar");
  EXPECT_FALSE(p.peligro);
  dialogos.responder(true);
  EXPECT_TRUE(enviar("ingreso", st).at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Ingreso creado y guardado");
}

// The budget is 100.000 with 50.000 already spent. Adding 30.000 leaves 20.000; the 40.000 after
// it brings the total to 120.000, which is 20.000 over. The remark therefore counts the expense
// just saved, and each sending adds a new one because no id is given.
TEST_F(Formularios, ObservacionDelPresupuesto) {
  cargar(R"("presupuestos":{"2026-04":{"comida":{"monto":100000}}},
    "movimientos":[{"id":"m1","tipo":"Gasto","concepto":"Super","monto":50000,"fecha":"2026-04-02","mes":"2026-04",
    "categoria":"Comida","cuotas":1}])");
  json::object st{{"concepto", "Verdulería"}, {"monto", "30.000"}, {"fecha", "2026-04-05"},
                  {"categoria", "Comida"},   {"_categoriaManual", true}};
  ASSERT_TRUE(enviar("gasto", st).at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Gasto creado y guardado · Comida: te quedan $20.000 este mes");
  st["monto"] = "40.000";
  ASSERT_TRUE(enviar("gasto", st).at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Gasto creado y guardado · Comida: te pasaste por $20.000");
  // No budget, no remark.
  st["categoria"] = "Transporte";
  ASSERT_TRUE(enviar("gasto", st).at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Gasto creado y guardado");
}

// A write that fails keeps the change in memory and shows the save's own
// notice: no success notice may replace it.
TEST_F(Formularios, UnGuardadoFallidoNoSeAnunciaComoExito) {
  cargar("");
  host.errorGuardar = "No se pudo guardar (tmp): disco lleno";
  json::object st{{"concepto", "Verdulería"}, {"monto", "30.000"}, {"fecha", "2026-04-05"}};
  enviar("gasto", st);
  ASSERT_FALSE(dialogos.avisos.empty());
  EXPECT_EQ(dialogos.avisos.back(),
            "⚠ No se pudieron guardar tus datos. Revisá el espacio en disco o la carpeta de datos.");
  EXPECT_EQ(app.datos().at("movimientos").as_array().size(), 1u);
  host.errorGuardar.clear();
  enviar("gasto", st);
  EXPECT_EQ(dialogos.avisos.back(), "✓ Gasto creado y guardado");
}

TEST_F(Formularios, EditarUnMovimientoEnDolaresMuestraLaCifraOriginal) {
  cargar(R"("movimientos":[{"id":"m1","tipo":"Gasto","concepto":"Hosting","monto":24875,"monedaOrig":"USD",
    "montoOrig":19.9,"tc":1250,"fecha":"2026-04-02","mes":"2026-04","categoria":"Otros","cuotas":1,
    "estado":"Pagado"}])");
  auto vm = vista("movimiento", {}, "m1");
  EXPECT_EQ(vm.at("titulo").as_string(), "Editar movimiento");
  EXPECT_EQ(vm.at("botonEnviar").as_string(), "Guardar cambios");
  EXPECT_TRUE(vm.at("eliminar").as_bool());
  // The record's monto is in pesos, 19.9 × 1250 = 24875. The form must show the dollar figure, or
  // saving it untouched would convert the pesos again.
  EXPECT_EQ(valor(vm, "monto"), "19,9");
  EXPECT_EQ(valor(vm, "moneda"), "USD");
  EXPECT_EQ(valor(vm, "tc"), "1.250");
  EXPECT_EQ(valor(vm, "estado"), "Pagado");
  ASSERT_NE(campo(vm, "tc"), nullptr);  // the rate can be corrected while editing
  auto st = vm.at("estado").as_object();
  st["monto"] = "20";
  ASSERT_TRUE(enviar("movimiento", st, "m1").at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Cambios guardados");
  // Worked out again from the edited figure at the kept rate: 20 × 1250 = 25000, with montoOrig
  // following.
  EXPECT_EQ(mov(0).at("monto").as_int64(), 25000);
  EXPECT_EQ(mov(0).at("montoOrig").as_int64(), 20);
}

// Mend: the movement form offers the optional asset list, so saving an
// expense without asset never tags it with the first asset.
TEST_F(Formularios, ElMovimientoNoLePoneUnBienQueNoTenia) {
  cargar(R"("activos":[{"id":"a1","name":"Auto"},{"id":"a2","name":"Casa"}],
    "movimientos":[{"id":"m1","tipo":"Gasto","concepto":"Pan","monto":500,"fecha":"2026-04-02","mes":"2026-04",
    "categoria":"Comida","cuotas":1,"activo":""}])");
  auto vm = vista("movimiento", {}, "m1");
  // "—" leads the list, so a record without an asset has an option of its own to show; otherwise
  // the select would fall on Auto and the save would store it.
  EXPECT_EQ(opciones(vm, "activo"), (std::vector<std::string>{"—", "Auto", "Casa"}));
  EXPECT_EQ(valor(vm, "activo"), "—");
  ASSERT_TRUE(enviar("movimiento", vm.at("estado").as_object(), "m1").at("ok").as_bool());
  // The dash is for the screen; what is stored stays an empty text.
  EXPECT_EQ(mov(0).at("activo").as_string(), "");
}

// Mend: the category select redraws, so the subcategory field follows it.
TEST_F(Formularios, LaCategoriaRedibujaLasSubcategorias) {
  cargar(R"("categorias":[{"id":"comida","name":"Comida","subcategorias":["Súper","Delivery"]},
    {"id":"otros","name":"Otros"}])");
  auto st = vista("movimiento").at("estado").as_object();
  // This flag tells the page to ask for the view again when the category changes.
  EXPECT_TRUE(campo(vista("movimiento", st), "categoria")->at("rerender").as_bool());
  st["categoria"] = "Comida";
  auto vm = vista("movimiento", st);
  // Sorted for the list, where the document has Súper first, with "—" in front for none.
  EXPECT_EQ(opciones(vm, "subcategoria"), (std::vector<std::string>{"—", "Delivery", "Súper"}));
  st = vm.at("estado").as_object();
  // The state still carries Súper when the category becomes Otros, which has no subcategories: the
  // field must go, stale value or not.
  st["subcategoria"] = "Súper";
  st["categoria"] = "Otros";
  vm = vista("movimiento", st);
  EXPECT_EQ(campo(vm, "subcategoria"), nullptr);
}

// Mend: a stored value a fixed list lacks is shown and kept.
TEST_F(Formularios, UnValorGuardadoFueraDeLaListaSeMuestraYSeConserva) {
  cargar(R"("proyectos":[{"id":"p1","nombre":"Viaje","cerrado":true,"rubros":[{"nombre":"Pasajes"}]},
    {"id":"p2","nombre":"Mudanza"}],
    "movimientos":[{"id":"m1","tipo":"Gasto","concepto":"TV","monto":400000,"fecha":"2026-04-02","mes":"2026-04",
    "categoria":"Otros","cuotas":4,"cuenta":"Efectivo","proyecto":"Viaje","rubroProyecto":"Pasajes"}])");
  auto vm = vista("movimiento", {}, "m1");
  auto cuotas = opciones(vm, "cuotas");
  // 4 isn't among the fixed counts (1, 2, 3, 6, 9, 12, 18, 24), so it is added at the end for this
  // record.
  EXPECT_EQ(cuotas.back(), "4");
  EXPECT_EQ(valor(vm, "cuotas"), "4");
  auto proyectos = opciones(vm, "proyecto");
  // Viaje is closed and so wouldn't be offered; it appears after the open Mudanza because this
  // movement already has it.
  EXPECT_EQ(proyectos, (std::vector<std::string>{"—", "Mudanza", "Viaje"}));
  EXPECT_EQ(valor(vm, "proyecto"), "Viaje");
  EXPECT_EQ(valor(vm, "rubroProyecto"), "Pasajes");
  // The state goes back untouched: opening and saving must give back the same installments,
  // project and rubro.
  ASSERT_TRUE(enviar("movimiento", vm.at("estado").as_object(), "m1").at("ok").as_bool());
  EXPECT_EQ(mov(0).at("cuotas").as_int64(), 4);
  EXPECT_EQ(mov(0).at("proyecto").as_string(), "Viaje");
  EXPECT_EQ(mov(0).at("rubroProyecto").as_string(), "Pasajes");
}

// Editing through the movement form loses nothing the form does not show.
TEST_F(Formularios, EditarNoPierdeLoQueElFormularioNoMuestra) {
  cargar(R"("activos":[{"id":"a1","name":"Depto"}],
    "proyectos":[{"id":"p1","nombre":"Viaje","cerrado":true,"rubros":[{"nombre":"Pasajes"}]}],
    "movimientos":[{"id":"m1","tipo":"Ingreso","concepto":"Alquiler","monto":400000,"fecha":"2026-04-02",
    "mes":"2026-04","cuotas":1,"activo":"Depto","estado":"Pagado"},
    {"id":"m2","tipo":"Gasto","concepto":"Pasaje","monto":90000,"fecha":"2026-04-03","mes":"2026-04",
    "categoria":"Otros","cuotas":1,"proyecto":"Viaje","rubroProyecto":"Pasajes"}])");
  auto vm = vista("movimiento", {}, "m1");
  EXPECT_EQ(campo(vm, "activo"), nullptr);  // shown for expenses only
  // The asset isn't drawn for an income; the save has to leave Depto alone and not read the
  // missing field as a removal.
  ASSERT_TRUE(enviar("movimiento", vm.at("estado").as_object(), "m1").at("ok").as_bool());
  EXPECT_EQ(mov(0).at("activo").as_string(), "Depto");
  // Only closed projects: the one the record has still shows and stays.
  vm = vista("movimiento", {}, "m2");
  // No open project exists here, so the record's own value is what keeps the field on the form.
  EXPECT_NE(campo(vm, "proyecto"), nullptr);
  ASSERT_TRUE(enviar("movimiento", vm.at("estado").as_object(), "m2").at("ok").as_bool());
  EXPECT_EQ(mov(1).at("proyecto").as_string(), "Viaje");
  EXPECT_EQ(mov(1).at("rubroProyecto").as_string(), "Pasajes");
}

// Mend: the legacy balance keeps its sign and cents.
TEST_F(Formularios, ElSaldoLegadoConservaSignoYCentavos) {
  cargar(R"("cuentas":[{"id":"c1","type":"cuenta","name":"Galicia","sub":"Galicia · CA","balance":"$ -1.500,50"}])");
  auto vm = vista("cuenta", {}, "c1");
  // The old balance is a text with symbol and separators. The form reads -1500.5 out of it and
  // writes it its own way, so the last zero of the cents goes: "-1.500,5".
  EXPECT_EQ(valor(vm, "saldo"), "-1.500,5");
  EXPECT_EQ(valor(vm, "banco"), "Galicia");
  EXPECT_EQ(valor(vm, "tipo"), "Cuenta");
  EXPECT_TRUE(campo(vm, "saldo")->at("signo").as_bool());
  EXPECT_EQ(vm.at("titulo").as_string(), "Editar cuenta o tarjeta");
}

// Mend: deleting from a form asks first, as a danger confirmation.
TEST_F(Formularios, EliminarDesdeElFormularioPreguntaPrimero) {
  cargar(R"("movimientos":[{"id":"m1","tipo":"Ingreso","concepto":"Sueldo","monto":900000,"fecha":"2026-04-01",
    "mes":"2026-04","cuotas":1}])");
  const auto& def = *definicionFormulario("movimiento");
  dialogos.responder(false);
  EXPECT_FALSE(ui::borrarDesdeFormulario(app, def, "m1").at("ok").as_bool());
  ASSERT_EQ(movs().size(), 1u);
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  // The question names the movement and shows its amount with the sign of its type, + for an
  // income.
  EXPECT_EQ(dialogos.preguntas[0].texto, "¿Eliminar \"Sueldo\" (+$900.000)?\n\nSi te arrepentís, lo deshacés desde el aviso o con Ctrl+Z.");
  EXPECT_TRUE(dialogos.preguntas[0].peligro);
  EXPECT_EQ(dialogos.preguntas[0].ok, "Eliminar");
  dialogos.responder(true);
  EXPECT_TRUE(ui::borrarDesdeFormulario(app, def, "m1").at("ok").as_bool());
  EXPECT_TRUE(movs().empty());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Movimiento eliminado");
}

TEST_F(Formularios, DeudaSeCreaEditaYBorraDesdeSuFormulario) {
  cargar(R"("titulares":[{"id":"m1","nombre":"Yo","color":"#123456"}])");
  auto st = vista("deuda").at("estado").as_object();
  st["nombre"] = "Préstamo";
  st["capital"] = "100.000";
  st["cuotaMensual"] = "10.000";
  st["plazoMeses"] = "12";
  st["inicio"] = "2026-04-01";
  st["tea"] = "45";
  ASSERT_TRUE(enviar("deuda", st).at("ok").as_bool());
  // Kept as a reference for the rest of the test, so it shows what the edit did to the list in the
  // document; it counts on that list not being replaced. The last check asks for the list again
  // after the deletion.
  auto& deudas = modelo::listaMut(app.datos(), "deudas");
  ASSERT_EQ(deudas.size(), 1u);
  const std::string id(deudas.at(0).as_object().at("id").as_string());
  EXPECT_EQ(modelo::texto(deudas.at(0).as_object(), "emoji"), "🤝");
  EXPECT_EQ(modelo::texto(deudas.at(0).as_object(), "activo"), "");  // "—" is no asset
  // The edit form shows what was stored; a changed installment is saved.
  auto edit = vista("deuda", {}, id).at("estado").as_object();
  EXPECT_EQ(edit.at("cuotaMensual").as_string(), "10.000");
  edit["cuotaMensual"] = "12.000";
  ASSERT_TRUE(enviar("deuda", edit, id).at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Cambios guardados");
  EXPECT_EQ(modelo::num(deudas.at(0).as_object(), "cuotaMensual"), 12000);
  const auto& def = *definicionFormulario("deuda");
  dialogos.responder(true);
  EXPECT_TRUE(ui::borrarDesdeFormulario(app, def, id).at("ok").as_bool());
  EXPECT_EQ(dialogos.preguntas.back().texto, "¿Eliminar la deuda \"Préstamo\"?");
  EXPECT_EQ(dialogos.avisos.back(), "✓ Deuda \"Préstamo\" eliminada");
  EXPECT_TRUE(modelo::listaMut(app.datos(), "deudas").empty());
}

TEST_F(Formularios, ElPlazoDeUnaDeudaEsUnEnteroDe1A600) {
  cargar("");
  const std::string aviso = "⚠ Revisá el plazo — tiene que ser un número entero de meses, de 1 a 600";
  // Besides words, negatives and values outside 1 to 600, a term written with decimals is refused
  // even when it is whole, as "12.0". "99999999999" must be refused as too large and not wrap into
  // range.
  for (const char* plazo : {"doce", "-3", "0", "99999999999", "1,5", "12.0", "601"}) {
    dialogos.avisos.clear();
    auto r = enviar("deuda", {{"nombre", "Préstamo"}, {"cuotaMensual", "10.000"}, {"plazoMeses", plazo}});
    EXPECT_FALSE(r.at("ok").as_bool()) << plazo;
    EXPECT_EQ(r.at("campoError").as_string(), "plazoMeses") << plazo;
    EXPECT_EQ(dialogos.avisos, std::vector<std::string>{aviso}) << plazo;
  }
  // The owner refuses too, for every other path.
  motores::FormDeuda form;
  form.nombre = "Préstamo";
  form.plazoMeses = "doce";
  EXPECT_FALSE(motores::crearDeuda(app, form));
  EXPECT_EQ(dialogos.avisos.back(), aviso);
  EXPECT_TRUE(modelo::listaMut(app.datos(), "deudas").empty());
  EXPECT_TRUE(host.guardados.empty());
  // The bound itself, and no term at all (a debt owed as a whole).
  ASSERT_TRUE(enviar("deuda", {{"nombre", "Hipoteca"}, {"plazoMeses", " 600 "}}).at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Deuda creada y guardada");
  ASSERT_TRUE(enviar("deuda", {{"nombre", "Tío"}, {"plazoMeses", ""}}).at("ok").as_bool());
  const auto& deudas = modelo::listaMut(app.datos(), "deudas");
  // Spaces around the number are dropped, and an empty term is stored as 0, which a typed "0"
  // can't produce because it is refused.
  EXPECT_EQ(modelo::num(deudas.at(0).as_object(), "plazoMeses"), 600);
  EXPECT_EQ(modelo::num(deudas.at(1).as_object(), "plazoMeses"), 0);
  // An edit with a bad term changes nothing.
  const std::string id(deudas.at(0).as_object().at("id").as_string());
  // The same form object is used again, with a new name too, so an edit applied in part would show
  // in the name.
  form.nombre = "Otra";
  form.plazoMeses = "-3";
  EXPECT_FALSE(motores::editarDeuda(app, id, form));
  EXPECT_EQ(modelo::texto(deudas.at(0).as_object(), "nombre"), "Hipoteca");
}

TEST_F(Formularios, TextosLargosSeRechazanEnElCampo) {
  // The stored concept has 2000 characters, four times the bound for a description; it gets in
  // because it is loaded, not sent through a form.
  cargar(R"("cuentas":[{"id":"efectivo","type":"cuenta","name":"Efectivo","icon":"💵"}],)"
         R"("movimientos":[{"id":"m1","tipo":"Gasto","concepto":")" + std::string(2000, 'v') +
         R"(","monto":10,"fecha":"2026-04-02","mes":"2026-04","cuenta":"Efectivo","categoria":"Comida"}])");
  const std::string nombre = modelo::avisoLargo(modelo::ClaseTexto::nombre);
  const std::string descripcion = modelo::avisoLargo(modelo::ClaseTexto::descripcion);
  struct Caso {
    const char* form;
    json::object st;
    std::string aviso, campo;
  };
  // One over each bound: 80 for a name, 500 for a description. They are plain ASCII, so bytes and
  // characters count the same.
  const std::string largo81(81, 'n'), largo501(501, 'd');
  // Among the subcategories one long item is enough to refuse the whole form, and the mark goes on
  // the field, not on the item.
  const Caso casos[] = {
      {"gasto", {{"concepto", largo501}, {"monto", "10"}}, descripcion, "concepto"},
      {"movimiento", {{"concepto", largo501}, {"monto", "10"}}, descripcion, "concepto"},
      {"cuenta", {{"tipo", "Cuenta"}, {"nombre", largo81}}, nombre, "nombre"},
      {"cuenta", {{"tipo", "Cuenta"}, {"nombre", "Galicia"}, {"banco", largo81}}, nombre, "banco"},
      {"categoria", {{"nombre", "Ocio"}, {"subcategorias", json::array{"Cine", json::string(largo81)}}}, nombre,
       "subcategorias"},
      {"categoria", {{"nombre", "Ocio"}, {"regla", largo501}}, descripcion, "regla"},
      {"activo", {{"nombre", largo81}}, nombre, "nombre"},
      {"activo", {{"nombre", "Casa"}, {"referencia", largo501}}, descripcion, "referencia"},
      {"deuda", {{"nombre", largo81}}, nombre, "nombre"},
      {"titular", {{"nombre", largo81}}, nombre, "nombre"},
      {"moneda", {{"codigo", "BRL"}, {"nombre", largo81}}, nombre, "nombre"},
  };
  for (const auto& c : casos) {
    const std::string caso = std::string(c.form) + " " + c.campo;
    dialogos.avisos.clear();
    auto r = enviar(c.form, c.st);
    EXPECT_FALSE(r.at("ok").as_bool()) << caso;
    EXPECT_EQ(r.at("campoError").as_string(), c.campo) << caso;
    EXPECT_EQ(dialogos.avisos, std::vector<std::string>{c.aviso}) << caso;
  }
  EXPECT_TRUE(host.guardados.empty());
  // The fields say their bound to the page.
  EXPECT_EQ(campo(vista("gasto"), "concepto")->at("maxlength").as_int64(), 500);
  EXPECT_EQ(campo(vista("cuenta"), "nombre")->at("maxlength").as_int64(), 80);
  EXPECT_EQ(campo(vista("categoria"), "subcategorias")->at("maxlength").as_int64(), 80);
  // A description an older version stored longer stays when only the amount changes.
  auto st = vista("movimiento", {}, "m1").at("estado").as_object();
  st["monto"] = "20";
  ASSERT_TRUE(enviar("movimiento", st, "m1").at("ok").as_bool());
  EXPECT_EQ(modelo::texto(mov(0), "concepto").size(), 2000u);
  EXPECT_EQ(modelo::num(mov(0), "monto"), 20);
  // The owners refuse on every other path too.
  dialogos.avisos.clear();
  EXPECT_FALSE(motores::crearMovimiento(app, {{"concepto", largo501}, {"monto", "10"}}));
  EXPECT_EQ(dialogos.avisos, std::vector<std::string>{descripcion});
}

// The participle agrees with the noun: Cuenta, Tarjeta and Categoría take creada, Bien takes
// creado.
TEST_F(Formularios, LosAvisosConcuerdanConLoCreado) {
  cargar("");
  const std::pair<const char*, json::object> casos[] = {
      {"✓ Cuenta creada y guardada", {{"tipo", "Cuenta"}, {"nombre", "Galicia"}}},
      {"✓ Tarjeta creada y guardada", {{"tipo", "Tarjeta"}, {"nombre", "Visa"}}},
      {"✓ Categoría creada y guardada", {{"nombre", "Viajes"}}},
      {"✓ Bien creado y guardado", {{"nombre", "Auto"}, {"tipo", "Vehículo"}}},
  };
  // Runs in parallel with `casos`: both must keep the same length and order. Account and card
  // share one form and differ by tipo, which decides the noun in the notice.
  const char* forms[] = {"cuenta", "cuenta", "categoria", "activo"};
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    auto st = vista(forms[i]).at("estado").as_object();
    for (const auto& [k, v] : casos[i].second) st[k] = v;
    ASSERT_TRUE(enviar(forms[i], st).at("ok").as_bool()) << casos[i].first;
    EXPECT_EQ(dialogos.avisos.back(), casos[i].first);
  }
}

TEST_F(Formularios, MonedaYMiembroPasanPorSusDuenos) {
  cargar("");
  // The loaded document already has USD, and the code is compared without regard to case, so "usd"
  // is a repeat.
  EXPECT_FALSE(enviar("moneda", {{"codigo", "usd"}, {"nombre", "Otro dólar"}}).at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "⚠ Esa moneda ya existe");
  EXPECT_TRUE(enviar("moneda", {{"codigo", "eur"}, {"nombre", "Euro"}, {"cotizacionVsBase", "1.300"}}).at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Moneda creada y guardada");
  auto vm = vista("titular");
  EXPECT_EQ(valor(vm, "color"), "#C77C5C");
  auto st = vm.at("estado").as_object();
  st["nombre"] = "Loru";
  EXPECT_TRUE(enviar("titular", st).at("ok").as_bool());
  EXPECT_EQ(dialogos.avisos.back(), "✓ Miembro creado y guardado");
}

TEST_F(Formularios, RegistroInexistenteSeRechaza) {
  cargar("");
  // An id that isn't in the document must throw, rather than open a blank form that looks like a
  // new record.
  EXPECT_THROW(ui::estadoInicialFormulario(app, *definicionFormulario("movimiento"), "nada", {}),
               ui::ErrorOperacion);
}

// Points group thousands, a comma marks decimals, and trailing zeros aren't written. The second
// argument is how many decimals may show: 0.000833 needs six.
TEST(FormulariosTexto, MontoComoLoMuestraElCampo) {
  EXPECT_EQ(ui::textoMontoForm(1500), "1.500");
  EXPECT_EQ(ui::textoMontoForm(-1234.5), "-1.234,5");
  EXPECT_EQ(ui::textoMontoForm(19.9), "19,9");
  EXPECT_EQ(ui::textoMontoForm(0.000833, 6), "0,000833");
  EXPECT_EQ(ui::textoMontoForm(0), "0");
}

}  // namespace
}  // namespace cofrelia::pruebas

// The assistant's matcher on the shipped knowledge base: the worked scores,
// typed questions as people write them, the fallback, and the base's checks.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/assistant/base_embebida.h"
#include "app/assistant/conversacion.h"

namespace cofrelia::asistente {
namespace {

namespace json = boost::json;

// Loads the embedded base on the first call and keeps it for the whole run; the tests share it and
// must not change it. The static is set by a lambda because loading can fail. If the lambda
// throws, the static stays unset and the next call loads again, so each test that needs the base
// fails with the loader's own text.
const Base& base() {
  static const Base b = [] {
    auto r = cargarBaseEmbebida();
    // The loader answers either a Base or an error text. The text has to be tested first, because
    // std::get<Base> on the other alternative would throw bad_variant_access and lose the reason.
    if (auto* e = std::get_if<std::string>(&r)) throw std::runtime_error(*e);
    return std::get<Base>(std::move(r));
  }();
  return b;
}
// The index over base(), also built once. A result's `entrada` is a position into base().entradas,
// so the two must come from the same base in the same order. base() finishes its construction
// inside this one's, so it is also destroyed after it.
const Indice& indice() {
  static const Indice i = indexar(base());
  return i;
}
// Position of an entry by its id, found by a linear walk. An unknown id throws instead of
// returning a marker, so an entry renamed in the base shows up by name and is never scored as some
// other entry.
std::size_t pos(std::string_view id) {
  for (std::size_t i = 0; i < base().entradas.size(); ++i)
    if (base().entradas[i].id == id) return i;
  throw std::runtime_error("no existe " + std::string(id));
}
// Scores a single entry without going through buscar, so a test can pin its number even when other
// entries rank above it. The question is normalised once, and both the text and its useful words
// are handed over: phrases are looked for in the first, single words in the second. It relies on
// the index keeping the base's order, since pos() counts in the base.
double puntaje(std::string_view pregunta, std::string_view id) {
  auto qn = norm(pregunta);
  return puntuar(indice().entradas[pos(id)], qn, toks(qn));
}
// A JSON string comes back bare and any other value as its JSON text, so a null or a number where
// a string was expected gives a readable mismatch instead of an exception. A missing key still
// throws earlier, in at().
std::string s(const json::value& v) { return v.is_string() ? std::string(v.get_string()) : json::serialize(v); }
std::string tipo(const json::value& m) { return std::string(m.at("tipo").as_string()); }
// Keeps the chips in the order shown, so comparing the result with a list checks the order as well
// as the ids.
std::vector<std::string> idsDeChips(const json::value& m) {
  std::vector<std::string> r;
  for (const auto& c : m.at("chips").as_array()) r.emplace_back(c.at("id").as_string());
  return r;
}

// Fixes the text form that the matcher tests build on. toks gets raw text here, accents and signs
// included, while puntaje() gives it text already normalised: it has to cope with both.
TEST(Asistente, NormalizaYSeparaPalabrasUtiles) {
  // Signs and runs of spaces shrink to one space and the ends are trimmed. The hyphen separates
  // too, so "ÜBER-app!!" gives the two words "uber app", and ñ loses its tilde like any accent.
  EXPECT_EQ(norm("  ¿Año?  Ñandú, ÜBER-app!! "), "ano nandu uber app");
  EXPECT_EQ(norm("línea\t\n2"), "linea 2");
  // Text made only of symbols leaves nothing, so an empty normalised question is a real input for
  // whatever runs after norm.
  EXPECT_EQ(norm("💸€"), "");
  // One-letter words and stop words go; "cuanta" is not a stop word, "cuanto" is.
  EXPECT_EQ(toks("¿Cuánto gasté y cuánta plata me queda en la tarjeta X?"),
            (std::vector<std::string>{"gaste", "cuanta", "plata", "queda", "tarjeta"}));
}

// Three wordings with little in common must rank the same entry first. This asks buscar, which
// also returns matches too weak to be answered, so it proves the ranking and not that preguntar
// would reply with the entry. Note the close neighbour in the household table: "borre un gasto sin
// querer, se puede recuperar?" belongs to backup-restaurar.
TEST(Asistente, DeshacerUnCambio) {
  for (const char* q : {"¿cómo deshago un cambio?", "borré un movimiento sin querer", "ctrl z"}) {
    // The index is searched afresh for each wording. The check for an empty result has to stop the
    // test, since reading r[0] of an empty vector is undefined.
    auto r = buscar(indice(), q);
    ASSERT_FALSE(r.empty()) << q;
    EXPECT_EQ(base().entradas[r[0].entrada].id, "deshacer-cambio") << q;
  }
}

// Pins exact scores and the exact shape of the replies. A change to the weights, or to the words
// of the entries named here, can break it without being wrong; the numbers then have to be worked
// out again by hand.
TEST(Asistente, EjemplosTrabajados) {
  // Compared exactly although the score is a double: 12, like the 3 and the 1.5 used further on,
  // has an exact binary form, so no tolerance is needed.
  EXPECT_EQ(puntaje("modo oscuro", "apariencia"), 12);
  auto r = buscar(indice(), "modo oscuro");
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(base().entradas[r[0].entrada].id, "apariencia");
  auto m = preguntar(indice(), "modo oscuro");
  ASSERT_EQ(m.size(), 3u);  // the question, the answer, its follow-up chips: no "¿O quizá…?"
  EXPECT_EQ(s(m[1].at("entrada")), "apariencia");
  EXPECT_EQ(s(m[2].at("titulo")), kTituloSeguir);

  EXPECT_EQ(puntaje("quiero pasar a dólares", "moneda"), 12);
  EXPECT_EQ(preguntar(indice(), "quiero pasar a dólares")[1].at("entrada"), "moneda");

  // "no anda": one useful word, two entries with 3 each; the first in the
  // base's order answers and the other is offered.
  r = buscar(indice(), "no anda");
  // More than two results are allowed here, but the reply checked below offers just the second
  // one: its chip list must hold that single id.
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[0].puntaje, 3);
  EXPECT_EQ(r[1].puntaje, 3);
  m = preguntar(indice(), "no anda");
  // Compared with the first result and not with a fixed id, because a tie goes to whichever entry
  // comes first in the base. Reordering the entries may change the answer without breaking this
  // line.
  EXPECT_EQ(s(m[1].at("entrada")), base().entradas[r[0].entrada].id);
  EXPECT_EQ(tipo(m.back()), "chips");
  EXPECT_EQ(s(m.back().at("titulo")), kTituloQuizas);
  EXPECT_EQ(idsDeChips(m.back()), (std::vector<std::string>{base().entradas[r[1].entrada].id}));

  // Only stop words, yet a synonym phrase inside the question still scores.
  EXPECT_TRUE(toks("como hago un backup") == std::vector<std::string>{"backup"});
  // A floor of 9, not an exact score: the question may earn more from other phrases or words of
  // the entry and still pass. The single useful word left by toks is not the only source of
  // points, as the phrase is sought in the whole normalised question.
  EXPECT_GE(puntaje("como hago un backup", "backup-hacer"), 6 + 3);
  EXPECT_EQ(preguntar(indice(), "como hago un backup")[1].at("entrada"), "backup-hacer");
}

// Covers the two ways of not understanding: no result at all, and results below the threshold.
// Both replies carry kNoEntendi as their second message; they differ in the chips that follow.
TEST(Asistente, SinCoincidenciasOfreceLasDestacadasSinPrometerWebNiCorreo) {
  EXPECT_TRUE(buscar(indice(), "hola").empty());
  auto m = preguntar(indice(), "hola");
  // Question, apology and one row of chips. The size is asserted because the lines below index up
  // to m[2].
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(s(m[0].at("texto")), "hola");
  EXPECT_EQ(s(m[1].at("texto")), kNoEntendi);
  // The shipped base has no web site or mail: no help text about them, no
  // contact row; the featured questions end the answer.
  EXPECT_EQ(idsDeChips(m[2]), base().destacadas);
  // A weak match offers its first three results, then the other featured ones.
  auto debil = buscar(indice(), "presupuestos");  // only a shared prefix: 1.5 each
  // buscar does return these weak results; the cut is made later, by preguntar. With a best score
  // of 1.5 the reply is the apology, while "no anda" is answered with 3, so the threshold lies
  // above 1.5 and no higher than 3.
  ASSERT_FALSE(debil.empty());
  EXPECT_LT(debil[0].puntaje, kUmbral);
  m = preguntar(indice(), "presupuestos");
  EXPECT_EQ(s(m[1].at("texto")), kNoEntendi);
  // An upper limit, since a search may give fewer than three results. The featured row is checked
  // through back() because its place is the end, whatever comes before it.
  EXPECT_LE(m[2].at("chips").as_array().size(), 3u);
  EXPECT_EQ(s(m.back().at("titulo")), kTituloDestacadas);
}

// Works on a copy, as the shared base is const and the other tests count on it having no contact
// data. The copy needs an index of its own: indice() was built from the base without these fields.
TEST(Asistente, ConWebYCorreoElDudosoTerminaConElContacto) {
  Base b = base();
  b.web = "http://ejemplo.test";
  b.correo = "ayuda@ejemplo.test";
  // Both contact fields are filled in before indexing, and the copy stays alive next to its index
  // for the rest of the test.
  Indice ind = indexar(b);
  auto m = preguntar(ind, "hola");
  // The five are the question, the apology, the featured chips, the help text and the contact row.
  // The last two appear once there is a web site and a mail address.
  ASSERT_EQ(m.size(), 5u);
  // Four chips although the base features five questions: with the contact row present the list is
  // cut by one, whereas the reply without contact data shows all five.
  EXPECT_EQ(m[2].at("chips").as_array().size(), 4u);
  EXPECT_EQ(s(m[3].at("texto")), b.masAyuda);
  // The address was set with http and must come out with https: the scheme is changed on the way
  // to the contact row, while the mail address passes through as it is.
  EXPECT_EQ(s(m[4].at("web")), "https://ejemplo.test");
  EXPECT_EQ(s(m[4].at("correo")), "ayuda@ejemplo.test");
  // An entry with `contacto` shows the row after its answer.
  m = preguntar(ind, "x", "reportar");
  EXPECT_EQ(tipo(m[2]), "contacto");
}

// The third argument is the id that a pressed chip carries. The typed text is on purpose the
// question of another entry, so if the id were ignored the reply would be "empezar" and the test
// would notice.
TEST(Asistente, UnChipFuerzaSuEntradaYUnIdDesconocidoBusca) {
  auto m = preguntar(indice(), "¿Por dónde empiezo?", "datos-backup");
  // Forcing the entry does not touch the question: the conversation still shows the text the user
  // saw on the chip.
  EXPECT_EQ(s(m[0].at("texto")), "¿Por dónde empiezo?");
  EXPECT_EQ(s(m[1].at("entrada")), "datos-backup");
  // The button has two parts: the label to show and the destination it opens, here with the tab
  // inside the view. at() throws if either is missing, which also fails the test.
  EXPECT_EQ(s(m[1].at("boton").at("cta")), "Abrir Datos y backup");
  EXPECT_EQ(s(m[1].at("boton").at("destino").at("stab")), "datos");
  // An id that is not in the base is no error: the same text is searched as if it had been typed,
  // and now lands on "empezar".
  m = preguntar(indice(), "¿Por dónde empiezo?", "no-existe");
  EXPECT_EQ(s(m[1].at("entrada")), "empezar");
}

// Typed questions as people write them: voseo, no accents, misspellings.
TEST(Asistente, PreguntasEscritas) {
  struct Caso {
    const char* pregunta;
    const char* entrada;
  };
  // Every row here must land on its entry, with no share of misses allowed as in the household
  // table further down. Some rows sit close together on purpose or share most words: dollars on a
  // card statement go to tipo-de-cambio, while dollars that were bought go to transferencia. A
  // synonym added for one entry can pull a neighbour's row away.
  const Caso casos[] = {
      {"como cargo un gasto", "cargar-gasto"},
      {"quiero anotar una compra del super", "cargar-gasto"},
      {"donde pongo lo que cobre del sueldo", "ingreso-pago"},
      {"me equivoque en un gasto como lo borro", "editar-movimiento"},
      {"el alquiler se repite todos los meses", "fijos"},
      {"tengo un gasto bimestral", "frecuencias"},
      {"que es el dia mas justo", "dia-mas-justo"},
      {"mi saldo no cuadra", "saldo-declarado"},
      {"como hago un bakup", "backup-hacer"},
      {"quiero restaurar una copia vieja", "backup-restaurar"},
      {"se corta la luz y pierdo todo?", "backup-auto"},
      {"pasar todo a excel", "exportar-excel"},
      {"mi carpeta esta en onedrive", "datos-carpeta"},
      {"me compre una compu nueva", "cambiar-compu"},
      {"quien ve mis datos", "privacidad"},
      {"tengo un prestamo del banco", "deuda"},
      {"tengo un descubierto", "deuda-sin-plan"},
      {"cuanto puedo ahorrar por mes", "ahorrar"},
      {"no puedo pagar la tarjeta entera, refinanciar", "refinanciar"},
      {"en que se me va la plata", "categorias-gasto"},
      {"quiero armar un presupuesto", "presupuesto"},
      {"agregar mi cuenta de mercado pago", "cuentas"},
      {"como subo el pdf del resumen de la visa", "importar-pdf"},
      {"compre una tele en 12 cuotas", "tarjeta-cuotas"},
      {"¿cómo cargo las cuotas de la tarjeta?", "tarjeta-cuotas"},
      {"consumos en dolares del resumen", "tipo-de-cambio"},
      {"¿cómo cargo que compré dólares?", "transferencia"},
      {"pasar plata de una cuenta a otra", "transferencia"},
      {"le quiero poner contraseña a mis ahorros", "caja-fuerte-pin"},
      {"encontre un bug", "reportar"},
      {"anda en el celular?", "requisitos"},
      {"la pantalla queda en blanco", "no-abre"},
      {"es gratis?", "es-gratis"},
      {"borrar todo y empezar de cero", "borrar-todo"},
      {"que version tengo", "version-app"},
      {"imprimir el calendario", "calendario-exportar"},
      {"quiero hablar con una persona", "hablar-persona"},
      {"la letra se ve muy chica", "apariencia"},
      {"necesito registrarme con usuario?", "cuenta-usuario"},
  };
  for (const auto& c : casos) {
    auto m = preguntar(indice(), c.pregunta);
    // Stops the whole test, not just this row, because m[1] is read next and must exist.
    ASSERT_GE(m.size(), 2u) << c.pregunta;
    EXPECT_EQ(tipo(m[1]), "respuesta") << c.pregunta;
    // The entry is read only from a real answer. at() throws on a missing key, which would end the
    // loop; this way a doubtful reply fails once, with its question, and the remaining rows are
    // still tried.
    if (tipo(m[1]) == "respuesta") {
      EXPECT_EQ(s(m[1].at("entrada")), c.entrada) << c.pregunta;
    }
  }
}

// Pins the size and the fixed lists of the shipped base, so adding or removing an entry means
// updating the counts here too: 71 appears three times and the entries without a destination are
// counted apart.
TEST(Asistente, LaBaseEnviadaCumpleSusReglas) {
  const auto& b = base();
  EXPECT_EQ(b.entradas.size(), 71u);
  EXPECT_TRUE(b.web.empty());
  EXPECT_TRUE(b.correo.empty());
  // The order counts as well: these ids are shown as chips in this same sequence when nothing
  // matches.
  EXPECT_EQ(b.destacadas, (std::vector<std::string>{"empezar", "cargar-gasto", "importar-pdf", "datos-backup", "privacidad"}));
  std::set<std::string> ids;
  int conBoton = 0;
  for (const auto& e : b.entradas) {
    ids.insert(e.id);
    // The destination is optional. Where there is one, its view must be known to the program, or
    // the button would have nowhere to lead.
    if (e.destino) {
      ++conBoton;
      EXPECT_TRUE(vistaConocida(e.destino->at("view").as_string())) << e.id;
    }
  }
  // The set drops repeated ids, so reaching 71 again, the number of entries, proves that no id is
  // used twice.
  EXPECT_EQ(ids.size(), 71u);
  // Gives 61 destinations, which means exactly ten entries without one. Counting destinations
  // counts the buttons too, since the reader refuses a destination without a button text, as the
  // test below shows.
  EXPECT_EQ(conBoton, 71 - 10);
}

// Each case takes the good base, breaks one thing and expects leerBase to refuse it with a text
// that contains the given reason. The whole message is not compared, so its wording may change
// around those words.
TEST(Asistente, UnaBaseRotaSeRechazaDiciendoPorQue) {
  // Reads the JSON from the source tree, not the embedded copy, and parses it again on each call.
  // The return type is deduced without a reference, so the caller owns the object and can damage
  // it freely. If the file cannot be opened the text is empty and the parse throws.
  auto leerArchivo = [] {
    std::ifstream f(std::string(COFRELIA_FUENTES) + "/assets/asistente/base.json");
    std::stringstream s;
    s << f.rdbuf();
    return json::parse(s.str()).as_object();
  };
  struct Caso {
    const char* nombre;
    // Edits the parsed base in place before it is turned back into text.
    std::function<void(json::object&)> romper;
    const char* motivo;
  };
  // The explicit reference in the return type matters: without it the lambda would return a copy,
  // the edits would be lost and the base would reach leerBase intact.
  auto entrada = [](json::object& b, std::size_t i) -> json::object& { return b["entradas"].as_array()[i].as_object(); };
  // The reasons tell apart errors that look alike. Tab "datos" is refused under "mi-mes" as
  // belonging elsewhere, while tab "otra" is refused as unknown. Two synonyms fall below the 6 to
  // 16 allowed, and the extra contact mark makes four where exactly three are required, so it
  // depends on the first entry having none of its own.
  const Caso casos[] = {
      {"id repetido", [&](json::object& b) { entrada(b, 1)["id"] = "empezar"; }, "repetido"},
      {"seguir a un id que no existe", [&](json::object& b) { entrada(b, 0)["seguir"] = json::array{"nada"}; }, "no existe"},
      {"vista desconocida", [&](json::object& b) { entrada(b, 0)["destino"] = json::object{{"view", "otra"}}; }, "vista conocida"},
      {"solapa de otra vista", [&](json::object& b) { entrada(b, 0)["destino"] = json::object{{"view", "mi-mes"}, {"stab", "datos"}}; }, "no es una solapa"},
      {"solapa desconocida", [&](json::object& b) { entrada(b, 0)["destino"] = json::object{{"view", "mi-mes"}, {"mtab", "otra"}}; }, "solapa desconocida"},
      {"pocos sinónimos", [&](json::object& b) { entrada(b, 0)["sinonimos"] = json::array{"a", "b"}; }, "6 a 16"},
      {"destino sin botón", [&](json::object& b) { entrada(b, 0)["cta"] = nullptr; }, "van juntos"},
      {"contacto en cuatro", [&](json::object& b) { entrada(b, 0)["contacto"] = true; }, "exactamente tres"},
      {"respuesta vacía", [&](json::object& b) { entrada(b, 0)["respuesta"] = json::array{}; }, "falta la respuesta"},
      {"sin entradas", [](json::object& b) { b.erase("entradas"); }, "faltan las entradas"},
  };
  for (const auto& c : casos) {
    // A fresh copy for every case, so one break never carries over into the next.
    auto b = leerArchivo();
    c.romper(b);
    auto r = leerBase(json::serialize(b));
    // Has to stop the test: if a broken base were accepted, std::get<std::string> in the next line
    // would throw instead of naming the case.
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.nombre;
    EXPECT_NE(std::get<std::string>(r).find(c.motivo), std::string::npos) << c.nombre << ": " << std::get<std::string>(r);
  }
  // Text that is not JSON at all is also answered with an error text, not with an exception.
  EXPECT_TRUE(std::holds_alternative<std::string>(leerBase("{no es json")));
  // The control for the whole table: the same file, unbroken but also serialised again, is
  // accepted. So the refusals come from the breaks and not from the round trip.
  EXPECT_TRUE(std::holds_alternative<Base>(leerBase(json::serialize(leerArchivo()))));
}

}  // namespace
}  // namespace cofrelia::asistente

namespace cofrelia::asistente {
namespace {

// Typing an entry's own question, as shown on its chip, answers that entry.
TEST(Asistente, CadaTituloEscritoLlevaASuEntrada) {
  // Walks the whole base, so a new entry is covered without touching this test. Its title must win
  // against the synonyms of all the others, and two entries with the same title could not both
  // pass.
  for (const auto& e : base().entradas) {
    auto m = preguntar(indice(), e.titulo);
    ASSERT_GE(m.size(), 2u) << e.id;
    // A reply that is not an answer is replaced by "(dudosa)", which then fails the comparison and
    // shows in the message why. It also avoids reading `entrada` from a message that may not have
    // it.
    EXPECT_EQ(s(m[1].at("tipo")) == "respuesta" ? s(m[1].at("entrada")) : "(dudosa)", e.id) << e.titulo;
  }
}

}  // namespace
}  // namespace cofrelia::asistente

namespace cofrelia::asistente {
namespace {

// Questions a household asks, typed as people type them (voseo, no accents,
// typos, a word cut short), each with the entry that answers it. The matcher
// stays a word overlap, so a few may miss; the table as a whole must not.
TEST(Asistente, PreguntasDeUnHogar) {
  struct Caso {
    const char* pregunta;
    const char* entrada;
  };
  // Many rows differ by little and mark borders between entries: money lent goes to deuda-sin-plan
  // and money owed to deuda; deleting an expense goes to editar-movimiento, but getting back one
  // deleted by mistake goes to backup-restaurar. When a synonym changes, check the rows on both
  // sides of such a border.
  const Caso casos[] = {
      {"cómo agrego una tarjeta de crédito", "cuentas"},
      {"como agrego mi tarjeta de credito", "cuentas"},
      {"quiero sumar la cuenta del banco galicia", "cuentas"},
      {"donde cargo la plata que tengo en efectivo", "cuentas"},
      {"tengo plata en mercadopago como la pongo", "cuentas"},
      {"como anoto lo que gaste en el super", "cargar-gasto"},
      {"cargue mal el monto de un gasto como lo cambio", "editar-movimiento"},
      {"como borro un gasto que cargue dos veces", "editar-movimiento"},
      {"borre un gasto sin querer, se puede recuperar?", "backup-restaurar"},
      {"elimine una cuenta por error como la recupero", "backup-restaurar"},
      {"como deshago lo que borre", "backup-restaurar"},
      {"como pago la tarjeta", "tarjeta-pagar"},
      {"ya pague la visa donde lo registro", "tarjeta-pagar"},
      {"pague el minimo de la tarjeta", "tarjeta-pagar"},
      {"como registro el pago del resumen de la master", "tarjeta-pagar"},
      {"donde pongo lo que cobre este mes", "ingreso-pago"},
      {"me depositaron el aguinaldo, como lo cargo", "ingreso-pago"},
      {"como cargo los gastos de mi esposa", "familia"},
      {"mi marido tambien gasta, como lo separo", "familia"},
      {"quiero ver cuanto gasta mi mujer", "familia"},
      {"agregar a mi pareja", "familia"},
      {"los gastos de los chicos", "familia"},
      {"como pongo a mis hijos en la app", "familia"},
      {"tengo dolares en una cuenta del banco", "monedas-varias"},
      {"tengo ahorros en dolares como los cargo", "monedas-varias"},
      {"tengo una cuenta en usd", "monedas-varias"},
      {"le preste plata a mi hermano", "deuda-sin-plan"},
      {"un amigo me debe plata", "deuda-sin-plan"},
      {"le debo plata a mi viejo", "deuda"},
      {"saque un prestamo en el banco a 24 cuotas", "deuda"},
      {"tengo una hipoteca", "deuda"},
      {"donde esta el archivo datos.qtr", "datos-backup"},
      {"donde se guarda el archivo con mis datos", "datos-backup"},
      {"que es la pantalla lo que viene", "proyeccion"},
      {"para que sirve mi mes", "mi-mes-vista"},
      {"que hay en la pantalla en que se me va", "categorias-gasto"},
      {"que es la caja fuerte", "ahorros"},
      {"como le pongo clave a la caja fuerte", "caja-fuerte-pin"},
      {"me olvide el pin", "caja-fuerte-pin"},
      {"quiero hacer una copia de mis datos", "backup-hacer"},
      {"como restauro una copia", "backup-restaurar"},
      {"tengo que apretar guardar?", "backup-auto"},
      {"se me apago la compu y perdi todo?", "backup-auto"},
      {"como paso mis datos a la notebook nueva", "cambiar-compu"},
      {"puedo guardar los datos en google drive", "datos-carpeta"},
      {"me sale que no pudo guardar", "no-guarda"},
      {"como exporto todo a excel", "exportar-excel"},
      {"tengo mis gastos en una planilla, los puedo subir", "importar-excel"},
      {"como subo el resumen de la tarjeta en pdf", "importar-pdf"},
      {"importe el pdf y no encontro ningun consumo", "tarjeta-no-encontro"},
      {"me equivoque al importar el resumen, como lo deshago", "tarjeta-borrar-resumen"},
      {"compre una heladera en 18 cuotas", "tarjeta-cuotas"},
      {"que significa sin facturar", "tarjeta-sin-facturar"},
      {"la compra en dolares de la tarjeta como la paso a pesos", "tipo-de-cambio"},
      {"el gimnasio lo pago todos los meses", "fijos"},
      {"como cargo el alquiler que pago todos los meses", "fijos"},
      {"tengo un gasto que pago cada 6 meses", "frecuencias"},
      {"quiero poner un limite para salidas", "presupuesto"},
      {"puedo poner presupuesto a la subcategoria", "presupuesto-sub"},
      {"quiero ahorrar para las vacaciones", "proyectos"},
      {"cuanto me sobra para ahorrar", "ahorrar"},
      {"no me alcanza para pagar la tarjeta", "refinanciar"},
      {"como cambio las categorias", "categorias-editar"},
      {"quiero agregar una categoria nueva", "categorias-editar"},
      {"por que me puso otra categoria", "categoria-auto"},
      {"tengo un depto y un auto, los cargo?", "bienes"},
      {"como cambio a modo oscuro", "apariencia"},
      {"la letra es muy chica", "apariencia"},
      {"la app no abre", "no-abre"},
      {"tiene publicidad?", "es-gratis"},
      {"cuanto sale la app", "es-gratis"},
      {"quiero borrar todo y arrancar de nuevo", "borrar-todo"},
      {"como la actualizo", "actualizar-app"},
      {"que version tengo instalada", "version-app"},
      {"puedo imprimir el mes", "imprimir-pdf"},
      {"quiero imprimir el calendario", "calendario-exportar"},
      {"necesito hablar con alguien", "hablar-persona"},
      {"encontre un error", "reportar"},
      {"por donde arranco", "empezar"},
      {"soy nueva en la app", "empezar"},
      {"tengo que cargar todos los meses anteriores?", "cargar-de-a-poco"},
      {"hay que crear usuario?", "cuenta-usuario"},
      {"anda en el celu?", "requisitos"},
      {"le puedo poner clave a mis ahorros", "caja-fuerte-pin"},
      {"que es el saldo total declarado, no me cuadra", "saldo-declarado"},
      {"que muestra el grafico dia a dia", "dia-a-dia"},
      {"como cambio la moneda principal a dolares", "moneda"},
      {"aparto plata para ahorro todos los meses", "apartar-ahorro"},
      {"que son las reglas aprendidas", "reglas-aprendidas"},
      {"que pasa si borro una tarjeta", "cuenta-borrar"},
      {"es seguro subir el pdf?", "tarjeta-seguro"},
      {"decime como pago la tarjeta", "tarjeta-pagar"},
      {"mostrame en que se me va la plata", "categorias-gasto"},
      {"podes leer el resumen de la visa?", "importar-pdf"},
      {"me podes decir donde estan mis datos", "datos-backup"},
      {"como ago un bakup", "backup-hacer"},
      {"nesecito restaurar el bakup de ayer", "backup-restaurar"},
      {"como cargo un gasto en dolares", "monedas-varias"},
      {"kiero cargar un prestamo", "deuda"},
      {"cuanto sale la aplicacion?", "es-gratis"},
      {"se puede usar en el cel?", "requisitos"},
      {"como pongo el modo oscuro", "apariencia"},
      {"agregá mi cuenta del banco", "cuentas"},
      {"tengo q cargar el sueldo", "ingreso-pago"},
      {"como separo los gastos de mi marido y los mios", "familia"},
      {"que es la cuota del resumen en dolares", "tipo-de-cambio"},
      {"como cargo la tarjta de credito nueva", "cuentas"},
      {"cobre unos honorarios, donde los anoto", "ingreso-pago"},
      {"donde anoto la nafta", "cargar-gasto"},
      {"como elimino un ingreso", "editar-movimiento"},
      {"como edito la fecha de un gasto", "editar-movimiento"},
      {"como cargo la luz y el gas que vienen cada dos meses", "frecuencias"},
      {"quiero bajar la plantilla de excel para llenarla", "importar-excel"},
      {"como cambio la carpeta donde se guardan los datos", "datos-carpeta"},
      {"mi saldo del banco no coincide con la app", "saldo-declarado"},
      {"como veo cuanto voy a gastar los proximos meses", "proyeccion"},
      {"cuanto de mi sueldo ya esta comprometido", "comprometido"},
      {"como anoto la compra del super con debito", "cargar-gasto"},
      {"donde veo lo que me queda para el resto del mes", "mi-mes-vista"},
      {"como borro una tarjeta que ya no uso", "cuenta-borrar"},
      {"se puede tener la plata en euros", "monedas-varias"},
      {"cobre en dolares, como lo cargo", "monedas-varias"},
      {"como cargo la cuota del colegio de los chicos que es todos los meses", "fijos"},
      {"tengo que pagar el auto en 36 cuotas al banco", "deuda"},
      {"cuanto gastamos en comida este mes", "categorias-gasto"},
      {"me quiero poner un tope para delivery", "presupuesto"},
      {"como guardo una copia en un pendrive", "backup-hacer"},
      {"cambie la notebook, como recupero todo", "cambiar-compu"},
      {"mis datos los ve alguien?", "privacidad"},
      {"el pdf del galicia no lo lee", "tarjeta-no-encontro"},
      {"quiero juntar para un auto", "proyectos"},
      {"como le cambio el nombre a una categoria", "categorias-editar"},
      {"no me deja guardar", "no-guarda"},
      {"la app me cobra algo?", "es-gratis"},
      {"puedo ver la app en ingles", "apariencia"},
      {"como empiezo a usar la app", "empezar"},
      {"quiero ver los gastos de cada uno de la casa", "familia"},
      {"donde cargo lo que pague con la tarjeta de debito", "cargar-gasto"},
      {"como anoto que mi hija gasto en ropa", "familia"},
      {"como pongo el sueldo de mi marido", "familia"},
      {"cuanta plata tengo en total", "saldo-declarado"},
      {"tengo 200 dolares en efectivo", "monedas-varias"},
      {"le preste plata a una amiga y me la devuelve en cuotas", "deuda-sin-plan"},
      {"borre una categoria sin querer", "backup-restaurar"},
      {"cuando vence la tarjeta", "tarjeta-pagar"},
      {"pague el total del resumen de la visa", "tarjeta-pagar"},
      {"como saco un gasto que no era", "editar-movimiento"},
      {"quiero ver cuanto gaste en el año", "proyeccion"},
      {"donde estan las cuotas que me quedan", "tarjeta-cuotas"},
      {"como anoto el plazo fijo", "ahorros"},
      {"se puede poner la app en ingles", "apariencia"},
      {"como paso todo a otra pc", "cambiar-compu"},
      {"tengo la app en dos compus", "cambiar-compu"},
      {"puedo usar la app sin internet", "requisitos"},
      {"quiero saber en que rubro gasto mas", "categorias-gasto"},
      {"como armo un presupuesto para el super", "presupuesto"},
      {"el resumen de la tarjeta vino con dolares", "tipo-de-cambio"},
      {"como anoto una transferencia que le hice a mi hermana", "cargar-gasto"},
      {"donde pongo el gasto de la farmacia", "cargar-gasto"},
      {"me pagaron un trabajo extra", "ingreso-pago"},
      {"como modifico una cuota que cargue mal", "editar-movimiento"},
      {"el internet lo pago todos los meses", "fijos"},
      {"pago el auto cada 3 meses", "frecuencias"},
      {"como hago para ver el mes que viene", "proyeccion"},
      {"quiero ver en que gaste mas este mes", "categorias-gasto"},
      {"como pongo un tope de gasto en salidas", "presupuesto"},
      {"mi cuenta de santander no aparece", "cuentas"},
      {"como cargo el resumen de la naranja", "importar-pdf"},
      {"la visa tiene consumos en dolares", "tipo-de-cambio"},
      {"compre un celular en 6 cuotas sin interes", "tarjeta-cuotas"},
      {"el banco me cobro intereses por pagar el minimo", "refinanciar"},
      {"tengo una deuda con la tarjeta", "refinanciar"},
      {"quiero guardar los datos en un pendrive", "backup-hacer"},
      {"como vuelvo a la copia de la semana pasada", "backup-restaurar"},
      {"mi mujer y yo queremos usar la misma app", "familia"},
      {"como agrego la moto", "bienes"},
      {"donde veo mi plazo fijo", "ahorros"},
  };
  int bien = 0, total = 0;
  // Misses are collected here and not reported one by one, because a single miss is no failure. If
  // the share falls too low, the final message lists them all with the entry expected and the one
  // given.
  std::string fallas;
  for (const auto& c : casos) {
    // Checks the table itself: an expected id that does not exist in the base would otherwise
    // count as an ordinary miss and hide within the tolerated share.
    ASSERT_NE(base().entrada(c.entrada), nullptr) << c.entrada;
    ++total;
    auto m = preguntar(indice(), c.pregunta);
    // The size is tested first, so m[1] is not read from a reply that is too short. Short and
    // doubtful replies both become "(dudosa)" and count as misses.
    const std::string dio = m.size() >= 2 && tipo(m[1]) == "respuesta" ? s(m[1].at("entrada")) : "(dudosa)";
    if (dio == c.entrada)
      ++bien;
    else
      fallas += std::string("\n  «") + c.pregunta + "»: esperaba " + c.entrada + ", respondió " + dio;
  }
  // Keeps the share below meaningful: a table cut down to a few easy rows would reach it without
  // proving much.
  EXPECT_GE(total, 60);
  // Nine in ten, written with products so that no integer division rounds the result. With 60
  // rows, 54 right pass (540 against 540) and 53 fail (530). The six questions repeated after it
  // are outside this allowance: each must land even when the share is met.
  EXPECT_GE(bien * 10, total * 9) << bien << " de " << total << " bien:" << fallas;
  // The wrong landings that made this table, each one exactly.
  for (auto [pregunta, entrada] : {std::pair{"cómo agrego una tarjeta de crédito", "cuentas"},
                                   {"como cargo los gastos de mi esposa", "familia"},
                                   {"tengo dolares en una cuenta del banco", "monedas-varias"},
                                   {"le preste plata a mi hermano", "deuda-sin-plan"},
                                   {"borre un gasto sin querer, se puede recuperar?", "backup-restaurar"},
                                   {"como pago la tarjeta", "tarjeta-pagar"}})
    EXPECT_EQ(s(preguntar(indice(), pregunta)[1].at("entrada")), entrada) << pregunta;
}

}  // namespace
}  // namespace cofrelia::asistente

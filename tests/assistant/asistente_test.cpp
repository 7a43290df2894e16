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

const Base& base() {
  static const Base b = [] {
    auto r = cargarBaseEmbebida();
    if (auto* e = std::get_if<std::string>(&r)) throw std::runtime_error(*e);
    return std::get<Base>(std::move(r));
  }();
  return b;
}
const Indice& indice() {
  static const Indice i = indexar(base());
  return i;
}
std::size_t pos(std::string_view id) {
  for (std::size_t i = 0; i < base().entradas.size(); ++i)
    if (base().entradas[i].id == id) return i;
  throw std::runtime_error("no existe " + std::string(id));
}
double puntaje(std::string_view pregunta, std::string_view id) {
  auto qn = norm(pregunta);
  return puntuar(indice().entradas[pos(id)], qn, toks(qn));
}
std::string s(const json::value& v) { return v.is_string() ? std::string(v.get_string()) : json::serialize(v); }
std::string tipo(const json::value& m) { return std::string(m.at("tipo").as_string()); }
std::vector<std::string> idsDeChips(const json::value& m) {
  std::vector<std::string> r;
  for (const auto& c : m.at("chips").as_array()) r.emplace_back(c.at("id").as_string());
  return r;
}

TEST(Asistente, NormalizaYSeparaPalabrasUtiles) {
  EXPECT_EQ(norm("  ¿Año?  Ñandú, ÜBER-app!! "), "ano nandu uber app");
  EXPECT_EQ(norm("línea\t\n2"), "linea 2");
  EXPECT_EQ(norm("💸€"), "");
  // One-letter words and stop words go; "cuanta" is not a stop word, "cuanto" is.
  EXPECT_EQ(toks("¿Cuánto gasté y cuánta plata me queda en la tarjeta X?"),
            (std::vector<std::string>{"gaste", "cuanta", "plata", "queda", "tarjeta"}));
}

TEST(Asistente, DeshacerUnCambio) {
  for (const char* q : {"¿cómo deshago un cambio?", "borré un movimiento sin querer", "ctrl z"}) {
    auto r = buscar(indice(), q);
    ASSERT_FALSE(r.empty()) << q;
    EXPECT_EQ(base().entradas[r[0].entrada].id, "deshacer-cambio") << q;
  }
}

TEST(Asistente, EjemplosTrabajados) {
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
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[0].puntaje, 3);
  EXPECT_EQ(r[1].puntaje, 3);
  m = preguntar(indice(), "no anda");
  EXPECT_EQ(s(m[1].at("entrada")), base().entradas[r[0].entrada].id);
  EXPECT_EQ(tipo(m.back()), "chips");
  EXPECT_EQ(s(m.back().at("titulo")), kTituloQuizas);
  EXPECT_EQ(idsDeChips(m.back()), (std::vector<std::string>{base().entradas[r[1].entrada].id}));

  // Only stop words, yet a synonym phrase inside the question still scores.
  EXPECT_TRUE(toks("como hago un backup") == std::vector<std::string>{"backup"});
  EXPECT_GE(puntaje("como hago un backup", "backup-hacer"), 6 + 3);
  EXPECT_EQ(preguntar(indice(), "como hago un backup")[1].at("entrada"), "backup-hacer");
}

TEST(Asistente, SinCoincidenciasOfreceLasDestacadasSinPrometerWebNiCorreo) {
  EXPECT_TRUE(buscar(indice(), "hola").empty());
  auto m = preguntar(indice(), "hola");
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(s(m[0].at("texto")), "hola");
  EXPECT_EQ(s(m[1].at("texto")), kNoEntendi);
  // The shipped base has no web site or mail: no help text about them, no
  // contact row; the featured questions end the answer.
  EXPECT_EQ(idsDeChips(m[2]), base().destacadas);
  // A weak match offers its first three results, then the other featured ones.
  auto debil = buscar(indice(), "presupuestos");  // only a shared prefix: 1.5 each
  ASSERT_FALSE(debil.empty());
  EXPECT_LT(debil[0].puntaje, kUmbral);
  m = preguntar(indice(), "presupuestos");
  EXPECT_EQ(s(m[1].at("texto")), kNoEntendi);
  EXPECT_LE(m[2].at("chips").as_array().size(), 3u);
  EXPECT_EQ(s(m.back().at("titulo")), kTituloDestacadas);
}

TEST(Asistente, ConWebYCorreoElDudosoTerminaConElContacto) {
  Base b = base();
  b.web = "http://ejemplo.test";
  b.correo = "ayuda@ejemplo.test";
  Indice ind = indexar(b);
  auto m = preguntar(ind, "hola");
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[2].at("chips").as_array().size(), 4u);
  EXPECT_EQ(s(m[3].at("texto")), b.masAyuda);
  EXPECT_EQ(s(m[4].at("web")), "https://ejemplo.test");
  EXPECT_EQ(s(m[4].at("correo")), "ayuda@ejemplo.test");
  // An entry with `contacto` shows the row after its answer.
  m = preguntar(ind, "x", "reportar");
  EXPECT_EQ(tipo(m[2]), "contacto");
}

TEST(Asistente, UnChipFuerzaSuEntradaYUnIdDesconocidoBusca) {
  auto m = preguntar(indice(), "¿Por dónde empiezo?", "datos-backup");
  EXPECT_EQ(s(m[0].at("texto")), "¿Por dónde empiezo?");
  EXPECT_EQ(s(m[1].at("entrada")), "datos-backup");
  EXPECT_EQ(s(m[1].at("boton").at("cta")), "Abrir Datos y backup");
  EXPECT_EQ(s(m[1].at("boton").at("destino").at("stab")), "datos");
  m = preguntar(indice(), "¿Por dónde empiezo?", "no-existe");
  EXPECT_EQ(s(m[1].at("entrada")), "empezar");
}

// Typed questions as people write them: voseo, no accents, misspellings.
TEST(Asistente, PreguntasEscritas) {
  struct Caso {
    const char* pregunta;
    const char* entrada;
  };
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
    ASSERT_GE(m.size(), 2u) << c.pregunta;
    EXPECT_EQ(tipo(m[1]), "respuesta") << c.pregunta;
    if (tipo(m[1]) == "respuesta") {
      EXPECT_EQ(s(m[1].at("entrada")), c.entrada) << c.pregunta;
    }
  }
}

TEST(Asistente, LaBaseEnviadaCumpleSusReglas) {
  const auto& b = base();
  EXPECT_EQ(b.entradas.size(), 71u);
  EXPECT_TRUE(b.web.empty());
  EXPECT_TRUE(b.correo.empty());
  EXPECT_EQ(b.destacadas, (std::vector<std::string>{"empezar", "cargar-gasto", "importar-pdf", "datos-backup", "privacidad"}));
  std::set<std::string> ids;
  int conBoton = 0;
  for (const auto& e : b.entradas) {
    ids.insert(e.id);
    if (e.destino) {
      ++conBoton;
      EXPECT_TRUE(vistaConocida(e.destino->at("view").as_string())) << e.id;
    }
  }
  EXPECT_EQ(ids.size(), 71u);
  EXPECT_EQ(conBoton, 71 - 10);
}

TEST(Asistente, UnaBaseRotaSeRechazaDiciendoPorQue) {
  auto leerArchivo = [] {
    std::ifstream f(std::string(COFRELIA_FUENTES) + "/assets/asistente/base.json");
    std::stringstream s;
    s << f.rdbuf();
    return json::parse(s.str()).as_object();
  };
  struct Caso {
    const char* nombre;
    std::function<void(json::object&)> romper;
    const char* motivo;
  };
  auto entrada = [](json::object& b, std::size_t i) -> json::object& { return b["entradas"].as_array()[i].as_object(); };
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
    auto b = leerArchivo();
    c.romper(b);
    auto r = leerBase(json::serialize(b));
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.nombre;
    EXPECT_NE(std::get<std::string>(r).find(c.motivo), std::string::npos) << c.nombre << ": " << std::get<std::string>(r);
  }
  EXPECT_TRUE(std::holds_alternative<std::string>(leerBase("{no es json")));
  EXPECT_TRUE(std::holds_alternative<Base>(leerBase(json::serialize(leerArchivo()))));
}

}  // namespace
}  // namespace cofrelia::asistente

namespace cofrelia::asistente {
namespace {

// Typing an entry's own question, as shown on its chip, answers that entry.
TEST(Asistente, CadaTituloEscritoLlevaASuEntrada) {
  for (const auto& e : base().entradas) {
    auto m = preguntar(indice(), e.titulo);
    ASSERT_GE(m.size(), 2u) << e.id;
    EXPECT_EQ(s(m[1].at("tipo")) == "respuesta" ? s(m[1].at("entrada")) : "(dudosa)", e.id) << e.titulo;
  }
}

}  // namespace
}  // namespace cofrelia::asistente

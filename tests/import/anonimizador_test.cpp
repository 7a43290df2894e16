// The anonymiser as a table of inputs, masked outputs and counters; the
// counters' summary; and the instruction text against its golden copy.
#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <sstream>

#include "app/import/anonimizador.h"
#include "app/import/prompt_ia.h"

namespace cofrelia::importacion {
namespace {

// Joins the counters as "key=count" in the order the container holds them, so the expected strings
// check that order as well as the values.
std::string contadores(const ContadoresAnon& c) {
  std::string r;
  for (const auto& [k, v] : c) r += (r.empty() ? "" : " ") + k + "=" + std::to_string(v);
  return r;
}

// A text, what it reads masked and the counters it leaves.
struct Caso {
  const char* nombre;
  const char* texto;
  const char* anon;
  // An empty string means no counter at all, not counters at zero.
  const char* contadores;
};

// Uses EXPECT rather than ASSERT, so one failing case does not hide the ones after it; the case
// name tells them apart.
void comprobar(std::span<const Caso> casos) {
  for (const Caso& c : casos) {
    auto r = anonimizarTexto(c.texto);
    EXPECT_EQ(r.textoAnon, c.anon) << c.nombre;
    EXPECT_EQ(contadores(r.contadores), c.contadores) << c.nombre;
  }
}

TEST(Anonimizador, Tabla) {
  // Many rows pin which rule wins where several could match. The eight digits inside 20-12345678-9
  // count as part of the CUIT and not as a document, and labels already put in, such as [EMAIL],
  // are not masked again as capital runs. YPF stays because three letters are too short for a run,
  // while SALDO ANTERIOR stays although it is long enough.
  const Caso casos[] = {
      {"nombre sin mayúsculas, CUIT exento, número y correo", "Juan Pérez CUIT 20-12345678-9 juan.perez@mail.com",
       "Juan Pérez CUIT [CUIT] [EMAIL]", "email=1 cuit=1"},
      {"tarjeta de cuatro grupos", "Tarjeta 4509 1234 5678 9012", "Tarjeta [NUMERO_TARJETA]", "tarjeta=1"},
      {"tarjeta 4-6-5", "Nro 3782 822463 10005 y 3782-822463-10005", "Nro [NUMERO_TARJETA] y [NUMERO_TARJETA]",
       "tarjeta=2"},
      {"CBU de 22 cifras", "CBU 0170099220000067797370", "CBU [NUMERO_CUENTA]", "numero_largo=1"},
      {"teléfonos", "Tel 11-1234-5678 o +54 9 11 1234-5678", "Tel [TELEFONO] o [TELEFONO]", "telefono=2"},
      {"fechas", "21/05/2026, 2026-05-21 y 21 Mayo 26", "[FECHA], [FECHA] y [FECHA]", "fecha=3"},
      {"importes", "$ 1.234,56 1,234.56 8152,09 81,800", "[IMPORTE] [IMPORTE] [IMPORTE] [IMPORTE]", "importe=4"},
      {"peso con cifra entera de cualquier largo", "Limite $1500 y $ 25000", "Limite [IMPORTE] y [IMPORTE]",
       "importe=2"},
      {"nueve cifras que quedan son una cuenta", "Cuenta 123456789", "Cuenta [NUMERO_CUENTA]", "numero_largo=1"},
      {"documento; seis cifras quedan", "12345678 y 123456", "[DOCUMENTO] y 123456", "documento=1"},
      {"corridas de mayúsculas", "SALDO ANTERIOR; PAGO MÍNIMO; CLUB MUNI; YPF",
       "SALDO ANTERIOR; [COMERCIO_O_NOMBRE]; [COMERCIO_O_NOMBRE]; YPF", "comercio_o_nombre=2"},
      {"una corrida sigue en la línea siguiente", "JUAN\nPEREZ", "[COMERCIO_O_NOMBRE]", "comercio_o_nombre=1"},
      {"las etiquetas quedan y no se cuentan", "Contacto: ana@x.com, 11-1234-5678, 12345678",
       "Contacto: [EMAIL], [TELEFONO], [DOCUMENTO]", "email=1 telefono=1 documento=1"},
      {"sin nada que tapar", "hola, nada por acá", "hola, nada por acá", ""},
      {"vacío", "", "", ""},
  };
  comprobar(casos);
}

// What the panel promises for the statements the general reader takes:
// dotted account numbers whole, and every date shape it reads.
TEST(Anonimizador, CuentasConPuntosYFechasDeTodasLasFormas) {
  const Caso casos[] = {
      {"cuenta en grupos con puntos", "CTA 203.114.008877.4.002 y 4.002.114.008877",
       "CTA [NUMERO_CUENTA] y [NUMERO_CUENTA]", "numero_largo=2"},
      {"un importe con puntos sigue siendo importe", "1.234.567.890,12", "[IMPORTE]", "importe=1"},
      {"pocas cifras con puntos no son cuenta", "Ref 12.345.678", "Ref [IMPORTE]", "importe=1"},
      {"fechas con punto y guiones de todo tipo",
       "14.03.25 02\u201112\u201124 10\u221212\u221224 03\u201305\u201326",
       "[FECHA] [FECHA] [FECHA] [FECHA]", "fecha=4"},
      {"meses en ingles, con guiones y cortados",
       "14-Mar-25 14\u2212Mar\u221225 20-Apr-25 05 Diciem. 24 01 Aug 2025 12 Dec 26",
       "[FECHA] [FECHA] [FECHA] [FECHA] [FECHA] [FECHA]", "fecha=6"},
      {"año primero", "25 Agosto 02", "[FECHA]", "fecha=1"},
  };
  comprobar(casos);
}

TEST(Anonimizador, UnaCorridaLargaSeCortaEn82Caracteres) {
  std::string capital(200, 'A');
  auto r = anonimizarTexto(capital + " FINAL");
  // No run of 4 to 82 characters ends at a word boundary inside 200 letters;
  // only "FINAL" after them qualifies.
  EXPECT_EQ(r.textoAnon, capital + " [COMERCIO_O_NOMBRE]");
  std::string palabras;
  // Thirty words make 150 characters. Sixteen words take 79 and a seventeenth would need 84, over
  // the limit of 82, so the first run stops there; the other fourteen form the second run, hence a
  // count of 2.
  for (int i = 0; i < 30; ++i) palabras += "JUAN ";
  auto p = anonimizarTexto(palabras);
  EXPECT_EQ(p.contadores, (ContadoresAnon{{"comercio_o_nombre", 2}}));
}

TEST(Anonimizador, UTF8InvalidoSaleValido) {
  // C3 starts a two-byte sequence that the space cuts short, and FF is never valid in UTF-8. Each
  // comes out as one U+FFFD, and the text around them is still masked.
  auto r = anonimizarTexto(std::string("ABCD \xC3 12345678 \xFF"));
  EXPECT_EQ(r.textoAnon, "[COMERCIO_O_NOMBRE] \xEF\xBF\xBD [DOCUMENTO] \xEF\xBF\xBD");
}

TEST(ContadoresAnon, OrdenYEmpates) {
  // Larger counts come first. Tied keys come out in the order given, which here is also
  // alphabetical. A key with no label of its own, such as "otro", is shown as it is.
  auto f = formatearContadoresAnon({{"email", 1}, {"cuit", 2}, {"fecha", 2}, {"importe", 1}, {"otro", 3}});
  EXPECT_EQ(f.total, 9);
  EXPECT_EQ(f.lineas, (std::vector<std::string>{"3 otro", "2 CUIT/CUIL", "2 fechas", "1 correos electrónicos",
                                                "1 importes"}));
}

TEST(ContadoresAnon, Resumenes) {
  // The title's singular or plural follows the total count, while the labels in the detail stay
  // plural even for 1.
  auto uno = resumenAnonimizado({{"documento", 1}});
  EXPECT_EQ(uno.titulo.plano(), "🔒 Reemplazamos 1 dato sensible antes de que salga del equipo:");
  EXPECT_EQ(uno.detalle, "1 documentos / DNI");
  // Two kinds found once each add up to 2, so the title turns plural.
  auto dos = resumenAnonimizado({{"email", 1}, {"fecha", 1}});
  EXPECT_EQ(dos.titulo.plano(), "🔒 Reemplazamos 2 datos sensibles antes de que salga del equipo:");
  EXPECT_EQ(dos.detalle, "1 correos electrónicos · 1 fechas");
  // With no counters the title becomes a warning to check the text by hand, and vacio tells the
  // caller so.
  auto cero = resumenAnonimizado({});
  EXPECT_TRUE(cero.vacio);
  EXPECT_EQ(cero.titulo.plano(),
            "⚠️ No detectamos datos sensibles para anonimizar. Revisá el texto de abajo con atención antes de "
            "copiarlo — puede ser un PDF con formato no estándar.");
}

TEST(ImpPrompt, TextoDorado) {
  std::ifstream f(std::string(COFRELIA_FUENTES) + "/tests/import/imp_prompt.txt", std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  std::string dorado = ss.str();
  // A file that cannot be opened gives an empty string; stopping here keeps back() from being
  // called on it.
  ASSERT_FALSE(dorado.empty());
  // Drops a single final line feed, which the text file may have and the constant does not; any
  // other difference fails the comparison.
  if (dorado.back() == '\n') dorado.pop_back();
  EXPECT_EQ(std::string(IMP_PROMPT), dorado);
  EXPECT_EQ(textoParaIA("X"), dorado + "\n\n--- TEXTO ANONIMIZADO DEL DOCUMENTO ---\nX");
  // parse throws on malformed JSON, which also fails the test, so the template must be well formed
  // and have an object at its root.
  EXPECT_TRUE(boost::json::parse(std::string(PLANTILLA_ESQUELETO)).is_object());
}

}  // namespace
}  // namespace cofrelia::importacion

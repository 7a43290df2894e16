// The workbook writer and the bounded reader: what one writes the other reads
// back, every cell kind other programs write, and the hostile files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "app/exchange/xlsx_escritor.h"
#include "app/exchange/xlsx_lector.h"
#include "zip_crudo.h"

namespace cofrelia::intercambio {
namespace {

using pruebas::EntradaZip;
using pruebas::libroMinimo;
using pruebas::zipCrudo;

const std::string kNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The rows go in as they are, with no escaping, so a test can write whatever cell markup it needs.
std::string hojaXml(const std::string& filas) {
  return "<?xml version=\"1.0\"?><worksheet xmlns=\"" + kNs + "\"><sheetData>" + filas + "</sheetData></worksheet>";
}

TEST(Xlsx, LoQueEscribeElEscritorVuelveIgual) {
  LibroXlsx libro(true);
  libro.propiedades("Cofrelia", 1'760'000'000);
  EstiloCelda negrita;
  negrita.negrita = true;
  auto& h = libro.hoja("Movimientos");
  h.ancho(0, 12);
  h.texto(0, 0, "Fecha", &negrita);
  h.texto(0, 1, "Monto", &negrita);
  // Text that begins with "=" must come back as text; written as a formula, a spreadsheet would
  // run it.
  h.texto(1, 0, "=HYPERLINK(\"http://x\",\"y\")");
  h.numero(1, 1, 1234.5);
  // Control characters and the two non-characters XML forbids go; U+FFFD stays.
  h.texto(2, 0, std::string("a\x01" "b\tc\nd\re\x7f", 10) + "\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD" "f");
  // A cell has no way to hold NaN or an infinity as a number, so the writer stores 0 and the cell
  // stays numeric.
  h.numero(2, 1, std::numeric_limits<double>::quiet_NaN());
  h.texto(3, 0, std::string(40000, 'x'));
  h.numero(3, 1, -std::numeric_limits<double>::infinity());
  // In this format _x0041_ inside a text stands for the letter A. The writer has to escape such a
  // sequence for it to survive the reading; the three-digit and capital X forms need nothing.
  h.texto(4, 0, "_x0041_ y _x00e9_ quedan; _x004_ y _X0041_ no son escapes");
  libro.hoja("Otra");
  const std::string bytes = libro.bytes();

  LectorXlsx lector(bytes);
  ASSERT_EQ(lector.hojas(), (std::vector<std::string>{"Movimientos", "Otra"}));
  auto hoja = lector.hoja(0);
  ASSERT_EQ(hoja.filas.size(), 5u);
  EXPECT_EQ(hoja.filas[4].celda(0)->texto, "_x0041_ y _x00e9_ quedan; _x004_ y _X0041_ no son escapes");
  EXPECT_EQ(hoja.filas[0].celda(0)->texto, "Fecha");
  const Celda* formula = hoja.filas[1].celda(0);
  EXPECT_EQ(formula->tipo, Celda::Tipo::texto);
  EXPECT_EQ(formula->texto, "=HYPERLINK(\"http://x\",\"y\")");
  EXPECT_EQ(hoja.filas[1].celda(1)->numero, 1234.5);
  // Of the control characters only the tab and the line break remain: \x01, the carriage return
  // and \x7f are gone, as are U+FFFE and U+FFFF.
  EXPECT_EQ(hoja.filas[2].celda(0)->texto, "ab\tc\nde\xEF\xBF\xBD" "f");
  EXPECT_EQ(hoja.filas[2].celda(1)->tipo, Celda::Tipo::numero);
  EXPECT_EQ(hoja.filas[2].celda(1)->numero, 0);
  // The 40000 characters are cut to the limit of a cell.
  EXPECT_EQ(hoja.filas[3].celda(0)->texto.size(), kMaxTextoCelda);
  EXPECT_EQ(hoja.filas[3].celda(1)->numero, 0);
  // A sheet with nothing written is still listed and reads as no rows.
  EXPECT_TRUE(lector.hoja(1).filas.empty());
  EXPECT_NE(lector.parte("docProps/core.xml").find("Cofrelia"), std::string::npos);
}

TEST(Xlsx, LeeCadaClaseDeCeldaDeOtrosProgramas) {
  // The second string is split into two runs that join as "Rico", and its phonetic text is left
  // out. In the third, _x005F_ is an escaped underscore, so what follows it stays literal: the
  // result ends in "_x0041_" and is not decoded a second time into "A".
  const std::string compartidas =
      "<sst xmlns=\"" + kNs + "\"><si><t>Hola</t></si>"
      "<si><r><t>Ri</t></r><r><rPr><b/></rPr><t>co</t></r><rPh><t>x</t></rPh></si>"
      "<si><t>a_x000D_b_x005F_x0041_</t></si></sst>";
  // A cell's s is a position in cellXfs, which leads to a numFmtId: 1 gives 14, 2 gives the custom
  // dd/mm/yyyy and 3 a number format whose [Red] contains a "d" without being a date.
  const std::string estilos =
      "<styleSheet xmlns=\"" + kNs + "\"><numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
      "<numFmt numFmtId=\"165\" formatCode=\"#,##0;[Red]\\-#,##0\"/></numFmts>"
      "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/></cellXfs></styleSheet>";
  // Row 2 is left out and the columns jump from E to AA, so positions have to come from the r
  // attributes and not from counting elements.
  const std::string filas =
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c></row>"
      "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c>"
      "<c r=\"B3\" t=\"b\"><v>1</v></c><c r=\"C3\"><f>1+1</f><v>2</v></c><c r=\"D3\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>ab</v></c>"
      "<c r=\"E3\" t=\"e\"><v>#N/A</v></c><c r=\"AA3\" s=\"1\"><v>46174</v></c><c r=\"AB3\" s=\"2\"><v>46174.5</v></c>"
      "<c r=\"AC3\" s=\"3\"><v>-5</v></c><c r=\"AD3\"/></row>";
  for (bool s1904 : {false, true}) {
    LectorXlsx lector(libroMinimo("Hoja", hojaXml(filas), compartidas, estilos, s1904));
    auto h = lector.hoja(0);
    // The missing row 2 is not filled in: the second entry is the one numbered 3.
    ASSERT_EQ(h.filas.size(), 2u);
    EXPECT_EQ(h.filas[0].celda(0)->texto, "Hola");
    EXPECT_EQ(h.filas[0].celda(1)->texto, "Rico");
    EXPECT_EQ(h.filas[0].celda(2)->texto, "a\rb_x0041_");
    const auto& f = h.filas[1];
    EXPECT_EQ(f.numero, 3u);
    EXPECT_EQ(f.celda(0)->texto, "inline");
    EXPECT_TRUE(f.celda(1)->booleano);
    // A formula gives its stored result; nothing is calculated.
    EXPECT_EQ(f.celda(2)->numero, 2);
    EXPECT_EQ(f.celda(3)->texto, "ab");
    EXPECT_EQ(f.celda(4)->tipo, Celda::Tipo::error);
    // AA is column 26 counting from 0, although its cell is the sixth in the row. The check stops
    // the test before a null pointer is used.
    ASSERT_NE(f.celda(26), nullptr);
    EXPECT_TRUE(f.celda(26)->fecha);
    EXPECT_TRUE(f.celda(27)->fecha);
    EXPECT_FALSE(f.celda(28)->fecha);
    // AD3 is present but has no value, and reads the same as a cell that is not there.
    EXPECT_EQ(f.celda(29), nullptr);
    // The 1904 system starts 1462 days later, so the same serial 46174 lands on 2030-06-02.
    EXPECT_EQ(fechaDeSerial(f.celda(26)->numero, lector.fecha1904()).substr(0, 10),
              s1904 ? "2030-06-02" : "2026-06-01");
  }
  // The fraction is the part of the day: .5 is noon.
  EXPECT_EQ(fechaDeSerial(46174.5, false), "2026-06-01T12:00:00.000Z");
  EXPECT_EQ(fechaDeSerial(44712, true), "2026-06-01T00:00:00.000Z");
  // The 1900 system counts a 29 February 1900 that never existed, as serial 60. That is why 59 and
  // 61 are two apart yet fall on consecutive days.
  EXPECT_EQ(fechaDeSerial(59, false).substr(0, 10), "1900-02-28");
  EXPECT_EQ(fechaDeSerial(61, false).substr(0, 10), "1900-03-01");
}

TEST(Xlsx, FormatosDeFecha) {
  struct Caso { int id; const char* codigo; bool fecha; };
  // Built-in ids such as 14 and 22 are decided without any code; for 164 the code decides. Letters
  // inside quotes or in a colour do not count, so "días" and [Red] are not dates, while a locale
  // prefix is skipped and the elapsed hours of [h] do count.
  for (const Caso& c : std::vector<Caso>{{14, "", true}, {22, "", true}, {3, "#,##0", false}, {164, "d/m/yy", true},
                                        {164, "[$-409]mmmm yyyy", true}, {164, "\"días\" 0", false},
                                        {164, "#,##0 [Red]", false}, {164, "[h]:mm", true}, {164, "0.00E+00", false},
                                        {49, "@", false}})
    EXPECT_EQ(esFormatoFecha(c.id, c.codigo), c.fecha) << c.id << " " << c.codigo;
}

// Gives the reason for a refusal, or an empty string if the workbook was read. Sheets are read one
// by one because some refusals appear only then. Only ErrorPlanilla is caught: an exception of
// another type fails the test.
std::string mensaje(const std::string& bytes, bool leerHojas = true) {
  try {
    LectorXlsx l(bytes);
    if (leerHojas)
      for (std::size_t i = 0; i < l.hojas().size(); ++i) l.hoja(i);
    return "";
  } catch (const ErrorPlanilla& e) {
    return e.what();
  }
}

TEST(Xlsx, ArchivosHostilesSeRechazanConSuMotivo) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 g(7);
  std::string azar(5000, '\0');
  for (auto& c : azar) c = static_cast<char>(g());
  std::string xls = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(3000, '\0');
  const std::string bueno = libroMinimo("Hoja", hojaXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"));
  // A sound zip, but of another format: it has no xl/workbook.xml.
  const std::string ods = zipCrudo({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
                                    {"content.xml", "<office:document-content/>"}});
  // 120 MB of zeros that declare 1 KB.
  const std::string bomba = libroMinimo("Hoja", hojaXml(std::string(120u << 20, ' ')));
  // The spaces compress to very little and the header declares 1024 bytes, so the limit has to
  // hold against what is really unpacked.
  std::string bombaMentirosa = zipCrudo({{"xl/workbook.xml", std::string(120u << 20, ' '), true, 1024}});
  std::string millon;
  millon.reserve(40u << 20);
  for (int i = 1; i <= 200002; ++i) millon += "<row r=\"" + std::to_string(i) + "\"><c><v>1</v></c></row>";
  // The entities would expand to just 40 characters: the declaration itself is refused, whatever
  // its size.
  const std::string doctype =
      "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
      "<worksheet xmlns=\"" + kNs + "\"><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData></worksheet>";
  const std::string doctypeLibro = zipCrudo({{"xl/workbook.xml", "<!DOCTYPE x [<!ENTITY a \"b\">]><workbook/>"}});

  // Messages are compared by their beginning. An empty one marks the case in which either of two
  // reasons is accepted.
  struct Caso { const char* nombre; std::string bytes; const char* empieza; };
  const std::vector<Caso> casos{
      {"bytes al azar", azar, "el archivo no es un libro .xlsx"},
      {"un .xls o un archivo con contraseña", xls, "el archivo no es un libro .xlsx"},
      {"un .ods", ods, "el archivo no es un libro .xlsx"},
      {"un zip cortado", bueno.substr(0, bueno.size() / 2), "el archivo .xlsx está dañado"},
      {"una parte que pasa los 100 MB", bomba, "la planilla ocupa demasiado"},
      {"tamaños declarados que mienten", bombaMentirosa, ""},
      {"más de 200.000 filas", libroMinimo("Grande", hojaXml(millon)), "la hoja «Grande» tiene más de 200.000 filas"},
      {"un DOCTYPE en una hoja", libroMinimo("Hoja", doctype), "la planilla trae una declaración DOCTYPE"},
      {"un DOCTYPE en el libro", doctypeLibro, "la planilla trae una declaración DOCTYPE"},
  };
  for (const auto& c : casos) {
    const std::string m = mensaje(c.bytes);
    if (std::string_view(c.empieza).empty()) {
      // Whichever the library notices first: the size or the damage; never a silent read.
      EXPECT_TRUE(m.starts_with("la planilla ocupa demasiado") || m.starts_with("el archivo .xlsx está dañado"))
          << c.nombre << ": " << m;
    } else {
      EXPECT_TRUE(m.starts_with(c.empieza)) << c.nombre << ": " << m;
    }
  }
  // The control: the whole workbook is accepted, so its cut half above was refused for the cut and
  // not for its content.
  EXPECT_EQ(mensaje(bueno), "");
}

}  // namespace
}  // namespace cofrelia::intercambio

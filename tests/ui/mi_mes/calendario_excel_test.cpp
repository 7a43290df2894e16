// The calendar's workbook read back: its sheet, the merged bold title, the
// headings' look, the week rows, the printed page, every movement of a day
// as literal text; and the flow that saves it and offers the folder.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "app/ui/mi_mes/exportar_calendario.h"
#include "exchange/entorno_planillas.h"

namespace cofrelia::pruebas {
namespace {

using intercambio::LectorXlsx;

// The look of a cell as the workbook's styles describe it.
struct Aspecto {
  bool negrita = false;
  // The strings hold each attribute as the XML writes it, so expectations compare "14" and not 14,
  // and an attribute that is absent reads as an empty string.
  std::string tamano, relleno, horizontal, vertical;
  bool envolver = false;
  bool bordesFinos = false;  // thin on all four sides
};

// Resolves a cell's style index the way a spreadsheet does: the index picks an xf record in
// cellXfs, and that record's own indices pick the font, the fill and the border.
class Estilos {
 public:
  // A constructor cannot use ASSERT_TRUE, which returns from the function, so a stylesheet that
  // does not parse is reported here and the test goes on.
  explicit Estilos(const std::string& xml) { EXPECT_TRUE(doc_.load_string(xml.c_str())); }
  Aspecto de(int s) const {
    const auto raiz = doc_.child("styleSheet");
    // Counts down over the children with that name: with i = 2 it passes over two and returns the
    // third, since the format's indices start at zero. Past the end it returns a null node, whose
    // attributes read as empty or zero instead of crashing.
    auto nth = [](pugi::xml_node padre, const char* hijo, int i) {
      for (auto n : padre.children(hijo))
        if (i-- == 0) return n;
      return pugi::xml_node();
    };
    const auto xf = nth(raiz.child("cellXfs"), "xf", s);
    Aspecto a;
    const auto fuente = nth(raiz.child("fonts"), "font", xf.attribute("fontId").as_int());
    // Bold has no value to compare here: the presence of the b element is what counts.
    a.negrita = bool(fuente.child("b"));
    a.tamano = fuente.child("sz").attribute("val").value();
    const auto relleno = nth(raiz.child("fills"), "fill", xf.attribute("fillId").as_int());
    // A solid fill keeps its visible colour in fgColor, written as alpha and then red, green and
    // blue.
    a.relleno = relleno.child("patternFill").child("fgColor").attribute("rgb").value();
    const auto borde = nth(raiz.child("borders"), "border", xf.attribute("borderId").as_int());
    // Starts true and is lowered by the first side that differs; a side with no style reads as ""
    // and so counts as not thin.
    a.bordesFinos = true;
    for (const char* lado : {"left", "right", "top", "bottom"})
      a.bordesFinos &= std::string(borde.child(lado).attribute("style").value()) == "thin";
    const auto al = xf.child("alignment");
    a.horizontal = al.attribute("horizontal").value();
    a.vertical = al.attribute("vertical").value();
    a.envolver = al.attribute("wrapText").as_bool();
    return a;
  }

 private:
  pugi::xml_document doc_;
};

// Runs the application on a fake host, scripted dialogs and a fixed clock, so a test can set what
// the outside answers and then look at what was asked of it. app is built from the other three
// members and must stay declared after them.
class CalendarioExcel : public ::testing::Test {
 protected:
  HostPlanillas host;
  DialogosGuion dialogos;
  modelo::RelojFijo reloj{2026, 3, 10};
  modelo::Aplicacion app{host, dialogos, reloj};

  // movimientos is a run of JSON objects joined by commas, without brackets; an empty string gives
  // an empty list. The records are cleared after loading, so a test sees only what its own calls
  // saved or announced.
  void cargar(const std::string& movimientos, const std::string& mes = "2026-03") {
    host.archivo = R"({"version":1,"onboardingVisto":true,"modeloVigente":"macro","migracionV063":true,)"
                   R"("mesActivo":")" + mes + R"(","monedas":[{"id":"ars","codigo":"ARS","nombre":"Peso","base":true}],)"
                   R"("movimientos":[)" + movimientos + "]}";
    app.cargar();
    host.llamadas.clear();
    host.guardados.clear();
    dialogos.avisos.clear();
  }
  // Serializing through the JSON library escapes quotes and control characters, so a concept may
  // hold any of them and the document still parses. The id joins the first 20 bytes of the concept
  // and the date: two movements equal in both would share it.
  static std::string mov(const std::string& concepto, const std::string& tipo, double monto, const std::string& fecha,
                         const std::string& mes = "2026-03", int cuotas = 1) {
    return json::serialize(json::object{{"id", "m-" + concepto.substr(0, 20) + fecha},
                                        {"tipo", tipo},
                                        {"concepto", concepto},
                                        {"monto", monto},
                                        {"fecha", fecha},
                                        {"mes", mes},
                                        {"cuotas", cuotas}});
  }
};

TEST_F(CalendarioExcel, ElLibroLeidoDeVueltaTieneHojaTituloDiasYSemanas) {
  // March 2026 starts on a Sunday. The 22nd has 8 movements (all of them go
  // in the cell); February's fridge falls due in March with its cuota.
  std::string movs = mov("Sueldo", "Ingreso", 1850000, "2026-03-02") + "," +
                     mov("<img src=x onerror=alert(1)>", "Gasto", 4321, "2026-03-09") + "," +
                     mov("=1+1", "Gasto", 10, "2026-03-09") + "," +
                     mov("Raro\x01 \xEF\xBF\xBF fin", "Gasto", 5, "2026-03-10") + "," +
                     mov("Heladera", "Gasto", 300000, "2026-02-15", "2026-02", 3) + "," +
                     mov("Sin fecha", "Gasto", 999, "");
  // Amounts go from 1000 to 8000, one distinct figure per movement, so a missing or misplaced line
  // shows up in the text of the 22nd.
  for (int i = 1; i <= 8; ++i) movs += "," + mov("Compra " + std::to_string(i), "Gasto", 1000.0 * i, "2026-03-22");
  cargar(movs);
  LectorXlsx l(ui::libroCalendario(app));
  // The sheet takes the month's name, and the exact list also rules out a second sheet.
  ASSERT_EQ(l.hojas(), std::vector<std::string>{"marzo 2026"});
  const auto filas = filasTexto(l.hoja(0), 7);
  // Six empty cells before Sunday the 1st plus 31 days make 37 cells, which need six rows of
  // seven.
  ASSERT_EQ(filas.size(), 8u);  // title, headings, six weeks
  EXPECT_EQ(filas[0][0], "Calendario marzo 2026");
  EXPECT_EQ(filas[1], (std::vector<std::string>{"Lun", "Mar", "Mié", "Jue", "Vie", "Sáb", "Dom"}));
  EXPECT_EQ(filas[2], (std::vector<std::string>{"", "", "", "", "", "", "1"}));
  // The 2nd is a Monday, so it opens the second week. A cell is the day number, then one line per
  // movement: concept, two spaces, signed amount.
  EXPECT_EQ(filas[3][0], "2\nSueldo  +$1.850.000");
  EXPECT_EQ(filas[4][0], "9\n<img src=x onerror=alert(1)>  \u2212$4.321\n=1+1  \u2212$10");
  // Both spaces that surrounded the removed character stay, hence the double space inside the
  // concept.
  EXPECT_EQ(filas[4][1], "10\nRaro  fin  \u2212$5");  // control and non-characters removed
  // 300.000 in 3 cuotas is 100.000 each; the purchase of 15 February has its second one on 15
  // March.
  EXPECT_EQ(filas[4][6], "15\nHeladera  \u2212$100.000");
  std::string dia22 = "22";
  for (int i = 1; i <= 8; ++i) dia22 += "\nCompra " + std::to_string(i) + "  \u2212$" + std::to_string(i) + ".000";
  EXPECT_EQ(filas[5][6], dia22);
  // After five full rows 35 of the 37 cells are used, so the 31st is the second cell of the last
  // row, a Tuesday.
  EXPECT_EQ(filas[7][1], "31");
  EXPECT_EQ(filas[7][2], "");
  // The movement without a date belongs to March but has no day, so it must not turn up in any
  // cell.
  for (const auto& f : filas)
    for (const auto& c : f) EXPECT_EQ(c.find("Sin fecha"), std::string::npos);
  // Every cell is a text cell: "=1+1" is no formula.
  for (const auto& f : l.hoja(0).filas)
    for (const auto& c : f.celdas) EXPECT_EQ(c.tipo, intercambio::Celda::Tipo::texto) << f.numero << ":" << c.col;

  // From here on the sheet's raw XML is checked, for the layout that the texts above do not show.
  pugi::xml_document hoja;
  ASSERT_TRUE(hoja.load_string(l.parte("xl/worksheets/sheet1.xml").c_str()));
  const auto ws = hoja.child("worksheet");
  EXPECT_FALSE(ws.find_node([](pugi::xml_node n) { return std::string(n.name()) == "f"; }));
  EXPECT_EQ(std::string(ws.child("mergeCells").child("mergeCell").attribute("ref").value()), "A1:G1");
  EXPECT_EQ(ws.child("sheetFormatPr").attribute("defaultRowHeight").as_double(), 16);
  int columnas = 0;
  for (auto c : ws.child("cols").children("col")) {
    EXPECT_NEAR(c.attribute("width").as_double(), 24.71, 0.01);  // 24 characters and the file's padding
    // One col element may cover a range of columns, so the spans are added: a single element from
    // 1 to 7 counts as seven.
    columnas += c.attribute("max").as_int() - c.attribute("min").as_int() + 1;
  }
  EXPECT_EQ(columnas, 7);
  const auto ps = ws.child("pageSetup");
  EXPECT_EQ(std::string(ps.attribute("orientation").value()), "landscape");
  EXPECT_EQ(ps.attribute("paperSize").as_int(), 9);  // A4
  // The format's default is 1, so an absent attribute passes and any other number fails. Neither
  // value has effect unless fitToPage, checked below, is on.
  EXPECT_EQ(ps.attribute("fitToWidth").as_int(1), 1);
  EXPECT_EQ(ps.attribute("fitToHeight").as_int(1), 1);
  EXPECT_TRUE(ws.child("sheetPr").child("pageSetUpPr").attribute("fitToPage").as_bool());

  const Estilos estilos(l.parte("xl/styles.xml"));
  // Indexed by reference ("A1") and by row number, both as the sheet writes them, starting at 1
  // and not at 0 like filas.
  std::map<std::string, pugi::xml_node> celdas;
  std::map<int, pugi::xml_node> filasXml;
  for (auto r : ws.child("sheetData").children("row")) {
    filasXml[r.attribute("r").as_int()] = r;
    for (auto c : r.children("c")) celdas[c.attribute("r").value()] = c;
  }
  const Aspecto titulo = estilos.de(celdas["A1"].attribute("s").as_int());
  EXPECT_TRUE(titulo.negrita);
  EXPECT_EQ(titulo.tamano, "14");
  for (const char* ref : {"A2", "D2", "G2"}) {
    const Aspecto a = estilos.de(celdas[ref].attribute("s").as_int());
    EXPECT_TRUE(a.negrita) << ref;
    EXPECT_EQ(a.horizontal, "center") << ref;
    EXPECT_EQ(a.relleno, "FFF3EFE6") << ref;
    EXPECT_TRUE(a.bordesFinos) << ref;
  }
  for (int r = 3; r <= 8; ++r) {
    EXPECT_EQ(filasXml[r].attribute("ht").as_double(), 90) << r;
    // Without customHeight a spreadsheet may take the height as automatic and recompute it from
    // the text.
    EXPECT_TRUE(filasXml[r].attribute("customHeight").as_bool()) << r;
  }
  for (const char* ref : {"A3", "G3", "B8", "G8"}) {  // empty cells too
    // Checked before the lookup because operator[] would insert a null node, which reads as style
    // 0 and hides that the cell is missing.
    ASSERT_TRUE(celdas.count(ref)) << ref;
    const Aspecto a = estilos.de(celdas[ref].attribute("s").as_int());
    EXPECT_EQ(a.vertical, "top") << ref;
    EXPECT_TRUE(a.envolver) << ref;
    EXPECT_TRUE(a.bordesFinos) << ref;
  }
}

TEST_F(CalendarioExcel, UnaSemanaPorFilaYUnaCeldaLargaSeCorta) {
  struct Caso {
    const char* mes;
    std::size_t semanas;
  };
  // February 2027 is 28 days from a Monday, 4 rows; April 2026 has 2 empty cells and 30 days, 32
  // cells in 5 rows; March 2026 needs 6.
  for (const Caso& c : {Caso{"2027-02", 4}, Caso{"2026-04", 5}, Caso{"2026-03", 6}}) {
    cargar("", c.mes);
    EXPECT_EQ(LectorXlsx(ui::libroCalendario(app)).hoja(0).filas.size(), 2 + c.semanas) << c.mes;
  }
  // A day whose movements add up to more than a cell holds is cut at the limit.
  cargar(mov(std::string(40000, 'x'), "Gasto", 1, "2026-03-03"));
  const auto filas = LectorXlsx(ui::libroCalendario(app)).hoja(0).filas;
  // Row 3 is the week of the 2nd and column 1, from zero, its Tuesday. The size must equal the
  // limit, not just stay under it; the letters are one byte each, so bytes and characters agree.
  EXPECT_EQ(filas[3].celda(1)->texto.size(), intercambio::kMaxTextoCelda);
  EXPECT_EQ(ui::nombreCalendario("2026-03"), "calendario-2026-03.xlsx");
}

TEST_F(CalendarioExcel, GuardaEnExportacionesYOfreceAbrirLaCarpeta) {
  cargar(mov("Pan", "Gasto", 10, "2026-03-04"));
  const std::string ruta = "/datos/Exportaciones/calendario-2026-03.xlsx";
  struct Caso {
    const char* nombre;
    bool abrir;
    const char* errorAbrir;
    std::vector<std::string> abiertas, avisos;
  };
  const Caso casos[] = {
      {"listo", false, "", {}, {}},
      {"abre la carpeta", true, "", {ruta}, {}},
      {"la carpeta no se abre", true, "No se pudo abrir la carpeta: x", {}, {"El archivo está en: " + ruta}},
  };
  for (const auto& c : casos) {
    // The three cases share one fixture, so the records of the previous case are emptied before
    // each.
    host.escritos.clear();
    host.abiertas.clear();
    dialogos.preguntas.clear();
    dialogos.avisos.clear();
    host.errorAbrir = c.errorAbrir;
    dialogos.responder(c.abrir);
    // Succeeds in all three cases: the file is already written when the question comes, so
    // declining or failing to open the folder does not undo the export.
    ASSERT_TRUE(ui::exportarCalExcel(app)) << c.nombre;
    ASSERT_EQ(host.escritos.count("Exportaciones/calendario-2026-03.xlsx"), 1u) << c.nombre;
    EXPECT_EQ(LectorXlsx(host.escritos.begin()->second).hojas(), std::vector<std::string>{"marzo 2026"});
    ASSERT_EQ(dialogos.preguntas.size(), 1u) << c.nombre;
    const auto& p = dialogos.preguntas[0];
    EXPECT_EQ(p.titulo, "✓ Calendario exportado");
    EXPECT_EQ(p.ok, "Abrir carpeta");
    EXPECT_EQ(p.cancel, "Listo");
    // The file is written under a relative name, while the dialog shows the full path.
    EXPECT_EQ(p.texto, "Guardé el calendario en:\n\n" + ruta + "\n\n¿Abro la carpeta?");
    EXPECT_EQ(host.abiertas, c.abiertas) << c.nombre;
    EXPECT_EQ(dialogos.avisos, c.avisos) << c.nombre;
  }
  EXPECT_TRUE(host.guardados.empty());  // the export only reads the document
}

TEST_F(CalendarioExcel, UnFalloSeAvisaYNoCambiaNada) {
  cargar(mov("Pan", "Gasto", 10, "2026-03-04"));
  const std::string antes = json::serialize(app.datos());
  for (const char* falla : {"error", "sin ruta"}) {
    // Two failures of the write: the host reports an error, or reports none but gives no path.
    // Both end in the same notice, without the host's own message.
    host.errorBytes = std::string(falla) == "error" ? "No se pudo guardar el archivo: disco lleno" : "";
    host.bytesSinRuta = std::string(falla) == "sin ruta";
    dialogos.avisos.clear();
    EXPECT_FALSE(ui::exportarCalExcel(app)) << falla;
    EXPECT_EQ(dialogos.avisos, std::vector<std::string>{"No pude generar el Excel del calendario."}) << falla;
  }
  EXPECT_TRUE(dialogos.preguntas.empty());
  EXPECT_TRUE(host.guardados.empty());
  EXPECT_EQ(json::serialize(app.datos()), antes);
  // A copy that could not read its data file exports nothing.
  host.errorBytes.clear();
  // The write works again, so the refusal below can come only from the failed load.
  host.bytesSinRuta = false;
  host.errorLeer = "No se pudo leer: E/S";
  app.cargar();
  // Drops whatever the load announced, so the single notice counted below is the export's.
  dialogos.avisos.clear();
  host.escritos.clear();
  EXPECT_FALSE(ui::exportarCalExcel(app));
  EXPECT_TRUE(host.escritos.empty());
  ASSERT_EQ(dialogos.avisos.size(), 1u);
  EXPECT_EQ(dialogos.avisos[0].rfind("⚠ No exporté el calendario:", 0), 0u) << dialogos.avisos[0];
}

}  // namespace
}  // namespace cofrelia::pruebas

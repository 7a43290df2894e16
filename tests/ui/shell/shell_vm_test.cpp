// The shell's view model: initials, visibility rules, month labels, cloud
// detection and the search.
#include <gtest/gtest.h>

#include "app/ui/shell/vm_shell.h"

namespace cofrelia::ui {
namespace {

// Throws on malformed JSON or when the top level is not an object, so a broken fixture fails its
// test at once.
json::object doc(const char* texto) { return json::parse(texto).as_object(); }

TEST(ShellIniciales, PalabrasCaracteresYMayusculas) {
  // Two or more words give the first letter of the first two, so "maría josé pérez" is MJ; a
  // single word gives its first two characters. Characters are whole code points, not bytes, as
  // the emoji and "ñ" show. A name made only of blanks, the non-breaking space included, gives the
  // dot.
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"ñandú", "ÑA"},        {"Ana López", "AL"},  {"  maría   josé  pérez ", "MJ"},
      {"", "·"},              {" \u00A0 ", "·"},    {"Yo", "YO"},
      {"é", "É"},             {"<b>", "<B"},        {"ümit özil", "ÜÖ"},
      {"😀 sol", "😀S"},
  };
  for (const auto& [nombre, esperado] : casos) EXPECT_EQ(inicialesSidebar(nombre), esperado) << nombre;
}

TEST(ShellVisibilidad, TarjetasFamiliaYGuia) {
  auto d = doc(R"({"cuentas":[{"type":"cuenta","name":"Efectivo"}],"titulares":[{"nombre":"Yo"}]})");
  EXPECT_FALSE(hayTarjetas(d));
  EXPECT_FALSE(hayVariosMiembros(d));
  EXPECT_EQ(guiaProgreso(d).hecho, 0);

  // The card is also an entry in cuentas, so this one addition both shows the cards section and
  // brings the list to the two accounts the guide counts.
  d["cuentas"].as_array().push_back(json::object{{"type", "tarjeta"}, {"name", "Visa"}});
  d["titulares"].as_array().push_back(json::object{{"nombre", "Ana"}});
  EXPECT_TRUE(hayTarjetas(d));
  EXPECT_TRUE(hayVariosMiembros(d));
  // Two accounts, and a family with two members.
  d["modoFamilia"] = "familia";
  EXPECT_EQ(guiaProgreso(d).hecho, 2);

  auto vm = vistaShell({d, "2026-05", "2026-05", "/home/ana/Documentos/Quintarra", true, false});
  EXPECT_TRUE(vm.at("entradas").at("tarjetas").as_bool());
  EXPECT_TRUE(vm.at("entradas").at("familia").as_bool());
  EXPECT_EQ(vm.at("guia").at("hecho").as_int64(), 2);
  EXPECT_TRUE(vm.at("guia").at("visible").as_bool());
  // The user shown is the first entry of titulares; adding Ana after it changes nothing here.
  EXPECT_EQ(vm.at("usuario").at("nombre"), "Yo");
  EXPECT_EQ(vm.at("usuario").at("iniciales"), "YO");
}

TEST(ShellVisibilidad, GuiaCompletaSeOcultaYAntesDeCargarDiceCargando) {
  // The empty objects are enough for their steps: the guide looks at how many accounts and
  // projects there are, not at what they contain.
  auto d = doc(R"({"cuentas":[{},{}],"modoFamilia":"solo","deudasResueltas":true,"proyectos":[{}],
    "titulares":[{"nombre":"Ana Paz"}],
    "movimientos":[{"tipo":"Ingreso","recurrente":true},{"tipo":"Gasto","recurrente":true},
                   {"tipo":"Gasto","recurrente":true},{"tipo":"Gasto","recurrente":true},
                   {"tipo":"Gasto","recurrente":false}]})");
  EXPECT_EQ(guiaProgreso(d).hecho, 6);
  auto vm = vistaShell({d, "2026-05", "2026-05", "", true, false});
  EXPECT_FALSE(vm.at("guia").at("visible").as_bool());
  EXPECT_EQ(vm.at("usuario").at("iniciales"), "AP");

  // Same document, with only the fifth field turned to false: the placeholder replaces the name
  // even though the data is already there.
  auto antes = vistaShell({d, "2026-05", "2026-05", "", false, false});
  EXPECT_EQ(antes.at("usuario").at("nombre"), "Cargando…");
  EXPECT_FALSE(antes.at("guia").at("visible").as_bool());
}

TEST(ShellMes, EtiquetasDelMes) {
  auto e = etiquetasMes("2026-05");
  EXPECT_EQ(e.largo, "Mayo 2026");
  EXPECT_EQ(e.minuscula, "mayo 2026");
  EXPECT_EQ(e.flujo, "mayo 2026 · 31 días");
  // 2028 is a leap year, so the day count has to come from the calendar and not from a fixed
  // table.
  EXPECT_EQ(etiquetasMes("2028-02").flujo, "febrero 2028 · 29 días");
}

TEST(ShellEstado, NubeSegunLaCarpeta) {
  EXPECT_EQ(detectarNube("C:/Users/ana/OneDrive/Documentos/Quintarra"), "OneDrive");
  // Both names appear in this path. OneDrive wins over Dropbox, and it is recognised in lower case
  // too.
  EXPECT_EQ(detectarNube("/home/ana/Dropbox/onedrive-copia"), "OneDrive");
  EXPECT_EQ(detectarNube("/home/ana/Dropbox/x"), "Dropbox");
  EXPECT_EQ(detectarNube("G:/DriveFS/x"), "Google Drive");
  EXPECT_EQ(detectarNube("/Users/ana/Library/Mobile Documents/x"), "iCloud");
  EXPECT_EQ(detectarNube("/home/ana/Documentos/Quintarra"), "");
  auto vm = vistaShell({json::object{}, "2026-05", "2026-05", "/Users/x/Google Drive/Q", true, false});
  EXPECT_EQ(vm.at("estado").at("texto"), "Sincroniza vía Google Drive");
  auto local = vistaShell({json::object{}, "2026-05", "2026-05", "", true, false});
  EXPECT_EQ(local.at("estado").at("texto"), "Local · sin internet");
  // With no cloud the field is null, while detectarNube itself returns an empty string.
  EXPECT_TRUE(local.at("estado").at("nube").is_null());
}

TEST(ShellBuscar, VistasYRegistrosSinMayusculasNiAcentos) {
  auto d = doc(R"({"categorias":[{"name":"Educación","icon":"🎓"}],
    "cuentas":[{"type":"tarjeta","name":"Visa Galicia"}],
    "monedas":[{"codigo":"EUR","nombre":"Euro"}],
    "movimientos":[{"concepto":"Colegio marzo","mes":"2026-03","fecha":"2026-03-10","tipo":"Gasto","monto":310000},
      {"concepto":"Colegio abril","mes":"2026-04","fecha":"2026-04-10","tipo":"Gasto","monto":310000,
       "monedaOrig":"USD","montoOrig":250.5}]})");
  auto r = buscarEnShell(d, "EDUCACION");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].at("tipo"), "categoria");
  EXPECT_EQ(r[0].at("titulo"), "Educación");

  auto m = buscarEnShell(d, "mone");
  // Other matches may follow, the euro record among them; what matters is that the view comes
  // first.
  ASSERT_GE(m.size(), 1u);
  EXPECT_EQ(m[0].at("vista"), "monedas");

  auto v = buscarEnShell(d, "visa");
  ASSERT_EQ(v.size(), 1u);
  // The account is of type tarjeta, so its result leads to the cards view.
  EXPECT_EQ(v[0].at("vista"), "tarjetas");

  // Latest first; each with its date and its amount, so repeated
  // descriptions tell themselves apart.
  auto mov = buscarEnShell(d, "colegio");
  ASSERT_EQ(mov.size(), 2u);
  EXPECT_EQ(mov[1].at("mes"), "2026-03");
  EXPECT_EQ(mov[1].at("sub"), "Marzo 2026 · Gasto");
  EXPECT_EQ(mov[1].at("fecha"), "10/03/2026");
  // The stored amount is positive; the minus sign comes with the expense.
  EXPECT_EQ(mov[1].at("monto"), "-€ 310.000");  // the only currency listed is the base
  // A movement with an original currency shows that amount, 250.5 as 250,50, and not the 310000
  // kept in monto.
  EXPECT_EQ(mov[0].at("monto"), "-USD 250,50");

  // A query of blanks finds nothing, instead of matching every record.
  EXPECT_TRUE(buscarEnShell(d, "   ").empty());
}

}  // namespace
}  // namespace cofrelia::ui

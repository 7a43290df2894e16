// Every label an answer quotes in «…» is one the interface really draws, on
// the screen the answer is about. The labels are read from the sources: the
// forms table and the page's forms, the navigation and settings (reachable
// from every screen), the answer's destination view and any view the same
// paragraph or step names. A quote "A › B" is a path: every part is checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/assistant/base_embebida.h"

namespace cofrelia::asistente {
namespace {

namespace fs = std::filesystem;
using Etiquetas = std::set<std::string>;

const fs::path kRaiz = COFRELIA_FUENTES;

std::string leer(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string recortar(std::string t) {
  const auto a = t.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return t.substr(a, t.find_last_not_of(" \t\r\n") - a + 1);
}

// The texts a source draws: its string literals ("…" and, in scripts, '…'),
// and in scripts the text between tags. Comment lines are skipped; so are the
// record nouns of the page's forms (`nombre: "Miembro"`), which name what a
// notice talks about, not a label on the screen.
void extraer(const fs::path& ruta, Etiquetas& out) {
  std::string s = leer(ruta);
  s = std::regex_replace(s, std::regex(R"((^|\n)[ \t]*//[^\n]*)"), "$1");
  const bool guion = ruta.extension() == ".js";
  // The headers of the forms table (id, titles, icon, record noun) are not
  // what a screen shows as a label either.
  s = std::regex_replace(s, std::regex(R"(DefinicionForm d\{[^;]*\};)"), "");
  const std::regex literal(guion ? R"re((nombre:\s*)?(?:"((?:[^"\\\n]|\\.)*)"|'((?:[^'\\\n]|\\.)*)'))re"
                                 : R"re(()"((?:[^"\\\n]|\\.)*)"())re");
  for (std::sregex_iterator i(s.begin(), s.end(), literal), fin; i != fin; ++i) {
    if ((*i)[1].matched && (*i)[1].length() > 0) continue;
    out.insert(recortar((*i)[2].matched ? (*i)[2].str() : (*i)[3].str()));
  }
  if (guion) {
    const std::regex entreTags(R"(>([^<>`${}]+)<)");
    for (std::sregex_iterator i(s.begin(), s.end(), entreTags), fin; i != fin; ++i) out.insert(recortar((*i)[1].str()));
  }
}

void extraerCarpeta(const fs::path& carpeta, std::string_view prefijo, Etiquetas& out) {
  if (!fs::is_directory(carpeta)) return;
  for (const auto& a : fs::directory_iterator(carpeta)) {
    const std::string nombre = a.path().filename().string();
    const auto ext = a.path().extension();
    if ((ext == ".js" || ext == ".cpp" || ext == ".h") && nombre.starts_with(prefijo)) extraer(a.path(), out);
  }
}

// Where each view draws: the page's view modules (by file prefix) and the
// core's view models (by folder).
struct FuentesVista {
  std::vector<std::string> modulos, carpetas;
};
const std::map<std::string, FuentesVista>& fuentesDeVistas() {
  static const std::map<std::string, FuentesVista> m{
      {"mi-mes", {{"mi_mes", "dia_a_dia", "calendario"}, {"mi_mes"}}},
      {"mis-meses", {{"lo_que_viene", "lqv_"}, {"lo_que_viene", "proyeccion"}}},
      {"ajustes", {{"ajustes", "categorias_ajustes"}, {"ajustes"}}},
      {"cuentas", {{"cuentas", "detalle_cuenta"}, {"cuentas"}}},
      {"tarjetas", {{"tarjetas"}, {"tarjetas"}}},
      {"plantillas", {{"fijos"}, {"fijos"}}},
      {"caja-fuerte", {{"caja_fuerte"}, {"caja_fuerte"}}},
      {"reglasimport", {{"reglasimport"}, {"importar"}}},
      {"importar", {{"importar"}, {"importar"}}},
      {"empeza-aca", {{"empeza_aca"}, {"guia"}}},
      {"categorias", {{"categorias"}, {"categorias", "presupuestos"}}},
      {"monedas", {{"monedas"}, {"monedas"}}},
      {"proyectos", {{"proyectos"}, {"proyectos"}}},
      {"activos", {{"activos"}, {}}},
      {"miembros", {{"miembros"}, {"miembros"}}},
      {"familia", {{"familia"}, {"familia"}}},
  };
  return m;
}

const Etiquetas& etiquetasDeVista(const std::string& vista) {
  static std::map<std::string, Etiquetas> cache;
  auto [it, nueva] = cache.try_emplace(vista);
  if (nueva) {
    const auto& f = fuentesDeVistas().at(vista);
    for (const auto& m : f.modulos) extraerCarpeta(kRaiz / "app/ui/web/vistas", m, it->second);
    for (const auto& c : f.carpetas) extraerCarpeta(kRaiz / "app/ui" / c, "", it->second);
  }
  return it->second;
}

// What every screen reaches: the sidebar and its actions, the start page,
// the forms (the table and the page's form), and the settings.
const Etiquetas& etiquetasComunes() {
  static const Etiquetas e = [] {
    Etiquetas r;
    for (const char* f : {"sidebar.js", "estado.js", "menus.js", "app.js", "formulario.js", "formularios_campos.js"})
      extraer(kRaiz / "app/ui/web" / f, r);
    extraerCarpeta(kRaiz / "app/ui/formularios", "", r);
    const auto& ajustes = etiquetasDeVista("ajustes");
    r.insert(ajustes.begin(), ajustes.end());
    return r;
  }();
  return e;
}

// Views as the navigation names them: a paragraph that names one is about it.
const std::map<std::string, std::string> kVistaPorNombre{
    {"Mi mes", "mi-mes"}, {"Lo que viene", "mis-meses"}, {"Tarjetas", "tarjetas"},
    {"Cuentas y tarjetas", "cuentas"}, {"Gastos e ingresos fijos", "plantillas"}, {"Importar resumen", "importar"},
    {"Reglas aprendidas", "reglasimport"}, {"Miembros de la familia", "miembros"}, {"Monedas", "monedas"},
    {"Bienes", "activos"}, {"Caja fuerte", "caja-fuerte"}, {"Proyectos", "proyectos"},
    {"En qué se me va", "categorias"}, {"Empezá acá", "empeza-aca"}, {"Familia", "familia"}};

// Quotes that are not labels: files and folders the program writes (each
// with the text its sources write it from) and examples of what a user types.
const std::map<std::string, std::string> kArchivos{
    {"Quintarra", "Quintarra"}, {"Backups", "Backups"}, {"Exportaciones", "Exportaciones"},
    {"datos.qtr", "datos.qtr"}, {"datos.bak", "datos.bak"}, {"--servir", "--servir"},
    {"cofrelia-backup-AAAA-MM-DD.qtr", "cofrelia-backup-"}, {"calendario-año-mes.xlsx", "calendario-"}};
const std::set<std::string> kEjemplos{"Súper", "Nafta", "Comida"};

std::vector<std::string> citas(std::string_view texto) {
  std::vector<std::string> r;
  const std::string_view abre = "«", cierra = "»";
  for (auto a = texto.find(abre); a != std::string_view::npos; a = texto.find(abre, a + 1)) {
    const auto b = texto.find(cierra, a);
    if (b == std::string_view::npos) break;
    r.emplace_back(texto.substr(a + abre.size(), b - a - abre.size()));
  }
  return r;
}

std::vector<std::string> partes(const std::string& cita) {
  std::vector<std::string> r;
  const std::string sep = "›";
  std::size_t a = 0;
  for (auto b = cita.find(sep); b != std::string::npos; a = b + sep.size(), b = cita.find(sep, a))
    r.push_back(recortar(cita.substr(a, b - a)));
  r.push_back(recortar(cita.substr(a)));
  return r;
}

// A label as drawn, or one that goes on with a note in brackets
// ("Cotización (cuánto vale 1 unidad…)" is quoted «Cotización»).
bool dibujada(const std::string& p, const std::vector<const Etiquetas*>& contexto) {
  for (const auto* e : contexto) {
    if (e->contains(p)) return true;
    for (auto it = e->lower_bound(p + " ("); it != e->end() && it->starts_with(p + " ("); ++it) return true;
  }
  return false;
}

TEST(EtiquetasDelAsistente, CadaCitaEsUnaEtiquetaDeSuPantalla) {
  auto r = cargarBaseEmbebida();
  ASSERT_TRUE(std::holds_alternative<Base>(r));
  const Base& base = std::get<Base>(r);
  // The reading finds the screens at all (a moved folder must not pass silently).
  ASSERT_TRUE(etiquetasComunes().contains("Crear"));
  ASSERT_TRUE(etiquetasDeVista("cuentas").contains("Nueva cuenta"));
  int revisadas = 0;
  for (const auto& e : base.entradas) {
    std::vector<std::string> bloques;
    for (const auto& b : e.respuesta) {
      if (b.is_string()) bloques.emplace_back(b.get_string());
      if (b.is_array())
        for (const auto& paso : b.get_array()) bloques.emplace_back(paso.as_string());
    }
    for (const auto& bloque : bloques) {
      std::vector<const Etiquetas*> contexto{&etiquetasComunes()};
      if (e.destino) contexto.push_back(&etiquetasDeVista(std::string(e.destino->at("view").as_string())));
      const auto lasCitas = citas(bloque);
      for (const auto& c : lasCitas)
        if (auto v = kVistaPorNombre.find(partes(c).front()); v != kVistaPorNombre.end())
          contexto.push_back(&etiquetasDeVista(v->second));
      for (const auto& c : lasCitas) {
        for (const auto& p : partes(c)) {
          ++revisadas;
          if (kEjemplos.contains(p) || kArchivos.contains(p)) continue;
          EXPECT_TRUE(dibujada(p, contexto)) << e.id << ": «" << p << "» no está en su pantalla — " << bloque;
        }
      }
    }
  }
  EXPECT_GT(revisadas, 100);
}

TEST(EtiquetasDelAsistente, LosArchivosCitadosSonLosQueEscribeElPrograma) {
  Etiquetas fuentes;
  for (const char* carpeta : {"host", "app/model", "app/exchange", "app/ui/mi_mes", "shells/programa"})
    extraerCarpeta(kRaiz / carpeta, "", fuentes);
  for (const auto& [cita, escrito] : kArchivos) {
    bool esta = false;
    for (const auto& f : fuentes) esta = esta || f.find(escrito) != std::string::npos;
    EXPECT_TRUE(esta) << "«" << cita << "»: ningún fuente escribe «" << escrito << "»";
  }
}

}  // namespace
}  // namespace cofrelia::asistente

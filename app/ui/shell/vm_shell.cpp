/*
 * Builds the JSON the shell draws from the document and the facts in EntradaShell, and searches
 * the document by text. Nothing here changes the document or keeps state between calls. Members
 * are read through lista and textoDe, which turn a missing or mistyped one into null or empty
 * text, so an incomplete document still gives a view. vistaShell puts together the small rules
 * defined before it; buscarEnShell works apart from it and fills its results in a fixed order:
 * views, the theme action, then records.
 */
#include "app/ui/shell/vm_shell.h"

#include <array>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <utility>
#include <vector>

#include "app/engines/transferencias.h"
#include "app/model/fechas.h"
#include "app/model/texto.h"
#include "app/ui/guia/vm_guia.h"

namespace cofrelia::ui {

namespace {

// The pointer looks into the document itself, so it holds only while the document stays unchanged.
const json::array* lista(const json::object& datos, std::string_view clave) {
  auto* v = datos.if_contains(clave);
  return v && v->is_array() ? &v->get_array() : nullptr;
}

std::string textoDe(const json::object& o, std::string_view clave) {
  auto* v = o.if_contains(clave);
  return v && v->is_string() ? std::string(v->get_string()) : std::string();
}

// Words of a name split at any Unicode blank, as code-point strings.
std::vector<icu::UnicodeString> palabras(std::string_view nombre) {
  auto u = icu::UnicodeString::fromUTF8(icu::StringPiece(nombre.data(), static_cast<int32_t>(nombre.size())));
  std::vector<icu::UnicodeString> res;
  icu::UnicodeString actual;
  for (int32_t i = 0; i < u.length();) {
    UChar32 c = u.char32At(i);
    if (u_isUWhiteSpace(c) || c == 0x00A0 || c == 0x202F) {
      // Runs of blanks add no empty word, so each word returned has at least one character for
      // primeros to take.
      if (!actual.isEmpty()) res.push_back(actual);
      actual.remove();
    } else {
      actual.append(c);
    }
    // Moves by a whole code point: one outside the basic plane takes two UTF-16 units, and a step
    // of one unit would land in its middle.
    i = u.moveIndex32(i, 1);
  }
  if (!actual.isEmpty()) res.push_back(actual);
  return res;
}

// Counts code points and stops at the end of a shorter text, so a one-letter name gives one
// initial. tempSubString shares the buffer of `s`, which must outlive the result.
icu::UnicodeString primeros(const icu::UnicodeString& s, int n) {
  int32_t fin = s.moveIndex32(0, n);
  return s.tempSubString(0, fin);
}

}  // namespace

std::string inicialesSidebar(std::string_view nombre) {
  auto ps = palabras(nombre);
  if (ps.empty()) return "·";
  icu::UnicodeString ini;
  // Only the first two words count: "Ana María López" gives "AM".
  if (ps.size() >= 2) {
    ini.append(primeros(ps[0], 1)).append(primeros(ps[1], 1));
  } else {
    ini = primeros(ps[0], 2);
  }
  std::string r;
  ini.toUTF8String(r);
  return modelo::mayusculas(r);
}

// A first member without a name gives empty text, not "Yo"; inicialesSidebar then answers "·".
std::string nombreUsuario(const json::object& datos) {
  auto* ts = lista(datos, "titulares");
  if (!ts || ts->empty() || !(*ts)[0].is_object()) return "Yo";
  return textoDe((*ts)[0].get_object(), "nombre");
}

// Looks for the service's folder name anywhere in the lower-cased path, so
// "/home/ana/Dropbox/casa" gives "Dropbox". If several names appear, the first test that matches
// wins.
std::string detectarNube(std::string_view ruta) {
  const std::string r = modelo::minusculas(ruta);
  auto tiene = [&](const char* s) { return r.find(s) != std::string::npos; };
  if (tiene("onedrive")) return "OneDrive";
  if (tiene("dropbox")) return "Dropbox";
  if (tiene("google drive") || tiene("googledrive") || tiene("drivefs")) return "Google Drive";
  if (tiene("icloud") || tiene("mobile documents")) return "iCloud";
  return {};
}

bool hayTarjetas(const json::object& datos) {
  if (auto* cs = lista(datos, "cuentas"))
    for (const auto& c : *cs)
      if (c.is_object() && textoDe(c.get_object(), "type") == "tarjeta") return true;
  return false;
}

bool hayVariosMiembros(const json::object& datos) {
  auto* ts = lista(datos, "titulares");
  return ts && ts->size() > 1;
}

EtiquetasMes etiquetasMes(std::string_view mes) {
  EtiquetasMes e;
  e.largo = modelo::fmtMesLargo(mes);
  e.minuscula = modelo::minusculas(e.largo);
  int dias = 0;
  // The index counts months, twelve to a year: 24316 / 12 is year 2026 and 24316 % 12 + 1 is month
  // 5, so the label says 31 days. A negative index, for a key that is no month, keeps 0 days.
  if (int i = modelo::indiceMes(mes); i >= 0) dias = modelo::diasDelMes(i / 12, i % 12 + 1);
  e.flujo = e.minuscula + " · " + std::to_string(dias) + " días";
  return e;
}

bool textSizeValido(std::string_view t) { return t == "compacto" || t == "normal" || t == "grande"; }

std::string textSizeDe(const json::object& datos) {
  auto t = textoDe(datos, "textSize");
  return textSizeValido(t) ? t : "normal";
}

json::object vistaShell(const EntradaShell& e) {
  const auto& d = e.datos;
  json::object r;
  r["cargado"] = e.cargado;
  r["mesActivo"] = e.mesActivo;
  r["mesActual"] = e.mesActual;
  auto et = etiquetasMes(e.mesActivo);
  r["etiquetas"] = {{"largo", et.largo}, {"minuscula", et.minuscula}, {"flujo", et.flujo}};

  const auto nombre = nombreUsuario(d);
  // Before the load the document does not yet hold the real members, so a fixed text stands in for
  // the name.
  if (e.cargado)
    r["usuario"] = {{"nombre", nombre}, {"iniciales", inicialesSidebar(nombre)}};
  else
    r["usuario"] = {{"nombre", "Cargando…"}, {"iniciales", "·"}};

  // The caller's progress is preferred because it was already worked out; the pointer needs to
  // live only as long as this call.
  const ProgresoGuia g = e.guia ? *e.guia : guiaProgreso(d);
  // The guide hides once every step is done, for example 5 of 5, and also while the document is
  // not loaded.
  r["guia"] = {{"hecho", g.hecho}, {"total", g.total}, {"visible", e.cargado && g.hecho < g.total},
               {"textoAjustes", textoAjustesGuia(g)}};
  r["entradas"] = {{"tarjetas", hayTarjetas(d)}, {"familia", hayVariosMiembros(d)}};
  // The badge of the settings entry "Cuentas y tarjetas": accounts and cards together.
  auto* cuentasDoc = lista(d, "cuentas");
  r["conteoCuentas"] = cuentasDoc ? static_cast<std::int64_t>(cuentasDoc->size()) : 0;

  const auto nube = detectarNube(e.rutaCarpeta);
  if (nube.empty())
    r["estado"] = {{"texto", "Local · sin internet"}, {"nube", nullptr}};
  else
    r["estado"] = {{"texto", "Sincroniza vía " + nube}, {"nube", nube}};
  r["textSize"] = textSizeDe(d);
  r["soloLectura"] = e.soloLectura;
  auto conteo = [](std::size_t n) { return n >= 2 ? json::value(static_cast<std::int64_t>(n)) : json::value(nullptr); };
  r["conteosLqv"] = {{"cuotas", conteo(e.cuotasActivas)}, {"deudas", conteo(e.deudas)}};
  return r;
}

namespace {

// Only `titulo` is compared with the search; `vista` is the key the result carries and `sub` the
// caption beside it.
struct VistaBuscable {
  const char* vista;
  const char* titulo;
  const char* sub;
};

// Views reachable from the search, with the section that holds them.
constexpr std::array<VistaBuscable, 15> VISTAS_BUSCABLES = {{
    {"mi-mes", "Mi mes", "Ir a"},
    {"mis-meses", "Lo que viene", "Ir a"},
    {"categorias", "En qué se me va", "Ir a"},
    {"tarjetas", "Tarjetas", "Ir a"},
    {"familia", "Familia", "Ir a"},
    {"proyectos", "Proyectos", "Ir a"},
    {"ajustes", "Ajustes", "Ir a"},
    {"empeza-aca", "Empezá acá", "Ir a"},
    {"cuentas", "Cuentas y tarjetas", "Ajustes"},
    {"plantillas", "Gastos e ingresos fijos", "Ajustes"},
    {"activos", "Bienes", "Ajustes"},
    {"importar", "Importar resumen", "Ajustes"},
    {"reglasimport", "Reglas aprendidas", "Ajustes"},
    {"miembros", "Miembros de la familia", "Ajustes"},
    {"monedas", "Monedas", "Ajustes"},
}};

}  // namespace

json::array buscarEnShell(const json::object& datos, std::string_view texto, std::size_t limite) {
  json::array res;
  const auto q = modelo::clavePlegada(texto);
  // An empty key is found at position 0 of every text, so without this exit an empty search would
  // list everything.
  if (q.empty()) return res;
  auto coincide = [&](std::string_view s) { return modelo::clavePlegada(s).find(q) != std::string::npos; };

  // Views and the action do not count towards `limite`, so the whole answer can be longer than it.
  for (const auto& v : VISTAS_BUSCABLES)
    if (coincide(v.titulo)) res.push_back({{"tipo", "vista"}, {"titulo", v.titulo}, {"sub", v.sub}, {"vista", v.vista}});
  if (coincide("Cambiar tema"))
    res.push_back({{"tipo", "accion"}, {"titulo", "Cambiar tema"}, {"sub", "Acciones rápidas"}, {"accion", "tema"}});

  std::size_t registros = 0;
  // Answers false when a match finds the list full, and the loops below then end the whole search.
  // All record kinds share the one limit in the order visited: with a limit of 12 and ten matching
  // categories, two places remain for accounts and what follows.
  auto agregar = [&](json::object o) {
    if (registros >= limite) return false;
    res.push_back(std::move(o));
    ++registros;
    return true;
  };
  if (auto* cats = lista(datos, "categorias"))
    for (const auto& c : *cats) {
      if (!c.is_object()) continue;
      const auto nombre = textoDe(c.get_object(), "name");
      // The order of the tests matters: agregar adds the record as it is called, so it must run
      // only after a match.
      if (!nombre.empty() && coincide(nombre) &&
          !agregar({{"tipo", "categoria"}, {"titulo", nombre}, {"sub", "Categoría"}, {"vista", "categorias"},
                    {"icon", textoDe(c.get_object(), "icon")}}))
        return res;
    }
  if (auto* cs = lista(datos, "cuentas"))
    for (const auto& c : *cs) {
      if (!c.is_object()) continue;
      const auto& o = c.get_object();
      const auto nombre = textoDe(o, "name");
      const bool tarjeta = textoDe(o, "type") == "tarjeta";
      if (!nombre.empty() && coincide(nombre) &&
          !agregar({{"tipo", "cuenta"}, {"titulo", nombre}, {"sub", tarjeta ? "Tarjeta" : "Cuenta"},
                    {"vista", tarjeta ? "tarjetas" : "cuentas"}, {"icon", textoDe(o, "icon")}}))
        return res;
    }
  if (auto* ts = lista(datos, "titulares"))
    for (const auto& t : *ts) {
      if (!t.is_object()) continue;
      const auto nombre = textoDe(t.get_object(), "nombre");
      if (!nombre.empty() && coincide(nombre) &&
          !agregar({{"tipo", "miembro"}, {"titulo", nombre}, {"sub", "Miembro"}, {"vista", "miembros"}}))
        return res;
    }
  if (auto* ms = lista(datos, "monedas"))
    for (const auto& m : *ms) {
      if (!m.is_object()) continue;
      const auto codigo = textoDe(m.get_object(), "codigo");
      const auto nombre = textoDe(m.get_object(), "nombre");
      // No test for empty fields is needed here: `q` is not empty, so an empty code or name cannot
      // match.
      if ((coincide(codigo) || coincide(nombre)) &&
          !agregar({{"tipo", "moneda"}, {"titulo", codigo}, {"sub", nombre}, {"vista", "monedas"}}))
        return res;
    }
  if (auto* movs = lista(datos, "movimientos"))
    // Latest first: the movements appended last are the ones looked for most.
    for (auto it = movs->rbegin(); it != movs->rend(); ++it) {
      if (!it->is_object()) continue;
      const auto& m = it->get_object();
      const auto concepto = textoDe(m, "concepto");
      // The result carries the movement's own month, since the view "mi-mes" alone does not say
      // which month holds it. A transfer also names its accounts in the caption.
      if (!concepto.empty() && coincide(concepto) &&
          !agregar({{"tipo", "movimiento"}, {"titulo", concepto},
                    {"sub", modelo::fmtMesLargo(textoDe(m, "mes")) + " · " + textoDe(m, "tipo") +
                                (motores::esTransferencia(m) ? " · " + motores::cuentasDe(m) : std::string())},
                    {"vista", "mi-mes"}, {"mes", textoDe(m, "mes")}, {"icon", textoDe(m, "icon")}}))
        return res;
    }
  return res;
}

}  // namespace cofrelia::ui

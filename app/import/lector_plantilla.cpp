/*
 * Turns statement text into movements, guided by a JSON template that names the table titles, date
 * patterns, currency and negative marks. parsearConPlantilla walks the normalized text line by
 * line, skips up to a title when the template gives one, and keeps a line where leerFecha finds a
 * date and the amount pattern matches after it. What lies between is stripped of reference numbers
 * and of the installment pair to leave the concept. Contexto carries the last date read from line
 * to line, so lines must be read in order. The compiled patterns are shared by the whole process.
 */
#include "app/import/lector_plantilla.h"

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/import/escaneo.h"
#include "app/import/lector_general.h"
#include "app/model/fechas.h"
#include "app/model/montos.h"
#include "app/model/texto.h"

namespace cofrelia::importacion {

namespace {

// A month word: 3 to 12 letters, Spanish accents and ñ included. RE2 reads
// the pattern as UTF-8, so the repetition counts characters.
#define COF_MES "([A-Za-zñÑáéíóúÁÉÍÓÚ]{3,12})"

// D is a bare day that borrows month and year from the last date read; DMon is a day and month
// word that borrows only the year.
enum class Etiqueta { DMY, DMY2, YMD, YMonD, DMonY, D, DMon };

struct Forma {
  Etiqueta etiqueta;
  const char* tag;
  const char* patron;  // start shapes carry "^": they match at the trimmed line's start
};

// Order matters twice. leerFecha takes the first shape that yields a date, so an earlier row wins
// over a later one. DMon must stay last, because formasEnUso picks it by that position and then
// pops the final entry.
constexpr std::array<Forma, 7> kFormas = {{
    {Etiqueta::DMY, "DMY", R"(\b(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{4})\b)"},
    {Etiqueta::DMY2, "DMY2", R"(\b(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{2})\b)"},
    {Etiqueta::YMD, "YMD", R"(\b(\d{4})-(\d{2})-(\d{2})\b)"},
    {Etiqueta::YMonD, "YMonD", R"(^(\d{2})\s+)" COF_MES R"(\s+(\d{1,2})\b)"},
    // "14 Mar 25", "14-Mar-25", "14.mar.2025", "05 Diciem. 24": whatever the template names.
    {Etiqueta::DMonY, "DMonY", R"(^(\d{1,2})[\s\-/.]+)" COF_MES R"(\.?[\s\-/.]+(\d{2,4})\b)"},
    {Etiqueta::D, "D", R"(^(\d{1,2})\s{2,})"},
    {Etiqueta::DMon, "DMon", R"(^(\d{1,2})\s+)" COF_MES R"(\b)"},
}};

// The ref patterns capture a reference number, and the limpia patterns delete the same text from
// the description. A change to one of a pair must be made in the other, or the number stays in the
// concept.
struct Expresiones {
  std::array<std::unique_ptr<RE2>, kFormas.size()> formas;
  std::unique_ptr<RE2> monto, refInicio, refFinDoble, refFin;
  std::unique_ptr<RE2> bordeInicio, bordeFin, limpiaInicio, limpiaFinDoble, limpiaFin;
  std::unique_ptr<RE2> cuotaEtiquetada, cuotaSinEtiqueta, cuotaLibre, blancos;
};

// Built on the first call and never destroyed, so the RE2 pointers handed out in FormaEnUso stay
// valid for the life of the process. Initialization of a local static is thread-safe, and matching
// on a const RE2 is too.
const Expresiones& expresiones() {
  static const Expresiones* e = [] {
    auto* r = new Expresiones();
    RE2::Options op;
    op.set_log_errors(false);
    op.set_max_mem(16 << 20);
    auto re = [&](const char* p) { return std::make_unique<RE2>(p, op); };
    // Keeps kFormas and formas index for index; formasEnUso relies on it to pair a pattern with
    // its label.
    for (std::size_t i = 0; i < kFormas.size(); ++i) r->formas[i] = re(kFormas[i].patron);
    // The amount at the line's end: sign, symbol, blanks, digits, thousands
    // groups, two decimals, then "CR" or a trailing "-". Leftmost match
    // anchored at the end = the longest such text.
    // Also "(1.234,56)" and the dollar marks "U$S", "USD", "US$" in front.
    r->monto = re(
        R"(((?:\(\s*)?-?(?:\$|[Uu]\$[Ss]|[Uu][Ss][Dd]|[Uu][Ss]\$)?\s*-?\d+(?:[.,]\d{3})*(?:[.,]\d{2})?(?:\s+[Cc][Rr]|-|\s*\))?)\s*$)");
    // Leading number of 4 to 8 digits with an optional asterisk: "123456* TIENDA" gives "123456".
    r->refInicio = re(R"(^(\d{4,8})\s*\*?)");
    // Two numbers at the end, of which only the first is captured: "TIENDA 00123456 0012" gives
    // "00123456".
    r->refFinDoble = re(R"(\s+(\d{8,})\s+\d{4,6}$)");
    r->refFin = re(R"(\s+(\d{8,})$)");
    r->bordeInicio = re(R"(^[\s\-|:*]+)");
    r->bordeFin = re(R"([\s\-|:]+$)");
    r->limpiaInicio = re(R"(^\d{4,8}\s*\*?)");
    r->limpiaFinDoble = re(R"(\s+\d{8,}\s+\d{4,6}$)");
    r->limpiaFin = re(R"(\s+\d{8,}$)");
    r->cuotaEtiquetada = re(
        R"((?i)(?:\b(?:cuotas?|parcela|installment|rata|mensualit[eé]|c\.|ctas?\.?)|[eé]ch[eé]ance)\s*(\d{1,2})\s*(?:/|de|of|von)\s*(\d{1,2})\b)");
    // "(3/6)" and "5 de 12" without a label.
    r->cuotaSinEtiqueta = re(R"((?:\(\s*(\d{1,2})\s*/\s*(\d{1,2})\s*\)|\b(\d{1,2})\s+de\s+(\d{1,2})\b))");
    // The loosest of the three pair patterns: it also fits a day and month such as "10/24", which
    // is why separarCuotas tests each match before taking it.
    r->cuotaLibre = re(R"(\b(\d{1,2})/(\d{1,2})\b)");
    r->blancos = re(R"(\s{2,})");
    return r;
  }();
  return *e;
}

// The view borrows the matched text, so it is good only while the string that was matched is alive
// and unchanged.
std::string_view sv(re2::StringPiece p) { return {p.data(), p.size()}; }

// Checks nothing: the caller must pass digits, few enough for an int. The date and pair patterns
// capture four at most. Empty text gives 0.
int aEntero(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

// The pivot is 70: 69 becomes 2069 and 70 becomes 1970.
int anioDosDigitos(int a) { return a < 70 ? 2000 + a : 1900 + a; }

// Returns a copy, so callers can assign the result back to the string they passed in.
std::string recortarAscii(std::string_view s) {
  std::size_t i = 0, j = s.size();
  while (i < j && (esBlanco(s[i]) || s[i] == '\n')) ++i;
  while (j > i && (esBlanco(s[j - 1]) || s[j - 1] == '\n')) --j;
  return std::string(s.substr(i, j - i));
}

// Trimmed line: ASCII blanks here, other Unicode blanks through the shared helper.
std::string recortarLinea(std::string_view s) {
  std::size_t i = 0, j = s.size();
  auto blanco = [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; };
  while (i < j && blanco(s[i])) ++i;
  while (j > i && blanco(s[j - 1])) --j;
  s = s.substr(i, j - i);
  // The shared helper is called only when a non-ASCII byte sits at either end, the one case where
  // a Unicode blank could remain there.
  if (!s.empty() && (static_cast<unsigned char>(s.front()) >= 0x80 || static_cast<unsigned char>(s.back()) >= 0x80))
    return modelo::recortar(s);
  return std::string(s);
}

// The pointer looks into v and lives no longer than it does; null means v is not an object.
const json::object* comoObjeto(const json::value& v) { return v.is_object() ? &v.get_object() : nullptr; }

// A missing key, a value that is not a string and a template that is not an object all give empty
// text, so callers need no checks of their own.
std::string textoDe(const json::value& plantilla, std::string_view clave) {
  const json::object* o = comoObjeto(plantilla);
  if (!o) return {};
  const json::value* v = o->if_contains(clave);
  if (!v || !v->is_string()) return {};
  return modelo::recortar(std::string_view(v->get_string().data(), v->get_string().size()));
}

// Reading state for one statement. hoy is compared with ISO dates as text, which orders them
// correctly only while both are written "YYYY-MM-DD".
struct Contexto {
  bool us = false;
  int ultimoAnio = 0, ultimoMes = 0;  // the last date read; 0 when none
  int hoyAnio = 0;
  std::string hoy;
};

// Reading of one shape's match; nothing when a check fails.
std::optional<std::string> leer(Etiqueta et, const re2::StringPiece* g, Contexto& cx) {
  int anio = 0, mes = 0, dia = 0;
  switch (et) {
    case Etiqueta::DMY:
    case Etiqueta::DMY2: {
      int a = aEntero(sv(g[1])), b = aEntero(sv(g[2]));
      // "03/04/2025" is 3 April by default and March 4 when the template's country is the US.
      dia = cx.us ? b : a;
      mes = cx.us ? a : b;
      anio = aEntero(sv(g[3]));
      if (et == Etiqueta::DMY2) anio = anioDosDigitos(anio);
      break;
    }
    case Etiqueta::YMD:
      anio = aEntero(sv(g[1]));
      mes = aEntero(sv(g[2]));
      dia = aEntero(sv(g[3]));
      break;
    case Etiqueta::YMonD:
      anio = anioDosDigitos(aEntero(sv(g[1])));
      mes = mesANumero(sv(g[2]));
      dia = aEntero(sv(g[3]));
      break;
    case Etiqueta::DMonY:
      dia = aEntero(sv(g[1]));
      mes = mesANumero(sv(g[2]));
      anio = aEntero(sv(g[3]));
      if (anio < 100) anio = anioDosDigitos(anio);
      break;
    case Etiqueta::D:
      // A bare day means nothing until some line has given a full date. After 2025-03-14, a line
      // starting "17  " reads as 2025-03-17.
      if (cx.ultimoMes == 0) return std::nullopt;
      dia = aEntero(sv(g[1]));
      mes = cx.ultimoMes;
      anio = cx.ultimoAnio;
      break;
    case Etiqueta::DMon:
      dia = aEntero(sv(g[1]));
      mes = mesANumero(sv(g[2]));
      // The last date's year comes first, so rows of an old statement stay in its year; today's
      // year serves only before any date was read.
      anio = cx.ultimoMes ? cx.ultimoAnio : cx.hoyAnio;
      break;
  }
  // Also rejects words that are no month, for which mesANumero returned 0.
  if (mes < 1 || mes > 12 || dia < 1 || dia > 31) return std::nullopt;
  // A day and month without a year that lands after today is last year's.
  if (et == Etiqueta::DMon && fechaDeCalendario(anio, mes, dia) && isoFecha(anio, mes, dia) > cx.hoy) --anio;
  // Tested after the year may have dropped by one: 29 February can exist in one year and not in
  // the year before.
  if (!fechaDeCalendario(anio, mes, dia)) return std::nullopt;
  std::string iso = isoFecha(anio, mes, dia);
  if (!modelo::fechaValida(iso)) return std::nullopt;
  // Year-first reads "28 May 26" as 2028: a date after today is the other shape's.
  if (et == Etiqueta::YMonD && iso > cx.hoy) return std::nullopt;
  // Stored only once every check has passed, so a shape that fails leaves the context intact for
  // the next shape tried on the same line.
  cx.ultimoAnio = anio;
  cx.ultimoMes = mes;
  return iso;
}

struct FormaEnUso {
  const RE2* re;
  Etiqueta etiqueta;
};

// Lists the shapes in the order they are tried. DMon goes right after D, and two patterns that ask
// for it add it twice, which changes the report of patronesFecha but not the reading.
std::vector<FormaEnUso> formasEnUso(const json::value& plantilla) {
  const auto& ex = expresiones();
  std::vector<FormaEnUso> r;
  for (std::size_t i = 0; i < kFormas.size(); ++i) {
    r.push_back({ex.formas[i].get(), kFormas[i].etiqueta});
    if (kFormas[i].etiqueta == Etiqueta::D) {
      // The day-and-month-word shape, once per pattern that asks for it.
      for (const auto& p : textosDeLista(plantilla, "date_column_patterns")) {
        std::string m = modelo::mayusculas(p);
        // "DD MMM" qualifies but "DD MMM YY" does not, since a pattern with a year is already
        // served by DMonY.
        if (m.find("DD MMM") != std::string::npos && m.find("YY") == std::string::npos)
          r.push_back({ex.formas[kFormas.size() - 1].get(), Etiqueta::DMon});
      }
    }
  }
  r.pop_back();  // DMon goes only where a pattern added it
  return r;
}

struct FechaEnLinea {
  std::string iso;
  std::size_t fin = 0;  // byte after the matched date
};

// Shapes that cannot match skip the pattern: start shapes need a digit
// first, the others a separator somewhere.
bool puedeCoincidir(Etiqueta et, std::string_view linea) {
  switch (et) {
    case Etiqueta::DMY:
    case Etiqueta::DMY2:
      return linea.find_first_of("/.-") != std::string_view::npos;
    case Etiqueta::YMD:
      return linea.find('-') != std::string_view::npos;
    default:
      return !linea.empty() && esDigito(linea[0]);
  }
}

// Tries each shape once, on its first match in the line. A match that leer rejects passes the turn
// to the next shape: with today in 2026, "28 May 26" fails as 2028-05-26 and is then read day
// first as 2026-05-28.
std::optional<FechaEnLinea> leerFecha(std::string_view linea, const std::vector<FormaEnUso>& formas, Contexto& cx) {
  re2::StringPiece g[4];
  re2::StringPiece texto(linea.data(), linea.size());
  for (const auto& f : formas) {
    if (!puedeCoincidir(f.etiqueta, linea)) continue;
    // g holds the whole match plus three groups, the most a shape captures; a shape with a fourth
    // group needs a larger array.
    int n = 1 + f.re->NumberOfCapturingGroups();
    if (!f.re->Match(texto, 0, texto.size(), RE2::UNANCHORED, g, n)) continue;
    if (auto iso = leer(f.etiqueta, g, cx))
      return FechaEnLinea{*iso, static_cast<std::size_t>(g[0].data() + g[0].size() - linea.data())};
  }
  return std::nullopt;
}

// A bare pair on a row of this month and year ("10/24" in October 2024) is
// the period, no installment; a pair must have a length shops sell.
bool periodoDeLaFila(int k, int n, std::string_view fechaIso) {
  // The length test comes first because substr throws when its start is past the end. For
  // "2024-10-14", k = 10 and n = 24 match month 10 and year 2000 + 24.
  return fechaIso.size() == 10 && k == aEntero(fechaIso.substr(5, 2)) && 2000 + n == aEntero(fechaIso.substr(0, 4));
}

// The row's installment notation, removed from the description.
std::string separarCuotas(std::string& desc, std::string_view fechaIso) {
  // Tries three notations from surest to loosest. A labelled pair is taken as printed, without the
  // plan length or period tests; the other two must pass both. Going through integers drops
  // leading zeros, so "Cuota 03/06" gives "3/6".
  const auto& ex = expresiones();
  re2::StringPiece g[5];
  re2::StringPiece texto(desc);
  std::string cuotas;
  std::size_t ini = 0, fin = 0;
  if (ex.cuotaEtiquetada->Match(texto, 0, texto.size(), RE2::UNANCHORED, g, 3)) {
    cuotas = std::to_string(aEntero(sv(g[1]))) + "/" + std::to_string(aEntero(sv(g[2])));
    ini = g[0].data() - desc.data();
    fin = ini + g[0].size();
  } else if (ex.cuotaSinEtiqueta->Match(texto, 0, texto.size(), RE2::UNANCHORED, g, 5) &&
             [&] {
               bool par = !g[1].empty();
               // Only one side of the alternation captures: groups 1 and 2 for "(3/6)", groups 3
               // and 4 for "5 de 12".
               int k = aEntero(sv(par ? g[1] : g[3])), n = aEntero(sv(par ? g[2] : g[4]));
               if (!(k >= 1 && k <= n && largoDePlan(n)) || periodoDeLaFila(k, n, fechaIso)) return false;
               cuotas = std::to_string(k) + "/" + std::to_string(n);
               return true;
             }()) {
    ini = g[0].data() - desc.data();
    fin = ini + g[0].size();
  } else {
    // Looks past rejected pairs: on a row of October 2024, "10/24 TIENDA 3/6" discards the period
    // and goes on to test "3/6".
    std::size_t desde = 0;
    while (desde <= texto.size() && ex.cuotaLibre->Match(texto, desde, texto.size(), RE2::UNANCHORED, g, 3)) {
      int k = aEntero(sv(g[1])), n = aEntero(sv(g[2]));
      std::size_t fg = g[0].data() + g[0].size() - desc.data();
      if (k >= 1 && k <= n && largoDePlan(n) && !periodoDeLaFila(k, n, fechaIso)) {
        cuotas = std::to_string(k) + "/" + std::to_string(n);
        ini = g[0].data() - desc.data();
        fin = fg;
        break;
      }
      desde = fg > desde ? fg : desde + 1;
    }
  }
  if (cuotas.empty()) return cuotas;
  // The blank keeps the words on both sides of the pair apart; the next step collapses any run of
  // blanks this creates. The offsets were taken beforehand because changing desc invalidates the
  // views in g.
  desc = desc.substr(0, ini) + " " + desc.substr(fin);
  RE2::GlobalReplace(&desc, *ex.blancos, " ");
  desc = recortarAscii(desc);
  return cuotas;
}

bool conDigito(std::string_view s) {
  for (char c : s)
    if (esDigito(c)) return true;
  return false;
}

}  // namespace

// Folds case and accents, keeps only letters, then looks up the whole word, its first four letters
// and its first three. "Diciem." becomes "diciem", misses on "dici" and hits on "dic", giving 12.
// The table must therefore hold lowercase forms without accents.
int mesANumero(std::string_view palabra) {
  static const std::array<std::vector<std::string_view>, 12> kPalabras = {{
      {"enero", "ene", "janeiro", "jan", "january", "gennaio", "gen", "janvier", "janv", "januar"},
      {"febrero", "feb", "fevereiro", "fev", "february", "febbraio", "fevrier", "fevr", "februar"},
      {"marzo", "mar", "marco", "march", "mars", "marz", "mrz"},
      {"abril", "abr", "april", "aprile", "avril"},
      {"mayo", "may", "maio", "maggio", "mag", "mai"},
      {"junio", "jun", "junho", "june", "giugno", "giu", "juin", "juni"},
      {"julio", "jul", "julho", "july", "luglio", "lug", "juillet", "juil", "juli"},
      {"agosto", "ago", "august", "aout"},
      {"septiembre", "setiembre", "sep", "set", "setembro", "september", "settembre", "septembre", "sept"},
      {"octubre", "oct", "outubro", "out", "october", "ottobre", "ott", "octobre", "oktober", "okt"},
      {"noviembre", "nov", "novembro", "november", "novembre"},
      {"diciembre", "dic", "dezembro", "dez", "december", "dicembre", "decembre", "dec", "dezember"},
  }};
  bool ascii = true;
  for (char c : palabra) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  std::string plegada = ascii ? std::string(palabra) : modelo::sinAcentos(modelo::minusculas(palabra));
  std::string w;
  for (char c : plegada) {
    char m = minAscii(c);
    if (m >= 'a' && m <= 'z') w.push_back(m);
  }
  auto buscar = [&](std::string_view x) {
    for (std::size_t i = 0; i < kPalabras.size(); ++i)
      for (auto p : kPalabras[i])
        if (p == x) return static_cast<int>(i) + 1;
    return 0;
  };
  if (w.empty()) return 0;
  if (int m = buscar(w)) return m;
  // Four letters go first because some months have no three-letter form here: "juille" is found as
  // "juil", while "jui" is not listed.
  if (w.size() > 4)
    if (int m = buscar(std::string_view(w).substr(0, 4))) return m;
  if (w.size() > 3) return buscar(std::string_view(w).substr(0, 3));
  return 0;
}

// Peels signs and currency marks from the outside in, then reads the digits. Signs set a flag and
// never cancel out, so "-100 CR" is -100. Text that can't be read gives 0, the value
// parsearConPlantilla drops.
double parseMontoStr(std::string_view texto, const std::vector<std::string>& marcasNegativas) {
  std::string s = recortarAscii(texto);
  bool negativo = false;
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    negativo = true;
    s = recortarAscii(std::string_view(s).substr(1, s.size() - 2));
  }
  if (!s.empty() && s[0] == '-') {
    negativo = true;
    s = recortarAscii(std::string_view(s).substr(1));
  }
  for (std::string_view marca : {"u$s", "usd", "us$"})
    if (s.size() >= 3 && minusculasAscii(std::string_view(s).substr(0, 3)) == marca)
      s = recortarAscii(std::string_view(s).substr(3));
  // Second look for a minus, now behind the currency mark, as in "USD -12,50".
  if (!s.empty() && s[0] == '-') {
    negativo = true;
    s = recortarAscii(std::string_view(s).substr(1));
  }
  if (!s.empty() && s[0] == '$') s = recortarAscii(std::string_view(s).substr(1));
  if (s.size() >= 2 && minAscii(s[s.size() - 2]) == 'c' && minAscii(s.back()) == 'r') {
    negativo = true;
    s = recortarAscii(std::string_view(s).substr(0, s.size() - 2));
  }
  if (!s.empty() && s.back() == '-') {
    negativo = true;
    s = recortarAscii(std::string_view(s).substr(0, s.size() - 1));
  }
  for (const auto& marca : marcasNegativas) {
    // A mark made only of digits, blanks and separators would eat the figure itself.
    bool util = false;
    for (char c : marca) util = util || !(esDigito(c) || esBlanco(c) || c == '.' || c == ',');
    if (!util) continue;
    std::string bajo = modelo::minusculas(s), m = modelo::minusculas(marca);
    std::size_t p = bajo.find(m);
    // The position found in the lowered copy is used on s itself, which holds only if lowering
    // kept the byte length.
    if (p == std::string::npos || bajo.size() != s.size()) continue;
    negativo = true;
    s = recortarAscii(s.substr(0, p) + s.substr(p + m.size()));
  }
  std::size_t punto = s.rfind('.'), coma = s.rfind(',');
  std::size_t cand = punto == std::string::npos ? coma
                     : coma == std::string::npos ? punto
                                                 : std::max(punto, coma);
  std::string limpio;
  // The last separator is decimal only with exactly two characters after it: "1.234,56" becomes
  // 1234.56, while "1.500" becomes 1500. Every other separator is dropped as a thousands mark.
  bool decimal = cand != std::string::npos && s.size() - cand - 1 == 2;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '.' || s[i] == ',') {
      if (decimal && i == cand) limpio.push_back('.');
      continue;
    }
    limpio.push_back(s[i]);
  }
  if (limpio.empty() || limpio == ".") return 0;
  // One leftover character voids the whole amount, so a figure is never read in part.
  for (char c : limpio)
    if (!esDigito(c) && c != '.') return 0;
  double v = std::strtod(limpio.c_str(), nullptr);
  // A digit run too long for a double comes back from strtod as infinity.
  if (!std::isfinite(v)) return 0;
  return negativo ? -v : v;
}

// True means the text can't serve as one currency code: "ARS/USD" and an empty text both fail the
// length test, while " usd " passes as a single code.
bool monedaPlantillaHibrida(std::string_view currencyDetected) {
  std::string m = modelo::mayusculas(modelo::recortar(currencyDetected));
  if (m.size() != 3) return true;
  for (char c : m)
    if (c < 'A' || c > 'Z') return true;
  return m == "MIXED" || m == "MULTIPLE" || m == "VARIAS";
}

// Falls back in order: the template's own code, the caller's base code, the part before the slash,
// then ARS. "USD/ARS" gives USD only when codigoBase is empty.
std::string monedaDefaultParaFila(const json::value& plantilla, std::string_view codigoBase) {
  std::string m = modelo::mayusculas(textoDe(plantilla, "currency_detected"));
  if (!monedaPlantillaHibrida(m)) return m;
  if (!codigoBase.empty()) return std::string(codigoBase);
  std::string antes = recortarAscii(m.substr(0, m.find('/')));
  if (m.find('/') != std::string::npos && !monedaPlantillaHibrida(antes)) return antes;
  return "ARS";
}

// Reads from inside transaction_table_schema, not the template's top level. Entries that are blank
// or not strings are skipped, and an absent list looks the same as an empty one.
std::vector<std::string> textosDeLista(const json::value& plantilla, std::string_view clave) {
  std::vector<std::string> r;
  const json::object* o = comoObjeto(plantilla);
  const json::value* esquema = o ? o->if_contains("transaction_table_schema") : nullptr;
  if (!esquema || !esquema->is_object()) return r;
  const json::value* l = esquema->get_object().if_contains(clave);
  if (!l || !l->is_array()) return r;
  for (const auto& v : l->get_array()) {
    if (!v.is_string()) continue;
    std::string t = modelo::recortar(std::string_view(v.get_string().data(), v.get_string().size()));
    if (!t.empty()) r.push_back(std::move(t));
  }
  return r;
}

// Reports the shapes in the order leerFecha tries them, for the statistics.
std::vector<std::string> patronesFecha(const json::value& plantilla) {
  std::vector<std::string> r;
  for (const auto& f : formasEnUso(plantilla)) {
    const char* tag = "";
    for (const auto& k : kFormas)
      if (k.etiqueta == f.etiqueta) tag = k.tag;
    r.push_back(f.re->pattern() + " (" + tag + ")");
  }
  return r;
}

ResultadoPlantilla parsearConPlantilla(std::string_view texto, const json::value& plantilla,
                                       std::string_view codigoBase, std::string_view hoy) {
  const auto& ex = expresiones();
  // Every dash and minus as "-", no-break spaces as blanks.
  const std::string normalizado = normalizarTextoResumen(texto);
  // From here on the views and offsets refer to the normalized copy, which has to outlive the
  // loop.
  texto = normalizado;
  ResultadoPlantilla res;
  auto& st = res.stats;
  std::vector<FormaEnUso> formas = formasEnUso(plantilla);
  st.patrones_fecha_aplicados = patronesFecha(plantilla);

  Contexto cx;
  std::string pais = modelo::mayusculas(textoDe(plantilla, "country"));
  cx.us = pais == "US" || pais == "USA";
  cx.hoy = std::string(hoy);
  // An empty hoy sorts before every ISO date, so each would count as later than today: year-first
  // dates would be rejected and DMon dates moved back a year.
  cx.hoyAnio = hoy.size() >= 4 ? aEntero(hoy.substr(0, 4)) : 1970;
  std::vector<std::string> pistas;
  for (const auto& p : textosDeLista(plantilla, "table_title_examples")) pistas.push_back(modelo::minusculas(p));
  std::vector<std::string> negativas = textosDeLista(plantilla, "negative_amount_patterns");
  std::string moneda = monedaDefaultParaFila(plantilla, codigoBase);
  // Without title examples the whole text counts as the table.
  bool enTabla = pistas.empty();
  st.inicio_tabla_detectado = enTabla;

  std::size_t pos = 0;
  // The bound is inclusive so that the piece after the last line feed is visited too: "a\nb\n"
  // counts three lines, and an empty text counts one.
  while (pos <= texto.size()) {
    std::size_t nl = texto.find('\n', pos);
    std::string_view cruda = texto.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? texto.size() + 1 : nl + 1;
    if (!cruda.empty() && cruda.back() == '\r') cruda.remove_suffix(1);
    ++st.lineas_totales;
    std::string linea = recortarLinea(cruda);
    if (linea.empty()) continue;
    // The title line is itself consumed, even if it holds a date. Once found, the table stays open
    // to the end of the text.
    if (!enTabla) {
      std::string bajo = modelo::minusculas(linea);
      for (const auto& p : pistas)
        if (bajo.find(p) != std::string::npos) enTabla = true;
      if (enTabla) st.inicio_tabla_detectado = true;
      continue;
    }
    if (!conDigito(linea)) continue;  // neither a date nor an amount

    // Runs before the amount is looked for, so a dated line without an amount still updates cx:
    // after "CIERRE 21/05/2026", a row starting "14  " reads as 2026-05-14.
    auto fecha = leerFecha(linea, formas, cx);
    re2::StringPiece g[2];
    re2::StringPiece lp(linea);
    std::optional<std::size_t> inicioMonto;  // where the amount text starts
    std::string textoMonto;
    if (ex.monto->Match(lp, 0, lp.size(), RE2::UNANCHORED, g, 2)) {
      std::size_t ini = g[1].data() - linea.data();
      // The amount pattern can take in the blanks before the figure, so the comparison with the
      // date's end uses the first character that is not blank.
      std::size_t primero = ini;
      while (primero < linea.size() && esBlanco(linea[primero])) ++primero;
      // An amount that is the date's own digits ("CIERRE 21/05/2026") is none.
      if (!fecha || primero >= fecha->fin) {
        inicioMonto = ini;
        textoMonto = std::string(sv(g[1]));
      }
    }
    if (fecha) ++st.lineas_con_fecha;
    if (inicioMonto) ++st.lineas_con_monto;
    if (!fecha || !inicioMonto) continue;
    ++st.lineas_con_ambos;
    double valor = parseMontoStr(textoMonto, negativas);
    if (!(std::fabs(valor) <= modelo::MONTO_MAXIMO)) valor = 0;  // also NaN
    // Drops true zeros as well as unreadable amounts, after the line was counted, so
    // lineas_con_ambos can exceed the number of movements.
    if (valor == 0) continue;

    // The amount leaves from the end, where it was read; then the first date shape found.
    std::string desc = linea.substr(0, *inicioMonto);
    // Goes by pattern alone, without the checks of leer. The pattern that clears "28 May 26" may
    // be the year-first one although the date was read day first; the text removed is the same.
    for (const auto& f : formas) {
      if (puedeCoincidir(f.etiqueta, desc) && RE2::Replace(&desc, *f.re, "")) break;
    }
    desc = recortarAscii(desc);

    // Each pattern runs only where its first or last character can be.
    auto primero = [&](std::string_view cs) { return !desc.empty() && cs.find(desc.front()) != std::string_view::npos; };
    auto ultimo = [&](std::string_view cs) { return !desc.empty() && cs.find(desc.back()) != std::string_view::npos; };
    constexpr std::string_view kDigitos = "0123456789";
    std::string referencia;
    re2::StringPiece d(desc);
    re2::StringPiece r[2];
    // A leading number wins over one at the end. The reference is copied out here, before the
    // replacements below change desc, which d and r point into.
    if ((primero(kDigitos) && ex.refInicio->Match(d, 0, d.size(), RE2::ANCHOR_START, r, 2)) ||
        (ultimo(kDigitos) && (ex.refFinDoble->Match(d, 0, d.size(), RE2::UNANCHORED, r, 2) ||
                              ex.refFin->Match(d, 0, d.size(), RE2::UNANCHORED, r, 2))))
      referencia = std::string(sv(r[1]));

    if (primero(" \t\r\f\v-|:*")) RE2::Replace(&desc, *ex.bordeInicio, "");
    if (ultimo(" \t\r\f\v-|:")) RE2::Replace(&desc, *ex.bordeFin, "");
    // Numbers are cleared from both ends, even though only one of them became the reference.
    if (primero(kDigitos)) RE2::Replace(&desc, *ex.limpiaInicio, "");
    if (ultimo(kDigitos)) {
      RE2::Replace(&desc, *ex.limpiaFinDoble, "");
      RE2::Replace(&desc, *ex.limpiaFin, "");
    }
    desc = recortarAscii(desc);

    // Runs before the empty test because taking the pair out can leave nothing: a row whose only
    // text is "Cuota 3/6" yields no movement.
    std::string cuotas = separarCuotas(desc, fecha->iso);
    if (desc.empty()) continue;

    MovParseado m;
    m.fecha = fecha->iso;
    m.concepto = modelo::primerosCaracteres(desc, 80);
    m.conceptoRaw = linea;
    m.referencia = std::move(referencia);
    // The amount is stored without its sign, which lives only in signo; "100,00 CR" becomes 100
    // with "credito".
    m.monto = std::fabs(valor);
    // A dollar mark on the amount itself overrides the currency chosen for the whole statement, so
    // one table can mix both.
    m.moneda = marcaDolar(textoMonto) ? "USD" : moneda;
    m.cuotas = std::move(cuotas);
    m.signo = valor < 0 ? "credito" : "debito";
    res.movimientos.push_back(std::move(m));
  }
  return res;
}

}  // namespace cofrelia::importacion

/*
 * Changes case, strips accents, trims, cuts and compares UTF-8 text by Spanish rules. Where plain
 * ASCII has a shorter path it is taken first; other text is converted to ICU's UTF-16 string,
 * worked on there and converted back. clavePlegada joins trimming, lower case and accent removal
 * into one key, and compararEspanol relies on it when there is no collator. ordenarEspanol sorts
 * with that same comparison.
 */
#include "app/model/texto.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace cofrelia::modelo {

namespace {

// ICU puts U+FFFD in place of malformed bytes, so such text does not come back byte for byte.
icu::UnicodeString aUnicode(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string aUtf8(const icu::UnicodeString& u) {
  std::string r;
  u.toUTF8String(r);
  return r;
}

const icu::Locale& localeEs() {
  static const icu::Locale es("es");
  return es;
}

// Blanks at the ends of a text: every White_Space code point (tabs, line
// breaks, U+00A0, U+202F, U+2007, …) plus the invisible ones that arrive with
// pasted text (zero-width space, byte-order mark).
bool esBlanco(UChar32 c) {
  // The last two tests add the control characters and DEL, so this agrees with esBlancoAscii on
  // ASCII and both paths of recortar cut the same.
  return u_isUWhiteSpace(c) || c == 0x200B || c == 0xFEFF || (c < 0x20) || c == 0x7F;
}

// The Spanish collator at primary strength, built once. Only const methods
// are called on it, which ICU allows from any thread.
const icu::Collator* collator() {
  // Null when ICU cannot create it, and that result is kept for the life of the process, so
  // callers must check.
  static const std::unique_ptr<icu::Collator> c = [] {
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> col(icu::Collator::createInstance(localeEs(), err));
    if (U_FAILURE(err) || !col) return std::unique_ptr<icu::Collator>();
    // Primary strength ignores case and accents, so "arbol" and "Árbol" compare equal, while
    // Spanish still treats ñ as a letter of its own.
    col->setStrength(icu::Collator::PRIMARY);
    return col;
  }();
  return c.get();
}

bool esAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

std::string asciiMinusculas(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

bool esBlancoAscii(unsigned char c) { return c <= 0x20 || c == 0x7F; }

}  // namespace

// Plain ASCII text (most names and descriptions) skips the trip through ICU.

std::string minusculas(std::string_view s) {
  if (esAscii(s)) return asciiMinusculas(s);
  auto u = aUnicode(s);
  u.toLower(localeEs());
  return aUtf8(u);
}

std::string mayusculas(std::string_view s) {
  if (esAscii(s)) {
    std::string r(s);
    for (char& c : r)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
  }
  auto u = aUnicode(s);
  u.toUpper(localeEs());
  return aUtf8(u);
}

namespace {
// NFD, then every non-spacing mark dropped.
icu::UnicodeString quitarMarcas(const icu::UnicodeString& u) {
  UErrorCode err = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(err);
  if (U_FAILURE(err)) return u;
  // NFD splits "é" into e and a combining accent, which the loop then drops. "ñ" loses its tilde
  // in the same way and becomes "n". If ICU fails, the text is returned unchanged.
  icu::UnicodeString descompuesto = nfd->normalize(u, err);
  if (U_FAILURE(err)) return u;
  icu::UnicodeString r;
  for (int32_t i = 0; i < descompuesto.length();) {
    UChar32 c = descompuesto.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) r.append(c);
    // Advances by two units for characters outside the basic plane, such as emoji, so a surrogate
    // pair is not split.
    i += U16_LENGTH(c);
  }
  return r;
}
}  // namespace

std::string sinAcentos(std::string_view s) {
  if (esAscii(s)) return std::string(s);
  return aUtf8(quitarMarcas(aUnicode(s)));
}

std::string recortar(std::string_view s) {
  {
    std::string_view t = s;
    while (!t.empty() && esBlancoAscii(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && esBlancoAscii(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    // With ASCII characters at both ends no Unicode blank can be left there, so the answer is
    // ready. Otherwise the work starts again from the whole of `s`.
    if (t.empty() || (static_cast<unsigned char>(t.front()) < 0x80 && static_cast<unsigned char>(t.back()) < 0x80))
      return std::string(t);
  }
  auto u = aUnicode(s);
  int32_t ini = 0, fin = u.length();
  while (ini < fin) {
    UChar32 c = u.char32At(ini);
    if (!esBlanco(c)) break;
    ini += U16_LENGTH(c);
  }
  while (fin > ini) {
    // Steps back one whole code point. A text made only of blanks ends with `fin` equal to `ini`
    // and gives an empty string.
    int32_t prev = u.moveIndex32(fin, -1);
    if (!esBlanco(u.char32At(prev))) break;
    fin = prev;
  }
  return aUtf8(u.tempSubStringBetween(ini, fin));
}

// " Almacén " and "ALMACEN" both give "almacen", so the key suits comparing, not showing.
std::string clavePlegada(std::string_view s) {
  std::string t = recortar(s);
  if (esAscii(t)) return asciiMinusculas(t);
  auto u = aUnicode(t);
  u.toLower(localeEs());
  return aUtf8(quitarMarcas(u));
}

std::string mayusculaInicial(std::string_view s) {
  auto u = aUnicode(s);
  if (u.isEmpty()) return {};
  // Only the first code point changes, and its upper case may be longer than the original: "ß"
  // becomes "SS".
  int32_t largo = U16_LENGTH(u.char32At(0));
  icu::UnicodeString primera = u.tempSubString(0, largo);
  primera.toUpper(localeEs());
  return aUtf8(primera) + aUtf8(u.tempSubString(largo));
}

std::string primerosCaracteres(std::string_view s, std::size_t n) {
  auto u = aUnicode(s);
  int32_t fin = 0;
  // Counts code points, not bytes: two characters of "año" are "añ", three bytes long. A shorter
  // text is returned whole.
  for (std::size_t k = 0; k < n && fin < u.length(); ++k) fin = u.moveIndex32(fin, 1);
  return aUtf8(u.tempSubString(0, fin));
}

int compararEspanol(std::string_view a, std::string_view b) {
  const icu::Collator* c = collator();
  if (!c) {  // no collation data: fall back to folded byte order
    auto fa = clavePlegada(a), fb = clavePlegada(b);
    return fa < fb ? -1 : (fb < fa ? 1 : 0);
  }
  UErrorCode err = U_ZERO_ERROR;
  auto r = c->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                          icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), err);
  // Zero means equal apart from case and accents, not identical text.
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

void ordenarEspanol(std::vector<std::string>& v) {
  // The stable sort keeps names that compare equal, such as "José" and "Jose", in the order they
  // came.
  std::stable_sort(v.begin(), v.end(),
                   [](const std::string& a, const std::string& b) { return compararEspanol(a, b) < 0; });
}

}  // namespace cofrelia::modelo

/*
 * Reads an .xlsx package held in memory into rows of typed cells. The constructor opens the zip
 * and loads the workbook, its relationships, the styles and the shared strings as whole XML trees.
 * hoja() then streams one sheet through expat, whose callbacks gather a cell and a row at a time
 * in an Estado and resolve shared strings and date styles from the tables the constructor filled.
 * Part contents all come through Impl::leer, which adds up the decompressed bytes over the
 * reader's whole life, so reading a sheet twice counts twice. Unusable input ends in an
 * ErrorPlanilla with a message for the user.
 */
#include "app/exchange/xlsx_lector.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <pugixml.hpp>

#include "app/model/reloj.h"
#include "host/utf8.h"

namespace cofrelia::intercambio {

namespace {

const char* const kNoEsXlsx =
    "el archivo no es un libro .xlsx (puede ser un .xls viejo, un .ods o un archivo con contraseña). Abrilo en tu "
    "programa de planillas, sacale la contraseña si tiene y guardalo como .xlsx.";
const char* const kDanado =
    "el archivo .xlsx está dañado o incompleto. Volvé a guardarlo desde tu programa de planillas y probá de nuevo.";
// The figures are spelled out in the text, apart from the constants that leer() checks, so a
// change to the limits has to be made in both places.
const char* const kGrande =
    "la planilla ocupa demasiado al descomprimirla (más de 100 MB en una parte o 300 MB en total). Dividila en "
    "planillas más chicas.";
const char* const kDoctype =
    "la planilla trae una declaración DOCTYPE, que no acepto por seguridad. Volvé a guardarla como .xlsx desde tu "
    "programa de planillas.";

// Writers may put any namespace prefix on a name, so comparisons use the part after the colon:
// "x:row" gives "row" and "r:id" gives "id".
std::string_view local(std::string_view nombre) {
  auto p = nombre.rfind(':');
  return p == std::string_view::npos ? nombre : nombre.substr(p + 1);
}

// "_x000D_" escapes of the file format; "_x005F_" escapes a literal "_".
std::string desescapar(std::string_view s) {
  if (s.find("_x") == std::string_view::npos) return std::string(s);
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '_' && i + 7 <= s.size() && s[i + 1] == 'x' && s[i + 6] == '_' &&
        std::all_of(s.begin() + i + 2, s.begin() + i + 6, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
      // Four hex digits reach 0xFFFF at most, so three UTF-8 bytes are enough. "_x00E9_" gives
      // 0xE9, written as 0xC3 0xA9.
      unsigned cp = 0;
      std::from_chars(s.data() + i + 2, s.data() + i + 6, cp, 16);
      if (cp < 0x80) {
        r.push_back(static_cast<char>(cp));
      } else if (cp < 0x800) {
        r.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        r.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
      } else {
        r.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        r.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        r.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
      }
      // Skips the whole escape, so what it produced is not read again: "_x005F_x000D_" becomes the
      // literal text "_x000D_" and not a carriage return.
      i += 7;
    } else {
      r.push_back(s[i++]);
    }
  }
  // An escape can name half of a surrogate pair, which comes out as bytes that are not valid
  // UTF-8, hence the repair.
  return host::a_utf8_valido(r);
}

// desescapar() returns a text without escapes unchecked, so validity is tested here. A text
// holding a NUL, which "_x0000_" can produce, is also sent through the repair.
std::string limpiar(std::string_view s) {
  std::string d = desescapar(s);
  return host::es_utf8_valido(d) && d.find('\0') == std::string::npos ? d : host::a_utf8_valido(d);
}

// Answers a null node when there is no such child. pugixml lets a null node be searched like an
// empty one, so lookups can be chained without checks.
pugi::xml_node hijo(pugi::xml_node n, std::string_view nombre) {
  for (auto c : n.children())
    if (local(c.name()) == nombre) return c;
  return {};
}

// The view points into the document, so it must not be kept after the document is gone.
std::string_view atributo(pugi::xml_node n, std::string_view nombre) {
  for (auto a : n.attributes())
    if (local(a.name()) == nombre) return a.value();
  return {};
}

// The text of a shared or inline string: its <t>, or the <t> of its runs
// (phonetic runs left out).
void textoDe(pugi::xml_node si, std::string& out) {
  for (auto c : si.children()) {
    auto n = local(c.name());
    if (n == "t") out += c.text().get();
    else if (n == "r") textoDe(c, out);
  }
}

// Reads the letters as a base-26 number with A as 1, then subtracts 1: "AB12" is 1*26+2 = 28, so
// column 27. Answers -1 when there are no capital letters or more than three.
int columnaDe(std::string_view ref) {
  int col = 0, letras = 0;
  for (char c : ref) {
    if (c >= 'A' && c <= 'Z') {
      col = col * 26 + (c - 'A' + 1);
      if (++letras > 3) return -1;
    } else {
      break;
    }
  }
  return letras ? col - 1 : -1;
}

// Skips the column letters and reads the number, so "AB12" gives 12. Answers 0 when no number
// follows or it doesn't fit.
std::uint32_t filaDe(std::string_view ref) {
  std::size_t i = 0;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') ++i;
  std::uint32_t n = 0;
  auto r = std::from_chars(ref.data() + i, ref.data() + ref.size(), n);
  return r.ec == std::errc() ? n : 0;
}

}  // namespace

const Celda* FilaXlsx::celda(int col) const {
  // The binary search needs the cells sorted by column without repeats, which fin() maintains as
  // it adds them.
  auto it = std::lower_bound(celdas.begin(), celdas.end(), col, [](const Celda& c, int v) { return c.col < v; });
  return it != celdas.end() && it->col == col ? &*it : nullptr;
}

// Decides built-in formats by id, because a file need not carry their code, and others by looking
// for a date or time letter in the code. Letters that are quoted, bracketed or escaped don't
// count: "dd/mm/yyyy" is a date at its first letter, while 0.00" días" is not, as its d is inside
// quotes.
bool esFormatoFecha(int id, std::string_view codigo) {
  if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58)) return true;
  if (id < 164 && codigo.empty()) return false;
  bool comillas = false, corchete = false;
  for (std::size_t i = 0; i < codigo.size(); ++i) {
    char c = codigo[i];
    if (comillas) {
      if (c == '"') comillas = false;
      continue;
    }
    if (corchete) {
      if (c == ']') corchete = false;
      continue;
    }
    if (c == '"') comillas = true;
    else if (c == '[') {
      // [h], [mm], [ss]: elapsed time, which is a time format.
      auto fin = codigo.find(']', i);
      auto dentro = codigo.substr(i + 1, fin == std::string_view::npos ? 0 : fin - i - 1);
      if (!dentro.empty() && std::all_of(dentro.begin(), dentro.end(), [](char x) { return x == 'h' || x == 'm' || x == 's' || x == 'H' || x == 'M' || x == 'S'; }))
        return true;
      // Other brackets, such as the colour [Red], are skipped whole so that the d is not taken for
      // a day.
      corchete = true;
    } else if (c == '\\' || c == '_' || c == '*') ++i;
    else if (c == ';') break;  // the positive section decides
    else if (std::strchr("dmyhsDMYHS", c)) return true;
  }
  return false;
}

std::string fechaDeSerial(double serial, bool sistema1904) {
  // Days from 1970-01-01 of the serial's base, Excel's 1900 leap-year slip included.
  double dias;
  // Serial 60 stands for 29 February 1900, a day that never existed, so 59 and 60 both land on day
  // -25509, which is 28 February.
  if (sistema1904) dias = serial + (-24107);           // 1904-01-01
  else if (serial < 60) dias = serial + (-25568);       // 1899-12-31 + serial
  else dias = serial + (-25569);                        // 1899-12-30 + serial
  // Rounded because a time of day is a binary fraction and could fall just short of its
  // millisecond. Serial 45292 gives day 19723, or 1704067200000 ms, which is 2024-01-01.
  const double ms = std::round(dias * 86400000.0);
  return modelo::marcaDeTiempoISO(static_cast<std::int64_t>(ms));
}

struct LectorXlsx::Impl {
  // libzip reads from this buffer without copying it, so it must stay unchanged for as long as zip
  // is open.
  std::string bytes;
  zip_t* zip = nullptr;
  std::uint64_t total = 0;
  std::vector<std::string> nombres;
  // Runs parallel to nombres: the same index gives a sheet's name and the path of its part.
  std::vector<std::string> rutas;
  std::vector<std::string> compartidas;
  // Indexed by a cell's style number; true when that style shows a date or time.
  std::vector<bool> xfFecha;
  bool f1904 = false;

  ~Impl() {
    if (zip) zip_discard(zip);
  }

  // Streams part `nombre` in chunks; false when the package has no such part.
  bool leer(std::string_view nombre, const std::function<void(const char*, std::size_t)>& trozo) {
    std::string n(nombre);
    // The exact name is preferred, and a match that ignores case is accepted only when there is
    // none.
    zip_int64_t idx = zip_name_locate(zip, n.c_str(), 0);
    if (idx < 0) idx = zip_name_locate(zip, n.c_str(), ZIP_FL_NOCASE);
    if (idx < 0) return false;
    zip_file_t* f = zip_fopen_index(zip, static_cast<zip_uint64_t>(idx), 0);
    if (!f) throw ErrorPlanilla(kDanado);
    std::uint64_t parte = 0;
    std::vector<char> buf(1 << 16);
    try {
      for (;;) {
        zip_int64_t n2 = zip_fread(f, buf.data(), buf.size());
        if (n2 < 0) throw ErrorPlanilla(kDanado);
        if (n2 == 0) break;
        parte += static_cast<std::uint64_t>(n2);
        total += static_cast<std::uint64_t>(n2);
        // Counts bytes as they are decompressed instead of relying on the sizes the package
        // declares, and stops before the chunk that crosses a limit is passed on.
        if (parte > kMaxBytesParte || total > kMaxBytesTotal) throw ErrorPlanilla(kGrande);
        trozo(buf.data(), static_cast<std::size_t>(n2));
      }
    } catch (...) {
      // trozo may throw, as the one in hoja() does to stop early, so the entry is closed here
      // before the exception goes on.
      zip_fclose(f);
      throw;
    }
    if (zip_fclose(f) != 0) throw ErrorPlanilla(kDanado);
    return true;
  }

  // A part that doesn't exist gives an empty string, just like an empty part; `existe` tells the
  // two apart.
  std::string entera(std::string_view nombre, bool* existe = nullptr) {
    std::string s;
    bool hay = leer(nombre, [&](const char* d, std::size_t n) { s.append(d, n); });
    if (existe) *existe = hay;
    return s;
  }

  // An optional part that is absent gives an empty document, in which every lookup finds nothing,
  // so callers go on without a check. The document keeps its own copy of the text and doesn't
  // depend on s.
  pugi::xml_document xml(std::string_view nombre, bool obligatoria) {
    bool existe = false;
    std::string s = entera(nombre, &existe);
    if (!existe && obligatoria) throw ErrorPlanilla(kNoEsXlsx);
    pugi::xml_document doc;
    if (!existe) return doc;
    if (s.find("<!DOCTYPE") != std::string::npos) throw ErrorPlanilla(kDoctype);
    // No entity expansion, no DOCTYPE: the parser keeps to what it is given.
    auto r = doc.load_buffer(s.data(), s.size(), pugi::parse_default);
    if (!r) throw ErrorPlanilla(kDanado);
    return doc;
  }
};

LectorXlsx::LectorXlsx(std::string_view bytes) : impl_(std::make_unique<Impl>()) {
  // Old .xls files and password-protected workbooks are not zip packages, so they stop here with a
  // message that says what to do.
  if (bytes.size() < 4 || bytes.substr(0, 2) != "PK") throw ErrorPlanilla(kNoEsXlsx);
  impl_->bytes.assign(bytes);
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(impl_->bytes.data(), impl_->bytes.size(), 0, &err);
  if (!src) throw ErrorPlanilla(kDanado);
  impl_->zip = zip_open_from_source(src, ZIP_RDONLY, &err);
  zip_error_fini(&err);
  if (!impl_->zip) {
    // The archive takes over the source only when opening succeeds; on failure it must be freed
    // here.
    zip_source_free(src);
    throw ErrorPlanilla(kDanado);
  }

  auto libro = impl_->xml("xl/workbook.xml", true);
  auto wb = hijo(libro, "workbook");
  if (!wb) throw ErrorPlanilla(kNoEsXlsx);
  std::string_view f1904 = atributo(hijo(wb, "workbookPr"), "date1904");
  impl_->f1904 = f1904 == "1" || f1904 == "true";

  std::map<std::string, std::string, std::less<>> destinos;
  // The usual paths, kept when the relationships name no others.
  std::string compartidas = "xl/sharedStrings.xml", estilos = "xl/styles.xml";
  auto rels = impl_->xml("xl/_rels/workbook.xml.rels", false);
  // Targets are relative to "xl/" unless they start with a slash: "worksheets/sheet1.xml" becomes
  // "xl/worksheets/sheet1.xml", and "/xl/styles.xml" only loses its slash.
  auto ruta = [](std::string_view t) {
    if (!t.empty() && t.front() == '/') return std::string(t.substr(1));
    std::string r = "xl/" + std::string(t);
    return r;
  };
  for (auto r : hijo(rels, "Relationships").children()) {
    if (local(r.name()) != "Relationship") continue;
    std::string destino = ruta(atributo(r, "Target"));
    std::string_view tipo = atributo(r, "Type");
    destinos[std::string(atributo(r, "Id"))] = destino;
    // Only the end of the type is compared, because the address before it differs between the two
    // variants of the format.
    if (tipo.ends_with("/sharedStrings")) compartidas = destino;
    if (tipo.ends_with("/styles")) estilos = destino;
  }
  int n = 0;
  for (auto h : hijo(wb, "sheets").children()) {
    if (local(h.name()) != "sheet") continue;
    ++n;
    auto it = destinos.find(atributo(h, "id"));
    impl_->nombres.push_back(limpiar(atributo(h, "name")));
    // Without a matching relationship the path is guessed from the position: the third sheet
    // becomes "xl/worksheets/sheet3.xml".
    impl_->rutas.push_back(it != destinos.end() ? it->second : "xl/worksheets/sheet" + std::to_string(n) + ".xml");
  }

  auto est = impl_->xml(estilos, false);
  auto ss = hijo(est, "styleSheet");
  std::map<int, std::string> codigos;
  for (auto f : hijo(ss, "numFmts").children())
    codigos[f.attribute("numFmtId").as_int()] = f.attribute("formatCode").value();
  for (auto xf : hijo(ss, "cellXfs").children()) {
    if (local(xf.name()) != "xf") continue;
    int id = xf.attribute("numFmtId").as_int();
    auto it = codigos.find(id);
    // Adds one entry for each xf, so that positions match the style numbers in the cells.
    impl_->xfFecha.push_back(esFormatoFecha(id, it != codigos.end() ? std::string_view(it->second) : std::string_view()));
  }

  auto sst = impl_->xml(compartidas, false);
  std::uint64_t texto = 0;
  for (auto si : hijo(sst, "sst").children()) {
    if (local(si.name()) != "si") continue;
    std::string t;
    textoDe(si, t);
    texto += t.size();
    // An entry without text is added too, since cells refer to these strings by position and a
    // skipped one would shift all that follow.
    impl_->compartidas.push_back(limpiar(t));
  }
  (void)texto;
}

LectorXlsx::~LectorXlsx() = default;

const std::vector<std::string>& LectorXlsx::hojas() const { return impl_->nombres; }
bool LectorXlsx::fecha1904() const { return impl_->f1904; }

std::string LectorXlsx::parte(std::string_view nombre) { return impl_->entera(nombre); }

namespace {

// What the streamed sheet parser keeps between callbacks.
struct Estado {
  const LectorXlsx::Impl* lector = nullptr;
  HojaLeida* hoja = nullptr;
  XML_Parser parser = nullptr;
  std::string error;
  FilaXlsx fila;
  bool enFila = false;
  // Base for rows that carry no number of their own: after row 7, the next one is taken as 8.
  std::uint32_t ultimaFila = 0;
  // Cell being read.
  bool enCelda = false;
  int col = -1, ultimaCol = -1;
  std::string tipo;
  int estilo = 0;
  bool hayV = false, hayIs = false;
  std::string v, is;
  // Where character data goes.
  std::string* destino = nullptr;
  // Depth of open phonetic runs; while it is above zero, <t> text is not collected.
  int enRph = 0;
  std::uint64_t bytesTexto = 0;

  // Callbacks report errors this way because an exception must not cross expat's C code. The first
  // message is kept, and stopping the parser makes XML_Parse fail, after which hoja() throws it.
  void fallar(std::string texto) {
    if (error.empty()) error = std::move(texto);
    XML_StopParser(parser, XML_FALSE);
  }
};

// expat passes attributes as name, value, name, value, ending in a null pointer.
const char* attr(const XML_Char** a, std::string_view nombre) {
  for (; *a; a += 2)
    if (local(a[0]) == nombre) return a[1];
  return nullptr;
}

void XMLCALL inicio(void* u, const XML_Char* nombre, const XML_Char** a) {
  auto& e = *static_cast<Estado*>(u);
  auto n = local(nombre);
  if (n == "row") {
    const char* r = attr(a, "r");
    std::uint32_t num = 0;
    if (r) std::from_chars(r, r + std::strlen(r), num);
    e.fila = FilaXlsx{};
    e.fila.numero = num ? num : e.ultimaFila + 1;
    e.ultimaFila = e.fila.numero;
    e.enFila = true;
    e.ultimaCol = -1;
  } else if (n == "c") {
    const char* r = attr(a, "r");
    int col = r ? columnaDe(r) : e.ultimaCol + 1;
    // A sheet has 16384 columns, so "XFD1" (16383) is the last one accepted. The check also
    // guarantees that the column fits the 16 bits fin() stores it in.
    if (col < 0 || col >= 16384) return e.fallar(kDanado);
    if (!e.enFila) {
      // A cell outside a row element: take the row from its reference.
      e.fila = FilaXlsx{};
      e.fila.numero = r ? filaDe(r) : e.ultimaFila + 1;
      e.enFila = true;
    }
    e.col = e.ultimaCol = col;
    const char* t = attr(a, "t");
    e.tipo = t ? t : "";
    const char* s = attr(a, "s");
    e.estilo = s ? std::atoi(s) : 0;
    e.enCelda = true;
    e.hayV = e.hayIs = false;
    e.v.clear();
    e.is.clear();
  } else if (e.enCelda && n == "v") {
    e.hayV = true;
    e.destino = &e.v;
  } else if (e.enCelda && n == "is") {
    e.hayIs = true;
  } else if (e.enCelda && n == "rPh") {
    ++e.enRph;
  } else if (e.enCelda && e.hayIs && n == "t" && !e.enRph) {
    // Each run of an inline string opens its own <t>, and all of them append to the same text,
    // which is cleared only when a new cell starts.
    e.destino = &e.is;
  }
}

void XMLCALL fin(void* u, const XML_Char* nombre) {
  auto& e = *static_cast<Estado*>(u);
  auto n = local(nombre);
  if (n == "v" || n == "t") {
    e.destino = nullptr;
  } else if (n == "rPh") {
    --e.enRph;
  } else if (n == "c" && e.enCelda) {
    e.enCelda = false;
    Celda c;
    c.col = static_cast<std::uint16_t>(e.col);
    const auto& lec = *e.lector;
    if (e.tipo == "s") {
      if (!e.hayV) return;
      std::size_t i = 0;
      auto r = std::from_chars(e.v.data(), e.v.data() + e.v.size(), i);
      // For type "s" the value is a position in the shared strings, so one outside the table means
      // a broken file.
      if (r.ec != std::errc() || i >= lec.compartidas.size()) return e.fallar(kDanado);
      c.texto = lec.compartidas[i];
    } else if (e.tipo == "inlineStr") {
      if (!e.hayIs) return;
      c.texto = limpiar(e.is);
    } else if (e.tipo == "str" || e.tipo == "d") {
      if (!e.hayV) return;
      c.texto = limpiar(e.v);
    } else if (e.tipo == "b") {
      if (!e.hayV) return;
      c.tipo = Celda::Tipo::booleano;
      c.booleano = e.v == "1" || e.v == "true";
    } else if (e.tipo == "e") {
      c.tipo = Celda::Tipo::error;
      c.texto = limpiar(e.v);
    } else {
      if (!e.hayV) return;
      std::string_view v = e.v;
      while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
      while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
      double x = 0;
      auto r = std::from_chars(v.data(), v.data() + v.size(), x);
      // The whole value must be a number: "1.5" is stored as 1.5, while "12abc" stops at the a and
      // is kept as text.
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        c.texto = limpiar(e.v);
      } else {
        c.tipo = Celda::Tipo::numero;
        c.numero = x;
        c.fecha = e.estilo >= 0 && static_cast<std::size_t>(e.estilo) < lec.xfFecha.size() && lec.xfFecha[e.estilo];
      }
    }
    // Many cells may point to one long shared string and each takes a copy, so the copied text is
    // limited as well as the bytes read.
    e.bytesTexto += c.texto.size();
    if (e.bytesTexto > kMaxBytesTotal) return e.fallar(kGrande);
    if (c.tipo == Celda::Tipo::texto && c.texto.empty()) return;
    auto& cs = e.fila.celdas;
    if (!cs.empty() && cs.back().col >= c.col) {
      // Out of order or repeated: keep the columns sorted, the last value wins.
      auto it = std::lower_bound(cs.begin(), cs.end(), c.col, [](const Celda& x, int v) { return x.col < v; });
      if (it != cs.end() && it->col == c.col) *it = std::move(c);
      else cs.insert(it, std::move(c));
    } else {
      cs.push_back(std::move(c));
    }
  } else if (n == "row" && e.enFila) {
    e.enFila = false;
    // Rows without cells are not stored, so a row's place in `filas` is not its row number; use
    // `numero` for that.
    if (e.fila.celdas.empty()) return;
    // Counts stored rows, not row numbers, so a few rows placed very far down don't reach the
    // limit.
    if (e.hoja->filas.size() > kMaxFilasHoja)
      return e.fallar("la hoja «" + e.hoja->nombre +
                      "» tiene más de 200.000 filas con datos. Dividila en planillas más chicas.");
    e.hoja->filas.push_back(std::move(e.fila));
  }
}

// expat may deliver one text in several calls, so the pieces are appended. With no destination
// set, as for the whitespace between elements, they are dropped.
void XMLCALL caracteres(void* u, const XML_Char* s, int len) {
  auto& e = *static_cast<Estado*>(u);
  if (!e.destino) return;
  if (e.destino->size() + static_cast<std::size_t>(len) > kMaxBytesParte) return e.fallar(kGrande);
  e.destino->append(s, static_cast<std::size_t>(len));
}

// Called as the DOCTYPE opens, before any entity inside it is declared, so none gets expanded.
void XMLCALL doctype(void* u, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  static_cast<Estado*>(u)->fallar(kDoctype);
}

void XMLCALL entidad(void* u, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                     const XML_Char*, const XML_Char*) {
  static_cast<Estado*>(u)->fallar(kDoctype);
}

}  // namespace

HojaLeida LectorXlsx::hoja(std::size_t i) {
  HojaLeida h;
  // at() throws for an index out of range, which also covers the unchecked rutas[i] below, as both
  // vectors grow together.
  h.nombre = impl_->nombres.at(i);
  XML_Parser p = XML_ParserCreate("UTF-8");
  if (!p) throw std::bad_alloc();
  Estado e;
  e.lector = impl_.get();
  e.hoja = &h;
  e.parser = p;
  XML_SetUserData(p, &e);
  XML_SetElementHandler(p, inicio, fin);
  XML_SetCharacterDataHandler(p, caracteres);
  XML_SetStartDoctypeDeclHandler(p, doctype);
  XML_SetEntityDeclHandler(p, entidad);
  XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
  try {
    bool hay = impl_->leer(impl_->rutas[i], [&](const char* d, std::size_t n) {
      if (!e.error.empty()) return;
      // Chunks are at most 65536 bytes, so the size fits an int. A message left by a callback is
      // kept in preference to the general one, and the throw ends the decompression too.
      if (XML_Parse(p, d, static_cast<int>(n), XML_FALSE) == XML_STATUS_ERROR && e.error.empty()) e.error = kDanado;
      if (!e.error.empty()) throw ErrorPlanilla(e.error);
    });
    if (!hay) throw ErrorPlanilla(kDanado);
    // The empty final call tells expat that the input is over, which is how a sheet cut off with
    // elements still open is detected.
    if (XML_Parse(p, nullptr, 0, XML_TRUE) == XML_STATUS_ERROR && e.error.empty()) e.error = kDanado;
  } catch (...) {
    XML_ParserFree(p);
    throw;
  }
  XML_ParserFree(p);
  if (!e.error.empty()) throw ErrorPlanilla(e.error);
  return h;
}

}  // namespace cofrelia::intercambio

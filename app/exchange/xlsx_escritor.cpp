/*
 * Builds a workbook with libxlsxwriter inside a temporary folder and hands back the finished
 * file's bytes. The constructor opens the library workbook, hoja() adds sheets that keep a
 * reference to it, and their writes fetch styles through formato(), whose cache is shared by all
 * sheets. Cell text goes through textoParaCelda and then literalEnCelda on its way to the library,
 * and comprobar turns a library error code into an exception. bytes() must come last, since
 * closing the workbook frees the library objects that the sheets and the cached formats point to.
 */
#include "app/exchange/xlsx_escritor.h"

#include <xlsxwriter.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <stdexcept>

#include "host/utf8.h"

namespace cofrelia::intercambio {

namespace fs = std::filesystem;

namespace {

void comprobar(lxw_error e, const char* que) {
  if (e != LXW_NO_ERROR) throw std::runtime_error(std::string(que) + ": " + lxw_strerror(e));
}

// Spreadsheet programs read "_xHHHH_" in a cell's text as the character
// U+HHHH; a text that holds one literally keeps it by escaping its "_" as
// "_x005F_".
std::string literalEnCelda(std::string t) {
  auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  std::string r;
  r.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    // Adds just the prefix; the "_" itself follows from the line below, so "_x0041_" becomes
    // "_x005F_x0041_". A closing "_" is examined again as a possible opening one, which also
    // covers "_x0041_x0042_".
    if (t[i] == '_' && i + 6 < t.size() && t[i + 1] == 'x' && hex(t[i + 2]) && hex(t[i + 3]) && hex(t[i + 4]) &&
        hex(t[i + 5]) && t[i + 6] == '_')
      r += "_x005F";
    r += t[i];
  }
  return r;
}

}  // namespace

std::string textoParaCelda(std::string_view texto) {
  // Validated first because the loop takes each character's length from its lead byte and reads
  // the bytes after it without a bounds check.
  std::string limpio = host::a_utf8_valido(texto);
  std::string r;
  r.reserve(limpio.size());
  std::size_t puntos = 0;
  for (std::size_t i = 0; i < limpio.size();) {
    const auto c = static_cast<unsigned char>(limpio[i]);
    const std::size_t largo = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // A carriage return counts as a control character here, so "\r\n" comes out as "\n". The
    // noncharacters are the byte sequences EF BF BE and EF BF BF.
    const bool control = (c < 0x20 && c != '\t' && c != '\n') || c == 0x7F ||
                         (c == 0xEF && static_cast<unsigned char>(limpio[i + 1]) == 0xBF &&
                          static_cast<unsigned char>(limpio[i + 2]) >= 0xBE);  // U+FFFE, U+FFFF
    if (!control) {
      // Tested only when another character is about to be kept: dropped characters don't use up
      // the limit, and the cut falls between whole characters.
      if (puntos == kMaxTextoCelda) break;
      r.append(limpio, i, largo);
      ++puntos;
    }
    i += largo;
  }
  return r;
}

struct LibroXlsx::Impl {
  fs::path carpeta;
  std::string archivo;
  std::string tmp;
  lxw_workbook* libro = nullptr;
  // A list, not a vector: hoja() gives out references to its elements, and they must stay valid
  // while more sheets are added.
  std::list<HojaXlsx> hojas;
  // Keyed by every field of the style. A field added to EstiloCelda but not to clave() would make
  // two different looks share one format. The workbook owns the formats.
  std::map<decltype(EstiloCelda{}.clave()), lxw_format*> formatos;
  // Backs the raw author pointer in props.
  std::string creador;
  lxw_doc_properties props{};
};

LibroXlsx::LibroXlsx(bool memoriaConstante) : impl_(std::make_unique<Impl>()) {
  std::string plantilla = (fs::temp_directory_path() / "cofrelia-xlsx-XXXXXX").string();
  // mkdtemp replaces the X's in place, so from here on plantilla holds the real folder name.
  if (!mkdtemp(plantilla.data())) throw std::runtime_error("no pude crear la carpeta temporal del Excel");
  impl_->carpeta = plantilla;
  impl_->archivo = (impl_->carpeta / "libro.xlsx").string();
  impl_->tmp = impl_->carpeta.string();
  lxw_workbook_options op{};
  op.constant_memory = memoriaConstante ? LXW_TRUE : LXW_FALSE;
  // Puts the library's own temporary files in the same folder, so removing it clears them too.
  op.tmpdir = impl_->tmp.data();
  op.use_zip64 = LXW_TRUE;
  impl_->libro = workbook_new_opt(impl_->archivo.c_str(), &op);
  if (!impl_->libro) {
    // The destructor doesn't run when a constructor throws, so the folder has to be removed here.
    std::error_code ec;
    fs::remove_all(impl_->carpeta, ec);
    throw std::runtime_error("no pude crear el libro de Excel");
  }
}

LibroXlsx::~LibroXlsx() {
  // A workbook never closed still owns memory and temporary files.
  if (impl_->libro) workbook_close(impl_->libro);
  // The error code overload reports a failed removal in ec instead of throwing from the
  // destructor.
  std::error_code ec;
  fs::remove_all(impl_->carpeta, ec);
}

void LibroXlsx::propiedades(std::string_view creador, std::time_t creado) {
  impl_->creador = textoParaCelda(creador);
  impl_->props.author = impl_->creador.data();
  impl_->props.created = creado;
  comprobar(workbook_set_properties(impl_->libro, &impl_->props), "propiedades");
}

HojaXlsx& LibroXlsx::hoja(std::string_view nombre) {
  // The library needs a terminated string, which a string_view doesn't promise. It refuses a name
  // that is too long, repeated or has forbidden characters, and that ends in the exception below.
  std::string n(nombre);
  lxw_worksheet* h = workbook_add_worksheet(impl_->libro, n.c_str());
  if (!h) throw std::runtime_error("no pude agregar la hoja " + n);
  impl_->hojas.push_back(HojaXlsx(*this, h));
  return impl_->hojas.back();
}

void* LibroXlsx::formato(const EstiloCelda& e) {
  // One lookup both finds a known style and reserves the slot for a new one, which is filled at
  // the end.
  auto [it, nuevo] = impl_->formatos.try_emplace(e.clave(), nullptr);
  if (!nuevo) return it->second;
  lxw_format* f = workbook_add_format(impl_->libro);
  if (e.negrita) format_set_bold(f);
  if (e.tamano > 0) format_set_font_size(f, e.tamano);
  if (e.color) format_set_font_color(f, *e.color);
  if (e.relleno) {
    format_set_pattern(f, LXW_PATTERN_SOLID);
    format_set_bg_color(f, *e.relleno);
  }
  if (e.envolver) format_set_text_wrap(f);
  if (e.vertical == EstiloCelda::Vertical::arriba) format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
  if (e.vertical == EstiloCelda::Vertical::centro) format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
  if (e.horizontal == EstiloCelda::Horizontal::izquierda) format_set_align(f, LXW_ALIGN_LEFT);
  if (e.horizontal == EstiloCelda::Horizontal::centro) format_set_align(f, LXW_ALIGN_CENTER);
  if (e.bordeInferiorMedio) {
    format_set_bottom(f, LXW_BORDER_MEDIUM);
    format_set_bottom_color(f, *e.bordeInferiorMedio);
  }
  // Sets all four sides, the bottom included, so with both borders requested the thin style
  // replaces the medium one set above.
  if (e.bordeFino) format_set_border(f, LXW_BORDER_THIN);
  if (!e.formatoNumero.empty()) format_set_num_format(f, e.formatoNumero.c_str());
  it->second = f;
  return f;
}

std::string LibroXlsx::bytes() {
  lxw_error e = workbook_close(impl_->libro);
  // workbook_close frees the workbook even when it fails. The pointer is cleared before the check
  // can throw, or the destructor would close it a second time.
  impl_->libro = nullptr;
  comprobar(e, "no pude cerrar el libro");
  // Read at its size in one piece: the finished file is the only copy kept.
  std::error_code ec;
  const auto tam = fs::file_size(impl_->archivo, ec);
  std::ifstream in(impl_->archivo, std::ios::binary);
  // Checked before tam is used, because a failed file_size returns a huge value that would become
  // the string's length.
  if (ec || !in) throw std::runtime_error("no pude leer el libro generado");
  std::string r(static_cast<std::size_t>(tam), '\0');
  if (!in.read(r.data(), static_cast<std::streamsize>(r.size()))) throw std::runtime_error("no pude leer el libro generado");
  return r;
}

namespace {
lxw_worksheet* ws(void* h) { return static_cast<lxw_worksheet*>(h); }
}  // namespace

void HojaXlsx::ancho(int col, double a, const EstiloCelda* estilo) {
  auto* f = estilo ? static_cast<lxw_format*>(libro_.formato(*estilo)) : nullptr;
  comprobar(worksheet_set_column(ws(hoja_), static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), a, f),
            "ancho de columna");
}

void HojaXlsx::texto(int fila, int col, std::string_view t, const EstiloCelda* estilo) {
  // Escaping comes last: dropping a control character can join the pieces of a new "_xHHHH_", and
  // a cut made afterwards could split an escape.
  const std::string limpio = literalEnCelda(textoParaCelda(t));
  auto* f = estilo ? static_cast<lxw_format*>(libro_.formato(*estilo)) : nullptr;
  comprobar(worksheet_write_string(ws(hoja_), static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(col),
                                   limpio.c_str(), f),
            "celda de texto");
}

void HojaXlsx::numero(int fila, int col, double v, const EstiloCelda* estilo) {
  auto* f = estilo ? static_cast<lxw_format*>(libro_.formato(*estilo)) : nullptr;
  comprobar(worksheet_write_number(ws(hoja_), static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(col),
                                   std::isfinite(v) ? v : 0.0, f),
            "celda numérica");
}

// The style is a required reference because the library ignores a blank cell that has no format.
void HojaXlsx::vacio(int fila, int col, const EstiloCelda& estilo) {
  comprobar(worksheet_write_blank(ws(hoja_), static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(col),
                                  static_cast<lxw_format*>(libro_.formato(estilo))),
            "celda vacía");
}

// The range must span at least two cells; the library rejects a single one, which throws here.
void HojaXlsx::combinar(int fila1, int col1, int fila2, int col2, std::string_view t, const EstiloCelda* estilo) {
  const std::string limpio = literalEnCelda(textoParaCelda(t));
  auto* f = estilo ? static_cast<lxw_format*>(libro_.formato(*estilo)) : nullptr;
  comprobar(worksheet_merge_range(ws(hoja_), static_cast<lxw_row_t>(fila1), static_cast<lxw_col_t>(col1),
                                  static_cast<lxw_row_t>(fila2), static_cast<lxw_col_t>(col2), limpio.c_str(), f),
            "celdas combinadas");
}

void HojaXlsx::altoFila(int fila, double alto) {
  comprobar(worksheet_set_row(ws(hoja_), static_cast<lxw_row_t>(fila), alto, nullptr), "alto de fila");
}

// LXW_FALSE keeps rows without data visible.
void HojaXlsx::altoPredeterminado(double alto) { worksheet_set_default_row(ws(hoja_), alto, LXW_FALSE); }

void HojaXlsx::pagina(const PaginaXlsx& p) {
  if (p.apaisada) worksheet_set_landscape(ws(hoja_));
  if (p.papel == PaginaXlsx::Papel::a4) worksheet_set_paper(ws(hoja_), 9);  // 9: A4 in the file format's table
  // Skipped when both are 0, since the call itself switches the sheet to fit mode. One page wide
  // and 0 high means as many pages down as the rows need.
  if (p.paginasDeAncho || p.paginasDeAlto)
    worksheet_fit_to_pages(ws(hoja_), static_cast<std::uint16_t>(p.paginasDeAncho),
                           static_cast<std::uint16_t>(p.paginasDeAlto));
}

void HojaXlsx::nota(int fila, int col, std::string_view t) {
  const std::string limpio = textoParaCelda(t);
  comprobar(worksheet_write_comment(ws(hoja_), static_cast<lxw_row_t>(fila), static_cast<lxw_col_t>(col),
                                    limpio.c_str()),
            "nota");
}

// `items` wins when both sources are given. The library limits a literal list to 255 characters,
// commas included: 30 items of 9 characters make 270 + 29 = 299 and throw, so longer lists need a
// range in `formula`.
void HojaXlsx::lista(int fila1, int fila2, int col, const std::vector<std::string>& items, std::string_view formula,
                     std::string_view alertaTitulo, std::string_view alertaMensaje) {
  lxw_data_validation v{};
  std::vector<std::string> propios;
  std::vector<char*> punteros;
  // Owned copies, because v stores plain char pointers; these and the two vectors must outlive the
  // call at the end.
  std::string f(formula), titulo(alertaTitulo), mensaje(alertaMensaje);
  v.ignore_blank = LXW_VALIDATION_ON;
  v.dropdown = LXW_VALIDATION_ON;
  if (!items.empty()) {
    v.validate = LXW_VALIDATION_TYPE_LIST;
    for (const auto& i : items) propios.push_back(textoParaCelda(i));
    // A separate loop, since growing propios moves its strings and would leave earlier pointers
    // dangling.
    for (auto& p : propios) punteros.push_back(p.data());
    // The library finds the end of the list by this null.
    punteros.push_back(nullptr);
    v.value_list = punteros.data();
  } else {
    v.validate = LXW_VALIDATION_TYPE_LIST_FORMULA;
    v.value_formula = f.data();
  }
  if (!titulo.empty()) {
    v.show_error = LXW_VALIDATION_ON;
    v.error_type = LXW_VALIDATION_ERROR_TYPE_STOP;
    v.error_title = titulo.data();
    v.error_message = mensaje.data();
  } else {
    // Set explicitly because a zeroed field means the library's default, which is on. With it off,
    // the list only suggests and other values can be typed.
    v.show_error = LXW_VALIDATION_OFF;
  }
  comprobar(worksheet_data_validation_range(ws(hoja_), static_cast<lxw_row_t>(fila1), static_cast<lxw_col_t>(col),
                                            static_cast<lxw_row_t>(fila2), static_cast<lxw_col_t>(col), &v),
            "validación de lista");
}

}  // namespace cofrelia::intercambio

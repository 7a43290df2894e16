#pragma once
// Workbook writer over libxlsxwriter. The library writes only to a file, so
// each workbook lives in a private temporary folder that is always removed;
// bytes() answers the finished file. Cell texts and numbers are made safe for
// the file here (every text is a string cell, cut to the cell limit, without
// control characters; a non-finite number is written as 0), so no caller can
// produce a workbook a spreadsheet program refuses.
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace cofrelia::intercambio {

// The look of a cell. Colours are 0xRRGGBB.
struct EstiloCelda {
  bool negrita = false;
  double tamano = 0;  // 0: the workbook's default size
  std::optional<std::uint32_t> color;
  std::optional<std::uint32_t> relleno;  // solid fill
  bool envolver = false;
  enum class Vertical : std::uint8_t { normal, arriba, centro } vertical = Vertical::normal;
  enum class Horizontal : std::uint8_t { normal, izquierda, centro } horizontal = Horizontal::normal;
  std::optional<std::uint32_t> bordeInferiorMedio;  // colour of a medium bottom border
  bool bordeFino = false;                           // thin border on all four sides
  std::string formatoNumero;

  auto clave() const {
    return std::tuple(negrita, tamano, color, relleno, envolver, vertical, horizontal, bordeInferiorMedio, bordeFino,
                      formatoNumero);
  }
};

// The longest text a cell holds (code points).
inline constexpr std::size_t kMaxTextoCelda = 32767;

// A text as it can go into a cell: valid UTF-8, no control character but tab
// and line break, no noncharacter XML forbids (U+FFFE, U+FFFF), at most
// kMaxTextoCelda code points.
std::string textoParaCelda(std::string_view texto);

class LibroXlsx;

// How a sheet prints: orientation, paper and fit to a number of pages (0:
// no fit in that direction).
struct PaginaXlsx {
  bool apaisada = false;
  enum class Papel : std::uint8_t { predeterminado, a4 } papel = Papel::predeterminado;
  int paginasDeAncho = 0, paginasDeAlto = 0;
};

class HojaXlsx {
 public:
  // Width in character units of column `col` (0-based), and the style a
  // cell typed there later takes.
  void ancho(int col, double ancho, const EstiloCelda* estilo = nullptr);
  // Every text is written as a string cell, also one that starts with "=".
  void texto(int fila, int col, std::string_view texto, const EstiloCelda* estilo = nullptr);
  void numero(int fila, int col, double valor, const EstiloCelda* estilo = nullptr);
  // Leaves the cell empty but styled (a header cell with no text).
  void vacio(int fila, int col, const EstiloCelda& estilo);
  // One text cell over rows fila1..fila2 and columns col1..col2; the covered
  // cells take the same style.
  void combinar(int fila1, int col1, int fila2, int col2, std::string_view texto, const EstiloCelda* estilo = nullptr);
  // Height in points of row `fila`, and of every row not given one.
  void altoFila(int fila, double alto);
  void altoPredeterminado(double alto);
  void pagina(const PaginaXlsx& p);
  void nota(int fila, int col, std::string_view texto);
  // Drop-down list over rows fila1..fila2 of `col`, blanks allowed. `items`
  // literal, or `formula` (a range reference or a formula, without "=").
  // With `alertaTitulo` a stop-style error alert is shown.
  void lista(int fila1, int fila2, int col, const std::vector<std::string>& items, std::string_view formula,
             std::string_view alertaTitulo = {}, std::string_view alertaMensaje = {});

 private:
  friend class LibroXlsx;
  HojaXlsx(LibroXlsx& libro, void* hoja) : libro_(libro), hoja_(hoja) {}
  LibroXlsx& libro_;
  void* hoja_;
};

class LibroXlsx {
 public:
  // `memoriaConstante`: rows are flushed to disk as they are written (each
  // sheet must then be written row by row, top to bottom).
  explicit LibroXlsx(bool memoriaConstante);
  ~LibroXlsx();
  LibroXlsx(const LibroXlsx&) = delete;
  LibroXlsx& operator=(const LibroXlsx&) = delete;

  void propiedades(std::string_view creador, std::time_t creado);
  HojaXlsx& hoja(std::string_view nombre);
  // The library's format for a style (one per distinct style).
  void* formato(const EstiloCelda& estilo);
  // Closes the workbook and answers its bytes. Throws on failure.
  std::string bytes();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cofrelia::intercambio

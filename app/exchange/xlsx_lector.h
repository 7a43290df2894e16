#pragma once
// Bounded workbook reader: the package is opened from bytes in memory
// (libzip), the sheets are streamed (expat) and the small parts (workbook,
// relationships, styles, shared strings) are read whole (pugixml). Nothing a
// file declares is trusted: decompressed bytes are counted as they come, a
// sheet may hold at most kMaxFilasHoja rows with data, and any DOCTYPE is
// refused (no entity is ever expanded). Every refusal is an ErrorPlanilla
// whose text completes "Hubo un problema leyendo la planilla: ".
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cofrelia::intercambio {

class ErrorPlanilla : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::uint64_t kMaxBytesParte = 100ull * 1024 * 1024;
inline constexpr std::uint64_t kMaxBytesTotal = 300ull * 1024 * 1024;
inline constexpr std::size_t kMaxFilasHoja = 200000;  // rows with data besides the header row

struct Celda {
  enum class Tipo : std::uint8_t { numero, texto, booleano, error };
  Tipo tipo = Tipo::texto;
  bool fecha = false;   // a number shown with a date format
  bool booleano = false;
  std::uint16_t col = 0;  // 0-based
  double numero = 0;
  std::string texto;      // texts (shared, inline, rich text joined, formula results), errors
};

struct FilaXlsx {
  std::uint32_t numero = 0;    // 1-based, as in the sheet
  std::vector<Celda> celdas;   // only cells with a value, in column order
  const Celda* celda(int col) const;
};

struct HojaLeida {
  std::string nombre;
  std::vector<FilaXlsx> filas;  // rows with at least one value, in order
};

class LectorXlsx {
 public:
  explicit LectorXlsx(std::string_view bytes);
  ~LectorXlsx();
  LectorXlsx(const LectorXlsx&) = delete;
  LectorXlsx& operator=(const LectorXlsx&) = delete;

  // Worksheet names in workbook order.
  const std::vector<std::string>& hojas() const;
  // True when the workbook counts dates from 1904.
  bool fecha1904() const;
  // Reads worksheet i.
  HojaLeida hoja(std::size_t i);
  // The text of a package part ("xl/styles.xml"); empty when missing.
  std::string parte(std::string_view nombre);

  struct Impl;  // opaque; public so the sheet parser's callbacks can read it

 private:
  std::unique_ptr<Impl> impl_;
};

// "YYYY-MM-DDTHH:MM:SS.mmmZ" of a date serial (1900 or 1904 system), read as UTC.
std::string fechaDeSerial(double serial, bool sistema1904);
// Whether a number format code shows a date or time.
bool esFormatoFecha(int id, std::string_view codigo);

}  // namespace cofrelia::intercambio

// Reading a workbook into the import's neutral structure: sheets found by
// name, columns by header aliases, and each cell read by what it holds
// (numbers as numbers, dates by their format, texts through the amount
// parser), with the bounds every field must keep.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "app/exchange/importar_excel.h"
#include "app/exchange/xlsx_lector.h"
#include "app/model/fechas.h"
#include "app/model/limites_texto.h"
#include "app/model/montos.h"
#include "app/model/texto.h"

namespace cofrelia::intercambio {

// Sheet names, header aliases and row names are all compared after this folding, so a change here
// alters which sheets and columns are found and which rows count as repeated.
std::string normHdr(std::string_view s) { return modelo::clavePlegada(s); }

// A template name settles the answer at once, while an export name is only remembered until the
// loop ends. Sheets "Movimientos" then "Instrucciones" therefore give plantilla, and an empty list
// gives desconocido.
FormatoExcel detectarFormatoExcel(const std::vector<std::string>& hojas) {
  // These entries are looked up with an already folded name, so they must be written in lower case
  // and without accents; "categorías" in the set would never match.
  static const std::set<std::string> plantilla{"instrucciones", "plantilla", "leeme"};
  static const std::set<std::string> exportacion{"movimientos", "cuentas y tarjetas", "resumen", "categorias",
                                                 "cuentas", "miembros", "monedas"};
  bool esExport = false;
  for (const auto& h : hojas) {
    const std::string n = normHdr(h);
    if (plantilla.count(n)) return FormatoExcel::plantilla;
    if (exportacion.count(n)) esExport = true;
  }
  return esExport ? FormatoExcel::exportacion : FormatoExcel::desconocido;
}

namespace {

// A number as plain text: whole ones without exponent.
std::string numeroTexto(double x) {
  // 64 characters hold the longest output of either to_chars call below, which is why the error
  // code in r is not examined.
  char buf[64];
  // The 1e15 limit keeps the cast inside long long. Without the integer branch the shortest form
  // of 100000 would come out as "1e+05". NaN and infinity fail the comparison and take the
  // floating-point branch.
  auto r = std::abs(x) < 1e15 && x == std::trunc(x) ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(x))
                                                    : std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

// Empty text is not a number here. The test covers plain ASCII digits, with no dependence on
// locale.
bool digitos(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Pads a single character only, so "3" becomes "03" and "12" stays. Callers must have limited the
// text to one or two digits already.
std::string pad2(std::string_view s) { return s.size() == 1 ? "0" + std::string(s) : std::string(s); }

// The date a text begins with, or empty: "YYYY-M-D…" or "D/M/YY(YY)…" with
// "/", "." or "-"; only dates that exist in the calendar.
std::string fechaDeTexto(std::string_view t) {
  // Takes between min and max digits starting at i. It moves i past the digits it saw even when
  // there are too few and the answer is empty, so a caller trying another format must put i back
  // itself. The view points into t.
  auto tomar = [&](std::size_t& i, std::size_t min, std::size_t max) -> std::string_view {
    std::size_t a = i;
    while (i < t.size() && i - a < max && t[i] >= '0' && t[i] <= '9') ++i;
    if (i - a < min) return {};
    return t.substr(a, i - a);
  };
  std::string fecha;
  std::size_t i = 0;
  // YYYY-M-D
  if (auto y = tomar(i, 4, 4); !y.empty() && i < t.size() && t[i] == '-') {
    ++i;
    auto m = tomar(i, 1, 2);
    if (!m.empty() && i < t.size() && t[i] == '-') {
      ++i;
      auto d = tomar(i, 1, 2);
      // The day stops at two digits, so a further digit means this was no date: "2024-3-155" is
      // refused, while "2024-3-5 10:30" gives "2024-03-05".
      if (!d.empty() && (i == t.size() || t[i] < '0' || t[i] > '9')) fecha = std::string(y) + "-" + pad2(m) + "-" + pad2(d);
    }
  } else {
    // The failed year attempt may have consumed digits: with "12/3/24" it leaves i at 2, and the
    // day would be missed without this reset.
    i = 0;
    auto d = tomar(i, 1, 2);
    if (!d.empty() && i < t.size() && (t[i] == '/' || t[i] == '.' || t[i] == '-')) {
      // The separator found first must also stand between month and year, so "5/3-2024" yields
      // nothing.
      const char sep = t[i++];
      auto m = tomar(i, 1, 2);
      if (!m.empty() && i < t.size() && t[i] == sep) {
        ++i;
        auto y = tomar(i, 2, 4);
        // Years have two or four digits, never three. Two digits are placed in the 2000s: "5/3/24"
        // becomes "2024-03-05", day first.
        if (!y.empty() && y.size() != 3 && (i == t.size() || t[i] < '0' || t[i] > '9'))
          fecha = (y.size() == 2 ? "20" + std::string(y) : std::string(y)) + "-" + pad2(m) + "-" + pad2(d);
      }
    }
  }
  return !fecha.empty() && modelo::fechaValida(fecha) ? fecha : std::string();
}

// The sheet's columns and how each field finds its cell.
class Hoja {
 public:
  // Headers are taken only when the first stored row is numbered 1. Otherwise both column indexes
  // stay empty, every lookup answers -1 and filas visits no row.
  Hoja(const HojaLeida& h, bool f1904) : hoja_(h), f1904_(f1904) {
    if (!h.filas.empty() && h.filas.front().numero == 1)
      for (const auto& c : h.filas.front().celdas) {
        std::string t = modelo::recortar(texto(c));
        if (t.empty()) continue;
        // Every headed column is kept for the blank-row test, even one whose name is repeated;
        // lookups by name go to the leftmost, because try_emplace does not overwrite.
        columnas_.push_back(c.col);
        porNombre_.try_emplace(normHdr(t), c.col);
      }
  }

  // The column of the first alias present, or -1.
  int columna(std::initializer_list<std::string_view> alias) const {
    // The order of the aliases decides, not the order of the columns: asking for "Saldo hoy"
    // before "Saldo" picks the former wherever it stands in the sheet.
    for (auto a : alias) {
      auto it = porNombre_.find(normHdr(a));
      if (it != porNombre_.end()) return it->second;
    }
    return -1;
  }
  bool tiene(std::string_view alias) const { return porNombre_.count(normHdr(alias)) > 0; }

  // Data rows: after row 1, with a value under some header.
  template <class F>
  void filas(F&& f) const {
    // Cells outside the headed columns don't count, so a loose note beside the table does not turn
    // a blank line into a record. The row is handed over by reference and belongs to the sheet.
    for (const auto& fila : hoja_.filas) {
      if (fila.numero <= 1) continue;
      bool algo = false;
      for (int c : columnas_)
        if (!modelo::recortar(texto(fila.celda(c))).empty()) {
          algo = true;
          break;
        }
      if (algo) f(fila);
    }
  }
  // Looks at row numbers alone, without asking for headers. sinClaves depends on that: filas would
  // find nothing in a sheet whose header row is missing, which is one of the cases it has to
  // report.
  bool conDatos() const {
    return std::any_of(hoja_.filas.begin(), hoja_.filas.end(), [](const FilaXlsx& f) { return f.numero > 1; });
  }
  const std::string& nombre() const { return hoja_.nombre; }

  // _cellText: the cell as trimmed text.
  std::string texto(const Celda* c) const {
    // A null cell reads as empty text, so the result of en() can be passed straight in.
    if (!c) return {};
    switch (c->tipo) {
      case Celda::Tipo::numero:
        // A date-formatted number becomes a date text here; the workbook's 1904 flag picks the
        // epoch, and the wrong one would shift dates by about four years.
        return c->fecha ? fechaDeSerial(c->numero, f1904_) : numeroTexto(c->numero);
      case Celda::Tipo::booleano:
        return c->booleano ? "true" : "false";
      default:
        return modelo::recortar(c->texto);
    }
  }
  std::string texto(const Celda& c) const { return texto(&c); }

  // _fechaISOImport.
  std::string fecha(const Celda* c) const {
    if (!c) return {};
    if (c->tipo == Celda::Tipo::numero) {
      // A plain number is not guessed to be a date: 45000 without a date format gives empty.
      if (!c->fecha) return {};
      // Only the first ten characters are kept, the length of "YYYY-MM-DD", so a time of day after
      // them is dropped.
      std::string f = fechaDeSerial(c->numero, f1904_).substr(0, 10);
      return modelo::fechaValida(f) ? f : std::string();
    }
    return fechaDeTexto(texto(c));
  }

  // _mesISOImport: from the date, else a text "YYYY-M" with a month 1–12.
  std::string mes(const Celda* c) const {
    std::string f = fecha(c);
    if (!f.empty()) return f.substr(0, 7);
    const std::string t = texto(c);
    // Six characters is the shortest month text, "2024-3". This check also makes the access to
    // t[4] valid.
    if (t.size() < 6 || !digitos(t.substr(0, 4)) || t[4] != '-') return {};
    std::size_t i = 5;
    while (i < t.size() && i < 7 && t[i] >= '0' && t[i] <= '9') ++i;
    // At most two month digits were read above, so a third one rejects the text: "2024-123" is no
    // month, while "2024-3" goes on to become "2024-03".
    if (i == 5 || (i < t.size() && t[i] >= '0' && t[i] <= '9')) return {};
    // stoi cannot throw here, as it receives one or two digits that were just checked.
    const int m = std::stoi(t.substr(5, i - 5));
    if (m < 1 || m > 12) return {};
    return t.substr(0, 4) + "-" + pad2(t.substr(5, i - 5));
  }

  // An amount: numbers as they are (without sign), texts through the parser;
  // 0 for anything unreadable, not finite or over the product's bound.
  double monto(const Celda* c) const {
    if (!c) return 0;
    // The sign is dropped for number cells, so -1500 reads as 1500; anything that depends on
    // direction must use montoConSigno.
    double x = c->tipo == Celda::Tipo::numero && !c->fecha ? std::abs(c->numero) : modelo::parseMonto(texto(c));
    return modelo::montoAdmitido(x) ? x : 0;
  }
  // Keeps the sign, which an account balance needs: -250 stays -250. An amount refused by
  // montoAdmitido becomes 0, the same answer as a missing cell.
  double montoConSigno(const Celda* c) const {
    if (!c) return 0;
    double x = c->tipo == Celda::Tipo::numero && !c->fecha ? c->numero : modelo::montoConSigno(texto(c));
    return modelo::montoAdmitido(x) ? x : 0;
  }
  // The leading whole number, or nothing.
  std::optional<long long> entero(const Celda* c) const {
    if (!c) return std::nullopt;
    if (c->tipo == Celda::Tipo::numero && !c->fecha) {
      // Converting NaN, infinity or a value beyond long long would be undefined, so those answer
      // nothing before the cast. Fractions are cut toward zero: 12.9 gives 12.
      if (!std::isfinite(c->numero) || std::abs(c->numero) > 1e15) return std::nullopt;
      return static_cast<long long>(std::trunc(c->numero));
    }
    const std::string t = texto(c);
    long long n = 0;
    const char* ini = t.data();
    // Parsing stops at the first character that is not a digit, so "12 cuotas" gives 12. Text
    // without a leading number, or one too large for long long, sets an error and answers nothing.
    auto r = std::from_chars(ini, t.data() + t.size(), n);
    if (r.ec != std::errc()) return std::nullopt;
    return n;
  }
  // "true" and "1" are on the list because texto turns a boolean cell and a numeric 1 into exactly
  // those words. Any other text, empty included, means no.
  static bool esSi(const std::string& t) {
    const std::string n = modelo::minusculas(t);
    return n == "sí" || n == "si" || n == "x" || n == "true" || n == "1";
  }

 private:
  // Held by reference: the sheet that was read must outlive this object, as leerHoja arranges.
  const HojaLeida& hoja_;
  bool f1904_;
  std::vector<int> columnas_;
  // Keys are folded header texts, so lookups must fold the alias first.
  std::unordered_map<std::string, int> porNombre_;
};

// Turns the -1 of an absent column into a null cell. The cell readers of Hoja answer null with
// empty text, 0 or nothing, so the sheet readers can ask for optional columns without checking
// each one.
const Celda* en(const FilaXlsx& f, int col) { return col < 0 ? nullptr : f.celda(col); }

// A row's texts, each cut at the bound of its kind (names unless said);
// every cut is counted for the warnings.
struct Lector {
  // Built anew for each row and made of references, so it must not be kept beyond the row's
  // callback. Being a reference, recortados can be counted up from the const txt.
  const Hoja& h;
  const FilaXlsx& f;
  int& recortados;
  std::string txt(int col, modelo::ClaseTexto clase = modelo::ClaseTexto::nombre) const {
    return modelo::cortarAlLargo(h.texto(en(f, col)), clase, &recortados);
  }
};

// A whole number within bounds, or the default (counted when out of range).
int acotado(std::optional<long long> n, int min, int max, int defecto, int& fuera) {
  // A missing number takes the default without being counted; only a number that was given and
  // refused raises the warning counter. With bounds 1 to 1200 and default 1, 1500 gives 1 and adds
  // one to fuera.
  if (!n) return defecto;
  if (*n < min || *n > max) {
    ++fuera;
    return defecto;
  }
  // The bounds were checked on the long long, so this narrowing cannot lose digits.
  return static_cast<int>(*n);
}

// A day of the month: none when 0 or missing; out of 1–31 counted.
std::optional<int> dia(std::optional<long long> n, int& fuera) {
  // Zero means "not set" and is not counted, while 32 or -1 gives none and is counted. The month
  // is unknown here, so 31 is accepted as it is.
  if (!n || *n == 0) return std::nullopt;
  if (*n < 1 || *n > 31) {
    ++fuera;
    return std::nullopt;
  }
  return static_cast<int>(*n);
}

// Keeps the first row of each name; counts the others.
class Nombres {
 public:
  explicit Nombres(int& repetidos) : repetidos_(repetidos) {}
  // Has a side effect, since asking records the name. Names are compared folded, so "Café" and
  // "cafe" are the same. Callers test for an empty name first; otherwise rows without a name would
  // be counted as repeats.
  bool nuevo(const std::string& nombre) {
    if (vistos_.insert(normHdr(nombre)).second) return true;
    ++repetidos_;
    return false;
  }

 private:
  int& repetidos_;
  std::unordered_set<std::string> vistos_;
};

// A known sheet with data rows and none of its key columns blocks.
bool sinClaves(const Hoja& h, std::initializer_list<std::initializer_list<std::string_view>> claves,
               const char* columnas, DatosImport& d) {
  // A sheet holding only its headers is no error: the answer is false and the reader simply finds
  // no rows.
  if (!h.conDatos()) return false;
  // One group found is enough to go on: a movements sheet with "Monto" but no "Concepto" is still
  // read.
  for (const auto& alias : claves)
    if (h.columna(alias) >= 0) return false;
  // columnas is only the wording shown to the user; the search uses claves, so both must be kept
  // in step.
  d.bloqueos.push_back("La hoja «" + h.nombre() + "» no tiene en la fila 1 las columnas que necesito (" + columnas +
                       ").");
  return true;
}

void leerMonedas(const Hoja& h, DatosImport& d) {
  // Set before the key check, so it records that the sheet exists even when it is empty or blocks
  // the import.
  d.hayHojaMonedas = true;
  const int cCod = h.columna({"Código", "Codigo", "Moneda"}), cNom = h.columna({"Nombre"}),
            cBase = h.columna({"¿Base?", "Base"}), cCot = h.columna({"Cotización (en base)"}),
            cFecCot = h.columna({"Fecha de la cotización"});
  if (sinClaves(h, {{"Código", "Codigo", "Moneda"}}, "Código", d)) return;
  h.filas([&](const FilaXlsx& f) {
    Lector l{h, f, d.recortados};
    MonedaImp m;
    // Upper case makes "usd" and "USD" one code, which the search for the owner of a dated row
    // relies on.
    m.codigo = modelo::mayusculas(l.txt(cCod));
    if (m.codigo.empty()) return;
    // A dated row is a past rate of a currency listed above it.
    if (const std::string fecha = h.fecha(en(f, cFecCot)); !fecha.empty()) {
      // Dated rows never become currencies. After "USD" with rate 40, a row "USD", 2024-05-01,
      // 39.5 adds one point to that currency's historial. The search runs backwards, so the
      // nearest row above with the code receives it; a rate of 0 or a code not yet listed is
      // dropped.
      const double cot = cCot >= 0 && en(f, cCot) ? h.monto(en(f, cCot)) : 0;
      for (auto it = d.monedas.rbegin(); it != d.monedas.rend(); ++it)
        if (it->codigo == m.codigo) {
          if (cot > 0) it->historial.push_back({fecha, cot});
          break;
        }
      return;
    }
    m.nombre = l.txt(cNom);
    if (m.nombre.empty()) m.nombre = m.codigo;
    m.base = Hoja::esSi(l.txt(cBase));
    // Left unset when there is no cell, which stays distinct from a cell that was there but read
    // as 0.
    if (cCot >= 0 && en(f, cCot)) m.cotizacion = h.monto(en(f, cCot));
    d.monedas.push_back(std::move(m));
  });
}

void leerMiembros(const Hoja& h, DatosImport& d) {
  const int cNom = h.columna({"Nombre"}), cCol = h.columna({"Color"}), cNot = h.columna({"Notas"});
  Nombres vistos(d.repetidos);
  if (sinClaves(h, {{"Nombre"}}, "Nombre", d)) return;
  h.filas([&](const FilaXlsx& f) {
    Lector l{h, f, d.recortados};
    // Filled by position, so this order must follow the fields of MiembroImp; swapping two of
    // those strings would still compile.
    MiembroImp m{l.txt(cNom), l.txt(cCol), l.txt(cNot, modelo::ClaseTexto::nota)};
    // The empty test comes first so that nuevo never sees a blank name.
    if (m.nombre.empty() || !vistos.nuevo(m.nombre)) return;
    d.miembros.push_back(std::move(m));
  });
}

void leerCategorias(const Hoja& h, DatosImport& d) {
  const int cNom = h.columna({"Categoría", "Categoria", "Nombre"}), cIco = h.columna({"Ícono", "Icono", "Emoji"});
  Nombres vistos(d.repetidos);
  if (sinClaves(h, {{"Categoría", "Categoria", "Nombre"}}, "Categoría", d)) return;
  h.filas([&](const FilaXlsx& f) {
    Lector l{h, f, d.recortados};
    CategoriaImp c{l.txt(cNom), l.txt(cIco)};
    if (c.name.empty() || !vistos.nuevo(c.name)) return;
    d.categorias.push_back(std::move(c));
  });
}

void leerSubcategorias(const Hoja& h, DatosImport& d) {
  const int cCat = h.columna({"Categoría", "Categoria"}), cSub = h.columna({"Subcategoría", "Subcategoria", "Nombre"});
  if (sinClaves(h, {{"Categoría", "Categoria"}, {"Subcategoría", "Subcategoria", "Nombre"}},
                 "Categoría, Subcategoría", d)) return;
  h.filas([&](const FilaXlsx& f) {
    Lector l{h, f, d.recortados};
    SubcategoriaImp s{l.txt(cCat), l.txt(cSub)};
    // Both names are needed, since a subcategory means nothing without its parent. The parent is
    // not looked up here, only its name is kept.
    if (s.categoria.empty() || s.sub.empty()) return;
    d.subcategorias.push_back(std::move(s));
  });
}

void leerCuentas(const Hoja& h, DatosImport& d) {
  const int cNom = h.columna({"Nombre", "Nombre para mostrar"}), cTipo = h.columna({"Tipo"}),
            cDet = h.columna({"Detalle", "Uso"}), cInst = h.columna({"Institución", "Institucion", "Banco", "Entidad"}),
            cSubExp = h.columna({"Institución / Detalle"}), cTit = h.columna({"Titular"}),
            cSaldo = h.columna({"Saldo hoy", "Saldo / Pendiente", "Saldo", "Saldo inicial"}),
            cMon = h.columna({"Moneda"}), cAho = h.columna({"Es ahorro"}),
            cCie = h.columna({"Día cierre", "Día de cierre", "Cierre"}),
            cVen = h.columna({"Día venc.", "Día de vencimiento", "Vencimiento", "Venc"});
  Nombres vistos(d.repetidos);
  if (sinClaves(h, {{"Nombre", "Nombre para mostrar"}}, "Nombre", d)) return;
  h.filas([&](const FilaXlsx& f) {
    Lector l{h, f, d.recortados};
    CuentaImp c;
    c.name = l.txt(cNom);
    if (c.name.empty() || !vistos.nuevo(c.name)) return;
    const std::string tipo = l.txt(cTipo), detalle = l.txt(cDet), inst = l.txt(cInst);
    // Matching the fragment "tarj" accepts "Tarjeta de crédito" as well as the abbreviation
    // "Tarj.". The result decides below whether a balance or the closing and due days are read.
    c.tarjeta = modelo::minusculas(tipo).find("tarj") != std::string::npos;
    // When the combined column exists it is used as it stands; the separate institution and detail
    // columns only serve without it.
    if (cSubExp >= 0) {
      c.sub = l.txt(cSubExp, modelo::ClaseTexto::descripcion);
    } else {
      c.sub = inst;
      // The separator appears only between two texts: "Banco" and "Sueldo" give "Banco · Sueldo",
      // and "Sueldo" alone stays "Sueldo".
      if (!detalle.empty()) c.sub += (c.sub.empty() ? "" : " · ") + detalle;
      // Each part was cut on its own as a name, so the joined text has to be held to the
      // description bound again.
      c.sub = modelo::cortarAlLargo(c.sub, modelo::ClaseTexto::descripcion, &d.recortados);
    }
    c.titular = l.txt(cTit);
    // A card's balance cell is ignored, leaving saldo unset. For other accounts unset means there
    // was no cell, while an unreadable one gives 0.
    if (!c.tarjeta && en(f, cSaldo)) c.saldo = h.montoConSigno(en(f, cSaldo));
    c.moneda = modelo::mayusculas(l.txt(cMon));
    c.esAhorro = modelo::minusculas(tipo).find("ahorro") != std::string::npos ||
                 modelo::minusculas(detalle).find("ahorro") != std::string::npos ||
                 (cAho >= 0 && Hoja::esSi(l.txt(cAho)));
    // Days are read for cards only, so an odd value in another account's row does not raise the
    // out-of-range count.
    if (c.tarjeta) {
      c.cierre = dia(h.entero(en(f, cCie)), d.fueraDeRango);
      c.venc = dia(h.entero(en(f, cVen)), d.fueraDeRango);
    }
    d.cuentas.push_back(std::move(c));
  });
}

void leerBienes(const Hoja& h, DatosImport& d) {
  const int cNom = h.columna({"Nombre"}), cTipo = h.columna({"Tipo"}), cDet = h.columna({"Tipo / detalle"}),
            cNot = h.columna({"Notas", "Nota"});
  Nombres vistos(d.repetidos);
  if (sinClaves(h, {{"Nombre"}}, "Nombre", d)) return;
  h.filas([&](const FilaXlsx& f) {
    Lector l{h, f, d.recortados};
    ActivoImp a;
    a.nombre = l.txt(cNom);
    if (a.nombre.empty() || !vistos.nuevo(a.nombre)) return;
    a.notas = l.txt(cNot, modelo::ClaseTexto::nota);
    if (cTipo >= 0) {
      a.tipo = l.txt(cTipo);
    } else if (cDet >= 0) {
      // The export's "Tipo / detalle" is the stored subtitle: the type, then the place.
      a.sub = l.txt(cDet, modelo::ClaseTexto::descripcion);
      // Tells whoever applies the data that sub was taken whole from the sheet, unlike the "Tipo"
      // branch, which leaves it empty.
      a.subDirecto = true;
      // Without a separator find answers npos and substr keeps the whole text, so "Auto · Garaje"
      // gives "Auto" and plain "Auto" stays "Auto".
      a.tipo = a.sub.substr(0, a.sub.find(" · "));
    }
    d.activos.push_back(std::move(a));
  });
}

void leerProyectos(const Hoja& h, DatosImport& d) {
  const int cNom = h.columna({"Nombre"}), cObj = h.columna({"Objetivo total", "Meta total"}),
            cAho = h.columna({"Ahorrado", "Apartado"}), cNot = h.columna({"Notas"}), cEst = h.columna({"Estado"}),
            cDes = h.columna({"Arranca"}), cHas = h.columna({"Termina"});
  Nombres vistos(d.repetidos);
  if (sinClaves(h, {{"Nombre"}}, "Nombre", d)) return;
  h.filas([&](const FilaXlsx& f) {
    Lector l{h, f, d.recortados};
    ProyectoImp p;
    p.nombre = l.txt(cNom);
    if (p.nombre.empty() || !vistos.nuevo(p.nombre)) return;
    p.objetivo = h.monto(en(f, cObj));
    p.ahorrado = h.monto(en(f, cAho));
    p.notas = l.txt(cNot, modelo::ClaseTexto::nota);
    const std::string est = modelo::minusculas(l.txt(cEst));
    // Fragments cover the variants "archivado", "archivada", "cerrado" and "cerrada". A missing or
    // different state leaves the project active.
    p.archivado = est.find("archiv") != std::string::npos || est.find("cerrad") != std::string::npos;
    p.desde = h.fecha(en(f, cDes));
    p.hasta = h.fecha(en(f, cHas));
    d.proyectos.push_back(std::move(p));
  });
}

void leerDeudas(const Hoja& h, DatosImport& d) {
  const int cNom = h.columna({"Nombre"}), cCap = h.columna({"Capital"}), cCuo = h.columna({"Cuota mensual", "Cuota"}),
            cPla = h.columna({"Plazo (meses)", "Plazo"}), cTea = h.columna({"Tasa anual (TEA)", "TEA", "TEA %"}),
            cIni = h.columna({"Inicio"}), cCta = h.columna({"Cuenta de débito", "Cuenta"}),
            cAct = h.columna({"Bien asociado", "Bien"}), cTit = h.columna({"Titular"}), cNot = h.columna({"Nota"});
  // Unlike the sheets of members or accounts, repeated names are not filtered here: two debts
  // called alike both stay.
  if (sinClaves(h, {{"Nombre"}}, "Nombre", d)) return;
  h.filas([&](const FilaXlsx& f) {
    Lector l{h, f, d.recortados};
    DeudaImp x;
    x.nombre = l.txt(cNom);
    if (x.nombre.empty()) return;
    x.capital = h.monto(en(f, cCap));
    x.cuotaMensual = h.monto(en(f, cCuo));
    // Terms run from 0 to 1200 months; 1500 becomes 0 and is counted, a blank cell becomes 0
    // uncounted.
    x.plazoMeses = acotado(h.entero(en(f, cPla)), 0, 1200, 0, d.fueraDeRango);
    const double tea = h.monto(en(f, cTea));
    // An absent, unreadable or zero rate all leave tea unset, because monto answers 0 for the
    // three.
    if (tea != 0) x.tea = tea;
    x.inicio = h.fecha(en(f, cIni));
    x.cuenta = l.txt(cCta);
    x.activo = l.txt(cAct);
    x.titular = l.txt(cTit);
    x.nota = l.txt(cNot, modelo::ClaseTexto::nota);
    d.deudas.push_back(std::move(x));
  });
}

void leerPresupuestos(const Hoja& h, DatosImport& d) {
  const int cMes = h.columna({"Mes"}), cCat = h.columna({"Categoría", "Categoria"}),
            cSub = h.columna({"Subcategoría", "Subcategoria"}), cMon = h.columna({"Monto", "Presupuesto"});
  if (sinClaves(h, {{"Mes"}, {"Categoría", "Categoria"}}, "Mes, Categoría", d)) return;
  h.filas([&](const FilaXlsx& f) {
    Lector l{h, f, d.recortados};
    PresupuestoImp p{h.mes(en(f, cMes)), l.txt(cCat), l.txt(cSub), h.monto(en(f, cMon))};
    // A month cell that reads as no month still counts as given: the
    // row is kept and ignored when applied, as the Part's "not YYYY-MM".
    if (p.mes.empty() && !l.txt(cMes).empty()) p.mes = l.txt(cMes);
    // Because of the fallback above, only a truly blank month cell drops the row here, or a blank
    // category.
    if (p.mes.empty() || p.categoria.empty()) return;
    d.presupuestos.push_back(std::move(p));
  });
}

void leerMovimientos(const Hoja& h, DatosImport& d) {
  const int cCon = h.columna({"Concepto"}), cMon = h.columna({"Monto"}), cFec = h.columna({"Fecha"}),
            cMes = h.columna({"Mes"}), cTipo = h.columna({"Tipo"}), cMo = h.columna({"Moneda"}),
            cMor = h.columna({"Monto orig", "Monto original"}), cTc = h.columna({"TC", "Tipo de cambio"}),
            cCat = h.columna({"Categoría", "Categoria"}), cSub = h.columna({"Subcategoría", "Subcategoria"}),
            cAct = h.columna({"Bien", "Bien asociado"}), cCta = h.columna({"Cuenta"}), cTit = h.columna({"Titular"}),
            cRec = h.columna({"Recurrente"}), cFre = h.columna({"Frecuencia"}), cPro = h.columna({"Proyecto"}),
            cCuo = h.columna({"Cuotas"}), cEst = h.columna({"Estado"}),
            cCtaD = h.columna({"Cuenta destino"}), cMonD = h.columna({"Monto destino"});
  if (sinClaves(h, {{"Concepto"}, {"Monto"}}, "Concepto, Monto", d)) return;
  h.filas([&](const FilaXlsx& f) {
    Lector l{h, f, d.recortados};
    MovimientoImp m;
    m.concepto = l.txt(cCon, modelo::ClaseTexto::descripcion);
    // Tests the text of the amount cell, not its value, so a row without a concept survives when
    // its amount is "0" or unreadable.
    if (m.concepto.empty() && l.txt(cMon).empty()) return;
    m.monto = h.monto(en(f, cMon));
    m.fecha = h.fecha(en(f, cFec));
    // The date wins over the month column: 2024-05-31 gives "2024-05" whatever "Mes" says. If
    // neither can be read, mes stays empty.
    m.mes = !m.fecha.empty() ? m.fecha.substr(0, 7) : h.mes(en(f, cMes));
    m.tipo = l.txt(cTipo);
    if (m.tipo.empty()) m.tipo = "Gasto";
    m.monedaOrig = modelo::mayusculas(l.txt(cMo));
    m.montoOrig = h.monto(en(f, cMor));
    m.tc = h.monto(en(f, cTc));
    m.categoria = l.txt(cCat);
    m.subcategoria = l.txt(cSub);
    m.activo = l.txt(cAct);
    m.cuenta = l.txt(cCta);
    m.titular = l.txt(cTit);
    m.recurrente = Hoja::esSi(l.txt(cRec));
    m.frecuencia = l.txt(cFre);
    m.proyecto = l.txt(cPro);
    // A blank cell means one instalment; 0 or 1500 also becomes 1 but is counted as out of range.
    m.cuotas = acotado(h.entero(en(f, cCuo)), 1, 1200, 1, d.fueraDeRango);
    m.estado = l.txt(cEst);
    m.cuentaDestino = l.txt(cCtaD);
    m.montoDestino = h.monto(en(f, cMonD));
    d.movimientos.push_back(std::move(m));
  });
}

void leerResumenes(const Hoja& h, DatosImport& d) {
  // Headers are matched whole, not by prefix, so "Total" never picks up a "Total USD" column.
  const int cTar = h.columna({"Tarjeta", "Cuenta", "Nombre"}), cCie = h.columna({"Cierre"}),
            cVen = h.columna({"Vencimiento", "Venc"}), cTot = h.columna({"Total"}),
            cTotE = h.columna({"Total USD", "Total ME", "Total extranjera"}),
            cMonE = h.columna({"Moneda USD", "Moneda ME", "Moneda extranjera"}),
            cMin = h.columna({"Mínimo", "Minimo", "Pago mínimo"}), cPag = h.columna({"Pagado"}),
            cPagE = h.columna({"Pagado USD", "Pagado ME"});
  if (sinClaves(h, {{"Tarjeta", "Cuenta", "Nombre"}}, "Tarjeta", d)) return;
  h.filas([&](const FilaXlsx& f) {
    Lector l{h, f, d.recortados};
    ResumenImp r;
    r.tarjeta = l.txt(cTar);
    if (r.tarjeta.empty()) return;
    // Rows for the same card are all kept, as a card may have several statements; an unreadable
    // closing or due date stays empty.
    r.cierre = h.fecha(en(f, cCie));
    r.vencimiento = h.fecha(en(f, cVen));
    r.total = h.monto(en(f, cTot));
    r.totalExt = h.monto(en(f, cTotE));
    r.monedaExt = modelo::mayusculas(l.txt(cMonE));
    r.minimo = h.monto(en(f, cMin));
    r.pagado = h.monto(en(f, cPag));
    r.pagadoExt = h.monto(en(f, cPagE));
    d.resumenes.push_back(std::move(r));
  });
}

// _wsPorNombre: the first sheet in workbook order with a candidate name.
std::optional<HojaLeida> hojaPorNombre(LectorXlsx& lector, std::initializer_list<std::string_view> candidatos) {
  const auto& nombres = lector.hojas();
  // The workbook's order decides, not that of the candidates, the reverse of Hoja::columna. With
  // "Cuentas" placed before "Cuentas y tarjetas", only "Cuentas" is read.
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    const std::string n = normHdr(nombres[i]);
    for (auto c : candidatos)
      if (n == normHdr(c)) return lector.hoja(i);
  }
  return std::nullopt;
}

// Reads the sheet with one of the names, if the workbook has it.
void leerHoja(LectorXlsx& lector, std::initializer_list<std::string_view> candidatos,
              void (*leer)(const Hoja&, DatosImport&), DatosImport& d) {
  // hl owns the sheet that h refers to, so it must stay alive until the reader has returned. A
  // sheet that isn't there is no error and leaves its list empty.
  const auto hl = hojaPorNombre(lector, candidatos);
  if (!hl) return;
  const Hoja h(*hl, lector.fecha1904());
  leer(h, d);
}

}  // namespace

DatosImport parsearExcelImport(LectorXlsx& lector) {
  DatosImport d;
  // The format is only recorded: the same readers run whatever it is, and the header aliases
  // absorb the differences between layouts.
  d.formato = detectarFormatoExcel(lector.hojas());
  // Each reader fills its own list and shares only the counters and bloqueos, so the order of
  // these calls fixes the order of the blocking texts. References between sheets stay as names and
  // are not resolved here.
  leerHoja(lector, {"Monedas"}, leerMonedas, d);
  leerHoja(lector, {"Miembros", "Familia"}, leerMiembros, d);
  leerHoja(lector, {"Categorías", "Categorias"}, leerCategorias, d);
  leerHoja(lector, {"Subcategorías", "Subcategorias"}, leerSubcategorias, d);
  leerHoja(lector, {"Cuentas y tarjetas", "Cuentas"}, leerCuentas, d);
  leerHoja(lector, {"Bienes"}, leerBienes, d);
  leerHoja(lector, {"Proyectos", "Proyectos de ahorro"}, leerProyectos, d);
  leerHoja(lector, {"Deudas"}, leerDeudas, d);
  leerHoja(lector, {"Presupuestos"}, leerPresupuestos, d);
  leerHoja(lector, {"Movimientos"}, leerMovimientos, d);
  leerHoja(lector, {"Resúmenes de tarjeta", "Resumenes de tarjeta", "Resúmenes", "Resumenes"}, leerResumenes, d);
  return d;
}

}  // namespace cofrelia::intercambio

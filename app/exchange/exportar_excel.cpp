/*
 * Builds a workbook from the whole document, one or more sheets per kind of record, and saves it
 * through the host. Each sheet function creates an Escritor, which writes the header row, and then
 * passes it one list of cell values per record; small converters turn stored JSON into those
 * values. The document is only read, and list entries that are not objects are skipped. The entry
 * point at the end checks that exporting is allowed, builds the bytes in memory, saves them and
 * offers the folder, so a failure while building leaves no file.
 */
#include "app/exchange/exportar_excel.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "app/exchange/comun_planillas.h"
#include "app/exchange/xlsx_escritor.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"

namespace cofrelia::intercambio {

namespace json = boost::json;
using modelo::aNumero;
using modelo::lista;
using modelo::num;
using modelo::presente;
using modelo::texto;

namespace {

struct Columna {
  const char* encabezado;
  double ancho;
  // Sets the display format only: the cell keeps its decimals, so 1475.5 is stored whole and
  // merely shown rounded.
  bool monto = false;  // "#,##0"
};

// A stored date ("YYYY-MM-DD…"): written as a date cell, which a spreadsheet
// sorts as a date and shows as dd/mm/yyyy; a stored text that is no date
// stays the text it is.
struct Fecha {
  // Kept as stored; the choice between a date cell and a text cell is made when the row is
  // written.
  std::string texto;
};

// One cell: empty, text, number or date.
using Valor = std::variant<std::monostate, std::string, double, Fecha>;

// The spreadsheet's serial of a valid date from 1900 on (days from
// 1899-12-30, one less before March 1900 for the 1900 leap-year slip).
std::optional<double> serialDeFecha(std::string_view f) {
  // Only the first ten characters count, so a date followed by a time still becomes a date cell
  // and the time is dropped. The check also guarantees that the fixed positions read below hold
  // digits.
  if (f.size() < 10 || !modelo::fechaValida(f.substr(0, 10))) return std::nullopt;
  namespace ch = std::chrono;
  auto n = [&](std::size_t a, std::size_t largo) {
    int v = 0;
    std::from_chars(f.data() + a, f.data() + a + largo, v);
    return v;
  };
  const ch::year_month_day dia{ch::year{n(0, 4)}, ch::month{static_cast<unsigned>(n(5, 2))},
                               ch::day{static_cast<unsigned>(n(8, 2))}};
  const ch::year_month_day base{ch::year{1899}, ch::month{12}, ch::day{30}};
  const auto dias = (ch::sys_days{dia} - ch::sys_days{base}).count();
  // 1900-01-01 is 2 days after the base and gets serial 1; 1900-02-28 is 60 days after and gets
  // 59; 1900-03-01 is 61 and stays 61. Serial 60 is never produced, since spreadsheets give it to
  // a 29 February 1900 that did not exist. Earlier dates have no serial here and end up as text.
  if (dias < 2) return std::nullopt;
  return static_cast<double>(dias < 61 ? dias - 1 : dias);
}

// Writes one sheet from top to bottom. It holds a reference to a sheet of the workbook, so it must
// not outlive the LibroXlsx it was built from; the sheet functions keep it as a local for that
// reason.
class Escritor {
 public:
  Escritor(LibroXlsx& libro, const char* nombre, std::vector<Columna> cols) : hoja_(libro.hoja(nombre)), cols_(std::move(cols)) {
    negrita_.negrita = true;
    monto_.formatoNumero = "#,##0";
    fecha_.formatoNumero = "dd/mm/yyyy";
    for (std::size_t c = 0; c < cols_.size(); ++c) {
      // The money format is given to the column as well as to each of its cells, while the header
      // cell gets only bold.
      hoja_.ancho(static_cast<int>(c), cols_[c].ancho, cols_[c].monto ? &monto_ : nullptr);
      hoja_.texto(0, static_cast<int>(c), cols_[c].encabezado, &negrita_);
    }
  }
  // Values match columns by position, so their order must follow the header list. A row may be
  // shorter than the header, leaving the last cells blank, but never longer, because `cols_` is
  // indexed by the value's position.
  void fila(const std::vector<Valor>& valores) {
    // Row 0 holds the headers, so the counter advances before writing and the first record lands
    // on row 1.
    ++fila_;
    for (std::size_t c = 0; c < valores.size(); ++c) {
      const auto* estilo = cols_[c].monto ? &monto_ : nullptr;
      if (const auto* t = std::get_if<std::string>(&valores[c])) {
        if (!t->empty()) hoja_.texto(fila_, static_cast<int>(c), *t, estilo);
      } else if (const auto* n = std::get_if<double>(&valores[c])) {
        hoja_.numero(fila_, static_cast<int>(c), *n, estilo);
      } else if (const auto* f = std::get_if<Fecha>(&valores[c])) {
        // A valid date takes the date style whatever the column says. Other non-empty text is
        // written unchanged, so nothing the user stored is lost.
        if (auto serial = serialDeFecha(f->texto)) hoja_.numero(fila_, static_cast<int>(c), *serial, &fecha_);
        else if (!f->texto.empty()) hoja_.texto(fila_, static_cast<int>(c), f->texto, estilo);
      }
    }
  }

 private:
  HojaXlsx& hoja_;
  std::vector<Columna> cols_;
  EstiloCelda negrita_, monto_, fecha_;
  int fila_ = 0;
};

std::string txt(const json::object& o, std::string_view k) { return std::string(texto(o, k)); }

// A number as plain text: whole ones without exponent ("500000"), others in
// their shortest form ("0.000833").
std::string numeroTexto(double x) {
  char buf[64];
  // Without the integer branch, the shortest form of 500000 would be "5e+05". The 1e15 limit keeps
  // the cast well inside the range of long long; larger values, infinities and NaN take the
  // general branch.
  auto r = std::abs(x) < 1e15 && x == std::trunc(x) ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(x))
                                                    : std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

// A stored text that may also be a number in older files.
std::string comoTexto(const json::object& o, std::string_view k) {
  const auto* v = o.if_contains(k);
  if (!v || v->is_null()) return {};
  if (v->is_string()) return std::string(v->get_string());
  if (v->is_number()) return numeroTexto(aNumero(*v));
  if (v->is_bool()) return v->get_bool() ? "true" : "false";
  return {};
}

// The result holds a double in every case, 0 when the key is missing. hojaMovimientos relies on
// this when it takes the double out with std::get, which would throw on another alternative.
Valor numero(const json::object& o, std::string_view k) {
  const auto* v = o.if_contains(k);
  return v ? aNumero(*v) : 0.0;
}

// The number when present (not null), else an empty cell.
Valor numeroOVacio(const json::object& o, std::string_view k) {
  // Keeps "not recorded" apart from a real zero: a missing amount leaves the cell blank, a stored
  // 0 is written as 0.
  const auto* v = o.if_contains(k);
  if (!v || v->is_null()) return std::monostate{};
  return aNumero(*v);
}

// A lone dash stands for "none" in some stored fields; it is exported as a blank cell.
std::string sinGuion(std::string s) { return s == "—" ? std::string() : s; }

std::string siNo(bool b) { return b ? "Sí" : "No"; }

std::string etiquetaFrecuencia(const json::object& m) {
  const auto* v = m.if_contains("frecuenciaMeses");
  // A missing or null frequency counts as 1, which reaches the last label.
  const double f = v && !v->is_null() ? aNumero(*v) : 1;
  if (f == 0) return "No se repite";
  if (f == 2) return "Cada 2 meses";
  if (f == 3) return "Cada 3 meses";
  if (f == 4) return "Cada 4 meses";
  if (f == 6) return "Cada 6 meses";
  if (f == 12) return "Una vez al año";
  return "Todos los meses";
}

// The rate as typed numbers read: a decimal comma, every decimal it has.
std::string teaTexto(const json::value& v) {
  // A rate stored as text is exported exactly as it is; only a stored number is converted, 85.5
  // becoming "85,5". Both end up as text cells, not numbers.
  if (v.is_null()) return {};
  if (v.is_string()) return std::string(v.get_string());
  std::string s = numeroTexto(aNumero(v));
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

void hojaMovimientos(LibroXlsx& libro, const json::object& d, const std::string& base) {
  Escritor e(libro, "Movimientos",
             {{"Fecha", 12}, {"Mes", 10}, {"Tipo", 12}, {"Concepto", 32}, {"Monto", 14, true}, {"Moneda", 8},
              {"Monto orig", 12, true}, {"TC", 10}, {"Categoría", 18}, {"Subcategoría", 18}, {"Bien", 16},
              {"Cuenta", 18}, {"Titular", 14}, {"Proyecto", 16}, {"Cuotas", 8}, {"Recurrente", 10},
              {"Frecuencia", 14}, {"Estado", 12}, {"Cuenta destino", 18}, {"Monto destino", 14}});
  for (const auto& v : lista(d, "movimientos")) {
    if (!v.is_object()) continue;
    const auto& m = v.get_object();
    const std::string moneda = txt(m, "monedaOrig");
    const double cq = std::get<double>(numero(m, "cuotas"));
    // A purchase with no installment count, or 0, is exported as a single payment.
    const double cuotas = cq == 0 ? 1.0 : cq;
    const bool rec = modelo::flag(m, "recurrente");
    e.fila({Fecha{comoTexto(m, "fecha")}, comoTexto(m, "mes"), comoTexto(m, "tipo"), comoTexto(m, "concepto"),
            numero(m, "monto"), moneda.empty() ? base : moneda, numeroOVacio(m, "montoOrig"), numeroOVacio(m, "tc"),
            comoTexto(m, "categoria"), sinGuion(comoTexto(m, "subcategoria")), sinGuion(comoTexto(m, "activo")),
            comoTexto(m, "cuenta"), comoTexto(m, "titular"), sinGuion(comoTexto(m, "proyecto")), cuotas, siNo(rec),
            rec ? etiquetaFrecuencia(m) : std::string(), comoTexto(m, "estado"), comoTexto(m, "cuentaDestino"),
            numeroOVacio(m, "montoDestino")});
  }
}

void hojaCuentas(LibroXlsx& libro, const json::object& d, const std::string& base) {
  Escritor e(libro, "Cuentas y tarjetas",
             {{"Nombre", 22}, {"Tipo", 12}, {"Institución / Detalle", 24}, {"Moneda", 8}, {"Saldo hoy", 16, true},
              {"Es ahorro", 10}, {"Día cierre", 10}, {"Día venc.", 10}});
  for (const auto& v : lista(d, "cuentas")) {
    if (!v.is_object()) continue;
    const auto& c = v.get_object();
    const bool tarjeta = texto(c, "type") == "tarjeta";
    const std::string moneda = txt(c, "moneda");
    e.fila({comoTexto(c, "name"), std::string(tarjeta ? "Tarjeta" : "Cuenta"), comoTexto(c, "sub"),
            moneda.empty() ? base : moneda, tarjeta ? Valor{} : numeroOVacio(c, "saldoDeclarado"),
            siNo(modelo::flag(c, "esAhorro")), numeroOVacio(c, "cierre"), numeroOVacio(c, "venc")});
  }
}

void hojaResumenes(LibroXlsx& libro, const json::object& d) {
  Escritor e(libro, "Resúmenes de tarjeta",
             {{"Tarjeta", 22}, {"Cierre", 12}, {"Vencimiento", 12}, {"Total", 14, true}, {"Total USD", 12, true},
              {"Moneda USD", 10}, {"Mínimo", 12, true}, {"Pagado", 14, true}, {"Pagado USD", 12, true},
              {"Estado", 12}});
  for (const auto& v : lista(d, "cuentas")) {
    // One row per statement, with the card's name repeated on each. A card without statements adds
    // no row, and amounts missing from a statement are written as 0.
    if (!v.is_object() || texto(v.get_object(), "type") != "tarjeta") continue;
    const auto& t = v.get_object();
    for (const auto& r : lista(t, "resumenes")) {
      if (!r.is_object()) continue;
      const auto& s = r.get_object();
      e.fila({comoTexto(t, "name"), Fecha{comoTexto(s, "cierre")}, Fecha{comoTexto(s, "vencimiento")},
              numero(s, "total"), numero(s, "totalExt"), comoTexto(s, "monedaExt"), numero(s, "minimo"),
              numero(s, "pagado"), numero(s, "pagadoExt"), comoTexto(s, "estado")});
    }
  }
}

std::vector<std::string> subcategorias(const json::object& c) {
  std::vector<std::string> r;
  for (const auto& s : lista(c, "subcategorias"))
    if (s.is_string()) r.emplace_back(s.get_string());
  return r;
}

void hojasCategorias(LibroXlsx& libro, const json::object& d) {
  {
    Escritor e(libro, "Categorías", {{"Categoría", 24}, {"Ícono", 8}, {"Subcategorías", 48}});
    for (const auto& v : lista(d, "categorias")) {
      if (!v.is_object()) continue;
      const auto& c = v.get_object();
      std::string subs;
      // The separator goes before every name but the first: "Luz" and "Gas" give "Luz, Gas".
      for (const auto& s : subcategorias(c)) subs += (subs.empty() ? "" : ", ") + s;
      e.fila({comoTexto(c, "name"), comoTexto(c, "icon"), subs});
    }
  }
  // The same data with one pair per row, which can be filtered and sorted. A category without
  // subcategories appears only in the sheet above.
  Escritor e(libro, "Subcategorías", {{"Categoría", 24}, {"Subcategoría", 24}});
  for (const auto& v : lista(d, "categorias")) {
    if (!v.is_object()) continue;
    for (const auto& s : subcategorias(v.get_object())) e.fila({comoTexto(v.get_object(), "name"), s});
  }
}

void hojaPresupuestos(LibroXlsx& libro, const json::object& d) {
  Escritor e(libro, "Presupuestos", {{"Mes", 10}, {"Categoría", 20}, {"Subcategoría", 20}, {"Monto", 14, true}});
  // Budgets refer to categories by id, so this map supplies the names. The transparent comparator
  // lets the lookup use a string_view without building a string.
  std::map<std::string, std::string, std::less<>> nombres;
  for (const auto& v : lista(d, "categorias"))
    if (v.is_object()) nombres.emplace(txt(v.get_object(), "id"), txt(v.get_object(), "name"));
  const auto* pres = modelo::objeto(d, "presupuestos");
  // The writer already exists here, so a document without budgets still gets the sheet with its
  // headers.
  if (!pres) return;
  std::vector<std::string> meses;
  for (const auto& [mes, _] : *pres) meses.emplace_back(mes);
  // Keys of a JSON object come in stored order, not by date. Sorting "YYYY-MM" keys as text puts
  // them in calendar order.
  std::sort(meses.begin(), meses.end());
  for (const auto& mes : meses) {
    const auto& porCat = pres->at(mes);
    if (!porCat.is_object()) continue;
    for (const auto& [catId, entrada] : porCat.get_object()) {
      if (!entrada.is_object()) continue;
      auto it = nombres.find(std::string_view(catId));
      // An id with no matching category keeps its budget in the export, under the id itself.
      const std::string cat = it != nombres.end() ? it->second : std::string(catId);
      const auto* subs = modelo::objeto(entrada.get_object(), "subs");
      // Subcategory budgets replace the category's own figure. An entry of 500 with subs of 300
      // and 200 gives two rows, 300 and 200, and none for 500, so adding up the column does not
      // count the same money twice.
      if (subs && !subs->empty()) {
        for (const auto& [sub, se] : *subs)
          e.fila({mes, cat, std::string(sub), se.is_object() ? numero(se.get_object(), "monto") : Valor(0.0)});
      } else if (num(entrada.get_object(), "monto") != 0) {
        // A category figure of 0 with no subcategories gets no row, whereas a subcategory is
        // listed even at 0.
        e.fila({mes, cat, std::string(), numero(entrada.get_object(), "monto")});
      }
    }
  }
}

void hojaDeudas(LibroXlsx& libro, const json::object& d) {
  Escritor e(libro, "Deudas",
             {{"Nombre", 22}, {"Capital", 14, true}, {"Cuota mensual", 14, true}, {"Plazo (meses)", 12},
              {"TEA %", 10}, {"Inicio", 12}, {"Cuenta de débito", 18}, {"Bien asociado", 16}, {"Titular", 14},
              {"Nota", 24}});
  for (const auto& v : lista(d, "deudas")) {
    if (!v.is_object()) continue;
    const auto& x = v.get_object();
    const auto* tea = x.if_contains("tea");
    // The rate goes out as text with a decimal comma, unlike the amounts around it, which are
    // numeric cells.
    e.fila({comoTexto(x, "nombre"), numero(x, "capital"), numero(x, "cuotaMensual"), numero(x, "plazoMeses"),
            tea ? teaTexto(*tea) : std::string(), Fecha{comoTexto(x, "inicio")}, comoTexto(x, "cuenta"),
            comoTexto(x, "activo"), comoTexto(x, "titular"), comoTexto(x, "nota")});
  }
}

void hojaProyectos(LibroXlsx& libro, const json::object& d) {
  Escritor e(libro, "Proyectos",
             {{"Nombre", 22}, {"Objetivo total", 16, true}, {"Ahorrado", 14, true}, {"Arranca", 12},
              {"Termina", 12}, {"Notas", 24}});
  for (const auto& v : lista(d, "proyectos")) {
    if (!v.is_object()) continue;
    const auto& p = v.get_object();
    Valor objetivo;
    // A stated target wins over the items. Without one, the target is the sum of the `rubros`: 300
    // and 200 give 500, and no items give 0.
    if (presente(p, "objetivo")) {
      objetivo = numero(p, "objetivo");
    } else {
      double suma = 0;
      for (const auto& r : lista(p, "rubros"))
        if (r.is_object()) suma += num(r.get_object(), "monto");
      objetivo = suma;
    }
    e.fila({comoTexto(p, "nombre"), objetivo, numero(p, "ahorrado"), Fecha{comoTexto(p, "desde")},
            Fecha{comoTexto(p, "hasta")}, comoTexto(p, "notas")});
  }
}

void hojasRestantes(LibroXlsx& libro, const json::object& d) {
  {
    Escritor e(libro, "Bienes", {{"Nombre", 22}, {"Tipo / detalle", 26}, {"Nota", 24}});
    for (const auto& v : lista(d, "activos")) {
      if (!v.is_object()) continue;
      const auto& a = v.get_object();
      const std::string sub = comoTexto(a, "sub");
      // The free description is preferred; the type is used only when that is empty.
      e.fila({comoTexto(a, "name"), sub.empty() ? comoTexto(a, "tipo") : sub, comoTexto(a, "nota")});
    }
  }
  {
    Escritor e(libro, "Miembros", {{"Nombre", 20}, {"Color", 12}, {"Notas", 24}});
    for (const auto& v : lista(d, "titulares")) {
      if (!v.is_object()) continue;
      const auto& m = v.get_object();
      e.fila({comoTexto(m, "nombre"), comoTexto(m, "color"), comoTexto(m, "notas")});
    }
  }
  Escritor e(libro, "Monedas",
             {{"Código", 10}, {"Nombre", 20}, {"¿Base?", 8}, {"Cotización (en base)", 20},
              {"Fecha de la cotización", 20}});
  for (const auto& v : lista(d, "monedas")) {
    if (!v.is_object()) continue;
    const auto& m = v.get_object();
    // Only four of the five cells are filled: a blank date marks the current rate, while the
    // history rows below carry a date and leave name and base blank.
    e.fila({comoTexto(m, "codigo"), comoTexto(m, "nombre"), siNo(modelo::flag(m, "base")),
            numero(m, "cotizacionVsBase")});
  }
  // Past rates below the currencies: one dated row each, oldest first.
  for (const auto& v : lista(d, "monedas")) {
    if (!v.is_object()) continue;
    const auto& m = v.get_object();
    for (const auto& p : lista(m, "historialCotizaciones"))
      if (p.is_object() && modelo::conTexto(p.get_object(), "fecha"))
        e.fila({comoTexto(m, "codigo"), std::string(), std::string(), numero(p.get_object(), "cotizacion"),
                Fecha{comoTexto(p.get_object(), "fecha")}});
  }
}

}  // namespace

// Takes the moment as a parameter instead of reading the clock, so the caller decides the creation
// time, given in milliseconds and stored in whole seconds. The bytes are requested last, once
// every sheet has been filled.
std::string libroExportacion(const json::object& d, std::int64_t ahoraMs) {
  LibroXlsx libro(true);
  libro.propiedades("Cofrelia", static_cast<std::time_t>(ahoraMs / 1000));
  const std::string base = modelo::codigoBase(d);
  hojaMovimientos(libro, d, base);
  hojaCuentas(libro, d, base);
  hojaResumenes(libro, d);
  hojasCategorias(libro, d);
  hojaPresupuestos(libro, d);
  hojaDeudas(libro, d);
  hojaProyectos(libro, d);
  hojasRestantes(libro, d);
  return libro.bytes();
}

// The date is the UTC one: at 22:00 on the 5th in a UTC-3 zone, the name already carries the 6th.
std::string nombreExportacion(std::int64_t ahoraMs) { return "cofrelia-" + fechaUTC(ahoraMs) + ".xlsx"; }

bool exportarExcel(modelo::Aplicacion& app) {
  if (!planillasHabilitadas(app, "No exporté nada")) return false;
  app.dialogos().aviso("Generando Excel…");
  std::string bytes, error, ruta;
  // Building and saving report failure differently, one by exception and the other through
  // `error`. Either way `ruta` stays empty, which is the single test made below.
  try {
    bytes = libroExportacion(app.datos(), app.reloj().ahoraMs());
    ruta = guardarEnExportaciones(app, std::move(bytes), nombreExportacion(app.reloj().ahoraMs()), error);
  } catch (const std::exception& ex) {
    error = ex.what();
  }
  if (ruta.empty()) {
    std::cerr << "exportarExcel: " << error << '\n';
    app.dialogos().aviso("No pude generar el Excel: " + error);
    return false;
  }
  ofrecerAbrirCarpeta(app, "✓ Excel exportado", "Guardé toda tu data en:", ruta);
  // True means the file was saved, even if the user declines to open the folder or it cannot be
  // opened.
  return true;
}

}  // namespace cofrelia::intercambio

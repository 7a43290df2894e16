// What a statement asks to pay: closing and due dates, totals in pesos and
// dollars, minimum payment. Labels are searched on the lower-cased text; a
// figure printed with a trailing "-" is a credit balance and fills nothing.
#include <cstdlib>
#include <string>

#include "app/import/escaneo.h"
#include "app/import/parser_resumen.h"

namespace cofrelia::importacion {

namespace {

std::size_t saltar(std::string_view s, std::size_t i, std::string_view conjunto) {
  while (i < s.size() && conjunto.find(s[i]) != std::string_view::npos) ++i;
  return i;
}

// A printed date exactly at i: day, blanks, a month word (maybe "."),
// blanks, a year of two to four digits. Nothing when the word is no month or
// the day is not in the calendar.
struct FechaImpresa {
  std::optional<std::string> iso;  // empty when the shape is there but no date
  std::size_t fin = 0;
};

std::optional<FechaImpresa> fechaImpresaEn(std::string_view s, std::size_t i) {
  std::size_t b = finDigitos(s, i);
  if (b == i || b - i > 2) return std::nullopt;
  std::size_t c = saltar(s, b, " \t\r\f\v");
  if (c == b) return std::nullopt;
  std::size_t car = 0;
  std::size_t largo = largoLetrasMes(s, c, &car);
  if (car < 3) return std::nullopt;
  std::size_t d = c + largo;
  if (d < s.size() && s[d] == '.') ++d;
  std::size_t e = saltar(s, d, " \t\r\f\v");
  if (e == d) return std::nullopt;
  std::size_t f = finDigitos(s, e);
  if (f - e < 2) return std::nullopt;
  if (f - e > 4) f = e + 4;
  FechaImpresa r;
  r.fin = f;
  int anio = 0, dia = 0;
  for (std::size_t k = e; k < f; ++k) anio = anio * 10 + (s[k] - '0');
  for (std::size_t k = i; k < b; ++k) dia = dia * 10 + (s[k] - '0');
  if (anio < 100) anio += 2000;
  int mes = mesDePalabra(s.substr(c, largo));
  if (mes != 0 && fechaDeCalendario(anio, mes, dia)) r.iso = isoFecha(anio, mes, dia);
  return r;
}

// The first printed-date shape of `s`; it alone decides.
std::optional<FechaImpresa> primeraFechaImpresa(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (esDigito(s[i]))
      if (auto f = fechaImpresaEn(s, i)) return f;
  return std::nullopt;
}

// "cierre" (or "vencimiento") + up to 28 characters that are neither digits
// nor line breaks + a printed date; the first place where that holds.
std::optional<std::string> fechaTrasEtiqueta(std::string_view bajo, std::string_view etiqueta) {
  for (std::size_t p = bajo.find(etiqueta); p != std::string_view::npos; p = bajo.find(etiqueta, p + 1)) {
    std::size_t i = p + etiqueta.size();
    std::size_t tope = i + 28;
    while (i < bajo.size() && i <= tope && !esDigito(bajo[i]) && bajo[i] != '\n') ++i;
    if (i > tope || i >= bajo.size() || !esDigito(bajo[i])) continue;
    if (auto f = fechaImpresaEn(bajo, i)) return f->iso;
  }
  return std::nullopt;
}

// An amount "[\d.]+,dd" at i; nothing when printed negative or too long.
std::optional<std::int64_t> montoEn(std::string_view s, std::size_t i) {
  std::size_t j = i;
  while (j < s.size() && (esDigito(s[j]) || s[j] == '.')) ++j;
  if (j == i || j + 2 >= s.size() || s[j] != ',' || !esDigito(s[j + 1]) || !esDigito(s[j + 2]))
    return std::nullopt;
  std::size_t k = j + 3;
  for (int b = 0; b < 2 && k < s.size() && (s[k] == ' ' || s[k] == '\t'); ++b) ++k;
  if (k < s.size() && s[k] == '-') return std::nullopt;
  std::int64_t v = 0;
  int digitos = 0;
  for (std::size_t x = i; x < j; ++x) {
    if (!esDigito(s[x])) continue;
    if (v != 0 || s[x] != '0') ++digitos;
    if (digitos > 15) return std::nullopt;
    v = v * 10 + (s[x] - '0');
  }
  return v * 100 + (s[j + 1] - '0') * 10 + (s[j + 2] - '0');
}

// After a label: colons, spaces or tabs, an optional "$", spaces or tabs,
// then the amount.
std::optional<std::int64_t> montoTrasEtiqueta(std::string_view bajo, std::string_view etiqueta,
                                              std::string_view separadores = ": \t") {
  for (std::size_t p = bajo.find(etiqueta); p != std::string_view::npos; p = bajo.find(etiqueta, p + 1)) {
    std::size_t i = saltar(bajo, p + etiqueta.size(), separadores);
    if (i < bajo.size() && bajo[i] == '$') ++i;
    i = saltar(bajo, i, " \t");
    if (auto m = montoEn(bajo, i)) return m;
  }
  return std::nullopt;
}

// "saldo actual" followed on its line by "u$s", "us$" or "usd" and an amount.
std::optional<std::int64_t> montoDolarTrasEtiqueta(std::string_view bajo, std::string_view etiqueta) {
  for (std::size_t p = bajo.find(etiqueta); p != std::string_view::npos; p = bajo.find(etiqueta, p + 1)) {
    std::size_t finLinea = bajo.find('\n', p);
    if (finLinea == std::string_view::npos) finLinea = bajo.size();
    for (std::size_t i = p + etiqueta.size(); i + 3 <= finLinea; ++i) {
      std::string_view m = bajo.substr(i, 3);
      if (m != "u$s" && m != "us$" && m != "usd") continue;
      std::size_t j = saltar(bajo, i + 3, " \t");
      if (j < bajo.size() && bajo[j] == '$') ++j;
      j = saltar(bajo, j, " \t");
      if (j < finLinea)
        if (auto v = montoEn(bajo, j)) return v;
    }
  }
  return std::nullopt;
}

std::vector<std::string_view> lineasDe(std::string_view t) {
  std::vector<std::string_view> r;
  std::size_t ini = 0;
  while (true) {
    std::size_t f = t.find('\n', ini);
    if (f == std::string_view::npos) {
      r.push_back(t.substr(ini));
      return r;
    }
    r.push_back(t.substr(ini, f - ini));
    ini = f + 1;
  }
}

bool contiene(std::string_view s, std::string_view a) { return s.find(a) != std::string_view::npos; }

// "pago mín" / "pago min" with optional blanks.
bool pagoMin(std::string_view l) {
  for (std::size_t p = l.find("pago"); p != std::string_view::npos; p = l.find("pago", p + 1)) {
    std::size_t i = saltar(l, p + 4, " \t\r\f\v");
    if (l.compare(i, 3, "min") == 0 || l.compare(i, 4, "m\xC3\xADn") == 0 || l.compare(i, 4, "m\xC3\x8Dn") == 0)
      return true;
  }
  return false;
}

bool empiezaConPalabra(std::string_view l, std::string_view w) {
  std::size_t i = saltar(l, 0, " \t\r\f\v");
  return l.compare(i, w.size(), w) == 0 && limitePalabra(l, i + w.size());
}

std::size_t cuenta(std::string_view l, std::string_view w) {
  std::size_t n = 0;
  for (std::size_t p = l.find(w); p != std::string_view::npos; p = l.find(w, p + 1)) ++n;
  return n;
}

std::optional<std::int64_t> positivo(const MontoEstricto& m) {
  if (m.negativo) return std::nullopt;
  return m.centavos;
}

}  // namespace

Obligacion extraerObligacion(std::string_view texto) {
  Obligacion o;
  std::string bajo = minusculasAscii(texto);
  o.cierre = fechaTrasEtiqueta(bajo, "cierre");
  o.vencimiento = fechaTrasEtiqueta(bajo, "vencimiento");

  o.total = montoTrasEtiqueta(bajo, "saldo actual");
  if (!o.total || *o.total == 0) o.total = montoTrasEtiqueta(bajo, "total a pagar");
  // "pago" + blanks + "minimo"/"mínimo": blanks may be several.
  for (std::size_t p = bajo.find("pago"); !o.minimo && p != std::string::npos; p = bajo.find("pago", p + 1)) {
    std::size_t i = saltar(bajo, p + 4, " \t\r\f\v");
    if (i == p + 4) continue;
    std::size_t fin = 0;
    if (bajo.compare(i, 6, "minimo") == 0) fin = i + 6;
    else if (bajo.compare(i, 7, "m\xC3\xADnimo") == 0 || bajo.compare(i, 7, "m\xC3\x8Dnimo") == 0) fin = i + 7;
    if (fin == 0) continue;
    std::size_t j = saltar(bajo, fin, ": \t");
    if (j < bajo.size() && bajo[j] == '$') ++j;
    j = saltar(bajo, j, " \t");
    o.minimo = montoEn(bajo, j);
  }
  o.totalExt = montoDolarTrasEtiqueta(bajo, "saldo actual");
  if (!o.totalExt) o.totalExt = montoDolarTrasEtiqueta(bajo, "total a pagar");

  auto lineas = lineasDe(bajo);
  // A header whose values sit on a later line ("VENCIMIENTO: SALDO U$S PAGO MIN.$").
  if (!o.total || !o.vencimiento || !o.minimo) {
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      std::string_view l = lineas[i];
      std::size_t v = l.find("vencimiento");
      bool etiqueta = false;
      for (; v != std::string_view::npos; v = l.find("vencimiento", v + 1))
        if (v + 11 < l.size() && (l[v + 11] == ':' || esBlanco(l[v + 11]))) etiqueta = true;
      if (!etiqueta || !(contiene(l, "saldo") || pagoMin(l)) || !buscarMontosEstrictos(l).empty()) continue;
      for (std::size_t k = i + 1; k < lineas.size() && k <= i + 8; ++k) {
        auto fecha = primeraFechaImpresa(lineas[k]);
        auto montos = buscarMontosEstrictos(lineas[k]);
        if (!fecha || montos.empty()) continue;
        if (!o.vencimiento) o.vencimiento = fecha->iso;
        if (!o.total) o.total = positivo(montos[0]);
        if (!o.totalExt && montos.size() > 1 && montos[1].centavos > 0) o.totalExt = positivo(montos[1]);
        if (!o.minimo && montos.size() > 2) o.minimo = positivo(montos[2]);
        break;
      }
      break;
    }
  }
  // The closing date printed below "CIERRE ACTUAL".
  if (!o.cierre) {
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      std::string_view l = lineas[i];
      std::size_t p = l.find("cierre");
      bool etiqueta = false;
      for (; p != std::string_view::npos; p = l.find("cierre", p + 1)) {
        std::size_t j = saltar(l, p + 6, " \t\r\f\v");
        if (j > p + 6 && l.compare(j, 6, "actual") == 0) etiqueta = true;
      }
      if (!etiqueta) continue;
      for (std::size_t k = i + 1; k < lineas.size() && k <= i + 8; ++k) {
        if (!buscarMontosEstrictos(lineas[k]).empty()) continue;
        auto fecha = primeraFechaImpresa(lineas[k]);
        std::size_t a = saltar(lineas[k], 0, " \t\r\f\v");
        std::size_t b = lineas[k].size();
        while (b > a && esBlanco(lineas[k][b - 1])) --b;
        if (fecha && fecha->iso && b - a <= 30) {
          o.cierre = fecha->iso;
          break;
        }
      }
      break;
    }
  }
  // A columnar row that starts with "TNA" and names "TEM" twice.
  if (!o.total) {
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      std::string_view l = lineas[i];
      if (!empiezaConPalabra(l, "tna") || cuenta(l, "tem") < 2) continue;
      auto montos = buscarMontosEstrictos(l);
      if (montos.empty()) continue;
      o.total = positivo(montos[0]);
      if (!o.totalExt && montos.size() > 1 && montos[1].centavos > 0) o.totalExt = positivo(montos[1]);
      for (std::size_t k = i + 1; k < lineas.size() && k <= i + 3; ++k) {
        std::size_t a = saltar(lineas[k], 0, " \t\r\f\v");
        if (lineas[k].compare(a, 3, "($)") != 0) continue;
        auto m = buscarMontosEstrictos(lineas[k]);
        if (!m.empty() && !o.minimo) o.minimo = positivo(m[0]);
        break;
      }
      break;
    }
  }
  // The same figure captured twice is no dollar total; a statement always
  // falls due after it closes.
  if (o.total && o.totalExt && std::llabs(*o.total - *o.totalExt) < 1) o.totalExt.reset();
  if (o.cierre && o.vencimiento && !(*o.cierre < *o.vencimiento)) o.cierre.reset();
  return o;
}

}  // namespace cofrelia::importacion

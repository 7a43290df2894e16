/*
 * Keeps a typed copy of the document's movements, one record per list element at the same
 * position, with repeated texts replaced by numbers from a name table. construir reads the whole
 * list; seguir then applies one change at a time by reading again just the records it touches.
 * seguir expects the document to hold the change already, and changes must arrive in the order
 * they were made, since an insertion or deletion shifts the positions after it.
 */
#include "app/model/vista_movimientos.h"

#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"

namespace cofrelia::modelo {

Nombres::Nombres() {
  // The order fixes the numbers: "" is 0, "Gasto" 1, up to "Pagado" 5. Moving an entry renumbers
  // the ones after it.
  for (std::string_view t : {"", "Gasto", "Ingreso", "Pago de tarjeta", "Transferencia", "Pagado"}) de(t);
}

Nombres& Nombres::operator=(const Nombres& otro) {
  if (this == &otro) return *this;
  textos_ = otro.textos_;
  // The index is rebuilt from this table's own copies of the texts, not from those of `otra`; a
  // text's number is its position, so numbers held by copied records keep their meaning.
  porTexto_.clear();
  porTexto_.reserve(textos_.size());
  for (std::size_t i = 0; i < textos_.size(); ++i) porTexto_.emplace(textos_[i], static_cast<Nombre>(i));
  return *this;
}

Nombre Nombres::de(std::string_view t) {
  if (auto it = porTexto_.find(t); it != porTexto_.end()) return it->second;
  // The next number is the current count: the first new text after the constructor's six gets 6.
  // Texts are only appended here, so earlier numbers stay valid.
  const auto n = static_cast<Nombre>(textos_.size());
  textos_.emplace_back(t);
  // The key comes from the stored text, because `t` merely views the caller's.
  porTexto_.emplace(textos_.back(), n);
  return n;
}

namespace {

using Tarjetas = VistaMovimientos::Tarjetas;

// "YYYY-MM-DD" as YYYYMMDD; 0 for anything else.
int fechaEntera(std::string_view f) {
  // Checks shape and digits, not the calendar. "2024-03-15" gives 20240315, and such integers sort
  // in date order.
  if (f.size() != 10 || f[4] != '-' || f[7] != '-') return 0;
  int r = 0;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (f[i] < '0' || f[i] > '9') return 0;
    r = r * 10 + (f[i] - '0');
  }
  return r;
}

// The fields a record is read for, found in one walk over its keys.
struct Campos {
  // Pointers into the record itself, valid only while it is alive and unchanged; a field whose key
  // is absent stays null.
  const json::value *tipo = nullptr, *mes = nullptr, *estado = nullptr, *cuenta = nullptr, *categoria = nullptr,
                    *subcategoria = nullptr, *titular = nullptr, *fecha = nullptr, *monto = nullptr,
                    *cuotas = nullptr, *cadenaId = nullptr, *recurrente = nullptr, *ajusteSaldo = nullptr;

  explicit Campos(const json::object& m) {
    for (const auto& kv : m) ver(kv.key(), &kv.value());
  }

  // By length first: most keys of a record are none of these and leave at
  // the switch.
  void ver(std::string_view k, const json::value* v) {
    // Lengths are in bytes, and a new field must go under the case of its key's exact length or it
    // is never matched.
    switch (k.size()) {
      case 3: if (k == "mes") mes = v; break;
      case 4: if (k == "tipo") tipo = v; break;
      case 5:
        if (k == "monto") monto = v;
        else if (k == "fecha") fecha = v;
        break;
      case 6:
        if (k == "cuenta") cuenta = v;
        else if (k == "estado") estado = v;
        else if (k == "cuotas") cuotas = v;
        break;
      case 7: if (k == "titular") titular = v; break;
      case 8: if (k == "cadenaId") cadenaId = v; break;
      case 9: if (k == "categoria") categoria = v; break;
      case 10: if (k == "recurrente") recurrente = v; break;
      case 11: if (k == "ajusteSaldo") ajusteSaldo = v; break;
      case 12: if (k == "subcategoria") subcategoria = v; break;
      default: break;
    }
  }
};

MovTipado leer(const json::value& v, const Tarjetas& tarjetas, Nombres& nombres) {
  MovTipado r;
  // An element that is not an object still yields a default record, which keeps later positions in
  // step with the document.
  if (!v.is_object()) return r;
  const Campos c(v.get_object());

  r.esObjeto = true;
  r.tipo = nombres.de(textoDe(c.tipo));
  const std::string_view mes = textoDe(c.mes);
  r.mes = nombres.de(mes);
  r.indiceMes = indiceMes(mes);
  r.estado = nombres.de(textoDe(c.estado));
  const std::string_view cuenta = textoDe(c.cuenta);
  r.cuenta = nombres.de(cuenta);
  // Depends on the account list as well as the movement: it reflects the cards known when the
  // record was read.
  r.deTarjeta = !cuenta.empty() && tarjetas.contains(cuenta);
  r.categoria = nombres.de(textoDe(c.categoria));
  r.subcategoria = nombres.de(textoDe(c.subcategoria));
  r.titular = nombres.de(textoDe(c.titular));
  r.fecha = fechaEntera(textoDe(c.fecha));
  r.monto = numDe(c.monto);
  r.cuotas = cuotasDe(c.cuotas);
  // Either sign is enough: a chain id that is not empty, or the recurring flag.
  r.enCadena = !textoDe(c.cadenaId).empty() || flagDe(c.recurrente);
  r.ajusteSaldo = flagDe(c.ajusteSaldo);
  return r;
}

// Same record, its names compared as texts.
bool mismos(const MovTipado& a, const Nombres& na, const MovTipado& b, const Nombres& nb) {
  // Numbers follow the order in which each table first met a text, so the same name may be 6 in
  // one and 9 in the other.
  auto igual = [&](Nombre x, Nombre y) { return na.texto(x) == nb.texto(y); };
  return a.esObjeto == b.esObjeto && igual(a.tipo, b.tipo) && igual(a.mes, b.mes) && igual(a.estado, b.estado) &&
         igual(a.cuenta, b.cuenta) && igual(a.categoria, b.categoria) && igual(a.subcategoria, b.subcategoria) &&
         igual(a.titular, b.titular) && a.indiceMes == b.indiceMes && a.fecha == b.fecha &&
         a.monto == b.monto && a.cuotas == b.cuotas &&
         a.enCadena == b.enCadena && a.ajusteSaldo == b.ajusteSaldo && a.deTarjeta == b.deTarjeta;
}

}  // namespace

Tarjetas VistaMovimientos::tarjetasDe(const json::object& datos) {
  Tarjetas r;
  for (const json::value& v : lista(datos, "cuentas")) {
    if (!v.is_object()) continue;
    const json::object& c = v.get_object();
    // Movements refer to their account by name, so names are collected here, not ids.
    if (modelo::texto(c, "type") == "tarjeta" && !modelo::texto(c, "name").empty()) r.insert(modelo::texto(c, "name"));
  }
  return r;
}

VistaMovimientos VistaMovimientos::construir(const json::object& datos) {
  VistaMovimientos r;
  const json::array& movs = lista(datos, "movimientos");
  // Gathered once for the whole list instead of once per movement.
  const Tarjetas tarjetas = tarjetasDe(datos);
  r.movs_.reserve(movs.size());
  for (const json::value& v : movs) r.agregar(v, tarjetas);
  return r;
}

void VistaMovimientos::agregar(const json::value& v, const Tarjetas& tarjetas) {
  movs_.push_back(leer(v, tarjetas, nombres_));
}

void VistaMovimientos::seguir(const json::object& datos, const Cambio& c) {
  using Clase = Cambio::Clase;
  const json::array& movs = lista(datos, "movimientos");
  // Runs only when called, after the position checks; a deletion never calls it, as its position
  // may already lie past the end of the document's list.
  auto registro = [&] { return leer(movs[c.pos], tarjetasDe(datos), nombres_); };
  switch (c.clase) {
    case Clase::movimientoBorrado:
      if (c.pos < movs_.size()) movs_.erase(movs_.begin() + static_cast<std::ptrdiff_t>(c.pos));
      return;
    case Clase::movimientoEditado:
      if (c.pos < movs_.size() && c.pos < movs.size()) movs_[c.pos] = registro();
      return;
    case Clase::movimientoNuevo:
      // Unlike an edit, an insertion may sit at the view's very end, which appends.
      if (c.pos <= movs_.size() && c.pos < movs.size())
        movs_.insert(movs_.begin() + static_cast<std::ptrdiff_t>(c.pos), registro());
      return;
    case Clase::movimientosEditados: {
      const Tarjetas tarjetas = tarjetasDe(datos);
      for (std::size_t p : c.posiciones)
        if (p < movs_.size() && p < movs.size()) movs_[p] = leer(movs[p], tarjetas, nombres_);
      return;
    }
    default: return;
  }
}

// Compares records only: names left in a table by deleted movements do not make two views differ.
bool VistaMovimientos::operator==(const VistaMovimientos& otra) const {
  if (movs_.size() != otra.movs_.size()) return false;
  for (std::size_t i = 0; i < movs_.size(); ++i)
    if (!mismos(movs_[i], nombres_, otra.movs_[i], otra.nombres_)) return false;
  return true;
}

}  // namespace cofrelia::motores

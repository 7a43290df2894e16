#include "app/ui/deshacer/diferencia.h"

#include <algorithm>

namespace cofrelia::ui::deshacer {

namespace {

constexpr std::string_view kMovimientos = "\"movimientos\"";
constexpr std::string_view kMesActivo = "\"mesActivo\"";
constexpr std::size_t kMaxPiezas = 4096;

std::string_view tramo(std::string_view t, Lugar l) { return t.substr(l.desde, l.hasta - l.desde); }
std::string_view unidad(const Texto& t, std::size_t i) { return tramo(t.texto, t.lugares[i]); }

bool blanco(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

std::size_t saltarBlancos(std::string_view t, std::size_t i) {
  while (i < t.size() && blanco(t[i])) ++i;
  return i;
}

// The end of the string that opens at i.
std::size_t finDeCadena(std::string_view t, std::size_t i) {
  for (++i; i < t.size(); ++i) {
    if (t[i] == '\\') ++i;
    else if (t[i] == '"') return i + 1;
  }
  return t.size();
}

// The end of the value that starts at i (a scalar ends at the next delimiter).
std::size_t finDeValor(std::string_view t, std::size_t i) {
  if (i >= t.size()) return i;
  if (t[i] == '"') return finDeCadena(t, i);
  if (t[i] != '{' && t[i] != '[') {
    while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && !blanco(t[i])) ++i;
    return i;
  }
  int nivel = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"') {
      i = finDeCadena(t, i) - 1;
    } else if (c == '{' || c == '[') {
      ++nivel;
    } else if (c == '}' || c == ']') {
      if (--nivel == 0) return i + 1;
    }
  }
  return t.size();
}

// One element of the list replaced by `e`, `iguales` after the previous
// change: it joins the last run when that one is a run of replacements
// right before it, else it starts a run of its own.
void sumarReemplazo(std::vector<Trozo>& r, std::size_t iguales, Elemento e) {
  if (!r.empty() && iguales == 0 && r.back().quitar == r.back().poner.size()) {
    r.back().quitar += 1;
    r.back().poner.push_back(std::move(e));
  } else {
    Trozo nuevo{iguales, 1, {}};
    nuevo.poner.push_back(std::move(e));
    r.push_back(std::move(nuevo));
  }
}

// Equal-length runs are split where their elements already match, so an
// edit that changed nothing leaves nothing behind; the rest become patches
// where they can.
void depurar(const Texto& ahora, std::vector<Trozo>& trozos) {
  std::vector<Trozo> r;
  std::size_t pos = 0, arrastre = 0;
  for (Trozo& t : trozos) {
    pos += t.iguales;
    t.iguales += arrastre;
    arrastre = 0;
    if (t.quitar != t.poner.size()) {
      pos += t.quitar;
      r.push_back(std::move(t));
      continue;
    }
    std::size_t iguales = t.iguales;
    for (std::size_t i = 0; i < t.quitar; ++i) {
      const std::string_view actual = unidad(ahora, pos + i);
      if (!t.poner[i].parche && actual == t.poner[i].texto) {
        ++iguales;
        continue;
      }
      sumarReemplazo(r, iguales, t.poner[i].parche ? std::move(t.poner[i]) : elementoPara(t.poner[i].texto, actual));
      iguales = 0;
    }
    pos += t.quitar;
    arrastre = iguales;
  }
  trozos = std::move(r);
}

std::vector<Trozo> trozosDelGuion(const Texto& antes, const Guion& g) {
  std::vector<Trozo> r;
  Trozo t;
  std::size_t j = 0;
  auto cerrar = [&] {
    if (t.quitar || !t.poner.empty()) {
      r.push_back(std::move(t));
      t = Trozo{};
    }
  };
  for (const Guion::Pieza& p : g.piezas()) {
    if (!p.original) {
      t.quitar += p.n;
      continue;
    }
    for (; j < p.desde; ++j) t.poner.push_back(Elemento{std::string(unidad(antes, j))});
    cerrar();
    t.iguales += p.n;
    j = p.desde + p.n;
  }
  for (; j < antes.lugares.size(); ++j) t.poner.push_back(Elemento{std::string(unidad(antes, j))});
  cerrar();
  return r;
}

// Without a guion: the equal heads and tails of the two lists, and one run
// between them (split again where its elements match).
std::vector<Trozo> trozosComparados(const Texto& antes, const Texto& ahora) {
  const std::size_t na = antes.lugares.size(), nh = ahora.lugares.size(), n = std::min(na, nh);
  std::size_t k = 0, m = 0;
  while (k < n && unidad(antes, k) == unidad(ahora, k)) ++k;
  while (m < n - k && unidad(antes, na - 1 - m) == unidad(ahora, nh - 1 - m)) ++m;
  if (k == na && k == nh) return {};
  if (na == nh) {
    // As many before as now (a rename, an edit of many): element by element,
    // only those that differ are kept.
    std::vector<Trozo> r;
    std::size_t iguales = k;
    for (std::size_t i = k; i < na - m; ++i) {
      if (unidad(antes, i) == unidad(ahora, i)) {
        ++iguales;
        continue;
      }
      sumarReemplazo(r, iguales, elementoPara(unidad(antes, i), unidad(ahora, i)));
      iguales = 0;
    }
    return r;
  }
  Trozo t{k, nh - m - k, {}};
  for (std::size_t i = k; i < na - m; ++i) t.poner.push_back(Elemento{std::string(unidad(antes, i))});
  return {std::move(t)};
}

std::vector<Miembro> miembrosDiferentes(const Texto& antes, const Texto& ahora) {
  const std::vector<MiembroTexto> a = miembrosDe(antes), h = miembrosDe(ahora);
  std::vector<Miembro> r;
  bool alguno = false;
  for (const MiembroTexto& m : a) {
    auto it = std::find_if(h.begin(), h.end(), [&](const MiembroTexto& x) { return x.clave == m.clave; });
    const bool esta = it != h.end();
    const bool igual = esta && (m.clave == kMovimientos || m.clave == kMesActivo ||
                                tramo(antes.texto, m.valor) == tramo(ahora.texto, it->valor));
    r.push_back(Miembro{std::string(m.clave), igual, igual ? std::string() : std::string(tramo(antes.texto, m.valor))});
    alguno = alguno || !igual;
  }
  // The same members in the same order: only values can differ.
  if (!alguno && a.size() == h.size()) {
    bool mismoOrden = true;
    for (std::size_t i = 0; i < a.size() && mismoOrden; ++i) mismoOrden = a[i].clave == h[i].clave;
    if (mismoOrden) r.clear();
  }
  return r;
}

// Where the movement list's brackets are, from its places: [abre, cierra].
bool listaDeMovimientos(const Texto& t, std::size_t i, std::size_t& fin) {
  if (t.lugares.empty() || i >= t.texto.size() || t.texto[i] != '[') return false;
  const std::size_t cierra = t.lugares.back().hasta;
  if (cierra >= t.texto.size() || t.texto[cierra] != ']' || t.lugares.front().desde != i + 1) return false;
  fin = cierra + 1;
  return true;
}

// The movement list `d` makes of `ahora`, as texts.
std::vector<std::string> movimientosAplicados(const Texto& ahora, const Diferencia& d) {
  std::vector<std::string> r;
  r.reserve(ahora.lugares.size());
  std::size_t i = 0;
  for (const Trozo& t : d.trozos) {
    for (std::size_t k = 0; k < t.iguales; ++k) r.emplace_back(unidad(ahora, i++));
    for (std::size_t k = 0; k < t.poner.size(); ++k)
      r.push_back(t.poner[k].parche ? aplicarParche(unidad(ahora, i + k), t.poner[k].texto) : t.poner[k].texto);
    i += t.quitar;
  }
  for (; i < ahora.lugares.size(); ++i) r.emplace_back(unidad(ahora, i));
  return r;
}

void escribirLista(std::string& out, const std::vector<std::string>& v) {
  out += '[';
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i) out += ',';
    out += v[i];
  }
  out += ']';
}


const std::vector<Lugar> kSinLugares;

// The members of the object text of `t` from `desde` (its opening brace
// when 0, else where a member's key starts) until the first whose value ends
// at or after `hasta`, that one included. The movement list, where `t` knows
// its places, is taken whole. Empty when the text is not so.
std::vector<MiembroTexto> miembrosEntre(const Texto& t, std::size_t desde, std::size_t hasta) {
  std::vector<MiembroTexto> r;
  const std::string_view s = t.texto;
  std::size_t i = desde;
  if (desde == 0) {
    i = saltarBlancos(s, 0);
    if (i >= s.size() || s[i] != '{') return r;
    i = saltarBlancos(s, i + 1);
  }
  while (i < s.size() && s[i] == '"') {
    const std::size_t finClave = finDeCadena(s, i);
    const std::string_view clave = s.substr(i, finClave - i);
    i = saltarBlancos(s, finClave);
    if (i >= s.size() || s[i] != ':') return {};
    i = saltarBlancos(s, i + 1);
    std::size_t fin = 0;
    if (!(clave == kMovimientos && listaDeMovimientos(t, i, fin))) fin = finDeValor(s, i);
    r.push_back(MiembroTexto{clave, Lugar{i, fin}});
    if (fin >= hasta) return r;
    i = saltarBlancos(s, fin);
    if (i < s.size() && s[i] == ',') i = saltarBlancos(s, i + 1);
  }
  return r;
}

std::vector<MiembroTexto> miembrosHasta(std::string_view t, std::size_t desde, std::size_t hasta) {
  return miembrosEntre(Texto{t, kSinLugares}, desde, hasta);
}

std::vector<MiembroTexto> miembrosDeObjeto(std::string_view t) { return miembrosDe(Texto{t, kSinLugares}); }

// The members of `unidad` named in `claves` (members of another text), as an object.
std::string parcheDe(std::string_view unidad, std::string_view claves) {
  const std::vector<MiembroTexto> u = miembrosDeObjeto(unidad), c = miembrosDeObjeto(claves);
  std::string r = "{";
  for (const MiembroTexto& k : c)
    for (const MiembroTexto& m : u)
      if (m.clave == k.clave) {
        if (r.size() > 1) r += ',';
        r += m.clave;
        r += ':';
        r += tramo(unidad, m.valor);
        break;
      }
  r += '}';
  return r;
}

}  // namespace

// Only the members around the bytes that differ are looked at: those before
// the first differing byte and after the last one are the same on both sides.
Elemento elementoPara(std::string_view antes, std::string_view ahora) {
  const std::size_t na = antes.size(), nh = ahora.size(), n = std::min(na, nh);
  std::size_t p = 0, q = 0;
  while (p < n && antes[p] == ahora[p]) ++p;
  while (q < n - p && antes[na - 1 - q] == ahora[nh - 1 - q]) ++q;
  // The members of `antes` up to the one holding its last differing byte.
  const std::vector<MiembroTexto> a = miembrosHasta(antes, 0, na - q);
  std::size_t f = 0;
  while (f < a.size() && a[f].valor.hasta < p) ++f;
  if (a.empty() || f >= a.size() || a.back().valor.hasta < na - q) return Elemento{std::string(antes)};
  // The same members on the other side, from the same place (the prefix is
  // shared), must end where the shared suffix begins.
  const std::size_t desde = static_cast<std::size_t>(a[f].clave.data() - antes.data());
  const std::size_t finA = a.back().valor.hasta, finH = finA + nh - na;
  const std::vector<MiembroTexto> h = miembrosHasta(ahora, desde, finH);
  bool mismos = h.size() == a.size() - f && !h.empty() && h.back().valor.hasta == finH;
  for (std::size_t i = 0; mismos && i < h.size(); ++i) mismos = a[f + i].clave == h[i].clave;
  if (!mismos) return Elemento{std::string(antes)};
  std::string r = "{";
  for (std::size_t i = 0; i < h.size(); ++i) {
    const MiembroTexto& m = a[f + i];
    if (tramo(antes, m.valor) == tramo(ahora, h[i].valor)) continue;
    if (r.size() > 1) r += ',';
    r += m.clave;
    r += ':';
    r += tramo(antes, m.valor);
  }
  r += '}';
  return Elemento{std::move(r), true};
}

std::string aplicarParche(std::string_view unidad, std::string_view parche) {
  const std::vector<MiembroTexto> u = miembrosDeObjeto(unidad), p = miembrosDeObjeto(parche);
  std::string r = "{";
  for (std::size_t i = 0; i < u.size(); ++i) {
    if (i) r += ',';
    r += u[i].clave;
    r += ':';
    std::string_view v = tramo(unidad, u[i].valor);
    for (const MiembroTexto& m : p)
      if (m.clave == u[i].clave) v = tramo(parche, m.valor);
    r += v;
  }
  r += '}';
  return r;
}

std::size_t Diferencia::bytes() const {
  std::size_t n = sizeof(Diferencia) + miembros.capacity() * sizeof(Miembro) + trozos.capacity() * sizeof(Trozo);
  for (const Miembro& m : miembros) n += m.clave.capacity() + m.texto.capacity();
  for (const Trozo& t : trozos) {
    n += t.poner.capacity() * sizeof(Elemento);
    for (const Elemento& e : t.poner) n += e.texto.capacity();
  }
  return n;
}

std::vector<MiembroTexto> miembrosDe(const Texto& t) {
  return miembrosEntre(t, 0, std::string_view::npos);
}

// ---------- Guion ----------

std::size_t Guion::cortar(std::size_t p) {
  std::size_t pos = 0;
  for (std::size_t k = 0; k < piezas_.size(); ++k) {
    Pieza& pz = piezas_[k];
    if (p == pos) return k;
    if (p < pos + pz.n) {
      const std::size_t o = p - pos;
      Pieza resto{pz.original, pz.original ? pz.desde + o : 0, pz.n - o};
      pz.n = o;
      piezas_.insert(piezas_.begin() + static_cast<std::ptrdiff_t>(k) + 1, resto);
      return k + 1;
    }
    pos += pz.n;
  }
  if (p != pos) valido_ = false;
  return piezas_.size();
}

void Guion::nuevo(std::size_t p) {
  if (!valido_) return;
  const std::size_t k = cortar(p);
  if (!valido_) return;
  if (k > 0 && !piezas_[k - 1].original) ++piezas_[k - 1].n;
  else piezas_.insert(piezas_.begin() + static_cast<std::ptrdiff_t>(k), Pieza{false, 0, 1});
  if (piezas_.size() > kMaxPiezas) valido_ = false;
}

std::optional<std::size_t> Guion::aislar(std::size_t p) {
  if (!valido_) return std::nullopt;
  const std::size_t k = cortar(p);
  cortar(p + 1);
  if (!valido_ || k >= piezas_.size()) {
    valido_ = false;
    return std::nullopt;
  }
  return k;
}

void Guion::editado(std::size_t p) {
  const auto k = aislar(p);
  if (!k) return;
  if (piezas_[*k].original) piezas_[*k] = Pieza{false, 0, 1};
  if (piezas_.size() > kMaxPiezas) valido_ = false;
}

void Guion::borrado(std::size_t p) {
  const auto k = aislar(p);
  if (!k) return;
  piezas_.erase(piezas_.begin() + static_cast<std::ptrdiff_t>(*k));
  if (piezas_.size() > kMaxPiezas) valido_ = false;
}

// ---------- Differences ----------

Diferencia diferencia(const Texto& antes, const Texto& ahora, const Guion* guion) {
  Diferencia d;
  // Outside the movement list (the catalogues, a few tens of kilobytes): the
  // members are split only when the bytes there differ.
  const bool conListas = !antes.lugares.empty() && !ahora.lugares.empty();
  bool fueraIgual = false;
  if (conListas) {
    const std::size_t ia = antes.lugares.front().desde, fa = antes.lugares.back().hasta;
    const std::size_t ih = ahora.lugares.front().desde, fh = ahora.lugares.back().hasta;
    fueraIgual = antes.texto.substr(0, ia) == ahora.texto.substr(0, ih) &&
                 antes.texto.substr(fa) == ahora.texto.substr(fh);
  }
  if (!fueraIgual) d.miembros = miembrosDiferentes(antes, ahora);
  if (guion && guion->valido() && guion->piezas().size() <= kMaxPiezas) {
    std::size_t n = 0;
    for (const auto& p : guion->piezas()) n += p.n;
    if (n == ahora.lugares.size()) d.trozos = trozosDelGuion(antes, *guion);
    else d.trozos = trozosComparados(antes, ahora);
  } else {
    d.trozos = trozosComparados(antes, ahora);
  }
  depurar(ahora, d.trozos);
  return d;
}

Diferencia inversa(const Texto& ahora, const Diferencia& d) {
  Diferencia r;
  if (!d.miembros.empty()) {
    for (const MiembroTexto& m : miembrosDe(ahora)) {
      auto it = std::find_if(d.miembros.begin(), d.miembros.end(), [&](const Miembro& x) { return x.clave == m.clave; });
      const bool igual = it != d.miembros.end() && it->igual;
      r.miembros.push_back(
          Miembro{std::string(m.clave), igual, igual ? std::string() : std::string(tramo(ahora.texto, m.valor))});
    }
  }
  std::size_t i = 0;
  for (const Trozo& t : d.trozos) {
    i += t.iguales;
    Trozo inv{t.iguales, t.poner.size(), {}};
    for (std::size_t k = 0; k < t.quitar; ++k) {
      const std::string_view actual = unidad(ahora, i + k);
      if (k < t.poner.size() && t.poner[k].parche) inv.poner.push_back(Elemento{parcheDe(actual, t.poner[k].texto), true});
      else inv.poner.push_back(Elemento{std::string(actual)});
    }
    i += t.quitar;
    r.trozos.push_back(std::move(inv));
  }
  return r;
}

std::string aplicarTexto(const Texto& ahora, const Diferencia& d) {
  const std::vector<MiembroTexto> actuales = miembrosDe(ahora);
  std::string out;
  out.reserve(ahora.texto.size() + d.bytes());
  auto valorActual = [&](std::string_view clave, std::string& o) {
    for (const MiembroTexto& m : actuales)
      if (m.clave == clave) {
        if (clave == kMovimientos) escribirLista(o, movimientosAplicados(ahora, d));
        else o += tramo(ahora.texto, m.valor);
        return;
      }
  };
  if (d.miembros.empty()) {
    out += '{';
    for (std::size_t i = 0; i < actuales.size(); ++i) {
      if (i) out += ',';
      out += actuales[i].clave;
      out += ':';
      valorActual(actuales[i].clave, out);
    }
    out += '}';
    return out;
  }
  out += '{';
  for (std::size_t i = 0; i < d.miembros.size(); ++i) {
    const Miembro& m = d.miembros[i];
    if (i) out += ',';
    out += m.clave;
    out += ':';
    if (m.igual) valorActual(m.clave, out);
    else out += m.texto;
  }
  out += '}';
  return out;
}

std::string conMesActivoDe(const Texto& t, const Texto& otro) {
  std::string r(t.texto);
  auto buscar = [](const std::vector<MiembroTexto>& v) -> const MiembroTexto* {
    for (const MiembroTexto& m : v)
      if (m.clave == kMesActivo) return &m;
    return nullptr;
  };
  const std::vector<MiembroTexto> a = miembrosDe(t), b = miembrosDe(otro);
  const MiembroTexto *ma = buscar(a), *mb = buscar(b);
  if (ma && mb) r.replace(ma->valor.desde, ma->valor.hasta - ma->valor.desde, tramo(otro.texto, mb->valor));
  return r;
}

}  // namespace cofrelia::ui::deshacer

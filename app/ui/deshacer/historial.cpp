#include "app/ui/deshacer/historial.h"

#include <cstdlib>
#include <iostream>

#include "app/model/serializacion.h"

namespace cofrelia::ui::deshacer {

namespace json = boost::json;
using modelo::Aplicacion;
using modelo::Cambio;

namespace {

constexpr const char* kEtiquetaGenerica = "el último cambio";
constexpr std::size_t kLargoEtiqueta = 70;
constexpr const char* kAvisoSinHistorial = "Lo que hiciste antes ya no se puede deshacer.";

json::value parsear(std::string_view texto) {
  std::optional<json::value> v = modelo::parsearJson(texto);
  // The text is one the save wrote: it always parses.
  if (!v) throw std::runtime_error("un tramo guardado no se pudo leer");
  return std::move(*v);
}

// A cut that never splits a UTF-8 character.
std::string acortar(std::string s) {
  if (s.size() <= kLargoEtiqueta) return s;
  std::size_t n = kLargoEtiqueta;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  s.resize(n);
  return s + "…";
}

// The top level as the difference has it: each member taken from the
// document as it is, or read from its stored text, in the stored order.
void aplicarMiembros(json::object& doc, const Diferencia& d) {
  if (d.miembros.empty()) return;
  json::object nuevo(doc.storage());
  nuevo.reserve(d.miembros.size());
  for (const Miembro& m : d.miembros) {
    json::value clave = parsear(m.clave);
    const json::string_view k = clave.as_string();
    if (m.igual) {
      json::value* v = doc.if_contains(k);
      nuevo.emplace(k, v ? std::move(*v) : json::value());
    } else {
      nuevo.emplace(k, parsear(m.texto));
    }
  }
  doc = std::move(nuevo);
}

// `e` put in place of the movement `actual`: read whole, or its patch of
// members written over the movement's own.
void ponerSobre(json::value& actual, const Elemento& e) {
  if (!e.parche || !actual.is_object()) {
    actual = parsear(e.texto);
    return;
  }
  json::value p = parsear(e.texto);
  json::object& o = actual.get_object();
  for (auto& [k, v] : p.as_object()) o[k] = std::move(v);
}

// The movements run by run, from the last so that earlier positions hold,
// telling each one as the change itself told it.
void aplicarMovimientosUnoAUno(Aplicacion& app, json::array& movs, const Diferencia& d) {
  std::vector<std::size_t> inicios;
  std::size_t pos = 0;
  for (const Trozo& t : d.trozos) {
    pos += t.iguales;
    inicios.push_back(pos);
    pos += t.quitar;
  }
  for (std::size_t h = d.trozos.size(); h-- > 0;) {
    const Trozo& t = d.trozos[h];
    const std::size_t p = inicios[h];
    const std::size_t comunes = std::min(t.quitar, t.poner.size());
    for (std::size_t i = 0; i < comunes; ++i) {
      ponerSobre(movs[p + i], t.poner[i]);
      app.tocar(Cambio{Cambio::Clase::movimientoEditado, p + i});
    }
    for (std::size_t i = comunes; i < t.quitar; ++i) {
      movs.erase(movs.begin() + static_cast<std::ptrdiff_t>(p + comunes));
      app.tocar(Cambio{Cambio::Clase::movimientoBorrado, p + comunes});
    }
    for (std::size_t i = comunes; i < t.poner.size(); ++i) {
      movs.insert(movs.begin() + static_cast<std::ptrdiff_t>(p + i), parsear(t.poner[i].texto));
      app.tocar(Cambio{Cambio::Clase::movimientoNuevo, p + i});
    }
  }
}

// The list built again, the untouched movements moved over.
void aplicarMovimientosDeUnaVez(json::array& movs, const Diferencia& d) {
  json::array nuevo(movs.storage());
  nuevo.reserve(movs.size());
  std::size_t i = 0;
  for (const Trozo& t : d.trozos) {
    for (std::size_t k = 0; k < t.iguales; ++k) nuevo.push_back(std::move(movs[i++]));
    for (std::size_t k = 0; k < t.poner.size(); ++k) {
      if (t.poner[k].parche) {
        json::value actual = std::move(movs[i + k]);
        ponerSobre(actual, t.poner[k]);
        nuevo.push_back(std::move(actual));
      } else {
        nuevo.push_back(parsear(t.poner[k].texto));
      }
    }
    i += t.quitar;
  }
  for (; i < movs.size(); ++i) nuevo.push_back(std::move(movs[i]));
  movs = std::move(nuevo);
}

}  // namespace

void Historial::cambio(const Aplicacion& app, const Cambio& c) {
  if (!grabando_ || aplicando_) return;
  switch (c.clase) {
    case Cambio::Clase::mesActivo: return;
    // Movements edited beside other parts of the document: the undo puts the
    // whole difference back and rebuilds, as for any change beyond them.
    case Cambio::Clase::documento:
    case Cambio::Clase::movimientosEditados: incremental_ = false; return;
    default: break;
  }
  if (!guion_) {
    auto antes = app.textoAntes();
    guion_.emplace(antes ? antes->lugares->size() : 0);
    if (!antes) guion_->invalidar();
  }
  switch (c.clase) {
    case Cambio::Clase::movimientoNuevo: guion_->nuevo(c.pos); break;
    case Cambio::Clase::movimientoEditado: guion_->editado(c.pos); break;
    case Cambio::Clase::movimientoBorrado: guion_->borrado(c.pos); break;
    default: break;
  }
}

void Historial::empezar(Aplicacion& app) {
  grabando_ = true;
  incremental_ = true;
  guion_.reset();
  revision0_ = app.revision();
  generacion0_ = app.generacion();
  recargas0_ = app.ecoDialogos().recargas();
  avisos0_ = app.ecoDialogos().avisos();
  app.abrirRegistro();
}

void Historial::terminar(Aplicacion& app, std::string_view op) {
  grabando_ = false;
  struct Cierre {
    Aplicacion& app;
    ~Cierre() { app.cerrarRegistro(); }
  } cierre{app};
  if (app.generacion() != generacion0_ || app.ecoDialogos().recargas() != recargas0_) {
    olvidarTrasRecarga(app);
    return;
  }
  if (app.revision() == revision0_) return;
  auto antes = app.textoAntes();
  auto ahora = app.textoAhora();
  if (!antes || !ahora) {
    // A change not saved (refused, read-only, or before the load) cannot be
    // taken back from the file's text; what came before it no longer lines up.
    if (!hechos_.empty() || !deshechos_.empty())
      std::cerr << "deshacer: " << op << " cambió el documento sin guardarlo; el historial se vació\n";
    limpiar();
    return;
  }
  const Texto a{antes->texto, *antes->lugares}, h{ahora->texto, *ahora->lugares};
  Diferencia d = diferencia(a, h, guion_ ? &*guion_ : nullptr);
  if (app.verificarCaches() && aplicarTexto(h, d) != conMesActivoDe(a, h)) {
    std::cerr << "deshacer: la diferencia de " << op << " no lleva al texto anterior\n";
    std::abort();
  }
  if (d.vacia()) return;
  for (const Paso& p : deshechos_) bytes_ -= p.dif.bytes();
  deshechos_.clear();
  apilar(hechos_, Paso{etiquetaDe(app, avisos0_), std::move(d), incremental_});
  recortar();
  json::object e = estado();
  e["nuevo"] = true;
  app.dialogos().evento("deshacer", std::move(e));
}

// A replaced document or a reload: what was recorded no longer applies. The
// page says so beside the operation's own notice, which stays as it is.
void Historial::olvidarTrasRecarga(Aplicacion& app) {
  const bool habia = !hechos_.empty() || !deshechos_.empty();
  limpiar();
  if (!habia || !app.cargado()) return;
  json::object e = estado();
  e["vaciado"] = kAvisoSinHistorial;
  app.dialogos().evento("deshacer", std::move(e));
}

std::string Historial::etiquetaDe(const Aplicacion& app, std::uint64_t avisosAntes) {
  const auto& eco = app.ecoDialogos();
  if (eco.avisos() == avisosAntes) return kEtiquetaGenerica;
  std::string t = eco.ultimoAviso();
  const std::string_view marca = "✓";
  if (t.rfind(marca, 0) != 0) return kEtiquetaGenerica;
  t.erase(0, marca.size());
  const std::size_t ini = t.find_first_not_of(' ');
  t.erase(0, ini == std::string::npos ? t.size() : ini);
  if (auto punto = t.find(". "); punto != std::string::npos) t.resize(punto);
  while (!t.empty() && (t.back() == '.' || t.back() == ' ')) t.pop_back();
  return t.empty() ? kEtiquetaGenerica : acortar(std::move(t));
}

void Historial::apilar(std::deque<Paso>& pila, Paso p) {
  bytes_ += p.dif.bytes();
  pila.push_back(std::move(p));
}

// The oldest steps go first, past 50 or past 32 MB in both directions.
void Historial::recortar() {
  while (hechos_.size() > kMaxPasos || (bytes_ > kMaxBytes && !hechos_.empty())) {
    bytes_ -= hechos_.front().dif.bytes();
    hechos_.pop_front();
  }
  while (bytes_ > kMaxBytes && !deshechos_.empty()) {
    bytes_ -= deshechos_.front().dif.bytes();
    deshechos_.pop_front();
  }
}

void Historial::limpiar() {
  hechos_.clear();
  deshechos_.clear();
  bytes_ = 0;
}

std::optional<std::string> Historial::deshacer(Aplicacion& app) { return mover(app, hechos_, deshechos_); }
std::optional<std::string> Historial::rehacer(Aplicacion& app) { return mover(app, deshechos_, hechos_); }

// The newest step of `desde` applied to the document and saved; its inverse
// goes onto `hacia`.
std::optional<std::string> Historial::mover(Aplicacion& app, std::deque<Paso>& desde, std::deque<Paso>& hacia) {
  if (desde.empty()) return std::nullopt;
  auto ahora = app.textoAhora();
  if (!ahora) {
    std::cerr << "deshacer: el documento cambió sin guardarse; el historial se vació\n";
    limpiar();
    return std::nullopt;
  }
  Paso paso = std::move(desde.back());
  desde.pop_back();
  bytes_ -= paso.dif.bytes();
  const Texto h{ahora->texto, *ahora->lugares};
  Paso inverso{paso.etiqueta, inversa(h, paso.dif), paso.incremental};
  std::string esperado;
  if (app.verificarCaches()) esperado = aplicarTexto(h, paso.dif);

  aplicando_ = true;
  struct Fin {
    bool& b;
    ~Fin() { b = false; }
  } fin{aplicando_};
  json::object& doc = app.datos();
  aplicarMiembros(doc, paso.dif);
  if (!paso.dif.trozos.empty()) {
    json::value* mv = doc.if_contains("movimientos");
    if (!mv || !mv->is_array()) throw std::runtime_error("el documento no tiene lista de movimientos");
    if (paso.incremental) aplicarMovimientosUnoAUno(app, mv->get_array(), paso.dif);
    else aplicarMovimientosDeUnaVez(mv->get_array(), paso.dif);
  }
  if (!paso.incremental) app.tocar();
  else if (paso.dif.trozos.empty()) app.tocar(Cambio{Cambio::Clase::mesActivo});
  app.guardar();
  if (app.verificarCaches()) {
    auto luego = app.textoAhora();
    if (!luego || luego->texto != esperado) {
      std::cerr << "deshacer: el texto guardado no es el que el cambio había reemplazado\n";
      std::abort();
    }
  }
  apilar(hacia, std::move(inverso));
  recortar();
  return paso.etiqueta;
}

json::object Historial::estado() const {
  json::object o;
  o["puedeDeshacer"] = !hechos_.empty();
  o["deshacer"] = hechos_.empty() ? std::string() : hechos_.back().etiqueta;
  o["puedeRehacer"] = !deshechos_.empty();
  o["rehacer"] = deshechos_.empty() ? std::string() : deshechos_.back().etiqueta;
  o["pasos"] = hechos_.size();
  return o;
}

}  // namespace cofrelia::ui::deshacer

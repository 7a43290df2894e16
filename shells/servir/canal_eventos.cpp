#include "shells/servir/canal_eventos.h"

#include <algorithm>

namespace cofrelia::servir {

namespace {
// A page that stops reading for this many events is considered gone.
constexpr std::size_t kMaxPendientes = 10000;

void cerrar(CanalEventos::Oyente& o) {
  std::lock_guard lo(o.m);
  o.cerrado = true;
  o.cv.notify_all();
}
}  // namespace

std::shared_ptr<CanalEventos::Oyente> CanalEventos::suscribir() {
  auto o = std::make_shared<Oyente>();
  std::lock_guard l(m_);
  // Each stream holds a server thread: beyond a few, the newest page wins
  // and the oldest stream ends.
  while (oyentes_.size() >= kMaxOyentes) {
    cerrar(*oyentes_.front());
    oyentes_.erase(oyentes_.begin());
  }
  oyentes_.push_back(o);
  return o;
}

std::size_t CanalEventos::quitar(const std::shared_ptr<Oyente>& o) {
  std::lock_guard l(m_);
  oyentes_.erase(std::remove(oyentes_.begin(), oyentes_.end(), o), oyentes_.end());
  return oyentes_.size();
}

void CanalEventos::publicar(const std::string& tipo, const boost::json::value& datos) {
  // One JSON line per event: serialize() never emits a raw newline.
  std::string marco = "data: " + boost::json::serialize(boost::json::object{{"tipo", tipo}, {"datos", datos}}) + "\n\n";
  std::lock_guard l(m_);
  for (auto& o : oyentes_) {
    std::lock_guard lo(o->m);
    if (o->mensajes.size() >= kMaxPendientes) {
      o->cerrado = true;
    } else {
      o->mensajes.push_back(marco);
    }
    o->cv.notify_all();
  }
}

void CanalEventos::cerrarTodo() {
  std::lock_guard l(m_);
  for (auto& o : oyentes_) cerrar(*o);
}

std::string CanalEventos::esperar(Oyente& o, std::chrono::milliseconds espera) {
  std::unique_lock l(o.m);
  o.cv.wait_for(l, espera, [&] { return o.cerrado || !o.mensajes.empty(); });
  std::string r;
  while (!o.mensajes.empty()) {
    r += o.mensajes.front();
    o.mensajes.pop_front();
  }
  return r;
}

}  // namespace cofrelia::servir

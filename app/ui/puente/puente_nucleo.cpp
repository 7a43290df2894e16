/*
 * Runs the core on a thread of its own and carries calls, questions and events between it and the
 * page. llamar queues a task, bucle runs the tasks one at a time and hands each result to its
 * callback. preguntar works the other way: it emits a question and blocks its caller until
 * responder or a cancellation fills in the answer. The queue, the open questions and the two flags
 * are shared under m_, while callbacks and events run with it released.
 */
#include "app/ui/puente/puente_nucleo.h"

#include <iostream>

#include "app/ui/puente/dialogos_puente.h"

namespace cofrelia::ui {

namespace json = boost::json;

// The thread starts last because bucle uses dialogos_ at once.
PuenteNucleo::PuenteNucleo(Fabrica fabrica, Emisor emisor) : emisor_(std::move(emisor)) {
  dialogos_ = std::make_unique<DialogosPuente>(*this);
  hilo_ = std::thread([this, f = std::move(fabrica)]() mutable { bucle(std::move(f)); });
}

PuenteNucleo::~PuenteNucleo() {
  {
    std::unique_lock l(m_);
    // Set together with the cancelling, under one lock: a task waiting on a question wakes with
    // null and later questions return at once, so join cannot hang on them.
    parar_ = true;
    cancelarTodo(l);
  }
  cvTareas_.notify_all();
  hilo_.join();
}

// Once closing has begun, the callback gets its failure on the caller's own thread.
void PuenteNucleo::llamar(std::string op, json::object args, Listo listo) {
  {
    std::lock_guard l(m_);
    if (!parar_) {
      cola_.push_back({std::move(op), std::move(args), std::move(listo)});
      cvTareas_.notify_one();
      return;
    }
  }
  if (listo) listo(Resultado::fallo("La aplicación se está cerrando."));
}

void PuenteNucleo::bucle(Fabrica fabrica) {
  std::unique_ptr<Nucleo> nucleo;
  std::string errorInicio;
  try {
    nucleo = fabrica(*dialogos_);
  } catch (const std::exception& e) {
    errorInicio = e.what();
    std::cerr << "error al iniciar la app: " << errorInicio << '\n';
  }
  // The page's first call waits behind this on the same thread, so the
  // load it asks for finds the file already parsed.
  try {
    if (nucleo) nucleo->prepararCarga();
  } catch (const std::exception& e) {
    std::cerr << "precarga: " << e.what() << '\n';
  }
  for (;;) {
    Tarea t;
    {
      std::unique_lock l(m_);
      cvTareas_.wait(l, [&] { return parar_ || !cola_.empty(); });
      // Stopping comes before pending work; what is left in the queue is answered after the loop.
      if (parar_) break;
      t = std::move(cola_.front());
      cola_.pop_front();
    }
    if (!nucleo) {
      if (t.listo) t.listo(Resultado::fallo("error al iniciar la app: " + errorInicio));
      continue;
    }
    // A changed revision is how a call that modified data is noticed; its own answer goes out
    // before the "cambio" event.
    const auto antes = nucleo->revision();
    Resultado r;
    try {
      r = nucleo->llamar(t.op, t.args);
    } catch (const std::exception& e) {
      // The API table answers failures itself; this only guards the thread.
      std::cerr << t.op << ": " << e.what() << '\n';
      r = Resultado::fallo("No se pudo completar la operación " + t.op + ": " + e.what());
    }
    const auto despues = nucleo->revision();
    if (t.listo) t.listo(std::move(r));
    if (despues != antes) emitir("cambio", json::object{{"revision", despues}});
  }
  // Calls still queued at shutdown get an answer, so no caller waits forever.
  std::deque<Tarea> restantes;
  {
    std::lock_guard l(m_);
    restantes.swap(cola_);
  }
  for (auto& t : restantes)
    if (t.listo) t.listo(Resultado::fallo("La aplicación se está cerrando."));
  // The core is destroyed on the thread that built and used it.
  nucleo.reset();
}

// The lock parameter shows that the caller must hold m_. Entries are marked, not erased, because
// the waiting preguntar still reads its own.
void PuenteNucleo::cancelarTodo(std::unique_lock<std::mutex>&) {
  for (auto& [id, p] : pendientes_) {
    if (!p.listo) {
      p.listo = true;
      p.valor = nullptr;
    }
  }
  cvRespuestas_.notify_all();
}

bool PuenteNucleo::responder(std::int64_t id, json::value valor, bool desdePagina) {
  std::unique_lock l(m_);
  auto it = pendientes_.find(id);
  if (it == pendientes_.end() || it->second.listo) return false;
  // The page may cancel an internal question with null but not answer it.
  if (desdePagina && it->second.soloInterno && !valor.is_null()) return false;
  it->second.listo = true;
  it->second.valor = std::move(valor);
  cvRespuestas_.notify_all();
  return true;
}

void PuenteNucleo::conectar() {
  // Questions put to an earlier page are cancelled, since the new one never drew them.
  std::unique_lock l(m_);
  cancelarTodo(l);
  pagina_ = true;
}

void PuenteNucleo::desconectar() {
  std::unique_lock l(m_);
  cancelarTodo(l);
  pagina_ = false;
}

void PuenteNucleo::cancelarPendientes() {
  std::unique_lock l(m_);
  cancelarTodo(l);
}

std::optional<std::string> PuenteNucleo::tipoPendiente(std::int64_t id) const {
  std::lock_guard l(m_);
  auto it = pendientes_.find(id);
  if (it == pendientes_.end() || it->second.listo) return std::nullopt;
  return it->second.tipo;
}

json::value PuenteNucleo::preguntar(const std::string& tipo, json::object datos, bool soloInterno) {
  std::int64_t id;
  {
    std::lock_guard l(m_);
    // With no page there is nobody to answer, so null comes back without waiting.
    if (!pagina_ || parar_) return nullptr;
    id = ++siguienteId_;
    // Stored before the event goes out, so that even an immediate answer finds it.
    pendientes_[id] = Pendiente{tipo, soloInterno, false, nullptr};
  }
  datos["id"] = id;
  emitir(tipo, datos);
  std::unique_lock l(m_);
  cvRespuestas_.wait(l, [&] { return pendientes_[id].listo; });
  json::value v = std::move(pendientes_[id].valor);
  pendientes_.erase(id);
  return v;
}

void PuenteNucleo::emitir(const std::string& tipo, const json::value& datos) {
  if (!emisor_) return;
  try {
    emisor_(tipo, datos);
  } catch (const std::exception& e) {
    std::cerr << "evento " << tipo << ": " << e.what() << '\n';
  }
}

}  // namespace cofrelia::ui

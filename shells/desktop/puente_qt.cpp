/*
 * Translates between the page's JSON text and the core's values. Calls from the page enter on the
 * GUI thread and pass to the core; answers and events are serialized where they arise, then queued
 * to the GUI thread and emitted as signals. A page counter, raised at each greeting, ties every
 * answer to the load that asked for it.
 */
#include "shells/desktop/puente_qt.h"

#include <QCoreApplication>
#include <QPointer>

namespace cofrelia::desktop {

namespace json = boost::json;

namespace {
// Runs `f` on the GUI thread if the bridge still exists by then.
template <typename F>
void enHiloGrafico(PuenteQt* p, F f) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [ptr = QPointer<PuenteQt>(p), f = std::move(f)]() {
        // The guarded pointer is tested on the GUI thread, just before use, so work still queued
        // when the bridge is destroyed does nothing.
        if (ptr) f(ptr.data());
      },
      Qt::QueuedConnection);
}
}  // namespace

void PuenteQt::enviarEvento(const std::string& tipo, const json::value& datos) {
  QString texto = QString::fromStdString(json::serialize(json::object{{"tipo", tipo}, {"datos", datos}}));
  enHiloGrafico(this, [texto](PuenteQt* p) { emit p->evento(texto); });
}

void PuenteQt::llamar(int id, const QString& op, const QString& argsJson) {
  boost::system::error_code ec;
  auto args = json::parse(argsJson.toStdString(), ec);
  // Copies the counter at call time. If a call made under load 1 is answered after hola() has
  // moved it to 2, the numbers differ and the answer is dropped.
  auto listo = [this, id, pagina = pagina_](Resultado r) {
    json::object o = r.ok ? json::object{{"ok", true}, {"valor", r.valor}} : json::object{{"ok", false}, {"error", r.error}};
    QString texto = QString::fromStdString(json::serialize(o));
    enHiloGrafico(this, [id, texto, pagina](PuenteQt* p) {
      if (p->pagina_ != pagina) return;  // the page that asked was reloaded
      emit p->respuesta(id, texto);
      if (!p->respondio_) {
        p->respondio_ = true;
        emit p->primeraRespuesta();
      }
    });
  };
  // Rejected calls also answer through listo, so the page's pending id is settled. Null arguments
  // are accepted and become an empty object.
  if (ec || !(args.is_object() || args.is_null())) {
    listo(Resultado::fallo("Pedido inválido: se esperaba {op, args}."));
    return;
  }
  puente_.llamar(op.toStdString(), args.is_object() ? std::move(args.get_object()) : json::object{}, std::move(listo));
}

void PuenteQt::responder(double id, const QString& valorJson) {
  boost::system::error_code ec;
  auto v = json::parse(valorJson.toStdString(), ec);
  // Text that does not parse is delivered as null, so the core still receives a reply for this id.
  puente_.responder(static_cast<std::int64_t>(id), ec ? json::value(nullptr) : std::move(v));
}

void PuenteQt::hola() {
  ++pagina_;
  puente_.conectar();
}

void PuenteQt::cerrarVentana() { emit cerrar(); }

}  // namespace cofrelia::desktop

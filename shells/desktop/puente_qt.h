#pragma once
// The object the page reaches through QWebChannel as "puente". Calls go to
// the application thread; answers and events come back on the GUI thread as
// signals carrying JSON text.
#include <QObject>
#include <QString>

#include "app/ui/puente/puente_nucleo.h"

namespace cofrelia::desktop {

class PuenteQt final : public QObject {
  Q_OBJECT
 public:
  PuenteQt(ui::PuenteNucleo& puente, QObject* padre = nullptr) : QObject(padre), puente_(puente) {}

  // For the emitter of the application thread: delivers on the GUI thread.
  void enviarEvento(const std::string& tipo, const boost::json::value& datos);

 public slots:
  void llamar(int id, const QString& op, const QString& argsJson);
  void responder(double id, const QString& valorJson);
  // The page has its channel: it can see events and dialogs now.
  void hola();
  void cerrarVentana();

 signals:
  void respuesta(int id, const QString& json);
  void evento(const QString& json);
  void primeraRespuesta();
  void cerrar();

 private:
  ui::PuenteNucleo& puente_;
  bool respondio_ = false;
  // Which page load the calls come from: a reload starts its ids again at 1,
  // so an answer to the page before must never reach the new one.
  std::uint64_t pagina_ = 0;
};

}  // namespace cofrelia::desktop

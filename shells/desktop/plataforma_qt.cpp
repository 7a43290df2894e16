/*
 * Carries out the core's requests for dialogs, openers and known folders on the desktop. Work that
 * needs the GUI is sent to the GUI thread while the caller waits, so these methods look
 * synchronous from the application thread. Once shutdown is flagged, such calls return a default
 * value instead, which callers see as a cancelled dialog or a failed opening.
 */
#include "shells/desktop/plataforma_qt.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileDialog>
#include <QThread>
#include <QUrl>

#include "host/carpetas_xdg.h"

namespace cofrelia::desktop {

namespace fs = std::filesystem;

// Runs `f` on the GUI thread and waits for it (direct when already there).
template <typename F>
auto PlataformaQt::enHiloGrafico(F f) -> decltype(f()) {
  QCoreApplication* app = QCoreApplication::instance();
  // A blocking queued call to the current thread would deadlock, so this case runs directly.
  if (QThread::currentThread() == app->thread()) return f();
  // Default result for a call refused during shutdown: an empty QString or false, both already
  // handled by the callers as cancelled or failed.
  decltype(f()) r{};
  if (cerrando_) return r;
  // Capturing by reference works because this frame stays blocked until the lambda has run.
  QMetaObject::invokeMethod(app, [&] { r = f(); }, Qt::BlockingQueuedConnection);
  return r;
}

namespace {
fs::path aRuta(const QString& s) { return fs::path(s.toStdString()); }
QString deRuta(const fs::path& p) { return QString::fromStdString(p.string()); }
}  // namespace

host::CarpetaConocida PlataformaQt::carpetaDocumentos() { return host::documentosXdg(); }
host::CarpetaConocida PlataformaQt::carpetaConfiguracion() { return host::configuracionXdg(); }

host::Eleccion PlataformaQt::elegirArchivo(const std::string& filtro, const std::string& extension) {
  auto doc = carpetaDocumentos();
  QString inicio = doc.ruta ? deRuta(*doc.ruta) : QString();
  // Qt's filter syntax: "Resumen" and "pdf" become "Resumen (*.pdf)". The extension comes without
  // its dot.
  QString filtroQt = QString::fromStdString(filtro + " (*." + extension + ")");
  QString r = enHiloGrafico([&] { return QFileDialog::getOpenFileName(ventana_, QString(), inicio, filtroQt); });
  // Qt answers an empty string when the user cancels.
  if (r.isEmpty()) return host::Eleccion::cancelar();
  return host::Eleccion::de(aRuta(r));
}

host::Eleccion PlataformaQt::elegirCarpeta() {
  auto doc = carpetaDocumentos();
  QString inicio = doc.ruta ? deRuta(*doc.ruta) : QString();
  QString r = enHiloGrafico([&] { return QFileDialog::getExistingDirectory(ventana_, QString(), inicio); });
  if (r.isEmpty()) return host::Eleccion::cancelar();
  return host::Eleccion::de(aRuta(r));
}

std::string PlataformaQt::abrirUrl(const std::string& url) {
  // Strict mode rejects malformed addresses instead of repairing them, so they fail below without
  // reaching the system.
  QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  if (!u.isValid()) return "la dirección no es válida";
  bool ok = enHiloGrafico([&] { return QDesktopServices::openUrl(u); });
  return ok ? std::string() : "el sistema no tiene un programa para abrir la dirección";
}

std::string PlataformaQt::abrirRuta(const fs::path& ruta) {
  bool ok = enHiloGrafico([&] { return QDesktopServices::openUrl(QUrl::fromLocalFile(deRuta(ruta))); });
  return ok ? std::string() : "el sistema no pudo abrir la ruta";
}

std::string PlataformaQt::mostrarEnCarpeta(const fs::path& ruta) {
  // The freedesktop file-manager service opens the folder with the item
  // selected; without one, the containing folder opens.
  auto llamada = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                QStringLiteral("/org/freedesktop/FileManager1"),
                                                QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  llamada << QStringList{QUrl::fromLocalFile(deRuta(ruta)).toString()} << QString();
  // Blocks the calling thread, for at most 3 seconds, without going through the GUI thread. An
  // error or a timeout leads to the fallback.
  auto respuesta = QDBusConnection::sessionBus().call(llamada, QDBus::Block, 3000);
  if (respuesta.type() == QDBusMessage::ReplyMessage) return {};
  std::error_code ec;
  // The error_code overload answers false instead of throwing, so a path that no longer exists
  // opens its parent: /a/b.pdf opens /a.
  return abrirRuta(fs::is_directory(ruta, ec) ? ruta : ruta.parent_path());
}

}  // namespace cofrelia::desktop

/*
 * Serves the application's page inside Qt WebEngine from resources built into the program, under a
 * custom URL scheme. registrarEsquema declares the scheme, and requestStarted answers each request
 * by mapping its path to a resource and replying with the unpacked bytes. Each request ends in
 * exactly one reply or one fail.
 */
#include "shells/desktop/esquema_app.h"

#include <QBuffer>
#include <QFile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "assets/recursos.h"

namespace cofrelia::desktop {

// Qt needs custom schemes registered before the application object is created.
void registrarEsquema() {
  QWebEngineUrlScheme esquema(kEsquema);
  esquema.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  esquema.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                   QWebEngineUrlScheme::LocalAccessAllowed | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(esquema);
}

namespace {
void responder(QWebEngineUrlRequestJob* job, const QByteArray& tipo, QByteArray datos) {
  // The job reads the buffer after this function has returned, so the buffer is its child and is
  // freed along with it.
  auto* buffer = new QBuffer(job);
  buffer->setData(std::move(datos));
  buffer->open(QIODevice::ReadOnly);
  job->reply(tipo, buffer);
}
}  // namespace

void ManejadorEsquema::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (url.host() != QLatin1String("app") || job->requestMethod() != "GET") {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  QString ruta = url.path();
  if (ruta.startsWith('/')) ruta.remove(0, 1);
  // Folder paths get their index page: "/" becomes "index.html" and "/a/" becomes "a/index.html".
  if (ruta.isEmpty() || ruta.endsWith('/')) ruta += QLatin1String("index.html");

  // This script comes from Qt's own resources, so it is answered before the search in `recursos`.
  if (ruta == QLatin1String("qwebchannel.js")) {
    QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!f.open(QIODevice::ReadOnly)) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    responder(job, "text/javascript", f.readAll());
    return;
  }
  // Kept in a variable because the string_view passed to buscar points into it.
  const QByteArray rutaUtf8 = ruta.toUtf8();
  const recursos::Recurso* r = recursos::buscar(std::string_view(rutaUtf8.constData(), rutaUtf8.size()));
  if (!r) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // An exception while unpacking becomes a failed request instead of escaping into Qt's calling
  // code.
  try {
    std::string datos = recursos::descomprimir(*r);
    QByteArray tipo(r->tipo.data(), static_cast<qsizetype>(r->tipo.size()));
    responder(job, tipo, QByteArray(datos.data(), static_cast<qsizetype>(datos.size())));
  } catch (const std::exception&) {
    job->fail(QWebEngineUrlRequestJob::RequestFailed);
  }
}

}  // namespace cofrelia::desktop

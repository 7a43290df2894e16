#include "shells/desktop/pagina_web.h"

#include <QDesktopServices>

#include "shells/desktop/esquema_app.h"

namespace cofrelia::desktop {

bool PaginaWeb::esExterna(const QUrl& url) {
  const QString s = url.scheme().toLower();
  return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("mailto") ||
         s == QLatin1String("tel");
}

bool PaginaWeb::acceptNavigationRequest(const QUrl& url, NavigationType tipo, bool principal) {
  if (url.scheme() == QLatin1String(kEsquema) && url.host() == QLatin1String("app")) return true;
  if (!principal) return false;
  // The window only ever shows the application: a link to the outside that
  // the page did not handle opens in the system's handler instead.
  if (tipo == NavigationTypeLinkClicked && esExterna(url)) QDesktopServices::openUrl(url);
  return false;
}

namespace {
// Receives the address of a new-window request (target=_blank, Ctrl or Shift
// click), hands it to the system and goes away.
class PaginaEmergente final : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    if (PaginaWeb::esExterna(url)) QDesktopServices::openUrl(url);
    deleteLater();
    return false;
  }
};
}  // namespace

QWebEnginePage* PaginaWeb::createWindow(WebWindowType) { return new PaginaEmergente(profile(), this); }

}  // namespace cofrelia::desktop

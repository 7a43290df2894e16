#pragma once
// The window's page: no alert/confirm/prompt boxes, links to the outside go
// to the system's handler, the window never leaves cofrelia://app/.
#include <QWebEnginePage>

namespace cofrelia::desktop {

class PaginaWeb final : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;

  // http, https, mailto and tel go to the system's default handler.
  static bool esExterna(const QUrl& url);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType tipo, bool principal) override;
  QWebEnginePage* createWindow(WebWindowType tipo) override;
  void javaScriptAlert(const QUrl&, const QString&) override {}
  bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
};

}  // namespace cofrelia::desktop

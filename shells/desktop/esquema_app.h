#pragma once
// The page's own scheme: cofrelia://app/<path> answers the embedded assets,
// plus Qt's qwebchannel.js, all from memory.
#include <QWebEngineUrlSchemeHandler>

namespace cofrelia::desktop {

inline constexpr char kEsquema[] = "cofrelia";
inline constexpr char kInicio[] = "cofrelia://app/";

// Must run before the application object exists.
void registrarEsquema();

class ManejadorEsquema final : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override;
};

}  // namespace cofrelia::desktop

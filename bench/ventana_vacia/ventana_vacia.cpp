// The desktop window's bare floor: a Qt web window with nothing of the
// program in it (no core, no bridge, no assets), showing one line the way the
// month shows its balance. Started by arranque_frio beside the real window;
// reports "mes dibujado a los N ms" counted from COFRELIA_CAPTURA_INICIO (ms
// since the epoch, set just before the process started), then quits.
#include <unistd.h>

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <chrono>
#include <cstdlib>
#include <iostream>

namespace {

double ahoraEpoca() {
  return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

constexpr const char* kPagina =
    "<!doctype html><html lang=es><body><script>"
    "const p = document.createElement('p'); p.id = 'mes-saldo'; p.textContent = 'Junio 2026';"
    "document.body.append(p); performance.mark('mes-dibujado');"
    "</script></body></html>";

}  // namespace

int main(int argc, char** argv) {
  const char* o = std::getenv("COFRELIA_CAPTURA_INICIO");
  const double origen = o ? std::strtod(o, nullptr) : ahoraEpoca();
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QMainWindow ventana;
  auto* vista = new QWebEngineView(&ventana);
  ventana.setCentralWidget(vista);
  ventana.resize(1440, 900);
  auto* sondeo = new QTimer(&app);
  QObject::connect(sondeo, &QTimer::timeout, &app, [&] {
    vista->page()->runJavaScript(
        "(() => { const m = performance.getEntriesByName('mes-dibujado')[0];"
        " return m ? performance.timeOrigin + m.startTime : 0; })()",
        [&](const QVariant& v) {
          if (!sondeo->isActive() || v.toDouble() <= 0) return;
          sondeo->stop();
          std::cerr << "cofrelia: mes dibujado a los " << static_cast<long long>(v.toDouble() - origen + 0.5)
                    << " ms\n";
          app.exit(0);
        });
  });
  sondeo->start(50);
  QTimer::singleShot(20'000, &app, [&app] { app.exit(1); });
  vista->setHtml(QString::fromLatin1(kPagina));
  ventana.showMaximized();
  return app.exec();
}

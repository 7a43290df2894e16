#include "shells/desktop/modo_escritorio.h"

#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "shells/desktop/esquema_app.h"
#include "shells/desktop/impresion_qt.h"
#include "shells/desktop/pagina_web.h"
#include "shells/desktop/plataforma_qt.h"
#include "shells/desktop/puente_qt.h"

namespace cofrelia::desktop {

namespace {

using Reloj = std::chrono::steady_clock;

void fallarInicio(const char* detalle) {
  std::cerr << "error al iniciar la app";
  if (detalle && *detalle) std::cerr << ": " << detalle;
  std::cerr << '\n';
}

// The stamp logo as the window icon (drawn: the SVG plug-in may be missing).
QIcon iconoVentana() {
  QPixmap p(128, 128);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(QColor(0x1f, 0x4d, 0x3a));
  g.setPen(Qt::NoPen);
  g.drawEllipse(QRectF(4, 4, 120, 120));
  g.setPen(QPen(QColor(0xf3, 0xea, 0xd8), 3, Qt::DashLine));
  g.setBrush(Qt::NoBrush);
  g.drawEllipse(QRectF(12, 12, 104, 104));
  QFont f("serif", 60, QFont::Bold);
  g.setFont(f);
  g.setPen(QColor(0xf3, 0xea, 0xd8));
  g.drawText(QRectF(0, 0, 128, 128), Qt::AlignCenter, "C");
  return QIcon(p);
}

// Runs in every document before its own scripts: marks the moment the
// month's balance is first in the page, so the capture reports when it was
// drawn and not when the next probe happened to look.
constexpr const char* kMarcarMes = R"JS(
(() => {
  const marcar = () => {
    if (performance.getEntriesByName("mes-dibujado").length) return true;
    if (!document.getElementById("mes-saldo")) return false;
    performance.mark("mes-dibujado");
    return true;
  };
  const observador = new MutationObserver(() => { if (marcar()) observador.disconnect(); });
  observador.observe(document, { childList: true, subtree: true });
})();
)JS";

// The probe: the mark's wall-clock time (ms since the epoch) once the
// month's balance is in the page; -1 when a month label ("Diciembre 2026")
// is on screen without it (an empty household's first screen); 0 while
// nothing is drawn.
constexpr const char* kSondaMes =
    "(() => { const m = performance.getEntriesByName('mes-dibujado')[0];"
    " if (m) return performance.timeOrigin + m.startTime;"
    " return document.body && /(enero|febrero|marzo|abril|mayo|junio|julio|agosto|septiembre|octubre|"
    "noviembre|diciembre)\\s+\\d{4}/i.test(document.body.innerText) ? -1 : 0; })()";

double msEpoca(std::chrono::system_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

// Where the capture's times count from: COFRELIA_CAPTURA_INICIO (ms since
// the epoch, set by a benchmark just before it starts the process, so the
// times include loading the program), else the start of this function.
double origenCaptura(Reloj::time_point inicio) {
  if (const char* o = std::getenv("COFRELIA_CAPTURA_INICIO"); o && *o) {
    char* fin = nullptr;
    const double v = std::strtod(o, &fin);
    if (fin != o && v > 0) return v;
  }
  return msEpoca(std::chrono::system_clock::now()) -
         std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

// COFRELIA_CAPTURA=archivo.png: once the page has called the bridge and the
// month is drawn, save the window to the file, report the timings and quit.
void prepararCaptura(QApplication& app, QMainWindow& ventana, QWebEnginePage& pagina, PuenteQt& puente,
                     Reloj::time_point inicio) {
  const char* destino = std::getenv("COFRELIA_CAPTURA");
  if (!destino || !*destino) return;
  QString archivo = QString::fromLocal8Bit(destino);
  const double origen = origenCaptura(inicio);
  auto ms = [origen](double epoca) { return static_cast<long long>(epoca - origen + 0.5); };
  QWebEngineScript marca;
  marca.setName(QStringLiteral("cofrelia-mes-dibujado"));
  marca.setSourceCode(QString::fromUtf8(kMarcarMes));
  marca.setInjectionPoint(QWebEngineScript::DocumentCreation);
  marca.setWorldId(QWebEngineScript::MainWorld);
  pagina.scripts().insert(marca);
  QObject::connect(&puente, &PuenteQt::primeraRespuesta, &app, [&app, &ventana, &pagina, archivo, ms] {
    std::cerr << "cofrelia: primera llamada respondida a los " << ms(msEpoca(std::chrono::system_clock::now()))
              << " ms\n";
    auto* sondeo = new QTimer(&app);
    auto intentos = std::make_shared<int>(0);
    QObject::connect(sondeo, &QTimer::timeout, &app, [=, &app, &ventana, &pagina] {
      pagina.runJavaScript(QString::fromUtf8(kSondaMes), [=, &app, &ventana](const QVariant& v) {
        if (!sondeo->isActive()) return;
        const double marca = v.toDouble();
        if (marca == 0 && ++*intentos < 200) return;
        sondeo->stop();
        const double cuando = marca > 0 ? marca : msEpoca(std::chrono::system_clock::now());
        std::cerr << "cofrelia: " << (marca != 0 ? "mes dibujado" : "sin mes a la vista") << " a los " << ms(cuando)
                  << " ms\n";
        QTimer::singleShot(400, &app, [&app, &ventana, archivo] {
          bool ok = ventana.grab().save(archivo, "PNG");
          if (!ok) std::cerr << "cofrelia: no se pudo guardar la captura\n";
          app.exit(ok ? 0 : 1);
        });
      });
    });
    sondeo->start(50);
  });
}

}  // namespace

int ejecutarEscritorio(int argc, char** argv, const ui::FabricaNucleo& fabrica) {
  const auto inicio = Reloj::now();
  // Chromium's sandbox cannot run as root; the page is our own, from memory.
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
    fallarInicio("no hay una pantalla disponible");
    return 1;
  }
  registrarEsquema();
  // The web engine takes its language from the default locale: the page's
  // native controls (date fields, the file chooser) speak the interface's
  // Spanish whatever the system's language.
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Cofrelia");
  QApplication::setApplicationVersion(COFRELIA_VERSION_TEXTO);
  QApplication::setWindowIcon(iconoVentana());
  // Qt's own dialogs (file picker, print) speak the interface's Spanish.
  QTranslator traduccionQt;
  if (traduccionQt.load(QLocale(QLocale::Spanish, QLocale::Argentina), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&traduccionQt);
  else
    std::cerr << "cofrelia: sin la traducción de Qt al castellano; sus diálogos quedan en inglés\n";

  int estado = 0;
  try {
    PlataformaQt plataforma;
    std::atomic<PuenteQt*> destino{nullptr};
    ui::PuenteNucleo puente([&](modelo::Dialogos& d) { return fabrica(plataforma, d); },
                            [&](const std::string& tipo, const boost::json::value& datos) {
                              if (auto* p = destino.load()) p->enviarEvento(tipo, datos);
                            });
    PuenteQt puenteQt(puente);
    destino = &puenteQt;

    // A named profile with its own storage: localStorage survives restarts.
    auto* perfil = new QWebEngineProfile(QStringLiteral("cofrelia"), &app);
    perfil->setPersistentStoragePath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                     "/ar.quintarra.desktop/web");
    perfil->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    perfil->setHttpAcceptLanguage(QStringLiteral("es-AR,es;q=0.9"));
    auto* manejador = new ManejadorEsquema(perfil);
    perfil->installUrlSchemeHandler(kEsquema, manejador);

    auto* ventana = new QMainWindow;
    ventana->setWindowTitle(QStringLiteral("Cofrelia"));
    ventana->setMinimumSize(1024, 680);
    auto* vista = new QWebEngineView(ventana);
    auto* pagina = new PaginaWeb(perfil, vista);
    auto* canal = new QWebChannel(pagina);
    canal->registerObject(QStringLiteral("puente"), &puenteQt);
    pagina->setWebChannel(canal);
    vista->setPage(pagina);
    ventana->setCentralWidget(vista);
    plataforma.fijarVentana(ventana);
    conectarImpresion(*vista, *ventana);

    // A page that reloads or crashes cancels the dialogs it left open.
    QObject::connect(pagina, &QWebEnginePage::loadStarted, &app, [&puente] { puente.desconectar(); });
    QObject::connect(pagina, &QWebEnginePage::renderProcessTerminated, &app, [&puente] { puente.desconectar(); });
    QObject::connect(&puenteQt, &PuenteQt::cerrar, ventana, &QWidget::close);

    // Restored: 1440 × 900 (within the screen), centred. Shown maximised.
    QRect zona = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                   : QRect(0, 0, 1440, 900);
    QSize tam(std::min(1440, std::max(1024, zona.width())), std::min(900, std::max(680, zona.height())));
    ventana->resize(tam);
    ventana->move(zona.center() - QPoint(tam.width() / 2, tam.height() / 2));

    prepararCaptura(app, *ventana, *pagina, puenteQt, inicio);
    pagina->load(QUrl(QString::fromLatin1(kInicio)));
    ventana->showMaximized();
    estado = app.exec();
    plataforma.cerrar();

    // The page goes before its profile, and both before the core.
    destino = nullptr;
    delete ventana;
    delete perfil;
  } catch (const std::exception& e) {
    fallarInicio(e.what());
    return 1;
  }
  return estado;
}

}  // namespace cofrelia::desktop

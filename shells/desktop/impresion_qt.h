#pragma once
// The page's print requests (window.print) in the desktop window: Qt's print
// dialog preset to A4 landscape, then the page printed through it. With
// COFRELIA_IMPRIMIR_PDF=archivo.pdf the page is printed to that file instead,
// with the same layout and no dialog (for checks under Xvfb).
class QWebEngineView;
class QWidget;

namespace cofrelia::desktop {

void conectarImpresion(QWebEngineView& vista, QWidget& ventana);

}  // namespace cofrelia::desktop

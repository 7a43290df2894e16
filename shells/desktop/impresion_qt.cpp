/*
 * Routes the view's print requests to one of two outputs: a PDF written straight to a path from
 * the environment, or a printer chosen in a modal dialog. Both use the same page layout. Printing
 * is asynchronous either way, so separate handlers report the outcome, and the printer's handler
 * also releases it.
 */
#include "shells/desktop/impresion_qt.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QWebEngineView>
#include <cstdlib>
#include <iostream>

namespace cofrelia::desktop {

namespace {

// A4 landscape with 7 mm margins, as the page's own print styles ask.
QPageLayout disposicion() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(7, 7, 7, 7),
                     QPageLayout::Millimeter);
}

}  // namespace

void conectarImpresion(QWebEngineView& vista, QWidget& ventana) {
  QObject::connect(&vista, &QWebEngineView::printRequested, &vista, [&vista, &ventana] {
    // Read again on every request; an empty value counts as unset and leads to the dialog.
    if (const char* pdf = std::getenv("COFRELIA_IMPRIMIR_PDF"); pdf && *pdf) {
      vista.printToPdf(QString::fromLocal8Bit(pdf), disposicion());
      return;
    }
    // The printer lives until the page has been printed into it.
    auto* impresora = new QPrinter(QPrinter::HighResolution);
    impresora->setPageLayout(disposicion());
    QPrintDialog dialogo(impresora, &ventana);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialogo.exec() != QDialog::Accepted) {
      delete impresora;
      return;
    }
    // Single shot because the lambda deletes this printer: a connection left in place would delete
    // it again when the next job finished.
    QObject::connect(
        &vista, &QWebEngineView::printFinished, &vista,
        [impresora](bool ok) {
          if (!ok) std::cerr << "imprimir: no se pudo imprimir la página\n";
          delete impresora;
        },
        Qt::SingleShotConnection);
    vista.print(impresora);
  });
  QObject::connect(&vista, &QWebEngineView::pdfPrintingFinished, &vista, [](const QString& archivo, bool ok) {
    std::cerr << "imprimir: " << (ok ? "PDF guardado en " : "no se pudo guardar el PDF en ")
              << archivo.toLocal8Bit().constData() << '\n';
  });
}

}  // namespace cofrelia::desktop

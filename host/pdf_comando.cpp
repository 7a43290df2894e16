/*
 * Lets the user choose a PDF and gets its text by running up to two readers, each in a child
 * process. The file's size is checked before a child is started. leerEnHijo folds the ways a child
 * can end into one SalidaLector, so the command decides by its type and by whether the text is
 * blank. Too much text from the quick reader ends the command at once, while its other shortfalls
 * lead to the robust reader, whose result settles the answer.
 */
#include "host/pdf_comando.h"

#include <cstdlib>

#include "host/pdf_marco.h"
#include "host/pdf_proceso.h"
#include "host/pdf_texto.h"
#include "host/utf8.h"

namespace cofrelia::host {

namespace fs = std::filesystem;

const char* const kMensajePdfProtegido =
    "Este PDF está protegido con contraseña — los bancos suelen usar tu DNI o CUIT como clave. "
    "Abrilo en tu lector de PDF con esa clave y guardalo de nuevo sin contraseña "
    "(imprimir → Guardar como PDF). Después volvé a intentar acá.";

const char* const kMensajePdfEscaneado =
    "Este PDF es una imagen escaneada (una foto del resumen) y no tiene texto para leer — "
    "reguardarlo no ayuda. Descargá el resumen original (digital) desde el home banking o la "
    "app de tu banco y probá con ese.";

std::string mensajePdfIlegible(const std::string& motivo) {
  return "No pudimos leer este PDF ni con el lector rápido ni con el robusto. " + motivo +
         " Probá abrirlo y volver a guardarlo como PDF (imprimir → Guardar como PDF), o cargá los "
         "consumos a mano.";
}

namespace {

constexpr const char* kMensajeArchivoGrande =
    "Este PDF pesa más de 50 MB: es demasiado grande para ser un resumen de tarjeta. "
    "Elegí el PDF del resumen y volvé a intentar.";
constexpr const char* kMensajeTextoGrande =
    "El texto de este PDF pasa de 16 MB: es demasiado largo para ser un resumen de tarjeta. "
    "Elegí el PDF del resumen y volvé a intentar.";
// These reasons reach the user only when the robust reader fails; the same failure in the quick
// one just leads to the second try, and its text is dropped.
constexpr const char* kMotivoRobustoCaido = "el lector robusto se cerró de forma inesperada";
constexpr const char* kMotivoSinArrancar = "no se pudo iniciar el lector robusto";
constexpr const char* kMotivoRobustoLento = "el lector robusto tardó demasiado y se detuvo";

// Marks the readers' children. A program that does not know the child mode
// (a test program, say) would run as a whole when started as a child; the
// mark keeps it from starting children of its own, so nothing recurses.
constexpr const char* kMarcaHijo = "COFRELIA_LECTOR_PDF_HIJO";

// One reader run in its own child process. A crash, a hang past the
// deadline or an unreadable output is a failure of that reader.
SalidaLector leerEnHijo(const OpcionesPdf& opciones, const std::string& lector, const fs::path& ruta,
                        std::optional<std::chrono::milliseconds> plazo) {
  // Noted before the child mark is looked at, so the name is listed even if no process gets
  // started.
  if (opciones.lectores) opciones.lectores->push_back(lector);
  // Only the presence of the variable counts, not its value. The child receives it through the
  // environment entry passed below.
  if (std::getenv(kMarcaHijo)) return SalidaLector::fallo(kMotivoSinArrancar);
  std::vector<std::string> argumentos{"--lector-pdf", lector, ruta.string()};
  // The folder goes last, after the mode, the reader and the path, and only to the robust reader.
  // When it is not set, the argument is left out instead of being sent empty.
  if (lector == "robusto" && opciones.carpetaRecursos) argumentos.push_back(opciones.carpetaRecursos->string());

  // The output may reach twice the text limit plus 512 bytes, since it can carry both the text and
  // its rebuilt lines. A text over the limit can therefore still arrive whole, and is measured
  // further down.
  FinHijo fin = ejecutarHijo(opciones.programa, argumentos, plazo, 2 * kMaxBytesTextoPdf + 512,
                             {std::string(kMarcaHijo) + "=1"});
  if (fin.como == FinHijo::Como::excedido) return {SalidaLector::Tipo::demasiado, {}};
  if (fin.como == FinHijo::Como::sinArrancar) return SalidaLector::fallo(kMotivoSinArrancar);
  if (fin.como == FinHijo::Como::plazo) return SalidaLector::fallo(kMotivoRobustoLento);
  // Checked after the named endings above, so what remains is a child that ended abnormally or
  // with a non-zero code. Output that cannot be unframed is treated the same way, even when the
  // code was zero.
  if (fin.como != FinHijo::Como::salida || fin.codigo != 0) return SalidaLector::fallo(kMotivoRobustoCaido);
  auto salida = desenmarcar(fin.salida);
  if (!salida) return SalidaLector::fallo(kMotivoRobustoCaido);
  // Measures the plain text alone; the rebuilt lines are bounded only by the cap on the whole
  // output.
  if (salida->tipo == SalidaLector::Tipo::texto && salida->contenido.size() > kMaxBytesTextoPdf)
    return {SalidaLector::Tipo::demasiado, {}};
  // The child's bytes end up in JSON strings, which must be valid UTF-8. A failure reason passes
  // through here too, as it travels in contenido.
  salida->contenido = a_utf8_valido(salida->contenido);
  salida->columnas = a_utf8_valido(salida->columnas);
  return *salida;
}

// The text, and its lines rebuilt from positions when the reader gave them.
Resultado respuesta(const std::string& nombre, SalidaLector salida) {
  json::object r{{"nombre", nombre}, {"texto", std::move(salida.contenido)}};
  // The key is left out when there are no rebuilt lines, so a reader of the answer must check that
  // it exists.
  if (!salida.columnas.empty()) r["columnas"] = std::move(salida.columnas);
  return Resultado::exito(std::move(r));
}

std::string nombreElegido(const Eleccion& eleccion) {
  // A name given by the dialog may carry folders, and only its last part is kept: "a/b.pdf"
  // becomes "b.pdf".
  const fs::path nombre = eleccion.nombre ? fs::path(*eleccion.nombre).filename() : eleccion.ruta.filename();
  return a_utf8_valido(nombre.string());
}

bool archivoDemasiadoGrande(const fs::path& ruta) {
  std::error_code ec;
  const auto bytes = fs::file_size(ruta, ec);
  // A size that cannot be read does not stop the command: the file goes on to the readers, and
  // their outcome decides. A file of exactly the limit is accepted.
  return !ec && bytes > kMaxBytesPdf;
}

}  // namespace

Resultado elegirYExtraerPdf(Plataforma& plataforma) { return elegirYExtraerPdf(plataforma, OpcionesPdf{}); }

Resultado elegirYExtraerPdf(Plataforma& plataforma, const OpcionesPdf& opciones) {
  const Eleccion eleccion = plataforma.elegirArchivo("Resúmenes PDF", "pdf");
  if (eleccion.tipo == Eleccion::Tipo::cancelada) return Resultado::exito(nullptr);
  if (eleccion.tipo == Eleccion::Tipo::invalida) return Resultado::fallo("Ruta inválida: " + eleccion.error);

  const fs::path& ruta = eleccion.ruta;
  const std::string nombre = nombreElegido(eleccion);
  if (archivoDemasiadoGrande(ruta)) return Resultado::fallo(kMensajeArchivoGrande);

  SalidaLector rapido = leerEnHijo(opciones, "rapido", ruta, opciones.plazoRapido);
  if (rapido.tipo == SalidaLector::Tipo::demasiado) return Resultado::fallo(kMensajeTextoGrande);
  // Only text with something visible in it ends the search here. If the quick reader reports a
  // protected or scanned file, that is not taken as final: the robust reader gets its turn.
  if (rapido.tipo == SalidaLector::Tipo::texto && !textoEnBlanco(rapido.contenido))
    return respuesta(nombre, std::move(rapido));

  SalidaLector robusto = leerEnHijo(opciones, "robusto", ruta, opciones.plazoRobusto);
  switch (robusto.tipo) {
    case SalidaLector::Tipo::texto:
      if (!textoEnBlanco(robusto.contenido)) return respuesta(nombre, std::move(robusto));
      // Blank text counts as a scan at this point because the robust reader also opened the file
      // and found nothing to read.
      return Resultado::fallo(kMensajePdfEscaneado);
    case SalidaLector::Tipo::protegido: return Resultado::fallo(kMensajePdfProtegido);
    case SalidaLector::Tipo::escaneado: return Resultado::fallo(kMensajePdfEscaneado);
    case SalidaLector::Tipo::demasiado: return Resultado::fallo(kMensajeTextoGrande);
    // The one case that leaves the switch: contenido then holds the reason, which goes into the
    // message below.
    case SalidaLector::Tipo::fallo: break;
  }
  return Resultado::fallo(mensajePdfIlegible(robusto.contenido));
}

}  // namespace cofrelia::host

#include "app/model/aplicacion.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

#include "app/model/carga.h"
#include "app/model/documento.h"
#include "app/model/migracion_macro.h"
#include "app/model/normalizacion.h"
#include "app/model/semillas.h"
#include "app/model/serializacion.h"
#include "host/archivos_datos.h"
#include "host/carpeta_datos.h"

namespace cofrelia::modelo {

namespace {

constexpr const char* TITULO_LECTURA = "No se pudieron leer los datos";
constexpr const char* TEXTO_LECTURA =
    "No pude leer tus datos (puede estar sincronizándose o bloqueado por OneDrive). No toqué tu archivo: "
    "cerrá y volvé a abrir la app en un momento.";
constexpr const char* TITULO_ILEGIBLE = "Tus datos no se pueden leer";
constexpr const char* TEXTO_ILEGIBLE =
    "El archivo de datos (datos.qtr) está dañado: no es un documento que la app pueda leer. No lo toqué y no "
    "voy a guardar nada encima mientras la app esté abierta.\n\nSi tenés un backup, cerrá la app, reemplazá "
    "el archivo por tu copia (o por datos.bak, la versión anterior que queda en la misma carpeta) y volvé a "
    "abrirla.";
constexpr const char* TITULO_OTRA_COPIA = "La app ya está abierta";
constexpr const char* TEXTO_OTRA_COPIA =
    "Cofrelia ya está abierta en otra ventana con esta carpeta de datos. Acá podés mirar tus datos, pero nada "
    "de lo que cambies se va a guardar.\n\nSeguí en la otra ventana, o cerrala y volvé a abrir esta.";
constexpr const char* AVISO_OTRA_COPIA =
    "⚠ Este cambio no se guardó: la app ya está abierta en otra ventana. Seguí en esa ventana.";
constexpr const char* AVISO_FALLO_GUARDADO =
    "⚠ No se pudieron guardar tus datos. Revisá el espacio en disco o la carpeta de datos.";
constexpr const char* TITULO_CAMBIADOS = "Tus datos cambiaron";

constexpr const char* AVISO_SOLO_LECTURA =
    "⚠ Este cambio no se guardó: no pude leer tu archivo de datos y no lo voy a tocar. Cerrá y volvé a abrir "
    "la app.";

}  // namespace

const char* const kAvisoSinCargar = "⚠ Todavía estoy cargando tus datos: probá de nuevo en un momento.";

Aplicacion::Aplicacion(host::Comandos& host, modelo::Dialogos& dialogos, const Reloj& reloj)
    : host_(host), dialogos_(dialogos), reloj_(reloj) {
#ifndef NDEBUG
  verificarCaches_ = true;
#endif
  if (const char* v = std::getenv("COFRELIA_VERIFICAR_CACHES"); v && *v && std::strcmp(v, "0") != 0)
    verificarCaches_ = true;
  datos_ = json::object{{"version", 1}, {"categorias", json::array()}};
}

Cambio Cambio::editados(std::vector<std::size_t> posiciones) {
  std::sort(posiciones.begin(), posiciones.end());
  posiciones.erase(std::unique(posiciones.begin(), posiciones.end()), posiciones.end());
  Cambio c{Clase::movimientosEditados};
  c.posiciones = std::move(posiciones);
  return c;
}

void Aplicacion::tocar(const Cambio& c) {
  if (registroAbierto_ && !baseTomada_) tomarBaseDelRegistro();
  ++revision_;
  // What the next save rounds: the movements told, or everything.
  switch (c.clase) {
    // Movements edited with other parts of the document: the save rounds
    // and writes everything, as for any change beyond the movements.
    case Cambio::Clase::documento:
    case Cambio::Clase::movimientosEditados: normalizarTodo_ = true; break;
    case Cambio::Clase::mesActivo: break;
    case Cambio::Clase::movimientoNuevo:
    case Cambio::Clase::movimientoEditado: porNormalizar_.push_back(c.pos); break;
    case Cambio::Clase::movimientoBorrado:
      std::erase(porNormalizar_, c.pos);
      for (auto& p : porNormalizar_)
        if (p > c.pos) --p;
      break;
  }
  seguirTramos(c);
  for (Seguidor* s : seguidores_) s->cambio(*this, c);
}

// The saved text's movement places follow a change of one movement, like
// the caches; anything else writes everything at the next save.
void Aplicacion::seguirTramos(const Cambio& c) {
  if (!tramosValidos_) return;
  switch (c.clase) {
    case Cambio::Clase::documento:
    case Cambio::Clase::movimientosEditados: tramosValidos_ = false; break;
    case Cambio::Clase::mesActivo: break;
    case Cambio::Clase::movimientoNuevo:
      if (c.pos <= tramos_.size()) tramos_.insert(tramos_.begin() + static_cast<std::ptrdiff_t>(c.pos), Lugar{});
      else tramosValidos_ = false;
      break;
    case Cambio::Clase::movimientoEditado:
      if (c.pos < tramos_.size()) tramos_[c.pos] = Lugar{};
      else tramosValidos_ = false;
      break;
    case Cambio::Clase::movimientoBorrado:
      if (c.pos < tramos_.size()) tramos_.erase(tramos_.begin() + static_cast<std::ptrdiff_t>(c.pos));
      else tramosValidos_ = false;
      break;
  }
}

void Aplicacion::fijarMesActivo(const std::string& mes) {
  mesActivo_ = mes;
  datos_["mesActivo"] = mes;
  tocar(Cambio{Cambio::Clase::mesActivo});
}

void Aplicacion::reemplazarDatos(json::object nuevo) {
  ++generacion_;
  datos_ = std::move(nuevo);
  provisorio_ = false;
  mesActivo_ = std::string(texto(datos_, "mesActivo"));
  tocar();
}

bool Aplicacion::guardarEnLugarDe(json::object nuevo) {
  ultimoGuardadoOk_ = false;
  if (provisorio_) {
    dialogos_.aviso(kAvisoSinCargar);
    return false;
  }
  if (soloLectura()) {
    dialogos_.aviso(enOtraCopia_ ? AVISO_OTRA_COPIA : AVISO_SOLO_LECTURA);
    return false;
  }
  normalizarMontosApp(nuevo);
  if (!escribirDocumento(nuevo, false)) return false;
  reemplazarDatos(std::move(nuevo));
  revisionGuardada_ = revision_;
  normalizarTodo_ = false;
  porNormalizar_.clear();
  ultimoGuardadoOk_ = true;
  return true;
}

namespace {
// The data file's text without a byte-order mark in front (left by some
// editors: not part of the text).
std::string_view sinMarcaDeOrden(std::string_view contenido) {
  if (contenido.substr(0, 3) == "\xEF\xBB\xBF") contenido.remove_prefix(3);
  return contenido;
}
}  // namespace

void Aplicacion::precargar() {
  if (cargado_ || precarga_) return;
  Resultado r = host_.ejecutar("leer_datos", json::object());
  if (!r.ok || !r.valor.is_string()) return;
  const std::string_view contenido = sinMarcaDeOrden(r.valor.get_string());
  std::optional<json::value> v = parsearJson(contenido);
  if (v && v->is_object()) precarga_ = Precarga{std::string(contenido), std::move(*v)};
}

// The tree of `contenido`: the one precargar() parsed when the file still
// holds that same text, else parsed now. The precarga serves one load only.
std::optional<json::value> Aplicacion::parsearOTomarPrecarga(std::string_view contenido, std::string* error) {
  std::optional<Precarga> p = std::exchange(precarga_, std::nullopt);
  if (p && p->texto == contenido) return std::move(p->arbol);
  p.reset();
  return parsearJson(contenido, error);
}

void Aplicacion::cargar() {
  // 1. Read.
  Resultado r = host_.ejecutar("leer_datos", json::object());
  problemaCarpeta_.clear();
  if (!r.ok && host::esProblemaDeCarpeta(r.error)) {
    // The data folder is not there or not known: an empty household in its
    // place would look like lost data. Nothing is loaded and nothing written
    // (whatever is in memory keeps its state); the start shows the reason
    // with a retry and a folder choice.
    std::cerr << "leer_datos: " << r.error << '\n';
    problemaCarpeta_ = r.error;
    precarga_.reset();
    return;
  }
  ++generacion_;
  errorLectura_ = false;
  textoIlegible_ = false;
  migracionMacroPendiente_ = false;
  enOtraCopia_ = host_.datosEnOtraCopia();
  std::string_view contenido;
  if (!r.ok) {
    std::cerr << "leer_datos: " << r.error << '\n';
    errorLectura_ = true;
  } else if (r.valor.is_string()) {
    contenido = r.valor.get_string();
  } else if (!r.valor.is_null()) {
    std::cerr << "leer_datos: la respuesta no es un texto\n";
    errorLectura_ = true;
  }

  // 2–3. Parse, or start from the defaults.
  contenido = sinMarcaDeOrden(contenido);
  bool hayTexto = contenido.find_first_not_of(" \t\r\n\f\v") != std::string_view::npos;
  if (hayTexto) {
    std::string error;
    std::optional<json::value> v = parsearOTomarPrecarga(contenido, &error);
    r = Resultado();  // the text is no longer needed: free it before the repairs
    if (v && v->is_object()) {
      datos_ = std::move(v->get_object());
    } else {
      std::cerr << "leer_datos: " << (v ? "el documento no es un objeto" : error) << '\n';
      textoIlegible_ = true;
      datos_ = appPorDefecto(reloj_);
      dialogos_.alerta(TEXTO_ILEGIBLE, TITULO_ILEGIBLE);
    }
  } else if (errorLectura_) {
    datos_ = appPorDefecto(reloj_);
    dialogos_.alerta(TEXTO_LECTURA, TITULO_LECTURA);
  } else {
    datos_ = appPorDefecto(reloj_);
    provisorio_ = false;
    if (!enOtraCopia_) guardar();
  }
  provisorio_ = false;
  precarga_.reset();  // unused when the file was empty or unreadable
  if (enOtraCopia_) dialogos_.alerta(TEXTO_OTRA_COPIA, TITULO_OTRA_COPIA);

  // 4–12. Repairs and migrations.
  // What walks every movement (the chains' repair, "Sin asignar", month,
  // member, and the rounding of 17–18) is done in one walk after the rest:
  // ten years of movements are visited once, and no other step reads what
  // that walk writes.
  repararCatalogos(datos_);
  repararBancos(datos_);
  reiniciarTitularesUnaVez(datos_);
  asegurarSubcategorias(datos_);
  completarPagadoResumenes(datos_);
  migrarASaldosDeclarados(datos_, reloj_);
  // 13. The interface takes the stored text size.
  dialogos_.evento("aplicar-text-size", json::object{{"textSize", texto(datos_, "textSize")}});
  // 14–18.
  completarMesActivo(datos_, reloj_);
  mesActivo_ = std::string(texto(datos_, "mesActivo"));
  auto vista = std::make_shared<VistaMovimientos>();
  completarMovimientos(datos_, reloj_, vista.get());
  normalizarMontosSalvoMovimientos(datos_);
  tocar();
  vistaDeLaCarga_ = std::move(vista);
  revisionVistaDeLaCarga_ = revision_;
  normalizarTodo_ = false;  // just done: the save that follows need not round again
  cargado_ = true;
  if (!soloLectura()) guardar();
  // 19. Every view redraws from the loaded document.
  dialogos_.evento("recargar-vistas", json::object{{"motivo", "carga"}});
  // 20.
  migracionMacroPendiente_ = detectarMigracionMacro(datos_);
  if (migracionMacroPendiente_) dialogos_.evento("migracion-macro", json::object{{"demoraMs", 200}});
}

std::shared_ptr<VistaMovimientos> Aplicacion::tomarVistaDeLaCarga() const {
  auto r = std::move(vistaDeLaCarga_);
  vistaDeLaCarga_.reset();
  const json::array& movs = lista(datos_, "movimientos");
  if (!r || revisionVistaDeLaCarga_ != revision_ || r->size() != movs.size()) return nullptr;
  return r;
}

bool Aplicacion::guardar() {
  ultimoGuardadoOk_ = guardarDocumento();
  return ultimoGuardadoOk_;
}

bool Aplicacion::guardarDocumento() {
  if (provisorio_) {
    // Before the load nothing real is in memory, whatever was changed in the
    // placeholder since: writing it would wipe the file.
    std::cerr << "guardar_datos: el documento todavía no se cargó\n";
    dialogos_.aviso(kAvisoSinCargar);
    return false;
  }
  if (soloLectura()) {
    // The unread file must come through untouched until the app closes, and
    // a folder another copy works on is that copy's to write.
    dialogos_.aviso(enOtraCopia_ ? AVISO_OTRA_COPIA : AVISO_SOLO_LECTURA);
    return false;
  }
  // Every save follows a change. One that the operation told (the revision
  // moved since the last save) is followed by the caches; a save with no
  // change told, or rounding that changed an amount, starts them again, so
  // no cache outlives its content.
  const bool sinAviso = revision_ == revisionGuardada_;
  bool redondeo =
      normalizarTodo_ || sinAviso ? normalizarMontosApp(datos_) : normalizarMontosMovimientos(datos_, porNormalizar_);
  if (verificarCaches_ && normalizarMontosApp(datos_)) {
    // An amount changed without telling: the full rounding above fixed it.
    std::cerr << "guardar_datos: un cambio no avisó qué montos tocó\n";
    redondeo = true;
  }
  if (redondeo || sinAviso) tocar();
  revisionGuardada_ = revision_;
  normalizarTodo_ = false;
  porNormalizar_.clear();
  return escribirDocumento(datos_, true);
}

// One serialisation straight into the spare buffer (no allocation or first
// touch of ten years' worth of text on every change), copying each movement
// nobody touched from the previous save's text; handed to the host command
// and taken back after it. `esElDocumento`: `doc` is the document itself,
// whose movement places the next save may reuse.
bool Aplicacion::escribirDocumento(const json::object& doc, bool esElDocumento) {
  json::object args;
  json::string contenido = std::move(bufferLibre_);
  contenido.clear();
  if (!esElDocumento || !tramosValidos_) tramos_.clear();
  serializarDocumento(contenido, doc, bufferGuardado_, tramos_);
  if (verificarCaches_ && std::string_view(contenido) != serializarCompacto(doc)) {
    std::cerr << "guardar_datos: el texto armado con los movimientos del guardado anterior no coincide con el "
                 "documento (un cambio no avisó a la aplicación)\n";
    std::abort();
  }
  const std::size_t tam = contenido.size();
  args["contenido"] = std::move(contenido);
  Resultado r = host_.ejecutar("guardar_datos", args);
  // The text stays the document's whether or not it reached the disk.
  json::string* devuelto = nullptr;
  if (auto* c = args.if_contains("contenido"); c && c->is_string()) devuelto = &c->get_string();
  tramosValidos_ = esElDocumento && devuelto && devuelto->size() == tam;
  // The undo span's base text is kept aside instead of becoming the spare
  // buffer the next save writes into.
  if (baseTomada_ && baseValida_ && !baseAparte_) {
    bufferBase_ = std::move(bufferGuardado_);
    baseAparte_ = true;
  } else {
    bufferLibre_ = std::move(bufferGuardado_);
  }
  if (devuelto) bufferGuardado_ = std::move(*devuelto);
  else bufferGuardado_.clear();
  if (!r.ok) {
    std::cerr << "guardar_datos: " << r.error << '\n';
    if (r.error == host::kDatosCambiados) ofrecerRecargar();
    else dialogos_.aviso(AVISO_FALLO_GUARDADO);
    return false;
  }
  return true;
}

// ---------- The undo span ----------

bool Aplicacion::textoAlDia(bool mirarLista) const {
  if (provisorio_ || revision_ != revisionGuardada_ || !tramosValidos_ || bufferGuardado_.empty()) return false;
  if (!mirarLista) return true;
  const json::value* movs = datos_.if_contains("movimientos");
  const std::size_t n = movs && movs->is_array() ? movs->get_array().size() : 0;
  return tramos_.size() == n;
}

void Aplicacion::abrirRegistro() {
  registroAbierto_ = true;
  baseTomada_ = baseValida_ = baseAparte_ = false;
}

// The first change of the span, told once it is made (the list may already
// have one movement more or less): the saved text is the state before it when
// no change was left unsaved; its movement places are copied now, because
// following the changes overwrites them.
void Aplicacion::tomarBaseDelRegistro() {
  baseTomada_ = true;
  baseValida_ = textoAlDia(false);
  if (baseValida_) lugaresBase_ = tramos_;
}

void Aplicacion::cerrarRegistro() {
  if (baseAparte_) {
    if (bufferLibre_.capacity() < bufferBase_.capacity()) std::swap(bufferLibre_, bufferBase_);
    bufferBase_ = json::string();
  }
  registroAbierto_ = baseTomada_ = baseValida_ = baseAparte_ = false;
  lugaresBase_.clear();
}

std::optional<Aplicacion::TextoGuardado> Aplicacion::textoAntes() const {
  if (!baseTomada_ || !baseValida_) return std::nullopt;
  return TextoGuardado{baseAparte_ ? std::string_view(bufferBase_) : std::string_view(bufferGuardado_), &lugaresBase_};
}

std::optional<Aplicacion::TextoGuardado> Aplicacion::textoAhora() const {
  if (!textoAlDia(true)) return std::nullopt;
  return TextoGuardado{std::string_view(bufferGuardado_), &tramos_};
}

// The file on disk holds someone else's change, which this copy has never
// seen: saving over it would undo it. Reloading shows it; declining keeps
// what is in memory, unsaved, and every later save asks again.
void Aplicacion::ofrecerRecargar() {
  OpcionesConfirmar op;
  op.titulo = TITULO_CAMBIADOS;
  op.ok = "Recargar";
  op.cancel = "Ahora no";
  TextoRico msg;
  msg.t(host::kDatosCambiados).parrafo().t("Lo que cambiaste recién en esta ventana no se guardó.");
  if (dialogos_.confirmar(msg, op)) dialogos_.recargar(0);
}

}  // namespace cofrelia::modelo

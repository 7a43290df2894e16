/*
 * Answers the application's requests for files and folders by putting them to the page through
 * puente_ and waiting for its reply. A file choice spans two threads: elegirArchivo waits on its
 * question while an HTTP handler calls recibirArchivo, which writes the bytes into a private
 * temporary folder and answers that same question with the path. That folder appears with the
 * first upload, stays locked while the program runs and goes in the destructor; the constructor
 * sweeps up those of dead runs. fijarPuente must come first, because without a bridge a choice
 * cancels and an upload is refused.
 */
#include "shells/servir/plataforma_web.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "app/ui/puente/puente_nucleo.h"
#include "shells/servir/abrir_sistema.h"
#include "host/carpetas_xdg.h"
#include "host/utf8.h"

namespace cofrelia::servir {

namespace fs = std::filesystem;
namespace json = boost::json;

// Both slash styles count as separators, so "C:\docs\resumen.pdf" gives "resumen.pdf", while
// "docs/" leaves nothing and becomes "archivo". The result only labels the choice: the file on
// disk gets its name from mkstemp.
std::string nombreSeguro(const std::string& nombre) {
  std::string base = nombre;
  auto barra = base.find_last_of("/\\");
  if (barra != std::string::npos) base = base.substr(barra + 1);
  std::string limpio;
  // Read as unsigned, the bytes of accented letters are 0x80 or more and pass; as signed chars
  // they would be negative and be dropped.
  for (unsigned char c : base)
    if (c >= 0x20 && c != 0x7f) limpio += static_cast<char>(c);
  // The cut counts bytes and can split a multibyte character, so the UTF-8 repair has to come
  // after it.
  if (limpio.size() > 200) limpio.resize(200);
  limpio = host::a_utf8_valido(limpio);
  if (limpio.empty() || limpio == "." || limpio == "..") limpio = "archivo";
  return limpio;
}

namespace {

constexpr std::string_view kPrefijoSubidas = "cofrelia-subidas-";
// Held (flock) by the run that made the folder, for as long as it runs.
constexpr const char* kBloqueoSubidas = ".en-uso";

// Upload folders of runs that ended without cleaning up (killed, crashed):
// ours, and no running program holds their lock. They may hold statements.
void borrarSubidasHuerfanas() {
  std::error_code ec;
  const fs::path tmp = fs::temp_directory_path(ec);
  if (ec) return;
  for (fs::directory_iterator it(tmp, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nombre = it->path().filename().string();
    if (nombre.rfind(kPrefijoSubidas, 0) != 0) continue;
    struct stat st {};
    // lstat does not follow links, so a symbolic link with the right prefix fails the directory
    // test and its target is left alone.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    const int fd = ::open((it->path() / kBloqueoSubidas).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;  // not made by this version, or being made right now
    // LOCK_NB makes this a question rather than a wait: it fails at once while the owning run
    // still holds the lock.
    const bool libre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    std::error_code e2;
    if (libre) fs::remove_all(it->path(), e2);
  }
}

}  // namespace

PlataformaWeb::PlataformaWeb() { borrarSubidasHuerfanas(); }

PlataformaWeb::~PlataformaWeb() {
  std::error_code ec;
  if (!temporal_.empty()) fs::remove_all(temporal_, ec);
  // Closing releases the lock, so it comes after the removal; a run starting meanwhile would
  // otherwise see this folder as abandoned.
  if (bloqueoSubidas_ >= 0) ::close(bloqueoSubidas_);
}

host::CarpetaConocida PlataformaWeb::carpetaDocumentos() { return host::documentosXdg(); }
host::CarpetaConocida PlataformaWeb::carpetaConfiguracion() { return host::configuracionXdg(); }

// Creates the folder on first use and returns the same one afterwards. recibirArchivo calls it
// with m_ held, which keeps two uploads from creating two folders.
fs::path PlataformaWeb::carpetaPrivada() {
  if (temporal_.empty()) {
    std::string plantilla = (fs::temp_directory_path() / (std::string(kPrefijoSubidas) + "XXXXXX")).string();
    if (!mkdtemp(plantilla.data())) throw std::system_error(errno, std::generic_category());
    temporal_ = plantilla;  // mkdtemp creates it 0700
    // The lock tells a later run that this folder is still in use.
    bloqueoSubidas_ = ::open((temporal_ / kBloqueoSubidas).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (bloqueoSubidas_ >= 0) ::flock(bloqueoSubidas_, LOCK_EX | LOCK_NB);
  }
  return temporal_;
}

host::Eleccion PlataformaWeb::elegirArchivo(const std::string& filtro, const std::string& extension) {
  if (!puente_) return host::Eleccion::cancelar();
  // Returns once the question is answered or cancelled. The object read below is the one
  // recibirArchivo builds, with both "ruta" and "nombre"; at() would throw if either were absent.
  auto r = puente_->preguntar("archivo", json::object{{"filtro", filtro}, {"extension", extension}},
                              /*soloInterno=*/true);
  if (!r.is_object()) return host::Eleccion::cancelar();
  const auto& o = r.get_object();
  auto e = host::Eleccion::de(fs::path(std::string(o.at("ruta").get_string())));
  e.nombre = std::string(o.at("nombre").get_string());
  return e;
}

host::Eleccion PlataformaWeb::elegirCarpeta() {
  if (!puente_) return host::Eleccion::cancelar();
  auto doc = carpetaDocumentos();
  std::string inicio = doc.ruta ? doc.ruta->string() : std::string();
  auto r = puente_->preguntar("carpeta", json::object{{"inicio", inicio}});
  if (!r.is_string()) return host::Eleccion::cancelar();
  const std::string texto(r.get_string());
  fs::path p(texto);
  // This text comes from the page, not from a system dialog, so its form is checked here. A bad
  // path is reported as invalida, distinct from the cancel that a non-string answer means.
  if (texto.find('\0') != std::string::npos || !p.is_absolute()) {
    host::Eleccion e;
    e.tipo = host::Eleccion::Tipo::invalida;
    e.error = "la carpeta elegida no es una ruta completa";
    return e;
  }
  return host::Eleccion::de(p.lexically_normal());
}

std::string PlataformaWeb::abrirUrl(const std::string& url) {
  if (!esquemaPermitido(url)) return "solo se abren direcciones http, https o mailto";
  return abrirConSistema(url);
}

std::string PlataformaWeb::abrirRuta(const fs::path& ruta) {
  if (!ruta.is_absolute()) return "la ruta no es completa";
  return abrirConSistema(ruta.string());
}

std::string PlataformaWeb::mostrarEnCarpeta(const fs::path& ruta) {
  if (!ruta.is_absolute()) return "la ruta no es completa";
  // No portable "reveal" exists on Linux desktops: open the containing folder.
  std::error_code ec;
  // A path that does not exist counts as not being a folder, so its parent is opened:
  // "/datos/a.pdf" opens "/datos".
  return abrirConSistema(fs::is_directory(ruta, ec) ? ruta.string() : ruta.parent_path().string());
}

std::string PlataformaWeb::recibirArchivo(std::int64_t id, const std::string& nombre, const std::string& bytes) {
  // Checked before anything touches the disk: an unknown id, or one belonging to a folder
  // question, leaves the previous upload in place.
  if (!puente_ || puente_->tipoPendiente(id) != std::optional<std::string>("archivo"))
    return "No hay ninguna elección de archivo pendiente.";
  // The server accepts bodies up to 1 MiB above this limit, so a file slightly over 64 MiB still
  // arrives here and gets a readable refusal.
  if (bytes.size() > kMaxSubida) return "El archivo es demasiado grande.";
  std::lock_guard l(m_);
  fs::path ruta;
  try {
    // Only the last upload is kept: earlier ones belong to finished operations.
    std::error_code ec;
    for (const auto& p : subidos_) fs::remove(p, ec);
    subidos_.clear();
    std::string plantilla = (carpetaPrivada() / "subida-XXXXXX").string();
    int fd = mkstemp(plantilla.data());
    if (fd < 0) throw std::system_error(errno, std::generic_category());
    ruta = plantilla;
    // Recorded before writing, so a file left half written by an error is still deleted by the
    // next upload.
    subidos_.push_back(ruta);
    std::size_t hecho = 0;
    // write may take fewer bytes than asked: if it takes 4 of 10, the next turn starts at offset 4
    // with 6 left. An interrupted call is repeated, and an empty upload skips the loop and leaves
    // an empty file.
    while (hecho < bytes.size()) {
      ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
      if (n < 0) {
        if (errno == EINTR) continue;
        int e = errno;
        ::close(fd);
        throw std::system_error(e, std::generic_category());
      }
      hecho += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0) throw std::system_error(errno, std::generic_category());
  } catch (const std::exception& e) {
    return std::string("No se pudo recibir el archivo: ") + e.what();
  }
  // The question may have been cancelled while the file was being written; responder then answers
  // false.
  if (!puente_->responder(id, json::object{{"ruta", ruta.string()}, {"nombre", nombreSeguro(nombre)}}, false))
    return "La elección de archivo ya se había cerrado.";
  return {};
}

json::object PlataformaWeb::listarCarpetas(const std::string& ruta) {
  fs::path p;
  if (ruta.empty()) {
    auto doc = carpetaDocumentos();
    p = doc.ruta ? *doc.ruta : fs::path("/");
    std::error_code ec;
    if (!fs::is_directory(p, ec)) p = fs::path(getenv("HOME") ? getenv("HOME") : "/");
  } else {
    p = fs::path(ruta);
  }
  // The system would stop reading the path at a NUL: "/\0etc" lists "/".
  if (ruta.find('\0') != std::string::npos) throw std::runtime_error("La ruta tiene un carácter nulo: no es válida.");
  if (!p.is_absolute()) throw std::runtime_error("La ruta no es completa.");
  p = p.lexically_normal();
  // Normalizing keeps a final slash, and the parent of "/datos/x/" would then be "/datos/x"
  // itself. The size test spares the root "/".
  if (p.string().size() > 1 && p.string().back() == '/') p = p.parent_path();
  constexpr std::size_t kMaxCarpetas = 5000;
  json::array nombres;
  std::vector<std::string> lista;
  std::error_code ec;
  fs::directory_iterator it(p, fs::directory_options::skip_permission_denied, ec);
  if (ec) throw std::runtime_error("No se pudo leer la carpeta: " + ec.message());
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code e2;
    // Links to folders are followed and listed. The separate e2 skips an entry that cannot be
    // examined without ending the loop, which stops on ec.
    if (!it->is_directory(e2)) continue;
    std::string nombre = it->path().filename().string();
    if (nombre.empty() || nombre.front() == '.') continue;
    lista.push_back(host::a_utf8_valido(nombre));
    if (lista.size() >= kMaxCarpetas) break;
  }
  std::sort(lista.begin(), lista.end());
  for (auto& n : lista) nombres.emplace_back(n);
  json::object r{{"ruta", host::a_utf8_valido(p.string())}, {"carpetas", std::move(nombres)}};
  // The root counts as its own parent, so it is compared explicitly and gets null, which tells the
  // page there is nothing above.
  r["padre"] = p.has_parent_path() && p != p.root_path() ? json::value(p.parent_path().string()) : json::value(nullptr);
  return r;
}

json::object PlataformaWeb::crearCarpeta(const std::string& ruta, const std::string& nombre) {
  fs::path base(ruta);
  if (ruta.find('\0') != std::string::npos) throw std::runtime_error("La ruta tiene un carácter nulo: no es válida.");
  if (!base.is_absolute()) throw std::runtime_error("La ruta no es completa.");
  // Trimming trailing dots also disposes of "." and "..", which end up empty and are refused
  // below.
  std::string limpio = nombre;
  while (!limpio.empty() && (limpio.back() == ' ' || limpio.back() == '.')) limpio.pop_back();
  while (!limpio.empty() && limpio.front() == ' ') limpio.erase(0, 1);
  if (limpio.empty()) throw std::runtime_error("Escribí un nombre para la carpeta.");
  if (limpio.find('/') != std::string::npos || limpio.find('\\') != std::string::npos || limpio.size() > 200 ||
      !host::es_utf8_valido(limpio) ||
      std::any_of(limpio.begin(), limpio.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
    throw std::runtime_error("El nombre de la carpeta no puede llevar barras ni caracteres de control.");
  const fs::path nueva = base.lexically_normal() / limpio;
  std::error_code ec;
  if (fs::exists(nueva, ec)) throw std::runtime_error("Ya existe una carpeta o un archivo con ese nombre.");
  // create_directory answers false with no error when the folder already exists, for instance if
  // it appeared after the check above; that case gets the "error desconocido" text.
  if (!fs::create_directory(nueva, ec) || ec)
    throw std::runtime_error("No se pudo crear la carpeta: " + (ec ? ec.message() : std::string("error desconocido")));
  return listarCarpetas(nueva.string());
}

}  // namespace cofrelia::servir

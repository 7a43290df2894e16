#pragma once
// The one application object: it owns the data document `appData` for the
// whole run, the run-time state beside it, and the services every operation
// uses (host commands, dialogs, clock). No other global mutable state exists.
#include <boost/json.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "app/model/reloj.h"
#include "app/model/dialogos.h"
#include "app/model/dialogos_con_eco.h"
#include "app/model/serializacion.h"
#include "app/model/vista_movimientos.h"
#include "host/comandos.h"

namespace cofrelia::modelo {

namespace json = boost::json;

class Aplicacion;

// What one change touched. Caches of derived figures follow a change of one
// movement (or of the active month alone, or of movements edited in place)
// instead of rebuilding; any other change rebuilds them.
struct Cambio {
  enum class Clase { documento, mesActivo, movimientoNuevo, movimientoEditado, movimientoBorrado, movimientosEditados };
  Cambio() = default;
  Cambio(Clase clase_, std::size_t pos_ = 0) : clase(clase_), pos(pos_) {}

  Clase clase = Clase::documento;
  // The movement's position in `movimientos`; for a deletion, where it was.
  std::size_t pos = 0;
  // movimientosEditados: the movements edited in place (ascending, none
  // added, removed or moved). Other parts of the document may have changed
  // with them (a renamed account, a card's cycle), as long as every movement
  // whose counting depends on what changed is listed (a card's purchases).
  std::vector<std::size_t> posiciones;

  // Such a change, its positions sorted and each once.
  static Cambio editados(std::vector<std::size_t> posiciones);
};

// Run-time state kept in step with the document (the caches): told of every
// change right after it is made, on the application thread.
class Seguidor {
 public:
  virtual ~Seguidor() = default;
  virtual void cambio(const Aplicacion& app, const Cambio& c) = 0;
};

// The notice of a change asked before the load finished: nothing was done.
extern const char* const kAvisoSinCargar;

class Aplicacion {
 public:
  Aplicacion(host::Comandos& host, modelo::Dialogos& dialogos, const Reloj& reloj);

  // The document. Before the load finishes: {version: 1, categorias: []}.
  json::object& datos() { return datos_; }
  const json::object& datos() const { return datos_; }

  // The active month "YYYY-MM" the views show (copy of appData.mesActivo).
  const std::string& mesActivo() const { return mesActivo_; }
  void fijarMesActivo(const std::string& mes);

  // True while the document comes from a failed or unparseable read: no save,
  // wipe, restore or folder change may touch the file on disk.
  bool soloLectura() const { return errorLectura_ || textoIlegible_ || enOtraCopia_; }
  bool errorLectura() const { return errorLectura_; }
  // The file read but its text was not a document (invalid JSON, or JSON that
  // is not an object).
  bool textoIlegible() const { return textoIlegible_; }
  // Another copy of the program holds the data folder: this one shows the
  // data and saves nothing, so the two never undo each other's changes.
  bool enOtraCopia() const { return enOtraCopia_; }
  // Why the latest load did not happen: the data folder is missing or the
  // configuration was damaged (the host's message). Empty otherwise.
  const std::string& problemaCarpeta() const { return problemaCarpeta_; }
  // The load finished at least once (the placeholder is gone).
  bool cargado() const { return cargado_; }
  // The load found a migrated document whose introduction screen was never
  // confirmed: the shell opens that screen 200 ms after the load.
  bool migracionMacroPendiente() const { return migracionMacroPendiente_; }

  // cargarApp: load, repair, migrate, normalise and (unless read-only) save.
  void cargar();
  // While the shell starts, before the page asks for the load: reads and
  // parses the data file, so the first load only checks the file still holds
  // the same text and skips the parse. Asks nothing, changes nothing; a
  // failure leaves the load to read (and report) on its own.
  void precargar();
  // guardarApp: normalise, serialise, write through `guardar_datos`. True when
  // the content reached the disk; false (after the notice) otherwise.
  bool guardar();
  // Whether the latest guardar() reached the disk: flows that announce
  // success after an owner saved check it, so a success notice never hides
  // the save's failure notice.
  bool ultimoGuardadoOk() const { return ultimoGuardadoOk_; }

  // Every change to the document bumps the revision; caches of derived
  // figures are keyed by it. Every change passes through one of these two,
  // which tell the followers what changed.
  std::uint64_t revision() const { return revision_; }
  // Anything may have changed: every cache starts again.
  void tocar() { tocar(Cambio{}); }
  // Only what `c` names changed (already done in the document).
  void tocar(const Cambio& c);

  // Replaces the whole document (reset, restore); the active month follows it.
  void reemplazarDatos(json::object nuevo);
  // Saves `nuevo` (normalised) in place of the document and swaps it in only
  // once the save reached the disk. On any refusal or failure (after its
  // notice) the document in memory and the file stay as they were.
  bool guardarEnLugarDe(json::object nuevo);

  // Run-time state engines keep beside the document (caches keyed by the
  // revision, flags that are never stored): one instance per type, created
  // on first use, lost when the application closes.
  // A state that is a Seguidor is told of every later change.
  template <class T>
  T& estadoEnMemoria() const {
    auto& p = estados_[std::type_index(typeid(T))];
    if (!p) {
      auto nuevo = std::make_shared<T>();
      if constexpr (std::is_base_of_v<Seguidor, T>) seguidores_.push_back(nuevo.get());
      p = std::move(nuevo);
    }
    return *static_cast<T*>(p.get());
  }

  // The typed view of the movements the load built in its walk, while the
  // document has not changed since (else null); handed over once, to the
  // month cache, which keeps it from then on.
  std::shared_ptr<VistaMovimientos> tomarVistaDeLaCarga() const;

  // Caches compare every update with a full rebuild (and abort on a
  // difference): on in debug builds and wherever COFRELIA_VERIFICAR_CACHES is
  // set to something other than 0 (the test command sets it).
  bool verificarCaches() const { return verificarCaches_; }

  // Bumped whenever the document is replaced whole (load, reset, restore):
  // what followed the previous one no longer applies.
  std::uint64_t generacion() const { return generacion_; }

  // The saved text as the undo journal reads it: the compact text and where
  // each movement lies in it.
  struct TextoGuardado {
    std::string_view texto;
    const std::vector<Lugar>* lugares;
  };
  // Between abrirRegistro() and cerrarRegistro() (one operation), the text
  // the last save wrote before the first change of the span stays readable,
  // however many saves the span makes.
  void abrirRegistro();
  void cerrarRegistro();
  // That text, when the span changed something and the document was the
  // saved text when it did; nothing otherwise.
  std::optional<TextoGuardado> textoAntes() const;
  // The last save's text, while it is the document as it is now.
  std::optional<TextoGuardado> textoAhora() const;

  host::Comandos& host() { return host_; }
  modelo::Dialogos& dialogos() { return dialogos_; }
  const DialogosConEco& ecoDialogos() const { return dialogos_; }
  const Reloj& reloj() const { return reloj_; }

 private:
  bool guardarDocumento();
  void ofrecerRecargar();
  bool escribirDocumento(const json::object& doc, bool esElDocumento);
  void seguirTramos(const Cambio& c);
  bool textoAlDia(bool mirarLista) const;
  void tomarBaseDelRegistro();
  host::Comandos& host_;
  DialogosConEco dialogos_;
  const Reloj& reloj_;
  json::object datos_;
  std::string mesActivo_;
  bool errorLectura_ = false;
  bool textoIlegible_ = false;
  bool enOtraCopia_ = false;
  bool cargado_ = false;
  std::string problemaCarpeta_;
  // The text and tree precargar() read, until the next load takes or drops them.
  struct Precarga {
    std::string texto;
    json::value arbol;
  };
  std::optional<Precarga> precarga_;
  std::optional<json::value> parsearOTomarPrecarga(std::string_view contenido, std::string* error);
  bool provisorio_ = true;  // no document yet (no load, no replacement): nothing is written over the file
  bool migracionMacroPendiente_ = false;
  bool ultimoGuardadoOk_ = true;
  std::uint64_t revision_ = 0;
  std::uint64_t revisionGuardada_ = 0;  // the revision the last save wrote
  bool verificarCaches_ = false;
  // What the next save must round: everything, or the movements at these
  // positions (the only changes told since the last save).
  bool normalizarTodo_ = true;
  std::vector<std::size_t> porNormalizar_;
  mutable std::map<std::type_index, std::shared_ptr<void>> estados_;
  mutable std::vector<Seguidor*> seguidores_;  // owned by estados_
  mutable std::shared_ptr<VistaMovimientos> vistaDeLaCarga_;
  std::uint64_t revisionVistaDeLaCarga_ = 0;
  // The last save's text and where each movement lies in it, while the
  // movements told since then are the only ones that changed; the next save
  // copies the others from there, into the spare buffer, and the two swap.
  json::string bufferGuardado_;
  json::string bufferLibre_;
  std::vector<Lugar> tramos_;
  bool tramosValidos_ = false;
  std::uint64_t generacion_ = 0;
  // The open undo span: whether its first change came, whether the saved
  // text was the document then, and that text once a save moved it aside.
  bool registroAbierto_ = false;
  bool baseTomada_ = false;
  bool baseValida_ = false;
  bool baseAparte_ = false;
  json::string bufferBase_;
  std::vector<Lugar> lugaresBase_;
};

}  // namespace cofrelia::modelo

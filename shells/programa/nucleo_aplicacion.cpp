/*
 * Joins the clock, the host commands and the application object behind one operation table, and
 * hands the result out as a `ui::Nucleo`. A call by name is answered here for three host
 * operations and by the table for the rest. Without the application layer the same two functions
 * are still defined, but the factory throws.
 */
#include "shells/programa/nucleo_aplicacion.h"

#include <stdexcept>

#ifdef COFRELIA_CON_APLICACION
#include "app/model/aplicacion.h"
#include "app/model/reloj.h"
#include "app/ui/api.h"
#include "app/ui/registro.h"
#include "host/comandos.h"
#endif

namespace cofrelia::programa {

namespace json = boost::json;

#ifdef COFRELIA_CON_APLICACION
namespace {

class NucleoAplicacion final : public ui::Nucleo {
 public:
  NucleoAplicacion(host::Plataforma& plataforma, modelo::Dialogos& dialogos)
      : comandos_(plataforma), app_(comandos_, dialogos, reloj_) {
    ui::registrarTodo(api_, app_);
  }

  Resultado llamar(std::string_view op, const json::object& args) override {
    // The only host services the page reaches directly.
    if (op == "host.version") return Resultado::exito(COFRELIA_VERSION);
    // `substr(5)` drops the "host." prefix: "host.abrir_url" runs as "abrir_url".
    if (op == "host.abrir_url" || op == "host.abrir_carpeta") return comandos_.ejecutar(op.substr(5), args);
    return api_.llamar(op, args);
  }
  std::uint64_t revision() const override { return app_.revision(); }
  void prepararCarga() override { app_.precargar(); }

 private:
  // Declaration order is construction order: `app_` is built from `comandos_` and `reloj_`, so
  // both must stay above it.
  modelo::RelojSistema reloj_;
  host::Comandos comandos_;
  modelo::Aplicacion app_;
  ui::Api api_;
};

}  // namespace

bool hayAplicacion() { return true; }
std::unique_ptr<ui::Nucleo> crearNucleo(host::Plataforma& plataforma, modelo::Dialogos& dialogos) {
  return std::make_unique<NucleoAplicacion>(plataforma, dialogos);
}
#else
bool hayAplicacion() { return false; }
std::unique_ptr<ui::Nucleo> crearNucleo(host::Plataforma&, modelo::Dialogos&) {
  throw std::runtime_error("la capa de aplicación no está incluida en este programa");
}
#endif

}  // namespace cofrelia::programa

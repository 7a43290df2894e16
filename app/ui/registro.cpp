#include "app/ui/registro.h"

#include <array>
#include <string_view>

#include "app/model/aplicacion.h"
#include "app/ui/ajustes/api_ajustes.h"
#include "app/ui/ajustes/api_planillas.h"
#include "app/ui/arranque/api_datos.h"
#include "app/ui/asistente/api_asistente.h"
#include "app/ui/categorias/api_categorias.h"
#include "app/ui/deshacer/api_deshacer.h"
#include "app/ui/guia/api_guia.h"
#include "app/ui/mi_mes/api_mes.h"
#include "app/ui/monedas/api_monedas.h"
#include "app/ui/mi_mes/api_movimientos.h"
#include "app/ui/shell/api_shell.h"
#include "app/ui/tarjetas/api_tarjetas.h"
#include "app/ui/importar/api_importar.h"
#include "app/ui/lo_que_viene/api_lo_que_viene.h"

namespace cofrelia::ui {

namespace {
// What the page may ask before the document is loaded: the load itself and
// the views of its state. Everything else waits, because before the load
// the document is only a placeholder: a change to it (and the save after)
// would replace the household on disk with nothing.
constexpr std::array<std::string_view, 5> kAntesDeCargar{"arrancar", "elegirCarpetaArranque", "cargarApp",
                                                          "estadoDocumento", "vistaShell"};
}  // namespace

void registrarTodo(Api& api, modelo::Aplicacion& app) {
  api.fijarGuardia([&app](std::string_view op) -> std::optional<std::string> {
    if (app.cargado()) return std::nullopt;
    for (auto permitida : kAntesDeCargar)
      if (op == permitida) return std::nullopt;
    return std::string(modelo::kAvisoSinCargar);
  });
  registrarOperacionesDatos(api, app);
  registrarOperacionesMonedas(api, app);
  registrarOperacionesMes(api, app);
  registrarOperacionesFormulariosYMes(api, app);
  registrarOperacionesShell(api, app);
  registrarOperacionesTarjetas(api, app);
  registrarOperacionesImportar(api, app);
  registrarOperacionesAsistente(api);
  registrarOperacionesPlanillas(api, app);
  registrarOperacionesAjustes(api, app);
  registrarOperacionesCategorias(api, app);
  registrarOperacionesLoQueViene(api, app);
  registrarOperacionesGuia(api, app);
  registrarOperacionesDeshacer(api, app);
}

}  // namespace cofrelia::ui

#include "app/ui/registro.h"

#include "app/ui/arranque/api_datos.h"
#include "app/ui/mi_mes/api_mes.h"
#include "app/ui/monedas/api_monedas.h"
#include "app/ui/mi_mes/api_movimientos.h"
#include "app/ui/shell/api_shell.h"
#include "app/ui/tarjetas/api_tarjetas.h"
#include "app/ui/importar/api_importar.h"

namespace cofrelia::ui {

void registrarTodo(Api& api, modelo::Aplicacion& app) {
  registrarOperacionesDatos(api, app);
  registrarOperacionesMonedas(api, app);
  registrarOperacionesMes(api, app);
  registrarOperacionesFormulariosYMes(api, app);
  registrarOperacionesShell(api, app);
  registrarOperacionesTarjetas(api, app);
  registrarOperacionesImportar(api, app);
}

}  // namespace cofrelia::ui

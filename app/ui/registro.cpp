#include "app/ui/registro.h"

#include "app/ui/api_shell.h"

namespace cofrelia::ui {

void registrarTodo(Api& api, modelo::Aplicacion& app) {
  registrarOperacionesShell(api, app);
}

}  // namespace cofrelia::ui

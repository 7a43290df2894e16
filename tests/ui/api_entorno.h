#pragma once
// The engines' small loaded application with the page's API table on it:
// view models and operations called by name, as the page calls them.
#include <string_view>

#include "app/ui/api.h"
#include "app/ui/registro.h"
#include "engines/mes_entorno.h"

namespace cofrelia::pruebas {

class EntornoApi : public EntornoMotores {
 protected:
  ui::Api api;
  void SetUp() override { ui::registrarTodo(api, app); }
  // The answer of `op`; a failure fails the test with its text.
  json::value llamar(std::string_view op, json::object args = {}) {
    auto r = api.llamar(op, args);
    EXPECT_TRUE(r.ok) << op << ": " << r.error;
    return r.valor;
  }
  // The failure text of `op`, which must fail.
  std::string error(std::string_view op, json::object args) {
    auto r = api.llamar(op, args);
    EXPECT_FALSE(r.ok) << op;
    return r.error;
  }
};

}  // namespace cofrelia::pruebas

#pragma once
// Assets ("bienes"): properties, vehicles and general items movements can be
// tagged with (by name), their maintenance and their month and year figures.
#include <boost/json.hpp>
#include <string>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

struct FormActivo {
  std::string emoji, nombre, referencia, tipo;
};
FormActivo hidratarFormActivo(const json::object& activo);

// Each tells the user what happened; true when the document changed and was saved.
bool crearActivo(modelo::Aplicacion& app, const FormActivo& form, std::string* idNuevo = nullptr);
bool editarActivo(modelo::Aplicacion& app, std::string_view id, const FormActivo& form);
bool borrarActivo(modelo::Aplicacion& app, std::string_view id);

struct CifraActivo {
  double total = 0;
  int count = 0;
};
// The active month's imputed expenses (everything but incomes) and incomes
// tagged with the asset; card payments and balance adjustments left out.
CifraActivo gastoPorActivo(const modelo::Aplicacion& app, std::string_view nombre);
CifraActivo ingresoPorActivo(const modelo::Aplicacion& app, std::string_view nombre);

struct AnioActivo {
  double gastos = 0, ingresos = 0;
};
// January to December of the active month's year.
AnioActivo anioDeActivo(const modelo::Aplicacion& app, std::string_view nombre);

}  // namespace cofrelia::motores

#pragma once
// Category maintenance: creating, editing and deleting categories, and the
// cleaning of their subcategory and keyword lists. Movements refer to a
// category by its name, budgets by its id: a rename rewrites the movements'
// names, a deletion moves them to "Sin asignar". While two categories share a
// name the movements belong to both, so neither a rename nor a deletion of
// one of them touches them.
#include <boost/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

struct FormCategoria {
  std::string emoji, nombre, tipo, regla;
  std::vector<std::string> subcategorias;
};

// Entries trimmed, empty ones dropped, and every entry equal without case to
// an earlier one dropped (the earlier one stays as written); order kept.
std::vector<std::string> limpiarSubcats(const std::vector<std::string>& lista);
// The keywords of a typed rule text: split at commas, then cleaned as above.
std::vector<std::string> reglasDeTexto(std::string_view texto);
// The rule field of a stored category: all its keywords joined by ", ".
std::string textoDeReglas(const json::object& categoria);

// Each tells the user what happened; true when the document changed.
bool crearCategoria(modelo::Aplicacion& app, const FormCategoria& form, std::string* idNuevo = nullptr);
bool editarCategoria(modelo::Aplicacion& app, std::string_view id, const FormCategoria& form);
// From the category form: asks (danger), removes the category and its budget
// entries of every month; its movements go to "Sin asignar".
bool borrarCategoria(modelo::Aplicacion& app, std::string_view id);
// From the settings list: asks (danger), moves the movements to "Sin
// asignar" and removes the category; its budget entries stay.
bool borrarCategoriaDesdeAjustes(modelo::Aplicacion& app, std::string_view id);

// The category a movement names; "Sin asignar" when it names none (or only
// blanks). Valid while `movimiento` lives.
std::string_view categoriaDeMovimiento(const json::object& movimiento);
// Whether a movement is a category's at all: expenses and balance
// adjustments are; incomes, card payments and transfers never are (they
// carry no category, so they would all land in "Sin asignar").
bool cuentaEnCategoria(const json::object& movimiento);
// Stored movements that are the category's (an empty category counts as
// "Sin asignar").
long movimientosDeCategoria(const json::object& datos, std::string_view nombre);

struct CifraCategoria {
  double total = 0;
  int count = 0;
};
// The active month's imputed spending in the category: incomes, card
// payments and balance adjustments left out.
CifraCategoria gastoPorCategoria(const modelo::Aplicacion& app, std::string_view nombre);

}  // namespace cofrelia::motores

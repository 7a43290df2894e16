#pragma once
// The special category "Sin asignar": home of balance adjustments and of every
// movement whose category is empty or was deleted. It cannot be deleted for
// good: whoever needs it ensures it.
#include <boost/json.hpp>

namespace cofrelia::modelo {

namespace json = boost::json;

// The record as it is created.
json::object categoriaSinAsignar();
// A category record's display leftovers ("$0", 0, 0, "$0", false, null,
// null), which nothing reads but every stored category carries.
void agregarRestosDeCategoria(json::object& categoria);
// Appends it unless a category has the id "sin-asignar" or the name
// "Sin asignar". True when it was created.
bool asegurarCategoriaSinAsignar(json::object& appData);

}  // namespace cofrelia::modelo

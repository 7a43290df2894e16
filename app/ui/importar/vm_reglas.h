#pragma once
// The view "reglasimport" ("Reglas aprendidas"): the learned rules by use,
// each editable (description, type, category) or removable, addressed by
// its position in the stored list.
#include <boost/json.hpp>

#include "app/ui/api.h"
#include "app/ui/puerto.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// {titulo, subtitulo, vacio, columnas, tipos, categorias, filas[{pos, concepto, tipo, categoria, usos}], tip}.
json::object vistaReglasImport(const modelo::Aplicacion& app);

// "Guardar" of a row: false (after the notice) when refused.
bool guardarReglaImport(modelo::Aplicacion& app, std::size_t pos, const std::string& concepto,
                        const std::string& tipo, const std::string& categoria);
// "Borrar" of a row, after the question.
bool borrarReglaImport(modelo::Aplicacion& app, std::size_t pos);

void registrarOperacionesReglas(Api& api, modelo::Aplicacion& app);

}  // namespace cofrelia::ui

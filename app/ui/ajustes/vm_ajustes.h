#pragma once
// What the settings view draws about the data: the folder, its cloud or
// local notice (and the card's sub-text), and the last-backup text.
#include <boost/json.hpp>
#include <string>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// {ruta, rutaOk, nube (name or null), subCarpeta, aviso{tipo "nube"|"local",
//  titulo, texto (rich text)}, ultimoBackup, soloLectura}
boost::json::object vistaAjustes(modelo::Aplicacion& app);

}  // namespace cofrelia::ui

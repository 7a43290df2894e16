#pragma once
// View models of the two helps for a new household: the first-run guide's
// ten slides (texts, the currency list, the balance and budget rows, the data
// folder) and the start guide "Empezá acá" with its milestones, figures and
// buttons. The page draws them as they are.
#include <boost/json.hpp>
#include <string>
#include <string_view>

#include "app/ui/guia/hitos_guia.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// What slide 5 shows: the folder's path ("—" until known) and whether it
// lies in a synchronised folder.
struct CarpetaGuia {
  std::string ruta = "—";
  bool onedriveDefault = false;  // the default folder's Documents lies in OneDrive
  std::string nube;              // the chosen folder's service ("OneDrive", "Dropbox", "Google Drive") or empty
};

// The slide 5 notice's service for a folder the user chose: "onedrive",
// "dropbox" or "google drive" in its lower-cased path, else empty.
std::string nubeCarpetaElegida(std::string_view ruta);

// {diapositiva, total, slides:[{icono, titulo, texto}], nombre{valor,
// placeholder, etiqueta, max}, planilla{pregunta, importar, descargar, nota},
// carpeta{texto, ruta, aviso, boton}, moneda{etiqueta, placeholder, opciones,
// valor, nota}, saldos{filas:[{id, icon, nombre, simbolo, valor}], vacio,
// nota}, presupuestos{filas, vacio, nota}, botones{saltar, siguiente, empezar}}.
// `diapositiva` is where the guide opens (0, or 7 after its own base change).
json::object vistaGuia(const modelo::Aplicacion& app, const CarpetaGuia& carpeta, int diapositiva);

// The slide 5 notice for the folder, or null.
json::value avisoCarpeta(const CarpetaGuia& carpeta);

// "Empezá acá": {titulo, lead, pct, progreso, completo, tramos:[{numero,
// titulo, sub, hitos:[{n, hecho, titulo, tag, tip, tiempo, descripcion,
// figura, botones:[{accion, texto, primario}]}]}]}.
json::object vistaEmpezaAca(const json::object& datos, const EstadoGuia& estado);
json::object vistaEmpezaAca(const json::object& datos);

// The settings' help row sub-text for the progress.
std::string textoAjustesGuia(const ProgresoGuia& g);

}  // namespace cofrelia::ui

#pragma once
// The creation and edit dialog of every record kind, decided in the core:
// each task is a declarative definition (title, icon, ordered fields); the
// view model says which fields show, their options and values, the hints;
// the submit step validates and hands the state to the operation that owns
// the record. The page only draws and formats as the user types.
#include <boost/json.hpp>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/limites_texto.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// Where a select's options come from (computed from the data and the state
// every time the form is drawn).
enum class Proveedor {
  ninguno,          // the field's fixed list (`fijas`)
  categorias,       // every category name, catalogue order kept for the picker
  cuentas,          // accounts ("Efectivo" first) then cards, with separators
  tarjetas,         // card names
  cuentasOrigen,    // account names only, "Efectivo" first
  activos,          // asset names
  activosOpcional,  // "—" then asset names
  monedas,          // currency codes
  titulares,        // member names
  proyectosActivos, // "—" then projects that are not closed
  rubrosProyecto,   // "—" then the lines of the chosen project
  subcategorias,    // "—" then the subcategories of the chosen category
  frecuencias,      // "No se repite", "Todos los meses", … (fixed order)
  cuotas,           // "1", "2", "3", "6", "9", "12", "18", "24"
  dias,             // "Elegí un día" then 1..31
  cuentasTransferencia,  // accounts, "Efectivo" first; savings ones while the vault is open
};

// What a condition or a provider sees: the application and the form state.
struct ContextoForm {
  const modelo::Aplicacion& app;
  const json::object& st;
  std::string texto(std::string_view clave) const;
};

struct CampoForm {
  std::string key, label, tipo;  // tipo: hidden text amount date date-hoy day select segmented
                                 //       emoji color checkbox sublist suggest-categoria
  std::string placeholder, hint, addLabel, placeholderFila;
  Proveedor opciones = Proveedor::ninguno;
  std::vector<std::string> fijas;
  // Initial value of a new record; none: the select's first option or empty.
  std::function<json::value(const modelo::Aplicacion&)> porDefecto;
  // Visible when it answers true; none: always.
  std::function<bool(const ContextoForm&)> mostrar;
  bool redibuja = false;    // rerenderOnChange
  bool mitad = false;       // col "half"
  bool autofocus = false;
  bool signo = false;       // amount that may be negative
  bool seGuardaOculto = false;  // its value is handed over even while hidden
  modelo::ClaseTexto largo = modelo::ClaseTexto::nombre;  // the bound of a text or sublist field
};

struct DefinicionForm {
  std::string id, titulo, tituloEditar, icon, nombre;  // nombre: the success notice's name
  std::vector<CampoForm> campos;
  bool femenino = false;  // the notice agrees with the name: "Deuda creada y guardada"
};

// The notice after a record was created: "✓ Gasto creado y guardado",
// "✓ Cuenta creada y guardada".
std::string avisoCreado(std::string_view nombre, bool femenino);

// The eleven definitions, by form id; null for an unknown id.
const DefinicionForm* definicionFormulario(std::string_view id);
const std::vector<DefinicionForm>& definicionesFormulario();

// One option of a drawn select.
struct OpcionForm {
  std::string valor, etiqueta;
  bool separador = false;
};
// The options of a field for this state (empty for fields without a list).
std::vector<OpcionForm> opcionesCampo(const CampoForm& c, const ContextoForm& ctx);
bool campoVisible(const CampoForm& c, const ContextoForm& ctx);

// The state that opens form `id`: defaults, a preset `tipo`, the stored
// record `idRegistro` when editing. Refused (ErrorOperacion) when the
// record does not exist.
json::object estadoInicialFormulario(const modelo::Aplicacion& app, const DefinicionForm& def,
                                     std::string_view idRegistro, std::string_view tipoPreset);

// The drawn form: {id, titulo, icon, editando, botonEnviar, eliminar,
// campos:[{key,label,type,placeholder,hint,half,autofocus,rerender,signo,maxlength,
// options:[{value,label,separador}], etiquetaFecha, chip, addLabel}],
// estado, proyeccion}. Untouched selects take the option they show; the
// suggested category follows the description until the user picks one.
json::object vistaFormulario(const modelo::Aplicacion& app, const DefinicionForm& def, json::object estado,
                             std::string_view idRegistro);

// Submit: {ok, campoError?, mensaje?}. Notices go through the dialogs; the
// page closes the form only on ok.
json::object enviarFormulario(modelo::Aplicacion& app, const DefinicionForm& def, std::string_view idRegistro,
                              const json::object& estado);

// "Eliminar" in an edit form: asks first (danger) and deletes through the
// owner. {ok} true only when deleted.
json::object borrarDesdeFormulario(modelo::Aplicacion& app, const DefinicionForm& def, std::string_view idRegistro);

// The state handed to the owner: values of fields hidden by their condition
// are left out (but for the ones kept while hidden), "—" becomes empty text,
// private keys ("_…") are dropped.
json::object estadoParaGuardar(const modelo::Aplicacion& app, const DefinicionForm& def, const json::object& estado);

// The budget remark after saving an expense (" · Comida: te quedan $20.000
// este mes"), or empty text when the category has no budget this month.
std::string observacionPresupuesto(const modelo::Aplicacion& app, std::string_view categoria);

// An amount as the amount fields show it ("1.500", "-1.234,5", "0,000833").
std::string textoMontoForm(double x, int decimales = 2);

}  // namespace cofrelia::ui

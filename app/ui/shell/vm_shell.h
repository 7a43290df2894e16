#pragma once
// The shell's view model: what the sidebar, the period selector, the footer
// and the status line show. Pure functions over the document; the page draws
// the result as it is and formats nothing itself.
#include <boost/json.hpp>
#include <string>
#include <string_view>

#include "app/model/reloj.h"
#include "app/ui/guia/hitos_guia.h"

namespace cofrelia::ui {

namespace json = boost::json;

// Footer avatar: the first letters of the first two words when the name has
// two or more, otherwise its first two characters; "·" for a blank name;
// always upper case ("ñandú" → "ÑA", "Ana López" → "AL").
std::string inicialesSidebar(std::string_view nombre);

// The first member's name, "Yo" when there is none.
std::string nombreUsuario(const json::object& datos);

// Cloud service whose synchronised folder holds the path ("OneDrive",
// "Dropbox", "Google Drive", "iCloud"), or empty text for a local folder.
std::string detectarNube(std::string_view ruta);

// Sidebar visibility rules.
bool hayTarjetas(const json::object& datos);
bool hayVariosMiembros(const json::object& datos);

// What the month labels show for a month key.
struct EtiquetasMes {
  std::string largo;     // "Mayo 2026" (period selector and its pop-over)
  std::string minuscula; // "mayo 2026" (calendar title)
  std::string flujo;     // "mayo 2026 · 31 días" (daily-flow subtitle)
};
EtiquetasMes etiquetasMes(std::string_view mes);

// Everything the shell draws, in one object:
// {cargado, mesActivo, mesActual, etiquetas{largo, minuscula, flujo},
//  usuario{nombre, iniciales}, guia{hecho, total, visible, textoAjustes},
//  entradas{tarjetas, familia}, estado{texto, nube}, textSize, soloLectura,
//  conteosLqv{cuotas, deudas} (null under 2)}
struct EntradaShell {
  const json::object& datos;
  std::string mesActivo;
  std::string mesActual;     // the real current month
  std::string rutaCarpeta;   // empty when unknown
  bool cargado = false;
  bool soloLectura = false;
  // The progress when the caller has it already (from the application's
  // index); computed from the document otherwise.
  const ProgresoGuia* guia = nullptr;
  // Active installment purchases and debts, for the counts of the sub-items
  // of "Lo que viene" (shown from 2).
  std::size_t cuotasActivas = 0;
  std::size_t deudas = 0;
};
json::object vistaShell(const EntradaShell& e);

// The stored text size, "normal" for a missing or unknown value.
std::string textSizeDe(const json::object& datos);
bool textSizeValido(std::string_view t);

// Search over the views, quick actions and the records that exist now
// (categories, accounts and cards, members, currencies, movements). Case and
// accents are ignored; at most `limite` results of records. Each result:
// {tipo: "vista"|"accion"|"categoria"|"cuenta"|"miembro"|"moneda"|"movimiento",
//  titulo, sub, vista?, accion?, mes?}
json::array buscarEnShell(const json::object& datos, std::string_view texto, std::size_t limite = 12);

}  // namespace cofrelia::ui

#pragma once
// The statement import as the user walks it: from a card's PDF to an
// editable preview (built-in reader first, the bank's template next, plan B
// last), from the ticked rows to movements (foreign amounts converted at
// each row's own rate, installment purchases stored whole, nothing stored
// twice), then the card's statement to pay; and the bank list's undo and
// clean actions. Dialogs go through the application's Dialogos; the state of
// the import under way lives in memory only.
#include <boost/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/import/filas.h"
#include "app/import/parser_resumen.h"
#include "app/model/texto_rico.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::importacion {

class ReglasNormalizadas;

// The import under way (never stored; the next import replaces it).
struct EstadoImportacionPdf {
  std::string bancoActivoId;     // impBancoActivoId
  std::string tipoDocDetectado;  // impTipoDocDetectado
  std::vector<MovParseado> movs;  // impMovsParseados; emptied when an import is confirmed
  std::vector<modelo::TextoRico> advertencias;  // impAdvertenciasParseo
  std::optional<Obligacion> obligacion;        // impObligacionDetectada
  std::string loteId;                          // impLoteId
  std::string bancoEnCreacion;                 // id of the record waiting for its template
  bool hayPreview = false;                     // a preview waits for "Cargar…"
  bool sinVerificar = false;                   // the preview's reading did not verify: rows start unticked
};
EstadoImportacionPdf& estadoImportacionPdf(const modelo::Aplicacion& app);

// "bank_account_statement", "credit_card_statement" or "" (a tie).
std::string detectarTipoDocumento(std::string_view texto);

// "Importar resumen PDF" for a card: finds or creates its bank record, saves
// when it created one, and starts the import.
void importarResumenDeTarjeta(modelo::Aplicacion& app, std::string_view tarjetaId);
// Starts an import for a bank record (file dialog, reader choice, preview).
void iniciarImportacionPDF(modelo::Aplicacion& app, std::string_view bancoId);

// The diagnostic the page draws when the template reader found no rows:
// {titulo, figuras[{etiqueta, valor, ok?}], inicioTabla, nota, patrones,
// lineas, plantillaNombre, plantilla (indented JSON)}.
json::object diagnosticoImportacion(const json::object& banco, std::string_view texto, const StatsParseo& stats);

// Row types of the preview (`TIPOS_FILA`): value, label, movement type,
// default category.
struct TipoFila {
  const char* valor;
  const char* etiqueta;
  const char* tipoMovimiento;
  const char* categoria;
};
const std::vector<TipoFila>& tiposFila();

// What the preview proposes for a parsed row.
struct DefectoFila {
  std::string tipo;
  std::string categoria, subcategoria, activo;
  bool aprendida = false;
  int usos = 0;          // the learned rule's count
  bool marcada = true;   // ticked at start
  bool pago = false;     // a card payment printed on the statement
};
DefectoFila defectoFila(const ReglasNormalizadas& reglas, const MovParseado& m);
// The same, and a purchase without a learned rule takes the category the
// expense form suggests for its description (`appData`'s categories).
DefectoFila defectoFila(const ReglasNormalizadas& reglas, const MovParseado& m, const json::object& appData);

// A preview row as the page sends it back with "Cargar los movimientos seleccionados".
struct FilaEditada {
  static constexpr std::size_t SIN_INDICE = static_cast<std::size_t>(-1);
  std::size_t indice = 0;  // position in the parsed rows; SIN_INDICE when the page sent none
  bool marcada = false;
  std::string fecha, concepto, montoBase, montoExt, tipo, categoria, activo;
};
FilaEditada filaEditadaDe(const json::object& o);

// Writes the ticked rows and the statement to pay (see the header note).
// Only rows of the preview held here, each once: a request that names an
// unknown or repeated position is refused whole.
void importarMovsSeleccionados(modelo::Aplicacion& app, const std::vector<FilaEditada>& filas);

// Writes or refreshes the card's statement from the obligation; a statement
// created here carries `loteImport`. Returns it. Does not save.
json::object& guardarResumenAuto(modelo::Aplicacion& app, json::object& tarjeta, const Obligacion& obl,
                                 std::string_view loteId);

// The bank list's actions for a record.
void deshacerUltimoImport(modelo::Aplicacion& app, std::string_view bancoId);
void limpiarTodoImportado(modelo::Aplicacion& app, std::string_view bancoId);
// Movements imported from the record into one of its cards.
int contarImportados(const json::object& appData, const json::object& banco);

// Step 3 of the template panel: checks the pasted answer and stores it in the
// waiting record. Nothing when stored (after the notice); else the message.
std::optional<modelo::TextoRico> validarYGuardarPlantilla(modelo::Aplicacion& app, std::string_view respuesta);
// "Rehacer receta con IA": the record waits for a new template and the
// template panel opens for it.
void rehacerReceta(modelo::Aplicacion& app, std::string_view bancoId);

}  // namespace cofrelia::importacion

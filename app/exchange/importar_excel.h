#pragma once
// Bulk import from a workbook (our export or the onboarding template): every
// known sheet is read into a neutral structure that names things, checked,
// shown, and applied in one of two modes: "reemplazar" (onboarding: the
// collections the workbook brings take the place of the stored ones) or
// "complementar" (settings: adds what is missing, never deletes or changes a
// stored record, skips movements already there). All or nothing: the
// workbook is applied to a copy, which is swapped in only after its save.
#include <boost/json.hpp>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::intercambio {

namespace json = boost::json;

class LectorXlsx;

enum class ModoImport { reemplazar, complementar };
enum class FormatoExcel { plantilla, exportacion, desconocido };

// _normHdr: lower case, accents removed, trimmed.
std::string normHdr(std::string_view s);

// detectarFormatoExcel over the sheet names in workbook order.
FormatoExcel detectarFormatoExcel(const std::vector<std::string>& hojas);

struct PuntoCotizacionImp { std::string fecha; double cotizacion = 0; };
struct MonedaImp {
  std::string codigo, nombre;
  bool base = false;
  std::optional<double> cotizacion;
  std::vector<PuntoCotizacionImp> historial;  // the sheet's dated rows, in order
};
struct MiembroImp { std::string nombre, color, notas; };
struct CategoriaImp { std::string name, icon; };
struct SubcategoriaImp { std::string categoria, sub; };
struct CuentaImp {
  std::string name, sub, titular, moneda;
  bool tarjeta = false, esAhorro = false;
  std::optional<double> saldo;
  std::optional<int> cierre, venc;
};
struct ActivoImp { std::string nombre, tipo, notas, sub; bool subDirecto = false; };
struct ProyectoImp { std::string nombre, notas, desde, hasta; double objetivo = 0, ahorrado = 0; bool archivado = false; };
struct DeudaImp {
  std::string nombre, inicio, cuenta, activo, titular, nota;
  double capital = 0, cuotaMensual = 0;
  int plazoMeses = 0;
  std::optional<double> tea;
};
struct PresupuestoImp { std::string mes, categoria, subcategoria; double monto = 0; };
struct MovimientoImp {
  std::string concepto, fecha, mes, tipo, monedaOrig, categoria, subcategoria, activo, cuenta, titular, frecuencia,
      proyecto, estado, cuentaDestino;
  double monto = 0, montoOrig = 0, tc = 0, montoDestino = 0;
  bool recurrente = false;
  int cuotas = 1;
};
struct ResumenImp {
  std::string tarjeta, cierre, vencimiento, monedaExt;
  double total = 0, totalExt = 0, minimo = 0, pagado = 0, pagadoExt = 0;
};

// What a workbook holds, by name.
struct DatosImport {
  FormatoExcel formato = FormatoExcel::desconocido;
  std::string nombreArchivo;
  std::vector<MonedaImp> monedas;
  std::vector<MiembroImp> miembros;
  std::vector<CategoriaImp> categorias;
  std::vector<SubcategoriaImp> subcategorias;
  std::vector<CuentaImp> cuentas;
  std::vector<ActivoImp> activos;
  std::vector<ProyectoImp> proyectos;
  std::vector<DeudaImp> deudas;
  std::vector<PresupuestoImp> presupuestos;
  std::vector<MovimientoImp> movimientos;
  std::vector<ResumenImp> resumenes;
  bool hayHojaMonedas = false;
  int fueraDeRango = 0;   // cuotas, plazo or days outside their bounds (default taken)
  int repetidos = 0;      // rows whose name repeats an earlier row of the sheet
  int recortados = 0;     // texts cut at the bound of their kind
  std::vector<std::string> bloqueos;  // known sheets without their key columns
};

// parsearExcelImport: reads every known sheet. Throws ErrorPlanilla.
DatosImport parsearExcelImport(LectorXlsx& lector);

struct Validacion {
  std::vector<std::string> bloqueos;
  std::vector<std::string> avisos;
};

// validarImportExcel: blocking texts and warnings, in their order.
Validacion validarImportExcel(const DatosImport& datos, const json::object& appData, ModoImport modo);

// What applying needs besides the document: the moment and ids unique in
// their collection.
struct ContextoImport {
  std::int64_t ahoraMs = 0;
  std::string hoy;  // "YYYY-MM-DD"
  std::mt19937_64 azar{std::random_device{}()};
};

// _nidImport: prefix "-" ms36 "-" five random base-36 characters, redrawn
// until it is not among `usados` (to which it is added).
std::string nidImport(std::string_view prefijo, ContextoImport& ctx, std::unordered_set<std::string>& usados);

// aplicarImportExcel / aplicarImportExcelMerge over `appData` (a copy).
void aplicarImportExcel(json::object& appData, const DatosImport& datos, ContextoImport& ctx);
// Answers how many workbook movements were skipped as already present.
int aplicarImportExcelMerge(json::object& appData, const DatosImport& datos, ContextoImport& ctx);

// procesarImportExcel(modo): pick, read, check, preview, apply and save.
// True when the data was applied and reached the disk.
bool procesarImportExcel(modelo::Aplicacion& app, ModoImport modo);

// The onboarding's import: replace mode; on success the notice and reload.
bool iniciarImportExcelOnboarding(modelo::Aplicacion& app);
// The settings' import: merge mode; on success the notice and reload.
bool importarExcelComplementar(modelo::Aplicacion& app);

}  // namespace cofrelia::intercambio

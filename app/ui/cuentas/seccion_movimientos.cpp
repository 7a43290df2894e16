/*
 * Builds a titled JSON list of movement rows, giving transfers their own sign and wording and
 * showing installment progress on other movements.
 */
#include "app/ui/cuentas/seccion_movimientos.h"

#include <string>

#include "app/engines/transferencias.h"
#include "app/model/documento.h"
#include "app/model/montos.h"
#include "app/ui/mi_mes/vm_mes.h"

namespace cofrelia::ui {

using modelo::texto;

// The pointers in movs must not be null. cuenta is the account from whose side transfers are seen;
// when it is empty, every transfer counts as outgoing.
json::value seccionMovimientos(const json::object& datos, std::string_view etiqueta,
                               const std::vector<const json::object*>& movs, std::string_view cuenta) {
  if (movs.empty()) return nullptr;
  json::array filas;
  filas.reserve(movs.size());
  for (const json::object* m : movs) {
    if (motores::esTransferencia(*m)) {
      // For a transfer from A to B, viewing B gives "+" with the incoming side's figure, and
      // viewing A gives "-" with the outgoing side's.
      const bool entra = !cuenta.empty() && texto(*m, "cuentaDestino") == cuenta;
      filas.push_back(json::object{{"id", texto(*m, "id")},
                                   {"concepto", std::string(texto(*m, "concepto")) + " · " + motores::cuentasDe(*m)},
                                   {"cuota", ""},
                                   {"monto", (entra ? "+" : "-") + motores::cifraLado(datos, *m, entra)},
                                   {"ingreso", entra},
                                   {"tile", tileMovimiento(datos, *m)}});
      continue;
    }
    const bool ingreso = texto(*m, "tipo") == "Ingreso";
    std::string cuota;
    // A _cuotaK of 3 on a purchase in 12 installments gives "3/12"; without a numeric _cuotaK the
    // text stays empty.
    if (const json::value* k = m->if_contains("_cuotaK"); k && k->is_number())
      cuota = std::to_string(k->to_number<int>()) + "/" + std::to_string(modelo::cuotas(*m));
    // Only income gets a sign here; expenses pass an empty prefix, unlike outgoing transfers.
    filas.push_back(json::object{{"id", texto(*m, "id")},
                                 {"concepto", texto(*m, "concepto")},
                                 {"cuota", cuota},
                                 {"monto", modelo::montoConMoneda(datos, *m, ingreso ? "+" : "")},
                                 {"ingreso", ingreso},
                                 {"tile", tileMovimiento(datos, *m)}});
  }
  // Each movement adds exactly one row, so movs.size() is also the row count.
  return json::object{{"titulo", std::string(etiqueta) + " · " + std::to_string(movs.size())},
                      {"filas", std::move(filas)}};
}

}  // namespace cofrelia::ui

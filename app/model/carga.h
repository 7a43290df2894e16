#pragma once
// The repairs and migrations the load applies, in the order it applies them.
// Each one takes whatever an older version, an import or a hand edit left in
// the document and leaves it in the shape every operation expects; fields
// they do not name are never touched.
#include <boost/json.hpp>

#include "app/model/reloj.h"
#include "app/model/vista_movimientos.h"

namespace cofrelia::modelo {

namespace json = boost::json;

// Missing catalogues refilled from the seeds or made empty; a catalogue of
// currencies without a base gets its first entry as base; `textSize`,
// `modoFamilia`, `deudasResueltas` and the chain lists completed.
void repararCatalogos(json::object& appData);
// `bancos` a list, `privacidadLLMAceptada` present, every template cleaned.
void repararBancos(json::object& appData);
// Every text and every key of a pasted template trimmed, recursively.
void limpiarPlantilla(json::value& plantilla);
// The one-time member reset (until `migracionV063` is set): a household that
// is not the single "Yo" goes back to it, with every movement and debt of its
// members, and the first-run guide asks the name again. True when it reset.
bool reiniciarTitularesUnaVez(json::object& appData);
// Every category gets a `subcategorias` list.
void asegurarSubcategorias(json::object& appData);
// Statements without a numeric `pagado`/`pagadoExt` take it from their state.
void completarPagadoResumenes(json::object& appData);
// Documents from before declared balances: each account declares its computed
// balance of today. True when it migrated.
bool migrarASaldosDeclarados(json::object& appData, const Reloj& reloj);
// Every movement's share of the load, in one walk over them: an old fixed
// item becomes a chain of its own ("cad-" + its id); in a document of the
// current model "Sin asignar" exists and takes every movement without a
// category; every movement gets `mes` (from its date, else the current
// month) and, like every debt, a member (the first one); amounts follow the
// money rule. No other repair reads what this one writes, so it runs after
// them all. With `vista`, every stored value, once completed, is also
// appended to it in the same walk (while the record is still in the cache).
void completarMovimientos(json::object& appData, const Reloj& reloj, VistaMovimientos* vista = nullptr);
// An empty `mesActivo` becomes the current month.
void completarMesActivo(json::object& appData, const Reloj& reloj);

}  // namespace cofrelia::modelo

#pragma once
// The budget dialog ("Presupuestos del mes"): the page holds the buffer like
// a form state; the core answers its rows, sums, toggles and suggestions.
// And the month outlook of "Mi mes": the frame "Cómo va el mes" in its three
// presentations and the "Resumen" blocks.
#include <boost/json.hpp>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// {titulo, intro (rich text), vacio (text or null), filas: [{id, icon, nombre,
// tieneSubs, porSub, alternar, monto, suma, subs: [{nombre, monto}]}]}.
json::object vistaPresupuestos(const modelo::Aplicacion& app, const json::object& buffer);
// The switch of one category: becoming split, each subcategory without an
// amount in the buffer gets 0.
json::object alternarDesglose(const modelo::Aplicacion& app, json::object buffer, std::string_view catId);

// {cuenta: {...}, mes: {...}, seis: {...}}: the three presentations.
json::object vistaComoVaElMes(const modelo::Aplicacion& app);
// {saldos, presupuesto, fijos, finDeMes, tarjetas (slot)}.
json::object vistaResumenMes(const modelo::Aplicacion& app);

}  // namespace cofrelia::ui

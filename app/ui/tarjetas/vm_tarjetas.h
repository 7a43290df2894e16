#pragma once
// The cards at a glance: the cards view (four figures, the missing-rate
// notice, the installments chart, one row per card), the month view's tile
// "Tus tarjetas este mes", and the inline classification editor. Every text,
// figure and chart coordinate is computed here; the page only draws.
#include <boost/json.hpp>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// {titulo, subtitulo, vacio?, cifras: [{id, etiqueta, valor, abajo, tono}],
// avisoCotizacion?, grafico, tarjetas: [row]}. Without cards only `vacio`
// ({texto, boton}) and the titles.
json::object vistaTarjetas(const modelo::Aplicacion& app);

// The month tile: {titulo, filas: [{id, tile, nombre, sub, pct?, monto,
// tono, abajo}]}; null without cards.
json::value vistaTarjetasMes(const modelo::Aplicacion& app);

// The card's stored expenses to classify, newest first, at most 80:
// {titulo, nota, vacio?, opciones, activos, filas: [{id, fecha, concepto,
// detalle, monto, montoHover?, categoria, activo}]}; null when the card is gone.
json::value vistaConsumosEditor(const modelo::Aplicacion& app, std::string_view tarjetaId);

}  // namespace cofrelia::ui

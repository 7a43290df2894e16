#pragma once
// The month view's tab "Día a día": the month's four totals, the curve of the
// accumulated result day by day (1000 × 340 units), its legend and "El
// pulso del mes". Every text and coordinate is written here.
#include <boost/json.hpp>

#include "app/engines/caudal.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

namespace json = boost::json;

// The marks of the curve. `hoy` is today's day when the active month is the
// current one (0 otherwise); `marcarMinimo` when the month has stored
// movements of its own.
json::array marcasCaudal(const motores::Caudal& c, const std::string& sim, int hoy, bool marcarMinimo);

// {totales[4], titulo, ayuda, sub, grafico{ancho, alto, etiqueta, marcas}, leyenda, insight{titulo, texto}}
json::object caudalVM(const modelo::Aplicacion& app);

}  // namespace cofrelia::ui

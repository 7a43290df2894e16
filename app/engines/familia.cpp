/*
 * Builds a month's table of income, spending and debt per household member. It starts a row for
 * each catalogue member, adds the month's movements, then the debt installments, and sorts at the
 * end. Both passes reach their row through filaDe, which creates one for an unknown name, so the
 * order is only settled by the final sort.
 */
#include "app/engines/familia.h"

#include <algorithm>
#include <cmath>

#include "app/engines/mes.h"
#include "app/engines/movimientos.h"
#include "app/engines/titulares.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"

namespace cofrelia::motores {

using modelo::num;
using modelo::texto;

namespace {

// Keeps one infinite or NaN amount from spoiling a row's whole sum.
double finito(double x) { return std::isfinite(x) ? x : 0; }

}  // namespace

std::vector<FilaFamilia> resumenFamiliaMes(const modelo::Aplicacion& app, const std::string& mes) {
  const auto& datos = app.datos();
  std::vector<FilaFamilia> filas;
  std::vector<std::string> catalogo;
  for (const auto& v : modelo::lista(datos, "titulares")) {
    if (!v.is_object()) continue;
    const auto& t = v.get_object();
    filas.push_back({std::string(texto(t, "nombre")), std::string(texto(t, "color")), 0, 0, 0});
    catalogo.emplace_back(texto(t, "nombre"));
  }
  const std::string primero = primerTitular(datos);
  // An empty name goes to the first member. The returned reference lasts only until the next call,
  // because push_back may move the rows.
  auto filaDe = [&](std::string nombre) -> FilaFamilia& {
    if (nombre.empty()) nombre = primero;
    for (auto& f : filas)
      if (f.titular == nombre) return f;
    filas.push_back({nombre, std::string(COLOR_TENUE), 0, 0, 0});
    return filas.back();
  };

  for (const json::object* m : *movsImputadosDelMes(app, mes)) {
    // Without this skip they would be added as income or spending according to their `tipo`;
    // transfers are left out as well.
    if (esAjusteSaldo(*m) || esPagoTarjeta(*m) || esTransferencia(*m)) continue;
    FilaFamilia& f = filaDe(std::string(texto(*m, "titular")));
    const double monto = finito(num(*m, "monto"));
    if (texto(*m, "tipo") == "Ingreso")
      f.ingreso += monto;
    else
      f.egreso += monto;
  }

  const int im = modelo::indiceMes(mes);
  for (const auto& v : modelo::lista(datos, "deudas")) {
    if (!v.is_object()) continue;
    const auto& d = v.get_object();
    if (modelo::flag(d, "saldada")) continue;
    const int inicio = modelo::indiceMes(texto(d, "inicio"));
    const double plazo = finito(num(d, "plazoMeses"));
    if (inicio < 0 || !(plazo > 0) || im < 0) continue;
    // The end is exclusive: 3 installments from index 100 count in 100, 101 and 102.
    if (im >= inicio && im < inicio + plazo) filaDe(std::string(texto(d, "titular"))).deuda += finito(num(d, "cuotaMensual"));
  }

  // Names outside the catalogue first, then catalogue order.
  auto posicion = [&](const std::string& n) {
    auto it = std::find(catalogo.begin(), catalogo.end(), n);
    // −1 sorts ahead of the first catalogue position, 0.
    return it == catalogo.end() ? -1 : static_cast<int>(it - catalogo.begin());
  };
  // A stable sort keeps names outside the catalogue, which all tie at −1, in order of appearance.
  std::stable_sort(filas.begin(), filas.end(),
                   [&](const FilaFamilia& a, const FilaFamilia& b) { return posicion(a.titular) < posicion(b.titular); });
  return filas;
}

std::vector<FilaFamilia> resumenFamiliaMes(const modelo::Aplicacion& app) { return resumenFamiliaMes(app, app.mesActivo()); }

}  // namespace cofrelia::motores

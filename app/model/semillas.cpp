/*
 * Builds the seed catalogues and joins them into a whole default document. appPorDefecto calls the
 * four semilla functions and sets their lists beside fixed starting values; the clock is read just
 * for the active month. Seed categories go through one local helper, so they share the same keys
 * in the same order. No state is kept between calls.
 */
#include "app/model/semillas.h"

#include <initializer_list>

#include "app/model/fechas.h"
#include "app/model/sin_asignar.h"

namespace cofrelia::modelo {

namespace {
// The fixed keys go in first and agregarRestosDeCategoria adds the display ones, so a seed has the
// keys of the record categoriaSinAsignar builds, less `subcategorias` and `especial`.
json::object categoria(const char* id, const char* icon, const char* nombre,
                       std::initializer_list<const char*> reglas) {
  // Stays an empty array, not a missing key, for a category without words such as "otros".
  json::array r;
  for (const char* p : reglas) r.emplace_back(p);
  json::object c{{"id", id}, {"icon", icon}, {"name", nombre}, {"sub", "Categoría · activa"}, {"reglas", std::move(r)}};
  agregarRestosDeCategoria(c);
  return c;
}
}  // namespace

json::array semillaCategorias() {
  return json::array{
      categoria("comida", "🛒", "Comida",
                {"super", "supermercado", "almacén", "verdulería", "carnicería", "coto", "carrefour", "dia"}),
      categoria("casa", "🏠", "Casa y servicios",
                {"expensas", "alquiler", "luz", "gas", "agua", "internet", "edesur", "metrogas", "abl"}),
      categoria("salud", "🏥", "Salud y seguros",
                {"farmacia", "médico", "prepaga", "osde", "swiss", "seguro", "allianz"}),
      categoria("transporte", "🚗", "Transporte",
                {"nafta", "combustible", "peaje", "sube", "uber", "taxi", "estacionamiento", "ypf", "axion"}),
      categoria("educacion", "📚", "Educación", {"colegio", "cuota", "curso", "librería", "universidad"}),
      categoria("profesional", "💼", "Profesional", {"monotributo", "afip", "contador", "honorarios"}),
      categoria("tarjetas", "💳", "Tarjetas y cuotas", {"visa", "amex", "mastercard", "tarjeta", "resumen"}),
      categoria("otros", "📌", "Otros", {}),
  };
}

json::array semillaCuentas() {
  return json::array{json::object{
      {"id", "efectivo"},
      {"type", "cuenta"},
      {"icon", "💵"},
      {"name", "Efectivo"},
      {"sub", "Billetera familiar"},
      {"balance", "$0"},
      {"balanceClass", ""},
      {"note", nullptr},
  }};
}

json::array semillaTitulares() {
  // Palette entry 0 is "#5C77A8", which leaves "#C77C5C" as the first colour not in use.
  return json::array{json::object{{"id", "m1"}, {"nombre", "Yo"}, {"color", PALETA_TITULARES[0]}}};
}

json::array semillaMonedas() { return json::array(); }

// Catalogues that start empty are stored as [] (`presupuestos` as {}) and `modoFamilia` as null,
// so the keys exist from the start.
json::object appPorDefecto(const Reloj& reloj) {
  return json::object{
      {"version", 1},
      {"onboardingVisto", false},
      {"mesActivo", mesActualReal(reloj)},
      {"categorias", semillaCategorias()},
      {"cuentas", semillaCuentas()},
      {"titulares", semillaTitulares()},
      {"monedas", semillaMonedas()},
      {"activos", json::array()},
      {"movimientos", json::array()},
      {"deudas", json::array()},
      {"proyectos", json::array()},
      {"modoFamilia", nullptr},
      {"deudasResueltas", false},
      {"cadenasCanceladas", json::array()},
      {"bancos", json::array()},
      {"privacidadLLMAceptada", false},
      {"modeloVigente", "macro"},
      {"presupuestos", json::object()},
      {"reglasAprendidas", json::array()},
  };
}

}  // namespace cofrelia::modelo

/*
 * Converts projects between stored data, form input and display JSON. vistaProyectos turns each
 * stored project into a card whose contents depend on the state the engine reports, then sorts the
 * cards by that state. vistaFormProyecto fills the form from what the page sent or, failing that,
 * from the stored project. Page input passes through formProyectoDe, which validates it and throws
 * an ErrorOperacion on the first problem, and the same function serves the save operation.
 */
#include "app/ui/proyectos/vm_proyectos.h"

#include <algorithm>

#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/monedas.h"
#include "app/model/montos.h"
#include "app/ui/api.h"

namespace cofrelia::ui {

using modelo::num;
using modelo::texto;

namespace {

constexpr std::size_t MAX_RUBROS = 200;
// Applies to each field separately and counts bytes, not letters.
constexpr std::size_t MAX_TEXTO = 500;

json::object celda(const std::string& etiqueta, const std::string& valor, const std::string& clase = {}) {
  return {{"etiqueta", etiqueta}, {"valor", valor}, {"clase", clase}};
}

// Saving comes first, then running; any other state, closed included, goes last.
int ordenEstado(const std::string& e) { return e == "ahorrando" ? 0 : e == "encurso" ? 1 : 2; }

// Missing and null both become empty text and a number is formatted like a typed amount. Anything
// else that is not text is refused, with the field named in the message.
std::string textoDe(const json::object& o, std::string_view k) {
  const json::value* v = o.if_contains(k);
  if (!v || v->is_null()) return {};
  if (v->is_number()) return modelo::fmtMonto(modelo::aNumero(*v));
  if (!v->is_string()) throw ErrorOperacion("El campo \"" + std::string(k) + "\" del proyecto no es un texto");
  if (v->get_string().size() > MAX_TEXTO) throw ErrorOperacion("El texto del proyecto es demasiado largo");
  return std::string(v->get_string());
}

}  // namespace

// Amounts stay as text: nothing is parsed here, so what the user typed can be shown again exactly
// as it was.
motores::FormProyecto formProyectoDe(const json::object& f) {
  motores::FormProyecto r{textoDe(f, "emoji"), textoDe(f, "nombre"), textoDe(f, "desde"), textoDe(f, "hasta"), {}};
  // No list, or a null one, leaves the project without items; another type is an error. The size
  // is checked before any row is copied.
  if (const json::value* v = f.if_contains("rubros"); v && !v->is_null()) {
    if (!v->is_array()) throw ErrorOperacion("Los rubros del proyecto no son una lista");
    if (v->get_array().size() > MAX_RUBROS) throw ErrorOperacion("El proyecto tiene demasiados rubros");
    // One bad row rejects the whole form, so rows are not dropped silently.
    for (const json::value& fila : v->get_array()) {
      if (!fila.is_object()) throw ErrorOperacion("Rubro del proyecto inválido");
      r.rubros.push_back({textoDe(fila.get_object(), "nombre"), textoDe(fila.get_object(), "monto")});
    }
  }
  return r;
}

json::object vistaProyectos(const modelo::Aplicacion& app) {
  const json::object& datos = app.datos();
  const std::string sim = modelo::simBase(datos);
  auto m = [&sim](double x) { return sim + modelo::fmtMonto(x); };
  json::object vm{{"titulo", "Proyectos"},
                  {"subtitulo", "Tus metas con plazo — ahorrá apuntando a algo concreto"},
                  {"botonNuevo", "Nuevo proyecto"}};
  // The sort key sits beside the JSON, which keeps it out of what the page receives.
  struct Tarjeta {
    int orden;
    json::object vm;
  };
  std::vector<Tarjeta> tarjetas;
  for (const json::value& v : modelo::lista(datos, "proyectos")) {
    if (!v.is_object()) continue;
    const json::object& p = v.get_object();
    // The engine derives the state and the figures together, and the rest of the card follows from
    // them.
    const auto f = motores::figurasProyecto(app, p);
    json::object t{{"id", texto(p, "id")},
                   {"emoji", modelo::conTexto(p, "emoji") ? std::string(texto(p, "emoji")) : std::string("🎯")},
                   {"nombre", texto(p, "nombre")},
                   {"estado", f.estado},
                   {"etiqueta", motores::etiquetaEstado(f.estado)},
                   {"ayuda", motores::ayudaEstado(f.estado)},
                   {"cerrado", f.estado == "cerrado"}};
    const std::string desde(texto(p, "desde")), hasta(texto(p, "hasta"));
    // A missing end, or one equal to the start, shows a single date; the arrow appears only when
    // the two differ. Without a start the end is not shown at all.
    if (desde.empty()) t["sub"] = "sin fecha";
    else if (!hasta.empty() && hasta != desde)
      t["sub"] = modelo::fmtFechaLarga(desde) + " → " + modelo::fmtFechaLarga(hasta);
    else t["sub"] = modelo::fmtFechaLarga(desde);
    json::array celdas;
    // The saving and spending cards set the same keys, "linea", "botonAhorro" and "rubros", with
    // null or an empty list where one does not apply. Only the saving card has "pct" at this
    // level.
    if (f.estado == "ahorrando") {
      celdas.push_back(celda("Meta", m(f.total)));
      celdas.push_back(celda("Ahorrá por mes", m(f.ahorroMensual), "ok"));
      celdas.push_back(celda("Te faltan", std::to_string(f.meses) + (f.meses == 1 ? " mes" : " meses")));
      std::string linea = "Llevás cubierto " + m(f.cubierto) + " de " + m(f.total) + " (" + std::to_string(f.pctCubierto) + "%)";
      // The split between set aside and already spent is added only once something has been spent;
      // before that the covered amount needs no explanation.
      if (f.gastado > 0)
        linea += " — " + m(num(p, "ahorrado")) + " apartado + " + m(f.gastado) + " ya gastado";
      t["linea"] = linea;
      t["pct"] = f.pctCubierto;
      t["botonAhorro"] = "Registrar lo que aparté";
      t["rubros"] = json::array{};
    } else {
      // Spending exactly the budget is not an overrun: it shows "Te queda" with zero. With 1200
      // spent of 1000 the last cell becomes "Te pasaste" with 200, so both subtractions below give
      // a non-negative amount.
      const bool pasado = f.gastado > f.total;
      celdas.push_back(celda("Presupuesto", m(f.total)));
      celdas.push_back(celda("Gastado", m(f.gastado), pasado ? "danger" : ""));
      celdas.push_back(pasado ? celda("Te pasaste", m(f.gastado - f.total), "danger")
                              : celda("Te queda", m(f.total - f.gastado), "ok"));
      json::array rubros;
      for (const json::value& l : modelo::lista(p, "rubros")) {
        if (!l.is_object()) continue;
        const std::string nombre(texto(l.get_object(), "nombre"));
        const double monto = num(l.get_object(), "monto");
        // Spending is looked up by the names of the project and the item, not by ids.
        const double gastado = motores::gastoProyectoRubro(app, texto(p, "nombre"), nombre);
        const bool excedido = gastado > monto;
        // An item without an amount gets 0, which avoids a division by zero. 150 of 200 gives 75,
        // while 250 of 200 would give 125 and is cut to 100; the class still turns to "danger", as
        // it compares the amounts and not the percentage.
        const int pct = monto > 0 ? static_cast<int>(std::min(100.0, modelo::redondearMitadArriba(gastado * 100 / monto, 0))) : 0;
        rubros.push_back(json::object{{"nombre", nombre},
                                      {"pct", pct},
                                      {"clase", excedido ? "danger" : "ok"},
                                      {"texto", m(gastado) + " / " + m(monto)}});
      }
      t["rubros"] = std::move(rubros);
      t["linea"] = nullptr;
      t["botonAhorro"] = nullptr;
    }
    t["celdas"] = std::move(celdas);
    tarjetas.push_back({ordenEstado(f.estado), std::move(t)});
  }
  // A stable sort keeps projects of equal state in document order, so cards do not change places
  // between redraws.
  std::stable_sort(tarjetas.begin(), tarjetas.end(), [](const Tarjeta& a, const Tarjeta& b) { return a.orden < b.orden; });
  json::array lista;
  for (auto& t : tarjetas) lista.push_back(std::move(t.vm));
  // Read before the list is moved into the view further down; afterwards its emptiness would say
  // nothing. "textoVacio" exists only when there are no projects.
  vm["vacio"] = lista.empty();
  if (lista.empty())
    vm["textoVacio"] = json::object{
        {"titulo", "Todavía no tenés proyectos."},
        {"texto",
         "Un proyecto es un objetivo de ahorro con fecha y monto: un viaje, un auto, una mudanza. La app calcula cuánto "
         "debés apartar cada mes y, una vez en curso, seguís el gasto real contra el presupuesto que definiste."},
        {"boton", "Crear mi primer proyecto"}};
  vm["proyectos"] = std::move(lista);
  return vm;
}

// A form sent by the page takes priority over the stored project, so unsaved edits survive a
// redraw. The stored one then only decides between the editing and creating texts.
json::object vistaFormProyecto(const modelo::Aplicacion& app, std::string_view id, const json::object* form) {
  const json::object& datos = app.datos();
  const json::object* p = id.empty() ? nullptr : motores::proyectoPorId(datos, id);
  // An empty id means a new project. An id that is no longer found is an error even when a form
  // was sent, so the page cannot go on editing a deleted project.
  if (!id.empty() && !p) throw ErrorOperacion("⚠ Ese proyecto ya no existe");
  motores::FormProyecto f;
  if (form) {
    f = formProyectoDe(*form);
  } else if (p) {
    f.emoji = std::string(texto(*p, "emoji"));
    f.nombre = std::string(texto(*p, "nombre"));
    f.desde = std::string(texto(*p, "desde"));
    f.hasta = std::string(texto(*p, "hasta"));
    for (const json::value& l : modelo::lista(*p, "rubros"))
      if (l.is_object()) {
        // A stored amount of zero or less becomes a blank field, not a "0" the user would have to
        // erase.
        const double monto = num(l.get_object(), "monto");
        f.rubros.push_back({std::string(texto(l.get_object(), "nombre")), monto > 0 ? modelo::fmtMonto(monto) : ""});
      }
  }
  // Applies to sent forms as well, so the form always shows a chosen emoji.
  if (f.emoji.empty()) f.emoji = std::string(motores::PROY_EMOJIS[0]);
  // A fresh form opens with one blank row to type in. A sent form without rows stays without them,
  // otherwise the last row could not be removed.
  if (!form && f.rubros.empty()) f.rubros.push_back({});
  json::array emojis;
  for (auto e : motores::PROY_EMOJIS) emojis.push_back(json::string(e));
  json::array filas;
  for (const auto& r : f.rubros) filas.push_back(json::object{{"nombre", r.nombre}, {"monto", r.monto}});
  const bool editando = p != nullptr;
  // The total is worked out from f, the same values the fields show, so it follows unsaved edits
  // and not the stored project.
  return {{"id", std::string(id)},
          {"titulo", editando ? "Editar proyecto" : "Nuevo proyecto"},
          {"emoji", f.emoji},
          {"emojis", std::move(emojis)},
          {"nombre", f.nombre},
          {"desde", f.desde},
          {"hasta", f.hasta},
          {"rubros", std::move(filas)},
          {"total", "Total estimado: " + modelo::simBase(datos) + modelo::fmtMonto(motores::totalEstimado(f))},
          {"eliminar", editando},
          {"boton", editando ? "Guardar cambios" : "Crear proyecto"}};
}

}  // namespace cofrelia::ui

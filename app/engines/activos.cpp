/*
 * Creates, edits and deletes the assets stored in the document's "activos" list, and adds up what
 * the movements tagged with one of them cost or brought in. A movement points to its asset by
 * name, not by id, so renaming or deleting an asset also rewrites the "activo" text of its
 * movements. Each change checks its input first, then alters the document, calls `tocar` and
 * `guardar`, and last sends the event that names the affected views. The figures are not stored:
 * they are summed on each call from the imputed month lists.
 */
#include "app/engines/activos.h"

#include <algorithm>

#include "app/engines/mes.h"
#include "app/engines/transferencias.h"
#include "app/model/aplicacion.h"
#include "app/model/limites_texto.h"
#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/texto.h"

namespace cofrelia::motores {

using modelo::lista;
using modelo::num;
using modelo::texto;

namespace {

constexpr std::string_view TIPOS[] = {"Propiedad", "Vehículo", "General"};

// Builds the "sub" text that `hidratarFormActivo` splits again, so both must keep the same " · "
// separator: "Vehículo" with "AB 12" gives "Vehículo · AB 12", and a blank reference gives just
// "Vehículo".
std::string subDe(const std::string& tipo, std::string_view referencia) {
  std::string ref = modelo::recortar(referencia);
  return ref.empty() ? tipo : tipo + " · " + ref;
}

// The pointer leads into the array itself, so it must not be used after an asset is added or
// erased.
json::object* activoPorIdMut(json::object& datos, std::string_view id) {
  for (json::value& v : modelo::listaMut(datos, "activos"))
    if (v.is_object() && texto(v.get_object(), "id") == id) return &v.get_object();
  return nullptr;
}

// Keeps card payments, transfers and balance adjustments out of both expenses and incomes; callers
// tell those two apart themselves.
bool cuenta(const json::object& m) {
  return texto(m, "tipo") != "Pago de tarjeta" && !esTransferencia(m) && !modelo::flag(m, "ajusteSaldo");
}

void avisarCambio(modelo::Aplicacion& app) {
  app.dialogos().evento("cambio", json::object{{"vistas", json::array{"activos", "mes"}}});
}

}  // namespace

FormActivo hidratarFormActivo(const json::object& a) {
  FormActivo f;
  f.emoji = modelo::conTexto(a, "icon") ? std::string(texto(a, "icon")) : "🏠";
  f.nombre = std::string(texto(a, "name"));
  std::string_view sub = texto(a, "sub");
  constexpr std::string_view SEP = " · ";
  // Cuts at the first separator only, so a reference that itself contains " · " comes back whole.
  if (auto p = sub.find(SEP); p != std::string_view::npos) f.referencia = std::string(sub.substr(p + SEP.size()));
  // Without a separator `find` gives npos and the whole text is taken, so a plain "Propiedad" is
  // still recognised as a type when the record has no "tipo".
  std::string primera(sub.substr(0, sub.find(" · ")));
  if (modelo::conTexto(a, "tipo"))
    f.tipo = std::string(texto(a, "tipo"));
  else if (std::find(std::begin(TIPOS), std::end(TIPOS), primera) != std::end(TIPOS))
    f.tipo = primera;
  else
    f.tipo = "General";
  return f;
}

namespace {

// The name and the place within their bounds (or as the edited record has them).
bool largosAdmitidos(modelo::Aplicacion& app, std::string_view nombre, std::string_view referencia,
                     const json::object* guardado) {
  FormActivo antes;
  if (guardado) antes = hidratarFormActivo(*guardado);
  return modelo::revisarLargo(app.dialogos(), nombre, modelo::ClaseTexto::nombre, antes.nombre) &&
         modelo::revisarLargo(app.dialogos(), referencia, modelo::ClaseTexto::descripcion, antes.referencia);
}

}  // namespace

bool crearActivo(modelo::Aplicacion& app, const FormActivo& form, std::string* idNuevo) {
  json::object& datos = app.datos();
  std::string nombre = modelo::recortar(form.nombre);
  if (nombre.empty()) {
    app.dialogos().aviso("⚠ Completá el nombre");
    return false;
  }
  if (!largosAdmitidos(app, nombre, form.referencia, nullptr)) return false;
  // The id comes from the clock; if "act-1000" is taken, the loop tries "act-1001" and so on until
  // one is free.
  std::int64_t ms = app.reloj().ahoraMs();
  std::string id = "act-" + std::to_string(ms);
  while (activoPorIdMut(datos, id)) id = "act-" + std::to_string(++ms);
  std::string tipo = form.tipo.empty() ? "General" : form.tipo;
  modelo::listaMut(datos, "activos")
      .push_back(json::object{{"id", id},
                              {"icon", form.emoji.empty() ? "🏠" : form.emoji},
                              {"name", nombre},
                              {"sub", subDe(tipo, form.referencia)},
                              {"tipo", tipo},
                              {"mes", "$0"},
                              {"prom", "$0"},
                              {"desglose", nullptr},
                              {"nota", nullptr}});
  app.tocar();
  if (idNuevo) *idNuevo = id;
  app.guardar();
  avisarCambio(app);
  return true;
}

// An empty emoji, name or type in the form leaves the stored one as it is, but the reference is
// always rewritten, so an empty one clears it.
bool editarActivo(modelo::Aplicacion& app, std::string_view id, const FormActivo& form) {
  json::object& datos = app.datos();
  json::object* a = activoPorIdMut(datos, id);
  if (!a) {
    app.dialogos().aviso("⚠ Ese bien ya no existe");
    return false;
  }
  // Copied before the name is overwritten, because the loop over the movements still has to find
  // the old one.
  const std::string viejo(texto(*a, "name"));
  std::string nombre = modelo::recortar(form.nombre);
  if (!largosAdmitidos(app, nombre, form.referencia, a)) return false;
  if (!form.emoji.empty()) (*a)["icon"] = form.emoji;
  if (!nombre.empty()) (*a)["name"] = nombre;
  if (!form.tipo.empty()) (*a)["tipo"] = form.tipo;
  // Read after the type was updated, so that "sub" is rebuilt with the new type.
  std::string tipo = modelo::conTexto(*a, "tipo") ? std::string(texto(*a, "tipo")) : "General";
  (*a)["sub"] = subDe(tipo, form.referencia);
  if (!nombre.empty() && nombre != viejo)
    for (json::value& v : modelo::listaMut(datos, "movimientos"))
      if (v.is_object() && texto(v.get_object(), "activo") == viejo) v.get_object()["activo"] = nombre;
  app.tocar();
  app.guardar();
  avisarCambio(app);
  return true;
}

bool borrarActivo(modelo::Aplicacion& app, std::string_view id) {
  json::object& datos = app.datos();
  json::object* a = activoPorIdMut(datos, id);
  if (!a) return false;
  // Own copy: the record is erased before the movements are untagged and the closing notice is
  // shown.
  const std::string nombre(texto(*a, "name"));
  long n = 0;
  for (const json::value& v : lista(datos, "movimientos"))
    n += v.is_object() && texto(v.get_object(), "activo") == nombre;
  std::string pregunta = "¿Eliminar el bien \"" + nombre + "\"?";
  if (n > 0)
    pregunta += std::string(" Tiene ") + std::to_string(n) + (n == 1 ? " movimiento asignado" : " movimientos asignados") +
                " que van a quedar sin bien.";
  // Nothing has been altered up to here, so declining leaves the document untouched.
  modelo::OpcionesConfirmar op;
  op.peligro = true;
  op.ok = "Eliminar";
  if (!app.dialogos().confirmar(modelo::TextoRico(pregunta), op)) return false;
  json::array& activos = modelo::listaMut(datos, "activos");
  activos.erase(std::remove_if(activos.begin(), activos.end(),
                               [&](const json::value& v) { return v.is_object() && texto(v.get_object(), "id") == id; }),
                activos.end());
  // The movements stay in the document; only their tag is emptied.
  for (json::value& v : modelo::listaMut(datos, "movimientos"))
    if (v.is_object() && texto(v.get_object(), "activo") == nombre) v.get_object()["activo"] = "";
  app.tocar();
  app.guardar();
  avisarCambio(app);
  app.dialogos().aviso("✓ Bien \"" + nombre + "\" eliminado");
  return true;
}

// Any type other than "Ingreso" that passes `cuenta` adds to the total. An empty name gives zeros,
// so untagged movements are not gathered as if they belonged to an asset.
CifraActivo gastoPorActivo(const modelo::Aplicacion& app, std::string_view nombre) {
  CifraActivo r;
  for (const json::object* m : *movsImputadosDelMes(app))
    if (texto(*m, "activo") == nombre && !nombre.empty() && texto(*m, "tipo") != "Ingreso" && cuenta(*m)) {
      r.total += num(*m, "monto");
      ++r.count;
    }
  return r;
}

CifraActivo ingresoPorActivo(const modelo::Aplicacion& app, std::string_view nombre) {
  CifraActivo r;
  for (const json::object* m : *movsImputadosDelMes(app))
    if (texto(*m, "activo") == nombre && !nombre.empty() && texto(*m, "tipo") == "Ingreso" && cuenta(*m)) {
      r.total += num(*m, "monto");
      ++r.count;
    }
  return r;
}

AnioActivo anioDeActivo(const modelo::Aplicacion& app, std::string_view nombre) {
  AnioActivo r;
  std::string anio = app.mesActivo().substr(0, 4);
  for (int mes = 1; mes <= 12; ++mes) {
    // Pads the month to two digits to match the month keys: year "2024" gives "2024-09" and then
    // "2024-10".
    std::string clave = anio + (mes < 10 ? "-0" : "-") + std::to_string(mes);
    for (const json::object* m : *movsImputadosDelMes(app, clave)) {
      if (nombre.empty() || texto(*m, "activo") != nombre || !cuenta(*m)) continue;
      (texto(*m, "tipo") == "Ingreso" ? r.ingresos : r.gastos) += num(*m, "monto");
    }
  }
  return r;
}

}  // namespace cofrelia::motores

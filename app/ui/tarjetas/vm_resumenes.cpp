/*
 * Builds the statement form as one JSON object from fixed texts, the document's foreign currency
 * and the field values. New and existing statements take the same path and differ only in whether
 * hidratarFormResumen receives a null pointer or a stored statement.
 */
#include "app/ui/tarjetas/vm_resumenes.h"

#include "app/engines/cuentas.h"
#include "app/engines/resumenes.h"
#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/monedas.h"

namespace cofrelia::ui {

json::object vistaFormResumen(const modelo::Aplicacion& app, std::string_view tarjetaId, std::string_view resId) {
  const json::object& datos = app.datos();
  const json::object* t = motores::cuentaPorId(datos, tarjetaId);
  const json::object* r = nullptr;
  // An unknown card or an id that matches nothing leaves r null, just like an empty id, so the
  // form opens as for a new statement. The loop runs to the end: with repeated ids the last one
  // wins.
  if (t && !resId.empty())
    for (const json::value& v : modelo::lista(*t, "resumenes"))
      if (v.is_object() && modelo::texto(v.get_object(), "id") == resId) r = &v.get_object();
  std::string nombre = t ? std::string(modelo::texto(*t, "name")) : "la tarjeta";
  return json::object{
      {"titulo", "Resumen de " + nombre},
      {"subtitulo", "Estos datos salen de tu resumen real. Más adelante se pre-llenan solos al importar el PDF."},
      {"etiquetas", json::object{{"total", "Total a pagar"},
                                 {"totalExt", "Total en moneda extranjera"},
                                 {"totalExtNota", "— solo si tu resumen lo tiene"},
                                 {"minimo", "Pago mínimo"},
                                 {"cierre", "Cierre"},
                                 {"vencimiento", "Vencimiento"}}},
      {"monedaExt", modelo::monedaExtranjera(datos)},
      {"valores", motores::hidratarFormResumen(datos, r)},
      {"boton", "Guardar resumen"}};
}

}  // namespace cofrelia::ui

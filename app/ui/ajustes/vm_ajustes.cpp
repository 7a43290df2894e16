/*
 * Asks the host for the data folder, checks whether its path belongs to a known cloud service and
 * builds the matching notice as rich text. The cloud name drives the choice: when it is empty the
 * local texts are used, otherwise the name is woven into each of them. Backup and read-only state
 * are added at the end from the application.
 */
#include "app/ui/ajustes/vm_ajustes.h"

#include "app/model/aplicacion.h"
#include "app/model/documento.h"
#include "app/model/respaldo.h"
#include "app/model/texto_rico.h"
#include "app/ui/shell/vm_shell.h"

namespace cofrelia::ui {

namespace json = boost::json;

json::object vistaAjustes(modelo::Aplicacion& app) {
  json::object o;
  auto r = app.host().ejecutar("ruta_carpeta", {});
  // The order matters: the value's kind is checked before it is read as a string. An empty path
  // counts as a failure too, so rutaOk true means there is a path to show.
  const bool ok = r.ok && r.valor.is_string() && !r.valor.get_string().empty();
  const std::string ruta = ok ? std::string(r.valor.get_string()) : std::string();
  o["ruta"] = ok ? ruta : std::string("No se pudo obtener la ruta");
  o["rutaOk"] = ok;
  // Detection is skipped without a path, because "ruta" then holds an error text that must not be
  // examined as a folder.
  const std::string nube = ok ? detectarNube(ruta) : std::string();
  modelo::TextoRico t;
  json::object aviso;
  if (!nube.empty()) {
    o["nube"] = nube;
    o["subCarpeta"] = "datos.qtr · se sincroniza a " + nube;
    t.t("Tu carpeta de datos está dentro de ").b(nube).t(". Tu archivo ").b("datos.qtr");
    t.t(" se sincroniza automáticamente a la nube de " + nube + ". ").b("Lo bueno:");
    t.t(" funciona como backup automático. ").b("El detalle:");
    t.t(" tus datos dejan de ser 100% locales. Si querés que no salgan nunca del equipo, mové la carpeta de datos a "
        "un lugar fuera de " + nube + ".");
    aviso = {{"tipo", "nube"}, {"titulo", "Esta carpeta se sincroniza a la nube"}, {"texto", t.aJson()}};
  } else {
    // Null rather than a missing key, so the page finds "nube" in both cases.
    o["nube"] = nullptr;
    o["subCarpeta"] = ok ? "Acá vive tu archivo datos.qtr — todo local" : "Acá vive tu archivo datos.qtr";
    t.t("🔒 Esta carpeta es ").b("local").t(". Tu archivo datos.qtr no sale de este equipo ni se sincroniza a ninguna nube.");
    aviso = {{"tipo", "local"}, {"titulo", ""}, {"texto", t.aJson()}};
  }
  o["aviso"] = std::move(aviso);
  o["ultimoBackup"] = modelo::fmtUltimoBackup(modelo::texto(app.datos(), "ultimoBackupAt"), app.reloj());
  o["soloLectura"] = app.soloLectura();
  return o;
}

}  // namespace cofrelia::ui

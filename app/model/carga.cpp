#include "app/model/carga.h"

#include <string>
#include <unordered_set>

#include "app/model/documento.h"
#include "app/model/fechas.h"
#include "app/model/saldo_legado.h"
#include "app/model/semillas.h"
#include "app/model/normalizacion.h"
#include "app/model/sin_asignar.h"
#include "app/model/texto.h"

namespace cofrelia::modelo {

namespace {

// A missing or non-list collection is skipped, and so are elements that are not objects. `f`
// receives a reference into the array, so it must not add to or remove from that same collection.
template <typename F>
void cadaObjeto(json::object& appData, std::string_view clave, F&& f) {
  json::value* v = appData.if_contains(clave);
  if (!v || !v->is_array()) return;
  for (json::value& e : v->get_array())
    if (e.is_object()) f(e.get_object());
}

// A collection that is missing or is not a list starts empty.
void siFaltaLista(json::object& o, std::string_view clave) { listaMut(o, clave); }

bool esLista(const json::object& o, std::string_view clave) {
  const json::value* v = o.if_contains(clave);
  return v && v->is_array();
}

// Empty for the purposes of the repairs: absent, null or blank text.
bool vacio(const json::object& o, std::string_view clave) {
  const json::value* v = o.if_contains(clave);
  if (!v || v->is_null()) return true;
  if (!v->is_string()) return false;
  const json::string& s = v->get_string();
  return recortar(std::string_view(s.data(), s.size())).empty();
}

// Each movement's share of the repairs, one function each, so that the load
// can apply them in one walk over ten years of movements.
void cadenaFaltante(json::object& m) {
  if (!flag(m, "recurrente") || flag(m, "cadenaId")) return;
  m["cadenaId"] = "cad-" + std::string(texto(m, "id"));
}
void categoriaFaltante(json::object& m) {
  if (vacio(m, "categoria")) m["categoria"] = "Sin asignar";
}
void mesFaltante(json::object& m, const std::string& actual) {
  if (!vacio(m, "mes")) return;
  std::string mes = mesDe(texto(m, "fecha"));
  m["mes"] = mes.empty() ? actual : mes;
}
void titularFaltante(json::object& r, const std::string& primero) {
  if (vacio(r, "titular")) r["titular"] = primero;
}

// The first element that is an object decides, even if its name is blank; "Yo" is used only when
// there is no such element.
std::string nombrePrimerTitular(const json::object& appData) {
  for (const json::value& t : lista(appData, "titulares"))
    if (t.is_object()) return std::string(texto(t.get_object(), "nombre"));
  return "Yo";
}

}  // namespace

void repararCatalogos(json::object& appData) {
  if (!esLista(appData, "categorias")) appData["categorias"] = semillaCategorias();
  if (!esLista(appData, "cuentas")) appData["cuentas"] = semillaCuentas();
  // Unlike categories and accounts, where an empty list is kept, an empty list of holders is
  // seeded too.
  if (lista(appData, "titulares").empty()) appData["titulares"] = semillaTitulares();
  siFaltaLista(appData, "monedas");
  if (json::value* m = appData.if_contains("monedas"); m && m->is_array() && !m->get_array().empty()) {
    json::array& monedas = m->get_array();
    // At least one currency must be the base. With two currencies and no mark, the first gets it;
    // marks already present are left alone, even if there are several.
    bool hayBase = false;
    for (const json::value& e : monedas)
      if (e.is_object() && flag(e.get_object(), "base")) hayBase = true;
    if (!hayBase && monedas.front().is_object()) monedas.front().get_object()["base"] = true;
  }
  for (const char* clave : {"activos", "movimientos", "deudas", "proyectos"}) siFaltaLista(appData, clave);
  if (vacio(appData, "textSize")) appData["textSize"] = "normal";
  siFaltaLista(appData, "reglasAprendidas");
  // Only a missing key is filled here: a stored null or false is kept.
  if (!appData.contains("modoFamilia")) appData["modoFamilia"] = nullptr;
  if (!appData.contains("deudasResueltas")) appData["deudasResueltas"] = false;
  listaMut(appData, "cadenasCanceladas");
  listaMut(appData, "cadenasSaltadas");
}

// Trims texts and keys at every depth of the value.
void limpiarPlantilla(json::value& v) {
  if (v.is_string()) {
    std::string_view s(v.get_string().data(), v.get_string().size());
    std::string r = recortar(s);
    // Trimming only removes characters, so equal sizes mean equal text and the assignment is
    // skipped.
    if (r.size() != s.size()) v = r;
  } else if (v.is_array()) {
    for (json::value& e : v.get_array()) limpiarPlantilla(e);
  } else if (v.is_object()) {
    json::object& o = v.get_object();
    bool clavesLimpias = true;
    for (auto& kv : o) {
      limpiarPlantilla(kv.value());
      if (recortar(kv.key()).size() != kv.key().size()) clavesLimpias = false;
    }
    if (clavesLimpias) return;
    // A key cannot be renamed in place, so the object is rebuilt, in the same order. If " total"
    // and "total" both exist they meet in one key and the later value stays.
    json::object nuevo;
    for (auto& kv : o) nuevo[recortar(kv.key())] = std::move(kv.value());
    v = std::move(nuevo);
  }
}

void repararBancos(json::object& appData) {
  listaMut(appData, "bancos");
  if (!appData.contains("privacidadLLMAceptada")) appData["privacidadLLMAceptada"] = false;
  cadaObjeto(appData, "bancos", [](json::object& b) {
    if (json::value* p = b.if_contains("plantilla"); p && flag(b, "plantilla")) limpiarPlantilla(*p);
  });
}

// One holder named "Yo" needs no reset; several holders, or a single one with another name, do.
// The mark is set in both cases, so holders added later are not reset by the next load.
bool reiniciarTitularesUnaVez(json::object& appData) {
  if (flag(appData, "migracionV063")) return false;
  const json::array& titulares = lista(appData, "titulares");
  bool reiniciar = titulares.size() > 1;
  if (!reiniciar && !titulares.empty())
    reiniciar = !titulares.front().is_object() || texto(titulares.front().get_object(), "nombre") != "Yo";
  if (reiniciar) {
    // The old names are copied before the list is replaced. Only records that carry one of them
    // become "Yo"; a name that was not on the list stays.
    std::unordered_set<std::string> nombres;
    for (const json::value& t : titulares)
      if (t.is_object()) nombres.emplace(texto(t.get_object(), "nombre"));
    auto aYo = [&](json::object& r) {
      if (const json::value* t = r.if_contains("titular"); t && t->is_string() &&
                                                           nombres.count(std::string(t->get_string())))
        r["titular"] = "Yo";
    };
    cadaObjeto(appData, "movimientos", aYo);
    cadaObjeto(appData, "deudas", aYo);
    appData["titulares"] = semillaTitulares();
    // Makes `arrancar` open the first-run guide again.
    appData["onboardingVisto"] = false;
  }
  appData["migracionV063"] = true;
  return reiniciar;
}

void asegurarSubcategorias(json::object& appData) {
  cadaObjeto(appData, "categorias", [](json::object& c) { listaMut(c, "subcategorias"); });
}

void completarPagadoResumenes(json::object& appData) {
  cadaObjeto(appData, "cuentas", [](json::object& c) {
    if (texto(c, "type") != "tarjeta") return;
    json::value* rs = c.if_contains("resumenes");
    if (!rs || !rs->is_array()) return;
    for (json::value& rv : rs->get_array()) {
      if (!rv.is_object()) continue;
      json::object& r = rv.get_object();
      // Missing amounts follow the state: a paid statement with total 1000 gets `pagado` 1000, one
      // in another state gets 0. A number already stored is kept, even 0, and the `Ext` pair is
      // filled independently.
      bool pagado = texto(r, "estado") == "pagado";
      if (const json::value* p = r.if_contains("pagado"); !p || !p->is_number())
        r["pagado"] = valorNumero(pagado ? num(r, "total") : 0);
      if (const json::value* p = r.if_contains("pagadoExt"); !p || !p->is_number())
        r["pagadoExt"] = valorNumero(pagado ? num(r, "totalExt") : 0);
    }
  });
}

bool migrarASaldosDeclarados(json::object& appData, const Reloj& reloj) {
  if (!vacio(appData, "modeloVigente")) return false;
  // Read once, so the accounts and the migration mark carry the same moment.
  std::string ahora = marcaDeTiempoISO(reloj.ahoraMs());
  std::string hoy = hoyISO(reloj);
  // Every balance is computed before any is written: the computation reads
  // the same movements for all accounts.
  if (json::value* cs = appData.if_contains("cuentas"); cs && cs->is_array())
    for (json::value& cv : cs->get_array()) {
      if (!cv.is_object()) continue;
      json::object& c = cv.get_object();
      // Cards are skipped, and an account with a declared balance keeps it.
      if (texto(c, "type") != "cuenta" || presente(c, "saldoDeclarado")) continue;
      double saldo = saldoActualCuenta(appData, c, hoy);
      c["saldoDeclarado"] = valorNumero(saldo);
      c["saldoActualizadoEn"] = ahora;
    }
  objetoMut(appData, "presupuestos");
  asegurarCategoriaSinAsignar(appData);
  // Stops this migration from running again and lets `asignarSinAsignar` act within the same load.
  appData["modeloVigente"] = "macro";
  appData["migradoDeMicroAt"] = ahora;
  return true;
}

void completarMovimientos(json::object& appData, const Reloj& reloj, VistaMovimientos* vista) {
  const bool macro = texto(appData, "modeloVigente") == "macro";
  if (macro) asegurarCategoriaSinAsignar(appData);
  const std::string actual = mesActualReal(reloj);
  const std::string primero = nombrePrimerTitular(appData);
  const VistaMovimientos::Tarjetas tarjetas = vista ? VistaMovimientos::tarjetasDe(appData) : VistaMovimientos::Tarjetas{};
  if (json::value* movs = appData.if_contains("movimientos"); movs && movs->is_array()) {
    if (vista) vista->reservar(movs->get_array().size());
    for (json::value& v : movs->get_array()) {
      if (v.is_object()) {
        json::object& m = v.get_object();
        cadenaFaltante(m);
        if (macro) categoriaFaltante(m);
        mesFaltante(m, actual);
        titularFaltante(m, primero);
        normalizarMontosMovimiento(m);
      }
      if (vista) vista->agregar(v, tarjetas);
    }
  }
  cadaObjeto(appData, "deudas", [&](json::object& d) { titularFaltante(d, primero); });
}

// `cargar` copies this value into the active month the views show, so it must be filled by then. A
// stored month is kept, however old.
void completarMesActivo(json::object& appData, const Reloj& reloj) {
  if (vacio(appData, "mesActivo")) appData["mesActivo"] = mesActualReal(reloj);
}

}  // namespace cofrelia::modelo

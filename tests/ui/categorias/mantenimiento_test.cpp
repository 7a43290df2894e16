// Category maintenance through the category form and the settings list:
// keyword and subcategory lists, rename, both delete paths, the special
// category, and categories that share a name.
#include <gtest/gtest.h>

#include "app/engines/categorias.h"
#include "app/model/documento.h"
#include "app/ui/api.h"
#include "app/ui/categorias/vm_categorias.h"
#include "app/ui/formularios/formularios.h"
#include "engines/mes_entorno.h"

namespace cofrelia::pruebas {
namespace {

// Drives the category form and the settings list against a small in-memory document, then reads
// that document back to see what changed. Most tests load this fixture, act through the form or
// the settings delete, and check categories, movements, budgets, notices and saves. Movements
// point to a category by its name while budgets are keyed by its id, so renaming and deleting
// treat the two differently. Confirmations are asked inside the delete calls, so an accepting
// answer has to be set beforehand. The text holds bare JSON members with no outer braces.
const char* const DOC = R"("categorias":[
  {"id":"sin-asignar","icon":"⚖️","name":"Sin asignar","sub":"Ajustes pendientes de reasignar","especial":true,
   "reglas":[],"subcategorias":[]},
  {"id":"comida","icon":"🛒","name":"Comida","sub":"Categoría · activa",
   "reglas":["super","supermercado","verdulería"],"subcategorias":["Súper","Verdulería","Delivery"]},
  {"id":"casa","icon":"🏠","name":"Casa","sub":"Categoría · activa","reglas":[],"subcategorias":[]}],
 "presupuestos":{"2026-03":{"comida":{"monto":1000}},"2026-04":{"comida":{"monto":2000},"casa":{"monto":500}}},
 "reglasAprendidas":[{"concepto":"COTO","tipo":"compra","categoria":"Comida","subcategoria":"Súper","usos":2}],
 "movimientos":[
  {"id":"m1","tipo":"Gasto","concepto":"Coto","monto":500,"fecha":"2026-04-02","mes":"2026-04","categoria":"Comida","subcategoria":"Súper","cuotas":1},
  {"id":"m2","tipo":"Gasto","concepto":"Feria","monto":300,"fecha":"2026-04-03","mes":"2026-04","categoria":"Comida","subcategoria":"verdulería","cuotas":1},
  {"id":"m3","tipo":"Gasto","concepto":"Kiosco","monto":80,"fecha":"2026-04-04","mes":"2026-04","categoria":"Comida","subcategoria":"Kiosco","cuotas":1},
  {"id":"m4","tipo":"Gasto","concepto":"Luz","monto":900,"fecha":"2026-04-05","mes":"2026-04","categoria":"Casa","subcategoria":"","cuotas":1}])";

class Categorias : public EntornoMotores {
 protected:
  const ui::DefinicionForm& def() { return *ui::definicionFormulario("categoria"); }
  json::object estadoDe(const std::string& id) { return ui::estadoInicialFormulario(app, def(), id, {}); }
  // An empty id submits a new category; any other id edits that record. The result's "ok" tells
  // whether the form was accepted, not whether each typed value was kept.
  json::object enviar(const json::object& st, const std::string& id = {}) {
    return ui::enviarFormulario(app, def(), id, st);
  }
  // Points into the live document, or is null when no category has the id. Look it up again after
  // adding or deleting categories, since the array may move its elements.
  const json::object* cat(std::string_view id) {
    for (const auto& v : modelo::lista(app.datos(), "categorias"))
      if (modelo::texto(v.as_object(), "id") == id) return &v.as_object();
    return nullptr;
  }
  static std::vector<std::string> textos(const json::object& o, std::string_view k) {
    std::vector<std::string> r;
    for (const auto& v : modelo::lista(o, k)) r.emplace_back(v.as_string());
    return r;
  }
  std::string campoMov(std::size_t i, std::string_view k) { return std::string(modelo::texto(mov(i), k)); }
  // Budgets nest month, then category id. Null means that either level is absent, so it does not
  // tell a missing month from a missing entry.
  const json::object* presupuesto(const std::string& mes, const std::string& id) {
    const auto* p = modelo::objeto(app.datos(), "presupuestos");
    const auto* m = p ? modelo::objeto(*p, mes) : nullptr;
    return m ? modelo::objeto(*m, id) : nullptr;
  }
};

TEST(ListasDeCategoria, SeLimpianComoEscribeElUsuario) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> entrada, esperado;
  };
  // The second case needs case folding beyond ASCII: "Súper" and "SÚPER" differ in the accented
  // letter too, and still count as one.
  const Caso casos[] = {
      {"se recortan y caen las vacías", {"  Súper ", "", "   ", "Delivery"}, {"Súper", "Delivery"}},
      {"la repetida sin mayúsculas cae y queda la primera como se escribió", {"Súper", "SÚPER", "súper"}, {"Súper"}},
      {"el orden se conserva", {"b", "a", "B"}, {"b", "a"}},
  };
  for (const auto& c : casos) EXPECT_EQ(motores::limpiarSubcats(c.entrada), c.esperado) << c.nombre;
  // Five pieces between commas: the blank one and the repeated "NETFLIX" drop out, which leaves
  // three, each spelled as first typed.
  EXPECT_EQ(motores::reglasDeTexto("Netflix, spotify , , NETFLIX,cine"),
            (std::vector<std::string>{"Netflix", "spotify", "cine"}));
  EXPECT_TRUE(motores::reglasDeTexto(" , ").empty());
}

TEST_F(Categorias, CrearGuardaElRegistroCompleto) {
  cargar(DOC);
  auto st = estadoDe("");
  st["nombre"] = "  Ocio ";
  st["regla"] = "Netflix, spotify , , NETFLIX,cine";
  st["subcategorias"] = json::array{" Streaming ", "", "streaming", "Cine"};
  ASSERT_TRUE(enviar(st).at("ok").as_bool());
  const json::object& c = modelo::lista(app.datos(), "categorias").back().as_object();
  // The id is built from the clock's milliseconds, so this equality needs the clock to read the
  // same here as when the form was sent.
  EXPECT_EQ(modelo::texto(c, "id"), "cat-" + std::to_string(reloj.ahoraMs()));
  EXPECT_EQ(modelo::texto(c, "name"), "Ocio");
  EXPECT_EQ(modelo::texto(c, "icon"), "📂");
  // The type was left as the form proposes it, and it gives the first half of this text; the
  // rename test picks "Secundaria" and sees that half change.
  EXPECT_EQ(modelo::texto(c, "sub"), "Principal · activa");
  EXPECT_EQ(textos(c, "reglas"), (std::vector<std::string>{"Netflix", "spotify", "cine"}));
  EXPECT_EQ(textos(c, "subcategorias"), (std::vector<std::string>{"Streaming", "Cine"}));
  EXPECT_EQ(modelo::texto(c, "mes"), "$0");
  EXPECT_TRUE(c.at("note").is_null());
  // Creating the category, with its cleaned lists, costs a single save.
  EXPECT_EQ(host.guardados.size(), 1u);
  EXPECT_EQ(dialogos.avisos.back(), "✓ Categoría creada y guardada");
  // A second one with the same name is allowed.
  st["nombre"] = "Ocio";
  EXPECT_TRUE(enviar(st).at("ok").as_bool());
}

TEST_F(Categorias, ElCampoDeReglasMuestraTodasYSinTocarlasQuedanIguales) {
  cargar(DOC);
  auto st = estadoDe("comida");
  // The rules share one text field, joined with a comma and a space, and submitting splits it
  // again. An untouched field must therefore give back the same three rules, or every edit would
  // damage them.
  EXPECT_EQ(st.at("regla").as_string(), "super, supermercado, verdulería");
  ASSERT_TRUE(enviar(st, "comida").at("ok").as_bool());
  EXPECT_EQ(textos(*cat("comida"), "reglas"), (std::vector<std::string>{"super", "supermercado", "verdulería"}));
  // The text replaces the whole list: "supermercado" and "verdulería" go because they are no
  // longer written, and "chino" falls as a repeat of "Chino".
  st["regla"] = "super, Chino, chino";
  ASSERT_TRUE(enviar(st, "comida").at("ok").as_bool());
  EXPECT_EQ(textos(*cat("comida"), "reglas"), (std::vector<std::string>{"super", "Chino"}));
  // An emptied field means no rules; it is not read as "unchanged".
  st["regla"] = "";
  ASSERT_TRUE(enviar(st, "comida").at("ok").as_bool());
  EXPECT_TRUE(textos(*cat("comida"), "reglas").empty());
}

TEST_F(Categorias, EditarQuitaSoloLasSubcategoriasQueElUsuarioSaco) {
  cargar(DOC);
  auto st = estadoDe("comida");
  // What was removed is the old list minus the new one: {Súper, Verdulería, Delivery} against
  // {Súper, Delivery, Mayorista} leaves Verdulería. Only movements carrying a removed entry lose
  // their subcategory.
  st["subcategorias"] = json::array{"Súper", "Delivery", "Mayorista"};
  ASSERT_TRUE(enviar(st, "comida").at("ok").as_bool());
  EXPECT_EQ(campoMov(0, "subcategoria"), "Súper");
  EXPECT_EQ(campoMov(1, "subcategoria"), "") << "Verdulería se sacó de la lista (sin importar mayúsculas)";
  EXPECT_EQ(campoMov(2, "subcategoria"), "Kiosco") << "la escribió una importación: no estaba en la lista";
  EXPECT_EQ(textos(*cat("comida"), "subcategorias"), (std::vector<std::string>{"Súper", "Delivery", "Mayorista"}));
}

TEST_F(Categorias, RenombrarMueveLosMovimientosYNoLasReglasAprendidas) {
  cargar(DOC);
  auto st = estadoDe("comida");
  st["nombre"] = "Alimentos";
  st["tipo"] = "Secundaria";
  ASSERT_TRUE(enviar(st, "comida").at("ok").as_bool());
  EXPECT_EQ(campoMov(0, "categoria"), "Alimentos");
  EXPECT_EQ(campoMov(0, "subcategoria"), "Súper");
  EXPECT_EQ(modelo::texto(*cat("comida"), "sub"), "Secundaria · activa");
  // The learned rule stores the category's name and keeps the old one, "Comida", after the rename.
  EXPECT_EQ(modelo::texto(modelo::lista(app.datos(), "reglasAprendidas")[0].as_object(), "categoria"), "Comida");
  // The budget needs no move, because its key is the id and a rename leaves that alone.
  EXPECT_NE(presupuesto("2026-04", "comida"), nullptr);
  // The form asks for a name.
  st["nombre"] = " ";
  // A name of only spaces counts as missing, and the refused form leaves the stored name as it
  // was.
  EXPECT_FALSE(enviar(st, "comida").at("ok").as_bool());
  EXPECT_EQ(modelo::texto(*cat("comida"), "name"), "Alimentos");
}

TEST_F(Categorias, LaEspecialNoCambiaDeNombreNiSeBorra) {
  cargar(DOC);
  auto st = estadoDe("sin-asignar");
  EXPECT_FALSE(ui::vistaFormulario(app, def(), st, "sin-asignar").at("eliminar").as_bool());
  st["nombre"] = "Otra cosa";
  // The submission succeeds although the new name is dropped, so "ok" alone does not prove a
  // rename.
  ASSERT_TRUE(enviar(st, "sin-asignar").at("ok").as_bool());
  EXPECT_EQ(modelo::texto(*cat("sin-asignar"), "name"), "Sin asignar");
  // Both delete paths refuse on their own, whatever the form's "eliminar" flag shows.
  EXPECT_FALSE(ui::borrarDesdeFormulario(app, def(), "sin-asignar").at("ok").as_bool());
  EXPECT_FALSE(motores::borrarCategoriaDesdeAjustes(app, "sin-asignar"));
  EXPECT_EQ(dialogos.avisos.back(), "No se puede eliminar la categoría Sin asignar");
  EXPECT_NE(cat("sin-asignar"), nullptr);
}

TEST_F(Categorias, BorrarDesdeElFormularioPreguntaYQuitaSusPresupuestos) {
  cargar(DOC);
  // No answer has been set yet, and the delete comes back as cancelled after asking once.
  EXPECT_FALSE(ui::borrarDesdeFormulario(app, def(), "comida").at("ok").as_bool());
  ASSERT_EQ(dialogos.preguntas.size(), 1u);
  EXPECT_EQ(dialogos.preguntas[0].texto,
            "¿Eliminar la categoría \"Comida\"? Tiene 3 movimientos asignados que van a quedar sin categoría.");
  EXPECT_TRUE(dialogos.preguntas[0].peligro);
  EXPECT_NE(cat("comida"), nullptr) << "cancelar no cambia nada";
  EXPECT_TRUE(host.guardados.empty());
  dialogos.responder(true);
  ASSERT_TRUE(ui::borrarDesdeFormulario(app, def(), "comida").at("ok").as_bool());
  EXPECT_EQ(cat("comida"), nullptr);
  EXPECT_EQ(campoMov(0, "categoria"), "Sin asignar");
  // Only the category name is replaced; the subcategory stays on the movement.
  EXPECT_EQ(campoMov(0, "subcategoria"), "Súper");
  // The entry goes from every month that had one, while April keeps its budget for "casa".
  EXPECT_EQ(presupuesto("2026-03", "comida"), nullptr);
  EXPECT_EQ(presupuesto("2026-04", "comida"), nullptr);
  EXPECT_NE(presupuesto("2026-04", "casa"), nullptr);
  EXPECT_EQ(dialogos.avisos.back(), "✓ Categoría \"Comida\" eliminada");
  // Still one save in total: the cancelled attempt added none.
  EXPECT_EQ(host.guardados.size(), 1u);
  // One movement: singular.
  dialogos.responder(false);
  // The result is ignored because only the wording of the question matters here.
  ui::borrarDesdeFormulario(app, def(), "casa");
  EXPECT_EQ(dialogos.preguntas.back().texto,
            "¿Eliminar la categoría \"Casa\"? Tiene 1 movimiento asignado que van a quedar sin categoría.");
}

TEST_F(Categorias, BorrarDesdeAjustesDejaSusPresupuestos) {
  cargar(DOC);
  dialogos.responder(true);
  ASSERT_TRUE(motores::borrarCategoriaDesdeAjustes(app, "comida"));
  const auto& p = dialogos.preguntas.back();
  EXPECT_EQ(p.titulo, "Eliminar categoría");
  EXPECT_EQ(p.ok, "Sí, eliminar");
  EXPECT_TRUE(p.peligro);
  EXPECT_EQ(p.texto, "La categoría \"Comida\" tiene 3 movimientos asignados. Si la borrás, esos movimientos quedarán "
                     "en \"Sin asignar\". ¿Seguís?");
  EXPECT_EQ(campoMov(1, "categoria"), "Sin asignar");
  // Unlike the form's delete, this path leaves the budget entry under the deleted id.
  EXPECT_NE(presupuesto("2026-04", "comida"), nullptr);
  EXPECT_EQ(dialogos.avisos.back(), "✓ Categoría eliminada");
  // Without movements the plain question.
  modelo::listaMut(app.datos(), "categorias").push_back(json::object{{"id", "vacia"}, {"name", "Vacía"}});
  // The record was pushed straight into the document, so app.tocar() comes before the next call
  // that reads it, as after the other direct edits in these tests.
  app.tocar();
  dialogos.responder(false);
  EXPECT_FALSE(motores::borrarCategoriaDesdeAjustes(app, "vacia"));
  EXPECT_EQ(dialogos.preguntas.back().texto, "¿Eliminar la categoría \"Vacía\"?");
}

TEST_F(Categorias, ConOtraDelMismoNombreLosMovimientosNoSeTocan) {
  cargar(DOC);
  modelo::listaMut(app.datos(), "categorias")
      .push_back(json::object{{"id", "comida2"}, {"name", "Comida"}, {"subcategorias", json::array{"Verdulería"}}});
  app.tocar();
  // Renaming one: the other still carries the movements' name.
  auto st = estadoDe("comida");
  st["nombre"] = "Súper y almacén";
  // Rename and removal go in one submission. Alone, "Comida" would pass both on to its movements;
  // with a twin of that name, m1 keeps its category and m2 its "verdulería".
  st["subcategorias"] = json::array{"Súper"};
  ASSERT_TRUE(enviar(st, "comida").at("ok").as_bool());
  EXPECT_EQ(campoMov(0, "categoria"), "Comida");
  EXPECT_EQ(campoMov(1, "subcategoria"), "verdulería");
  // Deleting the twin that kept the name: the first category was renamed, so
  // now it is the only "Comida" and the movements move.
  st = estadoDe("comida");
  st["nombre"] = "Comida";
  ASSERT_TRUE(enviar(st, "comida").at("ok").as_bool());
  dialogos.responder(true);
  ASSERT_TRUE(ui::borrarDesdeFormulario(app, def(), "comida2").at("ok").as_bool());
  // The question gives no count, although three movements say "Comida": they stay with the
  // category that remains.
  EXPECT_EQ(dialogos.preguntas.back().texto, "¿Eliminar la categoría \"Comida\"?");
  EXPECT_EQ(campoMov(0, "categoria"), "Comida");
  dialogos.responder(true);
  // With the twin gone this is the last "Comida", so deleting it does send the movements to "Sin
  // asignar".
  ASSERT_TRUE(motores::borrarCategoriaDesdeAjustes(app, "comida"));
  EXPECT_EQ(campoMov(0, "categoria"), "Sin asignar");
}

TEST_F(Categorias, ListaDeAjustes) {
  cargar(DOC);
  movs().push_back(json::object{{"id", "m5"}, {"tipo", "Ingreso"}, {"monto", 1}, {"mes", "2026-04"}, {"categoria", ""}});
  app.tocar();
  auto vm = ui::vistaCategoriasAjustes(app);
  EXPECT_EQ(vm.at("titulo").as_string(), "Tus categorías");
  // This reference, like the row taken from it below, points into vm and must not be used once vm
  // is assigned again; the later checks go through vm.
  const auto& filas = vm.at("filas").as_array();
  ASSERT_EQ(filas.size(), 3u);
  const auto& sin = filas[0].as_object();
  // An income carries no category: it is not "Sin asignar"'s.
  EXPECT_EQ(sin.at("meta").as_string(), "0 movimientos");
  EXPECT_EQ(sin.at("especial").as_string(), "especial");
  EXPECT_FALSE(sin.at("borrable").as_bool());
  EXPECT_EQ(sin.at("tipBorrar").as_string(), "No se puede eliminar la categoría Sin asignar");
  // The subcategory part appears only when there are some; the first row, with none, shows just
  // its movements.
  EXPECT_EQ(filas[1].as_object().at("meta").as_string(), "3 movimientos · 3 subcategorías");
  EXPECT_EQ(filas[1].as_object().at("tipBorrar").as_string(), "Eliminar esta categoría");
  modelo::listaMut(app.datos(), "categorias").clear();
  app.tocar();
  vm = ui::vistaCategoriasAjustes(app);
  EXPECT_TRUE(vm.at("filas").as_array().empty());
  // Searching the serialized value checks that the empty state offers the button's text without
  // fixing its structure.
  EXPECT_EQ(json::serialize(vm.at("vacio")).find("+ Nueva categoría") != std::string::npos, true);
}

TEST_F(Categorias, GastoPorCategoriaDelMesActivo) {
  cargar(DOC);
  auto c = motores::gastoPorCategoria(app, "Comida");
  // 500 + 300 + 80 from m1 to m3, including the unlisted "Kiosco"; the 900 of "Casa" stays out. No
  // month is passed, so the environment's active month has to be 2026-04.
  EXPECT_EQ(c.total, 880);
  EXPECT_EQ(c.count, 3);
}

}  // namespace
}  // namespace cofrelia::pruebas

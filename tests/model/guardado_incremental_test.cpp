// The save copies every movement nobody touched from the previous save's
// text. What reaches the disk must still be the whole document, byte for
// byte, after every kind of change; and a change that names the wrong
// movement must be caught by the check, not written stale.
#include <gtest/gtest.h>

#include "app/model/serializacion.h"
#include "model/hogar_en_disco.h"

using namespace cofrelia;
namespace json = boost::json;
namespace fs = std::filesystem;

namespace {

const char* HOGAR = R"({"version":1,"onboardingVisto":true,"modeloVigente":"macro","migracionV063":true,
  "mesActivo":"2026-04","textSize":"normal",
  "categorias":[{"id":"comida","name":"Comida","icon":"🛒"},{"id":"casa","name":"Casa","icon":"🏠"}],
  "titulares":[{"id":"m1","nombre":"Ana","color":"#5C77A8"}],
  "movimientos":[{"id":"mov-1","tipo":"Gasto","concepto":"Súper \"grande\"","monto":1500,"categoria":"Comida",
                  "titular":"Ana","mes":"2026-04","fecha":"2026-04-02"},
                 {"id":"mov-2","tipo":"Gasto","concepto":"Luz","monto":900.4,"categoria":"Casa",
                  "titular":"Ana","mes":"2026-04","fecha":"2026-04-03"},
                 {"id":"mov-3","tipo":"Ingreso","concepto":"Sueldo","monto":500000,"categoria":"Casa",
                  "titular":"Ana","mes":"2026-03","fecha":"2026-03-01"}]})";

class GuardadoIncremental : public pruebas::HogarEnDisco {
 protected:
  fs::path archivo() const { return carpeta() / "datos.qtr"; }

  void SetUp() override {
    escribirHogar(HOGAR);
    dialogos.porDefecto = true;
    ASSERT_TRUE(api.llamar("arrancar", {}).ok);
  }

  json::value llamar(std::string_view op, json::object args = {}) {
    Resultado r = api.llamar(op, args);
    EXPECT_TRUE(r.ok) << op << ": " << r.error;
    return r.valor;
  }

  std::string idEn(std::size_t pos) {
    return std::string(app.datos().at("movimientos").as_array().at(pos).as_object().at("id").as_string());
  }

  // The file holds exactly the document's full text.
  void enDisco(const char* paso) {
    EXPECT_EQ(pruebas::leerArchivo(archivo()), modelo::serializarCompacto(app.datos())) << paso;
  }
};

json::object gasto(const char* concepto, double monto, const char* fecha) {
  return {{"tipo", "Gasto"}, {"concepto", concepto}, {"monto", monto}, {"fecha", fecha}, {"categoria", "Comida"},
          {"estado", "Pagado"}, {"cuenta", ""}, {"cuotas", 1}};
}

TEST_F(GuardadoIncremental, CadaCambioDejaEnDiscoElDocumentoEntero) {
  enDisco("al cargar");
  llamar("enviarFormulario", {{"form", "movimiento"}, {"estado", gasto("Kiosco\n24 h", 1200.6, "2026-04-10")}});
  enDisco("tras crear (con un salto de línea y un monto a redondear)");

  json::object editado = gasto("Luz · abril", 950, "2026-04-03");
  editado["id"] = idEn(1);
  llamar("enviarFormulario", {{"form", "movimiento"}, {"id", idEn(1)}, {"estado", editado}});
  enDisco("tras editar el del medio");

  llamar("borrarMovimientoFila", {{"id", idEn(0)}});
  enDisco("tras borrar el primero (los demás se corren)");

  llamar("cambiarMes", {{"delta", -1}});
  enDisco("tras cambiar de mes");

  llamar("enviarFormulario", {{"form", "movimiento"}, {"estado", gasto("Café", 800, "2026-03-05")}});
  llamar("borrarMovimientoFila", {{"id", idEn(app.datos().at("movimientos").as_array().size() - 1)}});
  enDisco("tras crear y borrar el último");

  ASSERT_TRUE(app.guardar());
  enDisco("tras un guardado sin cambios");
}

// A change that edits one movement but tells another: the movement it did
// change would otherwise reach the disk as it was before.
TEST_F(GuardadoIncremental, UnCambioQueNombraOtroMovimientoSeDetecta) {
  EXPECT_DEATH(
      {
        app.datos()["movimientos"].as_array()[0].as_object()["concepto"] = "Cambiado sin avisar";
        app.datos()["movimientos"].as_array()[2].as_object()["concepto"] = "El avisado";
        app.tocar(modelo::Cambio{modelo::Cambio::Clase::movimientoEditado, 2});
        app.guardar();
      },
      "guardado anterior no coincide");
}

}  // namespace

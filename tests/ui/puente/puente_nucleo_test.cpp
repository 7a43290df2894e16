// The application thread: calls run in arrival order, a dialog blocks the
// thread until answered from elsewhere, a page that leaves cancels it.
#include "app/ui/puente/puente_nucleo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace cofrelia::ui {
namespace {

namespace json = boost::json;
using namespace std::chrono_literals;

// Events seen by the page, readable from the test thread.
class Eventos {
 public:
  // The bridge's event callback ends up here while the test thread may be inside esperar, so the
  // list only changes under the lock and each waiter is woken to search again.
  void agregar(const std::string& tipo, const json::value& datos) {
    std::lock_guard l(m_);
    lista_.push_back({tipo, datos});
    cv_.notify_all();
  }
  // The next event of type `tipo` not taken yet (fails the test after 5 s).
  json::object esperar(const std::string& tipo) {
    std::unique_lock l(m_);
    json::object r;
    // The predicate both finds and removes the event, under the same lock, so a later
    // esperar("dialogo") gets the next dialog and not this one again. Events of other types stay
    // queued, which lets a test ask for them in a different order than they came.
    bool ok = cv_.wait_for(l, 5s, [&] {
      for (auto it = lista_.begin(); it != lista_.end(); ++it)
        if (it->first == tipo) {
          // Copied out before the erase, which destroys the stored value.
          r = it->second.as_object();
          lista_.erase(it);
          return true;
        }
      return false;
    });
    // On a timeout the caller still gets an empty object, so its next at() throws instead of
    // blocking.
    EXPECT_TRUE(ok) << "no llegó el evento " << tipo;
    return r;
  }
  // Counts only what esperar has not taken, and does not wait: a zero proves something only once
  // the operation that could send the event has been answered.
  std::size_t cuantos(const std::string& tipo) {
    std::lock_guard l(m_);
    std::size_t n = 0;
    for (auto& e : lista_) n += e.first == tipo;
    return n;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::pair<std::string, json::value>> lista_;
};

// A core whose operations ask dialogs, count calls and change the revision.
class NucleoPrueba final : public Nucleo {
 public:
  explicit NucleoPrueba(Dialogos& d) : d_(d) {}
  // The dialog operations return only when the question is answered or cancelled, so the thread
  // running this call stays inside it meanwhile.
  Resultado llamar(std::string_view op, const json::object& args) override {
    if (op == "eco") return Resultado::exito(args);
    if (op == "cambiar") {
      ++revision_;
      return Resultado::exito();
    }
    if (op == "confirmar") {
      OpcionesConfirmar o;
      o.peligro = true;
      return Resultado::exito(d_.confirmar(TextoRico().t("¿Borrar ").b("<Ana>").t("?"), o));
    }
    if (op == "pedir") {
      OpcionesPedir o;
      o.monto = true;
      o.valor = "1500000";
      auto r = d_.pedir("Monto", o);
      // Cancelling becomes JSON null, which keeps it distinct from an empty text typed by the
      // user.
      return Resultado::exito(r ? json::value(*r) : json::value(nullptr));
    }
    if (op == "elegir") {
      auto r = d_.elegir("¿Cuál?", {{"a", "Opción A"}, {"b", "Opción B"}}, {});
      return Resultado::exito(r ? json::value(*r) : json::value(nullptr));
    }
    if (op == "aviso") {
      d_.aviso("Listo");
      d_.irA("monedas");
      return Resultado::exito();
    }
    return Resultado::fallo("Operación desconocida: " + std::string(op));
  }
  std::uint64_t revision() const override { return revision_; }

 private:
  Dialogos& d_;
  std::uint64_t revision_ = 0;
};

// eventos is declared before puente so that it is built first and destroyed last: the callback
// writes to it, and the bridge may still be sending while it shuts down.
struct Banco {
  Eventos eventos;
  PuenteNucleo puente{[](Dialogos& d) { return std::make_unique<NucleoPrueba>(d); },
                      [this](const std::string& t, const json::value& v) { eventos.agregar(t, v); }};

  std::future<Resultado> llamar(const std::string& op, json::object args = {}) {
    // A promise cannot be copied. Sharing it keeps the lambda copyable and the promise alive after
    // this function has returned.
    auto p = std::make_shared<std::promise<Resultado>>();
    auto f = p->get_future();
    puente.llamar(op, std::move(args), [p](Resultado r) { p->set_value(std::move(r)); });
    return f;
  }
};

// Takes the result out of the future, so it can be used once per future. The 5 s check only
// reports; get() would go on waiting after it.
json::value valorDe(std::future<Resultado>& f) {
  EXPECT_EQ(f.wait_for(5s), std::future_status::ready);
  auto r = f.get();
  EXPECT_TRUE(r.ok) << r.error;
  return r.valor;
}

TEST(PuenteNucleo, LasLlamadasSeAtiendenEnElOrdenDeLlegada) {
  Banco b;
  std::vector<int> orden;
  std::mutex m;
  std::vector<std::future<void>> hechas;
  for (int i = 0; i < 200; ++i) {
    auto p = std::make_shared<std::promise<void>>();
    hechas.push_back(p->get_future());
    b.puente.llamar("eco", {{"i", i}}, [&, p, i](Resultado r) {
      EXPECT_EQ(r.valor.at("i").as_int64(), i);
      std::lock_guard l(m);
      orden.push_back(i);
      p->set_value();
    });
  }
  // Each promise is set after its push_back, so once all are ready the vector holds 200 entries
  // and can be read without the lock. ASSERT stops the test before a short vector is indexed.
  for (auto& f : hechas) ASSERT_EQ(f.wait_for(5s), std::future_status::ready);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(orden[i], i);

  auto f = b.llamar("noExiste");
  auto r = f.get();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "Operación desconocida: noExiste");
}

TEST(PuenteNucleo, UnaConfirmacionBloqueaHastaQueOtroHiloResponde) {
  Banco b;
  // The page has to be connected before the question is asked; otherwise it would be cancelled at
  // once and no dialog event would arrive.
  b.puente.conectar();
  auto f = b.llamar("confirmar");
  auto siguiente = b.llamar("eco", {{"x", 1}});
  auto ev = b.eventos.esperar("dialogo");
  EXPECT_EQ(ev.at("clase").as_string(), "confirmar");
  // The name stays literal text with its angle brackets; bold travels as a separate flag, present
  // only on the run that has it.
  EXPECT_EQ(json::serialize(ev.at("texto")), R"([{"tramos":[{"t":"¿Borrar "},{"t":"<Ana>","b":true},{"t":"?"}]}])");
  const auto& op = ev.at("opciones").as_object();
  // The core set only peligro, so the title and both button labels checked here are the defaults.
  EXPECT_EQ(op.at("titulo").as_string(), "Confirmar");
  EXPECT_EQ(op.at("ok").as_string(), "Confirmar");
  EXPECT_EQ(op.at("cancel").as_string(), "Cancelar");
  EXPECT_TRUE(op.at("peligro").as_bool());
  // The operation waits, and so does the call queued behind it.
  EXPECT_EQ(f.wait_for(100ms), std::future_status::timeout);
  EXPECT_EQ(siguiente.wait_for(10ms), std::future_status::timeout);

  std::int64_t id = ev.at("id").as_int64();
  // Joining at once keeps the captured references valid and makes sure the answer was given before
  // the results are read.
  std::thread([&] { EXPECT_TRUE(b.puente.responder(id, true)); }).join();
  EXPECT_EQ(valorDe(f), json::value(true));
  EXPECT_EQ(valorDe(siguiente).at("x"), 1);
  // A second answer to the same question is refused.
  EXPECT_FALSE(b.puente.responder(id, false));
}

TEST(PuenteNucleo, PedirYElegirDevuelvenElTextoOCancelan) {
  Banco b;
  b.puente.conectar();
  auto f = b.llamar("pedir");
  auto ev = b.eventos.esperar("dialogo");
  EXPECT_EQ(ev.at("clase").as_string(), "pedir");
  EXPECT_EQ(ev.at("opciones").at("titulo").as_string(), "Ingresá un valor");
  EXPECT_EQ(ev.at("opciones").at("ok").as_string(), "Guardar");
  EXPECT_EQ(ev.at("opciones").at("valor").as_string(), "1500000");
  EXPECT_TRUE(ev.at("opciones").at("monto").as_bool());
  // The text comes back exactly as answered, "2.000", even with monto set: nothing on this path
  // turns it into a number.
  b.puente.responder(ev.at("id").as_int64(), "2.000");
  EXPECT_EQ(valorDe(f), json::value("2.000"));

  // Only an offered value counts as a choice.
  struct Caso {
    // "b" is one of the two offered values and comes back as is. "z" was not offered, null is a
    // cancellation and 3 is not even a string, so all three end as null.
    json::value respuesta;
    json::value esperado;
  } casos[] = {{"b", "b"}, {"z", nullptr}, {nullptr, nullptr}, {3, nullptr}};
  for (auto& c : casos) {
    auto g = b.llamar("elegir");
    auto e = b.eventos.esperar("dialogo");
    EXPECT_EQ(e.at("opciones").at("opciones").as_array().size(), 2u);
    b.puente.responder(e.at("id").as_int64(), c.respuesta);
    EXPECT_EQ(valorDe(g), c.esperado) << json::serialize(c.respuesta);
  }
}

TEST(PuenteNucleo, LaPaginaQueSeVaCancelaLoPendiente) {
  Banco b;
  b.puente.conectar();
  auto f = b.llamar("confirmar");
  auto ev = b.eventos.esperar("dialogo");
  // Leaving the page releases the blocked operation with the cancelled answer, false for a
  // confirmation, and retires the id, so a late answer is refused.
  b.puente.desconectar();
  EXPECT_EQ(valorDe(f), json::value(false));
  EXPECT_FALSE(b.puente.responder(ev.at("id").as_int64(), true));

  // With no page, a question answers cancelled at once and is never sent.
  auto g = b.llamar("pedir");
  EXPECT_EQ(valorDe(g), json::value(nullptr));
  // The first dialog was already taken by esperar, and g has been answered, so a dialog sent for
  // it would be counted here.
  EXPECT_EQ(b.eventos.cuantos("dialogo"), 0u);

  // A new page (a reload) also cancels what the earlier one left open.
  b.puente.conectar();
  auto h = b.llamar("pedir");
  b.eventos.esperar("dialogo");
  b.puente.conectar();
  EXPECT_EQ(valorDe(h), json::value(nullptr));
}

TEST(PuenteNucleo, SoloLasPreguntasInternasRechazanValoresDeLaPagina) {
  PuenteNucleo* pp = nullptr;
  Eventos eventos;
  std::promise<json::value> resultado;
  struct NucleoArchivo final : Nucleo {
    // A reference to the pointer, because the core is created by the factory handed to the
    // bridge's constructor, before pp can be assigned. It is read only inside llamar, which runs
    // after the assignment below.
    PuenteNucleo*& p;
    std::promise<json::value>& r;
    NucleoArchivo(PuenteNucleo*& p, std::promise<json::value>& r) : p(p), r(r) {}
    Resultado llamar(std::string_view, const json::object&) override {
      // The final true marks the question as internal: an answer that comes from the page is
      // refused.
      r.set_value(p->preguntar("archivo", {}, true));
      return Resultado::exito();
    }
    std::uint64_t revision() const override { return 0; }
  };
  PuenteNucleo puente([&](Dialogos&) { return std::make_unique<NucleoArchivo>(pp, resultado); },
                      [&](const std::string& t, const json::value& v) { eventos.agregar(t, v); });
  pp = &puente;
  puente.conectar();
  puente.llamar("x", {}, nullptr);
  auto id = eventos.esperar("archivo").at("id").as_int64();
  EXPECT_EQ(puente.tipoPendiente(id), "archivo");
  // By default an answer counts as coming from the page. The refusal leaves the question open,
  // which is why the next call, with the same id, still succeeds.
  EXPECT_FALSE(puente.responder(id, json::object{{"ruta", "/etc/passwd"}}));
  EXPECT_TRUE(puente.responder(id, json::object{{"ruta", "/tmp/x"}}, /*desdePagina=*/false));
  EXPECT_EQ(resultado.get_future().get().at("ruta"), "/tmp/x");
}

TEST(PuenteNucleo, AvisosNavegacionYCambioLleganComoEventos) {
  Banco b;
  // No page is connected in this test: notices, navigation and change events are delivered anyway,
  // unlike questions.
  auto f = b.llamar("aviso");
  valorDe(f);
  EXPECT_EQ(b.eventos.esperar("aviso").at("texto").as_string(), "Listo");
  EXPECT_EQ(b.eventos.esperar("irA").at("vista").as_string(), "monedas");
  EXPECT_EQ(b.eventos.cuantos("cambio"), 0u);  // nothing changed

  auto g = b.llamar("cambiar");
  valorDe(g);
  // The revision went from 0 to 1 during the call, and that difference is what produces the event.
  EXPECT_EQ(b.eventos.esperar("cambio").at("revision").as_uint64(), 1u);
}

TEST(PuenteNucleo, CerrarConUnaPreguntaAbiertaNoSeCuelga) {
  auto b = std::make_unique<Banco>();
  b->puente.conectar();
  auto f = b->llamar("confirmar");
  b->eventos.esperar("dialogo");
  auto cola = b->llamar("eco");
  // Destroys the bridge while one call is blocked in a dialog and another is queued. The futures
  // live outside the Banco, so they can still be read afterwards.
  b.reset();
  EXPECT_EQ(valorDe(f), json::value(false));
  // Would throw broken_promise if the queued callback were dropped without being called. Either
  // outcome of the call itself is accepted.
  auto r = cola.get();  // answered, not abandoned
  SUCCEED() << r.error;
}

// The core's preparation runs once on the application thread before any
// call, however early the page's first call arrives.
TEST(PuenteNucleo, LaPreparacionDeLaCargaVaAntesDeLaPrimeraLlamada) {
  struct NucleoQuePrepara final : Nucleo {
    int preparaciones = 0;
    void prepararCarga() override {
      // The pause gives the calls time to arrive while the preparation is still running.
      std::this_thread::sleep_for(50ms);
      ++preparaciones;
    }
    // Returns the counter as proof of order: 0 would mean a call overtook the preparation, and 2
    // that it ran again for the second call.
    Resultado llamar(std::string_view, const json::object&) override { return Resultado::exito(preparaciones); }
    std::uint64_t revision() const override { return 0; }
  };
  PuenteNucleo puente([](Dialogos&) { return std::make_unique<NucleoQuePrepara>(); }, nullptr);
  std::vector<std::future<Resultado>> respuestas;
  for (int i = 0; i < 2; ++i) {
    auto p = std::make_shared<std::promise<Resultado>>();
    respuestas.push_back(p->get_future());
    puente.llamar("arrancar", {}, [p](Resultado r) { p->set_value(std::move(r)); });
  }
  for (auto& f : respuestas) EXPECT_EQ(valorDe(f), json::value(1));
}

}  // namespace
}  // namespace cofrelia::ui

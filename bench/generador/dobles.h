#pragma once
// Stand-ins for the host and the page shared by the benchmarks: platforms
// without dialogs, a data file held in memory, dialogs that answer at once,
// and a loaded application on a generated household.
#include <boost/json.hpp>
#include <filesystem>
#include <memory>
#include <string>

#include "app/model/aplicacion.h"
#include "app/model/reloj.h"
#include "app/model/dialogos.h"
#include "host/comandos.h"

namespace cofrelia::generador {

namespace json = boost::json;

// No known folders, no dialogs, nothing opened.
class PlataformaNula : public host::Plataforma {
 public:
  host::CarpetaConocida carpetaDocumentos() override;
  host::CarpetaConocida carpetaConfiguracion() override;
  host::Eleccion elegirArchivo(const std::string&, const std::string&) override;
  host::Eleccion elegirCarpeta() override;
  std::string abrirUrl(const std::string&) override;
  std::string mostrarEnCarpeta(const std::filesystem::path&) override;
  std::string abrirRuta(const std::filesystem::path&) override;
};

// Known folders "Documentos" and "config" inside `raiz` (not created here);
// no dialogs, nothing opened.
class PlataformaEnCarpeta : public PlataformaNula {
 public:
  explicit PlataformaEnCarpeta(std::filesystem::path raiz);
  host::CarpetaConocida carpetaDocumentos() override;
  host::CarpetaConocida carpetaConfiguracion() override;

 private:
  std::filesystem::path raiz_;
};

// The data file held in `archivo`; every other command succeeds doing nothing.
class HostMemoria : public host::Comandos {
 public:
  explicit HostMemoria(host::Plataforma& p) : host::Comandos(p) {}
  std::string archivo;
  Resultado ejecutar(std::string_view nombre, const json::object& args) override;
  Resultado ejecutarConBytes(std::string_view nombre, const json::object& args, std::string& bytes) override {
    return ejecutarConBytesComoJson(nombre, args, bytes);
  }
};

// Confirmations answer `confirma`; questions and choices answer nothing.
class DialogosMudos : public modelo::Dialogos {
 public:
  explicit DialogosMudos(bool confirma = true) : confirma_(confirma) {}
  bool confirmar(const modelo::TextoRico&, const modelo::OpcionesConfirmar&) override;
  std::optional<std::string> pedir(const modelo::TextoRico&, const modelo::OpcionesPedir&) override;
  std::optional<std::string> elegir(const modelo::TextoRico&, const std::vector<modelo::Opcion>&,
                                    const modelo::OpcionesConfirmar&) override;
  void aviso(const std::string&) override {}
  void irA(const std::string&) override {}
  void recargar(int) override {}
  void evento(const std::string&, json::value) override {}

 private:
  bool confirma_;
};

// The generated household of 10 years with about `movimientos` movements and
// exactly `enCuotas` installment purchases (extra ones go back to a single
// payment, missing ones are made from expenses), active month `mes`, as text.
std::string documentoConCuotas(int movimientos, int enCuotas, const std::string& mes);
// The same over `anios` years.
std::string documentoConCuotas(int anios, int movimientos, int enCuotas, const std::string& mes);

// An application loaded from `archivo` through an in-memory host, with the
// clock on 15 June 2026.
struct AplicacionEnMemoria {
  PlataformaNula plataforma;
  HostMemoria host{plataforma};
  DialogosMudos dialogos;
  modelo::RelojFijo reloj{2026, 6, 15};
  std::unique_ptr<modelo::Aplicacion> app;

  explicit AplicacionEnMemoria(std::string archivo);
};

// What a user's change is: the amount of one single movement of month `mes`
// edited (alternately one more and back), told to the caches as that one
// movement's change.
class EdicionDelMes {
 public:
  EdicionDelMes(modelo::Aplicacion& app, const std::string& mes);
  void operator()(modelo::Aplicacion& app);

 private:
  std::size_t pos_ = 0;
  double montos_[2] = {0, 0};
  int vuelta_ = 0;
};

}  // namespace cofrelia::generador

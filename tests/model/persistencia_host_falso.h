#pragma once
// An in-memory host for the application tests: a data file that is a string,
// scripted failures, and a record of every command and every write.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/comandos.h"

namespace cofrelia::pruebas {

class PlataformaNula : public host::Plataforma {
 public:
  host::CarpetaConocida carpetaDocumentos() override { return {std::nullopt, "sin carpeta"}; }
  host::CarpetaConocida carpetaConfiguracion() override { return {std::nullopt, "sin carpeta"}; }
  host::Eleccion elegirArchivo(const std::string&, const std::string&) override { return {}; }
  host::Eleccion elegirCarpeta() override { return {}; }
  std::string abrirUrl(const std::string&) override { return {}; }
  std::string mostrarEnCarpeta(const std::filesystem::path&) override { return {}; }
  std::string abrirRuta(const std::filesystem::path&) override { return {}; }
};

class HostFalso : public host::Comandos {
 public:
  HostFalso() : host::Comandos(plataforma_) {}

  // The data file; nothing when there is none yet.
  std::optional<std::string> archivo;
  bool bak = false, tmp = false;  // companion copies present
  // When not empty, the command fails with this text.
  std::string errorLeer, errorGuardar, errorBytes, errorResiduos, errorRuta;
  // guardar_bytes_auto answers without a path (the user cancelled).
  bool bytesSinRuta = false;

  std::vector<std::string> llamadas;   // command names in order
  std::vector<std::string> guardados;  // every `contenido` written to the data file
  std::map<std::string, std::string> escritos;  // "subcarpeta/nombre" → bytes written

  // The folder chooser: answers in order (a cancel once they run out), the
  // arguments of each call, and the data file a changed folder turns up.
  std::deque<Resultado> carpetas;
  std::vector<json::object> argsCarpeta;
  std::optional<std::string> archivoEnCarpetaNueva;

  Resultado ejecutarConBytes(std::string_view nombre, const json::object& args, std::string& bytes) override {
    return ejecutarConBytesComoJson(nombre, args, bytes);
  }

  Resultado ejecutar(std::string_view nombre, const json::object& args) override {
    llamadas.emplace_back(nombre);
    if (nombre == "leer_datos") {
      if (!errorLeer.empty()) return Resultado::fallo(errorLeer);
      return Resultado::exito(json::string(archivo.value_or("")));
    }
    if (nombre == "guardar_datos") {
      if (!errorGuardar.empty()) return Resultado::fallo(errorGuardar);
      std::string c(args.at("contenido").as_string());
      if (archivo) bak = true;
      archivo = c;
      guardados.push_back(std::move(c));
      return Resultado::exito();
    }
    if (nombre == "guardar_bytes_auto") {
      if (!errorBytes.empty()) return Resultado::fallo(errorBytes);
      if (bytesSinRuta) return Resultado::exito(json::string());
      std::string bytes;
      for (const json::value& b : args.at("bytes").as_array()) bytes.push_back(static_cast<char>(b.as_int64()));
      std::string ruta = std::string(args.at("subcarpeta").as_string()) + "/" +
                         std::string(args.at("nombreSugerido").as_string());
      escritos[ruta] = bytes;
      return Resultado::exito(json::string("/datos/" + ruta));
    }
    if (nombre == "borrar_residuos_datos") {
      if (!errorResiduos.empty()) return Resultado::fallo(errorResiduos);
      bak = tmp = false;
      return Resultado::exito();
    }
    if (nombre == "ruta_carpeta") {
      if (!errorRuta.empty()) return Resultado::fallo(errorRuta);
      return Resultado::exito(json::string("/home/ana/Documentos/Quintarra"));
    }
    if (nombre == "elegir_y_set_carpeta") {
      argsCarpeta.push_back(args);
      if (carpetas.empty()) return Resultado::exito(json::string());
      auto r = carpetas.front();
      carpetas.pop_front();
      if (r.ok && r.valor.is_string() && archivoEnCarpetaNueva) archivo = archivoEnCarpetaNueva;
      return r;
    }
    return Resultado::fallo("comando desconocido en la prueba: " + std::string(nombre));
  }

  int cuenta(std::string_view nombre) const {
    int n = 0;
    for (const auto& l : llamadas) n += l == nombre;
    return n;
  }

 private:
  PlataformaNula plataforma_;
};

// The same host with the PDF the statement import reads: `pdf` unset, the
// user cancels the file dialog.
class HostConPdf : public HostFalso {
 public:
  std::optional<Resultado> pdf;
  Resultado ejecutar(std::string_view nombre, const json::object& args) override {
    if (nombre != "elegir_y_extraer_pdf") return HostFalso::ejecutar(nombre, args);
    llamadas.emplace_back(nombre);
    return pdf.value_or(Resultado::exito(nullptr));
  }
};

}  // namespace cofrelia::pruebas

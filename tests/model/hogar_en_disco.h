#pragma once
// A household's data file in a temporary data folder, the real host commands
// on it, the real application and the page's API table: what the program
// runs, with only the platform and the dialogs scripted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/model/aplicacion.h"
#include "app/ui/api.h"
#include "app/ui/registro.h"
#include "comun/dialogos_guion.h"
#include "comun/plataforma_guion.h"

namespace cofrelia::pruebas {

inline std::string leerArchivo(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class HogarEnDisco : public ::testing::Test {
 protected:
  DirTemporal dir;
  PlataformaGuion plataforma{dir.ruta()};
  host::Comandos host{plataforma};
  DialogosGuion dialogos;
  modelo::RelojFijo reloj{2026, 5, 21};
  modelo::Aplicacion app{host, dialogos, reloj};
  ui::Api api;

  std::filesystem::path carpeta() const { return dir.ruta() / "Documentos" / "Quintarra"; }

  // Writes `texto` as the data file and registers the API table; nothing
  // is loaded yet.
  void escribirHogar(const std::string& texto) {
    std::filesystem::create_directories(carpeta());
    std::ofstream(carpeta() / "datos.qtr", std::ios::binary) << texto;
    ui::registrarTodo(api, app);
  }
};

}  // namespace cofrelia::pruebas

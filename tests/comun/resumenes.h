#pragma once
// The statement fixtures of tests/import/resumenes, read whole.
#include <fstream>
#include <sstream>
#include <string>

namespace cofrelia::pruebas {

inline std::string leerFixture(const std::string& nombre) {
  std::ifstream f(std::string(COFRELIA_FUENTES) + "/tests/import/resumenes/" + nombre, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace cofrelia::pruebas

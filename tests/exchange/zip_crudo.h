#pragma once
// Zip packages built byte by byte, so a test can state sizes that lie, cut a
// file short or pack a bomb: the reader must survive what no writer makes.
#include <string>
#include <vector>

namespace cofrelia::pruebas {

struct EntradaZip {
  std::string nombre;
  std::string contenido;
  bool comprimir = true;
  // Uncompressed size written in the headers; -1: the true one.
  long long tamanoDeclarado = -1;
};

std::string zipCrudo(const std::vector<EntradaZip>& entradas);

// A minimal workbook package whose only sheet has the given XML.
std::string libroMinimo(const std::string& nombreHoja, const std::string& xmlHoja, const std::string& sharedStrings = {},
                        const std::string& estilos = {}, bool sistema1904 = false);

}  // namespace cofrelia::pruebas

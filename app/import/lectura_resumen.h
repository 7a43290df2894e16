#pragma once
// The import's statement reading: the classic layout's reader first (its own
// layout, proven its own way), then the general reader. A reading that does
// not verify still carries what was read and why it did not verify, so the
// preview can show it for the user to tick.
#include <string>
#include <string_view>
#include <vector>

#include "app/import/parser_resumen.h"

namespace cofrelia::importacion {

struct LecturaResumen {
  ResultadoResumen resultado;
  std::vector<ItemConsumo> cargos;  // taxes, fees, interest after the subtotal
  std::string lector;               // "clasico" or "general"
  std::string motivoTexto;          // empty when verified
  bool verificada() const {
    return resultado.validacion.confianza == "alta" &&
           resultado.consumos.size() + resultado.consumosUSD.size() + cargos.size() > 0;
  }
};

// `columnas`: the text's lines rebuilt from the characters' positions, when
// the PDF reader gave them; the general reader tries them first.
LecturaResumen leerResumen(std::string_view texto, std::string_view hoy, std::string_view columnas = {});

}  // namespace cofrelia::importacion

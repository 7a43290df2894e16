#pragma once
// The anonymiser of plan B: masks a statement's text before the user copies
// it to an outside assistant. Nine replacements run in a fixed order (e-mail,
// CUIT, card, long numbers, phones, dates, amounts, identity numbers, runs of
// capitals), each on the text the earlier ones left, each counted. Every
// pattern has bounded repetition and runs in linear time. Pure.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/model/texto_rico.h"

namespace cofrelia::importacion {

// Counter key → count, in the order the counters first occurred; only keys
// that occurred are present.
using ContadoresAnon = std::vector<std::pair<std::string, int>>;

struct ResultadoAnon {
  std::string textoAnon;
  ContadoresAnon contadores;
};

// Invalid UTF-8 in the input becomes U+FFFD, so the output is always valid.
ResultadoAnon anonimizarTexto(std::string_view texto);

struct ResumenContadores {
  int total = 0;
  std::vector<std::string> lineas;  // "{count} {wording}", highest count first
};
ResumenContadores formatearContadoresAnon(const ContadoresAnon& contadores);

// The summary box over the masked text: the warning when nothing was found,
// else "🔒 Reemplazamos {n} dato(s) sensible(s) antes de que salga del
// equipo:" with the counters joined by " · " in `detalle`.
struct ResumenAnon {
  modelo::TextoRico titulo;
  std::string detalle;
  bool vacio = false;
};
ResumenAnon resumenAnonimizado(const ContadoresAnon& contadores);

// The exempt words: a run of capitals made only of these stays.
bool palabraTecnica(std::string_view palabra);

}  // namespace cofrelia::importacion

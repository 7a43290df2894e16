#pragma once
// A page's lines rebuilt from where each character sits, for statements whose
// text layer glues columns together ("0712345678.901,23"): characters on one
// baseline form a line, and the blank space between them becomes blanks in
// proportion to its width, so columns stay apart and roughly aligned.
#include <string>
#include <vector>

namespace cofrelia::host {

// One character and its box in page units, y growing downwards.
struct CaracterPdf {
  std::string texto;  // UTF-8
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The page's lines, top to bottom, each ended by "\n". White-space
// characters are dropped: the gaps alone decide the blanks.
std::string lineasConColumnas(std::vector<CaracterPdf> caracteres);

}  // namespace cofrelia::host

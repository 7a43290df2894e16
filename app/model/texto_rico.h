#pragma once
// Dialog texts cross to the front end as structure (paragraphs, bold and
// code runs, bullet items, radio choices), never as HTML: the page builds its DOM with
// textContent, so a member named "<b>" shows exactly as typed.
#include <boost/json.hpp>
#include <string>
#include <vector>

namespace cofrelia::modelo {

struct Tramo {
  std::string texto;
  bool negrita = false;
  bool codigo = false;  // shown in code type (a failure text, a file name)
};

struct Parrafo {
  std::vector<Tramo> tramos;
  bool vineta = false;  // a bullet item; consecutive items form one list
};

class TextoRico {
 public:
  TextoRico() = default;
  // Plain text: a blank line starts a new paragraph, a single "\n" a new line
  // inside it (kept in the run; the page shows it as a line break).
  TextoRico(const std::string& plano);  // NOLINT: implicit on purpose
  TextoRico(const char* plano) : TextoRico(std::string(plano)) {}

  TextoRico& parrafo();                     // start a new paragraph
  TextoRico& item();                        // start a new bullet item
  TextoRico& t(const std::string& texto);   // plain run
  TextoRico& b(const std::string& texto);   // bold run
  TextoRico& c(const std::string& texto);   // code run

  const std::vector<Parrafo>& parrafos() const { return parrafos_; }
  // All runs joined: paragraphs by "\n\n", items by "\n" with "• " in front.
  // What tests compare against the texts quoted for each dialog.
  std::string plano() const;
  boost::json::value aJson() const;

 private:
  Parrafo& actual();
  std::vector<Parrafo> parrafos_;
};

}  // namespace cofrelia::modelo

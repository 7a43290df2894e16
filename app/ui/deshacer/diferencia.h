#pragma once
// What one change did to the saved document text, and how to take it back:
// the top-level members and the movements as they were, beside the text as
// it is now. Pure: it works on compact texts and the places of their
// movements (as the save leaves them); the journal applies a difference to
// the document tree (historial.h).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/serializacion.h"

namespace cofrelia::ui::deshacer {

using modelo::Lugar;

// A compact document text and where each of its movements lies in it.
struct Texto {
  std::string_view texto;
  const std::vector<Lugar>& lugares;
};

// One top-level member of a document text: its key as written (quotes
// included) and where its value lies.
struct MiembroTexto {
  std::string_view clave;
  Lugar valor;
};
// The top-level members in order; the movement list is jumped over through
// its places. Empty when the text is not an object.
std::vector<MiembroTexto> miembrosDe(const Texto& t);

// One movement as it was: its whole text or, when it is the same record with
// only some members changed (a rename, an edit), an object of those members
// alone, put over the movement that stands in its place.
struct Elemento {
  std::string texto;
  bool parche = false;
};

// A run of the movement list: `iguales` elements stay, then the next
// `quitar` are replaced by `poner` (patches only where the two counts match,
// element k over element k).
struct Trozo {
  std::size_t iguales = 0;
  std::size_t quitar = 0;
  std::vector<Elemento> poner;
};

// A top-level member of the side a difference leads to: its key as written
// and, unless it is the same as now, its text.
struct Miembro {
  std::string clave;
  bool igual = true;
  std::string texto;
};

// From one text to another. `miembros` empty: the top level stays as it is
// but for the movements; `trozos` empty: the movements stay.
struct Diferencia {
  std::vector<Miembro> miembros;
  std::vector<Trozo> trozos;
  bool vacia() const { return miembros.empty() && trozos.empty(); }
  std::size_t bytes() const;
};

// How the movement list went from the saved text to now, as the changes were
// told one at a time (positions of the list at that moment). Gives up past a
// few thousand separate runs; the texts are compared then.
class Guion {
 public:
  explicit Guion(std::size_t n) : piezas_{{true, 0, n}} {}
  void nuevo(std::size_t p);
  void editado(std::size_t p);
  void borrado(std::size_t p);
  bool valido() const { return valido_; }
  void invalidar() { valido_ = false; }

  // A run of the list now: elements [desde, desde + n) of the saved list, or n new ones.
  struct Pieza {
    bool original;
    std::size_t desde;
    std::size_t n;
  };
  const std::vector<Pieza>& piezas() const { return piezas_; }

 private:
  // A piece boundary at position p: the index of the piece that starts there.
  std::size_t cortar(std::size_t p);
  // Cuts so that element p stands alone: its piece's index, or nothing (the
  // script then invalid) when p is past the end.
  std::optional<std::size_t> aislar(std::size_t p);
  std::vector<Pieza> piezas_;
  bool valido_ = true;
};

// The difference that takes `ahora` back to `antes`. The member "mesActivo"
// (the month on screen, not a change) always counts as the same. With a
// valid guion the movements follow it; otherwise they are compared.
Diferencia diferencia(const Texto& antes, const Texto& ahora, const Guion* guion);

// The difference that leads back to `ahora` from what `d` makes of it.
Diferencia inversa(const Texto& ahora, const Diferencia& d);

// The text `d` makes of `ahora` (the checks compare it with the save's).
std::string aplicarTexto(const Texto& ahora, const Diferencia& d);

// How `antes` is kept beside `ahora`, the element that replaced it: a patch
// when both are objects with the same members in the same order.
Elemento elementoPara(std::string_view antes, std::string_view ahora);
// `unidad` with the members of `parche` put over its own.
std::string aplicarParche(std::string_view unidad, std::string_view parche);

// `t` with the month on screen taken from `otro`: what undoing leads to.
std::string conMesActivoDe(const Texto& t, const Texto& otro);

}  // namespace cofrelia::ui::deshacer

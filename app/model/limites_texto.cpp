/*
 * Measures and cuts UTF-8 text in code points rather than bytes. The check and the cut share one
 * scan that turns a character bound into a byte offset, so they agree on where a text stops
 * fitting; revisarLargo adds the notice for the user.
 */
#include "app/model/limites_texto.h"

#include "app/model/dialogos.h"

namespace cofrelia::modelo {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx: of "ñ" (C3 B1) only B1
// matches.
bool continuacion(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte length of the first n characters of s (all of s when shorter).
std::size_t bytesDe(std::string_view s, std::size_t n) {
  std::size_t i = 0, k = 0;
  while (i < s.size()) {
    if (!continuacion(s[i])) {
      // Stops on the first byte of character n + 1, so a cut never splits a character: "añb" with
      // n = 2 gives 3.
      if (k == n) return i;
      ++k;
    }
    ++i;
  }
  return s.size();
}

}  // namespace

std::size_t largoMaximo(ClaseTexto clase) {
  switch (clase) {
    case ClaseTexto::nombre: return 80;
    case ClaseTexto::descripcion: return 500;
    case ClaseTexto::nota: return 2000;
  }
  return 80;
}

std::size_t caracteresDe(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += !continuacion(c);
  return n;
}

bool largoAdmitido(std::string_view s, ClaseTexto clase, std::string_view guardado) {
  // Short texts never need the count: at most one character per byte.
  if (s.size() <= largoMaximo(clase)) return true;
  return bytesDe(s, largoMaximo(clase)) == s.size() || (!guardado.empty() && s == guardado);
}

std::string cortarAlLargo(std::string_view s, ClaseTexto clase, int* cortados) {
  if (s.size() <= largoMaximo(clase)) return std::string(s);
  const std::size_t fin = bytesDe(s, largoMaximo(clase));
  // Bytes may pass the bound while characters do not: a name of 50 "ñ" has 100 bytes, is kept
  // whole and counts no cut.
  if (fin < s.size() && cortados) ++*cortados;
  return std::string(s.substr(0, fin));
}

std::string avisoLargo(ClaseTexto clase) {
  switch (clase) {
    case ClaseTexto::nombre: return "⚠ El nombre es muy largo: puede tener hasta 80 caracteres";
    case ClaseTexto::descripcion: return "⚠ La descripción es muy larga: puede tener hasta 500 caracteres";
    case ClaseTexto::nota: return "⚠ La nota es muy larga: puede tener hasta 2.000 caracteres";
  }
  return {};
}

bool revisarLargo(Dialogos& dialogos, std::string_view s, ClaseTexto clase, std::string_view guardado) {
  if (largoAdmitido(s, clase, guardado)) return true;
  dialogos.aviso(avisoLargo(clase));
  return false;
}

}  // namespace cofrelia::modelo

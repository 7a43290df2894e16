#pragma once
// One length bound per kind of text a household types or imports, the same
// on every path: names (accounts, cards, categories and subcategories,
// members, assets, projects and their lines, debts, currencies) up to 80
// characters, descriptions (a movement's concepto, a statement line, an
// asset's place, a category's keywords) up to 500, notes up to 2.000.
// Operations refuse a longer text they are given; imports cut it and count.
// A text already stored longer (an older file) may be kept as it is.
#include <cstddef>
#include <string>
#include <string_view>

namespace cofrelia::modelo {

class Dialogos;

enum class ClaseTexto { nombre, descripcion, nota };

// 80, 500 or 2.000.
std::size_t largoMaximo(ClaseTexto clase);
// Characters (code points) of a UTF-8 text.
std::size_t caracteresDe(std::string_view s);
// Within the bound, or exactly the text `guardado` the record already holds.
bool largoAdmitido(std::string_view s, ClaseTexto clase, std::string_view guardado = {});
// The first largoMaximo(clase) characters of s; `cortados` counts a cut.
std::string cortarAlLargo(std::string_view s, ClaseTexto clase, int* cortados = nullptr);
// "⚠ El nombre es muy largo: puede tener hasta 80 caracteres", …
std::string avisoLargo(ClaseTexto clase);
// largoAdmitido, telling the refusal when it fails.
bool revisarLargo(Dialogos& dialogos, std::string_view s, ClaseTexto clase, std::string_view guardado = {});

}  // namespace cofrelia::modelo

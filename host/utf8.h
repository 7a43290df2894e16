#pragma once
// Boundary cleaner for text that comes from outside the process (file
// contents, file names, PDF text, workbook cells, pasted JSON): one invalid
// string inside the data document would make every later save or load fail.
#include <string>
#include <string_view>

namespace cofrelia::host {

// Valid UTF-8 copy of `texto`: every ill-formed sequence (stray continuation
// bytes, overlong forms, surrogates, code points above U+10FFFF, truncated
// sequences) becomes U+FFFD, one per maximal ill-formed subpart; NUL
// characters are removed.
std::string a_utf8_valido(std::string_view texto);

// True when `texto` is well-formed UTF-8 (NUL allowed).
bool es_utf8_valido(std::string_view texto);

}  // namespace cofrelia::host

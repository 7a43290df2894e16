#pragma once
// Small text rules shared by the PDF readers and the command.
#include <cstddef>
#include <string>
#include <string_view>

namespace cofrelia::host {

// A text is blank when it is empty or all its code points are white space
// in the Unicode sense (spaces, tabs, line breaks, no-break and other
// Unicode spaces). `texto` is UTF-8; an ill-formed byte counts as not blank.
bool textoEnBlanco(std::string_view texto);

// UTF-16LE code units (as PDFium gives them) to UTF-8; an unpaired
// surrogate becomes U+FFFD.
std::string utf16AUtf8(const unsigned short* unidades, std::size_t cuantas);

// Every "\r\n" becomes "\n".
std::string unirFinesDeLinea(std::string texto);

}  // namespace cofrelia::host

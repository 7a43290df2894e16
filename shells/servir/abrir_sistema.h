#pragma once
// The opener of loopback mode: hands an address or a path to the desktop's
// default handler (xdg-open), without a shell: the target is one argv entry.
#include <filesystem>
#include <string>

namespace cofrelia::servir {

// Empty on success, else the description of the failure.
std::string abrirConSistema(const std::string& destino);

// True for the schemes the opener accepts for addresses: http, https, mailto.
bool esquemaPermitido(const std::string& url);

}  // namespace cofrelia::servir

#pragma once
// The files the page is made of, compiled into the executable gzip-compressed
// and looked up by their path relative to the page ("index.html",
// "vendor/preact-htm.mjs", "fuentes/…", "assets/logo.svg").
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace cofrelia::recursos {

struct Recurso {
  std::string_view ruta;
  std::string_view tipo;      // content type
  const unsigned char* gzip;  // the gzip stream of the file
  std::size_t tamGzip;
  std::size_t tam;            // size once decompressed
};

std::span<const Recurso> todos();
// Exact, case-sensitive path; nullptr when absent.
const Recurso* buscar(std::string_view ruta);
// The file's bytes. Throws std::runtime_error on a damaged stream.
std::string descomprimir(const Recurso& r);

}  // namespace cofrelia::recursos

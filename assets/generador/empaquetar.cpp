// Build-time packer: reads a list of "relative path<TAB>source file" lines and
// writes one C++ source with every file gzip-compressed, its content type and
// its size, sorted by path for binary search.
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string tipoDe(const std::string& ruta) {
  static const std::map<std::string, std::string> tipos = {
      {".html", "text/html; charset=utf-8"},  {".css", "text/css; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"}, {".mjs", "text/javascript; charset=utf-8"},
      {".json", "application/json"},          {".svg", "image/svg+xml"},
      {".png", "image/png"},                  {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},               {".woff", "font/woff"},
      {".txt", "text/plain; charset=utf-8"},  {".md", "text/markdown; charset=utf-8"}};
  auto punto = ruta.rfind('.');
  if (punto != std::string::npos) {
    auto it = tipos.find(ruta.substr(punto));
    if (it != tipos.end()) return it->second;
  }
  return "application/octet-stream";
}

std::string gzip(const std::string& datos) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("zlib");
  std::string salida(deflateBound(&z, datos.size()) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.data()));
  z.avail_in = static_cast<uInt>(datos.size());
  z.next_out = reinterpret_cast<Bytef*>(salida.data());
  z.avail_out = static_cast<uInt>(salida.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("zlib");
  salida.resize(z.total_out);
  deflateEnd(&z);
  return salida;
}

std::string literal(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') r += '\\';
    r += c;
  }
  return r + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "uso: empaquetar LISTA SALIDA.cpp\n";
    return 2;
  }
  std::ifstream lista(argv[1]);
  std::map<std::string, std::string> archivos;  // sorted by relative path
  for (std::string linea; std::getline(lista, linea);) {
    auto tab = linea.find('\t');
    if (tab == std::string::npos) continue;
    const std::string prefijo = linea.substr(0, tab), fuente = linea.substr(tab + 1);
    // A source ending in "/" is a folder made at build time (the bundled
    // page): every file in it, under the prefix plus its path in the folder.
    if (!fuente.empty() && fuente.back() == '/') {
      namespace fs = std::filesystem;
      std::error_code ec;
      for (fs::recursive_directory_iterator it(fuente, ec), fin; !ec && it != fin; it.increment(ec))
        if (it->is_regular_file())
          archivos[prefijo + fs::relative(it->path(), fuente).generic_string()] = it->path().string();
      if (ec) {
        std::cerr << "empaquetar: no se pudo recorrer " << fuente << ": " << ec.message() << '\n';
        return 1;
      }
      continue;
    }
    archivos[prefijo] = fuente;
  }
  std::ostringstream out;
  out << "// Generated at build time. Do not edit.\n#include \"assets/recursos.h\"\n\n"
         "namespace cofrelia::recursos {\nnamespace {\n";
  std::vector<std::string> filas;
  int n = 0;
  for (const auto& [ruta, fuente] : archivos) {
    std::ifstream f(fuente, std::ios::binary);
    if (!f) {
      std::cerr << "empaquetar: no se pudo leer " << fuente << '\n';
      return 1;
    }
    std::string datos((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string z = gzip(datos);
    out << "const unsigned char d" << n << "[] = {";
    for (std::size_t i = 0; i < z.size(); ++i) {
      if (i % 24 == 0) out << '\n';
      out << static_cast<unsigned>(static_cast<unsigned char>(z[i])) << ',';
    }
    out << "};\n";
    std::ostringstream fila;
    fila << "    {" << literal(ruta) << ", " << literal(tipoDe(ruta)) << ", d" << n << ", " << z.size() << ", "
         << datos.size() << "},\n";
    filas.push_back(fila.str());
    ++n;
  }
  out << "}  // namespace\n\nextern const Recurso kRecursos[];\nextern const std::size_t kCantidadRecursos;\n"
      << "const Recurso kRecursos[] = {\n";
  for (const auto& f : filas) out << f;
  if (filas.empty()) out << "    {\"\", \"\", nullptr, 0, 0},\n";
  out << "};\nconst std::size_t kCantidadRecursos = " << filas.size() << ";\n\n}  // namespace cofrelia::recursos\n";
  std::ofstream(argv[2], std::ios::binary) << out.str();
  return 0;
}

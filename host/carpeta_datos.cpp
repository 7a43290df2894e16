/*
 * Works out which folder holds the data, from the configuration file first and the Documents
 * folder second, and answers either a path or an error with its kind of problem. A damaged
 * configuration wins over everything, then a chosen folder, then a configuration set aside
 * earlier, and last the default. Resolving can change the disk: it may move a damaged
 * configuration aside or create the default folder, but it does not create a chosen one. The text
 * helpers decide whether a choice is blank, whether a path lies in OneDrive and whether a message
 * means a folder problem.
 */
#include "host/carpeta_datos.h"

#include <cstdint>

#include "host/archivos.h"
#include "host/config.h"

namespace cofrelia::host {

namespace {

const std::string kSinDocumentos = "No se pudo ubicar la carpeta Documentos: ";

// The code points Unicode counts as white space. The zero width space U+200B is not among them, so
// a text made only of it counts as visible.
bool esBlanco(std::uint32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// Documents + "Quintarra", without creating it.
CarpetaDatos carpetaDefault(Plataforma& plataforma) {
  auto documentos = plataforma.carpetaDocumentos();
  if (!documentos.ruta) return {std::nullopt, kSinDocumentos + documentos.error, CarpetaDatos::Problema::otro};
  return {*documentos.ruta / kCarpetaDefault, {}};
}

}  // namespace

// Decodes UTF-8 by the lead byte and stops at the first character that is not blank. Bytes C2 A0
// give 0x02, then (0x02 << 6) | 0x20 = 0xA0, a no-break space, and the scan moves on by 2. An
// empty text answers false.
bool tieneTextoVisible(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size()) {
    const auto b0 = static_cast<std::uint8_t>(texto[i]);
    std::uint32_t c;
    std::size_t n;
    if (b0 < 0x80) {
      c = b0, n = 1;
    } else if (b0 >= 0xC0 && b0 < 0xE0) {
      c = b0 & 0x1F, n = 2;
    } else if (b0 >= 0xE0 && b0 < 0xF0) {
      c = b0 & 0x0F, n = 3;
    } else {
      c = b0 & 0x07, n = 4;
    }
    // The second bound keeps a sequence cut off at the end of the text from being read past it.
    for (std::size_t k = 1; k < n && i + k < texto.size(); ++k)
      c = (c << 6) | (static_cast<std::uint8_t>(texto[i + k]) & 0x3F);
    if (!esBlanco(c)) return true;
    i += n;
  }
  return false;
}

bool esta_en_onedrive(std::string_view ruta) {
  constexpr std::string_view clave = "onedrive";
  std::size_t i = 0;
  // With no separator left, j is the size and i becomes size + 1, which ends the loop; a trailing
  // separator only adds one empty component. "C:\OneDrive - Casa\x" matches at its second
  // component, "/home/MiOneDrive" does not, because the key must start the component.
  while (i <= ruta.size()) {
    std::size_t j = ruta.find_first_of("/\\", i);
    if (j == std::string_view::npos) j = ruta.size();
    const auto parte = ruta.substr(i, j - i);
    if (parte.size() >= clave.size()) {
      bool igual = true;
      for (std::size_t k = 0; k < clave.size() && igual; ++k) {
        char c = parte[k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        igual = c == clave[k];
      }
      if (igual) return true;
    }
    i = j + 1;
  }
  return false;
}

// Works on the message text alone, so the failures built below must keep these prefixes at their
// very start.
bool esProblemaDeCarpeta(std::string_view error) {
  return error.starts_with(kPrefijoSinCarpeta) || error.starts_with(kPrefijoConfigDanada);
}

namespace {

CarpetaDatos carpetaElegida(const std::string& texto) {
  const fs::path ruta(texto);
  std::error_code ec;
  const auto estado = fs::status(ruta, ec);
  if (estado.type() == fs::file_type::directory) return {ruta, {}};
  // A file standing where a parent folder is expected gives not_a_directory, which counts as
  // missing too.
  if (estado.type() == fs::file_type::not_found || ec == std::errc::not_a_directory)
    return {std::nullopt,
            std::string(kPrefijoSinCarpeta) + texto_ruta(ruta) + "). ¿Está conectado el disco o sincronizada la carpeta?",
            CarpetaDatos::Problema::faltante};
  return {std::nullopt,
          "No se pudo usar la carpeta elegida: " + (ec ? describir(ec) : std::string("no es una carpeta")),
          CarpetaDatos::Problema::otro};
}

// `porque` follows the prefix directly, so it is either empty or brings its own leading space.
CarpetaDatos configApartadaSinElegir(const fs::path& aparte, const std::string& porque) {
  return {std::nullopt,
          std::string(kPrefijoConfigDanada) + porque + ": la guardé aparte como " + texto_ruta(absoluta(aparte)) +
              ". Elegí la carpeta donde están tus datos.",
          CarpetaDatos::Problema::configDanada};
}

// Even when the file is moved aside successfully the answer has no path: the user must choose a
// folder first.
CarpetaDatos configDanada(const fs::path& archivo, const std::string& porque) {
  const auto aparte = apartarConfig(archivo);
  if (!aparte.error.empty())
    return {std::nullopt,
            std::string(kPrefijoConfigDanada) + " (" + porque + ") y no pude apartarla: " + aparte.error +
                ". Revisá " + texto_ruta(absoluta(archivo)) + ".",
            CarpetaDatos::Problema::configDanada};
  return configApartadaSinElegir(aparte.ruta, " (" + porque + ")");
}

}  // namespace

CarpetaDatos resolverCarpetaDatos(Plataforma& plataforma) {
  const fs::path archivo = archivoConfig(plataforma);
  const auto config = leerConfig(archivo);
  if (config.estado == ConfigLeida::Estado::danada) return configDanada(archivo, "el archivo " + config.error);
  // A blank choice falls through to the default without the set-aside check below, since the state
  // is then not ausente.
  if (config.estado == ConfigLeida::Estado::carpeta && tieneTextoVisible(config.carpeta))
    return carpetaElegida(config.carpeta);
  // A damaged configuration set aside still stands until a folder is chosen:
  // the data is most likely in the folder it named, not in the default one.
  if (config.estado == ConfigLeida::Estado::ausente)
    if (auto aparte = configApartada(archivo)) return configApartadaSinElegir(*aparte, "");
  auto porDefecto = carpetaDefault(plataforma);
  if (!porDefecto.ruta) return porDefecto;
  if (auto e = crear_carpetas(*porDefecto.ruta); !e.empty())
    return {std::nullopt, "No se pudo crear la carpeta: " + e, CarpetaDatos::Problema::otro};
  return porDefecto;
}

Resultado rutaCarpeta(Plataforma& plataforma) {
  auto carpeta = resolverCarpetaDatos(plataforma);
  if (!carpeta.ruta) return Resultado::fallo(carpeta.error);
  return Resultado::exito(json::string(texto_ruta(absoluta(*carpeta.ruta))));
}

// Describes the default folder whatever the configuration says, and creates nothing, so the path
// answered may not exist.
Resultado estadoCarpetaDefault(Plataforma& plataforma) {
  auto carpeta = carpetaDefault(plataforma);
  if (!carpeta.ruta) return Resultado::fallo(carpeta.error);
  const auto texto = texto_ruta(absoluta(*carpeta.ruta));
  return Resultado::exito(json::object{{"ruta", texto}, {"esta_en_onedrive", esta_en_onedrive(texto)}});
}

}  // namespace cofrelia::host

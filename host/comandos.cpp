/*
 * Runs the host's commands by name: a fixed table ties each name to its parameters and to a small
 * function that calls the real work. The public entry points differ only in how file bytes travel,
 * raw or as a JSON list, and all end in correr, which finds the row, takes the arguments out of
 * the JSON object, checks them and calls the body with the shared platform and session. Refused
 * arguments, unknown names and exceptions thrown by a body come back as a failed Resultado.
 */
#include "host/comandos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "host/abrir.h"
#include "host/archivos_auto.h"
#include "host/archivos_datos.h"
#include "host/carpeta_datos.h"
#include "host/dialogos_archivo.h"
#include "host/pdf_comando.h"
#include "host/utf8.h"

namespace cofrelia::host {

namespace {

enum class Clase { texto, bytes };

struct Parametro {
  std::string_view nombre;
  Clase clase;
};

// An argument taken out of the call: texts are valid UTF-8 without NUL (a
// copy is made only when the caller's text needed cleaning); bytes are raw.
struct Argumento {
  // `valor` may point into `propio`, into the JSON arguments or into the caller's byte buffer.
  // Those must outlive the command, and an Argumento must not be copied or moved once filled, or
  // its view could point at the old object's text.
  std::string propio;
  std::string_view valor;
};

using Argumentos = std::array<Argumento, 3>;
// `bytes`: where a command that reads a file puts its bytes when the caller
// takes them raw (null: in the answer, as JSON).
using Cuerpo = Resultado (*)(Plataforma&, SesionDatos&, const Argumentos&, std::string* bytes);

struct Comando {
  std::string_view nombre;
  std::array<Parametro, 3> parametros;
  // cuantos + opcionales must not exceed the 3 slots of `parametros`, since correr indexes them up
  // to that sum.
  std::size_t cuantos;  // required ones, first
  Cuerpo cuerpo;
  std::size_t opcionales = 0;  // after the required ones; absent ones stay empty
};

constexpr Parametro kContenido{"contenido", Clase::texto};
constexpr Parametro kBytes{"bytes", Clase::bytes};
constexpr Parametro kNombre{"nombreSugerido", Clase::texto};
constexpr Parametro kSubcarpeta{"subcarpeta", Clase::texto};
constexpr Parametro kRuta{"ruta", Clase::texto};
constexpr Parametro kUrl{"url", Clase::texto};
constexpr Parametro kDatosExistentes{"datosExistentes", Clase::texto};
constexpr Parametro kCopiarDatos{"copiarDatos", Clase::texto};
// Fills unused slots. Its class is the zero value, texto, so a search for a bytes parameter does
// not stop at a filler.
constexpr Parametro kNada{};

// The order of a row's parameters fixes the index its body reads. The array size must equal the
// number of rows: a missing row would leave an entry with an empty name and a null body, which an
// empty command name would match.
const std::array<Comando, 14> kComandos{{
    {"leer_datos", {}, 0, [](Plataforma& p, SesionDatos& b, const Argumentos&, std::string*) { return leerDatos(p, b); }},
    {"guardar_datos", {kContenido, kNada, kNada}, 1,
     [](Plataforma& p, SesionDatos& b, const Argumentos& a, std::string*) { return guardarDatos(p, b, a[0].valor); }},
    {"ruta_carpeta", {}, 0, [](Plataforma& p, SesionDatos&, const Argumentos&, std::string*) { return rutaCarpeta(p); }},
    {"estado_carpeta_default", {}, 0, [](Plataforma& p, SesionDatos&, const Argumentos&, std::string*) { return estadoCarpetaDefault(p); }},
    {"elegir_y_set_carpeta", {kRuta, kDatosExistentes, kCopiarDatos}, 0,
     [](Plataforma& p, SesionDatos& b, const Argumentos& a, std::string*) {
       // Absent arguments arrive as empty texts: an empty `ruta` makes the call ask the user for a
       // folder, and an empty `copiarDatos` leaves copying on.
       return elegirYSetCarpeta(p, b, a[0].valor, a[1].valor, a[2].valor);
     }, 3},
    {"guardar_bytes_auto", {kBytes, kNombre, kSubcarpeta}, 3,
     [](Plataforma& p, SesionDatos&, const Argumentos& a, std::string*) { return guardarBytesAuto(p, a[0].valor, a[1].valor, a[2].valor); }},
    {"abrir_carpeta", {kRuta, kNada, kNada}, 1,
     [](Plataforma& p, SesionDatos&, const Argumentos& a, std::string*) { return abrirCarpeta(p, a[0].valor); }},
    {"abrir_url", {kUrl, kNada, kNada}, 1, [](Plataforma& p, SesionDatos&, const Argumentos& a, std::string*) { return abrirUrl(p, a[0].valor); }},
    {"borrar_residuos_datos", {}, 0, [](Plataforma& p, SesionDatos& b, const Argumentos&, std::string*) { return borrarResiduosDatos(p, b); }},
    {"elegir_y_leer_backup", {}, 0, [](Plataforma& p, SesionDatos&, const Argumentos&, std::string*) { return elegirYLeerBackup(p); }},
    {"elegir_y_guardar_backup", {kContenido, kNombre, kNada}, 2,
     [](Plataforma& p, SesionDatos&, const Argumentos& a, std::string*) { return elegirYGuardarBackup(p, a[0].valor, a[1].valor); }},
    {"elegir_y_leer_excel", {}, 0,
     [](Plataforma& p, SesionDatos&, const Argumentos&, std::string* bytes) {
       return bytes ? elegirYLeerExcel(p, *bytes) : elegirYLeerExcel(p);
     }},
    {"elegir_y_guardar_excel", {kBytes, kNombre, kNada}, 2,
     [](Plataforma& p, SesionDatos&, const Argumentos& a, std::string*) { return elegirYGuardarExcel(p, a[0].valor, a[1].valor); }},
    {"elegir_y_extraer_pdf", {}, 0, [](Plataforma& p, SesionDatos&, const Argumentos&, std::string*) { return elegirYExtraerPdf(p); }},
}};

// Cleans the text as well as quoting it, because an unknown command name comes straight from the
// caller.
std::string cita(std::string_view t) { return "«" + a_utf8_valido(t) + "»"; }

// One byte from a JSON number: integers 0 to 255 (an integral floating value
// such as 7.0 counts as 7).
std::optional<unsigned char> byteDe(const json::value& v) {
  // The range is checked before the cast, which would otherwise turn 256 into 0.
  if (v.is_int64()) {
    const auto n = v.get_int64();
    if (n >= 0 && n <= 255) return static_cast<unsigned char>(n);
  } else if (v.is_uint64()) {
    const auto n = v.get_uint64();
    if (n <= 255) return static_cast<unsigned char>(n);
  } else if (v.is_double()) {
    const double d = v.get_double();
    // NaN fails the comparisons and 7.5 fails the floor test, so the cast only sees whole numbers
    // in range.
    if (d >= 0 && d <= 255 && std::floor(d) == d) return static_cast<unsigned char>(d);
  }
  return std::nullopt;
}

// Takes one argument out of `args`; answers the refusal text, or empty.
std::string extraer(const Comando& c, const Parametro& p, const json::object& args, Argumento& destino) {
  const auto* v = args.if_contains(p.nombre);
  const std::string quien = "del comando " + cita(c.nombre);
  if (!v) return "Falta el argumento " + cita(p.nombre) + " " + quien;
  if (p.clase == Clase::texto) {
    if (!v->is_string()) return "El argumento " + cita(p.nombre) + " " + quien + " debe ser un texto";
    const std::string_view s = v->get_string();
    // NUL is valid UTF-8, so it needs its own test.
    if (es_utf8_valido(s) && s.find('\0') == std::string_view::npos) {
      destino.valor = s;
    } else {
      destino.propio = a_utf8_valido(s);
      destino.valor = destino.propio;
    }
    return {};
  }
  const std::string debe = "El argumento " + cita(p.nombre) + " " + quien +
                           " debe ser una lista de números enteros de 0 a 255";
  if (!v->is_array()) return debe;
  const auto& a = v->get_array();
  // Sized once and then filled by index; the view is taken only after the last write. A refusal
  // midway leaves `propio` partly filled, which does no harm because correr then gives up the
  // call.
  destino.propio.resize(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto b = byteDe(a[i]);
    // Positions are told from 1: for [7, 8, 300] the message names element 3 and the value 300.
    if (!b) return debe + " (el elemento " + std::to_string(i + 1) + " es " + json::serialize(a[i]) + ")";
    destino.propio[i] = static_cast<char>(*b);
  }
  destino.valor = destino.propio;
  return {};
}

}  // namespace

Resultado Comandos::ejecutar(std::string_view nombre, const json::object& args) { return correr(nombre, args, nullptr); }

// `bytes` works both ways: a command with a bytes parameter reads it, elegir_y_leer_excel receives
// it to fill, and the rest ignore it.
Resultado Comandos::ejecutarConBytes(std::string_view nombre, const json::object& args, std::string& bytes) {
  return correr(nombre, args, &bytes);
}

// Offers the same exchange of raw bytes as ejecutarConBytes, but takes the JSON route inside: the
// buffer becomes a list on the way in, and the list of a spreadsheet that was read becomes the
// buffer on the way out. An unknown name leaves `c` null and gets its failure from ejecutar.
Resultado Comandos::ejecutarConBytesComoJson(std::string_view nombre, const json::object& args, std::string& bytes) {
  const Comando* c = nullptr;
  for (const auto& k : kComandos)
    if (k.nombre == nombre) c = &k;
  const bool llevaBytes = c && std::any_of(c->parametros.begin(), c->parametros.end(),
                                           [](const Parametro& p) { return p.clase == Clase::bytes; });
  if (llevaBytes) {
    json::object conLista = args;
    // Works on a copy of the arguments and replaces any "bytes" already there. The key must match
    // the name in kBytes.
    conLista["bytes"] = bytesAJson(bytes);
    return ejecutar(nombre, conLista);
  }
  Resultado r = ejecutar(nombre, args);
  if (nombre != "elegir_y_leer_excel") return r;
  // Cleared before the result is looked at, so a failure or an answer that is not an object leaves
  // no old bytes behind.
  bytes.clear();
  if (!r.ok || !r.valor.is_object()) return r;
  json::object& o = r.valor.get_object();
  if (const auto* lista = o.if_contains("bytes"); lista && lista->is_array()) {
    bytes.reserve(lista->get_array().size());
    for (const auto& x : lista->get_array()) {
      const auto b = byteDe(x);
      // A list with anything but bytes is no file: nothing, as the reader then refuses it.
      if (!b) {
        bytes.clear();
        break;
      }
      bytes.push_back(static_cast<char>(*b));
    }
  }
  // The list is dropped even when it was refused; `lista` pointed into it and must not be used
  // after this.
  o.erase("bytes");
  return r;
}

Resultado Comandos::correr(std::string_view nombre, const json::object& args, std::string* bytes) {
  for (const auto& c : kComandos) {
    if (c.nombre != nombre) continue;
    Argumentos valores;
    for (std::size_t i = 0; i < c.cuantos + c.opcionales; ++i) {
      const Parametro& p = c.parametros[i];
      // Raw bytes from the caller stand for the JSON list.
      if (bytes && p.clase == Clase::bytes) {
        // A view of the caller's buffer, without a copy or a look at `args`. No row both takes
        // bytes and writes the buffer, so a body does not overwrite its own input.
        valores[i].valor = *bytes;
        continue;
      }
      // Only an optional argument may be missing; one that is present with the wrong type, null
      // included, is still refused.
      if (i >= c.cuantos && !args.contains(p.nombre)) continue;
      if (auto e = extraer(c, p, args, valores[i]); !e.empty()) return Resultado::fallo(e);
    }
    // A failing command never stops the host, not even on an exception.
    try {
      // `valores` lives until the body returns, which keeps the views passed to it valid.
      return c.cuerpo(plataforma_, sesion_, valores, bytes);
    } catch (const std::exception& e) {
      return Resultado::fallo("Falló el comando " + cita(nombre) + ": " + a_utf8_valido(e.what()));
    } catch (...) {
      return Resultado::fallo("Falló el comando " + cita(nombre) + ": error desconocido");
    }
  }
  return Resultado::fallo("Comando desconocido: " + cita(nombre));
}

}  // namespace cofrelia::host

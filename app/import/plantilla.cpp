/*
 * Turns an assistant's pasted answer into a template object or a refusal message, and finds or
 * creates the bank record that belongs to a card. revisarPlantillaPegada drives the first job: it
 * bounds the size, has parseJsonLLM recover an object, trims it, and then runs its checks until
 * one refuses. The repairs go from mild to drastic, and each works on the output of the one
 * before, so their order matters. The second job works on the "bancos" list of the document passed
 * in and hands out pointers into it. Putting the template into a record and saving are left to the
 * caller.
 */
#include "app/import/plantilla.h"

#include <random>

#include "app/import/lector_plantilla.h"
#include "app/model/documento.h"
#include "app/model/texto.h"
#include "host/utf8.h"

namespace cofrelia::importacion {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "año", four bytes long,
// gives 3. Limits given in characters therefore treat accented text like plain text.
std::size_t caracteres(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

bool esBlancoJson(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool esHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Only `s` is folded, so `p` must be given in lower case. `i` may equal the size but not pass it,
// or the unsigned subtraction would wrap.
bool empiezaSinCaso(std::string_view s, std::size_t i, std::string_view p) {
  if (s.size() - i < p.size()) return false;
  for (std::size_t k = 0; k < p.size(); ++k) {
    char c = s[i + k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != p[k]) return false;
  }
  return true;
}

// Drops each run of three backticks with the language tag glued to it, wherever it stands:
// "```JSON\n{}\n```" becomes "\n{}\n". Text between fences is kept.
std::string sinCercos(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s.compare(i, 3, "```") == 0) {
      i += 3;
      // "json" is tried before "js": the other way round, "```json" would lose only "js" and leave
      // "on" in the text.
      for (std::string_view l : {"javascript", "json", "js"})
        if (empiezaSinCaso(s, i, l)) {
          i += l.size();
          break;
        }
      continue;
    }
    r.push_back(s[i++]);
  }
  return r;
}

// The search resumes after the inserted text, so a replacement that contains `de` cannot loop.
// `de` must not be empty, since an empty pattern matches at every position.
void reemplazar(std::string& s, std::string_view de, std::string_view a) {
  for (std::size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + a.size())) s.replace(p, de.size(), a);
}

// This also changes curly quotes that are part of a text's content, which could end a string
// early. That is why it runs only after the untouched answer has failed to parse.
std::string comillasRectas(std::string s) {
  for (std::string_view q : {"\u201C", "\u201D", "\u201E", "\u201F"}) reemplazar(s, q, "\"");
  for (std::string_view q : {"\u2018", "\u2019", "\u201A", "\u201B"}) reemplazar(s, q, "'");
  return s;
}

// Backslashes read in pairs: a valid escape stays whole ("\\d" stays, "\u"
// needs four hex digits); any other backslash is doubled.
std::string escapesReparados(std::string_view s) {
  std::string r;
  r.reserve(s.size() + 16);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      r.push_back(s[i]);
      continue;
    }
    char n = i + 1 < s.size() ? s[i + 1] : '\0';
    // Both characters are consumed together. Otherwise the second backslash of an escaped pair
    // would be read as the start of a new escape and doubled.
    if (n != '\0' && std::string_view("\"\\/bfnrt").find(n) != std::string_view::npos) {
      r.append(s.substr(i, 2));
      ++i;
    } else if (n == 'u' && i + 5 < s.size() && esHex(s[i + 2]) && esHex(s[i + 3]) && esHex(s[i + 4]) &&
               esHex(s[i + 5])) {
      r.append(s.substr(i, 6));
      i += 5;
    } else {
      // Only the backslash is consumed: for "\d" this writes two backslashes and the next turn
      // copies the "d", so a pasted regular expression keeps its meaning once parsed.
      r.append("\\\\");
    }
  }
  return r;
}

// Commas before "}" or "]" outside strings: a string's own text is data.
std::string sinComasFinales(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  bool enTexto = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (enTexto) {
      r.push_back(c);
      // The character after a backslash is copied unexamined, so an escaped quote does not end the
      // string.
      if (c == '\\' && i + 1 < s.size()) r.push_back(s[++i]);
      else if (c == '"') enTexto = false;
      continue;
    }
    if (c == '"') enTexto = true;
    if (c == ',') {
      // Looks past blanks for the closing bracket: "[1, 2, ]" becomes "[1, 2 ]". Only the comma
      // goes; the blanks are copied on later turns.
      std::size_t j = i + 1;
      while (j < s.size() && esBlancoJson(s[j])) ++j;
      if (j < s.size() && (s[j] == '}' || s[j] == ']')) continue;
    }
    r.push_back(c);
  }
  return r;
}

// Removes byte order marks and raw control bytes, NUL included. Tab, line feed and carriage return
// stay because JSON accepts them as blanks between tokens.
std::string sinControles(std::string s) {
  reemplazar(s, "\uFEFF", "");
  std::string r;
  r.reserve(s.size());
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
    r.push_back(c);
  }
  return r;
}

bool textosLimpios(const json::value& v) {
  auto limpio = [](const json::string& s) { return std::string_view(s.data(), s.size()).find('\0') == std::string_view::npos; };
  if (v.is_string()) return limpio(v.get_string());
  if (v.is_array()) {
    for (const auto& e : v.get_array())
      if (!textosLimpios(e)) return false;
  } else if (v.is_object()) {
    for (const auto& kv : v.get_object())
      if (kv.key().find('\0') != std::string_view::npos || !textosLimpios(kv.value())) return false;
  }
  return true;
}

// One strict parse, with no repair of its own. Errors come back through `ec` rather than as
// exceptions, and a valid array, number or text counts as a failure too, because a template must
// be an object.
std::optional<json::object> intentar(std::string_view s) {
  json::parse_options op;
  op.max_depth = kMaxAnidamientoPlantilla;
  std::error_code ec;
  json::value v = json::parse(s, ec, {}, op);
  if (ec || !v.is_object() || !textosLimpios(v)) return std::nullopt;
  return std::move(v.get_object());
}

modelo::TextoRico mensajeFormato() {
  modelo::TextoRico t;
  t.t("La respuesta del asistente no tiene formato válido. Copiá toda la respuesta (debe empezar con ")
      .b("{")
      .t(" y terminar con ")
      .b("}")
      .t(") y pegala de nuevo. Si sigue fallando, pedile al asistente \"devolvelo solo en JSON, sin texto antes ni "
         "después\".");
  return t;
}

// Used when required keys are missing and the answer hints that the assistant had no statement to
// work on; the steps send the user back to copying instructions and masked text together.
modelo::TextoRico mensajeVacia() {
  modelo::TextoRico t;
  t.parrafo()
      .b("Parece que el asistente no recibió tu resumen")
      .t(" — la plantilla vino vacía. Esto pasa cuando se copian solo las instrucciones, sin el texto anonimizado.");
  t.parrafo()
      .t("Hacelo así:\n1. En el ")
      .b("Paso 1")
      .t(", tocá \"🔒 Elegir PDF y anonimizar\".\n2. En el ")
      .b("Paso 2")
      .t(", usá el botón grande ")
      .b("\"📋 Copiar todo para la IA\"")
      .t(" (recién ahí se habilita): copia las instrucciones ")
      .b("y")
      .t(" tu resumen juntos.\n3. Pegalo en la IA en ")
      .b("un solo mensaje")
      .t(" y traé la respuesta nueva.");
  return t;
}

const json::value* miembro(const json::object& o, std::string_view clave) { return o.if_contains(clave); }

// The first list the reader uses that is too long or holds a text too long.
std::optional<std::string> listaExcedida(const json::object& p) {
  // Without a schema there is nothing to measure; the missing key is reported later by
  // revisarPlantillaPegada, so this returns no excess.
  const json::value* esquema = miembro(p, "transaction_table_schema");
  if (!esquema || !esquema->is_object()) return std::nullopt;
  for (std::string_view clave : {"table_title_examples", "date_column_patterns", "negative_amount_patterns"}) {
    const json::value* l = miembro(esquema->get_object(), clave);
    if (!l || !l->is_array()) continue;
    // The bounds are inclusive: 200 elements pass and 201 are refused. Elements that are not texts
    // count towards the length but are not measured themselves.
    if (l->get_array().size() > kMaxElementosLista) return std::string(clave);
    for (const auto& e : l->get_array())
      if (e.is_string() &&
          caracteres(std::string_view(e.get_string().data(), e.get_string().size())) > kMaxCaracteresTexto)
        return std::string(clave);
  }
  return std::nullopt;
}

}  // namespace

std::optional<json::object> parseJsonLLM(std::string_view raw) {
  if (raw.size() > kMaxRespuestaPlantilla) return std::nullopt;
  // The parser rejects invalid UTF-8, so the encoding is dealt with before the first attempt.
  std::string s = modelo::recortar(host::a_utf8_valido(raw));
  if (s.empty()) return std::nullopt;
  s = modelo::recortar(sinCercos(s));
  // Cuts away prose around the object: "Acá va: {...} ¡Listo!" keeps what lies from the first "{"
  // to the last "}". Without such a pair the text goes on whole and the parse decides.
  std::size_t a = s.find('{'), b = s.rfind('}');
  if (a != std::string::npos && b != std::string::npos && a < b) s = s.substr(a, b - a + 1);

  // An answer that is already valid returns here unaltered. Each later attempt keeps the earlier
  // repairs, so an answer with both curly quotes and a trailing comma succeeds at the fourth one.
  if (auto o = intentar(s)) return o;
  s = comillasRectas(std::move(s));
  if (auto o = intentar(s)) return o;
  s = escapesReparados(s);
  if (auto o = intentar(s)) return o;
  s = sinComasFinales(s);
  if (auto o = intentar(s)) return o;
  s = sinControles(std::move(s));
  return intentar(s);
}

// The same trimming the load gives every stored template.
void trimearTodo(json::value& v) {
  if (v.is_string()) {
    std::string_view s(v.get_string().data(), v.get_string().size());
    std::string r = modelo::recortar(s);
    // Trimming can only shorten a text, so equal sizes mean nothing changed and the assignment is
    // skipped.
    if (r.size() != s.size()) v = r;
  } else if (v.is_array()) {
    for (json::value& e : v.get_array()) trimearTodo(e);
  } else if (v.is_object()) {
    // Keys cannot be edited in place, so the object is rebuilt. If two keys become equal once
    // trimmed, such as " a" and "a", the later value wins.
    json::object nuevo;
    for (auto& kv : v.get_object()) {
      trimearTodo(kv.value());
      nuevo[modelo::recortar(kv.key())] = std::move(kv.value());
    }
    v = std::move(nuevo);
  }
}

// A missing type, or one that is not a text, counts as "not an account", so templates without the
// field are not refused for it.
bool plantillaDeCuenta(const json::value& plantilla) {
  if (!plantilla.is_object()) return false;
  const json::value* t = plantilla.get_object().if_contains("document_template_type");
  if (!t || !t->is_string()) return false;
  return modelo::minusculas(modelo::recortar(std::string_view(t->get_string().data(), t->get_string().size()))) ==
         "bank_account_statement";
}

RevisionPlantilla revisarPlantillaPegada(std::string_view respuesta) {
  RevisionPlantilla r;
  // An answer made of blanks gets the "nothing pasted" message rather than the format one.
  if (modelo::recortar(respuesta).empty()) {
    r.error = "Falta pegar la plantilla acá.";
    return r;
  }
  if (respuesta.size() > kMaxRespuestaPlantilla) {
    r.error =
        "La respuesta es demasiado larga para ser una plantilla (más de 256 KB). Pegá solo el JSON que te devolvió "
        "el asistente.";
    return r;
  }
  auto leida = parseJsonLLM(respuesta);
  if (!leida) {
    r.error = mensajeFormato();
    return r;
  }
  json::value v = std::move(*leida);
  // Trimming comes before the checks so that a key such as "transaction_table_schema " is still
  // found. It also replaces the object inside `v`, so the reference `p` must be taken afterwards.
  trimearTodo(v);
  json::object& p = v.get_object();

  if (auto clave = listaExcedida(p)) {
    r.error = "La plantilla tiene listas o textos demasiado largos (\"" + *clave +
              "\"). Pedile al asistente que la regenere siguiendo el formato del prompt.";
    return r;
  }

  // Missing parts are collected rather than returned one at a time, so a single message can list
  // them all. Without the schema its inner keys are not reported separately.
  std::vector<std::string> faltas;
  const json::value* esquema = miembro(p, "transaction_table_schema");
  if (!esquema || !esquema->is_object()) {
    faltas.emplace_back("Falta \"transaction_table_schema\" en la plantilla.");
  } else {
    if (textosDeLista(v, "date_column_patterns").empty())
      faltas.emplace_back("Faltan patrones de fechas (\"date_column_patterns\").");
    const json::value* montos = miembro(esquema->get_object(), "amount_column_patterns");
    if (!montos || !montos->is_array() || montos->get_array().empty())
      faltas.emplace_back("Faltan patrones de montos (\"amount_column_patterns\").");
  }
  if (!faltas.empty()) {
    std::string dificultades;
    if (const json::value* d = miembro(p, "parsing_difficulties"); d && d->is_array())
      for (const auto& e : d->get_array())
        if (e.is_string()) dificultades += std::string(e.get_string().data(), e.get_string().size()) + " ";
    dificultades = modelo::minusculas(dificultades);
    // Low confidence alone refuses nothing: it is looked at only when something required is
    // missing, and then picks which message the user sees.
    bool vacia = false;
    if (const json::value* c = miembro(p, "confidence_level"); c && c->is_string() && c->get_string() == "low")
      vacia = true;
    // The clues are fragments matched in lower-cased text. "no se recibi" stops before the accent,
    // so it fits both "no se recibió" and "no se recibieron".
    for (std::string_view pista : {"no se recibi", "no fue posible", "sin contenido", "sin texto", "no text", "empty"})
      vacia = vacia || dificultades.find(pista) != std::string::npos;
    if (vacia) {
      r.error = mensajeVacia();
    } else {
      modelo::TextoRico t;
      t.parrafo().t("La plantilla está incompleta:");
      for (const auto& f : faltas) t.item().t(f);
      t.parrafo().t("Pedile al asistente que la regenere siguiendo el formato del prompt.");
      r.error = t;
    }
    return r;
  }
  // Comes last, so an account template that is also incomplete is reported as incomplete. It must
  // run before `p` is moved out, because `p` is the content of `v`.
  if (plantillaDeCuenta(v)) {
    r.error =
        "Esta plantilla es de un extracto de cuenta bancaria. Cofrelia solo importa resúmenes de tarjeta de crédito: "
        "pedile al asistente la del resumen de tu tarjeta.";
    return r;
  }
  r.plantilla = std::move(p);
  return r;
}

// Bounds 0 and 35 are both included, matching the 36 digits. The random tail separates ids made in
// the same millisecond, with 36^4 = 1,679,616 possibilities; the existing ids are not consulted.
std::string nuevoIdBanco(std::int64_t ahoraMs) {
  static constexpr char d[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device rd;
  std::uniform_int_distribution<int> dist(0, 35);
  std::string cola;
  for (int i = 0; i < 4; ++i) cola.push_back(d[dist(rd)]);
  return "bnc-" + std::to_string(ahoraMs) + "-" + cola;
}

// An empty id finds nothing, even if some record has an empty id. The pointer leads into the list
// and may dangle once records are added or removed.
json::object* bancoPorId(json::object& appData, std::string_view id) {
  for (auto& b : modelo::listaMut(appData, "bancos"))
    if (b.is_object() && modelo::texto(b.get_object(), "id") == id && !id.empty()) return &b.get_object();
  return nullptr;
}

std::string nombreBancoLibre(const json::object& appData, std::string_view nombre) {
  auto tomado = [&](const std::string& n) {
    std::string k = modelo::minusculas(modelo::recortar(n));
    for (const auto& b : modelo::lista(appData, "bancos"))
      if (b.is_object() && modelo::minusculas(modelo::recortar(modelo::texto(b.get_object(), "nombre"))) == k)
        return true;
    return false;
  };
  std::string base(nombre);
  if (!tomado(base)) return base;
  // Ends because the list is finite. With "Visa" and "VISA (2)" taken, "Visa" becomes "Visa (3)".
  for (int i = 2;; ++i) {
    std::string n = base + " (" + std::to_string(i) + ")";
    if (!tomado(n)) return n;
  }
}

// Ownership is read from each record's "tarjetasIds", and the first record listing the card wins.
// A card without an id gets no record, even with `crear`, since nothing could link the two.
json::object* _bancoDeTarjeta(json::object& appData, const json::object& tarjeta, bool crear, std::int64_t ahoraMs,
                              std::string_view hoy) {
  std::string_view id = modelo::texto(tarjeta, "id");
  if (id.empty()) return nullptr;
  for (auto& b : modelo::listaMut(appData, "bancos")) {
    if (!b.is_object()) continue;
    for (const auto& t : modelo::lista(b.get_object(), "tarjetasIds"))
      if (t.is_string() && t.get_string() == id) return &b.get_object();
  }
  if (!crear) return nullptr;
  // The template starts as null, so a record can exist before any template has been accepted for
  // it.
  json::object b{{"id", nuevoIdBanco(ahoraMs)},
                 {"nombre", nombreBancoLibre(appData, modelo::texto(tarjeta, "name"))},
                 {"pais", ""},
                 {"icon", "💳"},
                 {"tarjetasIds", json::array{json::string(id)}},
                 {"plantilla", nullptr},
                 {"creado", hoy}};
  auto& lista = modelo::listaMut(appData, "bancos");
  lista.push_back(std::move(b));
  // Points at the element inside the array, not at the local `b`, which has been moved from. A
  // later append may relocate it.
  return &lista.back().get_object();
}

}  // namespace cofrelia::importacion

#pragma once
// Typed reading of the data document. The document stays a JSON tree so that
// fields this version does not know survive a load and a save; these helpers
// read it with the house defaults (absent number → 0, absent list → empty,
// absent flag → false, absent `cuotas` → 1) and never rebuild records.
#include <boost/json.hpp>
#include <optional>
#include <string_view>

namespace cofrelia::modelo {

namespace json = boost::json;

// A number field; 0 when absent or not a number.
double num(const json::object& o, std::string_view clave);
// A text field; empty when absent or not a text. Valid while `o` lives.
std::string_view texto(const json::object& o, std::string_view clave);
// A list field; an empty list when absent or not a list.
const json::array& lista(const json::object& o, std::string_view clave);
// A flag field, read as the page always read it: false when absent, null,
// false, 0 or empty text.
bool flag(const json::object& o, std::string_view clave);
// The most installments a movement holds: a larger stored count reads as this.
inline constexpr int CUOTAS_MAXIMAS = 1'000'000;
// Number of installments of a movement: a whole number ≥ 1 (1 when absent).
int cuotas(const json::object& mov);
// A typed installment count (number or text, blanks around allowed): a whole
// number in 1..CUOTAS_MAXIMAS; nothing for anything else.
std::optional<int> cuotasTipeadas(const json::value& v);
// The same readings of a value already found (null when the field is
// absent): for walks that visit a record's fields once instead of looking
// each one up by name.
double numDe(const json::value* v);
std::string_view textoDe(const json::value* v);
bool flagDe(const json::value* v);
int cuotasDe(const json::value* v);
// An object field, or nullptr.
const json::object* objeto(const json::object& o, std::string_view clave);
// Present and not null.
bool presente(const json::object& o, std::string_view clave);
// A text field that has something besides blanks.
bool conTexto(const json::object& o, std::string_view clave);

// Writable access: the list (or object) under `clave`, replacing a missing
// value or one of another kind by an empty one.
json::array& listaMut(json::object& o, std::string_view clave);
json::object& objetoMut(json::object& o, std::string_view clave);

// The JSON value for an amount: whole numbers as integers (so the file keeps
// "1500", not "1500.0"), others as doubles; −0 becomes 0.
json::value valorNumero(double x);

// What a stored value is worth as a number, as the page's Number() read it:
// numbers as they are, numeric texts parsed (blank text is 0), true 1,
// false and null 0; anything else (lists, objects, other texts) is not a
// number and gives 0.
double aNumero(const json::value& v);

}  // namespace cofrelia::modelo

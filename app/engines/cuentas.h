#pragma once
// Accounts and cards: lookups, and the create, edit and delete operations of
// the account form. Names are unique among accounts and cards, compared
// trimmed and without case (Unicode-aware); movements and debts refer to
// accounts by name, so a rename is carried to them.
#include <boost/json.hpp>
#include <string>
#include <string_view>

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::motores {

namespace json = boost::json;

// The record of `cuentas` with that id (account or card), or null.
const json::object* cuentaPorId(const json::object& datos, std::string_view id);
json::object* cuentaPorIdMut(json::object& datos, std::string_view id);
// The account of type "cuenta" with exactly that name, or null.
const json::object* cuentaPorNombre(const json::object& datos, std::string_view nombre);
// The card with that id, or null.
json::object* tarjetaPorIdMut(json::object& datos, std::string_view id);
// The first member's name, "Yo" when there is none.
std::string titularPorDefecto(const json::object& datos);

// The account form's state.
struct FormCuenta {
  std::string tipo;  // "Cuenta", "Tarjeta", "Efectivo"
  std::string nombre, banco, titular, cierre, venc, saldo, moneda;
  std::string usoCuenta;  // "Operativa", "Ahorro"
};
// The form state to edit a stored account or card.
FormCuenta hidratarFormCuenta(const json::object& datos, const json::object& cuenta);

// Each tells the user what happened; true when the document changed and was
// saved (the form closes only then). The new id goes to `idNuevo`.
bool crearCuenta(modelo::Aplicacion& app, const FormCuenta& form, std::string* idNuevo = nullptr);
bool editarCuenta(modelo::Aplicacion& app, std::string_view id, const FormCuenta& form);
bool borrarCuenta(modelo::Aplicacion& app, std::string_view id);

// Whether another account or card (not `salvoId`) already has this name,
// compared trimmed and without case.
bool nombreCuentaUsado(const json::object& datos, std::string_view nombre, std::string_view salvoId = {});

}  // namespace cofrelia::motores

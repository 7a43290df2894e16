#pragma once
// The classification editor of a card's consumptions: its view, and the two
// changes it saves at once (category and subcategory, with the learned rule;
// the asset).
#include "app/ui/api.h"

namespace cofrelia::modelo {
class Aplicacion;
}

namespace cofrelia::ui {

// "vistaConsumosEditor", "clasificarConsumo", "asignarBienConsumo".
void registrarOperacionesConsumos(Api& api, modelo::Aplicacion& app);

// Stores the category the field's text names ("Sin asignar" when empty) and
// its subcategory, learns it for the description, saves and tells. An
// existing rule for the description keeps its type and asset; a new one is a
// "compra". False when no movement has that id.
bool clasificarConsumo(modelo::Aplicacion& app, std::string_view id, std::string_view texto);
// Stores the asset (empty for none), saves and tells. False when no movement has that id.
bool asignarBienConsumo(modelo::Aplicacion& app, std::string_view id, std::string_view activo);

}  // namespace cofrelia::ui

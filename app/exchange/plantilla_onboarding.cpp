/*
 * Builds the starter workbook in memory, sheet by sheet with headers, sample rows, drop-down lists
 * and notes, then saves it among the exports and offers to open its folder. Its sheet names and
 * headers are a contract with parsearExcelImport, which finds them by alias, so renaming one here
 * can make the import miss it. Lists on one sheet take their items from column A of another, from
 * row 2 on, so the source sheets must keep their names there. Rows and columns are 0-based in the
 * calls but 1-based, with letters, inside the formulas.
 */
#include "app/exchange/plantilla_onboarding.h"

#include <iostream>
#include <variant>
#include <vector>

#include "app/exchange/comun_planillas.h"
#include "app/exchange/xlsx_escritor.h"
#include "app/model/aplicacion.h"

namespace cofrelia::intercambio {

namespace {

// Must agree with the $200 written in the list formulas below; raising only this one would offer
// lists in more rows while their source ranges stay short.
constexpr int kUltimaFila = 199;  // rows 2 to 200, 0-based
const char* const kAlertaTitulo = "Elige de la lista";
const char* const kAlertaMensaje =
    "Usa el desplegable (la flechita): un valor escrito a mano que no esté en la lista puede romper la importación.";

using Valor = std::variant<std::monostate, std::string, double>;

// `monto` gives the amount format both to the column and to its sample cells.
struct Col {
  const char* encabezado;
  double ancho;
  bool monto = false;
};

// Returned by value, so a caller may alter its copy, as the Cuentas sheet does with the fill,
// without touching the other headers.
EstiloCelda encabezado() {
  EstiloCelda e;
  e.negrita = true;
  e.tamano = 11;
  e.color = 0xFBF6EA;
  e.relleno = 0xBB5E3C;
  e.vertical = EstiloCelda::Vertical::centro;
  e.horizontal = EstiloCelda::Horizontal::izquierda;
  e.bordeInferiorMedio = 0x2A2520;
  return e;
}

EstiloCelda montoEstilo() {
  EstiloCelda e;
  // Affects only how the number is shown, grouped in thousands and without decimals; the stored
  // value keeps its fraction.
  e.formatoNumero = "#,##0";
  return e;
}

// A sheet with its header row, widths, amount formats and sample rows.
HojaXlsx& hoja(LibroXlsx& libro, const char* nombre, const std::vector<Col>& cols,
               const std::vector<std::vector<Valor>>& filas) {
  auto& h = libro.hoja(nombre);
  const EstiloCelda enc = encabezado(), monto = montoEstilo();
  for (std::size_t c = 0; c < cols.size(); ++c) {
    // The format is passed for the column too and not just for the samples, because the user's
    // amounts go in the rows below them.
    h.ancho(static_cast<int>(c), cols[c].ancho, cols[c].monto ? &monto : nullptr);
    h.texto(0, static_cast<int>(c), cols[c].encabezado, &enc);
  }
  for (std::size_t f = 0; f < filas.size(); ++f)
    for (std::size_t c = 0; c < filas[f].size(); ++c) {
      // The column description is looked up by the position in the sample row, so a row may be
      // shorter than `cols` but must not be longer.
      const auto* estilo = cols[c].monto ? &monto : nullptr;
      // An empty Valor matches neither branch and writes nothing. Sample f goes to row f + 1,
      // since row 0 holds the headers.
      if (const auto* t = std::get_if<std::string>(&filas[f][c]))
        h.texto(static_cast<int>(f + 1), static_cast<int>(c), *t, estilo);
      else if (const auto* n = std::get_if<double>(&filas[f][c]))
        h.numero(static_cast<int>(f + 1), static_cast<int>(c), *n, estilo);
    }
  return h;
}

void listaLiteral(HojaXlsx& h, int col, const std::vector<std::string>& items) {
  h.lista(1, kUltimaFila, col, items, {}, kAlertaTitulo, kAlertaMensaje);
}
void listaDeHoja(HojaXlsx& h, int col, const std::string& hojaOrigen) {
  // For "Miembros" this gives 'Miembros'!$A$2:$A$200. The quotes allow names with spaces, and the
  // $ signs keep the range fixed for every row of the list; starting at row 2 leaves the header
  // out of the choices.
  h.lista(1, kUltimaFila, col, {}, "'" + hojaOrigen + "'!$A$2:$A$200", kAlertaTitulo, kAlertaMensaje);
}
// Subcategories of the category in column `colCategoria` (a letter), without alert.
void listaDependiente(HojaXlsx& h, int col, const std::string& colCategoria) {
  // MATCH finds the category's first row, COUNTIF its number of rows, and OFFSET takes that block
  // of column B. With the sample data Transporte matches at 3 and counts 2, so from $B$1 the list
  // is B4:B5: Nafta and Transporte público. It works only while the rows of a category are
  // together. The category reference has a fixed column but a free row, written for row 2, the
  // first of the range, and shifts with each row.
  h.lista(1, kUltimaFila, col, {},
          "OFFSET('Subcategorías'!$B$1,MATCH($" + colCategoria + "2,'Subcategorías'!$A$2:$A$200,0),0,COUNTIF('"
          "Subcategorías'!$A$2:$A$200,$" + colCategoria + "2),1)");
}

void instrucciones(LibroXlsx& libro) {
  // detectarFormatoExcel recognises the template by this sheet name. Without it, Miembros and
  // Cuentas would make the workbook pass as an export.
  auto& h = libro.hoja("Instrucciones");
  h.ancho(0, 110);
  const EstiloCelda enc = encabezado();
  h.texto(0, 0, "Cómo usar esta plantilla", &enc);
  EstiloCelda titulo, linea;
  titulo.negrita = true;
  titulo.tamano = 14;
  titulo.color = 0x9F4E31;
  titulo.envolver = linea.envolver = true;
  titulo.vertical = linea.vertical = EstiloCelda::Vertical::arriba;
  linea.tamano = 12;
  // "#" marks a heading.
  const std::vector<std::string> lineas{
      "#Antes de empezar",
      "Esta planilla es el punto de partida de Cofrelia. Lo que cargues aquí, bien y completo, es lo que después verás "
      "ordenado en la app, sin tener que escribirlo de nuevo. Vale la pena dedicarle unos minutos.",
      "",
      "#Para que quede bien:",
      "•  Carga a todos los miembros de la familia: cada persona que maneja dinero en la casa.",
      "•  Carga todas las cuentas y tarjetas: las del banco, las billeteras virtuales, todo.",
      "•  No olvides el efectivo: el dinero en mano de la casa también cuenta; súmalo como una cuenta más.",
      "•  Usa los desplegables: donde hay una flecha, elige de la lista; no escribas encima, porque la app necesita "
      "esos valores tal cual.",
      "•  El \"Nombre para mostrar\" importa: es lo que verás en la app, así que ponle algo claro.",
      "",
      "#Solapas opcionales (llenalas solo si te sirven):",
      "•  Bienes: propiedades y vehículos. Después, en Movimientos, podés imputarles un gasto o ingreso con la columna "
      "Bien (por ejemplo, la nafta al Auto o las expensas al Depto).",
      "•  Deudas: préstamos y financiaciones (capital, cuota, plazo, tasa).",
      "•  Proyectos: metas de ahorro (cuánto querés juntar y cuánto llevás).",
      "•  Presupuestos: cuánto pensás gastar por categoría cada mes.",
      "•  En Movimientos, la columna Frecuencia marca lo que se repite (sueldo, alquiler): la app lo proyecta solo.",
      "",
      "Lo que no puedas cargar aquí, no te preocupes: podrás agregarlo después, ya dentro de la app.",
      "",
      "#Detalles que ayudan:",
      "•  No cambies los nombres de las solapas ni los títulos de la primera fila.",
      "•  En la solapa Subcategorías, mantén juntas las filas de una misma categoría (todas las de Supermercado "
      "seguidas). Así el desplegable de Subcategoría muestra solo las que corresponden.",
      "•  En Movimientos, la fecha va como DD/MM/AAAA y el monto sin puntos (Excel los muestra solos).",
      "•  Todo se procesa en tu computadora. Nada se sube a internet.",
  };
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    // The mark is only for this loop and is cut off before writing. Lines start at row 1 because
    // row 0 has the title, and a blank line still gets a styled cell.
    const bool esTitulo = !lineas[i].empty() && lineas[i][0] == '#';
    const std::string t = esTitulo ? lineas[i].substr(1) : lineas[i];
    if (t.empty()) h.vacio(static_cast<int>(i + 1), 0, linea);
    else h.texto(static_cast<int>(i + 1), 0, t, esTitulo ? &titulo : &linea);
  }
}

}  // namespace

std::string libroPlantilla() {
  LibroXlsx libro(false);
  libro.propiedades("Cofrelia", 0);
  instrucciones(libro);
  const std::string s;
  auto T = [](const char* t) { return Valor(std::string(t)); };
  // The empty cell of the sample rows below.
  const Valor V;

  {
    // Column A of this sheet feeds the Titular lists of Cuentas, Movimientos and Deudas, so the
    // name has to stay the first column.
    auto& h = hoja(libro, "Miembros", {{"Nombre", 22}, {"Color", 16}}, {{T("Yo"), T("Azul")}, {T("Pareja"), T("Terracota")}});
    listaLiteral(h, 1, {"Azul", "Verde", "Terracota", "Mostaza", "Violeta", "Rosa", "Turquesa", "Gris"});
    EstiloCelda azul, terracota;
    azul.negrita = terracota.negrita = true;
    azul.color = terracota.color = 0xFFFFFF;
    azul.relleno = 0x5C77A8;
    terracota.relleno = 0x9F4E31;
    // These two rewrite sample cells that hoja has already filled, now with the colour they name,
    // so they must come after it and keep the same text.
    h.texto(1, 1, "Azul", &azul);
    h.texto(2, 1, "Terracota", &terracota);
  }
  {
    // Only the card sample carries closing and due days, and it has no balance, which matches the
    // reader: it takes the days from cards alone and the balance from the other types.
    auto& h = hoja(libro, "Cuentas",
                   {{"Nombre para mostrar", 26}, {"Institución", 22}, {"Tipo", 18}, {"Titular", 16}, {"Moneda", 10},
                    {"Saldo hoy", 16, true}, {"Día cierre", 12}, {"Día venc.", 12}},
                   {{T("Cuenta sueldo de Juan"), T("Banco Galicia"), T("Banco"), T("Yo"), T("ARS"), 250000.0},
                    {T("Efectivo de casa"), V, T("Efectivo"), V, T("ARS"), 30000.0},
                    {T("Mercado Pago"), T("Mercado Pago"), T("Billetera"), T("Yo"), T("ARS"), 15000.0},
                    {T("Visa de Juan"), T("Banco Galicia"), T("Tarjeta de crédito"), T("Yo"), T("ARS"), V, 25.0, 5.0}});
    // The reader tells a card by "tarj" in the type, so the card option must keep that stem.
    listaLiteral(h, 2, {"Banco", "Billetera", "Efectivo", "Tarjeta de crédito"});
    listaDeHoja(h, 3, "Miembros");
    listaLiteral(h, 4, {"ARS", "USD", "EUR", "BOB", "CLP", "COP", "MXN", "PEN", "UYU", "PYG", "BRL"});
    EstiloCelda destacado = encabezado();
    destacado.relleno = 0xF6E7C8;
    // Replaces the header written by hoja to highlight it. The text must stay one of the reader's
    // aliases, since it is this sheet's only key column.
    h.texto(0, 0, "Nombre para mostrar", &destacado);
    h.nota(0, 0,
           "Este es el nombre que verás en los desplegables de la app. Escribe algo claro: qué es y de quién (por "
           "ejemplo, \"Caja de ahorro de Juan\").");
    h.nota(0, 1,
           "Todo lo que cargues aquí te facilitará el uso después. Lo que no puedas cargar ahora, lo agregas luego "
           "dentro de la app.");
    h.nota(0, 3, "Elige de la lista a quién pertenece esta cuenta o tarjeta. La lista sale de la solapa Miembros.");
  }
  {
    auto& h = hoja(libro, "Categorías", {{"Categoría", 26}, {"Ícono", 10}},
                   {{T("Supermercado"), T("🛒")}, {T("Transporte"), T("🚗")}, {T("Servicios"), T("💡")},
                    {T("Salidas"), T("🍽️")}, {T("Salud"), T("🩺")}});
    h.nota(0, 1, "Opcional: un emoji para la categoría. Si lo dejás vacío, la app le pone uno.");
  }
  {
    // The order of these columns is fixed by the dependent lists, which look for the category in A
    // and take the subcategory from B. The samples keep each category's rows together, as those
    // lists require.
    auto& h = hoja(libro, "Subcategorías", {{"Categoría", 26}, {"Subcategoría", 26}},
                   {{T("Supermercado"), T("Almacén")}, {T("Supermercado"), T("Frutas y verduras")},
                    {T("Transporte"), T("Nafta")}, {T("Transporte"), T("Transporte público")}});
    listaDeHoja(h, 0, "Categorías");
  }
  {
    auto& h = hoja(libro, "Bienes", {{"Nombre", 24}, {"Tipo", 16}, {"Notas", 30}},
                   {{T("Depto Belgrano"), T("Propiedad"), T("Alquilado")},
                    {T("Auto"), T("Vehículo"), T("Nafta, patente, seguro")}});
    listaLiteral(h, 1, {"Propiedad", "Vehículo", "General"});
    h.nota(0, 0,
           "Propiedades y vehículos a los que después imputás gastos e ingresos (ej. expensas del depto, nafta del "
           "auto, renta de un alquiler). Opcional.");
  }
  {
    // Sample dates are texts, day first: fechaDeTexto reads "05/06/2026" as 5 June. The list calls
    // below use the positions in this header, so inserting a column means shifting their indexes
    // and the letter of the dependent list.
    auto& h = hoja(libro, "Movimientos",
                   {{"Fecha", 12}, {"Tipo", 16}, {"Concepto", 30}, {"Monto", 14, true}, {"Categoría", 18},
                    {"Subcategoría", 18}, {"Bien", 18}, {"Cuenta", 18}, {"Titular", 14}, {"Frecuencia", 16}},
                   {{T("01/06/2026"), T("Gasto"), T("Compra grande"), 45000.0, T("Supermercado"), T("Almacén"), V,
                     T("Cuenta sueldo de Juan"), T("Yo"), T("No se repite")},
                    {T("05/06/2026"), T("Ingreso"), T("Sueldo"), 800000.0, V, V, V, T("Cuenta sueldo de Juan"),
                     T("Yo"), T("Todos los meses")},
                    {T("10/06/2026"), T("Gasto"), T("Nafta"), 30000.0, T("Transporte"), T("Nafta"), T("Auto"),
                     T("Efectivo de casa"), T("Yo"), T("No se repite")}});
    listaLiteral(h, 1, {"Gasto", "Ingreso", "Pago de tarjeta"});
    listaDeHoja(h, 4, "Categorías");
    // "E" is Categoría, index 4 in the header above; the letter and the index have to move
    // together.
    listaDependiente(h, 5, "E");
    listaDeHoja(h, 6, "Bienes");
    listaDeHoja(h, 7, "Cuentas");
    listaDeHoja(h, 8, "Miembros");
    listaLiteral(h, 9, {"No se repite", "Todos los meses", "Cada 2 meses", "Cada 3 meses", "Cada 4 meses",
                        "Cada 6 meses", "Una vez al año"});
    h.nota(0, 6,
           "Opcional: si el gasto o ingreso corresponde a una propiedad o vehículo, elegilo de la lista (sale de la "
           "solapa Bienes).");
    h.nota(0, 9,
           "Si se repite, elegí cada cuánto. La app lo va a proyectar solo. \"No se repite\" para gastos sueltos.");
  }
  {
    // The month is text in the "YYYY-MM" form that Hoja::mes accepts. The last sample has no
    // subcategory, which the reader allows: only month and category are required.
    auto& h = hoja(libro, "Presupuestos", {{"Mes", 12}, {"Categoría", 20}, {"Subcategoría", 20}, {"Monto", 14, true}},
                   {{T("2026-06"), T("Supermercado"), T("Almacén"), 120000.0},
                    {T("2026-06"), T("Supermercado"), T("Frutas y verduras"), 80000.0},
                    {T("2026-06"), T("Transporte"), V, 60000.0}});
    listaDeHoja(h, 1, "Categorías");
    // Here the category is the second column, hence "B" where Movimientos has "E".
    listaDependiente(h, 2, "B");
  }
  {
    // The rate is written as 75 for 75 %, not as 0.75, and the term of 12 lies within the 0 to
    // 1200 months the reader admits.
    auto& h = hoja(libro, "Deudas",
                   {{"Nombre", 22}, {"Capital", 14, true}, {"Cuota mensual", 14, true}, {"Plazo (meses)", 12},
                    {"TEA", 10}, {"Inicio", 12}, {"Cuenta de débito", 20}, {"Bien asociado", 18}, {"Titular", 14},
                    {"Nota", 24}},
                   {{T("Préstamo auto"), 3000000.0, 250000.0, 12.0, 75.0, T("01/05/2026"), T("Cuenta sueldo de Juan"),
                     T("Auto"), T("Yo"), V}});
    listaDeHoja(h, 6, "Cuentas");
    listaDeHoja(h, 7, "Bienes");
    listaDeHoja(h, 8, "Miembros");
    h.nota(0, 4, "Tasa efectiva anual, opcional (solo el número, ej. 75 para 75%). Si no la sabés, dejala vacía.");
    h.nota(0, 0,
           "Préstamos y financiaciones. Si no tiene cuotas fijas (ej. un descubierto), completá el Capital y dejá "
           "vacías Cuota/Plazo.");
  }
  // No list is attached to this sheet, so the reference that hoja returns is not needed.
  hoja(libro, "Proyectos", {{"Nombre", 24}, {"Objetivo total", 16, true}, {"Ahorrado", 14, true}, {"Notas", 30}},
       {{T("Vacaciones"), 1200000.0, 300000.0, T("Para enero 2027")}});
  (void)s;
  return libro.bytes();
}

bool generarPlantillaOnboarding(modelo::Aplicacion& app) {
  app.dialogos().aviso("Generando plantilla…");
  std::string error, ruta;
  // Building and saving are both inside the try: an exception leaves `ruta` empty and its text in
  // `error`, so it ends in the same failure branch as a save that reports its own error.
  try {
    ruta = guardarEnExportaciones(app, libroPlantilla(), "plantilla-cofrelia.xlsx", error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  // The empty path is the only sign of failure tested; `error` is used just for the log and the
  // notice.
  if (ruta.empty()) {
    std::cerr << "generarPlantillaOnboarding: " << error << '\n';
    app.dialogos().aviso("Error al generar la plantilla: " + error);
    return false;
  }
  modelo::OpcionesConfirmar op;
  op.titulo = "✓ Plantilla guardada";
  op.ok = "Abrir carpeta";
  op.cancel = "Listo";
  modelo::TextoRico msg;
  msg.t("Guardé la plantilla en:").parrafo().c(ruta).parrafo().t(
      "Llenala y volvé a \"Importar de Excel\". ¿Abro la carpeta?");
  // The template is already on disk here. Declining, or a folder that fails to open, does not
  // change the result: the failure is only logged and the answer is still true.
  if (app.dialogos().confirmar(msg, op)) {
    Resultado r = app.host().ejecutar("abrir_carpeta", boost::json::object{{"ruta", ruta}});
    if (!r.ok) std::cerr << "abrir_carpeta: " << r.error << '\n';
  }
  return true;
}

}  // namespace cofrelia::intercambio

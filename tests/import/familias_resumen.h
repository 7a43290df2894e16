/*
 * Turns parsed statement rows into a fixed text form and holds two tables of statements to run a
 * reader against. kFamilias pairs each text with the peso rows and the dollar rows it must give,
 * already in the form filas() prints, so a check can be one string comparison. kTrampas pairs each
 * text with the code of the reason it must be turned down. Both tables are inline constants, so
 * several sources can include them and share one copy. Nothing here calls the reader itself.
 */
#pragma once
// Statements we wrote ourselves in the layouts card issuers print, with the
// rows each must read, and the traps where the only right outcome is "not
// verified". Shared by the reader's tests and its benchmark report.
#include <cstdio>
#include <string>
#include <vector>

#include "app/import/parser_resumen.h"

namespace cofrelia::importacion::fixtures {

// "fecha|concepto|monto|signo|cuota", as the statements below list their rows.
inline std::string fila(const ItemConsumo& it) {
  // Room for the sign, the digits, the point and two decimals; snprintf cuts a longer number short
  // instead of writing past the end.
  char monto[32];
  // Two decimals with no thousands separator, so an amount printed as 12.345,67 in a statement is
  // compared as 12345.67.
  std::snprintf(monto, sizeof monto, "%.2f", it.monto());
  // The last bar is written even without installments, so such a row ends in "|": a refund of
  // 500,50 ends in "|500.50|-1|". The installment numbers are integers, which is why "02/06" in a
  // statement is expected as "2/6".
  return it.fecha + "|" + it.concepto + "|" + monto + "|" + std::to_string(it.signo) + "|" +
         (it.cuota ? std::to_string(it.cuota->nro) + "/" + std::to_string(it.cuota->de) : "");
}

// The rows one per line.
inline std::string filas(const std::vector<ItemConsumo>& v) {
  // Every row ends in a newline, the last one too, and an empty list gives an empty string.
  // Expected texts in the tables must follow both rules or an equal list will compare as
  // different.
  std::string r;
  for (const auto& it : v) r += fila(it) + "\n";
  return r;
}

// One readable statement. Pesos and dollars are expected apart because the printed totals are
// apart too: "$ 0,00 + U$S 20,00" is met by no peso rows and two dollar rows, 15,99 + 4,01.
struct Familia {
  const char* nombre;
  // Non-ASCII dashes and letters are spelled as UTF-8 bytes in hex escapes. Where a digit follows,
  // the literal is closed and reopened, because a hex escape swallows every hex digit after it:
  // "\x91" followed directly by "12" would be read as one escape that is too large.
  std::string texto;
  // Purchases in pesos, in statement order. Taxes, interest and fees count towards the printed
  // total but are not listed: with two holders, 20.000 + 5.000 + 7.000 in rows plus 320 + 1.180 in
  // charges make the 33.500 to pay. Previous balances and payments are left out as well.
  const char* consumos;
  // Same form as consumos, for the rows in dollars; an empty string means that none are expected,
  // not that the check is skipped.
  const char* dolares;
};

// Statements we wrote in the shapes issuers use; each verifies and reads
// exactly these rows.
inline const Familia kFamilias[] = {
    {"fechas con punto, ingles y cuotas 'cta'",
     "RESUMEN DE TARJETA DE CREDITO\n"
     "Cierre: 27 Mar 25   Vencimiento: 08 Apr 25\n"
     "14.03.25  CARREFOUR 442              12.345,67\n"
     "15-Mar-25 GARBARINO cta 02/06        10.000,00\n"
     "16 Mar 25 FARMACITY Cuota 1 de 3      3.000,00\n"
     "TOTAL CONSUMOS DE ANA PEREZ          25.345,67\n"
     "SALDO ACTUAL $ 25.345,67\n",
     "2025-03-14|CARREFOUR 442|12345.67|1|\n"
     "2025-03-15|GARBARINO|10000.00|1|2/6\n"
     "2025-03-16|FARMACITY|3000.00|1|1/3\n",
     ""},
    {"guiones unicode, mes cortado, monto en la linea siguiente",
     "Cierre: 28 Dic 24   Vencimiento: 10 Ene 25\n"
     "02\xE2\x80\x91" "12\xE2\x80\x91" "24  COTO DIGITAL    (2/3)      8.000,00\n"
     "05 Diciem. 24  MERCADOPAGO*LIBRERIA C.01/03\n"
     "           $ 1.500,50\n"
     "10\xE2\x88\x92" "12\xE2\x88\x92" "24  DEVOLUCION COTO  \xE2\x88\x92" "500,50\n"
     "TOTAL A PAGAR  $ 9.000,00\n",
     "2024-12-02|COTO DIGITAL|8000.00|1|2/3\n"
     "2024-12-05|MERCADOPAGO LIBRERIA|1500.50|1|1/3\n"
     "2024-12-10|DEVOLUCION COTO|500.50|-1|\n",
     ""},
    {"dos titulares, adicional, cargos tras el subtotal, pago y saldo anterior",
     "CIERRE ACTUAL 28 May 26   VENCIMIENTO ACTUAL 09 Jun 26\n"
     "26 Abr 28  SALDO ANTERIOR                  50.000,00\n"
     "26 May 02  SU PAGO EN PESOS               -50.000,00\n"
     "26 May 05  DISCO 12                        20.000,00\n"
     "      07   YPF SERVICLUB                    5.000,00\n"
     "TOTAL CONSUMOS DE JUAN PEREZ               25.000,00\n"
     "26 May 10  NETFLIX                          7.000,00\n"
     "TOTAL ADICIONAL DE LUCIA PEREZ              7.000,00\n"
     "IMPUESTO DE SELLOS                            320,00\n"
     "INTERESES FINANCIACION                      1.180,00\n"
     "SALDO A PAGAR                              33.500,00\n",
     "2026-05-05|DISCO 12|20000.00|1|\n"
     "2026-05-07|YPF SERVICLUB|5000.00|1|\n"
     "2026-05-10|NETFLIX|7000.00|1|\n",
     ""},
    {"pesos y dolares en columnas, total en pesos cero",
     "FECHA      DETALLE                         PESOS        DOLARES\n"
     "03/04/2025 STEAM GAMES                                    15,99\n"
     "04/04/2025 SPOTIFY USD                                     4,01\n"
     "SE DEBITARA $ 0,00 + U$S 20,00\n",
     "", "2025-04-03|STEAM GAMES|15.99|1|\n2025-04-04|SPOTIFY|4.01|1|\n"},
    {"resumen bancario combinado: solo la tarjeta",
     "CAJA DE AHORRO EN PESOS 123-456789/0\n"
     "02/05/25  TRANSFERENCIA RECIBIDA        300.000,00\n"
     "SALDO ACTUAL                            412.000,00\n"
     "TARJETA DE CREDITO VISA\n"
     "06/05/25  JUMBO                          45.000,50\n"
     "08/05/25  EDENOR                         12.000,00\n"
     "DEBITAREMOS DE SU CTA 123-456789/0 LA SUMA DE $ 57.000,50 + U$S 0,00\n"
     "TARJETA DE DEBITO\n"
     "09/05/25  COMPRA DEBITO KIOSCO            1.000,00\n",
     "2025-05-06|JUMBO|45000.50|1|\n2025-05-08|EDENOR|12000.00|1|\n", ""},
    {"montos con prefijo, agrupacion irregular y tabla de cuotas a venir",
     "Vencimiento: 15 Jun 26\n"
     "01/06/26  CONCESIONARIA DEL SUR     $2751.118,40\n"
     "02/06/26  SHOP*XYZ 05/26 PERIODO    $ 1.000,00\n"
     "SALDO ACTUAL                        2.752.118,40\n"
     "CUOTAS A VENCER\n"
     "01/07/26  Julio 2026                  50.000,00\n"
     "01/08/26  Agosto 2026                 50.000,00\n",
     "2026-06-01|CONCESIONARIA DEL SUR|2751118.40|1|\n2026-06-02|SHOP XYZ 05/26 PERIODO|1000.00|1|\n", ""},
    {"anio primero con mes entero, signos entre parentesis y al final",
     "CIERRE 27 Ago 25  VENCIMIENTO 08 Set 25\n"
     "25 Agosto 02   PEDIDOSYA                     (3/6)       4.500,00\n"
     "25 Agosto 05   NETSHOES 5 de 12                          9.999,99\n"
     "25 Agosto 09   BONIFICACION PROMO                       (1.000,00)\n"
     "25 Agosto 11   ANULACION COMPRA                           500,00-\n"
     "COMPRAS DEL MES\n"
     "SALDO ACTUAL                                           12.999,99\n",
     "2025-08-02|PEDIDOSYA|4500.00|1|3/6\n"
     "2025-08-05|NETSHOES|9999.99|1|5/12\n"
     "2025-08-09|BONIFICACION PROMO|1000.00|-1|\n"
     "2025-08-11|ANULACION COMPRA|500.00|-1|\n",
     ""},
    {"resumen sin separadores de miles, proximo vencimiento y dos saldos anteriores",
     "SALDO ANTERIOR 20000,00\n"
     "Vencimiento actual: 10 Oct 25   Proximo vencimiento: 10 Nov 25\n"
     "SALDO ACTUAL 31500,50\n"
     "CUOTA DEL MES\n"
     "01/09/25  SALDO ANTERIOR               20.000,00\n"
     "03/09/25  SU PAGO TNA 0,00%           -20.000,00\n"
     "05/09/25  MUSIMUNDO Cuota 05/06        10.000,50\n"
     "       06 HIPERMERCADO LIBERTAD        21.500,00\n"
     "TOTAL CUOTAS DEL MES                   31.500,50\n",
     "2025-09-05|MUSIMUNDO|10000.50|1|5/6\n2025-09-06|HIPERMERCADO LIBERTAD|21500.00|1|\n", ""},
    {"comercio, referencia, moneda e importe en una sola palabra",
     "Cierre: 20 Jun 25\n"
     "02/06/25 DLO*SPOTIFY00123USD10,99\n"
     "04/06/25 MERPAGO*FARMACIA0044$1.234,56\n"
     "TOTAL A PAGAR $1.234,56 U$S10,99\n",
     "2025-06-04|MERPAGO FARMACIA|1234.56|1|\n", "2025-06-02|DLO SPOTIFY|10.99|1|\n"},
    {"comercios con letras de tasas en el nombre y la linea de tasas",
     "Cierre: 28 May 26\n"
     "05/05/26  SISTEMAS TEMPLE BAR          1.500,00\n"
     "06/05/26  ANTNA TASAS MUNICIPALES      2.000,00\n"
     "TOTAL A PAGAR                          3.500,00\n"
     "TNA 81,80 %   TEM 6,67 %   CFT 120,50 %\n",
     "2026-05-05|SISTEMAS TEMPLE BAR|1500.00|1|\n2026-05-06|ANTNA TASAS MUNICIPALES|2000.00|1|\n", ""},
    {"combinado con la tarjeta de debito antes, monto abajo y se debitara con tilde",
     "RESUMEN UNIFICADO\n"
     "TARJETA DE DEBITO\n"
     "03/06/25  COMPRA DEBITO PANADERIA         2.500,00\n"
     "TARJETA DE CREDITO MASTERCARD\n"
     "Cierre: 26 Jun 25   Vencimiento: 07 Jul 25\n"
     "FECHA     DETALLE                          $            U$S\n"
     "04/06/25  MERCADOLIBRE*ORDEN 2231\n"
     "                                        18.999,00\n"
     "06/06/25  AIRBNB * HMQ                                 120,00\n"
     "12/06/25  SU PAGO                      -40.000,00\n"
     "SALDO ANTERIOR                          40.000,00\n"
     "SE DEBITAR\xc3\x81 $ 18.999,00 Y U$S 120,00\n"
     "CAJA DE AHORRO EN PESOS\n"
     "15/06/25  EXTRACCION CAJERO              10.000,00\n",
     "2025-06-04|MERCADOLIBRE ORDEN 2231|18999.00|1|\n", "2025-06-06|AIRBNB HMQ|120.00|1|\n"},
    {"titular y adicional con saldo a pagar, comision y debitaremos",
     "Cierre: 26 Sep 25   Vencimiento: 06 Oct 25\n"
     "CONSUMOS DE ANA GOMEZ\n"
     "02-Sep-25  COTO                         8.000,00\n"
     "03-Sep-25  SHELL C.02/03                4.000,00\n"
     "TOTAL CONSUMOS DE ANA GOMEZ            12.000,00\n"
     "CONSUMOS DE PEDRO GOMEZ\n"
     "10-Sep-25  STEAM                        3.000,00\n"
     "TOTAL ADICIONAL DE PEDRO GOMEZ          3.000,00\n"
     "COMISION MANTENIMIENTO DE CUENTA          900,00\n"
     "IVA 21% S/COMISION                        189,00\n"
     "SALDO A PAGAR                          16.089,00\n"
     "DEBITAREMOS DE SU CTA 203.114.008877.4.002 LA SUMA DE $ 16.089,00\n",
     "2025-09-02|COTO|8000.00|1|\n2025-09-03|SHELL|4000.00|1|2/3\n2025-09-10|STEAM|3000.00|1|\n", ""},
};

// One statement that must not verify. Some have a total that adds up, so comparing sums alone
// would let them through: with rows of 1.000 and 500 and a total of 1.500, the undated line of 300
// in between still has to stop the reading.
struct Trampa {
  const char* nombre;
  std::string texto;
  // The code of the reason expected, not merely the fact of a failure, so that a trap turned down
  // for another cause is noticed.
  const char* motivo;
};

// When adding a trap, keep everything but one feature ordinary, so its code stays the only fitting
// one. In the first, 31 February is no date; without that row the sum is 1.000 against a total of
// 1.500, hence "no-reconcilia". In the last, both totals are legible but say 1.000 and 1.200.
inline const Trampa kTrampas[] = {
      {"falta una fila: una fecha que no existe",
       "10/05/26  COMPRA UNO    1.000,00\n31/02/26  COMPRA DOS    500,00\nTOTAL A PAGAR  1.500,00\n",
       "no-reconcilia"},
      {"periodo leido como cuotas",
       "10/10/24  SHOP*XYZ 09/24    1.000,00\n12/10/24  SUSCRIPCION 10/24   200,00\nTOTAL A PAGAR  1.200,00\n",
       "cuota-ambigua"},
      {"el total cuadra solo sin una fila",
       "10/05/26  COMPRA UNO    1.000,00\nCOMPRA SIN FECHA  300,00\n11/05/26  COMPRA DOS    500,00\n"
       "TOTAL A PAGAR  1.500,00\n",
       "fila-sin-leer"},
      {"corrida pegada con dos cortes",
       "10/05/26  TIENDA 0712345678.901,23\nTOTAL A PAGAR  78.901,23\n", "corte-ambiguo"},
      {"un pago en dolares sin total en dolares",
       "10/05/26  COMPRA UNO    1.000,00\n12/05/26  SU PAGO EN USD  U$S 50,00-\nTOTAL CONSUMOS  1.000,00\n",
       "sin-total-impreso"},
      {"falta una fila: una fecha en otra forma",
       "10/05/26  COMPRA UNO    1.000,00\n11 de mayo  COMPRA DOS   500,00\nTOTAL A PAGAR  1.000,00\n",
       "fila-sin-leer"},
      {"el total cuadra solo contando las cuotas a vencer",
       "10/05/26  COMPRA UNO    1.000,00\nTOTAL A PAGAR  1.500,00\nCUOTAS A VENCER\n01/06/26  JUNIO  500,00\n",
       "no-reconcilia"},
      {"una fila sin descripcion",
       "10/05/26  COMPRA UNO    1.000,00\n11/05/26              500,00\nTOTAL A PAGAR  1.500,00\n", "fila-sin-detalle"},
      {"tabla de cuotas a vencer sin total",
       "10/05/26  COMPRA UNO    1.000,00\nCUOTAS A VENCER\n01/06/26  JUNIO  1.000,00\n", "sin-total-impreso"},
      {"dos totales distintos",
       "10/05/26  COMPRA UNO    1.000,00\nSALDO ACTUAL 1.000,00\nTOTAL A PAGAR 1.200,00\n", "totales-distintos"},
};

}  // namespace cofrelia::importacion::fixtures

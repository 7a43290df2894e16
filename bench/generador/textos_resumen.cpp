/*
 * Builds statement text from fixed seeds and patterns, so a given size yields the same bytes on
 * every run. One generator appends purchase rows and adds up their peso amounts as it goes, so the
 * total printed last agrees with them. The other rotates through six awkward blocks and cuts the
 * result to length.
 */
#include "bench/generador/textos_resumen.h"

#include <cstdint>
#include <cstdio>

namespace cofrelia::bench {

namespace {

// Takes centavos, zero or more, and puts a dot wherever the digits still to come are a multiple of
// three: 123456789 becomes 1234567, then 1.234.567, then 1.234.567,89.
std::string monto(std::int64_t centavos) {
  std::string entero = std::to_string(centavos / 100);
  std::string r;
  for (std::size_t i = 0; i < entero.size(); ++i) {
    if (i > 0 && (entero.size() - i) % 3 == 0) r += '.';
    r += entero[i];
  }
  char dec[8];
  std::snprintf(dec, sizeof dec, ",%02d", static_cast<int>(centavos % 100));
  return r + dec;
}

}  // namespace

std::string resumenLargo(std::size_t bytes) {
  static const char* kComercios[] = {"SUPERMERCADO DIA", "FARMACITY", "YPF FULL", "MERCADOLIBRE", "NETFLIX.COM",
                                     "COTO SUC 45", "RAPPI", "FRAVEGA", "CLARO", "PEDIDOSYA"};
  std::string t =
      "VISA SIGNATURE                                   RESUMEN DE CUENTA\n"
      "CIERRE ACTUAL: 28 May 26          VENCIMIENTO ACTUAL: 09 Jun 26\n"
      "SALDO ACTUAL $ 999.999,99         U$S 0,00\n"
      "PAGO MINIMO $ 23.150,00\n\n";
  std::int64_t suma = 0;
  std::uint32_t semilla = 12345;
  int i = 0;
  // The 120 bytes held back cover the longest row, so rows never carry the text past `bytes`; the
  // total line may. A very small `bytes` gives just the header and a total of 0,00.
  while (t.size() + 120 < bytes) {
    semilla = semilla * 1103515245u + 12345u;
    // The low bits of this generator repeat in short cycles, so they are shifted out. Amounts run
    // from 10,00 to 90.009,99.
    std::int64_t c = 1000 + (semilla >> 8) % 9000000;
    int dia = 1 + i % 28;
    char fecha[16];
    std::snprintf(fecha, sizeof fecha, "26 May %02d", dia);
    std::string linea;
    // Rows 3, 10, 17 and so on print the day alone and take month and year from an earlier row;
    // row 0 is dated, so one exists.
    if (i % 7 == 3) {
      linea = "        " + std::to_string(dia) + "   00" + std::to_string(4000 + i % 5000) + "*  ";
    } else {
      linea = std::string(fecha) + "    00" + std::to_string(4000 + i % 5000) + "*  ";
    }
    linea += kComercios[i % 10];
    if (i % 5 == 0) linea += " C.0" + std::to_string(1 + i % 5) + "/06";
    if (i % 11 == 0) {
      // Dollar amounts stay out of `suma`, since the closing total is in pesos.
      linea += " USD                                   " + monto(c % 10000) + "\n";
    } else {
      linea += "                              " + monto(c) + "\n";
      suma += c;
    }
    t += linea;
    ++i;
  }
  t += "                      TOTAL CONSUMOS DE MARIA GOMEZ         " + monto(suma) + "\n";
  return t;
}

std::string textoAdversario(std::size_t bytes) {
  std::string t;
  int i = 0;
  while (t.size() < bytes) {
    // One round of the six blocks takes about 44 KB; a shorter text lacks the later ones.
    switch (i++ % 6) {
      case 0:  // a legal page in capitals
        for (int k = 0; k < 40; ++k)
          t += "LOS INTERESES COMPENSATORIOS Y PUNITORIOS SE CALCULAN SOBRE SALDOS SEGUN LA TNA VIGENTE ";
        t += "\n";
        break;
      case 1:  // e-mail bait: long local parts with no domain, stray at signs
        t += std::string(3000, 'a') + "@" + std::string(2000, 'b') + " x@y@z.q " +
             std::string(1500, '.') + "@@@ juan.perez@correo\n";
        break;
      case 2:  // long digit runs
        t += std::string(4000, '7') + " " + std::string(9, '1') + " " + std::string(12, '2') + "\n";
        break;
      case 3:  // digit groups that almost make cards, phones, amounts and dates
        for (int k = 0; k < 300; ++k) t += "1234 5678 9012 345-1.234.567,8 11-123-45 1/2/3/4 ";
        t += "\n";
        break;
      case 4:  // month words with long tails and no year
        for (int k = 0; k < 200; ++k) t += "12 mayooooooooooooooooooooooooo ";
        t += "12 " + std::string(3000, 'x') + " 26\n";
        break;
      default:  // money grammar on long digit runs
        t += "$ " + std::string(4000, '9') + ",9 " + std::string(2000, '3') + ".00\n";
        break;
    }
  }
  t.resize(bytes);
  // Never cut a character in two.
  while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0x80)) t.pop_back();
  return t;
}

}  // namespace cofrelia::bench

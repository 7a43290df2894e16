/*
 * Builds zip archives and small workbooks in memory, byte by byte, so that tests can produce files
 * an ordinary writer would not. zipCrudo writes each entry's header and data to one buffer and its
 * directory record to another, then joins them and closes with the end record. The directory needs
 * the offset of each entry, so both buffers grow in the same loop. libroMinimo assembles the XML
 * parts of a one-sheet book and passes them to zipCrudo.
 */
#include "zip_crudo.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace cofrelia::pruebas {

namespace {

// Writes the low 16 bits, least significant byte first, as zip requires. Through u32, 0x04034b50
// comes out as 50 4B 03 04, the "PK" mark at the start of an entry.
void u16(std::string& s, std::uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void u32(std::string& s, std::uint32_t v) {
  u16(s, v & 0xFFFF);
  u16(s, v >> 16);
}

std::string deflateCrudo(const std::string& in) {
  z_stream z{};
  // The negative window size asks for raw deflate without the zlib header and checksum, which is
  // what a zip entry holds.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("deflateInit2");
  // deflateBound gives room for the worst case, so a single call with Z_FINISH can complete the
  // stream; the excess is cut off afterwards.
  std::string out(deflateBound(&z, in.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

std::string zipCrudo(const std::vector<EntradaZip>& entradas) {
  std::string zip, central;
  for (const auto& e : entradas) {
    const std::string datos = e.comprimir ? deflateCrudo(e.contenido) : e.contenido;
    // The checksum covers the content before compression, whichever way the entry is stored.
    const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(e.contenido.data()),
                                                      static_cast<uInt>(e.contenido.size())));
    // A negative tamanoDeclarado means the real size. Another value changes only the uncompressed
    // size in the headers, not the data, the compressed size or the checksum.
    const auto tam = static_cast<std::uint32_t>(e.tamanoDeclarado >= 0 ? e.tamanoDeclarado : e.contenido.size());
    // Must be taken before the header is written, since the directory points to where the header
    // begins.
    const auto desde = static_cast<std::uint32_t>(zip.size());
    const std::uint32_t metodo = e.comprimir ? 8 : 0;
    u32(zip, 0x04034b50);
    // The 0x21 is a date in DOS form, month 1 and day 1 of 1980, the earliest the format can
    // express.
    u16(zip, 20), u16(zip, 0), u16(zip, metodo), u16(zip, 0), u16(zip, 0x21);
    u32(zip, crc), u32(zip, static_cast<std::uint32_t>(datos.size())), u32(zip, tam);
    u16(zip, static_cast<std::uint32_t>(e.nombre.size())), u16(zip, 0);
    zip += e.nombre;
    zip += datos;
    u32(central, 0x02014b50);
    u16(central, 20), u16(central, 20), u16(central, 0), u16(central, metodo), u16(central, 0), u16(central, 0x21);
    u32(central, crc), u32(central, static_cast<std::uint32_t>(datos.size())), u32(central, tam);
    u16(central, static_cast<std::uint32_t>(e.nombre.size())), u16(central, 0), u16(central, 0);
    u16(central, 0), u16(central, 0), u32(central, 0), u32(central, desde);
    central += e.nombre;
  }
  // The end record needs the directory's start, which is the length of the archive before the
  // directory is appended.
  const auto inicioCentral = static_cast<std::uint32_t>(zip.size());
  zip += central;
  u32(zip, 0x06054b50);
  u16(zip, 0), u16(zip, 0);
  // The count goes in twice, for this disk and for the whole archive, which are the same in a
  // single file.
  u16(zip, static_cast<std::uint32_t>(entradas.size())), u16(zip, static_cast<std::uint32_t>(entradas.size()));
  u32(zip, static_cast<std::uint32_t>(central.size())), u32(zip, inicioCentral);
  u16(zip, 0);
  return zip;
}

// The optional parts are left out when their text is empty. The sheet name and XML go in
// unescaped, so callers can supply broken XML, but must escape the name themselves.
std::string libroMinimo(const std::string& nombreHoja, const std::string& xmlHoja, const std::string& sharedStrings,
                        const std::string& estilos, bool sistema1904) {
  const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  std::vector<EntradaZip> e;
  e.push_back({"xl/workbook.xml",
               "<?xml version=\"1.0\"?><workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rns + "\">" +
                   (sistema1904 ? "<workbookPr date1904=\"1\"/>" : "") + "<sheets><sheet name=\"" + nombreHoja +
                   "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"});
  std::string rels = "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" Type=\"" + rns + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
  // The relationship and the part it points to are added under the same condition, so the book
  // does not refer to a part that is not there.
  if (!sharedStrings.empty()) rels += "<Relationship Id=\"rId2\" Type=\"" + rns + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
  if (!estilos.empty()) rels += "<Relationship Id=\"rId3\" Type=\"" + rns + "/styles\" Target=\"styles.xml\"/>";
  rels += "</Relationships>";
  e.push_back({"xl/_rels/workbook.xml.rels", rels});
  e.push_back({"xl/worksheets/sheet1.xml", xmlHoja});
  if (!sharedStrings.empty()) e.push_back({"xl/sharedStrings.xml", sharedStrings});
  if (!estilos.empty()) e.push_back({"xl/styles.xml", estilos});
  return zipCrudo(e);
}

}  // namespace cofrelia::pruebas

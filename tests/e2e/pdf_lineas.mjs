// A one-page PDF with these lines in Helvetica (Latin-1 text only), for the
// import tests to pick in the page's file dialog.
const escapar = (s) => s.replace(/[\\()]/g, (c) => "\\" + c);

export function pdfDeLineas(lineas) {
  return pdfDeContenido("BT /F1 10 Tf 14 TL 50 780 Td\n" + lineas.map((l) => `(${escapar(l)}) Tj T*`).join("\n") + "\nET");
}

// The same page where a row given as pieces is one TJ array, each piece after
// a move right of that many thousandths of the font size: the text layer
// then holds no blank between the pieces, only their positions part them.
export function pdfDeTramos(filas) {
  return pdfDeContenido("BT /F1 10 Tf\n" + filas.map((f, i) => {
    const piezas = Array.isArray(f) ? f : [[0, f]];
    return `1 0 0 1 50 ${780 - i * 16} Tm [` +
      piezas.map(([mover, t]) => (mover ? `${-mover} ` : "") + `(${escapar(t)})`).join(" ") + "] TJ";
  }).join("\n") + "\nET");
}

function pdfDeContenido(contenido) {
  const objetos = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    `<< /Length ${Buffer.byteLength(contenido, "latin1")} >>\nstream\n${contenido}\nendstream`,
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
  ];
  let pdf = "%PDF-1.4\n";
  const offsets = [];
  objetos.forEach((o, i) => {
    offsets.push(Buffer.byteLength(pdf, "latin1"));
    pdf += `${i + 1} 0 obj\n${o}\nendobj\n`;
  });
  const xref = Buffer.byteLength(pdf, "latin1");
  pdf += `xref\n0 ${objetos.length + 1}\n0000000000 65535 f \n`;
  for (const o of offsets) pdf += String(o).padStart(10, "0") + " 00000 n \n";
  pdf += `trailer\n<< /Size ${objetos.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(pdf, "latin1");
}

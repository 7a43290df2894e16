// Style sheets of the modules loaded on their own: each is linked once, the
// first time its module draws.
const pedidas = new Set();

export function cargarHoja(href) {
  if (pedidas.has(href)) return;
  pedidas.add(href);
  const l = document.createElement("link");
  l.rel = "stylesheet";
  l.href = href;
  document.head.appendChild(l);
}

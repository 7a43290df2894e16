// The address the program prints on its first line when it serves the page
// (`--servir --puerto 0`): what both page benchmarks wait for before loading.
export function direccion(hijo) {
  return new Promise((ok, mal) => {
    let buffer = "";
    const limite = setTimeout(() => mal(new Error("el programa no dio su dirección")), 60_000);
    hijo.stdout.on("data", (d) => {
      buffer += d;
      const i = buffer.indexOf("\n");
      if (i >= 0) {
        clearTimeout(limite);
        ok(buffer.slice(0, i).trim());
      }
    });
    hijo.on("exit", (c) => mal(new Error(`el programa terminó (${c})`)));
  });
}

// The host commands the page itself calls: closing the window.
import { cerrarVentana } from "./puente.js";

// The host's window interface first, then the page itself; failures are ignored.
export async function cerrarApp() {
  try {
    await cerrarVentana();
    return;
  } catch {
    // fall through to closing the page
  }
  try {
    window.close();
  } catch {
    // nothing else to try
  }
}

// Browser tests: Debian's chromium drives the loopback mode of the program.
import { defineConfig } from "@playwright/test";

export default defineConfig({
  testDir: ".",
  testMatch: /.*\.prueba\.mjs$/,
  workers: 2,
  fullyParallel: true,
  // The desktop window (COFRELIA_E2E_VENTANA=1) starts a whole Xvfb and
  // web engine per test.
  timeout: process.env.COFRELIA_E2E_VENTANA === "1" ? 90_000 : 30_000,
  expect: { timeout: 5_000 },
  retries: 0,
  reporter: [["list"]],
  outputDir: process.env.COFRELIA_E2E_SALIDA || "/tmp/cofrelia-e2e",
  use: {
    viewport: { width: 1440, height: 900 },
    locale: "es-AR",
    launchOptions: {
      executablePath: process.env.COFRELIA_CHROMIUM || "/usr/bin/chromium",
      args: [
        "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
      ],
    },
    trace: "off",
    screenshot: "only-on-failure",
  },
});

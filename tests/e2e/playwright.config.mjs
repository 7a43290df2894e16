// Browser tests: Debian's chromium drives the loopback mode of the program.
import { defineConfig } from "@playwright/test";

export default defineConfig({
  testDir: ".",
  testMatch: /.*\.prueba\.mjs$/,
  // Two workers on two cores: each test has its own server and page, so
  // they share nothing. COFRELIA_E2E_WORKERS overrides it (e.g. 1 on a
  // crowded machine).
  workers: Number(process.env.COFRELIA_E2E_WORKERS) || 2,
  fullyParallel: true,
  // Generous, for a busy machine: a test that fails still fails, later. The
  // desktop window (COFRELIA_E2E_VENTANA=1) starts a whole Xvfb and web
  // engine per test.
  timeout: process.env.COFRELIA_E2E_VENTANA === "1" ? 120_000 : 60_000,
  expect: { timeout: 15_000 },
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

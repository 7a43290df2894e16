#!/usr/bin/env bash
# Browser test files run against the desktop window instead of the loopback
# server: each test gets its own window under Xvfb, driven through its
# DevTools port (tests/e2e/fixture.mjs, COFRELIA_E2E_VENTANA=1).
# Exit 77 (skipped) without Xvfb or node.
#   navegador.sh BUILD_DIR ARCHIVO.prueba.mjs…
set -euo pipefail
if ! command -v xvfb-run >/dev/null || ! command -v node >/dev/null; then
  echo "faltan xvfb-run o node: se omiten las pruebas del navegador en la ventana"
  exit 77
fi
export COFRELIA_E2E_VENTANA=1 COFRELIA_E2E_SALIDA="${TMPDIR:-/tmp}/cofrelia-e2e-ventana"
exec bash "$(dirname "$0")/../../e2e/correr.sh" "$1" "${@:2}" --workers 1

#!/usr/bin/env bash
# Smoke test of the desktop window: starts `cofrelia` under Xvfb with an empty
# home, waits until the page has called the bridge and drawn the month, and
# saves a screenshot of the window.
#   humo.sh PROGRAMA [CAPTURA.png] [claro|oscuro]
# Exit 77 (skipped) when Xvfb is not installed.
set -euo pipefail
programa="$1"
captura="${2:-$PWD/humo-escritorio.png}"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run no está instalado: se omite la prueba de humo del escritorio"
  exit 77
fi
casa="$(mktemp -d)"
trap 'rm -rf "$casa"' EXIT
rm -f "$captura"
HOME="$casa" XDG_CONFIG_HOME="$casa/.config" XDG_DATA_HOME="$casa/.local/share" \
  COFRELIA_CAPTURA="$captura" \
  timeout 150 xvfb-run -a -s "-screen 0 1600x1000x24" "$programa" 2>"$casa/errores.txt" || {
  echo "cofrelia terminó con error:"; cat "$casa/errores.txt"; exit 1; }
grep '^cofrelia:' "$casa/errores.txt" || true
if ! grep -q 'mes dibujado' "$casa/errores.txt"; then
  echo "la página no dibujó el mes"; cat "$casa/errores.txt"; exit 1
fi
if [ "$(head -c 8 "$captura" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]; then
  echo "no se guardó la captura $captura"; exit 1
fi
echo "captura: $captura"

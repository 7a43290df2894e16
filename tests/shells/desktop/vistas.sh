#!/usr/bin/env bash
# Every view of the desktop window in both themes at three sizes (vistas.cjs), on a home
# with a household of this month. Screenshots go to CARPETA.
# Exit 77 (skipped) without Xvfb or node.
#   vistas.sh PROGRAMA [CARPETA]
set -euo pipefail
programa="$(realpath "$1")"
capturas="$(realpath -m "${2:-$PWD/escritorio-vistas}")"
cd "$(dirname "$0")"
if ! command -v xvfb-run >/dev/null || ! command -v node >/dev/null; then
  echo "faltan xvfb-run o node: se omite la prueba de las vistas"
  exit 77
fi
casa="$(mktemp -d)"
trap 'rm -rf "$casa"' EXIT
rm -rf "$capturas"; mkdir -p "$capturas" "$casa/Documents/Quintarra"
node vistas.cjs documento >"$casa/Documents/Quintarra/datos.qtr"
puerto=$(( 20000 + RANDOM % 20000 ))
HOME="$casa" XDG_CONFIG_HOME="$casa/.config" XDG_DATA_HOME="$casa/.local/share" XDG_DATA_DIRS="$casa/vacio" \
  QTWEBENGINE_REMOTE_DEBUGGING="127.0.0.1:$puerto" \
  timeout 280 xvfb-run -a -s "-screen 0 1920x1080x24" "$programa" >"$casa/salida.txt" 2>&1 &
app=$!
if ! timeout 260 node vistas.cjs "$puerto" "$capturas"; then
  kill "$app" 2>/dev/null || true
  echo "--- salida del programa:"; cat "$casa/salida.txt"
  exit 1
fi
if ! wait "$app"; then
  echo "el programa no terminó bien al cerrar la ventana"; cat "$casa/salida.txt"; exit 1
fi
echo "capturas: $capturas"

#!/usr/bin/env bash
# The desktop window driven over the DevTools protocol, twice on one home:
# bridge, dialogs, link rules and "Salir" the first time, localStorage kept
# the second; an English system still gets a Spanish engine. Exit 77
# (skipped) without Xvfb or node.
#   ventana.sh PROGRAMA
set -euo pipefail
programa="$(realpath "$1")"
cd "$(dirname "$0")"
if ! command -v xvfb-run >/dev/null || ! command -v node >/dev/null; then
  echo "faltan xvfb-run o node: se omite la prueba de la ventana"
  exit 77
fi
casa="$(mktemp -d)"
trap 'rm -rf "$casa"' EXIT
# The system handler is a script that writes down what it was asked to open.
cat >"$casa/navegador.sh" <<FIN
#!/bin/sh
echo "\$@" >> "$casa/abiertos.txt"
FIN
chmod +x "$casa/navegador.sh"
puerto=$(( 20000 + RANDOM % 20000 ))

for fase in primera segunda; do
  LANG=en_US.UTF-8 LANGUAGE=en LC_ALL=en_US.UTF-8 HOME="$casa" XDG_CONFIG_HOME="$casa/.config" XDG_DATA_HOME="$casa/.local/share" XDG_DATA_DIRS="$casa/vacio" \
    BROWSER="$casa/navegador.sh" QTWEBENGINE_REMOTE_DEBUGGING="127.0.0.1:$puerto" \
    timeout 120 xvfb-run -a -s "-screen 0 1600x1000x24" "$programa" >"$casa/salida-$fase.txt" 2>&1 &
  app=$!
  if ! timeout 100 node ventana.cjs "$puerto" "$fase"; then
    kill "$app" 2>/dev/null || true
    cat "$casa/salida-$fase.txt"
    exit 1
  fi
  # "Salir" closes the window and the program ends cleanly.
  if ! wait "$app"; then
    echo "el programa no terminó bien al cerrar la ventana ($fase)"; cat "$casa/salida-$fase.txt"; exit 1
  fi
done

sleep 1
for esperado in "https://example.com/nueva" "mailto:hola@example.com" "https://example.com/plano"; do
  if ! grep -qxF "$esperado" "$casa/abiertos.txt" 2>/dev/null; then
    echo "no se abrió con el sistema: $esperado"; cat "$casa/abiertos.txt" 2>/dev/null; exit 1
  fi
done
echo "ventana: bien"

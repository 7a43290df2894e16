#!/usr/bin/env bash
# Installs what is missing, builds and starts Cofrelia. Extra arguments go to
# the program (for instance --servir). Without a graphical session the
# application starts in loopback mode and prints the address to open in a
# browser on this machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
bash scripts/compilar.sh build -DCOFRELIA_TESTS=OFF -DCOFRELIA_BENCH=OFF
if [ "$#" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay una sesión gráfica: Cofrelia se abre en modo navegador. Abrí esta dirección en este equipo:"
  exec ./build/shells/cofrelia --servir
fi
exec ./build/shells/cofrelia "$@"

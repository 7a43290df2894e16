#!/usr/bin/env bash
# empaquetar.sh [DIR]: builds Cofrelia for release in DIR (build-paquete by
# default) and packs it as a Debian package, cofrelia_<version>_amd64.deb,
# left in the project's folder. Install it with `apt install ./cofrelia_…deb`.
# The test command passes its own build folder so nothing compiles twice.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-paquete}"
if [ "$#" -eq 0 ]; then
  bash scripts/instalar-dependencias.sh
  bash scripts/compilar.sh "$dir" -DCMAKE_BUILD_TYPE=Release -DCOFRELIA_TESTS=OFF -DCOFRELIA_BENCH=OFF
else
  bash scripts/compilar.sh "$dir"
fi
(cd "$dir" && cpack -G DEB -C "$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' CMakeCache.txt)" >/dev/null)
deb="$(ls -t "$dir"/cofrelia_*_amd64.deb | head -1)"
cp -f "$deb" .
echo "$(basename "$deb")"

#!/usr/bin/env bash
# Installs what is missing, builds and starts Cofrelia. Extra arguments go to
# the program (for instance --servir).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
bash scripts/compilar.sh build -DCOFRELIA_TESTS=OFF -DCOFRELIA_BENCH=OFF
exec ./build/host/cofrelia "$@"

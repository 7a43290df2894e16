#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests, the
# Debian package (built, checked, unpacked and started), the same unit tests
# under AddressSanitizer + UndefinedBehaviorSanitizer, the fuzz targets for a
# minute each, and the browser tests when they exist.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh

echo "== Capas =="
bash scripts/comprobar-capas.sh

echo "== Pruebas =="
bash scripts/compilar.sh build -DCOFRELIA_TESTS=ON -DCOFRELIA_BENCH=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"

echo "== Paquete de Debian =="
bash tests/paquete/probar_paquete.sh "$(bash scripts/empaquetar.sh build | tail -1)"

echo "== Pruebas con sanitizers (ASan + UBSan) =="
bash scripts/compilar.sh build-asan -DCOFRELIA_SANITIZE=ON -DCOFRELIA_DESKTOP=OFF -DCOFRELIA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan_supresiones.txt" \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -L unit

echo "== Fuzzing (resúmenes, anonimizador, plantillas, archivo de datos y planillas; 60 s cada uno) =="
bash tests/fuzz/correr.sh 60

if [ -x tests/e2e/correr.sh ]; then
  echo "== Pruebas en el navegador =="
  bash tests/e2e/correr.sh build
fi

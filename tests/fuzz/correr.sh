#!/usr/bin/env bash
# correr.sh [SEGUNDOS]: builds the fuzz targets with clang in build-fuzz/ and
# runs each one SEGUNDOS (60 by default) from the corpus in the repository.
# New inputs go to a scratch folder; any finding fails the run and leaves its
# input in build-fuzz/hallazgos/ (add it to the corpus once fixed).
set -euo pipefail
cd "$(dirname "$0")/../.."
segundos="${1:-60}"
dir=build-fuzz
if [ ! -f "$dir/CMakeCache.txt" ]; then
  lanzador=()
  command -v ccache >/dev/null && lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  generador=()
  command -v ninja >/dev/null && generador=(-G Ninja)
  CC=clang CXX=clang++ cmake -S tests/fuzz -B "$dir" "${generador[@]}" "${lanzador[@]}" >/dev/null
fi
cmake --build "$dir" --parallel "$(nproc)"
mkdir -p "$dir/hallazgos"
for objetivo in resumen anonimizador plantilla datos libro; do
  trabajo="$dir/corpus-$objetivo"
  mkdir -p "$trabajo"
  echo "== fuzz_$objetivo ($segundos s) =="
  "$dir/fuzz_$objetivo" -max_total_time="$segundos" -timeout=2 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$dir/hallazgos/$objetivo-" "$trabajo" "tests/fuzz/corpus/$objetivo"
done

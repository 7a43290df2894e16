#!/usr/bin/env bash
# compilar.sh [DIR] [cmake options…]: configure and build into DIR. Options
# are applied on every call, so one folder can serve both README commands.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"; shift || true
generador=()
lanzador=()
# A compiler cache pays off across clones: paths are hashed relative to the
# project folder, so a fresh clone reuses what an earlier build compiled.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  lanzador=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
[ -f "$dir/CMakeCache.txt" ] || { command -v ninja >/dev/null && generador=(-G Ninja); }
if [ ! -f "$dir/CMakeCache.txt" ] || [ "$#" -gt 0 ]; then
  cmake -S . -B "$dir" "${generador[@]}" "${lanzador[@]}" "$@" >/dev/null
fi
cmake --build "$dir" --parallel "${COFRELIA_JOBS:-$(nproc)}"

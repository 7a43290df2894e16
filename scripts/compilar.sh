#!/usr/bin/env bash
# compilar.sh [DIR] [cmake options…]: configure (once) and build into DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"; shift || true
generador=()
command -v ninja >/dev/null && generador=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" "${generador[@]}" "$@" >/dev/null
fi
cmake --build "$dir" --parallel "$(nproc)"

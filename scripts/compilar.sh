#!/usr/bin/env bash
# compilar.sh [DIR] [cmake options…]: configure and build into DIR. Options
# are applied on every call, so one folder can serve both README commands.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"; shift || true
generador=()
[ -f "$dir/CMakeCache.txt" ] || { command -v ninja >/dev/null && generador=(-G Ninja); }
if [ ! -f "$dir/CMakeCache.txt" ] || [ "$#" -gt 0 ]; then
  cmake -S . -B "$dir" "${generador[@]}" "$@" >/dev/null
fi
cmake --build "$dir" --parallel "$(nproc)"

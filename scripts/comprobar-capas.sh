#!/usr/bin/env bash
# Fails when a file includes from a layer above its own. The layers, from the
# bottom: host/ ← app/model ← app/engines ← app/import, app/exchange,
# app/assistant ← app/ui ← shells/. assets/ (the embedded files) may be
# included from anywhere; tests/ and bench/ see everything.
set -euo pipefail
cd "$(dirname "$0")/.."

grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' host app shells --include='*.h' --include='*.cpp' |
awk '
  function nivel(r) {
    if (r ~ /^host\//) return 0
    if (r ~ /^app\/model\//) return 1
    if (r ~ /^app\/engines\//) return 2
    if (r ~ /^app\/(import|exchange|assistant)\//) return 3
    if (r ~ /^app\/ui\//) return 4
    if (r ~ /^shells\//) return 5
    return -1
  }
  {
    archivo = $0; sub(/:.*/, "", archivo)
    incluido = $0; sub(/^[^"]*"/, "", incluido); sub(/".*/, "", incluido)
    if (nivel(incluido) > nivel(archivo)) {
      print "capa: " archivo " incluye " incluido ", de una capa superior" > "/dev/stderr"
      fallas++
    }
  }
  END {
    if (fallas) { print fallas " inclusión(es) hacia arriba: ver docs/diseno.md (Capas)." > "/dev/stderr"; exit 1 }
    print "Capas en orden: ninguna inclusión hacia arriba."
  }'

#!/usr/bin/env bash
# Beside the plain-text accounting tools: the generated 10- and 20-year
# households converted to a journal (one transaction per movement,
# bench/diario.mjs), Debian's `ledger balance` and `hledger balance` on it
# beside Cofrelia's open + month view (build/bench/arranque_frio --hijo mes,
# the program's own start on the same household), each a whole process,
# alternated round by round; medians and min–max in ms, and Cofrelia as a
# ratio to each peer.
#
#   bash bench/pares.sh [BUILD_DIR] [ROUNDS]
#
# ledger and hledger are installed here if missing (Debian's packages; the
# product's install does not need them). Reports, asserts nothing.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$raiz/build}" && pwd)
rondas=${2:-9}
frio="$build/bench/arranque_frio"
[ -x "$frio" ] || { echo "Falta $frio: compilá con -DCOFRELIA_BENCH=ON." >&2; exit 1; }

if ! command -v ledger >/dev/null || ! command -v hledger >/dev/null; then
  echo "Instalando ledger y hledger (paquetes de Debian)…" >&2
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends ledger hledger >/dev/null
fi

trabajo=$(mktemp -d /tmp/cofrelia-pares-XXXXXX)
trap 'rm -rf "$trabajo"' EXIT

# Milliseconds of one run of the command, its output thrown away.
medir() {
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "falló: $*" >&2; exit 1; }
  t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000000 ))
}
# "mediana min–max" of the numbers given.
resumen() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {printf "%d %d–%d", v[int((NR+1)/2)], v[1], v[NR]}'; }
mediana() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

echo "carga de la máquina al empezar: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '\n| hogar | movimientos | Cofrelia: abrir + el mes (ms) | ledger balance (ms) | hledger balance (ms) | Cofrelia ÷ ledger | Cofrelia ÷ hledger |\n'
printf '| --- | --- | --- | --- | --- | --- | --- |\n'
for anios in 10 20; do
  hogar="$trabajo/h$anios"
  mkdir -p "$hogar/Documentos/Quintarra" "$hogar/config"
  "$frio" --escribir-hogar "$hogar/original.qtr" "$anios"
  node "$raiz/bench/diario.mjs" "$hogar/original.qtr" > "$hogar/hogar.journal"
  n=$(grep -c '^[0-9]' "$hogar/hogar.journal")
  c=(); l=(); h=()
  for ((i = 0; i < rondas + 1; i++)); do
    cp "$hogar/original.qtr" "$hogar/Documentos/Quintarra/datos.qtr"
    tc=$(medir "$frio" --hijo mes "$hogar")
    tl=$(medir ledger -f "$hogar/hogar.journal" balance)
    th=$(medir hledger -f "$hogar/hogar.journal" balance)
    [ "$i" -eq 0 ] && continue  # the first round warms the file cache
    c+=("$tc"); l+=("$tl"); h+=("$th")
  done
  mc=$(mediana "${c[@]}"); ml=$(mediana "${l[@]}"); mh=$(mediana "${h[@]}")
  printf '| %d años | %d | %s | %s | %s | %s | %s |\n' "$anios" "$n" "$(resumen "${c[@]}")" "$(resumen "${l[@]}")" \
    "$(resumen "${h[@]}")" "$(awk -v a="$mc" -v b="$ml" 'BEGIN {printf "%.2f ×", a / b}')" \
    "$(awk -v a="$mc" -v b="$mh" 'BEGIN {printf "%.2f ×", a / b}')"
done

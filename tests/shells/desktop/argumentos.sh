#!/usr/bin/env bash
# The program's command line: bad arguments get a Spanish message and status
# 2; --version prints the version and touches nothing; the window without a
# display fails with "error al iniciar la app" and status 1; --servir prints exactly its address first and ends on SIGTERM.
#   argumentos.sh PROGRAMA [con-ventana]
set -uo pipefail
programa="$1"
casa="$(mktemp -d)"
trap 'rm -rf "$casa"' EXIT
export HOME="$casa" XDG_CONFIG_HOME="$casa/.config"
fallas=0

esperar() {  # esperar ESTADO TEXTO ARGUMENTOS…
  local estado="$1" texto="$2"; shift 2
  local salida; salida="$("$programa" "$@" 2>&1)"; local real=$?
  if [ "$real" != "$estado" ] || ! grep -qF -- "$texto" <<<"$salida"; then
    echo "FALLA: cofrelia $* → estado $real, salida: $salida (se esperaba $estado y «$texto»)"; fallas=1
  fi
}
esperar 2 "Argumento desconocido: --nada" --nada
esperar 2 "El puerto debe ser un número entre 0 y 65535: 70000" --servir --puerto 70000
esperar 2 "El puerto debe ser un número entre 0 y 65535: 12ab" --servir --puerto 12ab
esperar 2 "Falta el número después de --puerto." --servir --puerto
esperar 2 "--puerto solo tiene sentido junto con --servir." --puerto 8080
esperar 2 "Uso: cofrelia [--servir [--puerto N]]" --nada
esperar 2 "--version va sola." --version --servir
# The version needs no display, no data folder and no PDF reader.
salida="$(env -u DISPLAY -u WAYLAND_DISPLAY "$programa" --version 2>&1)"; estado=$?
if [ "$estado" != 0 ] || ! grep -qE '^cofrelia [0-9]+\.[0-9]+\.[0-9]+$' <<<"$salida"; then
  echo "FALLA: --version → estado $estado, salida: $salida"; fallas=1
fi
if [ -e "$casa/.config" ]; then echo "FALLA: --version creó la configuración"; fallas=1; fi

if [ "${2:-}" = "con-ventana" ]; then
  salida="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programa" 2>&1)"; estado=$?
  if [ "$estado" != 1 ] || ! grep -q "^error al iniciar la app" <<<"$salida"; then
    echo "FALLA: sin pantalla → estado $estado, salida: $salida"; fallas=1
  fi
fi

"$programa" --servir --puerto 0 >"$casa/salida.txt" 2>"$casa/errores.txt" &
pid=$!
for _ in $(seq 100); do [ -s "$casa/salida.txt" ] && break; sleep 0.05; done
if ! grep -qE '^http://127\.0\.0\.1:[0-9]+/[0-9a-f]{32}/$' <(head -1 "$casa/salida.txt"); then
  echo "FALLA: primera línea de --servir: $(head -1 "$casa/salida.txt")"; fallas=1
fi
kill -TERM "$pid"; wait "$pid"; estado=$?
if [ "$estado" != 0 ]; then echo "FALLA: --servir terminó con $estado tras SIGTERM"; fallas=1; fi

# Two runs never share a token.
"$programa" --servir >"$casa/otra.txt" 2>/dev/null &
pid=$!
for _ in $(seq 100); do [ -s "$casa/otra.txt" ] && break; sleep 0.05; done
kill -TERM "$pid"; wait "$pid"
if [ "$(head -1 "$casa/otra.txt" | cut -d/ -f4)" = "$(head -1 "$casa/salida.txt" | cut -d/ -f4)" ]; then
  echo "FALLA: dos ejecuciones con el mismo token"; fallas=1
fi

[ "$fallas" = 0 ] && echo "argumentos: bien"
exit "$fallas"

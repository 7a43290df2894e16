#!/usr/bin/env bash
# probar_paquete.sh PAQUETE.deb: the package a household installs. Checks it
# with lintian, its desktop entry and AppStream metainfo with their
# validators, then unpacks it into a scratch folder (dpkg -x) and runs the
# unpacked program as an installed one would run: --version from another
# folder, and --servir with an empty HOME answering its first page.
set -uo pipefail
deb="$(realpath "$1")"
raiz="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null; rm -rf "$raiz"' EXIT
pid=""
fallas=0
falla() { echo "FALLA: $*"; fallas=1; }

errores="$(lintian --fail-on error --no-tag-display-limit "$deb" 2>&1)" || falla "lintian: $errores"
dpkg -x "$deb" "$raiz/sistema"
escritorio="$raiz/sistema/usr/share/applications/ar.quintarra.cofrelia.desktop"
salida="$(desktop-file-validate "$escritorio" 2>&1)" || falla "desktop-file-validate: $salida"
salida="$(appstreamcli validate --no-net --pedantic "$raiz/sistema/usr/share/metainfo/ar.quintarra.cofrelia.metainfo.xml" 2>&1)" \
  || falla "appstreamcli: $salida"
for lado in 48 64 128 256; do
  [ -s "$raiz/sistema/usr/share/icons/hicolor/${lado}x${lado}/apps/ar.quintarra.cofrelia.png" ] || falla "falta el ícono de $lado px"
done
[ -s "$raiz/sistema/usr/lib/cofrelia/libpdfium.so" ] || falla "falta libpdfium.so en usr/lib/cofrelia"
man -l "$raiz/sistema/usr/share/man/man1/cofrelia.1.gz" 2>/dev/null | grep -q -- "--puerto" || falla "la página de manual no describe --puerto"

programa="$raiz/sistema/usr/bin/cofrelia"
export HOME="$raiz/casa" XDG_CONFIG_HOME="$raiz/casa/.config"
mkdir -p "$HOME"
version="$(cd / && env -u DISPLAY "$programa" --version 2>&1)" || falla "--version: $version"
grep -qE '^cofrelia [0-9]+\.[0-9]+\.[0-9]+$' <<<"$version" || falla "--version escribió: $version"

"$programa" --servir >"$raiz/direccion.txt" 2>"$raiz/errores.txt" &
pid=$!
for _ in $(seq 200); do [ -s "$raiz/direccion.txt" ] && break; sleep 0.05; done
direccion="$(head -1 "$raiz/direccion.txt")"
if [[ "$direccion" =~ ^http://127\.0\.0\.1:[0-9]+/[0-9a-f]{32}/$ ]]; then
  pagina="$(curl -fsS --max-time 10 "$direccion" 2>&1)" || falla "la primera página no respondió: $pagina"
  grep -qi "<html" <<<"$pagina" || falla "la primera página no es HTML: ${pagina:0:200}"
else
  falla "--servir escribió «$direccion»: $(cat "$raiz/errores.txt")"
fi
kill -TERM "$pid"; wait "$pid" 2>/dev/null; pid=""

[ "$fallas" = 0 ] && echo "paquete: bien ($(basename "$deb"), $version)"
exit "$fallas"

#!/usr/bin/env bash
# Installs every system package Cofrelia needs on Debian 12, and the front-end
# npm packages. Idempotent: when everything is present it only checks and exits.
set -euo pipefail
cd "$(dirname "$0")/.."

PAQUETES=(
  build-essential cmake pkg-config ninja-build git ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libboost-json1.81-dev libicu-dev libssl-dev
  libpoppler-cpp-dev libre2-dev
  libxlsxwriter-dev libzip-dev libexpat1-dev libpugixml-dev
  libcpp-httplib-dev zlib1g-dev
  qt6-base-dev qt6-webengine-dev qt6-webchannel-dev libqt6opengl6-dev qt6-translations-l10n
  xvfb xauth chromium xdotool
  fonts-dejavu-core fonts-noto-color-emoji fonts-symbola
  qpdf poppler-utils
  lintian desktop-file-utils appstream librsvg2-bin man-db curl
  clang libclang-rt-14-dev
)

faltan=()
# Node.js may come from elsewhere than Debian (with its own npm): only ask
# Debian for it when the commands are missing.
command -v node >/dev/null && command -v npm >/dev/null || PAQUETES+=(nodejs npm)
for p in "${PAQUETES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done

if [ "${#faltan[@]}" -gt 0 ]; then
  echo "Instalando paquetes: ${faltan[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi

# Front-end and end-to-end packages, pinned by package-lock.json.
if [ -f package.json ]; then
  if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
  fi
fi

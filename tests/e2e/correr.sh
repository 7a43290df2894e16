#!/usr/bin/env bash
# correr.sh [BUILD_DIR]: the browser tests against BUILD_DIR/shells/cofrelia,
# in Debian's chromium (never a downloaded browser).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
if [ ! -x "$build/shells/cofrelia" ]; then
  echo "No está $build/shells/cofrelia: compilá primero." >&2
  exit 1
fi
if [ ! -x /usr/bin/chromium ]; then
  echo "Falta el paquete chromium de Debian." >&2
  exit 1
fi
export COFRELIA_BUILD="$build"
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
exec node node_modules/@playwright/test/cli.js test -c tests/e2e "${@:2}"

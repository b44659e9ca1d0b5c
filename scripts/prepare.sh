#!/usr/bin/env bash
# Installs what is missing, builds everything into BUILD_DIR and makes its
# template Wine prefix: what both the program and the tests need first.
# usage: prepare.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: prepare.sh BUILD_DIR}

"$here/setup.sh"
"$here/build.sh" "$build"
"$here/make-prefix.sh" "$build/wine-template"

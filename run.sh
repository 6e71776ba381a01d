#!/usr/bin/env bash
# Installs what building and running the tool need, builds the program alone (the release
# preset, into build-release/) and starts its window; arguments go to the program. ./test.sh
# installs and builds the rest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
echo "Building the program (release preset, into build-release/)"
scripts/build.sh program
echo "Starting the window"
exec build-release/app/ostrevane-language "$@"

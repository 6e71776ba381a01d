#!/usr/bin/env bash
# Sets everything up and runs the whole test suite: the Linux build's, then the Windows build's
# under Wine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
scripts/build.sh all
ctest --preset dev --parallel "$(nproc)"
# The Windows build, cross-compiled, its tests run under Wine.
scripts/build.sh windows
ctest --preset windows --parallel "$(nproc)"

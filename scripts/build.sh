#!/usr/bin/env bash
# build.sh [program | all | windows]
#   program: configures the release preset and builds the program alone into build-release/
#            (./run.sh).
#   all (the default, ./test.sh): configures the dev preset and builds everything into build/
#            (warnings as errors), and the AddressSanitizer frame driver into build-asan/ for the
#            test that runs it.
#   windows (./test.sh): cross-builds the libraries the Windows build takes from Debian's
#            sources (scripts/build-windows-deps.sh), then configures the windows preset and
#            builds it into build-windows/ (warnings as errors), listing its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache, where there is one, shortens rebuilds; the presets do not depend on it.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
case "${1:-all}" in
  program)
    cmake --preset release "${launcher[@]}" >/dev/null
    cmake --build --preset release
    ;;
  all)
    cmake --preset dev "${launcher[@]}" >/dev/null
    cmake --build build --parallel "$(nproc)"
    cmake --preset asan "${launcher[@]}" >/dev/null
    cmake --build build-asan --parallel "$(nproc)" --target logo_frames_driver
    ;;
  windows)
    scripts/build-windows-deps.sh
    cmake --preset windows "${launcher[@]}" >/dev/null
    cmake --build build-windows --parallel "$(nproc)"
    ;;
  *)
    echo "usage: $0 [program | all | windows]" >&2
    exit 1
    ;;
esac

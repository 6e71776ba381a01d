#!/usr/bin/env bash
# Configures and builds the dev preset into build/ (everything, warnings as errors), and the
# AddressSanitizer frame driver into build-asan/ for the test that runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache, where there is one, shortens rebuilds; the presets do not depend on it.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset dev "${launcher[@]}" >/dev/null
cmake --build build --parallel "$(nproc)"
cmake --preset asan "${launcher[@]}" >/dev/null
cmake --build build-asan --parallel "$(nproc)" --target logo_frames_driver

#!/usr/bin/env bash
# Sets everything up and starts the tool.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
exec build/app/ostrevane-language

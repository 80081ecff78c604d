#!/usr/bin/env bash
# Builds TESSARO and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build.sh" TESSARO
exec "$here/build/bin/TESSARO"

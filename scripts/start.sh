#!/usr/bin/env bash
# Builds TESSARO and starts it. The program keeps its configuration and title
# lists beside itself, so it runs from its own directory (TESSARO_HOME, by
# default ~/TESSARO), never from the build tree that a rebuild may wipe.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build.sh" TESSARO
home="${TESSARO_HOME:-$HOME/TESSARO}"
mkdir -p "$home"
install -m 0755 "$here/build/bin/TESSARO" "$home/TESSARO.new"
mv -f "$home/TESSARO.new" "$home/TESSARO"
exec "$home/TESSARO"

#!/usr/bin/env bash
# Builds TESSARO and its three converters and starts TESSARO. The programs
# keep their configuration and title lists beside themselves, so they run
# from their own directory (TESSARO_HOME, by default ~/TESSARO), never from
# the build tree that a rebuild may wipe.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
programs=(TESSARO PIVRAN01 PIVRAN02 REVAMPER)
"$here/scripts/build.sh" "${programs[@]}"
home="${TESSARO_HOME:-$HOME/TESSARO}"
mkdir -p "$home"
for program in "${programs[@]}"; do
  install -m 0755 "$here/build/bin/$program" "$home/$program.new"
  mv -f "$home/$program.new" "$home/$program"
done
exec "$home/TESSARO"

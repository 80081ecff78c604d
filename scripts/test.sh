#!/usr/bin/env bash
# Builds everything and runs every test twice: in build/ as the program is
# built, then in build-asan/ under AddressSanitizer and
# UndefinedBehaviorSanitizer. build-asan/ is configured once, like build/,
# as a Debug build: Qt's checks in its headers (an index out of range, more
# chopped than a string holds) then stop a test too. The tests carry the
# sanitizers' options themselves, so ctest in either directory runs them as
# here.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$here/build" --output-on-failure -j "$(nproc)"

sanitized="$here/build-asan"
[ -f "$sanitized/build.ninja" ] ||
  cmake -S "$here" -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESSARO_SANITIZE=ON
cmake --build "$sanitized"
ctest --test-dir "$sanitized" --output-on-failure -j "$(nproc)"

#!/usr/bin/env bash
# Installs what TESSARO needs to build, run and test (Debian packages), and the
# Japanese UTF-8 locale that Windows emulators run in under Wine.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libarchive-dev libgcab-dev libglib2.0-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth libx11-dev libxtst-dev
  dbus at-spi2-core libatspi2.0-dev
  fonts-ipafont-gothic
  qt6-translations-l10n
  lhasa libarchive-tools zip
  locales
)

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# ja_JP.UTF-8: enabled in /etc/locale.gen (so that a later locale-gen keeps it)
# and generated, once.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
  if grep -q '^# *ja_JP\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    "${sudo[@]}" sed -i 's/^# *\(ja_JP\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -qx 'ja_JP\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'ja_JP.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo[@]}" locale-gen
fi

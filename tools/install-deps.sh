#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# only those missing (sudo when not root). Further packages a tool of the
# project needs may be named as arguments.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkgconf clang python3
  qt6-base-dev qt6-serialport-dev libqt6svg6 libusb-1.0-0-dev libxlsxwriter-dev libminizip-dev libpugixml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-translations-l10n poppler-utils libxml2-utils
  fonts-wqy-zenhei fonts-arphic-uming xvfb xauth ccache
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

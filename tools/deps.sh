#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs; does nothing when they are all present.
# fonts-wqy-zenhei draws the CJK captions of the path settings (without it they show as boxes).
set -euo pipefail
packages=(cmake ninja-build g++ lld libgtest-dev libgmock-dev libbenchmark-dev locales libcurl4-openssl-dev libzip-dev python3-aiosmtpd qt6-base-dev fonts-dejavu-core fonts-wqy-zenhei unixodbc-dev libsqliteodbc postgresql odbc-postgresql poppler-utils cups-daemon cups-client libcups2-dev libpng-dev libxlsxwriter-dev xvfb openbox xdotool wmctrl scrot x11-apps x11-utils "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, quietly and only
# when something is missing.
set -euo pipefail

packages=(cmake ninja-build g++ clang ccache pkg-config qt6-base-dev libssl-dev zlib1g-dev
          libgtest-dev libgmock-dev libbenchmark-dev openssl fonts-liberation fonts-dejavu
          qt6-multimedia-dev libxcb1-dev libxcb-xtest0-dev xvfb openbox x11-utils poppler-utils python3 locales
          python3-pyftpdlib python3-openssl)  # the FTPS server of the log upload tests

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# The settings tests read numbers under a decimal-comma locale.
comma_locale() {
    locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' || $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 2>/dev/null || true
}
if [ ${#missing[@]} -eq 0 ]; then
    comma_locale
    exit 0
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
comma_locale

#!/usr/bin/env bash
# Installs every Debian package the project needs; skips what is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev libgl-dev libxcb1-dev libxxhash-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang
  fonts-liberation
  # A virtual display and two small window managers, where tests watch windows as a user would, and
  # the X test extension's library, whose keys reach a window manager's grab of them.
  xvfb matchbox-window-manager openbox libxcb-xtest0-dev
)

sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi
updated=""

install_missing() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    if [ -z "$updated" ]; then
      $sudo_cmd apt-get update -qq
      updated=1
    fi
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

install_missing "${packages[@]}"
# The sanitizer and fuzzer runtimes come in a package named after clang's major version, so it is
# chosen after clang is installed, to match the clang that will link them.
clang_major="$(clang -dumpversion)"
install_missing "libclang-rt-${clang_major%%.*}-dev"

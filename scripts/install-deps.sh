#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, only those missing.
# Quiet when everything is already there; nothing but apt-get is ever used to fetch anything.
set -euo pipefail

packages=(
  # build tools
  cmake g++ make pkg-config
  # window, input, renderer, audio; text shaping; PNG; mixer
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  # JSON, progress store
  nlohmann-json3-dev libsqlite3-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # text face and the emoji the art is drawn from
  fonts-lxgw-wenkai fonts-noto-color-emoji
  # a virtual display for the tests that open a real window
  xvfb xauth
)

installed() {
  dpkg -s "$1" 2>/dev/null | grep -q '^Status: install ok installed$'
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: not root and no sudo; install them and run again" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
# env, because sudo does not pass the caller's environment on.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"

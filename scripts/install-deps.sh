#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, only those missing.
# Quiet when everything is already there; nothing but apt-get is ever used to fetch anything.
#   --web   also what the web version needs: the WebAssembly compiler, the tools that build its
#           libraries from Debian's source packages (and a deb-src entry for them), the font
#           cutter, and a headless browser with the socket client its test drives it through
set -euo pipefail
web=0
[[ ${1:-} == --web ]] && web=1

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
if [[ $web -eq 1 ]]; then
  packages+=(emscripten tcl dpkg-dev python3-fonttools chromium python3-websocket)
fi

installed() {
  dpkg -s "$1" 2>/dev/null | grep -q '^Status: install ok installed$'
}

# apt-get source needs the source lists; Debian's images come with binary ones only.
deb_src=/etc/apt/sources.list.d/forgetful-isle-deb-src.sources
need_src=0
if [[ $web -eq 1 ]] && ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 && $need_src -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: not root and no sudo; install them and run again" >&2
  exit 1
fi

if [[ $need_src -eq 1 ]]; then
  echo "install-deps: adding Debian's source lists ($deb_src)"
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm bookworm-updates" \
    "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    "${as_root[@]}" tee "$deb_src" >/dev/null
fi
[[ ${#missing[@]} -eq 0 ]] || echo "install-deps: installing ${missing[*]}"
# env, because sudo does not pass the caller's environment on.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
[[ ${#missing[@]} -eq 0 ]] || "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"

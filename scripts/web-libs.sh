#!/usr/bin/env bash
# Builds the C libraries the web version links (zlib, libpng, FreeType, HarfBuzz, SDL2 with its
# ttf, image and mixer libraries, SQLite) as WebAssembly static archives, from Debian's own source
# packages, into a cache outside the clone. The cache folder is named after a stamp of the versions,
# the compiler and this script, so a second build (and every later clone on this machine) reuses it.
# Prints the folder (lib/, include/) as its last line. Logs go to the folder's work/ beside it.
#   FI_WEB_CACHE  the cache's root (default: ~/.cache/forgetful-isle/web)
# Emscripten's "ports" download libraries from the internet; nothing here uses them.
set -euo pipefail
# Debian keeps the JavaScript modules emcc runs (acorn, …) here, where node does not look by itself.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

root=${FI_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/forgetful-isle/web}
jobs=${FI_JOBS:-$(nproc)}
flags="-O2"

# Debian's source package names, the version each must be, and the tarball it unpacks.
packages=(
  "zlib 1.2.13 zlib_1.2.13*.orig.tar.*"
  "libpng1.6 1.6.39 libpng1.6_1.6.39*.orig.tar.*"
  "freetype 2.12.1 freetype_2.12.1+dfsg.orig.tar.*"
  "harfbuzz 6.0.0 harfbuzz_6.0.0*.orig.tar.*"
  "libsdl2 2.26.5 libsdl2_2.26.5*.orig.tar.*"
  "libsdl2-ttf 2.20.1 libsdl2-ttf_2.20.1*.orig.tar.*"
  "libsdl2-image 2.6.3 libsdl2-image_2.6.3*.orig.tar.*"
  "libsdl2-mixer 2.6.2 libsdl2-mixer_2.6.2*.orig.tar.*"
  "sqlite3 3.40.1 sqlite3_3.40.1.orig.tar.*"
)

stamp="emcc $(emcc -dumpversion) flags $flags script $(sha1sum "${BASH_SOURCE[0]}" | cut -c1-12)"
for p in "${packages[@]}"; do stamp+=" ${p% *}"; done
key=$(echo "$stamp" | sha1sum | cut -c1-16)
prefix=$root/$key
if [[ -f $prefix/stamp ]]; then
  echo "$prefix"
  exit 0
fi

sources=$root/sources
work=$root/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$sources" "$work" "$prefix/lib" "$prefix/include"
log() { echo "web-libs: $*" >&2; }

# tarball NAME VERSION GLOB: the source package's tarball, fetched once with apt-get source.
tarball() {
  local name=$1 version=$2 glob=$3 found
  found=$(compgen -G "$sources/$glob" | grep -v '\.asc$' | head -1 || true)
  if [[ -z $found ]]; then
    log "fetching the source of $name $version"
    (cd "$sources" && apt-get source --download-only "$name" >"$work/fetch-$name.log" 2>&1) ||
      { log "apt-get source $name failed (see $work/fetch-$name.log; is there a deb-src entry?)"; exit 1; }
    found=$(compgen -G "$sources/$glob" | grep -v '\.asc$' | head -1 || true)
    [[ -n $found ]] || { log "Debian's source of $name is not version $version"; exit 1; }
  fi
  echo "$found"
}

# unpack NAME: unpacks the package's tarball into work/NAME and prints the folder.
unpack() {
  local name=$1 entry
  for entry in "${packages[@]}"; do
    read -r pname version glob <<<"$entry"
    [[ $pname == "$name" ]] || continue
    local file
    file=$(tarball "$pname" "$version" "$glob")
    mkdir -p "$work/$name"
    tar xf "$file" -C "$work/$name" --strip-components=1
    echo "$work/$name"
    return
  done
  log "no package $name"
  exit 1
}

# cmake_lib NAME SOURCE_DIR [cmake arguments]: configures, builds and installs into the prefix.
cmake_lib() {
  local name=$1 dir=$2
  shift 2
  log "building $name"
  emcmake cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS=$flags" \
    "-DCMAKE_CXX_FLAGS=$flags" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$dir/build" -j"$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$dir/build" >>"$work/$name.log" 2>&1 ||
    { log "$name failed; its log: $work/$name.log"; tail -20 "$work/$name.log" >&2; exit 1; }
}

# zlib: its CMake file wants Windows resources Debian's tarball leaves out; the sources are few.
dir=$(unpack zlib)
log "building zlib"
(cd "$dir" && for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
  inflate inftrees trees uncompr zutil; do emcc $flags -DHAVE_UNISTD_H -c $f.c -o $f.o; done &&
  emar rcs "$prefix/lib/libz.a" ./*.o && cp zlib.h zconf.h "$prefix/include/") >"$work/zlib.log" 2>&1 ||
  { log "zlib failed; its log: $work/zlib.log"; exit 1; }
zlib=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")

dir=$(unpack libpng1.6)
cmake_lib libpng "$dir" "${zlib[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF
png=(-DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include")

# FreeType with PNG: the colour emoji face is a bitmap face of PNG glyphs.
dir=$(unpack freetype)
cmake_lib freetype "$dir" "${zlib[@]}" "${png[@]}" -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON
freetype=(-DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2")

dir=$(unpack harfbuzz)
cmake_lib harfbuzz "$dir" "${freetype[@]}" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF

dir=$(unpack libsdl2)
cmake_lib sdl2 "$dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON

sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
dir=$(unpack libsdl2-ttf)
cmake_lib sdl2-ttf "$dir" "${sdl[@]}" "${freetype[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
  -DSDL2TTF_SAMPLES=OFF -Dharfbuzz_DIR="$prefix/lib/cmake/harfbuzz"

dir=$(unpack libsdl2-image)
cmake_lib sdl2-image "$dir" "${sdl[@]}" "${png[@]}" "${zlib[@]}" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF

# The game plays sounds it makes itself (raw chunks): no codec is needed.
dir=$(unpack libsdl2-mixer)
cmake_lib sdl2-mixer "$dir" "${sdl[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OGG=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_WAVPACK=OFF

# SQLite's one-file amalgamation is made from its source tree by its own build (tclsh).
dir=$(unpack sqlite3)
log "building sqlite"
(cd "$dir" && ./configure >/dev/null && make sqlite3.c >/dev/null &&
  emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/") \
  >"$work/sqlite.log" 2>&1 || { log "sqlite failed; its log: $work/sqlite.log"; exit 1; }

echo "$stamp" >"$prefix/stamp"
rm -rf "$work"
log "libraries ready in $prefix"
echo "$prefix"

#!/usr/bin/env bash
# build-windows-deps.sh: cross-builds for 64-bit Windows the libraries the Windows build takes
# from Debian's sources, into build-windows-deps/prefix (the toolchain file
# cmake/mingw-w64-x86_64.cmake searches there):
#   - libxmp, from Debian's source package (apt-get source), as a DLL: it is LGPL-2.1, so the
#     program ships it beside the .exe, with its notices (prefix/share/doc/libxmp);
#   - GoogleTest, from Debian's /usr/src/googletest, as static libraries, for the tests.
# Each is built again only when its source version, the toolchain or this script changed; with
# all current it does nothing. scripts/install-deps.sh windows installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
deps="$root/build-windows-deps"
prefix="$deps/prefix"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
triplet=x86_64-w64-mingw32
jobs="$(nproc)"
mkdir -p "$deps"

# What a build depends on besides its source: the compiler, the toolchain file and this script.
tools_id="$("$triplet-gcc-posix" -dumpfullversion) $(sha256sum "$toolchain" "$0" | cut -c1-16 | tr '\n' ' ')"

# current <name> <id>: whether the build of name was made from id.
current() {
  [ -f "$deps/$1.stamp" ] && [ "$(cat "$deps/$1.stamp")" = "$2" ]
}

build_libxmp() {
  # The source version apt would fetch, asked of the local package lists.
  local dsc version id source
  dsc="$(apt-get source --print-uris libxmp 2>/dev/null | grep -o "libxmp_[^' ]*\.dsc" | head -n 1)"
  if [ -z "$dsc" ]; then
    echo "apt has no source entry for libxmp: run scripts/install-deps.sh windows" >&2
    exit 1
  fi
  version="${dsc#libxmp_}"
  version="${version%.dsc}"
  id="libxmp $version, $tools_id"
  if current libxmp "$id" && [ -f "$prefix/bin/libxmp.dll" ]; then
    return
  fi
  echo "Cross-building libxmp $version (Debian's source package) as a DLL"
  rm -rf "$deps/libxmp-source"
  mkdir -p "$deps/libxmp-source"
  # As root, apt's download sandbox user could not write here: it is not used.
  local sandbox=()
  [ "$(id -u)" -ne 0 ] || sandbox=(-o APT::Sandbox::User=root)
  (cd "$deps/libxmp-source" && apt-get source -qq "${sandbox[@]}" "libxmp=$version" >/dev/null)
  source="$(find "$deps/libxmp-source" -mindepth 1 -maxdepth 1 -type d -name 'libxmp-*')"
  (
    cd "$source"
    ./configure -q --host="$triplet" --prefix="$prefix" CC="$triplet-gcc-posix" CFLAGS=-O2
    make -s -j"$jobs"
    make -s install
  ) >"$deps/libxmp-build.log" 2>&1 || {
    cat "$deps/libxmp-build.log" >&2
    exit 1
  }
  "$triplet-strip" --strip-unneeded "$prefix/bin/libxmp.dll"
  mkdir -p "$prefix/share/doc/libxmp"
  cp "$source/docs/COPYING.LIB" "$source/debian/copyright" "$prefix/share/doc/libxmp/"
  echo "$id" >"$deps/libxmp.stamp"
}

build_gtest() {
  local version id
  version="$(dpkg-query -W -f='${Version}' googletest)"
  id="googletest $version, $tools_id"
  if current gtest "$id" && [ -f "$prefix/lib/libgtest.a" ]; then
    return
  fi
  echo "Cross-building GoogleTest $version (/usr/src/googletest), static"
  rm -rf "$deps/gtest-build"
  {
    cmake -S /usr/src/googletest -B "$deps/gtest-build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF \
      -DCMAKE_INSTALL_PREFIX="$prefix"
    cmake --build "$deps/gtest-build" --parallel "$jobs"
    cmake --install "$deps/gtest-build"
  } >"$deps/gtest-build.log" 2>&1 || {
    cat "$deps/gtest-build.log" >&2
    exit 1
  }
  echo "$id" >"$deps/gtest.stamp"
}

# The two at once: GoogleTest is mostly one large file, which leaves cores to libxmp's many.
build_libxmp &
libxmp=$!
build_gtest &
gtest=$!
wait "$libxmp"
wait "$gtest"

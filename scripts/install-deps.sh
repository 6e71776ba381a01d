#!/usr/bin/env bash
# install-deps.sh [run | test]: installs the Debian packages the tool needs and does nothing when
# all are present. `run` (./run.sh) installs what building, packaging and running the program
# need; `test` (./test.sh, the default) adds what the tests, benchmarks and fuzzers need. Runs
# apt-get as root, or through sudo.
set -euo pipefail

run_packages=(
  # build; cpack -G DEB reads the binaries' kind with file
  build-essential cmake ninja-build pkg-config file
  qt6-base-dev libgl-dev libxmp-dev libsdl2-dev
  # run natively on Wayland
  qt6-wayland
  # the command line tells whether the X server can be reached before Qt tries; the X
  # connection's socket, so a frame's picture never waits for buffer room; the font
  # configuration, loaded early at start-up
  libxcb1-dev libfontconfig-dev
  # Lutris's game files are YAML
  libyaml-cpp-dev
  # fonts the window falls back to where its own are missing
  fonts-dejavu-core
  # the portable bundle: run paths relative to the bundle, set in the libraries it takes
  patchelf
)

test_packages=(
  # tests: the real binary under Xvfb, driven with xdotool and python3-xlib; the fuzz target
  # builds with clang
  googletest libgtest-dev clang libclang-rt-14-dev
  # settings file tests: files with POSIX ACLs and extended attributes (setfacl, setfattr)
  acl attr
  xvfb xauth xdotool python3 python3-xlib
  # the manual page is rendered with warnings on
  groff-base
  # benchmarks and measuring: frame rate (strace, procps), screenshots, the tune's levels
  libbenchmark-dev strace procps imagemagick sox
  # desktop integration and packaging: the desktop entry and metainfo checkers, the package
  # checker, a headless Wayland compositor, the accessibility bus read over a private D-Bus
  desktop-file-utils appstream lintian weston at-spi2-core python3-pyatspi dbus
  # the installed package: laid over /usr in a mount namespace (unshare, mount), its desktop
  # entry read and started through GLib (python3-gi)
  util-linux mount python3-gi
  # tests: the tune on real sound servers, each started by the test on a private D-Bus session
  # with a null sink; pactl and parecord (pulseaudio-utils), pw-dump, pw-metadata and pw-record
  # (pipewire-bin) watch and record it
  pulseaudio pulseaudio-utils pipewire pipewire-bin pipewire-pulse wireplumber dbus-daemon
  # the portable bundle on a bare Debian system, made with debootstrap
  debootstrap
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [run | test]" >&2
    exit 1
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing ${#missing[@]} Debian packages and what they depend on: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" </dev/null

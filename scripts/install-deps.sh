#!/usr/bin/env bash
# install-deps.sh [run | windows | test]: installs the Debian packages the tool needs and does
# nothing when all are present. `run` (./run.sh) installs what building, packaging and running the
# program need; `windows` what cross-building it for Windows and running that build under Wine
# need, with a source entry for each of the system's package entries, so that libxmp's source
# package can be fetched (scripts/build-windows-deps.sh); `test` (./test.sh, the default) all of
# that and what the tests, benchmarks and fuzzers need. Runs apt-get as root, or through sudo.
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

windows_packages=(
  # the cross compiler with POSIX threads (std::thread, std::jthread), its binutils with windres;
  # dpkg-source unpacks libxmp's source package
  g++-mingw-w64-x86-64-posix dpkg-dev
  # the Windows build's tests run under Wine, 64-bit only, with its own fonts
  wine wine64 fonts-wine
  # the setup program (CPack's NSIS generator runs makensis); the zip is CMake's own
  nsis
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
  windows) packages=("${windows_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${windows_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [run | windows | test]" >&2
    exit 1
    ;;
esac
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive

# Whether apt knows of any source package entry.
has_source_entries() {
  grep -qsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list \
    /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources
}

# The system's own package entries as source entries, for apt-get source: each deb822 stanza
# whose types hold "deb" again with "Types: deb-src", each one-line "deb" entry as "deb-src".
source_entries() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -e "$file" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
         {
           stanza = ""; binary = 0
           for (i = 1; i <= NF; i++) {
             line = $i
             if (line ~ /^Types:/) {
               binary = (" " substr(line, 7) " ") ~ /[[:space:]]deb[[:space:]]/
               line = "Types: deb-src"
             }
             stanza = stanza line "\n"
           }
           if (binary) printf "%s\n", stanza
         }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$file" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file"
  done
}

sources_added=false
if [ "${1:-test}" != run ] && ! has_source_entries; then
  echo "Adding source package entries beside the system's own (apt-get source libxmp)"
  source_entries | "${sudo[@]}" tee /etc/apt/sources.list.d/ostrevane-deb-src.sources >/dev/null
  sources_added=true
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  if $sources_added; then
    "${sudo[@]}" apt-get update -qq
  fi
  exit 0
fi

echo "Installing ${#missing[@]} Debian packages and what they depend on: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" </dev/null

#!/usr/bin/env bash
# make-bundle.sh: makes the portable bundle,
# build-release/ostrevane-language-<version>-linux-x86_64.tar.gz, from a fresh clone. It installs
# what building and bundling need, builds the release preset, installs it into a folder of its
# own and adds what the program needs beyond what every desktop has:
#   - every library its ELF files need, found through their NEEDED entries, recursively, less
#     those packaging/bundle/system-libraries.txt leaves to the system (and what only those
#     need), in lib/;
#   - the Qt plugins below, in plugins/, and a qt.conf beside each program that links Qt, so
#     that Qt loads its plugins from the bundle and never from a Qt of the system's;
#   - a run path relative to $ORIGIN in every ELF file that needs a bundled library;
#   - the copyright file of every Debian package a bundled file comes from, the licence texts
#     they refer to, and the list of those packages with their source packages' versions;
#   - ./ostrevane-language, ./install.sh and a README at the top.
# What goes in is whatever `cmake --install` puts in bin/, libexec/ and share/: no program is
# named here. doc/bundle.md tells what the bundle holds, and why.
set -euo pipefail
cd "$(dirname "$0")/.."

# The Qt plugins the window loads: the X11 (xcb) and Wayland platforms, the Wayland shell
# desktops speak, the title bar Qt draws where the compositor draws none, the EGL integration
# the Wayland platform loads at start, and the compose-key input the X11 platform loads. The
# images the program shows are PNG, which Qt reads without a plugin.
qt_plugins=(
  platforms/libqxcb.so
  platforms/libqwayland-generic.so
  platforms/libqwayland-egl.so
  wayland-shell-integration/libxdg-shell.so
  wayland-decoration-client/libbradient.so
  wayland-graphics-integration-client/libqt-plugin-wayland-egl.so
  platforminputcontexts/libcomposeplatforminputcontextplugin.so
)

system_libraries=()
# The libraries taken, by the name files ask for them by, each with the file it is copied from.
declare -A bundled=()

read_system_libraries() {
  local line
  while read -r line; do
    line=${line%%#*}
    line=${line//[[:space:]]/}
    if [ -n "$line" ]; then system_libraries+=("$line"); fi
  done <packaging/bundle/system-libraries.txt
}

left_to_system() {
  local pattern
  for pattern in "${system_libraries[@]}"; do
    # shellcheck disable=SC2053 # matched as the shell pattern it is
    if [[ $1 == $pattern ]]; then return 0; fi
  done
  return 1
}

is_elf() {
  [ "$(head -c 4 "$1" | od -An -tx1 | tr -d ' \n')" = 7f454c46 ]
}

needed_by() {
  readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'
}

# Takes the libraries a file names that the system does not provide, and theirs in turn. ldd
# finds each as the loader would on this system; readelf says which the file names itself, so
# that a library only the system's own libraries need is left to them.
take_dependencies_of() {
  local file=$1 library path
  local -A found=()
  while read -r library path; do
    found[$library]=$path
  done < <(ldd "$file" | awk '$2 == "=>" { print $1, $3 }')
  for library in $(needed_by "$file"); do
    if left_to_system "$library" || [ -n "${bundled[$library]:-}" ]; then continue; fi
    path=${found[$library]:-not}
    if [ "$path" = not ]; then
      echo "make-bundle: $file needs $library, which this system does not have" >&2
      exit 1
    fi
    bundled[$library]=$path
    take_dependencies_of "$path"
  done
}

# Each ELF file that needs a bundled library finds it through a run path relative to its own
# folder. An RPATH rather than a RUNPATH: it comes before LD_LIBRARY_PATH, so that a library
# path set for other programs (Steam sets one for the games it starts) cannot put other builds
# of the bundled libraries in their place.
set_run_path() {
  local file=$1 library relative wants=
  for library in $(needed_by "$file"); do
    if [ -n "${bundled[$library]:-}" ]; then wants=1; fi
  done
  if [ -z "$wants" ]; then return 0; fi
  relative=$(realpath --relative-to="$(dirname "$file")" "$stage/lib")
  # shellcheck disable=SC2016 # $ORIGIN is the loader's, not the shell's
  if [ "$relative" = . ]; then relative='$ORIGIN'; else relative="\$ORIGIN/$relative"; fi
  patchelf --force-rpath --set-rpath "$relative" "$file"
}

# Qt reads qt.conf from the folder of the program that runs; its paths are relative to there.
write_qt_conf() {
  local folder
  folder=$(dirname "$1")
  printf '[Paths]\nPrefix=%s\nPlugins=plugins\n' \
    "$(realpath --relative-to="$folder" "$stage")" >"$folder/qt.conf"
}

# The copyright file of each Debian package a bundled file comes from, the licences they refer
# to, and bundled-packages.txt: each package, its version and its source package's, and the
# files taken from it. Which package holds a file is asked once for all: dpkg knows a path
# below /lib or below /usr/lib as its package names it, and those are one folder here.
add_notices() {
  local file path line package description licence
  local -A origin=() owner=() files=()
  local licences=()
  for library in "${!bundled[@]}"; do origin[lib/$library]=${bundled[$library]}; done
  for plugin in "${qt_plugins[@]}"; do origin[plugins/$plugin]=$plugin_dir/$plugin; done
  while IFS= read -r line; do
    package=${line%%:*}
    path=${line#*: }
    owner[/usr${path#/usr}]=${package%%,*}
  done < <(for path in "${origin[@]}"; do echo "/usr${path#/usr}" "${path#/usr}"; done |
    xargs dpkg-query -S 2>/dev/null | grep -v '^diversion ' || true)
  for file in $(printf '%s\n' "${!origin[@]}" | sort); do
    path=${origin[$file]}
    package=${owner[/usr${path#/usr}]:-}
    if [ -z "$package" ]; then
      echo "make-bundle: no Debian package holds $path" >&2
      exit 1
    fi
    files[$package]+=" $file"
  done
  local notices=$stage/share/doc
  # shellcheck disable=SC2016 # dpkg-query's fields, not the shell's
  local format='${Package} ${Version}, source package ${source:Package} ${source:Version}\n'
  while read -r package description; do
    mkdir -p "$notices/$package"
    cp -L "/usr/share/doc/$package/copyright" "$notices/$package/copyright"
    mapfile -t -O "${#licences[@]}" licences < <(sed 's/\.*$//' <(
      grep -o '/usr/share/common-licenses/[A-Za-z0-9.+_-]*' "$notices/$package/copyright"))
    echo "$package $description:${files[$package]}"
  done < <(dpkg-query -W -f="$format" "${!files[@]}" | sort) >"$notices/bundled-packages.txt"
  mkdir -p "$notices/common-licenses"
  for licence in $(printf '%s\n' "${licences[@]}" | sort -u); do
    if [ -f "$licence" ]; then cp -L "$licence" "$notices/common-licenses/"; fi
  done
}

# The newest version of the C library any of the files asks for.
newest_glibc() {
  local file
  for file; do objdump -T "$file"; done | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' |
    sort -uV | tail -n 1
}

scripts/install-deps.sh run
scripts/build.sh program
build=$PWD/build-release
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=ostrevane-language-$version-linux-x86_64
work=$build/bundle
stage=$work/$name
archive=$build/$name.tar.gz
rm -rf "$work" "$archive"
mkdir -p "$work"
echo "Installing the release build into $stage"
cmake --install "$build" --prefix "$stage" --strip >/dev/null

read_system_libraries
plugin_dir=$(qtpaths6 --query QT_INSTALL_PLUGINS)
for plugin in "${qt_plugins[@]}"; do
  mkdir -p "$stage/plugins/$(dirname "$plugin")"
  cp "$plugin_dir/$plugin" "$stage/plugins/$plugin"
done
echo "Finding the libraries the programs and plugins need"
programs=()
for folder in "$stage/bin" "$stage/libexec"; do
  if [ ! -d "$folder" ]; then continue; fi
  while read -r file; do
    if is_elf "$file"; then programs+=("$file"); fi
  done < <(find "$folder" -type f | sort)
done
for file in "${programs[@]}" "${qt_plugins[@]/#/$stage/plugins/}"; do
  take_dependencies_of "$file"
done
mkdir -p "$stage/lib"
for library in "${!bundled[@]}"; do
  cp -L "${bundled[$library]}" "$stage/lib/$library"
  chmod 0644 "$stage/lib/$library"
done

elf_files=("${programs[@]}")
mapfile -t -O "${#elf_files[@]}" elf_files < <(find "$stage/lib" "$stage/plugins" -type f | sort)
for file in "${elf_files[@]}"; do set_run_path "$file"; done
for file in "${programs[@]}"; do
  if needed_by "$file" | grep -qx 'libQt6Core\.so\.6'; then write_qt_conf "$file"; fi
done
echo "Adding the licence notices"
add_notices
glibc=$(newest_glibc "${elf_files[@]}")

ln -s bin/ostrevane-language "$stage/ostrevane-language"
cp packaging/bundle/install.sh "$stage/install.sh"
chmod 0755 "$stage/install.sh"
sed -e "s/@VERSION@/$version/" -e "s/@GLIBC@/$glibc/" packaging/bundle/README.in >"$stage/README"

tar -C "$work" --owner=0 --group=0 --numeric-owner --sort=name -czf "$archive" "$name"
echo "Made $archive ($(du -h "$archive" | cut -f1); ${#bundled[@]} libraries," \
  "${#qt_plugins[@]} Qt plugins; needs glibc $glibc or newer)"

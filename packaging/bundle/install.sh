#!/bin/sh
# install.sh [--uninstall]: puts the program of this folder in the user's menu and on the PATH,
# without root, or takes out what it put there and nothing else:
#   ~/.local/bin/ostrevane-language   a link to this folder's bin/ostrevane-language
#   <data>/applications/              the desktop entry, whose Exec is the program's full path
#   <data>/icons/, metainfo/, man/    the icons, the AppStream metainfo, the manual page
# where <data> is $XDG_DATA_HOME, ~/.local/share unless set. The folders it has to make are
# written down in <data>/ostrevane-language/installed-folders, so that --uninstall takes out
# those (once empty) and never a folder that was there before.
set -eu

here=$(cd "$(dirname "$0")" && pwd -P)
program=$here/bin/ostrevane-language
case ${XDG_DATA_HOME:-} in
  /*) data=$XDG_DATA_HOME ;;
  *) data=$HOME/.local/share ;;
esac
bin=$HOME/.local/bin
link=$bin/ostrevane-language
record_folder=$data/ostrevane-language
record=$record_folder/installed-folders
made=

say() {
  printf 'install.sh: %s\n' "$*"
}

fail() {
  printf 'install.sh: %s\n' "$*" >&2
  exit 1
}

# What goes below <data>: the bundle's own share/, but for its documents.
share_files() {
  (cd "$here/share" && find applications metainfo icons man -type f 2>/dev/null | sort)
}

# The Exec value for the program's path: quoted as desktop entries quote an argument when the
# path holds anything but plain characters (a space, say), its quotes, backquotes, dollars and
# backslashes escaped, then every backslash escaped again as the entry's strings are.
exec_value() {
  case $program in
    *[!A-Za-z0-9/._+-]*)
      printf '"%s"' "$(printf '%s' "$program" |
        sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g')"
      ;;
    *) printf '%s' "$program" ;;
  esac
}

# The desktop entry of the bundle, its Exec naming this folder's program.
desktop_entry() {
  exec=$(exec_value)
  while IFS= read -r line || [ -n "$line" ]; do
    case $line in
      Exec=*) printf 'Exec=%s\n' "$exec" ;;
      *) printf '%s\n' "$line" ;;
    esac
  done <"$1"
}

# Makes a folder and those above it that are missing, and notes each one made.
make_folder() {
  if [ -d "$1" ]; then return 0; fi
  make_folder "$(dirname "$1")"
  mkdir "$1"
  made="$made$1
"
}

# Whether the file at $2 is what install puts there for the bundle's share/$1.
is_ours() {
  case $1 in
    applications/*.desktop) desktop_entry "$here/share/$1" | cmp -s - "$2" ;;
    *) cmp -s "$here/share/$1" "$2" ;;
  esac
}

install_all() {
  case $here in
    *'
'*) fail "this folder's path holds a line break, which a menu entry cannot name" ;;
  esac
  if [ -e "$link" ] && [ ! -L "$link" ]; then
    fail "$link is there and is not a link: move it away, then run install.sh again"
  fi
  for file in $(share_files); do
    target=$data/$file
    make_folder "$(dirname "$target")"
    case $file in
      applications/*.desktop) desktop_entry "$here/share/$file" >"$target" ;;
      *) cp "$here/share/$file" "$target" ;;
    esac
  done
  make_folder "$bin"
  ln -sfn "$program" "$link"
  # Keeps what an earlier install made, so that one uninstall takes out all of it.
  make_folder "$record_folder"
  {
    if [ -f "$record" ]; then cat "$record"; fi
    printf '%s' "$made"
  } | sort -u >"$record.new"
  mv "$record.new" "$record"
  say "installed the command $link and the menu entry, starting $program"
  case ":$PATH:" in
    *":$bin:"*) ;;
    *) say "$bin is not on your PATH yet: the menu finds the program, a shell will once it is" ;;
  esac
}

uninstall_all() {
  entry_ours=
  for file in $(share_files); do
    case $file in
      applications/*.desktop) if is_ours "$file" "$data/$file"; then entry_ours=1; fi ;;
    esac
  done
  link_ours=
  if [ -L "$link" ] && [ "$(readlink "$link")" = "$program" ]; then link_ours=1; fi
  if [ -z "$entry_ours$link_ours" ]; then
    say "nothing of this folder is installed: neither $link nor the menu entry start $program"
    return 0
  fi
  if [ -n "$link_ours" ]; then rm "$link"; fi
  for file in $(share_files); do
    target=$data/$file
    if [ ! -e "$target" ]; then continue; fi
    if is_ours "$file" "$target"; then
      rm "$target"
    else
      say "left $target: it is not the file install.sh put there"
    fi
  done
  if [ -f "$record" ]; then
    # A folder sorts before the folders inside it: taken out deepest first.
    folders=$(sort -r "$record")
    rm "$record"
    printf '%s\n' "$folders" | while IFS= read -r folder; do
      if [ -n "$folder" ]; then rmdir "$folder" 2>/dev/null || true; fi
    done
  fi
  say "uninstalled: the command and the menu entry are gone; this folder is left as it is"
}

case "${1:-}" in
  "") install_all ;;
  --uninstall) uninstall_all ;;
  *)
    echo "usage: $0 [--uninstall]" >&2
    exit 1
    ;;
esac

#!/bin/sh
# The manual page renders without a warning, gives every option that --help lists an entry of
# its own under OPTIONS, and names the home page --help sends problems to.
# Usage: man_page_check.sh <binary> <manual page>
set -u
binary=$1
page=$2
status=0
warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "groff warns about $page:"
  echo "$warnings"
  status=1
fi
text=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-c -P-b -P-u "$page" 2>/dev/null)
# An entry's tag starts its line at the page's indent, alone or after the short option.
options=$(printf '%s\n' "$text" | sed -n '/^OPTIONS/,/^EXIT STATUS/p')
for option in $("$binary" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  if ! printf '%s\n' "$options" | grep -Eq -- "^ {7}(-[A-Za-z], )?$option( |$)"; then
    echo "$page gives $option no entry of its own under OPTIONS"
    status=1
  fi
done
home=$("$binary" --help | sed -n 's/^Report problems on the home page: //p')
if [ -z "$home" ] || ! printf '%s\n' "$text" | tr -d ' \n' | grep -qF -- "$home"; then
  echo "$page does not name the home page '$home' that --help names"
  status=1
fi
exit $status

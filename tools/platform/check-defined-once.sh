#!/usr/bin/env bash
# Each Windows function that platform/win32.h declares is defined exactly
# once under platform/: by the shared part, never again by a backend.
#   tools/platform/check-defined-once.sh [ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
header=$root/platform/win32.h
# The declarations: a return type at the line's start, then NAME(.
names=$(grep -v '^typedef' "$header" | sed -n 's/^[A-Za-z][A-Za-z0-9_]* \**\([A-Za-z][A-Za-z0-9_]*\)(.*/\1/p' | sort -u)
[ -n "$names" ] || { echo "no declarations found in $header" >&2; exit 1; }
bad=0
count=0
for name in $names; do
  # A definition: the name at the start of a signature whose line does not end in ';'.
  files=$(grep -rlE --include='*.cpp' "^[A-Za-z_][A-Za-z0-9_ ]*[ *]$name\(([^;]*|.*\{.*)$" "$root/platform" || true)
  n=$(printf '%s' "$files" | grep -c . || true)
  count=$((count + 1))
  if [ "$n" != 1 ]; then
    echo "$name is defined $n times under platform/: ${files//$'\n'/ }" >&2
    bad=1
  fi
done
[ "$bad" = 0 ] && echo "each of the $count Windows functions is defined once under platform/"
exit "$bad"

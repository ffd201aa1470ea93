#!/usr/bin/env bash
# Fails when liblumictl.so exports anything but the C functions of lumictl.h
# (lumictl_*): no C++ symbol, no data, no standard-library template code.
# Whatever else shows up would tie hosts to the library's insides.
#   scripts/check-lumictl-exports.sh path/to/liblumictl.so
set -euo pipefail
library=${1:?usage: check-lumictl-exports.sh path/to/liblumictl.so}

# "address type name" of every defined dynamic symbol, not demangled: a C
# function's name is exactly its C name. Version-script nodes (type A) name
# no code and are left out.
all=$(nm -D --defined-only "$library")
symbols=$(awk '$2 != "A"' <<<"$all")
[ -n "$symbols" ] || { echo "$library exports nothing" >&2; exit 1; }

unexpected=$(awk '$2 != "T" || $3 !~ /^lumictl_[a-z_]+$/' <<<"$symbols")
if [ -n "$unexpected" ]; then
  echo "$library exports more than the C functions lumictl_*:" >&2
  c++filt <<<"$unexpected" >&2
  exit 1
fi
names=$(awk '{print $3}' <<<"$symbols")
for needed in lumictl_create lumictl_destroy lumictl_set_command lumictl_version lumictl_version_str; do
  grep -qxF "$needed" <<<"$names" || { echo "$library does not export $needed" >&2; exit 1; }
done
echo "$library exports only the C functions lumictl_* ($(wc -l <<<"$names") symbols)"

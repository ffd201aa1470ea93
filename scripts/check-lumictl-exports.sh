#!/usr/bin/env bash
# Fails when liblumictl.so exports more than its hosts may use: the C functions
# of lumictl.h (lumictl_*) and the class lumictl::Lumibox (its members, vtable
# and typeinfo). Whatever else shows up would tie hosts to the library's insides.
#   scripts/check-lumictl-exports.sh path/to/liblumictl.so
set -euo pipefail
library=${1:?usage: check-lumictl-exports.sh path/to/liblumictl.so}

# "address type name", names demangled.
symbols=$(nm -D --defined-only -C "$library" | cut -d' ' -f3-)
allowed='^(lumictl_[a-z_]+|lumictl::Lumibox::.*|(vtable|typeinfo|typeinfo name) for lumictl::Lumibox)$'
unexpected=$(grep -Ev "$allowed" <<<"$symbols" || true)
if [ -n "$unexpected" ]; then
  echo "$library exports more than lumictl_* and lumictl::Lumibox:" >&2
  echo "$unexpected" >&2
  exit 1
fi
for needed in 'lumictl_create' 'lumictl_set_command' 'lumictl::Lumibox::SetCommand(std::basic_string_view<char, std::char_traits<char> >)'; do
  grep -qxF "$needed" <<<"$symbols" || { echo "$library does not export $needed" >&2; exit 1; }
done
echo "$library exports only lumictl_* and lumictl::Lumibox ($(wc -l <<<"$symbols") symbols)"

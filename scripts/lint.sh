#!/usr/bin/env bash
# Static analysis of our own sources (cabrivo/, lumictl/, tools/ and their
# headers) with the checks of .clang-tidy, on the compile commands of a
# configured build. Fails on any finding not listed in scripts/lint-known.txt.
# --format also fails when clang-format would change a file (CI passes it).
#   scripts/lint.sh [--format] [build-dir]   (default: build)
# LINT_JOBS sets how many files are analysed at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
format=0
if [ "${1:-}" = "--format" ]; then format=1; shift; fi
build=${1:-build}
jobs=${LINT_JOBS:-$(nproc)}
database="$build/compile_commands.json"
[ -f "$database" ] || { echo "no $database: configure the build first" >&2; exit 2; }
command -v clang-tidy >/dev/null || { echo "no clang-tidy: scripts/install-deps.sh installs it" >&2; exit 2; }

sources="^$root/(cabrivo|lumictl|tools)/"
output=$(mktemp)
trap 'rm -f "$output"' EXIT
tidy_status=0
if command -v run-clang-tidy >/dev/null; then
  run-clang-tidy -quiet -p "$build" -j "$jobs" -header-filter "$sources" "$sources" >"$output" 2>&1 ||
    tidy_status=$?
else
  grep -o '"file": *"[^"]*"' "$database" | sed 's/^"file": *"//; s/"$//' | grep -E "$sources" | sort -u |
    xargs -r -P "$jobs" -n 1 clang-tidy --quiet -p "$build" --header-filter="$sources" >"$output" 2>&1 ||
    tidy_status=$?
fi

# One line per finding, "path:line:col: error: text [check,...]"; a header's
# findings come once per file that includes it.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$output" |
           grep -E '^/.+:[0-9]+:[0-9]+: (warning|error): .*\[[^]]+\]$' | sed "s|^$root/||" | sort -u || true)
known=$(grep -v '^#' scripts/lint-known.txt | grep -v '^[[:space:]]*$' || true)
is_known() {  # finding -> true when its file and check are listed
  local file=${1%%:*} check
  check=$(sed -E 's/.*\[([^],]+).*\]$/\1/' <<<"$1")
  grep -qxF "$file $check" <<<"$known"
}
new=() old=()
while IFS= read -r finding; do
  [ -n "$finding" ] || continue
  if is_known "$finding"; then old+=("$finding"); else new+=("$finding"); fi
done <<<"$findings"

if [ ${#old[@]} -gt 0 ]; then
  echo "Known findings, left to the files' owners (scripts/lint-known.txt):"
  printf '  %s\n' "${old[@]}"
fi
if [ ${#new[@]} -gt 0 ]; then
  echo "clang-tidy findings (clang-tidy -p $build <file> shows them in full):" >&2
  printf '  %s\n' "${new[@]}" >&2
  exit 1
fi
if [ "$tidy_status" -ne 0 ] && [ -z "$findings" ]; then
  cat "$output" >&2
  echo "clang-tidy failed without a finding (see above)" >&2
  exit 1
fi
echo "clang-tidy: no new findings"

if [ "$format" = 1 ]; then
  find cabrivo lumictl tools tests \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
    xargs -0 clang-format --dry-run -Werror
  echo "clang-format: nothing to change"
fi

#!/usr/bin/env bash
# scripts/check-lumictl-exports.sh accepts liblumictl.so and refuses a library
# that exports more, naming every symbol too many.
#   check_exports_test.sh CHECK_SCRIPT LIBLUMICTL LEAKY_LIBRARY
set -u
check=$1 good=$2 leaky=$3
fail() { echo "FAIL: $*"; exit 1; }

bash "$check" "$good" || fail "liblumictl.so was refused"
if out=$(bash "$check" "$leaky" 2>&1); then
  fail "a library exporting more than lumictl_* was accepted: $out"
fi
for symbol in 'lumictl::Leaked::Get() const' 'lumictl_leaked_data' 'other_function'; do
  grep -qF "$symbol" <<<"$out" || fail "the refusal does not name $symbol: $out"
done
for symbol in lumictl_create lumictl_version; do
  grep -qw "$symbol" <<<"$out" && fail "the refusal names the allowed $symbol: $out"
done
echo "check-lumictl-exports.sh refuses the leaky library"

#!/usr/bin/env bash
# The Debian package as the README builds it: it unpacks into a scratch root,
# puts its programs on the PATH, and the installed cabrivo prints a panel from
# its read-only program folder through the user's own folder.
# Usage: deb_test.sh BUILD_DIR
set -u
build=$1
fail() { echo "FAIL: $*"; exit 1; }
cmake --build "$build" --target package >/dev/null || fail "the package did not build"
deb=$(ls "$build"/cabrivo_*_amd64.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no cabrivo_<version>_amd64.deb in $build"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6network6 libfreeimage3 libhidapi-hidraw0 libexpat1 libx11-6 libxtst6 fonts-liberation; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
dpkg -x "$deb" "$work/root" || fail "dpkg -x failed"
usr="$work/root/usr"
for program in cabrivo lumicmd pathcfg srcscan; do
  [ -x "$usr/bin/$program" ] || fail "$program is not on the PATH"
done
for file in share/man/man1/cabrivo.1 share/man/man1/lumicmd.1 share/applications/cabrivo-editor.desktop \
  lib/cabrivo/options.cfg lib/cabrivo/liblumictl.so lib/cabrivo/layouts/Default.lof; do
  [ -e "$usr/$file" ] || fail "the package lacks $file"
done
"$usr/bin/lumicmd" --simulate 0xF0:9 S01:1 >/dev/null || fail "the installed lumicmd does not run"
"$usr/bin/cabrivo" --version | grep -q "cabrivo 3.1" || fail "the installed cabrivo does not run"

# A user who may not write the program folder: nobody, when the test runs as
# root (who writes anywhere); otherwise this user with the folder made read-only.
home="$work/home"
mkdir -p "$home" "$work/out"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody:nogroup "$home" "$work/out"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  chmod -R a-w "$usr/lib/cabrivo"
fi
(cd "$work/out" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$home" \
  timeout -s KILL 120 "${as_user[@]}" "$usr/bin/cabrivo" sf2 -justprint x.png -position 0,0,320,240) \
  >"$work/log" 2>&1
code=$?
[ "$(id -u)" -eq 0 ] || chmod -R u+w "$usr/lib/cabrivo"
[ $code -eq 0 ] || { cat "$work/log"; fail "the installed cabrivo ended with $code"; }
[ -s "$work/out/x.png" ] || { cat "$work/log"; fail "no picture"; }
mine="$home/.local/share/cabrivo"
[ -f "$mine/options.cfg" ] || fail "the user's folder was not seeded"
[ -L "$mine/cabrivo" ] || fail "the user's folder copies the program instead of linking it"
echo "deb: ok"

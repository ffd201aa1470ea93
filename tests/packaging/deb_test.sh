#!/usr/bin/env bash
# The Debian package from the built tree: lintian finds nothing to say; it
# holds the docs, the manual pages and an unconfigured installation (no demo
# MAME folder, options that start the first run and propose Debian's MAME);
# unpacked into a scratch root, an unconfigured -justprint is refused, and
# once the user's options are configured the installed cabrivo prints a panel
# from its read-only program folder through the user's own folder.
# Usage: deb_test.sh BUILD_DIR
set -u
build=$1
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "$0")/make_deb.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
deb=$(make_deb "$build" "$work/pkg") && [ -n "$deb" ] || fail "the package did not build"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6network6 libfreeimage3 libhidapi-hidraw0 libexpat1 libx11-6 libxtst6 fonts-liberation; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
case "$(dpkg-deb -f "$deb" Maintainer)" in *@localhost* | "") fail "no real maintainer address" ;; esac
[ "$(dpkg-deb -f "$deb" Section)" != games ] || fail "the section is games, but the package holds no game"
# ldconfig is dpkg's job (a trigger), never a maintainer script's.
dpkg-deb -e "$deb" "$work/control" || fail "dpkg-deb -e failed"
for script in postinst postrm; do
  [ -e "$work/control/$script" ] && grep -q ldconfig "$work/control/$script" && fail "$script runs ldconfig"
done

if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" >"$work/lintian.txt" 2>&1
  grep -E '^[EW]: ' "$work/lintian.txt" && fail "lintian reports errors or warnings (above)"
else
  echo "lintian is not installed (scripts/install-deps.sh): not checked"
fi

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
usr="$work/root/usr"
for program in cabrivo lumicmd pathcfg srcscan; do
  [ -x "$usr/bin/$program" ] || fail "$program is not on the PATH"
  [ -s "$usr/share/man/man1/$program.1.gz" ] || fail "no compressed manual page for $program"
  man -l "$usr/share/man/man1/$program.1.gz" 2>/dev/null | grep -q "$program" || fail "man $program shows nothing"
done
doc="$usr/share/doc/cabrivo"
for file in share/applications/cabrivo-editor.desktop share/icons/hicolor/scalable/apps/cabrivo.svg \
  lib/cabrivo/options.cfg lib/cabrivo/liblumictl.so lib/cabrivo/layouts/Default.lof \
  share/doc/cabrivo/README.md share/doc/cabrivo/frontends.md share/doc/cabrivo/options.md \
  share/doc/cabrivo/copyright share/doc/cabrivo/changelog.Debian.gz \
  share/doc/cabrivo/examples/runcommand-onstart.sh share/doc/cabrivo/examples/attract-mode/cabrivo.nut; do
  [ -e "$usr/$file" ] || fail "the package lacks $file"
done
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" \
  || fail "the copyright file is not DEP-5"
grep -qx 'Icon=cabrivo' "$usr/share/applications/cabrivo-editor.desktop" || fail "the menu entry has no icon"
grep -q -- '-setfocus' "$doc/examples/attract-mode/cabrivo.nut" || fail "the Attract-Mode plug-in passes no -setfocus"

# An unconfigured installation: no demo MAME folder, and the first run's
# options proposing Debian's MAME.
[ -e "$usr/lib/cabrivo/mame" ] && fail "the package holds the demo's MAME folder"
option() { sed -n "$1p" "$usr/lib/cabrivo/options.cfg" | tr -d '\r'; }
[ "$(option 12)" = -1 ] || fail "options.cfg line 12 is \"$(option 12)\": the first run would not start"
[ "$(option 3)" = "~/.mame/" ] && [ "$(option 4)" = /usr/games/mame ] \
  || fail "options.cfg does not propose Debian's MAME: \"$(option 3)\" \"$(option 4)\""
"$usr/bin/lumicmd" --simulate 0xF0:9 S01:1 >/dev/null || fail "the installed lumicmd does not run"
"$usr/bin/cabrivo" --version | grep -q "cabrivo 3.1" || fail "the installed cabrivo does not run"

# A user who may not write the program folder: nobody, when the test runs as
# root (who writes anywhere); otherwise this user with the folder made read-only.
home="$work/home"
mkdir -p "$home" "$work/out"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  chmod -R a-w "$usr/lib/cabrivo"
fi
print() {
  rm -f "$work/out/x.png"
  (cd "$work/out" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$home" \
    timeout -s KILL 120 "${as_user[@]}" "$usr/bin/cabrivo" sf2 -justprint x.png -position 0,0,320,240) \
    >"$work/log" 2>&1
}
[ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$home" "$work/out"
print
code=$?
[ $code -eq 1 ] || { cat "$work/log"; fail "an unconfigured installation's -justprint ended with $code, not 1"; }
grep -q "Configuration Eror!" "$work/log" || { cat "$work/log"; fail "the refusal does not say why"; }
mine="$home/.local/share/cabrivo"
[ -f "$mine/options.cfg" ] || fail "the user's folder was not seeded"
[ -L "$mine/cabrivo" ] || fail "the user's folder copies the program instead of linking it"

# Configured as "Parsing Options" would (line 12 = 0), with a MAME folder of the user's own.
sed -i '12s/.*/0\r/' "$mine/options.cfg"
mkdir -p "$home/.mame/cfg"
printf 'joystick 1\n' >"$home/.mame/mame.ini"
[ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$home"
print
code=$?
[ "$(id -u)" -eq 0 ] || chmod -R u+w "$usr/lib/cabrivo"
[ $code -eq 0 ] || { cat "$work/log"; fail "the installed cabrivo ended with $code"; }
[ -s "$work/out/x.png" ] || { cat "$work/log"; fail "no picture"; }
echo "deb: ok"

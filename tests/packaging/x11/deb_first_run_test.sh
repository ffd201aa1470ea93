#!/usr/bin/env bash
# A new user's route from the Debian package: the package (cpack from the
# built tree) unpacked into a scratch root, a scratch home with the user's own
# ~/.mame; cabrivo started without arguments says "Configure Cabrivo First!",
# "Parsing Options" proposes Debian's MAME and its Ok is taken as proposed;
# then `cabrivo sf2 -justprint` draws the panel computed from that ~/.mame:
# the demo's panel when ~/.mame holds the demo's MAME settings, another one
# when the user remaps two of the game's buttons there. Runs under scripts/with-xvfb.sh.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../support/x11/window_support.sh"
source "$here/../make_deb.sh"
source_dir="$(cd "$here/../../.." && pwd)"

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
deb=$(make_deb "$CABRIVO_BUILD_DIR" "$work/pkg") && [ -n "$deb" ] || fail "the package did not build"
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
usr="$work/root/usr"
home="$work/home"
mkdir -p "$home"
cp -r "$source_dir/demo/mame" "$home/.mame"
user() { env HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" "$@"; }

user "$usr/bin/cabrivo" > "$work/out.txt" 2>&1 &
pid=$!
box=$(wait_for_window "Configure Cabrivo First!") || fail "no first-run message: $(cat "$work/out.txt")"
focus_window "$box"
xdotool key Return
dialog=$(wait_for_window "Parsing Options") || fail "the viewer options did not open after the message"
focus_window "$dialog"
settle 0.5
window_shot "$dialog" deb-first-run-options >/dev/null || fail "no picture of the viewer options"
xdotool key Return  # Ok, with the proposed values
done_box=$(wait_for_window "You Are Almost Done!") || fail "no \"You Are Almost Done!\" after Ok"
focus_window "$done_box"
xdotool key Return
settle 0.5
kill "$pid"
wait "$pid" 2>/dev/null
pid=""

# Written in the user's folder, or in place when the folder may be written (root).
options="$home/.local/share/cabrivo/options.cfg"
[ -f "$options" ] || options="$usr/lib/cabrivo/options.cfg"
line() { sed -n "$1p" "$options" | tr -d '\r'; }
[ "$(line 12)" = 0 ] || fail "Ok left the installation unconfigured: line 12 is \"$(line 12)\""
[ "$(line 3)" = "~/.mame/" ] && [ "$(line 4)" = /usr/games/mame ] \
  || fail "the proposed MAME was not kept: \"$(line 3)\" \"$(line 4)\""

print() {  # picture
  user timeout 120 "$usr/bin/cabrivo" sf2 -justprint "$1" -position 0,0,1024,768 >>"$work/print.txt" 2>&1
}
print "$work/mine.png" || fail "the configured installation printed nothing: $(cat "$work/print.txt")"
[ -s "$work/mine.png" ] || fail "no picture"
# The same settings as the demo's MAME folder give the demo's panel.
"$CABRIVO_PROGRAM_FOLDER/cabrivo" sf2 -justprint "$work/demo.png" -position 0,0,1024,768 2>/dev/null
cmp -s "$work/mine.png" "$work/demo.png" || fail "the panel from ~/.mame is not the demo's panel"
# The user swaps sf2's first two punches in MAME's menu: the panel follows.
cat >"$home/.mame/cfg/sf2.cfg" <<'CFG'
<?xml version="1.0"?>
<mameconfig version="10">
	<system name="sf2">
		<input>
			<port tag=":IN1" type="P1_BUTTON1" mask="16" defvalue="16">
				<newseq type="standard">KEYCODE_LALT</newseq>
			</port>
			<port tag=":IN1" type="P1_BUTTON2" mask="32" defvalue="32">
				<newseq type="standard">KEYCODE_LCONTROL</newseq>
			</port>
		</input>
	</system>
</mameconfig>
CFG
print "$work/changed.png" || fail "the second print failed: $(cat "$work/print.txt")"
cmp -s "$work/changed.png" "$work/mine.png" && fail "the panel does not follow ~/.mame/cfg/sf2.cfg"
echo "first run from the package: ok"

# Sourced by the scripts that run the real program on the demo installation:
# `program_copy BUILD` builds the program when it is missing and copies its
# program folder into a fresh temporary folder, printed on standard output,
# whose options name an emulator that does not exist. The runs then measure
# and draw Cabrivo's own work, whether or which MAME is installed, and the
# answer files they write never touch the build.
program_copy() {
  local build=$1 work
  if [ ! -x "$build/Cabrivo/cabrivo" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$build" -j "$(nproc)" >/dev/null
  fi
  work=$(mktemp -d)
  cp -r "$build/Cabrivo/." "$work/"
  # Line 4 of options.cfg is the emulator program; keep the line ending.
  sed -i '4s|^[^\r]*|/nonexistent/mame|' "$work/options.cfg"
  echo "$work"
}

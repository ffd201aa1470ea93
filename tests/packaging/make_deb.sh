# Sourced by the package tests: make_deb BUILD_DIR OUT_DIR packs the already
# built tree into OUT_DIR/cabrivo_<version>_amd64.deb with cpack alone (its
# install step only finds the tree up to date, so a test rebuilds nothing; an
# out-dir of its own lets two tests pack at once) and prints the file's path.
make_deb() {
  local build=$1 out=$2
  cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out.log" 2>&1 || { cat "$out.log"; return 1; }
  ls "$out"/cabrivo_*_amd64.deb 2>/dev/null | head -n 1
}

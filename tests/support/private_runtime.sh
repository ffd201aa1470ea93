#!/usr/bin/env bash
# Runs a test command with a runtime folder of its own, so viewers started by
# tests running side by side never find each other's socket.
runtime=$(mktemp -d)
XDG_RUNTIME_DIR=$runtime "$@"
code=$?
rm -rf "$runtime"
exit $code

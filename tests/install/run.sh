#!/bin/sh
# Installs the build into a temporary prefix and checks the tree there with
# check_tree.sh. Usage: tests/install/run.sh BUILD_DIR
set -eu
build=${1:-build}
top=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$top/$build" --prefix "$tmp/prefix" >"$tmp/install.log" || {
  cat "$tmp/install.log" >&2; echo "test-install: cmake --install failed" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$top/$build/CMakeCache.txt")
sh "$top/tests/install/check_tree.sh" "$tmp/prefix" "$version"

#!/bin/sh
# check_tree.sh PREFIX VERSION: checks an installed tree, wherever it lies:
# the files, the soname links, the version that the command, the CMake
# package and the pkg-config file give, and builds and runs the consumer
# against it twice, found through the CMake package and through pkg-config.
set -eu
prefix=$1
version=$2
top=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "check_tree: $*" >&2; exit 1; }

pc=$(find "$prefix" -name velgrin.pc)
[ -n "$pc" ] || fail "no velgrin.pc in $prefix"
libdir=$(dirname "$(dirname "$pc")")
for f in bin/velgrin include/velgrin.h share/doc/velgrin/README.md share/doc/velgrin/messages.md; do
  [ -f "$prefix/$f" ] || fail "$f missing"
done
for f in libvelgrin.so cmake/Velgrin/VelgrinConfig.cmake cmake/Velgrin/VelgrinConfigVersion.cmake \
         cmake/Velgrin/VelgrinTargets.cmake; do
  [ -e "$libdir/$f" ] || fail "${libdir#$prefix/}/$f missing"
done
# The soname link and the library it names.
soname=$(ls "$libdir" | grep -E '^libvelgrin\.so\.[0-9]+$' || true)
[ -n "$soname" ] && [ -L "$libdir/$soname" ] && [ -L "$libdir/libvelgrin.so" ] ||
  fail "libvelgrin.so and its soname link missing"
[ -f "$(readlink -f "$libdir/libvelgrin.so")" ] || fail "libvelgrin.so points nowhere"
[ "$(readlink -f "$libdir/libvelgrin.so")" = "$libdir/libvelgrin.so.$version" ] ||
  fail "libvelgrin.so does not lead to libvelgrin.so.$version"
said=$("$prefix/bin/velgrin" --version) || fail "bin/velgrin does not run"
[ "$said" = "velgrin $version" ] || fail "velgrin --version says '$said', expected 'velgrin $version'"

run_consumer() {
  dir="$tmp/run-$1"
  mkdir -p "$dir"
  (cd "$dir" && "$2") || fail "the consumer built with $1 failed"
  echo "check_tree: consumer built with $1: ok"
}

cmake -S "$top/tests/install" -B "$tmp/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DVELGRIN_EXPECTED_VERSION="$version" >"$tmp/cmake.log" 2>&1 || {
  cat "$tmp/cmake.log" >&2; fail "find_package(Velgrin) failed"; }
cmake --build "$tmp/cmake-build" >>"$tmp/cmake.log" 2>&1 || {
  cat "$tmp/cmake.log" >&2; fail "the CMake consumer does not build"; }
run_consumer CMake "$tmp/cmake-build/consumer"

export PKG_CONFIG_PATH="$(dirname "$pc")"
said=$(pkg-config --modversion velgrin) || fail "pkg-config does not know velgrin"
[ "$said" = "$version" ] || fail "pkg-config gives version $said, expected $version"
flags=$(pkg-config --cflags --libs velgrin)
# shellcheck disable=SC2086
cc -o "$tmp/consumer-pc" "$top/tests/install/consumer.c" $flags \
  -Wl,-rpath,"$(pkg-config --variable=libdir velgrin)" || fail "the pkg-config consumer does not build"
run_consumer pkg-config "$tmp/consumer-pc"

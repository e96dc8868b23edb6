#!/bin/sh
# run.sh DIST_DIR LINUX_BUILD WINDOWS_BUILD: checks the release artifacts in
# DIST_DIR as a user meets them, without installing anything into the
# machine. The version comes from LINUX_BUILD's CMake cache; the Windows
# build gives the host test program, the stand-in DLLs and its Wine prefix.
#   velgrin_VERSION_ARCH.deb: its fields and contents; unpacked with
#     dpkg-deb -x, its command converts the examples and the tree passes
#     check_tree.sh.
#   velgrin-VERSION-linux-x86_64.tar.gz: unpacked, its tree passes
#     check_tree.sh.
#   velgrin-VERSION-windows-x86_64.zip: exactly its files; under Wine its
#     velgrin.exe, alone in its folder, converts the examples as the Linux
#     command does, output and log, and passes check_cli.sh, and the host test
#     program converts the fixtures with its velgrin.dll beside the stand-ins.
set -eu
dist=$(cd "$1" && pwd)
linux_build=$(cd "$2" && pwd)
windows_build=$(cd "$3" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "test-dist: $*" >&2; exit 1; }
say() { echo "test-dist: $*"; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$linux_build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $linux_build/CMakeCache.txt"
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
deb=velgrin_${version}_$arch.deb
tarball=velgrin-$version-linux-x86_64
zip=velgrin-$version-windows-x86_64
for artifact in "$deb" "$tarball.tar.gz" "$zip.zip"; do
  [ -f "$dist/$artifact" ] || fail "$dist/$artifact missing"
done
[ "$(ls "$dist" | wc -l)" = 3 ] || fail "$dist holds more than the three artifacts: $(ls "$dist")"

# No debug information in a Linux binary of the package or the tarball.
stripped() {
  for file in "$@"; do
    if readelf -S "$file" | grep -q '\.debug_info'; then fail "$file holds debug information"; fi
  done
}

# convert_examples OUT RUN...: converts every example in both modes with the
# command RUN into OUT/NAME.MODE, its log, if any, into OUT/NAME.MODE.log;
# each run succeeds.
convert_examples() {
  out=$1
  shift
  mkdir -p "$out"
  for input in "$top"/examples/*.ppdx; do
    name=$(basename "$input" .ppdx)
    for mode in 0 1; do
      rm -rf "$tmp/work"
      mkdir "$tmp/work"
      (cd "$tmp/work" && "$@" --mode $mode "$input" "result" >/dev/null 2>&1) ||
        fail "$* --mode $mode $name.ppdx failed"
      [ -s "$tmp/work/result" ] || fail "$* --mode $mode $name.ppdx wrote nothing"
      mv "$tmp/work/result" "$out/$name.$mode"
      [ ! -f "$tmp/work/IKERROR.LOG" ] || mv "$tmp/work/IKERROR.LOG" "$out/$name.$mode.log"
    done
  done
}

# The Debian package.
package="$dist/$deb"
dpkg-deb --info "$package" >/dev/null || fail "dpkg-deb --info refuses $deb"
field() { dpkg-deb --field "$package" "$1"; }
[ "$(field Package)" = velgrin ] || fail "$deb: Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "$deb: Version is '$(field Version)', expected $version"
[ "$(field Architecture)" = "$arch" ] || fail "$deb: Architecture is '$(field Architecture)'"
field Depends | grep -q 'libc6 (>=' || fail "$deb: Depends '$(field Depends)' names no libc6"
field Depends | grep -q 'libstdc++6 (>=' || fail "$deb: Depends '$(field Depends)' names no libstdc++6"
field Maintainer | grep -q '<.*@.*>' || fail "$deb: no Maintainer with an address"
[ "$(field Description | wc -l)" -gt 1 ] || fail "$deb: no long description"
dpkg-deb --contents "$package" | awk '{ print $6 }' | sort > "$tmp/contents"
lib=./usr/lib/$multiarch
for path in ./usr/bin/velgrin ./usr/include/velgrin.h "$lib/libvelgrin.so.$version" "$lib/libvelgrin.so.${version%%.*}" \
            "$lib/libvelgrin.so" "$lib/pkgconfig/velgrin.pc" "$lib/cmake/Velgrin/VelgrinConfig.cmake" \
            "$lib/cmake/Velgrin/VelgrinConfigVersion.cmake" "$lib/cmake/Velgrin/VelgrinTargets.cmake"; do
  grep -qx "$path" "$tmp/contents" || fail "$deb holds no $path"
done
outside=$(grep -v '^\./usr/' "$tmp/contents" || true)
[ -z "$outside" ] || fail "$deb installs outside /usr: $outside"
dpkg-deb -x "$package" "$tmp/root" || fail "dpkg-deb -x failed"
stripped "$tmp/root/usr/bin/velgrin" "$tmp/root/usr/lib/$multiarch/libvelgrin.so.$version"
convert_examples "$tmp/linux" "$tmp/root/usr/bin/velgrin"
sh "$top/tests/install/check_tree.sh" "$tmp/root/usr" "$version"
say "$deb: fields, contents and its command: ok"

# The tarball.
mkdir "$tmp/tar"
tar -xzf "$dist/$tarball.tar.gz" -C "$tmp/tar" || fail "$tarball.tar.gz does not unpack"
[ "$(ls "$tmp/tar")" = "$tarball" ] || fail "$tarball.tar.gz does not unpack into $tarball/"
stripped "$tmp/tar/$tarball/bin/velgrin" "$tmp/tar/$tarball/lib/libvelgrin.so.$version"
sh "$top/tests/install/check_tree.sh" "$tmp/tar/$tarball" "$version"
say "$tarball.tar.gz: ok"

# The zip.
(cd "$tmp" && unzip -q "$dist/$zip.zip") || fail "$zip.zip does not unpack"
unzip -Z1 "$dist/$zip.zip" | grep -v '/$' | sort > "$tmp/zip-contents"
printf '%s\n' INSTALL.txt README.md docs/messages.md include/velgrin.h velgrin.dll velgrin.exe |
  sed "s|^|$zip/|" | sort > "$tmp/zip-expected"
cmp -s "$tmp/zip-contents" "$tmp/zip-expected" ||
  fail "$zip.zip holds $(tr '\n' ' ' < "$tmp/zip-contents"), expected $(tr '\n' ' ' < "$tmp/zip-expected")"
unpacked="$tmp/$zip"
cmp -s "$unpacked/velgrin.dll" "$windows_build/velgrin.dll" || fail "velgrin.dll is not the one the Windows build tested"
grep -q "$version" "$unpacked/INSTALL.txt" || fail "INSTALL.txt names no version $version"
# Runs a Windows program under Wine with the Windows build's prefix.
printf '#!/bin/sh\nexec sh "%s/cmake/wine-run.sh" "%s/wine" "$@"\n' "$top" "$windows_build" > "$tmp/wine"
chmod +x "$tmp/wine"
wine_run() { "$tmp/wine" "$@"; }
said=$(wine_run "$unpacked/velgrin.exe" --version | tr -d '\r') || fail "velgrin.exe does not run"
[ "$said" = "velgrin $version" ] || fail "velgrin.exe --version says '$said'"
convert_examples "$tmp/windows" wine_run "$unpacked/velgrin.exe"
[ "$(ls "$tmp/linux")" = "$(ls "$tmp/windows")" ] ||
  fail "velgrin.exe writes the files $(ls "$tmp/windows" | tr '\n' ' '), the Linux command $(ls "$tmp/linux" | tr '\n' ' ')"
for linux in "$tmp"/linux/*; do
  perl -pe 's/\n/\r\n/' "$linux" > "$tmp/expected"
  cmp -s "$tmp/expected" "$tmp/windows/$(basename "$linux")" ||
    fail "velgrin.exe writes $(basename "$linux") otherwise than the Linux command"
done
sh "$top/tests/windows/check_cli.sh" "$unpacked/velgrin.exe" "$top/tests/data" "$tmp/wine" ||
  fail "velgrin.exe of $zip.zip fails check_cli.sh"
mkdir "$tmp/host"
cp "$windows_build/velgrin_host.exe" "$windows_build/tavik.dll" "$windows_build/QuillonDll.dll" \
  "$windows_build/Brenvo.dll" "$unpacked/velgrin.dll" "$tmp/host/"
wine_run "$tmp/host/velgrin_host.exe" "$top/tests/data" > "$tmp/host.log" 2>&1 || {
  cat "$tmp/host.log" >&2; fail "the host program fails with velgrin.dll of $zip.zip"; }
say "$zip.zip: $(tail -n 1 "$tmp/host.log" | tr -d '\r')"
say "$zip.zip: ok"

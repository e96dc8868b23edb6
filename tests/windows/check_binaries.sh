#!/bin/sh
# check_binaries.sh BUILD_DIR VERSION OBJDUMP ADDR2LINE WINDRES: the DLLs and
# velgrin.exe hold no debug information and find it through their
# .gnu_debuglink in FILE.debug; velgrin.dll is at most 3 MB; velgrin.dll and
# velgrin.exe carry a version resource of VERSION; velgrin.exe needs none of
# the host's DLLs.
dir=$1
version=$2
objdump=$3
addr2line=$4
windres=$5
failed=0
fail() { echo "FAILED: $*"; failed=1; }

hex_field() { "$objdump" -p "$1" | awk -v f="$2" '$1 == f { print $2; exit }'; }

for file in "$dir"/*.dll "$dir/velgrin.exe"; do
  name=$(basename "$file")
  if "$objdump" -h "$file" | grep -q ' \.debug_'; then fail "$name holds debug information"; fi
  [ -f "$file.debug" ] || { fail "$name.debug missing"; continue; }
  # The entry point's function name comes from FILE.debug alone.
  entry=$(printf '0x%x' $((0x$(hex_field "$file" ImageBase) + 0x$(hex_field "$file" AddressOfEntryPoint))))
  function=$("$addr2line" -f -e "$file" "$entry" | head -n 1)
  [ -n "$function" ] && [ "$function" != "??" ] || fail "$name does not lead to $name.debug"
done

size=$(wc -c < "$dir/velgrin.dll")
[ "$size" -le 3145728 ] || fail "velgrin.dll has $size bytes, more than 3 MB"

numbers=$(echo "$version" | sed 's/\./, /g')
for name in velgrin.dll velgrin.exe; do
  resource=$("$windres" -i "$dir/$name" -O rc 2>/dev/null)
  echo "$resource" | grep -q "FILEVERSION $numbers, 0" &&
    echo "$resource" | grep -q "\"FileVersion\", \"$version\"" &&
    echo "$resource" | grep -q "\"OriginalFilename\", \"$name\"" ||
    fail "$name has no version resource of $version"
done

for needed in $("$objdump" -p "$dir/velgrin.exe" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
  case $(echo "$needed" | tr '[:upper:]' '[:lower:]') in
    kernel32.dll|msvcrt.dll|user32.dll) ;;
    *) fail "velgrin.exe needs $needed" ;;
  esac
done
[ $failed = 0 ] && echo "velgrin.dll: $size bytes; the binaries are stripped, carry version $version and find their debug information"
exit $failed

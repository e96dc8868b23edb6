#!/bin/sh
# check_dll.sh OBJDUMP BUILD_DIR: velgrin.dll is a PE32+ x86-64 DLL that
# exports Velgrin alone, imports the host functions by name from the host's
# DLLs, holds no databank file reader, and, like every DLL and program of the
# build, needs no DLL beyond Windows' own and the host's.
objdump=$1
dir=$2
failed=0
fail() { echo "FAILED: $*"; failed=1; }

dll="$dir/velgrin.dll"
"$objdump" -f "$dll" | grep -q 'file format pei-x86-64' || fail "velgrin.dll is not PE32+ x86-64"

# The export table lists its names as "[   0] Name".
exports=$("$objdump" -p "$dll" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p')
[ "$exports" = "Velgrin" ] || fail "velgrin.dll exports '$exports', expected only Velgrin"

# Imported names per DLL, as "dll function" lines.
imports() {
  "$objdump" -p "$1" | awk '
    /DLL Name:/ { dll = $3; next }
    /^$/ { dll = "" }
    dll != "" && $1 ~ /^[0-9a-f]+$/ && NF == 3 { print dll, $3 }'
}
for want in "tavik.dll TavikLookupCas" "tavik.dll TavikAskUser" \
            "QuillonDll.dll GetQuillonStringEx" "Brenvo.dll BrenvoGetVersionString"; do
  imports "$dll" | grep -qx "$want" || fail "velgrin.dll does not import ${want#* } from ${want% *} by name"
done

# The command's databank file stays out of the DLL; its symbols are in the
# debug file.
if "$objdump" -t "$dll.debug" | grep -q 'read_databank_file'; then
  fail "velgrin.dll holds the command's databank file reader"
fi

for file in "$dir"/*.dll "$dir"/*.exe; do
  for needed in $("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    case $(echo "$needed" | tr '[:upper:]' '[:lower:]') in
      kernel32.dll|msvcrt.dll|user32.dll|tavik.dll|quillondll.dll|brenvo.dll) ;;
      *) fail "$(basename "$file") needs $needed" ;;
    esac
  done
done
[ $failed = 0 ] && echo "velgrin.dll: exports Velgrin, imports the host functions, needs no runtime DLL"
exit $failed

#!/bin/sh
# compile_include.sh CXX HEADER allowed|refused -I...: compiles a source that
# includes HEADER with the include flags given. allowed: it compiles;
# refused: the compiler finds no HEADER.
cxx=$1
header=$2
outcome=$3
shift 3
result=$(echo "#include \"$header\"" | "$cxx" -std=c++17 -fsyntax-only -x c++ "$@" - 2>&1)
status=$?
case $outcome in
  allowed)
    [ $status = 0 ] && exit 0
    echo "FAILED: $header does not compile:"; echo "$result"; exit 1 ;;
  refused)
    if [ $status != 0 ] && echo "$result" | grep -q "$header: No such file"; then
      echo "refused as it should be: $header"; exit 0
    fi
    echo "FAILED: $header is found:"; echo "$result"; exit 1 ;;
esac
echo "usage: compile_include.sh CXX HEADER allowed|refused -I..." >&2
exit 2

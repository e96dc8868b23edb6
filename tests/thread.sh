#!/bin/sh
# Converts generated files of a few MB in every run type with a build made
# with ThreadSanitizer: the reader and the writers then use the threads of
# the library's pool, and any data race ends the run. Usage: tests/thread.sh BUILD_DIR
set -e
build="$(cd "$1" && pwd)"
cli="$build/velgrin"
generate="$build/bench/generate_ppdx"
[ -x "$cli" ] && [ -x "$generate" ] || { echo "thread: no $cli or $generate; build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TSAN_OPTIONS="halt_on_error=1 exitcode=66"
failed=0
for flavour in 1.4 1.6; do
  "$generate" "$work/input.ppdx" 6 "$flavour" >/dev/null
  for run in "--check" "--mode 0" "--mode 1"; do
    # shellcheck disable=SC2086 # the run is two words
    if ! (cd "$work" && "$cli" $run "$work/input.ppdx" $( [ "$run" = --check ] || echo "$work/out" ) \
            >"$work/stdout" 2>"$work/stderr"); then
      echo "thread: $flavour $run"
      cat "$work/stderr"
      failed=$((failed + 1))
    fi
  done
done
echo "thread: 6 runs, $failed failed"
[ "$failed" = 0 ]

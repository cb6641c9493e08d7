#!/usr/bin/env bash
# SDL's cache shared by checkouts that differ: two clones whose Windows
# toolchain files differ by a comment line, on one cache folder, each get a
# build of their own that the other never removes, and build it only once.
# scripts/sdl-source.sh runs as it is, with its build step (and the version and
# compiler queries, so that no cross compiler is needed) replaced by a fake
# that notes who built it. sdl_cache_test.sh, from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD
. tests/scripts/harness.sh
# What the scripts say (which build they make, what went wrong), shown on failure.
log=$work/log

for clone in a b; do
  mkdir -p "$work/$clone/cmake/toolchains"
  cp cmake/toolchains/windows-x86_64.cmake "$work/$clone/cmake/toolchains/"
done
echo "# one more comment line" >>"$work/b/cmake/toolchains/windows-x86_64.cmake"

# A cache with the source already unpacked, so nothing is fetched.
fresh_cache() {  # fresh_cache NAME: sets XDG_CACHE_HOME
  export XDG_CACHE_HOME="$work/$1"
  mkdir -p "$XDG_CACHE_HOME/quorvane/sdl2-2.0.0+test/source"
  touch "$XDG_CACHE_HOME/quorvane/sdl2-2.0.0+test/source/.unpacked"
}

# What a script of CLONE does: asks for SDL for Windows, then uses it for
# USE_SECONDS (as a build compiles against it), checking that it is still the
# one built for CLONE. Prints the prefix. The fake build takes BUILD_SECONDS and
# fails when FAIL is set. use_sdl CLONE
use_sdl() {
  (
    . scripts/sdl-source.sh
    quorvane_sdl_version() { echo 2.0.0+test; }
    quorvane_sdl_compilers() { echo "a compiler;"; }
    # shellcheck disable=SC2317 # called by scripts/sdl-source.sh
    quorvane_sdl_compile() {  # SOURCE PREFIX C_FLAGS [KEPT]
      echo "$1" >>"$XDG_CACHE_HOME/builds-$clone"
      mkdir -p "$2/include" && echo "$clone" >"$2/include/SDL.h"
      sleep "${BUILD_SECONDS:-0}"
      [ -z "${FAIL:-}" ]
    }
    local clone=$1 prefix
    prefix=$(quorvane_sdl_windows "$work/$clone") || return 1
    for _ in 1 2; do
      [ "$(cat "$prefix/include/SDL.h" 2>/dev/null)" = "$clone" ] || { echo "$clone's SDL at $prefix was replaced while in use" >&2; return 1; }
      sleep "${USE_SECONDS:-0}"
    done
    echo "$prefix"
  ) 2>>"$log"
}
builds() { wc -l <"$XDG_CACHE_HOME/builds-$1" 2>/dev/null || echo 0; }

echo "-- one after the other: a, b, a, b"
fresh_cache one-after-another
first_a=$(use_sdl a) || fail "a's first build"
first_b=$(use_sdl b) || fail "b's first build"
second_a=$(use_sdl a) || fail "a's second use"
second_b=$(use_sdl b) || fail "b's second use"
[ "$first_a" != "$first_b" ] || fail "a and b share $first_a though their toolchains differ"
if [ "$first_a" != "$second_a" ] || [ "$first_b" != "$second_b" ]; then fail "a clone's second use found another folder"; fi
[ "$(builds a)" -eq 1 ] || fail "a built SDL $(builds a) times, not once"
[ "$(builds b)" -eq 1 ] || fail "b built SDL $(builds b) times, not once"
echo "a: $first_a, b: $first_b; builds: a $(builds a), b $(builds b)"

echo "-- side by side, each using its SDL for 2 s after a 1 s build"
fresh_cache side-by-side
BUILD_SECONDS=1 USE_SECONDS=1 use_sdl a >/dev/null &
a_use=$!
BUILD_SECONDS=1 USE_SECONDS=1 use_sdl b >/dev/null &
b_use=$!
wait "$a_use" || fail "a's SDL was not a's all the time it used it"
wait "$b_use" || fail "b's SDL was not b's all the time it used it"
echo "builds: a $(builds a), b $(builds b)"

echo "-- a failed build, then the next run builds again"
fresh_cache failed
if FAIL=1 use_sdl a >/dev/null 2>&1; then fail "a failed build counted as a build"; fi
use_sdl a >/dev/null || fail "the build after a failed one"
[ "$(builds a)" -eq 2 ] || fail "after a failed build, a built $(builds a) times in all, not 2"
use_sdl a >/dev/null || fail "the third use"
[ "$(builds a)" -eq 2 ] || fail "the whole build was not used again"
echo "builds: a $(builds a)"

passed sdl_cache_test cat "$log"
echo "sdl_cache_test: passed"

#!/usr/bin/env bash
# Ctrl+C ends a script at once: status 130, no step claimed to have failed and
# nothing more done, also where the program it waits for catches the interrupt
# and exits by itself (as dpkg-source, cmake and make do), with status 0 or 1.
# Each case runs in a process group of its own, which gets SIGINT as a
# terminal's Ctrl+C sends it, once the program is running. The slow programs
# are fakes. interrupt_test.sh, from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tests/scripts/harness.sh

# A program that says it runs (the file $work/running), and on SIGINT exits
# with status STATUS: fake STATUS
fake() {
  printf '#!/usr/bin/env bash\ntrap "exit %s" INT\ntouch %q\nsleep 60 &\nwait\n' "$1" "$work/running"
}
mkdir -p "$work/build"

# The path to SDL of scripts/web and scripts/windows, its build a fake program.
sdl_path() {  # sdl_path STATUS
  mkdir -p "$work/cache/quorvane/sdl2-2.0.0+test/source" && touch "$work/cache/quorvane/sdl2-2.0.0+test/source/.unpacked"
  fake "$1" >"$work/sdl-build" && chmod +x "$work/sdl-build"
  # shellcheck disable=SC2016 # expanded by the inner bash
  echo 'bash -c '\''. scripts/signals.sh && . scripts/sdl-source.sh
quorvane_sdl_version() { echo 2.0.0+test; }
quorvane_sdl_compilers() { echo "a compiler;"; }
quorvane_sdl_compile() { "$0"; }
sdl=$(quorvane_sdl_windows "$PWD")
echo "SDL at $sdl"'\'' '"$work/sdl-build"
}

# Each case: its name, the command (in the repository's top), the fake program
# it runs (FILE:STATUS; "-" for none) and what it must not print once interrupted.
cases=(
  "the fuzz check, its fuzzer exiting 1|scripts/checks/fuzz $work/build 30|$work/build/quorvane-line-fuzzer:1|fuzz:"
  "the fuzz check, its fuzzer exiting 0|scripts/checks/fuzz $work/build 30|$work/build/quorvane-line-fuzzer:0|fuzz:"
  "SDL's build in the cache, exiting 1|sdl-build:1|-|failed"
  "the web server|python3 scripts/serve.py $work|-|Traceback"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r label command program unwanted <<<"$entry"
  case "$command" in
  sdl-build:*) command=$(sdl_path "${command#sdl-build:}") ;;
  esac
  if [ "$program" != - ]; then
    fake "${program##*:}" >"${program%:*}" && chmod +x "${program%:*}"
  fi
  rm -f "$work/running" "$work/out"
  # SIGINT at its default (a job started with & ignores it), in a group of its own.
  XDG_CACHE_HOME=$work/cache env --default-signal=INT setsid bash -c "$command" >"$work/out" 2>&1 &
  group=$!
  # The server runs once it has said where; the others once the fake runs.
  for _ in $(seq 400); do
    [ -e "$work/running" ] || grep -q 'Quorvane is at' "$work/out" && break
    sleep 0.05
  done
  kill -INT -- "-$group"
  status=0
  wait "$group" || status=$?
  echo "$label: status $status"
  [ "$status" -eq 130 ] || fail "$label ended with status $status, not 130"
  if grep -q -- "$unwanted" "$work/out"; then
    fail "$label printed \"$unwanted\" after the interrupt:"
    cat "$work/out" >&2
  fi
done

passed interrupt_test
echo "interrupt_test: passed"

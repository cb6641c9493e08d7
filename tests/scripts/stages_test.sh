#!/usr/bin/env bash
# The test command's end: "all tests passed" and status 0 only when every
# stage ran or was skipped by name (QUORVANE_SKIP), those listed; a stage that
# could not run here (no apt-get, SDL's source out of reach, the package check
# not run) is listed with its reason and fails the run. scripts/test runs in a
# copy of the repository whose checks, SDL builds, cmake and ctest are fakes
# that record that they ran, on a PATH of the few tools it needs, with or
# without a fake apt-get. stages_test.sh, from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tests/scripts/harness.sh

repo=$work/repo
mkdir -p "$repo/scripts/checks" "$work/bin" "$work/apt"
cp scripts/test scripts/signals.sh scripts/deps.sh scripts/cache.sh scripts/stages.sh "$repo/scripts/"
# A fake that records its name and exits with FAKE_STATUS_NAME (0 unless set),
# saying first, as the package check does, why it did not run when that is 77.
fake() {  # fake NAME FILE
  # shellcheck disable=SC2016 # expanded by the fake
  printf '#!/bin/bash\necho %s >>"$FAKE_RAN"\nstatus=${FAKE_STATUS_%s:-0}\n' "$1" "$1" >"$2"
  # shellcheck disable=SC2016 # expanded by the fake
  printf '[ "$status" != 77 ] || echo "NOT RUN: %s cannot run here"\nexit "$status"\n' "$1" >>"$2"
  chmod +x "$2"
}
for check in memcheck fuzz package windows lint web; do fake "$check" "$repo/scripts/checks/$check"; done
fake sdl_check "$repo/scripts/sdl-check-results"
# SDL's source, fetched or not as FAKE_SDL_SOURCE says, and its builds.
cat >"$repo/scripts/sdl-source.sh" <<'EOF'
# shellcheck shell=bash
quorvane_sdl_source() { [ "$FAKE_SDL_SOURCE" = ok ] || { echo "E: no network"; return 1; }; }
quorvane_sdl_windows() { echo sdl_windows >>"$FAKE_RAN"; }
quorvane_sdl_web() { echo sdl_web >>"$FAKE_RAN"; }
EOF
for tool in bash env dirname nproc mktemp rm cat grep tail sed tee setsid nice ionice sort mkdir; do
  ln -s "$(command -v "$tool")" "$work/bin/$tool"
done
printf '#!/bin/bash\nexit 0\n' >"$work/bin/cmake"
cp "$work/bin/cmake" "$work/bin/ctest"
chmod +x "$work/bin/cmake" "$work/bin/ctest"
# apt-get, and dpkg-query, which finds every package installed.
printf '#!/bin/bash\nexit 0\n' >"$work/apt/apt-get"
printf '#!/bin/bash\necho "install ok installed"\n' >"$work/apt/dpkg-query"
chmod +x "$work/apt/apt-get" "$work/apt/dpkg-query"

everything="fuzz lint memcheck package sdl_check sdl_check sdl_web sdl_windows web windows"
# Each case: its name, apt-get there or not, SDL's source fetched or not,
# the FAKE_STATUS_... settings, QUORVANE_SKIP, the status expected, the lines
# the output must hold (separated by ";"), and what must have run (sorted;
# "?NAME" where it may or may not have: a failing stage stops the background
# SDL builds wherever they are).
cases=(
  "every stage runs|apt|ok|||0|== all tests passed|$everything"
  "no apt-get: the SDL stages and the package check cannot run|no-apt|ok|FAKE_STATUS_package=77||1|these could not:;  package: package cannot run here;  windows: it takes SDL from Debian or Ubuntu's source packages;  web: it takes SDL;  sdl-check: it takes SDL|fuzz lint memcheck package"
  "no apt-get, those four skipped by name|no-apt|ok|FAKE_STATUS_package=77|package,windows,web,sdl-check|0|== all tests passed but these stages, skipped as QUORVANE_SKIP asks: package windows web sdl-check|fuzz lint memcheck"
  "SDL's source out of reach|apt|fail|||1|  windows: SDL's source could not be fetched: E: no network;  web: SDL's source could not be fetched: E: no network|fuzz lint memcheck package"
  "the browser stage skipped by name: neither it nor its SDL runs|apt|ok||web|0|skipped, as QUORVANE_SKIP asks;these stages, skipped as QUORVANE_SKIP asks: web|fuzz lint memcheck package sdl_check sdl_check sdl_windows windows"
  "the fuzzer skipped by name: still built for the lint stage|apt|ok||fuzz|0|(built for the lint stage)|lint memcheck package sdl_check sdl_check sdl_web sdl_windows web windows"
  "the package check could not run, the browser stage skipped by name|apt|ok|FAKE_STATUS_package=77|web|1|  package: package cannot run here;and these were skipped as QUORVANE_SKIP asks: web|fuzz lint memcheck package sdl_check sdl_check sdl_windows windows"
  "a failing stage ends the run there|apt|ok|FAKE_STATUS_package=1||1||fuzz memcheck package ?sdl_check ?sdl_web ?sdl_windows"
  "a name that is no stage stops the run before anything|apt|ok||wbe,web|1|QUORVANE_SKIP names \"wbe\", which is no stage; the stages: native release|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r label apt source statuses skip expected_status expected_lines expected_ran <<<"$entry"
  path=$work/bin
  [ "$apt" = no-apt ] || path=$work/apt:$path
  before=$failures
  rm -f "$work/ran"
  touch "$work/ran"
  status=0
  # shellcheck disable=SC2086 # the settings split into words
  env -i PATH="$path" HOME="$work" FAKE_RAN="$work/ran" FAKE_SDL_SOURCE="$source" QUORVANE_SKIP="$skip" \
    $statuses bash "$repo/scripts/test" >"$work/out" 2>&1 || status=$?
  ran=$(sort "$work/ran" | xargs)
  for name in $expected_ran; do
    [[ $name != "?"* ]] || ran=$(echo "$ran" | tr ' ' '\n' | grep -vxF "${name#?}" | xargs)
  done
  expected_ran=$(echo "$expected_ran" | tr ' ' '\n' | grep -v '^?' | xargs)
  echo "$label: status $status, ran: ${ran:-nothing}"
  [ "$status" -eq "$expected_status" ] || fail "$label: status $status, not $expected_status"
  [ "$ran" = "$expected_ran" ] || fail "$label: ran \"$ran\", not \"$expected_ran\""
  IFS=';' read -r -a lines <<<"$expected_lines"
  for line in "${lines[@]}"; do
    grep -qF -- "$line" "$work/out" || fail "$label: no line holds \"$line\""
  done
  if [ "$expected_status" -ne 0 ] && grep -q '^== all tests passed' "$work/out"; then
    fail "$label: failed, yet says all tests passed"
  fi
  [ "$failures" -eq "$before" ] || cat "$work/out" >&2
done

passed stages_test
echo "stages_test: passed"

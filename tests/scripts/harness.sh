# shellcheck shell=bash
# What the scripts' tests share, sourced from the repository's top: a scratch
# folder ($work) removed at exit, and failures counted rather than fatal, so
# that one run reports every case that failed; `passed NAME` ends the test.
# A test with more to clean up at exit sets its own trap and removes $work there.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Status 1 with the count of failures, after MORE (a command that shows what
# helps to read them) where there were some: passed NAME [MORE...]
passed() {
  local name=$1
  shift
  [ "$failures" -eq 0 ] && return
  [ $# -eq 0 ] || "$@" >&2
  echo "$name: $failures failures" >&2
  exit 1
}

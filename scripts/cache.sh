# shellcheck shell=bash
# The cache outside the clone that the scripts share across clones (SDL for
# the other targets, the clean Debian root), and the lock each of its entries
# is made under. Sourced from the repository's top.

. scripts/signals.sh

quorvane_cache_dir() { echo "${XDG_CACHE_HOME:-$HOME/.cache}/quorvane"; }

# Runs "$@" holding the lock file LOCK, saying so when another script holds it:
# quorvane_locked LOCK COMMAND... The lock ends with the command (or its death).
quorvane_locked() {
  local lock=$1
  shift
  (
    quorvane_end_on_signals
    flock -n 9 || { echo "Waiting for another script that is preparing the same cache entry ($lock)" >&2; flock 9; } &&
      "$@"
  ) 9>"$lock"
}

# shellcheck shell=bash
# How every script ends on Ctrl+C, SIGTERM or SIGHUP: at once, by the signal
# itself, so that it says nothing more (no failure of the step it was in) and
# whoever ran it sees the signal (status 130 for Ctrl+C) and stops too. Without
# this, bash goes on when the program it waits for catches the interrupt and
# exits by itself (dpkg-source, cmake, make do), and reads that as a failure.
# Sourcing it sets this up for the sourcing shell; a subshell that goes on with
# commands of its own calls quorvane_end_on_signals again, since bash resets
# the traps in subshells. Sourced from the repository's top.

quorvane_end_on_signals() {
  trap 'quorvane_end_by INT' INT
  trap 'quorvane_end_by TERM' TERM
  trap 'quorvane_end_by HUP' HUP
}

# Ends what the shell runs in the background (which ignores Ctrl+C), with
# everything that started, then the shell itself by SIGNAL; its EXIT trap runs
# on the way. quorvane_end_by SIGNAL
quorvane_end_by() {
  local job
  trap - "$1"
  for job in $(jobs -p); do quorvane_end_tree "$job"; done
  kill -s "$1" "$BASHPID"
}

# Sends SIGTERM to a process and to every process under it, by PID:
# quorvane_end_tree PID. The tree is listed first, so that none is missed while
# its parent ends.
quorvane_end_tree() {
  local tree=("$1") i=0 children child
  while [ "$i" -lt "${#tree[@]}" ]; do
    children=$(cat /proc/"${tree[i]}"/task/*/children 2>/dev/null || true)
    for child in $children; do tree+=("$child"); done
    i=$((i + 1))
  done
  kill -TERM "${tree[@]}" 2>/dev/null || true
}

quorvane_end_on_signals

# shellcheck shell=bash
# The test command's stages by name, those the reader skips on purpose
# (QUORVANE_SKIP=web,windows), those that could not run here, and the run's
# end, which lists both and fails when a stage did not run unasked. Sourced by
# scripts/test from the repository's top.

QUORVANE_STAGES=(native release sanitizers portable memcheck fuzz package windows lint web sdl-check)
quorvane_stages_asked=()
quorvane_stages_missed=()

# Stops, naming the stages, when QUORVANE_SKIP names one that does not exist.
quorvane_stages_begin() {
  local name names
  IFS=, read -r -a names <<<"${QUORVANE_SKIP:-}"
  for name in "${names[@]}"; do
    [[ " ${QUORVANE_STAGES[*]} " == *" $name "* ]] && continue
    echo "QUORVANE_SKIP names \"$name\", which is no stage; the stages: ${QUORVANE_STAGES[*]}" >&2
    return 1
  done
}

# Whether QUORVANE_SKIP names the stage: quorvane_stage_asked NAME
quorvane_stage_asked() { [[ ",${QUORVANE_SKIP:-}," == *",$1,"* ]]; }

# Prints the stage's heading; false, saying so, when it is skipped on purpose:
# quorvane_stage NAME HEADING
quorvane_stage() {
  echo "== $2"
  quorvane_stage_asked "$1" || return 0
  echo "skipped, as QUORVANE_SKIP asks"
  quorvane_stages_asked+=("$1")
  return 1
}

# Records that the stage could not run, and why: quorvane_stage_missed NAME WHY
quorvane_stage_missed() {
  echo "skipped: $2"
  quorvane_stages_missed+=("$1: $2")
}

# The last lines: the stages skipped on purpose and those that could not run;
# false when any could not.
quorvane_stages_end() {
  if [ "${#quorvane_stages_missed[@]}" -ne 0 ]; then
    echo "== not every stage ran; these could not:" >&2
    printf '  %s\n' "${quorvane_stages_missed[@]}" >&2
    [ "${#quorvane_stages_asked[@]}" -eq 0 ] || echo "and these were skipped as QUORVANE_SKIP asks: ${quorvane_stages_asked[*]}" >&2
    echo "(QUORVANE_SKIP=NAME,... skips stages on purpose; the stages: ${QUORVANE_STAGES[*]})" >&2
    return 1
  fi
  if [ "${#quorvane_stages_asked[@]}" -ne 0 ]; then
    echo "== all tests passed but these stages, skipped as QUORVANE_SKIP asks: ${quorvane_stages_asked[*]}"
    return 0
  fi
  echo "== all tests passed"
}

# shellcheck shell=bash
# Sourced by the checks that build this tree again elsewhere to compare the
# bytes: the commit that holds it as it is. Sourced from the repository's top,
# in a git checkout (quorvane_git_checkout).

# Prints HEAD, or where there are changes not committed yet, a commit of them
# on top of it with its time (which the builds take as the release time).
quorvane_tree_commit() {
  local snapshot
  snapshot=$(GIT_COMMITTER_DATE=$(git log -1 --format=%cI) GIT_COMMITTER_NAME=quorvane \
    GIT_COMMITTER_EMAIL=quorvane@localhost git stash create) || return 1
  echo "${snapshot:-$(git rev-parse HEAD)}"
}

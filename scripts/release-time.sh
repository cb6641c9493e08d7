# shellcheck shell=bash
# Whether this tree is a git checkout or a source archive, and its release
# time, which every time and date in the downloads is
# (the package's files, its manual pages' and metainfo's date, the zip's
# times), so that the same sources give the same bytes. Sourced from the
# repository's top.

# Whether this tree is a git checkout of its own: a source archive unpacked
# inside another checkout is not that one's commit.
quorvane_git_checkout() { [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; }

# Prints it in seconds since 1970: SOURCE_DATE_EPOCH when set; in a git
# checkout of this tree, its last commit's time; in a source archive (git
# archive, a forge's download), the commit's time that the archive holds in
# packaging/release-time.
quorvane_release_time() {
  if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
    return 0
  fi
  if quorvane_git_checkout; then
    git log -1 --format=%ct
    return
  fi
  local archived
  archived=$(tail -n 1 packaging/release-time)
  if [[ $archived =~ ^[0-9]+$ ]]; then
    echo "$archived"
    return 0
  fi
  echo "this tree is neither a git checkout nor a source archive made by git archive, so it has no release time; set SOURCE_DATE_EPOCH" >&2
  return 1
}

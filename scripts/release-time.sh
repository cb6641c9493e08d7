# shellcheck shell=bash
# The release time of this tree, which every time and date in the downloads is
# (the package's files, its manual pages' and metainfo's date, the zip's
# times), so that the same sources give the same bytes. Sourced from the
# repository's top.

# Prints it in seconds since 1970: SOURCE_DATE_EPOCH when set; in a git
# checkout of this tree, its last commit's time; in a source archive (git
# archive, a forge's download), the commit's time that the archive holds in
# packaging/release-time.
quorvane_release_time() {
  if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    echo "$SOURCE_DATE_EPOCH"
    return 0
  fi
  # Only this tree's own checkout: an archive unpacked inside another one is not that one's commit.
  if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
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

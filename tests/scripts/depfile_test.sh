#!/usr/bin/env bash
# web/depfile.py: the page depends on every file esbuild's metafiles name,
# each import followed (relative to the folder esbuild ran in, as it writes
# them), and every file a list names (what write-page.py read), each once,
# with the characters Make reads as its own escaped; a JSON file that is no
# metafile is refused, and no depfile is left.
# depfile_test.sh, from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../.."
depfile=$PWD/web/depfile.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "depfile_test: $*" >&2; exit 1; }

# A page's sources as esbuild names them from the build folder: the script's
# imports (one in a folder with a space in its name, one reached twice) and
# the style sheet's @import.
mkdir -p "$work/build" "$work/web/explorer/my lesson"
cat >"$work/build/script.json" <<'JSON'
{"inputs": {"../web/explorer/main.js": {"bytes": 10, "imports": []},
            "../web/explorer/my lesson/steps.js": {"bytes": 10, "imports": []},
            "../web/shared.js": {"bytes": 10, "imports": []}},
 "outputs": {}}
JSON
cat >"$work/build/style.json" <<'JSON'
{"inputs": {"../web/explorer/explorer.css": {"bytes": 10, "imports": []},
            "../web/explorer/my lesson/lesson.css": {"bytes": 10, "imports": []},
            "../web/shared.js": {"bytes": 10, "imports": []}}, "outputs": {}}
JSON
printf '%s\n' "$work/web/explorer/index.html" "$work/web/loading.js" >"$work/build/read.txt"

(cd "$work/build" && python3 "$depfile" page.d "$work/site/index.html" script.json style.json read.txt) ||
  fail "depfile.py failed"
w=${work// /\\ }
expected="$w/site/index.html: \\
 $w/web/explorer/explorer.css \\
 $w/web/explorer/index.html \\
 $w/web/explorer/main.js \\
 $w/web/explorer/my\\ lesson/lesson.css \\
 $w/web/explorer/my\\ lesson/steps.js \\
 $w/web/loading.js \\
 $w/web/shared.js"
[ "$(cat "$work/build/page.d")" = "$expected" ] ||
  fail "the depfile:"$'\n'"$(cat "$work/build/page.d")"$'\n'"expected:"$'\n'"$expected"

# A JSON file with no inputs is not esbuild's metafile: refused, nothing written.
echo '{"outputs": {}}' >"$work/build/other.json"
if (cd "$work/build" && python3 "$depfile" other.d "$work/site/index.html" other.json 2>"$work/err"); then
  fail "a JSON file with no inputs was taken"
fi
grep -q "names no inputs" "$work/err" || fail "the refusal said: $(cat "$work/err")"
[ ! -e "$work/build/other.d" ] || fail "a depfile was left"
echo "depfile_test: ok"

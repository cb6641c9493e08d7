#!/usr/bin/env bash
# The pages' build steps that change what the browser reads first:
# web/print-style.py moves the top-level print blocks, in order, out of a
# built style sheet (a brace inside a string or a nested @page stays whole)
# and refuses a print rule that a later rule for every medium overrode;
# web/write-page.py leaves the markup's comments out, text around them
# apart as it was; web/one-file.py keeps a link's media on the style it
# inlines, enabled where the page enables it later, and puts a script the
# site has in parts in whole as a classic script, one it has whole as it was.
# page_tools_test.sh, from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../.."
web=$PWD/web
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "page_tools_test: $*" >&2; exit 1; }
same() { [ "$2" = "$3" ] || fail "$1:"$'\n'"$2"$'\n'"expected:"$'\n'"$3"; }

# The print blocks out, in their order; the rest as it was.
printf '%s' '.a{content:"@media print{"}@media print{.b{color:#000}@page{margin:1mm}}.c{margin:0}@media (min-width:9px){.b{color:red}}@media print{.d{display:none}}' >"$work/style.css"
python3 "$web/print-style.py" "$work/style.css" "$work/print.css" || fail "print-style.py failed"
same "the sheet for every medium" "$(cat "$work/style.css")" '.a{content:"@media print{"}.c{margin:0}@media (min-width:9px){.b{color:red}}'
same "the print sheet" "$(cat "$work/print.css")" '.b{color:#000}@page{margin:1mm}.d{display:none}'

# A print rule that a later one for every medium overrode: moved, it would win.
printf '%s' '@media print{.b{color:#000}}.b{color:red}' >"$work/order.css"
if python3 "$web/print-style.py" "$work/order.css" "$work/order-print.css" 2>"$work/err"; then
  fail "a print rule overridden by a later rule was moved"
fi
grep -q "the print rule for .b is overridden" "$work/err" || fail "the refusal said: $(cat "$work/err")"

# A page's comments: one on lines of its own goes with its line; text on
# either side of one stays as far apart as it was, on its own line where a
# line break was before it.
mkdir -p "$work/page" "$work/site"
printf '%s\n' '<!doctype html>' '<html>' '  <!-- A note,' '       on two lines. -->' '  <p>a<!-- x -->b c <!-- y --> d' '  <!-- z -->e</p>' \
  '  <script src="loading.js"></script>' '</html>' >"$work/page/index.html"
python3 "$web/write-page.py" "$work/page/index.html" "$work/site/index.html" || fail "write-page.py failed"
grep -q -- "<!--" "$work/site/index.html" && fail "a comment is left: $(cat "$work/site/index.html")"
same "the page's lines" "$(sed -n 2,4p "$work/site/index.html")" $'<html>\n  <p>ab c  d\n  e</p>'

# The single file: the print link's media kept on its style, which is
# there from the start where the page links it later; the script
# the site has in parts (explorer.js) in whole, classic; another as it was.
printf '%s' '<link rel="stylesheet" href="s.css"><link rel="stylesheet" href="p.css" media="print" disabled><script src="explorer.js" type="module"></script><script src="other.js" type="module"></script>' \
  >"$work/site/page.html"
printf 'a{}' >"$work/site/s.css"
printf 'b{}' >"$work/site/p.css"
printf 'parts' >"$work/site/explorer.js"
printf 'other' >"$work/site/other.js"
mkdir -p "$work/whole"
printf 'whole' >"$work/whole/explorer.js"
python3 "$web/one-file.py" --scripts "$work/whole" "$work/site" "$work/one.html" page.html || fail "one-file.py failed"
same "the single file" "$(cat "$work/one.html")" \
  '<style>a{}</style><style media="print">b{}</style><script data-name="explorer.js">whole</script><script data-name="other.js" type="module">other</script>'
echo "page_tools_test: ok"

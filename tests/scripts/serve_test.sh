#!/usr/bin/env bash
# scripts/serve.py, which scripts/web serves the site with: on the first port
# when it is free; on another one, saying so, when someone else serves there;
# the address it prints serves the site; the files web/compress.py writes
# compressed are sent with their encoding. serve_test.sh, from anywhere.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
servers=()
stop_servers() {
  local pid
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop_servers EXIT
mkdir "$work/site"
echo "the site" >"$work/site/index.html"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Another program listening on a free port of 127.0.0.1, as someone else's
# server would; FILE gets the port. other_server FILE
other_server() {
  python3 -c 'import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
print(s.getsockname()[1], flush=True)
time.sleep(300)' >"$1" &
  servers+=("$!")
  until [ -s "$1" ]; do sleep 0.05; done
}

# Serves the test site from FIRST_PORT on; its one line goes to
# $work/serve-FIRST_PORT. serve FIRST_PORT
serve() {
  local out="$work/serve-$1"
  python3 scripts/serve.py "$work/site" "$1" >"$out" 2>&1 &
  servers+=("$!")
  for _ in $(seq 200); do [ -s "$out" ] && break; sleep 0.05; done
}
# What the address in LINE serves: fetched LINE
fetched() {
  local address
  address=$(echo "$1" | grep -o 'http://127\.0\.0\.1:[0-9]*/')
  python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=10).read().decode(), end="")' "$address" 2>/dev/null
}

other_server "$work/taken"
taken=$(cat "$work/taken")
# A port that was free a moment ago, for the server to take first.
other_server "$work/free"
free=$(cat "$work/free")
kill "${servers[-1]}"
wait "${servers[-1]}" 2>/dev/null || true
for port in "$taken" "$free"; do
  serve "$port"
  line=$(cat "$work/serve-$port")
  echo "from port $port: $line"
  if [ "$port" = "$taken" ]; then
    [[ $line == *"(port $taken is in use)"* ]] || fail "a taken port is not said to be in use: $line"
    [[ $line != *":$taken/"* ]] || fail "the address names the taken port: $line"
  else
    [[ $line == "Quorvane is at http://127.0.0.1:$free/ (Ctrl-C stops)"* ]] || fail "a free first port is not the one served: $line"
  fi
  [ "$(fetched "$line")" = "the site" ] || fail "the address in \"$line\" does not serve the site"
done

# The site's compressed forms (web/compress.py): each sent with its encoding to
# a browser that takes it, and as it is to one that does not; a file that does
# not get smaller stays plain only.
head -c 4000 /dev/zero | tr '\0' 'q' >"$work/site/big.js"
echo "x" >"$work/site/tiny.css"
python3 web/compress.py "$work/site"
[ -e "$work/site/big.js.gz" ] || fail "compress.py wrote no big.js.gz"
[ ! -e "$work/site/tiny.css.gz" ] || fail "compress.py kept a tiny.css.gz no smaller than tiny.css"
# The gzip header's time field (bytes 4 to 7) is 0, so that two builds agree.
[ "$(od -An -tu4 -j4 -N4 "$work/site/big.js.gz" | tr -d ' ')" = 0 ] || fail "big.js.gz carries a time"
# The server started above on the free port serves the folder as it is now.
address=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$work/serve-$free")
# What ADDRESS/NAME sends when asked with Accept-Encoding ACCEPT: its
# Content-Encoding (or "none") and whether the decoded body is the file.
# encoded NAME ACCEPT
encoded() {
  python3 - "$address$1" "$2" "$work/site/$1" <<'PY'
import gzip, subprocess, sys, urllib.request
request = urllib.request.Request(sys.argv[1], headers={"Accept-Encoding": sys.argv[2]})
with urllib.request.urlopen(request, timeout=10) as response:
    encoding = response.headers.get("Content-Encoding") or "none"
    body = response.read()
    vary = response.headers.get("Vary") or "none"
if encoding == "gzip":
    body = gzip.decompress(body)
elif encoding == "br":
    body = subprocess.run(["brotli", "--decompress", "--stdout"], input=body, capture_output=True, check=True).stdout
same = "same" if body == open(sys.argv[3], "rb").read() else "different"
print(encoding, same, vary)
PY
}
expect_br=br
command -v brotli >/dev/null || expect_br=gzip
for row in "big.js|br, gzip|$expect_br same Accept-Encoding" "big.js|gzip|gzip same Accept-Encoding" \
  "big.js|gzip;q=0|none same Accept-Encoding" "big.js||none same Accept-Encoding" "tiny.css|br, gzip|none same none"; do
  IFS='|' read -r name accept want <<<"$row"
  got=$(encoded "$name" "$accept")
  echo "$name asked with \"$accept\": $got"
  [ "$got" = "$want" ] || fail "$name asked with \"$accept\" sends \"$got\", not \"$want\""
done

[ "$failures" -eq 0 ] || { echo "serve_test: $failures failures" >&2; exit 1; }
echo "serve_test: passed"

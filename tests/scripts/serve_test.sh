#!/usr/bin/env bash
# scripts/serve.py, which scripts/web serves the site with: on the first port
# when it is free; on another one, saying so, when someone else serves there;
# the address it prints serves the site; the files web/compress.py writes
# compressed are sent with their encoding; every path gets the same answer
# whatever the encodings asked for, a bad one a 400 or 404 and no traceback; a
# client that does not finish its request is closed. serve_test.sh, from
# anywhere.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tests/scripts/harness.sh
servers=()
stop_servers() {
  local pid
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop_servers EXIT
mkdir "$work/site"
echo "the site" >"$work/site/index.html"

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

# Runs COMMAND, a server of the test site, and waits for its first line; what
# it prints goes to $work/serve-NAME. serve NAME COMMAND...
serve() {
  local out="$work/serve-$1"
  shift
  "$@" >"$out" 2>&1 &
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
  serve "$port" python3 scripts/serve.py "$work/site" "$port"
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
# What ADDRESS sends for PATH (sent as it is) when asked with Accept-Encoding
# ACCEPT: its status, Content-Encoding (or "none"), whether the decoded body is
# FILE ("same", "different", or "-" without FILE) and its Vary (or "none"); or
# "no answer". answer PATH ACCEPT [FILE]
answer() {
  python3 - "$address" "$@" <<'PY'
import gzip, http.client, subprocess, sys, urllib.parse
address, path, accept = sys.argv[1:4]
connection = http.client.HTTPConnection(urllib.parse.urlsplit(address).netloc, timeout=10)
try:
    connection.request("GET", path, headers={"Accept-Encoding": accept} if accept else {})
    response = connection.getresponse()
    body = response.read()
except (OSError, http.client.HTTPException):
    sys.exit(print("no answer"))
encoding = response.headers.get("Content-Encoding") or "none"
if encoding == "gzip":
    body = gzip.decompress(body)
elif encoding == "br":
    body = subprocess.run(["brotli", "--decompress", "--stdout"], input=body, capture_output=True, check=True).stdout
same = "-" if len(sys.argv) < 5 else "same" if body == open(sys.argv[4], "rb").read() else "different"
print(response.status, encoding, same, response.headers.get("Vary") or "none")
PY
}
expect_br=br
command -v brotli >/dev/null || expect_br=gzip
for row in "big.js|br, gzip|$expect_br same Accept-Encoding" "big.js|gzip|gzip same Accept-Encoding" \
  "big.js|gzip;q=0|none same Accept-Encoding" "big.js||none same Accept-Encoding" "tiny.css|br, gzip|none same none"; do
  IFS='|' read -r name accept want <<<"$row"
  got=$(answer "/$name" "$accept" "$work/site/$name")
  echo "$name asked with \"$accept\": $got"
  [ "$got" = "200 $want" ] || fail "$name asked with \"$accept\" sends \"$got\", not \"200 $want\""
done

# What each path names, decided once for the plain file and its compressed
# forms: the same status with or without an encoding, and for a file the file.
# Bad paths (a NUL, an encoded lone surrogate, a name too long for the file
# system, a file with a slash after it, a way out of the site to the test's own
# files) are answered like any other, without a traceback.
mkdir "$work/site/folder"
cp "$work/site/big.js" "$work/site/folder/index.html"
python3 web/compress.py "$work/site/folder"
long=$(printf 'a%.0s' $(seq 300))
for row in "/big.js|200|big.js" "/big.js?v=1|200|big.js" "//big.js|200|big.js" "/big.js/|404" "/big.js/?v=1|404" \
  "/nothing.js|404" "/%00|400" "/big.js%00|400" "/%ed%a0%80|400" "/$long.js|404" "/folder|301" \
  "/folder/|200|folder/index.html" "/folder/index.html/|404" "/../serve-$free|404" "/%2e%2e/serve-$free|404"; do
  IFS='|' read -r path status file <<<"$row"
  want="$status $([ -n "$file" ] && echo same || echo -)"
  for accept in "" "br, gzip" "gzip"; do
    got=$(answer "$path" "$accept" ${file:+"$work/site/$file"})
    read -r got_status _ got_same _ <<<"$got"
    echo "${path:0:40} asked with \"$accept\": $got"
    [ "$got_status $got_same" = "$want" ] || fail "${path:0:40} asked with \"$accept\" gets \"$got\", not \"$want\""
  done
done
! grep -q Traceback "$work/serve-$free" || fail "the server wrote a traceback: $(grep -m1 -E '^\w+(Error|Exception)' "$work/serve-$free")"

# A client that sends its request a byte every 0.2 s, to a server (serve.py's
# serve()) that gives a request 1 s instead of REQUEST_SECONDS: closed before it
# has sent the whole request, as a client that sends nothing would be, having
# got no answer; the server goes on serving.
serve slow python3 -c 'import sys; sys.path.insert(0, "scripts"); import serve
serve.serve(sys.argv[1], int(sys.argv[2]), request_seconds=1)' "$work/site" "$free"
slow=$(grep -o 'http://127\.0\.0\.1:[0-9]*/' "$work/serve-slow" || true)
[ -n "$slow" ] || fail "serve() did not start: $(tail -1 "$work/serve-slow")"
closed=$([ -z "$slow" ] || python3 - "$slow" <<'PY'
import socket, sys, urllib.parse
address = urllib.parse.urlsplit(sys.argv[1])
request = b"GET / HTTP/1.0\r\nX-Slow: " + b"a" * 100 + b"\r\n\r\n"
with socket.create_connection((address.hostname, address.port), timeout=10) as client:
    client.settimeout(0.2)
    for sent in range(len(request)):
        try:
            client.sendall(request[sent:sent + 1])
            got = client.recv(1000)
        except TimeoutError:
            continue
        except OSError:
            got = b""
        sys.exit(print(f"after {sent + 1} bytes" if not got else f"with an answer: {got[:40]!r}"))
print("not")
PY
)
echo "the slow client was closed $closed"
[[ $closed == "after "* ]] || fail "a client that takes longer than the server's limit to send its request is closed $closed"
[ "$(fetched "$slow")" = "the site" ] || fail "the server does not serve after closing a slow client"
! grep -q Traceback "$work/serve-slow" || fail "the server wrote a traceback on closing a slow client"

passed serve_test
echo "serve_test: passed"

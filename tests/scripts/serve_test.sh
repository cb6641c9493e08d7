#!/usr/bin/env bash
# scripts/serve.py, which scripts/web serves the site with: on the first port
# when it is free; on another one, saying so, when someone else serves there;
# the address it prints serves the site. serve_test.sh, from anywhere.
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

[ "$failures" -eq 0 ] || { echo "serve_test: $failures failures" >&2; exit 1; }
echo "serve_test: passed"

# shellcheck shell=bash
# Sourced by the scripts that run the project's JavaScript tools: the Node.js
# they need, and the browser tests' packages exactly as package-lock.json pins them.
QUORVANE_NODE_MIN=18

# Stops with what to install when there is no Node.js or it is too old.
quorvane_node() {
  local version
  version=$(node -p process.versions.node 2>/dev/null) ||
    { echo "the JavaScript tools need Node.js $QUORVANE_NODE_MIN or later and npm: apt-get install nodejs npm" >&2; exit 1; }
  if [ "${version%%.*}" -lt "$QUORVANE_NODE_MIN" ]; then
    echo "the JavaScript tools need Node.js $QUORVANE_NODE_MIN or later; this is $version." \
      "Install Debian 12's or Ubuntu 24.04's nodejs and npm, or Node.js $QUORVANE_NODE_MIN or later from https://nodejs.org/" >&2
    exit 1
  fi
}

# Node.js, and the browser tests' packages.
quorvane_web_node() {
  quorvane_node
  # A Node.js outside the range a package's engines field gives stops the
  # install with npm's message naming it; npm's other warnings are shown. No
  # package's install script runs: vnu-jar's would download a Java runtime
  # where Debian's is missing.
  (cd tests/web && npm ci --engine-strict --no-audit --no-fund --ignore-scripts >/dev/null)
}

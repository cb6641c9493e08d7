# shellcheck shell=bash
# The explorer's site: the scene as WebAssembly (no SDL) and its pages,
# bundled by esbuild. Sourced by the scripts that build or test it.
. scripts/emscripten-env.sh

# The pages' tools (esbuild) as web/package-lock.json pins them, installed
# again only when the lock changed since they were; Node.js and npm from
# Debian when there are none (a Node.js from elsewhere brings its own npm).
# A Node.js outside the range of a package's engines field stops the install
# with npm's message naming it.
quorvane_web_tools() {
  cmp -s web/package-lock.json web/node_modules/.quorvane-lock 2>/dev/null && return
  command -v npm >/dev/null || { . scripts/deps.sh && quorvane_install nodejs npm; }
  (cd web && npm ci --engine-strict --no-audit --no-fund --loglevel=error >/dev/null &&
    cp package-lock.json node_modules/.quorvane-lock)
}

# Builds the explorer's site in the build folder DIR (the explorer preset's
# own where DIR is empty), in a subshell of its own, so that emcc's settings
# stay out of the caller's builds; prints the site folder's absolute path.
#   quorvane_explorer_site_in DIR
quorvane_explorer_site_in() (
  quorvane_web_tools
  quorvane_emscripten_env
  local dir
  dir=$(cmake --preset explorer ${1:+-B "$1"} -DQUORVANE_WERROR=ON | sed -n 's/^-- Build files have been written to: //p')
  [ -n "$dir" ] || { echo "the explorer's build folder is not known: cmake did not say where it wrote" >&2; return 1; }
  cmake --build "$dir" -j"$(nproc)" >/dev/null
  echo "$dir/site"
)

# The same where the explorer preset builds it.
quorvane_explorer_site() { quorvane_explorer_site_in ""; }

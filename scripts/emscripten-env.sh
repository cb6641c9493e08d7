# shellcheck shell=bash
# The environment Emscripten's emcc runs in, for every build with it.

# emcc runs JavaScript tools that need Debian's Node.js modules (acorn), also
# when the node on PATH is another one; and it runs on the system's python, not
# a version manager's shim on PATH, which costs each of emcc's many runs time.
quorvane_emscripten_env() {
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  [ -n "${EMSDK_PYTHON:-}" ] || [ ! -x /usr/bin/python3 ] || export EMSDK_PYTHON=/usr/bin/python3
}

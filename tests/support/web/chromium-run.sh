#!/usr/bin/env bash
# Chromium with this script as its parent, which writes how it ended to the
# file QUORVANE_CHROMIUM_ENDED names (its exit status; 128 + N for signal N)
# and a copy of its standard error to QUORVANE_CHROMIUM_ERRORS: browser.js
# launches it so, to say how a browser that ends by itself ended.
"$QUORVANE_CHROMIUM_PROGRAM" "$@" 2> >(tee "$QUORVANE_CHROMIUM_ERRORS" >&2)
status=$?
echo "$status" >"$QUORVANE_CHROMIUM_ENDED"
exit "$status"

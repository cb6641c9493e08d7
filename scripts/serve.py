#!/usr/bin/env python3
"""Serves the browser build's site on this machine only, on port 8000 or, when
that is taken, the next free one, and says where in one line:
    serve.py SITE [FIRST_PORT]
Ctrl+C ends it at once, by the signal, as it ends the scripts."""

import errno
import functools
import http.server
import signal
import sys

# How many ports from the first one are tried before giving up.
PORTS = 100


def main():
    # The default action, not Python's KeyboardInterrupt and its traceback.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    site = sys.argv[1]
    first = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
    for port in range(first, first + PORTS):
        try:
            server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
            break
        except OSError as error:
            # A port someone else serves on is skipped; any other reason is said.
            if error.errno != errno.EADDRINUSE:
                sys.exit(f"cannot serve on 127.0.0.1:{port}: {error.strerror}")
    else:
        sys.exit(f"ports {first} to {first + PORTS - 1} on 127.0.0.1 are all in use")
    taken = "" if port == first else f" (port {first} is in use)"
    print(f"Quorvane is at http://127.0.0.1:{port}/{taken} (Ctrl-C stops); "
          f"the single file is {site}/quorvane.html", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

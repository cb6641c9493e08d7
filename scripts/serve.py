#!/usr/bin/env python3
"""Serves the browser build's site on this machine only, on port 8000 or, when
that is taken, the next free one, and says where in one line:
    serve.py SITE [FIRST_PORT]
A file the build also wrote compressed (NAME.br, NAME.gz) is sent so to a
browser that accepts it, with its Content-Encoding. Ctrl+C ends it at once, by
the signal, as it ends the scripts."""

import errno
import functools
import http.server
import pathlib
import signal
import sys

# How many ports from the first one are tried before giving up.
PORTS = 100
# The compressed forms the build writes beside a file, the better one first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header takes (any quality above 0)."""
    taken = set()
    for item in header.split(","):
        name, _, params = item.strip().partition(";")
        quality = params.strip()
        try:
            if quality.startswith("q=") and float(quality[2:]) <= 0:
                continue
        except ValueError:
            continue
        taken.add(name.strip().lower())
    return taken


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """The plain file handler, sending a file's compressed form where the
    browser takes it."""

    def send_head(self):
        self.compressed = False
        path = pathlib.Path(self.translate_path(self.path))
        # A folder named without its slash is redirected by the plain handler.
        if path.is_dir() and self.path.split("?", 1)[0].endswith("/"):
            path = path / "index.html"
        if not path.is_file():
            return super().send_head()
        taken = accepted(self.headers.get("Accept-Encoding", ""))
        forms = [(encoding, path.with_name(path.name + suffix)) for encoding, suffix in ENCODINGS]
        # Caches must keep each form apart, the plain one too.
        self.compressed = any(packed.is_file() for _, packed in forms)
        for encoding, packed in forms:
            if encoding not in taken or not packed.is_file():
                continue
            body = open(packed, "rb")
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(str(path)))
            self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(packed.stat().st_size))
            self.end_headers()
            return body
        return super().send_head()

    def end_headers(self):
        if getattr(self, "compressed", False):
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()


def main():
    # The default action, not Python's KeyboardInterrupt and its traceback.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    site = sys.argv[1]
    first = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    handler = functools.partial(SiteHandler, directory=site)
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

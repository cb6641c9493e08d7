#!/usr/bin/env python3
"""Serves the browser build's site on this machine only, on port 8000 or, when
that is taken, the next free one, and says where in one line:
    serve.py SITE [FIRST_PORT]
A file the build also wrote compressed (NAME.br, NAME.gz) is sent so to a
browser that accepts it, with its Content-Encoding. Ctrl+C ends it at once, by
the signal, as it ends the scripts.

What a path names is decided once for every form: a path no file can have (a
NUL, an encoded lone surrogate) gets 400, one that names no file of the site
404, a folder its index.html, a folder named without its slash a redirect to
it. A client that has not sent its whole request within REQUEST_SECONDS is
closed, so that clients that never finish do not keep a thread each; each write
of the answer has as long."""

import errno
import functools
import http.server
from http import HTTPStatus
import io
import os
import pathlib
import signal
import sys
import time
import urllib.parse

# The port tried first when none is given.
FIRST_PORT = 8000
# How many ports from the first one are tried before giving up.
PORTS = 100
# The compressed forms the build writes beside a file, the better one first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
# How long a client has to send its request, the request line and the headers.
REQUEST_SECONDS = 10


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


class RequestReads(io.RawIOBase):
    """A connection's reads while a request comes in, each given only what is
    left of the time the whole request has, so that a client sending a byte
    now and then is closed as surely as one that sends nothing. Writes keep the
    connection's own timeout."""

    def __init__(self, connection, seconds):
        super().__init__()
        self.connection = connection
        self.seconds = seconds
        self.start()

    def readable(self):
        return True

    def start(self):
        """A new request's time begins."""
        self.end = time.monotonic() + self.seconds

    def readinto(self, buffer):
        left = self.end - time.monotonic()
        if left <= 0:
            raise TimeoutError(f"the request was not sent within {self.seconds} s")
        self.connection.settimeout(left)
        try:
            return self.connection.recv_into(buffer)
        finally:
            self.connection.settimeout(self.seconds)


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """The site's files, each sent in the best form the browser takes; what a
    path names is decided once, the same for every form."""

    def __init__(self, *args, request_seconds=REQUEST_SECONDS, **kwargs):
        # The connection's timeout (the socket server's own setting), which
        # RequestReads narrows while the request comes in.
        self.timeout = request_seconds
        super().__init__(*args, **kwargs)

    def setup(self):
        super().setup()
        self.rfile.close()
        self.reads = RequestReads(self.connection, self.timeout)
        self.rfile = io.BufferedReader(self.reads)

    def handle_one_request(self):
        self.reads.start()
        super().handle_one_request()

    def site_path(self):
        """The file or folder the request's path names, or None once the
        answer without one (a 400, a 404, a folder's redirect) is sent."""
        named = self.translate_path(self.path)
        # A NUL, or a lone surrogate from an encoded one, is in no file's name.
        try:
            if "\0" in named:
                raise ValueError("NUL in a path")
            os.fsencode(named)
        except (ValueError, UnicodeError):
            self.send_error(HTTPStatus.BAD_REQUEST, "Bad path")
            return None
        path = pathlib.Path(named)
        try:
            if path.is_dir():
                if named.endswith("/"):
                    index = path / "index.html"
                    return index if index.is_file() else path
                # A folder named without its slash, as the plain file handler does.
                parts = urllib.parse.urlsplit(self.path)
                self.send_response(HTTPStatus.MOVED_PERMANENTLY)
                self.send_header("Location", urllib.parse.urlunsplit(parts._replace(path=parts.path + "/")))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return None
            # A file named with a slash after it is not that file.
            if not named.endswith("/") and path.is_file():
                return path
        except OSError:
            pass
        self.send_error(HTTPStatus.NOT_FOUND, "File not found")
        return None

    def send_head(self):
        self.compressed = False
        path = self.site_path()
        if path is None:
            return None
        if path.is_dir():
            return self.list_directory(str(path))
        forms = [(encoding, path.with_name(path.name + suffix)) for encoding, suffix in ENCODINGS]
        forms = [(encoding, packed) for encoding, packed in forms if packed.is_file()]
        # Caches must keep each form apart, the plain one too.
        self.compressed = bool(forms)
        taken = accepted(self.headers.get("Accept-Encoding", ""))
        encoding, sent = next(((encoding, packed) for encoding, packed in forms if encoding in taken), (None, path))
        try:
            body = open(sent, "rb")
        except OSError:
            self.send_error(HTTPStatus.NOT_FOUND, "File not found")
            return None
        try:
            status = os.fstat(body.fileno())
            self.send_response(HTTPStatus.OK)
            self.send_header("Content-Type", self.guess_type(str(path)))
            if encoding is not None:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(status.st_size))
            self.send_header("Last-Modified", self.date_time_string(status.st_mtime))
            self.end_headers()
        except BaseException:
            body.close()
            raise
        return body

    def end_headers(self):
        if getattr(self, "compressed", False):
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()


def serve(site, first=FIRST_PORT, request_seconds=REQUEST_SECONDS):
    """Serves SITE from port FIRST on, or the next free one, until ended."""
    handler = functools.partial(SiteHandler, directory=site, request_seconds=request_seconds)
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


def main():
    # The default action, not Python's KeyboardInterrupt and its traceback.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    serve(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else FIRST_PORT)


if __name__ == "__main__":
    main()

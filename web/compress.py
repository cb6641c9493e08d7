#!/usr/bin/env python3
"""Writes each text and WebAssembly file of a site compressed beside itself, as
a static host serves them to a browser that takes them: NAME.gz (gzip) and,
where the brotli command is installed, NAME.br, each only where it is smaller
than NAME. The files carry no time or name, so that a site built twice is the
same bytes.
    compress.py SITE_DIR
"""
import gzip
import pathlib
import shutil
import subprocess
import sys

# What a browser asks for compressed; PNG and GIF are compressed already.
COMPRESSIBLE = {".html", ".js", ".css", ".wasm", ".json", ".svg", ".xml"}


def keep_if_smaller(original, compressed):
    if compressed.stat().st_size >= original.stat().st_size:
        compressed.unlink()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: compress.py SITE_DIR")
    site = pathlib.Path(sys.argv[1])
    brotli = shutil.which("brotli")
    for path in sorted(site.iterdir()):
        if not path.is_file() or path.suffix not in COMPRESSIBLE:
            continue
        packed = path.with_name(path.name + ".gz")
        # mtime 0 and no file name in the header: the same bytes every build.
        with open(packed, "wb") as raw, \
                gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as out:
            out.write(path.read_bytes())
        keep_if_smaller(path, packed)
        if brotli:
            packed = path.with_name(path.name + ".br")
            subprocess.run([brotli, "--quality=11", "--force", "--no-copy-stat", f"--output={packed}", str(path)],
                           check=True)
            # Readable as the file it stands for (brotli makes it private).
            packed.chmod(path.stat().st_mode & 0o777)
            keep_if_smaller(path, packed)


main()

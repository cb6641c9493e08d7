#!/usr/bin/env python3
"""Writes the whole page as one file: a page of the site (index.html unless
named) with its style sheets and scripts inside, so that it can be mailed, put
on a course page or opened from disk with no server and no network.
    one-file.py SITE_DIR OUTPUT [PAGE]
Each <link rel="stylesheet" href="NAME"> becomes a <style>, and each
<script src="NAME" ...></script> a <script data-name="NAME" ...> holding the
file. A script marked data-wasm="FILE.wasm" gets that file just before it, as
base64 in <script type="application/octet-stream" data-file="FILE.wasm">,
which the page's code reads instead of fetching it.
"""
import base64
import pathlib
import re
import sys

STYLESHEET = re.compile(r'<link rel="stylesheet" href="([^":]+)">')
SCRIPT = re.compile(r'<script src="([^":]+)"([^>]*)></script>')
WASM = re.compile(r'\sdata-wasm="([^"]+)"')


def fail(message):
    sys.exit(f"one-file.py: {message}")


def script(name, attributes, text):
    # An inline script ends at the first "</script", and "<!--" changes how
    # the rest is read: neither may appear inside. An inline script cannot
    # wait (async, defer): it runs where it stands, as the page's order says.
    lowered = text.lower()
    if "</script" in lowered or "<!--" in lowered:
        fail(f"{name} holds '</script' or '<!--' and cannot be inlined")
    attributes = re.sub(r"\s(async|defer)\b", "", attributes)
    return f'<script data-name="{name}"{attributes}>{text}</script>'


def main():
    if len(sys.argv) not in (3, 4):
        fail("usage: one-file.py SITE_DIR OUTPUT [PAGE]")
    site, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    page = sys.argv[3] if len(sys.argv) == 4 else "index.html"
    read = lambda name: (site / name).read_text(encoding="utf-8")
    html = read(page)

    html = STYLESHEET.sub(lambda m: f"<style>{read(m.group(1))}</style>", html)

    def inline(match):
        name, attributes = match.group(1), match.group(2)
        before = ""
        wasm = WASM.search(attributes)
        if wasm:
            data = base64.b64encode((site / wasm.group(1)).read_bytes()).decode("ascii")
            before = f'<script type="application/octet-stream" data-file="{wasm.group(1)}">{data}</script>'
        return before + script(name, WASM.sub("", attributes), read(name))

    html = SCRIPT.sub(inline, html)
    # Anything still named by address would be fetched after all: the page
    # changed in a way this does not know.
    left = re.findall(r'<(?:script|link)\b[^>]*\s(?:src|href)="(?!data:)[^"]*"', html)
    if left:
        fail(f"{page} still refers to files after inlining: {left}")

    partial = output.with_name(output.name + ".part")
    partial.write_text(html, encoding="utf-8")
    partial.replace(output)


main()

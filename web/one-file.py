#!/usr/bin/env python3
"""Writes the whole page as one file: the site's index.html with its style
sheet, its scripts and the WebAssembly (as base64) inside, so that it can be
mailed, put on a course page or opened from disk with no server and no network.
    one-file.py SITE_DIR OUTPUT
"""
import base64
import pathlib
import sys


def inline(html, tag, replacement):
    # Each reference is in the page exactly once; anything else means the page
    # changed and this would write a page that fetches files after all.
    if html.count(tag) != 1:
        sys.exit(f"one-file.py: expected {tag!r} once in index.html")
    return html.replace(tag, replacement)


def script(text):
    # An inline script ends at the first "</script", and "<!--" changes how
    # the rest is read: neither may appear inside.
    lowered = text.lower()
    if "</script" in lowered or "<!--" in lowered:
        sys.exit("one-file.py: a script holds '</script' or '<!--' and cannot be inlined")
    return f"<script>{text}</script>"


def main():
    site, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    read = lambda name: (site / name).read_text(encoding="utf-8")
    html = read("index.html")
    html = inline(html, '<link rel="stylesheet" href="style.css">', f"<style>{read('style.css')}</style>")
    html = inline(html, '<script src="page.js"></script>', script(read("page.js")))
    # page.js finds the WebAssembly in this element instead of fetching it.
    wasm = base64.b64encode((site / "quorvane.wasm").read_bytes()).decode("ascii")
    html = inline(
        html,
        '<script src="quorvane.js" async></script>',
        f'<script type="application/octet-stream" id="quorvane-wasm">{wasm}</script>'
        + script(read("quorvane.js")),
    )
    partial = output.with_name(output.name + ".part")
    partial.write_text(html, encoding="utf-8")
    partial.replace(output)


main()

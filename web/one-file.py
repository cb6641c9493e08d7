#!/usr/bin/env python3
"""Writes a whole page as one file: the page with its style sheets, its scripts
and its WebAssembly (as base64) inside, so that it can be mailed, put on a
course page or opened from disk with no server and no network.
    one-file.py SITE_DIR OUTPUT
        the program's page: index.html, style.css, page.js, quorvane.js and
        quorvane.wasm
    one-file.py SITE_DIR OUTPUT PAGE WASM
        any page: every style sheet and script it names, and WASM, put into an
        element with the id "<WASM without .wasm>-wasm" for the page to read
"""
import base64
import pathlib
import re
import sys


def inline(html, tag, replacement):
    # Each reference is in the page exactly once; anything else means the page
    # changed and this would write a page that fetches files after all.
    if html.count(tag) != 1:
        sys.exit(f"one-file.py: expected {tag!r} once in the page")
    return html.replace(tag, replacement)


def script(text):
    # An inline script ends at the first "</script", and "<!--" changes how
    # the rest is read: neither may appear inside.
    lowered = text.lower()
    if "</script" in lowered or "<!--" in lowered:
        sys.exit("one-file.py: a script holds '</script' or '<!--' and cannot be inlined")
    return f"<script>{text}</script>"


def wasm_element(site, name, element_id):
    data = base64.b64encode((site / name).read_bytes()).decode("ascii")
    return f'<script type="application/octet-stream" id="{element_id}">{data}</script>'


def program_page(site, read):
    html = read("index.html")
    html = inline(html, '<link rel="stylesheet" href="style.css">', f"<style>{read('style.css')}</style>")
    html = inline(html, '<script src="page.js"></script>', script(read("page.js")))
    # page.js finds the WebAssembly in this element instead of fetching it.
    return inline(
        html,
        '<script src="quorvane.js" async></script>',
        wasm_element(site, "quorvane.wasm", "quorvane-wasm") + script(read("quorvane.js")),
    )


STYLE = re.compile(r'<link rel="stylesheet" href="([^"]+)">')
SCRIPT = re.compile(r'<script src="([^"]+)"></script>')


def any_page(site, read, page, wasm):
    html = read(page)
    styles = STYLE.findall(html)
    scripts = SCRIPT.findall(html)
    if not scripts:
        sys.exit(f"one-file.py: {page} names no script to put the WebAssembly before")
    for name in styles:
        html = inline(html, f'<link rel="stylesheet" href="{name}">', f"<style>{read(name)}</style>")
    # The page finds the WebAssembly in this element instead of fetching it;
    # it comes before the first script, so that it is there when that runs.
    element = wasm_element(site, wasm, wasm.removesuffix(".wasm") + "-wasm")
    for index, name in enumerate(scripts):
        html = inline(html, f'<script src="{name}"></script>', (element if index == 0 else "") + script(read(name)))
    return html


def main():
    if len(sys.argv) not in (3, 5):
        sys.exit(__doc__)
    site, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    read = lambda name: (site / name).read_text(encoding="utf-8")
    html = program_page(site, read) if len(sys.argv) == 3 else any_page(site, read, sys.argv[3], sys.argv[4])
    partial = output.with_name(output.name + ".part")
    partial.write_text(html, encoding="utf-8")
    partial.replace(output)


main()

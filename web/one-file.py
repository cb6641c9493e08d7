#!/usr/bin/env python3
"""Writes a whole page as one file: the page with its style sheets, its scripts
and its WebAssembly (as base64) inside, so that it can be mailed, put on a
course page or opened from disk with no server and no network.
    one-file.py [--scripts DIR] SITE_DIR OUTPUT [PAGE [WASM]]
PAGE is index.html unless named. Each <link rel="stylesheet" href="NAME">
becomes a <style> (with the link's media, where it names them; one linked
disabled, to be fetched later, is inside from the start), and each <script src="NAME" ...></script> a
<script data-name="NAME" ...> holding the file. WASM (with two arguments,
quorvane.wasm) goes just before the first of those scripts, as base64 in
<script type="application/octet-stream" id="NAME-wasm"> (NAME without .wasm),
which the page's code reads instead of fetching it; so does each other
language's table (strings-CODE.json, web/write-page.py writes them), as
<script type="application/json" id="strings-CODE.json">. With --scripts, a
script that DIR holds under its name is taken from there: the whole of a
script that the site has in parts, which the build writes as one classic
script (strict, in a function of its own), and which goes in as one, without
the type="module" of its parts: a classic script runs as the parser reaches
it, before the browser first lays out and paints the page, where a module
would wait for a first frame of the page without its picture.
"""
import base64
import pathlib
import re
import sys

STYLESHEET = re.compile(r'<link rel="stylesheet" href="([^":]+)"((?: media="[^"]*")?)(?: disabled)?>')
SCRIPT = re.compile(r'<script src="([^":]+)"([^>]*)></script>')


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
    args = sys.argv[1:]
    scripts = None
    if args[:1] == ["--scripts"] and len(args) >= 2:
        scripts, args = pathlib.Path(args[1]), args[2:]
    if len(args) not in (2, 3, 4):
        fail("usage: one-file.py [--scripts DIR] SITE_DIR OUTPUT [PAGE [WASM]]")
    site, output = pathlib.Path(args[0]), pathlib.Path(args[1])
    page = args[2] if len(args) >= 3 else "index.html"
    # The form with two arguments is the program's page with its WebAssembly.
    wasm = args[3] if len(args) == 4 else "quorvane.wasm" if len(args) == 2 else None

    def read(name):
        return (site / name).read_text(encoding="utf-8")

    def whole(name):
        return scripts / name if scripts and (scripts / name).is_file() else None

    def read_script(name):
        return whole(name).read_text(encoding="utf-8") if whole(name) else read(name)

    html = read(page)

    html = STYLESHEET.sub(lambda m: f"<style{m.group(2)}>{read(m.group(1))}</style>", html)

    # The WebAssembly (and the tables, below) before the first script, so
    # that it is there when any of them runs.
    inside = ""
    if wasm:
        data = base64.b64encode((site / wasm).read_bytes()).decode("ascii")
        inside = f'<script type="application/octet-stream" id="{wasm.removesuffix(".wasm")}-wasm">{data}</script>'

    # The tables as they are: JSON holds "<" only inside its strings, where
    # \u003c reads the same, so that no "</script" or "<!--" ends the element.
    for table in sorted(site.glob("strings-*.json")):
        data = table.read_text(encoding="utf-8").replace("<", "\\u003c")
        inside += f'<script type="application/json" id="{table.name}">{data}</script>'

    def inline(match):
        nonlocal inside
        before, inside = inside, ""
        name, attributes = match.group(1), match.group(2)
        if whole(name):
            attributes = re.sub(r'\stype="module"', "", attributes)
        return before + script(name, attributes, read_script(name))

    html = SCRIPT.sub(inline, html)
    # The WebAssembly and the script are inside: nothing to ask for beforehand.
    html = re.sub(r'<link rel="(?:module)?preload"[^>]*>\s*', "", html)
    # Anything still named by address would be fetched after all: the page
    # changed in a way this does not know.
    left = re.findall(r'<(?:script|link)\b[^>]*\s(?:src|href)="(?!data:)[^"]*"', html)
    if left:
        fail(f"{page} still refers to files after inlining: {left}")

    partial = output.with_name(output.name + ".part")
    partial.write_text(html, encoding="utf-8")
    partial.replace(output)


main()

#!/usr/bin/env python3
"""Writes a page of the site from its source: the scene's facts in place of
each {{name}} ({{facts}} is all of them, as JSON), and the loader that says
why the page could not start (loading.js, beside the source) inside the page,
where it works even when no other file arrives.
    write-page.py SOURCE OUTPUT FACTS_JSON
"""
import json
import pathlib
import re
import sys


def fail(message):
    sys.exit(f"write-page.py: {message}")


def main():
    if len(sys.argv) != 4:
        fail("usage: write-page.py SOURCE OUTPUT FACTS_JSON")
    source, output, facts_file = map(pathlib.Path, sys.argv[1:])
    html = source.read_text(encoding="utf-8")
    facts_text = facts_file.read_text(encoding="utf-8").strip()
    facts = json.loads(facts_text)

    def fill(match):
        name = match.group(1)
        if name == "facts":
            return facts_text
        if name not in facts:
            fail(f"{source.name} asks for {{{{{name}}}}}, which is not one of the scene's facts")
        return str(facts[name])

    html = re.sub(r"\{\{(\w+)\}\}", fill, html)

    # The loader, once, with its attributes (what the page expects) kept.
    loader = re.findall(r'<script src="loading\.js"([^>]*)></script>', html)
    if len(loader) != 1:
        fail(f"expected the loader (<script src=\"loading.js\" ...>) once in {source.name}")
    code = (source.parent / "loading.js").read_text(encoding="utf-8")
    if "</script" in code.lower() or "<!--" in code:
        fail("loading.js holds '</script' or '<!--' and cannot be inlined")
    html = html.replace(f'<script src="loading.js"{loader[0]}></script>', f'<script data-name="loading.js"{loader[0]}>{code}</script>')

    partial = output.with_name(output.name + ".part")
    partial.write_text(html, encoding="utf-8")
    partial.replace(output)


main()

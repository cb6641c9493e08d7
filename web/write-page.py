#!/usr/bin/env python3
"""Writes a page of the site from its source: the loader that says why the
page could not start (loading.js, beside this script) inside the page, where
it works even when no other file arrives, and the scene's facts, when given,
in place of each {{name}} ({{facts}} is all of them, as JSON).
    write-page.py SOURCE OUTPUT [FACTS_JSON]
"""
import json
import pathlib
import re
import sys


def fail(message):
    sys.exit(f"write-page.py: {message}")


def main():
    if len(sys.argv) not in (3, 4):
        fail("usage: write-page.py SOURCE OUTPUT [FACTS_JSON]")
    source, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    html = source.read_text(encoding="utf-8")
    facts_text = pathlib.Path(sys.argv[3]).read_text(encoding="utf-8").strip() if len(sys.argv) == 4 else "{}"
    facts = json.loads(facts_text)

    def fill(match):
        name = match.group(1)
        if name == "facts" and len(sys.argv) == 4:
            return facts_text
        if name not in facts:
            fail(f"{source.name} asks for {{{{{name}}}}}, which is not one of the scene's facts")
        return str(facts[name])

    html = re.sub(r"\{\{(\w+)\}\}", fill, html)

    # The loader, once, with its attributes (what the page expects) kept.
    loader = re.findall(r'<script src="loading\.js"([^>]*)></script>', html)
    if len(loader) != 1:
        fail(f"expected the loader (<script src=\"loading.js\" ...>) once in {source.name}")
    code = (pathlib.Path(__file__).parent / "loading.js").read_text(encoding="utf-8")
    if "</script" in code.lower() or "<!--" in code:
        fail("loading.js holds '</script' or '<!--' and cannot be inlined")
    html = html.replace(f'<script src="loading.js"{loader[0]}></script>',
                        f'<script data-name="loading.js"{loader[0]}>{code}</script>')

    partial = output.with_name(output.name + ".part")
    partial.write_text(html, encoding="utf-8")
    partial.replace(output)


main()

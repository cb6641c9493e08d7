#!/usr/bin/env python3
"""Writes a page of the site from its source: the loader that says why the
page could not start (loading.js, beside this script) inside the page, where
it works even when no other file arrives, and the scene's facts, when given,
in place of each {{name}} ({{facts}} is all of them, as JSON); and, when
the strings tables' folder is given, the page's words in its default
language (English) already in the page, so that nothing moves when the
script writes them: each [data-s] element's text, each [data-s-label]'s
aria-label, the title, and the language selector's choices; and, when a
WebAssembly file is named, a preload of it in the head, so that the browser
asks for it at once, not once the script has arrived and run; and, when a
built module script is named, a preload of each part it imports before it
runs, so that the parts come beside it, not one after another. The source's
comments are for its readers, not the browser's: the page goes without them
(a comment alone on its lines with its line), and with --loader FILE the
loader inside is FILE (loading.js as built, minified) instead of the source
beside this script. With --read-list, the sources it read are listed in that
file, one a line, for the build to put the page together again when one of
them changes.
    write-page.py SOURCE OUTPUT [FACTS_JSON] [--words STRINGS_DIR] [--preload WASM]
                  [--module-preloads SCRIPT] [--loader FILE] [--read-list FILE]
"""
import argparse
import html as markup
import json
import pathlib
import re
import sys


def fail(message):
    sys.exit(f"write-page.py: {message}")


# Every source read, for --read-list.
READ = []


def read_source(path):
    READ.append(path)
    return path.read_text(encoding="utf-8")


# One entry of a strings table (strings/*.js): a key and its string, which
# the tables write as JSON writes strings.
ENTRY = re.compile(r'^\s*(\w+): ("(?:[^"\\]|\\.)*"),?\s*$')


def read_table(path):
    table = {}
    for line in read_source(path).splitlines():
        found = ENTRY.match(line)
        if found:
            table[found.group(1)] = json.loads(found.group(2))
    if not table:
        fail(f"{path} holds no strings")
    return table


def write_words(html, strings, page, output_dir):
    # The tables in the order the page offers them (tables.js), the first the default.
    codes = re.findall(r'^import (\w+) from "\./\1\.js";$', read_source(strings / "tables.js"), re.M)
    if not codes:
        fail(f"{strings / 'tables.js'} imports no table")
    tables = {code: read_table(strings / f"{code}.js") for code in codes}
    words = tables[codes[0]]
    # Every other language's table beside the page, for the script to fetch
    # (or find inside the single file) only when the page shows it.
    for code in codes[1:]:
        written = json.dumps(tables[code], ensure_ascii=False, separators=(",", ":"))
        (output_dir / f"strings-{code}.json").write_text(written, encoding="utf-8")

    def word(key):
        if key not in words:
            fail(f"{page} asks for the string {key}, which the {codes[0]} table lacks")
        return markup.escape(words[key])

    # Only an element the source leaves empty: one with words of its own (the
    # loader's) keeps them.
    html = re.sub(r'(<(\w+)\b[^>]*\bdata-s="(\w+)"[^>]*>)(</\2>)',
                  lambda m: m.group(1) + word(m.group(3)) + m.group(4), html)
    html = re.sub(r'\bdata-s-label="(\w+)"', lambda m: f'{m.group(0)} aria-label="{word(m.group(1))}"', html)
    html = re.sub(r"<title>[^<]*</title>", lambda m: f"<title>{word('title')}</title>", html, count=1)
    options = "".join(
        f'<option value="{code}" lang="{code}"{" selected" if code == codes[0] else ""}>'
        f'{markup.escape(table["language"])}</option>'
        for code, table in tables.items())
    return html.replace('<select id="language"></select>', f'<select id="language">{options}</select>')


# The parts a built module script imports before it runs: its leading import
# statements (the bundler writes them first), not what it imports later with
# import().
LEADING_IMPORTS = re.compile(r'(?:import\b[^;"]*"[^"]+";?)+')


def module_preloads(script):
    leading = LEADING_IMPORTS.match(script.read_text(encoding="utf-8"))
    names = re.findall(r'"(\./[^"/]+)"', leading.group(0)) if leading else []
    return "".join(f'<link rel="modulepreload" href="{markup.escape(name[2:])}">\n  ' for name in names)


# A comment in the page's markup, with the line break and indentation
# before it where whitespace follows it, so that a comment on lines of its
# own leaves no blank line and text around a comment stays apart as it was.
COMMENT = re.compile(r"(?:\n[ \t]*)?<!--(?:(?!-->).)*-->(?=\s)|<!--.*?-->", re.S)


def main():
    parser = argparse.ArgumentParser(prog="write-page.py")
    parser.add_argument("source", type=pathlib.Path)
    parser.add_argument("output", type=pathlib.Path)
    parser.add_argument("facts", type=pathlib.Path, nargs="?")
    parser.add_argument("--words", type=pathlib.Path)
    parser.add_argument("--preload")
    parser.add_argument("--read-list", type=pathlib.Path)
    parser.add_argument("--module-preloads", type=pathlib.Path)
    parser.add_argument("--loader", type=pathlib.Path)
    args = parser.parse_args()
    source, output = args.source, args.output
    html = COMMENT.sub("", read_source(source))
    facts_text = args.facts.read_text(encoding="utf-8").strip() if args.facts else "{}"
    facts = json.loads(facts_text)

    def fill(match):
        name = match.group(1)
        if name == "facts" and args.facts:
            return facts_text
        if name not in facts:
            fail(f"{source.name} asks for {{{{{name}}}}}, which is not one of the scene's facts")
        return str(facts[name])

    html = re.sub(r"\{\{(\w+)\}\}", fill, html)
    if args.words:
        html = write_words(html, args.words, source.name, output.parent)
    if args.preload:
        # Before the style sheet: the first request the head makes after the page.
        stylesheet = html.find('<link rel="stylesheet"')
        if stylesheet < 0:
            fail(f"{source.name} has no style sheet to put the preload before")
        link = (f'<link rel="preload" href="{markup.escape(args.preload)}" as="fetch" type="application/wasm" '
                'crossorigin>\n  ')
        html = html[:stylesheet] + link + html[stylesheet:]
    if args.module_preloads:
        stylesheet = html.find('<link rel="stylesheet"')
        if stylesheet < 0:
            fail(f"{source.name} has no style sheet to put the preloads before")
        html = html[:stylesheet] + module_preloads(args.module_preloads) + html[stylesheet:]

    # The loader, once, with its attributes (what the page expects) kept.
    loader = re.findall(r'<script src="loading\.js"([^>]*)></script>', html)
    if len(loader) != 1:
        fail(f"expected the loader (<script src=\"loading.js\" ...>) once in {source.name}")
    code = (args.loader.read_text(encoding="utf-8") if args.loader
            else read_source(pathlib.Path(__file__).parent / "loading.js"))
    if "</script" in code.lower() or "<!--" in code:
        fail("loading.js holds '</script' or '<!--' and cannot be inlined")
    html = html.replace(f'<script src="loading.js"{loader[0]}></script>',
                        f'<script data-name="loading.js"{loader[0]}>{code}</script>')

    partial = output.with_name(output.name + ".part")
    partial.write_text(html, encoding="utf-8")
    partial.replace(output)
    if args.read_list:
        args.read_list.write_text("".join(f"{path.resolve()}\n" for path in READ), encoding="utf-8")


main()

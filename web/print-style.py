#!/usr/bin/env python3
"""Moves a built style sheet's rules for print into a sheet of their own:
every top-level @media print block of STYLE (as esbuild writes it, minified)
goes, in its order, to PRINT, which the page links with media="print". The
browser waits for a page's style sheets before it first shows it, but not for
one whose media do not apply: the screen's first picture then waits for none
of the print rules. Each block leaves its place in STYLE for the end of the
rules: a print rule that a later rule for every medium with the same
selector overrode (a property of both) would now win over it, so such a pair
stops the build, naming them.
    print-style.py STYLE PRINT
"""
import pathlib
import re
import sys

PRINT = "@media print{"


def fail(message):
    sys.exit(f"print-style.py: {message}")


def block_end(css, start):
    """The index just past the block whose "{" is at or after `start`,
    strings and comments read as such."""
    depth = 0
    at = start
    while at < len(css):
        past = skip_text(css, at)
        if past > at:
            at = past
            continue
        if css[at] == "{":
            depth += 1
        elif css[at] == "}":
            depth -= 1
            if depth == 0:
                return at + 1
        at += 1
    fail("a block in the style sheet does not end")
    return at


def skip_text(css, at):
    """Past the string or comment at `at`, or `at` itself where none starts."""
    char = css[at]
    if char in "\"'":
        end = css.find(char, at + 1)
        while end > 0 and css[end - 1] == "\\":
            end = css.find(char, end + 1)
        if end < 0:
            fail("a string in the style sheet does not end")
        return end + 1
    if css.startswith("/*", at):
        return css.index("*/", at + 2) + 2
    return at


def split(css):
    """The sheet without its top-level print blocks, the blocks' rules, and
    where in the rest each block stood."""
    rest, printed, places = [], [], []
    at = 0
    depth = 0
    while at < len(css):
        if depth == 0 and css.startswith(PRINT, at):
            end = block_end(css, at)
            printed.append(css[at + len(PRINT):end - 1])
            places.append(sum(map(len, rest)))
            at = end
            continue
        past = skip_text(css, at)
        if past > at:
            rest.append(css[at:past])
            at = past
            continue
        depth += css[at] == "{"
        depth -= css[at] == "}"
        rest.append(css[at])
        at += 1
    return "".join(rest), printed, places


RULE = re.compile(r"([^{}@;]+)\{([^{}]*)\}")


def top_level_rules(css):
    """Each plain rule outside any @-block: its selectors and properties."""
    depth = 0
    plain = []
    for match in re.finditer(r"[{}]|[^{}]+\{[^{}]*\}", css):
        text = match.group(0)
        if text == "{":
            depth += 1
        elif text == "}":
            depth -= 1
        elif depth == 0:
            rule = RULE.fullmatch(text.strip())
            if rule and "@" not in rule.group(1):
                plain.append((match.start(), set(rule.group(1).split(",")), properties(rule.group(2))))
    return plain


def properties(body):
    return {part.split(":", 1)[0].strip() for part in body.split(";") if ":" in part}


def check_order(rest, printed, places):
    # A print rule once before a rule for every medium with the same
    # selector and a property of both: the order decided between them.
    later = top_level_rules(rest)
    for block, place in zip(printed, places):
        for match in RULE.finditer(block):
            selectors, props = set(match.group(1).split(",")), properties(match.group(2))
            for at, their_selectors, their_props in later:
                shared = selectors & their_selectors
                if at >= place and shared and props & their_props:
                    fail(f"the print rule for {sorted(shared)[0]} is overridden by a later rule for every medium "
                         f"({sorted(props & their_props)[0]}): moved to the end, it would win")


def main():
    if len(sys.argv) != 3:
        fail("usage: print-style.py STYLE PRINT")
    style, printed_to = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    rest, printed, places = split(style.read_text(encoding="utf-8"))
    if not printed:
        fail(f"{style} has no @media print block")
    check_order(rest, printed, places)
    style.write_text(rest, encoding="utf-8")
    printed_to.write_text("".join(printed), encoding="utf-8")


main()

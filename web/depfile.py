#!/usr/bin/env python3
"""Writes a Make-style depfile: TARGET depends on every file that the inputs
name, so that the build puts a page together again when any of them changes,
a file added later among them, with none listed by hand. Each INPUT is either
esbuild's metafile (.json: every file of the bundle, each import followed) or
a list of files one a line (what web/write-page.py read); relative paths are
taken from the working folder, as esbuild writes them.
    depfile.py DEPFILE TARGET INPUT...
"""
import json
import pathlib
import sys


def fail(message):
    sys.exit(f"depfile.py: {message}")


def named_in(path):
    text = path.read_text(encoding="utf-8")
    if path.suffix == ".json":
        inputs = json.loads(text).get("inputs")
        if not isinstance(inputs, dict) or not inputs:
            fail(f"{path} names no inputs: not esbuild's metafile")
        return list(inputs)
    return [line for line in text.splitlines() if line]


def escaped(path):
    # Make reads a space as a separator and '$' and '#' as its own.
    for special in (" ", "#"):
        path = path.replace(special, "\\" + special)
    return path.replace("$", "$$")


def main():
    if len(sys.argv) < 4:
        fail("usage: depfile.py DEPFILE TARGET INPUT...")
    depfile, target, inputs = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3:]
    files = set()
    for source in inputs:
        for name in named_in(pathlib.Path(source)):
            files.add(str(pathlib.Path(name).resolve()))
    lines = [f"{escaped(target)}:"] + [f" {escaped(name)}" for name in sorted(files)]
    partial = depfile.with_name(depfile.name + ".part")
    partial.write_text(" \\\n".join(lines) + "\n", encoding="utf-8")
    partial.replace(depfile)


main()

#!/usr/bin/env python3
"""Writes a SCORM 1.2 package for course platforms: a zip with imsmanifest.xml
and the explorer's single file, which the manifest names as its one SCO.
    make-package.py PAGE OUTPUT
The same page gives the same bytes: every entry carries the zip format's
earliest time, 1980-01-01 00:00.
"""
import pathlib
import sys
import zipfile


def entry(name):
    info = zipfile.ZipInfo(name)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    return info


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    page, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    template = pathlib.Path(__file__).with_name("imsmanifest.xml").read_text(encoding="utf-8")
    # The manifest launches the page by the name it has in the zip.
    manifest = template.replace("@LAUNCH@", page.name)
    output.parent.mkdir(parents=True, exist_ok=True)
    partial = output.with_name(output.name + ".part")
    with zipfile.ZipFile(partial, "w") as package:
        # Platforms look for the manifest at the top of the zip.
        package.writestr(entry("imsmanifest.xml"), manifest)
        package.writestr(entry(page.name), page.read_bytes())
    partial.replace(output)


main()

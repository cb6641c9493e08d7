#!/usr/bin/env python3
"""Writes a SCORM 1.2 package for course platforms: a zip with imsmanifest.xml
and the explorer's single file, which the manifest names as its one SCO.
    make-package.py PAGE OUTPUT
The same page gives the same bytes: every entry carries SOURCE_DATE_EPOCH's
time when it is set, else the zip format's earliest time.
"""
import os
import pathlib
import sys
import time
import zipfile


def entry(name, stamp):
    info = zipfile.ZipInfo(name, date_time=stamp)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = 0o644 << 16
    return info


def main():
    page, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    template = pathlib.Path(__file__).with_name("imsmanifest.xml").read_text(encoding="utf-8")
    # The manifest launches the page by the name it has in the zip.
    manifest = template.replace("@LAUNCH@", page.name)
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    # Zip times start in 1980 and are local times without a zone: UTC is used.
    stamp = time.gmtime(int(epoch))[:6] if epoch else (1980, 1, 1, 0, 0, 0)
    output.parent.mkdir(parents=True, exist_ok=True)
    partial = output.with_name(output.name + ".part")
    with zipfile.ZipFile(partial, "w") as package:
        # Platforms look for the manifest at the top of the zip.
        package.writestr(entry("imsmanifest.xml", stamp), manifest)
        package.writestr(entry(page.name, stamp), page.read_bytes())
    partial.replace(output)


main()

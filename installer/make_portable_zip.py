"""Packs the staged program into the portable archive.

usage: make_portable_zip.py ARCHIVE STAGED_DIR FOLDER FILE...

Each FILE is a path relative to STAGED_DIR (with forward slashes); it goes
into the archive under FOLDER/, so that unpacking gives one folder that holds
the program as the installer would lay it out.
"""
import pathlib
import sys
import zipfile


def main(archive, staged_dir, folder, files):
    staged = pathlib.Path(staged_dir)
    partial = pathlib.Path(archive + ".partial")
    # Written beside the archive and renamed, so that a failed run never
    # leaves a half archive that looks finished.
    with zipfile.ZipFile(partial, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=9) as packed:
        for name in files:
            packed.write(staged / name, f"{folder}/{name}")
    partial.replace(archive)


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])

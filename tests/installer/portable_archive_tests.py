"""The portable archive holds the staged program, byte for byte, in one folder.

usage: portable_archive_tests.py DIST_DIR
"""
import pathlib
import sys
import unittest
import zipfile

FOLDER = "TalvoServiceManager"
INSTALLED_FILES = ["ServiceManager.exe", "default.cjstyles", "home.html", "help/Service_Manager.chm"]


class PortableArchiveTest(unittest.TestCase):
    staged = None

    def setUp(self):
        self.archive = zipfile.ZipFile(self.staged / "TalvoServiceManager-portable.zip")
        self.addCleanup(self.archive.close)

    def test_holds_exactly_the_installed_files_in_one_folder(self):
        self.assertEqual(sorted(self.archive.namelist()),
                         sorted(f"{FOLDER}/{name}" for name in INSTALLED_FILES))

    def test_every_file_is_the_staged_one(self):
        for name in INSTALLED_FILES:
            with self.subTest(name=name):
                self.assertEqual(self.archive.read(f"{FOLDER}/{name}"),
                                 (self.staged / name).read_bytes())

    def test_every_entry_is_compressed_and_intact(self):
        self.assertIsNone(self.archive.testzip())
        for entry in self.archive.infolist():
            with self.subTest(name=entry.filename):
                self.assertEqual(entry.compress_type, zipfile.ZIP_DEFLATED)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    PortableArchiveTest.staged = pathlib.Path(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)

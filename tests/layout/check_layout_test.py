#!/usr/bin/env python3
"""The include check of check_layout.py on small trees that the test makes: a tree that keeps
the layers passes, and each fault put into it is found and named."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layout  # noqa: E402

TABLE = ["low", "mid: low", "top: mid low", "side: low"]

# A tree that keeps to TABLE: each layer includes its own headers and those of the layers its
# row names, with quotes or angle brackets; system and library headers are no layer's.
SOUND = {
    "low/cards.h": "#pragma once\n#include <cstdint>\n#include <sys/types.h>\n",
    "low/cards.cpp": '#include "low/cards.h"\n',
    "mid/deck.h": '#pragma once\n#include "low/cards.h"\n',
    "mid/deck.cpp": '#include "mid/deck.h"\n#include <gtest/gtest.h>\n',
    "mid/shuffle.h": '#pragma once\n#include "mid/deck.h"\n',
    "top/screen.cpp": '#include <mid/shuffle.h>\n#include "low/cards.h"\n',
    "side/tool.cpp": '  #  include "low/cards.h"\n',
    "docs/notes.h": "",
}


def check(tree, table=TABLE):
    """The exit code and the lines that check_includes prints for `tree`."""
    with tempfile.TemporaryDirectory() as source_dir:
        for path, text in tree.items():
            os.makedirs(os.path.join(source_dir, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(source_dir, path), "w", encoding="utf-8") as f:
                f.write(text)
        said = io.StringIO()
        with contextlib.redirect_stdout(said):
            code = check_layout.check_includes(source_dir, table)
    return code, said.getvalue().splitlines()


class IncludeCheck(unittest.TestCase):
    def test_a_tree_that_keeps_the_layers_passes(self):
        code, said = check(SOUND)
        self.assertEqual(code, 0, said)
        self.assertRegex(said[0], r"^7 includes of 4 layers ")

    def test_each_fault_is_found_and_named(self):
        faults = [
            ("an upward include", {"low/up.h": '#include "mid/deck.h"\n'},
             ["low/up.h:1: mid/deck.h is in layer mid, above low"]),
            ("an include in angle brackets", {"mid/angle.cpp": "#include <top/screen.h>\n"},
             ["mid/angle.cpp:1: top/screen.h is in layer top, above mid"]),
            ("a layer reached only through another",
             {"side/far.cpp": '#include "low/cards.h"\n#include <mid/deck.h>\n'},
             ["side/far.cpp:2: mid/deck.h is in layer mid, which side does not use directly "
              "(its row names low)"]),
            ("a header of no layer", {"top/odd.cpp": '#include "docs/notes.h"\n'},
             ["top/odd.cpp:1: docs/notes.h is in no layer"]),
            ("a cycle of modules",
             {"mid/deck.h": '#pragma once\n#include "low/cards.h"\n#include "mid/shuffle.h"\n'},
             ["modules that include each other: mid/deck, mid/shuffle"]),
            ("a row that names a layer not included",
             {"top/screen.cpp": '#include <mid/shuffle.h>\n'},
             ["layer table: the row of top names low, whose headers no code of top includes"]),
        ]
        for what, changes, expected in faults:
            with self.subTest(what):
                tree = dict(SOUND)
                tree.update(changes)
                code, said = check(tree)
                self.assertEqual(code, 1, said)
                self.assertEqual(said, expected)

    def test_a_row_that_names_a_layer_above_stops_the_check(self):
        with self.assertRaises(SystemExit):
            check(SOUND, ["low: mid", "mid"])


if __name__ == "__main__":
    unittest.main()

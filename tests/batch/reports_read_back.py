"""The CSV and JSON reports of the built varnix-batch read back as other programs read them.

    python3 reports_read_back.py VARNIX_BATCH SCHEMA

Each CSV report is read with Python's csv module: one header line, every row as wide as the
header, the columns of the manual page, counts as whole numbers, figures with four decimals,
and the same counts and figures, rounded, as the JSON report of the same run; CSV refuses
--report all. Every JSON report is checked against the schema (report_schema.py).
"""

import csv
import io
import json
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import report_schema  # noqa: E402

BATCH = SCHEMA = None

# Two fixed hands on a flop, every turn and river: 903 deals.
EXACT = ["AsKs7h", "QdQc4c", "-b", "Kh 9s 2d", "--exact"]
# Six players, random deals.
SAMPLED = ["AhJhTc", "--players", "6", "-n", "20000", "-t", "3", "-s", "18446744073709551615"]

CATEGORIES = ["nothing", "pairs", "two_pairs", "trips", "straights", "flushes", "full_houses",
              "fours", "straight_flushes"]
CATEGORY_COLUMNS = [f"{c}_{w}" for c in CATEGORIES for w in ("resultant", "winning")]
HEADERS = {
    "players": ["player", "card1", "card2", "card3", "deals", "wins", "losses", "win_percent",
                "win_percent_se", "odds_against", "balance", "equity_percent",
                "equity_deals", "wins_alone", "split_wins", "split_share", "tie_percent",
                "tie_deals", "win_percent_ci_low", "win_percent_ci_high", "equity_percent_se",
                "equity_percent_ci_low", "equity_percent_ci_high", "tie_percent_se",
                "tie_percent_ci_low", "tie_percent_ci_high"] + CATEGORY_COLUMNS,
    "combos": ["player", "combo", "first_position", "second_position", "first_card",
               "second_card", "used", "used_percent", "won", "won_percent"] + CATEGORY_COLUMNS,
    "table": ["seat", "active", "card1", "card2", "card3", "card4", "card5"],
    "hands": ["player", "place", "class", "hands", "deals", "share_percent", "wins",
              "split_wins", "equity_percent", "equity_percent_se", "equity_percent_ci_low",
              "equity_percent_ci_high", "win_percent", "win_percent_se", "win_percent_ci_low",
              "win_percent_ci_high", "tie_percent", "tie_percent_se", "tie_percent_ci_low",
              "tie_percent_ci_high"],
}
FIGURES = {"win_percent", "win_percent_se", "odds_against", "balance", "equity_percent",
           "split_share", "tie_percent", "used_percent", "won_percent", "win_percent_ci_low",
           "win_percent_ci_high", "equity_percent_se", "equity_percent_ci_low",
           "equity_percent_ci_high", "tie_percent_se", "tie_percent_ci_low",
           "tie_percent_ci_high", "share_percent"}
CARDS = {"card1", "card2", "card3", "card4", "card5", "first_card", "second_card"}

WHOLE = re.compile(r"^-?[0-9]+$")
FOUR_DECIMALS = re.compile(r"^-?[0-9]+\.[0-9]{4}$")
CARD = re.compile(r"^([2-9TJQKA][hdcs])?$")
SUIT_CLASS = re.compile(r"^([2-9TJQKA][xyz]){3}$")
# A range and open hole cards, random deals: some classes of the open ones are not dealt.
HANDS = ["AhKhQd", "AA*,KK*", "Kd - -", "-b", "2c 7d 9s", "-n", "5000", "-t", "2", "-s", "3"]


def run(args):
    return subprocess.run([BATCH, "--quiet"] + args, capture_output=True, text=True, check=False)


def json_report(args):
    result = run(args + ["-f", "json"])
    assert result.returncode == 0, result.stderr
    problems = report_schema.problems(report_schema.load_schema(SCHEMA), result.stdout)
    assert not problems, "\n".join(problems)
    return json.loads(result.stdout)


def csv_rows(args, kind):
    result = run(args + ["-f", "csv", "--report", kind])
    assert result.returncode == 0, result.stderr
    rows = list(csv.reader(io.StringIO(result.stdout, newline="")))
    return rows[0], rows[1:]


def four(value):
    return f"{value:.4f}"


class CsvReadBack(unittest.TestCase):
    def check_table(self, kind, header, rows, empty=False):
        self.assertEqual(header, HEADERS[kind])
        self.assertTrue(rows)
        for row in rows:
            self.assertEqual(len(row), len(header), row)
            for name, field in zip(header, row):
                if name in CARDS:
                    self.assertRegex(field, CARD, name)
                elif name in FIGURES and empty and field == "":
                    pass  # a figure that cannot be worked out
                elif name in FIGURES:
                    self.assertRegex(field, FOUR_DECIMALS, name)
                    self.assertNotEqual(field, "-0.0000", name)
                elif name == "class":
                    self.assertRegex(field, SUIT_CLASS)
                elif name == "active":
                    self.assertIn(field, {"true", "false", ""})
                elif not (kind == "table" and name == "seat" and field == "board"):
                    self.assertRegex(field, WHOLE, name)

    def test_each_kind_is_one_table_that_agrees_with_the_json_report(self):
        for args in (EXACT, SAMPLED):
            report = json_report(args + ["--report", "all"])
            with self.subTest(run=" ".join(args), kind="players"):
                header, rows = csv_rows(args, "players")
                self.check_table("players", header, rows)
                self.assertEqual(len(rows), report["setup"]["players"])
                for row, page in zip(rows, report["player_reports"]):
                    line = dict(zip(header, row))
                    self.assertEqual([line["card1"], line["card2"], line["card3"]],
                                     [card or "" for card in page["hole"]])
                    for name in ("player", "deals", "wins", "losses", "equity_deals",
                                 "wins_alone", "split_wins", "tie_deals"):
                        self.assertEqual(int(line[name]), page[name], name)
                    for name in FIGURES & set(header):
                        self.assertEqual(line[name], four(page[name]), name)
                    for h, category in enumerate(CATEGORIES):
                        self.assertEqual(int(line[category + "_resultant"]),
                                         page["categories"][h]["resultant"])
                        self.assertEqual(int(line[category + "_winning"]),
                                         page["categories"][h]["winning"])
            with self.subTest(run=" ".join(args), kind="combos"):
                header, rows = csv_rows(args, "combos")
                self.check_table("combos", header, rows)
                self.assertEqual(len(rows), 3 * report["setup"]["players"])
                for row, page in zip(rows, report["combo_reports"]):
                    line = dict(zip(header, row))
                    self.assertEqual([int(line["first_position"]), int(line["second_position"])],
                                     page["hole_positions"])
                    for name in ("player", "combo", "used", "won"):
                        self.assertEqual(int(line[name]), page[name], name)
                    for name in ("used_percent", "won_percent"):
                        self.assertEqual(line[name], four(page[name]), name)
            with self.subTest(run=" ".join(args), kind="table"):
                header, rows = csv_rows(args, "table")
                self.check_table("table", header, rows)
                self.assertEqual([row[0] for row in rows], [str(p) for p in range(1, 11)] +
                                 ["board"])
                for row, seat in zip(rows, report["setup"]["seats"]):
                    self.assertEqual(row[1], "true" if seat["active"] else "false")
                    self.assertEqual(row[2:5], [card or "" for card in seat["hole"]])
                self.assertEqual(rows[-1][2:], [card or "" for card in report["setup"]["board"]])

    def test_the_hands_table_is_every_class_of_the_hands_reports(self):
        for args in (HANDS, ["AsKs7h", "Qd - -", "-b", "Kh 9s 2d 5c", "--exact"]):
            with self.subTest(run=" ".join(args)):
                report = json_report(args + ["--report", "hands"])
                header, rows = csv_rows(args, "hands")
                self.check_table("hands", header, rows, empty=True)
                classes = [(page["player"], row) for page in report["hand_reports"]
                           for row in page["classes"]]
                self.assertEqual(len(rows), len(classes))
                for line, (player, row) in zip((dict(zip(header, r)) for r in rows), classes):
                    self.assertEqual(int(line["player"]), player)
                    for name in ("place", "hands", "deals", "wins", "split_wins"):
                        self.assertEqual(int(line[name]), row[name], name)
                    self.assertEqual(line["class"], row["class"])
                    for name in FIGURES & set(header):
                        self.assertEqual(line[name], "" if row[name] is None else four(row[name]),
                                         name)

    def test_exact_figures_have_no_standard_error_and_are_their_own_interval(self):
        header, rows = csv_rows(EXACT, "players")
        for row in rows:
            line = dict(zip(header, row))
            for figure in ("win_percent", "equity_percent", "tie_percent"):
                self.assertEqual(line[figure + "_se"], "0.0000", figure)
                self.assertEqual(line[figure + "_ci_low"], line[figure], figure)
                self.assertEqual(line[figure + "_ci_high"], line[figure], figure)

    def test_csv_refuses_every_report_at_once(self):
        result = run(EXACT + ["-f", "csv", "--report", "all"])
        self.assertEqual(result.returncode, 2)
        self.assertEqual(result.stdout, "")
        self.assertEqual(result.stderr, "varnix-batch: --format csv writes one table: give "
                                        "--report players, combos, table or streets\n")

    def test_the_street_table_agrees_with_the_json_street_report(self):
        report = json_report(EXACT + ["--report", "streets"])["street_report"]
        header, rows = csv_rows(EXACT, "streets")
        bins = [f"equity_{10 * b}_{10 * b + 10}" for b in range(10)]
        self.assertEqual(header, ["player", "equity_percent", "best_percent"] +
                         [f"{bin}_{what}" for bin in bins for what in ("percent", "boards")])
        self.assertEqual(len(rows), len(report["players"]))
        for row, player in zip(rows, report["players"]):
            line = dict(zip(header, row))
            self.assertEqual(int(line["player"]), player["player"])
            for name in ("equity_percent", "best_percent"):
                self.assertEqual(line[name], four(player[name]), name)
            for bin, given in zip(bins, player["bins"]):
                self.assertEqual(line[bin + "_percent"], four(given["share_percent"]))
                self.assertEqual(int(line[bin + "_boards"]), given["boards"])


class JsonReadBack(unittest.TestCase):
    def test_every_kind_matches_the_schema_and_the_seed_keeps_its_digits(self):
        for kind in ("players", "combos", "table", "all"):
            with self.subTest(kind=kind):
                report = json_report(SAMPLED + ["--report", kind])
                self.assertEqual(report["run"]["seed"], "18446744073709551615")
                self.assertEqual(report["format_version"], 2)
                self.assertEqual("player_reports" in report, kind in ("players", "all"))
                self.assertEqual("combo_reports" in report, kind in ("combos", "all"))
        exact = json_report(EXACT)
        self.assertIsNone(exact["run"]["seed"])
        self.assertEqual(exact["deals"], 903)
        self.assertEqual(sum(exact["run"]["pot_shares"]), 903 * 2520)


def main(arguments):
    global BATCH, SCHEMA
    if len(arguments) < 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    BATCH, SCHEMA = arguments[0], arguments[1]
    result = unittest.main(argv=[sys.argv[0]] + arguments[2:], exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

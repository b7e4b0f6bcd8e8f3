"""What varnix-batch writes, compared byte for byte with the outputs stored beside this file.

    python3 stored_outputs.py VARNIX_BATCH [--update]

Plays every case of CASES below, in order, in a scratch directory that holds the hand
ranking (so that every N% range reads the committed one) and the files that earlier cases
left there: results files saved by one case and loaded by the next, the reports of the parts
of a run for a merge. For each case the standard output must be stored_outputs/NAME.out, the
exit status and standard error stored_outputs/NAME.err, and each results file it saves the
stored file of that name, byte for byte.

The outputs are made repeatable by the invocations themselves rather than by masking
anything: every sampled run has a seed and a thread count (a run plays on at most one thread
per hardware thread, and every machine has two), files are named relative to the scratch
directory, and the character set is fixed by LC_ALL.

--update writes the outputs of this build as the stored ones, and removes stored files that
no case makes any more: for a change that is meant to change what varnix-batch writes. The
diff of the stored files then shows what changed.
"""

import difflib
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
STORED = os.path.join(HERE, "stored_outputs")
RANKING = os.path.join(HERE, "..", "..", "data", "VARNIX.RNK")

UTF8 = "C.UTF-8"
ASCII = "C"

# Two fixed hands and two random ones, for the sampled reports: 70000 deals are two blocks.
FOUR = ["AsKs7h", "Qd Qc -", "-", "--players", "4", "-n", "70000", "-s", "11", "-t", "2"]
# A fixed hand, two ranges (one of them of the hand ranking) and an open seat.
RANGES = ["AhKhQd", "AA*,KK*", "15%", "-", "-n", "3000", "-s", "5", "-t", "2"]
# The hands of one range, on a flop: its 50 classes in full.
HANDS = ["AhKhQd", "AA*,KK*", "-b", "2c 7d 9s", "-n", "3000", "-s", "7", "-t", "2"]
DEAD = ["AsKs7h", "QdQc4c", "-b", "Kh 9s", "--dead", "2h 3h 4h", "-n", "3000", "-s", "3",
        "-t", "1"]
# Exact runs: two fixed hands on a flop (903 deals, every suit fixed: no change of suits keeps
# the setup); a fixed hand against an open one on four spades (hearts, diamonds and clubs
# may change places: six changes), and with dead cards that tell those suits apart.
EXACT_FIXED = ["AsKs7h", "QdQc4c", "-b", "Kh 9s 2d", "--exact", "-t", "2"]
EXACT_OPEN = ["AsKs7s", "-", "-b", "2s3s4s5s", "--exact", "-t", "2"]
EXACT_OPEN_APART = EXACT_OPEN + ["--dead", "2h 3d"]
EXACT_RANGE = ["AsKs7s", "QQ*", "-b", "2s3s4s5s", "--exact", "-t", "2"]
EXACT_RANGE_APART = ["AsKs7s", "Qh**", "-b", "2s3s4s5s", "--exact", "-t", "2"]
EXACT_OPEN_BOARD = ["AsKs7h", "QdQc4c", "-b", "Kh 9s", "--exact", "-t", "2"]
# Ranges that share cards so often that random deals are refused, but that an exact run takes.
CROWDED = ["As**", "As**,AhAdAc", "-b", "2h3d4c5s7h"]
SHARDED = ["AsKs7h", "QdQc4c", "-b", "Kh9s", "-n", "200000", "-s", "42", "-t", "2"]
# Spots: a river of two fixed hands, a range with a seed, a line that cannot be read, a bad
# hand, a listing and a comment.
SPOTS = b"""# spots
AsKs7h 8h8d2c -b "Kh Qh Jc 2s" --exact

AsKs7h 'AA*,KK*' -b "Kh Qh Jc" -n 3000 -s 3   # a range
AsKs7h "Qd Qc
AsKs7h Zz
--list-range AxAyKx --dead Ah
"""


def case(name, args, saves=(), keep=None, charset=UTF8, given=b""):
    """A run: its name, its arguments, the results files it saves, the file of the scratch
    directory that keeps its standard output (a part's report for a merge), its standard
    input."""
    return {"name": name, "args": args, "saves": list(saves), "keep": keep, "charset": charset,
            "input": given}


def formats(name, args, kinds):
    """The run once per (format, report) of `kinds`."""
    return [case(f"{name}_{form}_{kind}", args + ["-f", form, "--report", kind])
            for form, kind in kinds]


EVERY_FORM = [("text", "players"), ("text", "combos"), ("text", "table"), ("text", "all"),
              ("csv", "players"), ("csv", "combos"), ("csv", "table"), ("json", "all")]

CASES = (
    formats("sampled", FOUR, EVERY_FORM)
    + [case("sampled_ascii_text_all", FOUR + ["--report", "all"], charset=ASCII),
       case("sampled_ten_open_players", ["-n", "2000", "-s", "1", "-t", "2"]),
       case("sampled_target_se", ["AsKs7h", "QdQc4c", "-n", "2000000", "--target-se", "0.5",
                                  "-s", "9", "-t", "2", "-f", "json"])]
    + formats("ranges", RANGES, [("text", "all"), ("csv", "players"), ("json", "all")])
    + formats("dead", DEAD, [("text", "all"), ("csv", "table"), ("json", "players")])
    + formats("ranges", RANGES, [("text", "hands")])
    + formats("hands", HANDS, [("csv", "hands"), ("json", "hands")])
    # Results files: a run saved, continued, continued with another hand, played exactly.
    + [case("save_start", ["AsKs7h", "QdQc4c", "-b", "Kh9s2d", "-n", "5000", "-s", "21", "-t",
                           "2", "--save", "start.pkr"], saves=["start.pkr"]),
       case("load_continue", ["--load", "start.pkr", "-n", "4000", "-s", "22", "-t", "2",
                              "--save", "continued.pkr", "-f", "json", "--report", "all"],
            saves=["continued.pkr"]),
       case("load_continue_text", ["--load", "continued.pkr", "-n", "1000", "-s", "23", "-t",
                                   "1", "--report", "all"]),
       case("load_other_hand", ["--load", "start.pkr", "--hole", "2=JdJc-", "--players", "3",
                                "-n", "3000", "-s", "24", "-t", "2"]),
       case("load_exact", ["--load", "start.pkr", "--exact", "-t", "2", "--save",
                           "start-exact.pkr"], saves=["start-exact.pkr"])]
    # Exact runs.
    + formats("exact_fixed", EXACT_FIXED, [("text", "all"), ("csv", "combos"), ("json", "all")])
    + formats("exact_open", EXACT_OPEN, [("text", "all"), ("json", "all")])
    + formats("exact_open_apart", EXACT_OPEN_APART, [("json", "all")])
    + formats("exact_range", EXACT_RANGE, [("text", "all"), ("json", "all"), ("text", "hands")])
    + formats("exact_range_apart", EXACT_RANGE_APART, [("json", "all")])
    + formats("exact_open_board", EXACT_OPEN_BOARD, [("json", "players")])
    + formats("exact_ranges_crowded", CROWDED + ["--exact", "-t", "2"], [("json", "players")])
    + [case("exact_save", EXACT_FIXED + ["--save", "exact.pkr"], saves=["exact.pkr"])]
    # Parts of runs and their merges.
    + [case(f"shard_sampled_{k}", SHARDED + ["--shard", f"{k}/3"], keep=f"sampled-{k}.json")
       for k in (1, 2, 3)]
    + [case("merge_sampled_json", ["--merge", "sampled-1.json", "sampled-2.json",
                                   "sampled-3.json", "-f", "json", "--report", "all"]),
       case("merge_sampled_text", ["--merge", "sampled-3.json", "sampled-1.json",
                                   "sampled-2.json", "--report", "all", "--save",
                                   "merged.pkr"], saves=["merged.pkr"])]
    + [case(f"shard_exact_{k}", EXACT_OPEN + ["--shard", f"{k}/2"], keep=f"exact-{k}.json")
       for k in (1, 2)]
    + [case("merge_exact", ["--merge", "exact-1.json", "exact-2.json", "-f", "json"])]
    + [case(f"shard_loaded_{k}", ["--load", "start.pkr", "-n", "3000", "-s", "5", "-t", "2",
                                  "--shard", f"{k}/2"], keep=f"loaded-{k}.json")
       for k in (1, 2)]
    + [case("merge_loaded", ["--merge", "loaded-1.json", "loaded-2.json", "--load",
                             "start.pkr", "--save", "merged-loaded.pkr"],
            saves=["merged-loaded.pkr"])]
    # The range listing.
    + [case("list_range_pairs", ["--list-range", "AA*"]),
       case("list_range_percent", ["AsKs7h", "-b", "Kh9s", "--list-range", "15%"]),
       case("list_range_cards", ["--dead", "2h", "--list-range", "Qd Qc -"]),
       case("list_range_csv", ["--dead", "Ah", "--list-range", "AxAyKx,AAA", "-f", "csv"]),
       case("list_range_json", ["--dead", "Ah", "--list-range", "AxAyKx,AAA", "-f", "json"])]
    # The street report: every turn card of two fixed hands, river cards of a range, a flop of
    # an open hand drawn at random.
    + formats("streets_exact", EXACT_FIXED + ["-s", "2"],
              [("text", "streets"), ("csv", "streets"), ("json", "streets")])
    + [case("streets_exact_ascii", EXACT_FIXED + ["--report", "streets"], charset=ASCII),
       case("streets_range", ["AsKs7h", "AA*,KK*", "-b", "Kh 9s 2d Tc", "--exact", "-t", "2",
                              "--report", "streets"]),
       case("streets_drawn", ["AsKs7h", "-", "-n", "20000", "-s", "6", "-t", "2", "--report",
                              "streets", "-f", "json"]),
       case("refused_streets_complete", ["AsKs7h", "-", "-b", "2s3s4s5s6h", "--report",
                                         "streets"])]
    # Many spots in one call.
    + [case(f"spots_{form}", ["--spots", "-", "-t", "2", "-f", form], given=SPOTS)
       for form in ("text", "csv", "json")]
    # Refusals: the exit status and the message.
    + [case("refused_card_twice", ["AsKs7h", "AsQd2c"]),
       case("refused_dead_fixed", ["AsKs7h", "--dead", "Ks"]),
       case("refused_beyond_table", ["--players", "2", "--hole", "3=AsKsQs"]),
       case("refused_not_enough_cards",
            ["--dead", "2h3h4h5h6h7h8h9hTh 2d3d4d5d6d7d8d9dTd", "-n", "10"]),
       case("refused_range_left_empty", ["AsKs7h", "AsKs*"]),
       case("refused_ranges_never_apart", ["AA*", "AA*", "AA*", "-n", "10"]),
       case("refused_ranges_crowded", ["AAK", "AKK", "QQJ", "QJJ", "TT9", "T99", "887", "877",
                                       "665", "655", "-n", "10"]),
       case("refused_ranges_crowded_exact_takes", CROWDED + ["-n", "10"]),
       case("refused_exact_too_many", ["--exact"]),
       case("refused_exact_save_too_many", ["AsKs7h", "-", "-", "--exact", "--save", "x.pkr"]),
       case("refused_bad_card", ["Qc1h"]),
       case("refused_target_se_alone", ["AsKs7h", "--players", "1", "--target-se", "1"]),
       case("refused_save_dead", ["--dead", "2h", "--save", "x.pkr"]),
       case("refused_merge_missing", ["--merge", "sampled-1.json", "sampled-3.json"]),
       case("refused_merge_other_run", ["--merge", "sampled-1.json", "loaded-2.json"]),
       case("refused_merge_without_file", ["--merge", "loaded-1.json", "loaded-2.json"]),
       case("failed_load", ["--load", "missing.pkr"]),
       case("failed_load_json", ["--load", "missing.pkr", "-f", "json"]),
       case("refused_bad_card_json", ["Qc1h", "--format=json"])]
)


def run(batch, work, entry):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": entry["charset"]}
    for key in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"):
        if key in os.environ:
            env[key] = os.environ[key]
    done = subprocess.run([batch] + entry["args"], cwd=work, env=env, capture_output=True,
                          input=entry["input"], check=False)
    if entry["keep"]:
        with open(os.path.join(work, entry["keep"]), "wb") as kept:
            kept.write(done.stdout)
    outputs = {entry["name"] + ".out": done.stdout,
               entry["name"] + ".err": b"exit %d\n" % done.returncode + done.stderr}
    for saved in entry["saves"]:
        path = os.path.join(work, saved)
        outputs[saved] = open(path, "rb").read() if os.path.exists(path) else b"(not saved)\n"
    return outputs


def difference(name, stored, made):
    if name.endswith(".pkr"):
        first = next((i for i, (a, b) in enumerate(zip(stored, made)) if a != b),
                     min(len(stored), len(made)))
        return [f"{name}: {len(made)} bytes, {len(stored)} stored; first difference at byte "
                f"{first}"]
    lines = difflib.unified_diff(stored.decode("utf-8", "replace").splitlines(),
                                 made.decode("utf-8", "replace").splitlines(),
                                 f"stored {name}", f"made {name}", lineterm="", n=1)
    return list(lines)[:40]


def main(argv):
    if len(argv) not in (2, 3) or (len(argv) == 3 and argv[2] != "--update"):
        print(__doc__, file=sys.stderr)
        return 2
    batch, update = os.path.abspath(argv[1]), len(argv) == 3
    made = {}
    with tempfile.TemporaryDirectory(prefix="varnix-outputs-") as work:
        shutil.copy(RANKING, os.path.join(work, "VARNIX.RNK"))
        for entry in CASES:
            made.update(run(batch, work, entry))
    if update:
        os.makedirs(STORED, exist_ok=True)
        for name in os.listdir(STORED):
            if name not in made:
                os.remove(os.path.join(STORED, name))
        for name, content in made.items():
            with open(os.path.join(STORED, name), "wb") as file:
                file.write(content)
        print(f"stored the {len(made)} outputs of {len(CASES)} runs in {STORED}")
        return 0
    failures = []
    for name, content in made.items():
        path = os.path.join(STORED, name)
        if not os.path.exists(path):
            failures.append(f"{name}: not stored (make stored-outputs stores it)")
            continue
        stored = open(path, "rb").read()
        if stored != content:
            failures.extend(difference(name, stored, content))
    for name in sorted(set(os.listdir(STORED)) - set(made)):
        failures.append(f"{name}: stored, but no run makes it")
    if failures:
        print("\n".join(failures), file=sys.stderr)
        print("varnix-batch's outputs differ from the stored ones; when that is meant, "
              "`make stored-outputs` stores the new ones", file=sys.stderr)
        return 1
    print(f"the {len(made)} outputs of {len(CASES)} runs are the stored ones")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

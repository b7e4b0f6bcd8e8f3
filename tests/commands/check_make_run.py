"""`make run` builds every program that the README's examples run.

Usage: check_make_run.py SOURCE_DIR

The examples are the README's indented code lines; a program is the first word of such a
line when it names one of the project's programs (a line of the form "varnix-batch ...").
The build is read from `make -n run`, which prints the commands without running them.
"""
import re
import subprocess
import sys

PROGRAMS = {"varnix", "varnix-batch"}


def programs_of_examples(readme):
    used = set()
    for line in readme.splitlines():
        if line.startswith("    "):
            words = line.split()
            if words and words[0] in PROGRAMS:
                used.add(words[0])
    return used


def built_targets(source):
    commands = subprocess.run(["make", "--no-print-directory", "-n", "-C", source, "run"],
                              check=True, capture_output=True, text=True).stdout
    targets = set()
    for line in commands.splitlines():
        if "cmake --build" in line:
            match = re.search(r"--target((?:\s+[\w-]+)+)", line)
            if match:
                targets.update(match.group(1).split())
    return targets


def main():
    source = sys.argv[1]
    with open(source + "/README.md", encoding="utf-8") as readme:
        used = programs_of_examples(readme.read())
    built = built_targets(source)
    missing = sorted(used - built)
    if not used:
        print("the README runs none of " + ", ".join(sorted(PROGRAMS)))
        return 1
    if missing:
        print("make run does not build " + ", ".join(missing) + ", which the README runs")
        return 1
    print("make run builds " + ", ".join(sorted(built)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/bin/sh
# Runs one libFuzzer target over its committed seed corpus and prints what it did.
#
#   run_fuzz.sh PROGRAM CORPUS ARTIFACTS [libFuzzer options]
#
# Everything the run writes (new inputs, the target's own files, its log) goes to a fresh
# temporary directory that is removed afterwards; the committed corpus is only read. An
# input that fails is kept in ARTIFACTS. With FUZZ_SECONDS set, the run fuzzes for that
# many seconds with a fresh seed instead of the -runs and -seed options given.
set -eu

program=$1
corpus=$2
artifacts=$3
shift 3

if [ -n "${FUZZ_SECONDS:-}" ]; then
    for option do
        shift
        case $option in
        -runs=* | -seed=*) ;;
        *) set -- "$@" "$option" ;;
        esac
    done
    set -- "$@" -max_total_time="$FUZZ_SECONDS"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/varnix-fuzz-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$artifacts"

status=0
(cd "$work" && TMPDIR="$work" "$program" -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$@" "$work/corpus" "$corpus") >"$work/log" 2>&1 || status=$?

name=$(basename "$program")
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
found=$(find "$work/corpus" -type f | wc -l)
if [ "$status" -ne 0 ]; then
    tail -n 100 "$work/log"
    echo "$name: failed (exit $status) after ${runs:-?} executions; input kept in $artifacts" >&2
    exit "$status"
fi
echo "$name: ${runs:-?} executions, no failure, $found new inputs beyond the seed corpus"

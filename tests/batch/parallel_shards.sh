#!/bin/sh
# A run cut into four parts that GNU parallel plays on this machine, as the manual page shows
# it (without --sshlogin), then merged: the merged report is the single run's, byte for byte,
# and a part's report matches the schema.
#
#   sh parallel_shards.sh VARNIX_BATCH PARALLEL PYTHON3 REPORT_SCHEMA_PY SCHEMA
set -eu
batch=$1 parallel=$2 python=$3 check=$4 schema=$5

if ! "$parallel" --version 2>/dev/null | grep -q "^GNU parallel"; then
    echo "GNU parallel is needed (the Debian package parallel), not $parallel" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# parallel keeps its own files there instead of in the home directory.
PARALLEL_HOME=$work/parallel-home
export PARALLEL_HOME

run="AsKs7h QdQc4c -b Kh9s -n 300000 -s 42 -t 2 --report all"
# shellcheck disable=SC2086
"$batch" $run -f json > single.json
# shellcheck disable=SC2086
"$parallel" --halt now,fail=1 -j 4 "$batch" $run --shard {}/4 '>' part-{}.json ::: $(seq 4)
"$python" "$check" "$schema" part-1.json
"$batch" --merge part-*.json --report all -f json > merged.json
cmp single.json merged.json
echo "four parts played by GNU parallel merge into the single run"

#!/bin/sh
# Runs the tests of a sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer, or
# ThreadSanitizer) with every sanitizer report fatal, and fails when any process has written a
# report: the test programs, their death-test and unprivileged children, the program run in
# tmux and the fuzz targets alike.
#
#   run_sanitized_tests.sh BUILD_DIR JOBS [ctest options]
#
# Reports go to BUILD_DIR/sanitizer-reports (one file per process), since a child's report
# on its standard error could be lost or taken for its output; the directory may be
# written by everyone, as some tests drop to the unprivileged user. LeakSanitizer stops
# the threads of a process with ptrace; where that is not allowed (under a debugger or
# strace, in some containers) it cannot run, and leaks are then not checked. The
# ThreadSanitizer build has no LeakSanitizer.
set -eu

build=$(cd "$1" && pwd)
jobs=$2
shift 2

reports=$build/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
chmod 1777 "$reports"

# abort_on_error: a report ends the process by SIGABRT, never with an exit code that a test
# could expect. The program's own crash handlers stay installed (allow_user_segv_handler is
# on by default), so that the termination tests see their signals.
if grep -q '^VARNIX_THREAD_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
    # ThreadSanitizer: the first race, or any other report, ends the process the same way.
    TSAN_OPTIONS="abort_on_error=1:halt_on_error=1:second_deadlock_stack=1"
    TSAN_OPTIONS="$TSAN_OPTIONS:log_path=$reports/tsan"
    export TSAN_OPTIONS
else
    # Whether LeakSanitizer can run here: a program that leaks nothing must end cleanly.
    leaks=1
    probe=$(mktemp -d "${TMPDIR:-/tmp}/varnix-lsan-XXXXXX")
    trap 'rm -rf "$probe"' EXIT
    echo 'int main(void) { return 0; }' >"$probe/probe.c"
    clang -fsanitize=address -o "$probe/probe" "$probe/probe.c"
    if ! ASAN_OPTIONS=detect_leaks=1 "$probe/probe" >"$probe/log" 2>&1; then
        if ! grep -q "LeakSanitizer has encountered a fatal error" "$probe/log"; then
            cat "$probe/log" >&2
            exit 1
        fi
        leaks=0
        echo "varnix: LeakSanitizer cannot run here; leaks are not checked in this pass" >&2
    fi
    ASAN_OPTIONS="abort_on_error=1:halt_on_error=1:detect_leaks=$leaks"
    ASAN_OPTIONS="$ASAN_OPTIONS:detect_stack_use_after_return=1:check_initialization_order=1"
    ASAN_OPTIONS="$ASAN_OPTIONS:strict_init_order=1:strict_string_checks=1:log_path=$reports/asan"
    UBSAN_OPTIONS="abort_on_error=1:halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
    export ASAN_OPTIONS UBSAN_OPTIONS
fi

status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@" || status=$?

if [ -n "$(ls -A "$reports")" ]; then
    for report in "$reports"/*; do
        echo "==== $report"
        cat "$report"
    done >&2
    echo "varnix: the sanitizers reported the faults above" >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"

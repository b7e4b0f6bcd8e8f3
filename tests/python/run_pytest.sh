#!/bin/sh
# Runs one file of the Python module's tests with pytest:
#
#   run_pytest.sh PYTHON TEST_FILE
#
# The environment names the build (PYTHONPATH, VARNIX_BUILD_DIR, ...; tests/python/extra.cmake).
# With VARNIX_SANITIZER_RUNTIME, the module is sanitized: the runtime is loaded first into the
# interpreter, which is not, and its children, and leaks are not checked, since the interpreter
# leaves what it allocated to the end of the process by design. Everything else of the
# sanitizer pass holds (ASAN_OPTIONS and UBSAN_OPTIONS of scripts/run_sanitized_tests.sh).
set -eu

python=$1
file=$2

if [ -n "${VARNIX_SANITIZER_RUNTIME:-}" ]; then
    LD_PRELOAD="$VARNIX_SANITIZER_RUNTIME${LD_PRELOAD:+:$LD_PRELOAD}"
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    export LD_PRELOAD ASAN_OPTIONS
fi

# No cache and no byte code in the source tree.
export PYTHONDONTWRITEBYTECODE=1
exec "$python" -m pytest -q -p no:cacheprovider "$file"

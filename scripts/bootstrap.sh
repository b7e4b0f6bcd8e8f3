#!/bin/sh
# Installs what Varnix needs to build and test on Debian, when it is missing.
# As root (or with password-less sudo) it runs apt-get itself; otherwise it prints
# the exact command to run and stops with an error.
set -eu

PACKAGES="g++ make cmake pkg-config locales libncurses-dev libgtest-dev libgmock-dev \
libbenchmark-dev tmux clang libclang-rt-14-dev nlohmann-json3-dev python3 python3-jsonschema \
parallel dpkg-dev lintian python3-dev pybind11-dev python3-numpy python3-pytest \
python3-matplotlib python3-pandas python3-dask python3-distributed python3-tqdm"

missing=""
for pkg in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $pkg"
    fi
done

[ -z "$missing" ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    echo "varnix: please install these packages (or their equivalents):$missing" >&2
    exit 1
fi

if [ "$(id -u)" = "0" ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO="sudo"
else
    echo "varnix: missing packages. Run this, then try again:" >&2
    echo "  sudo apt-get install -y$missing" >&2
    exit 1
fi

echo "varnix: installing$missing" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq $missing

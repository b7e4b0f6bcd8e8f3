#!/bin/sh
# The Debian package, built as `make package` builds it, installed with dpkg into a scratch
# root and removed again, and checked by lintian.
#
#   check_package.sh SOURCE_DIR PACKAGE_BUILD_DIR
#
# The scratch root stands for a system: a stand-in base package owns the directories that
# the distribution's packages own there (dpkg removes a directory that no installed package
# lists once it is empty), and directories that no package owns, /usr/local among them, are
# made by hand. Removing the package must give back that tree exactly.
#
# Exits with 77, which CTest counts as a skip, where a tool is missing or where dpkg cannot
# install into the scratch root (neither root nor fakeroot).
set -eu

source_dir=$1
build=$2

skip() {
    echo "SKIP: $*"
    exit 77
}
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in dpkg dpkg-deb dpkg-query dpkg-buildflags lintian cpack gzip readelf; do
    command -v "$tool" >/dev/null 2>&1 ||
        skip "$tool is not installed (the test needs the Debian packages dpkg-dev, binutils" \
            "and lintian)"
done
[ "$(id -u)" = 0 ] || command -v fakeroot >/dev/null 2>&1 ||
    skip "dpkg installs into a scratch root only as root or under fakeroot"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/varnix-package-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
: >"$admin/status"
if [ "$(id -u)" = 0 ]; then
    as_root=""
    not_root=""
else
    : >"$scratch/fakeroot.state"
    as_root="fakeroot -i $scratch/fakeroot.state -s $scratch/fakeroot.state"
    not_root="--force-not-root"
fi

# Dependencies are not installed in the scratch root, so dpkg is told to go on without them;
# nor is a shell, so the maintainer scripts run outside it, where they find the scratch root
# in DPKG_ROOT, with the system's own PATH as dpkg would give them.
dpkg_root() {
    # shellcheck disable=SC2086
    PATH=/usr/sbin:/usr/bin:/sbin:/bin $as_root dpkg $not_root --root="$root" \
        --admindir="$admin" --log="$scratch/dpkg.log" --force-depends \
        --force-script-chrootless "$@" >"$scratch/dpkg.out" 2>&1 || {
        cat "$scratch/dpkg.out"
        return 1
    }
}
# Every path of the scratch root with its type and mode, but dpkg's own database.
tree() {
    (cd "$root" && find . -path ./var/lib/dpkg -prune -o -printf '%p %y %m\n' | LC_ALL=C sort)
}

deb=$(sh "$source_dir/scripts/build_package.sh" "$build") || {
    echo "FAIL: the package did not build"
    exit 1
}

# The system before: the base directories, owned; /usr/local's, owned by nobody; a manual
# page of another program.
base=$scratch/base
mkdir -p "$base/DEBIAN" "$base/usr/bin" "$base/usr/share/doc" "$base/usr/share/man/man1" \
    "$base/usr/lib/python3/dist-packages"
cat >"$base/DEBIAN/control" <<EOF
Package: scratch-base
Version: 1
Architecture: all
Maintainer: Varnix developers <varnix@example.org>
Description: directories of the base system in a scratch root
EOF
dpkg-deb --root-owner-group --build "$base" "$scratch/base.deb" >/dev/null
dpkg_root -i "$scratch/base.deb"
mkdir -p "$root/usr/local/bin" "$root/usr/local/share/man" "$root/usr/local/share/doc"
echo other | gzip -9n >"$root/usr/share/man/man1/other.1.gz"
tree >"$scratch/before"

dpkg_root -i "$deb" || fail "dpkg could not install $deb"

# Exactly these files, all under /usr (a file added to the install rules belongs here too):
# the Python package's are its sources and the extension for Debian's Python 3.
python_dir=/usr/lib/python3/dist-packages/varnix
extension=_varnix$(/usr/bin/python3 -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
installed=$(dpkg-query --admindir="$admin" -L varnix | while read -r path; do
    [ -d "$root$path" ] || echo "$path"
done | LC_ALL=C sort)
expected=$(LC_ALL=C sort <<EOF
$(cd "$source_dir/python/varnix" && ls ./*.py | sed "s|^\.|$python_dir|")
$python_dir/$extension
/usr/bin/varnix
/usr/bin/varnix-batch
/usr/share/bash-completion/completions/varnix-batch
/usr/share/doc/varnix/changelog.gz
/usr/share/doc/varnix/copyright
/usr/share/doc/varnix/varnix-batch-report.schema.json
/usr/share/lintian/overrides/varnix
/usr/share/man/man1/varnix-batch.1.gz
/usr/share/man/man1/varnix.1.gz
/usr/share/varnix/VARNIX.HLP
/usr/share/varnix/VARNIX.INF
/usr/share/varnix/VARNIX.RNK
EOF
)
[ "$installed" = "$expected" ] ||
    fail "the package installs these files:
$installed
instead of these:
$expected"

# The compressed documents: their sources, compressed by gzip -9n, byte for byte.
while read -r installed_file source_file; do
    file=$root$installed_file
    if ! gzip -dc "$file" | cmp -s - "$source_dir/$source_file"; then
        fail "$installed_file does not hold $source_file"
    elif ! gzip -dc "$file" | gzip -9n | cmp -s - "$file"; then
        fail "$installed_file is not compressed with gzip -9n"
    fi
done <<EOF
/usr/share/man/man1/varnix.1.gz man/varnix.1
/usr/share/man/man1/varnix-batch.1.gz man/varnix-batch.1
/usr/share/doc/varnix/changelog.gz packaging/changelog
EOF
for data in VARNIX.HLP VARNIX.INF VARNIX.RNK; do
    cmp -s "$root/usr/share/varnix/$data" "$source_dir/data/$data" ||
        fail "/usr/share/varnix/$data differs from data/$data"
done
cmp -s "$root/usr/share/lintian/overrides/varnix" "$source_dir/packaging/lintian-overrides" ||
    fail "/usr/share/lintian/overrides/varnix differs from packaging/lintian-overrides"
schema=varnix-batch-report.schema.json
cmp -s "$root/usr/share/doc/varnix/$schema" "$source_dir/docs/$schema" ||
    fail "/usr/share/doc/varnix/$schema differs from docs/$schema"
# The completion is what the installed program writes from its option table.
"$root/usr/bin/varnix-batch" --bash-completion |
    cmp -s - "$root/usr/share/bash-completion/completions/varnix-batch" ||
    fail "the installed bash completion is not the one varnix-batch writes"

# The copyright file holds LICENSE's copyright line and licence text.
copyright=$root/usr/share/doc/varnix/copyright
holders=$(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")
grep -qx "Copyright: $holders" "$copyright" || fail "the copyright file does not name $holders"
licence_text() { sed '1,/^Copyright (c) /d' "$source_dir/LICENSE" | sed '/./,$!d'; }
copyright_text() { sed '1,/^License: Expat$/d' "$copyright" | sed 's/^ //; s/^\.$//'; }
[ "$(licence_text)" = "$(copyright_text)" ] ||
    fail "the licence text of the copyright file is not LICENSE's"

# The programs and the extension: stripped, the programs running, and with a dependency on
# the package of every shared library they load.
depends=$(dpkg-deb -f "$deb" Depends)
dependency_names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (:].*//')
for binary in "$root/usr/bin/varnix" "$root/usr/bin/varnix-batch" "$root$python_dir/$extension"; do
    program=$(basename "$binary")
    readelf -S "$binary" | grep -q '\.symtab' && fail "$program is not stripped"
    for library in $(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        owners=$(dpkg-query -S "*/$library" 2>/dev/null | sed 's/: .*//' | tr ',' '\n' |
            sed 's/^ *//; s/:.*//' | sort -u)
        echo "$owners" | grep -qxF "$dependency_names" ||
            fail "$program loads $library, but Depends ($depends) names none of: $(echo $owners)"
    done
    [ "$program" = "$extension" ] ||
        "$binary" --version >/dev/null || fail "the installed $program does not run"
done

# The Python module: Debian's Python 3 and numpy among the dependencies, what serves the
# plots, tables, clusters and progress bars suggested; byte-compiled by the postinst (its
# byte code goes again with the package, below); and imported from the scratch root.
for dependency in python3 python3-numpy; do
    echo "$dependency_names" | grep -qx "$dependency" ||
        fail "Depends ($depends) does not name $dependency"
done
suggests=$(dpkg-deb -f "$deb" Suggests)
for suggested in python3-matplotlib python3-pandas python3-dask python3-distributed; do
    echo "$suggests" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | grep -qx "$suggested" ||
        fail "Suggests ($suggests) does not name $suggested"
done
ls "$root$python_dir/__pycache__"/__init__.*.pyc >/dev/null 2>&1 ||
    fail "the postinst did not byte-compile $python_dir"
module=$(PYTHONPATH="$root${python_dir%/varnix}" /usr/bin/python3 -c \
    'import varnix; print(varnix.__file__, varnix.__version__)') ||
    fail "the installed module does not import"
[ "$module" = "$root$python_dir/__init__.py $(dpkg-deb -f "$deb" Version)" ] ||
    fail "the installed module is not the package's: $module"

# Removed, the package leaves the tree as it was.
dpkg_root -r varnix || fail "dpkg could not remove varnix"
tree >"$scratch/after"
if ! cmp -s "$scratch/before" "$scratch/after"; then
    fail "removing the package changed the tree (- before, + after):"
    diff -u "$scratch/before" "$scratch/after" | tail -n +4 || true
fi
status=$(dpkg-query --admindir="$admin" -W -f='${db:Status-Status}' varnix 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "after removal varnix is $status"

# No error or warning, and of the informational tags only the compiler's version note that
# cpack's strip keeps; the false spellings that lintian reads in the programs are overridden
# (packaging/lintian-overrides), and an override that no longer matches is a tag of its own.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" >"$scratch/lintian.out" 2>&1 ||
    fail "lintian reports errors or warnings"
grep -v 'running with root privileges' "$scratch/lintian.out" || true
grep -v -e 'running with root privileges' -e '^I: varnix: binary-has-unneeded-section \.comment ' \
    "$scratch/lintian.out" >"$scratch/lintian.other" &&
    fail "lintian reports tags beyond the compiler's version note"

[ "$failures" = 0 ] || exit 1
echo "the package $(basename "$deb") installs, removes cleanly and passes lintian"

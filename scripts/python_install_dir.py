"""Prints where a module installed under PREFIX goes for this Python to import it, relative
to PREFIX:

    python3 python_install_dir.py PREFIX

Debian's Python imports the packages of the distribution from /usr/lib/python3/dist-packages
(every Python 3 version alike) and those installed by hand from
/usr/local/lib/python3.X/dist-packages; any other prefix gets the usual
lib/python3.X/site-packages, which that prefix's Python (or PYTHONPATH) reads.
"""

import os
import sys
import sysconfig


def install_dir(prefix):
    schemes = sysconfig.get_scheme_names()
    prefix = os.path.normpath(prefix)
    if prefix == "/usr" and "deb_system" in schemes:
        scheme, base = "deb_system", prefix
    elif prefix == "/usr/local" and "posix_local" in schemes:
        scheme, base = "posix_local", "/usr"  # the scheme adds the local/ itself
    else:
        scheme, base = "posix_prefix", prefix
    path = sysconfig.get_path("platlib", scheme, vars={"base": base, "platbase": base})
    return os.path.relpath(path, prefix)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: python_install_dir.py PREFIX")
    print(install_dir(sys.argv[1]))

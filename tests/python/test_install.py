"""The module as built and as `cmake --install` puts it: imported by Debian's Python from the
build tree and from where the prefix's Python looks for it."""

import os
import subprocess
import sys
import sysconfig
import tempfile

import varnix

BUILD = os.environ["VARNIX_BUILD_DIR"]


def test_the_build_tree_holds_the_module_of_this_interpreter_and_version():
    assert varnix.__version__ == os.environ["VARNIX_VERSION"]
    extension = varnix._varnix.__file__
    assert extension.endswith(sysconfig.get_config_var("EXT_SUFFIX"))
    assert os.path.dirname(extension) == os.path.dirname(varnix.__file__)


def cache_value(name):
    with open(os.path.join(BUILD, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            key, _, value = line.rstrip("\n").partition("=")
            if key.split(":")[0] == name:
                return value
    raise KeyError(name)


def test_cmake_install_puts_the_module_where_the_prefixs_python_imports_from():
    prefix = cache_value("CMAKE_INSTALL_PREFIX")
    with tempfile.TemporaryDirectory() as root:
        subprocess.run(["cmake", "--install", BUILD], env=dict(os.environ, DESTDIR=root),
                       check=True, stdout=subprocess.DEVNULL)
        found = [
            folder
            for folder in sys.path
            if folder.startswith(prefix + "/")
            and os.path.isfile(os.path.join(root + folder, "varnix", "__init__.py"))
        ]
        assert found, f"nothing installed under {root} is on the path of {sys.executable}"
        installed = os.path.join(root + found[0], "varnix")
        names = set(os.listdir(installed))
        assert {"__init__.py", os.path.basename(varnix._varnix.__file__)} <= names
        assert not any(name.endswith(".pyc") or name == "__pycache__" for name in names)

        # The installed copy imports on its own, with the C++ side beside it.
        environment = dict(os.environ, PYTHONPATH=root + found[0])
        shown = subprocess.run(
            [sys.executable, "-c", "import varnix; print(varnix.__file__, varnix.__version__)"],
            env=environment, check=True, capture_output=True, text=True).stdout.split()
        assert shown == [os.path.join(installed, "__init__.py"), varnix.__version__]

// The module varnix._varnix: the C++ side of `import varnix`.
#include <pybind11/pybind11.h>

PYBIND11_MODULE(_varnix, module) {
    module.doc() = "Varnix's analysis of three-card Omaha, for the package varnix";
    module.attr("__version__") = VARNIX_VERSION;
}

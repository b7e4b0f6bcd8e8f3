"""Varnix from Python: the equities and hand figures of three-card Omaha."""

from ._varnix import __version__

__all__ = ["__version__"]

"""MorielCommuns14 for Python: the library's objects through late binding, as pywin32 drives automation.

    import morielcommuns14 as mc
    prefs = mc.CreateObject("MorielCommuns14.Preferences")
    prefs.PC_PREF_GEN_MONNAIE_LIB                   # members are attributes, found whatever their case
    mc.VelaMorieliment.InitSuivantGamme(True)       # a global class is its predeclared instance

Values: String is str, Date datetime.datetime, Currency decimal.Decimal, arrays tuples, Empty None;
enumerations are IntEnum classes of this module. A call whose member has by-reference parameters
returns (result, byref1, byref2, ...). A collection has len(), [i] from 0, [key] and iteration.
Failures raise AutomationError with number, description and source.
"""
import enum as _enum

from . import _native

__all__ = ["AutomationError", "MemberNotFound", "CreateObject", "Dispatch"]


class AutomationError(Exception):
    """A failure of the library: the automation error number, its description and the object's source."""

    def __init__(self, number, description, source="MorielCommuns14"):
        super().__init__(number, description, source)
        self.number = number
        self.description = description
        self.source = source

    def __str__(self):
        return f"error {self.number}: {self.description}"


class MemberNotFound(AutomationError, AttributeError):
    """Error 438: the object has no member of that name (also an AttributeError, so hasattr() works)."""


Dispatch = _native.Dispatch
_native.set_error_classes(AutomationError, MemberNotFound)


def CreateObject(progid):
    """Creates an object by programmatic identifier ("MorielCommuns14.StructDoc") or class identifier."""
    return _native.create(progid)


# ---- enumerations -----------------------------------------------------------------------------------
_enums = {}
for _name, _values in _native.enums():
    _enums[_name] = _enum.IntEnum(_name, _values, module=__name__)
    globals()[_name] = _enums[_name]
    __all__.append(_name)


def _enum_value(name, value):
    cls = _enums.get(name)
    if cls is None:
        return value
    try:
        return cls(value)
    except ValueError:
        return value


_native.set_enum_factory(_enum_value)

# ---- classes, with help built from the type description ----------------------------------------------
_globals = {}
for _name, _is_global, _progid, _members in _native.classes():
    _lines = [f"{_progid}: {'global class (a predeclared instance)' if _is_global else 'data class'}.", "",
              "Members:"]
    for _member, _kinds, _is_property, _signature in _members:
        if _is_property:
            _access = "read/write" if "let" in _kinds else "read-only"
            _lines.append(f"    {_member}: {_signature.rsplit(' -> ', 1)[1]} ({_access})")
        else:
            _lines.append(f"    {_signature}")
    _cls = type(_name, (Dispatch,), {"__doc__": "\n".join(_lines), "__slots__": (), "__module__": __name__})
    _native.register_class(_name, _cls)
    if _is_global:
        _globals[_name.lower()] = _name


def __getattr__(name):
    # A global class's name gives the interpreter's predeclared instance, created on first use.
    real = _globals.get(name.lower())
    if real is None:
        raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
    instance = _native.global_instance(real)
    globals()[name] = instance
    return instance


def __dir__():
    return sorted(set(globals()) | set(_globals.values()))

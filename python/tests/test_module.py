"""The Python module as a pywin32 user drives it: objects, globals, values both ways, calls, errors."""
import datetime
import decimal
import enum
import os
import pydoc
import subprocess
import sys

import pytest

import morielcommuns14 as mc


@pytest.fixture
def doc():
    return mc.CreateObject("MorielCommuns14.StructDoc")


def test_objects_by_progid_and_globals_as_predeclared_instances():
    prefs = mc.CreateObject("MorielCommuns14.Preferences")
    assert type(prefs).__name__ == "Preferences" and isinstance(prefs, mc.Dispatch)
    # The versioned identifier that registration writes beside the other.
    assert type(mc.CreateObject("MorielCommuns14.Preferences.1")).__name__ == "Preferences"
    assert prefs.PC_PREF_GEN_MONNAIE_LIB == "GENMON01"
    assert mc.MORIEL.PC_MargeBas == 10
    # One predeclared instance whatever the spelling of the class's name.
    assert mc.VelaMorieliment == mc.velamorieliment
    assert mc.VelaMorieliment != mc.CreateObject("MorielCommuns14.VelaMorieliment")
    with pytest.raises(mc.AutomationError) as e:
        mc.CreateObject("MorielCommuns14.Nope")
    assert e.value.number == 429
    with pytest.raises(AttributeError):
        mc.NoSuchGlobal
    with pytest.raises(TypeError):
        mc.Dispatch()


def test_members_are_found_without_regard_to_case_and_listed_from_the_type_description(doc):
    prefs = mc.Preferences
    for spelling in ("PC_PREF_GEN_MONNAIE_LIB", "pc_pref_gen_monnaie_lib", "Pc_Pref_Gen_Monnaie_Lib"):
        assert getattr(prefs, spelling) == "GENMON01"
    doc.libelledoc = "Devis"
    assert doc.LibelleDoc == "Devis"
    names = dir(doc)
    assert "LibelleDoc" in names and "TypeDoc" in names
    text = pydoc.render_doc(doc)
    assert "MorielCommuns14.StructDoc" in text and "LibelleDoc: String (read/write)" in text
    assert "Token(Tmp: String (by reference), Search: String (by reference)) -> String" in pydoc.render_doc(mc.eTarifTools)


NAME_CASES = os.path.join(os.path.dirname(__file__), "..", "..", "tests", "data", "frame", "member_names.tsv")


def name_cases():
    with open(NAME_CASES, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
    return [(cls, name, None if dispid == "none" else int(dispid, 16), use) for cls, name, dispid, use in rows]


@pytest.mark.parametrize("cls,name,dispid,use", name_cases())
def test_the_table_of_member_names(cls, name, dispid, use):
    # The runtime's case folding, accented capitals included, as every face finds members.
    o = mc.CreateObject("MorielCommuns14." + cls)
    if dispid is None:
        with pytest.raises(mc.AutomationError) as e:
            getattr(o, name)
        assert e.value.number == 438 and isinstance(e.value, AttributeError)
        assert str(e.value.description) == f'Object doesn\'t support this property or method: {cls} has no member "{name}"'
        with pytest.raises(mc.AutomationError) as e:
            setattr(o, name, "7")
        assert e.value.number == 438
        return
    if use == "m":
        assert callable(getattr(o, name))
        return
    getattr(o, name)
    if use == "rw":
        setattr(o, name, "7")
        assert str(getattr(o, name)) == "7"
    else:
        with pytest.raises(mc.AutomationError) as e:
            setattr(o, name, "7")
        assert e.value.number == 438 and e.value.description == "Object doesn't support this property or method"


def test_values_convert_both_ways(doc):
    # A Variant member keeps what it is given: each Python value goes in and comes back as it was.
    cases = [
        None,
        True,
        7,
        -2147483648,
        2.5,
        "plain ASCII",
        "été",  # Latin-1
        "€ 12 — ok",  # the basic plane past Latin-1
        "été \U0001f600",  # past the basic plane: a surrogate pair
        "\ud800",  # a lone surrogate is a UTF-16 unit like any other
        decimal.Decimal("123.4567"),
        decimal.Decimal("-922337203685477.5808"),
        datetime.datetime(2024, 2, 29, 13, 45, 30),
        datetime.datetime(1899, 12, 29, 6, 0),  # before day zero: negative days, time still forward
        ("a", 1, None),
        (),
    ]
    for value in cases:
        doc.ValeurTypeAvoir = value
        back = doc.ValeurTypeAvoir
        assert back == value and type(back) is type(value), value
    doc.ValeurTypeAvoir = [1, [2, 3]]
    assert doc.ValeurTypeAvoir == (1, (2, 3))
    doc.ValeurTypeAvoir = datetime.date(2020, 1, 2)
    assert doc.ValeurTypeAvoir == datetime.datetime(2020, 1, 2)
    # Whole numbers past a Long keep every digit while 64 bits hold them, and decimals every place.
    wide = [
        (2**40, 2**40),
        (-(2**63), -(2**63)),
        (2**64 - 1, 2**64 - 1),
        (2**64, float(2**64)),  # past 64 bits: a Double
        (decimal.Decimal("0.00005"), decimal.Decimal("0.00005")),
        (decimal.Decimal("-2.50"), decimal.Decimal("-2.50")),
        (decimal.Decimal("79228162514264337593543950335"), decimal.Decimal("79228162514264337593543950335")),
        (decimal.Decimal("1.00000000000000000000000000005"), decimal.Decimal("1.0000000000000000000000000000")),
        (decimal.Decimal("1.5E+3"), decimal.Decimal("1500")),
    ]
    for value, stored in wide:
        doc.ValeurTypeAvoir = value
        back = doc.ValeurTypeAvoir
        assert back == stored and type(back) is type(stored) and str(back) == str(stored), (value, back)
    doc.ValeurTypeAvoir = doc
    assert doc.ValeurTypeAvoir == doc


def test_declared_types_and_enumerations():
    tools = mc.TimeTools
    assert tools.GetTimeStampUnix(datetime.datetime(2020, 1, 1, 12)) == 1577880000
    assert isinstance(tools.GetTimeFromGMT("+0"), datetime.datetime)
    assert issubclass(mc.TypeDocument, enum.IntEnum)
    reg = mc.CreateObject("MorielCommuns14.VelaMorieliment")
    reg.InitSuivantGamme(True)
    first = reg.G_ColDocument[0]
    assert first.TypeDoc is mc.TypeDocument.TypeDoc_DevisClient
    assert reg.G_Document(mc.TypeDocument.TypeDoc_DevisClient)[0].TypeDoc == first.TypeDoc
    assert mc.eTarifTools.Vdbl(decimal.Decimal("2.5")) == 2.5
    assert mc.eTarifTools.GetDataArray("a;b;c", ";") == ("a", "b", "c")


def test_by_reference_arguments_come_back_after_the_result():
    tools = mc.eTarifTools
    assert tools.Token("un;deux", ";") == ("un", "deux", ";")
    assert tools.URLEncode("a b", True) == ("a+b", "a b", True)
    # Named arguments, in any case, and an optional one left out.
    assert tools.urlencode(stringtoencode="a b") == ("a%20b", "a b")
    reg = mc.CreateObject("MorielCommuns14.VelaMorieliment")
    assert reg.InitSuivantGamme(False) == (None, False)


def test_collections_are_sized_indexable_and_iterable():
    reg = mc.CreateObject("MorielCommuns14.VelaMorieliment")
    reg.InitSuivantGamme(True)
    col = reg.G_ColDocument
    items = list(col)
    assert len(col) == len(items) == 17
    assert col[0] == items[0] and col[-1] == items[16] and col[16] == items[-1]
    assert col.Item(1) == (items[0], 1)
    with pytest.raises(IndexError):
        col[17]
    with pytest.raises(IndexError):
        col[-18]
    assert [d.TypeDoc for d in col][:2] == [mc.TypeDocument.TypeDoc_DevisClient, mc.TypeDocument.TypeDoc_CommandeClient]


def test_failures_raise_automation_errors_with_number_description_and_source(doc):
    tools = mc.TimeTools
    cases = [
        (lambda: doc.NoSuchMember, 438, "StructDoc has no member \"NoSuchMember\""),
        (lambda: setattr(doc, "NoSuchMember", 1), 438, "NoSuchMember"),
        (lambda: setattr(mc.VelaMorieliment, "PC_IndMaxTVA", 3), 438, "Object doesn't support"),
        (lambda: tools.GetTimeStampUnix(datetime.datetime(2100, 1, 1)), 6, "Overflow"),
        (lambda: tools.GetTimeStampUnix("not a date"), 13, "Type mismatch"),
        (lambda: tools.GetTimeStampUnix(object()), 13, "no automation form for a Python object"),
        (lambda: tools.GetTimeStampUnix(), 450, "Wrong number of arguments"),
        (lambda: tools.GetTimeStampUnix(1, 2), 450, "Wrong number of arguments"),
        (lambda: tools.GetTimeStampUnix(nope=1), 5, "no parameter named \"nope\""),
        (lambda: tools.GetTimeStampUnix(1, ddate=1), 5, "given twice"),
        (lambda: mc.eTarifTools.Vdbl(10**400), 6, "Overflow"),
        (lambda: mc.eTarifTools.Vdbl(decimal.Decimal("NaN")), 13, "finite"),
        (lambda: mc.eTarifTools.Vdbl(decimal.Decimal("1e29")), 6, "Overflow"),
        (lambda: mc.eTarifTools.Vdbl(decimal.Decimal("79228162514264337593543950336")), 6, "Overflow"),
        (lambda: mc.eTarifTools.Vdbl(decimal.Decimal("1" * 120 + "E-40")), 6, "Overflow"),
        (lambda: len(doc), 438, "Count"),
    ]
    for call, number, part in cases:
        with pytest.raises(mc.AutomationError) as e:
            call()
        assert e.value.number == number, (number, part, e.value)
        assert part in e.value.description, e.value.description
        assert e.value.source.startswith("MorielCommuns14")
        assert str(e.value).startswith(f"error {number}: ")
    assert not hasattr(doc, "NoSuchMember")
    assert isinstance(pytest.raises(AttributeError, lambda: doc.Nope).value, mc.MemberNotFound)


def test_the_example_script_runs():
    script = os.path.join(os.environ.get("MC14_SOURCE_DIR", ""), "examples", "python", "example.py")
    if not os.path.exists(script):
        pytest.skip("MC14_SOURCE_DIR does not name the source tree")
    done = subprocess.run([sys.executable, script], capture_output=True, text=True, check=False)
    assert done.returncode == 0, done.stderr
    assert "GENMON01" in done.stdout and "17 document types" in done.stdout

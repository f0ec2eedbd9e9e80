#!/usr/bin/env python3
"""The layers, drawn by the folders, against every #include of the sources: a file may include its own
layer and the layers below it, never one above or beside it. Prints each include that goes against them
and exits 1; prints the count of includes checked and exits 0 otherwise.

    tests/layers/check_layers.py [SOURCE_DIR]

From the bottom: the codec (src/codec) and the platform layer (src/platform); the spelling engine
(engine/) beside the runtime, on the codec and the platform only; the runtime (src/frame and its public
headers), which knows no class; the classes (src/registry, src/etarif, src/services, src/constants and
their public headers); the faces (src/com, tools/mc14, python), each on its own; the programs run at build
and test time (tools/typelib_writer, tools/coercion_table), which reach the COM face only through its
public header (the coercion table's writer reads the table's format from the tests' support); and on top
the tests, benchmarks, fuzz targets and examples, which include no tool's sources."""
import os
import re
import sys

# Each layer and what it may include besides itself.
LAYERS = {
    "codec": set(),
    "platform": {"codec"},
    "engine": {"codec", "platform"},
    "runtime": {"codec", "platform"},
    "classes": {"codec", "platform", "runtime", "engine"},  # the spelling wrapper: the engine's entries
    "com public": {"codec", "platform", "runtime"},
    "com": {"codec", "platform", "runtime", "classes", "com public"},
    "host": {"codec", "platform", "runtime", "classes", "engine"},
    "python": {"codec", "platform", "runtime", "classes"},
    "typelib_writer": {"codec", "platform", "runtime", "classes", "com public"},
    "coercion_table": {"test support"},  # the table's format, which the tests read
    "test support": set(),
    "checks": {"codec", "platform", "engine", "runtime", "classes", "com", "com public", "host", "python",
               "test support"},
}

# The runtime's public headers; every other header of include/morielcommuns14 declares a class (or, as
# the umbrella header, all of them).
RUNTIME_HEADERS = {"collection.h", "date.h", "entry.h", "enums.h", "error.h", "export.h", "guid.h", "locale.h",
                   "lookup.h", "object.h", "records.h", "text.h", "typelib.h", "variant.h"}

FOLDERS = [
    ("src/codec/", "codec"),
    ("src/platform/", "platform"),
    ("engine/", "engine"),
    ("src/frame/", "runtime"),
    ("src/registry/", "classes"),
    ("src/etarif/", "classes"),
    ("src/services/", "classes"),
    ("src/constants/", "classes"),
    ("src/com/com_values.h", "com public"),
    ("src/com/typelib_description.h", "com public"),
    ("src/com/", "com"),
    ("tools/mc14/", "host"),
    ("python/", "python"),
    ("tools/typelib_writer/", "typelib_writer"),
    ("tools/coercion_table/", "coercion_table"),
    ("tests/support/coercion_table/", "test support"),
    ("tests/", "checks"),
    ("bench/", "checks"),
    ("fuzz/", "checks"),
    ("examples/", "checks"),
]

SOURCE = re.compile(r"\.(c|cc|cpp|h|hpp)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer_of(path):
    if path.startswith("include/morielcommuns14/"):
        return "runtime" if os.path.basename(path) in RUNTIME_HEADERS else "classes"
    for prefix, layer in FOLDERS:
        if path == prefix or path.startswith(prefix):
            return layer
    return None


def resolve(root, including, quote, name):
    """The included file as a path from the root, or None for a header outside the sources."""
    if quote == "<":
        candidates = [os.path.join("include", name)]
    else:
        candidates = [os.path.join(os.path.dirname(including), name), os.path.join("src", name),
                      os.path.join("engine", name), os.path.join("include", name)]
    for c in candidates:
        c = os.path.normpath(c)
        if not c.startswith("..") and os.path.isfile(os.path.join(root, c)):
            return c
    return None


def main(root):
    checked, wrong = 0, []
    for top in ("src", "engine", "include", "tools", "python", "tests", "bench", "fuzz", "examples"):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if not SOURCE.search(f):
                    continue
                path = os.path.relpath(os.path.join(folder, f), root)
                mine = layer_of(path)
                if mine is None:
                    continue
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = resolve(root, path, m.group(1), m.group(2))
                        theirs = layer_of(target) if target else None
                        if theirs is None:
                            continue  # the language's, the system's or a dependency's header
                        checked += 1
                        if theirs != mine and theirs not in LAYERS[mine]:
                            wrong.append(f"{path}:{number}: the {mine} layer includes {target} ({theirs})")
    for w in wrong:
        print(w)
    if wrong:
        print(f"check_layers: {len(wrong)} of {checked} includes go against the layers")
        return 1
    print(f"check_layers: {checked} includes, all along the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")))

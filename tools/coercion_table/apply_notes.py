#!/usr/bin/env python3
"""The coercion table as checked in: the rows that Wine's VariantChangeTypeEx wrote, with Windows'
answer and its reason where coercion_notes.tsv says that Wine answers otherwise.

    apply_notes.py GENERATED.tsv NOTES.tsv OUTPUT.tsv

A note that matches no row of the table is an error: the inputs changed under it."""
import sys


def rows(path):
    with open(path, encoding="utf-8", newline="\n") as f:
        for line in f.read().split("\n"):
            if line and not line.startswith("#"):
                yield line.split("\t")


def main(generated, notes_path, output):
    notes = {}
    for n in rows(notes_path):
        if len(n) != 6:
            sys.exit(f"apply_notes: a note needs six columns: {n}")
        kind, value, target, locale, result, why = n
        for loc in ("fr", "en") if locale == "*" else (locale,):
            notes[(kind, value, target, loc)] = (result, why)
    used = set()
    out = ["# type\tinput\ttarget\tlocale\tresult\tnote (where Windows answers otherwise than Wine)"]
    for r in rows(generated):
        key = tuple(r[:4])
        if key in notes:
            result, why = notes[key]
            used.add(key)
            out.append("\t".join(r[:4] + [result, f"Wine: {r[4]}; {why}"]))
        else:
            out.append("\t".join(r))
    stale = sorted(set(notes) - used)
    if stale:
        sys.exit("apply_notes: notes that match no row: " + "; ".join("\t".join(k) for k in stale))
    with open(output, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])

#!/usr/bin/env python3
"""A member read through the Python module beside a dict lookup of the same value, in the same run.

Goal: an attribute read (one late-bound Get through the type description) costs at most 5 times a dict
lookup. Run by hand with the built module on the path:
    PYTHONPATH=build/python /usr/bin/python3 bench/bench_python_member.py
"""
import timeit

import morielcommuns14 as mc

ROUNDS = 2_000_000


def best(stmt, env):
    return min(timeit.repeat(stmt, globals=env, number=ROUNDS, repeat=5)) / ROUNDS * 1e9


def main():
    moriel = mc.MORIEL
    prefs = mc.CreateObject("MorielCommuns14.Preferences")
    rows = [
        ("Integer constant", moriel, "PC_MargeBas"),
        ("String constant", prefs, "PC_PREF_GEN_MONNAIE_LIB"),
    ]
    print(f"{'member':<20}{'dict ns':>10}{'attribute ns':>15}{'ratio':>8}   (goal: ratio <= 5)")
    for label, obj, name in rows:
        env = {"d": {name: getattr(obj, name)}, "o": obj}
        peer = best(f"d[{name!r}]", env)
        ours = best(f"o.{name}", env)
        print(f"{label:<20}{peer:>10.1f}{ours:>15.1f}{ours / peer:>8.2f}")


if __name__ == "__main__":
    main()

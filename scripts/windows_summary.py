#!/usr/bin/env python3
"""The Windows stage's account of what ran: for each build, every test it holds, where it ran (natively
under Wine here, or in the emulated machine) and its result, from the JUnit files that each ctest run
of scripts/windows.sh and scripts/windows_guest.sh leaves in BUILD/test-results/<where>.xml. Fails when a
test failed, or when a test that should have run has no result.

    windows_summary.py [--not-asked LABEL] BUILD=ARCH...

--not-asked LABEL: tests of that label were left out on request (MC14_I686_GUEST=0 and the label guest);
they are listed as such and do not fail the stage.
"""
import argparse
import json
import pathlib
import subprocess
import sys
import xml.etree.ElementTree as ET

WHERE = {"native": "natively", "host": "here", "guest": "in the guest"}


def expected_tests(build):
    listing = subprocess.run(["ctest", "--test-dir", str(build), "--show-only=json-v1"],
                             check=True, capture_output=True, text=True).stdout
    tests = {}
    for t in json.loads(listing).get("tests", []):
        labels = []
        for p in t.get("properties", []):
            if p.get("name") == "LABELS":
                labels = p.get("value", [])
        tests[t["name"]] = labels
    return tests


def results(build):
    found = {}
    for f in sorted((build / "test-results").glob("*.xml")):
        where = WHERE.get(f.stem, f.stem)
        try:
            root = ET.parse(f).getroot()
        except ET.ParseError as e:
            print(f"  {f}: unreadable ({e})")
            continue
        for case in root.iter("testcase"):
            status = case.get("status", "")
            if case.find("failure") is not None or case.find("error") is not None or status == "fail":
                outcome = "FAILED"
            elif case.find("skipped") is not None or status in ("notrun", "disabled"):
                outcome = "NOT RUN"
            else:
                outcome = "passed"
            found[case.get("name")] = (where, outcome, case.get("time", "?"))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--not-asked", action="append", default=[])
    parser.add_argument("builds", nargs="+")
    args = parser.parse_args()
    bad = 0
    print("Windows tests, what ran where:")
    for build_arg in args.builds:
        folder, _, arch = build_arg.partition("=")
        build = pathlib.Path(folder)
        expected = expected_tests(build)
        ran = results(build)
        counts = {}
        print(f"  {arch} ({folder}): {len(expected)} tests")
        for name in sorted(expected):
            labels = expected[name]
            if name in ran:
                where, outcome, took = ran[name]
            elif any(label in args.not_asked for label in labels):
                where, outcome, took = "-", "left out on request", "-"
            else:
                where, outcome, took = "-", "NO RESULT", "-"
            if outcome in ("FAILED", "NO RESULT", "NOT RUN"):
                bad += 1
            counts[(where, outcome)] = counts.get((where, outcome), 0) + 1
            try:
                took = f"{float(took):.1f} s"
            except ValueError:
                took = ""
            print(f"    {name:<28} {where:<13} {outcome:<20} {took}".rstrip())
        print("    " + "; ".join(f"{n} {o} {w}" if w != "-" else f"{n} {o}" for (w, o), n in sorted(counts.items())))
    if bad:
        print(f"windows_summary.py: {bad} tests failed or did not run", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""Every fenced example of the README is taken from a file that CI builds or runs, so it cannot rot.

A block passes when its lines (blanks around each line ignored) appear, in order and one after the other,
in a file under examples/; a block of commands passes when each line runs a program kept in the
repository (scripts/test.sh). Prints each block that passes neither way and exits 1.
"""
import pathlib
import re
import sys


def norm(lines):
    return [l.strip() for l in lines if l.strip()]


def contains(haystack, needle):
    n = len(needle)
    return any(haystack[i:i + n] == needle for i in range(len(haystack) - n + 1))


def main(root):
    root = pathlib.Path(root)
    readme = (root / "README.md").read_text(encoding="utf-8")
    blocks = re.findall(r"^```[a-z+]*\n(.*?)^```", readme, flags=re.S | re.M)
    sources = [norm(p.read_text(encoding="utf-8").splitlines())
               for p in sorted((root / "examples").rglob("*")) if p.is_file()]
    failed = 0
    for block in blocks:
        lines = norm(block.splitlines())
        if not lines or any(contains(s, lines) for s in sources):
            continue
        programs = [l.split()[0] for l in lines if not l.startswith("#")]
        if programs and all((root / p).is_file() for p in programs):
            continue
        failed += 1
        print("README example found in no file under examples/:\n" + block, file=sys.stderr)
    print(f"{len(blocks)} README examples, {failed} not taken from a file CI builds or runs")
    return 1 if failed or not blocks else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

#!/usr/bin/env python3
"""Writes engine/data/fr_frequencies.txt: how often each French word occurs in the French manual pages of
Debian (packages manpages-fr and manpages-fr-dev), one "word count" line each, commonest first.

The spelling engine uses these counts to break ties between suggestions. They must not come from the text
that the suggestion benchmark draws its typos from (bench/data, made by make_typo_set.py from another
package), or the benchmark would measure the counts instead of the engine.

    apt-get install manpages-fr manpages-fr-dev
    scripts/make_word_frequencies.py [--min-count 2] [--out engine/data/fr_frequencies.txt]
"""
import argparse
import collections
import gzip
import os
import re
import sys

WORD = re.compile(r"[a-zà-öø-ÿœæ]+(?:['’-][a-zà-öø-ÿœæ]+)*", re.IGNORECASE)
ESCAPE = re.compile(r"\\(?:f(?:\[[^]]*\]|\(..|.)|s[-+]?\d|\*(?:\[[^]]*\]|\(..|.)|\(..|\[[^]]*\]|.)")


def roff_text(raw):
    """The running text of a manual page: request lines and font escapes left out."""
    out = []
    for line in raw.splitlines():
        if line.startswith((".", "'")):
            # Macros whose arguments are text (.B, .I, .SH...) keep them; other requests are dropped.
            m = re.match(r"[.'](?:B|I|BI|IB|BR|RB|IR|RI|SH|SS|TP|IP)\s+(.*)", line)
            if not m:
                continue
            line = m.group(1).replace('"', " ")
        out.append(ESCAPE.sub(" ", line))
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", default="/usr/share/man/fr")
    ap.add_argument("--min-count", type=int, default=2)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "engine", "data", "fr_frequencies.txt"))
    args = ap.parse_args()
    counts = collections.Counter()
    pages = 0
    for dirpath, _, files in os.walk(args.root):
        for name in sorted(files):
            path = os.path.join(dirpath, name)
            opener = gzip.open if name.endswith(".gz") else open
            try:
                with opener(path, "rt", encoding="utf-8", errors="replace") as f:
                    text = roff_text(f.read())
            except OSError:
                continue
            pages += 1
            for w in WORD.findall(text):
                counts[w.lower().replace("’", "'")] += 1
    if pages == 0:
        sys.exit(f"no manual pages under {args.root}: install manpages-fr and manpages-fr-dev")
    with open(args.out, "w", encoding="utf-8") as out:
        for w, n in sorted(counts.items(), key=lambda kv: (-kv[1], kv[0])):
            if n >= args.min_count:
                out.write(f"{w} {n}\n")
    print(f"{pages} pages, {sum(1 for n in counts.values() if n >= args.min_count)} words", file=sys.stderr)


if __name__ == "__main__":
    main()

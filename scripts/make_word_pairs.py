#!/usr/bin/env python3
"""Writes engine/data/fr_pairs.txt: how often two French words follow each other in the French manual pages
of Debian (manpages-fr, manpages-fr-dev) and the French help of LibreOffice (libreoffice-help-fr), read with
the same filters as the word counts (make_word_frequencies.py: running text only, no addresses or file
names, no English sentences). Two words make a pair when only blanks stand between them in one sentence.

The spelling engine ranks the suggestions for a word of a checked block with the words around it: "il y a
dex ans" is "deux ans", "dex fichiers" is "des fichiers". The counts must not come from the text the
suggestion benchmarks draw their typos from (bench/data, made from debian-reference-fr).

Rare pairs are left out (--min-count), so that the table stays small in the library; the lines are sorted
by their two words (UTF-8 bytes), as the engine looks them up by halving, in place.

    mkdir /tmp/fr && cd /tmp/fr
    apt-get download manpages-fr manpages-fr-dev libreoffice-help-fr
    for p in *.deb; do dpkg-deb -x "$p" root; done
    scripts/make_word_pairs.py --root /tmp/fr/root/usr/share/man/fr \\
        --help-root /tmp/fr/root/usr/share/libreoffice/help/fr
"""
import argparse
import collections
import gzip
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_word_frequencies as wf  # noqa: E402


def count_pairs(counts, text):
    for sentence in wf.SENTENCE.findall(wf.NOT_PROSE.sub(" ", text)):
        matches = list(wf.WORD.finditer(sentence))
        words = [m.group(0).lower().replace("’", "'") for m in matches]
        if sum(w in wf.ENGLISH for w in words) > sum(w in wf.FRENCH for w in words):
            continue
        for i in range(1, len(matches)):
            between = sentence[matches[i - 1].end():matches[i].start()]
            if between.strip() == "" and between != "":
                counts[(words[i - 1], words[i])] += 1


def texts(root, help_root):
    pages = helps = 0
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            path = os.path.join(dirpath, name)
            opener = gzip.open if name.endswith(".gz") else open
            try:
                with opener(path, "rt", encoding="utf-8", errors="replace") as f:
                    text = wf.roff_text(f.read())
            except OSError:
                continue
            pages += 1
            yield text
    if pages == 0:
        sys.exit(f"no manual pages under {root}: install manpages-fr and manpages-fr-dev")
    for dirpath, _, files in os.walk(help_root):
        for name in sorted(files):
            if name.endswith(".html"):
                with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                    helps += 1
                    yield wf.help_text(f.read())
    if helps == 0:
        sys.exit(f"no help pages under {help_root}: install libreoffice-help-fr")
    print(f"{pages} manual pages, {helps} help pages", file=sys.stderr)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", default="/usr/share/man/fr")
    ap.add_argument("--help-root", default="/usr/share/libreoffice/help/fr")
    ap.add_argument("--min-count", type=int, default=5)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "engine", "data", "fr_pairs.txt"))
    args = ap.parse_args()
    counts = collections.Counter()
    for text in texts(args.root, args.help_root):
        count_pairs(counts, text)
    kept = sorted(((f"{a} {b}", n) for (a, b), n in counts.items() if n >= args.min_count),
                  key=lambda kv: kv[0].encode("utf-8"))
    with open(args.out, "w", encoding="utf-8", newline="\n") as out:
        for key, n in kept:
            out.write(f"{key} {n}\n")
    print(f"{len(counts)} pairs, {len(kept)} kept", file=sys.stderr)


if __name__ == "__main__":
    main()

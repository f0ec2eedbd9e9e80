#!/usr/bin/env python3
"""Writes bench/data/fr_typo_sentences.tsv: French sentences with one misspelt word each, for the benchmark of
suggestions with context (bench/bench_suggest_context.cpp). Each line: the sentence as typed, a tab, the
offset of the misspelt word in it (in characters), a tab, the typo, a tab, the word meant, a tab, the kind
of error.

The sentences come from the same held-out prose as bench/data/fr_typos.tsv (the French Debian reference,
package debian-reference-fr), which the engine's word and pair counts never read; the typos are the same
kinds of slips (make_typo_set.py). Only running text is used (no tables, no examples), and only sentences
that read as French (six words or more, nine in ten of them known to the French Hunspell dictionary).
One word a sentence is misspelt, drawn as words occur in the text (a word at most twice).

    apt-get download debian-reference-fr && dpkg-deb -x debian-reference-fr_*.deb root
    scripts/make_typo_sentences.py --source root/usr/share/debian-reference/debian-reference.fr.txt.gz
"""
import argparse
import collections
import gzip
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_typo_set as ts  # noqa: E402

SENTENCE_END = re.compile(r"(?<=[.!?])\s+(?=[A-ZÀ-Ý«])")


def paragraphs(text):
    """Runs of prose lines (indented text, no table rows, no command lines), joined."""
    para = []
    for line in text.splitlines():
        s = line.strip()
        prose = s and not re.search(r"[|+]{1}-|^\||^\$|^#|[{}<>=]", s) and re.match(r"[A-Za-zÀ-ÿ«(]", s)
        if prose:
            para.append(s)
        elif para:
            yield " ".join(para)
            para = []
    if para:
        yield " ".join(para)


def sentences(text, h):
    for p in paragraphs(text):
        for s in SENTENCE_END.split(p):
            s = s.strip()
            words = ts.WORD.findall(s)
            if len(words) < 6 or len(s) > 300:
                continue
            try:
                s.encode("cp1252")
            except UnicodeEncodeError:
                continue
            if sum(1 for w in words if h.spell(w) or h.spell(w.lower())) >= 0.9 * len(words):
                yield s


def usable_typo(t, w, h):
    """A misspelling of w the sets can hold: other than w, a word in Windows-1252, refused by the dictionary."""
    try:
        t.encode("cp1252")
    except UnicodeEncodeError:
        return False
    return t != w and bool(ts.WORD.fullmatch(t)) and not h.spell(t) and not h.spell(t.lower())


def write_rows(path, last_column, rows):
    """The sentence set as the benchmarks read it: a header line, then one tab-separated row a sentence."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("# sentence\toffset\ttypo\tmeant\t" + last_column + "\n")
        for row in rows:
            f.write("\t".join(str(x) for x in row) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--source", default=ts.SOURCE)
    ap.add_argument("--count", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=26)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "bench", "data", "fr_typo_sentences.tsv"))
    args = ap.parse_args()
    if not os.path.exists(args.source):
        sys.exit(f"{args.source} is missing: install debian-reference-fr")
    h = ts.Hunspell(ts.DICT)
    with gzip.open(args.source, "rt", encoding="utf-8") as f:
        text = f.read().replace("’", "'")
    spots = []  # (sentence, match of the word)
    for s in dict.fromkeys(sentences(text, h)):
        for m in ts.WORD.finditer(s):
            w = m.group(0)
            if len(w) < 3 or not (w.islower() or (w[0].isupper() and w[1:].islower())) or not h.spell(w):
                continue
            spots.append((s, m))
    rng = random.Random(args.seed)
    rng.shuffle(spots)
    used = collections.Counter()
    taken = set()
    out = []
    for s, m in spots:
        if len(out) >= args.count:
            break
        w = m.group(0)
        if used[w.lower()] >= 2 or s in taken:
            continue
        for _ in range(20):
            first = ts.typo(w, rng)
            if first is None:
                continue
            t, kind = first
            if rng.random() < 0.1:
                second = ts.typo(t, rng)
                if second is None:
                    continue
                t, kind = second[0], kind + " + " + second[1]
            if usable_typo(t, w, h):
                out.append((s[:m.start()] + t + s[m.end():], m.start(), t, w, kind))
                used[w.lower()] += 1
                taken.add(s)
                break
    write_rows(args.out, "kind (scripts/make_typo_sentences.py, from debian-reference-fr)", out)
    print(f"{len(out)} sentences with a typo from {len(spots)} words", file=sys.stderr)


if __name__ == "__main__":
    main()

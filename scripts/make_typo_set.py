#!/usr/bin/env python3
"""Writes bench/data/fr_typos.tsv: misspelt French words with the word meant, for the suggestion benchmark
(bench/bench_suggest.cpp). Each line: the typo, a tab, the word meant, a tab, the kind of error.

The words come from French prose that is neither the dictionary nor the source of the engine's word counts
(those come from the manual pages): the French Debian reference (package debian-reference-fr). Only lines
that read as French are used (most of their words known to the French Hunspell dictionary), and only
words the dictionary accepts, drawn as they occur in the text, so common words come up as often as they do
in writing (at most twice each).

Each word gets one typing error as people make them (two errors for one word in ten), drawn at random:
an accent left out or wrong, a neighbouring key of the AZERTY layout hit instead or as well, a letter left
out, typed twice or once where it is doubled, two letters swapped, or a French spelling of the same sound
(an/en, o/au/eau, é/er/ez/ait, s/ss/ç, f/ph, qu/k). A typo that is itself a word is drawn again.

    apt-get install debian-reference-fr hunspell-fr libhunspell-1.7-0
    scripts/make_typo_set.py [--count 1000] [--seed 12] [--out bench/data/fr_typos.tsv]
"""
import argparse
import collections
import ctypes
import ctypes.util
import gzip
import os
import random
import re
import sys

SOURCE = "/usr/share/debian-reference/debian-reference.fr.txt.gz"
DICT = "/usr/share/hunspell/fr"
WORD = re.compile(r"[A-Za-zÀ-ÖØ-öø-ÿŒœÆæ]+(?:['’-][A-Za-zÀ-ÖØ-öø-ÿŒœÆæ]+)*")

ROWS = [("azertyuiop", 0.0), ("qsdfghjklm", 0.25), ("wxcvbn", 1.75)]
KEYS = {c: (x + i, r) for r, (row, x) in enumerate(ROWS) for i, c in enumerate(row)}
NEIGHBOURS = {a: [b for b in KEYS if b != a and abs(KEYS[a][1] - KEYS[b][1]) <= 1 and abs(KEYS[a][0] - KEYS[b][0]) <= 1.0]
              for a in KEYS}
ACCENTS = {"é": "e", "è": "e", "ê": "e", "ë": "e", "à": "a", "â": "a", "ç": "c", "ù": "u", "û": "u",
           "î": "i", "ï": "i", "ô": "o", "œ": "oe"}
WRONG_ACCENT = {"é": "è", "è": "é", "ê": "è", "à": "â", "â": "à", "î": "ï", "ô": "ö", "û": "ù", "ù": "û"}
SOUNDS = [("an", "en"), ("en", "an"), ("am", "em"), ("eau", "o"), ("au", "o"), ("o", "au"), ("é", "er"),
          ("er", "é"), ("ez", "é"), ("é", "ez"), ("ait", "é"), ("ais", "ait"), ("ait", "ais"), ("ss", "s"),
          ("ç", "ss"), ("c", "ss"), ("ph", "f"), ("qu", "k"), ("ain", "in"), ("ein", "ain"), ("s", "z")]


class Hunspell:
    def __init__(self, base):
        lib = ctypes.CDLL(ctypes.util.find_library("hunspell-1.7") or "libhunspell-1.7.so.0")
        lib.Hunspell_create.restype = ctypes.c_void_p
        lib.Hunspell_create.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        lib.Hunspell_spell.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        self.lib = lib
        self.h = lib.Hunspell_create((base + ".aff").encode(), (base + ".dic").encode())
        self.cache = {}

    def spell(self, word):
        if word not in self.cache:
            self.cache[word] = self.lib.Hunspell_spell(self.h, word.encode("utf-8")) != 0
        return self.cache[word]


def typo(word, rng):
    """One typing error in the word, and its kind; None when the kind drawn does not apply. A capital
    first letter stays one."""
    made = typo_lower_first(word, rng)
    if made is None or not word[0].isupper():
        return made
    return made[0][:1].upper() + made[0][1:], made[1]


def typo_lower_first(word, rng):
    kind = rng.choices(["accent", "key", "drop", "double", "swap", "sound", "extra"],
                       weights=[20, 20, 15, 10, 15, 10, 10])[0]
    low = word.lower()
    n = len(word)
    if kind == "accent":
        spots = [i for i, c in enumerate(low) if c in ACCENTS]
        if not spots:
            return None
        i = rng.choice(spots)
        c = low[i]
        if c in WRONG_ACCENT and rng.random() < 0.3:
            return word[:i] + WRONG_ACCENT[c] + word[i + 1:], "wrong accent"
        return word[:i] + ACCENTS[c] + word[i + 1:], "accent left out"
    if kind == "key":
        spots = [i for i, c in enumerate(low) if c in NEIGHBOURS and i > 0]
        if not spots:
            return None
        i = rng.choice(spots)
        return word[:i] + rng.choice(NEIGHBOURS[low[i]]) + word[i + 1:], "neighbouring key"
    if kind == "extra":
        spots = [i for i, c in enumerate(low) if c in NEIGHBOURS and i > 0]
        if not spots:
            return None
        i = rng.choice(spots)
        return word[:i + 1] + rng.choice(NEIGHBOURS[low[i]]) + word[i + 1:], "neighbouring key as well"
    if kind == "drop":
        if n < 4:
            return None
        i = rng.randrange(1, n)
        return word[:i] + word[i + 1:], "letter left out"
    if kind == "double":
        doubled = [i for i in range(1, n) if low[i] == low[i - 1]]
        if doubled and rng.random() < 0.5:
            i = rng.choice(doubled)
            return word[:i] + word[i + 1:], "doubled letter typed once"
        i = rng.randrange(1, n)
        if not low[i].isalpha():
            return None
        return word[:i + 1] + word[i] + word[i + 1:], "letter typed twice"
    if kind == "swap":
        spots = [i for i in range(1, n - 1) if low[i] != low[i + 1] and low[i].isalpha() and low[i + 1].isalpha()]
        if not spots:
            return None
        i = rng.choice(spots)
        return word[:i] + word[i + 1] + word[i] + word[i + 2:], "letters swapped"
    if kind == "sound":
        options = [(m.start(), a, b) for a, b in SOUNDS for m in re.finditer(re.escape(a), low)]
        if not options:
            return None
        i, a, b = rng.choice(options)
        return word[:i] + b + word[i + len(a):], "same sound"
    return None


def french_lines(text, h):
    for line in text.splitlines():
        words = WORD.findall(line)
        if len(words) < 6:
            continue
        known = sum(1 for w in words if h.spell(w) or h.spell(w.lower()))
        if known >= 0.9 * len(words):
            yield words


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--count", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=12)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "bench", "data", "fr_typos.tsv"))
    args = ap.parse_args()
    if not os.path.exists(SOURCE):
        sys.exit(f"{SOURCE} is missing: install debian-reference-fr")
    h = Hunspell(DICT)
    with gzip.open(SOURCE, "rt", encoding="utf-8") as f:
        text = f.read().replace("’", "'")
    tokens = []
    for words in french_lines(text, h):
        for w in words:
            # Words of three letters or more, all small letters or a capital first (a sentence's start).
            if len(w) < 3 or not (w.islower() or (w[0].isupper() and w[1:].islower())):
                continue
            if not h.spell(w):
                continue
            try:
                w.encode("cp1252")
            except UnicodeEncodeError:
                continue
            tokens.append(w)
    rng = random.Random(args.seed)
    rng.shuffle(tokens)
    used = collections.Counter()
    out = []
    for w in tokens:
        if len(out) >= args.count:
            break
        if used[w.lower()] >= 2:
            continue
        for _ in range(20):
            first = typo(w, rng)
            if first is None:
                continue
            t, kind = first
            if rng.random() < 0.1:
                second = typo(t, rng)
                if second is None:
                    continue
                t, kind = second[0], kind + " + " + second[1]
            try:
                t.encode("cp1252")
            except UnicodeEncodeError:
                continue
            if t != w and not h.spell(t) and not h.spell(t.lower()):
                out.append((t, w, kind))
                used[w.lower()] += 1
                break
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("# typo\tmeant\tkind (scripts/make_typo_set.py, from debian-reference-fr)\n")
        for t, w, kind in out:
            f.write(f"{t}\t{w}\t{kind}\n")
    print(f"{len(out)} typos from {len(tokens)} words", file=sys.stderr)


if __name__ == "__main__":
    main()

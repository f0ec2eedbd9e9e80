#!/usr/bin/env python3
"""Writes bench/data/fr_typo_families.tsv: French sentences with one misspelt word each, the misspellings
people make when they do not know a word's spelling rather than when a finger slips, for the benchmark of
suggestions with context (bench/bench_suggest_context.cpp). Each line: the sentence as typed, a tab, the
offset of the misspelt word in it (in characters), a tab, the typo, a tab, the word meant, a tab, the family.

The families, in equal shares:
  ending     é/er/ez/ai/ait/ais, -e/-es/-ent, -s/-x/-t, a participle or an adjective without its agreement;
  double     a consonant doubled or undoubled (apeler, connexxion);
  silent     a silent letter dropped or added (tems, beaucou, ortographe, parmis);
  sound      a sound spelt otherwise: ph/f, qu/k/c, au/eau/o, an/en, in/ein/ain, s/ss/c/ç, g/ge/j, a dropped
             initial h;
  accent     a wrong accent rather than a missing one (é/è/ê, à/â...);
  two-slips  two keyboard slips in one word of six letters or more;
  first      an error in the first letter (a neighbouring key, left out, typed twice, swapped with the next).

The sentences come from the same held-out prose as the other typo sets (the French Debian reference,
package debian-reference-fr), which the engine's word and pair counts never read, and never one that
bench/data/fr_typo_sentences.tsv already uses; a sentence serves at most once in each family. A typo that is itself a word is drawn again: the check must
report it. The benchmark splits the set as the others (held out: the FNV-1a hash of the word meant is odd).

    apt-get download debian-reference-fr && dpkg-deb -x debian-reference-fr_*.deb root
    scripts/make_typo_families.py --source root/usr/share/debian-reference/debian-reference.fr.txt.gz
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
import make_typo_sentences as tsent  # noqa: E402

FAMILIES = ["ending", "double", "silent", "sound", "accent", "two-slips", "first"]
VOWELS = "aeiouyéèêëàâîïôûùœ"
CONSONANTS = "bcdfgjklmnpqrstvwxz"

# Endings that sound alike (or nearly), each written for another: (as written, as typed).
ENDINGS = [
    ("ez", "é"), ("ez", "er"), ("ez", "ai"), ("ez", "ais"), ("ez", "ée"),
    ("er", "é"), ("er", "ez"), ("er", "ai"), ("er", "ais"), ("er", "ée"),
    ("é", "er"), ("é", "ez"), ("é", "ai"), ("é", "ait"),
    ("ée", "é"), ("ées", "é"), ("ées", "ée"), ("és", "é"), ("ée", "er"),
    ("ai", "é"), ("ai", "ais"), ("ai", "ait"), ("ais", "ait"), ("ait", "ais"), ("ait", "é"), ("ait", "er"),
    ("aient", "ait"), ("aient", "ais"), ("ent", "e"), ("ent", "es"), ("ons", "ont"), ("ont", "ons"),
    ("ons", "on"), ("es", "e"), ("e", "es"), ("ous", "oux"), ("eus", "eux"), ("x", "s"), ("t", "s"),
    ("ais", "ait"), ("is", "it"), ("it", "is"), ("us", "ut"), ("ut", "us"), ("d", "t"),
    ("ts", "s"), ("aux", "als"), ("eux", "eus"), ("ées", "és"), ("ues", "us"), ("ieux", "ieu"),
    ("elle", "el"), ("ière", "ier"), ("ive", "if"), ("euse", "eur"),
]

# Silent letters: (as written, as typed) anywhere in the word, and at its end.
SILENT_INSIDE = [("mps", "ms"), ("th", "t"), ("rh", "r"), ("ch", "c"), ("gt", "t"), ("pt", "t"), ("mpt", "mt"),
                 ("ct", "t"), ("ds", "s"), ("ps", "s"), ("ue", "u"), ("ie", "i"), ("ée", "é"), ("ai", "aie"),
                 ("ou", "oue"), ("oi", "oie")]
SILENT_END = ["t", "s", "d", "p", "x", "e", "c", "g", "z"]

SOUNDS = [("ph", "f"), ("f", "ph"), ("qu", "k"), ("k", "c"),
          ("eau", "o"), ("eau", "au"), ("au", "o"), ("au", "eau"), ("an", "en"), ("en", "an"),
          ("am", "em"), ("em", "am"), ("ain", "in"), ("ein", "in"), ("in", "ain"), ("ein", "ain"),
          ("ss", "s"), ("ss", "c"), ("ç", "ss"), ("ç", "s"), ("ge", "j"), ("gu", "g"), ("tion", "sion"),
          ("sion", "tion"), ("x", "cs"), ("y", "i"), ("ai", "è"), ("è", "ai"), ("ei", "ai")]
# Those that hold only before some letters: (as written, as typed, letters that may follow).
SOUNDS_BEFORE = [("s", "ss", "aeiouyé"), ("c", "ss", "eiy"), ("c", "s", "eiyé"), ("s", "c", "eiy"), ("g", "j", "eiy"),
                 ("j", "g", "eiy"), ("qu", "c", "aou"), ("c", "qu", "aou"), ("c", "k", "aour"), ("o", "au", "bcdfgjklpqrstvxz")]

WRONG_ACCENTS = {"é": "èê", "è": "éê", "ê": "éè", "à": "â", "â": "à", "î": "ï", "ï": "î", "ô": "ö",
                 "û": "ù", "ù": "û", "ç": ""}


def replace_at(word, i, old, new):
    return word[:i] + new + word[i + len(old):]


def ending(w, rng):
    options = [(a, b) for a, b in ENDINGS if w.endswith(a) and len(w) > len(a) + 1]
    if not options:
        return None
    a, b = rng.choice(options)
    return w[:-len(a)] + b


def double(w, rng):
    spots = []
    for i in range(1, len(w) - 1):
        c = w[i]
        if c not in CONSONANTS or c in "hqwx":
            continue
        if w[i + 1] == c:
            spots.append((i, "undouble"))
        elif w[i - 1] != c and w[i - 1] in VOWELS and w[i + 1] in VOWELS + "lr":
            spots.append((i, "double"))
    if not spots:
        return None
    i, how = rng.choice(spots)
    return w[:i] + w[i + 1:] if how == "undouble" else w[:i + 1] + w[i] + w[i + 1:]


def silent(w, rng):
    options = []
    for a, b in SILENT_INSIDE:
        for m in re.finditer(re.escape(a), w):
            if m.start() > 0:
                options.append((m.start(), a, b))
    last = w[-1]
    if last in SILENT_END and len(w) >= 4 and w[-2] not in "aeiouy" + ("" if last == "e" else "r"):
        options.append((len(w) - 1, last, ""))
    if last in VOWELS and len(w) >= 4:
        for extra in "st":
            options.append((len(w), "", extra))
    if last in "ilu" and len(w) >= 4:
        options.append((len(w), "", "e"))
    if not options:
        return None
    i, a, b = rng.choice(options)
    return replace_at(w, i, a, b)


def sound(w, rng):
    options = [(m.start(), a, b) for a, b in SOUNDS for m in re.finditer(re.escape(a), w)]
    # Between two letters, never at the start: ssoit, cel for sel are no one's spellings.
    options += [(m.start(), a, b) for a, b, after in SOUNDS_BEFORE for m in re.finditer(re.escape(a), w)
                if 0 < m.start() and m.end() < len(w) and w[m.end()] in after and (b != "ss" or w[m.start() - 1] in VOWELS)]
    if w.startswith("h") and len(w) >= 4:
        options += [(0, "h", "")] * 3  # a dropped initial h is a common one
    if not options:
        return None
    i, a, b = rng.choice(options)
    return replace_at(w, i, a, b)


def accent(w, rng):
    spots = [i for i, c in enumerate(w) if WRONG_ACCENTS.get(c)]
    if not spots:
        return None
    i = rng.choice(spots)
    return w[:i] + rng.choice(WRONG_ACCENTS[w[i]]) + w[i + 1:]


def slip(w, rng):
    """One keyboard slip (not an accent, not a sound)."""
    for _ in range(10):
        kind = rng.choice(["key", "drop", "extra", "swap", "double"])
        if kind == "key":
            spots = [i for i, c in enumerate(w) if c in ts.NEIGHBOURS and i > 0]
            if spots:
                i = rng.choice(spots)
                return w[:i] + rng.choice(ts.NEIGHBOURS[w[i]]) + w[i + 1:]
        elif kind == "extra":
            spots = [i for i, c in enumerate(w) if c in ts.NEIGHBOURS and i > 0]
            if spots:
                i = rng.choice(spots)
                return w[:i + 1] + rng.choice(ts.NEIGHBOURS[w[i]]) + w[i + 1:]
        elif kind == "drop":
            i = rng.randrange(1, len(w))
            return w[:i] + w[i + 1:]
        elif kind == "swap":
            spots = [i for i in range(1, len(w) - 1) if w[i] != w[i + 1] and w[i].isalpha() and w[i + 1].isalpha()]
            if spots:
                i = rng.choice(spots)
                return w[:i] + w[i + 1] + w[i] + w[i + 2:]
        else:
            i = rng.randrange(1, len(w))
            if w[i].isalpha():
                return w[:i + 1] + w[i] + w[i + 1:]
    return None


def two_slips(w, rng):
    if len(w) < 6:
        return None
    once = slip(w, rng)
    return slip(once, rng) if once else None


def first(w, rng):
    c = w[0]
    options = ["drop", "double", "swap"] + (["key", "key", "extra"] if c in ts.NEIGHBOURS else [])
    kind = rng.choice(options)
    if kind == "key":
        return rng.choice(ts.NEIGHBOURS[c]) + w[1:]
    if kind == "extra":
        return rng.choice(ts.NEIGHBOURS[c]) + w
    if kind == "drop":
        return w[1:] if len(w) >= 4 else None
    if kind == "double":
        return c + w
    return w[1] + w[0] + w[2:] if w[1] != c else None


MAKERS = {"ending": ending, "double": double, "silent": silent, "sound": sound, "accent": accent,
          "two-slips": two_slips, "first": first}


def misspell(word, family, rng):
    """The word misspelt in that family (lower case, then its capital put back), or None."""
    low = word.lower()
    t = MAKERS[family](low, rng)
    if not t or t == low:
        return None
    return t[:1].upper() + t[1:] if word[0].isupper() else t


def used_sentences(path):
    """The sentences of the other sentence set, as they were before their typo."""
    out = set()
    if not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                continue
            s, off, typo, meant = line.rstrip("\n").split("\t")[:4]
            off = int(off)
            out.add(s[:off] + meant + s[off + len(typo):])
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--source", default=ts.SOURCE)
    ap.add_argument("--per-family", type=int, default=100)
    ap.add_argument("--seed", type=int, default=35)
    ap.add_argument("--out", default=os.path.join(here, "..", "bench", "data", "fr_typo_families.tsv"))
    args = ap.parse_args()
    if not os.path.exists(args.source):
        sys.exit(f"{args.source} is missing: install debian-reference-fr")
    h = ts.Hunspell(ts.DICT)
    with gzip.open(args.source, "rt", encoding="utf-8") as f:
        text = f.read().replace("’", "'")
    taken = used_sentences(os.path.join(here, "..", "bench", "data", "fr_typo_sentences.tsv"))
    spots = []
    for s in dict.fromkeys(tsent.sentences(text, h)):
        if s in taken:
            continue
        for m in ts.WORD.finditer(s):
            w = m.group(0)
            if len(w) < 3 or not (w.islower() or (w[0].isupper() and w[1:].islower())) or not h.spell(w):
                continue
            spots.append((s, m))
    rng = random.Random(args.seed)
    rng.shuffle(spots)
    out = []
    for family in FAMILIES:
        used = collections.Counter()
        chosen = set(taken)  # a sentence serves once in each family
        n = 0
        for s, m in spots:
            if n >= args.per_family:
                break
            w = m.group(0)
            if used[w.lower()] >= 2 or s in chosen:
                continue
            for _ in range(5):
                t = misspell(w, family, rng)
                if t is None:
                    continue
                if tsent.usable_typo(t, w, h):
                    out.append((s[:m.start()] + t + s[m.end():], m.start(), t, w, family))
                    used[w.lower()] += 1
                    chosen.add(s)
                    n += 1
                    break
        print(f"{family}: {n}", file=sys.stderr)
    tsent.write_rows(args.out, "family (scripts/make_typo_families.py, from debian-reference-fr)", out)
    print(f"{len(out)} sentences with a misspelling from {len(spots)} words", file=sys.stderr)


if __name__ == "__main__":
    main()

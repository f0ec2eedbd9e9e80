#!/usr/bin/env python3
"""Writes engine/data/fr_frequencies.txt: how often each French word occurs in the French manual pages of
Debian (packages manpages-fr and manpages-fr-dev) and in the French help of LibreOffice (package
libreoffice-help-fr), one "word count" line each, commonest first. The manual pages alone miss many words
of everyday prose (roue, route, dominer): the help pages, written for office users, hold far more of them.

The spelling engine uses these counts to break ties between suggestions. They must not come from the text
that the suggestion benchmark draws its typos from (bench/data, made by make_typo_set.py from another
package), or the benchmark would measure the counts instead of the engine.

    apt-get install manpages-fr manpages-fr-dev libreoffice-help-fr
    scripts/make_word_frequencies.py [--min-count 2] [--out engine/data/fr_frequencies.txt]

The help pages need not be installed: unpack the package anywhere (apt-get download, dpkg-deb -x) and
name its folder with --help-root.
"""
import argparse
import collections
import gzip
import html.parser
import os
import re
import sys

WORD = re.compile(r"[a-zà-öø-ÿœæ]+(?:['’-][a-zà-öø-ÿœæ]+)*", re.IGNORECASE)
ESCAPE = re.compile(r"\\(?:f(?:\[[^]]*\]|\(..|.)|s[-+]?\d|\*(?:\[[^]]*\]|\(..|.)|\(..|\[[^]]*\]|.)")


CODE_FONT = re.compile(r"\\f(?:B|I|\(CW|\[C[^]]*\]|\[B[^]]*\]|\[I[^]]*\])(.*?)(?=\\f|$)")


def roff_text(raw):
    """The running text of a manual page: request lines, examples (.nf/.fi, .EX/.EE) and what stands in a
    bold or italic font left out. Bold and italic set off commands, options, function names and their
    arguments, mostly English or made up; counting them would rank "set", "use" or "in" with everyday
    French words."""
    out = []
    literal = False
    for line in raw.splitlines():
        if line.startswith((".", "'")):
            req = line[1:].split(None, 1)
            name = req[0] if req else ""
            if name in ("nf", "EX"):
                literal = True
            elif name in ("fi", "EE"):
                literal = False
            # Macros whose arguments are running text (.SH, .SS, .TP, .IP) keep them; font macros (.B,
            # .I, .BR...) and other requests are dropped.
            m = re.match(r"[.'](?:SH|SS|TP|IP)\s+(.*)", line)
            if not m:
                continue
            line = m.group(1).replace('"', " ")
        if literal:
            continue
        out.append(ESCAPE.sub(" ", CODE_FONT.sub(" ", line)))
    return "\n".join(out)


ELIDED = re.compile(r"(?:l|d|j|m|n|s|t|c|qu|jusqu|lorsqu|puisqu|quoiqu)'(.+)")


# Addresses, file and host names (www.exemple.com, fr.dic, a@b.fr): their pieces are not words of the
# text ("com" would rank with "comme").
NOT_PROSE = re.compile(r"\S*(?:://|@|\w\.\w)\S*")
# A sentence with more English than French function words is English (untranslated passages, examples).
# Words that both languages write ("on", "or", "an", "as") count for neither.
ENGLISH = frozenset("the of to and is are be was were been has have for this that these with from by not if it its you your can at"
                    " which when will would should must may into only than then there their they all any each".split())
FRENCH = frozenset("le la les de des du un une et est sont en pour ce cette que qui dans par pas sur au aux il".split())
SENTENCE = re.compile(r"[^.!?;:\n]+")


def count_words(counts, text):
    """Counts each word of the French sentences of the text, and the word after an elision once more on its
    own: l'école is école as well."""
    for sentence in SENTENCE.findall(NOT_PROSE.sub(" ", text)):
        words = [w.lower().replace("’", "'") for w in WORD.findall(sentence)]
        english = sum(w in ENGLISH for w in words)
        if english > sum(w in FRENCH for w in words):
            continue
        for w in words:
            counts[w] += 1
            m = ELIDED.fullmatch(w)
            if m:
                counts[m.group(1)] += 1


class HelpText(html.parser.HTMLParser):
    """The running text of a help page: what scripts and styles hold left out."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.skip = 0

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style"):
            self.skip += 1

    def handle_endtag(self, tag):
        if tag in ("script", "style") and self.skip > 0:
            self.skip -= 1

    def handle_data(self, data):
        if self.skip == 0:
            self.parts.append(data)


def help_text(raw):
    p = HelpText()
    p.feed(raw)
    p.close()
    return " ".join(p.parts)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", default="/usr/share/man/fr")
    ap.add_argument("--help-root", default="/usr/share/libreoffice/help/fr")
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
            count_words(counts, text)
    if pages == 0:
        sys.exit(f"no manual pages under {args.root}: install manpages-fr and manpages-fr-dev")
    helps = 0
    for dirpath, _, files in os.walk(args.help_root):
        for name in sorted(files):
            if not name.endswith(".html"):
                continue
            with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as f:
                text = help_text(f.read())
            helps += 1
            count_words(counts, text)
    if helps == 0:
        sys.exit(f"no help pages under {args.help_root}: install libreoffice-help-fr")
    with open(args.out, "w", encoding="utf-8") as out:
        for w, n in sorted(counts.items(), key=lambda kv: (-kv[1], kv[0])):
            if n >= args.min_count:
                out.write(f"{w} {n}\n")
    print(f"{pages} manual pages, {helps} help pages, {sum(1 for n in counts.values() if n >= args.min_count)} words", file=sys.stderr)


if __name__ == "__main__":
    main()

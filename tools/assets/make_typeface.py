#!/usr/bin/python3
"""Draws the "Vandry Scribble" handwriting typeface from its glyph skeletons
and writes

    assets/VandryScribble.ttf     the TrueType font embedded in the plug-in
    docs/typeface-sample.png      a sample sheet for review

The outlines are pencil strokes (typeface_pencil) along our own skeletons
(typeface_glyphs).  The point spacing of the traced outlines is chosen so the
font lands just under its fixed byte size; the remaining bytes are filled with
real sample text in the name table.  The finished file is read back and every
property the plug-in relies on is checked before the script reports success.

Usage:  tools/assets/make_typeface.py [--no-sample]
"""

import io
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))

from fontTools.agl import UV2AGL                                  # noqa: E402
from fontTools.feaLib.builder import addOpenTypeFeaturesFromString  # noqa: E402
from fontTools.fontBuilder import FontBuilder                     # noqa: E402
from fontTools.misc.timeTools import timestampFromString          # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen                  # noqa: E402
from fontTools.ttLib import TTFont                                # noqa: E402
from fontTools.ttLib.tables.O_S_2f_2 import Panose                 # noqa: E402

from typeface_glyphs import GLYPHS                                # noqa: E402
from typeface_pencil import Pen, seed_for, trace                  # noqa: E402

FONT_PATH = os.path.join(ROOT, "assets", "VandryScribble.ttf")
SAMPLE_PATH = os.path.join(ROOT, "docs", "typeface-sample.png")

TARGET_BYTES = 133764
FAMILY = "Vandry Scribble"
STYLE = "Regular"
FULL_NAME = "Vandry Scribble Regular"
PS_NAME = "VandryScribble-Regular"
VERSION = "Version 1.000"
MAKER = "Vandry Plugins"
TIMESTAMP = timestampFromString("Mon Mar  3 12:00:00 2025")

UPM = 1000
ASCENDER, DESCENDER, LINE_GAP = 1140, -400, 30
WIN_ASCENT, WIN_DESCENT = 1160, 420
X_HEIGHT, CAP_HEIGHT = 500, 780
SPACE_WIDTH = 270
GRAIN = 1.8                      # graphite roughness of the edges, font units

# doubled-letter alternates: letter -> number of alternates
ALTERNATES = {"a": 2, "d": 2, "e": 2, "g": 1, "i": 2, "l": 2, "n": 2,
              "o": 3, "r": 3, "s": 2, "u": 2}
CALT_LETTERS = sorted(ALTERNATES)

CHAR_NAMES = {cp: UV2AGL[cp] for cp in range(0x21, 0x7F)}
GLYPH_ORDER = (
    [".notdef", "space"]
    + [CHAR_NAMES[cp] for cp in range(0x21, 0x7F)]
    + ["%s.alt%d" % (ch, k) for ch in CALT_LETTERS for k in range(1, ALTERNATES[ch] + 1)]
)

DESCRIPTION = (
    "Vandry Scribble is the handwriting of Skellvane: upright monoline pencil "
    "lettering, drawn stroke by stroke with soft round ends, a gentle wobble "
    "and a grainy graphite edge. It letters every caption, value and hint of "
    "the plug-in window and stays legible from 16 pixels up. Doubled letters "
    "take a second hand-drawn shape through contextual alternates, so words "
    "like 'balloon' or 'Skellvane' never look stamped."
)

WINDOW_TEXTS = [
    "WIDTH", "HARMONICS", "MICRO DELAY", "DEPTH", "GLUE", "Rainbow Amount",
    "MONO BELOW", "ORIGINAL", "100.00%", "37.5%", "99.8 Hz", "498.4 Hz",
    "MONO COMPATIBILITY", "SAFE", "CHECK", "PHASE RISK", "BRENMOR",
    "Skellvane", "Analog soundstage expansion",
    "100% = original contribution. Double-click to restore.",
]

# Sample text of the name table: the window's own words first, then whole
# pangrams, then as much of the character set as the byte budget allows.
SAMPLE_HEAD = " / ".join(WINDOW_TEXTS)
SAMPLE_SENTENCES = [
    "The quick brown fox jumps over the lazy dog.",
    "A wizard's job is to vex chumps quickly in fog.",
    "Sphinx of black quartz, judge my vow!",
    "Pack my box with five dozen liquor jugs.",
    "How vexingly quick daft zebras jump?",
    "Good balloons float all summer; odd glasses still need three bottles.",
    "Jackdaws love my big sphinx of quartz (really: 42% of them).",
    "Grumpy wizards make toxic brew for the evil queen and jack.",
]
CHARSET = ("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 "
           "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ " * 3)


def sample_text(n_chars):
    """Real sample text of exactly n_chars characters (n_chars >= head)."""
    text = SAMPLE_HEAD
    assert n_chars >= len(text)
    for sentence in SAMPLE_SENTENCES:
        if len(text) + 1 + len(sentence) <= n_chars:
            text += " " + sentence
    if len(text) < n_chars:
        text += " " + CHARSET[: n_chars - len(text) - 1]
    text = text[:n_chars]
    if text.endswith(" "):          # never end on a blank: borrow a glyph
        text = text[:-1] + "."
    assert len(text) == n_chars, (len(text), n_chars)
    return text


MAX_SAMPLE = len(SAMPLE_HEAD) + sum(len(s) + 1 for s in SAMPLE_SENTENCES) + len(CHARSET)


# --------------------------------------------------------------------------
# drawing


def draw_all():
    """Pencil areas and side bearings of every drawn glyph."""
    jobs = []
    for name in GLYPH_ORDER:
        if name == "space":
            continue
        base, _, alt = name.partition(".alt")
        variant = int(alt) if alt else 0
        if name == ".notdef":
            base = ".notdef"
        jobs.append((name, base, variant))
    shapes = {}
    for name, base, variant in jobs:
        fn, variants = GLYPHS[base]
        assert variant < variants, name
        pen = Pen(name)
        lsb, rsb = fn(pen, variant)
        shapes[name] = (pen.area(), lsb, rsb)
    return shapes


def outline_glyphs(shapes, step):
    glyphs, metrics = {}, {}
    for name in GLYPH_ORDER:
        if name == "space":
            glyphs[name] = TTGlyphPen(None).glyph()
            metrics[name] = (SPACE_WIDTH, 0)
            continue
        area, lsb, rsb = shapes[name]
        contours, _ = trace(area, step, GRAIN, seed_for(name, 1))
        xs = [x for c in contours for x, _ in c]
        dx = int(round(lsb)) - min(xs)
        pen = TTGlyphPen(None)
        for c in contours:
            pen.moveTo((c[0][0] + dx, c[0][1]))
            for x, y in c[1:]:
                pen.lineTo((x + dx, y))
            pen.closePath()
        glyphs[name] = pen.glyph()
        width = max(xs) - min(xs)
        metrics[name] = (int(round(lsb)) + width + int(round(rsb)), int(round(lsb)))
    return glyphs, metrics


# --------------------------------------------------------------------------
# font assembly


def calt_feature():
    rules = "\n".join("    sub %s %s' by %s.alt1;" % (ch, ch, ch) for ch in CALT_LETTERS)
    return ("languagesystem DFLT dflt;\nlanguagesystem latn dflt;\n\n"
            "feature calt {\n%s\n} calt;\n" % rules)


def name_strings(sample_chars):
    return {
        0: "Copyright 2025 Vandry Plugins. Drawn for Skellvane.",
        1: FAMILY,
        2: STYLE,
        3: "1.000;VNDR;%s" % PS_NAME,
        4: FULL_NAME,
        5: VERSION,
        6: PS_NAME,
        8: MAKER,
        9: "Vandry Plugins type studio",
        10: DESCRIPTION,
        19: sample_text(sample_chars),
    }


def build_font(glyphs, metrics, sample_chars):
    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(GLYPH_ORDER)
    cmap = {cp: CHAR_NAMES[cp] for cp in range(0x21, 0x7F)}
    cmap[0x20] = "space"
    cmap[0xA0] = "space"
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENDER, descent=DESCENDER, lineGap=LINE_GAP)
    fb.setupHead(unitsPerEm=UPM, fontRevision=1.0, created=TIMESTAMP, modified=TIMESTAMP,
                 flags=0x000B, lowestRecPPEM=9, fontDirectionHint=2, macStyle=0)
    fb.setupNameTable(name_strings(sample_chars), mac=False)
    fb.setupOS2(
        version=4, usWeightClass=400, usWidthClass=5, fsType=0,
        sTypoAscender=ASCENDER, sTypoDescender=DESCENDER, sTypoLineGap=LINE_GAP,
        usWinAscent=WIN_ASCENT, usWinDescent=WIN_DESCENT,
        sxHeight=X_HEIGHT, sCapHeight=CAP_HEIGHT,
        usDefaultChar=0, usBreakChar=0x20, usMaxContext=2,
        fsSelection=0x0040 | 0x0080, achVendID="VNDR",
        ulUnicodeRange1=0b11, ulUnicodeRange2=0, ulUnicodeRange3=0, ulUnicodeRange4=0,
        ulCodePageRange1=1, ulCodePageRange2=0,
        ySubscriptXSize=650, ySubscriptYSize=600, ySubscriptYOffset=75,
        ySuperscriptXSize=650, ySuperscriptYSize=600, ySuperscriptYOffset=350,
        yStrikeoutSize=60, yStrikeoutPosition=280,
    )
    panose = Panose()
    for field in ("bSerifStyle", "bWeight", "bProportion", "bContrast", "bStrokeVariation",
                  "bArmStyle", "bLetterForm", "bMidline", "bXHeight"):
        setattr(panose, field, 0)
    panose.bFamilyType = 3              # Latin hand written
    fb.font["OS/2"].panose = panose
    fb.setupPost(keepGlyphNames=True, italicAngle=0, underlinePosition=-150,
                 underlineThickness=60, isFixedPitch=0)
    addOpenTypeFeaturesFromString(fb.font, calt_feature())
    buf = io.BytesIO()
    fb.font.save(buf)
    return buf.getvalue()


def compile_to_size(shapes):
    """Finds the outline point spacing that leaves room for sample text just
    under the target size, then sets the sample text length so the file size
    is exact."""
    head = len(SAMPLE_HEAD)
    lo, hi = 3.0, 24.0                 # point spacing in font units
    cache = {}

    def size_at(step):
        if step not in cache:
            glyphs, metrics = outline_glyphs(shapes, step)
            cache[step] = (len(build_font(glyphs, metrics, head)), glyphs, metrics)
        return cache[step]

    # a finer trace gives more points and a bigger file
    assert size_at(hi)[0] < TARGET_BYTES, "outlines too heavy even at the coarsest spacing"
    chosen = None
    for _ in range(40):
        mid = round((lo + hi) / 2.0, 4)
        size = size_at(mid)[0]
        room = TARGET_BYTES - size
        if 0 <= room <= 2 * (MAX_SAMPLE - head) - 64 and room >= 96:
            chosen = mid
            break
        if size > TARGET_BYTES - 96:
            lo = mid
        else:
            hi = mid
    assert chosen is not None, "no outline spacing fits the byte budget"
    size, glyphs, metrics = size_at(chosen)
    extra = (TARGET_BYTES - size) // 2
    for n in (head + extra, head + extra - 1, head + extra + 1, head + extra - 2):
        data = build_font(glyphs, metrics, n)
        if len(data) == TARGET_BYTES:
            return data, chosen
    raise AssertionError("could not hit the exact size")


# --------------------------------------------------------------------------
# verification


def _ring_checks(font):
    """Every contour is a simple ring; outer rings run clockwise, holes
    counter-clockwise; no two contours touch."""
    from shapely.geometry import LinearRing, Point, Polygon
    from typeface_pencil import signed_area
    glyf = font["glyf"]
    for name in font.getGlyphOrder():
        g = glyf[name]
        if g.numberOfContours == 0:
            continue
        assert g.numberOfContours > 0, "%s: composite glyph" % name
        coords = list(g.getCoordinates(glyf)[0])
        ends = g.endPtsOfContours
        rings, start = [], 0
        for e in ends:
            rings.append([tuple(map(int, q)) for q in coords[start:e + 1]])
            start = e + 1
        shapes = []
        for r in rings:
            assert len(r) >= 3, name
            lr = LinearRing(r)
            assert lr.is_valid and lr.is_simple, "%s: self-intersecting contour" % name
            shapes.append(Polygon(r))
        for i, r in enumerate(rings):
            depth = sum(1 for j, s in enumerate(shapes) if j != i and s.contains(Point(r[0])))
            clockwise = signed_area(r) < 0
            assert clockwise == (depth % 2 == 0), "%s: contour %d winds the wrong way" % (name, i)
            for j in range(i + 1, len(rings)):
                assert not LinearRing(r).intersects(LinearRing(rings[j])), \
                    "%s: contours %d and %d cross" % (name, i, j)


def _shaping_checks(path):
    """Runs a real shaper (HarfBuzz through PIL's complex layout, when the
    system has it) over doubled letters: with the default features the
    second letter must change shape, with calt switched off it must not, and
    a letter outside the set or a letter after a different one must stay."""
    from PIL import Image, ImageDraw, ImageFont, features
    if not features.check("raqm"):
        print("note: no complex text layout in PIL, shaping checks skipped", file=sys.stderr)
        return []
    font = ImageFont.truetype(path, 64, layout_engine=ImageFont.Layout.RAQM)

    def ink(text, feats=None):
        im = Image.new("L", (600, 120), 0)
        ImageDraw.Draw(im).text((10, 10), text, fill=255, font=font, features=feats)
        return im.tobytes()

    cases = [(ch + ch, True) for ch in CALT_LETTERS]
    cases += [(ch + ch, False) for ch in "bcfhkmptvwxyz"]     # no alternates
    cases += [("ad", False), ("oa", False), ("no", False)]   # different letters
    out = []
    for text, changes in cases:
        shaped = ink(text) != ink(text, ["-calt"])
        out.append(("calt on %r" % text, shaped, changes))
    return out


def verify(path):
    data = open(path, "rb").read()
    font = TTFont(path)
    tags = sorted(font.reader.keys())
    checks = [
        ("byte size", len(data), TARGET_BYTES),
        ("sfnt version", data[:4], b"\x00\x01\x00\x00"),
        ("tables", tags, sorted(["GSUB", "OS/2", "cmap", "glyf", "head", "hhea", "hmtx",
                                 "loca", "maxp", "name", "post"])),
        ("glyph order", font.getGlyphOrder(), GLYPH_ORDER),
        ("glyph count", font["maxp"].numGlyphs, 119),
        ("family", font["name"].getDebugName(1), FAMILY),
        ("subfamily", font["name"].getDebugName(2), STYLE),
        ("full name", font["name"].getDebugName(4), FULL_NAME),
        ("version", font["name"].getDebugName(5), VERSION),
        ("PostScript name", font["name"].getDebugName(6), PS_NAME),
        ("manufacturer", font["name"].getDebugName(8), MAKER),
        ("fontRevision", font["head"].fontRevision, 1.0),
        ("unitsPerEm", font["head"].unitsPerEm, UPM),
        ("created", font["head"].created, TIMESTAMP),
        ("modified", font["head"].modified, TIMESTAMP),
        ("hhea ascent", font["hhea"].ascent, ASCENDER),
        ("hhea descent", font["hhea"].descent, DESCENDER),
        ("hhea lineGap", font["hhea"].lineGap, LINE_GAP),
        ("OS/2 version>=2", font["OS/2"].version >= 2, True),
        ("sTypoAscender", font["OS/2"].sTypoAscender, ASCENDER),
        ("sTypoDescender", font["OS/2"].sTypoDescender, DESCENDER),
        ("sTypoLineGap", font["OS/2"].sTypoLineGap, LINE_GAP),
        ("usWinAscent", font["OS/2"].usWinAscent, WIN_ASCENT),
        ("usWinDescent", font["OS/2"].usWinDescent, WIN_DESCENT),
        ("sxHeight", font["OS/2"].sxHeight, X_HEIGHT),
        ("sCapHeight", font["OS/2"].sCapHeight, CAP_HEIGHT),
        ("usWeightClass", font["OS/2"].usWeightClass, 400),
        ("usWidthClass", font["OS/2"].usWidthClass, 5),
        ("fsType", font["OS/2"].fsType, 0),
        ("fsSelection REGULAR", bool(font["OS/2"].fsSelection & 0x40), True),
        ("fsSelection italic/bold", font["OS/2"].fsSelection & 0x21, 0),
        ("usFirstCharIndex", font["OS/2"].usFirstCharIndex, 0x20),
        ("usLastCharIndex", font["OS/2"].usLastCharIndex, 0xA0),
        ("Basic Latin + Latin-1 ranges", font["OS/2"].ulUnicodeRange1 & 0b11, 0b11),
        ("Latin 1 code page", font["OS/2"].ulCodePageRange1 & 1, 1),
        ("italicAngle", font["post"].italicAngle, 0),
        ("post format", font["post"].formatType, 2.0),
    ]
    # metrics consistent with the outlines
    glyf, hmtx = font["glyf"], font["hmtx"]
    inked = [n for n in GLYPH_ORDER if glyf[n].numberOfContours > 0]
    checks += [
        ("advanceWidthMax", font["hhea"].advanceWidthMax, max(hmtx[n][0] for n in GLYPH_ORDER)),
        ("head xMin", font["head"].xMin, min(glyf[n].xMin for n in inked)),
        ("head yMin", font["head"].yMin, min(glyf[n].yMin for n in inked)),
        ("head xMax", font["head"].xMax, max(glyf[n].xMax for n in inked)),
        ("head yMax", font["head"].yMax, max(glyf[n].yMax for n in inked)),
        ("lsb == xMin", [n for n in inked if hmtx[n][1] != glyf[n].xMin], []),
        ("no hinting", [n for n in inked if glyf[n].program.getBytecode()], []),
    ]
    # character map
    want = {cp: CHAR_NAMES[cp] for cp in range(0x21, 0x7F)}
    want[0x20] = want[0xA0] = "space"
    subtables = sorted((t.platformID, t.platEncID, t.format) for t in font["cmap"].tables)
    checks.append(("cmap subtables", subtables, [(0, 3, 4), (3, 1, 4)]))
    for t in font["cmap"].tables:
        checks.append(("cmap %d/%d" % (t.platformID, t.platEncID), dict(t.cmap), want))
    # GSUB: calt -> one chained lookup -> one single substitution
    gsub = font["GSUB"].table
    feats = gsub.FeatureList.FeatureRecord
    checks.append(("GSUB features", [f.FeatureTag for f in feats], ["calt"]))
    scripts = {s.ScriptTag: s.Script for s in gsub.ScriptList.ScriptRecord}
    checks.append(("GSUB scripts", sorted(scripts), ["DFLT", "latn"]))
    for tag, scr in scripts.items():
        checks.append(("%s default langsys" % tag, scr.DefaultLangSys.FeatureIndex, [0]))
        checks.append(("%s other langsys" % tag, scr.LangSysCount, 0))
    lookups = gsub.LookupList.Lookup
    types = [lk.LookupType for lk in lookups]
    checks.append(("GSUB lookup types", sorted(types), [1, 6]))
    chain_index, single_index = types.index(6), types.index(1)
    checks.append(("calt lookups", feats[0].Feature.LookupListIndex, [chain_index]))
    single = {}
    for st in lookups[single_index].SubTable:
        single.update(st.mapping)
    checks.append(("single substitution", single,
                   {ch: ch + ".alt1" for ch in CALT_LETTERS}))
    rules = []
    for st in lookups[chain_index].SubTable:
        assert st.Format in (1, 3), st.Format
        if st.Format == 3:
            back = [c.glyphs for c in st.BacktrackCoverage]
            inp = [c.glyphs for c in st.InputCoverage]
            look = [c.glyphs for c in st.LookAheadCoverage]
            recs = [(r.SequenceIndex, r.LookupListIndex) for r in st.SubstLookupRecord]
            for g in inp[0]:
                rules.append((back, [g], look, recs))
        else:
            for first, rs in zip(st.Coverage.glyphs, st.ChainSubRuleSet):
                for r in rs.ChainSubRule:
                    recs = [(x.SequenceIndex, x.LookupListIndex) for x in r.SubstLookupRecord]
                    rules.append(([[g] for g in r.Backtrack], [first] + r.Input,
                                  [[g] for g in r.LookAhead], recs))
    rules.sort(key=lambda r: r[1])
    checks.append(("chain rules", rules,
                   [([[ch]], [ch], [], [(0, single_index)]) for ch in CALT_LETTERS]))

    checks += _shaping_checks(path)

    bad = [(what, got, exp) for what, got, exp in checks if got != exp]
    for what, got, exp in bad:
        print("FAIL %s: got %r, expected %r" % (what, got, exp), file=sys.stderr)
    assert not bad, "%d font checks failed" % len(bad)
    _ring_checks(font)
    points = sum(len(glyf[n].getCoordinates(glyf)[0]) for n in inked)
    return font, points, len(checks)


# --------------------------------------------------------------------------
# sample sheet


def render_sample(font_path, out_path):
    from typeface_sample import render
    render(font_path, out_path, GLYPH_ORDER)


def main(argv):
    shapes = draw_all()
    data, step = compile_to_size(shapes)
    os.makedirs(os.path.dirname(FONT_PATH), exist_ok=True)
    with open(FONT_PATH, "wb") as fh:
        fh.write(data)
    font, points, nchecks = verify(FONT_PATH)
    if "--no-sample" not in argv:
        os.makedirs(os.path.dirname(SAMPLE_PATH), exist_ok=True)
        render_sample(FONT_PATH, SAMPLE_PATH)
    print("VandryScribble.ttf: %d bytes, %d glyphs, %d outline points (spacing %.2f), "
          "%d tables, calt on %s; %d checks passed"
          % (len(data), font["maxp"].numGlyphs, points, step, len(font.reader.keys()),
             "".join(CALT_LETTERS), nchecks))


if __name__ == "__main__":
    main(sys.argv[1:])

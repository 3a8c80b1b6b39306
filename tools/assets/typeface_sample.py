"""Sample sheet of the Vandry Scribble typeface (docs/typeface-sample.png).

Text is set with PIL's FreeType renderer.  The doubled-letter lines are set
through PIL's complex layout (HarfBuzz) where it is available, so they show
the contextual alternates exactly as the plug-in's shaper applies them; the
table of all alternates is drawn straight from the outlines.
"""

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, features
from fontTools.ttLib import TTFont

TEAL = (0x37, 0x9F, 0x8C)
PAPER = (243, 238, 226)
INK = (46, 44, 40)
SHADOW = (12, 36, 32)
NOTE = (120, 112, 100)

WIDTH = 1800
MARGIN = 48

WINDOW_LINES = [
    "WIDTH   HARMONICS   MICRO DELAY   DEPTH   GLUE   Rainbow Amount",
    "MONO BELOW   ORIGINAL   100.00%   37.5%   99.8 Hz   498.4 Hz",
    "MONO COMPATIBILITY   SAFE   CHECK   PHASE RISK   BRENMOR",
    "Skellvane - Analog soundstage expansion",
    "100% = original contribution. Double-click to restore.",
]
CHARSET_LINES = [
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "abcdefghijklmnopqrstuvwxyz",
    "0123456789  !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
]
DOUBLED = "aa dd ee gg ii ll nn oo rr ss uu   ooo  rrr  Skellvane  balloon  coffee  glass  still"
DOUBLED_WORDS = "good  odd  free  llama  inn  vacuum  bazaar  arrow  needless  Mississippi"


def _font(path, px, shaped=False):
    if shaped and features.check("raqm"):
        return ImageFont.truetype(path, px, layout_engine=ImageFont.Layout.RAQM)
    return ImageFont.truetype(path, px, layout_engine=ImageFont.Layout.BASIC)


def _label(draw, xy, text, fill=NOTE):
    draw.text(xy, text, fill=fill, font=ImageFont.load_default())


def _shadowed(canvas, xy, text, font, fg, shadow):
    """White lettering with the soft dark drop shadow the window uses."""
    layer = Image.new("L", canvas.size, 0)
    ImageDraw.Draw(layer).text((xy[0] + 1.5, xy[1] + 2), text, fill=200, font=font)
    layer = layer.filter(ImageFilter.GaussianBlur(1.2))
    canvas.paste(Image.new("RGB", canvas.size, shadow), (0, 0), layer)
    ImageDraw.Draw(canvas).text(xy, text, fill=fg, font=font)


def _glyph_mask(font, name, px, size):
    """Coverage of one glyph drawn straight from its outline, 4x supersampled."""
    ss = 4
    scale = px * ss / font["head"].unitsPerEm
    glyf = font["glyf"]
    g = glyf[name]
    w, h = size[0] * ss, size[1] * ss
    mask = Image.new("1", (w, h), 0)
    if g.numberOfContours > 0:
        coords, ends, _ = g.getCoordinates(glyf)
        base = h - int(0.32 * h)
        start = 0
        for e in ends:
            ring = Image.new("1", (w, h), 0)
            pts = [(x * scale + 2 * ss, base - y * scale) for x, y in coords[start:e + 1]]
            ImageDraw.Draw(ring).polygon(pts, fill=1)
            mask = ImageChops.logical_xor(mask, ring)
            start = e + 1
    adv = font["hmtx"][name][0] * px / font["head"].unitsPerEm
    return mask.convert("L").resize(size, Image.BOX), adv


def render(font_path, out_path, glyph_order):
    tt = TTFont(font_path)
    blocks = []       # (height, painter)

    def block(h):
        def deco(fn):
            blocks.append((h, fn))
            return fn
        return deco

    @block(190)
    def title(im, y):
        d = ImageDraw.Draw(im)
        d.text((MARGIN, y), "Vandry Scribble", fill=INK, font=_font(font_path, 96))
        _label(d, (MARGIN + 2, y + 160), "handwriting typeface of Skellvane - Vandry Plugins - "
               "1000 units/em, x-height 500, cap height 780")

    @block(250)
    def charset(im, y):
        d = ImageDraw.Draw(im)
        f = _font(font_path, 64)
        for i, line in enumerate(CHARSET_LINES):
            d.text((MARGIN, y + i * 78), line, fill=INK, font=f)

    @block(190)
    def doubled(im, y):
        d = ImageDraw.Draw(im)
        f = _font(font_path, 48, shaped=True)
        _label(d, (MARGIN, y), "doubled letters, contextual alternates applied (48 px)")
        d.text((MARGIN, y + 20), DOUBLED, fill=INK, font=f)
        d.text((MARGIN, y + 92), DOUBLED_WORDS, fill=INK, font=f)

    @block(150)
    def alternates(im, y):
        d = ImageDraw.Draw(im)
        _label(d, (MARGIN, y), "every letter with doubled-letter variants: default, alt1, alt2, alt3 (64 px)")
        x = MARGIN
        for base in "adegilnorsu":
            names = [base] + [n for n in glyph_order if n.startswith(base + ".alt")]
            for n in names:
                m, adv = _glyph_mask(tt, n, 64, (90, 110))
                im.paste(Image.new("RGB", m.size, INK), (int(x), y + 18), m)
                x += adv + 2
            x += 26

    def window_block(bg, fg, shadow, caption):
        sizes = [16, 18, 22, 24, 48]
        heights = [int(s * 1.75) + 6 for s in sizes]

        def paint(im, y):
            band = Image.new("RGB", (WIDTH - 2 * MARGIN, total_h - 20), bg)
            yy = 24
            d = ImageDraw.Draw(band)
            _label(d, (14, 6), caption, (210, 236, 230) if shadow else NOTE)
            for s, hh in zip(sizes, heights):
                f = _font(font_path, s)
                lines = WINDOW_LINES if s < 48 else WINDOW_LINES[:3]
                for line in lines:
                    if shadow:
                        _shadowed(band, (16, yy), line, f, fg, shadow)
                    else:
                        d.text((16, yy), line, fill=fg, font=f)
                    yy += hh
                yy += 10
            im.paste(band, (MARGIN, y))

        total_h = 24 + sum(hh * (len(WINDOW_LINES) if s < 48 else 3) + 10
                           for s, hh in zip(sizes, heights)) + 30
        blocks.append((total_h, paint))

    window_block(TEAL, (255, 255, 255), SHADOW,
                 "window texts at 16, 18, 22, 24 and 48 px, white on teal with shadow")
    window_block(PAPER, INK, None, "the same, dark on paper")

    @block(180)
    def window_heights(im, y):
        # the plug-in sizes its fonts by ascent + descent (1540 units)
        band = Image.new("RGB", (WIDTH - 2 * MARGIN, 160), TEAL)
        d = ImageDraw.Draw(band)
        _label(d, (14, 6), "as the window sets them: font heights 16, 18, 23 and 24 "
               "(ascent + descent), white on teal", (210, 236, 230))
        yy = 26
        for h, text in ((16, "Rainbow Amount   100% = original contribution. Double-click to restore."),
                        (18, "MONO COMPATIBILITY"),
                        (23, "SAFE   CHECK   PHASE RISK"),
                        (24, "WIDTH  HARMONICS  MICRO DELAY  DEPTH  GLUE  MONO BELOW  100.00%  99.8 Hz")):
            f = _font(font_path, max(1, round(h * 1000 / 1540)))
            _shadowed(band, (16, yy), text, f, (255, 255, 255), SHADOW)
            yy += int(h * 1.6) + 4
        im.paste(band, (MARGIN, y))

    total = MARGIN + sum(h for h, _ in blocks) + MARGIN
    im = Image.new("RGB", (WIDTH, total), PAPER)
    y = MARGIN
    for h, paint in blocks:
        paint(im, y)
        y += h
    im.save(out_path, format="PNG", optimize=False, compress_level=9)

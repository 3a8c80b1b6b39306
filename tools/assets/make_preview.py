#!/usr/bin/python3
"""Composes a preview of the Skellvane window from the pictures in assets/,
layer by layer in the order the editor paints them, and measures how well
the white lettering stands out from the art behind it.

    /usr/bin/python3 tools/assets/make_preview.py [--quiet]

Writes docs/preview.png (macro at 50 %, six lamps lit, knobs at 100 %) and
docs/preview-rainbow.png (the same with the rainbow mode's glow on).
Images are sampled bilinearly at pixel centres, the way a plain software
renderer scales them, so fine grain shows as it will in the plug-in.
"""

import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from pictures_common import (polygon_mask, white_text_contrast,  # noqa: E402
                             MIN_WHITE_TEXT_CONTRAST)

ASSETS = os.path.join(ROOT, "assets")
DOCS = os.path.join(ROOT, "docs")
FONT = os.path.join(ASSETS, "VandryScribble.ttf")
WIN_W, WIN_H = 750, 730
ART = 0.48828125
QUIET = "--quiet" in sys.argv

EYE_OUTLINE = [(202, 452), (220, 427), (247, 398), (280, 356), (310, 334), (351, 320),
               (386, 316), (426, 311), (460, 319), (500, 331), (535, 345), (570, 361),
               (607, 381), (637, 399), (651, 410), (631, 425), (610, 448), (579, 470),
               (548, 492), (512, 512), (475, 521), (438, 530), (398, 528), (358, 517),
               (320, 507), (285, 492), (251, 474), (221, 463), (202, 452)]
LAMPS = [(242, 672), (283, 665), (324, 660), (366, 652),
         (534, 631), (576, 624), (617, 619), (661, 612)]
LAMP_RED, LAMP_LIME = 0xFFFF391E, 0xFF9DD923
WIGGLE = [-1.5, 1.8, -2.5, 2.0, 3.5, -1.5, 1.0, -0.5]
CAPTIONS = ["WIDTH", "HARMONICS", "MICRO DELAY", "DEPTH", "GLUE"]


def argb(v):
    return np.array([(v >> 16) & 255, (v >> 8) & 255, v & 255], np.float32) / 255.0, ((v >> 24) & 255) / 255.0


def load_rgba(name):
    im = Image.open(os.path.join(ASSETS, name))
    a = np.asarray(im.convert("RGBA"), np.float32) / 255.0
    # premultiply so bilinear sampling does not bleed transparent colour
    a[..., :3] *= a[..., 3:4]
    return a


# --------------------------------------------------------------------------
# a tiny software renderer

class Canvas:
    def __init__(self, w, h, fill):
        self.px = np.zeros((h, w, 3), np.float32)
        self.px[:] = fill
        yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
        self.xx, self.yy = xx + 0.5, yy + 0.5

    def composite(self, colour_premul, alpha):
        self.px *= (1.0 - alpha)[..., None]
        self.px += colour_premul

    def fill(self, colour, alpha):
        self.px *= (1.0 - alpha)[..., None]
        self.px += np.asarray(colour, np.float32) * alpha[..., None]

    def draw_image(self, src, inv, clip=None, src_rect=None):
        """Draw premultiplied src; inv maps window (x, y) to source pixel
        coordinates (continuous, pixel centres at +0.5)."""
        sx, sy = inv(self.xx, self.yy)
        h, w = src.shape[:2]
        fx, fy = sx - 0.5, sy - 0.5
        x0, y0 = np.floor(fx).astype(np.int64), np.floor(fy).astype(np.int64)
        tx, ty = (fx - x0)[..., None], (fy - y0)[..., None]
        valid = np.ones(sx.shape, np.float32)
        if src_rect is not None:
            rx0, ry0, rx1, ry1 = src_rect
            valid *= ((sx >= rx0) & (sx < rx1) & (sy >= ry0) & (sy < ry1)).astype(np.float32)
        inside = (sx >= 0) & (sx < w) & (sy >= 0) & (sy < h)
        valid *= inside

        def at(yi, xi):
            return src[np.clip(yi, 0, h - 1), np.clip(xi, 0, w - 1)]
        s = (at(y0, x0) * (1 - tx) * (1 - ty) + at(y0, x0 + 1) * tx * (1 - ty)
             + at(y0 + 1, x0) * (1 - tx) * ty + at(y0 + 1, x0 + 1) * tx * ty)
        if clip is not None:
            valid = valid * clip
        s = s * valid[..., None]
        self.composite(s[..., :3], s[..., 3])


def scale_inv(x0, y0, sx, sy):
    return lambda x, y: ((x - x0) / sx, (y - y0) / sy)


def ellipse_cover(cv, x, y, w, h):
    """Anti-aliased coverage of an ellipse given by its bounding box."""
    cx, cy, rx, ry = x + w / 2, y + h / 2, w / 2, h / 2
    d = np.hypot((cv.xx - cx) / rx, (cv.yy - cy) / ry)
    return np.clip((1.0 - d) * min(rx, ry) + 0.5, 0, 1).astype(np.float32)


def rect_cover(cv, x, y, w, h):
    cx = np.clip(np.minimum(cv.xx + 0.5, x + w) - np.maximum(cv.xx - 0.5, x), 0, 1)
    cy = np.clip(np.minimum(cv.yy + 0.5, y + h) - np.maximum(cv.yy - 0.5, y), 0, 1)
    return (cx * cy).astype(np.float32)


def stroke_cover(cv, pts, width):
    best = np.full(cv.xx.shape, np.inf, np.float32)
    for (ax, ay), (bx, by) in zip(pts[:-1], pts[1:]):
        dx, dy = bx - ax, by - ay
        l2 = max(dx * dx + dy * dy, 1e-9)
        t = np.clip(((cv.xx - ax) * dx + (cv.yy - ay) * dy) / l2, 0, 1)
        best = np.minimum(best, np.hypot(cv.xx - ax - t * dx, cv.yy - ay - t * dy))
    return np.clip(width / 2 - best + 0.5, 0, 1).astype(np.float32)


# --------------------------------------------------------------------------
# text in the typeface, laid out like the framework does it

class Lettering:
    def __init__(self, path):
        self.path = path if os.path.exists(path) else None
        self.fonts = {}

    def font(self, height, ss):
        # the framework's font height is ascent + descent (1140 + 400 units)
        key = int(round(height * 1000 / 1540.0 * ss))
        if key not in self.fonts:
            try:
                f = ImageFont.truetype(self.path, key, layout_engine=ImageFont.Layout.RAQM)
                f.getlength("oo", features=["calt"])
                self.features = ["calt"]
            except Exception:
                f = ImageFont.truetype(self.path, key, layout_engine=ImageFont.Layout.BASIC)
                self.features = None
            self.fonts[key] = f
        return self.fonts[key]

    def mask(self, text, height, box, just="centred", angle=0.0, pivot=None):
        """Coverage of text in a box (x, y, w, h) of the window."""
        x, y, w, h = box
        ss = 4
        fs = self.font(height, ss)
        img = Image.new("L", (WIN_W * ss, WIN_H * ss), 0)
        width = fs.getlength(text, features=self.features) / ss
        ascent = height * 1140 / 1540.0
        base_y = y + (h - height) / 2 + ascent
        tx = x + (w - width) / 2 if just == "centred" else x
        ImageDraw.Draw(img).text((tx * ss, base_y * ss), text, font=fs, fill=255, anchor="ls",
                                  features=self.features)
        if angle:
            px, py = pivot
            img = img.rotate(math.degrees(-angle), resample=Image.BICUBIC, center=(px * ss, py * ss))
        return np.asarray(img.resize((WIN_W, WIN_H), Image.BOX), np.float32) / 255.0


# --------------------------------------------------------------------------

def compose(rainbow_glow=False):
    flash = load_rgba("RainbowFlash.png")
    eyek = load_rgba("EyeKnob.png")
    sheet = load_rgba("CorvalenBackground.png")
    plate = load_rgba("SkellvaneEyeTextPlate.png")
    knob = load_rgba("TurquoiseBacking.png")
    mask = load_rgba("BlackControlPanel.png")

    fill, _ = argb(0xFF379F8C)
    cv = Canvas(WIN_W, WIN_H, fill)
    art = scale_inv(0, 0, ART, ART)
    upper = rect_cover(cv, 0, 0, 750, 500)
    cv.draw_image(flash, art, clip=upper)
    # the label strip of the eye-knob picture
    cv.draw_image(eyek, art, clip=rect_cover(cv, 370 * ART, 838 * ART, 330 * ART, 97 * ART),
                  src_rect=(370, 838, 700, 935))
    # the eye at openness 0.5
    big = [(427 + (x - 427) * 1.04, 420 + (y - 420) * 1.06) for x, y in EYE_OUTLINE]
    lid_clip = polygon_mask((WIN_H, WIN_W), [(x * ART, y * ART) for x, y in big], ss=4)
    cv.draw_image(eyek, art, clip=lid_clip * rect_cover(cv, 190 * ART, 295 * ART, 480 * ART, 245 * ART),
                  src_rect=(190, 295, 670, 540))
    openness = 0.5
    opening = []
    for x, y in EYE_OUTLINE:
        b = 452 - (x - 202) * 0.0935412
        opening.append((x * ART, (b + (y - b) * openness) * ART))
    cv.draw_image(flash, art, clip=lid_clip * polygon_mask((WIN_H, WIN_W), opening, ss=4))
    # lamps: 0..5 lit
    for k, (x, y) in enumerate(LAMPS):
        c = 1.0 if k <= 5 else 0.0
        col, _ = argb(LAMP_LIME if k in (3, 4) else LAMP_RED)
        s = ART
        cv.fill((0, 0, 0), ellipse_cover(cv, (x - 14) * s, (y - 15) * s, 28 * s, 30 * s)
                * round((1 - c) * 0.86 * 255) / 255)
        if c > 0:
            r = np.hypot(cv.xx - x * s, cv.yy - y * s) / (24 * s)
            halo = np.clip(1 - r, 0, 1) * round(c * 0.48 * 255) / 255
            cv.fill(col, halo * ellipse_cover(cv, (x - 24) * s, (y - 25) * s, 48 * s, 50 * s))
            cv.fill(col, ellipse_cover(cv, (x - 11) * s, (y - 12) * s, 22 * s, 24 * s) * round(c * 0.23 * 255) / 255)
            cv.fill((1, 1, 1), ellipse_cover(cv, (x - 5) * s, (y - 8) * s, 5 * s, 3 * s) * round(c * 0.52 * 255) / 255)
    # lower band: the flash picture's bottom row stretched, the sheet, the plate
    row = flash[-1:, :, :]
    cv.draw_image(row, lambda x, y: (x / ART, np.full_like(y, 0.5)), clip=rect_cover(cv, 0, 500, 750, 230))
    sx = 900.0 / 2048.0
    cv.draw_image(sheet, scale_inv(-75.0, 460.0, sx, 299.70703125 / 682.0))
    ps = 230.0 / 231.0
    cv.draw_image(plate, scale_inv((750 - 752 * ps) / 2, 500.0, ps, ps))
    if rainbow_glow:
        m = mask.copy()
        m *= 0.341
        cv.draw_image(m, art, clip=upper)
    # read-out discs
    green, _ = argb(0xFF43A15B)
    hsv_v = green.max()
    bright = green * min(1.0, hsv_v * 1.2) / hsv_v
    cv.fill((0, 0, 0), ellipse_cover(cv, 481, 425, 32, 32) * 56 / 255)
    cv.fill(bright, ellipse_cover(cv, 485, 429, 24, 24))
    cv.fill((1, 1, 1), ellipse_cover(cv, 490, 433, 14, 14) * 112 / 255)
    art_only = cv.px.copy()

    # knobs: five in the band and the rainbow amount knob, all at 100 %
    knob_areas = [(34 + 145 * i, 539, 112, 112) for i in range(5)] + [(602, 276, 104, 104)]
    angle = 2.8 * math.pi - math.atan2(35, 37)
    for (x, y, w, h) in knob_areas:
        rh = h - 24
        cx, cy = x + w * 0.5, y + rh * 0.5
        s = (min(w, rh) - 4) / 512.0
        ca, sa = math.cos(angle), math.sin(angle)

        def inv(px, py, cx=cx, cy=cy, s=s):
            dx, dy = (px - cx) / s, (py - cy) / s
            return (ca * dx + sa * dy + 256.0, -sa * dx + ca * dy + 256.0)
        cv.draw_image(knob, inv)
    # macro pointer at 50 %
    a = 1.2 * math.pi + 0.5 * 1.6 * math.pi
    mcx, mcy = 194 + 37.0, 355 + 37.0
    pts = [(mcx + 3 * math.sin(a), mcy - 3 * math.cos(a)), (mcx + 19 * math.sin(a), mcy - 19 * math.cos(a))]
    col, al = argb(0xF5E7DDC3)
    cv.fill(col, stroke_cover(cv, pts, 2.6) * al)
    # the mono-below wiggle line at ORIGINAL (slider position = its left end)
    tx0, ty0, tw, th = 171 + 12, 658, 539 - 108 - 24, 34
    centre_y = ty0 + th * 0.5
    track = [(tx0 + i * tw / 7.0, centre_y + WIGGLE[i]) for i in range(8)]
    cv.fill((0, 0, 0), stroke_cover(cv, track, 6.0) * 0.7)
    cv.fill((1, 1, 1), stroke_cover(cv, track, 2.5) * 0.4)
    ttx, tty = tx0, centre_y + WIGGLE[0]
    pebble = [(ttx - 8, tty - 10), (ttx + 5, tty - 12), (ttx + 10, tty - 3), (ttx + 7, tty + 11),
              (ttx - 4, tty + 10), (ttx - 10, tty + 3)]
    cv.fill((0, 0, 0), polygon_mask((WIN_H, WIN_W), [(px + 2, py + 2) for px, py in pebble]) * 0.55)
    cv.fill(argb(0xFFF2E8D2)[0], polygon_mask((WIN_H, WIN_W), pebble))
    cv.fill((1, 1, 1), stroke_cover(cv, pebble + [pebble[0]], 1.2))
    cv.fill((0, 0, 0), stroke_cover(cv, [(ttx - 1, tty - 7), (ttx + 1, tty + 7)], 1.5) * 0.8)

    # lettering with its drop shadow; remember where every text sits
    texts = []
    for i, cap in enumerate(CAPTIONS):
        x = 34 + 145 * i
        texts.append(("caption " + cap, cap, 24, (x - 14, 527, 140, 30), "centred", 0, None))
        texts.append(("value " + cap, "100.00%", 22, (x + 7 + 5, 627 + 1, 98 - 10, 24 - 2), "centred", 0, None))
    texts.append(("value Rainbow Amount", "100.00%", 22, (602 + 3 + 5, 276 + 80 + 1, 88, 22), "centred", 0, None))
    texts.append(("caption MONO BELOW", "MONO BELOW", 24, (36 + 5, 660 + 1, 120, 28), "left", 0, None))
    texts.append(("value MONO BELOW", "ORIGINAL", 22, (602 + 5, 662 + 1, 98, 24), "centred", 0, None))
    texts.append(("caption Rainbow Amount", "Rainbow Amount", 16, (636 + 8, 347 + 17, 100, 20), "centred",
                  -0.31, (636 + 58, 347 + 27)))
    texts.append(("read-out title", "MONO COMPATIBILITY", 18, (525, 410, 210, 22), "left", 0, None))
    texts.append(("read-out status", "SAFE", 23, (525, 434, 210, 26), "left", 0, None))

    letters = Lettering(FONT)
    report, too_faint = [], []
    if letters.path is None:
        report.append("no typeface yet: lettering left out of the preview")
    else:
        for label, text, height, box, just, rot, pivot in texts:
            m = letters.mask(text, height, box, just, rot, pivot)
            shadow = np.roll(np.roll(m, 1, 0), 1, 1)
            cv.fill((0, 0, 0), shadow * 0.7)
            cv.fill((1, 1, 1), m)
            mean, worst = white_text_contrast(art_only, m)
            report.append("%-26s mean contrast %5.1f:1, worst 1 %% %5.1f:1" % (label, mean, worst))
            if worst < MIN_WHITE_TEXT_CONTRAST:
                too_faint.append(label)
    return cv.px, report, too_faint


def main():
    os.makedirs(DOCS, exist_ok=True)
    px, report, too_faint = compose(False)
    Image.fromarray(np.clip(np.rint(px * 255), 0, 255).astype(np.uint8)).save(
        os.path.join(DOCS, "preview.png"), optimize=False)
    px2, _, _ = compose(True)
    Image.fromarray(np.clip(np.rint(px2 * 255), 0, 255).astype(np.uint8)).save(
        os.path.join(DOCS, "preview-rainbow.png"), optimize=False)
    if not QUIET:
        print("contrast of white lettering against the art behind it:")
        for line in report:
            print("  " + line)
    if too_faint:
        print("make_preview: white lettering below %.1f:1 over %s" % (MIN_WHITE_TEXT_CONTRAST, ", ".join(too_faint)),
              file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()

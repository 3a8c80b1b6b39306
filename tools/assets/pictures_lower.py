#!/usr/bin/python3
"""The lower band of the window: a wide torn sheet of dark teal paper and
the control plate laid on it, with wells for the five knobs, slots for
their values and a ruled groove for the mono-below line.

Window geometry the pictures are drawn for: the sheet is shown at
(-75, 460) scaled by 900/2048, the plate fills 0, 500, 750, 230 at a scale
of 230/231.  Positions below are worked out in window pixels first so the
paint lines up with the controls laid on top.
"""

import numpy as np
from scipy import ndimage

from pictures_common import (F32, rgb, grid, smoothstep, cover, white, smooth_noise,
                             fbm, hash01, noise1d, paper_tooth, over, darken, lighten,
                             polygon_mask, polyline_distance, draw_pencil, wobble,
                             ring_arc_pts, hatch_field, wash_alpha, text_mask, load_font,
                             value_slot)

SHEET_W, SHEET_H = 2048, 682
SHEET_SCALE = 900.0 / 2048.0
PLATE_W, PLATE_H = 752, 231
PLATE_SCALE = 230.0 / 231.0
PLATE_X0 = (750 - PLATE_W * PLATE_SCALE) / 2.0

KNOB_XS = [34 + 145 * i for i in range(5)]

# The mono-below slider (window bounds) and its value box on the right.  The
# framework insets a linear slider's track by its thumb radius, min(12, h / 2),
# so the thumb centre travels from x + 12 to x + w - box - 12.
MONO_X, MONO_Y, MONO_W, MONO_H = 171.0, 658.0, 539.0, 34.0
MONO_BOX_W = 108.0
MONO_THUMB_INSET = min(12.0, MONO_H / 2.0)
MONO_TRAVEL = (MONO_X + MONO_THUMB_INSET, MONO_X + MONO_W - MONO_BOX_W - MONO_THUMB_INSET)

# The maker's name: lettered like the captions (white over a dark shadow one
# pixel down and right), centred between the mono-below ruler and the plate's
# inner border.
MAKER = "Vandry Plugins"
MAKER_EM = 13
MAKER_BASELINE_Y = 705.0


def win_to_sheet(x, y):
    return (x + 75.0) / SHEET_SCALE, (y - 460.0) / SHEET_SCALE


def win_to_plate(x, y):
    return (x - PLATE_X0) / PLATE_SCALE, (y - 500.0) / PLATE_SCALE


# --------------------------------------------------------------------------
# the sheet

def torn_edge(n, base, amp, seed, roughness=1.0):
    """A torn paper edge: slow wander plus fibrous jitter."""
    s = np.arange(n, dtype=np.float64)
    slow = (noise1d(s / 260.0, seed) - 0.5) * 2 * amp
    mid = (noise1d(s / 47.0, seed + 1) - 0.5) * amp * 0.55
    fine = (noise1d(s / 6.0, seed + 2) - 0.5) * amp * 0.22 * roughness
    return base + slow + mid + fine


def paint_sheet():
    """Returns (rgb, alpha, grain)."""
    h, w = SHEET_H, SHEET_W
    xx, yy = grid(h, w)
    tooth = paper_tooth((h, w), 7070)
    top = torn_edge(w, 46.0, 20.0, 7071)[None, :].astype(F32)
    bot = torn_edge(w, h - 26.0, 10.0, 7072)[None, :].astype(F32)
    left = torn_edge(h, 30.0, 12.0, 7073)[:, None].astype(F32)
    right = torn_edge(h, w - 30.0, 12.0, 7074)[:, None].astype(F32)
    inside = (smoothstep(-1.0, 1.0, yy - top) * smoothstep(-1.0, 1.0, bot - yy)
              * smoothstep(-1.0, 1.0, xx - left) * smoothstep(-1.0, 1.0, right - xx))
    # fibres poke out of the torn edge: the paper's white core shows there
    fib_noise = ndimage.gaussian_filter(white((h, w), 7075), (3.0, 0.6))
    fib_noise /= fib_noise.std()
    dist_top = yy - top
    fringe = (smoothstep(-5.0, 0.0, dist_top) * (1 - smoothstep(0.0, 1.0, dist_top))
              * smoothstep(1.4, 2.4, fib_noise) * 0.8)
    core = (smoothstep(6.0, 1.0, dist_top) * smoothstep(-1.0, 1.0, dist_top)
            * smoothstep(-0.6, 0.6, fib_noise + 0.2))

    base = rgb((22, 78, 76))
    img = np.zeros((h, w, 3), F32)
    img[:] = base
    mott = fbm((h, w), 7076, sigmas=(90, 30, 10), weights=(1.0, 0.6, 0.3))
    img *= (1.0 + 0.07 * mott)[..., None]
    # darker towards the bottom and the far ends, like a wash that pooled
    img *= (1.0 - 0.22 * smoothstep(200, 640, yy))[..., None]
    img *= (1.0 - 0.2 * smoothstep(500, 0, np.minimum(xx, w - xx)))[..., None]
    # diagonal graphite hatching, soft, over the whole sheet
    hat = hatch_field(xx, yy, np.radians(-30), 9.0, 2.0, 7077, breaks=0.45, length=70)
    darken(img, rgb((6, 26, 28)), hat * 0.32 * (0.4 + tooth))
    hat2 = hatch_field(xx, yy, np.radians(58), 11.0, 1.8, 7078, breaks=0.6, length=50)
    darken(img, rgb((6, 26, 28)), hat2 * 0.2 * (0.4 + tooth) * smoothstep(150, 600, yy))
    # light along the torn top: the paper lifts a little there
    lighten(img, rgb((120, 190, 180)), np.exp(-np.clip(dist_top, 0, None) / 16.0) * 0.3)
    over(img, rgb((196, 214, 200)), np.clip(core * 0.6 + fringe, 0, 1))
    # a ruled pencil line a little below the tear
    ly = win_to_sheet(0, 496.0)[1]
    pts = np.stack([np.linspace(0, w, 120), ly + (noise1d(np.linspace(0, 30, 120), 7079) - 0.5) * 3], 1)
    cov = np.ones((h, w, 3), F32)
    draw_pencil(cov, pts, 3.4, 7080, colour=(0, 0, 0), strength=1.0, taper=False)
    lighten(img, rgb((120, 190, 178)), (1 - cov[..., 0]) * 0.45 * (0.3 + tooth))

    alpha = np.clip(inside + fringe, 0, 1)
    # soft shadow the sheet casts on the picture above it
    shadow = ndimage.gaussian_filter(inside, 9.0)
    shadow = np.roll(shadow, -6, axis=0)
    sh_a = np.clip(shadow * 0.5, 0, 1) * (1 - alpha)
    out = img * alpha[..., None] + rgb((3, 16, 18)) * sh_a[..., None]
    a_total = alpha + sh_a
    rgb_out = out / np.maximum(a_total, 1e-6)[..., None]
    g = (tooth - 0.5) * 2.0
    grain = ((0.7 * g + 0.5 * smooth_noise((h, w), 0.6, 7090))[..., None]
             + 0.3 * white((h, w, 3), 7091)) * alpha[..., None]
    return rgb_out.astype(F32), a_total.astype(F32), grain.astype(F32)


# --------------------------------------------------------------------------
# the control plate

def paint_plate(font_path):
    """Returns (rgb, alpha, grain, lettering) where lettering is the plate
    before the maker's name and the name's coverage, or None without a font."""
    h, w = PLATE_H, PLATE_W
    xx, yy = grid(h, w)
    tooth = paper_tooth((h, w), 8080)
    # a card with softly rounded, slightly irregular corners
    inset, rad = 5.0, 18.0
    cx0, cy0, cx1, cy1 = inset, inset + 2, w - inset, h - inset
    qx = np.clip(xx, cx0 + rad, cx1 - rad)
    qy = np.clip(yy, cy0 + rad, cy1 - rad)
    sdf = np.hypot(xx - qx, yy - qy) - rad
    sdf = np.where((xx > cx0 + rad) & (xx < cx1 - rad), np.maximum(cy0 - yy, yy - cy1), sdf)
    sdf = np.where((yy > cy0 + rad) & (yy < cy1 - rad), np.maximum(cx0 - xx, xx - cx1), sdf)
    inner_box = (xx > cx0 + rad) & (xx < cx1 - rad) & (yy > cy0 + rad) & (yy < cy1 - rad)
    sdf = np.where(inner_box, -np.minimum.reduce([xx - cx0, cx1 - xx, yy - cy0, cy1 - yy]), sdf)
    edge_jit = (smooth_noise((h, w), 3.0, 8081) * 0.8).astype(F32)
    card = cover(sdf + edge_jit, 1.2)

    img = np.zeros((h, w, 3), F32)
    img[:] = rgb((17, 56, 60))
    mott = fbm((h, w), 8082, sigmas=(50, 18, 6), weights=(1.0, 0.5, 0.3))
    img *= (1.0 + 0.08 * mott)[..., None]
    # the watercolour gathered at the card's edge
    edge_band = smoothstep(-14, 0, sdf)
    darken(img, rgb((8, 30, 34)), edge_band * 0.5)
    lighten(img, rgb((70, 130, 126)), smoothstep(-3.5, -1.0, sdf) * (1 - smoothstep(-1.0, 0.5, sdf)) * 0.35)
    hat = hatch_field(xx, yy, np.radians(-32), 6.0, 1.6, 8083, breaks=0.5, length=45)
    darken(img, rgb((4, 18, 22)), hat * 0.3 * (0.4 + tooth))

    # double pencil border all round
    mx, my = win_to_plate(375.0, 0.0)
    for off, wdt, s, stg in ((9.0, 2.2, 8090, 0.5), (14.0, 1.6, 8091, 0.35)):
        x0, y0, x1, y1 = cx0 + off, cy0 + off, cx1 - off, cy1 - off
        r2 = max(rad - off, 4)
        pts = []
        for (ccx, ccy, a0) in ((x1 - r2, y0 + r2, 0.0), (x1 - r2, y1 - r2, 0.5 * np.pi),
                               (x0 + r2, y1 - r2, np.pi), (x0 + r2, y0 + r2, 1.5 * np.pi)):
            for a in np.linspace(a0, a0 + 0.5 * np.pi, 6):
                pts.append((ccx + r2 * np.sin(a), ccy - r2 * np.cos(a)))
        pts.append(pts[0])
        cov = np.ones((h, w, 3), F32)
        draw_pencil(cov, pts, wdt + 0.8, s, colour=(0, 0, 0), strength=1.0, taper=False, wob=0.7)
        lighten(img, rgb((120, 190, 178)), (1 - cov[..., 0]) * stg * (0.4 + tooth))

    # knob wells, each with tick dots on the two sides of its sweep
    for i, kx in enumerate(KNOB_XS):
        wx, wy = kx + 56.0, 539.0 + 44.0
        px, py = win_to_plate(wx, wy)
        d = np.hypot(xx - px, yy - py)
        darken(img, rgb((4, 16, 20)), smoothstep(47, 33, d) * 0.55)
        well = cover(d - 38.0, 1.0)
        darken(img, rgb((6, 22, 26)), well * 0.45)
        # engraved rim: shade at the top, light at the bottom
        rim = np.exp(-((d - 38.5) / 1.3) ** 2)
        lower = smoothstep(-0.4, 0.6, (yy - py) / 38.0)
        lighten(img, rgb((110, 180, 170)), rim * lower * 0.55)
        darken(img, rgb((2, 10, 12)), rim * (1 - lower) * 0.6)
        for k in range(11):
            a = np.radians(216.0 + k * 28.8)
            if abs(np.degrees(a) - 360.0) < 50:
                continue    # the caption sits over the top of the sweep
            big = k in (0, 10)
            tx, ty = px + 45.0 * np.sin(a), py - 45.0 * np.cos(a)
            dd = np.hypot(xx - tx, yy - ty)
            lighten(img, rgb((170, 220, 205)), cover(dd - (2.2 if big else 1.5), 0.9) * 0.55)

        # value slot (98 x 24 text box at the bottom of the slider)
        bx0, by0 = win_to_plate(kx + 7.0, 539.0 + 112.0 - 24.0)
        bx1, by1 = win_to_plate(kx + 105.0, 539.0 + 112.0)
        value_slot(img, xx, yy, bx0 + 4, by0 + 1, bx1 - 4, by1 - 1)

    # the mono-below groove under the whole slider, its ruler over the thumb's
    # travel (first tick at ORIGINAL, last at 500 Hz) and its value slot
    gx0, gy = win_to_plate(MONO_X, MONO_Y + MONO_H / 2.0)
    gx1, _ = win_to_plate(MONO_X + MONO_W - MONO_BOX_W, 0)
    rx0, _ = win_to_plate(MONO_TRAVEL[0], 0)
    rx1, _ = win_to_plate(MONO_TRAVEL[1], 0)
    d, _ = polyline_distance(xx, yy, [(gx0 - 2, gy), (gx1 + 2, gy)])
    darken(img, rgb((3, 14, 18)), smoothstep(11, 4, d) * 0.5)
    lighten(img, rgb((110, 180, 170)), np.exp(-((yy - gy - 9.5) / 1.1) ** 2) * smoothstep(gx0, gx0 + 6, xx)
            * smoothstep(gx1, gx1 - 6, xx) * 0.35)
    for k in range(9):
        tx = rx0 + (rx1 - rx0) * k / 8.0
        pts = [(tx, gy + 12), (tx, gy + (17 if k % 4 == 0 else 15))]
        cov = np.ones((h, w, 3), F32)
        draw_pencil(cov, pts, 1.8, 8200 + k, colour=(0, 0, 0), strength=1.0, taper=False)
        lighten(img, rgb((150, 210, 196)), (1 - cov[..., 0]) * 0.5)
    vx0, vy0 = win_to_plate(MONO_X + MONO_W - MONO_BOX_W, MONO_Y + 4.0)
    vx1, vy1 = win_to_plate(MONO_X + MONO_W, MONO_Y + 30.0)
    value_slot(img, xx, yy, vx0 + 6, vy0, vx1 - 4, vy1)

    # the maker's name; the paper grain stays off its white letters
    ink = np.zeros((h, w), F32)
    font = load_font(font_path, MAKER_EM) if font_path else None
    if font is not None:
        ink = text_mask((h, w), MAKER, font, win_to_plate(375.0, MAKER_BASELINE_Y), anchor="ms", spacing=1)
    ground = img.copy()
    over(img, rgb((0, 0, 0)), ndimage.shift(ink, (1, 1), order=0) * 0.7)
    over(img, rgb((255, 255, 255)), ink)

    g = (tooth - 0.5) * 2.0
    grain = ((0.7 * g + 0.5 * smooth_noise((h, w), 0.6, 8400))[..., None]
             + 0.3 * white((h, w, 3), 8401)) * (card * (1.0 - ink))[..., None]
    lettering = (ground, ink) if font is not None else None
    return img, card, grain.astype(F32), lettering

#!/usr/bin/python3
"""The upper scene of the Skellvane window: a teal paper landscape with the
eye, the rainbow, the eight glass lamps, the macro dial and its label plate.

Two versions share one painting: the flash version with the eye open and the
eye-knob version with the lids shut.  Outside the eye the two are painted
from the same layers, so wherever the editor lays one over the other the
seams vanish.  The rainbow's alpha is also exported as the click mask.
"""

import numpy as np
from scipy import ndimage

from pictures_common import (F32, rgb, grid, smoothstep, cover, white, smooth_noise,
                             fbm, hash01, noise1d, paper_tooth, over, darken, lighten,
                             polygon_mask, polyline_distance, draw_pencil, wobble,
                             ring_arc_pts, hatch_field, wash_alpha, text_mask, load_font,
                             catmull_rom, value_slot)

W, H = 1536, 1024

EYE_UPPER = [(202, 452), (220, 427), (247, 398), (280, 356), (310, 334), (351, 320),
             (386, 316), (426, 311), (460, 319), (500, 331), (535, 345), (570, 361),
             (607, 381), (637, 399), (651, 410)]
EYE_LOWER = [(651, 410), (631, 425), (610, 448), (579, 470), (548, 492), (512, 512),
             (475, 521), (438, 530), (398, 528), (358, 517), (320, 507), (285, 492),
             (251, 474), (221, 463), (202, 452)]
EYE_OUTLINE = EYE_UPPER + EYE_LOWER[1:]
EYE_CENTRE = (427.0, 420.0)
IRIS = (430.0, 421.0, 102.0)          # centre x, y, radius
PUPIL_R = 41.0

LAMPS = [(242, 672), (283, 665), (324, 660), (366, 652),
         (534, 631), (576, 624), (617, 619), (661, 612)]
LAMP_LIME = (3, 4)

DIAL = (473.0, 803.0)
PLATE_STRIP = (370, 838, 700, 935)     # x0, y0, x1, y1 of the label strip
# the rainbow-amount knob: its face is 76 px in the window, centred at
# window (654, 316) above its value box
ART_SCALE = 0.48828125                 # window pixels per artwork pixel
KNOB_SOCKET = (654.0 / ART_SCALE, 316.0 / ART_SCALE)
KNOB_BODY_R = 196.0 / 512.0 * 76.0 / ART_SCALE
# its value box in the window (98 x 24 at the bottom of the 104 x 104 slider),
# which gets the same pressed slot as the five values on the control plate
KNOB_VALUE_BOX = (602.0 + 3.0, 276.0 + 104.0 - 24.0, 98.0, 24.0)
READOUT = (958, 818, 1516, 946)
READOUT_DISC = (1018.0, 903.0)

# rainbow circle: centre, inner and outer radius; angles clockwise from up
RB_CX, RB_CY, RB_RIN, RB_ROUT = 850.0, 700.0, 440.0, 555.0
RB_LEFT, RB_RIGHT = -20.0, 86.0


def smooth_outline(pts, scale=(1.0, 1.0), about=EYE_CENTRE, n=6):
    """Chaikin-smoothed closed outline, optionally scaled about a point."""
    p = np.asarray(pts, np.float64)
    p = np.stack([about[0] + (p[:, 0] - about[0]) * scale[0],
                  about[1] + (p[:, 1] - about[1]) * scale[1]], 1)
    return p


def eye_masks(xx, yy):
    outline = polygon_mask((H, W), EYE_OUTLINE, ss=4)
    big = smooth_outline(EYE_OUTLINE, (1.04, 1.06))
    enlarged = polygon_mask((H, W), [tuple(q) for q in big], ss=4)
    return outline, enlarged


def rainbow_polar(xx, yy):
    r = np.hypot(xx - RB_CX, yy - RB_CY)
    phi = np.degrees(np.arctan2(xx - RB_CX, RB_CY - yy))
    return r, phi


def rainbow_alpha(xx, yy, aa=0.6, fade=3.0):
    """The rainbow's shape: the band between the two radii, ending in short
    fades at both ends.  Shared by the painting and the click mask."""
    r, phi = rainbow_polar(xx, yy)
    band = np.clip((r - RB_RIN) / aa + 0.5, 0, 1) * np.clip((RB_ROUT - r) / aa + 0.5, 0, 1)
    ends = smoothstep(RB_LEFT, RB_LEFT + fade, phi) * smoothstep(RB_RIGHT, RB_RIGHT - fade, phi)
    return (band * ends).astype(F32)


def rainbow_mask_alpha(xx, yy, aa=0.6):
    """The click mask and glow: the rainbow where it is seen, that is less the
    cloud bank painted over its left foot."""
    alpha = rainbow_alpha(xx, yy, aa=aa)
    x0, y0, x1, y1 = LEFT_CLOUD_BOX
    alpha[y0:y1, x0:x1] *= 1.0 - left_cloud_cover(xx[y0:y1, x0:x1], yy[y0:y1, x0:x1])
    return alpha


def hills():
    """Hill lines (y for each x): far, middle, the knoll under the rainbow
    knob, and the near slope."""
    x = np.arange(W, dtype=np.float64) + 0.5
    far = 688 + 22 * np.sin(x / 230 + 0.8) + 12 * np.sin(x / 97 + 2.0) - 0.03 * (x - 700)
    mid = 782 + 30 * np.sin(x / 310 + 2.4) + 9 * np.sin(x / 70 + 0.3)
    knoll = 694 + 0.00125 * (x - 1405) ** 2 + 5 * np.sin(x / 41)
    knoll = np.where(x > 1060, knoll, 2000)
    near = 905 + 26 * np.sin(x / 260 + 4.1) + 8 * np.sin(x / 55 + 1.1)
    return far, mid, knoll, near


def crest_pencil(img, line, seed, tooth, strength, x0=0, x1=W):
    """A broken, slightly doubled pencil contour along a hill crest."""
    xs = np.arange(x0, x1 + 8, 8, dtype=np.float64)
    ys = np.interp(xs, np.arange(W) + 0.5, line)
    pts = np.stack([xs, ys], 1)
    # break the line where the hand lifted
    gate = noise1d(xs / 90.0, seed) > 0.3
    run = []
    for i, p in enumerate(pts):
        if gate[i]:
            run.append(p)
        elif len(run) > 2:
            draw_pencil(img, run, 3.0, seed + i, colour=rgb((14, 40, 42)), strength=strength,
                        tooth=tooth, taper=True, wob=1.2)
            run = []
        else:
            run = []
    if len(run) > 2:
        draw_pencil(img, run, 3.0, seed + 999, colour=rgb((14, 40, 42)), strength=strength,
                    tooth=tooth, taper=True, wob=1.2)
    # a lighter second pass a little off the first
    draw_pencil(img, pts + [0, 2.5], 2.2, seed + 5000, colour=rgb((20, 50, 52)),
                strength=strength * 0.45, tooth=tooth, taper=False, wob=2.0)


def grass(img, line, seed, tooth, count, x0=0, x1=W, strength=0.5, colour=(16, 46, 48)):
    """Short pencil flicks of grass standing on a crest."""
    rng = np.random.default_rng(seed)
    for i in range(count):
        x = rng.uniform(x0, x1)
        y = float(np.interp(x, np.arange(W) + 0.5, line)) + rng.uniform(1, 6)
        n = rng.integers(2, 5)
        for j in range(n):
            lean = rng.uniform(-0.6, 0.6)
            ln = rng.uniform(7, 16)
            bx = x + rng.uniform(-4, 4)
            pts = [(bx + lean * ln * t + 2 * lean * t * t, y - ln * t) for t in np.linspace(0, 1, 4)]
            draw_pencil(img, pts, 2.2, seed * 7 + i * 5 + j, colour=rgb(colour),
                        strength=strength * rng.uniform(0.6, 1.0), tooth=tooth, taper=True)


def bush(img, xx, yy, tooth, cx, cy, r, seed):
    """A small shrub: three overlapping puffs, lit from the upper left,
    with a scalloped pencil outline."""
    x0, y0, x1, y1 = int(cx - r * 2.4), int(cy - r * 2), int(cx + r * 2.4), int(cy + r * 1.6)
    sx, sy = xx[y0:y1, x0:x1], yy[y0:y1, x0:x1]
    sub_img = img[y0:y1, x0:x1]
    rng = np.random.default_rng(seed)
    puffs = [(-0.62 * r, 0.25 * r, 0.62 * r), (0.0, -0.15 * r, 0.8 * r), (0.6 * r, 0.2 * r, 0.6 * r)]
    m = np.zeros(sx.shape, F32)
    lit = np.zeros(sx.shape, F32)
    for px, py, pr in puffs:
        pr *= rng.uniform(0.9, 1.1)
        d = np.hypot(sx - cx - px, sy - cy - py)
        c = cover(d - pr, 1.2)
        m = np.maximum(m, c)
        lit = np.maximum(lit, c * np.exp(-((sx - cx - px + pr * 0.35) ** 2 + (sy - cy - py + pr * 0.45) ** 2) / (pr * pr * 0.35)))
    m *= smoothstep(cy + r * 0.75, cy + r * 0.5, sy)
    shadow = np.exp(-(((sx - cx - 4) / (r * 1.6)) ** 2 + ((sy - cy - r * 0.6) / (r * 0.35)) ** 2))
    darken(sub_img, rgb((8, 34, 36)), shadow * 0.45)
    over(sub_img, rgb((28, 96, 86)), m * 0.92)
    lighten(sub_img, rgb((110, 190, 166)), lit * m * 0.45)
    hat = hatch_field(sx, sy, np.radians(-45), 4.0, 1.3, seed + 3, breaks=0.4, length=20)
    darken(sub_img, rgb((6, 30, 30)), hat * m * (1 - lit) * 0.45 * tooth[y0:y1, x0:x1])
    edge = np.clip(m - ndimage.gaussian_filter(m, 1.2), 0, 1) * 2.5
    darken(sub_img, rgb((8, 30, 32)), np.clip(edge, 0, 1) * 0.6 * (0.5 + tooth[y0:y1, x0:x1]))


def paint_background(img, xx, yy, tooth):
    """Sky and ground washes on teal paper."""
    sky_top, sky_mid, base, ground, deep = (rgb((124, 206, 190)), rgb((84, 184, 166)),
                                            rgb(0x379F8C), rgb((34, 116, 108)), rgb((17, 62, 63)))
    t = yy / H
    stops = [(0.0, sky_top), (0.38, sky_mid), (0.66, base), (0.82, ground), (1.0, deep)]
    for (t0, c0), (t1, c1) in zip(stops[:-1], stops[1:]):
        m = (t >= t0) & (t <= t1)
        k = ((t - t0) / (t1 - t0))[..., None]
        img[m] = (c0 * (1 - k) + c1 * k)[m]

    # broad watercolour mottling of the sky wash, with a few dried blooms
    mott = fbm((H, W), 11, sigmas=(120, 40, 14), weights=(1.0, 0.55, 0.3))
    img *= (1.0 + 0.045 * mott)[..., None]
    bloom = smooth_noise((H, W), 45, 12)
    ring = np.exp(-((bloom - 1.2) / 0.25) ** 2) * smoothstep(1.2, 1.0, bloom) * (yy < 650)
    darken(img, rgb((70, 150, 140)), ring * 0.12)

    # a pale glow behind the eye, like light through thin paper
    gx, gy = EYE_CENTRE
    d = np.hypot((xx - gx) / 330.0, (yy - gy) / 230.0)
    lighten(img, rgb((190, 240, 226)), 0.42 * np.exp(-d * d * 1.6))

    # the sky brightens under the rainbow's arch
    r, phi = rainbow_polar(xx, yy)
    inside = np.clip(1 - r / RB_RIN, 0, 1)
    lighten(img, rgb((170, 232, 214)), 0.18 * smoothstep(0.0, 0.5, inside) * (yy < 700))

    # light graphite hatching gathers in the upper corners of the sheet
    corner = np.clip(1 - np.hypot(xx / 520.0, yy / 360.0), 0, 1) + np.clip(1 - np.hypot((W - xx) / 420.0, yy / 300.0), 0, 1)
    hat = hatch_field(xx, yy, np.radians(-38), 8.0, 2.0, 13, breaks=0.45, length=60)
    darken(img, rgb((30, 80, 80)), hat * np.clip(corner * 1.5, 0, 1) * 0.32 * (0.4 + tooth))

    far, mid, knoll, near = hills()
    layers = [(far, (44, 134, 122), 0.88, 21, -28), (mid, (31, 108, 102), 0.9, 22, -19),
              (knoll, (22, 78, 78), 0.95, 24, -35), (near, (20, 76, 75), 0.93, 23, -10)]
    for k, (line, col, a, seed, hang) in enumerate(layers):
        m = smoothstep(-1.2, 1.2, yy - line[None, :].astype(F32))
        wa = wash_alpha(m, seed, edge=0.6, granulation=0.5, blur=1.0)
        depth = np.clip((yy - line[None, :]) / 160.0, 0, 1)
        shade = (rgb(col) * (1.0 - 0.22 * depth)[..., None]).astype(F32)
        over(img, shade, wa * a)
        # soft light rim along the crest, graphite shading below it
        crest = np.exp(-((yy - line[None, :] - 4) / 6.0) ** 2)
        lighten(img, rgb((150, 210, 196)), crest * 0.16)
        below = np.clip((yy - line[None, :]) / 50.0, 0, 1) * np.exp(-(yy - line[None, :]) / 110.0)
        hat = hatch_field(xx, yy, np.radians(hang), 7.0, 2.2, 40 + k, breaks=0.45)
        darken(img, rgb((16, 36, 40)), hat * below * 0.5 * (0.4 + 0.9 * tooth) * m)
        valid = line < H
        xs = np.where(valid)[0]
        crest_pencil(img, line, 60 + 11 * k, tooth, 0.45, x0=int(xs[0]), x1=int(xs[-1]))

    # the sheet darkens a little towards its edges
    vig = np.hypot((xx - W * 0.5) / (W * 0.62), (yy - H * 0.45) / (H * 0.75))
    darken(img, rgb((20, 60, 64)), smoothstep(0.75, 1.25, vig) * 0.35)

    # grass and a few bushes on the crests
    grass(img, far, 81, tooth, 70, 0, 1060, 0.45)
    grass(img, mid, 82, tooth, 55, 0, 1060, 0.45)
    grass(img, knoll, 83, tooth, 28, 1100, W, 0.4)
    grass(img, near, 84, tooth, 80, 0, W, 0.4)
    for bx, seed in ((70, 91), (118, 92), (790, 93), (842, 94), (1000, 95)):
        by = float(np.interp(bx, np.arange(W) + 0.5, far)) + 2
        bush(img, xx, yy, tooth, bx, by - 14, 22 if seed % 2 else 16, seed)


def paint_clouds(img, xx, yy, tooth):
    clouds = [  # centre x, y, radius x, y, seed
        (1410, 128, 100, 38, 3), (1180, 70, 64, 24, 4),
        (120, 420, 80, 26, 5), (1010, 460, 60, 18, 6),
    ]
    for cx, cy, rx, ry, seed in clouds:
        box = (int(cx - rx * 1.8), int(cy - ry * 2.2), int(cx + rx * 1.8), int(cy + ry * 2.0))
        x0, y0, x1, y1 = max(0, box[0]), max(0, box[1]), min(W, box[2]), min(H, box[3])
        sx, sy = xx[y0:y1, x0:x1], yy[y0:y1, x0:x1]
        # a cloud is a few overlapping puffs with a flatter base
        rng = np.random.default_rng(seed + 500)
        m = np.zeros(sx.shape, F32)
        for i in range(7):
            px = cx + (i - 3) / 3.0 * rx * 0.8 + rng.uniform(-8, 8)
            py = cy - ry * 0.35 * np.cos((i - 3) / 3.0 * 1.3) + rng.uniform(-5, 5)
            pr = ry * (0.75 + 0.35 * np.cos((i - 3) / 3.0 * 1.2)) * rng.uniform(0.9, 1.15)
            m = np.maximum(m, cover(np.hypot(sx - px, (sy - py) * 1.05) - pr, 2.0))
        m *= smoothstep(cy + ry * 0.95, cy + ry * 0.55, sy)
        wa = wash_alpha(m, seed + 900, edge=0.25, granulation=0.3, blur=2.0)
        sub_img = img[y0:y1, x0:x1]
        over(sub_img, rgb((244, 240, 226)), wa * 0.82)
        # a touch of shade on the underside
        shade = wa * smoothstep(cy - ry * 0.2, cy + ry * 0.8, sy)
        darken(sub_img, rgb((180, 200, 200)), shade * 0.35)
        # broken pencil contour on the upper edge
        edge = np.clip(m - ndimage.gaussian_filter(m, 1.6), 0, 1) * 3.0
        darken(sub_img, rgb((70, 90, 95)), np.clip(edge, 0, 1) * 0.35 * tooth[y0:y1, x0:x1]
               * smoothstep(cy + ry * 0.3, cy - ry * 0.2, sy))


def paint_rainbow(img, xx, yy, tooth):
    """Seven soft watercolour stripes, outer red to inner violet."""
    r, phi = rainbow_polar(xx, yy)
    alpha = rainbow_alpha(xx, yy)
    stripes = [(232, 86, 74), (244, 146, 66), (246, 210, 96), (132, 204, 112),
               (70, 170, 204), (82, 112, 196), (150, 104, 190)]
    u = np.clip((RB_ROUT - r) / (RB_ROUT - RB_RIN), 0, 1) * len(stripes)
    col = np.zeros(img.shape, F32)
    idx = np.clip(u, 0, len(stripes) - 1e-3)
    k0 = np.floor(idx - 0.5).astype(np.int32)
    f = (idx - 0.5 - k0).astype(F32)
    cols = np.array([rgb(c) for c in stripes])
    a0 = cols[np.clip(k0, 0, 6)]
    a1 = cols[np.clip(k0 + 1, 0, 6)]
    # the colours meet in narrow soft seams, as wet washes do
    blend = smoothstep(0.35, 0.65, f)[..., None]
    col[:] = a0 * (1 - blend) + a1 * blend
    # the paint thins towards the left end where the cloud swallows it
    thin = 0.55 + 0.45 * smoothstep(RB_LEFT, RB_LEFT + 26, phi)
    gran = smooth_noise((H, W), 1.3, 77) * 0.05 + smooth_noise((H, W), 14, 78) * 0.06
    a = alpha * np.clip(0.86 * thin + gran, 0, 1)
    over(img, col, a)
    # stripe seams in light pencil, and a pencil line on both edges
    seam = np.abs(((RB_ROUT - r) / (RB_ROUT - RB_RIN) * 7.0) % 1.0 - 0.5)
    darken(img, rgb((90, 80, 90)), alpha * smoothstep(0.47, 0.5, seam) * 0.12 * tooth)
    hat = hatch_field(xx, yy, np.radians(62), 6.0, 1.8, 91, breaks=0.5, length=40)
    darken(img, rgb((120, 100, 110)), hat * alpha * 0.16 * tooth)
    for rad, seed in ((RB_ROUT - 1.5, 93), (RB_RIN + 1.5, 94)):
        pts = ring_arc_pts(RB_CX, RB_CY, rad, np.radians(RB_LEFT + 8), np.radians(RB_RIGHT - 1))
        draw_pencil(img, pts, 2.8, seed, colour=rgb((60, 70, 80)), strength=0.42,
                    tooth=tooth, wob=1.2)
    # highlights: thin light streaks along the band
    streak = np.exp(-((r - (RB_ROUT - 22)) / 3.0) ** 2) * (0.5 + 0.5 * noise1d(phi / 3.0, 95))
    lighten(img, rgb((255, 250, 235)), streak * alpha * 0.25)


def paint_knob_socket(img, xx, yy, tooth):
    """Soft shadow, a pencil-ringed socket and tick dots where the
    rainbow-amount knob sits on its knoll."""
    cx, cy = KNOB_SOCKET
    rb = KNOB_BODY_R
    d = np.hypot(xx - cx - 3, yy - cy - 6)
    darken(img, rgb((6, 26, 30)), 0.6 * smoothstep(rb + 22, rb - 4, d))
    d0 = np.hypot(xx - cx, yy - cy)
    ring = np.exp(-((d0 - rb - 8) / 2.0) ** 2)
    darken(img, rgb((8, 26, 30)), ring * 0.6 * (0.5 + tooth))
    lighten(img, rgb((150, 210, 200)), np.exp(-((d0 - rb - 11) / 1.8) ** 2) * 0.3
            * smoothstep(-0.2, 0.6, (yy - cy) / 80.0))
    # tick dots on the left half of the sweep; the caption covers the right
    for k in range(6):
        a = np.radians(216.0 + k * 28.8)
        tx, ty = cx + (rb + 22) * np.sin(a), cy - (rb + 22) * np.cos(a)
        dd = np.hypot(xx - tx, yy - ty)
        lighten(img, rgb((200, 236, 222)), cover(dd - (3.4 if k == 0 else 2.4), 1.0) * 0.6)


def paint_knob_value_slot(img, xx, yy):
    """The pressed slot behind the rainbow-amount value, as on the plate."""
    bx, by, bw, bh = KNOB_VALUE_BOX
    x0, y0, x1, y1 = (bx + 4) / ART_SCALE, (by + 1) / ART_SCALE, (bx + bw - 4) / ART_SCALE, (by + bh - 1) / ART_SCALE
    pad = 12
    box = (slice(int(y0) - pad, int(np.ceil(y1)) + pad), slice(int(x0) - pad, int(np.ceil(x1)) + pad))
    value_slot(img[box], xx[box], yy[box], x0, y0, x1, y1, unit=1.0 / ART_SCALE)


def paint_readout(img, xx, yy, tooth):
    """A dark ink slate for the mono-compatibility words."""
    x0, y0, x1, y1 = READOUT
    rng = np.random.default_rng(404)
    pts = []
    # hand-cut rounded rectangle
    corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    rad = 26
    for i, (cx, cy) in enumerate(corners):
        sx = 1 if i in (0, 3) else -1
        sy = 1 if i in (0, 1) else -1
        ccx, ccy = cx + sx * rad, cy + sy * rad
        start = [np.pi, 1.5 * np.pi, 0.0, 0.5 * np.pi][i]
        for a in np.linspace(start, start + 0.5 * np.pi, 8):
            pts.append((ccx + rad * np.cos(a) + rng.uniform(-1.5, 1.5),
                        ccy + rad * np.sin(a) + rng.uniform(-1.5, 1.5)))
    m = polygon_mask((H, W), pts)
    shadow = ndimage.shift(ndimage.gaussian_filter(m, 7), (6, 4), order=1)
    darken(img, rgb((5, 20, 24)), shadow * 0.5)
    wa = wash_alpha(m, 405, edge=0.4, granulation=0.35, blur=0.8)
    over(img, rgb((15, 44, 50)), wa * 0.93)
    # a cool sheen at the top, hatching in the lower part
    sheen = m * smoothstep(y0 + 60, y0, yy) * 0.1
    lighten(img, rgb((80, 140, 140)), sheen)
    hat = hatch_field(xx, yy, np.radians(35), 6.5, 1.8, 406, breaks=0.5)
    darken(img, rgb((0, 10, 14)), hat * m * 0.35 * tooth)
    # double pencil frame in pale graphite
    outline = pts + [pts[0]]
    draw_pencil(img, outline, 3.0, 407, colour=rgb((8, 24, 28)), strength=0.6,
                tooth=tooth, taper=False, wob=1.0)
    inner = [(x0 + 10 + (px - x0) * (1 - 20 / (x1 - x0)), y0 + 10 + (py - y0) * (1 - 20 / (y1 - y0)))
             for px, py in outline]
    cov_img = np.zeros((H, W, 3), F32) + 1.0
    draw_pencil(cov_img, inner, 2.2, 408, colour=(0.0, 0.0, 0.0), strength=1.0, taper=False, wob=1.2)
    lighten(img, rgb((110, 170, 160)), (1 - cov_img[..., 0]) * 0.35 * (0.4 + tooth))
    # the recess for the status disc
    dx, dy = READOUT_DISC
    d = np.hypot(xx - dx, yy - dy)
    darken(img, rgb((4, 14, 18)), smoothstep(40, 30, d) * 0.6)
    lighten(img, rgb((120, 180, 172)), np.exp(-((d - 38) / 1.8) ** 2) * 0.35
            * smoothstep(-0.3, 0.7, (yy - dy) / 40.0))


def paint_lamp_plaques(img, xx, yy, tooth):
    """Two pencil-drawn plaques, four glass lamps in each."""
    for group in (LAMPS[:4], LAMPS[4:]):
        (ax, ay), (bx, by) = group[0], group[-1]
        dx, dy = bx - ax, by - ay
        ln = np.hypot(dx, dy)
        ux, uy = dx / ln, dy / ln
        ext = 34
        p0 = (ax - ux * ext, ay - uy * ext)
        p1 = (bx + ux * ext, by + uy * ext)
        d, _ = polyline_distance(xx, yy, [p0, p1])
        half = 31.0
        m = cover(d - half, 1.5)
        sh, _ = polyline_distance(xx - 5, yy - 8, [p0, p1])
        darken(img, rgb((6, 26, 30)), smoothstep(half + 14, half - 6, sh) * 0.5)
        wa = wash_alpha(m, 300 + int(ax), edge=0.5, granulation=0.4, blur=0.8)
        over(img, rgb((23, 66, 70)), wa * 0.95)
        # rounded top light, bottom shade
        side = (-(xx - ax) * uy + (yy - ay) * ux) / half   # -1 top .. +1 bottom
        lighten(img, rgb((90, 160, 150)), m * smoothstep(-0.2, -1.0, side) * 0.22)
        darken(img, rgb((5, 20, 24)), m * smoothstep(0.2, 1.0, side) * 0.35)
        hat = hatch_field(xx, yy, np.radians(-40), 6.0, 1.7, 310 + int(ax), breaks=0.5)
        darken(img, rgb((4, 16, 20)), hat * m * smoothstep(-0.2, 1.0, side) * 0.4 * tooth)
        # pencil outline
        pts = []
        for a in np.linspace(-0.5 * np.pi, 0.5 * np.pi, 16):
            pts.append((p1[0] + half * (np.cos(a) * ux - np.sin(a) * uy),
                        p1[1] + half * (np.cos(a) * uy + np.sin(a) * ux)))
        for a in np.linspace(0.5 * np.pi, 1.5 * np.pi, 16):
            pts.append((p0[0] + half * (np.cos(a) * ux - np.sin(a) * uy),
                        p0[1] + half * (np.cos(a) * uy + np.sin(a) * ux)))
        pts.append(pts[0])
        draw_pencil(img, pts, 3.0, 320 + int(ax), colour=rgb((6, 20, 24)), strength=0.65,
                    tooth=tooth, taper=False, wob=1.0)
        # little rivets at the ends
        for (rx, ry) in (p0, p1):
            rr = np.hypot(xx - rx, yy - ry)
            over(img, rgb((200, 190, 160)), cover(rr - 5.0, 1.2) * 0.9)
            darken(img, rgb((60, 50, 40)), cover(rr - 5.0, 1.2) * smoothstep(-3, 4, yy - ry) * 0.6)


def paint_lamps(img, xx, yy, tooth):
    for k, (cx, cy) in enumerate(LAMPS):
        lime = k in LAMP_LIME
        box = (cx - 30, cy - 30, cx + 30, cy + 30)
        sx, sy = xx[cy - 30:cy + 30, cx - 30:cx + 30], yy[cy - 30:cy + 30, cx - 30:cx + 30]
        sub_img = img[cy - 30:cy + 30, cx - 30:cx + 30]
        st = tooth[cy - 30:cy + 30, cx - 30:cx + 30]
        d = np.hypot(sx - cx, (sy - cy) * 28.0 / 30.0)
        # bezel: a cream metal ring, lit from the top left
        ring = cover(d - 19.5, 1.0) * (1 - cover(d - 14.0, 1.0))
        ang = np.arctan2(sy - cy, sx - cx)
        light = 0.5 - 0.5 * np.sin(ang + np.pi * 0.25)
        bez = rgb((222, 210, 178)) * (0.62 + 0.45 * light)[..., None]
        over(sub_img, bez, ring)
        darken(sub_img, rgb((30, 30, 30)), np.exp(-((d - 19.6) / 1.0) ** 2) * 0.8 * (0.5 + st))
        darken(sub_img, rgb((40, 36, 30)), np.exp(-((d - 14.2) / 0.9) ** 2) * 0.75)
        # the glass: deep tinted lens with a bright core
        glass = cover(d - 14.2, 1.0)
        core = rgb((255, 120, 70)) if not lime else rgb((196, 240, 96))
        deep = rgb((96, 24, 18)) if not lime else rgb((44, 78, 16))
        t = np.clip(d / 14.0, 0, 1)[..., None]
        lens = core * (1 - t) ** 1.5 + deep * (1 - (1 - t) ** 1.5)
        over(sub_img, lens, glass)
        # a cool reflection on the lower right and a faceted rim inside
        refl = glass * np.exp(-(((sx - cx - 6) / 5.0) ** 2 + ((sy - cy - 7) / 3.0) ** 2))
        lighten(sub_img, rgb((140, 200, 200)), refl * 0.45)
        facet = glass * np.exp(-((d - 11.5) / 1.2) ** 2) * 0.25
        lighten(sub_img, rgb((255, 230, 200)), facet * light)


def paint_dial(img, xx, yy, tooth):
    """The macro dial: bezel, dark face, cream ticks along the 288 degree
    sweep and a domed cap that the pointer is drawn on."""
    cx, cy = DIAL
    d = np.hypot(xx - cx, yy - cy)
    ang = np.arctan2(xx - cx, cy - yy)               # clockwise from up
    # drop shadow
    ds = np.hypot(xx - cx - 6, yy - cy - 10)
    darken(img, rgb((5, 22, 26)), smoothstep(90, 66, ds) * 0.6)
    # bezel
    bez = cover(d - 76.0, 1.2)
    light = 0.5 + 0.5 * np.cos(ang + np.pi * 0.25)    # bright at top left
    over(img, rgb((214, 204, 176)) * (0.6 + 0.5 * light)[..., None], bez)
    knurl = 0.5 + 0.5 * np.cos(ang * 90.0)
    darken(img, rgb((90, 80, 60)), bez * (1 - cover(d - 69.0, 1.0)) * knurl * 0.35 * (0.5 + tooth))
    # face
    face = cover(d - 66.0, 1.0)
    fcol = rgb((26, 64, 68)) * (0.8 + 0.3 * (1 - d / 66.0))[..., None]
    over(img, fcol, face)
    hat = hatch_field(xx, yy, np.radians(-35), 5.0, 1.6, 501, breaks=0.4)
    darken(img, rgb((4, 18, 22)), hat * face * 0.45 * tooth * smoothstep(-0.3, 1.0, -np.cos(ang + np.pi * 0.25)))
    # ticks: eleven along the sweep, longer at the ends and the middle
    for i in range(11):
        a = np.radians(216.0 + i * 28.8)
        major = i in (0, 5, 10)
        r0, r1 = (47.0, 63.0) if major else (52.0, 62.0)
        pts = [(cx + r0 * np.sin(a), cy - r0 * np.cos(a)), (cx + r1 * np.sin(a), cy - r1 * np.cos(a))]
        tmp = np.ones((H, W, 3), F32)
        draw_pencil(tmp, pts, 4.2 if major else 3.0, 510 + i, colour=(0, 0, 0), strength=1.0, taper=False)
        over(img, rgb((238, 230, 206)), (1 - tmp[..., 0]) * 0.95)
    # cap
    cap = cover(d - 44.0, 1.0)
    ccol = rgb((18, 40, 46)) * (0.75 + 0.45 * np.clip(1 - np.hypot(xx - cx + 14, yy - cy + 16) / 60.0, 0, 1))[..., None]
    darken(img, rgb((0, 10, 12)), smoothstep(52, 44, np.hypot(xx - cx - 3, yy - cy - 5)) * 0.5)
    over(img, ccol, cap)
    darken(img, rgb((5, 12, 14)), np.exp(-((d - 44.0) / 1.3) ** 2) * 0.8)
    lighten(img, rgb((120, 180, 175)), np.exp(-((d - 42.0) / 1.4) ** 2) * 0.35 * light)
    # pencil contours
    for rad, s, wdt in ((76.0, 520, 3.2), (66.0, 521, 2.6)):
        draw_pencil(img, ring_arc_pts(cx, cy, rad, 0, 2 * np.pi), wdt, s,
                    colour=rgb((20, 24, 24)), strength=0.7, tooth=tooth, taper=False, wob=0.6)


def paint_label_plate(img, xx, yy, tooth, font_path):
    """The paper tag under the dial that names the macro."""
    cx, cy = DIAL[0], 906.0
    wdt, hgt = 196.0, 44.0
    rot = np.radians(-1.2)
    c, s = np.cos(rot), np.sin(rot)
    corners = []
    rng = np.random.default_rng(611)
    for px, py in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        x = px * wdt / 2 + rng.uniform(-1.5, 1.5)
        y = py * hgt / 2 + rng.uniform(-1.0, 1.0)
        corners.append((cx + x * c - y * s, cy + x * s + y * c))
    m = polygon_mask((H, W), corners)
    shadow = ndimage.shift(ndimage.gaussian_filter(m, 4.0), (5, 3), order=1)
    darken(img, rgb((5, 22, 26)), shadow * 0.55)
    wa = wash_alpha(m, 612, edge=0.25, granulation=0.3, blur=0.6)
    over(img, rgb((236, 226, 200)), wa)
    darken(img, rgb((190, 176, 150)), m * smoothstep(cy - 14, cy + 24, yy) * 0.35)
    hat = hatch_field(xx, yy, np.radians(-40), 5.0, 1.4, 614, breaks=0.5, length=30)
    darken(img, rgb((150, 140, 120)), hat * m * 0.18 * tooth)
    draw_pencil(img, corners + [corners[0]], 2.6, 613, colour=rgb((60, 55, 50)), strength=0.65,
                tooth=tooth, taper=False, wob=0.6)
    # two pins
    for k in (-1, 1):
        px, py = cx + k * (wdt / 2 - 11), cy + k * (wdt / 2 - 11) * s
        d = np.hypot(xx - px, yy - py)
        darken(img, rgb((60, 50, 40)), smoothstep(6, 3, np.hypot(xx - px - 1.5, yy - py - 2)) * 0.5)
        over(img, rgb((150, 120, 80)), cover(d - 3.8, 1.0))
        lighten(img, rgb((255, 250, 230)), cover(np.hypot(xx - px + 1, yy - py + 1) - 1.4, 1.0) * 0.8)
    font = load_font(font_path, 30) if font_path else None
    if font is not None:
        tm = text_mask((H, W), "BRENMOR", font, (cx, cy + 2), anchor="mm", angle=1.2, spacing=4)
        darken(img, rgb((34, 38, 44)), tm * (0.65 + 0.4 * tooth))


def paint_title(img, xx, yy, tooth, font_path):
    """Product name and tagline in the upper left."""
    big = load_font(font_path, 132) if font_path else None
    small = load_font(font_path, 37) if font_path else None
    if big is None or small is None:
        return False
    name = text_mask((H, W), "Skellvane", big, (58, 166), anchor="ls", angle=2.0)
    tag = text_mask((H, W), "Analog soundstage expansion", small, (74, 224), anchor="ls", angle=2.0)
    # soft shadow, then cream letters with a graphite edge and a little
    # pencil shading along their lower side
    sh = ndimage.shift(ndimage.gaussian_filter(name, 2.5), (4, 3), order=1)
    darken(img, rgb((10, 40, 44)), sh * 0.55)
    over(img, rgb((246, 239, 218)), name * (0.9 + 0.1 * tooth))
    lower_side = np.clip(name - ndimage.shift(name, (-3, -1), order=1), 0, 1)
    darken(img, rgb((176, 170, 150)), lower_side * 0.5)
    edge = np.clip(name - ndimage.gaussian_filter(name, 1.0), 0, 1) * 2.2
    darken(img, rgb((50, 60, 60)), np.clip(edge, 0, 1) * 0.45 * (0.5 + tooth))
    # the tagline is written in dark pencil under the name
    over(img, rgb((18, 64, 68)), tag * (0.78 + 0.3 * tooth).clip(0, 1))
    return True


def paint_eye_surround(img, xx, yy, tooth):
    """Everything of the eye that both versions share: the lid halo, the
    crease above, the contour and the rays.  Painted after the eye's inside
    so the contour covers the seam between inside and outside."""
    cx, cy = EYE_CENTRE
    halo_pts = smooth_outline(EYE_OUTLINE, (1.16, 1.28))
    halo = polygon_mask((H, W), [tuple(p) for p in halo_pts])
    outline = polygon_mask((H, W), EYE_OUTLINE)
    ring = np.clip(halo - outline, 0, 1)
    ring = ndimage.gaussian_filter(ring, 2.0)
    over(img, rgb((206, 228, 212)), ring * 0.55)
    darken(img, rgb((120, 150, 145)), ring * smoothstep(cy - 60, cy + 80, yy) * 0.3)
    # lid crease above the eye
    crease = [(232, 412), (262, 372), (300, 336), (345, 313), (392, 303), (430, 300),
              (470, 305), (515, 316), (560, 334), (600, 356), (630, 378)]
    draw_pencil(img, crease, 3.6, 701, colour=rgb((40, 70, 72)), strength=0.6, tooth=tooth, wob=1.2)
    # rays / lashes fanning out from the upper lid
    up = np.asarray(EYE_UPPER, np.float64)
    seg = np.hypot(*(up[1:] - up[:-1]).T)
    cum = np.concatenate([[0], np.cumsum(seg)])
    n = 23
    for i in range(n):
        s = (i + 0.5) / n * cum[-1]
        x = np.interp(s, cum, up[:, 0])
        y = np.interp(s, cum, up[:, 1])
        dx, dy = x - cx, (y - cy) * 1.6
        ln = np.hypot(dx, dy)
        ux, uy = dx / ln, dy / ln
        centre = 1 - abs((i + 0.5) / n - 0.5) * 2
        length = 40 + 70 * centre ** 0.8 + 10 * (hash01(i, 7) - 0.5)
        start = 14 + 6 * centre
        p0 = (x + ux * start, y + uy * start)
        bend = 0.15 * (i / n - 0.5)
        pts = [(p0[0] + (ux - bend * uy) * length * t + ux * 0, p0[1] + (uy + bend * ux) * length * t)
               for t in np.linspace(0, 1, 8)]
        draw_pencil(img, pts, 3.4, 710 + i, colour=rgb((30, 60, 64)), strength=0.55, tooth=tooth)
    # lower rays, shorter and paler
    lo = np.asarray(EYE_LOWER, np.float64)
    seg = np.hypot(*(lo[1:] - lo[:-1]).T)
    cum = np.concatenate([[0], np.cumsum(seg)])
    for i in range(13):
        s = (i + 1.0) / 14 * cum[-1]
        x = np.interp(s, cum, lo[:, 0])
        y = np.interp(s, cum, lo[:, 1])
        dx, dy = x - cx, (y - cy) * 1.6
        ln = np.hypot(dx, dy)
        ux, uy = dx / ln, dy / ln
        centre = 1 - abs((i + 1.0) / 14 - 0.5) * 2
        length = 18 + 26 * centre
        p0 = (x + ux * 16, y + uy * 16)
        pts = [(p0[0] + ux * length * t, p0[1] + uy * length * t) for t in np.linspace(0, 1, 5)]
        draw_pencil(img, pts, 2.8, 740 + i, colour=rgb((30, 60, 64)), strength=0.35, tooth=tooth)
    # the contour itself: strong on the upper lid, softer below
    draw_pencil(img, catmull_rom(EYE_UPPER), 6.5, 760, colour=rgb((16, 30, 34)), strength=0.85,
                tooth=tooth, wob=0.6, grain=0.35)
    draw_pencil(img, catmull_rom(EYE_LOWER), 4.8, 761, colour=rgb((24, 44, 48)), strength=0.72,
                tooth=tooth, wob=0.6, grain=0.4)


def paint_open_eye(img, xx, yy, tooth, inside):
    """White, iris, pupil and the rainbow glint, clipped to the eye."""
    cx, cy = EYE_CENTRE
    eye = np.zeros(img.shape, F32)
    eye[:] = rgb((238, 234, 220))
    # the ball's curvature: darker towards the corners
    dd = np.hypot((xx - cx) / 240.0, (yy - cy) / 140.0)
    darken(eye, rgb((170, 190, 188)), smoothstep(0.4, 1.1, dd) * 0.6)
    # warm inner corner
    darken(eye, rgb((236, 196, 186)), np.exp(-(((xx - 215) / 28.0) ** 2 + ((yy - 450) / 16.0) ** 2)) * 0.9)
    ix, iy, ir = IRIS
    d = np.hypot(xx - ix, yy - iy)
    ang = np.arctan2(yy - iy, xx - ix)
    t = np.clip(d / ir, 0, 1)
    iris = np.zeros(img.shape, F32)
    c_in, c_mid, c_out = rgb((222, 178, 74)), rgb((58, 180, 168)), rgb((22, 98, 110))
    k1 = smoothstep(0.38, 0.62, t)[..., None]
    k2 = smoothstep(0.6, 1.0, t)[..., None]
    iris[:] = c_in * (1 - k1) + c_mid * k1
    iris[:] = iris * (1 - k2) + c_out * k2
    # radial fibres
    spokes = noise1d(ang * 60.0 / np.pi + 100, 801) * 0.6 + noise1d(ang * 150.0 / np.pi + 300, 802) * 0.4
    fib = (spokes - 0.5) * smoothstep(0.4, 0.55, t) * (1 - smoothstep(0.92, 1.0, t))
    iris *= (1.0 + 0.45 * fib)[..., None]
    # faint spectral sheen around the collarette
    hue = (ang / (2 * np.pi) + 0.5) * 6.0
    spectrum = np.stack([np.clip(np.abs(hue - 3) - 1, 0, 1), np.clip(2 - np.abs(hue - 2), 0, 1),
                     np.clip(2 - np.abs(hue - 4), 0, 1)], -1).astype(F32)
    collar = np.exp(-((t - 0.6) / 0.07) ** 2) * 0.22
    over(iris, spectrum * 0.6 + 0.4, collar)
    # dark limbal ring
    darken(iris, rgb((10, 36, 44)), smoothstep(0.86, 1.0, t) * 0.85)
    icov = cover(d - ir, 1.2)
    over(eye, iris, icov)
    # pupil
    pc = cover(d - PUPIL_R, 1.2)
    over(eye, rgb((10, 18, 24)), pc)
    # upper-lid shadow across the ball
    up = np.asarray(EYE_UPPER, np.float64)
    lid_y = np.interp(xx[0], up[:, 0], up[:, 1]).astype(F32)[None, :]
    shade = np.exp(-np.clip(yy - lid_y, 0, None) / 30.0)
    darken(eye, rgb((60, 90, 96)), shade * 0.55)
    hat = hatch_field(xx, yy, np.radians(-35), 5.0, 1.5, 805, breaks=0.5)
    darken(eye, rgb((40, 60, 66)), hat * shade * 0.35 * tooth)
    # glints: a soft white window and a tiny rainbow reflection
    g1 = np.exp(-(((xx - 396) / 15.0) ** 2 + ((yy - 392) / 11.0) ** 2))
    lighten(eye, rgb((255, 255, 250)), np.clip(g1 * 1.6, 0, 0.95))
    g2 = np.exp(-(((xx - 462) / 5.0) ** 2 + ((yy - 452) / 4.0) ** 2))
    lighten(eye, rgb((255, 255, 250)), g2 * 0.8)
    gd = np.hypot(xx - ix, yy - iy)
    gang = np.degrees(np.arctan2(xx - ix, iy - yy))
    arc = smoothstep(6, 14, gang) * smoothstep(64, 54, gang)
    band = np.clip((gd - 62.0) / 16.0, 0, 1)
    inband = (gd > 62) & (gd < 78)
    stripes = np.array([rgb(c) for c in ((255, 110, 100), (255, 190, 90), (255, 240, 130),
                                          (150, 235, 140), (110, 200, 255), (180, 140, 255))])
    sidx = np.clip((band * 6).astype(np.int32), 0, 5)
    rcol = stripes[sidx]
    lighten(eye, rcol, arc * inband * 0.7 * icov)
    # pencil circle round iris and pupil
    draw_pencil(eye, ring_arc_pts(ix, iy, ir, 0, 2 * np.pi), 3.0, 810, colour=rgb((10, 30, 36)),
                strength=0.6, tooth=tooth, taper=False, wob=0.7)
    m = inside[..., None]
    img[:] = img * (1 - m) + eye * m


# The editor opens the eye from the straight line between its corners.
EYE_BASELINE_SLOPE = 42.0 / 449.0
# How far a lash's centre line stays below that line: half its stroke and the
# anti-aliasing, so no lash pixel reaches it.
LASH_CLEARANCE = 3.5


def eye_baseline(x):
    return 452.0 - (np.asarray(x) - 202.0) * EYE_BASELINE_SLOPE


def paint_closed_eye(img, xx, yy, tooth, inside):
    """The shut lids: a domed upper lid shaded in pencil along its curve,
    lashes hanging from the seam and a warmer lower lid."""
    cx, cy = EYE_CENTRE
    lid = np.zeros(img.shape, F32)
    lid[:] = rgb((178, 214, 202))
    # the seam is the curve the editor strokes when the eye is shut
    tq = np.linspace(0, 1, 120)
    qx = (1 - tq) ** 2 * 202 + 2 * (1 - tq) * tq * 430 + tq ** 2 * 651
    qy = (1 - tq) ** 2 * 452 + 2 * (1 - tq) * tq * 480 + tq ** 2 * 410
    seam = np.interp(xx[0], qx, qy).astype(F32)[None, :]
    up = np.asarray(EYE_UPPER, np.float64)
    top = np.interp(xx[0], up[:, 0], up[:, 1]).astype(F32)[None, :]
    lo = np.asarray(EYE_LOWER[::-1], np.float64)
    bottom = np.interp(xx[0], lo[:, 0], lo[:, 1]).astype(F32)[None, :]
    v = np.clip((yy - top) / np.maximum(seam - top, 1.0), 0, 1.5)
    below = (yy > seam).astype(F32)
    above = 1.0 - below
    along = np.clip(np.abs(xx - cx) / 225.0, 0, 1)
    # the ball under the lid catches the light a little above its middle
    hl = np.exp(-((v - 0.42) / 0.26) ** 2) * (1 - along ** 2)
    lighten(lid, rgb((250, 246, 230)), hl * 0.62 * above)
    darken(lid, rgb((104, 146, 146)), smoothstep(0.62, 1.0, v) * 0.55 * above)
    darken(lid, rgb((130, 166, 164)), smoothstep(0.25, 0.0, v) * 0.35 * above)
    darken(lid, rgb((120, 160, 156)), smoothstep(0.55, 1.0, along) * 0.45)
    # pencil shading that follows the lid's curve
    k = v * 16.0
    curve_hatch = np.clip(1 - np.abs(k - np.floor(k) - 0.5) / 0.16, 0, 1)
    gate = smoothstep(0.35, 0.55, noise1d(xx / 37.0 + np.floor(k) * 3.1, 921))
    shade_zone = np.clip(smoothstep(0.6, 0.95, v) + smoothstep(0.55, 0.95, along) * 0.8, 0, 1)
    darken(lid, rgb((40, 70, 74)), curve_hatch * gate * shade_zone * above * 0.4 * (0.4 + tooth))
    # lower lid: warmer skin, a shadow under the lashes
    w = np.clip((yy - seam) / np.maximum(bottom - seam, 1.0), 0, 1)
    over(lid, rgb((214, 210, 190)), below * 0.75)
    darken(lid, rgb((128, 140, 130)), np.exp(-w / 0.22) * below * 0.55)
    darken(lid, rgb((150, 160, 150)), smoothstep(0.6, 1.0, w) * below * 0.3)
    lighten(lid, rgb((255, 246, 236)), np.exp(-((w - 0.6) / 0.2) ** 2) * (1 - along ** 2) * below * 0.3)
    # the seam in graphite
    pts = np.stack([qx, qy], 1)
    draw_pencil(lid, pts, 4.4, 902, colour=rgb((22, 36, 40)), strength=0.85, tooth=tooth,
                taper=True, grain=0.35)
    # lashes: thick at the root on the seam, curling outwards, longest in the
    # middle.  They lie on the lid between the seam and the straight line the
    # editor opens the eye from, so an opening hides each lash from its tip to
    # its root and never leaves a cut-off tip below the opening.
    rng = np.random.default_rng(930)
    n = 36
    for i in range(n):
        t = 0.05 + 0.9 * (i + rng.uniform(0.1, 0.9)) / n
        x = (1 - t) ** 2 * 202 + 2 * (1 - t) * t * 430 + t ** 2 * 651
        y = (1 - t) ** 2 * 452 + 2 * (1 - t) * t * 480 + t ** 2 * 410
        centre = 1 - abs(t - 0.5) * 2
        wanted = (8 + 22 * centre ** 0.8) * rng.uniform(0.8, 1.15)
        lean = (t - 0.5) * 1.2 + rng.uniform(-0.1, 0.1)
        curl = (t - 0.5) * 0.6
        s_ = np.linspace(0, 1, 8)

        def lash(length):
            return np.stack([x + length * (lean * s_ + curl * s_ * s_), y - length * (s_ - 0.3 * s_ * s_)], 1)

        def fits(length):
            p = lash(length)
            return bool(np.all(p[1:, 1] >= eye_baseline(p[1:, 0]) + LASH_CLEARANCE))
        lo, hi = 0.0, wanted
        if not fits(hi):
            for _ in range(24):
                mid = 0.5 * (lo + hi)
                lo, hi = (mid, hi) if fits(mid) else (lo, mid)
            hi = lo
        if hi < 3.0:
            continue        # no room left near the corners
        draw_pencil(lid, lash(hi), 3.4, 910 + i, colour=rgb((18, 30, 34)), strength=0.85,
                    tooth=tooth, taper="tip", grain=0.3)
    m = inside[..., None]
    img[:] = img * (1 - m) + lid * m


def paint_scene(font_path):
    """Returns (flash, eyeknob, grain, rainbow-alpha function, shown mask,
    lettered?) where flash and eyeknob are HxWx3 float paintings without
    paper grain, grain the paper's fine grain field and shown the part of
    the eye-knob picture that the editor ever shows."""
    xx, yy = grid(H, W)
    tooth = paper_tooth((H, W), 4242)
    img = np.zeros((H, W, 3), F32)
    paint_background(img, xx, yy, tooth)
    paint_clouds(img, xx, yy, tooth)
    paint_sky_details(img, xx, yy, tooth)
    paint_rainbow(img, xx, yy, tooth)
    # clouds that swallow the rainbow's left end
    paint_left_cloud(img, xx, yy, tooth)
    paint_knob_socket(img, xx, yy, tooth)
    paint_knob_value_slot(img, xx, yy)
    paint_readout(img, xx, yy, tooth)
    paint_lamp_plaques(img, xx, yy, tooth)
    paint_lamps(img, xx, yy, tooth)
    paint_dial(img, xx, yy, tooth)
    paint_label_plate(img, xx, yy, tooth, font_path)
    lettered = paint_title(img, xx, yy, tooth, font_path)

    outline, enlarged = eye_masks(xx, yy)
    # the two versions differ only inside the outline itself; its contour,
    # drawn over both afterwards, hides the seam
    inside = outline
    flash = img.copy()
    paint_open_eye(flash, xx, yy, tooth, inside)
    paint_eye_surround(flash, xx, yy, tooth)
    eyeknob = img
    paint_closed_eye(eyeknob, xx, yy, tooth, inside)
    paint_eye_surround(eyeknob, xx, yy, tooth)

    # paper grain: the fine texture of the whole sheet, strongest in the
    # light parts, fading out over the last rows (the editor stretches the
    # bottom row over the lower band, which must not streak)
    g = (tooth - 0.5) * 2.0
    speck = smooth_noise((H, W), 0.6, 4343)
    grain = (0.7 * g + 0.5 * speck)[..., None] + 0.25 * white((H, W, 3), 4344)
    fade = smoothstep(H - 1.0, H - 24.0, yy)[..., None]
    grain = (grain * fade).astype(F32)

    x0, y0, x1, y1 = PLATE_STRIP
    shown = enlarged.copy()
    shown[y0:y1, x0:x1] = 1.0
    shown = ndimage.maximum_filter(shown, size=41)
    shown = ndimage.gaussian_filter(shown, 8.0)
    return flash, eyeknob, grain, shown.astype(F32), lettered


def paint_sky_details(img, xx, yy, tooth):
    """A few birds and sparkles of light around the rainbow."""
    for bx, by, sz, seed in ((1300, 236, 14, 1), (1336, 258, 10, 2), (1270, 270, 8, 3),
                             (1020, 150, 9, 4)):
        for side in (-1, 1):
            t = np.linspace(0, 1, 6)
            pts = [(bx + side * sz * u, by - sz * 0.55 * np.sin(u * np.pi * 0.9) + sz * 0.1 * u) for u in t]
            draw_pencil(img, pts, 2.6, 1500 + seed * 2 + (side > 0), colour=rgb((20, 50, 54)),
                        strength=0.6, tooth=tooth, taper=True)
    for sx, sy, sz in ((985, 96, 10), (1296, 150, 13), (1480, 410, 9), (812, 372, 8),
                       (1130, 300, 7), (1508, 250, 6)):
        x0, y0, x1, y1 = int(sx - sz * 3), int(sy - sz * 3), int(sx + sz * 3), int(sy + sz * 3)
        dx, dy = np.abs(xx[y0:y1, x0:x1] - sx), np.abs(yy[y0:y1, x0:x1] - sy)
        star = np.exp(-dx / (sz * 0.12) - dy / sz) + np.exp(-dy / (sz * 0.12) - dx / sz)
        glow = np.exp(-(dx * dx + dy * dy) / (sz * sz * 0.3))
        lighten(img[y0:y1, x0:x1], rgb((255, 252, 236)), np.clip(star * 0.9 + glow * 0.35, 0, 1))


LEFT_CLOUD_CENTRE = (700.0, 236.0)
LEFT_CLOUD_BOX = (545, 136, 865, 336)
LEFT_CLOUD_PUFFS = [(-95, 22, 40), (-50, -6, 52), (6, -22, 60), (62, -2, 48), (104, 22, 34), (30, 26, 44),
                    (-28, 30, 40)]


def left_cloud_shape(sx, sy):
    """The cloud bank's shape over the pixel centres sx, sy of its box."""
    cx, cy = LEFT_CLOUD_CENTRE
    m = np.zeros(sx.shape, F32)
    for px, py, pr in LEFT_CLOUD_PUFFS:
        m = np.maximum(m, cover(np.hypot(sx - cx - px, sy - cy - py) - pr, 2.0))
    m *= smoothstep(cy + 62, cy + 42, sy)
    return m


def left_cloud_cover(sx, sy):
    """How much of what lies behind the cloud bank it hides: its shape as the
    wash softens it, with the paint's fringe counted as fully covering."""
    return np.clip(ndimage.gaussian_filter(left_cloud_shape(sx, sy), 2.0) * 1.5, 0, 1).astype(F32)


def paint_left_cloud(img, xx, yy, tooth):
    """A larger cloud bank where the rainbow's left foot disappears."""
    cx, cy = LEFT_CLOUD_CENTRE
    x0, y0, x1, y1 = LEFT_CLOUD_BOX
    sx, sy = xx[y0:y1, x0:x1], yy[y0:y1, x0:x1]
    m = left_cloud_shape(sx, sy)
    wa = wash_alpha(m, 1234, edge=0.25, granulation=0.3, blur=2.0)
    sub_img = img[y0:y1, x0:x1]
    over(sub_img, rgb((246, 242, 228)), wa * 0.92)
    shade = wa * smoothstep(cy - 10, cy + 55, sy)
    darken(sub_img, rgb((176, 198, 198)), shade * 0.4)
    edge = np.clip(m - ndimage.gaussian_filter(m, 1.6), 0, 1) * 3.0
    darken(sub_img, rgb((70, 90, 95)), np.clip(edge, 0, 1) * 0.45 * tooth[y0:y1, x0:x1]
           * smoothstep(cy + 30, cy - 10, sy))

#!/usr/bin/python3
"""The turquoise knob face, drawn once and turned by the editor.

The lighting is kept round (a domed top, a darker skirt) so that nothing
swings about when the picture is turned; the only thing that shows the
angle is the cream pointer spot, which sits atan2(35, 37) clockwise from
straight up.
"""

import numpy as np
from scipy import ndimage

from pictures_common import (F32, rgb, grid, smoothstep, cover, white, smooth_noise,
                             noise1d, paper_tooth, over, darken, lighten, draw_pencil,
                             ring_arc_pts, hatch_field)

SIZE = 512
C = 256.0
R_BODY = 196.0       # outer edge of the skirt
R_TOP = 158.0        # edge of the domed top
POINTER_ANGLE = float(np.arctan2(35.0, 37.0))   # radians clockwise from up
POINTER_R = 128.0


def paint_knob():
    """Returns (rgb, alpha, grain) float arrays; grain is the paper grain
    field, kept apart so its strength can be tuned."""
    xx, yy = grid(SIZE, SIZE)
    d = np.hypot(xx - C, yy - C)
    ang = np.arctan2(xx - C, C - yy)
    tooth = paper_tooth((SIZE, SIZE), 5151)
    img = np.zeros((SIZE, SIZE, 3), F32)
    alpha = np.zeros((SIZE, SIZE), F32)

    # a round soft shadow so the knob sits on the paper whatever its angle
    shadow = smoothstep(R_BODY + 40, R_BODY - 6, d) ** 1.5 * 0.55
    img[:] = rgb((4, 22, 26))
    alpha[:] = shadow

    body = cover(d - R_BODY, 1.4)
    # the skirt: deeper turquoise, shaded towards its outer edge
    skirt = rgb((40, 150, 142)) * (1.05 - 0.35 * smoothstep(R_TOP, R_BODY, d))[..., None]
    over(img, skirt, body)
    alpha[:] = alpha * (1 - body) + body
    # knurled grip: pencil grooves around the skirt
    grooves = 0.5 + 0.5 * np.cos(ang * 40.0)
    gmask = body * smoothstep(R_TOP + 4, R_TOP + 10, d) * smoothstep(R_BODY - 2, R_BODY - 8, d)
    darken(img, rgb((10, 60, 62)), gmask * smoothstep(0.55, 0.95, grooves) * 0.55 * (0.5 + tooth))
    lighten(img, rgb((120, 220, 205)), gmask * smoothstep(0.4, 0.05, grooves) * 0.18)

    # the domed top: lighter turquoise, brighter towards the middle
    top = cover(d - R_TOP, 1.2)
    dome = 1 - (d / R_TOP) ** 2
    tcol = rgb((62, 184, 170)) * (0.86 + 0.22 * np.clip(dome, 0, 1))[..., None]
    over(img, tcol, top)
    # shadow cast by the top onto the skirt, all the way round
    darken(img, rgb((12, 70, 70)), body * (1 - top) * np.exp(-(d - R_TOP) / 7.0) * 0.55)
    # watercolour mottling and two layers of soft cross-hatching
    mott = smooth_noise((SIZE, SIZE), 14, 5152)
    img *= (1.0 + 0.05 * mott * body)[..., None]
    h1 = hatch_field(xx, yy, np.radians(38), 6.0, 1.8, 5153, breaks=0.45, length=50)
    h2 = hatch_field(xx, yy, np.radians(-52), 7.0, 1.6, 5154, breaks=0.55, length=40)
    ring_shade = smoothstep(0.25, 1.0, d / R_TOP)
    darken(img, rgb((14, 76, 76)), top * (h1 * 0.2 + h2 * 0.14 * ring_shade) * (0.5 + 0.6 * tooth))
    darken(img, rgb((10, 56, 58)), body * (1 - top) * h1 * 0.22 * (0.5 + 0.6 * tooth))

    # pencil contours
    for rad, wdt, s, stg in ((R_BODY - 0.5, 4.0, 5160, 0.85), (R_TOP, 3.2, 5161, 0.7),
                             (R_TOP - 9, 2.0, 5162, 0.3)):
        pts = ring_arc_pts(C, C, rad, 0.0, 2 * np.pi, n=260)
        draw_pencil(img, pts, wdt, s, colour=rgb((8, 34, 38)), strength=stg, tooth=tooth,
                    taper=False, wob=0.8)

    # the pointer: a short groove from the middle and the cream spot at its end
    sx, sy = np.sin(POINTER_ANGLE), -np.cos(POINTER_ANGLE)
    groove = [(C + sx * 40, C + sy * 40), (C + sx * (POINTER_R - 26), C + sy * (POINTER_R - 26))]
    draw_pencil(img, groove, 7.0, 5170, colour=rgb((10, 60, 62)), strength=0.7, tooth=tooth, taper=True)
    px, py = C + sx * POINTER_R, C + sy * POINTER_R
    pd = np.hypot(xx - px, yy - py)
    darken(img, rgb((8, 40, 44)), smoothstep(30, 20, np.hypot(xx - px - 2, yy - py - 3)) * 0.5)
    spot = cover(pd - 21.0, 1.2)
    scol = rgb((252, 246, 226)) * (0.94 + 0.06 * (1 - pd / 21.0))[..., None]
    over(img, scol, spot)
    draw_pencil(img, ring_arc_pts(px, py, 21.0, 0, 2 * np.pi, n=60), 2.6, 5171,
                colour=rgb((40, 60, 60)), strength=0.6, tooth=tooth, taper=False)

    g = (tooth - 0.5) * 2.0
    grain = ((0.7 * g + 0.5 * smooth_noise((SIZE, SIZE), 0.6, 5180))[..., None]
             + 0.25 * white((SIZE, SIZE, 3), 5181)) * body[..., None]
    return img, alpha, grain.astype(F32)

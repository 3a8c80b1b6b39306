#!/usr/bin/python3
"""Paints Skellvane's six pictures from nothing and writes them to assets/.

    /usr/bin/python3 tools/assets/make_pictures.py [--quiet]

Every picture has a byte size that the plug-in's resource table relies on.
The pixels are compressed first; the fine paper grain of each picture is
then tuned so the compressed pixels land just under that size, and the
short rest is taken up by the spaces that pad the picture's one-sentence
tEXt description.  Fixed seeds throughout, so a rerun writes the same bytes.
"""

import os
import sys
import time

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from pictures_common import (F32, fit_detail, assemble_png, to_u8, grid,  # noqa: E402
                             white_text_contrast, MIN_WHITE_TEXT_CONTRAST)
import pictures_scene as scene  # noqa: E402
import pictures_lower as lower  # noqa: E402
import pictures_knob as knob  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")
FONT = os.path.join(ASSETS, "VandryScribble.ttf")

TARGETS = {
    "CorvalenBackground.png": 2835964,
    "RainbowFlash.png": 2950231,
    "SkellvaneEyeTextPlate.png": 311498,
    "EyeKnob.png": 1991610,
    "BlackControlPanel.png": 18443,
    "TurquoiseBacking.png": 244589,
}

DESCRIPTIONS = {
    "CorvalenBackground.png": "Skellvane lower sheet: torn dark teal watercolour paper with pencil hatching.",
    "RainbowFlash.png": "Skellvane scene with the eye open: teal paper landscape, rainbow, glass lamps and macro dial.",
    "SkellvaneEyeTextPlate.png": "Skellvane control plate: inked teal card with knob wells, value slots and a ruled groove.",
    "EyeKnob.png": "Skellvane scene with the eye shut: the closed lids and the macro label plate.",
    "BlackControlPanel.png": "Skellvane rainbow mask: white pixels whose alpha is the shape of the rainbow.",
    "TurquoiseBacking.png": "Skellvane knob face: hand-drawn turquoise knob with a cream pointer spot.",
}

QUIET = "--quiet" in sys.argv


def log(msg):
    if not QUIET:
        print(msg, flush=True)


def rgba_u8(colour, alpha):
    a = to_u8(alpha)
    px = np.empty(alpha.shape + (4,), np.uint8)
    px[..., :3] = to_u8(colour)
    px[..., 3] = a
    px[a == 0, :3] = 0          # fully transparent pixels carry no colour
    return px


def write(name, px, idat, t, pad):
    data, pad2 = assemble_png(px, idat, DESCRIPTIONS[name], TARGETS[name])
    with open(os.path.join(ASSETS, name), "wb") as f:
        f.write(data)
    log("  %s: %d x %d, %d channels, %d bytes (grain %.4f, %d bytes of padding)"
        % (name, px.shape[1], px.shape[0], px.shape[2], len(data), t, pad2))


def fit(name, render, lo, hi, tolerance):
    return fit_detail(render, TARGETS[name], DESCRIPTIONS[name], lo, hi, tolerance,
                      log=None if QUIET else log)


EXPECTED = {   # name: (width, height, PNG colour type)
    "CorvalenBackground.png": (2048, 682, 6),
    "RainbowFlash.png": (1536, 1024, 6),
    "SkellvaneEyeTextPlate.png": (752, 231, 6),
    "EyeKnob.png": (1536, 1024, 2),
    "BlackControlPanel.png": (1536, 1024, 6),
    "TurquoiseBacking.png": (512, 512, 6),
}


def verify():
    """Read every picture back and check what the plug-in relies on."""
    import struct
    from PIL import Image
    problems = []
    for name, (w, h, ctype) in EXPECTED.items():
        path = os.path.join(ASSETS, name)
        data = open(path, "rb").read()
        if len(data) != TARGETS[name]:
            problems.append("%s is %d bytes, not %d" % (name, len(data), TARGETS[name]))
        fw, fh, depth, ct, _, _, interlace = struct.unpack(">IIBBBBB", data[16:29])
        if (fw, fh, depth, ct, interlace) != (w, h, 8, ctype, 0):
            problems.append("%s header is %r" % (name, (fw, fh, depth, ct, interlace)))
        Image.open(path).load()
    mask = np.asarray(Image.open(os.path.join(ASSETS, "BlackControlPanel.png")))
    if (mask[..., :3] != 255).any():
        problems.append("the rainbow mask has pixels that are not white")
    ys, xs = np.nonzero(mask[..., 3] > 32)
    if xs.min() < 650 or xs.max() > 1535 or ys.min() < 76 or ys.max() > 685:
        problems.append("the rainbow mask reaches %d..%d x %d..%d"
                        % (xs.min(), xs.max(), ys.min(), ys.max()))
    knob_a = np.asarray(Image.open(os.path.join(ASSETS, "TurquoiseBacking.png")))[..., 3]
    if knob_a[0, :].any() or knob_a[-1, :].any() or knob_a[:, 0].any() or knob_a[:, -1].any():
        problems.append("the knob face does not have a transparent surround")
    return problems


def main():
    os.makedirs(ASSETS, exist_ok=True)
    font = FONT if os.path.exists(FONT) else None
    if font is None:
        log("note: %s is not there yet, the pictures are painted without lettering"
            % os.path.relpath(FONT, ROOT))
    start = time.time()

    log("painting the scene")
    flash, eyeknob, grain, shown, lettered = scene.paint_scene(font)
    opaque = np.ones(flash.shape[:2], F32)

    name = "RainbowFlash.png"
    px, idat, t_flash, pad = fit(name, lambda t: rgba_u8(flash + t * grain, opaque),
                                 0.0, 0.2, 1500)
    write(name, px, idat, t_flash, pad)

    # The editor only ever shows the eye and the label strip of this picture;
    # elsewhere its grain is allowed to be calmer.  Where it is shown it is
    # the same grain as the flash picture, so the two meet without a seam.
    name = "EyeKnob.png"
    shown3 = shown[..., None]

    def render_eyeknob(t):
        return to_u8(eyeknob + grain * (t_flash * shown3 + t * (1.0 - shown3)))
    px, idat, t, pad = fit(name, render_eyeknob, 0.0, t_flash * 2.0, 1500)
    write(name, px, idat, t, pad)
    del flash, eyeknob, grain

    name = "BlackControlPanel.png"
    xx, yy = grid(scene.H, scene.W)

    def render_mask(aa):
        a = scene.rainbow_mask_alpha(xx, yy, aa=max(aa, 0.02))
        px = np.full((scene.H, scene.W, 4), 255, np.uint8)
        px[..., 3] = to_u8(a)
        return px
    px, idat, t, pad = fit(name, render_mask, 0.02, 2.5, 40)
    write(name, px, idat, t, pad)
    del xx, yy

    log("painting the lower sheet")
    col, alpha, grain = lower.paint_sheet()
    name = "CorvalenBackground.png"
    px, idat, t, pad = fit(name, lambda t: rgba_u8(col + t * grain, alpha), 0.0, 0.4, 1500)
    write(name, px, idat, t, pad)

    log("painting the control plate")
    col, alpha, grain, plate_lettering = lower.paint_plate(font)
    contrast_problems = []
    if plate_lettering is not None:
        mean, worst = white_text_contrast(*plate_lettering)
        log("  %s: mean contrast %.1f:1, worst 1 %% %.1f:1" % (lower.MAKER, mean, worst))
        if worst < MIN_WHITE_TEXT_CONTRAST:
            contrast_problems.append("the white %r stands out only %.1f:1 from the plate"
                                     % (lower.MAKER, worst))
    name = "SkellvaneEyeTextPlate.png"
    px, idat, t, pad = fit(name, lambda t: rgba_u8(col + t * grain, alpha), 0.0, 0.4, 200)
    write(name, px, idat, t, pad)

    log("painting the knob face")
    col, alpha, grain = knob.paint_knob()
    name = "TurquoiseBacking.png"
    px, idat, t, pad = fit(name, lambda t: rgba_u8(col + t * grain, alpha), 0.0, 0.6, 200)
    write(name, px, idat, t, pad)

    if font is None:
        log("lettering skipped: no typeface yet")
    problems = verify() + contrast_problems
    for p in problems:
        print("make_pictures: " + p, file=sys.stderr)
    if problems:
        sys.exit(1)
    log("all six pictures read back with the expected size and format (%.0f s)" % (time.time() - start))


if __name__ == "__main__":
    main()

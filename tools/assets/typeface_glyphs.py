"""Glyph skeletons of the Vandry Scribble hand.

Every function draws one letter with the pencil `p` (see typeface_pencil) and
returns its left and right side bearings, measured from the ink.  Coordinates
are the centre lines of the strokes in font units: baseline, x-height and cap
height below are already moved in by half a stroke, so a stroke drawn at
``X`` has its top edge on the x-height.  Letters with doubled-letter variants
take the variant number ``v`` (0 is the default shape).
"""

from typeface_pencil import A, L, R, S

B = R                    # baseline (stroke centre)
X = 500 - R              # x-height
C = 780 - R              # cap height
ASC = 800 - R            # ascender of b d f h k l
DSC = -240 + R           # descender of g j p q y
DT = 720 - R             # digit height
OV = 10                  # overshoot of round shapes
MID = 250                # middle of the x-height band
CMID = 390               # middle of the cap band

# side bearings: straight, round and open/diagonal sides
ST, RD, DG = 58, 44, 22          # lower case, figures, punctuation
CST, CRD, CDG = 70, 52, 24       # capitals

GLYPHS = {}


def glyph(name, variants=1):
    def reg(fn):
        GLYPHS[name] = (fn, variants)
        return fn
    return reg


# ---------------------------------------------------------------- lower case

def _bowl_left(p, cx=190, rx=190, a0=18, a1=342, tilt=0.0):
    """The round bowl of a, d, g, q, open towards the stem on the right."""
    p.stroke(A(cx, MID, rx, MID - B + OV, a0, a1, tilt))


@glyph("a", 3)
def g_a(p, v):
    if v == 0:
        _bowl_left(p)
        p.stroke(S((381, X + 6), (380, 260), (383, 115), (402, B + 4), (440, B + 14)))
        return RD, 20
    if v == 1:
        p.stroke(A(182, MID, 176, MID - B + OV + 4, 28, 334, 5))
        p.stroke(L((360, X + 14), (364, B - 4)))
        return RD, ST - 4
    p.stroke(A(196, MID - 4, 196, MID - B + OV - 2, 10, 352, -4))
    p.stroke(S((372, X - 20), (390, X + 6), (392, 300), (392, 140), (398, B)))
    return RD, ST - 2


@glyph("b")
def g_b(p, v):
    p.stroke(L((0, ASC), (0, B - 4)))
    p.stroke(A(200, MID, 200, MID - B + OV, 163, -163))
    return ST, RD


@glyph("c")
def g_c(p, v):
    p.stroke(A(205, MID, 205, MID - B + OV, 44, 318))
    return RD, DG + 8


@glyph("d", 3)
def g_d(p, v):
    if v == 0:
        _bowl_left(p)
        p.stroke(L((382, ASC), (382, B - 4)))
        return RD, ST
    if v == 1:
        _bowl_left(p, cx=185, rx=183, a0=24, a1=338)
        p.stroke(S((372, ASC + 6), (370, 300), (374, 110), (395, B + 4), (435, B + 16)))
        return RD, 20
    p.stroke(A(198, MID - 6, 196, MID - B + OV - 6, 12, 350, -3))
    p.stroke(S((394, ASC - 4), (386, 500), (388, 200), (392, B - 4)))
    return RD, ST - 4


@glyph("e", 3)
def g_e(p, v):
    if v == 0:
        p.stroke(L((16, 258), (398, 258)), A(205, MID, 194, MID - B + OV, 2, 322))
        return RD, DG + 10
    if v == 1:
        p.stroke(L((18, 240), (392, 280)), A(200, MID, 192, MID - B + OV, 6, 330, 4))
        return RD, DG + 8
    p.stroke(S((20, 272), (200, 284), (370, 300), (388, 360)),
             A(198, MID + 4, 188, MID - B + OV + 2, 16, 318, -3))
    return RD, DG + 12


@glyph("f")
def g_f(p, v):
    p.stroke(S((120, B - 4), (120, 360), (126, 580), (165, 710), (250, ASC + 4), (330, ASC - 34)))
    p.stroke(L((10, X + 2), (268, X + 6)))
    return 18, 6


@glyph("g", 2)
def g_g(p, v):
    if v == 0:
        _bowl_left(p)
        p.stroke(S((381, X + 6), (381, 40), (362, -110), (275, DSC - 2), (140, DSC + 8), (48, -130)))
        return RD, ST
    _bowl_left(p, cx=186, rx=184, a0=24, a1=336, tilt=3)
    p.stroke(S((372, X + 14), (374, 20), (366, -120), (320, DSC + 6), (230, DSC - 4), (150, DSC + 30)))
    return RD, ST - 2


@glyph("h")
def g_h(p, v):
    p.stroke(L((0, ASC), (0, B - 4)))
    p.stroke(S((2, 300), (62, 418), (172, X + 10), (288, 424), (328, 320), (331, 180), (332, B - 4)))
    return ST, ST


@glyph("i", 3)
def g_i(p, v):
    if v == 0:
        p.stroke(L((0, X + 6), (0, B - 4)))
        p.dot(4, 672)
        return ST, ST
    if v == 1:
        p.stroke(S((0, X + 6), (0, 200), (8, 95), (38, B + 2), (90, B + 16)))
        p.stroke(L((-8, 650), (26, 694)), w=1.05)
        return ST, 16
    p.stroke(L((-6, X + 10), (6, B - 4)))
    p.dot(14, 664, w=1.28)
    return ST, ST


@glyph("j")
def g_j(p, v):
    p.stroke(S((130, X + 6), (130, 0), (120, -100), (80, DSC + 8), (0, DSC - 4), (-62, -150)))
    p.dot(134, 672)
    return 12, ST


@glyph("k")
def g_k(p, v):
    p.stroke(L((0, ASC), (0, B - 4)))
    p.stroke(L((318, X + 6), (18, 205)))
    p.stroke(L((128, 272), (342, B - 4)))
    return ST, DG


@glyph("l", 3)
def g_l(p, v):
    if v == 0:
        p.stroke(S((0, ASC), (0, 240), (6, 100), (36, B + 2), (96, B + 14)))
        return ST, 14
    if v == 1:
        p.stroke(S((6, ASC + 6), (2, 300), (0, 110), (14, B + 6), (52, B - 2)))
        return ST, 26
    p.stroke(S((-4, ASC - 6), (2, 420), (8, 150), (34, B + 2), (88, B + 6), (120, 74)))
    return ST, 8


def _arch(p, x0, x1, top=X, start=320, squash=0.0):
    w = x1 - x0
    p.stroke(S((x0 + 2, start), (x0 + 0.17 * w, 418 + squash), (x0 + 0.52 * w, top + 10),
               (x0 + 0.86 * w, 424 - squash), (x1 - 3, 320), (x1 - 1, 180), (x1, B - 4)))


@glyph("m")
def g_m(p, v):
    p.stroke(L((0, X + 6), (0, B - 4)))
    _arch(p, 0, 250)
    _arch(p, 250, 500)
    return ST, ST


@glyph("n", 3)
def g_n(p, v):
    if v == 0:
        p.stroke(L((0, X + 6), (0, B - 4)))
        _arch(p, 0, 330)
        return ST, ST
    if v == 1:
        p.stroke(L((0, X + 10), (2, B - 4)))
        p.stroke(S((4, 360), (70, 432), (176, X + 4), (282, 420), (318, 320), (320, 140),
                   (334, B + 2), (372, B + 12)))
        return ST, 16
    p.stroke(L((-2, X + 4), (0, B - 4)))
    p.stroke(S((2, 290), (44, 400), (160, X + 14), (290, 440), (338, 330), (336, 170), (330, B - 4)))
    return ST, ST


@glyph("o", 4)
def g_o(p, v):
    ry = MID - B + OV
    if v == 0:
        p.stroke(A(210, MID, 210, ry, 95, 95 + 372, spiral=-0.035))
    elif v == 1:
        p.stroke(A(204, MID, 204, ry + 4, 58, 58 + 384, -5, spiral=-0.07))
    elif v == 2:
        p.stroke(A(218, MID - 4, 218, ry - 6, 118, 118 + 366, 7, spiral=0.02))
    else:
        p.stroke(A(196, MID + 2, 196, ry + 4, 36, 36 + 392, 2, spiral=0.06))
    return RD, RD


@glyph("p")
def g_p(p, v):
    p.stroke(L((0, X + 6), (0, DSC)))
    p.stroke(A(200, MID, 200, MID - B + OV, 163, -163))
    return ST, RD


@glyph("q")
def g_q(p, v):
    _bowl_left(p)
    p.stroke(S((382, X + 6), (382, -60), (386, DSC + 6), (420, DSC - 8)))
    return RD, DG


@glyph("r", 4)
def g_r(p, v):
    p.stroke(L((0, X + 6), (0, B - 4)))
    if v == 0:
        p.stroke(S((2, 320), (52, 416), (142, X + 8), (244, X - 14)))
    elif v == 1:
        p.stroke(S((2, 330), (62, 430), (150, X + 10), (228, X - 22), (252, X - 58)))
    elif v == 2:
        p.stroke(S((2, 372), (72, 440), (164, X + 8), (256, X + 2)))
    else:
        p.stroke(S((2, 296), (38, 398), (118, X + 12), (212, X + 10), (256, X - 22)))
    return ST, DG - 6


@glyph("s", 3)
def g_s(p, v):
    if v == 0:
        p.stroke(S((322, 408), (248, X + 8), (132, X + 10), (48, 418), (42, 340), (128, 278),
                   (262, 226), (338, 152), (302, 62), (182, B - 12), (62, B - 2), (8, 92)))
    elif v == 1:
        p.stroke(S((292, 420), (226, X + 10), (120, X + 6), (40, 410), (46, 330), (150, 270),
                   (262, 212), (306, 140), (262, 58), (150, B - 10), (40, B + 4), (-4, 102)))
    else:
        p.stroke(S((350, 396), (272, X + 4), (142, X + 12), (50, 424), (40, 352), (114, 290),
                   (258, 240), (356, 168), (336, 66), (206, B - 14), (70, B - 8), (4, 80)))
    return DG + 14, DG + 14


@glyph("t")
def g_t(p, v):
    p.stroke(S((110, 690), (110, 300), (113, 120), (142, B + 4), (200, B - 6), (254, 66)))
    p.stroke(L((0, X + 2), (258, X + 6)))
    return 18, 14


@glyph("u", 3)
def g_u(p, v):
    if v == 0:
        p.stroke(S((0, X + 6), (0, 210), (28, 88), (118, B - 10), (230, B - 2), (302, 74), (330, 190)))
        p.stroke(L((332, X + 6), (332, B - 4)))
        return ST, ST
    if v == 1:
        p.stroke(S((0, X + 10), (2, 220), (30, 92), (124, B - 8), (228, B), (298, 80), (326, 200)))
        p.stroke(S((328, X + 6), (326, 150), (336, 72), (364, B + 2), (402, B + 18)))
        return ST, 16
    p.stroke(S((-2, X + 4), (-2, 200), (26, 84), (126, B - 12), (246, B - 4), (312, 88), (338, 250),
               (340, X + 6)), L((340, X + 6), (346, B - 4)))
    return ST, ST


@glyph("v")
def g_v(p, v):
    p.stroke(L((0, X + 6), (176, B - 6), (352, X + 6)))
    return DG, DG


@glyph("w")
def g_w(p, v):
    p.stroke(L((0, X + 6), (126, B - 6), (256, 372), (386, B - 6), (512, X + 6)))
    return DG, DG


@glyph("x")
def g_x(p, v):
    p.stroke(L((0, X + 6), (340, B - 4)))
    p.stroke(L((336, X + 6), (4, B - 4)))
    return DG, DG


@glyph("y")
def g_y(p, v):
    p.stroke(L((0, X + 6), (182, 62)))
    p.stroke(S((362, X + 6), (256, 190), (158, -50), (96, -156), (22, DSC + 4)))
    return DG, DG


@glyph("z")
def g_z(p, v):
    p.stroke(L((6, X + 6), (336, X + 6), (4, B - 2), (346, B - 4)))
    return DG + 8, DG + 8


# ------------------------------------------------------------------ capitals

@glyph("A")
def g_A_(p, v):
    p.stroke(L((0, B - 4), (236, C + 6), (472, B - 4)))
    p.stroke(L((86, 268), (388, 272)))
    return CDG, CDG


@glyph("B")
def g_B_(p, v):
    p.stroke(L((0, C), (0, B)))
    p.stroke(S((0, C), (170, C + 2), (276, 700), (296, 590), (232, 448), (120, 416), (0, 414)))
    p.stroke(S((116, 416), (250, 406), (340, 322), (346, 180), (282, 72), (160, B - 2), (0, B)))
    return CST, CRD


@glyph("C")
def g_C_(p, v):
    p.stroke(A(300, CMID, 296, (C - B) / 2 + OV, 48, 316))
    return CRD, CDG + 10


@glyph("D")
def g_D_(p, v):
    p.stroke(L((0, C), (0, B)))
    p.stroke(S((0, C), (170, C + 2), (330, 652), (398, 452), (382, 240), (300, 98), (160, B - 4), (0, B)))
    return CST, CRD


@glyph("E")
def g_E_(p, v):
    p.stroke(L((332, C), (0, C), (0, B), (346, B)))
    p.stroke(L((0, 402), (266, 404)))
    return CST, CDG + 10


@glyph("F")
def g_F_(p, v):
    p.stroke(L((332, C), (0, C), (0, B - 4)))
    p.stroke(L((0, 406), (262, 408)))
    return CST, CDG


@glyph("G")
def g_G_(p, v):
    p.stroke(A(300, CMID, 296, (C - B) / 2 + OV, 48, 356))
    p.stroke(L((372, 368), (600, 370)))
    return CRD, CST - 20


@glyph("H")
def g_H_(p, v):
    p.stroke(L((0, C), (0, B - 4)))
    p.stroke(L((422, C), (422, B - 4)))
    p.stroke(L((0, 402), (422, 406)))
    return CST, CST


@glyph("I")
def g_I_(p, v):
    p.stroke(L((0, C), (0, B - 4)))
    return CST, CST


@glyph("J")
def g_J_(p, v):
    p.stroke(S((332, C), (330, 300), (322, 140), (262, 52), (160, B - 8), (62, 74), (14, 178)))
    return CDG + 4, CST


@glyph("K")
def g_K_(p, v):
    p.stroke(L((0, C), (0, B - 4)))
    p.stroke(L((402, C), (16, 322)))
    p.stroke(L((152, 442), (424, B - 4)))
    return CST, CDG


@glyph("L")
def g_L_(p, v):
    p.stroke(L((0, C), (0, B), (350, B - 2)))
    return CST, CDG


@glyph("M")
def g_M_(p, v):
    p.stroke(L((0, B - 4), (24, C + 4), (266, 236), (508, C + 4), (532, B - 4)))
    return CST - 20, CST - 20


@glyph("N")
def g_N_(p, v):
    p.stroke(L((0, B - 4), (0, C + 4), (432, B - 4), (432, C + 4)))
    return CST, CST


@glyph("O")
def g_O_(p, v):
    p.stroke(A(320, CMID, 318, (C - B) / 2 + OV, 100, 100 + 372, spiral=-0.03))
    return CRD, CRD


@glyph("P")
def g_P_(p, v):
    p.stroke(L((0, C), (0, B - 4)))
    p.stroke(S((0, C), (190, C + 2), (312, 682), (332, 542), (272, 420), (140, 376), (0, 372)))
    return CST, CDG + 10


@glyph("Q")
def g_Q_(p, v):
    p.stroke(A(320, CMID, 318, (C - B) / 2 + OV, 100, 100 + 368))
    p.stroke(L((392, 176), (626, -26)))
    return CRD, CDG


@glyph("R")
def g_R_(p, v):
    p.stroke(L((0, C), (0, B - 4)))
    p.stroke(S((0, C), (190, C + 2), (312, 682), (332, 542), (272, 420), (140, 376), (0, 372)))
    p.stroke(L((150, 382), (412, B - 4)))
    return CST, CDG


@glyph("S")
def g_S_(p, v):
    p.stroke(S((412, 642), (330, C + 10), (172, C + 12), (44, 664), (32, 542), (132, 452),
               (300, 372), (410, 272), (420, 142), (320, B - 10), (150, B - 12), (10, 112)))
    return CDG + 20, CDG + 20


@glyph("T")
def g_T_(p, v):
    p.stroke(L((0, C), (472, C + 4)))
    p.stroke(L((236, C + 2), (236, B - 4)))
    return CDG, CDG


@glyph("U")
def g_U_(p, v):
    p.stroke(S((0, C), (0, 300), (20, 142), (100, 52), (222, B - 10), (342, 52), (422, 142),
               (440, 300), (440, C)))
    return CST, CST


@glyph("V")
def g_V_(p, v):
    p.stroke(L((0, C + 4), (240, B - 6), (480, C + 4)))
    return CDG, CDG


@glyph("W")
def g_W_(p, v):
    p.stroke(L((0, C + 4), (166, B - 6), (340, 562), (514, B - 6), (680, C + 4)))
    return CDG, CDG


@glyph("X")
def g_X_(p, v):
    p.stroke(L((0, C + 2), (442, B - 4)))
    p.stroke(L((440, C + 2), (0, B - 4)))
    return CDG, CDG


@glyph("Y")
def g_Y_(p, v):
    p.stroke(L((0, C + 4), (232, 392), (464, C + 4)))
    p.stroke(L((232, 392), (232, B - 4)))
    return CDG, CDG


@glyph("Z")
def g_Z_(p, v):
    p.stroke(L((4, C), (432, C + 2), (0, B), (446, B - 2)))
    return CDG + 10, CDG + 10


# ------------------------------------------------------------------- figures

@glyph("zero")
def g_zero(p, v):
    p.stroke(A(200, (DT + B) / 2, 196, (DT - B) / 2 + 8, 100, 100 + 370, spiral=-0.03))
    return RD, RD


@glyph("one")
def g_one(p, v):
    p.stroke(L((0, 540), (168, DT + 4), (168, B - 4)))
    return RD - 10, ST


@glyph("two")
def g_two(p, v):
    p.stroke(S((20, 542), (82, 642), (192, DT + 8), (302, 652), (338, 540), (292, 410), (160, 238), (10, B)),
             L((10, B), (372, B - 2)))
    return RD, RD


@glyph("three")
def g_three(p, v):
    p.stroke(S((22, 612), (122, DT + 6), (262, 672), (322, 580), (280, 470), (142, 412)),
             S((142, 412), (292, 382), (362, 260), (332, 118), (210, B - 8), (80, B - 2), (0, 102)))
    return RD, RD


@glyph("four")
def g_four(p, v):
    p.stroke(L((292, B - 4), (292, DT + 4), (0, 232), (404, 232)))
    return RD - 14, RD - 10


@glyph("five")
def g_five(p, v):
    p.stroke(L((332, DT + 2), (62, DT), (36, 410)),
             S((36, 410), (152, 462), (292, 432), (362, 300), (332, 120), (200, B - 8), (70, B - 2), (0, 92)))
    return RD, RD


@glyph("six")
def g_six(p, v):
    p.stroke(S((312, 662), (200, DT + 8), (80, 622), (16, 430), (10, 250), (50, 100), (170, B - 8),
               (300, 80), (346, 220), (292, 362), (170, 392), (60, 332), (14, 232)))
    return RD, RD


@glyph("seven")
def g_seven(p, v):
    p.stroke(L((0, DT), (364, DT + 2), (112, B - 4)))
    return RD - 10, RD - 14


@glyph("eight")
def g_eight(p, v):
    p.stroke(S((318, 598), (190, DT + 6), (62, 602), (90, 472), (190, 404), (322, 302), (352, 168),
               (240, B - 6), (130, B - 6), (30, 168), (70, 302), (190, 404), (292, 474), (318, 598),
               closed=True))
    return RD, RD


@glyph("nine")
def g_nine(p, v):
    p.stroke(A(182, 506, 170, 172, 8, 8 + 362))
    p.stroke(S((352, 540), (350, 330), (330, 160), (268, B + 4), (170, B - 6)))
    return RD, RD


# --------------------------------------------------------------- punctuation

@glyph("exclam")
def g_exclam(p, v):
    p.stroke(L((0, C + 4), (4, 250)))
    p.dot(6, B + 8)
    return ST + 6, ST + 6


@glyph("quotedbl")
def g_quotedbl(p, v):
    p.stroke(L((0, C + 10), (6, 548)))
    p.stroke(L((120, C + 10), (126, 548)))
    return ST, ST


@glyph("numbersign")
def g_numbersign(p, v):
    p.stroke(L((140, 640), (104, 70)))
    p.stroke(L((316, 640), (280, 70)))
    p.stroke(L((18, 468), (424, 472)))
    p.stroke(L((0, 250), (406, 254)))
    return DG + 10, DG + 10


@glyph("dollar")
def g_dollar(p, v):
    p.stroke(S((332, 590), (260, 660), (150, 662), (50, 602), (50, 480), (170, 410),
               (290, 350), (350, 250), (320, 130), (200, 82), (80, 94), (0, 160)))
    p.stroke(L((182, 760), (176, -34)))
    return RD, RD


@glyph("percent")
def g_percent(p, v):
    p.stroke(A(116, 572, 96, 118, 100, 100 + 366))
    p.stroke(L((470, C + 6), (44, B - 4)))
    p.stroke(A(400, 168, 96, 118, 80, 80 + 366))
    return DG + 14, DG + 14


@glyph("ampersand")
def g_ampersand(p, v):
    p.stroke(S((440, B - 4), (230, 270), (100, 470), (86, 620), (180, C + 4), (282, 652), (258, 530),
               (110, 390), (30, 240), (46, 110), (170, B - 8), (310, 88), (420, 260)))
    return RD, DG


@glyph("quotesingle")
def g_quotesingle(p, v):
    p.stroke(L((0, C + 10), (6, 548)))
    return ST, ST


@glyph("parenleft")
def g_parenleft(p, v):
    p.stroke(S((182, 812), (62, 640), (10, 350), (40, 40), (170, -170)))
    return RD, 20


@glyph("parenright")
def g_parenright(p, v):
    p.stroke(S((0, 812), (120, 640), (172, 350), (142, 40), (12, -170)))
    return 20, RD


@glyph("asterisk")
def g_asterisk(p, v):
    p.stroke(L((150, C + 6), (150, 452)))
    p.stroke(L((22, 662), (280, 530)))
    p.stroke(L((278, 664), (24, 528)))
    return DG + 10, DG + 10


@glyph("plus")
def g_plus(p, v):
    p.stroke(L((0, 330), (364, 334)))
    p.stroke(L((182, 152), (180, 516)))
    return DG + 20, DG + 20


@glyph("comma")
def g_comma(p, v):
    p.stroke(S((40, B + 16), (36, -20), (-6, -122)), w=1.08)
    return ST, ST - 10


@glyph("hyphen")
def g_hyphen(p, v):
    p.stroke(L((0, 300), (240, 306)))
    return DG + 22, DG + 22


@glyph("period")
def g_period(p, v):
    p.dot(0, B + 8, w=1.28)
    return ST, ST


@glyph("slash")
def g_slash(p, v):
    p.stroke(L((334, C + 44), (0, -60)))
    return DG, DG


@glyph("colon")
def g_colon(p, v):
    p.dot(0, 424, w=1.24)
    p.dot(0, B + 8, w=1.24)
    return ST + 6, ST + 6


@glyph("semicolon")
def g_semicolon(p, v):
    p.dot(32, 424, w=1.24)
    p.stroke(S((40, B + 16), (36, -20), (-6, -122)), w=1.08)
    return ST, ST - 4


@glyph("less")
def g_less(p, v):
    p.stroke(L((364, 530), (0, 332), (364, 134)))
    return DG + 24, DG + 24


@glyph("equal")
def g_equal(p, v):
    p.stroke(L((0, 418), (364, 422)))
    p.stroke(L((0, 240), (364, 244)))
    return DG + 20, DG + 20


@glyph("greater")
def g_greater(p, v):
    p.stroke(L((0, 530), (364, 332), (0, 134)))
    return DG + 24, DG + 24


@glyph("question")
def g_question(p, v):
    p.stroke(S((0, 592), (82, C + 2), (232, C + 6), (330, 630), (306, 488), (186, 400), (172, 240)))
    p.dot(176, B + 8)
    return RD - 6, RD - 6


@glyph("at")
def g_at(p, v):
    p.stroke(A(320, 320, 118, 126, 20, 340))
    p.stroke(S((440, 454), (440, 250), (468, 150), (570, 156), (652, 300), (620, 500), (480, 640),
               (300, 652), (130, 560), (50, 360), (100, 140), (250, 20), (420, 6), (560, 60)))
    return RD, RD


@glyph("bracketleft")
def g_bracketleft(p, v):
    p.stroke(L((156, 802), (0, 800), (0, -176), (158, -178)))
    return ST, DG


@glyph("backslash")
def g_backslash(p, v):
    p.stroke(L((0, C + 44), (334, -60)))
    return DG, DG


@glyph("bracketright")
def g_bracketright(p, v):
    p.stroke(L((0, 802), (156, 800), (156, -176), (-2, -178)))
    return DG, ST


@glyph("asciicircum")
def g_asciicircum(p, v):
    p.stroke(L((0, 520), (170, C + 4), (340, 520)))
    return DG + 10, DG + 10


@glyph("underscore")
def g_underscore(p, v):
    p.stroke(L((0, -96), (452, -100)))
    return 10, 10


@glyph("grave")
def g_grave(p, v):
    p.stroke(L((0, 772), (110, 652)))
    return ST, ST


@glyph("braceleft")
def g_braceleft(p, v):
    p.stroke(S((210, 812), (110, 772), (96, 520), (70, 360), (0, 318)),
             S((0, 318), (70, 276), (96, 120), (110, -134), (210, -174)))
    return RD, DG


@glyph("bar")
def g_bar(p, v):
    p.stroke(L((0, 822), (2, -200)))
    return ST + 10, ST + 10


@glyph("braceright")
def g_braceright(p, v):
    p.stroke(S((0, 812), (100, 772), (114, 520), (140, 360), (210, 318)),
             S((210, 318), (140, 276), (114, 120), (100, -134), (0, -174)))
    return DG, RD


@glyph("asciitilde")
def g_asciitilde(p, v):
    p.stroke(S((0, 290), (72, 372), (180, 326), (282, 268), (364, 338)))
    return DG + 14, DG + 14


@glyph(".notdef")
def g_notdef(p, v):
    p.stroke(L((0, B), (420, B + 2), (422, C), (2, C - 2), (0, B)))
    p.stroke(S((128, 560), (200, 642), (300, 600), (296, 500), (212, 420), (210, 330)))
    p.dot(212, 190, w=1.1)
    return CST, CST

// mingw-w64's dcommon.h with flag operators for DWRITE_GLYPH_IMAGE_FORMATS,
// which the Windows SDK declares (constexpr) and JUCE's Direct2D renderer uses
// in a constant expression.
#pragma once
#include_next <dcommon.h>

#ifdef __cplusplus
extern "C++"
{
    constexpr DWRITE_GLYPH_IMAGE_FORMATS operator| (DWRITE_GLYPH_IMAGE_FORMATS a, DWRITE_GLYPH_IMAGE_FORMATS b)
    {
        return DWRITE_GLYPH_IMAGE_FORMATS ((int) a | (int) b);
    }

    constexpr DWRITE_GLYPH_IMAGE_FORMATS operator& (DWRITE_GLYPH_IMAGE_FORMATS a, DWRITE_GLYPH_IMAGE_FORMATS b)
    {
        return DWRITE_GLYPH_IMAGE_FORMATS ((int) a & (int) b);
    }
}
#endif

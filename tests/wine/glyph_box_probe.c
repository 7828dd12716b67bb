// Whether this GDI draws a glyph inside the box it reports for it at a scale. Qt's GDI font
// engine draws each glyph of a scaled window (125 %, 150 %, 200 %) into an image as large
// as the box GetGlyphOutline reports under the same world transform; what GDI draws outside
// that box is cut off. Prints, for each scale, how much of the ink of the windows' captions
// in Tahoma at 11 pixels falls outside the boxes. Uses GDI only, no Qt.
#include <stdio.h>
#include <string.h>
#include <windows.h>

typedef struct {
    HDC dc;
    HBITMAP bitmap;
    unsigned* pixels;
    int width, height;
} Canvas;

static Canvas whiteCanvas(int width, int height) {
    Canvas c = {CreateCompatibleDC(0), 0, 0, width, height};
    BITMAPINFO info;
    memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    c.bitmap = CreateDIBSection(c.dc, &info, DIB_RGB_COLORS, (void**)&c.pixels, 0, 0);
    SelectObject(c.dc, c.bitmap);
    memset(c.pixels, 0xff, (size_t)width * height * 4);
    SetTextColor(c.dc, RGB(0, 0, 0));
    SetBkMode(c.dc, TRANSPARENT);
    SetTextAlign(c.dc, TA_BASELINE);
    return c;
}

static long inkOf(const Canvas* c) {
    long ink = 0;
    for (int i = 0; i < c->width * c->height; ++i)
        ink += 255 - (c->pixels[i] & 0xff);
    return ink;
}

static void drawGlyph(Canvas* c, HFONT font, WORD glyph, XFORM transform) {
    SelectObject(c->dc, font);
    SetGraphicsMode(c->dc, GM_ADVANCED);
    SetWorldTransform(c->dc, &transform);
    ExtTextOutW(c->dc, 0, 0, ETO_GLYPH_INDEX, 0, (LPCWSTR)&glyph, 1, 0);
    GdiFlush();
}

static void release(Canvas* c) {
    DeleteDC(c->dc);
    DeleteObject(c->bitmap);
}

int main(void) {
    const wchar_t* text = L"Prozeduren und Funktionen Achtung! rückgängig zu machen! Neu beginnen";
    const double scales[] = {1.25, 1.5, 2.0};
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                             ANTIALIASED_QUALITY, 0, L"Tahoma");
    HDC probe = CreateCompatibleDC(0);
    for (int s = 0; s < 3; ++s) {
        const FLOAT k = (FLOAT)scales[s];
        long outside = 0, all = 0;
        for (const wchar_t* c = text; *c; ++c) {
            WORD glyph;
            SelectObject(probe, font);
            GetGlyphIndicesW(probe, c, 1, &glyph, 0);
            // The box, as Qt asks for it: world transform first, then the font.
            XFORM scale = {k, 0, 0, k, 0, 0}, identity = {1, 0, 0, 1, 0, 0};
            SetGraphicsMode(probe, GM_ADVANCED);
            SetWorldTransform(probe, &scale);
            SelectObject(probe, font);
            GLYPHMETRICS box;
            MAT2 unit;
            memset(&unit, 0, sizeof unit);
            unit.eM11.value = unit.eM22.value = 1;
            const DWORD found =
                GetGlyphOutlineW(probe, glyph, GGO_METRICS | GGO_GLYPH_INDEX, &box, 0, 0, &unit);
            SetWorldTransform(probe, &identity);
            SetGraphicsMode(probe, GM_COMPATIBLE);
            if (found == GDI_ERROR || box.gmBlackBoxX == 0 || box.gmBlackBoxY == 0)
                continue;
            // The glyph drawn into its box, and the same glyph on a canvas that holds all of it.
            Canvas inBox = whiteCanvas((int)box.gmBlackBoxX, (int)box.gmBlackBoxY);
            XFORM toBox = {k, 0, 0, k, (FLOAT)-box.gmptGlyphOrigin.x, (FLOAT)box.gmptGlyphOrigin.y};
            drawGlyph(&inBox, font, glyph, toBox);
            Canvas whole = whiteCanvas(96, 96);
            XFORM toMiddle = {k, 0, 0, k, 32, 64};
            drawGlyph(&whole, font, glyph, toMiddle);
            outside += inkOf(&whole) - inkOf(&inBox);
            all += inkOf(&whole);
            release(&inBox);
            release(&whole);
        }
        printf("scale %.2f: %.1f %% of the captions' ink falls outside the glyph boxes\n",
               scales[s], all ? 100.0 * outside / all : 0.0);
    }
    DeleteDC(probe);
    DeleteObject(font);
    return 0;
}

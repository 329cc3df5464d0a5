// The caret of a window that is not an edit control (the chart's text
// areas): one caret for the program, as the system keeps one per thread. It
// is an inverted rectangle drawn on the window outside a paint, so it
// shows at once; drawing it again removes it, and a full paint of the
// window removes it too.
#include "Platform/Gui/Caret.h"

#include "Platform/Gui/WinGdi.h"

namespace {

struct Caret {
    HWND owner = nullptr;
    int width = 0, height = 0;
    int x = 0, y = 0;
    int hideCount = 1; // created hidden, as the system does
    bool drawn = false;
};

Caret& TheCaret()
{
    static Caret caret;
    return caret;
}

void Invert(Caret& c)
{
    if (c.owner == nullptr || !::IsWindow(c.owner) || c.x < 0 || c.y < 0)
        return;
    HDC dc = ::GetDC(c.owner);
    if (dc == nullptr)
        return;
    ::PatBlt(dc, c.x, c.y, c.width, c.height, DSTINVERT);
    ::ReleaseDC(c.owner, dc);
    c.drawn = !c.drawn;
}

void Erase(Caret& c)
{
    if (c.drawn)
        Invert(c);
    c.drawn = false;
}

} // namespace

BOOL CreateCaret(HWND hWnd, HBITMAP, int nWidth, int nHeight)
{
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return FALSE;
    Caret& c = TheCaret();
    Erase(c);
    c = Caret{};
    c.owner = hWnd;
    c.width = nWidth > 0 ? nWidth : 1;
    c.height = nHeight > 0 ? nHeight : 1;
    return TRUE;
}

BOOL DestroyCaret()
{
    Caret& c = TheCaret();
    Erase(c);
    c = Caret{};
    return TRUE;
}

BOOL SetCaretPos(int X, int Y)
{
    Caret& c = TheCaret();
    if (c.owner == nullptr)
        return FALSE;
    const bool wasDrawn = c.drawn;
    Erase(c);
    c.x = X;
    c.y = Y;
    if (wasDrawn)
        Invert(c);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT lpPoint)
{
    const Caret& c = TheCaret();
    if (lpPoint == nullptr || c.owner == nullptr)
        return FALSE;
    lpPoint->x = c.x;
    lpPoint->y = c.y;
    return TRUE;
}

BOOL ShowCaret(HWND hWnd)
{
    Caret& c = TheCaret();
    if (c.owner == nullptr || (hWnd != nullptr && hWnd != c.owner))
        return FALSE;
    if (c.hideCount > 0 && --c.hideCount == 0 && !c.drawn)
        Invert(c);
    return TRUE;
}

BOOL HideCaret(HWND hWnd)
{
    Caret& c = TheCaret();
    if (c.owner == nullptr || (hWnd != nullptr && hWnd != c.owner))
        return FALSE;
    if (c.hideCount++ == 0)
        Erase(c);
    return TRUE;
}

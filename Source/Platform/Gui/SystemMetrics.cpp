// System colours and metrics. The metrics are a fixed table of the classic
// Windows look at 96 dots an inch, so that layouts and pixel tests do not
// depend on the desktop; only the screen sizes come from the screen.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "Platform/Gui/detail/GdiHost.h"

#include "Platform/Gui/WinApp.h"

#include <array>
#include <mutex>

namespace qel::gui::detail {
namespace {

// Answers the system's questions about colours, brushes, sizes and dialog units from tables kept
// in the process. One shared colour table is read through SysColor and edited by SetSysColors,
// which then sends WM_SYSCOLORCHANGE to the top-level windows. Brushes are made on first request,
// one for an index, and kept for later callers. GetSystemMetrics answers constants, apart from the
// screen sizes, which ScreenRect reads afresh at each call. MapDialogRect turns dialog units into
// pixels with the dialog's own font when it has one.
std::array<COLORREF, COLOR_MENUBAR + 1>& Colours()
{
    // An entry's position is its COLOR_ index, so the order is fixed and the placeholder at 25
    // must stay: without it COLOR_HOTLIGHT, index 26, would read the entry after its own.
    static std::array<COLORREF, COLOR_MENUBAR + 1> colours = {
        RGB(200, 200, 200), // COLOR_SCROLLBAR
        RGB(0, 0, 0),       // COLOR_BACKGROUND
        RGB(153, 180, 209), // COLOR_ACTIVECAPTION
        RGB(191, 205, 219), // COLOR_INACTIVECAPTION
        RGB(240, 240, 240), // COLOR_MENU
        RGB(255, 255, 255), // COLOR_WINDOW
        RGB(100, 100, 100), // COLOR_WINDOWFRAME
        RGB(0, 0, 0),       // COLOR_MENUTEXT
        RGB(0, 0, 0),       // COLOR_WINDOWTEXT
        RGB(0, 0, 0),       // COLOR_CAPTIONTEXT
        RGB(180, 180, 180), // COLOR_ACTIVEBORDER
        RGB(244, 247, 252), // COLOR_INACTIVEBORDER
        RGB(171, 171, 171), // COLOR_APPWORKSPACE
        RGB(51, 153, 255),  // COLOR_HIGHLIGHT
        RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
        RGB(240, 240, 240), // COLOR_BTNFACE
        RGB(160, 160, 160), // COLOR_BTNSHADOW
        RGB(109, 109, 109), // COLOR_GRAYTEXT
        RGB(0, 0, 0),       // COLOR_BTNTEXT
        RGB(67, 78, 84),    // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
        RGB(105, 105, 105), // COLOR_3DDKSHADOW
        RGB(227, 227, 227), // COLOR_3DLIGHT
        RGB(0, 0, 0),       // COLOR_INFOTEXT
        RGB(255, 255, 225), // COLOR_INFOBK
        RGB(0, 0, 0),       // (unused index 25)
        RGB(0, 102, 204),   // COLOR_HOTLIGHT
        RGB(185, 209, 234), // COLOR_GRADIENTACTIVECAPTION
        RGB(215, 228, 242), // COLOR_GRADIENTINACTIVECAPTION
        RGB(51, 153, 255),  // COLOR_MENUHILIGHT
        RGB(240, 240, 240), // COLOR_MENUBAR
    };
    return colours;
}

// The available rectangle leaves out what the desktop reserves, such as a taskbar. EnsureToolkit
// comes first because Qt reports screens only once an application object exists.
QRect ScreenRect(bool available)
{
    qel::gui::EnsureToolkit();
    QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the metrics still get a usable size: SM_CXMAXIMIZED then answers 1024 + 8 =
    // 1032 and SM_CYFULLSCREEN 768 - 19 = 749.
    if (screen == nullptr)
        return QRect(0, 0, 1024, 768);
    return available ? screen->availableGeometry() : screen->geometry();
}

} // namespace

COLORREF SysColor(int index)
{
    // An index outside the table answers 0, which is also black, so a caller cannot tell the two
    // apart by the result.
    if (index < 0 || index > COLOR_MENUBAR)
        return 0;
    return Colours()[static_cast<std::size_t>(index)];
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

DWORD GetSysColor(int nIndex) { return SysColor(nIndex); }

HBRUSH GetSysColorBrush(int nIndex)
{
    // Here a bad index does show: the answer is a null handle, not a black brush.
    if (nIndex < 0 || nIndex > COLOR_MENUBAR)
        return nullptr;
    static std::mutex m;
    static std::array<HBRUSH, COLOR_MENUBAR + 1> brushes{};
    // The lock covers both the test and the store, so two threads asking for the same index at
    // once get one brush between them.
    std::lock_guard lock(m);
    if (brushes[static_cast<std::size_t>(nIndex)] == nullptr) {
        auto brush = std::make_shared<GdiBrush>();
        // The brush carries its index beside the colour that the table held when the brush was
        // made.
        brush->sysColor = nIndex;
        brush->color = SysColor(nIndex);
        brush->stock = true;
        brushes[static_cast<std::size_t>(nIndex)] = reinterpret_cast<HBRUSH>(AddGdiObject(brush));
    }
    return brushes[static_cast<std::size_t>(nIndex)];
}

BOOL SetSysColors(int cElements, const INT* lpaElements, const COLORREF* lpaRgbValues)
{
    // A count of 0 is accepted even with null arrays; it changes no colour but still sends the
    // message below.
    if (cElements < 0 || (cElements > 0 && (lpaElements == nullptr || lpaRgbValues == nullptr)))
        return FALSE;
    for (int i = 0; i < cElements; ++i) {
        // An index outside the table is skipped and the others still apply. The mask keeps the
        // three colour bytes: 0xFF336699 is stored as 0x00336699.
        if (lpaElements[i] >= 0 && lpaElements[i] <= COLOR_MENUBAR)
            Colours()[static_cast<std::size_t>(lpaElements[i])] = lpaRgbValues[i] & 0x00FFFFFF;
    }
    // Windows tells every top-level window.
    std::vector<HWND> tops;
    // The handles are copied out before anything is sent, because a window procedure may create or
    // destroy windows and so change the list being walked.
    for (WindowRecord* r : TopLevels())
        tops.push_back(r->hwnd);
    for (HWND h : tops)
        SendMessage(h, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}

int GetSystemMetrics(int nIndex)
{
    // An index without a case answers 0, the same as a metric whose value is 0, such as
    // SM_CXPADDEDBORDER.
    switch (nIndex) {
    case SM_CXSCREEN: return ScreenRect(false).width();
    case SM_CYSCREEN: return ScreenRect(false).height();
    case SM_CXFULLSCREEN: return ScreenRect(true).width();
    case SM_CYFULLSCREEN: return ScreenRect(true).height() - 19;
    case SM_CXMAXIMIZED: return ScreenRect(true).width() + 8;
    case SM_CYMAXIMIZED: return ScreenRect(true).height() + 8;
    case SM_CXMAXTRACK: return ScreenRect(false).width() + 12;
    case SM_CYMAXTRACK: return ScreenRect(false).height() + 12;
    // The virtual screen is the primary screen here, in step with SM_CMONITORS answering 1.
    case SM_XVIRTUALSCREEN: return ScreenRect(false).left();
    case SM_YVIRTUALSCREEN: return ScreenRect(false).top();
    case SM_CXVIRTUALSCREEN: return ScreenRect(false).width();
    case SM_CYVIRTUALSCREEN: return ScreenRect(false).height();
    case SM_CXVSCROLL: return 17;
    case SM_CYHSCROLL: return 17;
    case SM_CYVSCROLL: return 17;
    case SM_CXHSCROLL: return 17;
    case SM_CYVTHUMB: return 17;
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 19;
    case SM_CYSMCAPTION: return 15;
    case SM_CXBORDER: return 1;
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: return 3;
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: return 4;
    case SM_CYFRAME: return 4;
    case SM_CXEDGE: return 2;
    case SM_CYEDGE: return 2;
    case SM_CXICON: return 32;
    case SM_CYICON: return 32;
    case SM_CXSMICON: return 16;
    case SM_CYSMICON: return 16;
    case SM_CXCURSOR: return 32;
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 19;
    case SM_CXMENUSIZE: return 19;
    case SM_CYMENUSIZE: return 19;
    case SM_CXMENUCHECK: return 13;
    case SM_CYMENUCHECK: return 13;
    case SM_CXSIZE: return 18;
    case SM_CYSIZE: return 18;
    case SM_CXSMSIZE: return 12;
    case SM_CYSMSIZE: return 15;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 28;
    case SM_CXMINSPACING: return 160;
    case SM_CYMINSPACING: return 28;
    case SM_CXICONSPACING: return 75;
    case SM_CYICONSPACING: return 75;
    case SM_CXDOUBLECLK: return 4;
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG: return 4;
    case SM_CYDRAG: return 4;
    case SM_CXFOCUSBORDER: return 1;
    case SM_CYFOCUSBORDER: return 1;
    case SM_CXPADDEDBORDER: return 0;
    case SM_MOUSEPRESENT: return 1;
    case SM_MOUSEWHEELPRESENT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_CMONITORS: return 1;
    case SM_SAMEDISPLAYFORMAT: return 1;
    case SM_ARRANGE: return 8;
    default: return 0;
    }
}

LONG GetDialogBaseUnits()
{
    // The system font: 8 by 16.
    return MAKELONG(8, 16);
}

// A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the base
// height. For an unknown window the rectangle is left as it was.
BOOL MapDialogRect(HWND hDlg, LPRECT lpRect)
{
    WindowRecord* rec = Find(hDlg);
    if (rec == nullptr || lpRect == nullptr)
        return FALSE;
    // With the 8 by 16 base, 50 by 14 units become 50 * 8 / 4 = 100 by 14 * 16 / 8 = 28 pixels.
    SIZE base{8, 16};
    if (rec->font)
        base = qel::gui::GetFontDialogBaseUnits(rec->font);
    // MulDiv rounds to the nearest pixel: 50 units at a base width of 7 are 87.5, giving 88. Edges
    // are converted one by one, so rectangles that share an edge in units share it in pixels too.
    lpRect->left = MulDiv(lpRect->left, base.cx, 4);
    lpRect->right = MulDiv(lpRect->right, base.cx, 4);
    lpRect->top = MulDiv(lpRect->top, base.cy, 8);
    lpRect->bottom = MulDiv(lpRect->bottom, base.cy, 8);
    return TRUE;
}

UINT GetDoubleClickTime() { return 500; }

// The request is ignored; FALSE tells the caller that the buttons were not swapped before.
BOOL SwapMouseButton(BOOL) { return FALSE; }

BOOL MessageBeep(UINT)
{
    // QApplication::beep needs a QApplication, and the cast rules out a plain core or GUI
    // application object. Without one there is no sound, but the answer is still TRUE.
    if (QCoreApplication::instance() != nullptr && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
    return TRUE;
}

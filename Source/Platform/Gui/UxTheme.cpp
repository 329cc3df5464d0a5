// The theme functions over the platform's GDI, in the system (skin) colours.
#include "Platform/Gui/UxTheme.h"

#include "Platform/Core/LastError.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <cstring>

#ifndef ERROR_PROC_NOT_FOUND
#define ERROR_PROC_NOT_FOUND 127L
#endif

using namespace qel::gui::detail;

namespace {

enum class ThemeClass { Button, ComboBox, Header, Tab, ScrollBar, Spin, Edit, Other };

struct ThemeData {
    ThemeClass cls;
    HWND hwnd;
};

bool& ActiveFlag()
{
    static bool active = true;
    return active;
}

DWORD& AppProperties()
{
    static DWORD properties = STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT;
    return properties;
}

bool ClassOf(const CString& name, ThemeClass& cls)
{
    struct Known {
        const wchar_t* name;
        ThemeClass cls;
    };
    static const Known known[] = {
        {L"BUTTON", ThemeClass::Button}, {L"COMBOBOX", ThemeClass::ComboBox}, {L"HEADER", ThemeClass::Header},
        {L"TAB", ThemeClass::Tab}, {L"SCROLLBAR", ThemeClass::ScrollBar}, {L"SPIN", ThemeClass::Spin},
        {L"EDIT", ThemeClass::Edit}, {L"LISTVIEW", ThemeClass::Other}, {L"TREEVIEW", ThemeClass::Other},
        {L"PROGRESS", ThemeClass::Other}, {L"TOOLBAR", ThemeClass::Other}, {L"STATUS", ThemeClass::Other},
        {L"REBAR", ThemeClass::Other}, {L"TOOLTIP", ThemeClass::Other}, {L"TRACKBAR", ThemeClass::Other},
        {L"WINDOW", ThemeClass::Other},
    };
    for (const Known& k : known) {
        if (name.CompareNoCase(k.name) == 0) {
            cls = k.cls;
            return true;
        }
    }
    return false;
}

const ThemeData* DataOf(HTHEME hTheme) { return reinterpret_cast<const ThemeData*>(hTheme); }

COLORREF Sys(int index) { return GetSysColor(index); }

bool Disabled(ThemeClass cls, int part, int state)
{
    switch (cls) {
    case ThemeClass::Button:
        if (part == BP_PUSHBUTTON)
            return state == PBS_DISABLED;
        if (part == BP_GROUPBOX)
            return state == GBS_DISABLED;
        return state == 4 || state == 8 || state == 12;
    case ThemeClass::ScrollBar: return part == SBP_ARROWBTN ? state % 4 == 0 : state == SCRBS_DISABLED;
    case ThemeClass::ComboBox:
    case ThemeClass::Tab:
    case ThemeClass::Spin:
    case ThemeClass::Edit: return state == 4;
    default: return false;
    }
}

// Hot and pressed states of the faces that have them.
bool Hot(ThemeClass cls, int part, int state)
{
    if (cls == ThemeClass::ScrollBar && part == SBP_ARROWBTN)
        return state % 4 == 2;
    if (cls == ThemeClass::Button && (part == BP_CHECKBOX || part == BP_RADIOBUTTON))
        return state % 4 == 2;
    return state == 2;
}

bool Pressed(ThemeClass cls, int part, int state)
{
    if (cls == ThemeClass::ScrollBar && part == SBP_ARROWBTN)
        return state % 4 == 3;
    if (cls == ThemeClass::Button && (part == BP_CHECKBOX || part == BP_RADIOBUTTON))
        return state % 4 == 3;
    if (cls == ThemeClass::Tab)
        return false;
    return state == 3;
}

// A raised face, sunken when pressed, framed in the highlight when hot.
void DrawFace(HDC hdc, const RECT& rc, bool hot, bool pressed, bool disabled)
{
    DrawButtonFace(hdc, rc, pressed);
    if (disabled)
        FrameSolid(hdc, rc, Sys(COLOR_BTNSHADOW));
    else if (hot)
        FrameSolid(hdc, rc, Sys(COLOR_HIGHLIGHT));
}

void DrawRadio(HDC hdc, const RECT& rc, bool checked, bool hot, bool disabled)
{
    const int size = kCheckBoxSize;
    const int x = rc.left + (rc.right - rc.left - size) / 2;
    const int y = rc.top + (rc.bottom - rc.top - size) / 2;
    DcKeeper keep(hdc);
    HBRUSH fill = CreateSolidBrush(Sys(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
    HPEN ring = CreatePen(PS_SOLID, 1, Sys(hot ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
    SelectObject(hdc, fill);
    SelectObject(hdc, ring);
    Ellipse(hdc, x, y, x + size, y + size);
    HBRUSH dot = nullptr;
    HPEN dotPen = nullptr;
    if (checked) {
        const COLORREF ink = Sys(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
        dot = CreateSolidBrush(ink);
        dotPen = CreatePen(PS_SOLID, 1, ink);
        SelectObject(hdc, dot);
        SelectObject(hdc, dotPen);
        Ellipse(hdc, x + 4, y + 4, x + size - 4, y + size - 4);
    }
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    DeleteObject(fill);
    DeleteObject(ring);
    if (dot)
        DeleteObject(dot);
    if (dotPen)
        DeleteObject(dotPen);
}

void DrawCheck(HDC hdc, const RECT& rc, int state, bool hot, bool disabled)
{
    const int x = rc.left + (rc.right - rc.left - kCheckBoxSize) / 2;
    const int y = rc.top + (rc.bottom - rc.top - kCheckBoxSize) / 2;
    const bool checked = state >= CBS_CHECKEDNORMAL && state <= CBS_CHECKEDDISABLED;
    const bool mixed = state >= CBS_MIXEDNORMAL;
    DrawCheckBox(hdc, x, y, checked, !disabled);
    const RECT box{x, y, x + kCheckBoxSize, y + kCheckBoxSize};
    if (mixed)
        FillSolid(hdc, RECT{x + 3, y + 3, x + kCheckBoxSize - 3, y + kCheckBoxSize - 3},
            Sys(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    if (hot && !disabled)
        FrameSolid(hdc, box, Sys(COLOR_HIGHLIGHT));
}

Arrow ScrollArrowOf(int state)
{
    switch ((state - 1) / 4) {
    case 0: return Arrow::Up;
    case 1: return Arrow::Down;
    case 2: return Arrow::Left;
    default: return Arrow::Right;
    }
}

void DrawPart(const ThemeData& t, HDC hdc, int part, int state, const RECT& rc)
{
    const bool disabled = Disabled(t.cls, part, state);
    const bool hot = Hot(t.cls, part, state);
    const bool pressed = Pressed(t.cls, part, state);
    const COLORREF glyph = Sys(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    switch (t.cls) {
    case ThemeClass::Button:
        switch (part) {
        case BP_RADIOBUTTON: DrawRadio(hdc, rc, state >= RBS_CHECKEDNORMAL, hot, disabled); return;
        case BP_CHECKBOX: DrawCheck(hdc, rc, state, hot, disabled); return;
        case BP_GROUPBOX: FrameSolid(hdc, rc, Sys(COLOR_BTNSHADOW)); return;
        default:
            DrawFace(hdc, rc, hot, pressed, disabled);
            // The default button carries a frame in the highlight.
            if (part == BP_PUSHBUTTON && state == PBS_DEFAULTED)
                FrameSolid(hdc, rc, Sys(COLOR_HIGHLIGHT));
            return;
        }
    case ThemeClass::ComboBox:
        switch (part) {
        case CP_BORDER:
        case CP_BACKGROUND:
        case CP_READONLY:
            FillSolid(hdc, rc, Sys(disabled || part == CP_READONLY ? COLOR_BTNFACE : COLOR_WINDOW));
            FrameSolid(hdc, rc, Sys(hot || state == CBB_FOCUSED ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
            return;
        case CP_TRANSPARENTBACKGROUND: return;
        default:
            DrawFace(hdc, rc, hot, pressed, disabled);
            DrawArrowGlyph(hdc, rc, Arrow::Down, glyph);
            return;
        }
    case ThemeClass::Header:
        if (part == HP_HEADERSORTARROW) {
            DrawArrowGlyph(hdc, rc, state == HSAS_SORTEDUP ? Arrow::Up : Arrow::Down, Sys(COLOR_BTNTEXT));
            return;
        }
        DrawFace(hdc, rc, hot, pressed, false);
        return;
    case ThemeClass::Tab:
        if (part == TABP_PANE || part == TABP_BODY) {
            FillSolid(hdc, rc, Sys(COLOR_BTNFACE));
            if (part == TABP_PANE)
                FrameSolid(hdc, rc, Sys(COLOR_BTNSHADOW));
            return;
        }
        // The selected tab has the pane's face; the others sit darker behind it.
        FillSolid(hdc, rc, Sys(state == TIS_SELECTED || state == TIS_FOCUSED ? COLOR_BTNFACE : COLOR_3DSHADOW));
        FrameSolid(hdc, RECT{rc.left, rc.top, rc.right, rc.bottom + (state == TIS_SELECTED ? 1 : 0)},
            Sys(hot ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
        if (state == TIS_SELECTED)
            DrawHLine(hdc, rc.left + 1, rc.right - 1, rc.bottom - 1, Sys(COLOR_BTNFACE));
        return;
    case ThemeClass::ScrollBar:
        if (part == SBP_ARROWBTN) {
            DrawFace(hdc, rc, hot, pressed, disabled);
            DrawArrowGlyph(hdc, rc, ScrollArrowOf(state), glyph);
            return;
        }
        DrawFace(hdc, rc, hot, pressed, disabled);
        return;
    case ThemeClass::Spin: {
        DrawFace(hdc, rc, hot, pressed, disabled);
        const Arrow a = part == SPNP_UP ? Arrow::Up : part == SPNP_DOWN ? Arrow::Down
            : part == SPNP_UPHORZ                                     ? Arrow::Right
                                                                      : Arrow::Left;
        DrawArrowGlyph(hdc, rc, a, glyph, 3);
        return;
    }
    case ThemeClass::Edit:
        FillSolid(hdc, rc, Sys(disabled || state == ETS_READONLY ? COLOR_BTNFACE : COLOR_WINDOW));
        FrameSolid(hdc, rc, Sys(state == ETS_FOCUSED || hot ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
        return;
    case ThemeClass::Other:
        FillSolid(hdc, rc, Sys(COLOR_BTNFACE));
        return;
    }
}

} // namespace

BOOL IsThemeActive() { return ActiveFlag() ? TRUE : FALSE; }

BOOL IsAppThemed() { return ActiveFlag() && (AppProperties() & STAP_ALLOW_CONTROLS) ? TRUE : FALSE; }

void SetThemeAppProperties(DWORD dwFlags) { AppProperties() = dwFlags; }

DWORD GetThemeAppProperties() { return AppProperties(); }

void qel::gui::SetThemeActive(bool active) { ActiveFlag() = active; }

HTHEME OpenThemeData(HWND hwnd, LPCWSTR pszClassList)
{
    if (!IsAppThemed() || pszClassList == nullptr)
        return nullptr;
    CString list(pszClassList);
    int start = 0;
    while (start <= list.GetLength()) {
        int end = list.Find(L';', start);
        if (end < 0)
            end = list.GetLength();
        CString name = list.Mid(start, end - start);
        name.Trim();
        // "Explorer::TreeView": the part after the sub-application's name.
        if (const int sep = name.Find(L"::"); sep >= 0)
            name = name.Mid(sep + 2);
        ThemeClass cls;
        if (ClassOf(name, cls))
            return reinterpret_cast<HTHEME>(new ThemeData{cls, hwnd});
        start = end + 1;
    }
    return nullptr;
}

HRESULT CloseThemeData(HTHEME hTheme)
{
    delete DataOf(hTheme);
    return S_OK;
}

HRESULT DrawThemeBackground(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCRECT pRect, LPCRECT pClipRect)
{
    const ThemeData* t = DataOf(hTheme);
    if (t == nullptr)
        return E_HANDLE;
    if (hdc == nullptr || pRect == nullptr)
        return E_INVALIDARG;
    DcKeeper keep(hdc);
    if (pClipRect != nullptr)
        IntersectClipRect(hdc, pClipRect->left, pClipRect->top, pClipRect->right, pClipRect->bottom);
    DrawPart(*t, hdc, iPartId, iStateId, *pRect);
    return S_OK;
}

HRESULT DrawThemeParentBackground(HWND hwnd, HDC hdc, const RECT* prc)
{
    if (hdc == nullptr)
        return E_INVALIDARG;
    RECT rc{};
    if (prc != nullptr)
        rc = *prc;
    else if (hwnd != nullptr)
        GetClientRect(hwnd, &rc);
    const HWND parent = hwnd ? GetParent(hwnd) : nullptr;
    HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(hdc),
                                reinterpret_cast<LPARAM>(hwnd)))
                          : nullptr;
    if (brush == nullptr)
        brush = GetSysColorBrush(COLOR_BTNFACE);
    FillRect(hdc, &rc, brush);
    return S_OK;
}

HRESULT GetThemeBackgroundContentRect(HTHEME hTheme, HDC, int iPartId, int, LPCRECT pBoundingRect, LPRECT pContentRect)
{
    const ThemeData* t = DataOf(hTheme);
    if (t == nullptr)
        return E_HANDLE;
    if (pBoundingRect == nullptr || pContentRect == nullptr)
        return E_INVALIDARG;
    // Inside the part's edges: the face's two-pixel edge, a one-pixel border.
    int inset = 0;
    switch (t->cls) {
    case ThemeClass::Button: inset = iPartId == BP_PUSHBUTTON || iPartId == BP_USERBUTTON ? 3 : 0; break;
    case ThemeClass::ComboBox: inset = iPartId == CP_DROPDOWNBUTTON ? 2 : 1; break;
    case ThemeClass::Header:
    case ThemeClass::ScrollBar:
    case ThemeClass::Spin: inset = 2; break;
    case ThemeClass::Tab: inset = iPartId == TABP_PANE ? 1 : 2; break;
    case ThemeClass::Edit: inset = 1; break;
    case ThemeClass::Other: break;
    }
    *pContentRect = *pBoundingRect;
    InflateRect(pContentRect, -inset, -inset);
    return S_OK;
}

HRESULT DrawThemeText(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, LPCWSTR pszText, int cchText, DWORD dwTextFlags,
    DWORD, LPCRECT pRect)
{
    const ThemeData* t = DataOf(hTheme);
    if (t == nullptr)
        return E_HANDLE;
    if (hdc == nullptr || pRect == nullptr || pszText == nullptr)
        return E_INVALIDARG;
    COLORREF color = 0;
    GetThemeColor(hTheme, iPartId, iStateId, TMT_TEXTCOLOR, &color);
    const CString text = cchText < 0 ? CString(pszText) : CString(pszText, cchText);
    DrawTextIn(hdc, text, *pRect, dwTextFlags, color, CLR_NONE);
    return S_OK;
}

HRESULT GetThemePartSize(HTHEME hTheme, HDC, int iPartId, int, LPCRECT prc, THEMESIZE eSize, SIZE* psz)
{
    const ThemeData* t = DataOf(hTheme);
    if (t == nullptr)
        return E_HANDLE;
    if (psz == nullptr)
        return E_INVALIDARG;
    SIZE size{0, 0};
    if (prc != nullptr)
        size = SIZE{prc->right - prc->left, prc->bottom - prc->top};
    if (t->cls == ThemeClass::Button && (iPartId == BP_CHECKBOX || iPartId == BP_RADIOBUTTON))
        size = SIZE{kCheckBoxSize, kCheckBoxSize};
    else if (t->cls == ThemeClass::ComboBox && iPartId == CP_DROPDOWNBUTTON)
        size.cx = GetSystemMetrics(SM_CXVSCROLL);
    else if (t->cls == ThemeClass::ScrollBar && iPartId == SBP_ARROWBTN)
        size = SIZE{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
    else if (t->cls == ThemeClass::Header && iPartId == HP_HEADERSORTARROW)
        size = SIZE{9, 5};
    else if (eSize == TS_MIN)
        size = SIZE{std::min<LONG>(size.cx, 4), std::min<LONG>(size.cy, 4)};
    *psz = size;
    return S_OK;
}

HRESULT GetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, COLORREF* pColor)
{
    const ThemeData* t = DataOf(hTheme);
    if (t == nullptr)
        return E_HANDLE;
    if (pColor == nullptr)
        return E_INVALIDARG;
    const bool disabled = Disabled(t->cls, iPartId, iStateId);
    const bool field = t->cls == ThemeClass::Edit || (t->cls == ThemeClass::ComboBox && iPartId != CP_DROPDOWNBUTTON);
    switch (iPropId) {
    case TMT_TEXTCOLOR:
        *pColor = Sys(disabled ? COLOR_GRAYTEXT : field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT);
        return S_OK;
    case TMT_FILLCOLOR: *pColor = Sys(field && !disabled ? COLOR_WINDOW : COLOR_BTNFACE); return S_OK;
    case TMT_BORDERCOLOR: *pColor = Sys(COLOR_BTNSHADOW); return S_OK;
    default: return E_INVALIDARG;
    }
}

BOOL IsThemeBackgroundPartiallyTransparent(HTHEME hTheme, int iPartId, int)
{
    const ThemeData* t = DataOf(hTheme);
    if (t == nullptr)
        return FALSE;
    // Check boxes and radio buttons leave their surroundings as they are.
    return t->cls == ThemeClass::Button && iPartId != BP_PUSHBUTTON && iPartId != BP_USERBUTTON;
}

HRESULT SetWindowTheme(HWND, LPCWSTR, LPCWSTR) { return S_OK; }

HRESULT EnableThemeDialogTexture(HWND, DWORD) { return S_OK; }

// ------------------------------------------------------------ by name
namespace {
// The theme library as a module LoadLibrary finds; it holds no resources.
const qel::gui::res::Module kThemeLibrary{L"uxtheme", true, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
    nullptr, 0};
const qel::gui::res::ModuleRegistrar kThemeLibraryRegistrar(kThemeLibrary);

template <typename F> FARPROC Proc(F* f) { return reinterpret_cast<FARPROC>(f); }
} // namespace

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName)
{
    const HMODULE themes = LoadLibrary(L"uxtheme.dll");
    FreeLibrary(themes);
    if (hModule == nullptr || hModule != themes || lpProcName == nullptr || IS_INTRESOURCE(lpProcName)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    struct Entry {
        const char* name;
        FARPROC proc;
    };
    static const Entry entries[] = {
        {"IsThemeActive", Proc(&IsThemeActive)},
        {"IsAppThemed", Proc(&IsAppThemed)},
        {"OpenThemeData", Proc(&OpenThemeData)},
        {"CloseThemeData", Proc(&CloseThemeData)},
        {"DrawThemeBackground", Proc(&DrawThemeBackground)},
        {"DrawThemeParentBackground", Proc(&DrawThemeParentBackground)},
        {"GetThemeBackgroundContentRect", Proc(&GetThemeBackgroundContentRect)},
        {"DrawThemeText", Proc(&DrawThemeText)},
        {"GetThemePartSize", Proc(&GetThemePartSize)},
        {"GetThemeColor", Proc(&GetThemeColor)},
        {"IsThemeBackgroundPartiallyTransparent", Proc(&IsThemeBackgroundPartiallyTransparent)},
        {"SetWindowTheme", Proc(&SetWindowTheme)},
        {"EnableThemeDialogTexture", Proc(&EnableThemeDialogTexture)},
        {"SetThemeAppProperties", Proc(&SetThemeAppProperties)},
        {"GetThemeAppProperties", Proc(&GetThemeAppProperties)},
    };
    for (const Entry& e : entries) {
        if (std::strcmp(e.name, lpProcName) == 0)
            return e.proc;
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

// The tool tip control ("tooltips_class32"), CToolTipCtrl over it, and the
// tool tips of windows that enable them (CWnd::EnableToolTips).
#include "Platform/Gui/ToolTip.h"

#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <set>

namespace qel::gui::detail {
namespace {

// Implements the tool tip window as a window procedure over a per-window state, with CToolTipCtrl
// as a thin layer that turns its calls into TTM_ messages. Input reaches a tip through
// TTM_RELAYEVENT, where the tool under the pointer is found and a show timer started; the timer
// fetches the text, sizes and places the window and starts the pop timer. Tools added with
// TTF_SUBCLASS and windows with WF_TOOLTIPS are served by RelayToolTipInput, the latter through
// one shared tip that holds the tool last hit. Owners are asked for text and told of showing and
// hiding by WM_NOTIFY, and may change or destroy the tip while answering, so state is looked up
// again after such calls.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kDefaultInitial = 500;

// One registered tool. The pair of hwnd and id is its identity: adding, changing and deleting find
// it by both, so the same id may be used under different windows.
struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    // In client coordinates of the covered window; not looked at for TTF_IDISHWND tools, which
    // cover their whole window.
    RECT rect{0, 0, 0, 0};
    HINSTANCE hinst = nullptr;
    CString text;
    // The text is asked of the owner by TTN_GETDISPINFO each time it is needed; `text` stays empty
    // until an answer with TTF_DI_SETITEM fills it.
    bool callback = false;
    LPARAM lParam = 0;

    bool Is(HWND h, UINT_PTR i) const { return hwnd == h && id == i; }
    // The window the tool covers.
    HWND Window() const { return (flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(id) : hwnd; }
};

struct ToolTipState : ControlState {
    std::vector<Tool> tools;
    bool active = true;
    int initial = kDefaultInitial;
    // Milliseconds, in the proportions TTDT_AUTOMATIC keeps too: 500 before the first show, 5000
    // until the tip goes, 100 when moving on from another tool.
    int autoPop = kDefaultInitial * 10;
    int reshow = kDefaultInitial / 5;
    // Above 0 the text wraps at this width in pixels; otherwise it is drawn as a single line.
    int maxWidth = -1;
    COLORREF back = CLR_DEFAULT;
    COLORREF fore = CLR_DEFAULT;
    // Four distances from the frame to the text, not a rectangle with a position.
    RECT margin{4, 2, 4, 2};
    int hot = -1;           // the tool under the pointer
    bool shown = false;
    CString shownText;
    DWORD lastPop = 0;      // when a tip last went (quick re-show)
    bool tracking = false;  // TTF_TRACK tip shown at a given place
    POINT trackPoint{0, 0};

    // Linear search by identity; -1 when the tool is not there. The index is good until a tool is
    // erased, so it must not be kept across a message to the owner.
    int Find(HWND h, UINT_PTR id) const
    {
        for (std::size_t i = 0; i < tools.size(); ++i)
            if (tools[i].Is(h, id))
                return static_cast<int>(i);
        return -1;
    }
};

// Live tool tip controls, for the relaying of TTF_SUBCLASS tools.
std::set<HWND>& ToolTips()
{
    static std::set<HWND> all;
    return all;
}

// The thread's tool tip of the windows that enabled tool tips, and the tool
// it now holds.
HWND g_threadTip = nullptr;
// The window and the hit-test value of the tool in the shared tip. Null and -1 mean that it holds
// none.
HWND g_hitWindow = nullptr;
INT_PTR g_hitId = -1;

ToolTipState* TipOf(HWND hwnd) { return StateOf<ToolTipState>(hwnd); }

// The string resource a MAKEINTRESOURCE text names.
CString ResourceText(HINSTANCE hinst, LPCTSTR id)
{
    // LoadString returns 0 for an id the module lacks, which gives an empty string and so no tip.
    // Longer texts are cut at 511 characters.
    TCHAR buffer[512] = {};
    const int n = LoadString(hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(id)), buffer, 512);
    return CString(buffer, n);
}

// Copies a caller's TOOLINFO into a Tool that owns its text, so the caller's buffer may go after
// the message. A resource text is loaded here, at once, and not when the tip is shown.
Tool FromInfo(const TOOLINFO& ti)
{
    Tool t;
    t.flags = ti.uFlags;
    t.hwnd = ti.hwnd;
    t.id = ti.uId;
    t.rect = ti.rect;
    t.hinst = ti.hinst;
    t.lParam = ti.lParam;
    // The null test must come before IS_INTRESOURCE, which is true for a null pointer as well;
    // null ends up as an empty text.
    if (IsCallbackText(ti.lpszText)) {
        t.callback = true;
    } else if (ti.lpszText != nullptr && IS_INTRESOURCE(ti.lpszText)) {
        t.text = ResourceText(ti.hinst, ti.lpszText);
    } else {
        t.text = TextOrEmpty(ti.lpszText);
    }
    return t;
}

// Fills a caller's TOOLINFO; the text goes into its buffer (80 characters,
// the size every caller of TTM_GETTOOLINFO provides) when it gives one.
void ToInfo(const Tool& t, TOOLINFO& ti)
{
    ti.uFlags = t.flags;
    ti.hwnd = t.hwnd;
    ti.uId = t.id;
    ti.rect = t.rect;
    ti.hinst = t.hinst;
    ti.lParam = t.lParam;
    // The incoming lpszText is read as a request: null leaves the text out, a real pointer is
    // taken for a buffer. Callers must therefore set it before they send the message.
    if (t.callback)
        ti.lpszText = LPSTR_TEXTCALLBACK;
    else if (ti.lpszText != nullptr && !IsCallbackText(ti.lpszText) && !IS_INTRESOURCE(ti.lpszText))
        CopyTextOut(t.text, ti.lpszText, 80);
}

// True when the message went to the tool's window or a descendant and its point lies in the tool.
// msg.pt is in screen coordinates, as in a queued message, so a made-up MSG must use them too.
bool Hits(const Tool& t, const MSG& msg)
{
    const HWND window = t.Window();
    if (window == nullptr || !IsWindow(window) || !IsWindowVisible(window))
        return false;
    if (msg.hwnd != window && !IsChild(window, msg.hwnd))
        return false;
    POINT pt = msg.pt;
    if (t.flags & TTF_IDISHWND) {
        RECT rc;
        GetWindowRect(window, &rc);
        return PtInRect(&rc, pt) != FALSE;
    }
    ScreenToClient(window, &pt);
    // The right and bottom edges are outside: a tool of {0, 0, 20, 20} is hit at x = 19 but not at
    // x = 20. An empty rectangle is never hit.
    return PtInRect(&t.rect, pt) != FALSE;
}

COLORREF BackOf(const ToolTipState& s) { return s.back == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : s.back; }
COLORREF ForeOf(const ToolTipState& s) { return s.fore == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : s.fore; }

// The format for both measuring and painting. The two must agree, or the text would not fit the
// window sized for it.
UINT TextFormat(HWND hwnd, const ToolTipState& s)
{
    UINT format = DT_LEFT | DT_EXPANDTABS;
    if (GetWindowLongPtr(hwnd, GWL_STYLE) & TTS_NOPREFIX)
        format |= DT_NOPREFIX;
    format |= s.maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE;
    return format;
}

// The tool's text now: its own, or the owner's answer to TTN_GETDISPINFO.
CString TextOf(HWND tip, ToolTipState& s, int index)
{
    // A copy, because the owner can add or delete tools during the notification and so move the
    // elements of the vector.
    const Tool tool = s.tools[static_cast<std::size_t>(index)];
    if (!tool.callback)
        return tool.text;
    NMTTDISPINFO info{};
    info.uFlags = tool.flags;
    info.lParam = tool.lParam;
    info.hdr.hwndFrom = tip;
    info.hdr.idFrom = tool.id;
    info.hdr.code = TTN_GETDISPINFO;
    // As on Windows, the text starts out pointing at the structure's own buffer.
    info.lpszText = info.szText;
    // Without an owner window nobody is asked; the zeroed szText then gives an empty text, and
    // Show puts up no tip.
    const HWND to = tool.hwnd;
    if (to != nullptr)
        SendMessage(to, WM_NOTIFY, static_cast<WPARAM>(tool.id), reinterpret_cast<LPARAM>(&info));
    CString text;
    if (info.lpszText == nullptr || info.lpszText == info.szText) {
        // The owner writes straight into this fixed buffer, so its last character is forced to
        // zero before it is read as a string.
        info.szText[std::size(info.szText) - 1] = 0;
        text = info.szText;
    } else if (IsCallbackText(info.lpszText)) {
        text.Empty();
    } else if (IS_INTRESOURCE(info.lpszText)) {
        text = ResourceText(info.hinst, info.lpszText);
    } else {
        text = info.lpszText;
    }
    // The owner may have taken the tool away while answering.
    ToolTipState* now = TipOf(tip);
    // TTF_DI_SETITEM makes the answer permanent: the tool stops being a callback and its owner is
    // not asked again. The tool is looked up by identity because its index may have changed
    // meanwhile.
    if (now && (info.uFlags & TTF_DI_SETITEM)) {
        const int again = now->Find(to, tool.id);
        if (again >= 0) {
            now->tools[static_cast<std::size_t>(again)].text = text;
            now->tools[static_cast<std::size_t>(again)].callback = false;
        }
    }
    return text;
}

void NotifyOwner(HWND tip, const Tool& tool, UINT code)
{
    NMHDR hdr{tip, tool.id, code};
    if (tool.hwnd)
        SendMessage(tool.hwnd, WM_NOTIFY, static_cast<WPARAM>(tool.id), reinterpret_cast<LPARAM>(&hdr));
}

// The window size for the text: its measured size plus the margins plus one pixel of frame on each
// side. With the default margins a text of 100 x 16 needs 100 + 4 + 4 + 2 = 110 by 16 + 2 + 2 + 2
// = 22. Paint takes the same amounts off again.
SIZE TipSize(HWND hwnd, const ToolTipState& s, const CString& text)
{
    HDC hdc = GetDC(hwnd);
    const HFONT old = SelectObject(hdc, ControlFont(hwnd));
    RECT rc{0, 0, s.maxWidth > 0 ? s.maxWidth : 4000, 0};
    DrawText(hdc, text.GetString(), text.GetLength(), &rc, TextFormat(hwnd, s) | DT_CALCRECT);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return SIZE{rc.right - rc.left + s.margin.left + s.margin.right + 2, rc.bottom - rc.top + s.margin.top + s.margin.bottom + 2};
}

// Takes the tip down and cancels a pending show. `hot` is left as it is, so a tip that timed out
// does not return while the pointer stays on its tool; callers that want it to return set `hot` to
// -1 afterwards.
void Hide(HWND hwnd, ToolTipState& s)
{
    // Both timers go even when nothing is shown, since a tip may still be waiting for its show
    // timer.
    KillTimer(hwnd, kShowTimer);
    KillTimer(hwnd, kPopTimer);
    if (!s.shown)
        return;
    s.shown = false;
    // Set just when a visible tip goes; cancelling a waiting one does not make the next tip come
    // sooner.
    s.lastPop = GetTickCount();
    ShowWindow(hwnd, SW_HIDE);
    if (s.hot >= 0 && s.hot < static_cast<int>(s.tools.size())) {
        // The TTN_POP goes to the tool in `hot`, so `hot` must be changed, and the tool erased,
        // after Hide and not before.
        const Tool tool = s.tools[static_cast<std::size_t>(s.hot)];
        NotifyOwner(hwnd, tool, TTN_POP);
    }
}

// Shows the tip of tool `index`, which must already be the `hot` one. Also used to refresh a
// visible tip: the text is fetched and the place worked out anew.
void Show(HWND hwnd, int index)
{
    ToolTipState* s = TipOf(hwnd);
    if (s == nullptr || index < 0 || index >= static_cast<int>(s->tools.size()) || !s->active)
        return;
    const CString text = TextOf(hwnd, *s, index);
    // TextOf may have sent a message to the owner. If the tip is gone, the pointer is on another
    // tool or the tool was removed, the fetched text no longer applies.
    if ((s = TipOf(hwnd)) == nullptr || s->hot != index || index >= static_cast<int>(s->tools.size()))
        return;
    // No text, no tip.
    if (text.IsEmpty())
        return;
    s->shownText = text;
    const Tool tool = s->tools[static_cast<std::size_t>(index)];
    const SIZE size = TipSize(hwnd, *s, text);
    POINT at{0, 0};
    if (s->tracking) {
        at = s->trackPoint;
    } else {
        GetCursorPos(&at);
        // Below the hot spot of the pointer, so that the arrow does not cover the text.
        at.y += 20;
    }
    s->shown = true;
    // Sent before the window is placed, so a position the owner sets in its answer is replaced by
    // the SetWindowPos below.
    NotifyOwner(hwnd, tool, TTN_SHOW);
    if (!IsWindow(hwnd))
        return;
    SetWindowPos(hwnd, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd, nullptr, TRUE);
    // A tracked tip stays until it is deactivated, and an autoPop of 0 leaves a normal tip up
    // without a time limit.
    if ((s = TipOf(hwnd)) != nullptr && !s->tracking && s->autoPop > 0)
        SetTimer(hwnd, kPopTimer, static_cast<UINT>(s->autoPop), nullptr);
}

// Drives the tip from one input message of a tool's window: moves choose the hot tool and start
// the show timer, while clicks, keys, the wheel and leaving take the tip down.
void Relay(HWND hwnd, ToolTipState& s, const MSG& msg)
{
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: {
        int hit = -1;
        // The first matching tool wins, so where tools overlap the order of adding decides.
        // TTF_TRACK tools are left out, as TTM_TRACKACTIVATE shows those.
        for (std::size_t i = 0; i < s.tools.size() && hit < 0; ++i)
            if ((s.tools[i].flags & TTF_TRACK) == 0 && Hits(s.tools[i], msg))
                hit = static_cast<int>(i);
        // Moves within one tool change nothing; otherwise each move would restart the timer and
        // the tip would appear only once the pointer rests.
        if (hit == s.hot)
            return;
        // Must be read before Hide, which clears it.
        const bool wasShown = s.shown;
        Hide(hwnd, s);
        s.hot = hit;
        if (hit < 0 || !s.active)
            return;
        // Moving from one tool to the next shows the next one sooner.
        const bool quick = wasShown || GetTickCount() - s.lastPop < static_cast<DWORD>(std::max(s.reshow, 0) * 2 + 50);
        // At least 1 ms, as the delays can be set to 0. Setting the same timer id again replaces
        // the running one.
        SetTimer(hwnd, kShowTimer, static_cast<UINT>(std::max(1, quick ? s.reshow : s.initial)), nullptr);
        return;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_MOUSELEAVE:
        Hide(hwnd, s);
        // With `hot` cleared, the next move over the same tool counts as entering it and starts
        // the show timer again.
        s.hot = -1;
        return;
    default: return;
    }
}

void Paint(HWND hwnd, ToolTipState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillSolid(hdc, client, BackOf(s));
    FrameSolid(hdc, client, GetSysColor(COLOR_WINDOWFRAME));
    RECT text{client.left + 1 + s.margin.left, client.top + 1 + s.margin.top, client.right - 1 - s.margin.right,
        client.bottom - 1 - s.margin.bottom};
    {
        DcKeeper keep(hdc);
        SelectObject(hdc, ControlFont(hwnd));
        DrawTextIn(hdc, s.shownText, text, TextFormat(hwnd, s), ForeOf(s), CLR_NONE);
    }
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT ToolTipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ToolTipState* s = TipOf(hwnd);
    // A window gets messages before WM_NCCREATE and may get some after its state is released. The
    // cases below that use `s` rely on this test; the two creation messages pass it with `s` null
    // and must not touch it.
    if (s == nullptr && msg != WM_NCCREATE && msg != WM_CREATE)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
    switch (msg) {
    case WM_NCCREATE:
        CreateState<ToolTipState>(hwnd);
        ToolTips().insert(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
        ToolTips().erase(hwnd);
        // When the shared tip dies, for instance with the top-level window that owns it,
        // forgetting it lets RelayToolTipInput create another for the next window.
        if (g_threadTip == hwnd) {
            g_threadTip = nullptr;
            g_hitWindow = nullptr;
            g_hitId = -1;
        }
        ReleaseState(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd, *s); return 0;
    // Paint fills the whole client area, so erasing first would just flicker.
    case WM_ERASEBKGND: return 1;
    // Lets the mouse through to the window below, so a tip under the pointer does not take the
    // moves that keep it up.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_TIMER:
        if (wParam == kShowTimer) {
            // Windows timers repeat; this one is meant to fire once for each entry into a tool.
            KillTimer(hwnd, kShowTimer);
            Show(hwnd, s->hot);
        } else if (wParam == kPopTimer) {
            Hide(hwnd, *s);
        }
        return 0;
    case TTM_ACTIVATE:
        s->active = wParam != 0;
        if (!s->active) {
            Hide(hwnd, *s);
            s->hot = -1;
        }
        return 0;
    case TTM_ADDTOOL:
        if (ti == nullptr)
            return FALSE;
        // A tool with the same identity is replaced in place, so there are no duplicates and `hot`
        // keeps its meaning.
        if (const int old = s->Find(ti->hwnd, ti->uId); old >= 0)
            s->tools[static_cast<std::size_t>(old)] = FromInfo(*ti);
        else
            s->tools.push_back(FromInfo(*ti));
        return TRUE;
    case TTM_DELTOOL: {
        if (ti == nullptr)
            return 0;
        const int at = s->Find(ti->hwnd, ti->uId);
        if (at < 0)
            return 0;
        // Hide comes before the erase because it still reads the tool for TTN_POP. Deleting a tool
        // before the hot one moves that one down: with `hot` 3, deleting index 1 makes it 2.
        if (at == s->hot) {
            Hide(hwnd, *s);
            s->hot = -1;
        } else if (at < s->hot) {
            --s->hot;
        }
        s->tools.erase(s->tools.begin() + at);
        return 0;
    }
    case TTM_NEWTOOLRECT:
        if (ti != nullptr) {
            if (const int at = s->Find(ti->hwnd, ti->uId); at >= 0)
                s->tools[static_cast<std::size_t>(at)].rect = ti->rect;
        }
        return 0;
    case TTM_GETTOOLINFO: {
        const int at = ti ? s->Find(ti->hwnd, ti->uId) : -1;
        if (at < 0)
            return FALSE;
        ToInfo(s->tools[static_cast<std::size_t>(at)], *ti);
        return TRUE;
    }
    case TTM_SETTOOLINFO:
        if (ti != nullptr) {
            if (const int at = s->Find(ti->hwnd, ti->uId); at >= 0)
                s->tools[static_cast<std::size_t>(at)] = FromInfo(*ti);
        }
        return 0;
    case TTM_UPDATETIPTEXT: {
        const int at = ti ? s->Find(ti->hwnd, ti->uId) : -1;
        if (at < 0)
            return 0;
        Tool& tool = s->tools[static_cast<std::size_t>(at)];
        // FromInfo sorts out the kind of text; the flags, rectangle and lParam of the stored tool
        // are kept, unlike with TTM_SETTOOLINFO, which replaces everything.
        const Tool fresh = FromInfo(*ti);
        tool.text = fresh.text;
        tool.callback = fresh.callback;
        if (s->shown && at == s->hot) {
            s->shownText = TextOf(hwnd, *s, at);
            if ((s = TipOf(hwnd)) != nullptr) {
                const SIZE size = TipSize(hwnd, *s, s->shownText);
                // A visible tip is resized for the new text but keeps its place, and its pop timer
                // runs on.
                SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                InvalidateRect(hwnd, nullptr, TRUE);
            }
        }
        return 0;
    }
    case TTM_GETTEXT: {
        const int at = ti ? s->Find(ti->hwnd, ti->uId) : -1;
        if (at < 0 || ti->lpszText == nullptr)
            return 0;
        // The size of the caller's buffer in characters, 80 when not given. A callback tool
        // answers with an empty text; its owner is not asked here.
        const int size = wParam ? static_cast<int>(wParam) : 80;
        const CString text = s->tools[static_cast<std::size_t>(at)].callback ? CString() : s->tools[static_cast<std::size_t>(at)].text;
        return CopyTextOut(text, ti->lpszText, size);
    }
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s->tools.size());
    case TTM_ENUMTOOLS:
        if (ti == nullptr || wParam >= s->tools.size())
            return FALSE;
        ToInfo(s->tools[wParam], *ti);
        return TRUE;
    case TTM_GETCURRENTTOOL:
        if (!s->shown || s->hot < 0)
            return FALSE;
        if (ti)
            ToInfo(s->tools[static_cast<std::size_t>(s->hot)], *ti);
        return TRUE;
    case TTM_HITTEST: {
        auto* hit = reinterpret_cast<TTHITTESTINFO*>(lParam);
        if (hit == nullptr)
            return FALSE;
        // Hits wants screen coordinates, while TTHITTESTINFO gives the point in those of its
        // window.
        MSG probe{hit->hwnd, WM_MOUSEMOVE, 0, 0, 0, hit->pt, 0};
        ClientToScreen(hit->hwnd, &probe.pt);
        for (const Tool& tool : s->tools) {
            if (Hits(tool, probe)) {
                ToInfo(tool, hit->ti);
                return TRUE;
            }
        }
        return FALSE;
    }
    case TTM_RELAYEVENT:
        if (const MSG* m = reinterpret_cast<const MSG*>(lParam))
            Relay(hwnd, *s, *m);
        return 0;
    case TTM_SETDELAYTIME: {
        // Read as signed, so a negative time brings back the default. For TTDT_AUTOMATIC, 1000
        // gives 1000 to show, 10000 to pop and 200 to reshow.
        const int ms = static_cast<short>(LOWORD(lParam));
        switch (wParam) {
        case TTDT_AUTOMATIC: {
            const int base = ms < 0 ? kDefaultInitial : ms;
            s->initial = base;
            s->autoPop = base * 10;
            s->reshow = base / 5;
            break;
        }
        case TTDT_INITIAL: s->initial = ms < 0 ? kDefaultInitial : ms; break;
        case TTDT_AUTOPOP: s->autoPop = ms < 0 ? kDefaultInitial * 10 : ms; break;
        case TTDT_RESHOW: s->reshow = ms < 0 ? kDefaultInitial / 5 : ms; break;
        default: break;
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        switch (wParam) {
        case TTDT_AUTOPOP: return s->autoPop;
        case TTDT_RESHOW: return s->reshow;
        default: return s->initial;
        }
    case TTM_SETMAXTIPWIDTH: {
        const int old = s->maxWidth;
        // A visible tip is not resized here; the new limit counts for its size from the next Show
        // or text change.
        s->maxWidth = static_cast<int>(lParam);
        return old;
    }
    case TTM_GETMAXTIPWIDTH: return s->maxWidth;
    case TTM_SETTIPBKCOLOR: s->back = static_cast<COLORREF>(wParam); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case TTM_SETTIPTEXTCOLOR: s->fore = static_cast<COLORREF>(wParam); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // Answers the colour in use: while the stored one is CLR_DEFAULT, that is the current system
    // colour.
    case TTM_GETTIPBKCOLOR: return BackOf(*s);
    case TTM_GETTIPTEXTCOLOR: return ForeOf(*s);
    case TTM_SETMARGIN:
        if (auto* rc = reinterpret_cast<RECT*>(lParam))
            s->margin = *rc;
        return 0;
    case TTM_GETMARGIN:
        if (auto* rc = reinterpret_cast<RECT*>(lParam))
            *rc = s->margin;
        return 0;
    case TTM_POP:
        Hide(hwnd, *s);
        return 0;
    case TTM_POPUP:
        // Shows the tip of the tool under the pointer at once.
        if (s->hot >= 0)
            Show(hwnd, s->hot);
        return 0;
    case TTM_UPDATE:
        if (s->shown && s->hot >= 0)
            Show(hwnd, s->hot);
        return 0;
    case TTM_TRACKPOSITION:
        // Screen coordinates, signed because monitors left of or above the primary one have
        // negative ones. The point is kept while no tip is shown, so it can be set before
        // TTM_TRACKACTIVATE.
        s->trackPoint = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (s->shown && s->tracking)
            SetWindowPos(hwnd, nullptr, s->trackPoint.x, s->trackPoint.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case TTM_TRACKACTIVATE: {
        const int at = ti ? s->Find(ti->hwnd, ti->uId) : -1;
        if (wParam && at >= 0) {
            // The old tip goes first, while `hot` still names its tool. Then `tracking` and `hot`
            // must be set before Show, which takes its place from the one and gives up unless the
            // other equals `at`.
            Hide(hwnd, *s);
            s->tracking = true;
            s->hot = at;
            Show(hwnd, at);
        } else {
            Hide(hwnd, *s);
            s->tracking = false;
            s->hot = -1;
        }
        return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// Every input message of the thread passes here before its window sees it:
// tools added with TTF_SUBCLASS relay themselves, and the windows that
// enabled tool tips get theirs.
void RelayToolTipInput(const MSG& msg)
{
    if (msg.hwnd == nullptr)
        return;
    // A copy of the set, since relaying can run owner code that creates or destroys tips. A handle
    // that died meanwhile has no state and is skipped below.
    const std::vector<HWND> tips(ToolTips().begin(), ToolTips().end());
    for (HWND tip : tips) {
        // The shared tip gets its message at the end of this function, once its tool is up to
        // date.
        if (tip == g_threadTip)
            continue;
        ToolTipState* s = TipOf(tip);
        if (s == nullptr)
            continue;
        const bool mine = std::any_of(s->tools.begin(), s->tools.end(), [&](const Tool& t) {
            const HWND w = t.Window();
            return (t.flags & TTF_SUBCLASS) && w && (w == msg.hwnd || IsChild(w, msg.hwnd));
        });
        if (mine)
            SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
    }

    // The nearest window (itself or a parent) with tool tips on.
    CWnd* owner = nullptr;
    for (HWND h = msg.hwnd; h != nullptr; h = GetParent(h)) {
        CWnd* w = CWnd::FromHandlePermanent(h);
        if (w && (w->m_nFlags & WF_TOOLTIPS)) {
            owner = w;
            break;
        }
    }
    // The shared tip is created when a window with tool tips first gets input, so a program that
    // enables none has no such window. The top-level parent of that first window owns it.
    if (g_threadTip == nullptr || !IsWindow(g_threadTip)) {
        if (owner == nullptr)
            return;
        EnsureCommonControls();
        g_threadTip = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
            owner->GetTopLevelParent()->GetSafeHwnd(), nullptr, nullptr, nullptr);
        if (g_threadTip == nullptr)
            return;
    }
    const HWND tip = g_threadTip;
    // Empties the shared tip. It holds one tool at a time, so clearing them all is enough; Hide
    // runs first because it needs the tool for TTN_POP.
    auto dropHit = [tip] {
        if (g_hitWindow != nullptr) {
            ToolTipState* s = TipOf(tip);
            if (s != nullptr) {
                Hide(tip, *s);
                s->hot = -1;
                s->tools.clear();
            }
        }
        g_hitWindow = nullptr;
        g_hitId = -1;
    };
    if (owner == nullptr) {
        dropHit();
        return;
    }
    if (msg.message == WM_MOUSEMOVE) {
        POINT pt = msg.pt;
        ScreenToClient(owner->m_hWnd, &pt);
        TOOLINFO ti{};
        ti.cbSize = sizeof ti;
        const INT_PTR hit = owner->OnToolHitTest(CPoint(pt), &ti);
        // Both values are compared, as two windows may give the same hit value. While neither
        // changes, the tool stays in place and its show timer is not disturbed.
        if (hit != g_hitId || owner->m_hWnd != g_hitWindow) {
            dropHit();
            if (hit != -1) {
                // An override of OnToolHitTest may leave the window out; the tool then belongs to
                // the window that was tested.
                if (ti.hwnd == nullptr)
                    ti.hwnd = owner->m_hWnd;
                SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
                g_hitWindow = owner->m_hWnd;
                g_hitId = hit;
            }
        }
    }
    // Sent after the tool was exchanged, so this same move already finds the new tool and starts
    // its delay.
    SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// ----------------------------------------------------------------- CWnd
BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    // The old setting is returned so that a caller can restore it. The flag also serves child
    // windows without one of their own, as the relay looks up through the parents.
    const BOOL was = (m_nFlags & WF_TOOLTIPS) != 0;
    if (bEnable) {
        m_nFlags |= WF_TOOLTIPS;
    } else {
        m_nFlags &= ~WF_TOOLTIPS;
        if (g_hitWindow == m_hWnd || (g_hitWindow && ::IsChild(m_hWnd, g_hitWindow)))
            CancelToolTips();
    }
    return was;
}

// The default makes each visible direct child a tool and returns its control id. A disabled child
// counts too, since CWP_SKIPINVISIBLE skips just hidden ones. The point is in client coordinates.
INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    const HWND child = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE);
    if (child == nullptr || child == m_hWnd)
        return -1;
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        // The child's handle is the tool id, with TTF_IDISHWND to say so. The text request goes to
        // this window, which finds the child's handle in idFrom.
        pTI->uId = reinterpret_cast<UINT_PTR>(child);
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    // A child whose control id is -1 reads as no hit, so it gets no tip.
    return ::GetDlgCtrlID(child);
}

void CWnd::CancelToolTips(BOOL)
{
    if (g_threadTip != nullptr && IsWindow(g_threadTip))
        ::SendMessage(g_threadTip, TTM_POP, 0, 0);
}

// --------------------------------------------------------- CToolTipCtrl
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) { return CreateEx(pParentWnd, dwStyle, WS_EX_TOOLWINDOW); }

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx)
{
    qel::gui::EnsureCommonControls();
    return CWnd::CreateEx(dwStyleEx | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, 0, 0, 0, 0,
        pParentWnd->GetSafeHwnd(), nullptr);
}

// Builds the identity for a tool of `pWnd`. Id 0 means the whole window, registered under its
// parent, or under itself when it has none; another id means a part of the window. Adding and
// looking up both go through here, so the same arguments find the same tool.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    ti = TOOLINFO{};
    ti.cbSize = sizeof ti;
    const HWND h = pWnd->GetSafeHwnd();
    if (nIDTool == 0) {
        ti.hwnd = ::GetParent(h) ? ::GetParent(h) : h;
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(h);
    } else {
        ti.hwnd = h;
        ti.uId = nIDTool;
    }
}

void CToolTipCtrl::Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate)); }

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    return AddTool(pWnd, MAKEINTRESOURCE(nIDText), lpRectTool, nIDTool);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // RelayToolTipInput then feeds the tip by itself, so the caller need not call RelayEvent for
    // this tool.
    ti.uFlags |= TTF_SUBCLASS;
    // A tool with its own id needs a rectangle: without one it stays empty and no point hits it.
    // With id 0 the rectangle is not used.
    if (lpRectTool)
        ti.rect = *lpRectTool;
    // A string resource id names a text of the resource module.
    if (lpszText != nullptr && !IsCallbackText(lpszText) && IS_INTRESOURCE(lpszText))
        ti.hinst = AfxGetResourceHandle();
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    constexpr int kSize = 1024;
    ti.lpszText = str.GetBuffer(kSize);
    const int n = static_cast<int>(SendMessage(TTM_GETTEXT, kSize, reinterpret_cast<LPARAM>(&ti)));
    str.ReleaseBuffer(n);
}

BOOL CToolTipCtrl::GetToolInfo(CToolInfo& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    FillInToolInfo(ToolInfo, pWnd, nIDTool);
    // With null here the control writes lpszText just for a callback tool, which is how the test
    // below tells the two kinds apart. A plain text is then fetched by a second message into the
    // structure's own szText.
    ToolInfo.lpszText = nullptr;
    if (!SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(static_cast<TOOLINFO*>(&ToolInfo))))
        return FALSE;
    if (!IsCallbackText(ToolInfo.lpszText)) {
        TOOLINFO probe = ToolInfo;
        probe.lpszText = ToolInfo.szText;
        ToolInfo.szText[0] = 0;
        SendMessage(TTM_GETTEXT, std::size(ToolInfo.szText), reinterpret_cast<LPARAM>(&probe));
        ToolInfo.lpszText = ToolInfo.szText;
    }
    return TRUE;
}

BOOL CToolTipCtrl::GetToolInfo(LPTOOLINFO lpToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const
{
    if (lpToolInfo == nullptr)
        return FALSE;
    // FillInToolInfo clears the structure, so the caller's buffer pointer is kept aside and put
    // back.
    LPTSTR buffer = lpToolInfo->lpszText;
    FillInToolInfo(*lpToolInfo, pWnd, nIDTool);
    lpToolInfo->lpszText = buffer;
    return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(lpToolInfo)));
}

void CToolTipCtrl::SetToolInfo(LPTOOLINFO lpToolInfo) { SendMessage(TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(lpToolInfo)); }

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // A null rectangle sets an empty one, which turns off a tool that has its own id.
    if (lpRect)
        ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}

int CToolTipCtrl::GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const
{
    TTHITTESTINFO hit{};
    hit.hwnd = pWnd->GetSafeHwnd();
    hit.pt = pt;
    hit.ti.cbSize = sizeof(TOOLINFO);
    // The caller's buffer, or null, is passed on for the text of the tool found; *lpToolInfo
    // itself changes on a hit only.
    if (lpToolInfo)
        hit.ti.lpszText = lpToolInfo->lpszText;
    if (!SendMessage(TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)))
        return FALSE;
    if (lpToolInfo)
        *lpToolInfo = hit.ti;
    return TRUE;
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg)); }
void CToolTipCtrl::SetDelayTime(UINT nDelay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(nDelay, 0)); }
// `dwDuration` is the TTDT_ code of the delay to set and `iTime` the milliseconds, of which the
// low 16 bits are sent.
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) { SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0)); }
int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, dwDuration)); }

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFO ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // As in AddTool, a resource id needs the module to load it from; the control reads the string
    // while handling the message.
    if (lpszText != nullptr && !IsCallbackText(lpszText) && IS_INTRESOURCE(lpszText))
        ti.hinst = AfxGetResourceHandle();
    ti.lpszText = const_cast<LPTSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    UpdateTipText(MAKEINTRESOURCE(nIDText), pWnd, nIDTool);
}

void CToolTipCtrl::Update() { SendMessage(TTM_UPDATE); }
void CToolTipCtrl::Pop() { SendMessage(TTM_POP); }
void CToolTipCtrl::Popup() { SendMessage(TTM_POPUP); }
int CToolTipCtrl::SetMaxTipWidth(int iWidth) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth)); }
int CToolTipCtrl::GetMaxTipWidth() const { return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH)); }
void CToolTipCtrl::SetTipBkColor(COLORREF clr) { SendMessage(TTM_SETTIPBKCOLOR, clr); }
COLORREF CToolTipCtrl::GetTipBkColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPBKCOLOR)); }
void CToolTipCtrl::SetTipTextColor(COLORREF clr) { SendMessage(TTM_SETTIPTEXTCOLOR, clr); }
COLORREF CToolTipCtrl::GetTipTextColor() const { return static_cast<COLORREF>(SendMessage(TTM_GETTIPTEXTCOLOR)); }
void CToolTipCtrl::SetMargin(LPRECT lprc) { SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(lprc)); }
void CToolTipCtrl::GetMargin(LPRECT lprc) const { SendMessage(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(lprc)); }
// TRUE while a tip is shown. A null pointer merely asks that; otherwise lpszText must be null or
// point to a buffer of 80 characters.
BOOL CToolTipCtrl::GetCurrentTool(LPTOOLINFO lpToolInfo) const
{
    return static_cast<BOOL>(SendMessage(TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(lpToolInfo)));
}

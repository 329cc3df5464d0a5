// Window scroll bars: WS_VSCROLL and WS_HSCROLL bars in the non-client area,
// shown by toolkit scroll bars that report as WM_VSCROLL / WM_HSCROLL and
// never move by themselves: the window sets the position, as on Windows.
#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "Platform/Gui/detail/WindowHost.h"

#include "Platform/Gui/WinApp.h"

#include <algorithm>

namespace qel::gui::detail {
namespace {

// Gives windows their scroll bars as QScrollBar widgets and implements the scroll functions of the
// Windows API on top of them. The SCROLLINFO in the window's record is the authority: the setters
// change it through ApplyScrollInfo, and SyncWidget copies it to the widget. User actions travel
// the other way, as messages to the window, which answers by setting a position. Calls for SB_CTL
// are passed to the control as messages instead. Sending a message or changing the frame can
// destroy the window, so records are looked up again afterwards.
DWORD StyleBit(int bar) { return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL; }

int MaxPos(const SCROLLINFO& si) { return ScrollMaxPos(si); }

// A bar is needed when the page does not cover the whole range. For 0 to 99 a page of 100 shows
// everything and needs none, while a page of 99 does. Without a page, any range that is not empty
// needs one.
bool Needed(const SCROLLINFO& si)
{
    const int range = si.nMax - si.nMin;
    if (range <= 0)
        return false;
    return si.nPage == 0 || static_cast<int>(si.nPage) <= range;
}

// Sends the scroll notification for a toolkit action and keeps the toolkit
// bar where the window last put it.
class BarFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            WindowRecord* rec = FromWidget(watched);
            auto* sb = qobject_cast<QScrollBar*>(watched);
            if (rec && sb) {
                const int bar = sb->orientation() == Qt::Vertical ? SB_VERT : SB_HORZ;
                SendMessage(rec->hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
            }
        }
        // The event is passed on, so the toolkit bar still handles the release itself.
        return false;
    }
};

BarFilter& Filter()
{
    // One filter without state serves all bars. It is never deleted, so it outlives every bar it
    // is installed on.
    static auto* filter = new BarFilter;
    return *filter;
}

void SyncWidget(WindowRecord& rec, int bar)
{
    ScrollBarState& s = rec.scroll[bar];
    if (s.widget == nullptr)
        return;
    // With tracking on, setSliderPosition triggers a SliderMove action. Unblocked, a position set
    // by the window would come back to it as SB_THUMBTRACK.
    QSignalBlocker block(s.widget);
    // The toolkit's maximum is the last reachable position, not the end of the range: 0 to 100
    // with page 10 becomes 0 to 91.
    s.widget->setRange(s.info.nMin, MaxPos(s.info));
    s.widget->setPageStep(std::max(1, static_cast<int>(s.info.nPage)));
    s.widget->setSingleStep(1);
    s.widget->setSliderPosition(s.info.nPos);
    s.widget->setValue(s.info.nPos);
    // A bar with nothing to scroll may still be visible, because of disableNoScroll or its style
    // bit, and is then greyed.
    const bool enabled = s.disabledArrows != ESB_DISABLE_BOTH && Needed(s.info);
    s.widget->setEnabled(enabled);
}

void CreateWidget(WindowRecord& rec, int bar)
{
    ScrollBarState& s = rec.scroll[bar];
    if (s.widget || !rec.frame)
        return;
    auto* sb = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, rec.frame);
    // A click on the bar must not take the keyboard focus from the window it scrolls.
    sb->setFocusPolicy(Qt::NoFocus);
    sb->setTracking(true);
    RegisterWidget(sb, rec);
    sb->installEventFilter(&Filter());
    // The handlers capture the id and not the record, which may be gone by the time a signal
    // arrives; FindById then gives null.
    const std::uint32_t id = rec.id;
    QObject::connect(sb, &QScrollBar::actionTriggered, sb, [id, bar, sb](int action) {
        WindowRecord* r = FindById(id);
        if (r == nullptr)
            return;
        ScrollBarState& state = r->scroll[bar];
        UINT code;
        int pos = 0;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove:
            code = SB_THUMBTRACK;
            pos = sb->sliderPosition();
            // Keeps the full position for GetScrollInfo, since the message carries only 16 bits:
            // 100000 arrives as 34464.
            state.info.nTrackPos = pos;
            break;
        default: return;
        }
        // The toolkit has already moved its slider position but commits it only after this handler
        // returns, so putting it back cancels the step. This must come before the message: the
        // window's handler may set a new position, which a later reset would undo.
        if (code != SB_THUMBTRACK)
            sb->setSliderPosition(state.info.nPos); // the window moves the bar, not the toolkit
        SendMessage(r->hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
    });
    QObject::connect(sb, &QScrollBar::sliderReleased, sb, [id, bar, sb] {
        WindowRecord* r = FindById(id);
        if (r == nullptr)
            return;
        const int pos = sb->sliderPosition();
        r->scroll[bar].info.nTrackPos = pos;
        const HWND h = r->hwnd;
        SendMessage(h, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(pos)), 0);
        // If the window did not take up the new position, this returns the slider to where the
        // window has it.
        if ((r = FindById(id)) != nullptr)
            SyncWidget(*r, bar);
    });
    // Stored before the call below, because SyncWidget does nothing while the widget pointer is
    // null.
    s.widget = sb;
    SyncWidget(rec, bar);
}

// Shows or hides a bar by its style bit; the client area gives or takes the room.
void SetBarShown(WindowRecord& rec, int bar, bool shown)
{
    const DWORD bit = StyleBit(bar);
    // Without a change of the style bit the costly frame update is skipped.
    if (((rec.style & bit) != 0) == shown)
        return;
    if (shown)
        rec.style |= bit;
    else
        rec.style &= ~bit;
    // Nothing moves or changes size; SWP_FRAMECHANGED alone makes the window work out its client
    // area again. That sends messages, so callers must not use their record afterwards without a
    // new look-up.
    SetWindowPos(rec.hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Reconsider(WindowRecord& rec, int bar, bool disableNoScroll)
{
    ScrollBarState& s = rec.scroll[bar];
    // The flag is only ever set here, so later range changes without SIF_DISABLENOSCROLL keep the
    // bar visible. ShowScrollBar can clear it.
    if (disableNoScroll)
        s.disableNoScroll = true;
    const bool shown = Needed(s.info) || s.disableNoScroll;
    // Copied now because rec may no longer be valid after SetBarShown.
    const HWND h = rec.hwnd;
    SetBarShown(rec, bar, shown);
    if (WindowRecord* again = Find(h)) {
        if (shown)
            CreateWidget(*again, bar);
        SyncWidget(*again, bar);
        LayoutScrollBars(*again);
    }
}

} // namespace

// The last position still shows a full page: range 0 to 100 with page 10 gives 91. Pages 0 and 1
// both give nMax, and a page larger than the range gives nMin.
int ScrollMaxPos(const SCROLLINFO& si)
{
    const int page = static_cast<int>(si.nPage);
    return std::max(si.nMin, si.nMax - std::max(page - 1, 0));
}

// The order matters: the range comes first, then the page is limited to it, then the position is
// clamped to both. The clamp applies even when no position is given: at position 91 with page 10,
// a new range of 0 to 50 moves the position to 41.
void ApplyScrollInfo(SCROLLINFO& si, const SCROLLINFO& change)
{
    if (change.fMask & SIF_RANGE) {
        si.nMin = change.nMin;
        // A reversed range collapses to an empty one: 10 to 5 becomes 10 to 10. The clamp below
        // needs nMin not to exceed the upper limit.
        si.nMax = std::max(change.nMin, change.nMax);
    }
    if (change.fMask & SIF_PAGE)
        si.nPage = change.nPage;
    const unsigned span = static_cast<unsigned>(si.nMax - si.nMin) + 1;
    // Range 0 to 9 has ten units, so a page of 50 is cut to 10.
    if (si.nPage > span)
        si.nPage = span;
    if (change.fMask & SIF_POS)
        si.nPos = change.nPos;
    si.nPos = std::clamp(si.nPos, si.nMin, ScrollMaxPos(si));
    if (change.fMask & SIF_TRACKPOS)
        si.nTrackPos = change.nTrackPos;
}

void LayoutScrollBars(WindowRecord& rec)
{
    for (int bar = SB_HORZ; bar <= SB_VERT; ++bar) {
        const bool shown = (rec.style & StyleBit(bar)) != 0;
        // A window created with a scroll bar style gets its widget here, at the first layout for
        // which it has a frame.
        if (shown && !rec.scroll[bar].widget && rec.frame)
            CreateWidget(rec, bar);
        QScrollBar* sb = rec.scroll[bar].widget;
        if (sb == nullptr)
            continue;
        if (!shown) {
            // The widget is kept, so showing the bar again needs no new one.
            sb->hide();
            continue;
        }
        // The bars lie just outside the client rectangle, which has already given up the room. A
        // client area from 0,0 to 300,200 puts the upright bar at x 300 with height 200, or left
        // of x 0 with WS_EX_LEFTSCROLLBAR.
        QRect r;
        if (bar == SB_VERT) {
            const int w = GetSystemMetrics(SM_CXVSCROLL);
            const int x = (rec.exStyle & WS_EX_LEFTSCROLLBAR) ? rec.rcClient.left - w : rec.rcClient.right;
            r = QRect(x, rec.rcClient.top, w, rec.rcClient.bottom - rec.rcClient.top);
        } else {
            r = QRect(rec.rcClient.left, rec.rcClient.bottom, rec.rcClient.right - rec.rcClient.left,
                GetSystemMetrics(SM_CYHSCROLL));
        }
        sb->setGeometry(r);
        sb->show();
        sb->raise();
    }
}

void DestroyScrollBars(WindowRecord& rec)
{
    for (ScrollBarState& s : rec.scroll) {
        if (s.widget) {
            // Unregistered first, so that the widget no longer leads back to a record that is
            // going away.
            UnregisterWidget(s.widget);
            s.widget = nullptr; // owned by the frame widget
        }
    }
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

int SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw)
{
    if (lpsi == nullptr)
        return 0;
    if (nBar == SB_CTL)
        return static_cast<int>(SendMessage(hWnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(lpsi)));
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || (nBar != SB_HORZ && nBar != SB_VERT))
        return 0;
    ApplyScrollInfo(rec->scroll[nBar].info, *lpsi);
    // Only the range, the page or the flag can change whether the bar is shown. A mere change of
    // position skips the frame and updates the widget alone.
    if (lpsi->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL))
        Reconsider(*rec, nBar, (lpsi->fMask & SIF_DISABLENOSCROLL) != 0);
    else
        SyncWidget(*rec, nBar);
    rec = Find(hWnd);
    // Returns the position after clamping, or 0 when the window was destroyed on the way.
    return rec ? rec->scroll[nBar].info.nPos : 0;
}

BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi)
{
    if (lpsi == nullptr)
        return FALSE;
    if (nBar == SB_CTL)
        return SendMessage(hWnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)) != 0;
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    const ScrollBarState& s = rec->scroll[nBar];
    const SCROLLINFO& si = s.info;
    // Fails for a bar that is not shown and has no range or page set, so callers can tell it from
    // one that is merely hidden.
    if ((rec->style & StyleBit(nBar)) == 0 && si.nMax == 0 && si.nMin == 0 && si.nPage == 0)
        return FALSE;
    if (lpsi->fMask & SIF_RANGE) {
        lpsi->nMin = si.nMin;
        lpsi->nMax = si.nMax;
    }
    if (lpsi->fMask & SIF_PAGE)
        lpsi->nPage = si.nPage;
    if (lpsi->fMask & SIF_POS)
        lpsi->nPos = si.nPos;
    // The track position counts only while the user holds the slider; otherwise it could be left
    // over from an earlier drag.
    if (lpsi->fMask & SIF_TRACKPOS)
        lpsi->nTrackPos = (s.widget && s.widget->isSliderDown()) ? si.nTrackPos : si.nPos;
    return TRUE;
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    if (nBar == SB_CTL)
        return static_cast<int>(SendMessage(hWnd, SBM_SETPOS, static_cast<WPARAM>(nPos), bRedraw));
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || (nBar != SB_HORZ && nBar != SB_VERT))
        return 0;
    // Read before the change, since SetScrollInfo answers with the new position.
    const int old = rec->scroll[nBar].info.nPos;
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return old;
}

int GetScrollPos(HWND hWnd, int nBar)
{
    if (nBar == SB_CTL)
        return static_cast<int>(SendMessage(hWnd, SBM_GETPOS, 0, 0));
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || (nBar != SB_HORZ && nBar != SB_VERT))
        return 0;
    return rec->scroll[nBar].info.nPos;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (nBar == SB_CTL)
        return SendMessage(hWnd, bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(nMinPos), nMaxPos) != 0;
    SCROLLINFO si{sizeof(si), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    if (Find(hWnd) == nullptr)
        return FALSE;
    // This may also show or hide the bar, as the new range decides whether it is needed.
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos)
{
    if (nBar == SB_CTL) {
        SendMessage(hWnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(lpMinPos), reinterpret_cast<LPARAM>(lpMaxPos));
        return TRUE;
    }
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    if (lpMinPos)
        *lpMinPos = rec->scroll[nBar].info.nMin;
    if (lpMaxPos)
        *lpMaxPos = rec->scroll[nBar].info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow)
{
    if (wBar == SB_CTL)
        return ShowWindow(hWnd, bShow ? SW_SHOW : SW_HIDE), TRUE;
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (wBar != bar && wBar != SB_BOTH)
            continue;
        // Looked up anew for each bar, because changing the first one's frame may have destroyed
        // the window.
        if (WindowRecord* again = Find(hWnd)) {
            // A bar shown although nothing scrolls must survive the next range change, which would
            // otherwise hide it through Reconsider. Hiding the bar clears the flag.
            again->scroll[bar].disableNoScroll = bShow && !Needed(again->scroll[bar].info);
            SetBarShown(*again, bar, bShow != FALSE);
            if ((again = Find(hWnd)) != nullptr) {
                if (bShow)
                    CreateWidget(*again, bar);
                SyncWidget(*again, bar);
                LayoutScrollBars(*again);
            }
        }
    }
    return TRUE;
}

BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows)
{
    if (wSBflags == SB_CTL) {
        // The control greys the arrows named; with both it is disabled whole.
        SendMessage(hWnd, SBM_ENABLE_ARROWS, wArrows, 0);
        return EnableWindow(hWnd, wArrows != ESB_DISABLE_BOTH), TRUE;
    }
    WindowRecord* rec = Find(hWnd);
    if (rec == nullptr)
        return FALSE;
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (static_cast<int>(wSBflags) != bar && wSBflags != SB_BOTH)
            continue;
        // Kept in the record, so that later calls of SyncWidget, after a range change for
        // instance, apply it again.
        rec->scroll[bar].disabledArrows = wArrows;
        SyncWidget(*rec, bar);
    }
    return TRUE;
}

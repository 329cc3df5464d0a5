// The chart control's input: mouse, wheel, keyboard and timers, the drags
// they run (date-axis scroll and zoom, y-scale pan and zoom, panel resize,
// series moves, the select-data band) and the events to the owning view.
// Feedback that follows the mouse is drawn on the window only (XOR), never
// in the back buffer, so a full paint removes it.
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudies.h"
#include "FrontEnd/Manager/chartengine/objects/StudyProtocol.h"

#include "Platform/Gui/Caret.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

// The cursors (ChartCursors.rc) come with the control.
QEL_USE_RESOURCES(ChartCursors);

namespace {

// The text before the last "." of a series name (empty when there is none
// at a position above 0).
CString SymbolPrefix(const CString& name)
{
    // A missing dot gives -1 and a leading dot gives 0; both count as no prefix. "ABC.close"
    // yields "ABC" and "A.B.close" yields "A.B", since the search runs from the right.
    const int dot = name.ReverseFind(L'.');
    return dot > 0 ? name.Left(dot) : CString();
}

// The match is case-sensitive and ".volume" may stand anywhere after the start, so "ABC.volume"
// and "ABC.volume2" both count while "ABC.Volume" does not.
bool IsVolumeName(const CString& name) { return name == L"volume" || name.Find(L".volume") >= 0; }

// The first series alone decides for the whole panel. The scale drags and the wheel ask this so
// that they can leave the minimum of a volume panel where it is.
bool FirstSeriesIsVolume(const CChartPanel* p) { return !p->seriesList.empty() && IsVolumeName(p->seriesList[0]->name); }

// Both bounds are strict. Neighbouring panels share an edge after a resize, and a y exactly on
// that edge belongs to neither of them.
bool Contains(const CChartPanel* p, int y) { return p->inUse && p->top < y && p->bottom > y; }

} // namespace

// The step is a fraction that shrinks as the argument grows. OnMouseWheel passes the larger
// absolute value of the panel's two limits, not their difference, and multiplies the result by
// that same value when it zooms.
double CPriceChartCtrl::WheelStep(double range)
{
    if (range < 1)
        return 0.0064;
    if (range < 3)
        return 0.0032;
    if (range < 5)
        return 0.0016;
    if (range < 7)
        return 0.0008;
    if (range < 10)
        return 0.0004;
    return 0.0002;
}

bool CPriceChartCtrl::OnScaleStrip(CPoint point) const
{
    // Only x is tested, so a point in the corner beside the date axis also counts as strip.
    // Callers that care test y against m_PanelsHeight first.
    if (m_ScaleAlignment == 1) // left
        return point.x < m_ScaleWidth;
    return point.x > m_Width - m_ScaleWidth;
}

int CPriceChartCtrl::FirstPanelAt(int y) const
{
    for (int i = 0; i < static_cast<int>(m_Panels.size()); ++i) {
        if (Contains(m_Panels[i], y))
            return i;
    }
    // No panel in use holds y: it lies outside them all or exactly on an edge. MoveDraggedSeries
    // takes this -1 as the wish for a new panel, unless m_TargetPanel names one.
    return -1;
}

int CPriceChartCtrl::LastPanelAt(int y) const
{
    int found = -1;
    for (int i = 0; i < static_cast<int>(m_Panels.size()); ++i) {
        // Unlike FirstPanelAt this goes by the pixel bounds alone, and the highest matching index
        // wins because the loop does not stop at a hit.
        if (m_Panels[i]->top < y && m_Panels[i]->bottom > y)
            found = i;
    }
    return found;
}

void CPriceChartCtrl::RestoreWindow()
{
    // The selection band and the resize line clear this flag when they draw on the window. Copying
    // the back buffer over the window removes them in one go, and a second call then costs
    // nothing.
    if (m_WindowClean)
        return;
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    BlitToWindow(client);
    m_WindowClean = true;
}

// The panel-range setter: only a maximum above the minimum is taken.
void CPriceChartCtrl::SetPanelScale(int i, double maxValue, double minValue)
{
    // The comparison is written as a negated "greater than" so that a NaN limit is refused along
    // with equal or crossed ones. Zoom drags rely on it: shrinking a range past its middle simply
    // has no effect.
    if (i < 0 || i >= static_cast<int>(m_Panels.size()) || !m_Panels[i]->inUse || !(maxValue > minValue))
        return;
    m_Panels[i]->maxValue = maxValue;
    m_Panels[i]->minValue = minValue;
    // The range now counts as set by hand until ResetPanelScale clears the mark.
    m_Panels[i]->fixedScale = 1;
    Recalculate(false, true);
}

void CPriceChartCtrl::ResetPanelScale(int i)
{
    if (i < 0 || i >= static_cast<int>(m_Panels.size()) || !m_Panels[i]->inUse)
        return;
    CChartPanel* p = m_Panels[i];
    // A panel whose only series has indicator type 54 keeps its fixed range; for it the reset
    // amounts to a recalculation.
    if (!(p->seriesList.size() == 1 && p->seriesList[0]->indicatorType == 54))
        p->fixedScale = 0;
    m_Changed = true;
    Recalculate(false, false);
}

void CPriceChartCtrl::MoveSeriesToPanel(const CString& name, int panel)
{
    // No panel (none could be added): the series stays, and the button-up
    // at the last pointer position, which would act on what lies there,
    // does not run.
    if (panel < 0 || panel >= kPanelCount)
        return;
    m_TargetPanel = panel;
    m_DragSeriesNames.push_back(name);
    // The queued name makes the button-up run MoveDraggedSeries, and m_TargetPanel overrides the
    // panel under the pointer. The flags value -1 tells OnLButtonUp that no real mouse message is
    // behind the call, so the base class is left out. The target must go back to -1 afterwards, or
    // later drags would all land in this panel.
    OnLButtonUp(static_cast<UINT>(-1), m_LastPoint);
    m_TargetPanel = -1;
}

void CPriceChartCtrl::TrackValueView(CPoint point)
{
    if (!m_pValueView)
        return;
    // The value box shows only while the left button is held (m_ButtonState is -1 from press to
    // release) and neither a scroll, a scale drag nor a series drag is under way. In any other
    // state a visible box is hidden.
    if (m_ShowValueBox && m_MouseMode == 1 && m_ButtonState == -1 && !m_EditingText && !IsBusy()
        && m_ScrollStartX < 0 && m_ScaleDragY < 0 && m_DragSeriesNames.empty()) {
        m_DrawingValueBox = true;
        // The offset is added to whatever point the caller gives. In box mode 1 the callers pass
        // (0, 5), which makes left 10 and top 26 wherever the mouse is.
        m_pValueView->boxRect.left = point.x + 10;
        m_pValueView->boxRect.top = point.y + 21;
        m_pValueView->fixedPlace = m_ValueBoxMode == 1;
        m_pValueView->DrawBox();
        m_DrawingValueBox = false;
    } else {
        m_DrawingValueBox = false;
        if (m_pValueView->shown)
            m_pValueView->Hide();
    }
}

bool CPriceChartCtrl::AddLinkedLineStudy(const CCOL& source)
{
    // The copy goes to panel 0, the same panel whose finished studies OnLButtonUp reports to the
    // owner view, so without that panel there is nowhere to put it.
    if (m_Panels.empty() || !m_Panels[0]->inUse)
        return false;
    // The copy constructors take the source by shared pointer; this one
    // does not own it.
    auto copy = CopyLineStudy(std::shared_ptr<CCOL>(std::shared_ptr<CCOL>(), const_cast<CCOL*>(&source)));
    if (!copy)
        return false;
    // Owner and panel are replaced before the anchor pixels are updated, because the copied study
    // still refers to the source's chart, whose scale and size can differ.
    copy->SetOwner(this);
    copy->owner = this;
    copy->panel = m_Panels[0];
    copy->UpdateAnchorPixels();
    m_Panels[0]->lineStudies.push_back(copy);
    m_BackBufferStale = true;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    return true;
}

// ---- tool starters ----

void CPriceChartCtrl::BeginLineStudy(int type, const CString& name)
{
    // This only arms the tool; the study itself is made at the next press, which OnLButtonDown
    // recognises by cursor 4212. Mode 4 and m_PlacingObject belong together: the flag stops
    // OnMouseMove and OnMouseLeave from falling back to mode 1 before that press comes.
    UnselectAll();
    m_PlacingObject = true;
    m_Cursor = 4212;
    m_MouseMode = 4;
    m_NewLineStudyType = type;
    m_NewObjectName = name;
}

void CPriceChartCtrl::BeginSelectData()
{
    // Three handlers share the rest of the work: the press stores m_SelectStartX, the moves draw
    // the band, and the release turns its two ends into the new visible range. m_SelectingData
    // holds the mode and cursor meanwhile.
    m_SelectingData = true;
    m_MouseMode = 6;
    m_Cursor = 4220;
}

void CPriceChartCtrl::BeginTextArea(const CString& name)
{
    // The tool is armed only from the plain mode, so a call while another tool is pending does not
    // replace it. The text area is created at the button-up, which looks for cursor 4214.
    if (m_MouseMode == 1) {
        m_PlacingObject = true;
        m_MouseMode = 4;
        m_NewObjectName = name;
        m_Cursor = 4214;
    }
    m_Changed = true;
}

// ---- cursor and leaving ----

void CPriceChartCtrl::ShowCursorNow(int id)
{
    m_Cursor = id;
    ShowCurrentCursor();
}

void CPriceChartCtrl::ShowCurrentCursor()
{
    // Both 0 and 1 stand for the plain arrow; other values are resource ids.
    if (m_Cursor == 0 || m_Cursor == 1)
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    else if (HCURSOR c = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(m_Cursor)))
        ::SetCursor(c); // a cursor that fails to load leaves the previous one
}

BOOL CPriceChartCtrl::OnSetCursor(CWnd* pWnd, UINT hitTest, UINT message)
{
    (void)pWnd, (void)hitTest, (void)message;
    // While an object is moved the cursor tells where it is: 4217 below the panels, 4216 inside
    // the panel it was pressed in, 4219 elsewhere. Windows sends this message before the matching
    // mouse move, so the position used is that of the previous move.
    if (m_MovingObject && m_Cursor != 0 && m_Cursor != 1) {
        const int y = m_LastPoint.y;
        if (y > m_PanelsHeight)
            m_Cursor = 4217;
        else if (m_CurrentPanel != nullptr && m_CurrentPanel->top <= y && y <= m_CurrentPanel->bottom)
            m_Cursor = 4216;
        else
            m_Cursor = 4219;
    }
    ShowCurrentCursor();
    // TRUE ends the handling; otherwise Windows could go on and put the window class's cursor in
    // place of ours.
    return TRUE;
}

void CPriceChartCtrl::OnMouseLeave()
{
    // Windows reports a leave once per request. Clearing the flag lets the next OnMouseMove ask
    // for it again. A scroll or scale drag also ends here, so coming back into the chart does not
    // resume it.
    m_MouseTracked = false;
    m_ScrollStartX = -1;
    m_ScaleDragY = -1;
    m_ScrollDone = 0;
    // A marker's hover holds mode 4 while the pointer rests on it; the
    // pointer left the chart from there. A pending tool keeps its mode.
    if (m_MouseMode == 4 && !m_PlacingObject)
        m_MouseMode = 1;
    CWnd::OnMouseLeave();
}

// ---- moving ----

void CPriceChartCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_MouseTracked && m_hWnd != nullptr) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        m_MouseTracked = ::TrackMouseEvent(&tme) != FALSE;
    }
    // Everything below converts between pixels, records and values, which needs ready scales and a
    // first series with at least one value in panel 0.
    if (!m_ScaleReady || m_Panels.empty() || m_Panels[0]->seriesList.empty()
        || m_Panels[0]->seriesList[0]->GetCount() < 1)
        return;
    const int x = point.x, y = point.y;
    // Scrolling drag.
    if (m_Cursor == 4216 && m_ScrollStartX >= 0 && (!m_DragAxisToZoom || m_DragChartAreaToScroll)) {
        const int visible = GetVisibleRecordCount();
        // With more visible records than pixels the integer quotient is 0, and the division by
        // perRecord below would fail.
        if (visible <= 0 || m_Width / visible <= 0)
            return;
        // Whole pixels per record: a width of 800 with 150 records gives 5. A drag of 23 pixels is
        // then 4 records; if 3 were already scrolled, only 1 more is. Coming back to 12 pixels
        // makes 2 records, a difference of -2, and scrolls forward by 2.
        const int perRecord = m_Width / visible;
        // The records dragged so far, signed: right of the start is older
        // data. Only the change since the last move is scrolled, so a drag
        // back to the start ends where it began.
        const int records = (x - m_ScrollStartX) / perRecord;
        const int diff = records - m_ScrollDone;
        m_ScrollDone = records;
        if (diff > 0)
            ScrollBack(diff);
        else if (diff < 0)
            ScrollForward(-diff);
        Recalculate(false, true);
        return;
    }
    // With m_DragAxisToZoom set, a drag on the date axis or on a scale strip zooms; without it,
    // the date axis scrolls (the branch above) and the strip pans the values.
    if (m_DragAxisToZoom) {
        if (m_ScrollStartX >= 0) {
            m_Cursor = 4240;
            if (x > m_ScrollStartX)
                ZoomIn(x - m_ScrollStartX);
            else if (x < m_ScrollStartX)
                ZoomOut(m_ScrollStartX - x);
            // The start follows the pointer, so each move zooms only by the pixels travelled since
            // the one before. The scrolling drag above keeps its start instead and remembers the
            // records done.
            m_ScrollStartX = x;
            Recalculate(false, true);
            return;
        }
        if (m_ScaleDragY >= 0 && m_ScaleDragPanel >= 0 && m_ScaleDragPanel < kPanelCount
            && m_Panels[m_ScaleDragPanel]->inUse) {
            m_Cursor = 4238;
            CChartPanel* p = m_Panels[m_ScaleDragPanel];
            const int h = static_cast<int>(p->bottom) - static_cast<int>(p->top);
            if (h > 0) {
                // The pixels moved become a share of the value range. In a panel 200 pixels high
                // showing 10 to 20, a move down by 20 pixels gives 1: the range becomes 9 to 21,
                // or 10 to 21 when the panel shows volume. Moving up gives a negative amount and
                // narrows the range.
                const double f = (y - m_ScaleDragY) * (p->maxValue - p->minValue) / h;
                if (FirstSeriesIsVolume(p))
                    SetPanelScale(m_ScaleDragPanel, p->maxValue + f, p->minValue);
                else
                    SetPanelScale(m_ScaleDragPanel, p->maxValue + f, p->minValue - f);
            }
            // The new reference is stored even if the range was refused, so the next move is
            // measured from here.
            m_ScaleDragY = y;
            Recalculate(false, true);
            return;
        }
    } else if (m_ScaleDragY >= 0 && m_ScaleDragPanel >= 0 && m_ScaleDragPanel < kPanelCount) {
        m_Cursor = 4216;
        CChartPanel* p = m_Panels[m_ScaleDragPanel];
        const int h = static_cast<int>(p->bottom) - static_cast<int>(p->top);
        // A volume panel is not panned, since that would lift its minimum. The move still ends at
        // the return below and does not act as an ordinary hover.
        if (p->inUse && !FirstSeriesIsVolume(p) && h > 0) {
            // Here both limits shift by the same amount, so the span stays: 20 pixels down in a
            // 200 pixel panel turns 10 to 20 into 11 to 21, and the curve follows the pointer.
            const double f = (y - m_ScaleDragY) * (p->maxValue - p->minValue) / h;
            SetPanelScale(m_ScaleDragPanel, p->maxValue + f, p->minValue + f);
            m_ScaleDragY = y;
            Recalculate(false, true);
        }
        return;
    }
    // The previous point is kept because the cross-hairs and the resize line are erased by drawing
    // them again exactly where they were.
    m_PrevPoint = m_LastPoint;
    m_LastPoint = point;
    // With nothing selected and no tool pending the control returns to the plain mode. This has to
    // come before the panel-edge and region checks, which choose the cursor anew for this
    // position.
    if (GetSelectedCount() == 0 && !m_SelectingData && !m_ResizingPanel && !m_MovingObject && !m_PlacingObject
        && !m_PlacingLineStudy) {
        m_Cursor = 0;
        m_MouseMode = 1;
    }
    if ((flags & MK_LBUTTON) != 0 && m_DragStartX == -1)
        m_DragStartX = m_PrevPoint.x;
    // The select-data band.
    if (m_SelectingData && m_SelectStartX >= 0) {
        m_SelectEndX = x;
        // The drag may run to either side, so the ends are sorted, then cut where the scale strip
        // begins. With a width of 800 and a 60 pixel strip on the right, a drag from 500 to 790
        // gives a band from 500 to 740.
        int l = std::min(m_SelectStartX, m_SelectEndX), r = std::max(m_SelectStartX, m_SelectEndX);
        if (m_ScaleAlignment == 1) {
            l = std::max(l, m_ScaleWidth);
            r = std::max(r, m_ScaleWidth);
        } else {
            l = std::min(l, m_Width - m_ScaleWidth);
            r = std::min(r, m_Width - m_ScaleWidth);
        }
        const CRect band(l, 0, r, m_PanelsHeight);
        if (m_hWnd != nullptr) {
            CClientDC dc(this);
            CBrush brush(0xFEB858);
            CBrush* old = dc.SelectObject(&brush);
            // Inverting with the same brush twice restores the pixels, so the band last shown is
            // removed by drawing it once more. A top of -1 means that none is on the window. The
            // rectangle stored below must therefore be exactly the one drawn.
            if (m_SelectRectShown.top >= 0)
                dc.PatBlt(m_SelectRectShown.left, m_SelectRectShown.top, m_SelectRectShown.Width(),
                    m_SelectRectShown.Height(), PATINVERT);
            dc.PatBlt(band.left, band.top, band.Width(), band.Height(), PATINVERT);
            dc.SelectObject(old);
            m_WindowClean = false;
        }
        m_SelectRectShown = band;
        m_SelectRect = band;
        return;
    }
    // Panel-edge feedback.
    if (m_ResizingPanel) {
        if (m_hWnd != nullptr) {
            CClientDC dc(this);
            // The same two rows inverted a second time return to their old look, which removes the
            // line of the previous move before the new one is drawn.
            dc.PatBlt(0, m_PrevPoint.y, m_Width, 2, DSTINVERT);
            dc.PatBlt(0, y, m_Width, 2, DSTINVERT);
            m_WindowClean = false;
        }
    } else if (GetUsedPanelCount() > 1) {
        const int bottomPanel = GetBottomPanel();
        bool nearEdge = false;
        for (int i = 0; i < kPanelCount; ++i) {
            const CChartPanel* p = m_Panels[i];
            // An edge can be caught from 2 pixels above to 2 below. The lowest panel's bottom edge
            // does not count, as there is no panel under it to give or take room.
            if (p->inUse && i != bottomPanel && std::abs(y - static_cast<int>(p->bottom)) < 3)
                nearEdge = true;
        }
        // Cursor 4208 is more than a picture: OnLButtonDown starts a resize when it finds it.
        if (m_MouseMode == 1)
            m_Cursor = nearEdge ? 4208 : 0;
    }
    for (int i = 0; i < kPanelCount; ++i) {
        CChartPanel* p = m_Panels[i];
        if (!p->inUse)
            continue;
        if (Contains(p, y)) {
            m_PanelUnderMouse = i;
            p->OnMouseMove(point);
        }
    }
    // The cross-hairs move (inverted twice: nothing is repainted) and the
    // value box follows, at a fixed place (mode 1) or the mouse (mode 2).
    // Between the two the close buttons whose look changes are drawn into
    // the back buffer and copied to the window.
    DrawCrossHairs(m_PrevPoint, true);
    RefreshCloseButtons(point);
    if (m_ValueBoxMode == 1)
        TrackValueView(CPoint(0, 5));
    else if (m_ValueBoxMode == 2)
        TrackValueView(point);
    DrawCrossHairs(point, false);
    // Region cursors.
    if (m_MouseMode != 4) {
        // This has the last word over the edge cursor chosen above. Mode 4 is left out because the
        // press and the release recognise a pending tool by its cursor number, and replacing it
        // here would lose the tool.
        if (y > m_PanelsHeight)
            m_Cursor = m_DragAxisToZoom ? 4240 : 4209;
        else if (OnScaleStrip(point))
            m_Cursor = m_DragAxisToZoom ? 4238 : 4209;
    }
    CWnd::OnMouseMove(flags, point);
}

void CPriceChartCtrl::RefreshCloseButtons(CPoint point)
{
    CDC* mem = GetMemDC();
    if (mem == nullptr)
        return;
    for (int i = 1; i < kPanelCount; ++i) {
        CChartPanel* p = m_Panels[i];
        // A button is redrawn only when the pointer has just entered or left it, that is when its
        // hit test differs from the look recorded in closeHot. Panel 0 is not visited.
        if (!p->inUse || p->closeRect.IsRectEmpty() || (p->closeRect.PtInRect(point) != FALSE) == p->closeHot)
            continue;
        p->DrawCloseButton(mem, &point);
        BlitToWindow(p->closeRect);
    }
}

// ---- left button ----

void CPriceChartCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    const int x = point.x, y = point.y;
    bool onStrip = false;
    // A press on the date axis or on a panel's scale only records where the drag starts and
    // returns, so the owner's NotifyButtonDown is not called for it. A pending tool in mode 4
    // skips this and may be placed anywhere.
    if (m_MouseMode != 4) {
        if (y > m_PanelsHeight) {
            m_ScrollDone = 0;
            m_ScrollStartX = x;
            m_Cursor = m_DragAxisToZoom ? 4240 : 4216;
            return;
        }
        if (OnScaleStrip(point)) {
            // Reached without a return when the strip is pressed between panels. The flag then
            // keeps the end of this method from starting a chart scroll.
            onStrip = true;
            m_Cursor = m_DragAxisToZoom ? 4238 : 4216;
            m_ScaleDragY = y;
            m_ScrollDone = 0;
            for (int i = 0; i < static_cast<int>(m_Panels.size()); ++i) {
                if (static_cast<int>(m_Panels[i]->top) < y && y < static_cast<int>(m_Panels[i]->bottom)) {
                    m_ScaleDragPanel = i;
                    return;
                }
            }
        }
    }
    NotifyButtonDown();
    RestoreWindow();
    EraseCrossHairs();
    m_PrevPoint = m_LastPoint;
    m_LastPoint = point;
    m_ButtonState = -1;
    if (m_Cursor == 4212 && !m_PlacingLineStudy) {
        // A press outside every panel gives -1 and is taken as panel 0.
        const int target = std::max(0, LastPanelAt(y));
        const COLORREF colour = NewObjectColor();
        auto study = CreateLineStudy(m_NewLineStudyType, colour, m_NewObjectName, m_Panels[target]);
        if (!study) {
            // A type whose class is not written: nothing to place.
            m_PlacingObject = false;
            m_MouseMode = 1;
            m_Cursor = 0;
            return;
        }
        // The study is put in its panel's list before its first creation step, and
        // m_PlacingLineStudy stays set until the release. OnLButtonUp runs the final step only if
        // it still finds the study in that list.
        m_Panels[target]->lineStudies.push_back(study);
        m_pNewLineStudy = study;
        study->SetOwner(this);
        study->symbolTag = m_Symbol;
        m_PlacingLineStudy = true;
        study->OnCreateStep(1, point);
        return;
    }
    if (m_Cursor == 4208 && !m_ResizingPanel) {
        m_ResizingPanel = true;
        // The press is up to 2 pixels off the edge, and going 5 up lands inside the panel above
        // it, the one whose bottom will move. With the edge at 300, a press at 302 looks at 297.
        m_ResizePanel = GetPanelAtY(y - 5);
        if (m_ResizePanel == -1)
            m_ResizePanel = GetTopPanel();
    } else if (m_Cursor == 4220 && m_SelectingData && m_SelectStartX < 0) {
        m_SelectStartX = x;
        return;
    }
    for (CChartPanel* p : m_Panels) {
        if (Contains(p, y)) {
            p->OnLButtonDown(point);
            m_CurrentPanel = p;
        }
    }
    if (m_ValueBoxMode == 1)
        TrackValueView(CPoint(0, 5));
    else if (m_ValueBoxMode == 2)
        TrackValueView(point);
    if (m_CrossHairsAfterPaint == 0)
        DrawCrossHairs(point, false);
    m_MovingSymbol = false;
    // Scrolling by dragging the chart area comes after the panels had the press, so that a press
    // which began moving an object does not scroll as well. Cursor 4216 together with
    // m_ScrollStartX is what OnMouseMove takes for a scroll.
    if (!m_MovingObject && m_MouseMode != 4 && !onStrip && y < m_PanelsHeight && m_DragChartAreaToScroll
        && !OnScaleStrip(point)) {
        m_Cursor = 4216;
        m_ScrollStartX = x;
        m_ScrollDone = 0;
        return;
    }
    CWnd::OnLButtonDown(flags, point);
}

void CPriceChartCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    const int x = point.x, y = point.y;
    // Cursor 4216 marks a running scroll here. It is put back before anything else, and clearing
    // m_MouseTracked makes the next move request a leave message again.
    if (m_DragChartAreaToScroll && m_Cursor == 4216) {
        m_Cursor = 1;
        m_MouseTracked = false;
        m_ScrollStartX = -1;
        m_ScrollDone = 0;
        m_ScaleDragY = m_ScaleDragPanel = -1;
    }
    // A move asked for by a dialog (MoveSeriesToPanel) runs at the last
    // pointer position; it is no click on a close box that rests there.
    if (!IsBusy() && m_TargetPanel < 0) {
        for (int i = 1; i < static_cast<int>(m_Panels.size()); ++i) {
            if (m_Panels[i]->inUse && m_Panels[i]->closeRect.PtInRect(point)) {
                // The press is over: the owner's removal of the panel and
                // every later update run again, and the owner ends what it
                // began at the press (the cross-hairs it showed).
                m_ButtonState = 1;
                // The panel number travels as text, and the control removes nothing itself: that
                // is left to the owner handling event 1001. Returning at once avoids using panels
                // which that handler may have changed.
                CString text;
                text.Format(L"%d", i);
                NotifyObjectEvent(1001, text, 0);
                NotifyButtonUp();
                return;
            }
        }
    }
    NotifyButtonUp();
    if (m_CaptureHeld) {
        ::ReleaseCapture();
        m_CaptureHeld = false;
    }
    m_ScrollStartX = -1;
    m_ScrollDone = 0;
    m_ScaleDragY = m_ScaleDragPanel = -1;
    if (m_MouseMode == 7) {
        const int target = FirstPanelAt(y);
        if (target >= 0) {
            CChartPanel* p = m_Panels[target];
            // The drop point becomes a value and a record. The offset in the panel is cut to a
            // whole number before 1 is added: with first visible record 100 and an offset of 7.6,
            // the record passed is 108.
            AddSymbolObject(target, p->YToValue(y), m_FirstVisible + static_cast<int>(p->XToRecord(x)) + 1,
                m_NewSymbolType, m_NewSymbolName, m_NewSymbolText);
        }
        m_PlacingObject = false;
        m_MouseMode = 1;
        m_Cursor = 1;
        m_ButtonState = 1;
        if (m_pValueView)
            m_pValueView->Refresh();
    } else {
        if (m_PlacingLineStudy) {
            m_PlacingLineStudy = false;
            m_MouseMode = 1;
            m_Cursor = 0;
            // Only a study still in its panel's list is placed (its panel may
            // have gone since the press).
            const std::shared_ptr<CCOL> study = m_pNewLineStudy;
            // The study's panel pointer is only compared with the panels that exist now and is not
            // followed, so it may point to one that is gone. The test runs again after the final
            // step, which can take the study out of its list.
            const auto listed = [&] {
                return study && std::any_of(m_Panels.begin(), m_Panels.end(), [&](const CChartPanel* p) {
                    return p == study->panel
                        && std::find(p->lineStudies.begin(), p->lineStudies.end(), study) != p->lineStudies.end();
                });
            };
            if (listed()) {
                study->OnCreateStep(3, point);
                // Finished in panel 0 (and kept there: an empty freehand
                // line leaves): the linked charts get a copy.
                if (study->panel == m_Panels[0] && m_pOwnerView != nullptr && listed())
                    m_pOwnerView->OnChartLineStudyFinished(*study);
            }
            m_PlacingObject = false;
        }
        // An end above 0 means the pointer moved after the press; a plain click leaves the tool
        // waiting.
        if (m_SelectingData && m_SelectEndX > 0) {
            const int start = std::min(m_SelectStartX, m_SelectEndX);
            const int end = std::max(m_SelectStartX, m_SelectEndX);
            // Both ends are offsets from the old first record, so it is saved before being
            // overwritten. With first record 100 and offsets 20 and 22 the range is 120 to 122; it
            // is widened to 125 and, if only 123 records exist, cut to 120 to 123. The clamp keeps
            // the first record at least one below the last.
            const int f = m_FirstVisible;
            const int count = RecordCount();
            m_FirstVisible = f + static_cast<int>(m_Panels[0]->XToRecord(start));
            m_LastVisible = f + static_cast<int>(m_Panels[0]->XToRecord(end));
            if (m_LastVisible - m_FirstVisible < 5)
                m_LastVisible = m_FirstVisible + 5;
            m_LastVisible = std::min(m_LastVisible, count);
            m_FirstVisible = std::clamp(m_FirstVisible, 0, std::max(0, m_LastVisible - 1));
            m_SelectStartX = m_SelectEndX = -1;
            m_SelectRectShown = CRect(0, -1, 0, 0);
            m_SelectingData = false;
            m_MouseMode = 1;
            m_Cursor = 0;
            NotifyVisibleRangeChanged();
            Update();
        }
        m_ButtonState = 1;
        m_MovingObject = false;
        if (m_pValueView)
            m_pValueView->Refresh();
        // The tool's cursor (a finished study, an applied range) goes now,
        // not at the next move.
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        if (m_Cursor == 4214) {
            const int target = LastPanelAt(y);
            if (target >= 0) {
                // The panel's list holds a raw pointer; DeleteSelection deletes the object when it
                // is removed there. A release outside every panel creates nothing and leaves the
                // tool armed.
                auto* text = new CTextArea(x, y, m_Panels[target]);
                text->name = m_NewObjectName;
                m_Panels[target]->textAreas.push_back(text);
                m_Cursor = 0;
                m_MouseMode = 1;
                m_PlacingObject = false;
            }
        }
        if (m_ResizingPanel) {
            m_ResizingPanel = false;
            m_Cursor = 0;
            const int i = m_ResizePanel;
            if (i >= 0 && i < kPanelCount) {
                // The new edge may not enter the axis area, pass the panel after next or rise
                // above its own panel's top. If panel i+2 starts at 300, a release at 350 gives
                // 298, which leaves the panel between 2 pixels high.
                double d = std::min(y, m_PanelsHeight - m_AxisHeight);
                if (i + 2 < kPanelCount && m_Panels[i + 2]->inUse && d > m_Panels[i + 2]->top)
                    d = static_cast<int>(m_Panels[i + 2]->top) - 2;
                CChartPanel* p = m_Panels[i];
                p->bottom = p->top > d ? p->top + 2 : d;
                // The next panel's top takes the same value, so the two keep touching without a
                // gap or an overlap.
                if (i + 1 < kPanelCount && m_Panels[i + 1]->inUse)
                    m_Panels[i + 1]->top = p->bottom;
                // A gap of more than 2 pixels under the lowest panel is closed by stretching that
                // panel to the full height.
                const int b = GetBottomPanel();
                if (b >= 0 && m_Panels[b]->bottom < m_PanelsHeight - 2)
                    m_Panels[b]->bottom = m_PanelsHeight;
                Update();
            }
        }
        // Remembered now, because MoveDraggedSeries empties the list and the mode still has to be
        // reset after the panels had their button-up.
        const bool moved = !m_DragSeriesNames.empty();
        if (moved)
            MoveDraggedSeries(y);
        for (CChartPanel* p : m_Panels) {
            if (Contains(p, y))
                p->OnLButtonUp(point);
        }
        if (moved) {
            // The drag of the series is over: a move over a selected
            // series shows the hand again.
            m_MouseMode = 1;
            m_SeriesMouseState = 1;
            m_Cursor = 0;
        }
    }
    if (flags != static_cast<UINT>(-1))
        CWnd::OnLButtonUp(flags, point);
}

// The series queued by a drag go to the panel under y (or m_TargetPanel, or
// a new bottom panel when y is below them all). The copy is made first and
// the source removed by pointer, so a series of any name (even "NULL")
// survives the move.
void CPriceChartCtrl::MoveDraggedSeries(int y)
{
    // The moves below add and remove series and panels, which can shift the visible range. It is
    // saved here and put back at the end, with the last record cut to the count that remains.
    const int first = m_FirstVisible, last = m_LastVisible;
    std::map<CString, int> groupPanels;
    const std::vector<CString> names = m_DragSeriesNames;
    for (const CString& name : names) {
        int source = -1;
        CSeries* series = nullptr;
        for (int i = 0; i < kPanelCount; ++i) {
            if (CSeries* s = m_Panels[i]->FindSeries(name)) {
                source = i;
                series = s;
            }
        }
        int target = m_TargetPanel >= 0 ? m_TargetPanel : FirstPanelAt(y);
        // The name may no longer exist, or the series was dropped on the panel it came from;
        // either way there is nothing to move.
        if (series == nullptr || target == source)
            continue;
        if (series->seriesType == kSeriesIndicator) {
            // An indicator moves as itself: its parameters, dialog and outputs'
            // owner name go with it.
            if (target < 0)
                target = AddPanel();
            if (target < 0 || target >= kPanelCount || !m_Panels[target]->inUse)
                continue;
            CChartPanel* from = m_Panels[source];
            // The object itself changes lists and is not deleted. The old panel must also forget
            // it as its active series, or it would keep pointing to a series that now belongs to
            // another panel.
            from->seriesList.erase(std::find(from->seriesList.begin(), from->seriesList.end(), series));
            if (from->activeSeries == series)
                from->activeSeries = nullptr;
            from->RenumberSeries();
            m_Panels[target]->seriesList.push_back(series);
            series->panel = m_Panels[target];
            ++m_LayoutChanges;
            m_Panels[target]->RenumberSeries();
            m_DataChanged = true;
            NotifyDragEnd();
            if (GetUsedPanelCount() < 2)
                m_Panels[target]->top = 0;
            continue;
        }
        if (target < 0) {
            // Series of one symbol dropped below all panels stay together. For "ABC.open",
            // "ABC.high" and "ABC.low" the first adds a panel and records it under "ABC", and the
            // others find it there. A name without a prefix counts no members and gets a panel of
            // its own.
            const CString prefix = SymbolPrefix(name);
            int members = 0;
            for (const CString& other : names) {
                if (!prefix.IsEmpty() && SymbolPrefix(other) == prefix)
                    ++members;
            }
            auto known = groupPanels.find(prefix);
            if (members > 1 && known != groupPanels.end()) {
                target = known->second;
            } else {
                target = AddPanel();
                if (target < 0)
                    continue; // 25 panels in use: the series stays
                if (series->panel != m_Panels[source]) { // the new panel took the volume along
                    NotifyDragEnd();
                    continue;
                }
                if (members > 1)
                    groupPanels[prefix] = target;
            }
        }
        if (target >= kPanelCount || target == source)
            continue;
        // The source's name is taken by the copy: hide it while the copy is made.
        const CString sourceName = series->name;
        series->name.Empty();
        CreateSeriesInPanel(target, series->seriesType, sourceName, false);
        CSeries* copy = m_Panels[target]->FindSeries(sourceName);
        if (copy == nullptr) {
            // No copy was made, so the source gets its name back and stays where it was; without
            // this it would remain nameless and could not be found again.
            series->name = sourceName;
            continue;
        }
        m_InsertingRecords = true;
        for (const ChartRecord& r : series->records)
            copy->AddValue(r.jdate, r.value, false);
        m_InsertingRecords = false;
        // The look and identity are carried over field by field, so a new property of a series has
        // to be added here to survive a move. shareScale is the exception: it is set to true and
        // not copied.
        copy->title = series->title;
        copy->indicatorType = series->indicatorType;
        copy->ownerName = series->ownerName;
        copy->lineStyle = series->lineStyle;
        copy->lineWidth = series->lineWidth;
        copy->lineColor = series->lineColor;
        copy->upColor = series->upColor;
        copy->downColor = series->downColor;
        copy->visible = series->visible;
        copy->shareScale = true;
        // This pointer is moved to the copy before the source is removed, as it would otherwise
        // refer to a removed series.
        if (m_CloseSeries == series)
            m_CloseSeries = copy;
        RemoveSeriesObject(source, series);
        // The panel is looked up again by name and not taken from the target index, since the
        // removal in between may have changed the layout.
        const int landed = PanelOfSeries(sourceName);
        if (landed != source)
            NotifyDragEnd();
        if (GetUsedPanelCount() < 2 && landed >= 0)
            m_Panels[landed]->top = 0;
    }
    UnselectAll();
    m_FirstVisible = first;
    m_LastVisible = std::min(last, RecordCount());
    Update();
    // Called with the present size, only to run the layout again for the changed panels; the
    // height is the panels' part plus the axis.
    OnSize(static_cast<UINT>(-1), m_Width, m_AxisHeight + m_PanelsHeight);
    m_DragSeriesNames.clear();
    m_Changed = true;
}

// ---- right button ----

void CPriceChartCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    CWnd::OnRButtonDown(flags, point);
    RestoreWindow();
    EraseCrossHairs();
    m_RightClickReported = false;
    if (m_MouseMode == 1) {
        // The panel under a right press becomes the current one only in the plain mode, so a
        // pending tool keeps its panel.
        const int i = FirstPanelAt(point.y);
        if (i >= 0)
            m_CurrentPanel = m_Panels[i];
    }
}

void CPriceChartCtrl::OnRButtonUp(UINT flags, CPoint point)
{
    // One click gives the owner one report: the control's own walk and the
    // selected object's release may both name the same study.
    m_InRightButtonUp = true;
    m_RightButtonUpReported = false;
    m_LastPoint = point; // the studies' hit tests read the pointer
    bool reported = false;
    bool strip = false;
    for (CChartPanel* p : m_Panels) {
        if (!Contains(p, point.y))
            continue;
        // A click on the scale is reported as 1002 and ends the walk, so titles and studies there
        // are not looked at.
        if (p->scaleRect.PtInRect(point)) {
            NotifyRightClick(1002, CString());
            reported = strip = true;
            break;
        }
        for (CSeries* s : p->seriesList) {
            if (!s->titleRect.IsRectEmpty() && s->titleRect.PtInRect(point)) {
                NotifyRightClick(1000, s->name);
                reported = true;
                break;
            }
        }
        for (auto& l : p->lineStudies) {
            const auto* protocol = dynamic_cast<const CStudyProtocol*>(l.get());
            const bool hit = l->hitRect.PtInRect(point) || (protocol != nullptr && protocol->HitAtPointer());
            // A study tagged with another symbol is passed over although it was hit; an untagged
            // one counts for every symbol.
            if (hit && (l->symbolTag.IsEmpty() || l->symbolTag == m_Symbol)) {
                NotifyRightClick(604, l->name);
                reported = true;
                break;
            }
        }
        for (auto& o : p->overlays) {
            if (o->titleRect.PtInRect(point)) {
                NotifyRightClick(508, o->name);
                reported = true;
                break;
            }
        }
    }
    // The flag limits the release to a capture this control recorded as its own.
    if (m_CaptureHeld) {
        ::ReleaseCapture();
        m_CaptureHeld = false;
    }
    for (CChartPanel* p : m_Panels) {
        if (Contains(p, point.y))
            p->OnRButtonUp(point);
    }
    // The chart's own menu only when no object reported the click, its own
    // release included (a marker, a note, a selected indicator): never two
    // menus for one click.
    if (!reported && !strip && !m_RightButtonUpReported)
        NotifyContextMenu();
    m_InRightButtonUp = false;
    CWnd::OnRButtonUp(flags, point);
}

// ---- wheel, keyboard, timers ----

BOOL CPriceChartCtrl::OnMouseWheel(UINT flags, short delta, CPoint screenPoint)
{
    CPoint point = screenPoint;
    // Windows gives the wheel position in screen coordinates, while the scale rectangles are in
    // client ones.
    if (m_hWnd != nullptr)
        ScreenToClient(&point);
    for (int i = 0; i < static_cast<int>(m_Panels.size()); ++i) {
        CChartPanel* p = m_Panels[i];
        if (!p->inUse || !p->scaleRect.PtInRect(point))
            continue;
        const bool volume = FirstSeriesIsVolume(p);
        const double maxV = p->maxValue, minV = p->minValue;
        const double g = std::max(std::fabs(maxV), std::fabs(minV));
        double h = WheelStep(g);
        if (m_MouseWheelZoom != 0) {
            // Zoom example: limits 4 and 2 give a step of 0.0016 times 4, or 0.0064, so a turn up
            // narrows the range to 2.0064 to 3.9936. A volume panel moves only its maximum, by 100
            // times the step: 5000000 goes down by 100000.
            h *= g;
            if (volume)
                SetPanelScale(i, delta >= 1 ? maxV - 100 * h : maxV + 100 * h, minV);
            else if (delta >= 1)
                SetPanelScale(i, maxV - h, minV + h);
            else if (delta < 0)
                SetPanelScale(i, maxV + h, minV - h);
        } else if (!volume) {
            // One notch is a delta of 120, so it shifts both limits by a thirtieth of the span.
            // For 10 to 20 that is about 0.33 upward.
            const double shift = delta * (maxV - minV) / 3600.0;
            SetPanelScale(i, maxV + shift, minV + shift);
        }
        // Over a scale the wheel acts on that panel alone and does not reach the date-axis zoom or
        // scroll below.
        return CWnd::OnMouseWheel(flags, delta, screenPoint);
    }
    if (m_MouseWheelZoom != 0) {
        if (delta >= 1)
            ZoomIn(10);
        else if (delta < 0)
            ZoomOut(10);
    } else {
        if (delta >= 1)
            ScrollForward(1);
        else if (delta < 0)
            ScrollBack(1);
    }
    return CWnd::OnMouseWheel(flags, delta, screenPoint);
}

void CPriceChartCtrl::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // Every text area is offered the character; nothing here picks out the one being edited.
    for (CChartPanel* p : m_Panels) {
        for (CTextArea* t : p->textAreas)
            t->OnChar(ch);
    }
    CWnd::OnChar(ch, repeat, flags);
}

void CPriceChartCtrl::OnKeyUp(UINT ch, UINT repeat, UINT flags) { CWnd::OnKeyUp(ch, repeat, flags); }

void CPriceChartCtrl::SetDelayedEvent(UINT id, UINT ms, const CString& objectName)
{
    // One name serves all the delayed events. An empty name keeps the earlier one, and if two
    // events are pending both are delivered with the name set last.
    if (!objectName.IsEmpty())
        m_DelayedObjectName = objectName;
    if (m_hWnd == nullptr)
        return;
    if (id >= 600 && id <= 699) {
        // Hover events are armed at every other mouse move: a timer already
        // running is not restarted, it is told the new time.
        auto& due = m_DelayedDue[id - 600];
        const auto now = std::chrono::steady_clock::now();
        // A due time long past means the timer is gone: it is started again.
        const bool running = due != std::chrono::steady_clock::time_point() && due + std::chrono::seconds(2) > now;
        // Example: armed for 500 ms at time 0 and again at 300, the due time becomes 800 but the
        // timer still fires at 500. OnTimer then sees 300 ms left and sets the timer for just
        // that.
        due = now + std::chrono::milliseconds(ms);
        if (running)
            return;
    }
    SetTimer(id, ms);
}

void CPriceChartCtrl::OnTimer(UINT_PTR id)
{
    // A Windows timer repeats until it is killed, so each one-shot event below stops its timer
    // before doing its work.
    const auto stop = [&] {
        if (m_hWnd != nullptr)
            KillTimer(id);
    };
    if (id == 1) {
        stop();
        if (m_hWnd != nullptr)
            ::ShowCaret(m_hWnd);
        CWnd::OnTimer(id);
    } else if (id == 2) {
        stop();
        // Timers 2 and 3 both run a full update and differ only in whether the data counts as
        // changed.
        m_DataChanged = false;
        m_LastValueOnly = false;
        Update();
    } else if (id == 3) {
        stop();
        m_DataChanged = true;
        m_LastValueOnly = false;
        Update();
    } else if (id == 4) {
        stop();
        NotifyDialogApplied();
    } else if (id >= 600 && id <= 699) {
        auto& due = m_DelayedDue[id - 600];
        const auto now = std::chrono::steady_clock::now();
        if (due > now) {
            // Armed again since the timer started: it fires at the new time.
            const auto rest = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
            // Setting a timer with an id already in use replaces its interval. The rest is rounded
            // up and kept at 1 ms or more, so the timer does not fire early.
            SetTimer(id, static_cast<UINT>(std::max<long long>(1, rest)));
            return;
        }
        // Cleared before the panels are called: if one of them arms the same event again,
        // SetDelayedEvent must see no running timer and start a new one.
        due = std::chrono::steady_clock::time_point();
        stop();
        for (CChartPanel* p : m_Panels) {
            if (p->inUse)
                p->OnTimer(m_DelayedObjectName, static_cast<UINT>(id));
        }
    } else {
        CWnd::OnTimer(id);
    }
}

// ---- the text caret ----

void CPriceChartCtrl::ShowTextCaret(int x, int y)
{
    if (m_hWnd == nullptr)
        return;
    ::HideCaret(m_hWnd);
    ::CreateCaret(m_hWnd, nullptr, 2, 15);
    ::SetCaretPos(x, y);
    // A newly created caret is hidden until ShowCaret, which timer 1 calls after 200 ms. Each call
    // starts that wait anew, so the caret stays hidden while its position keeps changing.
    KillTimer(1);
    SetTimer(1, 200);
}

void CPriceChartCtrl::HideTextCaret()
{
    if (m_hWnd == nullptr)
        return;
    // The pending timer goes first, as it would otherwise show the caret again after it was
    // hidden.
    KillTimer(1);
    ::SetCaretPos(-1, -1);
    ::HideCaret(m_hWnd);
}

// ---- deleting ----

void CPriceChartCtrl::RemoveSeriesOfPrefix(const CString& prefix)
{
    // The search starts over after each removal, because RemoveSeries changes the lists being
    // walked, and the name is copied so that it outlives its series. An empty prefix would match
    // every series without one, so callers must rule it out, as DeleteSelection does.
    for (;;) {
        CString found;
        bool any = false;
        // Only what RemoveSeries can find: a series left in a panel out of
        // use would be found again and again.
        for (CChartPanel* p : m_Panels) {
            if (!p->inUse)
                continue;
            for (CSeries* s : p->seriesList) {
                if (SymbolPrefix(s->name) == prefix) {
                    found = s->name;
                    any = true;
                    break;
                }
            }
            if (any)
                break;
        }
        if (!any)
            return;
        RemoveSeries(found);
    }
}

void CPriceChartCtrl::DeleteSelection(const CString& name)
{
    m_Changed = true;
    m_MouseMode = 1;
    m_Cursor = 0;
    // A given name is taken as a prefix and removes all series that carry it, whether selected or
    // not.
    if (!name.IsEmpty()) {
        RemoveSeriesOfPrefix(name);
        Recalculate(true, false);
        return;
    }
    // Without a name one selection goes per call, looked for in the order series, objects, line
    // studies, text areas. Each branch returns straight after its removal, since the list it was
    // walking has changed.
    for (CChartPanel* p : m_Panels) {
        for (CSeries* s : p->seriesList) {
            if (!s->selected)
                continue;
            // The name is copied because the series is gone after the removal. A selected
            // "ABC.close" takes "ABC.open" and "ABC.volume" with it; a series without a prefix
            // goes alone.
            const CString seriesName = s->name;
            const CString prefix = SymbolPrefix(seriesName);
            if (prefix.IsEmpty())
                RemoveSeries(seriesName);
            else
                RemoveSeriesOfPrefix(prefix);
            Recalculate(true, false);
            return;
        }
    }
    for (CChartPanel* p : m_Panels) {
        for (auto it = p->objects.begin(); it != p->objects.end(); ++it) {
            if ((*it)->selected) {
                // Objects, like the text areas below, are held by raw pointer, so they are deleted
                // before their entry is erased.
                delete *it;
                p->objects.erase(it);
                Recalculate(true, false);
                return;
            }
        }
    }
    for (CChartPanel* p : m_Panels) {
        for (auto it = p->lineStudies.begin(); it != p->lineStudies.end(); ++it) {
            if ((*it)->selected) {
                // Line studies are held by shared pointer: erasing the entry gives up the panel's
                // share, and an explicit delete would free the study twice.
                p->lineStudies.erase(it);
                Recalculate(true, false);
                return;
            }
        }
    }
    for (CChartPanel* p : m_Panels) {
        for (auto it = p->textAreas.begin(); it != p->textAreas.end(); ++it) {
            if ((*it)->selected) {
                delete *it;
                p->textAreas.erase(it);
                Recalculate(true, false);
                return;
            }
        }
    }
}

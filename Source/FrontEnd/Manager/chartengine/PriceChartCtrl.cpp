/*
 * Keeps the chart window's panels, lays them out over its height, brings indicators and display
 * data up to date and paints through a back buffer. Recalculate does the data side and ends by
 * invalidating the window; OnPaint then runs PaintChart, which draws the used panels into the
 * memory DC and copies it to the screen. Flags such as m_Painting, m_SuspendRecalc and
 * m_BackBufferStale are shared by both sides: they hold back a pass inside another one and tell
 * when the buffer must be rebuilt. The owner view is optional and hears of events through the
 * Notify methods.
 */
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

#include "Platform/Core/Guid.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CPriceChartCtrl, CWnd)

BEGIN_MESSAGE_MAP(CPriceChartCtrl, CWnd)
ON_WM_PAINT()
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEWHEEL()
ON_WM_CHAR()
ON_WM_KEYUP()
ON_WM_TIMER()
ON_WM_LBUTTONDBLCLK()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CPriceChartCtrl::CPriceChartCtrl() { std::fill(std::begin(m_CrossHairLines), std::end(m_CrossHairLines), 0); }

// The original bitmap goes back into the memory DC before the DC is deleted, so that the back
// bitmap is no longer selected when its own member is destroyed.
CPriceChartCtrl::~CPriceChartCtrl()
{
    if (m_MemDC.GetSafeHdc() != nullptr) {
        if (m_pOldBitmap != nullptr)
            m_MemDC.SelectObject(m_pOldBitmap);
        m_MemDC.DeleteDC();
        m_pOldBitmap = nullptr;
    }
    m_Created = true; // FreePanels acts only after creation
    FreePanels(true);
}

// Fills the whole pool of kPanelCount panels at once; a panel is later taken into use through its
// inUse flag, not created. The old pointers are overwritten without a delete, so earlier panels
// must have been freed first, as ResetChart does.
void CPriceChartCtrl::NewPanels()
{
    m_Panels.resize(kPanelCount);
    ++m_LayoutChanges;
    for (int i = 0; i < kPanelCount; ++i) {
        m_Panels[i] = new CChartPanel();
        m_Panels[i]->SetOwner(this);
        m_Panels[i]->index = i;
    }
    m_CurrentPanel = m_Panels[0];
}

// Returns early when the control was already set up, so a second creation does not replace the
// panels. Slots set to -1 hold no position or panel yet. m_Created comes last, and FreePanels does
// nothing before it is set.
int CPriceChartCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    m_MouseTracked = false;
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_Created)
        return 0;
    NewPanels();
    NewValueView();
    m_ScrollStartX = -1, m_ScrollDone = 0, m_ScaleDragY = -1, m_ScaleDragPanel = -1;
    m_SelectStartX = m_SelectEndX = -1;
    m_SelectRectShown.top = -1;
    m_TargetPanel = -1, m_DragStartX = -1, m_ButtonState = 1, m_MouseMode = 1;
    m_BackBufferStale = true, m_ShowValueBox = true, m_WindowClean = true;
    m_FirstVisible = m_LastVisible = 0;
    m_StyleParams.assign(10, 0.0);
    {
        CClientDC dc(this);
        // CreatePointFont takes tenths of a point, so these are 7, 8 and 24 point.
        m_SmallFont.CreatePointFont(70, L"Microsoft Sans Serif", &dc);
        m_LabelFont.CreatePointFont(80, L"Microsoft Sans Serif", &dc);
        m_LargeFont.CreatePointFont(240, L"Microsoft Sans Serif", &dc);
    }
    CRect client;
    GetClientRect(&client);
    m_PanelsHeight = client.Height() - m_AxisHeight;
    m_Width = client.Width();
    m_Created = true;
    return 0;
}

// A type of -1 marks a call from this class, as in RemovePanelAt, which wants the layout work
// without the base class handling. A window no higher than the time axis leaves the layout as it
// was.
void CPriceChartCtrl::OnSize(UINT type, int cx, int cy)
{
    if (type != static_cast<UINT>(-1))
        CWnd::OnSize(type, cx, cy);
    const int h = cy - m_AxisHeight;
    if (h <= 0 || m_Panels.empty())
        return;
    if (GetUsedPanelCount() > 1)
        ScalePanelHeights(h);
    else
        m_Panels[0]->bottom = h;
    // Stored only after the scaling above, which divides by the old height.
    m_PanelsHeight = h;
    m_Width = cx;
    Recalculate(true, false);
}

int CPriceChartCtrl::GetUsedPanelCount() const
{
    int n = 0;
    for (const CChartPanel* p : m_Panels) {
        if (p->inUse)
            ++n;
    }
    return n;
}

// Takes the first free panel into use and gives it the lower half of the panel above: one from 0
// to 400 shrinks to 0 to 200 and the new one gets 200 to 400. If the panel above holds a volume
// series, this and its volume indicators move down into the new panel, and the index returned is
// that of the panel they left, so volume stays at the bottom. Returns -1 when all panels are in
// use.
int CPriceChartCtrl::AddPanel()
{
    int n = 0;
    CSeries* volume = nullptr;
    std::vector<CSeries*> volumeIndicators;
    for (int i = 0; i < kPanelCount; ++i) {
        if (m_Panels[i]->inUse) {
            ++n;
            continue;
        }
        if (i > 0) {
            // The loop stops at the first free panel, so only the series of the panel directly
            // above it are looked at.
            for (CSeries* s : m_Panels[i - 1]->seriesList) {
                if (volume == nullptr && (s->name == L"volume" || s->name.Find(L".volume") >= 0))
                    volume = s;
                if (s->indicatorType == 87 || s->indicatorType == 88)
                    volumeIndicators.push_back(s);
            }
        }
        break;
    }
    if (n >= kPanelCount)
        return -1;
    CChartPanel* panel = m_Panels[n];
    panel->inUse = true;
    if (n == 0) {
        panel->top = 0;
    } else {
        CChartPanel* prev = m_Panels[n - 1];
        prev->bottom = prev->top + (prev->bottom - prev->top) * 0.5;
        panel->top = prev->bottom;
    }
    panel->bottom = m_PanelsHeight;
    for (int i = 0; i < kPanelCount; ++i)
        m_Panels[i]->index = i;
    if (volume != nullptr && n > 0) {
        CChartPanel* prev = m_Panels[n - 1];
        std::vector<CSeries*> moved{volume};
        for (CSeries* s : volumeIndicators) {
            // A series that matches both tests must be moved only once; on a second turn std::find
            // would return end(), which erase does not accept.
            if (s != volume)
                moved.push_back(s);
        }
        ++m_LayoutChanges;
        for (CSeries* s : moved) {
            s->panel = panel;
            panel->seriesList.push_back(s);
            prev->seriesList.erase(std::find(prev->seriesList.begin(), prev->seriesList.end(), s));
        }
        panel->RenumberSeries();
        prev->RenumberSeries();
        // A tiny range with unequal bounds replaces the one that belonged to the volume data.
        prev->maxValue = 1e-7;
        prev->minValue = 1e-8;
        return n - 1;
    }
    return n;
}

// Deletes the panel with its series, text areas and objects, then adds an unused one at the end,
// so that m_Panels keeps its kPanelCount entries for the loops that rely on this number. Panels
// behind the removed one move down by one index, so indices held by a caller are out of date
// afterwards.
void CPriceChartCtrl::RemovePanelAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Panels.size()))
        return;
    CChartPanel* panel = m_Panels[index];
    for (CTextArea* t : panel->textAreas)
        delete t;
    panel->objects.DeleteAll();
    for (CSeries* s : panel->seriesList)
        delete s;
    // Cleared before the delete so that it does not point to a freed panel; panel 0 takes over
    // once the list is complete again.
    if (m_CurrentPanel == panel)
        m_CurrentPanel = nullptr;
    // A study being placed in the panel goes with it.
    if (m_pNewLineStudy && m_pNewLineStudy->panel == panel) {
        m_pNewLineStudy.reset();
        m_PlacingLineStudy = false;
    }
    delete panel;
    m_Panels.erase(m_Panels.begin() + index);
    ++m_LayoutChanges;
    CChartPanel* fresh = new CChartPanel();
    fresh->SetOwner(this);
    m_Panels.push_back(fresh);
    for (int i = 0; i < kPanelCount; ++i)
        m_Panels[i]->index = i;
    if (m_CurrentPanel == nullptr)
        m_CurrentPanel = m_Panels[0];
    // The height passed in is the current one, so OnSize keeps the proportions, joins the panel
    // edges again and starts a Recalculate, unless the caller has suspended it.
    OnSize(static_cast<UINT>(-1), m_Width, m_AxisHeight + m_PanelsHeight);
    m_Changed = true;
}

// Keeps each panel's share of the height. With m_PanelsHeight = 400, h = 200 and bottoms at 300
// and 400, the new bottoms are 150 and 200. Tops are not scaled but copied from the bottom of the
// panel above, so no gap can open between them.
void CPriceChartCtrl::ScalePanelHeights(int h)
{
    if (m_PanelsHeight <= 0)
        return;
    for (CChartPanel* p : m_Panels) {
        if (p->inUse)
            p->bottom = p->bottom / m_PanelsHeight * h;
    }
    const int b = GetBottomPanel();
    // Makes up for a lowest panel that ends more than 2 pixels short of the new height.
    if (b >= 0 && m_Panels[b]->bottom < h - 2)
        m_Panels[b]->bottom = h;
    for (int i = 1; i < kPanelCount; ++i) {
        if (m_Panels[i]->inUse)
            m_Panels[i]->top = m_Panels[i - 1]->bottom;
    }
}

// Derives the axis height, the scale width and the bar spacing from the scale font and the data.
// PaintChart calls it before the panels are drawn, as they place their scale strip by
// m_ScaleWidth.
void CPriceChartCtrl::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    // The font is made once, on first use. An empty face name or a height of 0 takes a default;
    // the negative height asks for a character height rather than a cell height.
    if (!m_ScaleFontCreated) {
        LOGFONT lf = m_ScaleLogFont;
        if (lf.lfFaceName[0] == 0)
            wcsncpy(lf.lfFaceName, L"Microsoft Sans Serif", LF_FACESIZE - 1);
        if (lf.lfHeight == 0)
            lf.lfHeight = -11;
        lf.lfQuality = 6;
        m_ScaleFont.CreateFontIndirect(&lf);
        m_ScaleFontCreated = true;
    }
    double largest = 0;
    for (const CChartPanel* p : m_Panels) {
        for (const CSeries* s : p->seriesList)
            largest = std::max(largest, s->LargestValue() / 1000);
    }
    CFont* old = dc.SelectObject(&m_ScaleFont);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const int charWidth = tm.tmAveCharWidth + 1;
    m_ScaleTextHeight = tm.tmHeight + 1;
    const int axis = static_cast<int>(m_ScaleTextHeight * 1.1);
    if (axis != m_AxisHeight) {
        CRect client;
        GetClientRect(&client);
        m_AxisHeight = axis;
        m_PanelsHeight = client.Height() - axis;
        if (GetUsedPanelCount() > 1) {
            ScalePanelHeights(m_PanelsHeight);
        } else {
            m_Panels[0]->bottom = m_PanelsHeight;
            // Left out during a paint, where the pass that is running draws with the new height
            // anyway.
            if (!m_Painting)
                Recalculate(true, false);
        }
    }
    CString text;
    text.Format(L"%.*f", m_Decimals, largest);
    // Room for the longest text plus 2.6 characters, and never less than 35. A text of 5
    // characters at a width of 7 gives 7.6 * 7 = 53.2, cut to 53, plus 2 = 55.
    m_ScaleWidth = std::max(35, static_cast<int>((text.GetLength() + 2.6) * charWidth) + 2);
    const int span = GetVisibleSpan();
    // An empty visible span gives 0 instead of a division by 0.
    m_BarSpacing = span > 0 ? (m_Width - m_RightMargin - m_ScaleWidth) / span : 0;
    dc.SelectObject(old);
}

BOOL CPriceChartCtrl::ResizeToLayout()
{
    return SetWindowPos(nullptr, 0, 0, m_Width, m_PanelsHeight + m_AxisHeight,
        SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

// Finds the used panel with the smallest top strictly greater than y, or -1 when none starts
// lower.
int CPriceChartCtrl::GetPanelBelowY(int y) const
{
    int best = -1;
    double bestTop = 100000;
    for (int i = 0; i < static_cast<int>(m_Panels.size()); ++i) {
        const CChartPanel* p = m_Panels[i];
        if (p->inUse && p->top > y && p->top < bestTop) {
            bestTop = p->top;
            best = i;
        }
    }
    return best;
}

// Finds the used panel with the greatest top above y. With tops at 0 and 200, y = 250 gives panel
// 1, y = 200 still panel 0 and y = 0 gives -1, as the top must be less than y. Bottoms are not
// checked, so a y under the last panel still returns that panel.
int CPriceChartCtrl::GetPanelAtY(int y) const
{
    int best = -1;
    double bestTop = -1;
    for (int i = 0; i < static_cast<int>(m_Panels.size()); ++i) {
        const CChartPanel* p = m_Panels[i];
        if (p->inUse && p->top < y && p->top > -1 && p->top >= bestTop) {
            bestTop = p->top;
            best = i;
        }
    }
    return best;
}

// A panel must start below 0 to count, so a single panel at the very top gives -1 and callers have
// to test for it.
int CPriceChartCtrl::GetBottomPanel() const
{
    int best = -1;
    double bestTop = 0;
    for (int i = 0; i < static_cast<int>(m_Panels.size()); ++i) {
        const CChartPanel* p = m_Panels[i];
        if (p->inUse && p->top > bestTop) {
            bestTop = p->top;
            best = i;
        }
    }
    return best;
}

// Gives -1 for an index out of range and for a panel that is not in use; otherwise the position is
// cut to whole pixels.
int CPriceChartCtrl::GetPanelTop(int i) const
{
    if (i < 0 || i >= kPanelCount || i >= static_cast<int>(m_Panels.size()) || !m_Panels[i]->inUse)
        return -1;
    return static_cast<int>(m_Panels[i]->top);
}

int CPriceChartCtrl::GetPanelBottom(int i) const
{
    if (i < 0 || i >= kPanelCount || i >= static_cast<int>(m_Panels.size()) || !m_Panels[i]->inUse)
        return -1;
    return static_cast<int>(m_Panels[i]->bottom);
}

// Moves the border shared with the panel above, so both edges are set together and no gap or
// overlap appears. m_Changed is set even when the index is refused.
void CPriceChartCtrl::SetPanelTop(int i, int y)
{
    if (i >= 0 && i < kPanelCount && i < static_cast<int>(m_Panels.size()) && m_Panels[i]->inUse) {
        m_Panels[i]->top = y;
        if (i > 0)
            m_Panels[i - 1]->bottom = y;
        ResizeToLayout();
    }
    m_Changed = true;
}

// The counterpart of SetPanelTop: the next panel's top moves along, even if that panel is not in
// use yet.
void CPriceChartCtrl::SetPanelBottom(int i, int y)
{
    if (i >= 0 && i < kPanelCount && i < static_cast<int>(m_Panels.size()) && m_Panels[i]->inUse) {
        m_Panels[i]->bottom = y;
        if (i < kPanelCount - 1)
            m_Panels[i + 1]->top = y;
        ResizeToLayout();
    }
    m_Changed = true;
}

// True while the user or a nested step is in the middle of something that works on the current
// panels and series; Recalculate does nothing during that time.
bool CPriceChartCtrl::IsBusy() const
{
    return m_MovingSymbol || m_ResizingPanel || m_MovingObject || m_DrawingValueBox || m_PlacingLineStudy
        || m_SelectingData || m_EditingText || m_PlacingObject;
}

void CPriceChartCtrl::ResetCrossHairLines()
{
    for (int i = 0; i < 4; ++i)
        m_CrossHairLines[i] = -1;
}

// Without an owner view, a default CChartOwner shows the message, so an error is reported either
// way.
void CPriceChartCtrl::ChartError(const CString& text)
{
    if (m_pOwnerView != nullptr) {
        m_pOwnerView->ShowChartError(text);
        return;
    }
    CChartOwner fallback;
    fallback.ShowChartError(text);
}

// Runs in a fixed order: overlays, removal of marked indicators, indicator values, removal of
// empty panels, length check, display records, repaint. A bulk load skips all but the last of
// these stages' display work, and a pass during a paint stops after the calculations.
// noLengthCheck leaves out the length check, and evenWhileButtonDown lets the pass run while
// m_ButtonState is -1.
void CPriceChartCtrl::Recalculate(bool noLengthCheck, bool evenWhileButtonDown)
{
    // An indicator's error box runs a nested message loop: while it is open
    // no timer or new data starts another pass, which could calculate or
    // remove the indicator whose calculation shows the box.
    if (m_SuspendRecalc || IsBusy() || m_ErrorBoxShown || (!evenWhileButtonDown && m_ButtonState == -1) ||
        m_Panels.empty())
        return;
    m_IndicatorDialogOpen = false;
    ResetCrossHairLines();
    if (!m_BulkLoad) {
        ClearOverlayCalcFlags();
        for (CChartPanel* p : m_Panels) {
            for (auto& o : p->overlays) {
                o->computed = false;
                o->UpdateDisplayRecords();
                o->Calculate();
                o->computed = true;
            }
        }
    }
    if (m_DataChanged && !m_BulkLoad) {
        ClearCalcFlags();
        // Remove every indicator marked for removal, then compute the others.
        std::vector<CString> marked;
        for (CChartPanel* p : m_Panels) {
            if (!p->inUse)
                continue;
            for (CSeries* s : p->seriesList) {
                if (s->seriesType == kSeriesIndicator && s->removePending)
                    marked.push_back(s->name);
            }
        }
        // The names are collected first, because RemoveSeries changes the lists that the loop
        // above walks through.
        for (const CString& name : marked) {
            const bool suspended = m_SuspendRecalc;
            m_SuspendRecalc = true; // the removal's own update waits for this pass
            RemoveSeries(name);
            m_SuspendRecalc = suspended;
        }
        for (CChartPanel* p : m_Panels) {
            if (!p->inUse)
                continue;
            // Goes by index and reads the size anew on each turn, so the loop does not depend on
            // iterators staying valid across Calculate.
            for (size_t i = 0; i < p->seriesList.size(); ++i) {
                CSeries* s = p->seriesList[i];
                if (s->seriesType != kSeriesIndicator)
                    continue;
                m_CalculatingIndicators = true;
                s->Calculate();
                m_CalculatingIndicators = false;
            }
        }
        m_PassCount = PassCount{};
        m_DataChanged = false;
    }
    m_LastValueOnly = false;
    m_AppendedOnly = false;
    if (!m_BulkLoad) {
        // Panels must not be removed while PaintChart is walking through them.
        if (m_Painting)
            return;
        // Empty panels go, the last first (only when another panel stays).
        // A panel added for a series that MoveSeriesToPanel is moving into it
        // waits for that series: the owner may update the chart while the
        // move's release runs.
        for (int i = GetUsedPanelCount() - 1; i >= 0; --i) {
            if (i == m_TargetPanel)
                continue;
            if (m_Panels[i]->inUse && m_Panels[i]->seriesList.empty() && GetUsedPanelCount() > 1) {
                const int below = GetPanelBelowY(static_cast<int>(m_Panels[i]->top));
                if (below >= 0)
                    m_Panels[below]->top = m_Panels[i]->top;
                else if (i > 0)
                    m_Panels[i - 1]->bottom = m_Panels[i]->bottom;
                const bool suspended = m_SuspendRecalc;
                // Removing the panel ends in OnSize and so in Recalculate, which must not start a
                // second pass inside this one.
                m_SuspendRecalc = true;
                RemovePanelAt(i);
                m_SuspendRecalc = suspended;
            }
        }
    }
    if (m_Painting)
        return;
    int firstCount = 0;
    bool mismatch = false;
    if (!noLengthCheck) {
        for (CChartPanel* p : m_Panels) {
            if (!p->inUse)
                continue;
            for (CSeries* s : p->seriesList) {
                // The first count that is not 0 sets the length, and empty series are passed over.
                // Counts of 0, 250, 250 and 249 therefore report the last one; indicators may
                // differ in length.
                if (firstCount == 0)
                    firstCount = s->GetCount();
                else if (s->GetCount() != 0 && s->GetCount() != firstCount && s->seriesType != kSeriesIndicator
                    && !m_BulkLoad && m_IgnoreLengthMismatch != 1)
                    mismatch = true;
            }
        }
        if (mismatch) {
            // One box per mismatch: again only after the lengths agreed.
            if (!m_LengthMismatchShown) {
                m_LengthMismatchShown = true;
                ChartError(L"Not all series are same length");
            }
            return;
        }
        m_LengthMismatchShown = false;
    }
    m_InDisplayPass = true;
    for (CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        for (CSeries* s : p->seriesList)
            s->UpdateDisplayRecords();
        for (auto& o : p->overlays)
            o->UpdateDisplayRecords();
        p->UpdatePositions(); // once per panel and pass
        p->Invalidate();
    }
    m_InDisplayPass = false;
    UnselectAll();
    m_MaxBarWidth = 0;
    m_MouseMode = 1;
    m_ResizingPanel = false;
    m_PlacingObject = false;
    if (m_pValueView)
        m_pValueView->Refresh();
    m_BackBufferStale = true;
    if (m_hWnd != nullptr && !m_Painting)
        Invalidate(TRUE);
    // Also covers a chart without records, where the last index is -1 and the first visible record
    // goes back to 0.
    if (m_FirstVisible > GetRecordCount() - 1)
        m_FirstVisible = 0;
    if (m_FirstVisible != m_PrevFirstVisible && !m_Painting)
        m_PrevFirstVisible = m_FirstVisible;
}

void CPriceChartCtrl::Redraw()
{
    if (m_Painting || m_hWnd == nullptr)
        return;
    Invalidate(TRUE);
    // The box drawn over the old picture goes at once, not at the repaint.
    if (m_pValueView)
        m_pValueView->Refresh();
}

void CPriceChartCtrl::RequestRedraw()
{
    if (!m_Painting && m_hWnd != nullptr)
        Invalidate(TRUE);
}

// The CPaintDC is made before the test, since its constructor validates the window; returning
// without it would make Windows send WM_PAINT again and again. m_Painting stops a paint from
// starting inside another one, for instance through a call to the owner view.
void CPriceChartCtrl::OnPaint()
{
    CPaintDC dc(this);
    if (m_Painting || m_hWnd == nullptr || (m_DrawingValueBox && m_WindowClean))
        return;
    m_Painting = true;
    PaintChart(&dc);
    m_Painting = false;
}

// Replaces the memory DC and its bitmap with new ones of the client's size. The old bitmap is
// selected out first, because GDI does not delete a bitmap that is still in a DC. On failure the
// DC is deleted and m_BackBufferStale stays true.
bool CPriceChartCtrl::MakeBackBuffer(CDC* dc, const CRect& client)
{
    if (m_MemDC.GetSafeHdc() != nullptr) {
        if (m_pOldBitmap != nullptr)
            m_MemDC.SelectObject(m_pOldBitmap);
        m_pOldBitmap = nullptr;
        m_MemDC.DeleteDC();
    }
    m_BackBitmap.DeleteObject();
    if (!m_MemDC.CreateCompatibleDC(dc))
        return false;
    m_MemDC.SetBkMode(dc->GetBkMode());
    // The bitmap is made to match the window's DC; one made from the new memory DC would be
    // monochrome.
    if (client.Width() <= 0 || client.Height() <= 0
        || !m_BackBitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height())) {
        m_MemDC.DeleteDC();
        return false;
    }
    m_pOldBitmap = m_MemDC.SelectObject(&m_BackBitmap);
    m_MemDC.FillSolidRect(&client, RGB(0, 0, 0));
    m_BackBufferStale = false;
    return true;
}

// Draws the whole picture into the memory DC and copies it to the window in one step, so that no
// half-drawn state is seen. Only then are the cross-hairs drawn again.
void CPriceChartCtrl::PaintChart(CDC* dc)
{
    if (dc == nullptr || m_Panels.empty())
        return;
    CRect client;
    GetClientRect(&client);
    // A buffer that cannot be made ends the pass; the next paint tries again.
    if (m_BackBufferStale && !MakeBackBuffer(dc, client))
        return;
    if (m_MemDC.GetSafeHdc() == nullptr)
        return;
    CDC* mem = &m_MemDC;
    mem->FillSolidRect(&client, RGB(255, 255, 255));
    m_CloseSeries = nullptr;
    // PaintScale draws its vertical grid from the calendar's ticks, so the close series and the
    // calendar are painted once ahead of the panels. The panels' backgrounds then cover this first
    // drawing, and the calendar is painted again after them.
    if (m_ShowVertGrid) {
        for (CChartPanel* p : m_Panels) {
            if (!p->inUse || m_CloseSeries != nullptr)
                continue;
            for (CSeries* s : p->seriesList) {
                if ((s->seriesType == kSeriesStock || s->seriesType == kSeriesCandle
                        || s->seriesType == kSeriesStockHLC)
                    && s->name.Find(L".close") >= 0) {
                    m_CloseSeries = s;
                    break;
                }
            }
        }
        if (m_CloseSeries != nullptr)
            m_CloseSeries->Paint(mem);
        m_Calendar.Paint(mem, this);
    }
    RecalcLayout();
    for (int i = 0; i < kPanelCount; ++i) {
        // Panel 0 counts as used in every paint, so even a chart without series shows a
        // background.
        m_Panels[0]->inUse = true;
        if (m_Panels[i]->inUse) {
            m_Panels[i]->Invalidate();
            m_Panels[i]->Paint(mem);
            m_Panels[i]->PaintFrontLayer(mem);
            NotifyOwnerView(i);
        }
    }
    m_Calendar.Paint(mem, this);
    if (m_SelectingData && m_SelectStartX >= 0) {
        CBrush* old = mem->SelectObject(&m_SelectBrush);
        // PATINVERT combines the brush with the pixels by XOR, so the data stays readable under
        // the selection.
        mem->PatBlt(m_SelectRectShown.left, m_SelectRectShown.top, m_SelectRectShown.Width(),
            m_SelectRectShown.Height(), PATINVERT);
        if (old != nullptr)
            mem->SelectObject(old);
    }
    if (m_ShowIndicatorValue) {
        PaintScaleValues(mem, client);
        // What the owner draws on the scales (the last-price box) goes
        // over the value boxes again.
        for (int i = 0; i < kPanelCount; ++i)
            if (m_Panels[i]->inUse)
                NotifyOwnerView(i);
    }
    dc->BitBlt(0, 0, client.Width(), client.Height(), mem, 0, 0, SRCCOPY);
    // The full copy removed whatever followed the mouse.
    ResetCrossHairLines();
    if (m_pValueView) {
        // What the value view remembers about its place on the screen no longer holds after the
        // full copy.
        m_pValueView->lastRect = CRect(-1, -1, -1, -1);
        m_pValueView->shown = false;
    }
    m_WindowClean = true;
    // With the cross-hairs always on they come back at the mouse after each paint.
    if (m_CrossHairsAfterPaint != 0 && m_hWnd != nullptr) {
        CPoint cursor;
        if (::GetCursorPos(&cursor)) {
            ScreenToClient(&cursor);
            if (client.PtInRect(cursor))
                DrawCrossHairs(cursor, false);
        }
    }
}

// Copies part of the finished picture to the same place in the window, which removes whatever was
// drawn there directly, without painting the panels again.
void CPriceChartCtrl::BlitToWindow(const CRect& rect)
{
    if (m_hWnd == nullptr || m_MemDC.GetSafeHdc() == nullptr)
        return;
    CClientDC dc(this);
    dc.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &m_MemDC, rect.left, rect.top, SRCCOPY);
}

// With all set to false, only text areas, line studies, order lines and objects go, while panels,
// series and overlays stay. With true everything goes, and the pointers to the current panel and
// the close series are cleared so that they do not refer to freed memory.
void CPriceChartCtrl::FreePanels(bool all)
{
    if (!m_Created)
        return;
    for (CChartPanel* p : m_Panels) {
        if (all) {
            for (CSeries* s : p->seriesList)
                delete s;
            p->seriesList.clear();
            p->overlays.clear();
        }
        for (CTextArea* t : p->textAreas)
            delete t;
        p->textAreas.clear();
        p->lineStudies.clear();
        p->orderLines.clear();
        m_pNewLineStudy.reset();
        m_PlacingLineStudy = false;
        p->objects.DeleteAll();
        if (all)
            delete p;
    }
    if (all) {
        m_Panels.clear();
        ++m_LayoutChanges;
        m_CurrentPanel = nullptr;
        m_CloseSeries = nullptr;
    }
}

// The old panels must be freed before NewPanels overwrites their pointers, and the new ones must
// exist before Recalculate, which returns at once when there are none.
void CPriceChartCtrl::ResetChart()
{
    FreePanels(true);
    m_MaxBarWidth = 0;
    m_FirstVisible = 0;
    NewPanels();
    NewValueView();
    Recalculate(true, false);
}

void CPriceChartCtrl::NewValueView()
{
    m_pValueView = std::make_unique<CValueView>();
    m_pValueView->SetOwner(this);
}

CString CPriceChartCtrl::NewObjectKey() { return NewGuidText(); }

// The leading :: selects the free function; without it the member would call itself without end.
// The same holds for the two conversions below.
double CPriceChartCtrl::ToJDate(int year, int month, int day, int hour, int minute, int second)
{
    return ::ToJDate(year, month, day, hour, minute, second);
}

double CPriceChartCtrl::ToJDateMs(int year, int month, int day, int hour, int minute, int second, int ms)
{
    return ::ToJDateMs(year, month, day, hour, minute, second, ms);
}

CString CPriceChartCtrl::FormatJDate(double jdate) { return ::FormatJDate(jdate); }

// While a right button release is being handled, only the first report reaches the owner view, so
// one click on overlapping items gives one event. Outside of it every call is passed on.
void CPriceChartCtrl::NotifyRightClick(int typeCode, const CString& name)
{
    if (m_InRightButtonUp) {
        if (m_RightButtonUpReported)
            return;
        m_RightButtonUpReported = true;
    }
    m_RightClickReported = true;
    if (m_pOwnerView != nullptr)
        m_pOwnerView->OnChartRightClick(typeCode, name);
}

void CPriceChartCtrl::NotifyObjectEvent(int typeCode, const CString& name, int flag)
{
    if (m_pOwnerView != nullptr)
        m_pOwnerView->OnChartObjectEvent(typeCode, name, flag);
}

// PaintChart calls this after each used panel, when the owner view can still add its own drawing
// before the copy to the window, and a second time after the scale values.
void CPriceChartCtrl::NotifyOwnerView(int panelIndex)
{
    if (m_pOwnerView != nullptr)
        m_pOwnerView->OnChartPanelPainted(panelIndex);
}

void CPriceChartCtrl::NotifyVisibleRangeChanged()
{
    if (m_pOwnerView != nullptr)
        m_pOwnerView->OnChartVisibleRangeChanged();
}

void CPriceChartCtrl::NotifyButtonDown()
{
    if (m_pOwnerView != nullptr)
        m_pOwnerView->OnChartButtonDown();
}

void CPriceChartCtrl::NotifyButtonUp()
{
    if (m_pOwnerView != nullptr)
        m_pOwnerView->OnChartButtonUp();
}

void CPriceChartCtrl::NotifyDragEnd()
{
    if (m_pOwnerView != nullptr)
        m_pOwnerView->OnChartDragEnd();
}

void CPriceChartCtrl::NotifyContextMenu()
{
    if (m_pOwnerView != nullptr)
        m_pOwnerView->OnChartContextMenu();
}

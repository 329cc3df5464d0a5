// The chart control's options, visible range, panel levels and the small
// services the chart window and the objects call.
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

// Stores the chart control's display options and visible range, and offers small services for
// fonts, coordinates, logging and window events. Option setters store the value, derive a working
// flag from it where one is needed, and then call Recalculate or Update so that the chart follows.
// Record, panel and parameter numbers are checked against their range, and those outside it are
// ignored. Coordinate requests are passed to a panel, which knows its own scale. Refresh paints
// the chart and then ends any mouse action in progress.
void CPriceChartCtrl::SetCrossHairs(int flag)
{
    m_CrossHairs = flag;
    // Only switching off calls Update; switching on just stores the flag.
    if (flag == 0)
        Update();
}

void CPriceChartCtrl::SetCrossHairsPrice(int flag)
{
    m_CrossHairsPrice = flag;
    if (flag == 0)
        Update();
}

// The mode is kept as given, but only mode 1 shows the value box: mode 2 is stored as 2 and leaves
// the box off. The mode setters below work the same way.
void CPriceChartCtrl::SetInfoPanel(int mode)
{
    m_InfoPanelMode = mode;
    m_ShowValueBox = mode == 1;
    Recalculate(false, false);
}

void CPriceChartCtrl::SetLineUpDown(int mode)
{
    m_LineUpDownMode = mode;
    m_LineUpDown = mode == 1 ? 1 : 0;
    Recalculate(false, false);
}

void CPriceChartCtrl::SetSectionSeparators(int mode)
{
    m_SectionSeparatorsMode = mode;
    m_SectionSeparators = mode == 1 ? 1 : 0;
    m_Changed = true;
    Recalculate(false, false);
}

// Three equal bytes make a grey, whichever order the colour bytes are read in.
void CPriceChartCtrl::ResetSectionSeparatorColor()
{
    m_SeparatorColor = 0x5C5C5C;
    m_Changed = true;
    Recalculate(false, false);
}

void CPriceChartCtrl::SetRealTimeXLabels(int mode)
{
    m_RealTimeXLabelsMode = mode;
    m_RealTimeXLabels = mode == 1;
    Recalculate(false, false);
    m_Changed = true;
}

void CPriceChartCtrl::SetDisplayTitles(int mode)
{
    m_DisplayTitlesMode = mode;
    m_DisplayTitles = mode == 1 ? 1 : 0;
    Recalculate(false, false);
}

// Values out of range are pulled to the nearest limit: 9 becomes 6 and -1 becomes 0.
void CPriceChartCtrl::SetDecimals(int n)
{
    m_Decimals = std::clamp(n, 0, 6);
    Recalculate(false, false);
}

void CPriceChartCtrl::UseNarrowRightMargin()
{
    m_RightMargin = 10;
    Recalculate(false, false);
}

// Switches two settings on together and has no argument to turn them off again.
void CPriceChartCtrl::EnableVolumeBarStyle()
{
    m_VolumeBarStyle = 1;
    m_VolumeByPrice = 1;
    Recalculate(false, false);
}

void CPriceChartCtrl::SetDarvasBoxes(int flag)
{
    m_DarvasBoxes = flag != 0 ? 1 : 0;
    Recalculate(false, false);
    m_Changed = true;
}

// No range is checked: 5 becomes 0.05 and 150 becomes 1.5.
void CPriceChartCtrl::SetDarvasPercent(double percent)
{
    // Held as the fraction of the box top that the painting takes off.
    m_DarvasPct = percent / 100.0;
    Recalculate(false, false);
    m_Changed = true;
}

// Accepts 1 to 49. Any other code keeps the old period, though the chart is recalculated all the
// same.
void CPriceChartCtrl::SetPeriodCode(int code)
{
    if (code > 0 && code < 50)
        m_PeriodCode = code;
    Recalculate(false, false);
}

void CPriceChartCtrl::SetFontSize(int size)
{
    // CreatePointFont takes tenths of a point. A size below 72 has 100 added, so 8 becomes 108, or
    // 10.8 points, while 90 stays as it is and means 9 points.
    m_FontSize = size < 72 ? size + 100 : size;
    if (m_hWnd != nullptr) {
        CClientDC dc(this);
        // The old font has to be released first, as a CFont that still holds a handle cannot take
        // a new one.
        m_LargeFont.DeleteObject();
        m_LargeFont.CreatePointFont(m_FontSize, L"Microsoft Sans Serif", &dc);
    }
    Update();
}

// Builds the font on first use and again after SetFontSize has changed the size. The control owns
// the font and rebuilds it in place, so callers must not delete it or leave it selected in a
// device context.
CFont* CPriceChartCtrl::GetTextFont()
{
    if (m_TextFont.GetSafeHandle() == nullptr || m_TextFontMadeAt != m_FontSize) {
        m_TextFont.DeleteObject();
        if (m_hWnd != nullptr) {
            CClientDC dc(this);
            m_TextFont.CreatePointFont(m_FontSize, L"Microsoft Sans Serif", &dc);
        } else {
            // Without a window there is no client DC; given null, CreatePointFont measures by the
            // screen instead.
            m_TextFont.CreatePointFont(m_FontSize, L"Microsoft Sans Serif", nullptr);
        }
        m_TextFontMadeAt = m_FontSize;
    }
    return &m_TextFont;
}

void CPriceChartCtrl::SetPriceStyle(int style)
{
    m_PriceStyle = style;
    // Style 0 drops the tables of the earlier style before the recalculation, so nothing left over
    // from it can be used.
    if (style == 0) {
        m_XTable.clear();
        m_XTableCount = 0;
        m_StyleTops.clear();
        m_StyleBottoms.clear();
        m_StyleDirections.clear();
    }
    m_Changed = true;
    Recalculate(false, false);
}

void CPriceChartCtrl::SetPriceStyleFlag(int mode)
{
    m_ThreeDStyleMode = mode;
    m_ThreeDStyle = mode == 1;
    m_Changed = true;
    Recalculate(false, false);
}

void CPriceChartCtrl::SetPriceStyleParam(int i, double value)
{
    // Parameters are numbered from 1, so parameter 1 lives in slot 0. A number out of range stores
    // nothing.
    if (i >= 1 && i <= static_cast<int>(m_StyleParams.size()))
        m_StyleParams[i - 1] = value;
    m_Changed = true;
    Recalculate(false, false);
}

double CPriceChartCtrl::GetPriceStyleParam(int i) const
{
    return i >= 1 && i <= static_cast<int>(m_StyleParams.size()) ? m_StyleParams[i - 1] : 0;
}

// Takes a record number counted from 1 and stores it counted from 0, so 1 becomes 0. It must stay
// below m_LastVisible. Passing false for recalculate lets a caller set both ends and recalculate
// once.
void CPriceChartCtrl::SetFirstVisibleRecord(int n, bool recalculate)
{
    if (!(n > 0 && n < RecordCount() + 1 && n < m_LastVisible))
        return;
    m_FirstVisible = n - 1;
    if (recalculate)
        Recalculate(false, false);
    m_Changed = true;
}

void CPriceChartCtrl::SetLastVisibleRecord(int n)
{
    // Each end is checked against the current other end, so order matters when both move. With 0
    // to 50 visible, going to 101 to 150 needs the last record set first, because a first record
    // of 101 would be refused.
    if (!(n > 0 && n <= RecordCount() && n > m_FirstVisible))
        return;
    m_LastVisible = n;
    Recalculate(false, false);
    m_Changed = true;
}

// An index out of range or a panel not in use is ignored. No repaint is requested here.
void CPriceChartCtrl::AddPanelLevel(int i, double value, int kind)
{
    if (i >= 0 && i < static_cast<int>(m_Panels.size()) && m_Panels[i]->inUse)
        m_Panels[i]->AddLevel(value, kind);
}

void CPriceChartCtrl::RemovePanelLevel(int i, double value)
{
    if (i >= 0 && i < static_cast<int>(m_Panels.size()) && m_Panels[i]->inUse)
        m_Panels[i]->RemoveLevel(value);
}

void CPriceChartCtrl::ClearPanelLevels(int i)
{
    if (i >= 0 && i < static_cast<int>(m_Panels.size()) && m_Panels[i]->inUse)
        m_Panels[i]->ClearLevels();
}

// Only stores the figures, without a repaint. The gradient argument ends up in showLine.
void CPriceChartCtrl::SetPositionInfo(int showPosition, int gradient, double profitLoss, double averagePrice,
    int quantity)
{
    m_PositionInfo.showBox = showPosition;
    m_PositionInfo.showLine = gradient;
    m_PositionInfo.pnl = profitLoss;
    m_PositionInfo.avgPrice = averagePrice;
    m_PositionInfo.quantity = quantity;
}

void CPriceChartCtrl::ClearDrawings()
{
    FreePanels(false);
    Recalculate(false, false);
}

// Paints straight to the window if there is one. The mouse state is reset in either case.
void CPriceChartCtrl::Refresh()
{
    if (m_hWnd != nullptr) {
        CClientDC dc(this);
        PaintChart(&dc);
    }
    EndMouseActions();
    m_WindowClean = true;
}

// Drops any half-finished placing, resizing, selecting or dragging, and puts mouse mode and cursor
// back to their resting values. The -1 entries mark that no drag has a starting point.
void CPriceChartCtrl::EndMouseActions()
{
    RecalcLayout();
    m_PlacingObject = m_PlacingLineStudy = m_ResizingPanel = m_SelectingData = m_MovingObject = false;
    m_ScrollStartX = m_ScaleDragY = m_ScaleDragPanel = -1;
    m_MouseMode = 1;
    m_SeriesMouseState = 1;
    m_Cursor = 0;
    m_SelectStartX = m_SelectEndX = -1;
    if (m_pValueView) {
        m_pValueView->Hide();
        m_pValueView->Refresh();
    }
}

// Measured on the first panel. The position counts from the first visible record, not from the
// start of the data. Gives -1 when that panel is missing or not in use.
int CPriceChartCtrl::GetXForRecord(int position) const
{
    if (m_Panels.empty() || !m_Panels[0]->inUse)
        return -1;
    return static_cast<int>(m_Panels[0]->RecordToX(position));
}

// The result is cut to a whole pixel, so 57.9 gives 57; -1 means there is no such panel in use.
int CPriceChartCtrl::GetYForValue(int i, double value) const
{
    if (i < 0 || i >= static_cast<int>(m_Panels.size()) || !m_Panels[i]->inUse)
        return -1;
    return static_cast<int>(m_Panels[i]->ValueToY(value));
}

// A point exactly on a panel's top or bottom edge belongs to no panel and gives 0, which can also
// be a genuine value.
double CPriceChartCtrl::GetValueAtY(int y) const
{
    for (const CChartPanel* p : m_Panels) {
        if (p->top < y && y < p->bottom)
            return p->YToValue(y);
    }
    return 0;
}

void CPriceChartCtrl::WriteDebugLog(const CString& text)
{
    // Appended to a file of the program's own folder; a link planted in its
    // place is not followed, and every file error is ignored.
    const std::string folder = qel::ToNativePath(qel::GetLocalAppDataFolder());
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string path = folder + "/PriceChart.log";
    // O_APPEND puts each entry at the current end of the file, and mode 0600 lets only the owner
    // read a newly created log.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0)
        return;
    // The line break comes before the text, so each entry starts on a line of its own and the file
    // does not end in a break.
    const std::string line = "\n" + qel::WideToUtf8(text.GetString());
    const ssize_t written = ::write(fd, line.data(), line.size());
    (void)written;
    ::close(fd);
}

void CPriceChartCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (m_ScaleAlignment == 1 && point.x < m_ScaleWidth) {
        ResetPanelScale(0);
        return;
    }
    // A double click on the right-hand scale resets the panel at that height. It is used up here
    // even when it hits no panel, so neither the panels nor the base class see it.
    if (m_ScaleAlignment == 2 && point.x > m_Width - m_ScaleWidth) {
        for (int i = 0; i < static_cast<int>(m_Panels.size()); ++i) {
            const CRect& r = m_Panels[i]->panelRect;
            if (m_Panels[i]->inUse && r.top < point.y && point.y < r.bottom) {
                ResetPanelScale(i);
                return;
            }
        }
        return;
    }
    // Stored before the panels get the click, so the point is already current while they handle
    // it.
    m_LastDblClickPoint = point;
    for (CChartPanel* p : m_Panels) {
        if (p->inUse && p->top < point.y && point.y < p->bottom)
            p->OnLButtonDblClk(point);
    }
    CWnd::OnLButtonDblClk(flags, point);
}

// The counterpart of Refresh, which sets m_WindowClean to true again after painting.
void CPriceChartCtrl::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    m_WindowClean = false;
}

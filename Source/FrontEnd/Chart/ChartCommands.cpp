// The view's own commands (chart files, zoom, margins, the visible range,
// the mouse modes, series and tools), the hot keys' special actions and
// what is dropped on the view.
#include "FrontEnd/Chart/ChartView.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace {

CString Text(UINT id) { return qel::gui::LoadResourceString(id); }

// "%lf" under the "C" locale: a point, whatever the user's locale.
CStringA PriceText(int group, double price)
{
    CStringA text;
    // The string that setlocale returns may be overwritten by the next call, so the name is copied
    // before the locale is switched and used to restore it.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr) != nullptr ? std::setlocale(LC_NUMERIC, nullptr) : "C";
    std::setlocale(LC_NUMERIC, "C");
    // Group 2 and price 1.5 give "2,1.500000".
    text.Format("%d,%lf", group, price);
    std::setlocale(LC_NUMERIC, saved.c_str());
    return text;
}

} // namespace

void CQELChartView::OpenChartFile(const CString& path)
{
    // The old chart's quote is given up first, while the view still describes that chart; after
    // the load its symbol may be another.
    if (m_pHub != nullptr && m_pMainFrame != nullptr)
        DeregisterChartQuote();
    m_bDataReceived = false;
    m_strSettingsSection = L"Chart-X";
    m_strSettingsFile = path;
    // Series are taken from the end, so no remaining index shifts and the main series, index 0,
    // goes last.
    while (m_chart.GetSeriesCount() > 0)
        m_chart.RemoveSeries(m_chart.GetSeriesCount() - 1);
    LoadChartFile(true);
    // Cleared after the load, so whatever the loading did to the flag does not count as an edit by
    // the user.
    m_bModified = false;
    UpdateWindowTitle();
}

void CQELChartView::OnOpenChartFile()
{
    CString path;
    if (RunChartFileDialog(true, path) && !path.IsEmpty())
        OpenChartFile(path);
}

void CQELChartView::DropFiles(const std::vector<CString>& paths)
{
    if (paths.size() > 1) {
        AfxMessageBox(Text(IDS_DROP_MANY_FILES), MB_OK);
        return;
    }
    if (paths.empty())
        return;
    const CString& path = paths.front();
    // A usable path needs at least a dot, three letters of extension and something before them.
    if (path.GetLength() < 4) {
        AfxMessageBox(Text(IDS_DROP_SHORT_PATH), MB_OK);
        return;
    }
    // Only the last three characters are compared, with exact case, against the extension held in
    // the resources.
    if (path.Right(3) != Text(IDS_DROP_CHART_EXT)) {
        AfxMessageBox(Text(IDS_DROP_NOT_CHART), MB_OK);
        return;
    }
    OpenChartFile(path);
}

void CQELChartView::DropText(const CString& text)
{
    // One dropped text can serve twice: as a symbol to switch to and, when m_bDropPrice is set, as
    // a price for the trade point. The two parts are independent, so a text without a usable
    // symbol still reaches the price part.
    CDragAndDropInfo info;
    info.DecodeFixString(text);
    const CString first = info.m_SymList.IsEmpty() ? CString() : info.m_SymList.GetHead();
    const CString second = info.m_AcctList.IsEmpty() ? CString() : info.m_AcctList.GetHead();
    const CString symbol = DroppedSymbol(info);
    // Without a hub the group is 0, which also keeps the price below from being sent on.
    const int group = m_pHub != nullptr ? m_pHub->LinkGroup() : 0;
    // Another program's text: only a symbol of the usual form is taken.
    if (!symbol.IsEmpty() && CDragAndDropInfo::IsSymbolForm(symbol)) {
        SwitchChartSymbol(symbol, L"*", true, false, true);
        if (m_pHub != nullptr) {
            CStringA message;
            message.Format("%d, %s, %s", group, CStringA(first).GetString(), CStringA(second).GetString());
            m_pHub->SendGeneralMsg(38, message);
        }
    }
    if (!m_bDropPrice)
        return;
    CString priceText;
    // Text that begins with a tilde carries its price after the first underscore: "~X_12.5" gives
    // 12.5. In other text only the first character is skipped, so "P12.5" gives 12.5 too.
    if (text.Left(1) == L"~" && text.GetLength() > 2) {
        const int bar = text.Find(L'_');
        if (bar < 0)
            return;
        priceText = text.Mid(bar + 1);
    } else {
        priceText = text.Mid(1);
    }
    wchar_t* end = nullptr;
    const double price = std::wcstod(priceText.GetString(), &end);
    // wcstod also accepts words such as inf and nan, hence the test for a finite number besides
    // the one for any number at all.
    if (end == priceText.GetString() || !std::isfinite(price))
        return;
    m_dTradePoint = price;
    DoChartRepaint();
    // The local chart takes the price in any case; it is passed on only from a chart that belongs
    // to a link group above 0.
    if (group > 0 && m_pHub != nullptr)
        m_pHub->SendGeneralMsg(44, PriceText(group, price));
}

DROPEFFECT CQELChartView::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }

DROPEFFECT CQELChartView::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }

BOOL CQELChartView::OnDrop(COleDataObject* pDataObject, DROPEFFECT, CPoint)
{
    if (pDataObject == nullptr)
        return FALSE;
    return DropData(*pDataObject);
}

// Returns true when the code is claimed here, even if there was nothing to act on, and false for
// codes it does not know.
bool CQELChartView::HotKeySpecialAction(int code)
{
    // The special actions Manager carries out for the chart.
    static const struct {
        int action, general;
    } toManager[] = {{38, 56}, {39, 57}, {43, 73}, {44, 72}, {45, 75}, {60, 37}, {61, 39}};
    // A listed action is translated to its general message number, so 38 is sent as 56. It counts
    // as handled without a hub as well.
    for (const auto& row : toManager) {
        if (row.action == code) {
            if (m_pHub != nullptr)
                m_pHub->SendGeneralMsg(row.general, "");
            return true;
        }
    }
    if (code == 40 || code == 41) {
        Zoom(code == 40, true);
        return true;
    }
    // The chart program is one window: restore all and minimise all act on
    // its frame; it has no order entry to give the focus to.
    if (code == 36 || code == 37) {
        if (CFrameWnd* frame = GetParentFrame())
            frame->ShowWindow(code == 36 ? SW_RESTORE : SW_MINIMIZE);
        return true;
    }
    // Code 30 is claimed although nothing is done for it here.
    return code == 30;
}

void CQELChartView::StepMargin(int step)
{
    // A reference, so the step changes the chart properties themselves and the repaint works from
    // the new margin.
    double& margin = m_dlgChartProp.m_dTopBottomBuffer;
    // Zero resets the margin, a positive step widens it, as from 0.10 to 0.16, and a negative one
    // narrows it. At the least margin a step down returns without a repaint.
    if (step == 0)
        margin = 0.10;
    else if (step > 0)
        margin += 0.06;
    else if (margin > LeastMargin)
        margin -= 0.06;
    else
        return;
    DoChartRepaint();
}

void CQELChartView::OnPageLeft()
{
    // Paging departs from the latest data, so the flag is dropped before the range is updated.
    m_bAtRightEnd = false;
    UpdateXRange(2);
    DrawLastTickMark(0, 0);
}

void CQELChartView::OnPageRight()
{
    m_bAtRightEnd = false;
    UpdateXRange(3);
    DrawLastTickMark(0, 0);
}

void CQELChartView::OnToLatest()
{
    // Edge and flag are both set before the update, so it runs with the new position in place.
    m_dRightEdge = m_chart.GetBottomMax();
    m_bAtRightEnd = true;
    UpdateXRange(0);
}

void CQELChartView::OnHLineMode()
{
    // The cancel comes before the new flag is set, so the mode just chosen is the one that
    // remains. The other mode commands keep the same order.
    CancelMouseModes();
    m_bHLineMode = true;
    PressToolbarButton(ID_CHART_HLINE_MODE, true);
}

void CQELChartView::OnRectMode()
{
    CancelMouseModes();
    m_bRectMode = true;
    // The next click is to be taken as the first corner, even if an earlier rectangle was left
    // half drawn.
    m_bRectFirstCorner = true;
    PressToolbarButton(ID_CHART_RECT_MODE, true);
}

void CQELChartView::OnFiboMode()
{
    // Fibonacci mode is rectangle mode with one more flag. The flag is set after this call because
    // OnRectMode cancels the mouse modes on its way.
    OnRectMode();
    m_bFiboMode = true;
}

void CQELChartView::OnFiboOff()
{
    // Only m_bFibo is cleared; m_bFiboMode, the mouse mode, is left alone.
    m_bFibo = false;
    DoChartRepaint();
}

void CQELChartView::OnZoomMode()
{
    CancelMouseModes();
    m_bZoomMode = true;
    PressToolbarButton(ID_CHART_ZOOM_MODE, true);
}

void CQELChartView::OnDeleteSeries()
{
    // The main series cannot be deleted.
    if (m_nMenuSeries < 1 || m_nMenuSeries >= m_chart.GetSeriesCount())
        return;
    // The title must be read before the removal, since afterwards the index would point to another
    // series or to none.
    const bool overlay = m_chart.GetSeriesTitle(m_nMenuSeries) == L"OL";
    m_chart.RemoveSeries(m_nMenuSeries);
    if (overlay && !m_strOverlaySym.IsEmpty()) {
        // The quote is released while the overlay's symbol is still known. Only then are the
        // fields emptied and the main symbol requested again, with * in place of an exchange of 0.
        ReleaseOverlayQuote(m_strOverlaySym);
        m_strOverlaySym.Empty();
        m_strOverlayExch.Empty();
        m_bOverlay = false;
        SwitchChartSymbol(CString(m_chartRqst.Sym), CString(static_cast<wchar_t>(m_chartRqst.Exch ? m_chartRqst.Exch : '*')),
                          false, true, true);
    }
    m_bModified = true;
    UpdateWindowTitle();
    UpdateXRange(7);
}

void CQELChartView::OnDeleteTool()
{
    // Erasing a line shifts the indexes behind it, so a remembered drag index could name the wrong
    // line.
    m_nDragToolLine = -1;
    UpdateWindowTitle();
    // The index comes from the menu and may be -1 or out of date; then nothing is erased.
    if (m_nMenuTool >= 0 && m_nMenuTool < static_cast<int>(m_chart.HLines.size()))
        m_chart.HLines.erase(m_chart.HLines.begin() + m_nMenuTool);
    DoChartRepaint();
}

void CQELChartView::OnOverlaySymbol()
{
    if (m_bSpread) {
        AfxMessageBox(Text(IDS_OVERLAY_ON_SPREAD), MB_OK);
        return;
    }
    if (m_chartRqst.Granularity <= 1) {
        AfxMessageBox(Text(IDS_OVERLAY_ON_TICKS), MB_OK);
        return;
    }
    try {
        CQELDlgAddSymbol dialog;
        dialog.m_strSymbol = m_strOverlaySym;
        // The view stores the left side, the dialog asks for the right one, hence the negation
        // here and in applySide.
        dialog.m_bRightAxis = !m_bOverlayLeft;
        if (RunCommandDialog(dialog) != IDOK)
            return;
        const CString mainSymbol = CString(m_chartRqst.Sym);
        const CString mainExchange(static_cast<wchar_t>(m_chartRqst.Exch ? m_chartRqst.Exch : '*'));
        // The overlay's axis: the left one, or the main series' own.
        const auto applySide = [this](bool right) {
            m_bOverlayLeft = !right;
            // A new overlay may have no series yet; the side then stays in m_bOverlayLeft alone.
            if (PlotSeries* overlay = m_chart.GetSeries(m_chart.FindSeriesIndex(L"OL")))
                overlay->leftAxis = m_bOverlayLeft;
        };
        // Remove is looked at before the symbol field, so the text in it does not matter.
        if (dialog.m_bRemove) {
            if (m_bOverlay && !m_strOverlaySym.IsEmpty()) {
                RemoveOverlay();
                m_bOverlay = false;
                SwitchChartSymbol(mainSymbol, mainExchange, false, true, true);
                UpdateXRange(7);
                AddDebugLine(L"2");
            }
            return;
        }
        // The same symbol again means that only the axis side can differ, so the series is moved
        // without a new request.
        if (!dialog.m_strSymbol.IsEmpty() && dialog.m_strSymbol == m_strOverlaySym) {
            applySide(dialog.m_bRightAxis);
            m_bModified = true;
            UpdateWindowTitle();
            UpdateXRange(7);
            AddDebugLine(Text(IDS_OVERLAY_SIDE_CHANGED));
            return;
        }
        if (dialog.m_strSymbol == GetFullSymbol(mainSymbol, m_chartRqst.Exch)) {
            AddDebugLine(Text(IDS_OVERLAY_IS_MAIN));
            return;
        }
        if (dialog.m_strSymbol.IsEmpty()) {
            AddDebugLine(L"Symbol Overlay dlg - symbol field is empty");
            return;
        }
        // Another program's text would end up in requests: a symbol of the
        // usual form only.
        if (!CDragAndDropInfo::IsSymbolForm(dialog.m_strSymbol)) {
            AddDebugLine(L"Symbol Overlay dlg - not a symbol");
            return;
        }
        const bool wasSpread = m_bSpread;
        m_bSpread = false;
        m_bOverlay = true;
        m_nOverlayTicks = 0;
        // The old symbol is kept aside because the member is overwritten next, and its quote has
        // yet to be released.
        const CString previous = m_strOverlaySym;
        m_strOverlaySym = dialog.m_strSymbol;
        applySide(dialog.m_bRightAxis);
        m_bDataReceived = false;
        m_bModified = true;
        UpdateWindowTitle();
        m_dOverlayPrevClose = m_dNetChange = 0;
        ResetReadouts(m_overlay);
        if (!previous.IsEmpty())
            ReleaseOverlayQuote(previous);
        if (wasSpread)
            DeregisterSpreadLegs();
        else
            ReleaseQuote(FullSymbolOf(mainSymbol, m_chartRqst.Exch));
        if (m_pHub != nullptr) {
            // The request is a copy of the chart's own with another type and item count, so
            // m_chartRqst itself stays unchanged.
            m_switchRqst = m_chartRqst;
            m_switchRqst.RqstType = '<';
            m_switchRqst.MinItems = GetRequestItemCount();
            AddDebugLine(L"++++Registering New Quote ++++ From SymbolsUpdateDlg:" + m_strOverlaySym);
            // If the registration fails, no request is sent, and m_bDataReceived, cleared above,
            // is set again before leaving.
            if (!RegisterChartQuote(mainSymbol, mainExchange)) {
                m_bDataReceived = true;
                return;
            }
            AddDebugLine(L"++++Registering New Chart++++ From InsertSymbol (OverLay)");
            SendRequest(m_switchRqst);
            m_bDataReceived = true;
            AddDebugLine(L"TRY dd");
        }
        AddDebugLine(L"1113");
    } catch (...) {
        AddDebugLine(L"TRY CATCH Called in SetLeftAxisMinMax!");
    }
}

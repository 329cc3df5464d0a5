/*
 * Shows point values in small dialogs over the chart and gives the chart view the methods that
 * fill them. The view writes captions and values into a dialog object and Refresh copies them to
 * the controls; without a window Refresh does nothing, so the values may be set first. Open
 * creates the window, whose OnInitDialog runs Refresh once. When the data window is destroyed, its
 * OnClosed callback clears the view's plain pointer while the view still owns the object.
 */
#include "FrontEnd/Chart/ChartDataWindow.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/ChartView.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"


#include <algorithm>
#include <cmath>

CQELFloatingDialog::~CQELFloatingDialog()
{
    // The derived part is already gone here, so a derived PostNcDestroy is no longer reached.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

bool CQELFloatingDialog::Open(CWnd* parent)
{
    if (GetSafeHwnd() != nullptr)
        return true;
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return false;
    return Create(m_nId, parent) != FALSE;
}

INT_PTR CQELFloatingDialog::DoModal()
{
    // Set before the modal loop starts, so that OnCancel ends the loop instead of destroying the
    // window under it.
    m_bModal = true;
    const INT_PTR result = CDialog::DoModal();
    m_bModal = false;
    return result;
}

BOOL CQELFloatingDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    Refresh();
    return TRUE;
}

// Escape or the close box: the window goes, the values stay.
void CQELFloatingDialog::OnCancel()
{
    // The base OnCancel ends a modal loop; a modeless window would merely be hidden by it, so that
    // one is destroyed.
    if (m_bModal)
        CDialog::OnCancel();
    else
        DestroyWindow();
}

CQELDataWindow::~CQELDataWindow()
{
    // The view is going: no call back into it.
    OnClosed = nullptr;
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

CString CQELDataWindow::FieldText(int id) const
{
    CString text;
    // A value that is not finite leaves the text empty, which blanks the field. With 2 decimals
    // 101.5 becomes "101.50".
    const auto price = [&](double value) {
        if (std::isfinite(value))
            text.Format(L"%.*f", decimals, value);
    };
    switch (id) {
    case TimeText: return time;
    case OpenText:
        if (candle)
            price(open);
        return text;
    case HighText:
        if (candle)
            price(high);
        return text;
    case LowText:
        if (candle)
            price(low);
        return text;
    case CloseText: price(close); return text;
    case VolumeText:
        if (std::isfinite(volume))
            text.Format(L"%.0f", volume);
        return text;
    default: return text;
    }
}

void CQELDataWindow::Refresh()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (!caption.IsEmpty())
        SetWindowText(caption);
    for (const int id : {TimeText, OpenText, HighText, LowText, CloseText, VolumeText})
        SetDlgItemText(id, FieldText(id));
    // Shown without activation, so the keyboard focus stays where it was.
    ShowWindow(shown ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CQELDataWindow::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (OnClosed)
        OnClosed();
}

// ---------------------------------------------------------- the view's side

void CQELChartView::OpenDataWindowAt(int x, int y)
{
    ShowDataWindow();
    if (m_pDataWindow == nullptr)
        return;
    if (m_pDataWindow->GetSafeHwnd() != nullptr) {
        CPoint screen(x, y);
        if (m_chart.GetSafeHwnd() != nullptr)
            m_chart.ClientToScreen(&screen);
        CRect place;
        m_pDataWindow->GetWindowRect(&place);
        // The window moves only when the pointer is outside it; its top left corner then goes to
        // the pointer.
        if (!place.PtInRect(screen))
            m_pDataWindow->SetWindowPos(nullptr, screen.x, screen.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The inner max keeps the upper bound at 0 for an empty series, since clamp needs low <= high.
    // With 50 points an index of 60 becomes 49.
    const int index = std::clamp(m_chart.IndexAtX(x), 0, std::max(0, m_chart.GetPointCount(0) - 1));
    SetWindowDataView(CStringA(m_chart.GetXLabel(0, index)), index);
}

// The kind: 0 a floating window that stays, 1 one shown while a button is
// down on the chart, 2 none.
void CQELChartView::OnDataWindowKind(UINT id)
{
    const int kind = static_cast<int>(id - ID_DATA_WINDOW_FLOATING);
    m_nDataView = kind;
    if (kind == 0) {
        if (m_pDataWindow == nullptr)
            ShowDataWindow();
    } else if (m_pDataWindow != nullptr) {
        // The window's destructor clears OnClosed before it destroys the window, so the callback
        // does not run and the pointer must be cleared here.
        m_dataWindow.reset();
        m_pDataWindow = nullptr;
    }
    m_bModified = true;
    UpdateWindowTitle();
}

void CQELChartView::OnUpdateDataWindowKind(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nDataView == static_cast<int>(pCmdUI->m_nID - ID_DATA_WINDOW_FLOATING));
}

// ------------------------------------------------------------ the data view

void CQELDlgDataView::Refresh()
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (!caption.IsEmpty())
        SetWindowText(caption);
    if (auto* list = static_cast<CListBox*>(GetDlgItem(RowList))) {
        list->ResetContent();
        for (const CString& row : rows)
            list->AddString(row);
    }
    ShowWindow(SW_SHOW);
}

void CQELChartView::ShowDataView(int first, int last)
{
    if (!m_dataView)
        m_dataView = std::make_unique<CQELDlgDataView>();
    // A new window has refreshed itself while opening; the second Refresh serves one that was
    // already open.
    if (FillDataView(*m_dataView, first, last) && m_dataView->Open(this))
        m_dataView->Refresh();
}

bool CQELChartView::FillDataView(CQELDlgDataView& dialog, int first, int last)
{
    const int n = m_chart.GetPointCount(0);
    first = std::max(first, 0);
    last = std::min(last, n - 1);
    // With 10 points, -3..25 becomes 0..9. An empty series gives last = -1 and leaves before the
    // caption and rows are touched.
    if (last < first)
        return false;
    dialog.caption.Format(L"%s (%s)", qel::gui::LoadResourceString(IDS_DIALOG_CHART).GetString(),
                          m_chart.GetSeriesTitle(0).GetString());
    dialog.rows.clear();
    const bool candle = m_chart.GetSeries(0)->kind == PlotKind::Candle;
    const int decimals = m_nPriceDecimals > 0 ? m_nPriceDecimals : 2;
    for (int i = first; i <= last; ++i) {
        const PlotPoint* p = m_chart.GetPoint(0, i);
        const PlotPoint* v = m_chart.GetPoint(1, i);
        const CString label(p->label); // the point's time is 8-bit text
        CString row;
        if (candle)
            row.Format(L"%s  O %.*f  H %.*f  L %.*f  C %.*f  V %.0f", label.GetString(), decimals, p->open, decimals,
                       p->high, decimals, p->low, decimals, p->close, v != nullptr ? v->close : 0.0);
        else
            row.Format(L"%s  %.*f  V %.0f", label.GetString(), decimals, p->close, v != nullptr ? v->close : 0.0);
        dialog.rows.push_back(row);
    }
    return true;
}

/*
 * Lists the chart's records in an editable grid and carries the edited rows back into the chart.
 * ShowChartData sets View and AllRecords before the dialog runs, because OnInitDialog builds the
 * columns and rows from them. Filling leaves the record number in a row's first cell and the time
 * key in RecordKeys; a finished cell edit adds the row to EditedRows. OnOK joins the three to
 * update the chart, the live bar and the shared EditedBars map, then broadcasts one change.
 * OnClearChanges removes entries from that map instead.
 */
#include "FrontEnd/Manager/chart/ChartDataDlg.h"

#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/chartengine/ChartDates.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cmath>
#include <memory>

namespace {
constexpr COLORREF GridBack = RGB(24, 24, 24), GridText = RGB(230, 230, 230);
constexpr UINT CellFormat = DT_SINGLELINE | DT_VCENTER;
// The order matches grid columns 1 to 4: OnOK reads column c + 1 into values[c] and writes it to
// PriceSeries[c]. Change the columns and this list together.
const LPCTSTR PriceSeries[] = {_T(".high"), _T(".low"), _T(".open"), _T(".close")};

// A value cell's number in the user's form; false when the text holds none.
bool CellNumber(const CString& text, double& value)
{
    bool found = false;
    // As the grid shows them: the user's grouping ("1,500") is no end.
    value = GroupedUserNumber(text, &found);
    // A number that is infinite or NaN is refused like text without a number.
    return found && std::isfinite(value);
}
} // namespace

BEGIN_MESSAGE_MAP(CChartDataDlg, CDialog)
    ON_NOTIFY(LVN_ENDLABELEDITW, CChartDataDlg::GridId, &CChartDataDlg::OnEndLabelEdit)
    ON_COMMAND(CChartDataDlg::ClearId, &CChartDataDlg::OnClearButton)
END_MESSAGE_MAP()

CChartDataDlg::CChartDataDlg(CWnd* parent) : CDialog(chartwindow::DataDialogId, parent) {}

void CChartDataDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(GridId), Grid);
}

// Decides whether column 5 exists. SetupGrid, InsertBarRow and OnOK all ask here, so they agree on
// the column count.
bool CChartDataDlg::HasVolume() const { return View != nullptr && View->HasVolume; }

// Symbol XYZ with period 5 gives "XYZ_5_". Without a view the key is empty, which OnClearChanges
// takes as nothing to clear.
CString CChartDataDlg::NotificationKey() const
{
    CString key;
    if (View != nullptr)
        key.Format(_T("%s_%d_"), View->Symbol.GetString(), View->Period);
    return key;
}

BOOL CChartDataDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (View != nullptr) {
        CRect owner, own;
        View->GetWindowRect(&owner);
        GetWindowRect(&own);
        // Centres the dialog over the view in screen coordinates and keeps its size. A view 1000
        // wide at left 100 and a dialog 400 wide give 100 + 600 / 2 = 400.
        SetWindowPos(nullptr, owner.left + (owner.Width() - own.Width()) / 2,
            owner.top + (owner.Height() - own.Height()) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowText(View->Symbol + _T(" Chart Data"));
    }
    // The columns must exist before FillGrid, which writes cell texts into them.
    SetupGrid();
    FillGrid();
    return TRUE;
}

void CChartDataDlg::SetupGrid()
{
    Grid.SetBkColor(GridBack);
    Grid.SetTextBkColor(GridBack);
    Grid.SetTextColor(GridText);
    Grid.SetFixedBkColor(GridBack);
    Grid.SetFixedTextColor(GridText);
    // The grid keeps separate default cells for ordinary rows and for the header row, so both get
    // the colours.
    for (BOOL fixedRow : {FALSE, TRUE})
        if (CGridCellBase* cell = Grid.GetDefaultCell(fixedRow, FALSE)) {
            cell->SetBackClr(GridBack);
            cell->SetTextClr(GridText);
        }
    if (CGridCellBase* header = Grid.GetDefaultCell(TRUE, FALSE))
        header->SetFormat(DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    Grid.SetEditable(TRUE);
    Grid.SetColumnCount(0);
    // One row remains, the fixed header. Bars therefore begin at row 1, which EndLabelEdit and
    // OnOK rely on.
    Grid.SetRowCount(1);
    Grid.SetFixedRowCount(1);
    const bool volume = HasVolume();
    for (LPCTSTR title : {_T("Date/Time"), _T("High"), _T("Low"), _T("Open"), _T("Close")})
        Grid.InsertColumn(title, CellFormat);
    if (volume)
        Grid.InsertColumn(_T("Vol"), CellFormat | DT_RIGHT);

    CRect client;
    Grid.GetClientRect(&client);
    // Room for the vertical scroll bar is set aside first, so the columns still fit when it
    // appears.
    const int w = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    // The width is shared in units: 3 for the date, 2 for each of four prices, and 2 for volume,
    // so 13 or 11.
    const int n = volume ? 13 : 11;
    const int u = w / n;
    // The date column takes the division's remainder and gives up the 8 pixels that the four
    // prices gain. With w = 400 and 13 units, u is 30 and the remainder 10: 92 + 4 * 62 + 60 =
    // 400.
    const int first = 3 * u + w % n - 8;
    // In a very narrow grid the result is negative, and the column then keeps its width.
    if (first >= 0)
        Grid.SetColumnWidth(0, first);
    for (int c = 1; c <= 4; ++c)
        Grid.SetColumnWidth(c, 2 * u + 2);
    if (volume)
        Grid.SetColumnWidth(5, 2 * u);
}

void CChartDataDlg::FillGrid()
{
    // Row numbers and keys belong to one filling, so the old rows, the edit marks and the keys go
    // together.
    Grid.SetRowCount(1);
    EditedRows.clear();
    RecordKeys.clear();
    if (View == nullptr)
        return;
    CPriceChartCtrl& chart = View->Chart;
    const CString symbol = View->Symbol;
    // Record numbers start at 1 and both ends are included.
    const int from = AllRecords ? 1 : chart.GetFirstVisibleRecord();
    const int to = AllRecords ? chart.GetRecordCount() : chart.GetLastVisibleRecord();
    const CFamilyContext* global = CFamilyContext::Instance();
    const bool volume = HasVolume();
    for (int r = from; r <= to; ++r) {
        const double jdate = chart.GetJDate(symbol + _T(".high"), r, false);
        // The record is looked up again by its date; this number, not r, is what OnOK passes to
        // EditValue.
        const int p = chart.GetRecordByJDate(jdate);
        const auto t = JDateToTime(jdate);
        CStringA key;
        // A date that does not convert leaves the key empty. The row is still listed, but OnOK
        // then changes just the chart and stores no correction.
        if (t && *t != 0)
            key = TimeToDateTimeString(static_cast<__time64_t>(*t));
        CChartItem bar;
        bar.DateTime = CStringA(ToDateDisplayGui(CString(key)) + _T(" ") + ToTimeDisplayGui(CString(key)));
        bar.HighPrice = chart.GetValue(symbol + _T(".high"), r);
        bar.LowPrice = chart.GetValue(symbol + _T(".low"), r);
        bar.OpenPrice = chart.GetValue(symbol + _T(".open"), r);
        bar.ClosePrice = chart.GetValue(symbol + _T(".close"), r);
        if (volume)
            bar.Volume = static_cast<int>(chart.GetValue(symbol + _T(".volume"), r));
        const int row = InsertBarRow(bar, p);
        RecordKeys[p] = key;
        // Rows corrected earlier get the same colour as a fresh edit. Testing for an empty map
        // first saves building a key for each row.
        if (global != nullptr && !global->EditedBars.empty()
            && global->EditedBars.count(chartwindow::EditedBarKey(symbol, View->Period, key)) > 0)
            for (int c = 0; c < Grid.GetColumnCount(); ++c)
                Grid.SetItemFgColour(row, c, EditedColour);
    }
}

int CChartDataDlg::InsertBarRow(const CChartItem& bar, int record)
{
    // Later bars go in at row 1 and push the others down, so the latest record ends on top:
    // records 1, 2, 3 appear as 3, 2, 1. The first bar is appended, as there is only the header.
    const int row = Grid.GetRowCount() > 1 ? Grid.InsertRow(nullptr, 1) : Grid.InsertRow(nullptr, -1);
    if (row < 0)
        return row;
    Grid.SetRowHeight(row, Grid.GetRowHeight(0));
    // The date identifies the record, so it cannot be edited.
    Grid.SetItemState(row, 0, Grid.GetItemState(row, 0) | CellReadOnly);
    // OnOK finds the chart record through this number, not through the row's position.
    Grid.SetItemData(row, 0, record);
    Grid.SetItemText(row, 0, CString(bar.DateTime.Left(14)));
    Grid.SetItemText(row, 1, DoubleToString(bar.HighPrice, false));
    Grid.SetItemText(row, 2, DoubleToString(bar.LowPrice, false));
    Grid.SetItemText(row, 3, DoubleToString(bar.OpenPrice, false));
    Grid.SetItemText(row, 4, DoubleToString(bar.ClosePrice, false));
    if (HasVolume()) {
        Grid.SetItemText(row, 5, FormatQty(bar.Volume, false, false));
        Grid.SetItemFormat(row, 5, CellFormat | DT_RIGHT);
    }
    return row;
}

LRESULT CChartDataDlg::EndLabelEdit(int row, int column)
{
    // The header and rows outside the grid are accepted without being marked as edited.
    if (row < 1 || row >= Grid.GetRowCount())
        return 0;
    // A value that is no number is refused, so OK never writes a 0 for it.
    double value = 0;
    if (column >= 1 && !CellNumber(Grid.GetItemText(row, column), value))
        return -1;
    // The whole row is marked because OnOK writes all its values, not just the changed cell.
    // Editing a row twice leaves one entry.
    EditedRows.insert(row);
    for (int c = 0; c < Grid.GetColumnCount(); ++c)
        Grid.SetItemFgColour(row, c, EditedColour);
    return 0;
}

void CChartDataDlg::OnEndLabelEdit(NMHDR* header, LRESULT* result)
{
    // The grid sends its own structure, which begins with the NMHDR, so the cast reaches the row
    // and column.
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(header);
    *result = EndLabelEdit(notify->row, notify->column);
}

void CChartDataDlg::OnOK()
{
    // If the data exchange fails, the dialog stays open and nothing is written.
    if (!UpdateData(TRUE))
        return;
    CFamilyContext* global = CFamilyContext::Instance();
    // Without edits nothing is written or broadcast; the dialog just closes.
    if (!EditedRows.empty() && View != nullptr) {
        CChartView& view = *View;
        const bool volume = HasVolume();
        for (int row = 1; row < Grid.GetRowCount(); ++row) {
            if (EditedRows.count(row) == 0)
                continue;
            const int p = static_cast<int>(Grid.GetItemData(row, 0));
            double values[4] = {};
            for (int c = 0; c < 4; ++c)
                CellNumber(Grid.GetItemText(row, c + 1), values[c]);
            double volumeValue = 0;
            if (volume)
                CellNumber(Grid.GetItemText(row, 5), volumeValue);
            // Volume is a whole number in the chart item, so a fraction is rounded: 1500.6 becomes
            // 1501. Without a volume column it is 0.
            const int qty = static_cast<int>(std::lround(volumeValue));
            for (int c = 0; c < 4; ++c)
                view.Chart.EditValue(view.Symbol + PriceSeries[c], p, values[c]);
            if (volume)
                view.Chart.EditValue(view.Symbol + _T(".volume"), p, qty);

            // The key comes from the record's own date, never from the
            // display text (whose date order is the user's).
            const auto found = RecordKeys.find(p);
            const CStringA key = found != RecordKeys.end() ? found->second : CStringA();
            if (key.IsEmpty())
                continue;
            // Row 1 is the latest listed record, but with visible records only it may be an older
            // bar, so the time must match too. The live bar then holds the same numbers as the
            // chart.
            if (row == 1 && key == view.LiveBar.TimeText) {
                view.LiveBar.High = values[0];
                view.LiveBar.Low = values[1];
                view.LiveBar.Open = values[2];
                view.LiveBar.Close = values[3];
                view.LiveBar.Volume = qty;
            }
            if (global == nullptr)
                continue;
            auto& item = global->EditedBars[chartwindow::EditedBarKey(view.Symbol, view.Period, key)];
            // A new key starts with a null pointer and gets its item here; a bar corrected before
            // is overwritten in place.
            if (!item)
                item = std::make_unique<CChartItem>();
            // The stored item carries the time key, unlike the display text FillGrid puts into the
            // same field.
            item->DateTime = key;
            item->HighPrice = values[0];
            item->LowPrice = values[1];
            item->OpenPrice = values[2];
            item->ClosePrice = values[3];
            item->Volume = qty;
        }
        // Sent after the loop, so one message covers all edited rows and the map is complete when
        // it goes out.
        if (global != nullptr)
            global->Services.BroadcastChartDataChanged(view.Frame, NotificationKey());
    }
    EndDialog(IDOK);
}

// Removes the corrections of every bar of this symbol and period, including bars not listed in the
// grid.
void CChartDataDlg::OnClearChanges()
{
    const CString prefix = NotificationKey();
    if (CFamilyContext* global = CFamilyContext::Instance(); global != nullptr && !prefix.IsEmpty()) {
        // Only the keys that begin with the prefix: "LDX_5_" is inside
        // "GLDX_5_..." too.
        auto& bars = global->EditedBars;
        // Erasing returns the following iterator, so the loop must not advance again after a
        // removal.
        for (auto it = bars.begin(); it != bars.end();)
            it = it->first.Find(prefix) == 0 ? bars.erase(it) : std::next(it);
        global->Services.BroadcastChartDataChanged(nullptr, prefix);
    }
    // IDCANCEL keeps ShowChartData from redrawing; the broadcast above announces the change.
    EndDialog(IDCANCEL);
}

void CChartView::ShowChartData(bool allRecords)
{
    CChartDataDlg dialog(this);
    dialog.View = this;
    dialog.AllRecords = allRecords ? 1 : 0;
    CFamilyContext* global = Global();
    // The call returns after the dialog has closed, so the dialog can live on the stack.
    const INT_PTR result = global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
    // OnOK has changed values inside the control by now, and they need an update and a repaint to
    // show.
    if (result == IDOK) {
        Chart.Update();
        Chart.Redraw();
    }
}

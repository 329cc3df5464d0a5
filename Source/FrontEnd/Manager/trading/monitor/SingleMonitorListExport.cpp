// The list's exports and Add/Replace Filter. Export writes the selected
// rows' cells, as the list shows them, into a UTF-16LE text file without a
// mark (CR LF between the lines, none after the list's last row, one NUL at
// the end); Export to Basket writes one basket line per selected order into
// a Unicode text file. Both files are written beside their name and put in
// place when complete. Add/Replace Filter makes the right-clicked cell's
// value the condition of its column.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/ProgressWnd.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/TemplateItem.h"
#include "FrontEnd/Manager/trading/monitor/TmColumns.h"
#include "FrontEnd/Manager/trading/monitor/TmExport.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"

#include <memory>

namespace {

// Saves list rows as text or as basket lines, and turns a right-clicked cell into a column filter.
// ExportList streams a line for each selected row into an open file, while ExportBasket gathers
// its whole text in memory and writes it in one call. Both take their rows from SelectedItems, so
// exporting all rows first selects them all, and both share the progress window in
// m_exportProgress, made by ReplaceProgress and removed by EndProgress. AddReplaceFilter works
// from the row and column kept by the last right click and reloads the list once the filter holds
// the new condition.
constexpr UINT IdsUnableToOpen = 3749, IdsExported = 3748, IdsExportFailed = 3760;
constexpr UINT IdsExportTitle = 3897, IdsExporting = 3747, IdsBasketTitle = 3898, IdsBasketExporting = 3899;
constexpr UINT IdsTextExt = 2755, IdsTextFilter = 2754, IdsDefaultName = 4918, IdsBasketName = 3896;
constexpr UINT IdsUnknownSide = 3535, IdsYes = 6603;
constexpr int CancelColumn = 28;
constexpr int ProgressRange = 100000;

// An abbreviated side and the full text it stands for, by string id.
struct SideWords {
    UINT Brief, Order, Trade;
};
constexpr SideWords Sides[] = {{3752, 2709, 3791}, {3753, 2710, 3792}, {3754, 2711, 3793}, {3798, 2906, 3794},
                               {3799, 2907, 3795}, {3800, 2908, 3796}, {3801, 3232, 3797}};

} // namespace

// Compares with the loaded resource strings, so the brief text must be exactly what those
// resources give. Text that matches none of them yields the unknown-side string, not the input.
CString TmFullSideText(const CString& brief, bool order)
{
    for (const SideWords& words : Sides)
        if (brief == LoadResString(words.Brief))
            return LoadResString(order ? words.Order : words.Trade);
    return LoadResString(IdsUnknownSide);
}

// ------------------------------------------------------------- the file

bool CSingleMonitorView::AskExportPath(const CString& initialName, CString& path)
{
    if (m_global == nullptr)
        return false;
    // OFN_NOCHANGEDIR keeps the process's current directory where it was, whatever folder the user
    // browses to.
    CFileDialog ask(FALSE, LoadResString(IdsTextExt), initialName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                    LoadResString(IdsTextFilter), Frame);
    if (m_global->DoModalDialog(&ask, true) != IDOK)
        return false;
    // Set only after OK, so a cancelled dialog leaves the caller's path as it was.
    path = ask.GetPathName();
    return !path.IsEmpty();
}

bool CSingleMonitorView::ChooseExportFile()
{
    // With SameExpFile set and a file remembered, no dialog opens, and so no question about
    // overwriting is asked either.
    if (Settings.SameExpFile && !Settings.ExportFile.IsEmpty())
        return true;
    CString path;
    if (!AskExportPath(Settings.ExportFile.IsEmpty() ? LoadResString(IdsDefaultName) : Settings.ExportFile, path))
        return false;
    // Remembered as soon as it is chosen, so it is the next dialog's proposal even if this export
    // fails later.
    Settings.ExportFile = path;
    return true;
}

CProgressWnd& CSingleMonitorView::NewProgress(UINT title)
{
    // An earlier window is destroyed before its object is replaced. The returned reference holds
    // until the next NewProgress or EndProgress.
    if (m_exportProgress != nullptr)
        m_exportProgress->DestroyWindow();
    m_exportProgress = std::make_unique<CProgressWnd>(Frame, LoadResString(title));
    m_exportProgress->SetWindowSize(1, 200);
    return *m_exportProgress;
}

void CSingleMonitorView::ReplaceProgress(UINT title, UINT text)
{
    NewProgress(title);
    const int rows = List().GetItemCount();
    // The step is the range shared among all listed rows, not just the selected ones: 4 rows give
    // 25000 each. An empty list takes the whole range as its step, which avoids a division by
    // zero.
    m_exportProgress->SetRange(0, ProgressRange, rows > 0 ? ProgressRange / rows : ProgressRange);
    m_exportProgress->SetPos(0);
    m_exportProgress->SetText(LoadResString(text));
    m_exportProgress->ShowWindow(SW_SHOW);
}

void CSingleMonitorView::EndProgress()
{
    // Makes the call harmless when no window was made, as in ExportBasket with an empty list.
    if (m_exportProgress == nullptr)
        return;
    m_exportProgress->ShowWindow(SW_HIDE);
    m_exportProgress->DestroyWindow();
    m_exportProgress.reset();
}

// ------------------------------------------------------------- Export

CString CSingleMonitorView::ExportListLine(int item) const
{
    CListCtrl& list = List();
    // An item outside the list counts as one without data and gives an empty line.
    const DWORD_PTR data = item >= 0 && item < list.GetItemCount() ? list.GetItemData(item) : 0;
    if (data == 0)
        return CString();
    const int count = std::min(Header.GetSafeHwnd() != nullptr ? Header.GetItemCount() : 0, ColumnSlots);
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    // The array holds column indexes in the order they are displayed, so the cells follow headings
    // the user has dragged: {2, 0, 1} writes column 2 first.
    if (count <= 0 || !list.GetColumnOrderArray(order.data(), count))
        return CString();
    const TmCellContext cells = CellContext();
    const bool orders = IsOrderTab();
    std::vector<CString> texts;
    texts.reserve(order.size());
    for (int position : order) {
        const int id = GetColumnId(position);
        // On the order tab this column is a place to click that cancels the order, so it is left
        // out of the line.
        if (orders && id == CancelColumn)
            continue;
        texts.push_back(orders ? OrderCellText(reinterpret_cast<const CTmOrderRow*>(data), id, cells)
                               : TradeCellText(reinterpret_cast<const CTmTradeRow*>(data), id, cells));
    }
    return TmExportLine(texts);
}

void CSingleMonitorView::ExportList(bool all)
{
    if (Frame == nullptr || m_global == nullptr || Frame->ExportRunning || List().GetItemCount() == 0)
        return;
    // Asked before the file dialog, so that the user is not made to choose a file for nothing.
    if (!all && SelectedItems().empty())
        return;
    if (!ChooseExportFile())
        return;
    // Done only after a file is chosen, so cancelling the dialog leaves the user's selection
    // alone.
    if (all)
        OnSelectAllRows();
    if (!OpenExportFile(Settings.ExportFile, false)) {
        ShowAppMessageBox(Frame, LoadResString(IdsUnableToOpen), Frame->TitleText, MB_ICONWARNING);
        return;
    }
    ReplaceProgress(IdsExportTitle, IdsExporting);
    // This is the list's last row, not the selection's: with rows 0 and 1 of 5 selected, both
    // lines end in CR LF, and only row 4 would go without.
    const int last = List().GetItemCount() - 1;
    std::string bytes;
    for (int item : SelectedItems()) {
        bytes.clear();
        AppendUtf16(bytes, ExportListLine(item));
        if (item != last)
            AppendUtf16(bytes, _T("\r\n"));
        WriteExportBytes(bytes);
        StepExportProgress(CString());
    }
    // Two zero bytes make one UTF-16 NUL.
    WriteExportBytes(std::string(2, '\0'));
    // The close comes before the message because its result decides whether success or failure is
    // reported.
    const bool written = CloseExportFile(true);
    EndProgress();
    ShowAppMessageBox(Frame, LoadResString(written ? IdsExported : IdsExportFailed), Frame->TitleText,
                      written ? MB_ICONINFORMATION : MB_ICONWARNING);
}

void CSingleMonitorView::OnUpdateExportAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSafeHwnd() != nullptr && List().GetItemCount() > 0);
}

void CSingleMonitorView::OnUpdateExportSelected(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetSafeHwnd() != nullptr && List().GetSelectedCount() > 0);
}

// ------------------------------------------------------------- Export to Basket

void CSingleMonitorView::ExportBasket(bool all)
{
    if (!IsOrderTab() || Frame == nullptr || m_global == nullptr)
        return;
    CString path;
    if (!AskExportPath(LoadResString(IdsBasketName), path))
        return;
    if (all)
        OnSelectAllRows();
    CString text;
    if (List().GetItemCount() > 0) {
        ReplaceProgress(IdsBasketTitle, IdsBasketExporting);
        // One record for every row; a row that lost its order record (the
        // accounts were loaded again) is left out rather than written as a
        // copy of the row before it.
        CTemplateItem record;
        CListCtrl& list = List();
        for (int item : SelectedItems()) {
            const auto* row = reinterpret_cast<const CTmOrderRow*>(list.GetItemData(item));
            if (row != nullptr && row->Record != nullptr) {
                FillTemplateItem(record, *row->Record);
                text += record.SerializeTemplateItem();
            }
            // Rows left out above are stepped over too, so the bar keeps pace with the selection.
            StepExportProgress(CString());
        }
    }
    // An empty list still writes the file, with empty text; in that case no success message
    // follows.
    const bool written = WriteUnicodeTextFile(path, text) != FALSE;
    EndProgress();
    if (!written)
        ShowAppMessageBox(Frame, LoadResString(IdsUnableToOpen), Frame->TitleText, MB_ICONWARNING);
    else if (List().GetItemCount() > 0)
        ShowAppMessageBox(Frame, LoadResString(IdsExported), Frame->TitleText, MB_ICONINFORMATION);
}

// ------------------------------------------------------------- Add/Replace Filter

bool CSingleMonitorView::CanAddReplaceFilter() const
{
    // Serves both the menu item's state and the command itself. The clicked row must still be
    // listed, and the column must have an id above 0, not be a mark column and have a filter kind
    // other than 0.
    const int id = GetColumnId(RightClickPosition);
    return RightClickedItem() >= 0 && id > 0 && !IsTmMarkColumn(id) &&
           GetFilterColumnKind(id) != 0;
}

void CSingleMonitorView::AddReplaceFilter()
{
    // Tested again because the row can leave the list between the menu's update and the command.
    if (!CanAddReplaceFilter())
        return;
    const int position = RightClickPosition;
    const int id = GetColumnId(position);
    auto condition = std::make_unique<CFilterItem>();
    __time64_t time = 0;
    const DWORD_PTR data = List().GetItemData(RightClickedItem());
    if (IsOrderTab()) {
        if (const auto* row = reinterpret_cast<const CTmOrderRow*>(data); row != nullptr && row->Record != nullptr) {
            const COrderUpdateItem& o = *row->Record;
            // Column 20 takes the update time and the other order columns the order time; the
            // trade branch does the same with columns 50 and 71.
            time = DateTimeStringToTime(id == 20 ? o.UpdateTime.GetString() : o.OrderTime.GetString());
            condition->Text = GetOrderCellText(row, position);
            // With abbreviated sides the cell shows the short word, so the condition is given the
            // full one.
            if (id == 5 && Settings.AbbrevSide)
                condition->Text = TmFullSideText(condition->Text, true);
        }
    } else if (const auto* row = reinterpret_cast<const CTmTradeRow*>(data); row != nullptr && row->Record != nullptr) {
        const CTradeUpdateItem& t = *row->Record;
        time = DateTimeStringToTime(id == 50 || id == 71 ? t.UpdateTime.GetString() : t.OrderTime.GetString());
        condition->Text = GetTradeCellText(row, position);
        if (id == 52 && Settings.AbbrevSide)
            condition->Text = TmFullSideText(condition->Text, false);
    }
    condition->Kind = GetFilterColumnKind(id);
    // Without a usable time both fields stay as they were made. Otherwise 5 March 2024, 14:30:09
    // local time, is kept as "20240305" and "143009".
    if (time > 0) {
        const CTime local(time);
        condition->Date = local.Format(_T("%Y%m%d"));
        condition->Time = local.Format(_T("%H%M%S"));
    }
    switch (condition->Kind) {
    case CFilterItem::KindNumber: condition->Number = GroupedUserNumber(condition->Text); break;
    case CFilterItem::KindList: condition->AddListValue(condition->Text); break;
    // Either the resource's yes or a plain "Y" sets the flag; other text, an empty cell included,
    // means no.
    case CFilterItem::KindYesNo: condition->Flag = condition->Text == LoadResString(IdsYes) || condition->Text == _T("Y"); break;
    // Columns of kind 8 are stored as plain text conditions, so the saved kind differs from the
    // one GetFilterColumnKind gave.
    case 8: condition->Kind = CFilterItem::KindText; break;
    default: break;
    }
    // A value the filter file could not give back is refused.
    if (!condition->CanBeSaved())
        return;
    Filter.AddFilter(id, std::move(condition));
    // The condition was moved into the filter and the local pointer is now null, so the stored one
    // is looked up to mark the heading.
    if (const CFilterItem* stored = Filter.Find(id))
        Filter.MarkHeader(position, *stored);
    Filter.Changed = true;
    ReloadRows();
}

void CSingleMonitorView::OnUpdateAddReplaceFilter(CCmdUI* pCmdUI) { pCmdUI->Enable(CanAddReplaceFilter()); }

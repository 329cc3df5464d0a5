// The stock watch's rows as the trader edits them: symbol, label, blank and
// spread rows, in-place editing with chained entry, moving, deleting and
// sorting, the symbol limit, and the stock list files (".stk": UTF-16 with
// its mark, one row a line, "*" before a label, "~~~" a blank row).
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/dialogs/SpreadDialogs.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"
#include "FrontEnd/Manager/market/stockwatch/SwListFile.h"
#include "Platform/Core/File.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <unordered_set>

namespace {

// The loaded resource text wins; the English wording stands in when the resource gives an empty
// string, so a message is never blank for want of a resource.
CString Text(UINT id, LPCTSTR english)
{
    const CString loaded = LoadResString(id);
    return loaded.IsEmpty() ? CString(english) : loaded;
}

CString LimitText()
{
    return Text(6001, _T("The maximum number of symbols are now being monitored.\n\nDelete a symbol from the list prior ")
                      _T("to adding another one,\nor edit an existing symbol."));
}

CString FileNameOf(const CString& path)
{
    // Takes the later of the two kinds of slash, as a path may mix them: in "Stocks\a/b.stk" they
    // stand at 6 and 8, and 8 gives "b.stk". ReverseFind returns -1 for a miss, so a bare name
    // comes back whole.
    const int slash = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

} // namespace

// ---------------------------------------------------------------- limits

int CStockWatchView::GetStockCount() const
{
    // Counts different keys, not rows: AAA, AAA, BBB, a label and a blank row make 2. The symbol
    // limit is measured against this number.
    std::unordered_set<CString> keys;
    const int count = RowCount();
    for (int i = 0; i < count; ++i) {
        const CSwRow* row = RowAt(i);
        if (row != nullptr && !row->IsText && !row->QuoteKey.IsEmpty())
            keys.insert(row->QuoteKey);
    }
    return static_cast<int>(keys.size());
}

// A key already in the list takes no new place, so it fits even when the list is full. With a
// limit of 250 and 250 keys listed, a known key gives true and a new one false. It tests against
// the SymbolLimit member, so callers refresh that with ReadSymbolLimit first.
bool CStockWatchView::HasRoomFor(const CString& key) const
{
    const int count = RowCount();
    for (int i = 0; i < count; ++i)
        if (const CSwRow* row = RowAt(i); row != nullptr && !row->IsText && row->QuoteKey == key)
            return true;
    return GetStockCount() < SymbolLimit;
}

int CStockWatchView::ReadSymbolLimit()
{
    // Read from the file at each call, so a changed entry counts from the next insertion on; a
    // missing entry gives 250.
    SymbolLimit = static_cast<int>(GetPrivateProfileInt(_T("SpecialValues"), _T("MaxStocks"), 250, _T(".\\$QelValues.ini")));
    return SymbolLimit;
}

// The cache alone decides: a name it has an entry for is handled as a spread, which sends its
// quote requests to the spread service and not through the frame.
bool CStockWatchView::IsSpreadName(const CString& name) const { return Global().Cache.HasSymbolEntry(name); }

void CStockWatchView::UpdateFrameTitle()
{
    if (m_frame == nullptr)
        return;
    CString title = Global().CmdLine.m_strPid;
    // A list read from Stocks\tech.stk adds " - [tech.stk] " to the title; a list without a file
    // shows the m_strPid text alone.
    if (!ListFile.IsEmpty())
        title += _T(" - [") + FileNameOf(ListFile) + _T("] ");
    m_frame->SetWindowTitle(title);
}

// ------------------------------------------------------------ inserting

void CStockWatchView::InsertSymbol()
{
    // Forgets a follow-up edit that ApplyRowText may have noted, so the row added here is the next
    // to be edited.
    ChainedEditPending = false;
    PendingEditRow = -1;
    ReadSymbolLimit();
    // Compares the plain count because no symbol is typed yet, so HasRoomFor has no key to look
    // for.
    if (GetStockCount() >= SymbolLimit) {
        ShowBox(LimitText(), MB_OK | MB_ICONWARNING);
        return;
    }
    CListCtrl& list = GetListCtrl();
    const int mark = GetSelectionMark();
    // The new row takes the place of the single selected one, which moves down; with none or
    // several selected it goes to the end.
    const int at = mark >= 0 && list.GetSelectedCount() == 1 ? mark : list.GetItemCount();
    if (AddRow(nullptr, true, at) == nullptr)
        return;
    // NewRow makes the editor start empty, and ChainedEntry makes ApplyRowText add the next row
    // once this one is filled. The edit is posted, not started here, so that the current command
    // finishes first.
    NewRow = true;
    ChainedEntry = true;
    PostMessage(EditRowMessage, static_cast<WPARAM>(at), 0);
}

// A label has no symbol to count, so the limit isn't read. As in InsertSymbol, the row goes to the
// place of the single selected one or to the end, and its edit is posted.
void CStockWatchView::InsertLabel()
{
    CSwRow source;
    source.IsText = 1;
    CListCtrl& list = GetListCtrl();
    const int mark = GetSelectionMark();
    int at = list.GetItemCount();
    if (mark >= 0 && list.GetSelectedCount() == 1) {
        at = mark;
    } else {
        NewRow = true;
        ChainedEditPending = false;
    }
    if (AddRow(&source, true, at) != nullptr)
        PostMessage(EditRowMessage, static_cast<WPARAM>(at), 0);
}

// Needs exactly one selected row and starts no edit. A blank row has no key, so it doesn't count
// against the limit.
void CStockWatchView::InsertBlankRow(int position)
{
    if (position < 0 || GetListCtrl().GetSelectedCount() != 1)
        return;
    AddRow(nullptr, true, position);
}

// Asks HasRoomFor by name, so a spread already listed may be added again to a full list. The quote
// is requested only after the row exists.
void CStockWatchView::AddSpreadRow(const CString& name)
{
    if (name.IsEmpty())
        return;
    ReadSymbolLimit();
    if (!HasRoomFor(name)) {
        ShowBox(Text(6067, _T("Unable to add spread to list.  The maximum number of symbols are now being monitored.")
                           _T("\n\nDelete a symbol from the list prior to adding another one,\nor edit an existing symbol.")),
                MB_OK | MB_ICONWARNING);
        return;
    }
    CSwRow source;
    source.Symbol = source.QuoteKey = name;
    // Set without asking IsSpreadName, since the caller vouches that the name is a spread.
    source.IsSpread = 1;
    CListCtrl& list = GetListCtrl();
    const int mark = GetSelectionMark();
    const int at = mark >= 0 && list.GetSelectedCount() == 1 ? mark : -1;
    if (AddRow(&source, true, at) != nullptr)
        Global().Services.RequestSpreadQuote(true, name, m_frame);
}

void CStockWatchView::AddSpreadFromList()
{
    CGlobal& g = Global();
    CSpreadListDlg dialog(&g.Cache, m_frame);
    dialog.PickModeOwner = m_frame != nullptr ? static_cast<CWnd*>(m_frame) : this;
    if (g.DoModalDialog(&dialog, true) != IDOK)
        return;
    // An empty PickedName is refused by AddSpreadRow. The maps are rebuilt afterwards so that they
    // take in the new row.
    AddSpreadRow(dialog.PickedName);
    RebuildSymbolMaps();
}

// A negative position means no row to edit and becomes an insertion. ChainedEntry is set in both
// cases, so filling a row leads on to another one below it.
void CStockWatchView::EditRowSymbol(int position)
{
    ChainedEditPending = false;
    PendingEditRow = -1;
    if (position < 0) {
        InsertSymbol();
        return;
    }
    ChainedEntry = true;
    // A list view edits a label only while it has the focus, so the focus comes first.
    GetListCtrl().SetFocus();
    GetListCtrl().EditLabel(position);
}

LRESULT CStockWatchView::OnEditRowMessage(WPARAM wParam, LPARAM lParam)
{
    // The first pass, posted with 0, only posts the message again with 1, and the second starts
    // the edit. Messages already waiting are thus handled before the editor opens.
    if (static_cast<int>(lParam) <= 0) {
        PostMessage(EditRowMessage, wParam, 1);
        return 0;
    }
    const int row = static_cast<int>(wParam);
    // Rows may have been deleted since the message was posted, so the index is checked again.
    if (row >= 0 && row < GetListCtrl().GetItemCount()) {
        GetListCtrl().SetFocus();
        GetListCtrl().EditLabel(row);
    }
    return 0;
}

// -------------------------------------------------------- in-place edits

void CStockWatchView::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    const CSwRow* row = RowAt(info->item.iItem);
    // A timed sort during typing would move the row away from its editor. AutoSortPaused records
    // the pause, so a chain of edits stops the sort once and OnEndLabelEdit knows to resume it.
    if (Settings.SortInterval != -1 && !AutoSortPaused && m_frame != nullptr) {
        m_frame->ResetTickMask();
        AutoSortPaused = true;
    }
    // Kept as the text to compare with when the edit ends. Empty marks a row without an old
    // symbol, for which ApplyRowText has no subscription to drop. NewRow holds for one edit and is
    // then cleared.
    StartingText = NewRow || row == nullptr ? CString() : GetCellText(row, 0);
    NewRow = false;
    if (CEdit* edit = GetListCtrl().GetEditControl()) {
        // A symbol row is typed as a symbol: no small letter, colon or
        // blank first, pastes in capitals. Its keys stay in the edit (the
        // list would take an echoed key as a search).
        if ((row == nullptr || !row->IsText) && InPlaceEdit.GetSafeHwnd() == nullptr) {
            InPlaceEdit.SetNotifyParent(false);
            if (InPlaceEdit.SubclassWindow(edit->GetSafeHwnd()))
                edit = &InPlaceEdit;
        }
        // Puts the text kept for comparison into the editor, so an edit left untouched compares as
        // unchanged later.
        edit->SetWindowText(StartingText);
    }
}

void CStockWatchView::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The edit window belongs to the list, which destroys it after this. InPlaceEdit must let go
    // so that the next edit can attach it, as OnBeginLabelEdit does so only while it has no
    // window.
    if (InPlaceEdit.GetSafeHwnd() != nullptr)
        InPlaceEdit.UnsubclassWindow();
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    const int position = info->item.iItem;
    // A null text means the edit was cancelled, and then neither branch below runs.
    if (RowAt(position) != nullptr && info->item.pszText != nullptr) {
        CString text(info->item.pszText);
        text.Trim();
        // Clearing an existing symbol meets neither branch: the new text is empty but StartingText
        // isn't, so the row stays. Only a row that was empty from the start and is left empty gets
        // removed.
        if (text != StartingText && !text.IsEmpty()) {
            ApplyRowText(position, text);
        } else if (text.IsEmpty() && StartingText.IsEmpty()) {
            GetListCtrl().DeleteItem(position);
            RebuildRowIndex();
            RebuildSymbolMaps();
            Invalidate(FALSE);
        }
    }
    // A cancelled edit (no text) leaves the row as it was, a blank row too.
    if (Settings.SortInterval != -1 && !ChainedEditPending && AutoSortPaused && m_frame != nullptr) {
        // Reached only at the end of a chain: while ChainedEditPending is set another edit is due,
        // and the sort stays paused.
        m_frame->ApplySortInterval();
        AutoSortPaused = false;
    }
}

// Expects StartingText to hold the text from before the edit. The old key's subscription has to be
// dropped before Reset, which would leave no key to drop it by.
void CStockWatchView::ApplyRowText(int position, const CString& text)
{
    CSwRow* row = RowAt(position);
    if (row == nullptr)
        return;
    // The old symbol's subscription goes with the edited row, not with the
    // selection's.
    if (!StartingText.IsEmpty() && !row->IsText && !row->QuoteKey.IsEmpty()) {
        bool shownElsewhere = false;
        for (int i = 0; i < RowCount() && !shownElsewhere; ++i) {
            const CSwRow* other = RowAt(i);
            // Another row with the same key still needs the quote; dropping it here would stop
            // that row's updates too.
            shownElsewhere = i != position && other != nullptr && other->QuoteKey == row->QuoteKey;
        }
        if (!shownElsewhere) {
            if (row->IsSpread)
                Global().Services.RequestSpreadQuote(false, row->QuoteKey, m_frame);
            else if (m_frame != nullptr)
                m_frame->RequestSymbolQuote(row->QuoteKey, false);
        }
    }
    const bool label = row->IsText;
    // The label flag and the index describe the row's kind and place, not its symbol, so they are
    // carried across Reset.
    const int at = row->ListIndex;
    row->Reset();
    row->IsText = label;
    row->ListIndex = at;
    // A label gets its text as QuoteKey as well, which keeps it from being removed as an empty row
    // by a sort. Code that counts or compares symbols must therefore test IsText.
    row->Symbol = row->QuoteKey = text;
    // A label that happens to bear a spread's name stays a label and requests no quote.
    const bool spread = !label && IsSpreadName(text);
    if (spread)
        row->IsSpread = 1;
    GetListCtrl().RedrawItems(position, position);
    if (!label) {
        if (spread) {
            RebuildSymbolMaps();
            Global().Services.RequestSpreadQuote(true, text, m_frame);
        } else if (m_frame != nullptr) {
            m_frame->RequestSymbolQuote(text, true);
        }
    }
    if (ChainedEntry) {
        ReadSymbolLimit();
        // The count already includes the symbol just entered: with a limit of 250, entering the
        // 250th brings the box in place of a further row.
        if (GetStockCount() < SymbolLimit) {
            CListCtrl& list = GetListCtrl();
            list.SetItemState(position, LVIS_SELECTED, LVIS_SELECTED);
            list.SetSelectionMark(position);
            AddRow(nullptr, true, position + 1);
            list.SetItemState(position, 0, LVIS_SELECTED);
            NewRow = true;
            // After row 3 the empty row stands at 4. Its edit is only noted here, as the present
            // one is still closing; the flag also keeps the automatic sort paused.
            PendingEditRow = position + 1;
            ChainedEditPending = true;
        } else {
            ShowBox(LimitText(), MB_OK | MB_ICONWARNING);
        }
    }
    Modified = true;
}

// With `remove` false the subscription is dropped but the row stays in the list. It works on the
// marked row and refuses a selection of several.
void CStockWatchView::DeleteRow(bool remove)
{
    CListCtrl& list = GetListCtrl();
    const int mark = GetSelectionMark();
    if (list.GetSelectedCount() > 1 || mark < 0)
        return;
    CSwRow* row = RowAt(mark);
    if (row == nullptr)
        return;
    const bool spread = row->IsSpread;
    // A plain row that has no quote skips this step, so no release is sent for it.
    if (spread || row->Quote != nullptr) {
        bool shownElsewhere = false;
        for (int i = 0; i < RowCount() && !shownElsewhere; ++i) {
            const CSwRow* other = RowAt(i);
            if (i == mark || other == nullptr)
                continue;
            // Plain rows are compared by the quote's symbol, so two keys that lead to the same
            // symbol count as one use of it. Spreads are compared by their key.
            shownElsewhere = spread ? other->QuoteKey == row->QuoteKey
                                    : other->Quote != nullptr && other->Quote->Sym == row->Quote->Sym;
        }
        if (!shownElsewhere) {
            if (spread)
                Global().Services.RequestSpreadQuote(false, row->QuoteKey, m_frame);
            else if (m_frame != nullptr)
                m_frame->RequestSymbolQuote(row->QuoteKey, false);
        }
    }
    if (remove) {
        // The row is deleted only after its key has been used for the release. The index and the
        // maps still reflect the longer list at this point and are rebuilt next.
        list.DeleteItem(mark);
        RebuildRowIndex();
        RebuildSymbolMaps();
        Invalidate(FALSE);
    }
    Modified = true;
}

// Swaps the row pointers of two neighbouring items while the items stay in place; selection, focus
// and mark then follow the row. Needs a single selected row that isn't the first.
void CStockWatchView::MoveRowUp()
{
    CListCtrl& list = GetListCtrl();
    const int mark = GetSelectionMark();
    if (list.GetItemCount() <= 1 || list.GetSelectedCount() != 1 || mark <= 0)
        return;
    const DWORD_PTR a = list.GetItemData(mark), b = list.GetItemData(mark - 1);
    list.SetItemData(mark, b);
    list.SetItemData(mark - 1, a);
    list.SetItemState(mark, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(mark - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(mark - 1);
    list.RedrawItems(mark - 1, mark);
    RebuildRowIndex();
    Modified = true;
}

// The mirror of MoveRowUp: with five rows a mark of 4 is the last and can't move, while a mark of
// 3 swaps items 3 and 4.
void CStockWatchView::MoveRowDown()
{
    CListCtrl& list = GetListCtrl();
    const int mark = GetSelectionMark();
    if (list.GetItemCount() <= 1 || list.GetSelectedCount() != 1 || mark < 0 || mark >= list.GetItemCount() - 1)
        return;
    const DWORD_PTR a = list.GetItemData(mark), b = list.GetItemData(mark + 1);
    list.SetItemData(mark, b);
    list.SetItemData(mark + 1, a);
    list.SetItemState(mark, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(mark + 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(mark + 1);
    list.RedrawItems(mark, mark + 1);
    RebuildRowIndex();
    Modified = true;
}

void CStockWatchView::OnKeyDownList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* key = reinterpret_cast<NMLVKEYDOWN*>(pNMHDR);
    // Enter with no single selected row passes -1 and so starts a new symbol row. Insert may pass
    // a negative mark, which InsertBlankRow turns away, as DeleteRow does for Delete.
    switch (key->wVKey) {
    case VK_RETURN: EditRowSymbol(GetListCtrl().GetSelectedCount() == 1 ? GetSelectionMark() : -1); break;
    case VK_INSERT: InsertBlankRow(GetSelectionMark()); break;
    case VK_DELETE: DeleteRow(true); break;
    default: break;
    }
}

// -------------------------------------------------------------- sorting

void CStockWatchView::RemoveEmptyRows()
{
    CListCtrl& list = GetListCtrl();
    // Runs from the end so that a deletion doesn't shift items still to be visited. Rows without a
    // key go, labels stay because their text is their key.
    for (int i = list.GetItemCount() - 1; i >= 0; --i)
        if (const CSwRow* row = reinterpret_cast<const CSwRow*>(list.GetItemData(i)); row == nullptr || row->QuoteKey.IsEmpty())
            list.DeleteItem(i);
    RebuildRowIndex();
}

namespace {

// Lives on SortRows' stack and is reached through the sort's parameter; that works because
// SortItems returns only when the sort is done.
struct SortParams {
    int column;
    bool ascending;
};

// The list control passes the data of two items, which here are row pointers, not indexes. Items
// without a row were removed before the sort, so neither is null.
int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM parameter)
{
    const auto* params = reinterpret_cast<const SortParams*>(parameter);
    return CStockWatchView::CompareRows(reinterpret_cast<const CSwRow*>(first), reinterpret_cast<const CSwRow*>(second),
                                        params->column, params->ascending);
}

} // namespace

void CStockWatchView::SortRows(int column, bool ascending)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    // Must precede the sort, whose comparison takes every item to hold a row. The blank rows a
    // trader placed between symbols are lost by it.
    RemoveEmptyRows();
    SortParams params{column, ascending};
    GetListCtrl().SortItems(&CompareItems, reinterpret_cast<DWORD_PTR>(&params));
    // The items have changed places, so positions recorded before the sort no longer hold.
    RebuildRowIndex();
    Invalidate(FALSE);
}

void CStockWatchView::SortByHeader(int column)
{
    static constexpr int Unsorted[] = {6, 12, 14, 15, 22, 23, 39, 40, 64};
    // A click on a column in the table leaves the present sort and its direction alone.
    if (column < 0 || std::find(std::begin(Unsorted), std::end(Unsorted), column) != std::end(Unsorted))
        return;
    // Clicking column 3 sorts upward, clicking it again downward, and a click on column 7 starts
    // upward again.
    if (column == SortColumn) {
        SortAscending = !SortAscending;
    } else {
        // The automatic mark moves with the sort: it is taken off the old column before SortColumn
        // is overwritten.
        if (SortColumn >= 0 && Header.GetSafeHwnd() != nullptr)
            Header.SetAutoSort(SortColumn, false);
        SortAscending = true;
        if (Settings.SortInterval != -1 && Header.GetSafeHwnd() != nullptr)
            Header.SetAutoSort(column, true);
    }
    SortColumn = column;
    if (Header.GetSafeHwnd() != nullptr) {
        Header.SetSortCol(column);
        Header.SetSortUp(SortAscending);
    }
    SortRows(SortColumn, SortAscending);
    Modified = true;
}

// ----------------------------------------------------------- list files

void CStockWatchView::NewList()
{
    // Cancel in the save question keeps the list as it is, before anything has been cleared.
    if (!PromptSaveList(true, true))
        return;
    ListFile.Empty();
    UpdateFrameTitle();
    ClearSymbolMaps();
    // The quotes are given up while the rows still exist; after DeleteAllItems their keys would be
    // gone.
    RequestQuotes(false, true);
    GetListCtrl().DeleteAllItems();
    m_rowIndex.clear();
    PostMessage(FitLastColumnMessage, 0, 0);
    // The emptied list gets one blank row at index 0, the row the message posted below opens for
    // typing.
    AddRow(nullptr, true, -1);
    NewRow = true;
    ChainedEntry = true;
    PostMessage(EditRowMessage, 0, 0);
}

void CStockWatchView::LoadListCommand()
{
    if (!PromptSaveList(true, true))
        return;
    // LoadList tests against SymbolLimit without reading it, so the limit is refreshed here.
    ReadSymbolLimit();
    CString path;
    // A FileChooser callback takes the dialog's place, its first argument false for opening and
    // true for saving. Either way an empty path means nothing was chosen.
    if (FileChooser) {
        path = FileChooser(false, ListFile);
    } else {
        CFileDialog dialog(TRUE, Text(6201, _T(".stk")), Text(6202, _T(".\\Stocks\\.stk")), 0x180C,
                           Text(6068, _T("Stock List Files (*.stk; *.idx)|*.stk; *.idx|All Files (*.*)|*.*||")), this,
                           0, FALSE);
        if (dialog.DoModal() == IDOK)
            path = dialog.GetPathName();
    }
    if (!path.IsEmpty())
        LoadList(path);
}

bool CStockWatchView::LoadList(const CString& path)
{
    if (path.IsEmpty() || GetSafeHwnd() == nullptr)
        return false;
    CSwListFile file;
    // The file is read before the present list is touched, so a failure leaves rows, title and
    // quotes as they were.
    if (!file.Read(path)) {
        CString text;
        text.Format(Text(2935, _T("Unable to open %s.")), path.GetString());
        ShowBox(text, MB_OK | MB_ICONWARNING);
        PostMessage(FitLastColumnMessage, 0, 0);
        return false;
    }
    ListFile = path;
    UpdateFrameTitle();
    ClearSymbolMaps();
    RequestQuotes(false, true);
    GetListCtrl().DeleteAllItems();
    m_rowIndex.clear();
    std::unordered_set<CString> keys;
    bool limited = false;
    for (const CSwListFile::Entry& entry : file.Entries) {
        CSwRow row;
        switch (entry.Type) {
        case CSwListFile::Blank: break;
        case CSwListFile::Label:
            row.IsText = 1;
            row.Symbol = row.QuoteKey = entry.Text;
            break;
        case CSwListFile::Symbol:
            // Only a new key can exceed the limit; a repeated one still loads. With a limit of 250
            // the 251st different symbol stops the load, and the labels and blanks after it are
            // left out too.
            if (keys.count(entry.Text) == 0 && static_cast<int>(keys.size()) >= SymbolLimit) {
                limited = true;
                break;
            }
            keys.insert(entry.Text);
            row.Symbol = row.QuoteKey = entry.Text;
            if (IsSpreadName(entry.Text))
                row.IsSpread = 1;
            break;
        }
        // The break inside the switch leaves only the switch, so the flag is needed to end the
        // loop before an empty row is added.
        if (limited)
            break;
        AddRow(&row, false, -1);
    }
    // Index and maps are rebuilt once for the whole file, and the quotes are requested last, when
    // the rows are in place.
    RebuildRowIndex();
    RebuildSymbolMaps();
    RequestQuotes(true, true);
    if (limited)
        ShowBox(Text(6070, _T("Unable to load entire symbol list.  Number of symbols in list exceeds maximum allowable.")),
                MB_OK | MB_ICONWARNING);
    // Cleared after the rows are added, so that filling the list doesn't count as a change by the
    // trader.
    Modified = false;
    PostMessage(FitLastColumnMessage, 0, 0);
    return true;
}

// Writes one entry for each row in list order. The test for an empty symbol comes before the one
// for a label, so a label without text is saved as a blank row.
bool CStockWatchView::SaveList(const CString& path)
{
    CSwListFile file;
    const int count = RowCount();
    for (int i = 0; i < count; ++i) {
        const CSwRow* row = RowAt(i);
        if (row == nullptr || row->Symbol.IsEmpty())
            file.Entries.push_back({CSwListFile::Blank, CString()});
        else if (row->IsText)
            file.Entries.push_back({CSwListFile::Label, row->Symbol});
        else
            file.Entries.push_back({CSwListFile::Symbol, row->Symbol});
    }
    if (!file.Write(path)) {
        // The old file stays whole, and so does the modified mark.
        CString text;
        text.Format(Text(2935, _T("Unable to open %s.")), path.GetString());
        ShowBox(text, MB_OK | MB_ICONWARNING);
        return false;
    }
    // The list takes the new name only after the write has succeeded; a failed Save As keeps the
    // former file.
    ListFile = path;
    UpdateFrameTitle();
    Modified = false;
    return true;
}

void CStockWatchView::SaveListCommand()
{
    if (ListFile.IsEmpty())
        SaveListAsCommand();
    else
        SaveList(ListFile);
}

void CStockWatchView::SaveListAsCommand()
{
    const CString start = ListFile.IsEmpty() ? Text(6202, _T(".\\Stocks\\.stk")) : ListFile;
    CString path;
    if (FileChooser) {
        path = FileChooser(true, start);
    } else {
        CFileDialog dialog(FALSE, Text(6201, _T(".stk")), start, 0x000E,
                           Text(6068, _T("Stock List Files (*.stk; *.idx)|*.stk; *.idx|All Files (*.*)|*.*||")), this,
                           0, FALSE);
        if (dialog.DoModal() == IDOK)
            path = dialog.GetPathName();
    }
    // A cancelled choice saves nothing and leaves Modified set, so the question comes again later.
    if (!path.IsEmpty())
        SaveList(path);
}

// Returns whether the caller may go on: an unmodified list needs no question, No goes on without
// saving, and Cancel, offered only with `cancelAllowed`, gives false. `ask` matters only to a list
// that has a file.
bool CStockWatchView::PromptSaveList(bool cancelAllowed, bool ask)
{
    if (!Modified)
        return true;
    const UINT buttons = (cancelAllowed ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION | MB_SYSTEMMODAL;
    if (!ListFile.IsEmpty()) {
        // With `ask` false a list that has a file is saved to it without a question.
        if (!ask)
        {
            SaveList(ListFile);
            return true;
        }
        CString question;
        question.Format(Text(3767, _T("Do you want to save the changes you made to %s?")),
                        FileNameOf(ListFile).GetString());
        const int answer = ShowBox(question, buttons) & 0xFFFF;
        if (answer == IDYES) {
            SaveList(ListFile);
            return true;
        }
        return answer == IDNO;
    }
    // A list with no file and no rows holds nothing worth a question.
    if (RowCount() == 0)
        return true;
    const int answer = ShowBox(Text(6069, _T("Do you want to save the current stock list?")), buttons) & 0xFFFF;
    if (answer == IDYES) {
        SaveListAsCommand();
        return true;
    }
    return answer == IDNO;
}

void CStockWatchView::ApplyGridColors()
{
    // The pen is reset even before the window exists; the background colour needs the list control
    // and so waits for the window.
    m_painter.ResetGridPen();
    if (GetSafeHwnd() != nullptr) {
        GetListCtrl().SetBkColor(Settings.FirstColor);
        GetListCtrl().Invalidate(TRUE);
    }
}

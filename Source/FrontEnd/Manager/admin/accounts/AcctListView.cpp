/*
 * Keeps the account list's data in two layers: the records that pass the row filter, and from them
 * the rows that pass the quick search, in sort order. RebuildList fills the first layer from the
 * cache's account map, ApplyQuickSearch derives the second, and SortRows orders it and rebuilds
 * the name index. The control stores no text. Its requests go through CellText, which fills one
 * text entry per shown row when first needed, so the text entries must always match the shown rows
 * in number and order. Pushed updates change the first layer at once but only mark the second as
 * stale, and FlushStaleRows brings it up to date.
 */
#include "FrontEnd/Manager/admin/accounts/AcctListView.h"

#include "FrontEnd/Manager/admin/accounts/AccountListIds.h"
#include "FrontEnd/Manager/admin/accounts/AcctListFrame.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/startup/QelCmdLineInfo.h"
#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/FilterColumnDlg.h"
#include "FrontEnd/Manager/framework/RowFilter.h"
#include "FrontEnd/Manager/trading/listkit/ProgramFilterValues.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwctype>

namespace {

// The row filter's values of one account, as the list shows them.
class CAcctFilterRow : public CAlFilterRow {
public:
    // Both arguments are kept as references, so the object must not outlive the account or the
    // context. The callers build it as a temporary for a single MatchRow call.
    CAcctFilterRow(const CAcctItem& account, const acctlist::TextContext& context)
        : m_account(account), m_context(context)
    {
    }
    // The filter's keys are the list's column numbers, so the key goes straight to the cell text
    // function and a text condition compares what the cell shows.
    CString Text(int key) const override { return acctlist::AcctCellText(m_account, key, m_context); }
    // Gives the unformatted figure, so that a numeric condition does not depend on how the cell
    // text is written. Keys 34, 39 and 41 are worked out from the account by functions, the others
    // read a field. A key without a case counts as 0.
    double Number(int key) const override
    {
        const CAcctItem& a = m_account;
        switch (key) {
        case 8: return a.Rate;
        case 9: return a.Min;
        case 10: return a.Max;
        case 11: return a.Addition;
        case 14: return a.ExposureLmt;
        case 21: return a.MaintExcess;
        case 29: return a.Equity;
        case 34: return GetAccountMargin(a);
        case 36: return a.MinBal;
        case 39: return GetAccountDayBuyingPower(a);
        case 41: return GetAccountNightBuyingPower(a);
        case 42: return a.MaxOptionsQty;
        case 43: return a.MaxOptionsPos;
        case 46: return a.MaxQty;
        case 47: return a.MaxDollar;
        case 48: return a.MaxOptionsDollar;
        case 49: return a.AwayValue;
        case 50: return a.OptionsAwayValue;
        default: return 0;
        }
    }
    TCHAR TypeCode() const override { return static_cast<TCHAR>(m_account.AcctType); }
    TCHAR ClassCode() const override { return static_cast<TCHAR>(m_account.AcctClass); }
    TCHAR OriginCode() const override { return static_cast<TCHAR>(m_account.Origin); }
    // Key 7 is the short sale setting; any other key gets the long sale one.
    int Enforcement(int key) const override
    {
        return key == 7 ? m_account.ShortSaleEnforcement : m_account.LongSaleEnforcement;
    }
    // The result refers to a member string that the next call overwrites; a caller that needs it
    // longer must copy it.
    const CString& CommSched() const override
    {
        m_comm = CString(m_account.CommName);
        return m_comm;
    }
    // Keys 12 and 13 have their own flags; any other key falls through to the hard-to-borrow flag.
    bool Flag(int key) const override
    {
        return key == 12 ? m_account.PassThru : key == 13 ? m_account.CarryOverPosition : m_account.HardToBorrow;
    }
    CString InstrumentText() const override { return GetInstrumentText(static_cast<wchar_t>(m_account.Instrument)); }
    DWORD FlagWord() const override { return static_cast<DWORD>(m_account.Flags); }
    CString ActionText(int key) const override { return acctlist::AcctCellText(m_account, key, m_context); }

private:
    const CAcctItem& m_account;
    const acctlist::TextContext& m_context;
    mutable CString m_comm;
};

} // namespace

IMPLEMENT_DYNCREATE(CAcctListView, CQelListView)

BEGIN_MESSAGE_MAP(CAcctListView, CQelListView)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CAcctListView::OnGetDispInfo)
    ON_NOTIFY_REFLECT(LVN_ODCACHEHINT, &CAcctListView::OnCacheHint)
    ON_NOTIFY_REFLECT(LVN_ODFINDITEM, &CAcctListView::OnFindItem)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CAcctListView::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CAcctListView::OnCustomDraw)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CAcctListView::OnDoubleClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CAcctListView::OnBeginDrag)
    ON_NOTIFY(HDN_ITEMCHANGED, 0, &CAcctListView::OnHeaderChanged)
    ON_WM_RBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_APP + 518, &CAcctListView::OnRelayout)
    ON_MESSAGE(WM_APP + 519, &CAcctListView::OnStaleRows)
    ON_COMMAND(57634, &CAcctListView::OnCopy)
    ON_UPDATE_COMMAND_UI(57634, &CAcctListView::OnUpdateCopy)
    ON_COMMAND(57642, &CAcctListView::OnSelectAll)
    ON_UPDATE_COMMAND_UI(57642, &CAcctListView::OnUpdateSelectAll)
    ON_COMMAND(acctlist::SettingsCommand, &CAcctListView::OnSettingsCommand)
    ON_COMMAND(acctlist::AddAccountCommand, &CAcctListView::OnAddAccount)
    ON_COMMAND(acctlist::EditAccountCommand, &CAcctListView::OnEditAccount)
    ON_COMMAND(acctlist::DeleteAccountCommand, &CAcctListView::OnDeleteAccount)
    ON_UPDATE_COMMAND_UI_RANGE(acctlist::AddAccountCommand, acctlist::DeleteAccountCommand,
                               &CAcctListView::OnUpdateAccountCommand)
    ON_UPDATE_COMMAND_UI(acctlist::CountPane, &CAcctListView::OnUpdateCount)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CAcctListView::OnToolTipText)
END_MESSAGE_MAP()

CAcctListView::CAcctListView()
{
    // A negative width means that none is set; CreateColumns replaces it with a measured width or
    // 0. A width of 0 is a real value and keeps the column hidden.
    Widths.fill(-1);
    Order = acctlist::ParseColumnOrder(acctlist::DefaultColumnOrder);
}

// The frame's pointer is cleared only if it still names this view, so a view that has since taken
// its place there stays attached.
CAcctListView::~CAcctListView()
{
    if (m_frame != nullptr && m_frame->View == this)
        m_frame->View = nullptr;
}

BOOL CAcctListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The list type is a number within the mask, not a set of separate bits, so it must be cleared
    // first: LVS_LIST (3) combined with LVS_REPORT (1) would still be 3. LVS_OWNERDATA has to be
    // present at creation, since a list control cannot be switched to it later.
    cs.style = (cs.style & ~static_cast<LONG>(LVS_TYPEMASK)) | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDATA;
    return CQelListView::PreCreateWindow(cs);
}

// The order matters. The header is subclassed before the filter marks are built on it, and the
// settings are loaded before CreateColumns reads the widths, the order and the font. ColumnsReady
// turns true only once all columns exist.
void CAcctListView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    m_global = CFamilyContext::Instance();
    m_frame = dynamic_cast<CAcctListFrame*>(GetParentFrame());
    if (m_frame != nullptr)
        m_frame->View = this;
    if (m_global != nullptr)
        m_context = acctlist::TextContext::Of(*m_global);
    CListCtrl& list = GetListCtrl();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // The handle test keeps the header from being subclassed a second time.
    if (CHeaderCtrl* header = list.GetHeaderCtrl(); header != nullptr && Header.GetSafeHwnd() == nullptr)
        Header.SubclassWindow(header->GetSafeHwnd());
    m_marks = std::make_unique<CQelHeaderFilterMarks>(Header);
    Filter.SetView(this);
    LoadSettings();
    CreateColumns();
    ColumnsReady = true;
    if (Header.GetSafeHwnd() != nullptr) {
        Header.ResizeLastColumn();
        Header.SetOwnerDrawn(true);
    }
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->ApplyTopmost();
    CreateTooltip();
    ApplySkinTheme();
    // The search box uses the font without owning it, so ListFont must stay alive as long as the
    // box draws with it.
    if (m_frame != nullptr && m_frame->SearchBox.GetSafeHwnd() != nullptr && ListFont.GetSafeHandle() != nullptr)
        m_frame->SearchBox.SetFont(&ListFont);
}

// Inserts the columns with their set widths. An unset width becomes the wider of title and sample
// text plus four frame widths if the column is marked for it, otherwise 0: a title of 40, a sample
// of 60 and a frame of 4 give 76. The final width is written back to Widths, which therefore holds
// no negative entry for these columns afterwards.
void CAcctListView::CreateColumns()
{
    CListCtrl& list = GetListCtrl();
    ColumnsReady = false;
    CClientDC dc(this);
    // The texts must be measured in the list's own font, or the widths would fit the device
    // context's default one.
    CFont* old = ListFont.GetSafeHandle() != nullptr ? dc.SelectObject(&ListFont) : nullptr;
    const int frame = GetSystemMetrics(SM_CYFRAME);
    for (int column = 0; column < acctlist::ColumnCount; ++column) {
        const acctlist::ColumnDef& def = acctlist::Column(column);
        int width = Widths[column];
        if (width < 0) {
            width = 0;
            if (def.AutoWidth)
                width = std::max(dc.GetTextExtent(acctlist::ColumnTitle(column)).cx,
                                 dc.GetTextExtent(acctlist::ColumnSample(column)).cx) + 4 * frame;
        }
        // This column stays hidden whatever width was set for it.
        if (column == acctlist::ColAggId)
            width = 0;
        Widths[column] = width;
        const int format = def.Alignment == acctlist::Align::Right    ? LVCFMT_RIGHT
                           : def.Alignment == acctlist::Align::Centre ? LVCFMT_CENTER
                                                                      : LVCFMT_LEFT;
        list.InsertColumn(column, acctlist::ColumnTitle(column), format, width);
    }
    // The old font goes back before the device context is destroyed, so that ListFont is not left
    // selected in it.
    if (old != nullptr)
        dc.SelectObject(old);
    // The order array has one entry per real column and the control expects as many entries as it
    // has columns, so this comes before the filler column is inserted.
    list.SetColumnOrderArray(acctlist::ColumnCount, Order.data());
    list.InsertColumn(acctlist::FillerColumn, _T(""), 70, 0);
    Widths[acctlist::FillerColumn] = 0;
}

// ------------------------------------------------------------------ rows

void CAcctListView::ClearList()
{
    // The control's count goes to 0 before the vectors are emptied, so that it cannot ask for rows
    // that no longer exist.
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().SetItemCountEx(0, 0);
    m_rows.clear();
    m_shown.clear();
    m_texts.clear();
}

// Collects the records again from the cache, then lets ApplyQuickSearch derive the shown rows. The
// map yields its accounts in no useful order; the sort in that last step gives them one. Without a
// global context the list ends up empty. Redrawing is off meanwhile so that half-built states are
// not painted.
void CAcctListView::RebuildList()
{
    ClearList();
    SetRedraw(FALSE);
    if (m_global != nullptr) {
        CBaseCache& cache = m_global->Cache;
        for (POSITION pos = cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
            CString key;
            CAcctItem* account = nullptr;
            cache.m_mapAccounts.GetNextAssoc(pos, key, account);
            if (account == nullptr)
                continue;
            // The quick search narrows only the shown rows (ApplyQuickSearch):
            // clearing it brings back every account the filter passes.
            if (!Filter.MatchRow(CAcctFilterRow(*account, m_context)))
                continue;
            m_rows.push_back(account);
        }
    }
    m_shown = m_rows;
    ApplyQuickSearch();
    SetRedraw(TRUE);
    Invalidate();
}

// The context is a snapshot of the options, so it has to be taken again before the texts are
// marked invalid; otherwise they would be rebuilt from the old options.
void CAcctListView::ApplyGlobalSettings()
{
    if (m_global == nullptr)
        return;
    m_context = acctlist::TextContext::Of(*m_global);
    InvalidateTexts();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

// Derives the shown rows from the filtered ones. A row matches when the search text occurs
// anywhere in its account name, with case respected: "12" finds "A123", but "a1" does not. With an
// empty text or the search box switched off, every filtered row is shown.
void CAcctListView::ApplyQuickSearch()
{
    m_shown.clear();
    const bool searching = !SearchText.IsEmpty() && ShowAccountQuickSearch;
    for (CAcctItem* account : m_rows)
        if (!searching || CString(account->Acct).Find(SearchText) >= 0)
            m_shown.push_back(account);
    // Fresh entries, all invalid, one per shown row. They and the control's count must be in place
    // before Resort, because SortRows can paint at once and painting reads both.
    m_texts.assign(m_shown.size(), RowTexts{});
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().SetItemCountEx(static_cast<int>(m_shown.size()), LVSICF_NOSCROLL);
    Resort();
    UpdateCountPane();
}

// Removing all items first makes the control drop its per-row state, such as the selection, which
// would otherwise stay on row numbers that now hold other accounts.
void CAcctListView::RefreshSearch()
{
    SetRedraw(FALSE);
    GetListCtrl().DeleteAllItems();
    ApplyQuickSearch();
    SetRedraw(TRUE);
    Invalidate();
}

// The entries stay in place and are only marked; FillEntry rewrites each one when its row is next
// needed.
void CAcctListView::InvalidateTexts()
{
    for (RowTexts& entry : m_texts)
        entry.Valid = false;
}

// A click on the current sort column reverses the direction, while a new column starts ascending.
// Three clicks on one new column thus give ascending, descending, ascending.
void CAcctListView::SortByColumn(int column)
{
    if (column == SortColumn)
        Ascending = !Ascending;
    else
        Ascending = true;
    SortColumn = column;
    Header.SetSortCol(column);
    Header.SetSortUp(Ascending);
    SortRows(SortColumn, Ascending);
}

// Sorts the shown rows only; the filtered rows keep their order. A column without a sort key
// leaves the order as it is, but the index and texts are renewed all the same, since callers also
// come here after replacing the rows.
void CAcctListView::SortRows(int column, bool ascending)
{
    if (acctlist::HasSortKey(column) && m_shown.size() > 1) {
        CWaitCursor wait;
        acctlist::SortAccounts(m_shown, column, ascending);
    }
    IndexShownRows();
    // The text entries are found by row number, so after a sort they would belong to other
    // accounts.
    InvalidateTexts();
    m_backgroundPainted = false;
    if (GetSafeHwnd() != nullptr) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

// Does no range check: callers must pass a row below ShownCount().
void CAcctListView::FillEntry(int row)
{
    RowTexts& entry = m_texts[static_cast<std::size_t>(row)];
    if (entry.Valid)
        return;
    entry.Valid = true;
    acctlist::AcctRowTexts(*m_shown[static_cast<std::size_t>(row)], m_context, entry.Texts);
}

// Returns an empty string for a row or column out of range, which also covers the filler column.
// The reference is good only until the text entries are rebuilt or this row is refreshed.
const CString& CAcctListView::CellText(int row, int column)
{
    if (row < 0 || row >= ShownCount() || column < 0 || column >= acctlist::ColumnCount)
        return m_empty;
    FillEntry(row);
    return m_texts[static_cast<std::size_t>(row)].Texts[static_cast<std::size_t>(column)];
}

void CAcctListView::GetCellText(int row, int column, LPTSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return;
    const CString& text = CellText(row, column);
    // One place is kept for the terminating zero: with a size of 4, "12345" becomes "123".
    const int length = std::min(text.GetLength(), size - 1);
    std::copy(text.GetString(), text.GetString() + length, buffer);
    buffer[length] = 0;
}

int CAcctListView::FindAccountRow(const CString& text, int start) const
{
    const int count = ShownCount();
    if (ShowAccountQuickSearch || count == 0 || text.IsEmpty())
        return -1;
    // A start outside the rows, such as the position after the last one, wraps to the top. With 5
    // rows and a start of 3 the search visits 3, 4, 0, 1, 2.
    if (start < 0 || start >= count)
        start = 0;
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        const CString name(m_shown[static_cast<std::size_t>(row)]->Acct);
        if (name.GetLength() >= text.GetLength() && name.Left(text.GetLength()).CompareNoCase(text) == 0)
            return row;
    }
    return -1;
}

// Works in three steps: find the listed row, change the filtered rows or refresh the texts, then
// repaint. Adding, renaming and deleting leave the shown rows untouched until the flush; a plain
// change to a listed account rewrites its texts in place.
void CAcctListView::OnAcctUpdate(const CAcctMaintRqstMsg& update, CAcctItem* record)
{
    // An action other than these three gives an empty key, which the search below never matches.
    const CString key = update.Action == 'A' || update.Action == 'D' ? CString(update.Acct)
                        : update.Action == 'C'                       ? CString(update.OldAcct)
                                                                     : CString();
    auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const CAcctItem* row) {
        return !key.IsEmpty() && CString(row->Acct) == key;
    });
    // The cache renames its record in place: the row holds it already.
    if (found == m_rows.end() && record != nullptr && update.Action != 'D')
        found = std::find(m_rows.begin(), m_rows.end(), record);
    if (update.Action == 'A' || update.Action == 'C') {
        const bool listed = found != m_rows.end();
        // The filter is asked only about a record that is not listed yet. An unlisted account
        // whose change makes it pass is therefore added just like a new one.
        if (!listed && record != nullptr && Filter.MatchRow(CAcctFilterRow(*record, m_context))) {
            m_rows.push_back(record);
            // A burst of updates rebuilds the shown rows once.
            if (!m_rowsStale && GetSafeHwnd() != nullptr)
                PostMessage(WM_APP + 519);
            m_rowsStale = true;
        }
        // A renamed account sorts and searches by its new name.
        if (update.Action == 'C' && found != m_rows.end() && record != nullptr && CString(record->Acct) != key) {
            if (!m_rowsStale && GetSafeHwnd() != nullptr)
                PostMessage(WM_APP + 519);
            m_rowsStale = true;
        }
        // Once the rows are stale the flush remakes every text, so refreshing a single row would
        // be wasted work.
        if (!m_rowsStale && record != nullptr) {
            const auto at = std::find(m_rows.begin(), m_rows.end(), record);
            if (at != m_rows.end())
                RefreshRowTexts(static_cast<int>(at - m_rows.begin()));
        }
    } else if (update.Action == 'D' && found != m_rows.end()) {
        m_rows.erase(found);
        if (!m_rowsStale && GetSafeHwnd() != nullptr)
            PostMessage(WM_APP + 519);
        m_rowsStale = true;
    }
    if (GetSafeHwnd() == nullptr)
        return;
    Invalidate(FALSE);
    if ((update.UpdateFields & 0x200) != 0 && m_frame != nullptr)
        m_frame->DeferredRedraw = true;
    else
        UpdateWindow();
}

// Clears the mark first, so a second caller finds nothing to do: if the frame's tick comes before
// the posted message, the message returns at once.
void CAcctListView::FlushStaleRows()
{
    if (!m_rowsStale)
        return;
    m_rowsStale = false;
    ApplyQuickSearch();
}

LRESULT CAcctListView::OnStaleRows(WPARAM, LPARAM)
{
    FlushStaleRows();
    return 0;
}

// Maps each account name to its row in the current order, so RefreshRowTexts need not search the
// rows. It must run after every change of that order. If a name occurs twice, the first row is
// kept.
void CAcctListView::IndexShownRows()
{
    m_shownIndex.clear();
    for (std::size_t row = 0; row < m_shown.size(); ++row)
        m_shownIndex.emplace(CString(m_shown[row]->Acct), static_cast<int>(row));
}

// The argument is a position in the filtered rows, not the shown ones; the name index translates
// it. An account hidden by the quick search has no index entry and is skipped. The size test
// guards against an index older than the text entries, as after ClearList.
void CAcctListView::RefreshRowTexts(int rowIndex)
{
    if (rowIndex < 0 || rowIndex >= static_cast<int>(m_rows.size()))
        return;
    const CAcctItem& account = *m_rows[static_cast<std::size_t>(rowIndex)];
    const auto shown = m_shownIndex.find(CString(account.Acct));
    if (shown == m_shownIndex.end() || shown->second >= static_cast<int>(m_texts.size()))
        return;
    RowTexts& entry = m_texts[static_cast<std::size_t>(shown->second)];
    // The texts are written in full just below, so the entry counts as valid even if its row was
    // never drawn.
    entry.Valid = true;
    acctlist::AcctUpdatedRowTexts(account, m_context, entry.Texts);
}

// ---------------------------------------------------- owner-data answers

void CAcctListView::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    *pResult = 0;
    // The control supplies the buffer and its size; GetCellText cuts the text to fit.
    if ((info->item.mask & LVIF_TEXT) != 0)
        GetCellText(info->item.iItem, info->item.iSubItem, info->item.pszText, info->item.cchTextMax);
}

// The control announces the rows it is about to need, last row included. The range is clipped to
// the shown rows because FillEntry does not check it.
void CAcctListView::OnCacheHint(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* hint = reinterpret_cast<NMLVCACHEHINT*>(pNMHDR);
    *pResult = 0;
    for (int row = std::max(0, hint->iFrom); row <= hint->iTo && row < ShownCount(); ++row)
        FillEntry(row);
}

// An owner-data list cannot search its own items, so it asks here. Only searches by string are
// answered; -1 tells the control that nothing was found.
void CAcctListView::OnFindItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* find = reinterpret_cast<NMLVFINDITEM*>(pNMHDR);
    *pResult = -1;
    if ((find->lvfi.flags & LVFI_STRING) == 0 || find->lvfi.psz == nullptr)
        return;
    *pResult = FindAccountRow(CString(find->lvfi.psz), find->iStart);
}

void CAcctListView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* click = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    *pResult = 0;
    // The attributes column and the filler column cannot be sorted by.
    if (click->iSubItem != acctlist::ColAttributes && click->iSubItem != acctlist::FillerColumn
        && click->iSubItem >= 0 && click->iSubItem < acctlist::ColumnCount)
        SortByColumn(click->iSubItem);
}

void CAcctListView::OnHeaderChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* change = reinterpret_cast<NMHEADER*>(pNMHDR);
    *pResult = 0;
    if (change->pitem != nullptr && (change->pitem->mask & HDI_WIDTH) != 0 && change->iItem >= 0
        && change->iItem <= acctlist::FillerColumn) {
        // Widths has one entry more than there are real columns, so the filler column's index is
        // valid here too.
        Widths[static_cast<std::size_t>(change->iItem)] = change->pitem->cxy;
        Invalidate();
    }
}

// ------------------------------------------------------------- the filter

CFilterHeader* CAcctListView::GetFilterHeader() { return Header.GetSafeHwnd() != nullptr ? m_marks.get() : nullptr; }

// Turns the stored header point into a column number, which is also the filter key. The point
// starts at -1, meaning no click yet, and that gives -1, as do the filler column and a point
// outside the columns.
int CAcctListView::GetClickedColumnKey()
{
    if (Header.GetSafeHwnd() == nullptr || m_headerPoint.x < 0)
        return -1;
    const int column = Header.GetItemFromPt(m_headerPoint);
    return column >= 0 && column < acctlist::ColumnCount ? column : -1;
}

CWnd* CAcctListView::GetDialogOwner() { return m_frame != nullptr ? static_cast<CWnd*>(m_frame) : this; }

CString CAcctListView::GetBaseTitle() { return m_global != nullptr ? m_global->CmdLine.m_strPid : CString(); }

void CAcctListView::SetWindowTitle(const CString& title)
{
    if (m_frame != nullptr)
        m_frame->SetWindowTitle(title);
}

// An editor set in ConditionEditor replaces the dialog entirely. Otherwise the dialog gets a
// pointer to the local values object, which is declared first so that it outlives the dialog. The
// dialog is shown through RunDialog, so the request's exclusive setting is respected.
bool CAcctListView::EditCondition(const FilterEditRequest& request, CFilterItem& working)
{
    if (ConditionEditor)
        return ConditionEditor(request, working);
    CProgramFilterValues values(m_global);
    // The filter's lists are the trade monitor dialog's.
    CTmFilterColumnDlg dialog(GetDialogOwner(), &values);
    return EditColumnCondition(dialog, request, working,
                               [&](CDialog& shown) { return RunDialog(shown, request.Exclusive); });
}

// An exclusive dialog is run by the global context; without a context, or when not exclusive, it
// runs as an ordinary modal dialog.
INT_PTR CAcctListView::RunDialog(CDialog& dialog, bool exclusive)
{
    return exclusive && m_global != nullptr ? m_global->DoModalDialog(&dialog, true) : dialog.DoModal();
}

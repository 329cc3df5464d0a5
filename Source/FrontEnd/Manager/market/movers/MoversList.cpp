// The movers lists' shared frame and view: the list request and replies,
// the reused rows, the section's common keys, the commands on the rows.
#include "FrontEnd/Manager/market/movers/MoversList.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/listkit/ListMenus.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

QEL_USE_RESOURCES(ListMenus);
QEL_USE_RESOURCES(Movers);

namespace {

// Pairs an ini key with the filter flag it stores. Loading and saving both run over the one table,
// so a new exchange flag added here is read and written under the same key.
struct FlagKey {
    LPCTSTR key;
    bool movers::CFilter::*field;
};
const FlagKey Exchanges[] = {
    {_T("IncludeNasdaq"), &movers::CFilter::IncludeNasdaq},
    {_T("IncludeNYSE"), &movers::CFilter::IncludeNYSE},
    {_T("IncludeNYSEAmerican"), &movers::CFilter::IncludeNYSEAmerican},
    {_T("IncludeNYSEArca"), &movers::CFilter::IncludeNYSEArca},
    {_T("IncludeExchAll"), &movers::CFilter::IncludeExchAll},
};

int Int(const CString& section, LPCTSTR key, int fallback, const CString& ini)
{
    return static_cast<int>(GetPrivateProfileInt(section, key, fallback, ini));
}

// Parses the text as an unsigned 32-bit number, so that bounds up to 4294967295 keep their value
// where Int would cast them to a signed int. A missing key reads as empty text, which ParseCount
// refuses, and so gives the fallback.
std::uint32_t Unsigned(const CString& section, LPCTSTR key, std::uint32_t fallback, const CString& ini)
{
    std::uint32_t value = 0;
    return movers::ParseCount(GetPrivateProfileString(section, key, _T(""), ini), value) ? value : fallback;
}

} // namespace

namespace movers {

// Tests price, then volume, then exchange. Only a value outside its bounds fails: with prices 5 to
// 20, a last of 20.0 passes and 20.01 does not. IncludeExchAll skips the exchange test, so an
// exchange other than Q, N, A or P passes with that flag alone.
bool PassesFilter(const CFilter& filter, double last, std::uint32_t volume, const CString& exchange)
{
    if (last < static_cast<double>(filter.MinPrice) || last > static_cast<double>(filter.MaxPrice))
        return false;
    if (volume < filter.MinVolume || volume > filter.MaxVolume)
        return false;
    if (filter.IncludeExchAll)
        return true;
    return (exchange == _T("Q") && filter.IncludeNasdaq) || (exchange == _T("N") && filter.IncludeNYSE)
           || (exchange == _T("A") && filter.IncludeNYSEAmerican) || (exchange == _T("P") && filter.IncludeNYSEArca);
}

// Codes 0 to 125 are single bits spread over four 32-bit words. Code 70 gives word 70 / 32 = 2 and
// bit 70 % 32 = 6, so QuoteEntitlement2 is tested with 0x40. Codes 126 and 127 pass without a
// lookup, and other codes fail before they could index past the array.
bool FeedEntitled(const CStationCfg& station, int code)
{
    if (code == 127 || code == 126)
        return true;
    if (code < 0 || code > 125)
        return false;
    const unsigned words[4] = {station.QuoteEntitlement0, station.QuoteEntitlement1, station.QuoteEntitlement2,
                               station.QuoteEntitlement3};
    return (words[code / 32] & (1u << (code % 32))) != 0;
}

bool ShowsItem(const CFilter& filter, const CStationCfg& station, const CRnfItem& item)
{
    return PassesFilter(filter, item.Last, static_cast<std::uint32_t>(item.Vol), CString(item.Primary))
           && FeedEntitled(station, item.Code);
}

CString BoundText(double value)
{
    // A whole bound (every volume) in full; a price as the shortest text
    // that reads back as the same float, so that 2.3 stays "2.3".
    char buffer[64] = {};
    // 5.0 becomes "5", and 4294967295 is written digit for digit, which a float could not hold.
    // The 1e15 limit keeps the cast within the range of long long. to_chars writes no terminator,
    // so one byte of the buffer is held back for the zero set below.
    const auto result = std::trunc(value) == value && std::fabs(value) < 1e15
                            ? std::to_chars(buffer, buffer + sizeof buffer - 1, static_cast<long long>(value))
                            : std::to_chars(buffer, buffer + sizeof buffer - 1, static_cast<float>(value));
    *result.ptr = 0;
    return CString(buffer);
}

// The trimmed text must be a number from end to end: " 2.5 " gives 2.5, while "2.5x" and an empty
// text give the fallback. from_chars ignores the locale, so the decimal sign is a point, as
// BoundText writes it.
float ParseBound(const CString& text, float fallback)
{
    CString trimmed = text;
    trimmed.Trim();
    const CStringA narrow(trimmed);
    double value = 0;
    const char* end = narrow.GetString() + narrow.GetLength();
    const auto [ptr, error] = std::from_chars(narrow.GetString(), end, value);
    if (narrow.IsEmpty() || error != std::errc() || ptr != end)
        return fallback;
    return static_cast<float>(value);
}

// Use the value only when this returns true: "12x" stores 12 and still returns false, because
// characters are left over. A minus sign or a number above 4294967295 is refused and leaves the
// value as it was.
bool ParseCount(const CString& text, std::uint32_t& value)
{
    CString trimmed = text;
    trimmed.Trim();
    const CStringA narrow(trimmed);
    const char* end = narrow.GetString() + narrow.GetLength();
    const auto [ptr, error] = std::from_chars(narrow.GetString(), end, value);
    return !narrow.IsEmpty() && error == std::errc() && ptr == end;
}

// A local setting of 0 to 4 means 2 to 6 decimals; another value falls back to the global
// precision, and the result is capped at 6. So 3 gives 5, and -1 with a global precision of 8
// gives 6.
int DisplayDecimals(int localPrec, int globalPrecision)
{
    return std::min(localPrec >= 0 && localPrec <= 4 ? localPrec + 2 : globalPrecision, 6);
}

} // namespace movers

// ------------------------------------------------------------- CMoversRow

void CMoversRow::SetCell(int column, const CString& text)
{
    // Column 0 is the symbol, which has its own field, so the text of column n lies in Cells[n -
    // 1] and column 0 is refused here.
    if (column < 1 || column > movers::CellCount)
        return;
    wchar_t* cell = Cells[column - 1];
    // Longer text is cut to CellLength characters. The terminator is written after them, so a cell
    // needs room for CellLength + 1.
    const int length = std::min(text.GetLength(), movers::CellLength);
    std::wmemcpy(cell, text.GetString(), static_cast<std::size_t>(length));
    cell[length] = 0;
}

const wchar_t* CMoversRow::Cell(int column) const
{
    return column >= 1 && column <= movers::CellCount ? Cells[column - 1] : L"";
}

// ----------------------------------------------------------- CMoversFrame

IMPLEMENT_DYNAMIC(CMoversFrame, CSwListFrame)

BEGIN_MESSAGE_MAP(CMoversFrame, CSwListFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CMoversFrame::CMoversFrame(int kind, UINT menuId, LPCTSTR sectionPrefix)
    : CSwListFrame(kind, menuId, sectionPrefix), MenuId(menuId)
{
    TickMask = movers::TickMask;
}

CMoversFrame::~CMoversFrame() { TickMask = 0; }

BOOL CMoversFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    ReadListPlace(cs, FirstOfKind);
    return CBaseFrame::PreCreateWindow(cs);
}

int CMoversFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // This names CBaseFrame and not the direct base CSwListFrame, so a creation step added to an
    // OnCreate of CSwListFrame would not run for these windows.
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    return CreatePlacedListFrame(lpCreateStruct);
}

CWnd* CMoversFrame::ListView() const { return View; }

void CMoversFrame::SetWindowTitle(const CString& title) { SetTitleAfterPid(title); }

void CMoversFrame::RegisterForUpdates() { SubscribeFirstTime(); }

void CMoversFrame::RefreshData()
{
    // Forced, so that the list is requested again even though its code has not changed.
    if (View != nullptr)
        View->ChangeList(true);
    RegisterAlerts();
}

// With keep set, the code becomes this window's list and its replies are accepted from then on.
// Without it, ListCode is emptied and the code only names the list being left. A change of list
// takes one call of each kind, the leaving one first; see ChangeList.
void CMoversFrame::RequestList(const CString& code, bool keep)
{
    if (keep)
        ListCode = code;
    else
        ListCode.Empty();
    CGlobal* global = CGlobal::Instance();
    // An empty code sends nothing, as when a window chooses its first list and has none to leave.
    if (!code.IsEmpty() && global != nullptr)
        SendListRequest(*global, code, keep);
    // The rows are numbered by their places again.
    if (View != nullptr && View->GetSafeHwnd() != nullptr)
        for (int position = 0; position < View->RowCount(); ++position)
            if (CMoversRow* row = View->MoverAt(position))
                row->Index = position;
}

void CMoversFrame::SendListRequest(CGlobal& global, const CString& code, bool keep)
{
    CRnfRqstMsg request;
    request.Sym = CStringA(code);
    // The frame id marks the request as this window's, and the same id is used below to remove the
    // destination, so the two have to agree.
    request.SourceThreadId = GetFrameId();
    global.Services.SendRnfRequest(&request, this);
    // The list this window leaves: its late reply and its pushes no longer
    // come here.
    if (!keep && global.RegTable)
        global.RegTable->RemoveDest(code, MsgTypes::RnfRqstMsg, GetFrameId());
}

void CMoversFrame::OnListMessage(CBaseMsg* msg)
{
    if (msg == nullptr || View == nullptr)
        return;
    // A message that already is a CRnfRplyMsg is used in place. Another one is wrapped and decoded
    // first, and the decoded copy lives until this method returns, which is long enough because
    // FillFromReply copies the texts into the rows.
    const CRnfRplyMsg* reply = dynamic_cast<CRnfRplyMsg*>(msg);
    std::unique_ptr<CRnfRplyMsg> decoded;
    if (reply == nullptr) {
        decoded = std::make_unique<CRnfRplyMsg>(msg);
        if (!decoded->QelDecode())
            return;
        reply = decoded.get();
    }
    // Drops a late reply for a list the window has left. A reply that names no list is taken as
    // one for the current list.
    if (!reply->Sym.IsEmpty() && CString(reply->Sym) != ListCode)
        return;
    View->FillFromReply(*reply);
}

void CMoversFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr || View == nullptr)
        return;
    // A new station configuration only repaints. The entitlements are tested while rows are
    // filled, so a changed entitlement shows in the rows with the next reply.
    if (msg->MsgType == static_cast<int>(MsgTypes::StationConfigMsg)) {
        View->Invalidate(FALSE);
        View->UpdateWindow();
    } else if (msg->MsgType == static_cast<int>(MsgTypes::RnfRplyMsg)) {
        OnListMessage(msg);
    }
}

void CMoversFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply != nullptr && reply->MsgType == static_cast<int>(MsgTypes::RnfRplyMsg))
        OnListMessage(reply);
}

void CMoversFrame::CloseFrame()
{
    SaveOnClose = false;
    OnClose();
}

void CMoversFrame::WriteSettings(bool)
{
    if (View == nullptr)
        return;
    // First the window's own section, then the template. The second call returns without writing
    // unless this is window number 1 of its kind.
    View->SaveViewSettings(false);
    View->SaveViewSettings(true);
}

void CMoversFrame::WriteClosedSettings()
{
    if (View != nullptr)
        View->SaveViewSettings(false);
}

void CMoversFrame::OnSettingsChanged(void*, LPARAM)
{
    if (View == nullptr)
        return;
    // Passing false reads no ini key; it only works out Decimals again from the global precision.
    // Cells that are already formatted keep their text until a reply fills them anew.
    View->LoadViewSettings(false);
    View->Invalidate(FALSE);
    View->UpdateWindow();
}

void CMoversFrame::OnTick30s()
{
    // Each tick handler answers to its own interval, so at most one of the three requests the list
    // again. An interval other than 30, 60 or 300 turns timed requests off.
    if (View != nullptr && View->RefreshInterval == 30)
        RequestList(ListCode, true);
}

void CMoversFrame::OnTick60s()
{
    if (View != nullptr && View->RefreshInterval == 60)
        RequestList(ListCode, true);
}

void CMoversFrame::OnTick300s()
{
    if (View != nullptr && View->RefreshInterval == 300)
        RequestList(ListCode, true);
}

CString CMoversFrame::GetSymbol() const
{
    const CMoversRow* row = View != nullptr ? View->SingleSelected() : nullptr;
    return row != nullptr ? row->Symbol : CString();
}

BOOL CMoversFrame::PreTranslateMessage(MSG* pMsg)
{
    if (TranslateListKeys(pMsg, m_listCommand))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------ CMoversView

IMPLEMENT_DYNAMIC(CMoversView, CSwListView)

BEGIN_MESSAGE_MAP(CMoversView, CSwListView)
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CMoversView::OnDeleteMoverRow)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CMoversView::OnDblClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CMoversView::OnRowRightClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CMoversView::OnBeginDrag)
    ON_WM_WINDOWPOSCHANGED()
    // The framework's printing of the view; the view draws nothing for it.
    ON_COMMAND(ID_FILE_PRINT, &CMoversView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CMoversView::OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CMoversView::OnFilePrintPreview)
    ON_COMMAND_EX_RANGE(32851, 33200, &CMoversView::OnViewCommand)
    ON_UPDATE_COMMAND_UI_RANGE(32851, 33200, &CMoversView::OnUpdateViewCommand)
END_MESSAGE_MAP()

CMoversView::CMoversView() : CSwListView(movers::DataColumns)
{
    Settings.DoubleClkAct = 0;
    for (int i = 0; i < movers::ListColumns; ++i)
        ColumnOrder[static_cast<std::size_t>(i)] = i;
}

CMoversView::~CMoversView() = default;

CGlobal& CMoversView::Global() const { return *CGlobal::Instance(); }

INT_PTR CMoversView::RunDialog(CDialog& dialog) { return Global().DoModalDialog(&dialog, true); }

BOOL CMoversView::PreCreateWindow(CREATESTRUCT& cs)
{
    SetReportStyle(cs);
    cs.dwExStyle |= WS_EX_CONTROLPARENT;
    return CSwListView::PreCreateWindow(cs);
}

void CMoversView::OnInitialUpdate()
{
    CSwListView::OnInitialUpdate();
    m_frame = dynamic_cast<CMoversFrame*>(GetParentFrame());
    // The frame reaches the view through this pointer and tests it for null, so it is set here and
    // cleared in OnDestroy.
    if (m_frame != nullptr)
        m_frame->View = this;
    PrepareFrame(m_frame);
    SetupList();
    // Loading needs m_frame from above and must come before BuildColumns, which applies
    // ColumnOrder. The blank rows go in last, once the columns exist.
    LoadViewSettings(true);
    BuildColumns();
    ApplyColours();
    AppendBlankRows(movers::BlankRows);
}

void CMoversView::OnDestroy()
{
    // Cleared before the base class tears the view down, so that a message or tick that still
    // reaches the frame stops at its null test.
    if (m_frame != nullptr)
        m_frame->View = nullptr;
    CSwListView::OnDestroy();
}

CBaseFrame* CMoversView::ListFrame() const { return m_frame; }

bool CMoversView::FrameActive() const { return m_frame != nullptr && m_frame->Active; }

void CMoversView::OnDeleteMoverRow(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The list's item data owns the rows. DeleteItem and DeleteAllItems both end here, so code
    // that removes an item must not delete its row as well.
    delete reinterpret_cast<CMoversRow*>(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->lParam);
}

// ---------------------------------------------------------------- the list

CMoversRow* CMoversView::MoverAt(int position) const { return static_cast<CMoversRow*>(RowAt(position)); }

void CMoversView::AppendBlankRows(int count)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    for (int i = 0; i < count; ++i) {
        const int position = list.GetItemCount();
        auto* row = new CMoversRow;
        row->Index = position;
        const int item = list.InsertItem(position, CString());
        if (item < 0) {
            // The failed insert left no item to own this row, so it is freed here. Rows added
            // earlier in the loop stay.
            delete row;
            return;
        }
        list.SetItemData(item, reinterpret_cast<DWORD_PTR>(row));
    }
}

void CMoversView::DeleteAllRows()
{
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().DeleteAllItems();
}

// Without force, an unchanged code updates the title and stops. Otherwise the old list is left and
// the new one requested, between the two hooks for derived views.
void CMoversView::ChangeList(bool force)
{
    if (m_frame == nullptr)
        return;
    CString title, code;
    CurrentList(title, code);
    m_frame->SetWindowTitle(title);
    if (code == m_frame->ListCode && !force)
        return;
    BeforeListRequests();
    // This has to be a copy: RequestList takes its code by reference and empties ListCode when
    // leaving, so passing ListCode itself would blank the code before it is sent.
    const CString previous = m_frame->ListCode;
    // Leaving comes first. When a forced change names the same list, the other order would remove
    // the destination just asked for and empty ListCode.
    m_frame->RequestList(previous, false);
    m_frame->RequestList(code, true);
    AfterListRequests();
}

// Writes the shown items into the rows from the top, reusing what is there, and deletes the rest.
// If the reply holds A, B and C and the filter hides B, A goes to row 0 and C to row 1, and the
// rows from 2 on are removed, blank ones included.
void CMoversView::FillFromReply(const CRnfRplyMsg& reply)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    const CStationCfg& station = Global().StationCfg;
    // Drawing is off while rows change, to avoid a repaint for each one. The loop leaves by break
    // and not by return, so that drawing is turned on again below.
    list.SetRedraw(FALSE);
    const int items = reply.GetRnfItemCount();
    int cursor = 0;
    for (int i = 0; i < items; ++i) {
        const CRnfItem* item = reply.RnfItems.At(i);
        if (item == nullptr || !movers::ShowsItem(Filter, station, *item))
            continue;
        // A row is appended only when the shown items outgrow the list.
        if (cursor >= list.GetItemCount())
            AppendBlankRows(1);
        CMoversRow* row = MoverAt(cursor);
        // Reached when no row could be appended; the rows filled so far are kept.
        if (row == nullptr)
            break;
        // Every text of the row is written anew.
        row->Index = cursor;
        row->Symbol = CString(item->Sym);
        FormatRow(*row, *item);
        ++cursor;
    }
    // Runs from the bottom up, so that a deletion does not shift the positions still to be
    // visited. Each deletion frees its row through OnDeleteMoverRow.
    for (int i = list.GetItemCount() - 1; i >= cursor; --i)
        list.DeleteItem(i);
    list.SetRedraw(TRUE);
    // The filled rows are the first `cursor`: one rectangle, drawn by the
    // next paint (painting never formats).
    FilledRows = cursor;
    CRect first, last;
    if (cursor > 0 && list.GetItemRect(0, &first, LVIR_BOUNDS) && list.GetItemRect(cursor - 1, &last, LVIR_BOUNDS)) {
        first.UnionRect(&first, &last);
        list.InvalidateRect(&first, FALSE);
    }
}

// ----------------------------------------------------------- the settings

void CMoversView::LoadViewSettings(bool fromIni)
{
    // With fromIni false this block is skipped and only Decimals is worked out again.
    if (fromIni && m_frame != nullptr) {
        const CString section = m_frame->SectionName;
        const CString& ini = Global().LastStateIni;
        const CSwSettings defaults;
        // Starts from default settings, so that a value from an earlier load does not survive
        // where the section has no key for it.
        Settings = defaults;
        Settings.DoubleClkAct = 0;
        LoadSkinColours(section, ini);
        Settings.SkinTheme = Int(section, _T("SkinTheme"), 100, ini);
        Settings.GridLines = Int(section, _T("SkinGridLines"), 1, ini) != 0;
        Settings.DoubleClkAct = Int(section, _T("DoubleClkAct"), 0, ini);
        Settings.ColDblClk = Int(section, _T("ColDblClk"), 0, ini) != 0;
        LocalPrec = Int(section, _T("LocalPrec"), 0, ini);
        // A default filter supplies the fallbacks, so a missing or unreadable bound gets its
        // default and not the value in use.
        const movers::CFilter none;
        Filter.MinPrice = movers::ParseBound(GetPrivateProfileString(section, _T("MinPrice"), _T(""), ini), none.MinPrice);
        Filter.MaxPrice = movers::ParseBound(GetPrivateProfileString(section, _T("MaxPrice"), _T(""), ini), none.MaxPrice);
        Filter.MinVolume = Unsigned(section, _T("MinVolume"), none.MinVolume, ini);
        Filter.MaxVolume = Unsigned(section, _T("MaxVolume"), none.MaxVolume, ini);
        for (const FlagKey& f : Exchanges)
            Filter.*f.field = Int(section, f.key, 1, ini) != 0;
        RefreshInterval = Int(section, _T("RefreshInterval"), 60, ini);
        LoadListFont(section, ini);
        // The order: the ids the key names (unknown and repeated ones
        // dropped), then the missing ones in increasing order.
        bool numbers = true;
        const CString text = GetPrivateProfileString(section, _T("Columns"), _T(""), ini);
        std::vector<int> kept;
        for (int id : qel::profile::ParseList(text, movers::ListColumns, &numbers))
            if (numbers && id >= 0 && id < movers::DataColumns)
                kept.push_back(id);
        // With four data columns, the ids 2, 9, 0 would keep 2 and 0, and the repair would give 2,
        // 0, 1, 3. When ParseList clears the numbers flag no id is kept, and the columns come out
        // in their natural order.
        const std::vector<int> order = qel::profile::RepairColumnOrder(kept, movers::DataColumns);
        for (int i = 0; i < movers::DataColumns; ++i)
            ColumnOrder[static_cast<std::size_t>(i)] = i < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(i)] : i;
        // The filler column is not stored; it is put back in the last place at each load.
        ColumnOrder[movers::FillerColumn] = movers::FillerColumn;
        LoadOwnSettings(section, ini);
        // SaveViewSettings makes the same test before it writes the frame keys, so the two
        // conditions have to change together.
        if (section.Find(_T("-0")) < 0)
            ReadFrameKeys(*m_frame, section, ini, OeDlgPos);
    }
    Decimals = movers::DisplayDecimals(LocalPrec, Global().Settings.Precision);
}

void CMoversView::ReadColumnWidths()
{
    // ColumnsReady is false while BuildColumns works, so a half-built list cannot overwrite the
    // remembered order and widths.
    if (GetSafeHwnd() == nullptr || !ColumnsReady)
        return;
    CListCtrl& list = GetListCtrl();
    std::array<int, movers::ListColumns> order{};
    if (list.GetColumnOrderArray(order.data(), movers::ListColumns))
        ColumnOrder = order;
    for (int column = 0; column < movers::DataColumns; ++column)
        OnColumnWidth(column, list.GetColumnWidth(column));
}

void CMoversView::SaveViewSettings(bool asTemplate)
{
    if (m_frame == nullptr)
        return;
    CString section = m_frame->SectionName;
    if (asTemplate) {
        // Only the first window of the kind writes the template section, so that several open
        // windows do not overwrite each other's values there.
        if (section != m_frame->NumberedSection(1))
            return;
        section = m_frame->TemplateSection();
    }
    const CString& ini = Global().LastStateIni;
    // The section's writes run from here down to Commit, so a new key belongs before that call.
    qel::CProfileBatch batch;
    if (section.Find(_T("-0")) < 0)
        WriteFrameKeys(*m_frame, section, ini, OeDlgPos);
    WriteFrameBars(*m_frame, section, ini);
    WriteSectionInt(section, _T("ColumnsConverted"), 1, ini);
    WriteSectionInt(section, _T("LocalPrec"), LocalPrec, ini);
    WriteSectionInt(section, _T("DoubleClkAct"), Settings.DoubleClkAct, ini);
    WriteSectionInt(section, _T("ColDblClk"), Settings.ColDblClk ? 1 : 0, ini);
    WriteSectionInt(section, _T("SkinTheme"), Settings.SkinTheme, ini);
    SaveSkinColours(section, ini);
    WriteSectionInt(section, _T("SkinGridLines"), Settings.GridLines ? 1 : 0, ini);
    WritePrivateProfileString(section, _T("MinPrice"), movers::BoundText(Filter.MinPrice), ini);
    WritePrivateProfileString(section, _T("MaxPrice"), movers::BoundText(Filter.MaxPrice), ini);
    // A 32-bit count fits a double exactly, so BoundText writes it in full and ParseCount reads
    // the same number back.
    WritePrivateProfileString(section, _T("MinVolume"), movers::BoundText(Filter.MinVolume), ini);
    WritePrivateProfileString(section, _T("MaxVolume"), movers::BoundText(Filter.MaxVolume), ini);
    for (const FlagKey& f : Exchanges)
        WriteSectionInt(section, f.key, Filter.*f.field ? 1 : 0, ini);
    WriteSectionInt(section, _T("RefreshInterval"), RefreshInterval, ini);
    // The place is left out while the frame is minimized or maximized, since its rectangle is then
    // not the one to restore.
    if (m_frame->GetSafeHwnd() != nullptr && !m_frame->IsIconic() && !m_frame->IsZoomed())
        m_frame->SaveWindowPos();
    SaveListFont(section, ini);
    // Takes over the order and widths the user set in the list; it must run before the two lists
    // below are built from them.
    ReadColumnWidths();
    std::vector<int> ids, widths;
    // The filler's id fails this test and is not written. If the filler stands further left, the
    // data column in the very last position is not visited; loading appends missing ids at the
    // end, which puts that column back there.
    for (int position = 0; position < movers::DataColumns; ++position)
        if (const int id = ColumnOrder[static_cast<std::size_t>(position)]; id >= 0 && id < movers::DataColumns)
            ids.push_back(id);
    qel::profile::WriteList(section, _T("Columns"), ini, ids);
    for (int column = 0; column < movers::DataColumns; ++column)
        widths.push_back(GetSafeHwnd() != nullptr ? GetListCtrl().GetColumnWidth(column) : StoredWidth(column));
    qel::profile::WriteList(section, _T("ColWidths"), ini, widths);
    SaveOwnSettings(section, ini);
    batch.Commit();
}

void CMoversView::BuildColumns()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    // Stays false until the columns and their order are complete; see ReadColumnWidths.
    ColumnsReady = false;
    // Deletes the first column until there is none left to delete.
    while (list.DeleteColumn(0)) {
    }
    for (int column = 0; column < movers::DataColumns; ++column) {
        const CString title = ColumnTitleOf(column);
        // A negative width means that none is stored, and the default is then worked out from the
        // title. A stored 0 is kept as it is.
        const int stored = StoredWidth(column);
        list.InsertColumn(column, title, column == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT,
                          stored >= 0 ? stored : DefaultColumnWidth(list, title, movers::DefaultWidth), column);
    }
    list.InsertColumn(movers::FillerColumn, CString(), LVCFMT_LEFT, 70, movers::FillerColumn);
    std::array<int, movers::ListColumns> order = ColumnOrder;
    order[movers::FillerColumn] = movers::FillerColumn;
    // Set after the filler is inserted, because the array has to name each column the list holds.
    list.SetColumnOrderArray(movers::ListColumns, order.data());
    ColumnsReady = true;
    if (Header.GetSafeHwnd() != nullptr) {
        Header.ResizeLastColumn();
        Header.SetOwnerDrawn(true);
    }
}

// ------------------------------------------------------------------ cells

CString CMoversView::GetCellText(const CSwRow* row, int column) const
{
    const auto* mover = static_cast<const CMoversRow*>(row);
    // A blank row has no symbol and gives empty text in every column.
    if (mover == nullptr || mover->Symbol.IsEmpty() || column < 0 || column >= movers::DataColumns)
        return CString();
    return column == 0 ? mover->Symbol : CString(mover->Cell(column));
}

COLORREF CMoversView::GetCellColors(const CSwRow* row, int column, COLORREF&) const
{
    return row != nullptr ? TextColourOf(*static_cast<const CMoversRow*>(row), column) : Settings.TextColor;
}

COLORREF CMoversView::TextColourOf(const CMoversRow&, int column) const
{
    return column == 0 ? qel::swlist::IndicationColour(Settings) : Settings.TextColor;
}

// --------------------------------------------------------------- commands

CMoversRow* CMoversView::SingleSelected() const
{
    return static_cast<CMoversRow*>(GetSingleSelectedRow());
}

// Walks the selection from the top, so the symbols come in the order of the rows. Selected blank
// rows are left out, and the result can be empty although something is selected.
std::vector<CString> CMoversView::SelectedSymbols() const
{
    std::vector<CString> symbols;
    if (GetSafeHwnd() == nullptr)
        return symbols;
    const CListCtrl& list = GetListCtrl();
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED))
        if (const CMoversRow* row = MoverAt(item); row != nullptr && !row->Symbol.IsEmpty())
            symbols.push_back(row->Symbol);
    return symbols;
}

void CMoversView::SetMoverLinkSymbol()
{
    const CMoversRow* row = SingleSelected();
    // A link group below 1 means the window is not linked, and nothing is broadcast.
    if (m_frame == nullptr || m_frame->LinkGroup < 1 || row == nullptr || row->Symbol.IsEmpty())
        return;
    Global().Services.BroadcastLinkSymbol(row->Symbol, row->Symbol, m_frame->LinkGroup, nullptr, m_frame);
}

void CMoversView::SwitchMoverToFocus()
{
    const CMoversRow* row = SingleSelected();
    Global().Services.SendSymbolToFocusWindows(nullptr, m_frame, row != nullptr ? row->Symbol : CString());
}

CString CMoversView::MoversDragText() const
{
    const std::vector<CString> symbols = SelectedSymbols();
    // Empty text tells OnBeginDrag not to start a drag.
    if (symbols.empty())
        return CString();
    CDragAndDropInfo info;
    for (const CString& symbol : symbols)
        info.m_SymList.AddTail(symbol);
    return info.IncodeFixString();
}

// Returns true only when the order entry was opened. It returns false when the command line option
// is off or when the selection holds no row with a symbol.
bool CMoversView::OpenListOrderEntry(const CString& side, bool atRow)
{
    CGlobal& g = Global();
    CListCtrl& list = GetListCtrl();
    if (!g.CmdLine.ListOe || list.GetSelectedCount() == 0)
        return false;
    CStringList symbols;
    for (const CString& symbol : SelectedSymbols())
        symbols.AddTail(symbol);
    if (symbols.IsEmpty())
        return false;
    const int first = list.GetNextItem(-1, LVNI_SELECTED);
    CRect view, item;
    GetWindowRect(&view);
    list.GetItemRect(first, &item, LVIR_BOUNDS);
    // GetItemRect answers in the list's client coordinates; they are made screen coordinates to
    // match the view's rectangle.
    ClientToScreen(&item);
    // The first selected row is the anchor: its top left corner with atRow, otherwise the view's
    // left edge at the row's bottom. Negative values become 0. A row at left -200, top 140, bottom
    // 160 in a view at left -200 gives (0, 140) or (0, 160).
    const POINT at = atRow ? POINT{std::max(0, static_cast<int>(item.left)), std::max(0, static_cast<int>(item.top))}
                           : POINT{std::max(0, static_cast<int>(view.left)), std::max(0, static_cast<int>(item.bottom))};
    g.OpenListOrderEntry(side, &symbols, &at);
    return true;
}

CString CMoversView::DoubleClickSide(int) const
{
    // The setting is compared as displayed text, so it has to come from the same string resource.
    // The two results are the sides that commands 32901 and 32903 use.
    return Global().Settings.FlatPrice == LoadResString(2821) ? LoadResString(2709) : LoadResString(2711);
}

void CMoversView::DoubleClick(int item, int column)
{
    CGlobal& g = Global();
    // The symbol comes from the selection, not from the clicked item; the item is used in case 8
    // alone.
    const CMoversRow* row = SingleSelected();
    const CString symbol = row != nullptr ? row->Symbol : CString();
    const bool single = !symbol.IsEmpty();
    // Cases 1 and 2 do their own checks, and 3 to 7 need a symbol. Case 8 tests the item, because
    // a double click below the rows reports -1. The default setting, 0, does nothing.
    switch (Settings.DoubleClkAct) {
    case 1: SetMoverLinkSymbol(); break;
    case 2: SwitchMoverToFocus(); break;
    case 3:
        if (single)
            g.OpenLevelTwo(false, symbol, CString());
        break;
    case 4:
        if (single)
            g.OpenMiniOrderEntry(symbol, CString());
        break;
    case 5:
        if (single)
            g.LaunchChart(symbol);
        break;
    case 6:
        if (single && m_frame != nullptr)
            g.OpenChart(m_frame->LinkGroup, symbol);
        break;
    case 7:
        if (single)
            g.OpenIndexWindow(symbol);
        break;
    case 8:
        if (item >= 0 && item < RowCount())
            OpenOrderWindow(DoubleClickSide(column));
        break;
    default: break;
    }
}

void CMoversView::OnDblClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    DoubleClick(info->iItem, info->iSubItem);
}

void CMoversView::OnRowRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPoint screen;
    ::GetCursorPos(&screen);
    CMenu menu;
    if (!menu.LoadMenu(ListMenusId))
        return;
    // The frame is the menu's owner, so the chosen command starts there and is routed to the
    // active view, where OnViewCommand takes it.
    if (CMenu* popup = FindNamedPopup(menu, RowMenuName()); popup != nullptr && m_frame != nullptr)
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, m_frame);
}

void CMoversView::OnHeaderClick(CPoint screen)
{
    if (m_frame != nullptr)
        ShowWindowMenu(m_frame->MenuId, screen, m_frame, TPM_RIGHTBUTTON);
}

void CMoversView::OnWindowPosChanged(WINDOWPOS* pos)
{
    CSwListView::OnWindowPosChanged(pos);
    // Posted and not called, so that the last column is fitted after the change of position has
    // been dealt with.
    if (pos != nullptr && (pos->flags & SWP_FRAMECHANGED) != 0 && RowCount() > 0)
        PostMessage(FitLastColumnMessage, 0, 0);
}

void CMoversView::OnBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const CString text = MoversDragText();
    if (!text.IsEmpty())
        DragUnicodeText(text);
}

// Returns true for an id in either hot key range, even when nothing is done, so that OnCommand
// stops there. False means the id is no hot key and goes on to the base class.
bool CMoversView::OnHotKeyCommand(int id)
{
    CHotKeyTable* table = CHotKeyTable::Instance();
    if (table == nullptr)
        return false;
    int key = 0;
    // A hot key has two ids, the second being the first plus SecondaryOffset. Taking the offset
    // off makes both find the same table row.
    if (table->InPrimaryRange(id))
        key = id;
    else if (table->InSecondaryRange(id))
        key = id - CHotKeyTable::SecondaryOffset;
    else
        return false;
    LastHotKeyId = static_cast<std::uint16_t>(key);
    const CHotKeyRow* row = table->GetRowById(key);
    // An order hot key (or none) does nothing in these windows.
    if (row == nullptr || row->Kind != CHotKeyRow::SpecialKind)
        return true;
    // The actions listed here work on the selected rows; others are passed on together with this
    // window's frame.
    switch (row->Action) {
    case 13: OpenOrderWindow(LoadResString(2709)); break;
    case 14: OpenOrderWindow(LoadResString(2710)); break;
    case 15: OpenOrderWindow(LoadResString(2711)); break;
    case 27: SetMoverLinkSymbol(); break;
    case 30: SwitchMoverToFocus(); break;
    case 66: CancelSelectedSymbols(); break;
    default: Global().ExecuteFrameCommand(row->Action, m_frame); break;
    }
    return true;
}

// Cancels the open orders of the selected symbols, one symbol at a time. The question defaults to
// its second button, No, so pressing Enter by reflex cancels nothing.
void CMoversView::CancelSelectedSymbols()
{
    CGlobal& g = Global();
    CString text, caption;
    text.Format(LoadResString(6003), _T(" "));
    caption.Format(LoadResString(2937), _T(" "));
    // Asked unless the trader turned the confirmation off (it is on by
    // default).
    if (g.Settings.MultiCxlConfirm
        && ShowAppMessageBox(this, text, caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    for (const CString& symbol : SelectedSymbols()) {
        CString line;
        line.Format(_T("Cancel all open orders of %s (movers list hot key)"), symbol.GetString());
        // Logged before the cancel call, so that the entry exists whatever the call does.
        g.WriteActivityLog(line);
        g.Cache.CancelOrdersBySide(symbol, ';', CString(), 'E', nullptr, nullptr, CString());
    }
}

BOOL CMoversView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (RouteHeaderMouse(wParam, lParam))
        return TRUE;
    // Menu and accelerator commands have an lParam of 0. A control's notification carries its
    // window handle there and must not be taken for a hot key with the same id.
    if (lParam == 0 && OnHotKeyCommand(LOWORD(wParam)))
        return TRUE;
    return CSwListView::OnCommand(wParam, lParam);
}

bool CMoversView::OrderCommandEnabled(UINT) const
{
    // List order entry takes several symbols, so a selection of any size will do. Without it, a
    // single selected row with a symbol is needed.
    if (Global().CmdLine.ListOe)
        return GetListCtrl().GetSelectedCount() > 0;
    const CMoversRow* row = SingleSelected();
    return row != nullptr && !row->Symbol.IsEmpty();
}

BOOL CMoversView::OnViewCommand(UINT id)
{
    switch (id) {
    case 32901: OpenOrderWindow(LoadResString(2709)); return TRUE;
    case 32902: OpenOrderWindow(LoadResString(2710)); return TRUE;
    case 32903: OpenOrderWindow(LoadResString(2711)); return TRUE;
    case 32913: SetMoverLinkSymbol(); return TRUE;
    case 32851: SwitchMoverToFocus(); return TRUE;
    case movers::SettingsCommand: OnSettings(); return TRUE;
    // FALSE tells the framework that the command was not handled here, so that its routing goes on
    // to the next target.
    default: return OnListCommand(id) ? TRUE : FALSE;
    }
}

void CMoversView::OnUpdateViewCommand(CCmdUI* pCmdUI)
{
    const UINT id = pCmdUI->m_nID;
    switch (id) {
    case 32913: pCmdUI->Enable(GetListCtrl().GetSelectedCount() > 0); break;
    case 32901:
    case 32902:
    case 32903:
    case 33169: pCmdUI->Enable(OrderCommandEnabled(id)); break;
    case 32851:
    case movers::SettingsCommand: pCmdUI->Enable(TRUE); break;
    case 33019:
    case 33020: pCmdUI->Enable(TRUE); break;
    // The handler covers the whole range 32851 to 33200. Without this call the framework would
    // take the remaining ids as updated here and not ask their own handlers.
    default: pCmdUI->ContinueRouting(); break;
    }
}

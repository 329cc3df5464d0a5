// The top ten view's list and quote data: the 20 rows, the list choice,
// quote replies and pushed quotes formatted into the rows, exchange and
// custom alerts, the highlight countdowns, the refresh of the dirty rows
// and the commands on the rows.
#include "FrontEnd/Manager/market/topten/TopTenView.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/trading/listkit/SwListTexts.h"
#include "FrontEnd/Manager/market/topten/TopTenDialogs.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

QEL_USE_RESOURCES(ListMenus);

using namespace qel::swlist;

namespace {
constexpr UINT RowMenuResource = 1140;
// Submenus are counted from 0, so this is the tenth popup of the menu resource.
constexpr int RowMenuPosition = 9;
} // namespace

IMPLEMENT_DYNCREATE(CTopTenView, CSwListView)

BEGIN_MESSAGE_MAP(CTopTenView, CSwListView)
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(NM_CLICK, &CTopTenView::OnClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CTopTenView::OnDblClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CTopTenView::OnRowRightClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CTopTenView::OnBeginDrag)
    // The framework's printing of the view; the view draws nothing for it.
    ON_COMMAND(ID_FILE_PRINT, &CTopTenView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CTopTenView::OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CTopTenView::OnFilePrintPreview)
    ON_COMMAND_EX_RANGE(32851, 33018, &CTopTenView::OnViewCommand)
    ON_UPDATE_COMMAND_UI_RANGE(32851, 33018, &CTopTenView::OnUpdateViewCommand)
END_MESSAGE_MAP()

CTopTenView::CTopTenView() : CSwListView(topten::DataColumns)
{
    Settings.DoubleClkAct = 0;
    // In the order -1 marks an unused slot, and as a width it means that none has been set yet.
    ColumnOrder.fill(-1);
    ColumnWidths.fill(-1);
    RowsBySymbol.reserve(64);
}

CTopTenView::~CTopTenView() = default;

// The instance is dereferenced without a null test, so the view may be used only while the CGlobal
// object exists.
CGlobal& CTopTenView::Global() const { return *CGlobal::Instance(); }

BOOL CTopTenView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Set before the base call, because the list control is created with the style found in cs.
    SetReportStyle(cs);
    return CSwListView::PreCreateWindow(cs);
}

// The order of the steps matters: the settings need the frame's section name, the columns need the
// loaded order and widths, and the rows go in once the columns exist. The 20 rows are created here
// once; later code resets and swaps them but adds none.
void CTopTenView::OnInitialUpdate()
{
    CSwListView::OnInitialUpdate();
    // Null if the parent is another kind of frame; LoadViewSettings then reads no keys and
    // computes just the decimals.
    m_frame = dynamic_cast<CTopTenFrame*>(GetParentFrame());
    if (m_frame != nullptr)
        m_frame->View = this;
    PrepareFrame(m_frame);
    CreateDrawingResources();
    LoadViewSettings(true);
    BuildColumns();
    ApplyColours();
    CListCtrl& list = GetListCtrl();
    for (int position = 0; position < topten::RowCount; ++position) {
        auto* row = new CSwRow;
        row->ListIndex = position;
        const int item = list.InsertItem(position, CString());
        // The item data carries the pointer to the heap row. RowsBySymbol later points to the same
        // object and does not own it.
        list.SetItemData(item, reinterpret_cast<DWORD_PTR>(row));
    }
}

void CTopTenView::OnDestroy()
{
    // Cleared first, so that frame hooks arriving during the teardown see no view. The map goes
    // next, since its pointers must not outlive the rows.
    if (m_frame != nullptr)
        m_frame->View = nullptr;
    RowsBySymbol.clear();
    CSwListView::OnDestroy();
}

CBaseFrame* CTopTenView::ListFrame() const { return m_frame; }

void CTopTenView::NameLevelOneOpener(CLevelOneOpening& opening) const
{
    opening.TopTenToken = m_frame != nullptr ? m_frame->GetFrameId() : 0;
}

bool CTopTenView::FrameActive() const { return m_frame != nullptr && m_frame->Active; }

void CTopTenView::OnColumnWidth(int column, int width)
{
    // ListColumns includes the filler, so the width of column 31 is kept here too, although
    // SaveViewSettings writes the first 31 widths only.
    if (column >= 0 && column < topten::ListColumns)
        ColumnWidths[static_cast<std::size_t>(column)] = width;
}

INT_PTR CTopTenView::RunDialog(CDialog& dialog)
{
    return Global().DoModalDialog(&dialog, true);
}

// ---------------------------------------------------------------- the list

void CTopTenView::SelectList(bool force)
{
    if (m_frame == nullptr)
        return;
    const CString code = topten::ListCode(SearchType, MarketSearch);
    // Set before the test below, so the title is right even when the list itself has not changed.
    m_frame->SetWindowTitle(topten::ListTitle(SearchType, MarketSearch));
    if (code == m_frame->ListCode && !force)
        return;
    // The old list has to go first, because subscribing overwrites ListCode, which names it. Going
    // from ">ACT" to ">PCUBR" releases ">ACT" on "-QUOTES-" and then subscribes ">PCUBR" on
    // "-QUOTES.BR-".
    m_frame->RequestList(m_frame->ListCode, false);
    m_frame->RequestList(code, true);
}

void CTopTenView::OnSelectListCommand()
{
    CSelectTopTenDlg dialog(this);
    dialog.Type = SearchType;
    dialog.Market = MarketSearch;
    // Cancel keeps both the choice and the subscription. After OK with the same list, SelectList
    // finds the code unchanged and sends nothing.
    if (RunDialog(dialog) != IDOK)
        return;
    SearchType = dialog.Type;
    MarketSearch = dialog.Market;
    SelectList(false);
}

void CTopTenView::ResetRow(int position)
{
    if (CSwRow* row = RowAt(position)) {
        row->Reset();
        // Written again after Reset, since later updates use ListIndex to find the line on the
        // screen to repaint.
        row->ListIndex = position;
        // The screen stops showing what the row held.
        MarkDirty(position);
    }
}

void CTopTenView::ResetRows()
{
    for (int position = 0; position < RowCount(); ++position)
        ResetRow(position);
    RowsBySymbol.clear();
    // ResetRow has just marked the rows dirty, but the whole window is painted right below, so the
    // timer has nothing left to do for them.
    DirtyRows.clear();
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

// Exchanges the row objects between two lines instead of copying their contents. Pointers in
// RowsBySymbol therefore stay valid; just ListIndex has to follow, and both lines need a repaint.
void CTopTenView::SwapRows(int first, int second)
{
    CListCtrl& list = GetListCtrl();
    if (first == second || first < 0 || second < 0 || first >= list.GetItemCount() || second >= list.GetItemCount())
        return;
    CSwRow* a = RowAt(first);
    CSwRow* b = RowAt(second);
    list.SetItemData(first, reinterpret_cast<DWORD_PTR>(b));
    list.SetItemData(second, reinterpret_cast<DWORD_PTR>(a));
    if (a != nullptr)
        a->ListIndex = second;
    if (b != nullptr)
        b->ListIndex = first;
    MarkDirty(first);
    MarkDirty(second);
}

void CTopTenView::MapSymbol(const CString& symbol, int position)
{
    if (CSwRow* row = RowAt(position))
        RowsBySymbol[symbol] = row;
}

CSwRow* CTopTenView::RowOf(const CString& symbol) const
{
    const auto found = RowsBySymbol.find(symbol);
    return found != RowsBySymbol.end() ? found->second : nullptr;
}

// ------------------------------------------------------------- quote data

void CTopTenView::LinkIndicators(CSwRow& row) { LinkStatusItem(Global(), row); }

// Formats the row's texts from its cached quote record. A row without a record keeps its present
// texts, while one without permission for quotes ends up blank, because the texts are cleared
// before that test.
void CTopTenView::FillRow(CSwRow& row)
{
    const CQuoteInfo* q = row.Quote;
    if (q == nullptr)
        return;
    row.ClearTexts();
    if (!row.QuotesPermitted)
        return;
    const CGlobal& g = Global();
    row.SetText(CSwRow::TextLast, FormatLast(g, *q, PriceDecimals));
    row.SetText(CSwRow::TextChg, FormatChange(g, q->Change, PriceDecimals));
    row.SetText(CSwRow::TextOpnChg, FormatChange(g, q->OpenChange, PriceDecimals));
    SetPercent(row, CSwRow::TextPctChg, q->PctChange);
    SetPercent(row, CSwRow::TextPctOpnChg, q->OpenPctChange);
    row.SetText(CSwRow::TextHigh, g.FormatPriceEx(q->HighPrice, PriceDecimals));
    row.SetText(CSwRow::TextLow, g.FormatPriceEx(q->LowPrice, PriceDecimals));
    row.SetText(CSwRow::TextOpen, g.FormatPriceEx(q->OpenPrice, PriceDecimals));
    row.SetText(CSwRow::TextClose, g.FormatPriceEx(q->ClosePrice, PriceDecimals));
    row.SetText(CSwRow::TextLastSize, ConvertSize(q->LastSize, g.Settings.SizeHundreds, false));
    // Negative volumes are raised to 0 first, since the cast would turn -1 into 4294967295.
    row.SetText(CSwRow::TextVol, g.FormatVolume(static_cast<UINT>(q->CumVolume > 0 ? q->CumVolume : 0)));
    row.SetText(CSwRow::TextSize, FormatSizeAndLast(g, *q, PriceDecimals));
}

void CTopTenView::RefillRows()
{
    for (int position = 0; position < RowCount(); ++position)
        if (CSwRow* row = RowAt(position); row != nullptr && !row->IsText)
            FillRow(*row);
}

// Binds each mapped row to its record in the quote cache and fills it from there; the reply itself
// supplies just the symbol and the exchange.
void CTopTenView::OnQuoteReply(CQuoteRplyMsg* reply)
{
    if (reply == nullptr || GetSafeHwnd() == nullptr)
        return;
    CGlobal& g = Global();
    for (const CQuoteItem* item = reply->GetFirstQuoteItem(); item != nullptr; item = reply->GetNextQuoteItem()) {
        // A symbol that left the list since the request is no longer in the map and is passed
        // over.
        CSwRow* row = item->Sym.IsEmpty() ? nullptr : RowOf(CString(item->Sym));
        if (row == nullptr)
            continue;
        // Remembered before the Reset below and put back after it.
        const int position = row->ListIndex;
        CQuoteInfo* record = nullptr;
        // RequestQuotes asked with "*" as the exchange, so that key is tried first and the bare
        // symbol second.
        const CString key = g.JoinSymbolExchange(CString(item->Sym), _T('*'));
        // A symbol the cache lacks is skipped; the rest of the reply still
        // fills its rows.
        if ((!g.Cache.m_mapQuoteInfo.Lookup(key, record) || record == nullptr)
            && (!g.Cache.m_mapQuoteInfo.Lookup(CString(item->Sym), record) || record == nullptr))
            continue;
        row->Reset();
        row->ListIndex = position;
        bool quotes = false, bidAsk = false;
        g.StationCfg.GetExchangeAccess(item->ExchangeId, quotes, bidAsk);
        row->QuotesPermitted = quotes;
        row->BidAskPermitted = bidAsk;
        row->Symbol = CString(item->Sym);
        row->QuoteKey = row->Symbol;
        row->Quote = record;
        // OnQuoteUpdate starts the highlights of last, bid and ask just for rows that carry this
        // flag.
        if (Settings.HiliteType != 1 && Settings.FiniteHilite)
            row->Hilite = 1;
        row->DirChg = DirectionOf(record->Change);
        row->DirOpnChg = DirectionOf(record->OpenChange);
        FillRow(*row);
        LinkIndicators(*row);
        MarkDirty(position);
    }
}

// The message tells which parts changed, while nearly all the values shown come from the cached
// record; the tick of the last trade is the exception. Just the texts that changed are formatted
// again, and the painting is left to RepaintDirtyRows.
void CTopTenView::OnQuoteUpdate(const CQuoteMsg& msg)
{
    CGlobal& g = Global();
    if (!ExchangePasses(g, msg.ExchangeId))
        return;
    CSwRow* row = RowOf(CString(msg.Sym));
    if (row == nullptr || row->IsSpread)
        return;
    CQuoteInfo* record = row->Quote;
    // The row is mapped as soon as the list arrives, so an update can come before the quote reply
    // has set the record. It is then looked up here and kept for the next update.
    if (record == nullptr) {
        // The step through unsigned char keeps a code above 127 from turning negative when it is
        // widened.
        const CString key = g.JoinSymbolExchange(CString(msg.Sym), static_cast<TCHAR>(static_cast<unsigned char>(msg.QuoteSource)));
        if (!g.Cache.m_mapQuoteInfo.Lookup(key, record) || record == nullptr)
            return;
        row->Quote = record;
    }
    const CQuoteInfo& r = *record;
    MarkDirty(row->ListIndex);
    const bool prePost = g.Settings.PrePostTrades;
    const BYTE flags = msg.Valid1;
    const bool hilite = row->Hilite;
    // The bit 0x40 counts as a trade only when the user wants trades outside the session. With
    // flags 0x11 the row takes a trade and a new high.
    const bool trade = (flags & 0x01) != 0 || ((flags & 0x40) != 0 && prePost);
    // Shared by trades and size-only updates, so that both treat trend, highlight and text alike.
    const auto recordTick = [&] {
        CSwRow::PushTrend(row->LastTrend, CSwRow::TickColor(msg.LastTick));
        if (hilite)
            row->LastHilite = Settings.HiliteDuration;
        row->SetText(CSwRow::TextLast, FormatLast(g, r, PriceDecimals));
    };
    if (trade) {
        recordTick();
        row->DirChg = DirectionOf(r.Change);
        row->SetText(CSwRow::TextChg, FormatChange(g, r.Change, PriceDecimals));
        SetPercent(*row, CSwRow::TextPctChg, r.PctChange);
    }
    // A negative size means that the message carries none; 0 is a real value.
    const bool size = msg.LastSize >= 0 || (msg.ExtLastSize >= 0 && prePost);
    if (size) {
        row->SetText(CSwRow::TextLastSize, ConvertSize(r.LastSize, g.Settings.SizeHundreds, false));
        // A trade has already recorded the tick; doing it again would push the same colour into
        // the trend twice.
        if (!trade)
            recordTick();
    }
    // A new size alone is enough to push the trend and restart the highlight, even when the price
    // bit is not set. The ask side below works the same way.
    if ((flags & 0x02) != 0 || msg.BidSize >= 0) {
        CSwRow::PushTrend(row->BidTrend, CSwRow::TickColor(r.BidTick));
        if (hilite)
            row->BidHilite = Settings.HiliteDuration;
    }
    if ((flags & 0x04) != 0 || msg.AskSize >= 0) {
        CSwRow::PushTrend(row->AskTrend, CSwRow::TickColor(r.AskTick));
        if (hilite)
            row->AskHilite = Settings.HiliteDuration;
    }
    // Highs and lows have a switch of their own and do not depend on the row's Hilite flag, but
    // they are not armed while finite highlighting is on.
    const bool armHighLow = Settings.HiliteHiLow && Settings.HiliteType != 1 && !Settings.FiniteHilite;
    // Lasts at least 5 seconds: a duration of 0, the default, gives 5, and 8 gives 8.
    const int highLowSeconds = std::max(5, Settings.HiliteDuration);
    if ((flags & 0x10) != 0) {
        if (armHighLow)
            row->HighHilite = highLowSeconds;
        row->SetText(CSwRow::TextHigh, g.FormatPriceEx(r.HighPrice, PriceDecimals));
    }
    if ((flags & 0x20) != 0) {
        if (armHighLow)
            row->LowHilite = highLowSeconds;
        row->SetText(CSwRow::TextLow, g.FormatPriceEx(r.LowPrice, PriceDecimals));
    }
    if ((flags & 0x08) != 0)
        row->SetText(CSwRow::TextOpen, g.FormatPriceEx(r.OpenPrice, PriceDecimals));
    if (msg.CumVolume >= 0)
        row->SetText(CSwRow::TextVol, g.FormatVolume(static_cast<UINT>(r.CumVolume > 0 ? r.CumVolume : 0)));
    // The change from the open depends on the last price as well as on the open, so either one
    // refreshes it.
    if (trade || (flags & 0x08) != 0) {
        row->DirOpnChg = DirectionOf(r.OpenChange);
        row->SetText(CSwRow::TextOpnChg, FormatChange(g, r.OpenChange, PriceDecimals));
        SetPercent(*row, CSwRow::TextPctOpnChg, r.OpenPctChange);
    }
    if (trade || size)
        row->SetText(CSwRow::TextSize, FormatSizeAndLast(g, r, PriceDecimals));
}

void CTopTenView::OnAlert(CBaseMsg* msg)
{
    auto* alert = dynamic_cast<CAlert2Msg*>(msg);
    CGlobal& g = Global();
    // A message of another class casts to null and is ignored.
    if (alert == nullptr || !ExchangePasses(g, alert->SourceCode))
        return;
    CSwRow* row = RowOf(CString(alert->Sym));
    if (row == nullptr || (row->IsText || row->IsSpread) || row->Quote == nullptr)
        return;
    // The same symbol may trade on several exchanges; an alert from another one than the record's
    // does not belong to this row.
    if (CString(alert->ExchangeCode()) != g.GetRecordExchange(row->Quote, false))
        return;
    // Looked up under a key such as "ABC_X", symbol then exchange, and kept on the row. If nothing
    // is found it stays null and the next alert tries again.
    if (row->Mdx == nullptr) {
        CString key;
        key.Format(_T("%s_%s"), CString(row->Quote->Sym).GetString(), g.GetRecordExchange(row->Quote, false).GetString());
        row->Mdx = const_cast<CMdxInfo*>(g.Cache.FindMdxInfo(key));
    }
    row->SetIndicatorsFromMsg(*alert);
    MarkDirty(row->ListIndex);
}

void CTopTenView::OnCustomAlert(const CString& symbol)
{
    CSwRow* row = RowOf(symbol);
    if (row == nullptr || (row->IsText || row->IsSpread))
        return;
    row->CustomAlert = 1;
    MarkDirty(row->ListIndex);
}

void CTopTenView::TickHighlights()
{
    // No countdown is kept for highlight type 1, or when neither finite nor high and low
    // highlighting is switched on.
    if (Settings.HiliteType == 1 || !(Settings.FiniteHilite || Settings.HiliteHiLow))
        return;
    // Goes through the map rather than the lines, so rows without a symbol of the current list
    // cost nothing. Expired highlights disappear at the next RepaintDirtyRows.
    for (auto& [symbol, row] : RowsBySymbol) {
        if (row == nullptr || (row->IsText || row->IsSpread))
            continue;
        if (row->CountDown())
            MarkDirty(row->ListIndex);
    }
}

void CTopTenView::RepaintDirtyRows()
{
    if (GetSafeHwnd() == nullptr || DirtyRows.empty())
        return;
    CListCtrl& list = GetListCtrl();
    for (int position : DirtyRows) {
        CRect bounds;
        // Only the line's own rectangle is invalidated, without erasing the background, which
        // avoids flicker.
        if (list.GetItemRect(position, &bounds, LVIR_BOUNDS))
            list.InvalidateRect(&bounds, FALSE);
    }
    // Emptied before the painting, so a row marked while the list paints is kept for the next
    // call.
    DirtyRows.clear();
    list.UpdateWindow();
}

// --------------------------------------------------------------- commands

CString CTopTenView::DoubleClickSide(const CSwRow& row, int column) const
{
    const CGlobal& g = Global();
    const int quantity = row.Position != nullptr ? row.Position->Position : 0;
    const CString buy = LoadResString(2709), sell = LoadResString(2710), sellShort = LoadResString(2711);
    // With this setting columns 4 and 5 stand for opposite sides, and TakeJoin exchanges them. For
    // a long position of 100, a double click in column 4 gives buy with TakeJoin and sell without
    // it; with no position, sell short takes the place of sell.
    if (Settings.ColDblClk && (column == 4 || column == 5)) {
        const CString closing = quantity > 0 ? sell : sellShort;
        if (g.Settings.TakeJoin)
            return column == 4 ? buy : closing;
        return column == 5 ? buy : closing;
    }
    // "Long" as the language module writes it.
    if (quantity == 0)
        return g.Settings.FlatPrice == LoadResString(2821) ? buy : sellShort;
    // The quantity is not 0 here. With QtyIsClose the order closes the position: 100 gives sell
    // and -100 gives buy. Otherwise it adds to it: 100 gives buy and -100 gives sell.
    if (g.Settings.QtyIsClose)
        return quantity < 1 ? buy : sell;
    return quantity < 1 ? sell : buy;
}

void CTopTenView::DoubleClick(int item, int column)
{
    CGlobal& g = Global();
    const CSwRow* row = GetSingleSelectedRow();
    const bool quoted = row != nullptr && row->Quote != nullptr;
    // The actions passed in dereference row without a test, so they rely on OpenForInstrument to
    // run them just for a usable row.
    const auto byKind = [&](const std::function<void()>& open) { OpenForInstrument(row, open); };
    const CString chartSymbol = ChartSymbolOf(row);
    switch (Settings.DoubleClkAct) {
    case 1: SetLinkSymbol(); break;
    case 2: SwitchToFocusWindow(); break;
    case 3: byKind([&] { OpenLevelOneFor(*row, CString()); }); break;
    case 4: byKind([&] { g.OpenLevelTwo(false, row->Symbol, CString()); }); break;
    case 5: byKind([&] { g.OpenMiniOrderEntry(row->Symbol, CString()); }); break;
    case 6:
        if (quoted)
            g.LaunchChart(chartSymbol);
        break;
    case 7:
        if (quoted && m_frame != nullptr)
            g.OpenChart(m_frame->LinkGroup, chartSymbol);
        break;
    case 8: g.OpenIndexWindow(GetSelectedSymbol()); break;
    case 9:
        // Uses the line under the mouse and not the selection, because the side depends on that
        // row's position. A double click below the rows has no row and opens nothing.
        if (const CSwRow* under = RowAt(item))
            OpenOrderEntry(DoubleClickSide(*under, column));
        break;
    default: break;
    }
}

void CTopTenView::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    // A click outside the rows reports item -1.
    if (info->iItem >= 0 && info->iSubItem == 12)
        OnAlertsCellClick(info->iItem, info->ptAction);
}

// Works out which icon was hit by walking the slots from left to right: news, then custom alert,
// then the indicators. A missing icon takes no slot. In a cell starting at 200 the first slot
// begins at 203, and with news present the custom alert begins SwAlertIconStep further on. A click
// that hits neither counts for the indicators, wherever it lies in the cell.
void CTopTenView::OnAlertsCellClick(int item, CPoint point)
{
    CSwRow* row = RowAt(item);
    CRect cell;
    if (row == nullptr || row->Quote == nullptr || !GetListCtrl().GetSubItemRect(item, 12, LVIR_BOUNDS, cell))
        return;
    CGlobal& g = Global();
    int slot = static_cast<int>(cell.left) + 3;
    const auto inSlot = [&] { return point.x >= slot && point.x < slot + SwAlertIconWidth; };
    if (row->News) {
        if (inSlot()) {
            row->News = 0;
            g.OpenNews(CString(row->Quote->Sym));
            MarkDirty(item);
            // Painted at once, so the icon disappears with the click and not at the next timer
            // call.
            RepaintDirtyRows();
            return;
        }
        slot += SwAlertIconStep;
    }
    if (row->CustomAlert) {
        if (inSlot()) {
            // Held alerts stay until the program lets them go.
            if (!row->ClickCustomAlert(g.CustomAlertHold))
                return;
            MarkDirty(item);
            RepaintDirtyRows();
            return;
        }
        slot += SwAlertIconStep;
    }
    // The cell draws no opening imbalance icon: that indicator is left be.
    if (!row->MarkIndicatorsViewed(false))
        return;
    // Reached only when MarkIndicatorsViewed reported something to view, so a click in an empty
    // cell opens no window.
    g.OpenIndexWindow(CString(row->Quote->Sym));
    MarkDirty(item);
    RepaintDirtyRows();
}

void CTopTenView::OnDblClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    DoubleClick(info->iItem, info->iSubItem);
}

void CTopTenView::ShowRowMenu(CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(RowMenuResource))
        return;
    CMenu* popup = menu.GetSubMenu(RowMenuPosition);
    // The frame owns the popup, so the chosen command starts at the frame and is routed on to the
    // view as well as to the list choices. CMenu destroys the loaded menu on return.
    if (popup != nullptr && m_frame != nullptr)
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, m_frame);
}

void CTopTenView::OnRowRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPoint screen;
    ::GetCursorPos(&screen);
    ShowRowMenu(screen);
}

// "Actions" and "View" of the frame's menu, "System" with the window
// commands, "Exit" and "Exit All".
void CTopTenView::OnHeaderClick(CPoint screen)
{
    if (m_frame != nullptr)
        ShowWindowMenu(topten::MenuId, screen, m_frame, TPM_RIGHTBUTTON);
}

void CTopTenView::OnBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // Without a selection there is no text to drag, so no drag is started.
    if (GetListCtrl().GetSelectedCount() > 0)
        DragUnicodeText(BuildDragText());
}

BOOL CTopTenView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The order sets the priority: header mouse messages first, then hot keys, then the normal
    // command routing. TRUE keeps the later stages from seeing the command.
    if (RouteHeaderMouse(wParam, lParam))
        return TRUE;
    if (RunWindowHotKey(LOWORD(wParam), lParam, m_frame, [this] { SetLinkSymbol(); }, [this] { SwitchToFocusWindow(); }))
        return TRUE;
    return CSwListView::OnCommand(wParam, lParam);
}

BOOL CTopTenView::OnViewCommand(UINT id)
{
    switch (id) {
    case 32901: OpenOrderEntry(LoadResString(2709)); break;
    case 32902: OpenOrderEntry(LoadResString(2710)); break;
    case 32903: OpenOrderEntry(LoadResString(2711)); break;
    case 32913: SetLinkSymbol(); break;
    case 32851: SwitchToFocusWindow(); break;
    case topten::SettingsCommand: OnSettings(); break;
    case topten::SelectListCommand: OnSelectListCommand(); break;
    // The message map gives this method the whole span 32851 to 33018, which includes commands of
    // others. FALSE passes them on, so 32985 still reaches the frame's OnListChoice.
    default: return FALSE;
    }
    return TRUE;
}

void CTopTenView::OnUpdateViewCommand(CCmdUI* pCmdUI)
{
    const UINT id = pCmdUI->m_nID;
    const CSwRow* single = GetSingleSelectedRow();
    const bool quoted = IsQuotedSymbolRow(single);
    switch (id) {
    // Linking needs a link group above 0 as well as one selected row with a quoted symbol.
    case 32913: pCmdUI->Enable(m_frame != nullptr && m_frame->LinkGroup > 0 && quoted); break;
    case 32901:
    case 32902:
    case 32903:
        // With ListOe an order may cover several rows, so a selection is enough; otherwise exactly
        // one quoted row has to be selected.
        pCmdUI->Enable(Global().CmdLine.ListOe ? GetListCtrl().GetSelectedCount() > 0 : quoted);
        break;
    case 32851:
    case topten::SettingsCommand:
    case topten::SelectListCommand: pCmdUI->Enable(TRUE); break;
    // Leaves the state of other commands in the span to the handlers further along the route;
    // without it they would be taken as dealt with here.
    default: pCmdUI->ContinueRouting(); break;
    }
}

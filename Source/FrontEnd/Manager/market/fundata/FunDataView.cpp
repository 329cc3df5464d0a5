/*
 * Shows the quote as a twelve-row list with two blocks of names and values; the texts lie in
 * Values and the list asks for them through callbacks. A reply finds the cached record, sets the
 * title and formats the cells, while later quotes refresh the cells their fields concern and leave
 * the repaint to the frame's timer. Record points to a record the view does not own and can be
 * null, so it must be checked before the formatting helpers run. The right-button handlers tell a
 * window drag from a click that opens the menu.
 */
#include "FrontEnd/Manager/market/fundata/FunDataView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteFundamentals.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/ListMargins.h"
#include "FrontEnd/Manager/trading/listkit/SwListTexts.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Document.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {

constexpr UINT FitLastColumnMessage = WM_APP + 518;
constexpr UINT SymbolBarCommand = 32890, HeaderCommand = 32894, FocusWindowCommand = 32851;

// A field name: a string id, or a fixed text.
struct FieldName {
    UINT id;
    const wchar_t* text;
};
// Entry i names the left block's row i, and Values uses the same numbers. Moving an entry without
// its value constant would put a name beside another field's figure.
constexpr FieldName LeftFields[CFunDataView::RowCount] = {
    {3524, L"Change"}, {0, L"List Exch"}, {3563, L"Currency"}, {2840, L"Vol"},
    {0, L"Avg Vol"},   {0, L"Mkt Cap"},   {0, L"Out Shares"},  {0, L"Short Int"},
    {0, L"Div Date"},  {0, L"Div Freq"},  {0, L"Div Amt"},     {0, L"Div Yield"}};
constexpr FieldName RightFields[CFunDataView::RowCount] = {
    {2834, L"Last"},  {2836, L"Bid"},  {2837, L"Ask"},   {2609, L"Size"},
    {2838, L"High"},  {2839, L"Low"},  {2842, L"Open"},  {2612, L"Close"},
    {0, L"Today Close"}, {0, L"VWAP"}, {0, L"52w Hi"},   {0, L"52w Lo"}};

// The resource string wins when there is one; an id of 0 or an empty resource falls back to the
// fixed text.
CString NameOf(const FieldName& name)
{
    if (name.id != 0) {
        const CString text = LoadResString(name.id);
        if (!text.IsEmpty())
            return text;
    }
    return name.text;
}

// Column 0 hidden, the two blocks, the filler.
struct ColumnDef {
    UINT title;
    const wchar_t* text;
    int format;
    int width;
};
// These widths apply where none is stored: the visible columns then take 66 + 90 + 72 + 71 = 299
// pixels, with the filler after them.
constexpr ColumnDef Columns[CFunDataView::ColumnCount] = {
    {0, L"", LVCFMT_LEFT, 0},           {5011, L"Field", LVCFMT_LEFT, 66}, {5012, L"Value", LVCFMT_RIGHT, 90},
    {5011, L"Field", LVCFMT_LEFT, 72}, {5012, L"Value", LVCFMT_RIGHT, 71}, {0, L"", LVCFMT_LEFT, 70}};

// There is no null test here, so callers rely on the global object already existing.
CGlobal& Global() { return *CGlobal::Instance(); }

} // namespace

IMPLEMENT_DYNCREATE(CFunDataView, CQelListView)

BEGIN_MESSAGE_MAP(CFunDataView, CQelListView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CFunDataView::OnGetDispInfo)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CFunDataView::OnCustomDraw)
    ON_NOTIFY(HDN_ITEMCHANGED, 0, &CFunDataView::OnHeaderChanged)
    ON_MESSAGE(FitLastColumnMessage, &CFunDataView::OnFitLastColumn)
    ON_COMMAND(SymbolBarCommand, &CFunDataView::OnSymbolBarCommand)
    ON_UPDATE_COMMAND_UI(SymbolBarCommand, &CFunDataView::OnUpdateSymbolBar)
    ON_COMMAND(HeaderCommand, &CFunDataView::OnHeaderCommand)
    ON_UPDATE_COMMAND_UI(HeaderCommand, &CFunDataView::OnUpdateHeader)
    ON_COMMAND(FocusWindowCommand, &CFunDataView::OnFocusWindowCommand)
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_WM_WINDOWPOSCHANGED()
    ON_NOTIFY_REFLECT(NM_RCLICK, &CFunDataView::OnRightClick)
END_MESSAGE_MAP()

namespace fundata {

// Text that does not decode as a record gives an empty symbol, which TakeDroppedSymbol ignores.
CString DroppedRecordSymbol(const CString& record)
{
    CDragAndDropInfo info;
    if (!info.DecodeFixString(record))
        return CString();
    return DroppedSymbol(info);
}

// Trims and upper-cases the text, then checks it: " ibm " becomes "IBM". More than 30 characters,
// a tilde or a control character inside gives an empty string, so a dropped paragraph does not
// become a request.
CString PlainTextSymbol(const CString& text)
{
    CString symbol = text;
    symbol.Trim();
    symbol.MakeUpper();
    if (symbol.IsEmpty() || symbol.GetLength() > 30)
        return CString();
    for (int i = 0; i < symbol.GetLength(); ++i) {
        const wchar_t c = symbol[i];
        if (c == L'~' || c < 0x20 || c == 0x7F)
            return CString();
    }
    return symbol;
}

} // namespace fundata

CFunDataView::CFunDataView()
{
    for (int i = 0; i < ColourCount; ++i)
        Colours[static_cast<std::size_t>(i)] = DefaultColours[i];
    ColumnOrder.fill(-1);
    ColumnWidths.fill(-1);
}

CFunDataView::~CFunDataView() = default;

BOOL CFunDataView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= LVS_REPORT | LVS_SINGLESEL | WS_BORDER;
    return CQelListView::PreCreateWindow(cs);
}

// Connects view and frame, then builds the list. Under any other kind of parent frame it stops
// early and m_frame stays null, which is why later methods test it.
void CFunDataView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    if (CDocument* document = GetDocument())
        document->SetTitle(_T(""));
    m_frame = dynamic_cast<CFunDataFrame*>(GetParentFrame());
    if (m_frame == nullptr)
        return;
    m_frame->View = this;
    // The status bar stays hidden unless the section asks for it; the layout is computed again so
    // that the view gets the room.
    if (GetPrivateProfileInt(m_frame->SectionName, _T("ShowStatus"), 0, Global().LastStateIni) == 0
        && m_frame->StatusBar.GetSafeHwnd() != nullptr) {
        m_frame->StatusBar.ShowWindow(SW_HIDE);
        m_frame->RecalcLayout();
    }
    CListCtrl& list = GetListCtrl();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_HEADERDRAGDROP);
    // The header is subclassed before SetupColumns runs, since that method uses it to fit the last
    // column.
    if (Header.GetSafeHwnd() == nullptr && list.GetHeaderCtrl() != nullptr)
        Header.SubclassWindow(list.GetHeaderCtrl()->GetSafeHwnd());
    LoadViewSettings();
    SetupColumns();
    // The rows are created once with callback text, so a changed value needs a repaint but no
    // update of the item.
    for (int i = 0; i < RowCount; ++i)
        list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, LPSTR_TEXTCALLBACK, 0, 0, 0, 0);
    ApplyColours();
    m_dropTarget.Register(this);
}

// ------------------------------------------------------------ the cells

CString CFunDataView::CellText(int row, int column) const
{
    if (row < 0 || row >= RowCount)
        return CString();
    switch (column) {
    case 1: return NameOf(LeftFields[row]);
    case 2: return Values[static_cast<std::size_t>(row)];
    case 3: return NameOf(RightFields[row]);
    // The right block's values follow the left block's: row 2 here is Values[12 + 2], while row 2
    // of column 2 is Values[2].
    case 4: return Values[static_cast<std::size_t>(RowCount + row)];
    default: return CString();
    }
}

COLORREF CFunDataView::CellColour(int row, int column) const
{
    // Row 0 of the left value column is the change, coloured by its sign; a change of zero counts
    // as positive.
    if (column == 2 && row == 0)
        return ChangeValue >= 0 ? Colours[PositiveText] : Colours[NegativeText];
    if (column == 1 || column == 3)
        return Colours[FieldText];
    return Colours[ValueText];
}

// Turns a number of payments per year into a name: 4 gives "Quarterly" and 0 gives "N/A". A number
// missing from the table, such as 5, gives an empty text.
CString CFunDataView::FrequencyText(int perYear)
{
    struct Name {
        int perYear;
        UINT id;
        const wchar_t* text;
    };
    static constexpr Name Names[] = {{1, 5005, L"Annually"},  {2, 5006, L"Semi-Annually"}, {3, 5007, L"Trimesterly"},
                                     {4, 5008, L"Quarterly"}, {6, 5009, L"Bimonthly"},     {12, 4951, L"Monthly"},
                                     {52, 4950, L"Weekly"},   {365, 4949, L"Daily"}};
    if (perYear == 0)
        return _T("N/A");
    for (const Name& name : Names)
        if (name.perYear == perYear)
            return NameOf({name.id, name.text});
    return CString();
}

void CFunDataView::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    if ((info->item.mask & LVIF_TEXT) == 0 || info->item.pszText == nullptr || info->item.cchTextMax <= 0)
        return;
    const CString text = CellText(info->item.iItem, info->item.iSubItem);
    // One place is kept for the closing null: with cchTextMax at 8, at most 7 characters are
    // copied. The test above keeps this length from falling below zero.
    const int length = std::min(text.GetLength(), info->item.cchTextMax - 1);
    std::copy_n(text.GetString(), length, info->item.pszText);
    info->item.pszText[length] = 0;
}

// Custom draw sends a later stage only if an earlier one asked for it, so each case requests the
// next: items, then sub-items and the end of the item. Colours are set per cell, and the grid is
// drawn once the row's cells are done.
void CFunDataView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT; return;
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT:
        m_subItemPainted = true;
        draw->clrText = CellColour(static_cast<int>(draw->nmcd.dwItemSpec), draw->iSubItem);
        draw->clrTextBk = Colours[Background];
        return;
    case CDDS_ITEMPOSTPAINT:
        // The grid is drawn only when a cell of the row was painted since the last time; clearing
        // the flag makes the next row prove the same.
        if (m_subItemPainted) {
            m_subItemPainted = false;
            if (ShowGridLines)
                if (CDC* dc = CDC::FromHandle(draw->nmcd.hdc))
                    DrawGridLines(*dc, static_cast<int>(draw->nmcd.dwItemSpec));
        }
        return;
    default: return;
    }
}

// Draws a vertical line at the left of each column that has a width, then the row's left and
// bottom edges as one line. With the default widths and order the verticals lie 0, 66, 156 and 228
// pixels from the left, and one at 299 if the filler's width is known.
void CFunDataView::DrawGridLines(CDC& dc, int row)
{
    CListCtrl& list = GetListCtrl();
    CRect bounds;
    if (!list.GetItemRect(row, &bounds, LVIR_BOUNDS))
        return;
    // A rectangle's bottom lies just outside it, so moving up one pixel puts the bottom line on
    // the row's own last pixels, where painting the next row does not cover it.
    bounds.top -= 1;
    bounds.bottom -= 1;
    int order[ColumnCount] = {0, 1, 2, 3, 4, 5};
    if (Header.GetSafeHwnd() != nullptr)
        list.GetColumnOrderArray(order, ColumnCount);
    // Sized for the largest case: six verticals of two points and one edge of three make 15 points
    // and 7 counts. The test on nLines below keeps to this limit.
    POINT points[15];
    DWORD counts[7];
    int nPoints = 0, nLines = 0;
    int x = bounds.left;
    for (int column : order) {
        if (column < 0 || column >= ColumnCount)
            continue;
        const int width = ColumnWidths[static_cast<std::size_t>(column)];
        if (width <= 0)
            continue;
        if (nLines < 6) {
            points[nPoints++] = {x, bounds.top};
            points[nPoints++] = {x, bounds.bottom};
            counts[nLines++] = 2;
        }
        x += width;
    }
    points[nPoints++] = {bounds.left, bounds.top};
    points[nPoints++] = {bounds.left, bounds.bottom};
    points[nPoints++] = {bounds.right, bounds.bottom};
    counts[nLines++] = 3;
    // The old pen is put back afterwards, because ApplyColours deletes this one and a pen must not
    // be deleted while selected.
    CPen* old = dc.SelectObject(&m_gridPen);
    dc.PolyPolyline(points, counts, nLines);
    dc.SelectObject(old);
}

// ------------------------------------------------------------ the values

void CFunDataView::ClearValues()
{
    // Reset along with the texts, because CellColour takes the colour of the change from this
    // number.
    ChangeValue = 0;
    for (CString& value : Values)
        value.Empty();
    if (GetSafeHwnd() != nullptr) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CFunDataView::FormatPriceValue(Value value, double price)
{
    Values[static_cast<std::size_t>(value)] = Global().FormatPrice(price);
}

// Puts the direction of the last tick before the price if the setting asks for it: an up tick on a
// price shown as 25.10 reads "+ 25.10". Other tick values add nothing. Record must not be null.
void CFunDataView::FormatLast()
{
    CString text = Global().FormatPrice(Record->LastPrice);
    if (Global().Settings.ShowLastTick) {
        if (Record->LastTick == 'U')
            text = _T("+ ") + text;
        else if (Record->LastTick == 'D')
            text = _T("- ") + text;
    }
    Values[Last] = text;
}

// The change is last minus close: 51 against 50 gives 1 and 2.00%. A close of zero gives 0%
// instead of a division by zero. The dividend yield is written here too, so it is refreshed with
// each change.
void CFunDataView::FormatChange()
{
    const CGlobal& g = Global();
    ChangeValue = Record->LastPrice - Record->ClosePrice;
    const double percent = Record->ClosePrice != 0 ? ChangeValue * 100 / Record->ClosePrice : 0;
    Values[Change].Format(_T("%s (%.2lf%%)"),
        QuoteToString(ChangeValue, false, g.Settings.Precision, 0, false, g.Settings.MinPrecision).GetString(), percent);
    Values[DivYield].Format(_T("%.2lf%%"), Record->Yield);
}

void CFunDataView::FormatSizes()
{
    const bool hundreds = Global().Settings.SizeHundreds;
    // Both sizes share one cell, bid first, so a change to either rewrites the whole text.
    Values[Sizes].Format(_T("%sx%s"), ConvertSize(Record->BidSize, hundreds, false).GetString(),
                         ConvertSize(Record->AskSize, hundreds, false).GetString());
}

// Rebuilds the cells from the record. It starts from empty texts, so fields without permission
// stay blank, and a null record leaves the values empty.
void CFunDataView::FormatAllValues()
{
    ClearValues();
    if (Record == nullptr)
        return;
    CGlobal& g = Global();
    const CQuoteInfo& r = *Record;
    if (QuotesPermitted) {
        FormatLast();
        FormatPriceValue(Open, r.OpenPrice);
        FormatPriceValue(Close, r.ClosePrice);
        FormatPriceValue(TodayClose, r.RefPrice);
        FormatPriceValue(High, r.HighPrice);
        FormatPriceValue(Low, r.LowPrice);
        FormatPriceValue(High52, r.High52Week);
        FormatPriceValue(Low52, r.Low52Week);
        FormatPriceValue(Vwap, r.Vwap);
        // A negative volume is shown as zero, since the cast to unsigned would turn it into a huge
        // number.
        Values[Volume] = g.FormatVolume(r.CumVolume > 0 ? static_cast<UINT>(r.CumVolume) : 0);
        Values[AvgVolume] = FormatCurrency(r.AvgVolume, false, false) + _T("k");
        Values[Currency] = r.Currency.IsEmpty() ? CString(_T("USD")) : CString(r.Currency);
        Values[MarketCap] = g.FormatAbbrevNumber(r.MarketCap);
        // The stored count is in thousands, so 2500 is formatted as 2500000. The cast to double
        // comes before the multiplication, so a large count does not overflow an integer.
        Values[SharesOut] = g.FormatAbbrevNumber(static_cast<double>(r.SharesOutstanding) * 1000);
        const double shortInterest = qel::quote::ShortInterest(r);
        Values[ShortInt] = shortInterest > 0 ? g.FormatAbbrevNumber(shortInterest) : CString(_T("N/A"));
        FormatChange();
        Values[ListExch] = g.GetRecordExchange(&r, true);
        Values[DivAmt] = QuoteToString(r.DivAmt, false, 4, 0, false, false);
        const CString date(r.ExDivDate);
        // A date shorter than eight characters, including an empty one, is shown as received.
        Values[DivDate] = date.GetLength() >= 8 ? ToDateDisplayGui(date) : date;
        Values[DivFreq] = FrequencyText(r.DivFreq);
    }
    if (BidAskPermitted) {
        FormatPriceValue(Bid, r.BidPrice);
        FormatPriceValue(Ask, r.AskPrice);
        FormatSizes();
    }
}

void CFunDataView::ComposeTitle()
{
    if (m_frame == nullptr)
        return;
    const CString joined = m_frame->JoinedSymbol();
    // The setting chooses between "[IBM] Name" and "Name [IBM]".
    if (Global().Settings.SymOnLeft)
        m_frame->SetWindowTitle(_T("[") + joined + _T("] ") + CompanyName);
    else
        m_frame->SetWindowTitle(CompanyName + _T(" [") + joined + _T("]"));
}

void CFunDataView::OnQuoteReply(CQuoteRplyMsg* reply)
{
    if (reply == nullptr || m_frame == nullptr)
        return;
    const CQuoteItem* item = reply->GetFirstQuoteItem();
    // This test comes before Record is touched, so a late reply for an earlier symbol changes
    // nothing.
    if (item == nullptr || CString(item->Sym) != m_frame->RequestSymbol)
        return;
    CGlobal& g = Global();
    Record = nullptr;
    // The reply's own market wins, then the market asked for, then "*". Going through unsigned
    // char keeps a code above 127 from turning negative.
    const TCHAR market = item->QuoteSource != 0 ? static_cast<TCHAR>(static_cast<unsigned char>(item->QuoteSource))
                                                : (m_frame->MarketCode != 0 ? m_frame->MarketCode : _T('*'));
    CQuoteInfo* record = nullptr;
    // The reply only leads to the figures, which come from the cached record. If there is none,
    // Record stays null and the title and box are left as they were.
    if (!g.Cache.m_mapQuoteInfo.Lookup(g.JoinSymbolExchange(CString(item->Sym), market), record) || record == nullptr)
        return;
    Record = record;
    // A symbol asked for with "*" gets the reply's market here. Pushed quotes must then carry this
    // market to pass OnQuoteUpdate, and a later release names it.
    m_frame->MarketCode = market;
    const CString joined = m_frame->JoinedSymbol();
    CompanyName = !reply->CompanyName.IsEmpty() ? CString(reply->CompanyName) : record->Description;
    // A name sent as "A&&B" reads "A&B" in the title.
    CompanyName.Replace(_T("&&"), _T("&"));
    ComposeTitle();
    CSymbolCombo& box = m_frame->SymbolBox;
    if (box.GetSafeHwnd() != nullptr) {
        // The box gets the joined text, so that ChangeSymbol and the bar's colour see it as equal
        // to the subscribed symbol.
        box.SetWindowText(joined);
        box.AddStringToHistory();
        // With the text selected, the next key typed replaces it.
        if (CWnd::GetFocus() == &box.m_edit)
            box.SetEditSel(0, -1);
    }
    if (m_frame->SymbolBar.GetSafeHwnd() != nullptr)
        m_frame->SymbolBar.SetDlgItemText(fundata::CompanyTextId, CString(reply->CompanyName));
    // Access depends on the item's exchange and must be known before FormatAllValues, which reads
    // both flags.
    QuotesPermitted = BidAskPermitted = g.StationCfg.GetExchangeAccess(item->ExchangeId);
    FormatAllValues();
    Invalidate(FALSE);
    UpdateWindow();
}

// Applies a pushed quote: the message tells which fields changed, and the prices are read from the
// record. Nothing is painted here.
void CFunDataView::OnQuoteUpdate(const CQuoteMsg& msg, CQuoteInfo* record)
{
    if (m_frame == nullptr)
        return;
    CGlobal& g = Global();
    // The symbol and market first: a message of another symbol leaves the
    // shown record alone.
    if (!qel::swlist::ExchangePasses(g, msg.ExchangeId))
        return;
    const TCHAR market = static_cast<TCHAR>(static_cast<unsigned char>(msg.QuoteSource));
    // The market must match as well, so a quote for the same symbol on another market is ignored.
    if (CString(msg.Sym) != m_frame->RequestSymbol || market != m_frame->MarketCode)
        return;
    // A null argument keeps the record already held; with neither there is nothing to format.
    if (record != nullptr)
        Record = record;
    if (Record == nullptr)
        return;
    const BYTE flags = msg.Valid1;
    // An extended trade refreshes the last price and the change only while PrePostTrades is on.
    if ((flags & CQuoteMsg::LastValid) != 0 || ((flags & CQuoteMsg::ExtTradeValid) != 0 && g.Settings.PrePostTrades)) {
        FormatLast();
        FormatChange();
    }
    if (msg.CumVolume > 0)
        Values[Volume] = g.FormatVolume(static_cast<UINT>(msg.CumVolume));
    if ((flags & CQuoteMsg::TradedValueValid) != 0 || msg.CumVolume > 0)
        FormatPriceValue(Vwap, Record->Vwap);
    if ((flags & CQuoteMsg::BidValid) != 0)
        FormatPriceValue(Bid, Record->BidPrice);
    if ((flags & CQuoteMsg::AskValid) != 0)
        FormatPriceValue(Ask, Record->AskPrice);
    if (msg.BidSize > 0 || msg.AskSize > 0)
        FormatSizes();
    if ((flags & CQuoteMsg::LowValid) != 0)
        FormatPriceValue(Low, Record->LowPrice);
    if ((flags & CQuoteMsg::HighValid) != 0)
        FormatPriceValue(High, Record->HighPrice);
    if ((flags & CQuoteMsg::OpenValid) != 0)
        FormatPriceValue(Open, Record->OpenPrice);
    if ((msg.Valid2 & CQuoteMsg::RefValid) != 0)
        FormatPriceValue(TodayClose, Record->RefPrice);
}

// ------------------------------------------------------------ the list

void CFunDataView::SetupColumns()
{
    CListCtrl& list = GetListCtrl();
    // DeleteColumn(0) fails once no column is left, which ends the loop. Existing columns
    // therefore go first, and the method can be called again.
    while (list.DeleteColumn(0)) {
    }
    for (int column = 1; column <= 4; ++column)
        if (ColumnWidths[static_cast<std::size_t>(column)] < 0)
            ColumnWidths[static_cast<std::size_t>(column)] = Columns[column].width;
    ColumnWidths[0] = 0;
    // Inserting and ordering columns can raise header notifications; while this is false,
    // OnHeaderChanged does not store widths from a half-built list.
    ColumnsReady = false;
    for (int column = 0; column < FillerColumn; ++column) {
        const ColumnDef& def = Columns[column];
        list.InsertColumn(column, NameOf({def.title, def.text}), def.format,
                          ColumnWidths[static_cast<std::size_t>(column)], column);
    }
    int order[FillerColumn];
    // A place that is unset or out of range falls back to its own number, so an unset order gives
    // 0 1 2 3 4.
    for (int i = 0; i < FillerColumn; ++i)
        order[i] = ColumnOrder[static_cast<std::size_t>(i)] >= 0 && ColumnOrder[static_cast<std::size_t>(i)] < FillerColumn
            ? ColumnOrder[static_cast<std::size_t>(i)]
            : i;
    // The order is set while just five columns exist, so the filler inserted next takes the last
    // place.
    list.SetColumnOrderArray(FillerColumn, order);
    list.InsertColumn(FillerColumn, _T(""), LVCFMT_LEFT, Columns[FillerColumn].width, FillerColumn);
    ColumnsReady = true;
    if (Header.GetSafeHwnd() != nullptr) {
        Header.ResizeLastColumn();
        Header.SetOwnerDrawn(true);
    }
    if (ShowHeader)
        list.ModifyStyle(LVS_NOCOLUMNHEADER, 0);
    else
        list.ModifyStyle(0, LVS_NOCOLUMNHEADER);
}

void CFunDataView::ApplyColours()
{
    // The old pen must be deleted first, because a CPen that still holds a handle cannot take a
    // new one.
    m_gridPen.DeleteObject();
    m_gridPen.CreatePen(PS_SOLID, 1, Colours[GridColour]);
    GetListCtrl().SetBkColor(Colours[Background]);
    GetListCtrl().SetTextBkColor(Colours[Background]);
    Invalidate(TRUE);
}

void CFunDataView::ApplyFont(const LOGFONT& font)
{
    // The list control uses a font without owning it, so the view keeps the CFont as a member for
    // as long as the list draws with it.
    Font = std::make_unique<CFont>();
    Font->CreateFontIndirect(&font);
    Header.DeleteFont();
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().SetFont(Font.get(), TRUE);
    if (m_frame != nullptr)
        m_frame->RecalcLayout();
}

// Copies the live column order and widths into the members for saving. The filler's width is left
// out because it is fitted again with the window.
void CFunDataView::ReadColumnLayout()
{
    CListCtrl& list = GetListCtrl();
    int order[ColumnCount] = {0, 1, 2, 3, 4, 5};
    if (list.GetColumnOrderArray(order, ColumnCount))
        for (int i = 0; i < ColumnCount; ++i)
            ColumnOrder[static_cast<std::size_t>(i)] = order[i];
    for (int column = 0; column < FillerColumn; ++column)
        ColumnWidths[static_cast<std::size_t>(column)] = list.GetColumnWidth(column);
}

void CFunDataView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    BackgroundErased = false;
    // The scroll bars are the list's own: hidden here, the list would show
    // them again for rows that do not fit, each undoing the other without
    // end in a window too small for its twelve rows.
    if (GetSafeHwnd() != nullptr && GetListCtrl().GetItemCount() > 0)
        PostMessage(FitLastColumnMessage, 0, 0);
}

BOOL CFunDataView::OnEraseBkgnd(CDC* pDC)
{
    // When the helper reports that it erased, TRUE tells Windows that no further erasing is
    // needed.
    if (!EraseListMarginsOnce(GetListCtrl(), Header, *pDC, BackgroundErased))
        return CQelListView::OnEraseBkgnd(pDC);
    return TRUE;
}

void CFunDataView::OnHeaderChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!ColumnsReady)
        return;
    const auto* info = reinterpret_cast<NMHEADER*>(pNMHDR);
    if (info->pitem == nullptr || (info->pitem->mask & HDI_WIDTH) == 0 || info->iItem < 0 || info->iItem >= ColumnCount)
        return;
    CListCtrl& list = GetListCtrl();
    ColumnWidths[static_cast<std::size_t>(info->iItem)] = list.GetColumnWidth(info->iItem);
    // The room below the rows (or below the header without rows) is erased
    // again when the view reaches below them.
    CRect client;
    GetClientRect(&client);
    const int bottom = ListRowsBottom(list, &Header);
    Invalidate(bottom < client.bottom);
}

// Runs from the message queue, after the size or frame change that posted it has been handled, so
// the header is not resized in the middle of it.
LRESULT CFunDataView::OnFitLastColumn(WPARAM, LPARAM)
{
    if (ColumnsReady && Header.GetSafeHwnd() != nullptr)
        Header.ResizeLastColumn();
    return 0;
}

// ------------------------------------------------------------ commands

void CFunDataView::OnSymbolBarCommand()
{
    ShowSymbolBar = !ShowSymbolBar;
    if (m_frame != nullptr && m_frame->SymbolBar.GetSafeHwnd() != nullptr) {
        m_frame->ShowControlBar(&m_frame->SymbolBar, ShowSymbolBar, FALSE);
        m_frame->RecalcLayout();
    }
}

void CFunDataView::OnUpdateSymbolBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(ShowSymbolBar ? 1 : 0); }

void CFunDataView::OnHeaderCommand()
{
    ShowHeader = !ShowHeader;
    if (ShowHeader)
        GetListCtrl().ModifyStyle(LVS_NOCOLUMNHEADER, 0);
    else
        GetListCtrl().ModifyStyle(0, LVS_NOCOLUMNHEADER);
}

void CFunDataView::OnUpdateHeader(CCmdUI* pCmdUI) { pCmdUI->SetCheck(ShowHeader ? 1 : 0); }

void CFunDataView::OnFocusWindowCommand() { SwitchToFocusWindow(); }

void CFunDataView::SwitchToFocusWindow()
{
    Global().Services.SendSymbolToFocusWindows(nullptr, m_frame, CString());
}

// Runs the action of a hot key row of the special kind; an unknown id or another kind of row does
// nothing.
void CFunDataView::ExecuteHotKey(UINT id)
{
    CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(static_cast<int>(id)) : nullptr;
    if (row != nullptr && row->Kind == CHotKeyRow::SpecialKind)
        Global().ExecuteFrameCommand(row->Action, m_frame);
}

BOOL CFunDataView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The header's right button (its own id, the event in the high word and
    // the point in the header's client co-ordinates): the window moves, a
    // click shows the menu.
    const WORD event = HIWORD(wParam);
    if (Header.GetSafeHwnd() != nullptr && LOWORD(wParam) == Header.GetDlgCtrlID()
        && (event == HeaderRightPress || event == HeaderPointerMove || event == HeaderRightRelease)) {
        // The cast through short keeps negative co-ordinates: a low word of 0xFFFB is -5, a point
        // left of the header, which can occur during a drag.
        const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        CPoint pressed, screen;
        if (m_drag.OnHeaderEvent(event, Header, m_frame, point, pressed, screen))
            ShowContextMenu(screen);
        return TRUE;
    }
    const int id = LOWORD(wParam);
    // A zero lParam means a menu or accelerator command; control notifications carry a window
    // handle and so cannot be taken for hot keys.
    if (lParam == 0)
        if (CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr) {
            // Ids of the secondary range have their offset removed, so both ranges are looked up
            // by the same row ids.
            if (table->InPrimaryRange(id))
                ExecuteHotKey(static_cast<UINT>(id));
            else if (table->InSecondaryRange(id))
                ExecuteHotKey(static_cast<UINT>(id - CHotKeyTable::SecondaryOffset));
        }
    // The command goes on to the base class even after a hot key ran.
    return CQelListView::OnCommand(wParam, lParam);
}

// ------------------------------------------------------------ mouse and drops

void CFunDataView::ShowContextMenu(CPoint screen)
{
    if (m_frame != nullptr)
        ShowWindowMenu(fundata::MenuId, screen, m_frame, TPM_LEFTBUTTON);
}

// Ends the press begun in OnRButtonDown. Release decides whether to show the menu, so a drag can
// finish without one.
void CFunDataView::EndGesture(CPoint screen)
{
    if (m_drag.Release(screen))
        ShowContextMenu(screen);
}

void CFunDataView::OnRButtonDown(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    m_drag.Press(*this, m_frame, screen);
    CQelListView::OnRButtonDown(nFlags, point);
}

void CFunDataView::OnMouseMove(UINT nFlags, CPoint point)
{
    // Moves count only during a gesture. Screen co-ordinates are used because client ones shift
    // along with the window being dragged.
    if (m_drag.Dragging()) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_drag.Move(screen);
    }
    CQelListView::OnMouseMove(nFlags, point);
}

void CFunDataView::OnRButtonUp(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    // The base class is not called, so the default handling does not raise a context menu message
    // of its own.
    EndGesture(screen);
}

// A list control can consume the button's release while it tracks a press and then sends this
// notice instead, so the gesture is ended here too. A click outside the rows has a negative item
// and is left out.
void CFunDataView::OnRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* item = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    if (item->iItem < 0)
        return;
    CPoint screen = item->ptAction;
    ClientToScreen(&screen);
    EndGesture(screen);
}

void CFunDataView::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    // A frame change can alter the room for the columns, so the last one is fitted again through
    // the queue.
    if (lpwndpos != nullptr && (lpwndpos->flags & SWP_FRAMECHANGED) != 0)
        PostMessage(FitLastColumnMessage, 0, 0);
    CQelListView::OnWindowPosChanged(lpwndpos);
}

DWORD CFunDataView::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }

// Puts the symbol into the box and commits it as if it had been typed, with the link group
// following.
void CFunDataView::TakeDroppedSymbol(const CString& symbol)
{
    if (symbol.IsEmpty() || m_frame == nullptr || m_frame->SymbolBox.GetSafeHwnd() == nullptr)
        return;
    m_frame->SymbolBox.SetWindowText(symbol);
    m_frame->ChangeSymbol(CString(), true);
}

// Tries a dragged record first, then plain text, and leaves other data to the base class. A format
// it handles returns TRUE even when no usable symbol comes out.
BOOL CFunDataView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CString text;
    if (ReadDroppedText(pDataObject, text)) {
        TakeDroppedSymbol(fundata::DroppedRecordSymbol(text));
        return TRUE;
    }
    if (pDataObject == nullptr || !pDataObject->IsDataAvailable(CF_TEXT))
        return CQelListView::OnDrop(pDataObject, dropEffect, point);
    // Plain text is one symbol as it stands: never read as a record.
    HGLOBAL block = pDataObject->GetGlobalData(CF_TEXT);
    if (block == nullptr)
        return TRUE;
    if (const auto* chars = static_cast<const char*>(::GlobalLock(block))) {
        // The block's size bounds the search, so text without a closing null is not read past its
        // end.
        const SIZE_T most = ::GlobalSize(block);
        SIZE_T length = 0;
        while (length < most && chars[length] != 0)
            ++length;
        text = CString(CStringA(chars, static_cast<int>(length)));
        ::GlobalUnlock(block);
    }
    ::GlobalFree(block);
    TakeDroppedSymbol(fundata::PlainTextSymbol(text));
    return TRUE;
}

// The top ten's 31 columns: what each cell shows of a row and in which
// colours, and the columns' build.
#include "FrontEnd/Manager/market/topten/TopTenView.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Gui/CommCtrl.h"

namespace {

// One entry per column; its position in the table below is the column id that the switches in this
// file test.
struct ColumnDef {
    UINT text; // 0: the literal title
    const wchar_t* title;
    int format;
    // Takes effect only when no width is stored for the column: BuildColumns then hands it to
    // DefaultColumnWidth together with the title.
    int width;
};

constexpr int L = LVCFMT_LEFT, R = LVCFMT_RIGHT, C = LVCFMT_CENTER;

// The order is fixed by the numbers used elsewhere: moving an entry would give a column another
// column's contents, colours and alignment. For example, "Bid" stands at 4 and case 4 of
// GetCellText formats BidPrice. The last entry, with the empty title, is the filler, which
// BuildColumns inserts with its own literals.
const ColumnDef Columns[topten::ListColumns] = {
    {2619, L"Sym", L, 60},        {2834, L"Last", R, 60},      {2835, L"Chg", R, 60},       {2841, L"% Chg", R, 60},
    {7333, L"Bid", R, 60},        {7334, L"Ask", R, 60},       {2609, L"Size", C, 60},      {2840, L"Vol", R, 60},
    {2838, L"High", R, 60},       {2839, L"Low", R, 60},       {6700, L"Open", R, 0},       {2843, L"Last Sz", R, 0},
    {2623, L"Alerts", L, 0},      {2741, L"Updated", R, 0},    {2844, L"Last Trend", L, 60}, {2845, L"Quote Trend", L, 0},
    {6699, L"Close", R, 0},       {2846, L"Trd/Sz 1", R, 0},   {2847, L"Trd/Sz 2", R, 0},   {0, L"Spread", R, 0},
    {2849, L"OpnChg", R, 0},      {2850, L"% OpnChg", R, 0},   {2851, L"Opg Bid", R, 0},    {2852, L"Opg Ask", R, 0},
    {2853, L"Bid Sz", R, 0},      {2854, L"Ask Sz", R, 0},     {3918, L"Description", L, 0}, {6453, L"52 Hi", R, 0},
    {6454, L"52 Lo", R, 0},       {6054, L"LRP Hi", R, 0},     {6057, L"LRP Lo", R, 0},     {0, L"", L, 70}};

// The texts the quotes keep formatted, by column; -1 for none.
int PreformattedText(int column)
{
    // GetCellText asks here first, so a column listed here never reaches the switch that formats
    // from the quote.
    switch (column) {
    case 1: return CSwRow::TextLast;
    case 2: return CSwRow::TextChg;
    case 3: return CSwRow::TextPctChg;
    case 7: return CSwRow::TextVol;
    case 8: return CSwRow::TextHigh;
    case 9: return CSwRow::TextLow;
    case 10: return CSwRow::TextOpen;
    case 11: return CSwRow::TextLastSize;
    case 16: return CSwRow::TextClose;
    case 17: return CSwRow::TextSize;
    case 20: return CSwRow::TextOpnChg;
    case 21: return CSwRow::TextPctOpnChg;
    default: return -1;
    }
}

// A mark other than 'U' or 'D' yields the third colour, so an unset direction keeps the plain text
// colour.
COLORREF ByMark(char mark, COLORREF positive, COLORREF negative, COLORREF otherwise)
{
    return mark == 'U' ? positive : mark == 'D' ? negative : otherwise;
}

} // namespace

CString CTopTenView::ColumnTitle(int column)
{
    if (column < 0 || column >= topten::ListColumns)
        return CString();
    const ColumnDef& def = Columns[column];
    // The literal serves as the fallback in two cases: an id of 0, as for "Spread", and an id
    // whose resource loads empty, as when 2619 gives nothing and column 0 becomes "Sym".
    if (def.text != 0)
        if (const CString text = LoadResString(def.text); !text.IsEmpty())
            return text;
    return def.title;
}

// Gives 0 for left, 1 for centre and 2 for right, which is not the LVCFMT numbering, where right
// is 1 and centre 2. The cases repeat the formats of the data columns in the table, so a format
// changed there has to be changed here too.
int CTopTenView::GetColumnAlignment(int column) const
{
    switch (column) {
    case 0:
    case 12:
    case 14:
    case 15:
    case 26: return 0;
    case 6: return 1;
    default: return 2;
    }
}

void CTopTenView::BuildColumns()
{
    CListCtrl& list = GetListCtrl();
    // Stays false from the first deletion until the order is applied, so code that tests it can
    // tell a half-built list from a finished one.
    ColumnsReady = false;
    // Deleting index 0 moves the rest down, and the call fails once no column is left, which ends
    // the loop.
    while (list.DeleteColumn(0)) {
    }
    for (int column = 0; column < topten::DataColumns; ++column) {
        // A negative stored width means none is known; a stored 0 counts as a real width and is
        // kept. The width chosen is written back, so the next build starts from it.
        const int stored = ColumnWidths[static_cast<std::size_t>(column)];
        const CString title = ColumnTitle(column);
        const int width = stored >= 0 ? stored : DefaultColumnWidth(list, title, Columns[column].width);
        ColumnWidths[static_cast<std::size_t>(column)] = width;
        list.InsertColumn(column, title, Columns[column].format, width, column);
    }
    std::array<int, topten::ListColumns> order{};
    // Entry i names the column shown at position i; a negative entry falls back to i. With nothing
    // stored the result is 0, 1, 2 and so on.
    for (int i = 0; i < topten::DataColumns; ++i)
        order[static_cast<std::size_t>(i)] = ColumnOrder[static_cast<std::size_t>(i)] >= 0 ? ColumnOrder[static_cast<std::size_t>(i)] : i;
    // The filler comes after all data columns, both by index and in the display order. It has to
    // exist before the order array is set, because that array covers ListColumns entries.
    list.InsertColumn(topten::FillerColumn, CString(), LVCFMT_LEFT, 70, topten::FillerColumn);
    order[topten::FillerColumn] = topten::FillerColumn;
    list.SetColumnOrderArray(topten::ListColumns, order.data());
    ColumnsReady = true;
    // The header may not be attached to a window yet; its sizing and drawing are then left alone.
    if (Header.GetSafeHwnd() != nullptr) {
        Header.ResizeLastColumn();
        Header.SetOwnerDrawn(true);
    }
}

CString CTopTenView::GetCellText(const CSwRow* row, int column) const
{
    // The bound is DataColumns, so the filler is always blank.
    if (row == nullptr || column < 0 || column >= topten::DataColumns || row->Symbol.IsEmpty())
        return CString();
    if (column == 0)
        return row->Symbol;
    // A text row shows only its symbol, a spread row only Sym, Last and Chg.
    if (row->IsText || (row->IsSpread && column > 2))
        return CString();
    // Last and Chg of a spread row are answered here, before the quote is needed, so they do not
    // depend on Quote being set.
    if (const int text = PreformattedText(column); text >= 0)
        return CString(row->GetText(static_cast<CSwRow::Text>(text)));
    const CQuoteInfo* q = row->Quote;
    if (q == nullptr)
        return CString();
    const CGlobal& g = Global();
    const CMdxInfo* status = row->Mdx;
    // Two separate permissions: this one covers the update time, the description and the 52-week
    // prices, the next one bid, ask, spread and their sizes.
    const bool quotes = row->QuotesPermitted;
    const bool bidAsk = row->BidAskPermitted;
    const auto price = [&](double value) { return g.FormatPriceEx(value, PriceDecimals); };
    // For the Mdx prices 0 means no value and leaves the cell empty, whereas price() would format
    // the 0.
    const auto priceOrNone = [&](double value) { return value != 0 ? price(value) : CString(); };
    switch (column) {
    case 4: return bidAsk ? price(q->BidPrice) : CString();
    case 5: return bidAsk ? price(q->AskPrice) : CString();
    case 13: return quotes ? ToTimeDisplayGui(CString(q->UpdateTime)) : CString();
    case 19: return bidAsk ? price(q->Spread) : CString();
    case 22: return status != nullptr ? priceOrNone(status->InfoPrice1) : CString();
    case 23: return status != nullptr ? priceOrNone(status->InfoPrice2) : CString();
    case 24: return bidAsk ? ConvertSize(q->BidSize, g.Settings.SizeHundreds, false) : CString();
    case 25: return bidAsk ? ConvertSize(q->AskSize, g.Settings.SizeHundreds, false) : CString();
    case 26: return quotes ? q->Description : CString();
    case 27: return quotes ? price(q->High52Week) : CString();
    case 28: return quotes ? price(q->Low52Week) : CString();
    case 29: return status != nullptr ? priceOrNone(status->PriceE) : CString();
    case 30: return status != nullptr ? priceOrNone(status->PriceF) : CString();
    default: return CString(); // "Trd/Sz 2" stays empty
    }
}

// Returns the text colour. The background is changed at most by the highlight helpers, so the
// caller must set it beforehand.
COLORREF CTopTenView::GetCellColours(const CSwRow* row, int column, COLORREF& background) const
{
    COLORREF text = Settings.TextColor;
    if (row == nullptr || row->Quote == nullptr)
        return text;
    // Row highlighting replaces the up and down colours: it returns before ByMark is reached, and
    // the filler keeps the plain colours.
    if (Settings.HiliteType == 2) {
        if (column != topten::FillerColumn)
            qel::swlist::RowHighlightColours(Settings, *row, text, background);
        return text;
    }
    // These four columns return here, so column highlighting does not touch them. With DirChg 'D',
    // Chg and % Chg are drawn in NegColor even when HiliteType is 3.
    switch (column) {
    case 2:
    case 3: return ByMark(row->DirChg, Settings.PosColor, Settings.NegColor, text);
    case 20:
    case 21: return ByMark(row->DirOpnChg, Settings.PosColor, Settings.NegColor, text);
    default: break;
    }
    if (Settings.HiliteType == 3)
        qel::swlist::ColumnHighlight(Settings, *row, column, column == 17, text, background);
    return text;
}

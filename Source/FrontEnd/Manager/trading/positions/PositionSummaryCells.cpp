// The position summary's columns and cell texts and colours: the 90 data
// columns by id, built into a list with the marker column before and the
// filler after; the text of a cell of a row and of the totals row.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "FrontEnd/Manager/trading/positions/PsCellTexts.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <cmath>

namespace {

// One entry of the column table. The entry's index in the array is the column id, and saved
// widths, saved order, the text switches and the filter all use that id, so entries must not be
// moved or removed.
struct ColumnDef {
    UINT stringId;      // 0: the text is fixed
    LPCTSTR title;      // the English title (also when the string is missing)
};

// By column id.
const ColumnDef Columns[CPositionSummaryView::DataColumns] = {
    {2619, _T("Sym")},        {2729, _T("Acct")},       {6423, _T("Qty Bot")},    {6424, _T("Qty Sld")},
    {6269, _T("Pos")},        {6282, _T("$Unreal")},    {3842, _T("$Real")},      {6425, _T("Exes")},
    {2772, _T("$Bot")},       {2773, _T("$Sld")},       {4531, _T("Opg pos")},    {6283, _T("$Total P/L")},
    {2834, _T("Last")},       {6426, _T("OPP Chg")},    {2731, _T("Group")},      {6427, _T("OPP")},
    {6428, _T("PosAvgPrc")},  {6429, _T("Qty SLng")},   {6430, _T("Qty SShrt")},  {6431, _T("$Sld Lng")},
    {6432, _T("$Sld Shrt")},  {6433, _T("AEP Bot")},    {6434, _T("AEP Sld")},    {6435, _T("AEP SLng")},
    {6436, _T("AEP SShrt")},  {7335, _T("Total Qty")},  {6438, _T("$Fees")},      {6439, _T("$Net P/L")},
    {6092, _T("Located")},    {6440, _T("Conver")},     {6441, _T("Hedges")},     {6442, _T("$P/L/Shr")},
    {6443, _T("Day Pos")},    {6444, _T("Leverage")},   {6445, _T("$Exp")},       {6446, _T("$DayExp")},
    {2835, _T("Chg")},        {6699, _T("Close")},      {7411, _T("[Obsolete]")}, {6447, _T("PullBk")},
    {7333, _T("Bid")},        {7334, _T("Ask")},        {2609, _T("Size")},       {2853, _T("Bid Sz")},
    {2854, _T("Ask Sz")},     {2843, _T("Last Sz")},    {6700, _T("Open")},       {2838, _T("High")},
    {2839, _T("Low")},        {2840, _T("Vol")},        {2849, _T("OpnChg")},     {0, _T("VWAP")},
    {6448, _T("Buy Var")},    {6449, _T("Sell Var")},   {6450, _T("PosPctChg")},  {6325, _T("$Daily P/L")},
    {6451, _T("$Value")},     {3829, _T("Expiration")}, {3830, _T("Underlying")}, {3831, _T("Strike")},
    {3832, _T("Call/Put")},   {4593, _T("Inst")},       {6452, _T("$BP Used")},   {2841, _T("% Chg")},
    {3918, _T("Description")}, {6453, _T("52 Hi")},     {6454, _T("52 Lo")},      {6455, _T("% of Port")},
    {2796, _T("Delta")},      {6270, _T("Gamma")},      {6271, _T("Theta")},      {6272, _T("Vega")},
    {6273, _T("Rho")},        {6274, _T("TheoPrice")},  {6275, _T("ImpVol")},     {6276, _T("Pos Delta")},
    {7411, _T("[Obsolete]")}, {6277, _T("Pos Gamma")},  {3563, _T("Currency")},   {6456, _T("AcctDesc")},
    {6098, _T("Locate Bkr")}, {6278, _T("Pos Theta")},  {6457, _T("$Delta Exp")}, {6458, _T("Delta Lev")},
    {6459, _T("$Real NC")},   {6460, _T("$Unreal NC")}, {6461, _T("$Total P/L NC")}, {6462, _T("$Net P/L NC")},
    {6463, _T("$BP Used NC")}, {7080, _T("BO Group")},
};

// A mask for one bit of StationCfg.Features: 1 shifted left by 24 is 0x01000000. The filter's
// source has its own constant of the same name, and the two must stay equal, or a column could be
// blank in the list while the filter treats it as permitted.
constexpr unsigned BoGroupRight = 1u << 24;

// These three helpers fix the formatting arguments for their kind of figure, so that the row cells
// and the totals cells of a column cannot drift apart in style.
CString Money(double value) { return PsMoneyText(value); }
CString Quantity(int value) { return FormatQty(value, true, false); }
CString Signed(int value) { return PsPositionText(value); }

// The text of a position item's own field (the columns the totals row
// shares); `handled` false for the other columns.
CString ItemText(const CPositionItemEx& p, int id, bool absolute, bool& handled)
{
    // The instance is dereferenced without a test, so cell texts may be asked for only while the
    // global object exists.
    const CGlobal& g = *CGlobal::Instance();
    // Set first and undone only in the default branch, so a new case counts as handled without
    // further work. The caller needs the flag because an empty text alone would not tell whether
    // the column belongs here.
    handled = true;
    switch (id) {
    case 2: return Quantity(p.SharesBot);
    case 3: return Quantity(p.SharesSld);
    case 7: return Quantity(p.Executions);
    case 17: return Quantity(p.SharesSldLong);
    case 18: return Quantity(p.SharesSldShort);
    case 25: return Quantity(p.TotalQty);
    case 28: return Quantity(p.Locate);
    case 4: return Signed(p.Position);
    case 10: return Signed(p.OpeningPosition);
    case 32: return Signed(p.DayPosition);
    case 5: return Money(p.Unreal);
    case 6: return Money(p.Real);
    case 8: return Money(p.DollarsBot);
    case 9: return Money(p.DollarsSld);
    case 11: return Money(p.TotalPl);
    case 19: return Money(p.DollarsSldLong);
    case 20: return Money(p.DollarsSldShort);
    case 26: return Money(p.Fees);
    case 27: return Money(p.NetPl);
    case 55: return Money(p.DailyPl);
    case 56: return Money(p.PositionValue);
    case 62: return Money(p.BpUsed);
    case 84: return Money(p.RealNc);
    case 85: return Money(p.UnrealNc);
    case 86: return Money(p.TotalPlNc);
    case 87: return Money(p.NetPlNc);
    case 88: return Money(p.BpUsedNc);
    // With the absolute setting on, a market value of -1500 is shown as 1500. GetCellColor and the
    // filter's ItemNumber apply the same rule, so text, colour and comparison agree.
    case 34: return Money(absolute ? std::fabs(p.MarketValue) : p.MarketValue);
    case 35: return Money(absolute ? std::fabs(p.DayExposure) : p.DayExposure);
    // A leverage of exactly 0 reads "N/A" instead of a zero amount, in the totals row too.
    case 33: return p.Leverage == 0 ? CString(_T("N/A")) : Money(p.Leverage);
    // The average prices follow the user's AvgPricePrec setting, while profit per share below is
    // fixed at four decimals.
    case 16: return g.FormatFixed(p.PosAvgPrice, g.Settings.AvgPricePrec);
    case 21: return g.FormatFixed(p.AvgPriceBot, g.Settings.AvgPricePrec);
    case 22: return g.FormatFixed(p.AvgPriceSld, g.Settings.AvgPricePrec);
    case 23: return g.FormatFixed(p.AvgPriceSldLong, g.Settings.AvgPricePrec);
    case 24: return g.FormatFixed(p.AvgPriceSldShort, g.Settings.AvgPricePrec);
    case 31: return g.FormatFixed(p.PlPerShare, 4);
    case 67: {
        CString text;
        // Two decimals and no percent sign: 7.5 gives "7.50".
        text.Format(_T("%.2lf"), p.PctOfPortfolio);
        return text;
    }
    // The five cases from here on serve only the totals row. GetCellText skips this function for
    // ids 75, 77 and 81 to 83, because an ordinary row must first pass the option test.
    case 75: return Money(p.PosDelta);
    case 77: return Money(p.PosGamma);
    case 81: return Money(p.PosTheta);
    case 82: return Money(p.DeltaExposure);
    case 83: return Money(p.DeltaLeverage);
    default: handled = false; return CString();
    }
}

CString Price(double value) { return CGlobal::Instance()->FormatPrice(value); }
// Price differences are formatted with the Precision and MinPrecision settings rather than through
// FormatPrice, which the plain prices use.
CString Change(double value)
{
    const CSettings& s = CGlobal::Instance()->Settings;
    return QuoteToString(value, false, s.Precision, 0, false, s.MinPrecision);
}

} // namespace

// The range test protects the table lookup, so an id outside 0 to 89 gives an empty title.
CString CPositionSummaryView::ColumnTitle(int columnId)
{
    if (columnId < 0 || columnId >= DataColumns)
        return CString();
    // For one brand column 34 has a fixed title that bypasses the string table. The instance is
    // tested first, so titles can be asked for before the global object exists.
    if (columnId == 34 && CGlobal::Instance() != nullptr && CGlobal::Instance()->IsHalvenorBrand())
        return _T("Market Value");
    return ColumnTitleText(Columns[columnId].stringId, Columns[columnId].title);
}

// Figures are right-aligned by default, so only text columns need to be listed here. An id outside
// the table falls to the left. BuildColumns translates the result into list column formats.
int CPositionSummaryView::ColumnAlignment(int columnId)
{
    switch (columnId) {
    case 0: case 1: case 14: case 38: case 57: case 58: case 61: case 64: case 78: case 79: case 80: case 89:
        return DT_LEFT;
    case 42: case 60: return DT_CENTER;
    default: return columnId < 0 || columnId >= DataColumns ? DT_LEFT : DT_RIGHT;
    }
}

// Rebuilds every column of the view's own list or of another list passed in. The data columns go
// in first so that their index equals their id while the saved order is applied. The filler and
// the marker follow, and from then on a data column's list position is its id plus 1.
void CPositionSummaryView::BuildColumns(CListCtrl& list)
{
    CHeaderCtrl* header = list.GetHeaderCtrl();
    const int existing = header != nullptr ? header->GetItemCount() : 0;
    // Column 0 is deleted repeatedly because the remaining columns move down after each deletion.
    // The count is read beforehand, so the loop bound does not shrink along the way.
    for (int i = 0; i < existing; ++i)
        list.DeleteColumn(0);
    // The header's filter marks belong to the view's own list, so building another list leaves
    // them alone.
    if (&list == &GetListCtrl())
        m_header.ClearFiltered();
    // Stays false while columns are being inserted and is set again in both branches at the end.
    m_columnsReady = false;
    for (int id = 0; id < DataColumns; ++id) {
        const int saved = m_columnWidths[static_cast<std::size_t>(id)];
        const CString title = ColumnTitle(id);
        // A negative saved width means none is stored, so a default is worked out from the title.
        // A saved 0 is kept as it is. Ids 0 to 7 pass 60 to the default calculation and the others
        // pass 0.
        const int width = saved >= 0 ? saved : DefaultColumnWidth(list, title, id <= 7 ? 60 : 0);
        const int align = ColumnAlignment(id);
        const int format = align == DT_LEFT ? LVCFMT_LEFT : align == DT_CENTER ? LVCFMT_CENTER : LVCFMT_RIGHT;
        list.InsertColumn(id, title, format, width);
    }
    std::array<int, DataColumns> order{};
    for (int i = 0; i < DataColumns; ++i)
        order[static_cast<std::size_t>(i)] = m_columnIds[static_cast<std::size_t>(i)];
    // The order array holds column indexes, and m_columnIds holds ids. The two match only now,
    // with exactly the data columns present. Applying the order after the marker is inserted would
    // be off by one.
    list.SetColumnOrderArray(DataColumns, order.data());
    list.InsertColumn(DataColumns, _T(""), LVCFMT_LEFT, 70);
    // Inserting at index 0 pushes each data column up by one: id 4 moves from index 4 to 5. This
    // is why the cell methods subtract 1 from the list position.
    list.InsertColumn(0, _T(""), LVCFMT_LEFT, 0);
    if (&list == &GetListCtrl()) {
        SizeMarkerColumn();
        // The widths are taken over only once all columns exist, marker and filler included, and
        // before m_columnsReady is set.
        TakeOwnColumns(list, m_header, m_widths.data(), ListColumns);
        m_columnsReady = true;
        Filter.ShowConditionsInHeader();
        // Posted rather than sent, so the relayout runs from the message queue after this method
        // has returned.
        PostMessage(WM_RELAYOUT, 0, 0);
    } else {
        m_columnsReady = true;
    }
}

// Takes a column id, not a list position. A totals column needs three things to agree:
// IsTotalsColumn, the list of ids below and a case in ItemText. Missing any one leaves the cell
// blank.
CString CPositionSummaryView::GetTotalsCellText(const CPosRow* row, int columnId) const
{
    if (row == nullptr || row->Item == nullptr || !IsTotalsColumn(columnId))
        return CString();
    const bool shared = (columnId >= 2 && columnId <= 11) || (columnId >= 16 && columnId <= 28)
        || (columnId >= 31 && columnId <= 35) || columnId == 55 || columnId == 56 || columnId == 62 || columnId == 67
        || columnId == 75 || columnId == 77 || (columnId >= 81 && columnId <= 88);
    if (!shared)
        return CString();
    bool handled = false;
    // The flag is not examined because each id admitted above has a case in ItemText.
    return ItemText(*row->Item, columnId, m_exposureAbsolute, handled);
}

// Works in stages: the totals row, then the position's own figures through ItemText, then identity
// and quote columns, and last the option figures. The first stage that knows the column returns,
// even with an empty text.
CString CPositionSummaryView::GetCellText(const CPosRow* row, int listPosition) const
{
    if (row == nullptr)
        return CString();
    // The totals row is recognised by its address. This comes before the symbol test below, so the
    // totals do not depend on the row having a symbol.
    if (row == &m_totalsRow)
        return GetTotalsCellText(row, listPosition - 1);
    // The marker at position 0 and the filler have no text, nor has a row without a symbol.
    if (row->Item == nullptr || row->Item->Sym.IsEmpty() || listPosition <= 0 || listPosition >= FillerPosition)
        return CString();
    const CGlobal& g = Global();
    const CPositionItemEx& p = *row->Item;
    const int id = listPosition - 1;
    // The position Greeks and delta figures need the option condition.
    const bool greek = id == 75 || id == 77 || (id >= 81 && id <= 83);
    bool handled = false;
    // For the Greek ids ItemText is not called, so `handled` stays false and they reach the last
    // switch, where the instrument is checked.
    CString text = greek ? CString() : ItemText(p, id, m_exposureAbsolute, handled);
    if (handled)
        return text;
    const CQuoteInfo* q = row->QuoteRecord;
    const bool quoted = PsHasQuote(q);
    switch (id) {
    case 0: return CString(p.Sym);
    case 1: return CString(p.Acct);
    case 15: return Price(p.ClosePrice);
    case 39: return Price(p.PullBack);
    case 54: return Price(p.PosPctChange);
    case 76: return Price(p.MarkToMkt);
    // The buy variance is shown only once at least one share was bought, and the sell variance
    // likewise after a sale. Otherwise the cell is blank rather than zero.
    case 52: return p.SharesBot >= 1 ? Price(p.BuyVariance) : CString();
    case 53: return p.SharesSld >= 1 ? Price(p.SellVariance) : CString();
    case 61: return GetInstrumentText(static_cast<wchar_t>(p.Instrument));
    case 38: return row->Text;
    case 78: return row->Currency;
    case 79: return row->AcctDesc;
    // Columns 14, 80 and 89 stay blank unless the station has the feature bit. The columns
    // themselves are still in the list.
    case 14: return (g.StationCfg.Features & BoGroupRight) != 0 ? row->AcctGroup : CString();
    case 80: return (g.StationCfg.Features & BoGroupRight) != 0 ? CString(p.LocateBroker) : CString();
    case 89: return (g.StationCfg.Features & BoGroupRight) != 0 ? row->BoGroup : CString();
    case 12: return PsLastText(q);
    // Computed here from the last price and the position's own ClosePrice, not the quote's. A last
    // of 10.50 against 10.00 gives a change of 0.50. GetCellColor repeats the same subtraction.
    case 13: return quoted ? Change(q->LastPrice - p.ClosePrice) : CString();
    case 36: return quoted ? Change(q->Change) : CString();
    case 50: return quoted ? Change(q->OpenChange) : CString();
    case 63: {
        if (!quoted)
            return CString();
        CString pct;
        pct.Format(_T("%.2lf"), q->PctChange);
        return pct;
    }
    case 37: return quoted ? Price(q->ClosePrice) : CString();
    case 46: return quoted ? Price(q->OpenPrice) : CString();
    case 47: return quoted ? Price(q->HighPrice) : CString();
    case 48: return quoted ? Price(q->LowPrice) : CString();
    case 51: return quoted ? Price(q->Vwap) : CString();
    case 65: return quoted ? Price(q->High52Week) : CString();
    case 66: return quoted ? Price(q->Low52Week) : CString();
    case 45: return quoted ? ConvertSize(q->LastSize, g.Settings.SizeHundreds, false) : CString();
    case 49:
        // The volume is raised to at least 0 before the cast, since a negative count would turn
        // into a huge unsigned number.
        return quoted ? FormatVolume(static_cast<unsigned>(std::max(q->CumVolume, 0)), g.Settings.VolThousands,
                                     g.Settings.VolThreshold)
                      : CString();
    // Bid, ask and their sizes have their own test, apart from the general quote test used above.
    case 40: return PsHasBidAsk(q) ? Price(q->BidPrice) : CString();
    case 41: return PsHasBidAsk(q) ? Price(q->AskPrice) : CString();
    case 43: return PsHasBidAsk(q) ? ConvertSize(q->BidSize, g.Settings.SizeHundreds, false) : CString();
    case 44: return PsHasBidAsk(q) ? ConvertSize(q->AskSize, g.Settings.SizeHundreds, false) : CString();
    case 64: return PsDescriptionText(q);
    case 57: return PsExpirationText(q);
    case 58: return PsUnderlyingText(q);
    case 59: return PsStrikeText(q);
    case 60: return PsPutCallText(q);
    default: break;
    }
    // Ids without a case above, such as 29, 30 and 42, also come this far and end up blank. The
    // quote is dereferenced just below, so this test has to fail for a row that has none.
    if (!PsOptionView(q))
        return CString();
    const bool option = q->Instrument == 'O';
    // Delta and the position figures apply to equities as well as options. The remaining model
    // values are shown for options only.
    const bool optionOrEquity = option || q->Instrument == 'E';
    switch (id) {
    case 68: return optionOrEquity ? g.FormatFixed(q->Delta, 3) : CString();
    case 69: return option ? g.FormatFixed(q->Gamma, 3) : CString();
    case 70: return option ? g.FormatFixed(q->Theta, 3) : CString();
    case 71: return option ? g.FormatFixed(q->Vega, 3) : CString();
    case 72: return option ? g.FormatFixed(q->Rho, 3) : CString();
    case 73: return option ? g.FormatFixed(q->TheoPrice, 3) : CString();
    // Implied volatility is held as a fraction and shown as a percentage: 0.25 gives 25.00.
    case 74: return option ? g.FormatFixed(q->ImpVol * 100, 2) : CString();
    case 75: return optionOrEquity ? Money(p.PosDelta) : CString();
    case 77: return optionOrEquity ? Money(p.PosGamma) : CString();
    case 81: return optionOrEquity ? Money(p.PosTheta) : CString();
    case 82: return optionOrEquity ? Money(p.DeltaExposure) : CString();
    case 83: return optionOrEquity ? Money(p.DeltaLeverage) : CString();
    default: return CString();
    }
}

CString CPositionSummaryView::GetItemText(int item, int listPosition) const
{
    const CPosRow* row = RowAt(item);
    return row != nullptr ? GetCellText(row, listPosition) : CString();
}

// Whole-row colouring, when switched on, decides before any column is looked at. Otherwise
// quantities and Greeks use the long and short colours, and money and price changes use the
// positive and negative ones.
COLORREF CPositionSummaryView::GetCellColor(const CPosRow* row, int listPosition) const
{
    if (row == nullptr || row->Item == nullptr)
        return m_textColor;
    const CPositionItemEx& p = *row->Item;
    const auto longShort = [this](double v) { return PsSignColour(v, m_longColor, m_shortColor, m_textColor); };
    const auto sign = [this](double v) { return PsSignColour(v, m_positiveColor, m_negativeColor, m_textColor); };
    // The totals row is treated as having no quote, so its quote columns and tick colouring fall
    // back to the plain text colour.
    const CQuoteInfo* q = row == &m_totalsRow ? nullptr : row->QuoteRecord;
    if (m_colorRow) {
        // Mode 0 colours the row by the sign of the position, mode 1 by the last tick. A tick
        // other than 'D' or 'U', a row without a quote or another mode gives the text colour.
        if (m_colorRowBy == 0)
            return longShort(p.Position);
        if (m_colorRowBy == 1 && PsHasQuote(q))
            return q->LastTick == 'D' ? m_negativeColor : q->LastTick == 'U' ? m_positiveColor : m_textColor;
        return m_textColor;
    }
    // The colour follows the figure as displayed: with the absolute setting -500 is shown as 500
    // and coloured as 500.
    const auto exposure = [this](double v) { return m_exposureAbsolute ? std::fabs(v) : v; };
    switch (listPosition - 1) {
    case 0: case 1: case 4: return longShort(p.Position);
    case 10: return longShort(p.OpeningPosition);
    case 32: return longShort(p.DayPosition);
    case 75: return longShort(p.PosDelta);
    case 77: return longShort(p.PosGamma);
    case 81: return longShort(p.PosTheta);
    case 5: return sign(p.Unreal);
    case 6: return sign(p.Real);
    case 11: return sign(p.TotalPl);
    case 27: return sign(p.NetPl);
    case 31: return sign(p.PlPerShare);
    case 34: return sign(exposure(p.MarketValue));
    case 35: return sign(exposure(p.DayExposure));
    case 55: return sign(p.DailyPl);
    case 82: return sign(p.DeltaExposure);
    case 84: return sign(p.RealNc);
    case 85: return sign(p.UnrealNc);
    case 86: return sign(p.TotalPlNc);
    case 87: return sign(p.NetPlNc);
    case 13: return PsHasQuote(q) ? sign(q->LastPrice - p.ClosePrice) : m_textColor;
    case 36: return PsHasQuote(q) ? sign(q->Change) : m_textColor;
    case 50: return PsHasQuote(q) ? sign(q->OpenChange) : m_textColor;
    case 63: return PsHasQuote(q) ? sign(q->PctChange) : m_textColor;
    default: return m_textColor;
    }
}

// Measures the cell texts only, not the title, and adds 12 pixels: a widest text of 48 gives 60.
// Without a memory device context nothing can be measured and the bare 12 is returned.
int CPositionSummaryView::GetAutoColumnWidth(int listPosition)
{
    CDC* dc = m_memDC.GetSafeHdc() != nullptr ? &m_memDC : nullptr;
    if (dc == nullptr)
        return 12;
    int widest = 0;
    CListCtrl& list = GetListCtrl();
    const auto measure = [&](const CString& text) {
        if (!text.IsEmpty())
            widest = std::max(widest, static_cast<int>(dc->GetTextExtent(text).cx));
    };
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (const CPosRow* row = RowAt(i))
            measure(GetCellText(row, listPosition));
    // The totals row is measured separately, and only while it is displayed, so that a long sum is
    // not cut off.
    if (m_totalRowPos >= 0)
        measure(GetCellText(&m_totalsRow, listPosition));
    return widest + 12;
}

// True only for exactly one selected row that carries a symbol. A selection mark must also be set,
// so one selected row without a mark gives false.
bool CPositionSummaryView::HasSelectedPosition() const
{
    auto& list = const_cast<CPositionSummaryView*>(this)->GetListCtrl();
    const int mark = list.GetSelectionMark();
    if (mark < 0 || list.GetSelectedCount() != 1)
        return false;
    const CPosRow* row = RowAt(list.GetNextItem(-1, LVNI_SELECTED));
    return row != nullptr && row->Item != nullptr && !row->Item->Sym.IsEmpty();
}


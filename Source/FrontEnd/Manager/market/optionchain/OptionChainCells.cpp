/*
 * Turns quote rows into the text, colours and paint of the option chain's call/put cells, its
 * description cells and the level 1 cells. A cell keeps only a kind number and pointers to its
 * rows; the static CellText functions map the kind to a formatted figure at each paint. Draw puts
 * that text and the chosen colours into the cell's own fields, lets the base class paint, then
 * puts the fields back, so the order of save, paint and restore matters. The helpers in the
 * unnamed namespace serve both quote cell types, and the view supplies the colour settings. The
 * description cell paints itself without the base class and takes its text from an expiry date or
 * a strike.
 */
#include "FrontEnd/Manager/market/optionchain/OptionChainCells.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"
#include "FrontEnd/Manager/market/optionchain/SpreadTemplates.h"

#include <cstdlib>
#include <ctime>

// The second argument has to be the direct base class, because MFC's runtime type tests follow
// this chain: a COcCpDescCell thus also answers as a COcCpCell.
IMPLEMENT_DYNCREATE(COcCpCell, CGridCell)
IMPLEMENT_DYNCREATE(COcCpDescCell, COcCpCell)
IMPLEMENT_DYNCREATE(COcL1Cell, CGridCell)

namespace {

// Indexed by column kind, after 100 is taken off a put kind. The order has to match the case
// numbers in COcCpCell::CellText, ColourValue and Draw; a heading moved here alone would stand
// over another column's figures.
const LPCTSTR ChainHeadings[30] = {_T("Sym"),      _T("Last"),       _T("Last Sz"),   _T("Bid Sz"),
                                   _T("Bid"),      _T("Ask"),        _T("Ask Sz"),    _T("Vol"),
                                   _T("O/I"),      _T("B Ex"),       _T("A Ex"),      _T("Pos"),
                                   _T("Delta"),    _T("Gamma"),      _T("Theta"),     _T("Vega"),
                                   _T("Rho"),      _T("TheoPrice"),  _T("ImpVol"),    _T("Volatility"),
                                   _T("Pos Delta"), _T("Close"),     _T("Chg"),       _T("High"),
                                   _T("Low"),      _T("Hist Vol"),   _T("Pos Gamma"), _T("Shrs/Con"),
                                   _T("Prem Multi"), _T("Pos Theta")};

// Indexed directly by the level 1 kind, with no offset of 100. The positions match the cases of
// COcL1Cell::CellText, and the size matches the limit of 22 in COcL1Cell::Heading.
const LPCTSTR L1Headings[22] = {_T("Last"),   _T("Last Sz"),  _T("Chg"),       _T("Bid"),       _T("Ask"),
                                _T("Bid Sz"), _T("Ask Sz"),   _T("High"),      _T("Low"),       _T("Vol"),
                                _T("Pos"),    _T("$Real"),    _T("$Unreal"),   _T("$Total P/L"), _T("Div 1"),
                                _T("Div 2"),  _T("Div 3"),    _T("Div 4"),     _T("Shrs/Con"),  _T("Pos Delta"),
                                _T("Pos Gamma"), _T("Pos Theta")};

// The figures of the row's position: the all-accounts item when linked,
// else the chosen account's position.
struct Figures {
    // Tells a flat position from no position: a linked row with quantity 0 still shows its
    // figures, while an unlinked row shows blank position and profit cells.
    bool Linked = false;
    int Qty = 0;
    double Real = 0, Unreal = 0, Total = 0;
    // The position's size in shares, which the Greeks are multiplied by.
    double Units = 0;
};

// The symbol item wins when a row has both links, and the account position is then not read.
// Without either link the result keeps its defaults, so the numbers are 0 and Linked is false.
Figures LinkedFigures(const CSwRow& row)
{
    Figures f;
    if (row.SymbolItem != nullptr) {
        const CItemInfo& item = *row.SymbolItem;
        f.Linked = true;
        f.Qty = item.NetPosition;
        f.Real = item.RealPl;
        f.Unreal = item.UnrealPl;
        f.Total = item.TotalPl;
        // GetNext moves pos on before the pointer is tested, so a null entry is skipped and the
        // walk goes on. The item supplies its own totals above; only the units are added up here,
        // position by position.
        for (POSITION pos = item.Positions.GetHeadPosition(); pos != nullptr;)
            if (const CPositionItemEx* p = item.Positions.GetNext(pos))
                f.Units += p->PositionUnits;
    } else if (row.AcctPosition != nullptr) {
        const CPositionItemEx& p = *row.AcctPosition;
        f.Linked = true;
        f.Qty = p.Position;
        f.Real = p.Real;
        f.Unreal = p.Unreal;
        f.Total = p.TotalPl;
        f.Units = p.PositionUnits;
    }
    return f;
}

// A Greek times the linked position's size in shares; 0 without a link.
double PositionGreek(const CSwRow& row, double greek)
{
    // A delta of 0.5 on 200 units gives 100, and the same delta on -200 units gives -100, so the
    // sign of the result can choose the cell's colour.
    return greek * LinkedFigures(row).Units;
}

// Without a global object the decimals setting counts as on.
CString Money(const CGlobal* global, double amount)
{
    return FormatCurrency(amount, false, global == nullptr || global->Settings.Decimals);
}

CString Quantity(int qty)
{
    return FormatQty(qty, true, true);
}

CString NetChange(const CGlobal* global, const CQuoteInfo& q)
{
    // A negative price stands for no price, so the change stays blank unless both are there. Zero
    // is a real price: last 0 and close 1.50 give -1.50.
    if (q.LastPrice < 0 || q.ClosePrice < 0)
        return CString();
    return QuoteToString(q.LastPrice - q.ClosePrice, false, global != nullptr ? global->Settings.Precision : 2, 0, false,
                         global != nullptr && global->Settings.MinPrecision);
}

// The field names do not line up with the helpers' names: QuotesPermitted governs the last price,
// volume and computed figures, while BidAskPermitted governs the bid and ask columns with their
// sizes and exchanges.
bool TradePermitted(const CSwRow& row) { return row.QuotesPermitted; }
bool QuotePermitted(const CSwRow& row) { return row.BidAskPermitted; }

// Negative input means no value and gives an empty text; 0 is formatted like any other price.
CString Price(const CGlobal* global, double value)
{
    if (value < 0)
        return CString();
    return global != nullptr ? global->FormatPrice(value) : QuoteToString(value, false, 2, 0, false, false);
}

CString Size(const CGlobal* global, int size)
{
    if (size < 0)
        return CString();
    return ConvertSize(size, global == nullptr || global->Settings.SizeHundreds, false);
}

CString Volume(const CGlobal* global, int volume)
{
    // The test has to come before the cast below, since a negative count turned into UINT would
    // become a huge volume.
    if (volume < 0)
        return CString();
    return global != nullptr ? global->FormatVolume(static_cast<UINT>(volume)) : FormatVolume(volume, false, 0);
}

// Unlike Price this has no test for negative input, because Greeks such as theta can rightly be
// below zero.
CString Fixed(const CGlobal* global, double value, int decimals)
{
    return global != nullptr ? global->FormatFixed(value, decimals) : QuoteToString(value, false, decimals, 0, false, false);
}

// An empty text comes back unchanged, so a missing price never shows as a lone sign. With the
// setting on, 1.25 becomes "+ 1.25" for 'U' and "- 1.25" for 'D'; any other tick adds nothing.
CString WithTick(const CGlobal* global, const CString& text, char tick)
{
    if (text.IsEmpty() || global == nullptr || !global->Settings.ShowLastTick)
        return text;
    if (tick == 'U')
        return _T("+ ") + text;
    if (tick == 'D')
        return _T("- ") + text;
    return text;
}

// The colours of a tick highlight: the style (1 border, 3 text, any other
// solid), and whether the row's countdown still runs.
struct Highlight {
    bool On = false;
    bool Up = false;
};

// Decides only whether a highlight shows and in which direction; ApplyHighlight picks the colours.
// Any tick other than 'U' or 'D' gives no highlight.
Highlight TickHighlight(const COptionsChainView* view, const CSwRow& row, int counter, char tick, bool enabled)
{
    Highlight h;
    if (view == nullptr || !enabled || (tick != 'U' && tick != 'D'))
        return h;
    // Only the finite setting looks at the countdown. Without it the highlight stays for as long
    // as the tick is 'U' or 'D'.
    if (view->Settings.FiniteHilite && row.Countdown(counter) <= 0)
        return h;
    h.On = true;
    h.Up = tick == 'U';
    return h;
}

// The highlight's colours into the cell's; the frame colour, or none.
bool ApplyHighlight(const Highlight& h, const COptionsChainView& view, COLORREF& text, COLORREF& back,
                    COLORREF& frame)
{
    // When the highlight is off, none of the three colours is touched, so the caller's shading and
    // sign colours stay. The frame colour then has no meaning and the caller must go by the
    // returned value.
    if (!h.On)
        return false;
    const COcTickColours c = TickColours(view.Settings.Hilite, h.Up, view.Settings.SkinPosColor,
                                         view.Settings.SkinNegColor);
    if (c.SetText)
        text = c.Text;
    if (c.SetBack)
        back = c.Back;
    frame = c.FrameColour;
    return c.Frame;
}

} // namespace

// The two colour arguments matter for style 3 alone; the other styles use fixed colours. The Set
// flags tell the caller which fields to take over: style 3 leaves SetBack off, so the shading
// already behind the text remains.
COcTickColours TickColours(int style, bool up, COLORREF upText, COLORREF downText)
{
    COcTickColours c;
    if (style == 3) {
        c.SetText = true;
        c.Text = up ? upText : downText;
    } else if (style == 1) {
        c.SetText = c.SetBack = c.Frame = true;
        c.Text = RGB(255, 255, 255);
        c.Back = up ? RGB(0, 64, 0) : RGB(64, 0, 0);
        c.FrameColour = up ? RGB(0, 255, 0) : RGB(255, 0, 0);
    } else {
        c.SetText = c.SetBack = true;
        c.Text = up ? RGB(0, 0, 0) : RGB(255, 255, 255);
        c.Back = up ? RGB(0, 255, 0) : RGB(255, 0, 0);
    }
    return c;
}

int ExpiryTypeOf(const CQuoteInfo& quote)
{
    return qel::quote::ExpiryType(quote);
}

// The leading blank lets callers append the result directly. Types other than 1 and 2 give an
// empty text.
CString GetExpiryTypeSuffix(int type)
{
    return type == 1 ? CString(_T(" Q")) : type == 2 ? CString(_T(" W")) : CString();
}

// Also serves as a marker: SetExpiry compares the display text with it and Colours searches for
// it. A path that reports a bad date with another text would get neither treatment.
CString UnusableDateText()
{
    return SpreadText(3535, _T("?"));
}

CString FormatDividend(const CString& date, double amount)
{
    // The amount alone decides; with 0 or less the date is not looked at.
    if (amount <= 0)
        return SpreadText(3693, _T("N/A"));
    const CGlobal* global = CGlobal::Instance();
    const CString figure = global != nullptr ? global->FormatAmount(amount, 0, 6, false) : DoubleToString(amount, false);
    CString text;
    text.Format(_T("%s : %s"), ToDateDisplayGui(date).GetString(), figure.GetString());
    return text;
}

CString FormatStrike(double strike)
{
    return QuoteToString(strike, false, 2, 0, false, true);
}

CString FormatExpiryHeader(const CString& date, int type)
{
    // The fields below are cut at fixed positions, so the length must be exactly 8 as well as the
    // date valid.
    if (!IsValidDateText(CStringA(date)) || date.GetLength() != 8)
        return UnusableDateText();
    std::tm when{};
    // std::tm counts years from 1900 and months from 0. "20270320" becomes 127, 2 and 20, and with
    // type 2 the result in the C locale is "Mar 20, 27 W".
    when.tm_year = static_cast<int>(std::wcstol(date.Left(4).GetString(), nullptr, 10)) - 1900;
    when.tm_mon = static_cast<int>(std::wcstol(date.Mid(4, 2).GetString(), nullptr, 10)) - 1;
    when.tm_mday = static_cast<int>(std::wcstol(date.Mid(6, 2).GetString(), nullptr, 10));
    char text[32] = {};
    std::strftime(text, sizeof text, "%b %d, %y", &when);
    return CString(text) + GetExpiryTypeSuffix(type);
}

// ------------------------------------------------------------ COcCpCell

CString COcCpCell::Heading(int kind)
{
    // Call columns use kinds 0 to 29 and put columns the same numbers plus 100, so 5 and 105 both
    // give "Ask". Kinds 30 to 99 and those above 129 give an empty heading.
    const int base = kind >= 100 ? kind - 100 : kind;
    if (base < 0 || base >= 30 || (kind > 29 && kind < 100))
        return CString();
    return ChainHeadings[base];
}

// Kinds below 99 are judged as calls and those above as puts; 99 itself is neither. Both
// comparisons are strict, so an underlying exactly at the strike is not in the money. With the
// underlying at 105 and a strike of 100 the call side is, the put side is not.
bool COcCpCell::InTheMoney(int kind, double underlyingLast, double strike)
{
    if (kind < 99)
        return underlyingLast > strike;
    if (kind > 99)
        return underlyingLast < strike;
    return false;
}

CString COcCpCell::CellText(int kind, const CSwRow* row, const CGlobal* global, bool symRoot, const CSwRow* underlying)
{
    // A row without a quote gives blank text for every kind, the symbol included.
    if (row == nullptr || row->Quote == nullptr)
        return CString();
    const CQuoteInfo& q = *row->Quote;
    const int base = kind >= 100 ? kind - 100 : kind;
    if (base < 0 || base >= 30 || (kind > 29 && kind < 100))
        return CString();
    const bool trade = TradePermitted(*row);
    const bool quote = QuotePermitted(*row);
    CString text;
    switch (base) {
    case 0: return symRoot ? row->BaseSymbol : row->Symbol;
    case 1: return trade ? WithTick(global, Price(global, q.LastPrice), q.LastTick) : CString();
    case 2: return trade ? Size(global, q.LastSize) : CString();
    case 3: return quote ? Size(global, q.BidSize) : CString();
    case 4: return quote ? Price(global, q.BidPrice) : CString();
    // The ask has its own marker for no value besides being negative, so it needs this test before
    // Price; the bid has none.
    case 5: return quote && q.AskPrice != CQuoteInfo::NoAsk ? Price(global, q.AskPrice) : CString();
    case 6: return quote ? Size(global, q.AskSize) : CString();
    case 7: return trade ? Volume(global, q.CumVolume) : CString();
    case 8: return trade ? Volume(global, qel::quote::OpenInterest(q)) : CString();
    case 9:
        if (quote && q.BidMarket != 0)
            text.Format(_T("%c"), static_cast<TCHAR>(q.BidMarket));
        return text;
    case 10:
        if (quote && q.AskMarket != 0)
            text.Format(_T("%c"), static_cast<TCHAR>(q.AskMarket));
        return text;
    // The link is tested rather than the quantity, so a linked position of 0 still goes through
    // Quantity.
    case 11: return LinkedFigures(*row).Linked ? Quantity(LinkedFigures(*row).Qty) : CString();
    case 12: return trade ? Fixed(global, q.Delta, 3) : CString();
    case 13: return trade ? Fixed(global, q.Gamma, 3) : CString();
    case 14: return trade ? Fixed(global, q.Theta, 3) : CString();
    case 15: return trade ? Fixed(global, q.Vega, 3) : CString();
    case 16: return trade ? Fixed(global, q.Rho, 3) : CString();
    case 17: return trade ? Fixed(global, q.TheoPrice, 3) : CString();
    // Volatilities are held as fractions and shown in percent: 0.255 becomes 25.50. The two other
    // volatility columns scale the same way.
    case 18: return trade ? Fixed(global, q.ImpVol * 100, 2) : CString();
    case 19:
        if (!trade || underlying == nullptr)
            return CString();
        return Fixed(global,
                     GetPricingVolatility(q, underlying->Quote,
                                          global != nullptr ? global->Cache.QuoteSettings : CQuoteSettings())
                         * 100,
                     2);
    // The position Greeks do not test the link: a row without one shows the money text for 0,
    // where the position column stays blank.
    case 20: return Money(global, PositionGreek(*row, q.Delta));
    case 21: return trade ? Price(global, q.ClosePrice) : CString();
    case 22: return trade ? NetChange(global, q) : CString();
    case 23: return trade ? Price(global, q.HighPrice) : CString();
    case 24: return trade ? Price(global, q.LowPrice) : CString();
    case 25:
        // Historical volatility comes from the underlying's quote, not the option's, so it needs
        // the extra row and stays blank without it.
        return trade && underlying != nullptr && underlying->Quote != nullptr
                   ? Fixed(global, qel::quote::ServerVolatility(*underlying->Quote) * 100, 2)
                   : CString();
    case 26: return Money(global, PositionGreek(*row, q.Gamma));
    case 27: text.Format(_T("%d"), qel::quote::SharesPerContract(q)); return text;
    case 28:
        return global != nullptr ? global->FormatAmount(q.Multiplier, 0, 4, false) : DoubleToString(q.Multiplier, false);
    case 29: return Money(global, PositionGreek(*row, q.Theta));
    default: return CString();
    }
}

// The number behind a cell's sign colour. Its formulas have to stay in step with CellText, or a
// cell's colour would contradict its text. Kinds without a sign colour return 0, which Draw reads
// as leaving the text colour alone, and so does a change with a missing price.
double COcCpCell::ColourValue(int kind, const CSwRow* row)
{
    if (row == nullptr || row->Quote == nullptr)
        return 0;
    const CQuoteInfo& q = *row->Quote;
    switch (kind >= 100 ? kind - 100 : kind) {
    case 11: return LinkedFigures(*row).Qty;
    case 20: return PositionGreek(*row, q.Delta);
    case 22: return q.LastPrice >= 0 && q.ClosePrice >= 0 ? q.LastPrice - q.ClosePrice : 0;
    case 26: return PositionGreek(*row, q.Gamma);
    case 29: return PositionGreek(*row, q.Theta);
    default: return 0;
    }
}

BOOL COcCpCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    // The colours chosen below hold for one paint. Without the restore at the end, an old
    // highlight or shading would stick, and the later test for CLR_DEFAULT would no longer find
    // the default.
    const COLORREF savedText = TextClr;
    const COLORREF savedBack = BackClr;
    const CGlobal* global = CGlobal::Instance();
    const CSwRow* underlying = View != nullptr ? &View->UnderlyingRow() : nullptr;
    CSwRow* side = Kind < 99 ? CallRow : PutRow;
    // In-the-money shading replaces even a background the cell was given. It comes before the row
    // colour, which fills in only when the background is still the default.
    if (View != nullptr && View->Settings.ShowInTheMoney && underlying != nullptr && underlying->Quote != nullptr
        && side != nullptr && side->Quote != nullptr
        && InTheMoney(Kind, underlying->Quote->LastPrice, qel::quote::StrikePrice(*side->Quote)))
        BackClr = View->Settings.SkinInTheMoneyColor;
    if (BackClr == CLR_DEFAULT && View != nullptr)
        BackClr = View->GetRowBackColor(nRow);
    BOOL result = TRUE;
    if (side == nullptr || side->Quote == nullptr) {
        // Without a quote the cell is painted with whatever Text it already holds, and that text
        // is kept.
        result = CGridCellBase::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    } else {
        // The text is made anew for each paint and emptied afterwards, so a changed quote needs
        // only a redraw. Code that reads Text between paints finds it empty.
        Text = CellText(Kind, side, global, View != nullptr && View->Settings.SymRoot, underlying);
        const int base = Kind >= 100 ? Kind - 100 : Kind;
        const CQuoteInfo& q = *side->Quote;
        Highlight h;
        if (View != nullptr) {
            const double value = ColourValue(Kind, side);
            // The price change takes the skin's positive colour, while the position and its Greeks
            // take the view's long colour. Negative values share one colour, and zero keeps the
            // cell's own.
            if (base == 22 && value != 0)
                TextClr = value > 0 ? View->Settings.SkinPosColor : View->Settings.SkinNegColor;
            else if ((base == 11 || base == 20 || base == 26 || base == 29) && value != 0)
                TextClr = value > 0 ? View->LongColor() : View->Settings.SkinNegColor;
        }
        if (View != nullptr) {
            if (base == 1)
                h = TickHighlight(View, *side, CSwRow::LastCounter, q.LastTick, View->Settings.HiliteLast);
            else if (base == 4)
                h = TickHighlight(View, *side, CSwRow::BidCounter, q.BidTick, View->Settings.HiliteBidAsk);
            else if (base == 5)
                h = TickHighlight(View, *side, CSwRow::AskCounter, q.AskTick, View->Settings.HiliteBidAsk);
        }
        COLORREF frame = 0;
        const bool framed = View != nullptr && ApplyHighlight(h, *View, TextClr, BackClr, frame);
        // Without computed values the symbol shows on orange, over any shading.
        if (base == 0 && !q.ExpireValid) {
            BackClr = RGB(255, 128, 0);
            TextClr = RGB(0, 0, 0);
        }
        result = CGridCellBase::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
        // The frame goes on after the base class has painted, or the cell's background would cover
        // it. The same colour for both edge pairs makes a plain border instead of a raised one.
        if (framed && !rect.IsRectEmpty())
            pDC->Draw3dRect(&rect, frame, frame);
        Text.Empty();
    }
    TextClr = savedText;
    BackClr = savedBack;
    return result;
}

// -------------------------------------------------------- COcCpDescCell

void COcCpDescCell::SetExpiry(const CString& date, int type)
{
    // An empty date is the sign of a strike row. The call is preferred as the source and the put
    // stands in when the call has no quote; when neither has one, the earlier ExpiryDate stays.
    if (date.IsEmpty()) {
        // A strike row takes its option's expiry; its display text stays.
        const CSwRow* source = CallRow != nullptr && CallRow->Quote != nullptr ? CallRow : PutRow;
        if (source != nullptr && source->Quote != nullptr)
            ExpiryDate = CString(qel::quote::ExpireDate(*source->Quote));
        return;
    }
    ExpiryType = type;
    DisplayText = FormatExpiryHeader(date, type);
    // The marker comes back without a type suffix, so comparing the whole text is enough. With an
    // unusable date the header shows the marker, but ExpiryDate keeps its last usable value.
    if (DisplayText != UnusableDateText())
        ExpiryDate = date;
}

CString COcCpDescCell::DisplayedText() const
{
    if (Header)
        return DisplayText;
    // One quoted side is enough to show the strike; the row stays blank until then.
    const bool quoted = (CallRow != nullptr && CallRow->Quote != nullptr) || (PutRow != nullptr && PutRow->Quote != nullptr);
    return quoted ? FormatStrike(Strike) : CString();
}

void COcCpDescCell::Colours(bool selected, COLORREF& back, COLORREF& text) const
{
    back = RGB(64, 64, 64);
    text = RGB(230, 230, 230);
    if (View != nullptr) {
        back = View->Settings.ShowMonthly && ExpiryType == 0 ? View->Settings.SkinMonthlyColor
                                                             : View->Settings.SkinDescBack;
        text = View->Settings.SkinDescText;
    }
    // Selection is tested first, so a selected cell with an unusable date shows the selection
    // colours and not the orange.
    if (selected) {
        back = RGB(0, 114, 198);
        text = RGB(255, 255, 255);
    } else if (DisplayText.Find(UnusableDateText()) >= 0) {
        back = RGB(255, 128, 0);
        text = RGB(0, 0, 0);
    }
}

BOOL COcCpDescCell::Draw(CDC* pDC, int, int, CRect rect, BOOL, BOOL bSelectFont)
{
    if (pDC == nullptr)
        return TRUE;
    COLORREF back = 0, text = 0;
    Colours(IsSelected() != FALSE, back, text);
    // Over the grid lines too: this cell draws no lines, focus or selection.
    CRect fill = rect;
    fill.right += 1;
    fill.bottom += 1;
    pDC->FillSolidRect(&fill, back);
    if (rect.IsRectEmpty())
        return TRUE;
    if (Header) {
        CPen pen(PS_SOLID, 1, text);
        CPen* oldPen = pDC->SelectObject(&pen);
        const int m = (rect.top + rect.bottom) / 2;
        const int l = rect.left;
        if (Expanded) {
            // A filled right-angled triangle of six lines.
            for (int i = 0; i < 6; ++i) {
                // LineTo leaves out its end point, so the first line covers l+3 to l+8, six
                // pixels, and the last only l+8. Each line is one pixel higher and shorter, which
                // puts the right angle at the bottom right.
                pDC->MoveTo(l + 3 + i, m + 3 - i);
                pDC->LineTo(l + 9, m + 3 - i);
            }
        } else {
            // An open triangle pointing right.
            pDC->MoveTo(l + 4, m - 5);
            pDC->LineTo(l + 8, m - 1);
            pDC->LineTo(l + 4, m + 3);
            pDC->LineTo(l + 4, m - 5);
        }
        // The old pen must be back in the device context before this block ends, because the local
        // pen is destroyed there and GDI does not delete a pen that is still selected.
        pDC->SelectObject(oldPen);
    }
    const COLORREF oldText = pDC->SetTextColor(text);
    const COLORREF oldBack = pDC->SetBkColor(back);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* oldFont = nullptr;
    if (bSelectFont)
        if (CFont* font = GetFontObject())
            oldFont = pDC->SelectObject(font);
    CRect textRect = rect;
    // A header's text starts right of the triangle, which reaches no further than 9 pixels in.
    // Strike rows start 8 pixels later and so look indented under their header.
    textRect.left += Header ? 14 : 22;
    const CString shown = DisplayedText();
    pDC->DrawText(shown, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    // The old font is set only when a font was really selected above, so there is nothing to undo
    // otherwise.
    if (oldFont != nullptr)
        pDC->SelectObject(oldFont);
    pDC->SetBkMode(oldMode);
    pDC->SetBkColor(oldBack);
    pDC->SetTextColor(oldText);
    return TRUE;
}

// ------------------------------------------------------------ COcL1Cell

CString COcL1Cell::Heading(int kind)
{
    return kind >= 0 && kind < 22 ? CString(L1Headings[kind]) : CString();
}

// The account matters only to the summed Greeks, kinds 19 to 21. The other position figures come
// from the row's own link through LinkedFigures.
CString COcL1Cell::CellText(int kind, const CSwRow* row, const CGlobal* global, const CString& account)
{
    if (row == nullptr || row->Quote == nullptr)
        return CString();
    const CQuoteInfo& q = *row->Quote;
    const bool trade = TradePermitted(*row);
    const bool quote = QuotePermitted(*row);
    CString text;
    switch (kind) {
    case 0: return trade ? WithTick(global, Price(global, q.LastPrice), q.LastTick) : CString();
    case 1: return trade ? Size(global, q.LastSize) : CString();
    case 2: return trade ? NetChange(global, q) : CString();
    case 3: return quote ? Price(global, q.BidPrice) : CString();
    case 4: return quote && q.AskPrice != CQuoteInfo::NoAsk ? Price(global, q.AskPrice) : CString();
    case 5: return quote ? Size(global, q.BidSize) : CString();
    case 6: return quote ? Size(global, q.AskSize) : CString();
    case 7: return trade ? Price(global, q.HighPrice) : CString();
    case 8: return trade ? Price(global, q.LowPrice) : CString();
    case 9: return trade ? Volume(global, q.CumVolume) : CString();
    case 10: return LinkedFigures(*row).Linked ? Quantity(LinkedFigures(*row).Qty) : CString();
    case 11: return LinkedFigures(*row).Linked ? Money(global, LinkedFigures(*row).Real) : CString();
    case 12: return LinkedFigures(*row).Linked ? Money(global, LinkedFigures(*row).Unreal) : CString();
    case 13: return LinkedFigures(*row).Linked ? Money(global, LinkedFigures(*row).Total) : CString();
    case 14:
    case 15:
    case 16:
    case 17:
        // Kinds 14 to 17 become dividend indexes 0 to 3, so kind 15, headed "Div 2", reads index
        // 1.
        return FormatDividend(CString(qel::quote::DivDate(q, kind - 14)), qel::quote::DivAmount(q, kind - 14));
    case 18: text.Format(_T("%d"), qel::quote::SharesPerContract(q)); return text;
    case 19:
    case 20:
    case 21: return Money(global, SummedGreek(kind, row, global, account));
    default: return CString();
    }
}

// These sums come from the cache by symbol and account, not from the row's link as in the chain
// cells. Both CellText and Draw call this, so the amount and its colour rest on the same figure.
// Without a global object there is no cache to ask and the result is 0.
double COcL1Cell::SummedGreek(int kind, const CSwRow* row, const CGlobal* global, const CString& account)
{
    if (row == nullptr || row->Quote == nullptr || global == nullptr)
        return 0;
    const CString symbol(row->Quote->Sym);
    return kind == 19   ? global->Cache.SumPositionDelta(symbol, account)
           : kind == 20 ? global->Cache.SumPositionGamma(symbol, account)
           : kind == 21 ? global->Cache.SumPositionTheta(symbol, account)
                        : 0;
}

BOOL COcL1Cell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    const COLORREF savedText = TextClr;
    const COLORREF savedBack = BackClr;
    // Only a default background is replaced, so a colour set on the cell itself is kept; a
    // highlight may still override either one further down.
    if (View != nullptr && BackClr == CLR_DEFAULT)
        BackClr = View->Settings.SkinSecondColor;
    Highlight h;
    bool framed = false;
    COLORREF frame = 0;
    if (View != nullptr && Row != nullptr && Row->Quote != nullptr) {
        const CGlobal* global = CGlobal::Instance();
        Text = CellText(Kind, Row, global, View->Account);
        const CQuoteInfo& q = *Row->Quote;
        // An unlinked row gives zeros here, and so its profit cells and position cell keep the
        // plain text colour.
        const Figures p = LinkedFigures(*Row);
        // Sign colours: the change and the money amounts.
        const double sign = Kind == 2 && q.LastPrice >= 0 && q.ClosePrice >= 0 ? q.LastPrice - q.ClosePrice
                            : Kind == 11                                       ? p.Real
                            : Kind == 12                                       ? p.Unreal
                            : Kind == 13                                       ? p.Total
                                                                               : 0;
        // The sign kinds (2 and 11 to 13) and the long/short kinds (10 and 19 to 21) do not
        // overlap, so at most one of these two steps changes the text colour.
        if (sign != 0)
            TextClr = sign > 0 ? View->Settings.SkinPosColor : View->Settings.SkinNegColor;
        // Long/negative colours: the position and its Greeks.
        const double longShort = Kind == 10                    ? p.Qty
                                 : Kind >= 19 && Kind <= 21 ? SummedGreek(Kind, Row, global, View->Account)
                                                            : 0;
        if (longShort != 0)
            TextClr = longShort > 0 ? View->LongColor() : View->Settings.SkinNegColor;
        if (Kind == 0)
            h = TickHighlight(View, *Row, CSwRow::LastCounter, q.LastTick, View->Settings.HiliteLast);
        else if (Kind == 3)
            h = TickHighlight(View, *Row, CSwRow::BidCounter, q.BidTick, View->Settings.HiliteBidAsk);
        else if (Kind == 4)
            h = TickHighlight(View, *Row, CSwRow::AskCounter, q.AskTick, View->Settings.HiliteBidAsk);
        framed = ApplyHighlight(h, *View, TextClr, BackClr, frame);
    }
    const BOOL result = CGridCellBase::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
    if (framed && rect.Width() > 0)
        pDC->Draw3dRect(&rect, frame, frame);
    // Emptied on every path, including a row without a quote, so text placed in this cell from
    // outside lasts for one paint only.
    Text.Empty();
    TextClr = savedText;
    BackClr = savedBack;
    return result;
}

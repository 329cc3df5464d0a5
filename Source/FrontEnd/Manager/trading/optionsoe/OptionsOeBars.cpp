// The level 1 bars (the contract's and the underlying's) and the Greeks
// bar: their texts and colours from the quote records, the Greeks bar's
// places, the form's tool tips, and the painting of the level 1 fields,
// which are hidden statics that only give the places of their texts.
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeTicket.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"

#include <algorithm>
#include <cmath>

namespace {

// NoPriceBack goes behind a last price while the quote has no open price, and behind indicative
// bids and asks; the other two backgrounds mark a rise or a fall.
constexpr COLORREF UpBack = RGB(0, 128, 0), DownBack = RGB(128, 0, 0), NoPriceBack = RGB(192, 192, 0);
constexpr COLORREF White = RGB(255, 255, 255), Grey = RGB(230, 230, 230), Black = RGB(0, 0, 0);
constexpr COLORREF ViewBack = 0x2D2D2D;

// The fields of one level 1 bar (0 the contract's, 1 the underlying's).
struct LevelOneIds {
    // The initialisers of BarIds follow this member order. All members are UINT, so a swapped pair
    // would still compile and put a text in the wrong field.
    UINT Tick, Change, PctChange, Low, High, Volume, BidSize, Bid, Last, Ask, AskSize;
};
constexpr LevelOneIds BarIds[2] = {
    {IDC_OOE_OPT_L1_TICK, IDC_OOE_OPT_CHANGE, IDC_OOE_OPT_PCT_CHANGE, IDC_OOE_OPT_LOW, IDC_OOE_OPT_HIGH,
     IDC_OOE_OPT_VOLUME, IDC_OOE_OPT_BID_SIZE, IDC_OOE_OPT_BID, IDC_OOE_OPT_LAST, IDC_OOE_OPT_ASK,
     IDC_OOE_OPT_ASK_SIZE},
    {IDC_OOE_UND_L1_TICK, IDC_OOE_UND_CHANGE, IDC_OOE_UND_PCT_CHANGE, IDC_OOE_UND_LOW, IDC_OOE_UND_HIGH,
     IDC_OOE_UND_VOLUME, IDC_OOE_UND_BID_SIZE, IDC_OOE_UND_BID, IDC_OOE_UND_LAST, IDC_OOE_UND_ASK,
     IDC_OOE_UND_ASK_SIZE},
};

// The control of each Greeks bar code (1 to 9).
constexpr UINT GreekControl[10] = {0,
                                   IDC_OOE_GREEK1,
                                   IDC_OOE_GREEK2,
                                   IDC_OOE_GREEK3,
                                   IDC_OOE_GREEK4,
                                   IDC_OOE_GREEK5,
                                   IDC_OOE_GREEK6,
                                   IDC_OOE_GREEK7,
                                   IDC_OOE_GREEK9,
                                   IDC_OOE_GREEK8};

// The result has an empty Text. Assigning it to a stored field replaces the whole record, so
// callers set the colours first and the text after.
COptionsOeView::BarField Colours(COLORREF back, COLORREF text)
{
    COptionsOeView::BarField field;
    field.Back = back;
    field.Fore = text;
    return field;
}

// Any other tick character, or a highlight that is switched off, gives the neutral pair.
COptionsOeView::BarField TickColours(char tick, bool on)
{
    if (on && (tick == 'U' || tick == '+'))
        return Colours(UpBack, White);
    if (on && (tick == 'D' || tick == '-'))
        return Colours(DownBack, White);
    return Colours(ViewBack, Grey);
}

// A negative price means there is none and gives an empty text; zero is formatted like any other
// price.
CString PriceText(const CGlobal& global, double price, int precision)
{
    return price < 0 ? CString() : global.FormatPriceEx(price, precision);
}

struct TipEntry {
    int Id;
    const wchar_t* Tip;
};
// Ids with the same tip mostly come from the two level 1 bars, which show the same kinds of field.
// An id must not appear twice, as the search stops at the first match.
constexpr TipEntry Tips[] = {
    {1002, L"Send Order"},      {1013, L"Symbol History"},   {1015, L"Desk Orders"},
    {1022, L"Change"},          {1656, L"Change"},           {1024, L"Bid Price"},
    {1037, L"Bid Price"},       {1025, L"Ask Price"},        {1041, L"Ask Price"},
    {1028, L"Low Price"},       {1124, L"Low Price"},        {1031, L"High Price"},
    {1123, L"High Price"},      {1032, L"Volume"},           {1686, L"Volume"},
    {1035, L"Bid Size"},        {1737, L"Bid Size"},         {1039, L"Last Price"},
    {1499, L"Last Price"},      {1042, L"Ask Size"},         {1738, L"Ask Size"},
    {1051, L"% Change"},        {1751, L"% Change"},         {1139, L"Price Type"},
    {1161, L"Currency"},        {1163, L"SWIPE_LIST"},       {1201, L"Open Orders"},
    {1206, L"Clear"},           {1256, L"Strike Price"},     {1259, L"Price"},
    {1317, L"Time In Force"},   {1607, L"Quantity"},         {1651, L"Implied Volatility"},
    {1652, L"Theta"},           {1682, L"Stop Price"},       {1683, L"All or None"},
    {1694, L"Rho"},             {1696, L"Position Delta"},   {1697, L"Theoretical Price"},
    {1699, L"Delta"},           {1700, L"Gamma"},            {1703, L"Vega"},
    {1704, L"Change"},          {1716, L"Expiration Date"},  {1719, L"Buy/Sell"},
    {1723, L"Clearing Account"}, {1787, L"Call/Put"},        {1880, L"Display Quantity"},
    {1881, L"Open/Close"},      {2179, L"Covered"},
};

} // namespace

// ----------------------------------------------------------- plain rules

CString OptionsOeFieldTip(int id)
{
    // A linear search over the short table; an id that is not in it gets an empty tip.
    for (const TipEntry& entry : Tips)
        if (entry.Id == id)
            return entry.Tip;
    return CString();
}

CString OptionsOeCutTip(const CString& tip)
{
    // 79 characters and the terminating null make 80, so a tip of 80 characters loses its last
    // one.
    return tip.GetLength() > 79 ? tip.Left(79) : tip;
}

// Places the used codes from left to right up to the x position right; code 8 is one and a half
// fields wide. With codes 1, 2, 8, 3, 0, 0, 0 and right 453 there are 4.5 units of 100 pixels: the
// lefts are 3, 104, 205 and 356, the widths 100, 100, 150 and 97. Results stay at the index of
// their code, and unused slots keep a zeroed place.
std::array<OptionsOeGreekPlace, 7> LayoutOptionsOeGreeks(const std::array<int, 7>& codes, int right)
{
    std::array<OptionsOeGreekPlace, 7> places{};
    int used = 0;
    bool posDelta = false;
    for (int code : codes)
        if (code >= 1) {
            ++used;
            posDelta = posDelta || code == 8;
        }
    // Without this return the width below would be divided by zero.
    if (used == 0)
        return places;
    const double units = used + (posDelta ? 0.5 : 0.0);
    // The 3 pixels are the left margin, which Left adds again below.
    const int width = static_cast<int>((right - 3) / units);
    int offset = 0;
    int seen = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        const int code = codes[i];
        if (code < 1)
            continue;
        OptionsOeGreekPlace& place = places[i];
        place.Code = code;
        // The left edge counts by slot index while the width counts used slots, so the two agree
        // when the used codes come first. The added 1 is the gap between neighbours.
        place.Left = static_cast<int>(i) * (width + 1) + 3 + offset;
        place.Width = code == 8 ? 3 * width / 2 : width;
        // The last used field runs to the right edge and so absorbs the gaps and the rounding of
        // the width.
        if (++seen == used)
            place.Width = right - place.Left;
        // Set only after this field's own Left is known, so the extra half width moves just the
        // fields behind it.
        if (code == 8)
            offset = width / 2;
    }
    return places;
}

// ---------------------------------------------------------------- fields

COptionsOeView::BarField& COptionsOeView::Field(UINT id)
{
    // Creates an empty entry for an id not seen before. Code that only looks should use FindField,
    // which leaves the map as it is.
    return m_BarFields[id];
}

const COptionsOeView::BarField* COptionsOeView::FindField(UINT id) const
{
    const auto found = m_BarFields.find(id);
    return found != m_BarFields.end() ? &found->second : nullptr;
}

const COptionsOeView::BarField* COptionsOeView::GreekField(UINT id) const
{
    // Starts at 1 because entry 0 is a filler, not a control. Null comes back both for an id
    // outside the Greeks bar and for a Greek that has no stored field yet.
    for (int code = 1; code < 10; ++code)
        if (GreekControl[code] == id)
            return FindField(id);
    return nullptr;
}

CString COptionsOeView::ToolTipFor(int id) const
{
    // These two boxes show their current text as the tip; the plain word appears only when the box
    // is empty or has no window yet.
    if (id == IDC_OOE_ACCOUNT || id == IDC_OOE_DEST) {
        const CComboBox& box = id == IDC_OOE_ACCOUNT ? static_cast<const CComboBox&>(m_Account)
                                                     : static_cast<const CComboBox&>(m_Dest);
        CString text;
        if (box.GetSafeHwnd() != nullptr)
            box.GetWindowText(text);
        return !text.IsEmpty() ? text : id == IDC_OOE_ACCOUNT ? CString(_T("Account")) : CString(_T("Destination"));
    }
    // The same control holds either symbol, so its tip follows the radio button.
    if (id == IDC_OOE_UNDERLYING)
        return IsDlgButtonChecked(IDC_OOE_UNDER_RADIO) ? CString(_T("Underlying")) : CString(_T("Symbol"));
    return OptionsOeFieldTip(id);
}

// ------------------------------------------------------------ level 1

void COptionsOeView::ShowTickArrow(int bar)
{
    BarField& arrow = Field(BarIds[bar].Tick);
    // A direction other than 'U' gets the red colour, but for '?' the text below is empty and no
    // arrow is seen.
    arrow = Colours(ViewBack, m_TickDirection[bar] == 'U' ? RGB(64, 255, 64) : RGB(255, 72, 72));
    arrow.Text = m_TickDirection[bar] == 'U' ? CString(L"\u25B2") : m_TickDirection[bar] == 'D' ? CString(L"\u25BC") : CString();
    m_TickDrawn[bar] = m_TickDirection[bar];
}

void COptionsOeView::RefreshTickImages()
{
    for (int bar = 0; bar < 2; ++bar) {
        ShowTickArrow(bar);
        // The static itself is hidden, so its rectangle is invalidated in the view, which paints
        // the text. FALSE skips the erase, as PaintBars fills the field's background anyway.
        if (CWnd* place = GetDlgItem(static_cast<int>(BarIds[bar].Tick))) {
            CRect rect;
            place->GetWindowRect(&rect);
            ScreenToClient(&rect);
            InvalidateRect(&rect, FALSE);
        }
    }
}

void COptionsOeView::RefreshLevelOneBars()
{
    RefreshLevelOneBar(0);
    RefreshLevelOneBar(1);
}

void COptionsOeView::RefreshLevelOneBar(int bar)
{
    const CGlobal* global = Global();
    const CSwRow& row = bar == 0 ? m_ContractRow : m_UnderlyingRow;
    const CQuoteInfo* quote = row.Quote;
    // Without a quote the stored texts and colours stay as they were; ClearLevelOneTexts is what
    // empties them.
    if (global == nullptr || quote == nullptr)
        return;
    const CSettings& s = global->Settings;
    const LevelOneIds& ids = BarIds[bar];
    const int precision = PricePrecision();
    const auto& hilite = Settings.LevelOneHilite;
    // No open price yet; this alone gives the last price its yellow field, and it is one of the
    // conditions for an indicative bid and ask.
    const bool noReference = quote->OpenPrice <= 0;
    // Price data and bid/ask data are permitted separately. A part that is not permitted is
    // skipped, not blanked, so its fields keep their earlier content.
    if (row.QuotesPermitted) {
        CString last = PriceText(*global, quote->LastPrice, precision);
        // The sign shows the direction of the last tick, not of the day's change: a last price of
        // 1.25 after an up tick reads "+ 1.25". An empty price gets no sign.
        if (s.ShowLastTick && !last.IsEmpty() && (quote->LastTick == 'U' || quote->LastTick == 'D'))
            last = (quote->LastTick == 'U' ? CString(L"+ ") : CString(L"- ")) + last;
        BarField& lastField = Field(ids.Last);
        const BarField lastColours = noReference ? Colours(NoPriceBack, Black)
                                                 : TickColours(quote->LastTick, hilite[COptionsOeSettings::HiliteLast]);
        lastField = lastColours;
        lastField.Text = last;
        // The arrow and both change fields follow the sign of Change, whereas the last price above
        // is coloured by LastTick, so the two can differ. An unchanged price gives '?', which
        // TickColours treats as neutral.
        m_TickDirection[bar] = quote->Change > 0 ? 'U' : quote->Change < 0 ? 'D' : '?';
        BarField& change = Field(ids.Change);
        change = TickColours(m_TickDirection[bar], hilite[COptionsOeSettings::HiliteChange]);
        change.Text = QuoteToString(quote->Change, false, precision, 0, false, s.MinPrecision);
        BarField& percent = Field(ids.PctChange);
        percent = TickColours(m_TickDirection[bar], hilite[COptionsOeSettings::HilitePctChange]);
        percent.Text.Format(L"%.2f%%", quote->PctChange);
        ShowTickArrow(bar);
        // Only the text is set for high, low and volume, so these fields keep the colours their
        // entries already have.
        Field(ids.High).Text = PriceText(*global, quote->HighPrice, precision);
        Field(ids.Low).Text = PriceText(*global, quote->LowPrice, precision);
        Field(ids.Volume).Text =
            quote->CumVolume < 0 ? CString() : global->FormatVolume(static_cast<UINT>(quote->CumVolume));
    }
    if (row.BidAskPermitted) {
        // Indicative opening prices of a symbol that has not traded.
        const bool indicative = s.LevelTwoDisplayOpenBidAsk && row.OpenIndicator != 0 && noReference;
        BarField& bid = Field(ids.Bid);
        bid = indicative ? Colours(NoPriceBack, Black) : TickColours(quote->BidTick, hilite[COptionsOeSettings::HiliteBid]);
        bid.Text = PriceText(*global, quote->BidPrice, precision);
        BarField& ask = Field(ids.Ask);
        // The comparison is with the threshold, since a missing ask is a very high value here and
        // not a negative one as PriceText expects.
        ask = indicative ? Colours(NoPriceBack, Black) : TickColours(quote->AskTick, hilite[COptionsOeSettings::HiliteAsk]);
        // A cleared ask shows no price.
        ask.Text = quote->AskPrice >= CQuoteInfo::NoAsk ? CString() : PriceText(*global, quote->AskPrice, precision);
        const auto sizeColours = [](int change, bool on) {
            return !on || change == 0 ? Colours(ViewBack, Grey) : change > 0 ? Colours(UpBack, White) : Colours(DownBack, White);
        };
        // A negative size counts as 0 for the comparison only; the texts below test the raw value,
        // so a missing size shows blank and not 0.
        const int bidSize = std::max(0, quote->BidSize), askSize = std::max(0, quote->AskSize);
        // Compared with the size of the previous refresh: 30 then 50 gives 1 and an up colour, and
        // a further refresh at 50 gives 0 and the neutral colours again. The last sizes must
        // therefore be stored after both comparisons.
        m_BidSizeChange[bar] = bidSize > m_LastBidSize[bar] ? 1 : bidSize < m_LastBidSize[bar] ? -1 : 0;
        m_AskSizeChange[bar] = askSize > m_LastAskSize[bar] ? 1 : askSize < m_LastAskSize[bar] ? -1 : 0;
        m_LastBidSize[bar] = bidSize;
        m_LastAskSize[bar] = askSize;
        BarField& bidSizeField = Field(ids.BidSize);
        bidSizeField = sizeColours(m_BidSizeChange[bar], hilite[COptionsOeSettings::HiliteBidSize]);
        bidSizeField.Text = quote->BidSize < 0 ? CString() : ConvertSize(quote->BidSize, s.SizeHundreds, false);
        BarField& askSizeField = Field(ids.AskSize);
        askSizeField = sizeColours(m_AskSizeChange[bar], hilite[COptionsOeSettings::HiliteAskSize]);
        askSizeField.Text = quote->AskSize < 0 ? CString() : ConvertSize(quote->AskSize, s.SizeHundreds, false);
    }
    // The records are brought up to date even for a hidden bar; only the repainting is left out.
    if (GetSafeHwnd() != nullptr && BarShown(bar == 0 ? OptionsOeBar::OptionsL1 : OptionsOeBar::UnderlyingL1))
        for (UINT id : {ids.Tick, ids.Change, ids.PctChange, ids.Low, ids.High, ids.Volume, ids.BidSize, ids.Bid,
                        ids.Last, ids.Ask, ids.AskSize})
            if (CWnd* field = GetDlgItem(id)) {
                CRect rect;
                field->GetWindowRect(&rect);
                ScreenToClient(&rect);
                InvalidateRect(&rect, FALSE);
            }
}

// Empties the texts of both bars but keeps colours, tick directions and last sizes. It uses find
// so that clearing creates no entries, and it invalidates nothing, so the caller has to see to the
// repaint.
void COptionsOeView::ClearLevelOneTexts()
{
    for (const LevelOneIds& ids : BarIds)
        for (UINT id : {ids.Tick, ids.Change, ids.PctChange, ids.Low, ids.High, ids.Volume, ids.BidSize, ids.Bid,
                        ids.Last, ids.Ask, ids.AskSize})
            if (const auto found = m_BarFields.find(id); found != m_BarFields.end())
                found->second.Text.Empty();
    m_TickDrawn[0] = m_TickDrawn[1] = '?';
}

// The price fields turn neutral where their highlight is off, the size fields where it is on;
// texts and the change fields are not touched. Nothing is repainted here.
void COptionsOeView::ResetLevelOneColours()
{
    const auto& hilite = Settings.LevelOneHilite;
    for (const LevelOneIds& ids : BarIds) {
        for (const auto& [id, on] : {std::pair{ids.Bid, hilite[COptionsOeSettings::HiliteBid]},
                                     std::pair{ids.Ask, hilite[COptionsOeSettings::HiliteAsk]},
                                     std::pair{ids.Last, hilite[COptionsOeSettings::HiliteLast]}})
            if (!on) {
                BarField& field = Field(id);
                field.Back = ViewBack;
                field.Fore = Grey;
            }
        for (const auto& [id, on] : {std::pair{ids.BidSize, hilite[COptionsOeSettings::HiliteBidSize]},
                                     std::pair{ids.AskSize, hilite[COptionsOeSettings::HiliteAskSize]}})
            if (on) {
                BarField& field = Field(id);
                field.Back = ViewBack;
                field.Fore = Grey;
            }
    }
}

void COptionsOeView::PaintBars()
{
    // Needed even when both bars are hidden: CPaintDC validates the update region, and without
    // that Windows would go on sending WM_PAINT.
    CPaintDC dc(this);
    CFont* font = m_ViewFonts[0] != nullptr ? m_ViewFonts[0].get() : GetFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    for (int bar = 0; bar < 2; ++bar) {
        if (!BarShown(bar == 0 ? OptionsOeBar::OptionsL1 : OptionsOeBar::UnderlyingL1))
            continue;
        const LevelOneIds& ids = BarIds[bar];
        for (UINT id : {ids.Tick, ids.Change, ids.PctChange, ids.Low, ids.High, ids.Volume, ids.BidSize, ids.Bid,
                        ids.Last, ids.Ask, ids.AskSize}) {
            CWnd* control = GetDlgItem(id);
            if (control == nullptr)
                continue;
            CRect rect;
            control->GetWindowRect(&rect);
            ScreenToClient(&rect);
            const BarField* field = FindField(id);
            // A control without a record is still drawn, as an empty field in the default colours.
            const BarField shown = field != nullptr ? *field : BarField();
            // The field's skin ring, then its background and text inside.
            const bool sunken = (control->GetExStyle() & WS_EX_STATICEDGE) || (control->GetStyle() & SS_SUNKEN);
            // The hidden static's border styles decide whether the ring looks sunken. The call
            // returns the rectangle within the ring, which the fill and the text then keep to.
            const CRect inside = qel::skin::PaintFieldRing(dc, rect, shown.Back, false, false, sunken, true);
            dc.FillSolidRect(&inside, shown.Back);
            dc.SetBkColor(shown.Back);
            dc.SetTextColor(shown.Fore);
            CRect text = inside;
            text.DeflateRect(1, 0);
            // The arrow is centred and numbers are right aligned. DT_VCENTER works only together
            // with DT_SINGLELINE.
            dc.DrawText(shown.Text, &text, (id == ids.Tick ? DT_CENTER : DT_RIGHT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    // The view's font must not stay selected when the device context goes away, so the old one is
    // put back.
    if (old != nullptr)
        dc.SelectObject(old);
}

void COptionsOeView::OnPaint()
{
    // The base handler is not called, because the CPaintDC in PaintBars has already used up the
    // update region.
    PaintBars();
}

// -------------------------------------------------------------- Greeks

void COptionsOeView::LayoutGreeksBar()
{
    // All Greek fields are hidden first, so one whose code has left the settings does not stay on
    // the form.
    for (UINT id : GreekControl)
        if (id != 0)
            if (CWnd* field = GetDlgItem(id))
                field->ShowWindow(SW_HIDE);
    // The right edge of the call/put box is the limit up to which the Greeks are laid out; without
    // that box they stay hidden.
    CWnd* callPut = GetDlgItem(IDC_OOE_CALLPUT);
    if (callPut == nullptr)
        return;
    CRect edge;
    callPut->GetWindowRect(&edge);
    ScreenToClient(&edge);
    const bool on = BarShown(OptionsOeBar::Greeks);
    for (const OptionsOeGreekPlace& place : LayoutOptionsOeGreeks(Settings.Greeks, edge.right)) {
        // The layout gives a place to any code from 1 up, but GreekControl ends at 9, so larger
        // codes must be dropped before it is indexed.
        if (place.Code < 1 || place.Code > 9)
            continue;
        // The codes are not the control numbers: 8 stands for IDC_OOE_GREEK9 and 9 for
        // IDC_OOE_GREEK8.
        CWnd* field = GetDlgItem(GreekControl[place.Code]);
        if (field == nullptr)
            continue;
        CRect rect;
        field->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // Only the left edge and the width change; top and height stay as the control has them.
        // Fields are moved even while the bar is off.
        field->MoveWindow(place.Left, rect.top, place.Width, rect.Height());
        field->ShowWindow(on ? SW_SHOW : SW_HIDE);
    }
}

// With positionOnly just the position delta, code 8, is worked out again; the other Greeks do not
// depend on the position. Each early return leaves the bar as it was.
void COptionsOeView::RefreshGreeksBar(bool positionOnly)
{
    CGlobal* global = Global();
    if (global == nullptr || m_Frame == nullptr || m_Frame->ContractSymbol.IsEmpty())
        return;
    CQuoteInfo* record = CachedRecord(global->JoinSymbolExchange(m_Frame->ContractSymbol, _T('O')));
    if (record == nullptr)
        return;
    // An ExchangeId of 127 is let through without asking for the station's access.
    if (record->ExchangeId != 127 && !global->StationCfg.GetExchangeAccess(record->ExchangeId))
        return;
    // Writes the text to both the stored field and the control, so the two stay equal. The stored
    // background is left alone.
    const auto set = [&](int code, const CString& text, COLORREF colour) {
        BarField& field = Field(GreekControl[code]);
        field.Text = text;
        field.Fore = colour;
        if (CWnd* control = GetDlgItem(GreekControl[code])) {
            control->SetWindowText(text);
            control->Invalidate();
        }
    };
    // ImpVol is held as a fraction: 0.2534 is shown as 25.34.
    if (!positionOnly) {
        set(1, global->FormatFixed(record->Delta, 3), Grey);
        set(2, global->FormatFixed(record->Gamma, 3), Grey);
        set(3, global->FormatFixed(record->Theta, 3), Grey);
        set(4, global->FormatFixed(record->Vega, 3), Grey);
        set(5, global->FormatFixed(record->Rho, 3), Grey);
        set(6, global->FormatFixed(record->TheoPrice, 3), Grey);
        set(7, global->FormatFixed(record->ImpVol * 100, 2), Grey);
        const COLORREF changeColour = record->Change > 0 ? RGB(64, 255, 64) : record->Change < 0 ? RGB(255, 72, 72) : Grey;
        set(9, QuoteToString(record->Change, false, global->Settings.Precision, 0, false, global->Settings.MinPrecision),
            changeColour);
    }
    CString account;
    m_Account.GetWindowText(account);
    // The rate depends on the account, so the position delta has to be refreshed when the account
    // changes too.
    const double rate = global->GetSymbolFxRate(m_Frame->ContractSymbol, 'O', account, record, CString());
    // A position of 10 contracts of size 100 with delta 0.45 and rate 1 gives 450; a short
    // position of 10 gives -450 and the red colour.
    const double delta = m_Frame->ContractPosition * static_cast<double>(record->ContractSize) * record->Delta * rate;
    const COLORREF deltaColour = delta > 0 ? RGB(88, 184, 254) : delta < 0 ? RGB(255, 72, 72) : Grey;
    set(8, FormatCurrency(delta, false, global->Settings.Decimals), deltaColour);
}

// ----------------------------------------------------------- hot keys

void COptionsOeView::CancelPendingHotKey(const CString& reason)
{
    // A RowId of 0 means no hot key is pending, and then the status bar is not touched either.
    if (m_PendingHotKey.RowId == 0)
        return;
    m_PendingHotKey = PendingHotKey();
    // An empty reason cancels silently and leaves the current status message standing.
    if (m_Frame != nullptr && !reason.IsEmpty()) {
        m_Frame->StatusMessage = reason;
        m_Frame->StatusBarDlg.ShowMessage(reason, 0x4848FF);
    }
}

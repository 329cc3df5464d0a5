/*
 * Turns one spread row into a multi-leg order message and hands it to the submission. The
 * strategy's shape, the fields, the leg counts and the station's rights are settled before the
 * order is filled; prices, identifier, legs and the price warning follow. The first refusal ends
 * the send with an empty string. The checks speak only through the `ask` callback and also run
 * when it is empty. The row itself may be turned into CUSTOM on the way, and a caller's order
 * object is filled in place, so after a late refusal it holds what was built so far.
 */
#include "FrontEnd/Manager/market/optionchain/SpreadOrder.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/orders/OrderIds.h"

#include <algorithm>
#include <cwctype>

// GuiCodes.h, whose price-type name clashes with the protocol's.
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);

// ---------------------------------------------------------------- sending

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/market/optionchain/SpreadTemplates.h"
#include "FrontEnd/Manager/trading/orders/OrderEstimate.h"
#include "FrontEnd/Manager/trading/orders/OrderMargin.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Manager/trading/orders/SpreadSubmit.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <memory>

namespace {

constexpr UINT WarningBox = MB_ICONWARNING;
constexpr unsigned ComplexOptionsRight = 0x8000;
constexpr unsigned CoveredCallsOnlyRight = 0x10000;
constexpr int TypedOpenClose = 0x200; // account Flags2
constexpr int SpreadOrderFlag = 0x08; // OrderFlags2
constexpr int MaxOptionLegs = 4;

const CString Caption = _T("Options Chain");

// Lets a check show its message and fail in one return statement. With an empty callback the
// message is dropped, but the check still fails.
bool Stop(const CSpreadAsk& ask, const CString& text)
{
    if (ask)
        ask(text, Caption, MB_OK | WarningBox);
    return false;
}

// Reads the leading number and gives 0 for empty or non-numeric text, so a blank stop limit price
// reaches the order as 0.
double DoubleOf(const CString& text)
{
    return std::wcstod(text.GetString(), nullptr);
}

const CAcctItem* FindAccount(const CGlobal& global, const CString& name)
{
    CAcctItem* item = nullptr;
    return global.Cache.m_mapAccounts.Lookup(name, item) ? item : nullptr;
}


} // namespace

bool CheckSpreadFields(const CGlobal& global, const CSpreadOrderRow& row, const CSpreadAsk& ask)
{
    CString account = row.Acct;
    // An account made of blanks only counts as missing, not as unknown.
    account.Trim();
    if (account.IsEmpty())
        return Stop(ask, _T("Please enter or select an account."));
    if (FindAccount(global, account) == nullptr)
        return Stop(ask, _T("Entered account is not valid for this trader."));
    if (row.Dest.IsEmpty())
        return Stop(ask, _T("Please select a destination."));
    if (row.Tif.IsEmpty())
        return Stop(ask, _T("Please select Tif."));
    if (row.Name.IsEmpty())
        return Stop(ask, _T("Spread order is missing name."));
    return true;
}

// Counts the legs that have a row, options and equities apart. Four options with one equity pass;
// five options, two equities or an equity alone are refused.
bool CheckLegCounts(const CSpreadLegs& legs, const CSpreadAsk& ask)
{
    int options = 0, equities = 0;
    for (const CSpreadLeg& leg : legs)
        if (leg.HasRow)
            ++(leg.Equity ? equities : options);
    if (equities < 2 && options >= 1 && options <= MaxOptionLegs)
        return true;
    CString text;
    text.Format(_T("Options legs must be between 1 and %d, and no more than 1 equity leg."), MaxOptionLegs);
    return Stop(ask, text);
}

// Stops at the first failing test, so the trader sees one message per attempt. A ratio that reads
// as 0 or less is refused here, before it can be copied into the order.
bool CheckLeg(const CSpreadLeg& leg, const CSpreadAsk& ask)
{
    if (!leg.HasRow || !leg.HasQuote)
        return Stop(ask, _T("No quote associated with leg."));
    if (LeadingInteger(leg.Ratio) <= 0)
        return Stop(ask, _T("Invalid ratio."));
    if (leg.Side.IsEmpty())
        return Stop(ask, _T("Invalid side."));
    return true;
}

bool CheckSpreadPriceWarning(const CGlobal& global, const COrderMsg& order, const CSpreadAsk& ask)
{
    const CSettings& settings = global.Settings;
    // Price types other than these two pass unasked, and so does an order when either setting is
    // off.
    if ((order.PriceType != PriceTypesNs::Lmt && order.PriceType != PriceTypesNs::LmtClo) ||
        !settings.PriceWarnConfirmOpt || !settings.PriceWarnSpread)
        return true;
    // Unit 1 takes the amount as a percentage of the price, any other unit as an amount of money.
    // The absolute value keeps the tolerance positive for a negative spread price: 5 percent of
    // -2.00 gives 0.10.
    const auto allowance = [](double amount, int unit, double price) {
        return unit == 1 ? amount * std::fabs(price) / 100 : amount;
    };
    const auto goOn = [&](UINT id, const TCHAR* english, double price) {
        CString text;
        text.Format(SpreadText(id, english).GetString(), global.FormatFixed(price, 4).GetString());
        // No is the default button, so a quick Enter does not send the order. Without a callback
        // the order goes on here, while a strategy mismatch without one stops it.
        return !ask || ask(text, SpreadText(3302, _T("Price Warning")), MB_YESNO | WarningBox | MB_DEFBUTTON2) == IDYES;
    };
    const double t = allowance(settings.AboveAskOpt, settings.AskUnitOpt, order.AskPrice);
    // With an ask of 2.00 and 5 percent, the border is 2.10: a limit of 2.10 passes and 2.11 asks.
    // The 1e-10 keeps floating-point noise from raising the question exactly on the border.
    if (order.LmtPrice - order.AskPrice - t > 1e-10 &&
        !goOn(3301, _T("You are bidding above your acceptable market price of $%s.\n\nDo you want to continue with this order?"),
              order.AskPrice + t))
        return false;
    const double u = allowance(settings.BelowBidOpt, settings.BidUnitOpt, order.BidPrice);
    // The same test downwards: a bid of 1.80 with a fixed amount of 0.05 lets 1.75 pass and asks
    // at 1.74.
    if (order.BidPrice - u - order.LmtPrice > 1e-10 &&
        !goOn(3303, _T("You are offering below your acceptable market price of $%s.\n\nDo you want to continue with this order?"),
              order.BidPrice - u))
        return false;
    return true;
}

CString SendSpreadOrder(CGlobal& global, CBaseFrame* frame, unsigned stationFlags, CSpreadOrderRow& row,
                        const CSpreadAsk& ask, COrderMsg* out)
{
    // 1. The strategy's shape, read with the side words the pane shows; a
    // mismatch may go on as CUSTOM.
    const CSideWords words = SpreadSideWords();
    const bool buy = row.Side.Find(words.Buy) >= 0;
    if (!LegsMatchStrategy(row.Strategy, buy, row.Legs, words)) {
        const int answer = ask ? ask(_T("The legs do not match the spread type selected.\n\nWould you like to change the "
                                        "spread type to CUSTOM and continue order?"),
                                     Caption, MB_YESNO | WarningBox)
                               : IDNO;
        if (answer != IDYES)
            return CString();
        // The caller's row is changed, not a copy, so the rights check, the identifier and the
        // submission below all work on the CUSTOM strategy.
        row.Name = _T("CUSTOM");
        row.Strategy = buy ? spread::CustomBuy : spread::CustomSell;
    }
    // A legs grid without legs is refused by the leg counts, with their
    // message.
    if (!CheckSpreadFields(global, row, ask) || !CheckLegCounts(row.Legs, ask))
        return CString();
    // 5. The station's option permissions.
    if ((stationFlags & ComplexOptionsRight) == 0
        && !((stationFlags & CoveredCallsOnlyRight) != 0 && IsCoveredCallStrategy(row.Strategy))) {
        // The comma operator shows the message through `Stop`, then returns the empty string. The
        // complex options right admits every strategy, the covered calls right only covered calls,
        // judged after a possible change to CUSTOM.
        return Stop(ask, (stationFlags & CoveredCallsOnlyRight) != 0 ? _T("Trader entitled for Covered Calls only.")
                                                                    : _T("Trader not entitled for complex options.")),
               CString();
    }

    // 6. The spread's own fields.
    COrderMsg local;
    COrderMsg& order = out != nullptr ? *out : local;
    // A caller's object may still hold an earlier order, so it is emptied before anything is set.
    order.Clear();
    order.AddReason(MsgReasons::Create);
    order.OrderFlags2 |= SpreadOrderFlag;
    // Manager always runs as a manager station.
    order.Source = 'M';
    order.Instrument = 'O';
    order.Sym = CStringA(row.Name);
    order.Underlying = CStringA(row.Under);
    order.Side = static_cast<char>(QelGuiOrderSideStringToCode(FirstSideWord(row.Side)));
    order.Acct = CStringA(row.Acct);
    order.Dest = CStringA(row.Dest);
    order.Tif = TifStringToCode(CStringA(row.Tif).GetString());
    order.Qty = LeadingInteger(row.Qty);
    // The setting is kept as shown text and is therefore compared with the string table; any other
    // text means uncovered.
    order.CoverUncover = global.Settings.OoeCovered == LoadResString(4604) ? 'C' : 'U';
    order.Currency = CStringA(!row.UnderlyingCurrency.IsEmpty() ? row.UnderlyingCurrency
                                                                 : global.GetRecordCurrency(row.Dest, 'O', nullptr));
    order.Display = (row.Display.IsEmpty() || row.Display == _T("Ordr qty")) ? order.Qty : LeadingInteger(row.Display);
    // 7. The implied bid and ask.
    wchar_t bidText[64] = {}, askText[64] = {};
    // "1.20/1.35" gives a bid of 1.20 and an ask of 1.35. The limit of 63 characters leaves room
    // for the terminator in each buffer. One match is enough; the ask is then read from the empty
    // buffer. With no match both prices stay as `Clear` left them.
    if (std::swscanf(row.ImpBidAsk.GetString(), L"%63l[^/]/%63ls", bidText, askText) >= 1) {
        order.BidPrice = ShownPrice(bidText);
        order.AskPrice = ShownPrice(askText);
    }
    // 8. The price.
    const CString price = ResolveSpreadPriceText(row.Price, order.BidPrice, order.AskPrice, ShownPrice(row.Mid),
                                                 SpreadText(2836, _T("Bid")),
                                                 SpreadText(2837, _T("Ask")));
    SetOrderPriceFromText(global, order, price, row.PriceType, DoubleOf(row.StopLimitPrice), nullptr);
    // 9. The identifier the server reads.
    order.SpreadId = CStringA(BuildSpreadIdText(global, row.Legs, row.Strategy, row.Acct));

    // 11. The legs.
    const CAcctItem* account = FindAccount(global, row.Acct);
    const bool typed = account != nullptr && (account->Flags2 & TypedOpenClose) != 0;
    // Taken from the option legs; with several, the last included one decides.
    double multiplier = 0;
    for (const CSpreadLeg& leg : row.Legs) {
        if (!leg.Included)
            continue;
        if (!CheckLeg(leg, ask)) {
            // Takes out the legs added before the refused one, so a caller's order does not keep
            // half a leg list.
            order.LegList.RemoveAll();
            return CString();
        }
        auto item = std::make_unique<COrderLegItem>();
        item->LegInstrument = leg.Equity ? 'E' : 'O';
        item->LegSym = CStringA(leg.Symbol);
        item->LegMaturity = CStringA(leg.Maturity);
        item->LegStrikePrice = leg.Strike;
        item->LegPutCall = static_cast<char>(leg.PutCall);
        item->LegSide = static_cast<char>(QelGuiOrderSideStringToCode(FirstSideWord(leg.Side)));
        item->LegRatioQty = LeadingInteger(leg.Ratio);
        // A typed open/close stands only where the account lets the trader
        // type it; otherwise the position decides.
        const CString openClose = typed && !leg.OpenClose.IsEmpty() ? leg.OpenClose : leg.OpenCloseByPosition;
        // Text without "CLOSE" counts as opening, and so does empty text.
        item->LegOpenClose = openClose.Find(_T("CLOSE")) >= 0 ? 'C' : 'O';
        item->LastPrice = leg.Last;
        item->BidPrice = leg.Bid;
        item->AskPrice = leg.Ask;
        if (leg.Equity)
            order.ListingExch = leg.ListingExch;
        else
            multiplier = leg.Multiplier;
        // `release` gives the item up to the list; until then the unique_ptr frees it if a step
        // above throws.
        order.LegList.Add(item.release());
    }

    // 12. The price warning.
    if (!CheckSpreadPriceWarning(global, order, ask))
        return CString();

    // 13 to 16. The margin, the legs' checks, the confirmation, the submission.
    return SubmitSpreadOrder(global, frame, order, row.Strategy, row.FirstLegPut, multiplier, "Chain");
}

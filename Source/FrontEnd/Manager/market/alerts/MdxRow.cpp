/*
 * Turns one exchange alert into a list row with its type, message and side texts. A row is filled
 * either from a live message or from one aspect of a cached record; both ways clear it, copy the
 * source into the same fields and finish with BuildTexts. BuildTexts looks at those fields alone,
 * so the wording does not depend on where the row came from. The family flags choose between the
 * Nasdaq, Bovespa and general wording, and the tables turn codes into text.
 */
#include "FrontEnd/Manager/market/alerts/MdxRow.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(Alerts);

namespace {

CString Text(UINT id, LPCTSTR english) { return LoadControlText(id, english); }

// Without the global object the plain number is shown, ungrouped.
CString Volume(int volume)
{
    if (const CGlobal* global = CGlobal::Instance())
        return global->FormatVolume(static_cast<UINT>(volume));
    CString text;
    text.Format(_T("%d"), volume);
    return text;
}

// Empty text stays empty rather than being formatted as a time. The formatter works on ANSI text,
// hence the conversion there and back.
CString TimeDisplay(const CString& text)
{
    return text.IsEmpty() ? CString() : qel::AnsiToWide(ToTimeDisplay(qel::WideToAnsi(text).GetString()).GetString());
}

// The prefixes that end in a colon expect a reason after them; "Resume" stands alone. An unknown
// status gives no prefix, and BuildTexts trims a trailing space when no reason follows.
CString StatusPrefix(int status)
{
    switch (status) {
    case 1: return _T("Open Delay: ");
    case 2: return _T("Trading Halt: ");
    case 3: return _T("Resume");
    case 4: return _T("No Open/No Resume: ");
    case 5: return _T("Quotes Only: ");
    default: return CString();
    }
}

struct CodeText {
    const wchar_t* code;
    const wchar_t* text;
};
// Codes are compared as whole strings, so "T1" does not match "T12" and the order of the rows has
// no effect while the codes are unique.
const CodeText NasdaqHaltCodes[] = {
    {L"T1", L"Halt - News Pending"},
    {L"T2", L"Halt - News Released"},
    {L"T5", L"Single Stock Trading Pause in Effect"},
    {L"T6", L"Halt - Extraordinary Market Activity"},
    {L"T8", L"Halt - Exchange-Traded-Fund (ETF)"},
    {L"T12", L"Halt - Additional Information Requested by NASDAQ"},
    {L"H4", L"Halt - Non-compliance"},
    {L"H9", L"Halt - Not Current"},
    {L"H10", L"Halt - SEC Trading Suspension"},
    {L"H11", L"Halt - Regulatory Concern"},
    {L"O1", L"Operations Halt, Contact Market Operations"},
    {L"IPO1", L"HIPO Issue not yet Trading"},
    {L"M1", L"Corporate Action"},
    {L"M2", L"Quotation Not Available"},
    {L"LUDP", L"Volatility Trading Pause"},
    {L"LUDS", L"Volatility Trading Pause - Straddle Condition"},
    {L"MWC1", L"Market Wide Circuit Breaker Halt - Level 1"},
    {L"MWC2", L"Market Wide Circuit Breaker Halt - Level 2"},
    {L"MWC3", L"Market Wide Circuit Breaker Halt - Level 3"},
    {L"MWC0", L"Market Wide Circuit Breaker Halt - Carry over from previous day"},
    {L"T3", L"News and Resumption Times"},
    {L"T7", L"Single Stock Trading Pause/Quotation-Only Period"},
    {L"R4", L"Qualifications Issues Reviewed/Resolved; Quotations/Trading to Resume"},
    {L"R9", L"Filing Requirements Satisfied/Resolved; Quotations/Trading To Resume"},
    {L"C3", L"Issuer News Not Forthcoming; Quotations/Trading To Resume"},
    {L"C4", L"Qualifications Halt ended; maint. req. met; Resume"},
    {L"C9", L"Qualifications Halt Concluded; Filings Met; Quotes/Trades To Resume"},
    {L"C11", L"Trade Halt Concluded By Other Regulatory Auth,; Quotes/Trades Resume"},
    {L"R1", L"New Issue Available"},
    {L"R2", L"Issue Available"},
    {L"IPOQ", L"IPO security released for quotation"},
    {L"IPOE", L"IPO security - positioning window extension"},
    {L"MWCQ", L"Market Wide Circuit Breaker Resumption"},
    {L"M", L"Volatility Trading Pause"},
    {L"D", L"Security deletion from NASDAQ / CQS"},
};

// An unknown code is returned unchanged, so the user still sees it in the message.
CString NasdaqHaltText(const CString& code)
{
    for (const CodeText& entry : NasdaqHaltCodes)
        if (code == entry.code)
            return entry.text;
    return code;
}

// The key is an int so that one table type serves both numeric codes and character codes such as
// 'D'.
struct IdText {
    int key;
    UINT id;
    const wchar_t* text;
};

// A key that is not in the table gives an empty string, which callers can append without a test.
CString Lookup(const IdText* table, std::size_t count, int key)
{
    for (std::size_t i = 0; i < count; ++i)
        if (table[i].key == key)
            return Text(table[i].id, table[i].text);
    return CString();
}
template <std::size_t N> CString Lookup(const IdText (&table)[N], int key) { return Lookup(table, N, key); }

const IdText BovespaCodes[] = {{2, 5115, L"Trading Halt"},   {4, 2626, L"No-Open"},
                               {17, 2627, L"Ready To Trade"}, {18, 2628, L"Not Available For Trading"},
                               {20, 6535, L"Unknown"},        {21, 2629, L"Pre-Open"}};
// The texts begin with two spaces because they are appended to a prefix or an earlier part;
// BuildTexts trims the ends of the finished message.
const IdText HaltReasons[] = {
    {'D', 5119, L"  HltReason=News Dissemination"},
    {'E', 5120, L"  HltReason=Order Influx"},
    {'I', 5121, L"  HltReason=Order Imbalance"},
    {'J', 5122, L"  HltReason=Related Security-News Dissemination"},
    {'K', 6159, L"  HltReason=Related Security-News Pending"},
    {'M', 6160, L"  HltReason=Additional Info"},
    {'P', 6161, L"  HltReason=News Pending"},
    {'Q', 6162, L"  HltReason=Related Security"},
    {'T', 6163, L"  HltReason=Resume"},
    {'V', 6164, L"  HltReason=In View of Common"},
    {'X', 6165, L"  HltReason=Equipment Changeover"},
    {'Y', 6166, L"  HltReason=Sub Penny Trading"},
    {'Z', 6167, L"  HltReason=No open/No resume"},
};
// Keyed by the status code, like BovespaCodes and AuctionCodes. The meaning of that code depends
// on the kind of alert, so BuildTexts must choose the table by kind first.
const IdText IndicationCodes[] = {{5, 6170, L"Price Indication"},
                                  {6, 6171, L"Trd Rng Indication"},
                                  {13, 6172, L"ITS Pre-Opening"},
                                  {14, 6173, L"New Price Indication"}};
const IdText AuctionCodes[] = {{500, 6181, L"Auction: Un-crossing completed"},
                               {501, 6182, L"Auction: In auction phase"},
                               {502, 6183, L"Auction: Out of auction phase"},
                               {503, 6184, L"Auction: Un-crossing execution"}};
// Keyed by the restriction state, a separate field from the status code, so a security alert can
// match both this table and AuctionCodes.
const IdText RestrictionStates[] = {{1, 6642, L"SSR: Not in effect"},
                                    {2, 6643, L"SSR: Activated"},
                                    {3, 6644, L"SSR: Continued"},
                                    {4, 6645, L"SSR: Deactivated"},
                                    {5, 6646, L"SSR: In effect"}};
// The keys are characters: '1' is 49, not the number 1. The field is a string and each of its
// characters is looked up on its own.
const IdText FinancialStatus[] = {{'1', 6190, L"  FinStatus=Bankrupt"},
                                  {'2', 6191, L"  FinStatus=Pending Delisting"},
                                  {'3', 6192, L"  FinStatus=Bankrupt and Pending Delisting"}};
const IdText CorporateActions[] = {{'A', 6193, L"  CorpAction=Ex-Dividend"},
                                   {'B', 6194, L"  CorpAction=Ex-Distribution"},
                                   {'C', 6195, L"  CorpAction=Ex-Rights"},
                                   {'D', 6196, L"  CorpAction=New"},
                                   {'E', 6197, L"  CorpAction=Ex-Interest"}};

// The result is built in a string of its own, so a caller may pass Message as the argument and
// assign the result back to it. The format must hold %s and then %lg, in loaded texts as well.
CString Printf(const CString& format, const CString& a, double b)
{
    CString text;
    text.Format(format, a.GetString(), b);
    return text;
}
// The format needs two %s, in the order of the arguments.
CString Printf(const CString& format, const CString& a, const CString& b)
{
    CString text;
    text.Format(format, a.GetString(), b.GetString());
    return text;
}

} // namespace

namespace mdx {

// At most one flag is set. Alert2Msg sets none, which sends the row to the general wording in
// BuildTexts.
Family FamilyOfType(int msgType)
{
    Family f;
    f.Nasdaq = msgType == MsgTypes::NasdaqAlertMsg;
    f.Bovespa = msgType == MsgTypes::BovespaAlertMsg;
    f.Tmx = msgType == MsgTypes::TmxAlertMsg;
    f.Arca = msgType == MsgTypes::ArcaAlertMsg;
    return f;
}

// The counterpart of FamilyOfType for cached records, which carry a market code instead of a
// message type. "TO" and "CA" both give Tmx, and any code not listed leaves all flags off.
Family FamilyOfCode(const CString& code)
{
    Family f;
    f.Nasdaq = code == _T("Q");
    f.Arca = code == _T("P");
    f.Bovespa = code == _T("BR");
    f.Tmx = code == _T("TO") || code == _T("CA");
    return f;
}

} // namespace mdx

// Assigning a new row resets every field to its default, including fields added later.
void CMdxRow::Clear() { *this = CMdxRow(); }

// The buy volume wins when both are positive; 0 and 500 give 500, and two zero or negative volumes
// give 0.
int CMdxRow::Quantity() const
{
    if (Item.BuyVolume > 0)
        return Item.BuyVolume;
    return Item.SellVolume > 0 ? Item.SellVolume : 0;
}

void CMdxRow::FillFromAlert(const CAlert2Msg& alert, const mdx::Family& family)
{
    // Needed before the copies, because some fields below are set only under a condition and would
    // otherwise keep the values of the previous alert.
    Clear();
    Exchange = qel::AnsiToWide(alert.ExchangeCode().GetString());
    Flags = family;
    ExchangeId = alert.SourceCode;
    Item.Number1 = alert.Number1;
    Item.Sym = alert.Sym;
    Item.FinancialStatus = alert.FinancialStatus;
    Item.CorporateActions = alert.CorporateActions;
    Item.StatusCode = alert.StatusCode;
    Item.HaltReason = alert.HaltReason;
    Item.DueToRelated = alert.DueToRelated;
    Item.HighPrice = alert.HighPrice;
    Item.LowPrice = alert.LowPrice;
    Item.BuyVolume = alert.BuyVolume;
    Item.SellVolume = alert.SellVolume;
    Item.TransactionTime = alert.TransactionTime;
    Item.InViewOfCommon = alert.InViewOfCommon;
    Item.Adjustment = alert.Adjustment;
    Item.Time2 = alert.Time2;
    Item.ImbalanceSide = alert.Char3;
    Item.CrossType = alert.Char4;
    Time = TimeDisplay(qel::AnsiToWide(alert.Time2.GetString()));
    HaltCode = qel::AnsiToWide(alert.HaltCode().GetString());
    // A price is taken only when its flag marks it valid; otherwise the row keeps the default from
    // Clear.
    if ((alert.PriceFlags & CAlert2Data::Price4Valid) != 0)
        ClearingPrice = alert.Price4;
    if ((alert.PriceFlags & CAlert2Data::Price5Valid) != 0)
        ReferencePrice = alert.Price5;
    PairedQuantity = alert.Number4 > 0 ? alert.Number4 : 0;
    // Several facts are packed into two bytes. A first byte of 0x29 gives MOC side 0x29 & 3 = 1,
    // trading status (0x29 >> 2) & 7 = 2 and, from bit 0x20, an indication. More than one may be
    // set; BuildTexts decides which one is shown. HasContent in MdxFrame.cpp tests the same bits.
    const BYTE first = alert.FlagBytes[0], second = alert.FlagBytes[1];
    MocSide = first & 3;
    TradingStatus = (first >> 2) & 7;
    Indication = (first & 0x20) != 0;
    TradeDissemination = (first & 0x40) != 0;
    SecurityInfo = (second & 0x20) != 0;
    InfoSide = (second >> 6) & 3;
    RestrictionState = alert.RestrictionState();
    BuildTexts();
}

// Fills the row from the part of the record that the aspect names; the other parts stay at their
// defaults, so BuildTexts words that aspect alone. Market, symbol, time, paired quantity and the
// two prices are copied for every aspect.
void CMdxRow::FillFromInfo(const CMdxInfo& record, int aspect)
{
    Clear();
    Exchange = record.MarketText;
    Flags = mdx::FamilyOfCode(record.MarketText);
    ExchangeId = record.MarketCode;
    Aspect = aspect;
    Item.Sym = qel::WideToAnsi(record.Symbol);
    Item.Time2 = qel::WideToAnsi(record.Time);
    Time = TimeDisplay(record.Time);
    if (aspect == mdx::ImbalanceAspect) {
        Item.CrossType = static_cast<char>(record.ImbalanceKind);
        Item.ImbalanceSide = static_cast<char>(record.ImbalanceSide);
        // The record holds one signed quantity and the row two volumes: 300 becomes a buy volume
        // of 300, and -500 a sell volume of 500 with no buy volume.
        auto volumes = [this](int quantity) {
            Item.BuyVolume = quantity > 0 ? quantity : 0;
            Item.SellVolume = quantity < 0 ? -quantity : 0;
        };
        // When the record has both sides, the MOC imbalance is taken and the info imbalance left
        // out. Only one side is set, which matters because BuildTexts tests the info side first.
        if (record.MocSide != 0) {
            volumes(record.MocImbalance);
            MocSide = record.MocSide;
        } else if (record.InfoSide != 0) {
            volumes(record.InfoImbalance);
            InfoSide = record.InfoSide;
        }
    } else if (aspect == mdx::IndicationAspect) {
        Item.HighPrice = record.MocPrice1;
        Item.LowPrice = record.MocPrice2;
        // A record has no indication flag, so a positive high or low price stands in for it.
        Indication = Item.HighPrice > 0 || Item.LowPrice > 0;
    } else if (aspect == mdx::StatusAspect) {
        HaltCode = record.HaltCode;
        Item.HaltReason = record.HaltReason;
        TradingStatus = record.TradingStatus;
    }
    PairedQuantity = record.PairedQuantity;
    ClearingPrice = record.ClearingPrice;
    ReferencePrice = record.ReferencePrice;
    BuildTexts();
}

// Needs all other fields filled in first. Only one kind is worded for each row: in the general
// branch the order is info imbalance, MOC imbalance, halt, indication, security info without trade
// dissemination, then trade dissemination. Tmx and Arca rows use that branch too.
void CMdxRow::BuildTexts()
{
    Type.Empty();
    Message.Empty();
    Side.Empty();
    // Appends the first positive volume, buy before sell, and sets Side by it. Side thus comes
    // from the volumes and not from the side codes, and stays empty when neither volume is
    // positive.
    auto volumeSuffix = [this] {
        if (Item.BuyVolume >= 1) {
            Message = Printf(_T("%s  BVol=%s"), Message, Volume(Item.BuyVolume));
            Side = _T("Buy");
        } else if (Item.SellVolume > 0) {
            Message = Printf(_T("%s  SVol=%s"), Message, Volume(Item.SellVolume));
            Side = _T("Sell");
        }
    };
    // Removes the spaces left by a prefix without a reason or by a part added to an empty message:
    // "Trading Halt: " with no code becomes "Trading Halt:".
    auto finish = [this] { Message.Trim(); };
    if (Flags.Nasdaq) {
        if (InfoSide != 0) {
            Type = _T("Info");
            switch (Item.CrossType) {
            case 'C': Message = _T("Close Cross "); break;
            case 'H': Message = _T("IPO/Halt Cross "); break;
            case 'O': Message = _T("Open Cross "); break;
            default: break;
            }
            switch (Item.ImbalanceSide) {
            case 'B': Message += _T("Buy Imb"); break;
            case 'N': Message += _T("No Imb"); break;
            case 'O': Message += _T("Insufficient Orders To Calc Imb"); break;
            case 'S': Message += _T("Sell Imb"); break;
            default: break;
            }
            volumeSuffix();
        } else if (TradingStatus != 0) {
            Type = _T("Halt");
            Message = StatusPrefix(TradingStatus);
            // Status 3 is a resumption, whose text is complete without a halt code.
            if (TradingStatus != 3)
                Message += NasdaqHaltText(HaltCode);
        }
        // Nasdaq rows end here, so the financial status and corporate action parts below are not
        // added to them; Bovespa rows leave early in the same way.
        return finish();
    }
    if (Flags.Bovespa) {
        if (TradingStatus != 0) {
            Type = _T("Halt");
            Message = StatusPrefix(TradingStatus) + Lookup(BovespaCodes, Item.StatusCode);
        }
        return finish();
    }
    bool imbalance = false;
    if (InfoSide != 0) {
        Type = _T("Info");
        // A side of 1 is a buy and 2 a sell; any other value that gets here, such as 3, reads as
        // no imbalance.
        Message = InfoSide == 1 ? _T("Info Imb Buy") : InfoSide == 2 ? _T("Info Imb Sell") : _T("No Info Imb");
        imbalance = true;
    } else if (MocSide != 0) {
        Type = _T("Reg");
        Message = MocSide == 1 ? _T("MOC Imb Buy") : MocSide == 2 ? _T("MOC Imb Sell") : _T("No MOC Imb");
        imbalance = true;
    } else if (TradingStatus != 0) {
        Type = _T("Halt");
        // The cast keeps characters above 127 from becoming negative keys. An unlisted reason adds
        // nothing, leaving the prefix.
        Message = StatusPrefix(TradingStatus) + Lookup(HaltReasons, static_cast<unsigned char>(Item.HaltReason));
        if (Item.DueToRelated == 'Y')
            Message += Text(6168, _T("  DueToRelatedSecurity"));
        if (Item.InViewOfCommon == 'Y')
            Message += Text(6169, _T("  InViewOfCommon"));
    } else if (Indication) {
        Type = _T("Ind");
        Message = Lookup(IndicationCodes, Item.StatusCode);
        // Each price is added only when positive. Status code 5 with a high price of 12.5 and no
        // low price gives "Price Indication  HighP=12.5" with the English texts.
        if (Item.HighPrice > 0)
            Message = Printf(Text(6175, _T("%s  HighP=%lg")), Message, Item.HighPrice);
        if (Item.LowPrice > 0)
            Message = Printf(Text(6176, _T("%s  LowP=%lg")), Message, Item.LowPrice);
        switch (Item.Adjustment) {
        case 1: Message += _T("  Adj=Cancel"); break;
        case 2: Message += _T("  Adj=Error"); break;
        case 3: Message += _T("  Adj=Correction"); break;
        default: break;
        }
    } else if (!TradeDissemination && !SecurityInfo) {
        // Reached when none of the kinds is set; Type stays empty.
        Message = Text(6187, _T("Unknown message"));
    } else if (!TradeDissemination) {
        Type = _T("Sec");
        Message = _T("Security Info");
        // Each match replaces the message, so the restriction state wins over the auction: code
        // 501 with state 2 reads "SSR: Activated". With neither, "Security Info" remains, and a
        // positive price is appended to whichever was chosen.
        if (const CString auction = Lookup(AuctionCodes, Item.StatusCode); !auction.IsEmpty())
            Message = auction;
        if (const CString state = Lookup(RestrictionStates, RestrictionState); !state.IsEmpty())
            Message = state;
        if (Item.HighPrice > 0)
            Message = Printf(Text(6186, _T("%s, Price=%lg")), Message, Item.HighPrice);
    } else {
        Type = _T("Trd");
        Message = Text(6174, _T("Trd Dissemination Time"));
        if (!Item.TransactionTime.IsEmpty())
            Message = Printf(Text(6180, _T("%s  TransactTime=%s")), Message,
                             TimeDisplay(qel::AnsiToWide(Item.TransactionTime.GetString())));
    }
    // Only info and MOC imbalances get volumes and a side here. The adjustment codes are worded
    // differently from indications: 2 is a correction here and an error there.
    if (imbalance) {
        volumeSuffix();
        if (Item.Adjustment == 1)
            Message += _T("  Adj=Cancel");
        else if (Item.Adjustment == 2)
            Message += _T("  Adj=Correction");
    }
    // Each character adds its own text in the order given, and unlisted characters add nothing.
    // Corporate actions "AC" append Ex-Dividend and then Ex-Rights.
    for (int i = 0; i < Item.FinancialStatus.GetLength(); ++i)
        Message += Lookup(FinancialStatus, static_cast<unsigned char>(Item.FinancialStatus[i]));
    for (int i = 0; i < Item.CorporateActions.GetLength(); ++i)
        Message += Lookup(CorporateActions, static_cast<unsigned char>(Item.CorporateActions[i]));
    finish();
}

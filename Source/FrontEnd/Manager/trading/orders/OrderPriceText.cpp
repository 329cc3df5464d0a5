// The one mapping from an order window's price and type texts to the
// order's price type and prices, so that an order typed in any window
// carries the same price type for the same texts.
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/QuoteItem.h"

namespace {

constexpr int ServerStopFlag = 0x4;
constexpr int TrailingStopFlag = 0x20000;

enum class PriceFrom { None, SecondPrice, NoDelta };

// The price words, tried in this order; the first equal one decides the
// price type and the type text is not looked at.
struct PriceWord {
    UINT id;
    int priceType;
    PriceFrom limit;
};
const PriceWord PriceWords[] = {
    {2879, PriceTypes::Mkt, PriceFrom::None},           // "MKT"
    {3063, PriceTypes::MktClo, PriceFrom::None},        // "MKT CLO"
    {3064, PriceTypes::Clo, PriceFrom::None},           // "CLO"
    {2880, PriceTypes::Pegged, PriceFrom::SecondPrice}, // "PEG"
    {3065, PriceTypes::Mtl, PriceFrom::None},           // "MTL"
    {2817, PriceTypes::Lmt, PriceFrom::NoDelta},        // "No Delta"
};

enum class TypeKind { Stop, StopLimit, Trailing, OnClose, Funari };

// The type words, tried in this order; any other text is a plain limit.
struct TypeWord {
    UINT id;          // 0: the fixed text
    LPCTSTR fixed;
    TypeKind kind;
    bool serverStop;
};
const TypeWord TypeWords[] = {
    {2823, nullptr, TypeKind::Stop, false},      // "STP"
    {2824, nullptr, TypeKind::Stop, true},       // "S-STP"
    {2712, nullptr, TypeKind::StopLimit, false}, // "STP LMT"
    {2713, nullptr, TypeKind::StopLimit, true},  // "S-STP LMT"
    {2714, nullptr, TypeKind::Trailing, false},  // "T-STP"
    {3064, nullptr, TypeKind::OnClose, false},   // "CLO"
    {0, _T("FUNARI"), TypeKind::Funari, false},  // in no language's table
};

// Ten significant digits, as the price is written on the wire.
double TenDigits(double value) { return StringToDouble(DoubleToString(value, false)); }

} // namespace

void SetOrderPriceFromText(CGlobal& global, COrderMsg& order, CString priceText, CString typeText,
                           double secondPrice, const CQuoteItem* quote)
{
    order.OrderFlags &= ~(ServerStopFlag | TrailingStopFlag);
    order.LmtPrice = 0;
    order.StpPrice = 0;
    for (const PriceWord& word : PriceWords) {
        if (priceText != LoadResString(word.id))
            continue;
        order.PriceType = word.priceType;
        if (word.limit == PriceFrom::SecondPrice)
            order.LmtPrice = secondPrice;
        else if (word.limit == PriceFrom::NoDelta)
            order.LmtPrice = -1.0;
        return;
    }
    const double price =
        TenDigits(global.ResolveBookPriceKeyword(priceText, quote, nullptr, CString(order.Acct)));
    order.LmtPrice = price;
    for (const TypeWord& word : TypeWords) {
        if (typeText != (word.fixed != nullptr ? CString(word.fixed) : LoadResString(word.id)))
            continue;
        if (word.serverStop)
            order.OrderFlags |= ServerStopFlag;
        switch (word.kind) {
        case TypeKind::Stop:
            order.PriceType = PriceTypes::LmtStp;
            order.LmtPrice = 0;
            order.StpPrice = price;
            return;
        case TypeKind::StopLimit:
            order.PriceType = PriceTypes::LmtStpLmt;
            order.LmtPrice = secondPrice;
            order.StpPrice = price;
            return;
        case TypeKind::Trailing:
            // A trailing stop goes as a market order with the trailing fields.
            order.PriceType = PriceTypes::Mkt;
            order.LmtPrice = 0;
            order.TrailAmt = price;
            order.TrailInc = secondPrice;
            order.OrderFlags |= TrailingStopFlag;
            return;
        case TypeKind::OnClose:
            order.PriceType = PriceTypes::LmtClo;
            return;
        case TypeKind::Funari:
            order.PriceType = PriceTypes::Funari;
            return;
        }
    }
    order.PriceType = PriceTypes::Lmt;
}

void InstallOrderPriceText(CGlobal& global)
{
    global.SetOrderPriceFromText = [&global](COrderMsg& order, const CString& priceText, const CString& typeText,
                                             double secondPrice, const CQuoteItem* quote) {
        ::SetOrderPriceFromText(global, order, priceText, typeText, secondPrice, quote);
    };
}

// "MKT", "PEG", "CLO", "MTL" and "No Delta".
bool ParsePriceType(const CString& text)
{
    for (UINT id : {2879u, 2880u, 3064u, 3065u, 2817u})
        if (text.Find(LoadResString(id)) >= 0)
            return false;
    return true;
}

bool HasNoPriceTypeWord(const CString& text) { return ParsePriceType(text); }

bool IsSafeFieldText(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const TCHAR c = text[i];
        if (c == _T('~') || c == _T('=') || c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

#include "FrontEnd/Manager/trading/orders/HotKeyOrders.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/cache/SymInfo.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"

#include <cstdlib>

// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {

// A field value the order's text form keeps whole: no "~" (a field's end),
// NUL or line end.
bool IsSafeFieldText(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (const TCHAR c = text[i]; c == _T('~') || c == 0 || c == _T('\r') || c == _T('\n'))
            return false;
    return true;
}

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

} // namespace

CString HotKeyOrderProblem(const CGlobal& global, COrderMsg& order)
{
    if (order.Qty <= 0)
        return _T("Hotkey order contains an invalid quantity.");
    order.Sym.Trim();
    const CString symbol = qel::AnsiToWide(order.Sym);
    if (symbol.IsEmpty() || !IsSafeFieldText(symbol))
        return _T("Hotkey order does not contain a symbol.");
    const CString dest = Trimmed(qel::AnsiToWide(order.Dest));
    if (dest.IsEmpty() || !IsSafeFieldText(dest))
        return _T("Hotkey order does not contain a destination.");
    const CString account = Trimmed(qel::AnsiToWide(order.Acct));
    if (account.IsEmpty())
        return _T("Hotkey order does not contain an account.");
    if (!IsSafeFieldText(account) || global.Cache.FindAccount(account) == nullptr)
        return _T("Hotkey order contains an account which is not valid for this trader.");
    if (qel::AnsiToWide(CStringA(TifCodeToString(order.Tif, order.OrderFlags, order.OrderFlags2))) == _T("???"))
        return _T("Hotkey order does not contain a Tif.");
    if (QelGuiOrderSideCodeToString(static_cast<TCHAR>(order.Side)) == _T("???"))
        return _T("Hotkey order does not contain a side.");
    const CString preference = qel::AnsiToWide(order.ExecBroker);
    if (!IsAlphanumeric(preference) || !IsSafeFieldText(preference))
        return _T("Preference can only contain alphanumeric characters.");
    if (dest == _T("SWIPE"))
        return CString();
    if (order.PriceType == PriceTypes::Lmt && order.LmtPrice < 1e-10)
        return _T("Hotkey order contains an invalid limit price.");
    if (order.PriceType == PriceTypes::LmtStp && order.StpPrice < 1e-10)
        return _T("Hotkey order contains an invalid stop price.");
    // A stop limit needs both of its prices.
    if (order.PriceType == PriceTypes::LmtStpLmt && order.LmtPrice < 1e-10)
        return _T("Hotkey order contains an invalid limit price.");
    if (order.PriceType == PriceTypes::LmtStpLmt && order.StpPrice < 1e-10)
        return _T("Hotkey order contains an invalid stop price.");
    if (order.PriceType == PriceTypes::Unknown)
        return _T("Hotkey order contains an unknown price.");
    return CString();
}

int GetDefaultHotKeyQuantity(const CGlobal& global, const CString& side, const CString& symbol, int position,
                             TCHAR instrument)
{
    const CSettings& settings = global.Settings;
    if (const int lot = global.GetSymbolLotSize(symbol); lot > 0)
        return lot;
    if (const int lot = global.GetSymbolLotSizeAlt(symbol); lot > 0)
        return lot;
    if (settings.QtyPerSym) {
        CSymInfo* info = nullptr;
        if (global.Cache.m_mapSymInfo.Lookup(symbol, info) && info != nullptr && info->Value > 0)
            return info->Value;
    }
    if (instrument == 'F')
        return settings.FoeDefQty;
    if (instrument == 'O')
        return settings.OoeDefQty;
    if (position == 0)
        return settings.QtyToOpen;
    const int whole = std::abs(position);
    const bool buying = side.Find(_T("BUY")) >= 0;
    if ((position < 0 && buying) || (position > 0 && !buying)) {
        if (settings.QtyToClose > 0)
            return settings.QtyToClose == 50 ? CalcHalfQty(whole, settings.RoundUp)
                                             : static_cast<int>(static_cast<long long>(whole) * settings.QtyToClose / 100);
        return std::abs(settings.QtyToClose);
    }
    if (settings.QtyToInc >= 0)
        return settings.QtyToInc;
    if (settings.QtyToOpen <= 0)
        return 0;
    return (whole / settings.QtyToOpen + 1) * settings.QtyToOpen - whole;
}

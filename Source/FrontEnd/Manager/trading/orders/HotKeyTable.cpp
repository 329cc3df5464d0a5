/*
 * Turns a hot key row's codes into parts of an order: the order type text, a share count from the
 * position, a price from the window's shown one and a peg letter in ExecInst. The other functions
 * look a row up by id in the CHotKeyTable instance, for its name or for the repeat count that goes
 * with a copy of the order into a Level 1 window. A missing table or row gives a default, not an
 * error.
 */
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

CString GetHotKeyOrderTypeText(int code)
{
    switch (code) {
    case 1: return LoadResString(2823);
    case 2: return LoadResString(2824);
    case 3: return LoadResString(2712);
    case 4: return LoadResString(2713);
    case 5: return LoadResString(2714);
    case 10: return LoadResString(3064);
    default: return CString();
    }
}

int GetHotkeyPositionQty(int action, int qtyCode, int position, bool roundUp)
{
    // INT_MIN has no positive int counterpart, so std::abs must not see it; it is held at INT_MAX.
    // A short position of -300 counts as 300 from here on.
    const int whole = position == INT_MIN ? INT_MAX : std::abs(position);
    // The action goes first, and the quantity code counts only when the action sets no share: for
    // 300 shares, action 7 with code -4 gives 300, not half.
    switch (IsHotkeyCloseSide(action) ? action : 0) {
    case 7: return whole;
    case 8: return CalcHalfQty(whole, roundUp);
    case 64: return CalcQuarterQty(whole, roundUp);
    case 68: return CalcThreeQuarterQty(whole, roundUp);
    default: break;
    }
    switch (qtyCode) {
    case -1: return whole;
    case -4: return CalcHalfQty(whole, roundUp);
    case -5: return CalcQuarterQty(whole, roundUp);
    case -10: return CalcThreeQuarterQty(whole, roundUp);
    default: return -1;
    }
}

void ResolveCurrentHotKeyPrice(const CString& shown, double rowOffset, CString& price, double& increment)
{
    if (!shown.IsEmpty() && shown.Find(_T('(')) >= 0) {
        ParsePriceStr(shown, price, increment);
        increment += rowOffset;
        return;
    }
    // The offset goes into the number itself, so an increment left standing would come on top of
    // it: 25.10 shown with an offset of 0.05 gives 25.15 and increment 0.
    increment = 0;
    price = !ParsePriceType(shown) ? shown : DoubleToString(StringToDouble(shown) + rowOffset, false);
}

void AppendHotKeyPeg(COrderMsg& order, int code)
{
    const char peg = PriceTypeToPegChar(code);
    if (peg == 0)
        return;
    CStringA inst = order.ExecInst;
    if (!inst.IsEmpty())
        inst += ' ';
    inst += peg;
    order.ExecInst = inst;
}

int HotKeyRepeatCount(const CGlobal& global, int hotKeyId)
{
    const CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(hotKeyId) : nullptr;
    // The table keeps the count a station without the repeat right may not
    // send.
    constexpr unsigned RepeatRight = 0x2000000; // Features
    return row != nullptr && (global.StationCfg.Features & RepeatRight) != 0 ? row->Repeat : 1;
}

void OpenLevelOneForHotKeyOrder(CGlobal& global, const COrderMsg& order, int hotKeyId, int centreToken,
                                bool withoutCompanions)
{
    CGlobal::LevelOneOpening opening;
    opening.Order = std::make_shared<COrderMsg>();
    // The opening owns a message of its own, filled from the caller's order. The const_cast is
    // needed because the source is passed as a non-const pointer.
    global.FillOrderMsg(opening.Order.get(), const_cast<COrderMsg*>(&order));
    opening.Symbol = CString(order.Sym);
    opening.Account = CString(order.Acct);
    opening.Repeat = HotKeyRepeatCount(global, hotKeyId);
    opening.CentreToken = centreToken;
    global.OpenLevelOne(withoutCompanions, opening);
}

CString HotKeyRowName(int id)
{
    const CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(id) : nullptr;
    return row != nullptr ? row->Name : CString();
}

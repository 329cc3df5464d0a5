// The Level I form's defaults: account, destination, side, quantity and
// price whenever the symbol, the account or the side changes, and the load
// of a handed-over order.
#include "FrontEnd/Manager/trading/ticket/LevelOneDefaults.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/Wnd.h"

#include <cstdlib>

// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {

constexpr UINT IdsBuy = 2709, IdsSell = 2710, IdsShort = 2711, IdsLong = 2821;

} // namespace

// Copies the values, so later changes to the settings do not reach the result.
LevelOnePrePrices LevelOnePrePricesFrom(const CSettings& settings)
{
    LevelOnePrePrices pre;
    pre.BuyPrice = settings.BuyPricePre;
    pre.SellPrice = settings.SellPricePre;
    pre.BuyInc = settings.BuyIncPre;
    pre.SellInc = settings.SellIncPre;
    pre.BuyStp = settings.BuyStpPre;
    pre.SellStp = settings.SellStpPre;
    return pre;
}

// ------------------------------------------------------- the computations

LevelOneOrderSettings LevelOneOrderSettingsFrom(const CSettings& settings)
{
    // DefListed and DefOtc are not filled here and stay empty.
    LevelOneOrderSettings values;
    values.QtyToOpen = settings.QtyToOpen;
    values.QtyToClose = settings.QtyToClose;
    values.QtyToInc = settings.QtyToInc;
    values.QtyIsClose = settings.QtyIsClose;
    values.FlatPrice = settings.FlatPrice;
    values.BuyPrice = settings.BuyPrice;
    values.SellPrice = settings.SellPrice;
    values.BuyInc = settings.BuyInc;
    values.SellInc = settings.SellInc;
    values.BuyStp = settings.BuyStp;
    values.SellStp = settings.SellStp;
    values.PriceDef = settings.PriceDef;
    return values;
}

bool IsLevelOneBuySide(const CString& side)
{
    // Looks for the buy text anywhere in the side, so a longer text that contains it also counts.
    // Callers treat everything else, an empty side included, as selling.
    return side.Find(LoadResString(IdsBuy)) >= 0;
}

std::optional<int> LevelOneCloseOrAddQty(const LevelOneOrderSettings& settings, int position, bool closing,
                                         bool roundUp)
{
    // The rules work on the size of the position; its sign matters only to the callers, which
    // choose `closing` and the side.
    const int whole = std::abs(position);
    if (closing) {
        const int q = settings.QtyToClose;
        // A fixed quantity ignores the position: -1000 gives 1000 even when only 300 are held, and
        // 0 gives 0.
        if (q < 1)
            return std::abs(q);
        // Half is a case of its own because `roundUp` applies to it alone.
        if (q == 50)
            return CalcHalfQty(whole, roundUp);
        // Widened before the multiplication, which could overflow an int. The division drops the
        // fraction: 25 percent of 350 gives 87.
        return static_cast<int>(static_cast<long long>(q) * whole / 100);
    }
    const int n = settings.QtyToInc;
    if (n >= 0)
        return n;
    // Without a positive QtyToOpen there is no multiple to fill up to, and 0 would divide by zero
    // below.
    if (settings.QtyToOpen <= 0)
        return std::nullopt;
    // The next multiple lies strictly above the position: with a QtyToOpen of 1000, 2500 held
    // gives 3000 - 2500 = 500, while 2000 held gives a full 1000 and not 0.
    const int m = (whole / settings.QtyToOpen + 1) * settings.QtyToOpen;
    return m - whole;
}

std::optional<int> LevelOneDefaultQty(const LevelOneOrderSettings& settings, const LevelOneQtyInputs& inputs,
                                      const CString& side, bool useOpenerQty)
{
    // The first positive source wins, so the order of these tests is the order of precedence.
    if (useOpenerQty && inputs.OpenerQty > 0)
        return inputs.OpenerQty;
    if (inputs.LotSize >= 1)
        return inputs.LotSize;
    if (inputs.LotSizeAlt >= 1)
        return inputs.LotSizeAlt;
    if (inputs.PerSymbolQty > 0)
        return inputs.PerSymbolQty;
    // A flat position must be answered here; further down it would count as adding and take
    // QtyToInc.
    if (inputs.Position == 0)
        return settings.QtyToOpen;
    const bool buy = IsLevelOneBuySide(side);
    // Closing means trading against the position: a buy closes -500 but adds to +500.
    const bool closing = (inputs.Position < 0 && buy) || (inputs.Position > 0 && !buy);
    return LevelOneCloseOrAddQty(settings, inputs.Position, closing, inputs.RoundUp);
}

LevelOneSideQty LevelOnePositionPrefill(const LevelOneOrderSettings& settings, const LevelOneQtyInputs& inputs)
{
    LevelOneSideQty result;
    if (inputs.Position == 0) {
        // FlatPrice is compared with the loaded "Long" text, so an empty or different value opens
        // short.
        result.Side = LoadResString(settings.FlatPrice == LoadResString(IdsLong) ? IdsBuy : IdsShort);
        result.Qty = settings.QtyToOpen;
    } else if (settings.QtyIsClose) {
        result.Side = LoadResString(inputs.Position < 0 ? IdsBuy : IdsSell);
        result.Qty = LevelOneCloseOrAddQty(settings, inputs.Position, true, inputs.RoundUp);
    } else {
        // Adding keeps the direction of the position: short again when below 0, buy when above.
        result.Side = LoadResString(inputs.Position < 0 ? IdsShort : IdsBuy);
        result.Qty = LevelOneCloseOrAddQty(settings, inputs.Position, false, inputs.RoundUp);
    }
    // The last positive value wins, which gives the same precedence as LevelOneDefaultQty: a
    // per-symbol 300 with a LotSize of 100 ends as 100. The override holds for opening, closing
    // and adding alike.
    for (int unit : {inputs.PerSymbolQty, inputs.LotSizeAlt, inputs.LotSize})
        if (unit > 0)
            result.Qty = unit;
    return result;
}

LevelOnePricePrefill LevelOnePricePrefillFor(const LevelOneOrderSettings& settings, const LevelOnePrePrices& pre,
                                             const CString& side, bool hasOpenPrice, const CString& openerPrice)
{
    const bool buy = IsLevelOneBuySide(side);
    CString keyword;
    double increment = 0;
    LevelOnePricePrefill result;
    // Keyword, increment and stop type come from the same set, so a "Pre" keyword is not combined
    // with a regular increment.
    if (hasOpenPrice) {
        keyword = buy ? settings.BuyPrice : settings.SellPrice;
        increment = buy ? settings.BuyInc : settings.SellInc;
        result.StopType = buy ? settings.BuyStp : settings.SellStp;
    } else {
        keyword = buy ? pre.BuyPrice : pre.SellPrice;
        increment = buy ? pre.BuyInc : pre.SellInc;
        result.StopType = buy ? pre.BuyStp : pre.SellStp;
    }
    // The opener's price replaces only the text; the stop type still comes from the settings.
    result.Text = openerPrice.IsEmpty() ? PriceAndIncToStr(keyword, increment) : openerPrice;
    return result;
}

bool LevelOneStopNeedsExtended(int stopType)
{
    // Types 0 and 6 to 9 do without the extended form.
    return (stopType >= 1 && stopType <= 5) || stopType == 10;
}

// ------------------------------------------------------ the form's controls

CWnd* LevelOneFormControl(CWnd* form, unsigned id)
{
    // The accessors below all go through this check, so before the form's window exists reads give
    // empty or false and writes do nothing.
    if (form == nullptr || form->GetSafeHwnd() == nullptr)
        return nullptr;
    return form->GetDlgItem(static_cast<int>(id));
}

CComboBox* LevelOneFormCombo(CWnd* form, unsigned id)
{
    // Also null when the id belongs to a control that is not a combo box.
    return dynamic_cast<CComboBox*>(LevelOneFormControl(form, id));
}

CString LevelOneControlText(CWnd* form, unsigned id)
{
    CString text;
    if (CWnd* control = LevelOneFormControl(form, id))
        control->GetWindowText(text);
    return text;
}

void SetLevelOneControlText(CWnd* form, unsigned id, const CString& text)
{
    CWnd* control = LevelOneFormControl(form, id);
    if (control == nullptr)
        return;
    auto* combo = dynamic_cast<CComboBox*>(control);
    // A listed text is selected as an item, so that the box's selection agrees with what it shows;
    // an empty or unlisted text is written as plain text instead.
    const int found = combo != nullptr && !text.IsEmpty() ? combo->FindStringExact(-1, text) : -1;
    if (found >= 0)
        combo->SetCurSel(found);
    else
        control->SetWindowText(text);
    // HasFocus also counts the box's child windows, so this holds while the focus is in its edit
    // part. Other controls keep their selection as it is.
    if (combo != nullptr && qel::levelone::HasFocus(control))
        combo->SetEditSel(0, -1);
}

bool SelectLevelOneComboText(CWnd* form, unsigned id, const CString& text)
{
    CComboBox* combo = LevelOneFormCombo(form, id);
    if (combo == nullptr)
        return false;
    // An unlisted text clears the selection, and the result is still true: it tells that the box
    // exists, not that the text was found.
    combo->SetCurSel(text.IsEmpty() ? -1 : combo->FindStringExact(-1, text));
    return true;
}

bool LevelOneCheckBox(CWnd* form, unsigned id)
{
    auto* box = dynamic_cast<CButton*>(LevelOneFormControl(form, id));
    // A missing control, one that is not a button and an indeterminate check all read as false.
    return box != nullptr && box->GetCheck() == BST_CHECKED;
}

// The Level I form's defaults: the side, quantity and price a prefill
// gives from the window's quantity rules, the position and the price
// keywords, as plain computations the frame applies to its form; and the
// small accessors through which the frame reads and writes the form's
// controls by id.
#pragma once

#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "Platform/Core/String.h"

#include <optional>

class CComboBox;
class CSettings;
class CWnd;

// The window's order-entry settings the defaults follow (the program-wide
// ones until the window's own section is read).
struct LevelOneOrderSettings {
    int QtyToOpen = 1000;
    // Above 0: percent of the position (50: half, by the lot rounding);
    // 0 or below: a fixed quantity, its magnitude.
    int QtyToClose = -1000;
    // 0 or above: that quantity; below 0: up to the next multiple of
    // QtyToOpen.
    int QtyToInc = 1000;
    bool QtyIsClose = false;
    // The side to open when flat: "Long" buys, anything else sells short.
    CString FlatPrice;
    // The window's price keywords (DefPrices) with their increments and
    // stop types (1 "STP", 2 "S-STP", 0 none).
    CString BuyPrice, SellPrice;
    double BuyInc = 0, SellInc = 0;
    int BuyStp = 0, SellStp = 0;
    bool PriceDef = true;
    CString DefListed, DefOtc;
};

// The program-wide values of the window's settings.
LevelOneOrderSettings LevelOneOrderSettingsFrom(const CSettings& settings);

// The price keywords used while the symbol has no open price.
struct LevelOnePrePrices {
    CString BuyPrice, SellPrice;
    double BuyInc = 0, SellInc = 0;
    int BuyStp = 0, SellStp = 0;
};

// The program-wide "Pre" keywords, increments and stop types.
LevelOnePrePrices LevelOnePrePricesFrom(const CSettings& settings);


// What the quantity rules read about the symbol and the position.
struct LevelOneQtyInputs {
    int Position = 0;        // signed
    int OpenerQty = 0;       // the opener's quantity, used when allowed
    int LotSize = 0;         // the symbol's quantity unit
    int LotSizeAlt = 0;      // its second quantity unit
    int PerSymbolQty = 0;    // the per-symbol table's entry (QtyPerSym on)
    bool RoundUp = false;
};

struct LevelOneSideQty {
    CString Side;
    std::optional<int> Qty; // none: the field is left empty
};

struct LevelOnePricePrefill {
    CString Text;
    int StopType = 0;
};

// True when the side text holds "BUY".
bool IsLevelOneBuySide(const CString& side);

// The quantity that closes (`closing`) or adds to the position by the
// window's rules; none when adding up to a multiple of a QtyToOpen of 0 or
// less.
std::optional<int> LevelOneCloseOrAddQty(const LevelOneOrderSettings& settings, int position, bool closing,
                                         bool roundUp);

// DefaultQuantity's rules for the side: the opener's quantity (when
// allowed), the quantity units, the per-symbol entry, QtyToOpen when flat,
// else the closing or adding quantity.
std::optional<int> LevelOneDefaultQty(const LevelOneOrderSettings& settings, const LevelOneQtyInputs& inputs,
                                      const CString& side, bool useOpenerQty);

// PrefillFromPosition's side and quantity: flat opens by FlatPrice, else
// the closing side (QtyIsClose) or the adding one; the per-symbol entry,
// the second and the first quantity unit override in that order.
LevelOneSideQty LevelOnePositionPrefill(const LevelOneOrderSettings& settings, const LevelOneQtyInputs& inputs);

// PrefillPrice's keyword text and stop type for the side: the window's
// keywords once the symbol has an open price, the "Pre" ones before; the
// opener's price text replaces the keyword text when given.
LevelOnePricePrefill LevelOnePricePrefillFor(const LevelOneOrderSettings& settings, const LevelOnePrePrices& pre,
                                             const CString& side, bool hasOpenPrice, const CString& openerPrice);

// True for the stop types that need the extended form (1 to 5, 10).
bool LevelOneStopNeedsExtended(int stopType);

// --- The form's controls by id ----------------------------------------------
// The control of a form; null when the form has none of that id.
CWnd* LevelOneFormControl(CWnd* form, unsigned id);
CComboBox* LevelOneFormCombo(CWnd* form, unsigned id);
CString LevelOneControlText(CWnd* form, unsigned id);
// Writes the text; selects it all when the control has the focus.
void SetLevelOneControlText(CWnd* form, unsigned id, const CString& text);
// Selects the exact text in a combo box (no selection when it is missing);
// false without the box.
bool SelectLevelOneComboText(CWnd* form, unsigned id, const CString& text);
bool LevelOneCheckBox(CWnd* form, unsigned id);

// String ids of the settings sheet and its pages (SettingsDialog.rc).
#pragma once

namespace SettingsDialogIds {
enum : unsigned {
    SheetCaption = 3427,       // "%s Settings"
    PropagationCaption = 3428, // "Propagation Confirmation"
    EmptyPage = 3429,          // "Please select a subcategory."
    ServerVolatility = 3430,   // "Server Volatility"
    ImpliedVolatility = 3431,  // "Implied Volatility"
    QtyIfClosing = 5509,       // "Qty if closing pos"
    QtyIfIncreasing = 5704,    // "Qty if increasing pos"
    RestartForMode = 7485,
    RestartForLanguage = 6609,
    CountryCodeNextRun = 6697,
    // The propagation confirmation.
    PropagateHeader = 7505,
    PropagateFooter = 7487,
    LineQtyToOpen = 7488,
    LineOpenInto = 7489,
    LineQtyToInc = 7490,
    LineQtyToClose = 7491,
    LinePrefill = 7492,
    LineUseDefPrices = 7493,
    LineBuyPrice = 7494,
    LineSellPrice = 7495,
    LinePreBuyPrice = 7496,
    LinePreSellPrice = 7497,
    LinePriceAsNum = 7498,
    LineFuturesQty = 7499,
    Balance = 7500,
    Shares = 7501,
    Percent = 7502,
    Yes = 7503,
    No = 7504,
};
} // namespace SettingsDialogIds

// The pages of the settings sheet and the keys they carry (OeValuePage.h).
// "Quotes", "Equities", "Hot Keys", "Price Types", "Level I OE", "Level II OE",
// "Futures OE", "Options OE", "Quick OE", "Quick Keys", "Keyboard", "Messages",
// "Miscellaneous" and, outside manager mode, "Basket" are pages of the tree; the other order-entry pages are value holders over their tables
// until their dialogs come: they are filled from the members, kept out of
// the sheet's tree, and written back as they hold.
#pragma once

#include "FrontEnd/Manager/core/app/settings/BasketPage.h"
#include "FrontEnd/Manager/core/app/settings/GenOesPage.h"
#include "FrontEnd/Manager/core/app/settings/HotkeysPage.h"
#include "FrontEnd/Manager/core/app/settings/KeyboardPages.h"
#include "FrontEnd/Manager/core/app/settings/LevelPages.h"
#include "FrontEnd/Manager/core/app/settings/MiscPages.h"
#include "FrontEnd/Manager/core/app/settings/QuickOePage.h"
#include "FrontEnd/Manager/core/app/settings/QuotesPages.h"
#include "FrontEnd/Manager/core/app/settings/OeValuePage.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"

#include <memory>

#include <span>
#include <variant>
#include <vector>

class COesDestPg : public COeValuePage {
public:
    COesDestPg() : COeValuePage(SettingsKeys::Destinations()) {}
    // Copies of the cache's destination records, owned by the page until OK
    // moves them into the cache.
    std::vector<std::unique_ptr<CPropDestItemEx>> Records;
};
// "Listing Exchanges" (1722): copies of the cache's listing-exchange records.
class COesListingExchPg {
public:
    std::vector<std::unique_ptr<CListExchInfo>> Records;
};

// The value holders of one run of the sheet.
struct CSettingsValuePages {
    CGsQuotesPg quotes;
    CGenOesPage equities;
    CHotkeysPage hotKeys;
    CPriceTypesPg priceTypes;
    CLevelOnePg levelOne;
    CLevelTwoPg levelTwo;
    CFoePg futures;
    COptionsOePg options;
    CQuickOePage quickOe;
    COesQuickKeysPg quickKeys;
    COesKeyboardPg keyboard;
    CMessagesPage messages;
    CMiscOesPage misc;
    COesDestPg dests;
    COesListingExchPg listingExch;
    CBasketPg basket;
};

// The volatility pair as one text and back.
CString VolatilityToText(int volType, double volatility);
void TextToVolatility(const CString& text, int& volType, double& volatility);

// The pages of the settings sheet (each with the keys it carries,
// OeValuePage.h) that one run of the settings dialog fills and reads back.
#pragma once

#include "FrontEnd/Manager/core/app/settings/BasketPage.h"
#include "FrontEnd/Manager/core/app/settings/DestPages.h"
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

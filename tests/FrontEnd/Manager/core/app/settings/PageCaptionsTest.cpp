// The order-entry pages as the trader sees them: every check box and label
// shows its caption whole in its font, and no control covers another.
#include "ValuePageFixture.h"

#include "FrontEnd/Manager/core/app/settings/DestPages.h"
#include "FrontEnd/Manager/core/app/settings/KeyboardPages.h"
#include "FrontEnd/Manager/core/app/settings/LevelPages.h"
#include "FrontEnd/Manager/core/app/settings/MiscPages.h"
#include "FrontEnd/Manager/core/app/settings/QuickOePage.h"
#include "FrontEnd/Manager/core/app/settings/QuotesPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test builds one page, opens it under a picture name and then runs the same two layout
// checks. The page is a local of the test, while the sheet it is added to belongs to the fixture.
class PageCaptionsTest : public ValuePageFixture {
protected:
    // Both lists are compared with an empty vector instead of being tested with empty(), so a
    // failure prints the entries at fault. Call it after Open, because it inspects the controls of
    // the page on show.
    void ExpectWholeAndApart()
    {
        EXPECT_EQ(CutCaptions(), std::vector<std::wstring>{});
        EXPECT_EQ(OverlappingControls(), std::vector<std::wstring>{});
    }
    // Used for the price types, listing exchanges and quick keys pages, which do not go through
    // Prepare. It names the page as current before Open, because Open is given only the picture
    // name and not the page.
    void Show(CPropertyPage& page, const wchar_t* picture)
    {
        AddPage(page);
        current = &page;
        Open(picture);
    }
};

} // namespace

TEST_F(PageCaptionsTest, LevelOne)
{
    CLevelOnePg page;
    Prepare(page, page);
    Open(L"level-one-page.png");
    ExpectWholeAndApart();
}

TEST_F(PageCaptionsTest, LevelTwo)
{
    CLevelTwoPg page;
    Prepare(page, page);
    Open(L"level-two-page.png");
    ExpectWholeAndApart();
}

TEST_F(PageCaptionsTest, Quotes)
{
    CGsQuotesPg page;
    Prepare(page, page);
    Open(L"quotes-page.png");
    ExpectWholeAndApart();
}

TEST_F(PageCaptionsTest, PriceTypes)
{
    CPriceTypesPg page;
    Show(page, L"price-types-page.png");
    ExpectWholeAndApart();
}

TEST_F(PageCaptionsTest, FuturesOe)
{
    CFoePg page;
    Prepare(page, page);
    Open(L"futures-page.png");
    ExpectWholeAndApart();
}

TEST_F(PageCaptionsTest, Messages)
{
    CMessagesPage page;
    Prepare(page, page);
    Open(L"messages-page.png");
    ExpectWholeAndApart();
}

TEST_F(PageCaptionsTest, Miscellaneous)
{
    CMiscOesPage page;
    Prepare(page, page);
    // Set before Open, so that the layout being checked is the one with the feature switched on.
    page.AutoLocateFeature = true;
    Open(L"misc-page.png");
    ExpectWholeAndApart();
}

TEST_F(PageCaptionsTest, OptionsOe)
{
    COptionsOePg page;
    Prepare(page, page);
    Open(L"options-page.png");
    ExpectWholeAndApart();
}

TEST_F(PageCaptionsTest, Destinations)
{
    COesDestPg page;
    Prepare(page, page);
    Open(L"destinations-page.png");
    ExpectWholeAndApart();
}

TEST_F(PageCaptionsTest, ListingExchanges)
{
    COesListingExchPg page;
    Show(page, L"listing-exchanges-page.png");
    ExpectWholeAndApart();
}

TEST_F(PageCaptionsTest, Keyboard)
{
    COesKeyboardPg page;
    Prepare(page, page);
    Open(L"keyboard-page.png");
    ExpectWholeAndApart();
}

TEST_F(PageCaptionsTest, QuickKeys)
{
    COesQuickKeysPg page;
    Show(page, L"quick-keys-page.png");
    ExpectWholeAndApart();
}

TEST_F(PageCaptionsTest, QuickOe)
{
    CQuickOePage page;
    Prepare(page, page);
    Open(L"quick-oe-page.png");
    ExpectWholeAndApart();
}

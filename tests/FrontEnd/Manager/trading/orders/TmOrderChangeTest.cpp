// The order change checks: one table of Send validations against an order
// of 300 ordered with 100 leaves (a display above the leaves goes as the
// leaves), the price text equality and the keypad quantities.
#include "FrontEnd/Manager/trading/orders/TmOrderChange.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Returns a fresh copy of the order as the window opened it. It serves both as the start of each
// edit and as the original that edits are compared with.
TmChangeValues Opened()
{
    TmChangeValues v;
    v.Qty = 300;
    v.Display = 300;
    v.Price = _T("10.5");
    v.Account = _T("A1");
    v.PriceType = _T("None");
    v.Tif = _T("DAY");
    v.GoodTilDate = 20261229;
    return v;
}

// Each row edits a fresh copy of the opened order, or its context, and states the message, the
// field to go to and the display to send.
TEST(TmOrderChange, SendValidationTable)
{
    struct Case {
        const char* what;
        std::function<void(TmChangeValues&, TmChangeContext&)> edit;
        const wchar_t* message; // empty: passes
        TmChangeField field;
        // Compared only when the change passes; the numbers in refused rows have no effect.
        int display;
    } cases[] = {
        {"400 passes", [](TmChangeValues& v, TmChangeContext&) { v.Qty = 400; }, L"", TmChangeField::None, 200},
        {"0", [](TmChangeValues& v, TmChangeContext&) { v.Qty = 0; }, L"Quantity must be greater than zero.",
         TmChangeField::Quantity, 0},
        {"150 below filled", [](TmChangeValues& v, TmChangeContext&) { v.Qty = 150; },
         L"Quantity must be greater than amount already filled.", TmChangeField::Quantity, 0},
        {"200 equal to filled", [](TmChangeValues& v, TmChangeContext&) { v.Qty = 200; },
         L"Quantity must be greater than amount already filled.", TmChangeField::Quantity, 0},
        {"200 on DESK",
         [](TmChangeValues& v, TmChangeContext& c) {
             // Equal to the filled 200, which is refused elsewhere but allowed on DESK. No leaves
             // remain, so the display is 0.
             v.Qty = 200;
             c.RealDest = _T("DESK");
         },
         L"", TmChangeField::None, 0},
        {"250 with display 80 cut to 50",
         [](TmChangeValues& v, TmChangeContext& c) {
             // 250 less 200 filled leaves 50, so the typed 80 is cut to 50.
             v.Qty = 250;
             c.DisplayText = _T("80");
         },
         L"", TmChangeField::None, 50},
        {"negative display",
         [](TmChangeValues& v, TmChangeContext& c) {
             v.Qty = 250;
             c.DisplayText = _T("-1");
         },
         L"Display quantity must not be negative.", TmChangeField::Display, 0},
        {"10.50 is no change", [](TmChangeValues& v, TmChangeContext&) { v.Price = _T(" 10.50 "); },
         L"No changes were made to original order.  Change request not sent.", TmChangeField::None, 300},
        {"MKT with no price type",
         [](TmChangeValues& v, TmChangeContext&) {
             v.Price = _T("MKT");
             // Case differs from the opened "None". The row passes with MKT as the price, so a
             // price in words is accepted here.
             v.PriceType = _T("NONE");
         },
         L"", TmChangeField::None, 100},
        {"abc", [](TmChangeValues& v, TmChangeContext&) { v.Price = _T("abc"); }, L"Invalid price.",
         TmChangeField::Price, 300},
        {"abc on a spread",
         [](TmChangeValues& v, TmChangeContext& c) {
             v.Price = _T("abc");
             // With this bit set, the text refused as an invalid price in the row before goes
             // through.
             c.OrderFlags2 = 0x08;
         },
         L"", TmChangeField::None, 100},
        {"no Tif", [](TmChangeValues& v, TmChangeContext&) { v.Tif = _T("  "); }, L"Please select a Tif.",
         TmChangeField::Tif, 300},
        {"GTD off BVMF", [](TmChangeValues& v, TmChangeContext&) { v.Tif = _T("GTD"); },
         L"GTD is not a valid Tif for this destination.", TmChangeField::Tif, 300},
        {"GTD on BVMF",
         [](TmChangeValues& v, TmChangeContext& c) {
             v.Tif = _T("GTD");
             c.EquityDest = _T("BVMF");
         },
         L"", TmChangeField::None, 100},
        {"GTD where only the order's own instrument routes to BVMF",
         [](TmChangeValues& v, TmChangeContext& c) {
             v.Tif = _T("GTD");
             // The choice follows EquityDest: BVMF in RealDest alone does not permit GTD.
             c.RealDest = _T("BVMF");
             c.EquityDest = _T("NSDQ");
         },
         L"GTD is not a valid Tif for this destination.", TmChangeField::Tif, 300},
        {"STP LMT without stop", [](TmChangeValues& v, TmChangeContext&) { v.PriceType = _T("STP LMT"); },
         L"Invalid stop limit price.", TmChangeField::StopLimit, 300},
        {"trail amount 0",
         [](TmChangeValues& v, TmChangeContext& c) {
             // TrailAmt is not set here, so it keeps the default of TmChangeValues, which the
             // check refuses as not above zero.
             v.AutoTstp = 1;
             c.TrailAmtEnabled = true;
         },
         L"Trail amount must be greater than zero.", TmChangeField::TrailAmt, 300},
        {"negative trail increment",
         [](TmChangeValues& v, TmChangeContext& c) {
             v.AutoTstp = 1;
             // The amount must be valid, or its own check would refuse first and the increment
             // would never be reached.
             v.TrailAmt = 0.1;
             v.TrailInc = -0.01;
             c.TrailAmtEnabled = c.TrailIncEnabled = true;
         },
         L"Trail increment cannot be a negative number.", TmChangeField::TrailInc, 300},
    };
    for (const Case& c : cases) {
        TmChangeValues values = Opened();
        TmChangeContext context;
        // 300 ordered with 100 leaves means 200 filled. New leaves are the new quantity less 200,
        // so 400 gives a display of 200.
        context.LeavesQty = 100;
        context.DisplayText = _T("Ordr qty");
        context.RealDest = context.EquityDest = _T("NSDQ");
        // Runs after the defaults are set, so a row can override any of them.
        c.edit(values, context);
        const TmChangeCheck check = CheckOrderChange(values, context, Opened());
        EXPECT_EQ(check.Message, CString(c.message)) << c.what;
        EXPECT_EQ(check.Field, c.field) << c.what;
        if (check.ok()) {
            EXPECT_EQ(check.DisplayToSend, c.display) << c.what;
        }
    }
}

// Covers the helpers beside the main check. Prices are equal by value, and an empty text equals 0,
// but two different words such as MKT and PEG stay different.
TEST(TmOrderChange, PriceTextsQuantityIncreaseAndKeypad)
{
    EXPECT_TRUE(SamePriceText(_T("10.5"), _T("10.50")));
    EXPECT_TRUE(SamePriceText(_T("0"), _T("")));
    EXPECT_FALSE(SamePriceText(_T("MKT"), _T("PEG")));
    EXPECT_FALSE(SamePriceText(_T("10.5"), _T("10.51")));

    TmChangeValues more = Opened();
    more.Qty = 400;
    // True only if the quantity rises and nothing else differs: a new price as well, or no change
    // at all, gives false.
    EXPECT_TRUE(IsQuantityIncreaseOnly(more, Opened()));
    more.Price = _T("10.6");
    EXPECT_FALSE(IsQuantityIncreaseOnly(more, Opened()));
    EXPECT_FALSE(IsQuantityIncreaseOnly(Opened(), Opened()));

    // The second argument picks the unit, 0 for hundreds and 1 for thousands, and true divides the
    // result by ten: 3 x 1000 = 3000, or 300.
    EXPECT_EQ(KeypadQuantity(3, 1, false), 3000);
    EXPECT_EQ(KeypadQuantity(3, 1, true), 300);
    // The 0 key counts as ten, so it gives 10 x 1000.
    EXPECT_EQ(KeypadQuantity(0, 1, false), 10000);
    EXPECT_EQ(KeypadQuantity(5, 0, false), 500);
    EXPECT_EQ(KeypadQuantity(5, 2, true), 5000);
    // A unit outside the known ones gives 0 instead of an arbitrary quantity.
    EXPECT_EQ(KeypadQuantity(5, 7, false), 0);
}

} // namespace

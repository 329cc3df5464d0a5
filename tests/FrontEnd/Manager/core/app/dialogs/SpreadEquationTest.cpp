/*
 * Checks the text that FormatSpreadEquation builds from a spread row, and the names and characters
 * given to the codes in it. The first test changes a new default row for each case and compares
 * the whole string, blanks included. The second goes through the code lists and just past their
 * ends. No dialog is opened.
 */
#include "FrontEnd/Manager/core/app/dialogs/SpreadEquation.h"

#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

namespace {

// ABC Last times 1 minus XYZ Last times 1, add 0: the editor's new spread.
CSpreadRow Default()
{
    // Constant and the two price codes keep the values CSpreadRow starts with, and several cases
    // below rely on that.
    CSpreadRow row;
    row.Symbol1 = L"ABC";
    row.Symbol2 = L"XYZ";
    row.Operator1 = row.Operator2 = CSpreadRow::Times;
    row.Constant1 = row.Constant2 = 1;
    row.Operator = CSpreadRow::Minus;
    row.ResultOperation = CSpreadRow::Add;
    return row;
}

TEST(SpreadEquation, ShowsOnlyTheAdjustmentsThatChangeTheValue)
{
    qel::gui::EnsureToolkit();
    struct Case {
        const char* what;
        void (*change)(CSpreadRow&);
        const wchar_t* want;
    };
    const Case cases[] = {
        {"the default", [](CSpreadRow&) {}, L"(<ABC Last>) - (<XYZ Last>)"},
        {"leg 1 times 2, multiply by 100",
         [](CSpreadRow& r) {
             // The 2 shows in its leg while the other leg's times 1 stays hidden; the result's
             // constant brings the square brackets.
             r.Constant1 = 2;
             r.ResultOperation = CSpreadRow::MultiplyBy;
             r.Constant = 100;
         },
         L"[(<ABC Last> x 2) - (<XYZ Last>)] x 100"},
        {"reciprocal of 1", [](CSpreadRow& r) {
             // A reciprocal puts its constant in front as the dividend. The next case leaves the
             // constant alone and gets 0 there.
             r.ResultOperation = CSpreadRow::MultiplyReciprocalBy;
             r.Constant = 1;
         },
         L"1 / [(<ABC Last>) - (<XYZ Last>)]"},
        {"reciprocal of 0 still shows its prefix", [](CSpreadRow& r) { r.ResultOperation = CSpreadRow::MultiplyReciprocalBy; },
         L"0 / [(<ABC Last>) - (<XYZ Last>)]"},
        {"leg 2 minus 0.5, subtract 3",
         [](CSpreadRow& r) {
             r.Operator2 = CSpreadRow::Minus;
             r.Constant2 = 0.5;
             r.ResultOperation = CSpreadRow::Subtract;
             r.Constant = 3;
         },
         L"[(<ABC Last>) - (<XYZ Last> - 0.5)] - 3"},
        {"times 1.5", [](CSpreadRow& r) { r.Constant1 = 1.5; }, L"(<ABC Last> x 1.5) - (<XYZ Last>)"},
        {"minus 1 is shown", [](CSpreadRow& r) { r.Operator1 = CSpreadRow::Minus; }, L"(<ABC Last> - 1) - (<XYZ Last>)"},
        {"plus 0 is not",
         [](CSpreadRow& r) {
             // The value that changes nothing depends on the operator: 0 for plus, 1 for times and
             // divided by. Minus 1, just above, does show.
             r.Operator1 = CSpreadRow::Plus;
             r.Constant1 = 0;
         },
         L"(<ABC Last>) - (<XYZ Last>)"},
        {"divided by 1 is not", [](CSpreadRow& r) { r.Operator2 = CSpreadRow::DividedBy; }, L"(<ABC Last>) - (<XYZ Last>)"},
        {"nine significant digits",
         [](CSpreadRow& r) {
             // One third is cut to nine digits. The tiny constant is written with an exponent and
             // is not taken for 0.
             r.Constant1 = 1.0 / 3;
             r.ResultOperation = CSpreadRow::Add;
             r.Constant = 1e-12;
         },
         L"[(<ABC Last> x 0.333333333) - (<XYZ Last>)] + 1e-12"},
        {"other prices and operators",
         [](CSpreadRow& r) {
             r.Data1 = CSpreadRow::Bid;
             r.Data2 = CSpreadRow::Close;
             r.Operator = CSpreadRow::DividedBy;
         },
         L"(<ABC Bid>) / (<XYZ Close>)"},
        {"codes outside their lists are blank",
         [](CSpreadRow& r) {
             // The prices end at code 6. An unknown operator prints as a blank, yet its constant 1
             // still shows, which gives ">   1". The unknown result operation adds nothing.
             r.Data1 = 7;
             r.Operator = -1;
             r.Operator1 = 9;
             r.ResultOperation = 4;
         },
         L"(<ABC >   1)   (<XYZ Last>)"},
        {"removed brackets take the symbols' own",
         [](CSpreadRow& r) {
             // Without an outer pair, square brackets vanish from the symbols too, even the
             // unmatched one in "X]".
             r.Symbol1 = L"[A]";
             r.Symbol2 = L"X]";
         },
         L"(<A Last>) - (<X Last>)"},
        {"kept brackets keep them",
         [](CSpreadRow& r) {
             // Adding 2 keeps the outer pair, and then the symbol keeps its own.
             r.Symbol1 = L"[A]";
             r.Constant = 2;
         },
         L"[(<[A] Last>) - (<XYZ Last>)] + 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSpreadRow row = Default();
        c.change(row);
        EXPECT_EQ(FormatSpreadEquation(row), CString(c.want));
    }
}

TEST(SpreadEquation, NamesTheCodes)
{
    qel::gui::EnsureToolkit();
    // The position in this array is the code, from 0 for Last to 6 for Close.
    const wchar_t* prices[] = {L"Last", L"Bid", L"Ask", L"High", L"Low", L"Open", L"Close"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(SpreadDataName(i), CString(prices[i]));
    EXPECT_TRUE(SpreadDataName(-1).IsEmpty());
    EXPECT_TRUE(SpreadDataName(7).IsEmpty());
    // Five calls in one comparison: codes 0 to 3 in order, then 4, which is past the end and gives
    // a blank.
    EXPECT_EQ(CString(L"-+x/ "), CString({SpreadOperatorChar(0), SpreadOperatorChar(1), SpreadOperatorChar(2),
                                          SpreadOperatorChar(3), SpreadOperatorChar(4)}));
    // The result operations have their own numbering: code 0 is x here but - above, so the two
    // kinds of code cannot be swapped.
    EXPECT_EQ(CString(L"x/+- "), CString({SpreadResultOperatorChar(0), SpreadResultOperatorChar(1),
                                          SpreadResultOperatorChar(2), SpreadResultOperatorChar(3),
                                          SpreadResultOperatorChar(-1)}));
}

} // namespace

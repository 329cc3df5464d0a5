// The options risk rows' order: a total order over every column, so that
// the sort never meets rows that are "equal to all".
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Builds rows for the order tests and owns all they point at. A CPosRow holds plain pointers to
// its item and quote, so each object sits in its own unique_ptr: growing a vector moves the
// pointers, not the objects. The rows are declared last and so destroyed first, before what they
// refer to.
struct Rows {
    std::vector<std::unique_ptr<CItemInfo>> items;
    std::vector<std::unique_ptr<CQuoteInfo>> quotes;
    std::vector<std::unique_ptr<CPosRow>> rows;
    // A row for an underlying and account; `last` < -1 leaves it without a
    // quote record, NAN gives a record whose last is no number.
    CPosRow* Add(const wchar_t* underlying, const wchar_t* account, double delta, double last = -2)
    {
        auto item = std::make_unique<CItemInfo>();
        item->Underlying = underlying;
        item->Acct = account;
        item->PosDelta = delta;
        auto row = std::make_unique<CPosRow>();
        row->ItemInfo = item.get();
        row->Text = CString(underlying) + _T("-") + account;
        // NAN >= -1 is false, so NAN needs its own test to get a record. 470 gives a record, the
        // default -2 none.
        if (std::isnan(last) || last >= -1) {
            auto quote = std::make_unique<CQuoteInfo>();
            quote->LastPrice = last;
            row->QuoteRecord = quote.get();
            quotes.push_back(std::move(quote));
        }
        items.push_back(std::move(item));
        rows.push_back(std::move(row));
        return rows.back().get();
    }
    // The row gets a key but no item and no quote record, so CompareRows has only the text to tell
    // two such rows apart.
    CPosRow* AddWithoutItem(const wchar_t* key)
    {
        rows.push_back(std::make_unique<CPosRow>());
        rows.back()->Text = key;
        return rows.back().get();
    }
    std::vector<CString> Sorted(int column, bool ascending)
    {
        std::vector<CPosRow*> order;
        for (auto& row : rows)
            order.push_back(row.get());
        // The sort needs a strict ordering, hence "< 0": a row compared with itself must give
        // false. Rows that compare as 0 would stay in the order they were added.
        std::stable_sort(order.begin(), order.end(), [&](const CPosRow* a, const CPosRow* b) {
            return COptionsRiskView::CompareRows(a, b, column, ascending) < 0;
        });
        std::vector<CString> keys;
        for (const CPosRow* row : order)
            keys.push_back(row->Text);
        return keys;
    }
};

TEST(OptionsRiskRowOrder, AccountsSortByCodeUnitBothWays)
{
    Rows r;
    r.Add(L"SPY", L"b1", 0);
    r.Add(L"SPY", L"B", 0);
    r.Add(L"SPY", L"A", 0);
    // The rows were added in descending order, so a compare that always gave 0 would fail here. By
    // code unit 'A' is 65, 'B' 66 and 'b' 98.
    EXPECT_EQ(r.Sorted(1, true), (std::vector<CString>{_T("SPY-A"), _T("SPY-B"), _T("SPY-b1")}));
    EXPECT_EQ(r.Sorted(1, false), (std::vector<CString>{_T("SPY-b1"), _T("SPY-B"), _T("SPY-A")}));
}

TEST(OptionsRiskRowOrder, RowsWithoutQuoteOrItemAndNanGoLastEitherWay)
{
    Rows r;
    r.AddWithoutItem(L"NONE-X");
    r.Add(L"QQQ", L"A", 0);           // no quote record yet
    r.Add(L"TSLA", L"A", 0, NAN);     // a last that is no number
    r.Add(L"SPY", L"A", 0, 470);
    r.Add(L"AAPL", L"A", 0, 185);
    const std::vector<CString> up = r.Sorted(11, true);
    const std::vector<CString> down = r.Sorted(11, false);
    EXPECT_EQ(up, (std::vector<CString>{_T("AAPL-A"), _T("SPY-A"), _T("QQQ-A"), _T("TSLA-A"), _T("NONE-X")}));
    // Not the reverse of the ascending list: only 185 and 470 change places, while the rows with
    // no usable last keep both their place and their order.
    EXPECT_EQ(down, (std::vector<CString>{_T("SPY-A"), _T("AAPL-A"), _T("QQQ-A"), _T("TSLA-A"), _T("NONE-X")}));
}

TEST(OptionsRiskRowOrder, IsATotalOrder)
{
    // The rows tie on purpose: N1 and N2 differ only in text, A and B share a delta of 1, C and D
    // a last of 5.
    Rows r;
    r.AddWithoutItem(L"N1");
    r.AddWithoutItem(L"N2");
    r.Add(L"A", L"X", 1, NAN);
    r.Add(L"B", L"X", 1);
    r.Add(L"C", L"X", NAN, 5);
    r.Add(L"D", L"X", 2, 5);
    for (int column = 0; column <= 13; ++column)
        for (const bool ascending : {true, false})
            for (auto& a : r.rows)
                for (auto& b : r.rows) {
                    const int ab = COptionsRiskView::CompareRows(a.get(), b.get(), column, ascending);
                    const int ba = COptionsRiskView::CompareRows(b.get(), a.get(), column, ascending);
                    // Swapping the arguments must flip the sign and keep the size, so 1 may not be
                    // answered by -2.
                    EXPECT_EQ(ab, -ba) << column;
                    // Zero is allowed only for a row against itself, which includes the rows
                    // holding NAN, although NAN never equals itself.
                    EXPECT_EQ(ab == 0, a == b) << column << " " << CStringA(a->Text) << " " << CStringA(b->Text);
                }
}

} // namespace

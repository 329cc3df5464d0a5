// Add/Edit Filter on the monitor's header: which condition editor each
// column opens, what it is given and what its answer does to the rows.
#include "MonitorFixture.h"

#include "FrontEnd/Manager/framework/FilterColSymDlg.h"
#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"

namespace {

using namespace monitor_test;

class MonitorFilterEditors : public MonitorWindow {};

TEST_F(MonitorFilterEditors, SymbolColumnsTakeTheValueListDialogAndOthersTheConditionDialog)
{
    AddOrder(1).Sym = "IBM";
    AddOrder(2).Sym = "MSFT";
    AddOrder(3).Sym = "msft";
    CSingleMonitorFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSingleMonitorView& view = ViewOf(*frame);
    const int sym = view.GetColumnIndex(8);
    const int qty = view.GetColumnIndex(6);
    ASSERT_GE(sym, 0);
    ASSERT_GE(qty, 0);

    struct Run {
        bool symbols;
        bool exclusive;
        int mode;
        CString title;
        int storedKind;
    };
    std::vector<Run> runs;
    std::function<void(CDialog&)> answer;
    INT_PTR result = IDOK;
    view.Filter.RunEditor = [&](CDialog& dialog, bool exclusive) -> INT_PTR {
        if (auto* symbols = dynamic_cast<CFilterColSymDlg*>(&dialog))
            runs.push_back({true, exclusive, symbols->m_mode, symbols->m_title, symbols->m_item.Kind});
        else if (auto* column = dynamic_cast<CTmFilterColumnDlg*>(&dialog))
            runs.push_back({false, exclusive, column->ColumnKind, column->ColumnTitle, column->StoredType});
        if (answer)
            answer(dialog);
        return result;
    };

    // Sym: the value list, a plain modal dialog, symbols compared with case.
    answer = [](CDialog& dialog) {
        auto& symbols = dynamic_cast<CFilterColSymDlg&>(dialog);
        symbols.m_item.Kind = CFilterItem::KindList;
        symbols.m_item.AddListValue(_T("MSFT"));
    };
    view.Filter.OnAddEditFilter(sym);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].symbols);
    EXPECT_FALSE(runs[0].exclusive);
    EXPECT_EQ(runs[0].mode, CFilterItem::KindList);
    EXPECT_EQ(runs[0].title, _T("Sym"));
    EXPECT_EQ(ListedOrders(view), std::vector<int>{2});
    EXPECT_TRUE(view.Filter.Find(51) != nullptr && view.Filter.Find(51)->HasListValue(_T("MSFT")))
        << "the executions' Sym takes the copy";

    // Editing it again: the stored text condition comes back as it was kept,
    // still a plain modal dialog; a text pattern replaces the list.
    answer = [](CDialog& dialog) {
        auto& symbols = dynamic_cast<CFilterColSymDlg&>(dialog);
        EXPECT_TRUE(symbols.m_item.HasListValue(_T("MSFT")));
        symbols.m_item.Clear();
        symbols.m_item.Kind = CFilterItem::KindText;
        symbols.m_item.Text = _T("I*");
    };
    view.Filter.OnAddEditFilter(view.GetColumnIndex(8));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[1].exclusive);
    EXPECT_EQ(runs[1].storedKind, CFilterItem::KindList);
    EXPECT_EQ(ListedOrders(view), std::vector<int>{1});

    // Cancel leaves the condition and the rows alone.
    answer = nullptr;
    result = IDCANCEL;
    view.Filter.OnAddEditFilter(view.GetColumnIndex(8));
    EXPECT_EQ(view.Filter.Find(8)->Text, _T("I*"));
    EXPECT_EQ(ListedOrders(view), std::vector<int>{1});

    // Qty: the condition dialog; a new condition modal, an edited one
    // through the application's runner with its stored type.
    result = IDOK;
    answer = [](CDialog& dialog) {
        auto& column = dynamic_cast<CTmFilterColumnDlg&>(dialog);
        column.Condition.Kind = CFilterItem::KindNumber;
        column.Condition.Operator = CFilterItem::OpGreater;
        column.Condition.Number = 50;
    };
    view.Filter.OnAddEditFilter(view.GetColumnIndex(6));
    view.Filter.OnAddEditFilter(view.GetColumnIndex(6));
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FALSE(runs[3].symbols);
    EXPECT_FALSE(runs[3].exclusive);
    EXPECT_EQ(runs[3].mode, CFilterItem::KindNumber);
    EXPECT_EQ(runs[3].storedKind, 0);
    EXPECT_TRUE(runs[4].exclusive);
    EXPECT_EQ(runs[4].storedKind, CFilterItem::KindNumber);
    EXPECT_EQ(ListedOrders(view), std::vector<int>{1});
}

} // namespace

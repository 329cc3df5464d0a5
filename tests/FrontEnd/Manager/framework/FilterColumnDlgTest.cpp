// The general condition dialog: its list sources, the radio buttons the
// allowed kinds leave, the refusals and a reopened condition.
#include "FrontEnd/Manager/framework/FilterColumnDlg.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Opens the condition dialog over tables held in memory, then reads its controls and the condition
// that OnOK leaves behind. The fixture owns the tables and one dialog at a time; its Open helper
// passes a request through EditColumnCondition and creates the window from the callback without a
// modal loop, so the test keeps control while the dialog is up. Message boxes are answered from a
// queue and recorded, so a test that expects a refusal queues its answer before OnOK and takes the
// record afterwards.
struct TestDlg : CFilterColumnDlg {
    using CFilterColumnDlg::CFilterColumnDlg;
    using CFilterColumnDlg::OnOK;
};

// The lists hold blanks and repeated ids on purpose, to show what SourceList leaves out. The
// back-office right starts as false, so a test that needs the group lists must switch it on.
struct Tables : CFilterValueSource {
    bool backOffice = false;
    std::vector<CString> AccountNames() const override { return {L"A1", L"", L"A2"}; }
    std::vector<CString> AccountGroups() const override { return {L"G1", L"G1", L"", L"G2"}; }
    std::vector<CString> AccountBoGroups() const override { return {L"B1", L"B1"}; }
    std::vector<CString> RiskGroupNames() const override { return {L"EAST", L"EMPTY"}; }
    bool HasBackOfficeRight() const override { return backOffice; }
};

std::vector<std::string> Texts(const std::vector<CString>& list)
{
    std::vector<std::string> out;
    for (const CString& text : list)
        out.push_back(qel::WideToUtf8(text.GetString()));
    return out;
}

class FilterColumnDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        InitCommonControls();
        // Answers and records are kept outside the fixture, so leftovers of an earlier test would
        // distort the counts here.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        // A test may already have destroyed its window, or may never have opened a dialog.
        if (dialog && dialog->GetSafeHwnd() != nullptr)
            dialog->DestroyWindow();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::PumpPending();
    }
    TestDlg& Open(int allowed, int source, const CFilterItem& working)
    {
        // Replaces the dialog of an earlier Open, so a reference returned before is invalid after
        // this line. Tests that open several destroy each window first.
        dialog = std::make_unique<TestDlg>(nullptr, &tables);
        FilterEditRequest request;
        request.Editor = FilterEditor::FilterColumn;
        request.ColumnKind = allowed;
        request.ValueList = source;
        request.Title = L"Group";
        // The edit works on a copy, so the caller's condition stays as it was. The copy ends with
        // this call, which is why tests read the result from the dialog's Condition.
        CFilterItem copy = working;
        // The callback only creates the window and returns IDCANCEL at once. The edit is thereby
        // over as not confirmed, while the window stays open for the test.
        EditColumnCondition(*dialog, request, copy, [&](CDialog& shown) {
            EXPECT_TRUE(shown.Create(CTmFilterColumnDlg::IDD, nullptr));
            return IDCANCEL;
        });
        return *dialog;
    }
    // Declared before the dialog and so destroyed after it, because the dialog holds a pointer to
    // these tables.
    Tables tables;
    std::unique_ptr<TestDlg> dialog;
};

TEST_F(FilterColumnDlgTest, Sources)
{
    EXPECT_EQ(Texts(CFilterColumnDlg::SourceList(1, &tables)), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_TRUE(CFilterColumnDlg::SourceList(2, &tables).empty()) << "no back-office right";
    EXPECT_TRUE(CFilterColumnDlg::SourceList(5, &tables).empty());
    // The right is asked for at each call, so the same tables now yield the group lists: G1, G1,
    // blank, G2 becomes G1, G2.
    tables.backOffice = true;
    EXPECT_EQ(Texts(CFilterColumnDlg::SourceList(2, &tables)), (std::vector<std::string>{"G1", "G2"}))
        << "a group id of two accounts once";
    EXPECT_EQ(Texts(CFilterColumnDlg::SourceList(5, &tables)), (std::vector<std::string>{"B1"}));
    EXPECT_EQ(Texts(CFilterColumnDlg::SourceList(4, &tables)), (std::vector<std::string>{"EAST", "EMPTY"}))
        << "groups without accounts too";
    EXPECT_TRUE(CFilterColumnDlg::SourceList(0, &tables).empty());
    EXPECT_TRUE(CFilterColumnDlg::SourceList(3, &tables).empty());
    // Sources 7 to 9 are fixed lists and need no tables, so null is accepted for them.
    EXPECT_EQ(Texts(CFilterColumnDlg::SourceList(7, nullptr)),
              (std::vector<std::string>{"Equity/Options", "Futures", "Forex"}));
    EXPECT_EQ(CFilterColumnDlg::SourceList(8, nullptr).size(), 7u);
    EXPECT_EQ(CFilterColumnDlg::SourceList(9, nullptr).size(), 12u);
}

TEST_F(FilterColumnDlgTest, AllowedKindsLeaveTheirRadioButtons)
{
    struct Case {
        int allowed;
        bool value, text, list;
    };
    // Kind 3 leaves both text and list, while 1 and 2 leave a single button each.
    for (const Case c : {Case{1, true, false, false}, Case{2, false, true, false}, Case{3, false, true, true}}) {
        CFilterItem working;
        working.Kind = c.allowed;
        TestDlg& d = Open(c.allowed, 1, working);
        EXPECT_EQ(d.m_value.IsWindowEnabled() != 0, c.value) << c.allowed;
        EXPECT_EQ(d.m_textMode.IsWindowEnabled() != 0, c.text) << c.allowed;
        EXPECT_EQ(d.m_listMode.IsWindowEnabled() != 0, c.list) << c.allowed;
        d.DestroyWindow();
    }
}

// The text box is upper case, and the condition keeps the text as typed:
// blanks at its ends too, and a closing asterisk.
TEST_F(FilterColumnDlgTest, TheTextIsTakenAsTypedInUpperCase)
{
    CFilterItem working;
    working.Kind = CFilterItem::KindText;
    TestDlg& d = Open(3, 1, working);
    EXPECT_NE(d.m_text.GetStyle() & ES_UPPERCASE, 0u);
    // The characters go in one by one as keystrokes would, so the edit control's own upper-case
    // style does the conversion.
    for (const wchar_t ch : std::wstring(L" ab*"))
        d.m_text.SendMessage(WM_CHAR, ch, 1);
    CString shown;
    d.m_text.GetWindowText(shown);
    EXPECT_EQ(shown, CString(L" AB*"));
    d.OnOK();
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_EQ(d.Condition.Kind, CFilterItem::KindText);
    EXPECT_EQ(d.Condition.Text, CString(L" AB*")) << "not trimmed";
}

TEST_F(FilterColumnDlgTest, RefusalsAndAReopenedCondition)
{
    CFilterItem working;
    working.Kind = CFilterItem::KindText;
    TestDlg& text = Open(2, 0, working);
    // The box opens and is answered inside OnOK, so the answer has to be waiting beforehand.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    text.OnOK();
    // Taking the records also empties them, so the next refusal is counted from 0 again.
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(qel::WideToUtf8(boxes[0].text.GetString()), "Please enter filter text.");
    EXPECT_NE(text.GetSafeHwnd(), nullptr) << "the dialog stays";
    text.DestroyWindow();

    // Without the right the group list is empty, and "List" cannot be confirmed.
    working.Kind = CFilterItem::KindList;
    TestDlg& list = Open(3, 2, working);
    EXPECT_EQ(list.m_list.GetCount(), 0);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    list.OnOK();
    boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(qel::WideToUtf8(boxes[0].text.GetString()), "Please select one or more items from the list to filter by.");
    list.DestroyWindow();

    // A reopened column: its ticks, and a value condition's operator and number.
    tables.backOffice = true;
    working.Clear();
    working.Kind = CFilterItem::KindList;
    // Only G2 is in the condition. The source lists G1 and then G2, so row 1 must be ticked and
    // row 0 not.
    working.AddListValue(L"G2");
    TestDlg& ticks = Open(3, 2, working);
    // Stops the test if the rows are missing, because the checks below use fixed row indexes.
    ASSERT_EQ(ticks.m_list.GetCount(), 2);
    EXPECT_EQ(ticks.m_list.GetCheck(1), 1);
    EXPECT_EQ(ticks.m_list.GetCheck(0), 0);
    ticks.DestroyWindow();
    // Drops the list value G2 before the same item is reused for a number.
    working.Clear();
    working.Kind = CFilterItem::KindNumber;
    working.Operator = CFilterItem::OpGreaterEqual;
    working.Number = 2.5;
    TestDlg& value = Open(1, 0, working);
    CString op, number;
    value.m_operator.GetWindowText(op);
    value.m_number.GetWindowText(number);
    // The operator is shown as its sign and 2.5 without trailing zeros.
    EXPECT_EQ(op, CString(L">="));
    EXPECT_EQ(number, CString(L"2.5"));
}

} // namespace

// The filter condition dialog: the mode a column opens in, what OK hands
// back, its warnings and its value lists.
#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"

#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Drives the filter dialog without a modal loop. Open() fills the dialog's public fields, creates
// it modeless and returns it; a test then sets the controls, calls OnOK() directly and reads the
// result from Condition. TestDlg only makes OnOK() callable, and Tables feeds the value lists with
// awkward entries. Message boxes are answered from a queue and recorded, so a warning can be
// checked without a user.
struct TestDlg : CTmFilterColumnDlg {
    using CTmFilterColumnDlg::CTmFilterColumnDlg;
    using CTmFilterColumnDlg::OnOK;
};

struct Tables : CFilterValueSource {
    // Off by default, so a test has to grant the right before the lists that depend on it fill.
    bool backOffice = false;
    // An empty name and a second spelling of the first one, to be left out of the list.
    std::vector<CString> AccountNames() const override { return {L"ACC1", L"", L"acc1", L"ACC2"}; }
    std::vector<CString> AccountGroups() const override { return {L"G1"}; }
    // The star and the repeated name are there to be dropped: four entries must shrink to two, in
    // their first order.
    std::vector<CString> Destinations() const override { return {L"NSDQ", L"*", L"NSDQ", L"ARCA"}; }
    bool HasBackOfficeRight() const override { return backOffice; }
};

class TmFilterColumnDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        InitCommonControls();
        // The queue of answers and the records are shared by all tests of the program, so both are
        // emptied here; taking the records also clears them.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        // A test may have closed the dialog or never opened one, so both the object and its window
        // are checked.
        if (dialog && dialog->GetSafeHwnd() != nullptr)
            dialog->DestroyWindow();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::PumpPending();
    }
    TestDlg& Open(int kind, const CFilterItem& condition, int storedType = 0, int listKind = 0)
    {
        // Replaces the dialog of an earlier Open() in the same test; a reference returned by that
        // call must not be used afterwards.
        dialog = std::make_unique<TestDlg>(nullptr, &tables);
        dialog->ColumnKind = kind;
        dialog->ListKind = listKind;
        dialog->StoredType = storedType;
        dialog->ColumnTitle = L"Tif";
        dialog->Condition = condition;
        // The column decides the kind: whatever kind the given condition carried is overwritten
        // before the dialog is created.
        dialog->Condition.Kind = kind;
        // The fields above are set first, because the dialog chooses its mode and fills its
        // controls from them while it is created.
        EXPECT_TRUE(dialog->Create(CTmFilterColumnDlg::IDD, nullptr));
        return *dialog;
    }
    static std::vector<CString> Ticked(TestDlg& d)
    {
        std::vector<CString> ticked;
        // Walks the list from the top, so the result comes in list order and not in the order in
        // which the values were added.
        for (int i = 0; i < d.m_list.GetCount(); ++i)
            if (d.m_list.GetCheck(i) == 1) {
                CString text;
                d.m_list.GetText(i, text);
                ticked.push_back(text);
            }
        return ticked;
    }
    Tables tables;
    std::unique_ptr<TestDlg> dialog;
};

TEST_F(TmFilterColumnDlgTest, ListConditionOpensTickedAndTextModeGivesText)
{
    CFilterItem tif;
    tif.Kind = CFilterItem::KindList;
    tif.AddListValue(L"DAY");
    tif.AddListValue(L"IOC");
    TestDlg& d = Open(CFilterItem::KindList, tif, CFilterItem::KindList, 4);
    CString caption;
    d.GetWindowText(caption);
    EXPECT_EQ(caption, CString(L"Add/Edit Filter - Tif"));
    EXPECT_EQ(d.CurrentMode(), CTmFilterColumnDlg::ModeList);
    EXPECT_EQ(Ticked(d), (std::vector<CString>{L"DAY", L"IOC"}));
    EXPECT_FALSE(d.m_value.IsWindowEnabled());
    EXPECT_TRUE(d.m_textMode.IsWindowEnabled());

    // The picture goes next to the test program: the path is cut after its last slash, so
    // "/a/b/run" gives "/a/b/". Without a slash rfind gives npos, adding 1 wraps to 0, and the
    // folder is empty.
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    d.ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(), qel::Utf8ToWide((folder + "filter-column-list.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(d.GetSafeHwnd()), 0);
    }

    // SetCheck sends no notification, so the click that makes the dialog switch its mode is sent
    // by hand below.
    d.m_listMode.SetCheck(0);
    d.m_textMode.SetCheck(1);
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TMF_TEXT_MODE, BN_CLICKED), reinterpret_cast<LPARAM>(d.m_textMode.GetSafeHwnd()));
    EXPECT_EQ(d.CurrentMode(), CTmFilterColumnDlg::ModeText);
    // The blanks on both sides must be gone in the result, while the star in the middle of the
    // entry stays as typed.
    d.m_text.SetWindowText(L"  D*  ");
    d.OnOK();
    EXPECT_EQ(d.Condition.Kind, CFilterItem::KindText);
    EXPECT_EQ(d.Condition.Text, CString(L"D*"));
    EXPECT_EQ(d.Condition.Values.size(), 2u) << "every field is handed back, the hidden list's ticks too";
}

TEST_F(TmFilterColumnDlgTest, ValueModeByColumnKind)
{
    {
        SCOPED_TRACE("a price column gives a number condition");
        // The column's kind is 8, yet OK must hand back KindNumber: the kind of a column and the
        // kind of its condition are not the same thing.
        TestDlg& d = Open(8, CFilterItem());
        EXPECT_EQ(d.CurrentMode(), CTmFilterColumnDlg::ModeValue);
        d.m_number.SetWindowText(L"12.5");
        // Chosen by position, counted from the end of the list; the text read back below proves
        // which operator stands there.
        d.m_operator.SetCurSel(d.m_operator.GetCount() - 1);
        CString last;
        d.m_operator.GetLBText(d.m_operator.GetCount() - 1, last);
        EXPECT_EQ(last, CString(L"<>")) << "listed last";
        d.OnOK();
        EXPECT_EQ(d.Condition.Kind, CFilterItem::KindNumber);
        EXPECT_DOUBLE_EQ(d.Condition.Number, 12.5);
        EXPECT_EQ(d.Condition.Operator, CFilterItem::OpNotEqual);
    }
    {
        SCOPED_TRACE("yes/no forces =");
        CFilterItem yes;
        yes.Flag = 1;
        // A stored operator that makes no sense for yes/no, to show that OK replaces it and does
        // not merely keep what was there.
        yes.Operator = CFilterItem::OpGreater;
        TestDlg& d = Open(CFilterItem::KindYesNo, yes);
        EXPECT_FALSE(d.m_operator.IsWindowEnabled());
        d.OnOK();
        EXPECT_EQ(d.Condition.Operator, CFilterItem::OpEqual);
        EXPECT_EQ(d.Condition.Flag, 1);
    }
    {
        SCOPED_TRACE("a new date proposes today");
        TestDlg& d = Open(CFilterItem::KindDate, CFilterItem());
        // Nothing is entered: OK must hand back the date that the dialog proposed when it opened.
        d.OnOK();
        EXPECT_EQ(d.Condition.Date, CTime(_time64(nullptr)).Format(L"%Y%m%d"));
        EXPECT_EQ(d.Condition.Kind, CFilterItem::KindDate);
    }
}

TEST_F(TmFilterColumnDlgTest, DateAndTimeShowsTheTimeBelowTheDateAndATimeOfDayShowsItInTheFirstRow)
{
    // Brings a control's screen rectangle into the dialog's client area, so positions can be
    // compared with each other and with m_placeholder.
    const auto place = [](CWnd& dialog, CWnd& control) {
        CRect at;
        control.GetWindowRect(&at);
        dialog.ScreenToClient(&at);
        return at;
    };
    // One condition with both parts set serves both cases; what differs is the kind passed to
    // Open().
    CFilterItem stamped;
    stamped.Date = L"20261229";
    stamped.Time = L"143000";
    {
        SCOPED_TRACE("date and time");
        TestDlg& d = Open(CFilterItem::KindDateTime, stamped);
        d.ShowWindow(SW_SHOWNOACTIVATE);
        EXPECT_TRUE(d.m_datePicker.IsWindowVisible());
        EXPECT_TRUE(d.m_timePicker.IsWindowVisible());
        const CRect date = place(d, d.m_datePicker), time = place(d, d.m_timePicker);
        // The time picker must fill the rectangle the dialog keeps as its placeholder, exactly and
        // not just roughly below the date.
        EXPECT_EQ(time, d.m_placeholder);
        EXPECT_GE(time.top, date.bottom) << "the time below the date";
        EXPECT_EQ(time.left, date.left);
        qel::gui::PumpPending();
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        folder = folder.substr(0, folder.rfind('/') + 1);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(),
                                              qel::Utf8ToWide((folder + "filter-column-date-time.png").c_str())));
        d.OnOK();
        EXPECT_EQ(d.Condition.Kind, CFilterItem::KindDateTime);
        EXPECT_EQ(d.Condition.Date, CString(L"20261229"));
        EXPECT_EQ(d.Condition.Time, CString(L"143000"));
    }
    {
        SCOPED_TRACE("time of day");
        TestDlg& d = Open(CFilterItem::KindTime, stamped);
        d.ShowWindow(SW_SHOWNOACTIVATE);
        EXPECT_FALSE(d.m_datePicker.IsWindowVisible());
        EXPECT_TRUE(d.m_timePicker.IsWindowVisible());
        // Without a date the time picker moves up: it is compared with the number box, which marks
        // the first row.
        EXPECT_EQ(place(d, d.m_timePicker).top, place(d, d.m_number).top) << "the first row";
        d.OnOK();
        EXPECT_EQ(d.Condition.Time, CString(L"143000"));
    }
}

TEST_F(TmFilterColumnDlgTest, NumberBoxTakesNegativesToSixDecimals)
{
    CFilterItem condition;
    condition.Number = -2.25;
    // The column is of the number kind, so the stored value must appear in the box as soon as the
    // dialog opens.
    TestDlg& d = Open(CFilterItem::KindNumber, condition);
    CString shown;
    d.m_number.GetWindowText(shown);
    EXPECT_EQ(shown, CString(L"-2.25"));
    // What the field lets a user type is the number field's own behaviour.
    EXPECT_TRUE(d.m_number.GetNegative());
    EXPECT_EQ(d.m_number.GetPrecision(), 6);
    d.m_number.SetWindowText(L"-1.123456");
    // A precaution: if the value were refused, the warning would be answered at once and the test
    // would fail at the next check rather than wait. TearDown drops the answer if it is not used.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    d.OnOK();
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    // All six decimals and the sign have to survive the way through the text box.
    EXPECT_DOUBLE_EQ(d.Condition.Number, -1.123456);
}

TEST_F(TmFilterColumnDlgTest, BlankTextAndEmptyListWarnAndStayOpen)
{
    TestDlg& d = Open(CFilterItem::KindText, CFilterItem());
    // Three blanks count as no text, because the entry is trimmed before it is checked.
    d.m_text.SetWindowText(L"   ");
    // Queued before OnOK(), which does not return until its message box has been answered.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    d.OnOK();
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(L"Please enter filter text."));
    EXPECT_EQ(boxes[0].caption, CString(L"Filter Column"));
    EXPECT_TRUE(d.IsWindowVisible() || d.GetSafeHwnd() != nullptr);

    CFilterItem list;
    list.Kind = CFilterItem::KindList;
    // From here on `d` refers to a dialog that is gone; only `empty` may be used.
    TestDlg& empty = Open(CFilterItem::KindList, list, CFilterItem::KindList, 2);
    EXPECT_EQ(empty.m_list.GetCount(), 0) << "no groups without the back-office right";
    qel::gui::QueueMessageBoxAnswer(IDOK);
    empty.OnOK();
    boxes = qel::gui::TakeMessageBoxRecords();
    // The earlier records were taken above, so exactly one box belongs to this second dialog.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(L"Please select one or more items from the list to filter by."));
}

// ValueList and OperatorOfText are static, so no toolkit and no window are needed here.
TEST(TmFilterColumnValues, ListsByKind)
{
    Tables tables;
    EXPECT_EQ(CTmFilterColumnDlg::ValueList(1, &tables), (std::vector<CString>{L"ACC1", L"ACC2"}))
        << "empty names out, each name once without case";
    EXPECT_EQ(CTmFilterColumnDlg::ValueList(3, &tables), (std::vector<CString>{L"NSDQ", L"ARCA"}));
    // The same source gives nothing without the back-office right and five entries once it is
    // granted.
    EXPECT_TRUE(CTmFilterColumnDlg::ValueList(9, &tables).empty());
    tables.backOffice = true;
    EXPECT_EQ(CTmFilterColumnDlg::ValueList(9, &tables).size(), 5u);
    EXPECT_EQ(CTmFilterColumnDlg::ValueList(2, &tables), (std::vector<CString>{L"G1"}));
    EXPECT_EQ(CTmFilterColumnDlg::ValueList(8, nullptr), (std::vector<CString>{L""}));
    // A kind without a list gives an empty one, even with a source and the right granted.
    EXPECT_TRUE(CTmFilterColumnDlg::ValueList(28, &tables).empty());
    // A null source is accepted for lists that do not draw on the tables; the rows below rely on
    // that too.
    EXPECT_EQ(CTmFilterColumnDlg::ValueList(7, nullptr).size(), 21u);
    struct Case {
        int kind;
        std::size_t count;
        const wchar_t* first;
        const wchar_t* last;
    };
    // The words of the user interface come from the string table; codes,
    // "Pending", "Portfolio Margin" and the like are fixed texts among them.
    const Case cases[] = {
        {5, 12, L"BUY", L"SLD SHRT EX"},    {7, 21, L"New", L"T-Stopped"},
        {11, 4, L"STP", L"NONE"},           {12, 4, L"Equity", L"Forex"},
        {14, 9, L"Enabled", L"Disabled(KVA)"}, {18, 4, L"Enabled", L"Disabled/delete"},
        {21, 3, L"Equity/Options", L"Forex"}, {22, 12, L"Cash", L"CTI 4 Non-Member"},
        {23, 9, L"Customer/Retail", L"2 - House"}, {24, 4, L"Passive", L"Split"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::vector<CString> list = CTmFilterColumnDlg::ValueList(c.kind, nullptr);
        // Stops here on a wrong count, because front() and back() must not be called on an empty
        // list.
        ASSERT_EQ(list.size(), c.count);
        EXPECT_EQ(list.front(), CString(c.first));
        EXPECT_EQ(list.back(), CString(c.last));
    }
    EXPECT_EQ(CTmFilterColumnDlg::ValueList(22, nullptr)[7], CString(L"Portfolio Margin"));
    EXPECT_EQ(CTmFilterColumnDlg::OperatorOfText(L"<="), CFilterItem::OpLessEqual);
    // A text that is no operator falls back to equality.
    EXPECT_EQ(CTmFilterColumnDlg::OperatorOfText(L"?"), CFilterItem::OpEqual);
}

} // namespace

// The prior date and date range dialogs: which choice the prior date dialog
// opens on, its refusal of today, and the range dialog's 31 days ending
// today.
#include "MonitorFixture.h"

#include "../../core/app/dialogs/DialogTestSupport.h"

#include "FrontEnd/Manager/trading/monitor/TmDateDlgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <string>

namespace {

using namespace monitor_test;

// Pins the clock for the dialogs and keeps message box state from passing between tests. The base
// is set up first and torn down last, so these changes stay within its lifetime.
class MonitorDateDialogs : public MonitorWindow {
protected:
    void SetUp() override
    {
        MonitorWindow::SetUp();
        // Today is 29 December 2026, 10:00, for every test here. The dates in the cases are chosen
        // around it: the 28th is the prior day and the 21st some other day.
        H.Global->NowFn = [] { return CTime(2026, 12, 29, 10, 0, 0).GetTime(); };
        // Drops the boxes recorded before this test, because the tests compare the records they
        // take with exact texts.
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        H.Global->NowFn = nullptr;
        qel::gui::ClearMessageBoxAnswers();
        MonitorWindow::TearDown();
    }
};

TEST_F(MonitorDateDialogs, PriorDateOpensOnItsChoiceAndRefusesToday)
{
    struct Case {
        const char* what;
        CTime date;
        const wchar_t* prior;
        // Also decides the picker: it is enabled exactly when the prior day button is not checked.
        bool priorChecked;
        INT_PTR result;
        // Title and text of the last box, joined by '|'; empty when no box may appear.
        const char* box;
    } const cases[] = {
        {"the prior business date", CTime(2026, 12, 28, 0, 0, 0), L"20261228", true, IDOK, ""},
        {"another day", CTime(2026, 12, 21, 0, 0, 0), L"20261228", false, IDOK, ""},
        {"the prior day is today", CTime(2026, 12, 29, 0, 0, 0), L"20261229", true, IDCANCEL,
         "Set Prior Date|Prior date must be set prior to today."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTmPriorDateDlg dialog(H.Global.get(), nullptr);
        // Both dates must be set before the dialog runs, because it picks its button on opening by
        // comparing them: the 28th equals 20261228 and checks the prior day, the 21st does not.
        dialog.Date = c.date;
        dialog.PriorBusinessDate = c.prior;
        const INT_PTR result = dlgtest::RunModal(dialog, [&] {
            EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_TMPD_PRIOR_DAY) == BST_CHECKED, c.priorChecked);
            EXPECT_EQ(dialog.m_date.IsWindowEnabled() != FALSE, !c.priorChecked);
            // Queued ahead of the click, since the box would open and wait inside it. The first
            // two cases show no box, so the unused answer is cleared afterwards.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            dlgtest::Click(dialog, IDOK);
            qel::gui::ClearMessageBoxAnswers();
            const auto boxes = dlgtest::TakeBoxes();
            EXPECT_EQ(boxes.empty() ? std::string() : boxes.back(), c.box);
            // A refusal leaves the dialog open, so it has to be cancelled here for the modal run
            // to end; that is where IDCANCEL comes from.
            if (!boxes.empty()) {
                EXPECT_TRUE(dialog.IsWindowVisible());
                dlgtest::Click(dialog, IDCANCEL);
            }
        });
        EXPECT_EQ(result, c.result);
        if (result == IDOK) {
            EXPECT_EQ(dialog.Date.GetDay(), c.date.GetDay());
        }
    }
}

TEST_F(MonitorDateDialogs, DateRangeTakesUpToThirtyOneDaysEndingToday)
{
    CTmDateRangeDlg dialog(H.Global.get(), nullptr);
    const INT_PTR result = dlgtest::RunModal(dialog, [&] {
        EXPECT_EQ(dialog.m_calendar.GetMaxSelCount(), 31);
        const CTime today(2026, 12, 29, 0, 0, 0);
        // 30 days of November and 29 of December make 59, more than 31, so the control refuses the
        // range.
        EXPECT_FALSE(dialog.m_calendar.SetSelRange(CTime(2026, 11, 1, 0, 0, 0), today)) << "59 days";
        // The shortest range, with the same first and last day, must be accepted, and today may be
        // in it.
        EXPECT_TRUE(dialog.m_calendar.SetSelRange(today, today));
        dlgtest::Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.First.GetDay(), 29);
    EXPECT_EQ(dialog.Last.GetDay(), 29);
    EXPECT_TRUE(dlgtest::TakeBoxes().empty()) << "today is accepted";
}

TEST_F(MonitorDateDialogs, BothDialogsAreGrabbed)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    // Keeps the slash, so the pictures land beside the test module. With no slash, npos + 1 wraps
    // to 0 and the folder is empty, which means the current directory.
    folder = folder.substr(0, folder.rfind('/') + 1);
    CTmPriorDateDlg prior(H.Global.get(), nullptr);
    prior.Date = CTime(2026, 12, 21, 0, 0, 0);
    prior.PriorBusinessDate = L"20261228";
    dlgtest::RunModal(prior, [&] {
        // Grabbed inside the callback because the window exists only while the modal run lasts.
        EXPECT_TRUE(qel::gui::GrabWindowToPng(prior.GetSafeHwnd(),
                                              qel::Utf8ToWide((folder + "monitor-prior-date.png").c_str())));
        dlgtest::Click(prior, IDCANCEL);
    });
    CTmDateRangeDlg range(H.Global.get(), nullptr);
    dlgtest::RunModal(range, [&] {
        EXPECT_TRUE(qel::gui::GrabWindowToPng(range.GetSafeHwnd(),
                                              qel::Utf8ToWide((folder + "monitor-date-range.png").c_str())));
        dlgtest::Click(range, IDCANCEL);
    });
}

TEST_F(MonitorDateDialogs, TheRadioButtonsSwitchThePickerAndALaterLastDayIsRefused)
{
    CTmPriorDateDlg prior(H.Global.get(), nullptr);
    prior.Date = CTime(2026, 12, 21, 0, 0, 0);
    prior.PriorBusinessDate = L"20261228";
    // SendMessage returns after the click has been handled, so the picker's state can be checked
    // on the next line.
    const auto press = [&](int id) { prior.GetDlgItem(id)->SendMessage(BM_CLICK); };
    const INT_PTR chosen = dlgtest::RunModal(prior, [&] {
        CTime shown;
        prior.m_date.GetTime(shown);
        EXPECT_EQ(shown.GetDay(), 21) << "the member date in the picker";
        press(IDC_TMPD_PRIOR_DAY);
        EXPECT_FALSE(prior.m_date.IsWindowEnabled());
        press(IDC_TMPD_OTHER_DAY);
        EXPECT_TRUE(prior.m_date.IsWindowEnabled());
        // The choice standing at OK decides: the date goes in as the 21st and comes out as the
        // 28th.
        press(IDC_TMPD_PRIOR_DAY);
        dlgtest::Click(prior, IDOK);
    });
    EXPECT_EQ(chosen, IDOK);
    EXPECT_EQ(prior.Date.GetDay(), 28) << "\"Prior day\" takes the prior business date";

    // The clock passes midnight backwards while the range dialog is open:
    // the last day is after today now.
    CTmDateRangeDlg range(H.Global.get(), nullptr);
    const INT_PTR result = dlgtest::RunModal(range, [&] {
        const CTime today(2026, 12, 29, 0, 0, 0);
        EXPECT_TRUE(range.m_calendar.SetSelRange(today, today));
        // Moved after the range is selected and before OK. The dialog must read the clock again on
        // OK: the 29th was valid when chosen and is now one day late.
        H.Global->NowFn = [] { return CTime(2026, 12, 28, 10, 0, 0).GetTime(); };
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dlgtest::Click(range, IDOK);
        // Comparing the whole list also proves that there was just one box.
        EXPECT_EQ(dlgtest::TakeBoxes(), std::vector<std::string>{"Invalid Range|Dates must be today or earlier."});
        EXPECT_TRUE(range.IsWindowVisible()) << "the dialog stays open";
        dlgtest::Click(range, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace

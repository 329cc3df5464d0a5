// The statistics window (one at a time, what it shows, the pointer the
// global object keeps), the tick-size table (order, texts, the "JP" rows)
// and the toolbar-button choice (only the station's buttons, what OK hides
// and writes). Each is grabbed to PNG.
#include "DialogTestSupport.h"
#include "../../../framework/controls/ControlsTestSupport.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/dialogs/StatsDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/TickSizeDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/ToolbarButtonsDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/TickSizeRow.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ToolBar.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

using dlgtest::Narrow;
using dlgtest::TextOf;

// Opens three tool windows on the global object and checks their controls against known data. The
// statistics window is made by ShowStatisticsDialog, which keeps its pointer in Global->StatsDlg;
// the sampler writes through that pointer, so it must be null once the window is gone. The
// tick-size and toolbar dialogs are modeless objects on the test's stack. They read the cache and
// the main frame when they are created, so the data is set up before Create, and each is destroyed
// before its test ends.
class WindowToolDialogsTest : public DialogFixture {};

TEST_F(WindowToolDialogsTest, OneStatisticsWindowShowsWhatItIsGivenAndLetsGoOfThePointer)
{
    // Whole-number division: 1234 / 5 gives 246, with the fraction dropped. Further down a count
    // of 4 gives "0/s" in the same way.
    Global->QueuedInFiveSeconds = 1234;
    Global->RefreshPeriod = 310;
    ShowStatisticsDialog(*Global);
    // The cast gives null both for a missing window and for one of another type, so the assertion
    // below covers the two cases.
    auto* stats = dynamic_cast<CStatsDlg*>(Global->StatsDlg);
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(stats->IsWindowVisible());
    EXPECT_EQ(Narrow(TextOf(*stats, IDC_STATS_QUOTE_RATE)), "246/s") << "the count over five seconds, per second";
    EXPECT_EQ(Narrow(TextOf(*stats, IDC_STATS_REFRESH_RATE)), "310 ms");
    EXPECT_EQ(Narrow(TextOf(*stats, IDC_STATS_WINDOWS)), "0") << "the counts at once";
    EXPECT_EQ(Narrow(TextOf(*stats, IDC_STATS_SYSTEM_CPU)), "") << "until the next sample";
    EXPECT_TRUE(stats->GetDlgItem(IDC_STATS_QUOTE_RATE)->GetStyle() & SS_CENTERIMAGE);

    ShowStatisticsDialog(*Global);
    EXPECT_EQ(Global->StatsDlg, stats) << "the second command raises the same window";

    // A sampler that returns an empty sample, together with a cleared last one, makes the later
    // SampleUsage independent of the machine's real load.
    Global->UsageSampler = [] { return CUsageSample{}; };
    Global->LastUsage = {};
    stats->ShowUsage(7, 42, 63);
    CSubscriptionCounts counts;
    // Five different numbers, so a count shown in the wrong field would not pass for the right
    // one.
    counts.EquityL1 = 5, counts.EquityL2 = 1, counts.EquityTimeSales = 2, counts.OptionL1 = 3, counts.OptionL2 = 4;
    stats->ShowCounts(9, counts);
    stats->ShowQuoteRate(4);
    EXPECT_EQ(Narrow(TextOf(*stats, IDC_STATS_PROCESS_CPU)), "7%");
    EXPECT_EQ(Narrow(TextOf(*stats, IDC_STATS_SYSTEM_CPU)), "42%");
    EXPECT_EQ(Narrow(TextOf(*stats, IDC_STATS_SYSTEM_RAM)), "63%");
    EXPECT_EQ(Narrow(TextOf(*stats, IDC_STATS_OPTIONS_L2)), "4");
    EXPECT_EQ(Narrow(TextOf(*stats, IDC_STATS_WINDOWS)), "9");
    EXPECT_EQ(Narrow(TextOf(*stats, IDC_STATS_QUOTE_RATE)), "0/s");
    EXPECT_TRUE(qel::gui::GrabWindowToPng(stats->GetSafeHwnd(), GalleryPath(L"stats-dialog.png")));

    // The 42% written by hand above must give way to the 0% of the empty sample, which proves that
    // the value came through the sampler.
    Global->SampleUsage(false, false);
    EXPECT_EQ(Narrow(TextOf(*stats, IDC_STATS_SYSTEM_CPU)), "0%") << "the sampler writes into the open window";

    stats->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(Global->StatsDlg, nullptr) << "closing clears the pointer";
    Global->UpdateUsageStats(false);   // nothing left to write into
    ShowStatisticsDialog(*Global);
    ASSERT_NE(Global->StatsDlg, nullptr) << "the next command opens a new one";
    // Destroying the window directly has to clear the pointer as well, not just WM_CLOSE.
    Global->StatsDlg->DestroyWindow();
    EXPECT_EQ(Global->StatsDlg, nullptr);
}

TEST_F(WindowToolDialogsTest, TickSizesSortByExchangeThenLimitWithUnlimitedLast)
{
    // On the heap because the cache's map keeps the pointer. The dialog's rows in turn point at
    // the rows of this ladder.
    auto* ladder = new CBaseCache::CPtrList<CTickSizeRow>;
    Global->Cache.m_mapTickSizes.SetAt(L"AA", ladder);
    // A limit of -1 means unlimited. It is added first and is the smaller number, so neither the
    // order of adding nor a plain comparison of limits would put it last, as the test expects.
    Global->Cache.AddTickSizeRow(*ladder, L"AA", -1, 0.05);
    Global->Cache.AddTickSizeRow(*ladder, L"AA", 10, 0.001);

    CTickSizeDlg dialog(*Global);
    ASSERT_TRUE(dialog.Create(CTickSizeDlg::IDD, nullptr));
    dialog.ShowWindow(SW_SHOW);
    ASSERT_GE(dialog.m_list.GetItemCount(), 2);
    // The texts are given when the list asks (LVN_GETDISPINFO).
    const auto text = [&](int item, int column) {
        // The item data is a pointer to the cache's row, not a copy, so the cache must keep the
        // row for as long as the list shows it.
        return Narrow(dialog.CellText(*reinterpret_cast<const CTickSizeRow*>(dialog.m_list.GetItemData(item)), column));
    };
    EXPECT_EQ(text(0, 0), "AA");
    EXPECT_EQ(text(0, 1), "10.0") << "trailing zeros down to one";
    EXPECT_EQ(text(0, 2), "0.001");
    EXPECT_EQ(text(1, 1), "Unlimited");
    EXPECT_EQ(text(1, 2), "0.05");

    // Every code's limits rise and its unlimited row ends it.
    int japan = -1;
    // Comparing neighbours is enough to prove the whole order, and the strict "less than" also
    // rules out two equal rows. Starting at 1 cannot miss a JP row, because row 0 is known to be
    // AA.
    for (int i = 1; i < dialog.m_list.GetItemCount(); ++i) {
        const auto* before = reinterpret_cast<const CTickSizeRow*>(dialog.m_list.GetItemData(i - 1));
        const auto* row = reinterpret_cast<const CTickSizeRow*>(dialog.m_list.GetItemData(i));
        EXPECT_LT(CTickSizeDlg::CompareRows(*before, *row), 0) << i;
        if (japan < 0 && row->m_strMarket == L"JP")
            japan = i;
    }
    ASSERT_GE(japan, 0) << "the built-in ladders are listed";
    CHeaderCtrl* header = dialog.m_list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 3);

    // The row has to be scrolled into view before the grab, or its cell would not be in the
    // picture.
    dialog.m_list.EnsureVisible(japan, FALSE);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(dialog.m_list.GetSafeHwnd(), TRUE);
    CRect cell;
    dialog.m_list.GetSubItemRect(japan, 1, LVIR_BOUNDS, cell);
    // Asks for more than a third of the cell's pixels and not all of them, since the text covers
    // part of the background.
    EXPECT_GT(image.CountPixels(cell, CTickSizeDlg::JapanBackground), cell.Width() * cell.Height() / 3)
        << "rows of JP are drawn dark";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), GalleryPath(L"tick-size-dialog.png")));
    dialog.DestroyWindow();
}

TEST_F(WindowToolDialogsTest, ToolbarButtonsListTheStationsButtonsAndOkWritesTheHiddenOnes)
{
    auto* main = new CMainFrame(*Global); // deletes itself with its window
    ASSERT_TRUE(main->CreateMainWindow(_T("Manager")));
    // The dialog is given the global object alone, so the frame must be set there for it to reach
    // the toolbars.
    Global->MainFrame = main;
    Global->ApplyStationMenus();           // no options, futures, locate or Brazil rights
    // False can also mean that the command is not on this bar, as CommandToIndex then returns a
    // negative index.
    const auto hiddenOn = [&](int bar, UINT command) {
        const int index = main->ToolBars[bar].CommandToIndex(command);
        return index >= 0 && (main->ToolBars[bar].GetButtonStyle(index) & TBBS_HIDDEN) != 0;
    };
    // Hidden before the dialog is created, so that the list has one button to show unchecked.
    main->ToolBars[0].SendMessage(TB_HIDEBUTTON, 32774, MAKELPARAM(TRUE, 0));

    CToolbarButtonsDlg dialog(*Global);
    ASSERT_TRUE(dialog.Create(CToolbarButtonsDlg::IDD, nullptr));
    dialog.ShowWindow(SW_SHOW);
    std::vector<UINT> listed;
    for (int i = 0; i < dialog.m_list.GetCount(); ++i)
        listed.push_back(static_cast<UINT>(dialog.m_list.GetItemData(i)));
    for (UINT command : {33169u, 33259u, 33167u, 32929u, 33329u, 33359u})
        EXPECT_EQ(std::count(listed.begin(), listed.end(), command), 0) << command << " needs a right";
    ASSERT_EQ(listed.size(), 19u);
    EXPECT_EQ(listed.front(), 32892u);
    EXPECT_EQ(listed.back(), 32812u);
    // The commands were collected in list order, so a position in the vector is also the item's
    // index in the list box. An unknown command would give 19, one past the last item.
    const auto itemOf = [&](UINT command) {
        return static_cast<int>(std::find(listed.begin(), listed.end(), command) - listed.begin());
    };
    EXPECT_EQ(dialog.m_list.GetCheck(itemOf(32774)), 0) << "a hidden button starts unchecked";
    EXPECT_EQ(dialog.m_list.GetCheck(itemOf(32892)), 1);
    qel::gui::PumpFor(150);                // the one-shot redraw
    EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), GalleryPath(L"toolbar-buttons-dialog.png")));

    // One button is brought back, one is hidden, and one exists in the list but on neither bar.
    // The last cannot change a toolbar, yet its command still has to be written.
    dialog.m_list.SetCheck(itemOf(32774), 1);
    dialog.m_list.SetCheck(itemOf(32892), 0);
    dialog.m_list.SetCheck(itemOf(32812), 0);   // a button of neither bar
    dlgtest::Click(dialog, IDOK);
    EXPECT_FALSE(hiddenOn(0, 32774));
    EXPECT_TRUE(hiddenOn(0, 32892));
    TCHAR value[256] = {};
    // The default "?" tells a missing entry from an empty one, which matters for the second
    // dialog.
    GetPrivateProfileString(main->SettingsSection, _T("HiddenButtons"), _T("?"), value, 255, _T(".\\$QelGlobal.ini"));
    // A comma follows each command, the last included. 32892 stands before the smaller 32812
    // because it comes first in the list.
    EXPECT_EQ(Narrow(value), "32892,32812,") << "only listed buttons, in list order";
    dialog.DestroyWindow();

    // All checked: an empty value.
    CToolbarButtonsDlg again(*Global);
    ASSERT_TRUE(again.Create(CToolbarButtonsDlg::IDD, nullptr));
    for (int i = 0; i < again.m_list.GetCount(); ++i)
        again.m_list.SetCheck(i, 1);
    dlgtest::Click(again, IDOK);
    GetPrivateProfileString(main->SettingsSection, _T("HiddenButtons"), _T("?"), value, 255, _T(".\\$QelGlobal.ini"));
    // An empty text and not "?" shows that OK replaced the earlier value with an empty one.
    EXPECT_EQ(Narrow(value), "");
    again.DestroyWindow();
    // Cleared before the window goes, because the frame deletes itself with it and the global
    // object would be left with a dangling pointer.
    Global->MainFrame = nullptr;
    main->DestroyWindow();
}

} // namespace

// The trader list's rows, driven by replies and updates of the test's own
// after the demo login: the quick search, pushed deletes and changes, a
// Manager's view and reload, the end of paging, the saved state and bad
// settings, and the settings dialog.
#include "TraderListFixture.h"
#include "../../trading/PrintTestSupport.h"

#include "FrontEnd/Manager/admin/traders/TlAttribLegendDlg.h"
#include "FrontEnd/Manager/admin/traders/TlSettingsDlg.h"
#include "FrontEnd/Manager/admin/traders/TraderListIds.h"
#include "FrontEnd/Manager/framework/AttribLegendDlg.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Dialog.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

QEL_USE_RESOURCES(TraderList);

namespace {

using namespace traderlist_test;

std::unique_ptr<CStationListRplyMsg> Page(std::initializer_list<const char*> ids, int recordCnt = 100,
                                          char type = 'T', const char* station = "DEMO1")
{
    auto page = std::make_unique<CStationListRplyMsg>();
    page->Station = station;
    page->RecordCnt = recordCnt;
    for (const char* id : ids) {
        auto* r = new CStationItem;
        r->Station = id;
        r->StationType = type;
        r->Password = CStringA("pw-") + id;
        page->AddStationItem(r);
    }
    return page;
}

std::vector<std::string> Ids(const CTraderListView& view)
{
    std::vector<std::string> ids;
    for (int row = 0; row < view.VisibleCount(); ++row)
        ids.emplace_back(view.VisibleAt(row)->Station.GetString());
    return ids;
}

class TraderListRows : public TraderListWindow {
protected:
    CTraderListView* Open()
    {
        if (!LogIn())
            return nullptr;
        CTraderListFrame* frame = OpenFromMenu();
        // The whole list first, so that no page of it comes after the test's.
        if (frame == nullptr || !H.PumpUntil([&] { return frame->View->VisibleCount() == 250 && frame->View->FirstPage; }))
            return nullptr;
        Frame = frame;
        return frame->View;
    }
    void Load(CTraderListView& view, std::initializer_list<const char*> ids)
    {
        view.ClearRows();
        auto page = Page(ids, 100);
        view.OnStationListReply(*page);
    }
    CTraderListFrame* Frame = nullptr;
};

TEST_F(TraderListRows, QuickSearchNarrowsByCaseSensitiveSubstring)
{
    CTraderListView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    Load(*view, {"XAB1", "ABC", "ab9"});
    EXPECT_EQ(Ids(*view), (std::vector<std::string>{"ABC", "XAB1", "ab9"}));
    EXPECT_EQ(view->VisibleAt(0)->Password, "pw-ABC") << "the list keeps the record's password for the sheet";
    Frame->QuickSearchBox.SetWindowText(_T("AB"));
    qel::gui::PumpPending();
    EXPECT_EQ(Ids(*view), (std::vector<std::string>{"ABC", "XAB1"}));
    // A pushed delete of a row the search hides stays gone.
    CStationMaintRqstMsg gone;
    gone.Action = 'D';
    gone.Station = "ab9";
    view->OnStationUpdate(gone);
    Frame->QuickSearchBox.SetWindowText(_T(""));
    qel::gui::PumpPending();
    EXPECT_EQ(Ids(*view), (std::vector<std::string>{"ABC", "XAB1"}));
    // With the quick search hidden every row shows, a kept text or not.
    view->QuickSearch = _T("AB");
    view->ShowQuickSearch = false;
    Load(*view, {"XAB1", "ABC", "ab9"});
    EXPECT_EQ(view->VisibleCount(), 3);
    MSG key{};
    key.hwnd = view->GetSafeHwnd();
    key.message = WM_KEYDOWN;
    key.wParam = 'Q';
    EXPECT_FALSE(Frame->PreTranslateMessage(&key)) << "typed keys reach the list";
}

// The attribute legend: one window per frame, the trader list's 71 rows,
// gone with the frame.
TEST_F(TraderListRows, TheLegendOpensOnceAndGoesWithTheFrame)
{
    CTraderListView* view = Open();
    ASSERT_NE(view, nullptr);
    Frame->SendMessage(WM_COMMAND, traderlist::LegendCommand);
    CAttribLegendDlg* legend = Frame->Legend;
    ASSERT_NE(legend, nullptr);
    Frame->SendMessage(WM_COMMAND, traderlist::LegendCommand);
    EXPECT_EQ(Frame->Legend, legend) << "asked twice, one window";
    EXPECT_NE(dynamic_cast<CTlAttribLegendDlg*>(legend), nullptr);
    CString caption;
    legend->GetWindowText(caption);
    EXPECT_EQ(caption, CString(_T("Trader Attributes Legend")));
    EXPECT_EQ(legend->List.GetItemCount(), 71);
    Frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_TRUE(H.Global->Frames.Find(Frame) == nullptr || Frame->Legend == nullptr);
}

TEST_F(TraderListRows, PagingEndsAndUpdates)
{
    CTraderListView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    // A page size of 0 with no records ends the list.
    view->ClearRows();
    auto empty = Page({}, 0);
    view->OnStationListReply(*empty);
    EXPECT_TRUE(view->FirstPage);
    EXPECT_EQ(view->VisibleCount(), 0);
    // A reply for another asker changes nothing.
    Load(*view, {"A1", "A2"});
    auto other = Page({"Z9"}, 100, 'T', "SOMEONE");
    view->OnStationListReply(*other);
    EXPECT_EQ(Ids(*view), (std::vector<std::string>{"A1", "A2"}));
    // An update for an unknown id makes a row, its password with it.
    const std::size_t stored = view->StoreCount();
    CStationMaintRqstMsg update;
    update.Action = 'C';
    update.Station = "NEW1";
    update.OriginPid = "DEMO1";
    update.Password = "secret99";
    update.Description = "Made by an update";
    view->OnStationUpdate(update);
    EXPECT_EQ(Ids(*view), (std::vector<std::string>{"A1", "A2", "NEW1"}));
    EXPECT_EQ(view->Find("NEW1")->Password, "secret99");
    EXPECT_EQ(view->StoreCount(), stored) << "a station first seen in an update stays out of the store";
    // A delete of a station no row holds changes nothing.
    CStationMaintRqstMsg gone;
    gone.Action = 'D';
    gone.Station = "NONE";
    view->OnStationUpdate(gone);
    EXPECT_EQ(view->VisibleCount(), 3);
    // A full-record reply without records does nothing.
    auto full = Page({}, 0);
    full->Flags = 2;
    view->OnStationListReply(*full);
    EXPECT_EQ(view->VisibleCount(), 3);
}

// A server that pages its list in its own order, here without regard to
// case: a full page may end on an id that sorts before (byte-wise) the one
// it was asked after, and the pages after it still come.
class TraderListCaselessServer : public TraderListWindow {
protected:
    TraderListCaselessServer() : TraderListWindow([] {
        CPeerOptions options = SuperManager();
        options.StationPageSize = 3;
        options.CaselessStationPages = true;
        options.MoreTraders = {"aa1", "AB2", "ab9", "AC3", "ad4", "AE5", "af6", "AG7"};
        return options;
    }()) {}
};

TEST_F(TraderListCaselessServer, ListsEveryTraderOverEveryPage)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    EXPECT_TRUE(H.PumpUntil([&] { return view.FirstPage && view.VisibleCount() == 258; }))
        << view.VisibleCount() << " rows after " << Sent(MsgTypes::StationListRqstMsg).size() << " pages";
    for (const char* id : {"aa1", "AB2", "ab9", "AC3", "ad4", "AE5", "af6", "AG7", "GT0242", "TR4"})
        EXPECT_NE(view.Find(id), nullptr) << id;
    std::vector<std::string> ids = Ids(view);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "a trader listed twice";
}

class TraderListManager : public TraderListWindow {
protected:
    TraderListManager() : TraderListWindow([] {
        CPeerOptions options;
        options.Station.StationType = 'M';
        options.Station.Features[1] = 1u << 10;
        options.GeneratedTraders = 3;
        return options;
    }()) {}
};

TEST_F(TraderListRows, PrintsItsRowsOnTheirPagesAndASelectionOnItsOwn)
{
    CTraderListView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    const CPsPrintLayout layout = view->PrintLayout();
    EXPECT_EQ(CPsPrinter::ReportTitle(false, 1, layout.Window, layout.Rows), CString(L"Report:  Trader List - all traders"));
    EXPECT_EQ(layout.PrintedPositions, traderlist::FillerColumn) << "the filler has no heading";
    const int row = RowOf(*view, "TR1");
    ASSERT_GE(row, 0);
    EXPECT_EQ(layout.CellText(row, 0), CString(L"TR1"));

    CListCtrl& list = view->GetListCtrl();
    list.SetItemState(-1, 0, LVIS_SELECTED);
    CPrintInfo all;
    const auto pages = trading_test::PreviewPages(*view, all);
    EXPECT_FALSE(view->Printer.Selection);
    ASSERT_GT(view->Printer.Lines, 0);
    EXPECT_EQ(all.GetMaxPage(), static_cast<UINT>((250 + view->Printer.Lines - 1) / view->Printer.Lines));
    ASSERT_EQ(pages.size(), all.GetMaxPage());
    EXPECT_FALSE(pages[0].IsOneColour()) << "the page shows the report";
    EXPECT_TRUE(pages[0].SavePng(qel::Utf8ToWide(BesideTests("trader-list-print.png").c_str())));

    for (int selected : {0, 5, 40})
        list.SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
    CPrintInfo some;
    const auto selectedPages = trading_test::PreviewPages(*view, some);
    EXPECT_TRUE(view->Printer.Selection);
    EXPECT_EQ(some.GetMaxPage(), 1u);
    EXPECT_EQ(selectedPages.size(), 1u);

    // A job straight to a file.
    const std::string bytes = trading_test::PrintToPdfFile(*view, BesideTests("trader-list-print.pdf"));
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    std::remove(BesideTests("trader-list-print.pdf").c_str());
}

TEST_F(TraderListManager, SeesOnlyTradersAndReloadsWhenItsRecordChanges)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    // The peers give a Manager its own record and its traders; the list
    // keeps only the 'T' ones.
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() >= 3; })) << view.VisibleCount();
    for (int row = 0; row < view.VisibleCount(); ++row)
        EXPECT_EQ(view.VisibleAt(row)->StationType, 'T') << view.VisibleAt(row)->Station.GetString();
    EXPECT_EQ(view.Find("MGR2"), nullptr);
    EXPECT_EQ(view.Find("TR2"), nullptr) << "MGR2's trader";
    // Another changes this Manager's own record: the list starts over.
    const auto asked = [&] {
        int n = 0;
        for (const CPeerFrame& f : Sent(MsgTypes::StationListRqstMsg))
            n += f.Field("Flags") == "1" && f.Field("LastStation").empty();
        return n;
    };
    const int before = asked();
    CStationMaintRqstMsg update;
    update.Action = 'C';
    update.Station = "DEMO1";
    update.OriginPid = "SUPER";
    view.OnStationUpdate(update);
    EXPECT_EQ(view.VisibleCount(), 0);
    EXPECT_TRUE(H.PumpUntil([&] { return asked() == before + 1 && view.VisibleCount() >= 3; }));
}

TEST_F(TraderListRows, StateRoundTripsAndBadSettingsAreSkipped)
{
    CTraderListView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    // A first start: columns 0 to 7 shown, the others hidden.
    CListCtrl& list = view->GetListCtrl();
    for (int column = 0; column < traderlist::DataColumns; ++column)
        EXPECT_EQ(list.GetColumnWidth(column) > 0, column <= 7) << column;
    view->SortByColumn(traderlist::StatusColumn);
    EXPECT_EQ(view->SortColumn(), traderlist::StatusColumn);
    EXPECT_TRUE(view->Ascending());
    view->SortByColumn(traderlist::StatusColumn);
    EXPECT_FALSE(view->Ascending());
    view->SaveState();
    EXPECT_EQ(std::wstring(GetPrivateProfileString(_T("StationManager"), _T("SortColumn"), _T(""), ini).GetString()), L"7");
    EXPECT_EQ(std::wstring(GetPrivateProfileString(_T("StationManager"), _T("Ascending"), _T(""), ini).GetString()), L"0");
    const CString widths = GetPrivateProfileString(_T("StationManager"), _T("ColumnWidth"), _T(""), ini);
    EXPECT_FALSE(widths.IsEmpty());
    view->LoadSettings();
    EXPECT_EQ(view->SortColumn(), traderlist::StatusColumn);
    EXPECT_FALSE(view->Ascending());
    // Bad values: skipped, never a crash.
    WriteProfileValue(_T("StationManager"), _T("ColumnOrder"), _T("99 -4 x 1 1 7"), ini);
    WriteProfileValue(_T("StationManager"), _T("ColumnWidth"), _T("-50 abc 9999999"), ini);
    WriteProfileValue(_T("StationManager"), _T("SkinFont"), _T("Arial,zz"), ini);
    WriteProfileValue(_T("StationManager"), _T("SortColumn"), _T("400"), ini);
    view->LoadSettings();
    view->SetupColumns();
    int order[traderlist::Columns] = {};
    ASSERT_TRUE(list.GetColumnOrderArray(order, traderlist::Columns));
    std::vector<int> seen(order, order + 32);
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(seen[i], i) << "a permutation of the 32 columns";
    EXPECT_LT(view->SortColumn(), traderlist::DataColumns);
    // A copy with column 0 hidden starts each row with a tab.
    Load(*view, {"T1", "T2"});
    list.SetColumnWidth(0, 0);
    list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    const CString copied = view->GetSelectionText();
    ASSERT_FALSE(copied.IsEmpty());
    EXPECT_EQ(copied[0], _T('\t'));
    EXPECT_NE(copied.Find(_T("\r\n\t")), -1);
    // A header right-click released more than 3 pixels away opens no
    // filter menu.
    view->OnHeaderRightButton(0x0204, CPoint(10, 5));
    EXPECT_EQ(CWnd::GetCapture(), &view->Header);
    view->OnHeaderRightButton(0x8204, CPoint(20, 5));
    EXPECT_EQ(view->FilterColumn, -1);
    EXPECT_NE(CWnd::GetCapture(), &view->Header);
}

class TraderListSettings : public TraderListRows {
protected:
    // The settings dialog opened modeless over the view, `act` on it, then
    // OK when it returns true.
    void OnNextDialog(std::function<bool(CTlSettingsDlg&)> act)
    {
        H.Global->ModalDialogHook = [this, act](CDialog* dialog) -> INT_PTR {
            auto* up = dynamic_cast<CTlSettingsDlg*>(dialog);
            if (up == nullptr || !up->Create(CTlSettingsDlg::TemplateId, H.Frame.get()))
                return IDCANCEL;
            up->ShowWindow(SW_SHOW);
            const bool ok = act(*up);
            if (ok)
                up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            if (up->GetSafeHwnd() != nullptr)
                up->DestroyWindow();
            return ok ? IDOK : IDCANCEL;
        };
    }
};

TEST_F(TraderListSettings, ThemesColumnsRestoreAndFont)
{
    CTraderListView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    for (int stored : {10, 12, 50}) {
        view->SkinTheme = stored;
        OnNextDialog([](CTlSettingsDlg& dialog) {
            EXPECT_NE(dialog.IsDlgButtonChecked(1792), 0u) << "Dark";
            return true;
        });
        view->OnListSettings();
        EXPECT_EQ(view->SkinTheme, 100) << stored;
    }
    // Restore Defaults ticks every column, clears grid lines, keeps quick search.
    view->GetListCtrl().SetColumnWidth(3, 0);
    OnNextDialog([](CTlSettingsDlg& dialog) {
        auto* columns = static_cast<CCheckListBox*>(dialog.GetDlgItem(CTlSettingsDlg::IdColumns));
        EXPECT_EQ(columns->GetCount(), 32);
        // The dialog as it is drawn (trader-list-settings.png).
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                              qel::Utf8ToWide(BesideTests("trader-list-settings.png").c_str())));
        EXPECT_EQ(columns->GetCheck(3), 0);
        dialog.CheckDlgButton(CTlSettingsDlg::IdQuickSearch, 0);
        dialog.QuickSearch = 1;
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CTlSettingsDlg::IdRestore, BN_CLICKED), 0);
        for (int line = 0; line < columns->GetCount(); ++line)
            EXPECT_EQ(columns->GetCheck(line), 1) << line;
        EXPECT_EQ(dialog.IsDlgButtonChecked(CTlSettingsDlg::IdGridLines), 0u);
        EXPECT_NE(dialog.IsDlgButtonChecked(CTlSettingsDlg::IdQuickSearch), 0u);
        return true;
    });
    view->OnListSettings();
    EXPECT_FALSE(view->GridLines);
    EXPECT_TRUE(view->ShowQuickSearch);
    EXPECT_GT(view->GetListCtrl().GetColumnWidth(3), 0);
    // Cancel after "Font..." keeps the list's font.
    LOGFONT before{};
    view->ListFont.GetLogFont(&before);
    OnNextDialog([](CTlSettingsDlg& dialog) {
        dialog.ChooseFont = [](LOGFONT& font, int&) {
            wcscpy(font.lfFaceName, L"Courier New");
            font.lfHeight = -20;
            font.lfWeight = FW_BOLD;
            font.lfItalic = TRUE;
            return true;
        };
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CTlSettingsDlg::IdFont, BN_CLICKED), 0);
        CString sample;
        dialog.GetDlgItemText(CTlSettingsDlg::IdSample, sample);
        EXPECT_NE(std::wstring(sample.GetString()).find(L"Courier New"), std::wstring::npos);
        EXPECT_NE(std::wstring(sample.GetString()).find(L" Bold Italic"), std::wstring::npos);
        return false;
    });
    view->OnListSettings();
    LOGFONT after{};
    view->ListFont.GetLogFont(&after);
    EXPECT_EQ(std::wstring(after.lfFaceName), std::wstring(before.lfFaceName));
    EXPECT_EQ(after.lfHeight, before.lfHeight);
    H.Global->ModalDialogHook = nullptr;
}

// "Font..." answered in the system's font dialog: the sample shows the
// chosen size in whole points, a half point dropped.
TEST_F(TraderListSettings, TheFontSampleShowsTheChosenSizeInWholePoints)
{
    CTraderListView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    const struct {
        int tenths;
        const wchar_t* sample;
    } cases[] = {{105, L"DejaVu Sans 10 pt"}, {120, L"DejaVu Sans 12 pt"}, {95, L"DejaVu Sans 9 pt"}};
    for (const auto& c : cases) {
        qel::gui::QueueFontDialogAnswer({true, _T("DejaVu Sans"), c.tenths});
        CString sample;
        OnNextDialog([&](CTlSettingsDlg& dialog) {
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CTlSettingsDlg::IdFont, BN_CLICKED), 0);
            dialog.GetDlgItemText(CTlSettingsDlg::IdSample, sample);
            return false;
        });
        view->OnListSettings();
        EXPECT_EQ(std::wstring(sample.GetString()), std::wstring(c.sample)) << c.tenths;
    }
    qel::gui::ClearFontDialogAnswers();
    H.Global->ModalDialogHook = nullptr;
}

} // namespace

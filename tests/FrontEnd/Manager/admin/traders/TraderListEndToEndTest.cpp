// The trader list after the demo login as a Super Manager against the
// peers, who list 250 stations: "T&rader List" opens the window, the list
// loads in pages of 100 with the window's token, the quick search narrows
// the rows, Delete asks and sends a 'D' the peers push back, Edit asks for
// the full record and sends the sheet's change with the request's fields,
// Add refuses a shown id, and the window as drawn (trader-list.png beside
// the tests).
#include "TraderListFixture.h"
#include "../../trading/ListMouse.h"

#include "FrontEnd/Manager/admin/traders/TraderListCells.h"

QEL_USE_RESOURCES(TraderList);

namespace {

using namespace traderlist_test;

TEST_F(TraderListWindow, LoadsInPagesKeepsLiveAndMaintainsTraders)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250; })) << view.VisibleCount();

    // The pages: the first with "-ALLSTATIONS-", Flags 1 and the window's
    // token, then after the 100th and the 200th id.
    const std::vector<CPeerFrame> asked = Sent(MsgTypes::StationListRqstMsg);
    std::vector<std::string> afters;
    for (const CPeerFrame& f : asked)
        if (f.Field("Flags") == "1") {
            EXPECT_EQ(f.Field("Object"), "-ALLSTATIONS-");
            EXPECT_EQ(f.Field("Station"), "DEMO1");
            EXPECT_EQ(f.Field("SourceThreadId"), std::to_string(frame->GetFrameId()));
            afters.push_back(f.Field("LastStation"));
        }
    ASSERT_EQ(afters.size(), 3u);
    EXPECT_EQ(afters[0], "");
    // Sorted by Trader ascending: the 100th and 200th ids.
    EXPECT_EQ(afters[1], std::string(view.VisibleAt(99)->Station.GetString()));
    EXPECT_EQ(afters[2], std::string(view.VisibleAt(199)->Station.GetString()));
    for (int row = 1; row < view.VisibleCount(); ++row)
        ASSERT_LT(std::string(view.VisibleAt(row - 1)->Station.GetString()),
                  std::string(view.VisibleAt(row)->Station.GetString()));
    EXPECT_EQ(std::wstring(PaneText(*frame, 1).GetString()), L"250 Entries");
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(std::wstring(title.GetString()).rfind(L"DEMO SYSTEM - ", 0), 0u) << std::wstring(title.GetString());
    EXPECT_NE(std::wstring(title.GetString()).find(L"DEMO1"), std::wstring::npos);
    // No record keeps a password; a Super Manager sees K, L and U.
    const int tr1 = RowOf(view, "TR1");
    ASSERT_GE(tr1, 0);
    EXPECT_TRUE(view.VisibleAt(tr1)->Password.IsEmpty());
    EXPECT_EQ(std::wstring(view.CachedText(tr1, 9).GetString()), L"C K L U");
    EXPECT_EQ(std::wstring(view.CachedText(RowOf(view, "TR2"), 7).GetString()), L"Suspended");

    // The window as it is drawn.
    frame->MoveWindow(20, 20, 760, 420);
    frame->ShowWindow(SW_SHOWNORMAL);
    Select(view, tr1);
    view.Invalidate();
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(BesideTests("trader-list.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }

    // The quick search: letters typed in the list go to the box.
    view.SetFocus();
    Key(*frame, view, 'T');
    Key(*frame, view, 'R');
    EXPECT_EQ(std::wstring(frame->QuickSearchText.GetString()), L"TR");
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 4; })) << view.VisibleCount();
    bool consumed = false;
    Key(*frame, view, VK_DOWN, &consumed);
    EXPECT_TRUE(consumed) << "arrows do nothing while the quick search is shown";
    Key(*frame, view, VK_ESCAPE);
    EXPECT_TRUE(frame->QuickSearchText.IsEmpty());
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250; }));

    // Delete: No sends nothing; Yes sends a 'D' that the peers push back.
    Select(view, RowOf(view, "TR2"));
    qel::gui::QueueMessageBoxAnswer(IDNO);
    view.OnDeleteTrader();
    EXPECT_TRUE(Sent(MsgTypes::StationMaintRqstMsg).empty());
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.OnDeleteTrader();
    ASSERT_TRUE(H.PumpUntil([&] { return RowOf(view, "TR2") < 0; })) << H.LogText();
    const std::vector<CPeerFrame> deletes = Sent(MsgTypes::StationMaintRqstMsg);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].Field("Action"), "D");
    EXPECT_EQ(deletes[0].Field("MsgVersion"), "556");
    EXPECT_EQ(deletes[0].Field("OriginPid"), "DEMO1");
    EXPECT_EQ(deletes[0].Field("SourceThreadId"), std::to_string(frame->GetFrameId()));
    EXPECT_FALSE(deletes[0].Field("OriginIp").empty());
    EXPECT_EQ(view.VisibleCount(), 249);
    EXPECT_TRUE(H.PumpUntil([&] { return PaneText(*frame, 0) == _T("Trader TR2 change successfully"); }));
    // "DEFAULT" is never deleted.
    Select(view, RowOf(view, "DEFAULT"));
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.OnDeleteTrader();
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(Sent(MsgTypes::StationMaintRqstMsg).size(), 1u);

    // Edit: the full record first (Flags 14), then the sheet; its change
    // goes with the page's fields, and the peers' update rewrites the row.
    Select(view, RowOf(view, "TR1"));
    OnNextSheet([&](CPropertySheet& sheet) {
        auto* general = dynamic_cast<CTlGeneralPage*>(sheet.GetPage(0));
        ASSERT_NE(general, nullptr);
        general->SetDlgItemText(CTlGeneralPage::IdDescription, _T(" Desk, trader two "));
        EXPECT_EQ(general->GetDlgItem(CTlGeneralPage::IdPassword)->GetWindowTextLength(), 0)
            << "an edit starts with no password";
        // The sheet as it is drawn (trader-sheet.png).
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(), qel::Utf8ToWide(BesideTests("trader-sheet.png").c_str())));
    });
    view.OnEditTrader();
    ASSERT_TRUE(H.PumpUntil([&] { return SheetsShown == 1 && Sent(MsgTypes::StationMaintRqstMsg).size() == 2; }))
        << H.LogText();
    int fullAsks = 0;
    for (const CPeerFrame& f : Sent(MsgTypes::StationListRqstMsg))
        fullAsks += f.Field("Flags") == "14" && f.Field("Station") == "TR1";
    EXPECT_EQ(fullAsks, 1);
    const CPeerFrame change = Sent(MsgTypes::StationMaintRqstMsg)[1];
    EXPECT_EQ(change.Field("Action"), "C");
    EXPECT_EQ(change.Field("Description"), "Desk trader two");
    EXPECT_EQ(change.Field("Firm"), "DEMO");
    EXPECT_EQ(change.Field("HasPassword"), "0");
    EXPECT_TRUE(H.PumpUntil([&] {
        const int row = RowOf(view, "TR1");
        return row >= 0 && view.VisibleAt(row)->Description == "Desk trader two";
    }));
    EXPECT_TRUE(H.PumpUntil([&] { return PaneText(*frame, 0) == _T("Trader TR1 change successfully"); }));

    // Add: the import copies another trader's settings over three replies
    // (an unknown one ends with a message); an id the list shows is refused
    // here and nothing is sent.
    OnNextSheet([&](CPropertySheet& sheet) {
        auto* general = dynamic_cast<CTlGeneralPage*>(sheet.GetPage(0));
        ASSERT_NE(general, nullptr);
        general->SetDlgItemText(CTlGeneralPage::IdImportFrom, _T("TR1"));
        general->SendMessage(WM_COMMAND, MAKEWPARAM(CTlGeneralPage::IdImport, BN_CLICKED), 0);
        EXPECT_TRUE(view.ImportPending());
        EXPECT_TRUE(H.PumpUntil([&] { return !view.ImportPending(); })) << H.LogText();
        EXPECT_EQ(std::wstring(general->Description.GetString()), L"Desk trader two");
        CString shown;
        general->GetDlgItemText(CTlGeneralPage::IdDescription, shown);
        EXPECT_EQ(std::wstring(shown.GetString()), L"Desk trader two");
        EXPECT_TRUE(general->Trader.IsEmpty()) << "the import leaves the id";
        ASSERT_NE(view.Pages(), nullptr);
        EXPECT_TRUE(view.Pages()->Routing.Loaded);
        EXPECT_TRUE(view.Pages()->Commission.Imported);
        EXPECT_TRUE(view.Imported);
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        general->SetDlgItemText(CTlGeneralPage::IdImportFrom, _T("NOSUCH"));
        general->SendMessage(WM_COMMAND, MAKEWPARAM(CTlGeneralPage::IdImport, BN_CLICKED), 0);
        EXPECT_TRUE(H.PumpUntil([&] { return !view.ImportPending(); })) << "the wait ends";
        qel::gui::ClearMessageBoxAnswers();
        const auto missing = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(missing.size(), 1u);
        EXPECT_EQ(std::wstring(missing[0].text.GetString()), L"Missing trader information.");
        qel::gui::QueueMessageBoxAnswer(IDOK); // for the refusal after OK
        // The trader id's tool tip shows the id as typed, cut to its 79
        // characters; another tool gets nothing from the page.
        const auto tip = [&](CWnd* tool) {
            NMTTDISPINFO info{};
            info.hdr.idFrom = reinterpret_cast<UINT_PTR>(tool->GetSafeHwnd());
            info.hdr.code = TTN_NEEDTEXTW;
            info.uFlags = TTF_IDISHWND;
            general->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
            return qel::WideToUtf8(CString(info.szText));
        };
        CWnd* id = general->GetDlgItem(CTlGeneralPage::IdTrader);
        general->SetDlgItemText(CTlGeneralPage::IdTrader, CString(_T('A'), 100));
        EXPECT_EQ(tip(id), std::string(79, 'A'));
        general->SetDlgItemText(CTlGeneralPage::IdTrader, _T("TR1"));
        EXPECT_EQ(tip(id), "TR1");
        EXPECT_EQ(tip(general->GetDlgItem(CTlGeneralPage::IdDescription)), "");
        general->SetDlgItemText(CTlGeneralPage::IdPassword, _T("abcd1234"));
        CTlCompPg& compliance = view.Pages()->Compliance;
        if (sheet.GetPageIndex(&compliance) >= 0) {
            sheet.SetActivePage(&compliance);
            compliance.SetDlgItemText(1773, _T("DEMO"));
            compliance.SetDlgItemText(1774, _T("DEMO"));
        }
    });
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.OnAddTrader();
    qel::gui::ClearMessageBoxAnswers();
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(std::wstring(boxes.back().text.GetString()), L"Trader TR1 already exists");
    EXPECT_EQ(Sent(MsgTypes::StationMaintRqstMsg).size(), 2u);

    // Closing by CloseFrame saves the position, not the columns.
    frame->CloseFrame();
    qel::gui::PumpPending();
    EXPECT_FALSE(GetPrivateProfileString(_T("StationManager"), _T("WindowPos"), _T(""), H.Global->LastStateIni).IsEmpty());
    EXPECT_TRUE(GetPrivateProfileString(_T("StationManager"), _T("ColumnWidth"), _T(""), H.Global->LastStateIni).IsEmpty());
}

// Without the Compliance page in the sheet its values still go out: an
// Add has no firms, so OK answers with the box and sends nothing; an Edit
// carries the record's firms and is sent.
TEST_F(TraderListWindow, FirmsAreRequiredWhenTheCompliancePageIsNotInTheSheet)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250; })) << view.VisibleCount();
    view.OwnStationOverride = [] { return CTlOwnStation{_T('S'), 0, 0, false}; };

    OnNextSheet([&](CPropertySheet& sheet) {
        EXPECT_LT(sheet.GetPageIndex(&view.Pages()->Compliance), 0);
        auto* general = dynamic_cast<CTlGeneralPage*>(sheet.GetPage(0));
        ASSERT_NE(general, nullptr);
        general->SetDlgItemText(CTlGeneralPage::IdTrader, _T("NEWTR1"));
        general->SetDlgItemText(CTlGeneralPage::IdPassword, _T("abcd1234"));
    });
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.OnAddTrader();
    qel::gui::ClearMessageBoxAnswers();
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(SheetsShown, 1);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(std::wstring(boxes.back().text.GetString()), L"Firm field required (Compliance page).");
    EXPECT_EQ(std::wstring(boxes.back().caption.GetString()), L"Trader Maintenance Error");
    EXPECT_TRUE(Sent(MsgTypes::StationMaintRqstMsg).empty());

    Select(view, RowOf(view, "TR1"));
    OnNextSheet([&](CPropertySheet&) {});
    view.OnEditTrader();
    ASSERT_TRUE(H.PumpUntil([&] { return Sent(MsgTypes::StationMaintRqstMsg).size() == 1; })) << H.LogText();
    EXPECT_EQ(Sent(MsgTypes::StationMaintRqstMsg)[0].Field("Firm2"), "DEMO");
}

// An edit asked for a trader the server no longer holds (deleted just
// before the record was asked) gets an empty record: no sheet opens, and
// the next Edit asks for its record and opens the sheet.
TEST_F(TraderListWindow, AnEditForAGoneTraderLeavesEditWorking)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250; })) << view.VisibleCount();

    // The delete reaches the server before the record request.
    Select(view, RowOf(view, "TR3"));
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.OnDeleteTrader();
    qel::gui::ClearMessageBoxAnswers();
    OnNextSheet([&](CPropertySheet&) {});
    view.OnEditTrader();
    ASSERT_TRUE(H.PumpUntil([&] { return RowOf(view, "TR3") < 0; })) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return !view.EditPending(); })) << "the empty record ends the edit";
    EXPECT_EQ(SheetsShown, 0);

    Select(view, RowOf(view, "TR4"));
    view.OnEditTrader();
    ASSERT_TRUE(H.PumpUntil([&] { return SheetsShown == 1; })) << H.LogText();
    int fullAsks = 0;
    for (const CPeerFrame& f : Sent(MsgTypes::StationListRqstMsg))
        fullAsks += f.Field("Flags") == "14" && f.Field("Station") == "TR4";
    EXPECT_EQ(fullAsks, 1);
}

// Two edits asked before either record came: each record opens its own
// sheet, one after the other, and each change goes out for its trader.
TEST_F(TraderListWindow, TwoEditsAskedTogetherOpenASheetEach)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250; })) << view.VisibleCount();

    std::vector<std::wstring> captions;
    OnNextSheet([&](CPropertySheet& sheet) {
        CString caption;
        sheet.GetWindowText(caption);
        captions.emplace_back(caption.GetString());
    });
    Select(view, RowOf(view, "TR1"));
    view.OnEditTrader();
    Select(view, RowOf(view, "TR4"));
    view.OnEditTrader();
    ASSERT_TRUE(H.PumpUntil([&] { return Sent(MsgTypes::StationMaintRqstMsg).size() == 2; })) << H.LogText();
    EXPECT_EQ(SheetsShown, 2);
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"Edit Trader [TR1]", L"Edit Trader [TR4]"}));
    const auto changes = Sent(MsgTypes::StationMaintRqstMsg);
    EXPECT_EQ(changes[0].Field("Action"), "C");
    EXPECT_EQ(changes[0].Field("Station"), "TR1");
    EXPECT_EQ(changes[1].Field("Station"), "TR4");
    EXPECT_FALSE(view.EditPending());

    // The same trader twice: two sheets, two changes.
    Select(view, RowOf(view, "TR4"));
    view.OnEditTrader();
    view.OnEditTrader();
    ASSERT_TRUE(H.PumpUntil([&] { return Sent(MsgTypes::StationMaintRqstMsg).size() == 4; })) << H.LogText();
    EXPECT_EQ(SheetsShown, 4);
    EXPECT_FALSE(view.EditPending());
}

// A second edit's record that comes while the first sheet imports another
// trader stays the edit's: the import gets its own record, and the second
// sheet opens after the first.
TEST_F(TraderListWindow, AnEditRecordDuringAnImportStaysTheEdits)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250; })) << view.VisibleCount();

    // The records of TR4 and of the import's TR1 wait at the server, then
    // come in the order asked: TR4's first, while the import waits.
    for (int i = 0; i < 2; ++i)
        if (CPeerServer* server = Peers.ConnectServer(i))
            server->HoldRequests([](const CPeerFrame& f) {
                return f.Type == MsgTypes::StationListRqstMsg && f.Field("Flags") == "14"
                       && (f.Field("Station") == "TR4" || f.Field("Station") == "TR1");
            });
    std::vector<std::wstring> captions;
    bool missing = true;
    OnNextSheet([&](CPropertySheet& sheet) {
        CString caption;
        sheet.GetWindowText(caption);
        captions.emplace_back(caption.GetString());
        if (captions.size() != 1)
            return;
        auto* general = dynamic_cast<CTlGeneralPage*>(sheet.GetPage(0));
        ASSERT_NE(general, nullptr);
        qel::gui::TakeMessageBoxRecords();
        general->SetDlgItemText(CTlGeneralPage::IdImportFrom, _T("TR1"));
        general->SendMessage(WM_COMMAND, MAKEWPARAM(CTlGeneralPage::IdImport, BN_CLICKED), 0);
        ASSERT_TRUE(view.ImportPending());
        ASSERT_TRUE(view.EditPending());
        qel::gui::QueueMessageBoxAnswer(IDOK);
        for (int i = 0; i < 2; ++i)
            if (CPeerServer* server = Peers.ConnectServer(i))
                server->ReleaseHeldRequests();
        EXPECT_TRUE(H.PumpUntil([&] { return !view.ImportPending() && !view.EditPending(); })) << H.LogText();
        qel::gui::ClearMessageBoxAnswers();
        missing = !qel::gui::TakeMessageBoxRecords().empty();
        EXPECT_TRUE(view.Imported);
    });
    Select(view, RowOf(view, "TR2"));
    view.OnEditTrader();
    Select(view, RowOf(view, "TR4"));
    view.OnEditTrader();
    ASSERT_TRUE(H.PumpUntil([&] { return Sent(MsgTypes::StationMaintRqstMsg).size() == 2; })) << H.LogText();
    EXPECT_FALSE(missing) << "the import found its trader";
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"Edit Trader [TR2]", L"Edit Trader [TR4]"}));
    const auto changes = Sent(MsgTypes::StationMaintRqstMsg);
    EXPECT_EQ(changes[0].Field("Station"), "TR2");
    EXPECT_EQ(changes[1].Field("Station"), "TR4");
}


// The window opened from the menu, placed and shown.
CTraderListFrame* ShowLoaded(CTraderListFrame* frame)
{
    if (frame == nullptr)
        return nullptr;
    frame->MoveWindow(40, 40, 900, 300);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    return frame;
}

// Each row, as drawn with the theme and grid lines of the settings file,
// has its own background in the strip at x 2-3, with and without grid.
TEST_F(TraderListWindow, EachRowFillsTheStripAtItsLeftEdgeWithItsBackground)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    for (const int theme : {1, 7}) {
        const traderlist::ThemeColors colours = traderlist::ThemeOf(theme);
        for (const bool grid : {true, false}) {
            WritePrivateProfileString(_T("StationManager"), _T("SkinTheme"), std::to_wstring(theme).c_str(),
                                      H.Global->LastStateIni);
            WritePrivateProfileString(_T("StationManager"), _T("SkinGridLines"), grid ? _T("1") : _T("0"),
                                      H.Global->LastStateIni);
            CTraderListFrame* frame = ShowLoaded(OpenFromMenu());
            ASSERT_NE(frame, nullptr) << H.LogText();
            CTraderListView& view = *frame->View;
            ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250 && view.FirstPage; }));
            CListCtrl& list = view.GetListCtrl();
            list.Invalidate();
            qel::gui::PumpPending();
            const qel::gui::CWindowImage image = qel::gui::GrabWindow(list.GetSafeHwnd(), TRUE);
            ASSERT_FALSE(image.IsNull());
            EXPECT_TRUE(pstest::RowStripsFilled(list, image, 2, colours.OddRow, colours.EvenRow))
                << "theme " << theme << " grid " << grid;
            frame->SendMessage(WM_CLOSE);
            qel::gui::PumpPending();
        }
    }
}

// Rows dragged out with the mouse: the selection as text, to be copied,
// starting from the focused row's bounds.
TEST_F(TraderListWindow, DraggedRowsStartFromTheFocusedRow)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = ShowLoaded(OpenFromMenu());
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250 && view.FirstPage; }));
    CListCtrl& list = view.GetListCtrl();
    CRect row;
    const pstest::DragSeen drag = pstest::DragRowOut(list, 2, row);
    EXPECT_TRUE(pstest::DraggedFromRow(list, 2, drag, row));
    EXPECT_EQ(drag.text.Left(drag.text.Find(_T('\t'))), CString(view.VisibleAt(2)->Station));
}

// A click on a column heading sorts the rows under the wait cursor.
TEST_F(TraderListWindow, AHeadingClickSortsUnderTheWaitCursor)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CTraderListFrame* frame = ShowLoaded(OpenFromMenu());
    ASSERT_NE(frame, nullptr) << H.LogText();
    CTraderListView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.VisibleCount() == 250 && view.FirstPage; }));
    CHeaderCtrl& header = *view.GetListCtrl().GetHeaderCtrl();
    CRect heading;
    ASSERT_TRUE(header.GetItemRect(1, &heading));
    header.ClientToScreen(&heading);
    const int before = m_app.WaitCursorsShown;
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, heading.CenterPoint(), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, heading.CenterPoint(), 0);
    qel::gui::PumpPending();
    EXPECT_EQ(view.SortColumn(), 1);
    EXPECT_GT(m_app.WaitCursorsShown, before);
}

} // namespace

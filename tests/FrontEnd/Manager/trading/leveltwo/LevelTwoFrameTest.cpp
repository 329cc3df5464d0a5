// The Level 2 frame against the protocol peers: opened from the main
// window's menu after the demo login, its bars in both creation orders, its
// empty depth grids, its window keys, its caption, its layout save.
#include "LevelTwoFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "../PeerWindowSupport.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "Platform/Gui/Document.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

// The peers' default market (market.txt), compiled into their library.
extern const char* const QelPeersMarketText;

namespace {

using namespace leveltwo_test;

using trading_test::CRecordingCmdUI;
using trading_test::UpdateOf;

// Reads the bar's own WS_VISIBLE bit, so a hidden parent does not turn the answer false as
// IsWindowVisible would. A bar without a window counts as hidden.
bool Visible(const CControlBar& bar)
{
    return bar.GetSafeHwnd() != nullptr && (bar.GetStyle() & WS_VISIBLE) != 0;
}

// The checks share one freshly opened window and run from its untouched state to its commands. The
// BBO bar is toggled last because earlier checks expect it shown and checked.
TEST_F(LevelTwoWindow, OpensFromTheMenuWithItsBarsAndTwoEmptyGrids)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << "the Level 2 window, not a stand-in: " << H.LogText();
    ASSERT_NE(frame->View, nullptr);
    CLevelTwoView& view = *frame->View;
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_NE(caption.Find(_T("Level II")), -1) << CStringA(caption).GetString();
    EXPECT_EQ(frame->ViewMode, 5);
    EXPECT_EQ(frame->SectionName, CString(_T("LevelTwo-0"))) << "a new window reads the template";

    // The default creation order; every bar made with its id.
    const int defaultOrder[11] = {501, 502, 503, 504, 505, 506, 511, 507, 508, 509, 510};
    // Compared place by place, so a swapped pair is reported with its index. Note that 511 is
    // created between 506 and 507, out of numeric order.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(frame->CreatedBars[i], defaultOrder[i]) << i;
    EXPECT_EQ(frame->GetDlgItem(510), &frame->StatusBar);
    // "1,1,1,0,0,0,0,0": level I, order entry and BBO bars; the hot button
    // bar hidden whatever it says.
    EXPECT_TRUE(Visible(frame->LevelOneBar));
    EXPECT_TRUE(Visible(frame->OrderEntryBar));
    EXPECT_TRUE(Visible(frame->BboBar));
    EXPECT_FALSE(Visible(frame->HotButtonBar));
    EXPECT_FALSE(Visible(frame->DeskBar));
    EXPECT_FALSE(frame->DeskMode);

    // 50 empty lines a grid, below one header row.
    EXPECT_EQ(view.BidGrid.GetRowCount(), 51);
    // The book's 50 rows and the header make 51 grid rows.
    EXPECT_EQ(view.AskGrid.GetRowCount(), 51);
    EXPECT_EQ(view.Book.BidRows.GetCount(), 50);
    // The book's lines exist from the start; a null Row marks one that has no book entry behind
    // it.
    EXPECT_EQ(view.Book.AskRows.GetHead()->Row, nullptr);
    EXPECT_EQ(view.BidGrid.GetDlgCtrlID(), IDC_L2_BID_GRID);
    EXPECT_EQ(view.AskGrid.GetDlgCtrlID(), IDC_L2_ASK_GRID);

    // Handlers never draw; the tick does, once.
    frame->DataChanged = true;
    // Called directly instead of waiting for a timer, so the flag set by hand just before must be
    // cleared by this one call.
    frame->OnBlinkTimer();
    EXPECT_FALSE(frame->DataChanged);

    // The menu's update rules.
    struct Case {
        UINT id;
        bool enabled;
    };
    // Of the four view modes just the one the window is in can be chosen here. The desk bar, the
    // hot button bar and cancelling the last order are disabled in this fresh window.
    for (const Case c : {Case{ID_L2_DESK_BAR, false}, Case{ID_L2_HOT_BUTTON_BAR, false},
                         Case{ID_L2_MODE_DEPTH, false}, Case{ID_L2_MODE_POWER, false}, Case{ID_L2_MODE_TOTAL, false},
                         Case{ID_L2_MODE_LEVEL_TWO, true}, Case{IDC_L2_CANCEL_LAST, false}}) {
        const CRecordingCmdUI ui = UpdateOf(*frame, c.id);
        EXPECT_EQ(ui.enabled != 0, c.enabled) << c.id;
    }
    EXPECT_EQ(UpdateOf(*frame, ID_L2_MODE_LEVEL_TWO).checked, 1);
    EXPECT_EQ(UpdateOf(*frame, ID_L2_BBO_BAR).checked, 1);
    EXPECT_EQ(UpdateOf(*frame, ID_L2_DESK_BAR).checked, 0);

    // A bar's command hides it and shows it again.
    frame->SendMessage(WM_COMMAND, ID_L2_BBO_BAR);
    // SendMessage returns after the command has been handled, so the bar's state can be read
    // without pumping messages.
    EXPECT_FALSE(Visible(frame->BboBar));
    frame->SendMessage(WM_COMMAND, ID_L2_BBO_BAR);
    EXPECT_TRUE(Visible(frame->BboBar));
}

// The setting is read while the window is being created, so this test logs in, changes it and then
// opens the window, instead of using Open, which does both at once.
TEST_F(LevelTwoWindow, L2AtTopPutsTheOrderEntryBarsAtTheBottom)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    H.Global->Settings.LevelTwoL2AtTop = true;
    CLevelTwoFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    const int atTop[11] = {501, 511, 507, 508, 509, 510, 506, 505, 504, 503, 502};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(frame->CreatedBars[i], atTop[i]) << i;
    EXPECT_NE(frame->OrderEntryBar.GetBarStyle() & CBRS_ALIGN_BOTTOM, 0u);
    EXPECT_NE(frame->LevelOneBar.GetBarStyle() & CBRS_ALIGN_TOP, 0u);
}

// A changed L2AtTop (the order-entry settings sheet asks the program to
// reopen the Level II windows): every window is saved, closed and opened
// again from its own section, now with the bars the other way round.
TEST_F(LevelTwoWindow, AChangedPlacementReopensEachWindowFromItsSection)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CLevelTwoFrame* first = OpenFromMenu();
    ASSERT_NE(first, nullptr);
    // The two windows get different left edges, 30 and 460, so that the reopened ones can be told
    // apart by place.
    first->MoveWindow(30, 40, 400, 300);
    CLevelTwoFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    second->MoveWindow(460, 40, 400, 300);
    // The numbers are copied now because reopening closes both frames, after which the two
    // pointers must not be used.
    const std::vector<int> before = {first->SequenceNumber, second->SequenceNumber};
    H.Global->Settings.LevelTwoL2AtTop = true;
    H.Global->ReopenLevelTwoWindows();
    std::vector<CLevelTwoFrame*> frames;
    // GetNext moves the position on, so the loop has no step of its own. Frames of other classes
    // fail the cast and are passed over.
    for (POSITION pos = H.Global->Frames.GetHeadPosition(); pos != nullptr;)
        if (auto* frame = dynamic_cast<CLevelTwoFrame*>(H.Global->Frames.GetNext(pos)))
            frames.push_back(frame);
    ASSERT_EQ(frames.size(), 2u) << "both windows open again";
    const int lefts[2] = {30, 460};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // A sequence number found in the old pair would mean that a window had been kept instead
        // of opened again.
        EXPECT_EQ(std::count(before.begin(), before.end(), frames[i]->SequenceNumber), 0) << "a new window";
        // The sections are numbered in the order of the frame list. Together with the left edge
        // this shows that the windows did not exchange their places.
        EXPECT_EQ(frames[i]->SectionName, i == 0 ? CString(_T("LevelTwo-1")) : CString(_T("LevelTwo-2")));
        CRect rect;
        frames[i]->GetWindowRect(&rect);
        EXPECT_EQ(rect.left, lefts[i]);
        EXPECT_NE(frames[i]->OrderEntryBar.GetBarStyle() & CBRS_ALIGN_BOTTOM, 0u);
    }
    // The program's own count must agree with the list: no old window still counted and no extra
    // one opened.
    EXPECT_EQ(H.Global->CountWindowsOfKind(CLevelTwoFrame::Kind), 2);
}

// The reader is called directly on a small ini file, so the parsing rules are tested without
// opening a window for each case.
TEST_F(LevelTwoWindow, WindowKeysOfTheSection)
{
    const CString file = _T("keys.ini");
    struct Case {
        const char* what;
        const wchar_t* section;
        const wchar_t* windowPos;
        bool first;
        bool hasRect, takePlace;
        int width, height;
    };
    // WindowPos holds left, top, right and bottom. "10 20 211 161" gives 211 - 10 = 201 by 161 -
    // 20 = 141, while "10 20 150 100" gives 140 by 80, which is raised to 200 by 140. HasRect says
    // that four numbers were read, TakePlace that the position is used as well as the size.
    const Case cases[] = {
        {"small: the minimum", L"LevelTwo-3", L"10 20 150 100", false, true, true, 200, 140},
        {"one above the minimum", L"LevelTwo-3", L"10 20 211 161", false, true, true, 201, 141},
        {"template, not the first window: system places it", L"LevelTwo-0", L"10 20 211 161", false, true, false, 201,
         141},
        {"template, first window", L"LevelTwo-0", L"10 20 211 161", true, true, true, 201, 141},
        {"two numbers: left to the system", L"LevelTwo-3", L"10 20", false, false, false, 0, 0},
        {"garbage", L"LevelTwo-3", L"a b c d", false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.section, _T("WindowPos"), c.windowPos, file);
        // The third argument is the right to the third row, of no interest in this table; the
        // fourth says whether this is the first window, which matters for the template section
        // "LevelTwo-0".
        const CLevelTwoWindowKeys keys = ReadLevelTwoWindowKeys(c.section, file, false, c.first);
        EXPECT_EQ(keys.HasRect, c.hasRect);
        EXPECT_EQ(keys.TakePlace, c.takePlace);
        // Without a rectangle the size and place are not part of the result, so they are not
        // compared.
        if (c.hasRect) {
            EXPECT_EQ(keys.Width, c.width);
            EXPECT_EQ(keys.Height, c.height);
            EXPECT_EQ(keys.Left, 10);
        }
    }

    // DialogBars "1,0": the level I bar only; the desk flag never survives.
    Write(_T("LevelTwo-4"), _T("DialogBars"), _T("1,0"), file);
    CLevelTwoWindowKeys keys = ReadLevelTwoWindowKeys(_T("LevelTwo-4"), file, true, false);
    EXPECT_TRUE(keys.Bars[0]);
    // The list has two entries for ten bars. The second is an explicit 0, and the places beyond
    // the end of the list count as off too.
    for (int i = 1; i < 10; ++i)
        EXPECT_FALSE(keys.Bars[i]) << i;
    Write(_T("LevelTwo-4"), _T("DialogBars"), _T("1,1,1,1,1,1,1,1,1,1"), file);
    // Ten ones are in the file, yet index 7 reads false: the desk flag is dropped by the reader,
    // not by the file.
    EXPECT_FALSE(ReadLevelTwoWindowKeys(_T("LevelTwo-4"), file, true, false).Bars[7]) << "DeskMode off after a start";
    // ThirdRow needs the station's right.
    Write(_T("LevelTwo-4"), _T("ThirdRow"), _T("1"), file);
    // The file stays the same for these two reads; just the right passed as third argument
    // differs, so the key alone is not enough.
    EXPECT_FALSE(ReadLevelTwoWindowKeys(_T("LevelTwo-4"), file, false, false).ThirdRow);
    EXPECT_TRUE(ReadLevelTwoWindowKeys(_T("LevelTwo-4"), file, true, false).ThirdRow);
    // ControlBars before the older keys.
    Write(_T("LevelTwo-4"), _T("ShowMenu"), _T("0"), file);
    // ControlBars is not in the section yet, so the older ShowMenu key decides.
    EXPECT_FALSE(ReadLevelTwoWindowKeys(_T("LevelTwo-4"), file, true, false).ShowMenu);
    Write(_T("LevelTwo-4"), _T("ControlBars"), _T("0,1,0,0"), file);
    // ShowMenu=0 is still in the file, but the second number of ControlBars is 1 and wins, so the
    // menu is shown again.
    keys = ReadLevelTwoWindowKeys(_T("LevelTwo-4"), file, true, false);
    EXPECT_FALSE(keys.ShowTitle);
    EXPECT_TRUE(keys.ShowMenu);
    EXPECT_FALSE(keys.ShowStatus);
    // A file left behind would carry ControlBars into the next run, where the ShowMenu check above
    // expects that key to be absent.
    std::remove("keys.ini");
}

TEST_F(LevelTwoWindow, DialogBarsOneZeroShowsTheLevelOneBarOnly)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // A new window reads the template section of the defaults file, so the key has to be there
    // before the window is opened.
    Write(_T("LevelTwo-0"), _T("DialogBars"), _T("1,0"), DefIni());
    CLevelTwoFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(Visible(frame->LevelOneBar));
    const CControlBar* hidden[] = {&frame->OrderEntryBar, &frame->CanadianBar, &frame->OpenOrdersBar,
                                   &frame->DeskBar,       &frame->HotButtonBar, &frame->ExQuoteBar,
                                   &frame->BboBar,        &frame->DepthBar,    &frame->TodayCloseBar};
    for (const CControlBar* bar : hidden)
        EXPECT_FALSE(Visible(*bar)) << bar->GetDlgCtrlID();
    // A null key deletes the whole section, so "1,0" does not remain as the template of windows
    // opened later.
    WritePrivateProfileString(_T("LevelTwo-0"), nullptr, nullptr, DefIni());
}

// Opened from another window with a symbol and an account (the position
// list, the stock watch, a satellite's request): the window loads that
// symbol and keeps the account for its order entry bar.
TEST_F(LevelTwoWindow, OpenedWithASymbolAndAnAccountItLoadsThem)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The window is opened with an account, so the cache must hold that account first.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A3") != nullptr; }));
    H.Global->OpenLevelTwo(false, _T("IBM"), _T("DEMO-A3"));
    // The window is looked up by its kind because the call that opens it is not used for a result
    // here.
    auto* frame = dynamic_cast<CLevelTwoFrame*>(H.Global->FindWindowOfKind(CLevelTwoFrame::Kind));
    ASSERT_NE(frame, nullptr);
    frame->ShowControlBar(&frame->OrderEntryBar, TRUE, FALSE);
    CLevelTwoView& view = *frame->View;
    // The symbol is asked for during opening, and its quote arrives later through the message
    // loop.
    ASSERT_TRUE(H.PumpUntil([&] { return view.QuoteRow != nullptr && view.QuoteRow->Quote != nullptr; })) << H.LogText();
    EXPECT_EQ(view.QuoteRow->Symbol, CString(_T("IBM")));
    EXPECT_EQ(frame->InitialAccount, CString(_T("DEMO-A3"))) << "the account the order entry bar starts from";
}

TEST_F(LevelTwoWindow, ALayoutFileKeepsTheWindowAndItsPlace)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->MoveWindow(50, 60, 420, 320);
    // A new window has theme 4, as the layout test further down shows, so a 7 read back must have
    // come through the file.
    frame->View->Theme = 7;
    const CString layout = _T("desk.lyt");
    H.Global->SaveLayout(layout, false);
    EXPECT_EQ(Key(_T("LevelTwo-1"), _T("Theme"), layout), "7");
    // Kept as a number, because loading the layout replaces the window and the old pointer is not
    // to be used after it.
    const int first = frame->SequenceNumber;
    H.Global->LoadLayout(layout);
    // The old window is of the same kind and may still be found at first. Waiting for a different
    // sequence number keeps the checks from running against it.
    ASSERT_TRUE(H.PumpUntil([&] {
        CBaseFrame* found = H.Global->FindWindowOfKind(CLevelTwoFrame::Kind);
        return found != nullptr && found->SequenceNumber != first;
    })) << H.LogText();
    auto* again = dynamic_cast<CLevelTwoFrame*>(H.Global->FindWindowOfKind(CLevelTwoFrame::Kind));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->SectionName, CString(_T("LevelTwo-1")));
    EXPECT_EQ(again->View->Theme, 7);
    CRect rect;
    again->GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.top, 60);
}

TEST_F(LevelTwoWindow, LinksOfItsGroupFillTheSymbolBox)
{
    // The login's accounts and positions first: a position arriving after
    // the quote reply refills the bar's price, as it should.
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A3") != nullptr; })) << H.LogText();
    // The start-up's window restore renumbers the groups of the windows
    // open by then: the group is the window's after it.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->RestoreFinished; })) << H.LogText();
    CLevelTwoFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The calls below pass a group as third argument: 3 matches this window, 4 does not, and -1 is
    // meant for the link target.
    frame->LinkGroup = 3;
    const auto box = [&] {
        CString text;
        frame->LevelOneBar.GetDlgItemText(IDC_L2_SYMBOL, text);
        return std::string(CStringA(text).GetString());
    };
    frame->LinkSymbol(_T("IBM"), CString(), 4, 0, nullptr, 0);
    EXPECT_EQ(box(), "") << "another group changes nothing";
    // The second text is what the box shows, here "XYZ" for the symbol "XYZ.O". When it is empty,
    // as in the calls with MSFT, the box shows the symbol itself.
    frame->LinkSymbol(_T("XYZ.O"), _T("XYZ"), 3, 0, nullptr, 0);
    EXPECT_EQ(box(), "XYZ");
    frame->LinkSymbol(_T("MSFT"), CString(), -1, 0, nullptr, 0);
    EXPECT_EQ(box(), "XYZ") << "a negative group reaches the link target only";
    // The same call as the one before it, which changed nothing; the flag alone makes the
    // difference.
    frame->LinkTarget = true;
    frame->LinkSymbol(_T("MSFT"), CString(), -1, 0, nullptr, 0);
    EXPECT_EQ(box(), "MSFT");
    // The window loads the linked symbol; a price that comes with it
    // reaches the order entry bar.
    // A symbol's quote reply has come when the symbol tops the box's
    // history (FirstQuotePending tells the window's first reply only).
    const auto replied = [&](LPCTSTR symbol) {
        CString first;
        CSymbolCombo& history = frame->LevelOneBar.SymbolBox;
        if (history.GetSafeHwnd() != nullptr && history.GetCount() > 0)
            history.GetLBText(0, first);
        // BaseSymbol changes with the request and the top of the history with the reply, so both
        // must match before the symbol counts as answered.
        return frame->BaseSymbol == symbol && first == symbol;
    };
    // MSFT's reply is awaited before IBM is linked, so that it cannot arrive among the price
    // checks below.
    EXPECT_TRUE(H.PumpUntil([&] { return replied(_T("MSFT")); })) << H.LogText();
    frame->ShowControlBar(&frame->OrderEntryBar, TRUE, FALSE);
    double price = 25.5;
    // The price travels as a pointer, and null in the earlier calls means that none came. The box
    // is checked once right after the link and once after the quote reply, which could have
    // overwritten it.
    frame->LinkSymbol(_T("IBM"), CString(), 3, 0, &price, 0);
    EXPECT_EQ(frame->LinkPrice, 25.5);
    CString priceText;
    frame->OrderEntryBar.PriceBox()->GetWindowText(priceText);
    // Just the first four characters are compared, so further decimals after "25.5" do not matter.
    EXPECT_EQ(priceText.Left(4), CString(_T("25.5")));
    // The quote reply fills the bar and keeps the linked price.
    EXPECT_TRUE(H.PumpUntil([&] { return replied(_T("IBM")); })) << H.LogText();
    frame->OrderEntryBar.PriceBox()->GetWindowText(priceText);
    EXPECT_EQ(priceText.Left(4), CString(_T("25.5")));

    // A filter of another name changes nothing.
    frame->View->Filter = _T("Mine");
    // One entry is put into the filter by hand. If the message for the other name caused a reload,
    // the count or the name would not survive.
    frame->View->FilterEcns.SetAt(_T("ARCA"), nullptr);
    const CString other = _T("Theirs");
    frame->OnEcnFiltersChanged(reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(frame->View->FilterEcns.GetCount(), 1);
    EXPECT_EQ(frame->View->Filter, CString(_T("Mine")));
}

TEST_F(LevelTwoWindow, ChangedSettingsReachTheVolumeTheTitleTipsAndTheKeywordRows)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    CQelStatic* volume = frame->LevelOneBar.Field(IDC_L2_VOLUME);
    ASSERT_NE(volume, nullptr);
    struct Case {
        bool leftAlignVol, textTips;
        int align;
    } const cases[] = {{true, false, 0}, {false, true, 2}};
    // The two settings are set opposite to each other and flipped in the second pass, so one taken
    // for the other would show. Alignment 0 belongs to the left-aligned volume, 2 to the other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftAlignVol);
        H.Global->Settings.LevelTwoLeftAlignVol = c.leftAlignVol;
        H.Global->Settings.LevelTwoTextTips = c.textTips;
        view.Book.KeywordHotKeyRow = 7;
        view.Book.ActiveHotKeyRow = 8;
        frame->OnSettingsChanged(nullptr, 0);
        EXPECT_EQ(volume->m_nAlign, c.align);
        EXPECT_EQ(view.BidGrid.GetTitleTips() != FALSE, c.textTips);
        EXPECT_EQ(view.AskGrid.GetTitleTips() != FALSE, c.textTips);
        // The rows were set to 7 and 8 before the call, so the zeros prove a reset and not just an
        // untouched start value.
        EXPECT_EQ(view.Book.KeywordHotKeyRow, 0);
        EXPECT_EQ(view.Book.ActiveHotKeyRow, 0);
        // Still no hot buttons: the bar stays hidden and without size.
        EXPECT_FALSE(frame->HotButtonBar.IsWindowVisible());
        EXPECT_EQ(frame->HotButtonBar.CalcDynamicLayout(0, 0), CSize(0, 0));
    }
    // The symbol is subscribed again with its exchange.
    frame->Subscribe(_T("IBM.N"), true, true);
    // Subscribing with "IBM.N" leaves the plain symbol in BaseSymbol. Subscribing again from that
    // would lose the exchange, which is why the row's full symbol is checked after the settings
    // change.
    ASSERT_EQ(frame->BaseSymbol, CString(_T("IBM")));
    frame->OnSettingsChanged(nullptr, 0);
    EXPECT_EQ(view.QuoteRow->Symbol, CString(_T("IBM.N")));
    EXPECT_EQ(frame->BaseSymbol, CString(_T("IBM")));
}

// "Propagate" in the settings sheet: the sheet's broadcaster hands every
// window the change mask as text, and the window takes the defaults of the
// bits set and keeps its own for the others.
TEST_F(LevelTwoWindow, ThePropagatedDefaultsOfTheSettingsSheetReachTheWindow)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    CSettings& settings = H.Global->Settings;
    // The broadcasts below go through this pointer, so the test stops here when it is null.
    ASSERT_NE(settings.Host, nullptr);
    // Both quantities start at 300 and the defaults become 700 and 900, so each possible source of
    // a value has a number of its own.
    view.QtyToOpen = 300;
    view.QtyToInc = 300;
    settings.QtyToOpen = 700;
    settings.QtyToInc = 900;
    // An empty mask has no bits set, so the window keeps 300 although the default is already 700.
    settings.Host->BroadcastSettingsChanged(CString()); // saved without propagating
    EXPECT_EQ(view.QtyToOpen, 300);
    // The text "1" sets the lowest bit alone. The opening quantity goes from 300 to 700, and the
    // other stays at 300 instead of taking 900.
    settings.Host->BroadcastSettingsChanged(_T("1")); // the opening quantity's bit
    EXPECT_EQ(view.QtyToOpen, 700);
    EXPECT_EQ(view.QtyToInc, 300) << "a default whose bit is clear stays the window's";
}

// A view mode command releases the window's symbol and asks for it again.
TEST_F(LevelTwoWindow, AViewModeCommandSubscribesTheSymbolAgain)
{
    CLevelTwoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // Opening on IBM has already sent requests; the searches begin after these.
    const std::size_t before = trading_test::QuoteRequestsOf(Peers).size();
    // The window is in mode 5 already. Choosing the same mode again must still release and renew
    // the subscription.
    frame->SendMessage(WM_COMMAND, ID_L2_MODE_LEVEL_TWO);
    EXPECT_EQ(frame->ViewMode, 5);
    // Returns the index after the match, so that 0 can mean not found. A release found at index 4
    // gives 5, and the next search starts there, which makes the order of release and request part
    // of the test.
    const auto released = [&](std::size_t from, const char* what) {
        const auto seen = trading_test::QuoteRequestsOf(Peers);
        for (std::size_t i = from; i < seen.size(); ++i)
            if (seen[i] == what)
                return i + 1;
        return std::size_t(0);
    };
    std::size_t dropped = 0;
    // The wait's condition also stores where the release was found, for use as the start of the
    // second search.
    ASSERT_TRUE(H.PumpUntil([&] { return (dropped = released(before, "IBM@2 0 0")) != 0; }, 5000))
        << "the level 2 quotes released";
    EXPECT_TRUE(H.PumpUntil([&] { return released(dropped, "IBM@2 1 1") != 0; }, 5000)) << "and asked for again";
    EXPECT_EQ(frame->View->QuoteRow->Symbol, CString(_T("IBM")));
}

TEST_F(LevelTwoWindow, AnActivatedWindowGivesItsSymbolToTheLinkTarget)
{
    CLevelTwoFrame* target = Open();
    ASSERT_NE(target, nullptr) << H.LogText();
    CLevelTwoFrame* other = OpenFromMenu();
    ASSERT_NE(other, nullptr);
    // The role of link target is held twice, as a flag of the window and as the program's pointer,
    // and the test sets both.
    target->LinkTarget = true;
    H.Global->LinkTarget = target;
    other->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, _T("MSFT"));
    // With an empty symbol the window takes the one in its box, here the MSFT set just before.
    other->View->ChangeSymbol(CString(), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return other->BaseSymbol == _T("MSFT"); })) << H.LogText();
    const auto box = [&] {
        CString text;
        target->LevelOneBar.GetDlgItemText(IDC_L2_SYMBOL, text);
        return std::string(CStringA(text).GetString());
    };
    // A precondition of the checks below: the windows are activated with the login complete.
    ASSERT_TRUE(H.Global->LoginComplete);
    // XYZ is a marker: whatever writes a linked symbol into the target's box replaces it, and if
    // nothing does, it stays.
    target->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, _T("XYZ"));
    other->SendMessage(WM_ACTIVATE, WA_INACTIVE);
    EXPECT_EQ(box(), "XYZ") << "only an activation";
    other->SendMessage(WM_ACTIVATE, WA_ACTIVE);
    EXPECT_EQ(box(), "MSFT");
    // The target itself, activated, links nothing to itself.
    target->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, _T("IBM"));
    // The target now has IBM loaded while its box is set to XYZ again. Had its activation linked
    // it to itself, the box would turn to IBM.
    target->View->ChangeSymbol(CString(), false, false);
    ASSERT_TRUE(H.PumpUntil([&] { return target->BaseSymbol == _T("IBM"); })) << H.LogText();
    target->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, _T("XYZ"));
    target->SendMessage(WM_ACTIVATE, WA_CLICKACTIVE);
    EXPECT_EQ(box(), "XYZ");
    // The program's pointer is cleared before TearDown destroys the window it refers to.
    H.Global->LinkTarget = nullptr;
}

TEST_F(LevelTwoWindow, APickedSymbolReachesAFocusWindowOnly)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoFrame* source = OpenFromMenu();
    ASSERT_NE(source, nullptr);
    const auto box = [&] {
        CString text;
        frame->LevelOneBar.GetDlgItemText(IDC_L2_SYMBOL, text);
        return std::string(CStringA(text).GetString());
    };
    // First the refused case: neither the box nor the recorded source may change, so SymbolSource
    // stays 0.
    frame->FocusWindow = false;
    frame->OnSymbolPicked(nullptr, source, _T("MSFT"));
    EXPECT_EQ(box(), "");
    EXPECT_EQ(frame->SymbolSource, 0);
    frame->FocusWindow = true;
    // Off for this part, so that the check of QuickOeMode below shows that a picked symbol alone
    // does not switch quick order entry on.
    H.Global->Settings.QuickOEAutoEnable = false;
    frame->OnSymbolPicked(nullptr, source, _T("MSFT"));
    EXPECT_EQ(box(), "MSFT");
    // The source is kept as a frame id and not as a pointer to the window.
    EXPECT_EQ(frame->SymbolSource, CGlobal::FrameIdOf(source));
    EXPECT_TRUE(H.PumpUntil([&] { return frame->BaseSymbol == _T("MSFT"); })) << H.LogText();
    EXPECT_FALSE(frame->View->QuickOeMode);
    // With AutoEnable an empty symbol switches quick order entry on, and
    // then leaves it on.
    H.Global->Settings.QuickOEAutoEnable = true;
    frame->OnSymbolPicked(nullptr, source, CString());
    EXPECT_TRUE(frame->View->QuickOeMode);
    // Repeated on purpose: a handler that toggled the mode would switch it off here.
    frame->OnSymbolPicked(nullptr, source, CString());
    EXPECT_TRUE(frame->View->QuickOeMode);
    H.Global->Settings.QuickOEAutoEnable = false;
}

TEST_F(LevelTwoWindow, TheCaptionTakesSymbolAccountAndDescription)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CQuoteInfo quote;
    quote.Sym = "IBM";
    quote.Text1 = "A&B";
    // Turns "A&B" into the "A&&B" that the cases below expect, since this quote does not pass
    // through the cache.
    quote.BuildDescription(); // as the cache keeps the name: "&" doubled
    frame->BaseSymbol = _T("IBM");
    struct Case {
        bool withQuote, acctInTitle, symOnLeft;
        const wchar_t* want;
    };
    // AcctInTitle adds the account after a dash inside the brackets, and SymOnLeft puts the
    // brackets before the description. Without a quote the symbol is missing as well, although
    // BaseSymbol is IBM, and the separating space remains.
    const Case cases[] = {
        {true, true, true, L"[IBM-ACC] A&&B"},
        {true, false, false, L"A&&B [IBM]"},
        {false, true, true, L"[-ACC] "},
        {false, false, false, L" []"},
    };
    for (const Case& c : cases) {
        // The row borrows a pointer to the local quote for the length of the loop.
        frame->View->QuoteRow->Quote = c.withQuote ? &quote : nullptr;
        H.Global->Settings.AcctInTitle = c.acctInTitle;
        H.Global->Settings.SymOnLeft = c.symOnLeft;
        frame->UpdateTitle(_T("ACC"));
        EXPECT_EQ(frame->GetActiveDocument()->GetTitle(), CString(c.want));
    }
    // The local quote ends with this test but the window lives until TearDown, so the borrowed
    // pointer is taken back.
    frame->View->QuoteRow->Quote = nullptr;
    // The delayed-data prefix and the label go in front.
    EXPECT_EQ(CBaseFrame::ComposeTitle(_T(" []"), _T("L1"), true, false), CString(_T("Market Data Delayed - L1 -  []")));
}

TEST_F(LevelTwoWindow, ALayoutSavesTheWindowAsItsNumberAndReopensItInPlace)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->MoveWindow(30, 40, 400, 300);
    // Saving under number 1 also moves the window from the template section to "LevelTwo-1", where
    // the keys below are read.
    frame->SaveSettings(1);
    EXPECT_EQ(frame->SectionName, CString(_T("LevelTwo-1")));
    EXPECT_EQ(Key(_T("LevelTwo-1"), _T("WindowPosSaved")), "1");
    EXPECT_EQ(Key(_T("LevelTwo-1"), _T("Theme")), "4");
    EXPECT_EQ(Key(_T("LevelTwo-1"), _T("DialogBars")), "1,1,1,0,0,0,0,0,0,0");
    const std::string pos = Key(_T("LevelTwo-1"), _T("WindowPos"));
    // Searching backwards from position 0 tests for a prefix. The left and top edges must be
    // exact; the other two numbers are left open.
    EXPECT_EQ(pos.rfind("30 40 ", 0), 0u) << pos;

    // SC_MINIMIZE on a maximised window saves nothing.
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    // The stored place is replaced by a value that the window could not have written, so a save
    // caused by the minimise command would be noticed.
    Write(_T("LevelTwo-1"), _T("WindowPos"), _T("1 2 3 4"));
    frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_EQ(Key(_T("LevelTwo-1"), _T("WindowPos")), "1 2 3 4");
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->ShowWindow(SW_SHOWNORMAL);
    // The window is put back at its known place and saved again, because the key still holds the
    // marker and the reopened window reads its place from it.
    frame->MoveWindow(30, 40, 400, 300);
    frame->SaveSettings(1);
    EXPECT_EQ(Key(_T("LevelTwo-1"), _T("WindowPos")).rfind("30 40 ", 0), 0u);
    frame->CloseFrame();
    // The closing is finished before a new window is opened, since OpenFromMenu counts the frames
    // before and after its command.
    qel::gui::PumpPending();

    // Reopened from the layout's section.
    int* counter = H.Global->KindCounter(CLevelTwoFrame::Kind);
    // The counter decides which section the next window reads. Set to 1, it makes that window take
    // "LevelTwo-1" instead of the template.
    ASSERT_NE(counter, nullptr);
    *counter = 1;
    CLevelTwoFrame* again = OpenFromMenu();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->SectionName, CString(_T("LevelTwo-1")));
    CRect rect;
    again->GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.top, 40);
}

// A company name with "&" from the quote server reaches the caption with its
// "&" doubled once, so that it shows as one "&".
class LevelTwoAmpersandName : public LevelTwoWindow {
protected:
    // Options runs while the base class is being constructed, so the market file is written before
    // the peers are given its path.
    LevelTwoAmpersandName() : LevelTwoWindow(Options()) {}
    // The fixture is destroyed after TearDown, so the file stays in place for the whole test.
    ~LevelTwoAmpersandName() override { std::remove(MarketPath().c_str()); }
    // Static because it is needed before the object exists. The process id keeps test processes
    // that run at the same time from sharing a file.
    static std::string MarketPath() { return "/tmp/qel-l2-ampersand-market-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // its path is handed on. The line for TAB is added to the default market, whose own
        // symbols remain.
        std::ofstream(MarketPath()) << QelPeersMarketText << "\nequity TAB exch=N price=108.90 name=\"Tape & Abrasives\"\n";
        CPeerOptions options;
        options.MarketFile = MarketPath();
        return options;
    }
};

TEST_F(LevelTwoAmpersandName, ACompanyNameWithAnAmpersandShowsOneInTheCaption)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.ChangeSymbol(L"TAB", false, false);
    // The description comes with the quote, so the caption can be judged once the first reply has
    // been handled.
    ASSERT_TRUE(H.PumpUntil([&] { return !view.FirstQuotePending && view.QuoteRow->Quote != nullptr; })) << H.LogText();
    // The first search wants the doubled form. The second catches a name doubled twice, which
    // would read "&&&&" and would still satisfy the first.
    const auto expectOneDoubled = [&] {
        CString caption;
        frame->GetWindowText(caption);
        EXPECT_NE(caption.Find(L"Tape && Abrasives"), -1) << CStringA(caption).GetString();
        EXPECT_EQ(caption.Find(L"&&&"), -1) << CStringA(caption).GetString();
    };
    expectOneDoubled();
    // Turning the order round and building the title again covers the other layout. It also shows
    // that a rebuild does not double the name once more.
    H.Global->Settings.SymOnLeft = !H.Global->Settings.SymOnLeft;
    frame->UpdateTitle(CString());
    expectOneDoubled();
}

} // namespace

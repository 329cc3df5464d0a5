// The window's section: the clamped months and strikes, the defaults
// section written only from the first window of a layout, and the keys a
// save leaves out.
#include "OptionChainFixture.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Document.h"

namespace {

using namespace optionchain_test;

// Opens option chain windows, saves or closes them, and compares the ini file named by
// LastStateIni with what the next window shows. Section OptionsChain-N receives what
// SaveSettings(N) writes, while OptionsChain-0 holds the defaults a new window starts from. The
// tests seed keys straight into the ini, so a seed must be in place before the open, save or load
// that is meant to meet it. The clamp test alone needs no window.
TEST(OptionChainSettings, ClampsMonthsAndStrikes)
{
    struct Case { const char* what; int expanded, strikes, wantExpanded, wantStrikes; };
    // -1 means "all". The last two cases differ only in their months: -1 strikes survives with one
    // month but becomes 10 with all months, so the limit on strikes depends on Expanded as well.
    const Case cases[] = {
        {"months above 2", 5, 5, 2, 5},
        {"strikes above 10", 1, 25, 1, 10},
        {"all months and all strikes", -1, -1, -1, 10},
        {"all strikes of one month", 1, -1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COcSettings s;
        s.Expanded = c.expanded;
        s.Strikes = c.strikes;
        s.Clamp();
        EXPECT_EQ(s.Expanded, c.wantExpanded);
        EXPECT_EQ(s.Strikes, c.wantStrikes);
    }
}

TEST_F(OptionChainWindow, WritesTheDefaultsOnlyFromTheFirstWindowOfALayout)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    const CString& ini = H.Global->LastStateIni;
    // Seeded so that the save has something to remove: afterwards the read gives its fallback
    // "none" instead of 1,2,3.
    WritePrivateProfileString(_T("OptionsChain-2"), _T("ChainCols"), _T("1,2,3"), ini);
    // A null value deletes the key, so a later 0 is the read's own fallback and proves that
    // nothing was written.
    WritePrivateProfileString(_T("OptionsChain-0"), _T("Strikes"), nullptr, ini);
    frame->LinkGroup = 3;
    view->Settings.Strikes = 7;
    view->Settings.SkinTextColor = RGB(0, 0, 0);
    EXPECT_EQ(view->LongColor(), RGB(0, 0, 255)) << "black text gives the blue long colour";

    // Number 2 is saved before number 1. In the other order the defaults would already hold 7
    // strikes and the check on the second window would fail.
    frame->SaveSettings(2);
    EXPECT_EQ(GetPrivateProfileInt(_T("OptionsChain-2"), _T("Strikes"), 0, ini), 7u);
    EXPECT_EQ(GetPrivateProfileInt(_T("OptionsChain-2"), _T("LinkGroup"), 0, ini), 3u);
    EXPECT_EQ(GetPrivateProfileString(_T("OptionsChain-2"), _T("ChainCols"), _T("none"), ini), CString(_T("none")));
    EXPECT_EQ(GetPrivateProfileInt(_T("OptionsChain-0"), _T("Strikes"), 0, ini), 0u) << "not from the second window";

    frame->SaveSettings(1);
    EXPECT_EQ(GetPrivateProfileInt(_T("OptionsChain-0"), _T("Strikes"), 0, ini), 7u);
    // The fallback 99 differs from the group 3 set above, so getting 99 back means the key is
    // absent.
    EXPECT_EQ(GetPrivateProfileInt(_T("OptionsChain-0"), _T("LinkGroup"), 99, ini), 99u) << "no link group in the defaults";
    EXPECT_EQ(GetPrivateProfileString(_T("OptionsChain-0"), _T("SkinTextColor"), _T("x"), ini), CString(_T("0 0 0")));

    // Read back: months above 2 load as 2.
    WritePrivateProfileString(_T("OptionsChain-1"), _T("Expanded"), _T("5"), ini);
    // The 5 went straight into the ini, past the settings in memory, so the load itself has to
    // clamp it.
    view->LoadSettings(true);
    EXPECT_EQ(view->Settings.Expanded, 2);
    EXPECT_EQ(frame->LinkGroup, 3);
}

TEST_F(OptionChainWindow, TheCloseBoxWritesTheDefaultsAndALogoutNothing)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    COptionsChainFrame* first = OpenFromMenu();
    ASSERT_NE(first, nullptr);
    first->ChainView()->Settings.Strikes = 8;
    first->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(GetPrivateProfileInt(_T("OptionsChain-0"), _T("Strikes"), 0, ini), 8u);

    COptionsChainFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ChainView()->Settings.Strikes, 8) << "a new window starts like the last one closed";
    // Differs from the stored 8, so a write by CloseFrame would show. Unlike WM_CLOSE above,
    // CloseFrame leaves the defaults alone.
    second->ChainView()->Settings.Strikes = 4;
    second->CloseFrame();
    qel::gui::PumpPending();
    EXPECT_EQ(GetPrivateProfileInt(_T("OptionsChain-0"), _T("Strikes"), 0, ini), 8u);
}

TEST_F(OptionChainWindow, ControlBarsChooseTheCaptionAndTheMenu)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    struct Case { const char* what; LPCTSTR bars; bool caption, menu; };
    // The first number governs the title bar and the second the menu; the seed must precede the
    // open, which reads it.
    const Case cases[] = {
        {"both", _T("1,1,0,0"), true, true},
        {"no title bar", _T("0,1,0,0"), false, true},
        {"no menu bar", _T("1,0,0,0"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WritePrivateProfileString(_T("OptionsChain-0"), _T("ControlBars"), c.bars, ini);
        COptionsChainFrame* frame = OpenFromMenu();
        ASSERT_NE(frame, nullptr);
        // WS_CAPTION is made of two style bits, one of them WS_BORDER, so the whole mask is
        // compared; a plain non-zero test would also accept a border without a title bar.
        EXPECT_EQ((frame->GetStyle() & WS_CAPTION) == WS_CAPTION, c.caption);
        EXPECT_EQ(::GetMenu(frame->m_hWnd) != nullptr, c.menu);
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
}

// The title bar the user hid or showed with the View menu's "Title Bar" is
// what the closed window saves and the next one opens with.
TEST_F(OptionChainWindow, TheTitleBarCommandIsWhatTheNextWindowOpensWith)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    constexpr UINT TitleBarCommand = 32920;
    const CString& ini = H.Global->LastStateIni;
    // The order matters: the first pass hides the title bar and saves that, and the second starts
    // from the hidden state and brings it back.
    for (const bool caption : {false, true}) {
        SCOPED_TRACE(caption ? "shown again" : "hidden");
        COptionsChainFrame* frame = OpenFromMenu();
        ASSERT_NE(frame, nullptr);
        // The command toggles, so the window must open in the opposite state or the pass would
        // prove nothing.
        ASSERT_NE((frame->GetStyle() & WS_CAPTION) == WS_CAPTION, caption);
        frame->SendMessage(WM_COMMAND, TitleBarCommand);
        ASSERT_EQ((frame->GetStyle() & WS_CAPTION) == WS_CAPTION, caption);
        frame->SendMessage(WM_CLOSE);
        qel::gui::PumpPending();
        EXPECT_EQ(GetPrivateProfileString(_T("OptionsChain-0"), _T("ControlBars"), _T(""), ini),
                  CString(caption ? _T("1,1,0,0") : _T("0,1,0,0")));

        COptionsChainFrame* again = OpenFromMenu();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ((again->GetStyle() & WS_CAPTION) == WS_CAPTION, caption);
        // This close saves the same state again, which the next pass opens with.
        again->SendMessage(WM_CLOSE);
        qel::gui::PumpPending();
    }
}

// A save keeps the loaded underlying, not text typed into the symbol box
// and never entered, and writes the control bars as title, menu, 0, 0.
TEST_F(OptionChainWindow, ASaveKeepsTheLoadedUnderlyingAndTheTwoControlBars)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    // All four are 1, so the 1,1,0,0 read at the end shows that the save rewrote the last two.
    WritePrivateProfileString(_T("OptionsChain-1"), _T("ControlBars"), _T("1,1,1,1"), ini);
    *H.Global->KindCounter(COptionsChainFrame::Kind) = 1;
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    // The kind counter set to 1 gives the new window this section, the one seeded above.
    ASSERT_EQ(frame->SectionName, CString(_T("OptionsChain-1")));
    frame->SetSymbol(_T("TSLA"), false, false);
    // Waits for the 13 rows of TSLA's chain, so the underlying is loaded before the box is
    // overwritten.
    ASSERT_TRUE(H.PumpUntil([&] { return frame->ChainView()->ChainRowCount() == 1 + 3 + 9; }));
    CWnd* edit = frame->ChainView()->SymbolBox().GetWindow(GW_CHILD);
    ASSERT_NE(edit, nullptr);
    // Changes only the text of the box's inner edit control; no Enter follows, so TSLA stays
    // loaded.
    edit->SetWindowText(_T("GOOG"));
    frame->SaveAndClose(1);
    qel::gui::PumpPending();
    EXPECT_EQ(GetPrivateProfileString(_T("OptionsChain-1"), _T("Symbol"), _T(""), ini), CString(_T("TSLA")));
    EXPECT_EQ(GetPrivateProfileString(_T("OptionsChain-1"), _T("ControlBars"), _T(""), ini), CString(_T("1,1,0,0")));

    *H.Global->KindCounter(COptionsChainFrame::Kind) = 1;
    // With the counter back at 1, this window reads the section just saved.
    COptionsChainFrame* again = OpenFromMenu();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return again->ChainView()->ChainRowCount() == 1 + 3 + 9; }))
        << again->ChainView()->ChainRowCount();
    EXPECT_EQ(again->ChainView()->GetSymbolText(), CString(_T("TSLA")));
}

TEST_F(OptionChainWindow, TheTitlePutsTheSymbolFirstWithSymOnLeft)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    qel::quote::CompanyName(*m_underlying) = "Syn & Sons";
    // Must follow the name change, because the title shows the built text with its doubled "&".
    m_underlying->BuildDescription(); // as the cache keeps the name: "&" doubled
    const auto title = [&] { return std::string(CStringA(m_frame->GetActiveDocument()->GetTitle()).GetString()); };
    // The flag is in the shared settings, so its old value is put back at the end; the EXPECT
    // checks between let that run even when one fails.
    const bool before = H.Global->Settings.SymOnLeft;
    H.Global->Settings.SymOnLeft = true;
    m_frame->UpdateTitle();
    // Both forms begin with SYN; the flag decides whether the symbol or the name is in brackets.
    EXPECT_EQ(title(), "[SYN] Syn && Sons");
    H.Global->Settings.SymOnLeft = false;
    m_frame->UpdateTitle();
    EXPECT_EQ(title(), "SYN [Syn && Sons]");
    H.Global->Settings.SymOnLeft = before;
}

} // namespace

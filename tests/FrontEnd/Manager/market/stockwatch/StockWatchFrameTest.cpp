// The stock watch frame's place and bars: the template gives the first
// window its place and size and a further one only its size, a minimise
// keeps the normal rectangle; ControlBars (or, without it, the old keys)
// decide the title, menu, status bar and column header, and a save writes
// them back as ControlBars alone; only window 1 of a layout and the close
// box write the template.
#include "StockWatchFixture.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Gui/WinUser.h"

namespace {

using namespace stockwatch_test;

class StockWatchFrameTest : public StockWatchWindow {};

TEST_F(StockWatchFrameTest, TheTemplateGivesTheFirstWindowItsPlaceAndAFurtherOneItsSize)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    SetKey(_T("StockWatch-0"), _T("WindowPos"), _T("100 120 500 420"));
    CStockWatchFrame* first = OpenFromMenu();
    ASSERT_NE(first, nullptr) << H.LogText();
    CStockWatchFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr) << H.LogText();
    CRect place;
    first->GetWindowRect(&place);
    EXPECT_EQ(place, CRect(100, 120, 500, 420)) << "the first window takes place and size";
    second->GetWindowRect(&place);
    EXPECT_EQ(place.Size(), CSize(400, 300)) << "a further window takes the size";
    EXPECT_NE(place.TopLeft(), CPoint(100, 120)) << "but not the place";

    // A minimise saves the normal rectangle first, into the window's own
    // section and the template.
    first->MoveWindow(60, 70, 360, 270);
    first->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_EQ(GetKey(first->SectionName, _T("WindowPos")), CString(_T("60 70 420 340")));
    EXPECT_EQ(GetKey(_T("StockWatch-0"), _T("WindowPos")), CString(_T("60 70 420 340")));
}

TEST_F(StockWatchFrameTest, ControlBarsOrTheOldKeysSetTheBarsAndASaveKeepsOnlyControlBars)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    struct Case {
        const wchar_t* controlBars; // null: no key
        const wchar_t* showMenu;    // the old keys, null: none
        const wchar_t* showStatus;
        const wchar_t* showHeader;
        bool title, menu, status, header;
        const wchar_t* saved;
    };
    const Case cases[] = {
        {L"1,0,0,1,0", L"1", L"0", L"1", true, false, true, false, L"1,0,0,1,0"},
        {L"0,1,1,0,1", nullptr, nullptr, nullptr, false, true, false, true, L"0,1,0,0,1"},
        // Missing values count 0, the header 1.
        {L"1,1", nullptr, nullptr, nullptr, true, true, false, true, L"1,1,0,0,1"},
        // Without ControlBars, or with an empty one, the old keys.
        {nullptr, L"0", L"1", L"0", true, false, true, false, L"1,0,0,1,0"},
        {L"", L"1", L"1", L"0", true, true, true, false, L"1,1,0,1,0"},
        {nullptr, nullptr, nullptr, nullptr, true, true, false, true, L"1,1,0,0,1"},
    };
    for (const Case& c : cases) {
        const std::string label = CStringA(c.controlBars != nullptr ? c.controlBars : L"(none)").GetString();
        WritePrivateProfileString(_T("StockWatch-0"), nullptr, nullptr, H.Global->LastStateIni);
        if (c.controlBars != nullptr)
            SetKey(_T("StockWatch-0"), _T("ControlBars"), c.controlBars);
        if (c.showMenu != nullptr)
            SetKey(_T("StockWatch-0"), _T("ShowMenu"), c.showMenu);
        if (c.showStatus != nullptr)
            SetKey(_T("StockWatch-0"), _T("ShowStatus"), c.showStatus);
        if (c.showHeader != nullptr)
            SetKey(_T("StockWatch-0"), _T("ShowHeader"), c.showHeader);
        CStockWatchFrame* frame = OpenFromMenu();
        ASSERT_NE(frame, nullptr) << label;
        EXPECT_EQ((frame->GetStyle() & WS_CAPTION) != 0, c.title) << label;
        EXPECT_EQ(frame->GetMenu() != nullptr, c.menu) << label;
        EXPECT_EQ(frame->StatusBar.IsWindowVisible() != FALSE, c.status) << label;
        EXPECT_EQ((frame->View->GetListCtrl().GetStyle() & LVS_NOCOLUMNHEADER) == 0, c.header) << label;
        SetKey(_T("StockWatch-1"), _T("ShowMenu"), _T("1"));
        frame->SaveSettings(1);
        EXPECT_EQ(GetKey(_T("StockWatch-1"), _T("ControlBars")), CString(c.saved)) << label;
        EXPECT_TRUE(GetKey(_T("StockWatch-1"), _T("ShowMenu")).IsEmpty()) << label;
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
}

TEST_F(StockWatchFrameTest, OnlyWindowOneOfALayoutAndTheCloseBoxWriteTheTemplate)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CStockWatchFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const auto clear = [&](LPCTSTR section) {
        WritePrivateProfileString(section, nullptr, nullptr, H.Global->LastStateIni);
    };
    clear(_T("StockWatch-0"));
    frame->SaveSettings(2);
    EXPECT_FALSE(GetKey(_T("StockWatch-2"), _T("ControlBars")).IsEmpty());
    EXPECT_TRUE(GetKey(_T("StockWatch-0"), _T("ControlBars")).IsEmpty()) << "window 2 leaves the template";
    EXPECT_EQ(GetKey(_T("StockWatch-0"), _T("WindowPos")), GetKey(_T("StockWatch-2"), _T("WindowPos")))
        << "but its place goes to both";
    frame->SaveSettings(1);
    EXPECT_FALSE(GetKey(_T("StockWatch-1"), _T("ControlBars")).IsEmpty());
    EXPECT_FALSE(GetKey(_T("StockWatch-0"), _T("ControlBars")).IsEmpty()) << "window 1 writes the template too";
    // The close box: the template, not the window's own section.
    clear(_T("StockWatch-0"));
    clear(_T("StockWatch-1"));
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_FALSE(GetKey(_T("StockWatch-0"), _T("ControlBars")).IsEmpty());
    EXPECT_TRUE(GetKey(_T("StockWatch-1"), _T("ControlBars")).IsEmpty());
}

// The window carries an icon in its caption and task bar entry; the alert
// legend's caption has its small icon.
TEST_F(StockWatchFrameTest, TheWindowAndTheAlertLegendShowTheirIcons)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    EXPECT_NE(frame->SendMessage(WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(frame->SendMessage(WM_GETICON, ICON_SMALL, 0), 0);
    frame->SendMessage(WM_COMMAND, stockwatch::AlertLegendCommand);
    qel::gui::PumpPending();
    ASSERT_NE(frame->Legend(), nullptr);
    EXPECT_NE(frame->Legend()->SendMessage(WM_GETICON, ICON_SMALL, 0), 0);
    frame->Legend()->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(frame->Legend(), nullptr);
}

// The alert legend's headings come from the string table, so a language
// module names them.
TEST_F(StockWatchFrameTest, TheAlertLegendsHeadingsSpeakTheLanguageModule)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    const HINSTANCE english = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error)) << error;
    frame->SendMessage(WM_COMMAND, stockwatch::AlertLegendCommand);
    qel::gui::PumpPending();
    ASSERT_NE(frame->Legend(), nullptr);
    auto* list = static_cast<CListCtrl*>(frame->Legend()->GetDlgItem(stockwatch::LegendList));
    ASSERT_NE(list, nullptr);
    const auto heading = [&](int column) {
        wchar_t text[64] = {};
        LVCOLUMN col{};
        col.mask = LVCF_TEXT;
        col.pszText = text;
        col.cchTextMax = 64;
        list->GetColumn(column, &col);
        return std::wstring(text);
    };
    EXPECT_EQ(heading(0), L"Icone");
    EXPECT_EQ(heading(1), L"Descricao");
    frame->Legend()->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    AfxSetResourceHandle(english);
}

} // namespace

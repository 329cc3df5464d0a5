// The list order entry frame's placement and bars from the template
// section: the default size at the opener's place, "ControlBars" without
// caption and menu, the menu bar command that brings the menu back.
#include "LoeFixture.h"

#include "Platform/Core/Profile.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

using namespace listoe_test;

std::vector<std::string> MenuTexts(CMenu* menu)
{
    std::vector<std::string> texts;
    for (int i = 0; menu != nullptr && i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
        CString text;
        menu->GetMenuString(i, text, MF_BYPOSITION);
        texts.push_back(std::string(CStringA(text).GetString()));
    }
    return texts;
}

TEST_F(LoeWindow, TheTemplateSectionGivesTheDefaultSizeAtTheOpenersPlaceAndItsBars)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    WritePrivateProfileString(_T("Loe-0"), _T("WindowPos"), nullptr, ini);
    WritePrivateProfileString(_T("Loe-0"), _T("ControlBars"), nullptr, ini);

    // No "WindowPos": 282 wide where the opener was told (the height then
    // fits the rows); caption and menu.
    CLoeFrame* frame = OpenByCode69("BUY,130,90,AAPL");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->SectionName, CString(_T("Loe-0")));
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(130, 90));
    EXPECT_EQ(rect.Width(), 282);
    EXPECT_NE(frame->GetStyle() & WS_CAPTION, 0u);
    EXPECT_EQ(MenuTexts(frame->GetMenu()), (std::vector<std::string>{"&Actions", "&View"}));
    frame->DestroyWindow();
    qel::gui::PumpPending();

    // "ControlBars" 0,0,0,1,1: neither caption nor menu; "&Menu Bar" loads
    // the menu and takes it away again.
    WritePrivateProfileString(_T("Loe-0"), _T("ControlBars"), _T("0,0,0,1,1"), ini);
    frame = OpenByCode69("BUY,130,90,AAPL");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetStyle() & WS_CAPTION, 0u);
    EXPECT_EQ(frame->GetMenu(), nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), _T("LoeFrame-bare.png")));
    frame->SendMessage(WM_COMMAND, 32804);
    EXPECT_EQ(MenuTexts(frame->GetMenu()), (std::vector<std::string>{"&Actions", "&View"}));
    EXPECT_EQ(MenuTexts(frame->GetMenu()->GetSubMenu(1)),
              (std::vector<std::string>{"T&itle Bar", "&Menu Bar", "", "Settings..."}));
    frame->SendMessage(WM_COMMAND, 32804);
    EXPECT_EQ(frame->GetMenu(), nullptr);
    WritePrivateProfileString(_T("Loe-0"), _T("ControlBars"), nullptr, ini);
}

} // namespace

namespace {

using namespace listoe_test;

// The side list offers "BUY CVR" by the station's buy-to-cover right and
// "BUY-" and "SELL+" by its plus-and-minus right, each on its own.
TEST_F(LoeWindow, TheSideListOffersEachExtendedSideByItsOwnStationRight)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CStationCfg& station = H.Global->StationCfg;
    const unsigned features = station.Features, features5 = station.Features5;
    struct Case {
        const char* what;
        bool cover, plusMinus;
        std::vector<std::string> sides;
    };
    const Case cases[] = {
        {"buy to cover only", true, false, {"BUY", "SELL", "SSHRT", "SSHRT EX", "BUY CVR"}},
        {"plus and minus only", false, true, {"BUY", "SELL", "SSHRT", "BUY-", "SELL+", "SSHRT EX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        station.Features = c.cover ? (features | 0x80000u) : (features & ~0x80000u);
        station.Features5 = c.plusMinus ? (features5 | 0x100000u) : (features5 & ~0x100000u);
        CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL");
        ASSERT_NE(frame, nullptr);
        CComboBox& side = frame->View()->m_cbSide;
        std::vector<std::string> sides;
        for (int i = 0; i < side.GetCount(); ++i) {
            CString text;
            side.GetLBText(i, text);
            sides.push_back(Narrow(text));
        }
        EXPECT_EQ(sides, c.sides);
        frame->DestroyWindow();
        qel::gui::PumpPending();
    }
    station.Features = features;
    station.Features5 = features5;
}

} // namespace

namespace {

using namespace listoe_test;

// The rows are painted white and light grey in turn; a fixed price's cell
// light yellow.
TEST_F(LoeWindow, RowsArePaintedInTurnAndAFixedPriceLightYellow)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenByCode69("BUY,100,100,AAPL,MSFT,IBM");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    frame->ShowWindow(SW_SHOWNORMAL);
    view.m_cbPrice.m_combo.SetWindowText(_T("12.5"));
    view.OnPriceChange();
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), _T("LoeFrame-rows.png")));
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.m_Grid.GetSafeHwnd(), TRUE);
    const auto paint = [&](int row, int col, bool left) {
        CRect cell;
        view.m_Grid.GetCellRect(row, col, &cell);
        return image.GetPixel(left ? cell.left + 3 : cell.right - 3, cell.CenterPoint().y);
    };
    const int sym = view.GetColumnIndex(0), price = view.GetColumnIndex(2);
    const COLORREF rows[] = {0xFFFFFF, 0xF0F0F0, 0xFFFFFF};
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(paint(row, sym, false), rows[row - 1]);
        EXPECT_EQ(paint(row, price, true), static_cast<COLORREF>(0x80FFFF));
    }
}

} // namespace

namespace {

using namespace listoe_test;

// "Open a new List Order Entry window" from the main menu: the grid the form
// makes at run time has the sunken client edge of a grid control.
TEST_F(LoeWindow, TheMenusNewWindowHasItsGridInASunkenEdge)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    const int before = static_cast<int>(H.Global->Frames.GetCount());
    H.Frame->SendMessage(WM_COMMAND, 33103);
    ASSERT_EQ(static_cast<int>(H.Global->Frames.GetCount()), before + 1);
    auto* frame = dynamic_cast<CLoeFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->View(), nullptr);
    CGridCtrl& grid = frame->View()->m_Grid;
    EXPECT_NE(grid.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    CRect window, client;
    grid.GetWindowRect(&window);
    grid.GetClientRect(&client);
    EXPECT_EQ(window.Height() - client.Height(), 4) << "the frame is laid out again";
}

} // namespace

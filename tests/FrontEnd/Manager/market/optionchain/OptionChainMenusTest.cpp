// The chain window's heading-row menu, its system commands' states, its
// icon and moving it with the right button.
#include "OptionChainFixture.h"

#include "FrontEnd/Manager/framework/grid/GridTypes.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/trading/WindowTestSupport.h"
#include "Platform/Gui/WindowTesting.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Convert.h"

#include <algorithm>

namespace {

using namespace optionchain_test;

// The texts of the menu that `click` opens.
template <typename Click> std::vector<std::string> MenuOf(const Click& click)
{
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    click();
    qel::gui::ClearPopupMenuAnswers();
    std::vector<std::string> texts;
    for (const auto& menu : qel::gui::TakePopupMenuRecords())
        for (const auto& item : menu.items)
            texts.push_back(std::string(CStringA(item.text).GetString()));
    return texts;
}

// The texts of the menu a right click on the chain grid's cell opens.
std::vector<std::string> RightClickMenu(COptionsChainView& view, int row, int column)
{
    GV_CELLNOTIFY notify{};
    notify.hdr.hwndFrom = view.ChainGrid().GetSafeHwnd();
    notify.hdr.idFrom = IDC_OC_CHAIN_GRID;
    notify.hdr.code = NM_RCLICK;
    notify.row = row;
    notify.column = column;
    return MenuOf([&] { view.SendMessage(WM_NOTIFY, IDC_OC_CHAIN_GRID, reinterpret_cast<LPARAM>(&notify)); });
}

// A right click with the mouse on the chain grid's cell: button down (the
// grid forwards it and the moves to the view), the cursor moved by `drag`,
// button up. The texts of the menu that opened.
std::vector<std::string> MouseRightClick(COptionsChainView& view, int row, int column, CPoint drag = CPoint(0, 0))
{
    CGridCtrl& grid = view.ChainGrid();
    const CPoint at = PointAtCell(grid, row, column);
    CPoint screen = at;
    grid.ClientToScreen(&screen);
    grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    qel::gui::PumpPending();
    if (drag != CPoint(0, 0)) {
        // The window follows, so the cursor stays over the cell.
        SetCursorPos(screen.x + drag.x, screen.y + drag.y);
        grid.SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        qel::gui::PumpPending();
    }
    return MenuOf([&] { grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y)); });
}

TEST_F(OptionChainWindow, TheHeadingRowOpensTheWindowMenuAndAStrikeRowTheChainMenu)
{
    COptionsChainView* view = OpenWithUnderlying(100);
    ASSERT_NE(view, nullptr) << H.LogText();
    ShowAt(*m_frame, 100, 100, 500, 400);
    auto chain = Chain({{Name(DayText(7), 'C', "100"), DayText(7), 100, 'C'}});
    m_frame->OnReplyMsg(chain.get());
    const std::vector<std::string> description = MouseRightClick(*view, 0, COptionsChainView::DescColumn);
    ASSERT_GE(description.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(description.begin(), description.begin() + 8),
              (std::vector<std::string>{"Expand All", "Collapse All", "", "Actions", "View", "System", "Exit",
                                        "Exit All"}));
    EXPECT_FALSE(view->IsMovingWindow());
    const std::vector<std::string> other = MouseRightClick(*view, 0, 1);
    ASSERT_FALSE(other.empty());
    EXPECT_EQ(other.front(), "Actions") << "Expand and Collapse All only on the description";
    EXPECT_TRUE(RightClickMenu(*view, 0, 1).empty()) << "a heading click that no button press started";
    ASSERT_GE(view->ChainRowCount(), 2);
    const std::vector<std::string> strike = RightClickMenu(*view, 1, 1);
    ASSERT_FALSE(strike.empty());
    EXPECT_EQ(strike.front(), "Show All Strikes for this Month");
    EXPECT_TRUE(RightClickMenu(*view, -1, -1).empty()) << "outside any cell";
}

// The heading row's window menu holds the order windows' Actions and View
// pop-ups: "Focus Window" among the actions, this view's settings sheet.
TEST_F(OptionChainWindow, TheHeadingRowsWindowMenuOffersFocusWindowAndTheViewsSettings)
{
    COptionsChainView* view = OpenWithUnderlying(100);
    ASSERT_NE(view, nullptr) << H.LogText();
    ShowAt(*m_frame, 100, 100, 500, 400);
    auto chain = Chain({{Name(DayText(7), 'C', "100"), DayText(7), 100, 'C'}});
    m_frame->OnReplyMsg(chain.get());
    CGridCtrl& grid = view->ChainGrid();
    const CPoint at = PointAtCell(grid, 0, 1);
    grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    qel::gui::PumpPending();
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    grid.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    qel::gui::ClearPopupMenuAnswers();
    const std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<UINT> nested;
    for (const auto& item : menus[0].nested)
        nested.push_back(item.id);
    const auto holds = [&](UINT id) { return std::find(nested.begin(), nested.end(), id) != nested.end(); };
    EXPECT_TRUE(holds(32931)) << "Focus Window";
    EXPECT_FALSE(holds(33482)) << "no Link Color... in the window menu";
    EXPECT_TRUE(holds(ID_OC_SETTINGS));
    EXPECT_TRUE(holds(32815)) << "Minimize All";
}

// The level 1 grid sits beside the Update Greeks button, at least as high as
// it and high enough for its two rows; the chain starts 2 pixels below them.
TEST_F(OptionChainWindow, TheLevelOneGridSitsBesideTheUpdateGreeksButton)
{
    COptionsChainView* view = OpenWithUnderlying(100);
    ASSERT_NE(view, nullptr) << H.LogText();
    ShowAt(*m_frame, 100, 100, 700, 400);
    qel::gui::PumpPending();
    const auto placeOf = [&](CWnd& wnd) {
        CRect rect;
        wnd.GetWindowRect(&rect);
        view->ScreenToClient(&rect);
        return rect;
    };
    CWnd* button = view->GetDlgItem(IDC_OC_GREEKS);
    ASSERT_NE(button, nullptr);
    const CRect greeks = placeOf(*button);
    const CRect l1 = placeOf(view->L1Grid());
    const CRect chain = placeOf(view->ChainGrid());
    CRect client;
    view->GetClientRect(&client);
    EXPECT_GT(l1.left, greeks.right - 1) << "beside the button, not under it";
    EXPECT_EQ(l1.top, greeks.top);
    EXPECT_GE(l1.bottom, greeks.bottom) << "at least the button's height";
    EXPECT_GE(l1.Height(), view->L1Grid().GetRowHeight(0) + view->L1Grid().GetRowHeight(1))
        << "its heading and the underlying's row both show";
    EXPECT_EQ(l1.right, client.right - 2);
    EXPECT_EQ(chain.left, 0);
    EXPECT_EQ(chain.top, std::max(greeks.bottom, l1.bottom) + 2) << "under the button row";
    EXPECT_EQ(chain.right, client.right - 2);
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(m_frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "option-chain-top.png").c_str())));
}

TEST_F(OptionChainWindow, SystemCommandsFollowTheWindowsStateAndItsIconIs808)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetKindIconId(), 808);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    struct Case { UINT id; int normal, maximised; };
    const Case cases[] = {{SC_RESTORE, 0, 1}, {SC_MOVE, 1, 0}, {SC_SIZE, 1, 0}, {SC_MINIMIZE, 1, 1}, {SC_MAXIMIZE, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(trading_test::UpdateOf(*frame, c.id).enabled, c.normal) << c.id;
    // Maximising from the normal state saves the placement first.
    const CString& ini = H.Global->LastStateIni;
    WritePrivateProfileString(frame->SectionName, _T("WindowPos"), nullptr, ini);
    frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    qel::gui::PumpPending();
    EXPECT_FALSE(GetPrivateProfileString(frame->SectionName, _T("WindowPos"), _T(""), ini).IsEmpty());
    ASSERT_TRUE(frame->IsZoomed());
    for (const Case& c : cases)
        EXPECT_EQ(trading_test::UpdateOf(*frame, c.id).enabled, c.maximised) << c.id;
    // Saving a maximised window keeps the place it had: no placement is
    // written; once restored, saving writes it.
    WritePrivateProfileString(_T("OptionsChain-7"), nullptr, nullptr, ini);
    frame->SaveSettings(7);
    EXPECT_TRUE(GetPrivateProfileString(_T("OptionsChain-7"), _T("WindowPos"), _T(""), ini).IsEmpty());
    EXPECT_FALSE(GetPrivateProfileString(_T("OptionsChain-7"), _T("CallCols"), _T(""), ini).IsEmpty());
    frame->ShowWindow(SW_RESTORE);
    qel::gui::PumpPending();
    frame->SaveSettings(7);
    EXPECT_FALSE(GetPrivateProfileString(_T("OptionsChain-7"), _T("WindowPos"), _T(""), ini).IsEmpty());
}

TEST_F(OptionChainWindow, TheRightButtonOnTheBackgroundOrTheHeadingRowMovesTheWindowKeepingItsSize)
{
    COptionsChainFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsChainView* view = frame->ChainView();
    const auto expectMoved = [&](const char* what, const auto& drag) {
        SCOPED_TRACE(what);
        CRect before;
        frame->GetWindowRect(&before);
        drag();
        EXPECT_FALSE(view->IsMovingWindow());
        CRect after;
        frame->GetWindowRect(&after);
        EXPECT_EQ(after.left - before.left, 40);
        EXPECT_EQ(after.top - before.top, 20);
        EXPECT_EQ(after.Size(), before.Size());
    };
    expectMoved("the background", [&] {
        view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
        EXPECT_TRUE(view->IsMovingWindow());
        view->SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(45, 25));
        view->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(45, 25));
        qel::gui::PumpPending();
    });
    // A drag that ends more than 3 pixels away opens no menu.
    expectMoved("the heading row", [&] { EXPECT_TRUE(MouseRightClick(*view, 0, 1, CPoint(40, 20)).empty()); });
    EXPECT_NE(::GetCapture(), view->ChainGrid().GetSafeHwnd()) << "the drag let the mouse go";
}

TEST_F(OptionChainWindow, TheViewsBackgroundIsDarkAroundItsControlsAfterEveryRepaint)
{
    COptionsChainFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COptionsChainView* view = frame->ChainView();
    CRect client;
    view->GetClientRect(&client);
    // Right of the level 1 grid (beside the Update Greeks button), under the
    // symbol label, and between the symbol row and the chain.
    CRect chain;
    view->ChainGrid().GetWindowRect(&chain);
    view->ScreenToClient(&chain);
    const CPoint spots[] = {CPoint(client.right - 1, 8), CPoint(2, 20), CPoint(20, chain.top - 1)};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(view->GetSafeHwnd(), TRUE);
        for (const CPoint& spot : spots)
            EXPECT_EQ(image.GetPixel(spot.x, spot.y), RGB(45, 45, 45)) << spot.x << "," << spot.y;
        view->Invalidate(TRUE);
        view->UpdateWindow();
    }
    // The spread pane's button sits in the bottom-right corner.
    CRect button;
    view->GetDlgItem(IDC_OC_SPREAD_BUTTON)->GetWindowRect(&button);
    view->ScreenToClient(&button);
    EXPECT_EQ(button.right, client.right - 1);
    EXPECT_EQ(button.bottom, client.bottom);
}

} // namespace

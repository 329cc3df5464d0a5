// The skin's dark frame, the menu bar drawn into the non-client area and
// opened by a click or Alt and a letter, and the skin colour table.
#include "GuiTest.h"
#include "TestResourceIds.h"

#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/Skin.h"

#include <string>

namespace {

// Takes every command itself, so that no item is disabled for lack of a handler.
class CMenuFrame : public CFrameWnd {
public:
    CMenuFrame() { m_bAutoMenuEnable = FALSE; }
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

class SkinTest : public GuiTest {
protected:
    void TearDown() override
    {
        qel::gui::RemoveSkin();
        qel::gui::ClearPopupMenuAnswers();
        qel::gui::TakePopupMenuRecords();
        GuiTest::TearDown();
    }

    // A frame with the resource's menu, drawn and ready.
    CMenuFrame* MakeFrame()
    {
        auto* frame = new CMenuFrame;
        if (!frame->LoadFrame(IDR_TRADEFRAME, WS_OVERLAPPEDWINDOW | WS_VISIBLE))
            return nullptr;
        frame->SetWindowText(L"Level II - IBM");
        frame->SetWindowPos(nullptr, 50, 50, 420, 260, SWP_NOZORDER);
        frame->SetActiveWindow();
        Pump();
        return frame;
    }

    static POINT OnScreen(CWnd& wnd, int x, int y)
    {
        RECT r;
        wnd.GetWindowRect(&r);
        return POINT{r.left + x, r.top + y};
    }
};

TEST_F(SkinTest, TheSkinDarkensTheSystemColoursAndComesOffAgain)
{
    const COLORREF classicFace = GetSysColor(COLOR_3DFACE);
    qel::gui::ApplySkin();
    EXPECT_TRUE(qel::gui::IsSkinApplied());
    for (int index : {COLOR_3DFACE, COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_ACTIVECAPTION, COLOR_HIGHLIGHT}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(GetSysColor(index), qel::gui::SkinColor(index));
    }
    // Dark faces and light text, as the skin's table has them.
    EXPECT_LT(GetRValue(GetSysColor(COLOR_3DFACE)), 0x40);
    EXPECT_GT(GetRValue(GetSysColor(COLOR_BTNTEXT)), 0xC0);
    qel::gui::RemoveSkin();
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), classicFace);
}

TEST_F(SkinTest, ASkinnedFrameHasADarkCaptionAndItsMenuBar)
{
    qel::gui::ApplySkin();
    CMenuFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    const int border = GetSystemMetrics(SM_CXFRAME);
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(frame->m_hWnd);
    ASSERT_FALSE(image.IsNull());
    ASSERT_TRUE(image.SavePng(L"/tmp/qel-skin-frame.png"));
    // The outermost ring, the border and the caption in the skin's colours.
    EXPECT_EQ(image.GetPixel(0, 100), RGB(0x18, 0x18, 0x18));
    EXPECT_EQ(image.GetPixel(1, 100), qel::gui::SkinColor(COLOR_ACTIVEBORDER));
    EXPECT_EQ(image.GetPixel(200, border + 1), qel::gui::SkinColor(COLOR_ACTIVECAPTION));
    // The title and the menu bar's items are written in light text on the
    // dark faces (the toolkit smooths the glyphs, so light means light).
    const auto lightPixels = [&](const RECT& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += GetGValue(image.GetPixel(x, y)) > 0xA0;
        return n;
    };
    const RECT title{border + 20, border, border + 120, border + caption};
    EXPECT_GT(lightPixels(title), 20);
    const int menuTop = border + caption;
    const RECT menu{border, menuTop, border + 120, menuTop + GetSystemMetrics(SM_CYMENU)};
    EXPECT_GT(lightPixels(menu), 20);
    EXPECT_GT(image.CountPixels(menu, qel::gui::SkinColor(COLOR_MENUBAR)), 200);
    // The client area of a frame without a view is the dark window colour.
    EXPECT_EQ(image.GetPixel(200, 150), qel::gui::SkinColor(COLOR_WINDOW));

    // The hit tests still answer the frame's parts.
    EXPECT_EQ(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(OnScreen(*frame, 200, border + 5).x, OnScreen(*frame, 200, border + 5).y)),
        HTCAPTION);
    EXPECT_EQ(frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(OnScreen(*frame, 20, menuTop + 5).x, OnScreen(*frame, 20, menuTop + 5).y)),
        HTMENU);
}

TEST_F(SkinTest, TheMenuBarOpensItsPopupsByClickAndByMnemonic)
{
    CMenuFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    const int border = GetSystemMetrics(SM_CXFRAME);
    const int menuTop = border + GetSystemMetrics(SM_CYCAPTION) + 4;

    // A click on "&Route" opens it under the item; the test picks a command.
    qel::gui::QueuePopupMenuAnswer(ID_ROUTE_FRAME);
    const POINT route = OnScreen(*frame, border + 12, menuTop);
    frame->SendMessage(WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(route.x, route.y));
    Pump();
    auto records = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].items.size(), 7u);
    EXPECT_EQ(records[0].pt.y, OnScreen(*frame, 0, border + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU)).y);
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_ROUTE_FRAME});

    // Alt+B opens "&Bars".
    frame->commands.clear();
    qel::gui::QueuePopupMenuAnswer(ID_BOTTOMBAR);
    frame->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, L'b');
    Pump();
    records = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].items.size(), 2u);
    EXPECT_EQ(records[0].items[0].text, L"&Top Bar");
    EXPECT_EQ(frame->commands, std::vector<UINT>{ID_BOTTOMBAR});
}

TEST_F(SkinTest, DialogsWearTheSkin)
{
    qel::gui::ApplySkin();
    CDialog dlg(IDD_ORDER);
    ASSERT_TRUE(dlg.Create(IDD_ORDER));
    dlg.SetDlgItemText(IDC_SYMBOL, L"IBM");
    dlg.SetDlgItemText(IDC_QTY, L"100");
    dlg.CheckDlgButton(IDC_AON, BST_CHECKED);
    dlg.CheckDlgButton(IDC_DAY, BST_CHECKED);
    dlg.ShowWindow(SW_SHOW);
    Pump();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(dlg.m_hWnd);
    ASSERT_TRUE(image.SavePng(L"/tmp/qel-skin-dialog.png"));
    RECT label;
    dlg.GetDlgItem(IDC_STATIC)->GetWindowRect(&label);
    RECT window;
    dlg.GetWindowRect(&window);
    // The dialog's face, behind its labels, is the skin's.
    RECT client;
    dlg.GetClientRect(&client);
    dlg.ClientToScreen(&client);
    EXPECT_EQ(image.GetPixel(client.left - window.left + 2, client.bottom - window.top - 2), qel::gui::SkinColor(COLOR_3DFACE));
    EXPECT_TRUE(dlg.DestroyWindow());
}

} // namespace

// The Level 2 window's Canadian order entry bar and desk bar as they are
// drawn: their skinned fields and the Canadian bar's tool tips.
#include "LevelTwoFixture.h"

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Ole.h"

#include <string>

namespace {

using namespace leveltwo_test;

// The Canadian bar's user field and the desk bar's order box are the
// program's skinned controls, drawn in the skin's frame; the user field
// tells its name.
TEST_F(LevelTwoWindow, TheCanadianAndDeskBarsWearTheSkinnedFieldsAndTheUserTip)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->MoveWindow(40, 40, 560, 360);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->SendMessage(WM_COMMAND, ID_L2_CANADIAN_BAR);
    // A desk order dropped on the window brings the desk bar, with the order
    // listed.
    COrderUpdateMsg update;
    update.RecordId = 77;
    update.Acct = "DEMO-A1";
    update.Sym = "IBM";
    update.Side = 'B';
    update.Qty = 300;
    update.LvsQty = 300;
    update.LmtPrice = 10.5;
    update.Dest = "NSDQ";
    ASSERT_NE(H.Global->Cache.StoreOrderUpdate(update, 'E'), nullptr);
    EXPECT_EQ(qel::gui::DropTextOnWindow(frame->View->GetSafeHwnd(), CPoint(20, 20), L"_QEL~a~b~c~1~d~77~1~e~f~",
                                         DROPEFFECT_COPY),
              static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    CL2CanadianBar& canadian = frame->CanadianBar;
    CL2DeskBar& desk = frame->DeskBar;
    ASSERT_TRUE(canadian.IsWindowVisible());
    ASSERT_TRUE(desk.IsWindowVisible());
    CWnd* user = canadian.GetDlgItem(IDC_L2_CANADIAN_USER);
    CWnd* box = desk.GetDlgItem(IDC_L2_DESK_ORDERS);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(dynamic_cast<CQelEdit*>(CWnd::FromHandlePermanent(user->GetSafeHwnd())), nullptr);
    EXPECT_NE(dynamic_cast<CQelCombo*>(CWnd::FromHandlePermanent(box->GetSafeHwnd())), nullptr);
    EXPECT_EQ(desk.Box(), CWnd::FromHandlePermanent(box->GetSafeHwnd()));

    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qel::gui::PumpPending();
    struct Case {
        const char* what;
        CWnd* bar;
        CWnd* control;
        const char* png;
    } const cases[] = {
        {"user field", &canadian, user, "level-two-canadian-bar.png"},
        {"desk order box", &desk, box, "level-two-desk-bar.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qel::gui::CWindowImage bar = qel::gui::GrabWindow(c.bar->GetSafeHwnd(), FALSE);
        ASSERT_FALSE(bar.IsNull());
        EXPECT_TRUE(bar.SavePng(qel::Utf8ToWide(PngPath(c.png).c_str())));
        if (qel::skin::kClassicControls)
            continue;
        CRect rect;
        c.control->GetWindowRect(&rect);
        c.bar->ScreenToClient(&rect);
        const CRect ring(rect.left, rect.top, rect.right, rect.top + 1);
        EXPECT_EQ(bar.CountPixels(ring, qel::skin::Border), ring.Width()) << "the skin's frame";
    }

    // The tool tips by control, as the bar is asked for them.
    const auto tip = [](CWnd& bar, CWnd& control) {
        NMTTDISPINFO info{};
        info.hdr.idFrom = reinterpret_cast<UINT_PTR>(control.GetSafeHwnd());
        info.hdr.code = TTN_NEEDTEXTW;
        info.uFlags = TTF_IDISHWND;
        bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        // The tip reads the text pointer, else the notification's buffer.
        return std::string(CStringA(info.lpszText != nullptr ? info.lpszText : info.szText).GetString());
    };
    EXPECT_EQ(tip(canadian, *user), "User");
    EXPECT_EQ(tip(canadian, *canadian.GetDlgItem(IDC_L2_CANADIAN_A)), "");
    EXPECT_EQ(tip(canadian, *canadian.GetDlgItem(IDC_L2_CANADIAN_B)), "");
}

} // namespace

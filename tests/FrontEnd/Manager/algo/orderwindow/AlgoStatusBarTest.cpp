// The algo order window's status bar: the position text, the easy-to-borrow
// answer of the peers, and its layout when the window widens.
#include "AlgoFixture.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoStatusBar.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/Convert.h"

namespace {

using namespace algo_test;

TEST(AlgoStatusBarTexts, ThePositionAsLongShortOrFlat)
{
    EXPECT_EQ(CAlgoStatusBar::PositionText(300), CString(L"Long 300"));
    EXPECT_EQ(CAlgoStatusBar::PositionText(-300), CString(L"Short 300"));
    EXPECT_EQ(CAlgoStatusBar::PositionText(0), CString(L"Flat"));
}

class AlgoStatusBar : public AlgoWindow {};

TEST_F(AlgoStatusBar, EasyToBorrowOnlyForAPlainYesOfTheFormsAccountAndSymbol)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoView& view = *frame->View();
    CAlgoStatusBar& bar = *frame->StatusBar();
    view.m_cbAccount.SetWindowText(L"DEMO-A2");
    view.m_cbSymbol.SetWindowText(L"IBM");
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Etb; })) << H.LogText();
    EXPECT_EQ(bar.FieldText(CAlgoStatusBar::EtbId), CString(L"ETB"));

    // An answer for another account changes it back.
    CGeneralMsg other;
    other.MsgType = MsgTypes::EtbInfoRplyMsg;
    other.Value = "DEMO-A1,IBM,Y,N";
    frame->OnReplyMsg(&other);
    EXPECT_FALSE(frame->Etb);
    EXPECT_EQ(bar.FieldText(CAlgoStatusBar::EtbId), CString());

    // "YES" is not "Y".
    view.m_cbSymbol.SetWindowText(L"AAPL");
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));
    H.PumpUntil([&] { return frame->Etb; }, 300);
    EXPECT_FALSE(frame->Etb);
    EXPECT_EQ(bar.FieldText(CAlgoStatusBar::EtbId), CString());
}

TEST_F(AlgoStatusBar, WideningTheWindowWidensTheTextAndMovesTheFields)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_COMMAND, 32781);
    CAlgoStatusBar& bar = *frame->StatusBar();
    ASSERT_TRUE(bar.IsWindowVisible());
    auto rectOf = [&](UINT id) {
        CRect rect;
        bar.GetDlgItem(id)->GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        return rect;
    };
    const CRect message = rectOf(CAlgoStatusBar::MessageId), ssr = rectOf(CAlgoStatusBar::SsrId),
                etb = rectOf(CAlgoStatusBar::EtbId), mail = rectOf(CAlgoStatusBar::MailId);
    CRect window;
    frame->GetWindowRect(&window);
    frame->SetWindowPos(nullptr, 0, 0, window.Width() + 40, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    frame->RecalcLayout();
    qel::gui::PumpPending();
    CRect after, barRect;
    frame->GetWindowRect(&after);
    bar.GetClientRect(&barRect);
    EXPECT_EQ(after.Width(), window.Width() + 40);
    EXPECT_EQ(rectOf(CAlgoStatusBar::MessageId).Width(), message.Width() + 40);
    EXPECT_EQ(rectOf(CAlgoStatusBar::SsrId).left, ssr.left + 40);
    EXPECT_EQ(rectOf(CAlgoStatusBar::EtbId).left, etb.left + 40);
    EXPECT_EQ(rectOf(CAlgoStatusBar::MailId).left, mail.left + 40);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngNextToTests("algo-oe-status.png").c_str())));
}

} // namespace

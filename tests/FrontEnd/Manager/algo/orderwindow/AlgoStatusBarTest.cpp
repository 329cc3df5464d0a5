// The algo order window's status bar: the position text, the easy-to-borrow
// answer of the peers, and its layout when the window widens.
#include "AlgoFixture.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoStatusBar.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Convert.h"

#include <vector>

namespace {

using namespace algo_test;

// Checks the status bar of the algo order window: its position words, the easy-to-borrow flag that
// the peers answer for the form's account and symbol, the restriction mark, the mail and message
// fields, and the layout. Account and symbol are entered in the view, CommitSymbol makes the frame
// ask the peers, and the replies arrive while messages are pumped, so tests wait on the frame's
// state before reading the bar. Other states are set straight on the frame or its quote row and
// need an update before the fields follow. Places are measured in the bar's client area before and
// after a resize.
TEST(AlgoStatusBarTexts, ThePositionAsLongShortOrFlat)
{
    // PositionText needs no window: the sign selects the word, and the number is shown without it.
    EXPECT_EQ(CAlgoStatusBar::PositionText(300), CString(L"Long 300"));
    EXPECT_EQ(CAlgoStatusBar::PositionText(-300), CString(L"Short 300"));
    EXPECT_EQ(CAlgoStatusBar::PositionText(0), CString(L"Flat"));
}

class AlgoStatusBar : public AlgoWindow {
protected:
    // The window with its status bar shown ("&Status Bar", 32781).
    CAlgoFrame* OpenShowingTheBar()
    {
        CAlgoFrame* frame = Open();
        if (frame == nullptr)
            return nullptr;
        frame->SendMessage(WM_COMMAND, 32781);
        // Null also stands for a bar that is still hidden after the command, so a caller that gets
        // a frame can measure and picture the bar.
        return frame->StatusBar()->IsWindowVisible() ? frame : nullptr;
    }
    // A field's place in the bar's client area.
    static CRect FieldRect(CAlgoStatusBar& bar, UINT id)
    {
        // GetWindowRect gives screen coordinates; converting them to the bar's client area keeps
        // the comparisons independent of where the window stands.
        CRect rect;
        bar.GetDlgItem(static_cast<int>(id))->GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        return rect;
    }
};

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
    // Symbol and answer fit the form and just the account differs. The reply is not ignored: it
    // turns off the flag that DEMO-A2's answer had set.
    other.Value = "DEMO-A1,IBM,Y,N";
    frame->OnReplyMsg(&other);
    EXPECT_FALSE(frame->Etb);
    EXPECT_EQ(bar.FieldText(CAlgoStatusBar::EtbId), CString());

    // "YES" is not "Y".
    view.m_cbSymbol.SetWindowText(L"AAPL");
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));
    // Nothing marks the arrival of an answer that must leave the flag off, so this wait gives it
    // time and is expected to run out; the check that follows decides.
    H.PumpUntil([&] { return frame->Etb; }, 300);
    EXPECT_FALSE(frame->Etb);
    EXPECT_EQ(bar.FieldText(CAlgoStatusBar::EtbId), CString());
}

// A new login asks again for the form's symbol and account, and the
// position is the login's.
TEST_F(AlgoStatusBar, EachLoginAsksAgainForTheEasyToBorrowFlag)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoView& view = *frame->View();
    TypeAccount(view, L"DEMO-A2");
    view.m_cbSymbol.SetWindowText(L"IBM");
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Etb; })) << H.LogText();
    // Etb is already set before the broadcast, so the flag alone could not show a new ask. The
    // count has to rise above this value too.
    const int asked = EtbAsks("DEMO-A2,IBM");

    H.Global->Services.BroadcastLoggedIn();
    ASSERT_TRUE(H.PumpUntil([&] { return EtbAsks("DEMO-A2,IBM") > asked && frame->Etb; })) << H.LogText();
    EXPECT_EQ(frame->StatusBar()->FieldText(CAlgoStatusBar::EtbId), CString(L"ETB"));
    EXPECT_EQ(frame->Account, CString(L"DEMO-A2"));
    EXPECT_EQ(frame->Position(), H.Global->Cache.GetPositionQty("IBM", L"DEMO-A2", 'E'));
}

TEST_F(AlgoStatusBar, WideningTheWindowWidensTheTextAndMovesTheFields)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = OpenShowingTheBar();
    ASSERT_NE(frame, nullptr);
    CAlgoStatusBar& bar = *frame->StatusBar();
    auto rectOf = [&](UINT id) { return FieldRect(bar, id); };
    const CRect message = rectOf(CAlgoStatusBar::MessageId), ssr = rectOf(CAlgoStatusBar::SsrId),
                etb = rectOf(CAlgoStatusBar::EtbId), mail = rectOf(CAlgoStatusBar::MailId);
    CRect window;
    frame->GetWindowRect(&window);
    // The width grows by 40 and the height stays. The message field is expected to take up the
    // whole 40 and the fields after it to move right by as much.
    frame->SetWindowPos(nullptr, 0, 0, window.Width() + 40, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    frame->RecalcLayout();
    qel::gui::PumpPending();
    CRect after, barRect;
    frame->GetWindowRect(&after);
    bar.GetClientRect(&barRect);
    // Confirms that the window really took the requested width, on which the shifts of 40 below
    // depend.
    EXPECT_EQ(after.Width(), window.Width() + 40);
    EXPECT_EQ(rectOf(CAlgoStatusBar::MessageId).Width(), message.Width() + 40);
    EXPECT_EQ(rectOf(CAlgoStatusBar::SsrId).left, ssr.left + 40);
    EXPECT_EQ(rectOf(CAlgoStatusBar::EtbId).left, etb.left + 40);
    EXPECT_EQ(rectOf(CAlgoStatusBar::MailId).left, mail.left + 40);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngNextToTests("algo-oe-status.png").c_str())));
}

// Narrowing the window past the whole message field and widening it back
// lays the fields out from the window's width each time: they come back to
// their places, side by side.
TEST_F(AlgoStatusBar, NarrowingAndWideningAgainPutsTheFieldsBackSideBySide)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = OpenShowingTheBar();
    ASSERT_NE(frame, nullptr);
    CAlgoStatusBar& bar = *frame->StatusBar();
    auto rectOf = [&](UINT id) { return FieldRect(bar, id); };
    // Listed from left to right as the fields stand on the bar; the loops below compare neighbours
    // by index and rely on this order.
    const UINT order[] = {CAlgoStatusBar::MessageId, CAlgoStatusBar::SsrId, CAlgoStatusBar::EtbId,
                          CAlgoStatusBar::MailId, CAlgoStatusBar::PositionId};
    std::vector<CRect> before;
    for (UINT id : order)
        before.push_back(rectOf(id));
    CRect window, wide;
    frame->GetWindowRect(&window);
    bar.GetClientRect(&wide);
    auto resize = [&](int width) {
        frame->SetWindowPos(nullptr, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
        frame->RecalcLayout();
        qel::gui::PumpPending();
    };
    // Takes away 60 more than the message field has. With a message field of 200 the window loses
    // 260, and the field must stop at 0, not -60.
    resize(window.Width() - before[0].Width() - 60);
    CRect narrow;
    bar.GetClientRect(&narrow);
    ASSERT_LT(narrow.Width(), wide.Width() - before[0].Width()) << "narrower than the message field";
    EXPECT_EQ(rectOf(CAlgoStatusBar::MessageId).Width(), 0);
    resize(window.Width());
    for (int i = 0; i < 5; ++i) {
        // A layout that added the change to the present widths would fail here: the field held at
        // 0 would come back as 260 instead of 200.
        EXPECT_EQ(rectOf(order[i]), before[i]) << "field " << order[i];
        if (i > 0) {
            EXPECT_LE(rectOf(order[i - 1]).right, rectOf(order[i]).left) << "field " << order[i];
        }
    }
    resize(window.Width() + 40);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(rectOf(order[i]).left, before[i].left + 40) << "field " << order[i];
    EXPECT_EQ(rectOf(CAlgoStatusBar::MessageId).right, rectOf(CAlgoStatusBar::SsrId).left);
}

// Every field of the bar is a skinned static; the message field starts in
// the skin's text colour and takes each message's colour.
TEST_F(AlgoStatusBar, TheFieldsAreSkinnedAndTheMessageTakesItsColour)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = OpenShowingTheBar();
    ASSERT_NE(frame, nullptr);
    CAlgoStatusBar& bar = *frame->StatusBar();
    // For a control with no object of its own, GetDlgItem gives a temporary CWnd and the cast
    // yields null, so this shows that a CQelStatic is attached to the field.
    for (UINT id : {CAlgoStatusBar::MessageId, CAlgoStatusBar::SsrId, CAlgoStatusBar::EtbId, CAlgoStatusBar::MailId,
                    CAlgoStatusBar::PositionId})
        EXPECT_NE(dynamic_cast<CQelStatic*>(bar.GetDlgItem(static_cast<int>(id))), nullptr) << id;
    auto* message = dynamic_cast<CQelStatic*>(bar.GetDlgItem(static_cast<int>(CAlgoStatusBar::MessageId)));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetTextColor(), RGB(230, 230, 230));

    frame->View()->m_cbSymbol.SetWindowText(L"IBM");
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; })) << H.LogText();
    CTradeUpdateMsg trade;
    trade.SubType = 'N';
    trade.Side = 'B';
    trade.Sym = "IBM";
    trade.LogMsg = "Bought 100 IBM";
    // Delivered straight to the frame, for the symbol the form quotes, so no peer has to trade.
    // The message field must turn from the skin's light grey to blue.
    frame->OnUpdateMsg(&trade, 0);
    EXPECT_EQ(bar.FieldText(CAlgoStatusBar::MessageId), CString(L"Bought 100 IBM"));
    EXPECT_EQ(message->GetTextColor(), RGB(0, 0, 255));
    EXPECT_TRUE(qel::gui::GrabWindowToPng(bar.GetSafeHwnd(),
                                          qel::Utf8ToWide(PngNextToTests("algo-oe-status-message.png").c_str())));
}

// The bar follows what changes after the quote reply: a restriction that
// starts later shows at the next update of the bar's controls, the mail
// field follows the program's blink with its icon and colours, a double
// click on it opens the messenger, and the position field takes its
// colours and gives its size to the quantity on a click.
TEST_F(AlgoStatusBar, SsrMailAndPositionFollowTheirStates)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = OpenShowingTheBar();
    ASSERT_NE(frame, nullptr);
    CAlgoStatusBar& bar = *frame->StatusBar();

    CMdxInfo record;
    // The row now points at a local object, so it has to be set back to null before the test ends;
    // that step doubles as the case without a record.
    frame->QuoteRow().Mdx = &record;
    const struct {
        int state;
        const wchar_t* shown;
    } states[] = {{0, L""}, {3, L"SSR"}, {1, L""}, {2, L"SSR"}, {5, L"SSR"}};
    // The order makes the mark both appear and disappear: after 3 has shown SSR, 1 has to clear it
    // again.
    for (const auto& c : states) {
        record.MarketStatusCode = c.state;
        // MFC sends this message to its bars when the program is idle; sent by hand, it makes the
        // bar update at a known moment.
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        EXPECT_EQ(bar.FieldText(CAlgoStatusBar::SsrId), CString(c.shown)) << c.state;
    }
    frame->QuoteRow().Mdx = nullptr;
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(bar.FieldText(CAlgoStatusBar::SsrId), CString()) << "no status record";

    CGlobal& global = *H.Global;
    // The second true shows that the field also changes back from the unblinked state, and it
    // leaves the mail mark up for the picture.
    for (bool blink : {true, false, true}) {
        global.MailBlink = blink;
        frame->RefreshStatusBar();
        EXPECT_EQ(bar.FieldText(CAlgoStatusBar::MailId), CString(blink ? L"M" : L"")) << blink;
        EXPECT_EQ(bar.MailField().GetTextColor(), blink ? CAlgoStatusBar::MailText : CAlgoStatusBar::NoMailText);
        EXPECT_EQ(bar.MailField().GetBkgrndColor(), blink ? CAlgoStatusBar::MailBack : CAlgoStatusBar::NoMailBack);
        EXPECT_EQ(bar.MailField().GetFieldIcon(),
                  global.Icons[blink ? CGlobal::MailAlternateIcon : CGlobal::MailNormalIcon]);
    }
    EXPECT_TRUE(qel::gui::GrabWindowToPng(bar.GetSafeHwnd(), qel::Utf8ToWide(PngNextToTests("algo-oe-mail.png").c_str())));
    const auto centreOf = [&](UINT id) {
        CRect rect;
        bar.GetDlgItem(id)->GetWindowRect(&rect);
        bar.ScreenToClient(&rect);
        return rect.CenterPoint();
    };
    const INT_PTR before = global.Frames.GetCount();
    const CPoint mail = centreOf(CAlgoStatusBar::MailId);
    // The double click is sent to the bar and not to the field, so the point has to be in the
    // bar's client coordinates.
    bar.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(mail.x, mail.y));
    qel::gui::PumpPending();
    EXPECT_EQ(global.Frames.GetCount(), before + 1) << "the messenger opened";

    const struct {
        int position;
        const wchar_t* text;
        COLORREF colour;
    } positions[] = {{-300, L"Short 300", CAlgoStatusBar::ShortText}, {200, L"Long 200", CAlgoStatusBar::LongText}};
    for (const auto& c : positions) {
        // The member is set without telling the bar, so the field is refreshed by the explicit
        // call that follows.
        frame->PositionQty = c.position;
        bar.UpdatePositionField();
        EXPECT_EQ(bar.FieldText(CAlgoStatusBar::PositionId), CString(c.text));
        EXPECT_EQ(bar.PositionField().GetTextColor(), c.colour);
        EXPECT_EQ(bar.PositionField().GetBkgrndColor(), RGB(255, 255, 255));
    }
    // The field still shows Long 200, as it is not updated here. The click must therefore take its
    // size from PositionQty, and without the sign: -300 gives 300.
    frame->PositionQty = -300;
    const CPoint position = centreOf(CAlgoStatusBar::PositionId);
    bar.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(position.x, position.y));
    CString qty;
    frame->View()->m_edQty.GetWindowText(qty);
    EXPECT_EQ(qty, CString(L"300"));
}

// Under another language module the position field speaks its words: the
// peers' position of the account and symbol, a short and a flat position.
TEST_F(AlgoStatusBar, ThePositionFieldTakesTheLanguageModulesWords)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = OpenShowingTheBar();
    ASSERT_NE(frame, nullptr);
    // The peers' position has to be in the cache before the account is chosen, or the 300 expected
    // below might not be there yet.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindPosition(L"DEMO-A1", "IBM", 'E') != nullptr; }));
    const HINSTANCE english = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    // The resource handle outlives the test, so the destructor puts the first module back even
    // when an assertion leaves early; later tests would otherwise read the other language's words.
    struct Restore {
        HINSTANCE module;
        ~Restore() { AfxSetResourceHandle(module); }
    } restore{english};

    CAlgoView& view = *frame->View();
    view.m_cbSymbol.SetWindowText(L"IBM");
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; })) << H.LogText();
    view.m_cbAccount.SetCurSel(view.m_cbAccount.FindStringExact(-1, L"DEMO-A1"));
    // SetCurSel sends no notification, so the selection change is reported by hand to make the
    // view act on the new account.
    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_ACCOUNT, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(view.m_cbAccount.GetSafeHwnd()));
    ASSERT_EQ(frame->Position(), 300);
    CAlgoStatusBar& bar = *frame->StatusBar();
    EXPECT_EQ(bar.FieldText(CAlgoStatusBar::PositionId), CString(L"Comprado 300"));
    EXPECT_EQ(CAlgoStatusBar::PositionText(-300), CString(L"Vendido 300"));
    EXPECT_EQ(CAlgoStatusBar::PositionText(0), CString(L"Zerado"));
}

// The account "*" alone asks for no easy-to-borrow flag; an account that
// only begins with "*" asks as any other.
TEST_F(AlgoStatusBar, TheAccountStarAloneAsksNoEasyToBorrowFlag)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoView& view = *frame->View();
    CAlgoStatusBar& bar = *frame->StatusBar();
    TypeAccount(view, L"*");
    view.m_cbSymbol.SetWindowText(L"IBM");
    frame->CommitSymbol(CString());
    // The quote shows that the symbol was committed under this account; just the easy-to-borrow
    // ask is to be left out.
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; })) << H.LogText();
    EXPECT_EQ(frame->Account, CString(L"*"));
    // The later ask comes after any earlier one on the same connection.
    TypeAccount(view, L"*X1");
    ASSERT_TRUE(H.PumpUntil([&] { return EtbAsks("*X1,IBM") > 0; })) << H.LogText();
    // An ask that must not happen cannot be waited for. Once the ask for *X1 is counted, an
    // earlier one for * would have been counted as well, so zero is conclusive.
    EXPECT_EQ(EtbAsks("*,IBM"), 0);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Etb; })) << "the answer for *X1";
    EXPECT_EQ(bar.FieldText(CAlgoStatusBar::EtbId), CString(L"ETB"));
}

} // namespace

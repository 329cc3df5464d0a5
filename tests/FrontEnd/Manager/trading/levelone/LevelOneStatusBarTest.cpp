// The Level I window's status bar: the position box, the short-sale,
// easy-to-borrow and tick pilot indicators, the messenger's blink, the
// layout as the window widens and the mouse on the bar.
#include "LevelOneFixture.h"

#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace levelone_test;

// Panel serves twice: as the background expected of a field at rest, and as the colour counted in
// the bar's picture to tell whether an icon was drawn.
constexpr COLORREF White = RGB(255, 255, 255), Panel = RGB(45, 45, 45), PanelText = RGB(230, 230, 230);

// Builds on the logged-in window fixture. A test calls Open first, since the helpers below use
// m_frame without a null check.
class LevelOneStatusBar : public LevelOneWindow {
protected:
    void TearDown() override
    {
        // Some tests point the row's Mdx at a CMdxInfo on their own stack, which is gone once the
        // test body returns, so the pointer is cleared before the base class tears down. The frame
        // is first looked up by its pointer, because a frame no longer registered must not be
        // dereferenced.
        if (m_frame != nullptr && H.Global->Frames.Find(m_frame) != nullptr)
            m_frame->Row().Mdx = nullptr;
        LevelOneWindow::TearDown();
    }
    CLevelOneFrame* Open()
    {
        // A failed login returns null with m_frame still null, so the caller's ASSERT_NE stops the
        // test and TearDown skips the row.
        if (!LogIn())
            return nullptr;
        m_frame = OpenFromMenu();
        if (m_frame != nullptr) {
            // A fixed starting size gives each run the same layout. The window is shown without
            // activation, and the pump lets the resulting size and paint messages finish before a
            // test measures or clicks.
            m_frame->MoveWindow(20, 20, 600, 150);
            m_frame->ShowWindow(SW_SHOWNOACTIVATE);
            qel::gui::PumpPending();
        }
        return m_frame;
    }
    CQelStatic& Field(UINT id)
    {
        // MFC's GetDlgItem gives a plain temporary CWnd for a control with no attached object, so
        // the cast succeeds only where the bar has bound a CQelStatic to that id.
        auto* field = dynamic_cast<CQelStatic*>(m_frame->StatusBarL1().GetDlgItem(static_cast<int>(id)));
        EXPECT_NE(field, nullptr) << id;
        return *field;
    }
    CString Text(UINT id)
    {
        CString text;
        Field(id).GetWindowText(text);
        return text;
    }
    // Gives the field's place in the bar's client coordinates, which stay comparable when the
    // frame itself is moved or resized.
    CRect BarRect(UINT id)
    {
        CRect rect;
        Field(id).GetWindowRect(&rect);
        m_frame->StatusBarL1().ScreenToClient(&rect);
        return rect;
    }
    CPoint Centre(UINT id)
    {
        // Stays in screen coordinates, as the simulated mouse expects, unlike BarRect.
        // GetWindowRect also works for a hidden control, so the hidden position box still yields a
        // point to click.
        CRect rect;
        Field(id).GetWindowRect(&rect);
        return rect.CenterPoint();
    }
    void IdleUpdate()
    {
        // Sends what MFC sends its bars when the message loop goes idle, so a test needn't wait
        // for idle time. TRUE asks for controls without a command handler to be disabled.
        m_frame->StatusBarL1().SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    }

    // Null until Open succeeds; TearDown relies on that.
    CLevelOneFrame* m_frame = nullptr;
};

TEST_F(LevelOneStatusBar, ThePositionBoxShowsLongShortAndFlatAndStaysHidden)
{
    ASSERT_NE(Open(), nullptr) << H.LogText();
    CL1StatusDlgBar& bar = m_frame->StatusBarL1();
    struct Case { int position; const wchar_t* text; COLORREF back, fore; };
    // The sign picks the word and the colours, and the text carries the size without the sign:
    // -300 reads "Short 300". Zero falls back to the panel's own colours.
    const Case cases[] = {
        {250, L"Long 250", RGB(0, 0, 128), White},
        {-300, L"Short 300", RGB(128, 0, 0), White},
        {0, L"Flat", Panel, PanelText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.text).GetString());
        m_frame->PositionQty = c.position;
        bar.RefreshPosition();
        EXPECT_EQ(Text(IDC_L1_STATUS_POS), CString(c.text));
        EXPECT_EQ(Field(IDC_L1_STATUS_POS).GetBkgrndColor(), c.back);
        EXPECT_EQ(Field(IDC_L1_STATUS_POS).GetTextColor(), c.fore);
        EXPECT_NE(bar.PositionBrush, nullptr);
    }
    // Reads the control's own style bit; IsWindowVisible would also depend on the parent windows.
    EXPECT_EQ(Field(IDC_L1_STATUS_POS).GetStyle() & WS_VISIBLE, 0u);

    // The box stays hidden, yet a click where it lies takes the position's
    // size into the quantity: a short 300 gives 300, flat gives 0.
    const CPoint box = Centre(IDC_L1_STATUS_POS);
    struct Click { int position; const char* quantity; };
    for (const Click& c : {Click{-300, "300"}, Click{0, "0"}, Click{250, "250"}}) {
        SCOPED_TRACE(c.position);
        m_frame->PositionQty = c.position;
        bar.RefreshPosition();
        // 100 matches none of the expected results, so a click that does nothing can't pass, not
        // even in the flat case, where 0 must replace it.
        m_frame->Form()->SetQtyText(_T("100"));
        qel::gui::SimulateClick(box);
        qel::gui::PumpPending();
        EXPECT_EQ(CStringA(m_frame->Form()->GetQtyText()), CStringA(c.quantity));
    }
    EXPECT_EQ(Field(IDC_L1_STATUS_POS).GetStyle() & WS_VISIBLE, 0u);
    // A click on the message text is no click on the position.
    m_frame->PositionQty = -300;
    m_frame->Form()->SetQtyText(_T("100"));
    // With the position at -300, a click wrongly taken for the position box would turn the 100
    // into 300.
    qel::gui::SimulateClick(Centre(IDC_L1_STATUS_MSG));
    qel::gui::PumpPending();
    EXPECT_EQ(m_frame->Form()->GetQtyText(), CString(_T("100")));
}

// The account's position update reaches the box, and a click where the box
// lies takes that size into the quantity.
TEST_F(LevelOneStatusBar, APositionUpdateOfTheWindowsAccountReachesThePositionBox)
{
    ASSERT_NE(Open(), nullptr) << H.LogText();
    // The account reaches the cache through pumped messages after login, so the test waits for it
    // before naming it in the form.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr; })) << H.LogText();
    ASSERT_TRUE(LoadSymbol(*m_frame, _T("IBM"))) << H.LogText();
    CLevelOneForm* form = m_frame->Form();
    ASSERT_NE(form, nullptr);
    form->SetAccountText(_T("DEMO-A1"));
    // The edit notification is sent by hand so that the form handles the account as if it had been
    // typed.
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L1_ACCOUNT, CBN_EDITCHANGE),
                      reinterpret_cast<LPARAM>(form->m_acct.GetSafeHwnd()));
    CPositionMsg position;
    position.Acct = "DEMO-A1";
    position.Sym = "IBM";
    // Taken from the loaded quote, so the symbol must be loaded first; this ties the position to
    // the instrument the window shows.
    position.Instrument = m_frame->Row().Quote->Instrument;
    // Only the sold side is filled in, so 300 sold with nothing bought must read as "Short 300".
    position.SharesSld = 300;
    // The cache holds the position before the frame is told of it, and the direct call means no
    // pump is needed before the text is checked.
    H.Global->Cache.StorePosition(position);
    m_frame->OnUpdateMsg(&position, 0);
    EXPECT_EQ(Text(IDC_L1_STATUS_POS), CString(_T("Short 300")));
    EXPECT_EQ(Field(IDC_L1_STATUS_POS).GetBkgrndColor(), RGB(128, 0, 0));
    form->SetQtyText(_T("100"));
    qel::gui::SimulateClick(Centre(IDC_L1_STATUS_POS));
    qel::gui::PumpPending();
    EXPECT_EQ(form->GetQtyText(), CString(_T("300")));
}

TEST_F(LevelOneStatusBar, ShortSaleEasyToBorrowAndTickPilotFollowTheirSources)
{
    ASSERT_NE(Open(), nullptr) << H.LogText();
    CL1StatusDlgBar& bar = m_frame->StatusBarL1();
    EXPECT_TRUE(Text(IDC_L1_STATUS_SSR).IsEmpty());
    EXPECT_TRUE(Text(IDC_L1_STATUS_ETB).IsEmpty());
    EXPECT_TRUE(Text(IDC_L1_STATUS_TPP).IsEmpty());

    CMdxInfo alert;
    m_frame->Row().Mdx = &alert;
    struct Case { int state; bool ssr; };
    // The indicator shows for 2, 3 and 5 only. That is neither a range, as 4 is off between 3 and
    // 5, nor a single bit, as 6 shares one with 2 and is off, so each code needs its own case.
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}, Case{4, false}, Case{5, true},
                          Case{6, false}}) {
        SCOPED_TRACE(c.state);
        alert.MarketStatusCode = c.state;
        IdleUpdate();
        EXPECT_EQ(Text(IDC_L1_STATUS_SSR), c.ssr ? CString(_T("SSR")) : CString());
        // The idle update could grey the field out; it must stay enabled even while its text is
        // empty.
        EXPECT_TRUE(Field(IDC_L1_STATUS_SSR).IsWindowEnabled());
    }
    m_frame->Row().Mdx = nullptr;
    IdleUpdate();
    EXPECT_TRUE(Text(IDC_L1_STATUS_SSR).IsEmpty()) << "no exchange-alert record";

    // The flags live on the frame, and the bar shows them when its refresh methods run.
    m_frame->Etb = m_frame->Tpp = true;
    bar.RefreshEtb();
    bar.RefreshTpp();
    EXPECT_EQ(Text(IDC_L1_STATUS_ETB), CString(_T("ETB")));
    EXPECT_EQ(Text(IDC_L1_STATUS_TPP), CString(_T("TPP")));
    bar.ShowMessage(_T("Order sent"), RGB(0, 0, 255));
    EXPECT_EQ(Text(IDC_L1_STATUS_MSG), CString(_T("Order sent")));
    EXPECT_EQ(Field(IDC_L1_STATUS_MSG).GetTextColor(), RGB(0, 0, 255));

    // A symbol change clears them at once.
    bar.Reset();
    // Reset must clear the frame's flags as well as the texts, or the next refresh would bring the
    // old indicators back.
    EXPECT_FALSE(m_frame->Etb || m_frame->Tpp);
    EXPECT_TRUE(Text(IDC_L1_STATUS_ETB).IsEmpty());
    EXPECT_TRUE(Text(IDC_L1_STATUS_TPP).IsEmpty());
    EXPECT_TRUE(Text(IDC_L1_STATUS_MSG).IsEmpty());
    // The bar keeps the message apart from the control's text, so both are checked.
    EXPECT_TRUE(bar.MessageText.IsEmpty());
}

TEST_F(LevelOneStatusBar, TheMessengerBlinksWithTheMailAndADoubleClickOpensTheMessenger)
{
    ASSERT_NE(Open(), nullptr) << H.LogText();
    CL1StatusDlgBar& bar = m_frame->StatusBarL1();
    H.Global->MailBlink = false;
    // The first call brings the bar in line with the flag and its result is ignored, as it depends
    // on what was shown before; the second has nothing left to change.
    bar.RefreshMessenger();
    EXPECT_FALSE(bar.RefreshMessenger()) << "an unchanged flag repaints nothing";

    // The main frame's blink timer drives every window's indicator.
    struct Phase { const wchar_t* text; COLORREF back, fore; int icon; };
    const Phase mail{L"M", RGB(0, 114, 198), White, CGlobal::MailAlternateIcon};
    const Phase normal{L"", Panel, PanelText, CGlobal::MailNormalIcon};
    // The flag starts false and each timer tick flips it, so the three ticks give mail, normal,
    // mail and leave it true. The fourth tick below returns it to false.
    for (const Phase& p : {mail, normal, mail}) {
        SCOPED_TRACE(CStringA(p.text).GetString());
        H.Global->OnMailTimer();
        EXPECT_EQ(Text(IDC_L1_STATUS_MESSENGER), CString(p.text));
        EXPECT_EQ(Field(IDC_L1_STATUS_MESSENGER).GetBkgrndColor(), p.back);
        EXPECT_EQ(Field(IDC_L1_STATUS_MESSENGER).GetTextColor(), p.fore);
        EXPECT_EQ(Field(IDC_L1_STATUS_MESSENGER).GetFieldIcon(), H.Global->Icons[p.icon]);
        // A false result here proves that the timer had already refreshed this bar itself.
        EXPECT_FALSE(bar.RefreshMessenger()) << "shown already";
    }
    // Without mail the indicator has no text: what it shows is the icon.
    H.Global->OnMailTimer();
    ASSERT_FALSE(H.Global->MailBlink);
    ASSERT_NE(H.Global->Icons[CGlobal::MailNormalIcon], nullptr);
    const CRect place = BarRect(IDC_L1_STATUS_MESSENGER);
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(bar.GetSafeHwnd(), TRUE);
    // With no text in the field, pixels that differ from Panel come from the icon, and more than a
    // tenth must differ: in a 20 by 20 field, fewer than 360 of the 400 may be Panel. Multiplying
    // before dividing matters, since 9 / 10 alone is 0 in integers.
    EXPECT_LT(picture.CountPixels(place, Panel), place.Width() * place.Height() * 9 / 10)
        << "the plain messenger icon is drawn";

    // The test compares against this count, so windows of this kind already open don't disturb it.
    const int before = H.Global->CountWindowsOfKind(108);
    qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, Centre(IDC_L1_STATUS_MSG), MK_LBUTTON);
    qel::gui::PumpPending();
    EXPECT_EQ(H.Global->CountWindowsOfKind(108), before) << "only the messenger indicator opens it";
    qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, Centre(IDC_L1_STATUS_MESSENGER), MK_LBUTTON);
    qel::gui::PumpPending();
    EXPECT_EQ(H.Global->CountWindowsOfKind(108), before + 1);
}

TEST_F(LevelOneStatusBar, WideningTheWindowMovesTheIndicatorsAndWidensTheMessage)
{
    ASSERT_NE(Open(), nullptr) << H.LogText();
    // The position box comes last because before[4] is used below as the rightmost field; though
    // hidden, it still holds its place at the edge.
    const UINT indicators[] = {IDC_L1_STATUS_SSR, IDC_L1_STATUS_TPP, IDC_L1_STATUS_ETB, IDC_L1_STATUS_MESSENGER,
                               IDC_L1_STATUS_POS};
    CRect window;
    m_frame->GetWindowRect(&window);
    const CRect message = BarRect(IDC_L1_STATUS_MSG);
    CRect before[5];
    for (int i = 0; i < 5; ++i)
        before[i] = BarRect(indicators[i]);
    CRect bar;
    m_frame->StatusBarL1().GetClientRect(&bar);
    EXPECT_EQ(before[4].right, bar.right) << "the indicators end at the right edge";

    m_frame->MoveWindow(window.left, window.top, window.Width() + 50, window.Height());
    qel::gui::PumpPending();
    CRect moved = BarRect(IDC_L1_STATUS_MSG);
    EXPECT_EQ(moved.TopLeft(), message.TopLeft());
    // The message takes up the whole 50 pixels while its top left corner stays put.
    EXPECT_EQ(moved.Width(), message.Width() + 50);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(indicators[i]);
        moved = BarRect(indicators[i]);
        // Adding a point shifts both corners, so equality also proves that the size and height on
        // the bar are unchanged: 400 to 440 must become 450 to 490.
        EXPECT_EQ(moved, before[i] + CPoint(50, 0));
    }
}

TEST_F(LevelOneStatusBar, TheWindowWithItsStatusBarIsPictured)
{
    ASSERT_NE(Open(), nullptr) << H.LogText();
    ASSERT_TRUE(LoadSymbol(*m_frame, _T("IBM"))) << H.LogText();
    CMdxInfo alert;
    // One of the codes that turn the short-sale indicator on; its text appears with the idle
    // update below.
    alert.MarketStatusCode = 2;
    m_frame->Row().Mdx = &alert;
    m_frame->Etb = m_frame->Tpp = true;
    m_frame->StatusBarL1().RefreshEtb();
    m_frame->StatusBarL1().RefreshTpp();
    m_frame->StatusBarL1().ShowMessage(_T("BUY 100 IBM 162.40 DAY sent"), RGB(0, 114, 198));
    // Set directly, without the timer, so that the picture has the mail phase of the indicator.
    H.Global->MailBlink = true;
    m_frame->StatusBarL1().RefreshMessenger();
    IdleUpdate();
    // Set before the blink tick so that the tick finds changed data; the pump then lets painting
    // finish before the window is grabbed.
    m_frame->DataChanged = true;
    m_frame->OnBlinkTimer();
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    // Keeps the path up to and including the last slash. Without a slash, rfind gives npos, adding
    // 1 wraps to 0, and the empty folder puts the picture in the current directory.
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(m_frame->GetSafeHwnd(),
                                          qel::Utf8ToWide((folder + "level-one-status.png").c_str())));
    // The comparison with the screen only makes sense where a real display is present; elsewhere
    // the test ends with the picture written.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(m_frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

} // namespace

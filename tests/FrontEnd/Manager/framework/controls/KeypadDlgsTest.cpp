/*
 * Runs the number pad and the letter keypad as real modal dialogs and drives them from inside
 * their own message loop. Each test stores a step in onShown and calls DoModal; the pad posts
 * itself a message during its set-up, and the loop then runs the step, which presses keys and
 * reads the text. The step has to end with IDOK or IDCANCEL, because nothing else closes the pad
 * and DoModal would not return. Placement is checked twice, as plain arithmetic on rectangles and
 * with the pads on the actual screen.
 */
#include "TradingFieldsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/KeypadDlgs.h"
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"

#include <functional>
#include <iostream>

namespace {

// Lies in the WM_APP range, which the system leaves to applications.
constexpr UINT kPadShown = WM_APP + 78;

// A pad with a step of the test run once it is up.
template <class TPad>
class CTestedPad : public TPad {
public:
    using TPad::TPad;
    // Set this before DoModal. It runs once, inside the modal loop, and may capture the test's
    // locals by reference because DoModal returns before they go out of scope.
    std::function<void(CTestedPad&)> onShown;

    // The command is sent, not posted, so the pad has handled the key by the time this returns and
    // Shown can be read at once. An id without a button is still sent, with a null handle.
    void Press(int id)
    {
        CWnd* button = this->GetDlgItem(id);
        // A sent WM_COMMAND would reach the handler even for a disabled button, so the state has
        // to be checked here. The whole-number case 1 . 5 gives 15 because of it.
        if (button != nullptr && !button->IsWindowEnabled())
            return; // a disabled key takes no click
        this->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(button != nullptr ? button->GetSafeHwnd() : nullptr));
    }
    std::wstring Shown()
    {
        CString text;
        this->m_editText.GetWindowText(text);
        return W(text);
    }
    bool Enabled(int id)
    {
        // A key that the pad does not have counts as disabled.
        CWnd* button = this->GetDlgItem(id);
        return button != nullptr && button->IsWindowEnabled();
    }

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = TPad::OnInitDialog();
        // Posting delays the step until OnInitDialog has returned and the modal loop takes
        // messages. A direct call would press IDOK or IDCANCEL in the middle of the set-up.
        this->PostMessage(kPadShown);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Without a step the message goes on to the pad like any other.
        if (message == kPadShown && onShown) {
            onShown(*this);
            return 0;
        }
        return TPad::WindowProc(message, wParam, lParam);
    }
};

using KeypadDlgsTest = TradingFieldsTest;

// A field of 80 by 20 in screen co-ordinates; a pad with room below it opens at its bottom left
// corner, (100, 120).
const CRect kField(100, 100, 180, 120);

// The key ids of a text of digits, "00", "000" and "." (number pad).
int NumKey(const std::wstring& key)
{
    if (key == L"00")
        return IDC_PAD_00;
    if (key == L"000")
        return IDC_PAD_000;
    if (key == L".")
        return IDC_PAD_POINT;
    if (key == L"<")
        return IDC_PAD_BACK;
    if (key == L"C")
        return IDC_PAD_CLEAR;
    // The ids follow each other in this order from IDC_PAD_7, so the position in the text is the
    // offset: "7" gives 0, "4" gives 3 and "0" gives 9. The key must be one of these digits, since
    // a failed find would yield an id outside the row.
    static const std::wstring order = L"7894561230";
    return IDC_PAD_7 + static_cast<int>(order.find(key[0]));
}

} // namespace

TEST(PadPlacement, OpensUnderTheFieldAboveItNearTheBottomAndShiftedLeftNearTheRight)
{
    const CRect screen(-1280, 0, 1920, 1080); // two monitors, one left of the main one
    const CSize pad(100, 150);
    struct Case {
        const char* what;
        CRect field;
        CRect want;
    };
    // In the corner case 1880 + 100 passes the right edge 1920, so the left side becomes 1920 -
    // 100 = 1820; 1020 + 150 passes the bottom 1080, so the pad goes above, from 1000 - 150 = 850
    // to 1000. A pad that ends exactly on the edge still counts as fitting: 930 + 150 = 1080 stays
    // below.
    const Case cases[] = {
        {"room below and right", CRect(100, 100, 180, 120), CRect(100, 120, 200, 270)},
        {"on the left monitor", CRect(-1200, 100, -1100, 120), CRect(-1200, 120, -1100, 270)},
        {"near the right edge", CRect(1850, 100, 1900, 120), CRect(1820, 120, 1920, 270)},
        {"near the bottom", CRect(100, 1000, 180, 1020), CRect(100, 850, 200, 1000)},
        {"exactly fits below", CRect(100, 910, 180, 930), CRect(100, 930, 200, 1080)},
        {"bottom right corner", CRect(1880, 1000, 1910, 1020), CRect(1820, 850, 1920, 1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CRect placed = PlacePadRect(c.field, pad, screen);
        EXPECT_EQ(placed, c.want);
    }
}

TEST_F(KeypadDlgsTest, TheNumberPadBuildsTextsByItsRules)
{
    struct Case {
        const char* what;
        BOOL decimal;
        std::vector<std::wstring> keys;
        std::wstring want;
    };
    const Case cases[] = {
        {"zeros first do nothing", FALSE, {L"0", L"00", L"000"}, L""},
        {"1 0 00 is a thousand", FALSE, {L"1", L"0", L"00"}, L"1000"},
        {"whole pad: the point is off", FALSE, {L"1", L".", L"5"}, L"15"},
        {"decimal pad: point from empty", TRUE, {L".", L"5"}, L".5"},
        {"decimal pad: one point only", TRUE, {L"1", L".", L"5", L"."}, L"1.5"},
        {"decimal pad: 00 and 000 are off", TRUE, {L"2", L"00", L"000"}, L"2"},
        {"back on empty does nothing", FALSE, {L"<", L"7", L"8", L"<"}, L"7"},
        {"clear empties", TRUE, {L"9", L".", L"C"}, L""},
        {"every digit", FALSE, {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"0"}, L"1234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestedPad<CNumpadDlg> pad(kField, c.decimal, &parent);
        // Text from an earlier use must not show up in the pad; the cases that expect an empty
        // result would reveal it.
        pad.m_strText = L"left over";
        std::wstring shown;
        bool zerosOn = false, pointOn = false;
        pad.onShown = [&](CTestedPad<CNumpadDlg>& d) {
            // The key states are read before the first press, so they show how the pad opens.
            zerosOn = d.Enabled(IDC_PAD_00) && d.Enabled(IDC_PAD_000);
            pointOn = d.Enabled(IDC_PAD_POINT);
            for (const std::wstring& key : c.keys)
                d.Press(NumKey(key));
            // The edit is a window of the dialog, so its text has to be read before IDOK closes
            // it; m_strText is what remains for the caller afterwards.
            shown = d.Shown();
            d.Press(IDOK);
        };
        EXPECT_EQ(pad.DoModal(), IDOK);
        EXPECT_EQ(shown, c.want);
        EXPECT_EQ(W(pad.m_strText), c.want);
        // The two kinds of pad exclude each other: the zeros work on the whole-number pad only,
        // the point on the decimal pad only.
        EXPECT_EQ(zerosOn, c.decimal == FALSE);
        EXPECT_EQ(pointOn, c.decimal != FALSE);
    }
}

TEST_F(KeypadDlgsTest, CancelGivesNoText)
{
    CTestedPad<CNumpadDlg> pad(kField, FALSE, &parent);
    pad.onShown = [](CTestedPad<CNumpadDlg>& d) {
        d.Press(IDC_PAD_5);
        d.Press(IDCANCEL);
    };
    EXPECT_EQ(pad.DoModal(), IDCANCEL);
    // The 5 was typed, yet after Cancel the caller finds an empty text.
    EXPECT_EQ(W(pad.m_strText), L"");
}

TEST_F(KeypadDlgsTest, TheKeypadTypesLettersDigitsAndSlashAndClearsWithItsOwnKey)
{
    CTestedPad<CKeypadDlg> pad(kField, &parent);
    std::wstring beforeClear, afterClear;
    pad.onShown = [&](CTestedPad<CKeypadDlg>& d) {
        // B R K / B, the letter C, a digit each end, then back once.
        for (const int id : {IDC_PAD_1, 1201, 1181, 1195, IDC_PAD_SLASH, 1201, 1199, IDC_PAD_0, IDC_PAD_9, IDC_PAD_BACK})
            d.Press(id);
        // The presses add up to 1BRK/BC09 and the back key takes the 9 away. The letter C is 1199,
        // a different key from IDC_PAD_CLEAR, so it types and does not clear.
        beforeClear = d.Shown();
        d.Press(IDC_PAD_CLEAR);
        afterClear = d.Shown();
        // These are the first and last letters of the three keyboard rows, Q to P, A to L and Z to
        // M, which would expose ids that are shifted within a row.
        for (const int id : {IDC_PAD_Q, 1187, 1188, 1196, 1197, IDC_PAD_M})
            d.Press(id);
        d.Press(IDOK);
    };
    EXPECT_EQ(pad.DoModal(), IDOK);
    EXPECT_EQ(beforeClear, L"1BRK/BC0");
    EXPECT_EQ(afterClear, L"");
    EXPECT_EQ(W(pad.m_strText), L"QPALZM");
}

// The digit, back and clear keys (and the number pad's zeros and point) are
// themed image buttons that draw their texts; the keypad's letters and "/"
// stay flat push buttons.
TEST_F(KeypadDlgsTest, ThePadsOwnKeysAreThemedButtonsAndTheLettersFlat)
{
    // The cast looks at the C++ object attached to the key's handle, so it tells the class that
    // really serves the control. A clear BS_ICON means that the button shows its text, not an
    // icon.
    const auto themed = [](CWnd& pad, int id) {
        CWnd* key = pad.GetDlgItem(id);
        return key != nullptr && dynamic_cast<CThemedImageButton*>(CWnd::FromHandlePermanent(key->GetSafeHwnd())) != nullptr
               && (key->GetStyle() & BS_ICON) == 0;
    };
    std::vector<int> notThemed, flatLetters;
    {
        CTestedPad<CNumpadDlg> pad(kField, FALSE, &parent);
        pad.onShown = [&](CTestedPad<CNumpadDlg>& d) {
            // Relies on the ten digit ids being consecutive, as NumKey does.
            for (int id = IDC_PAD_7; id <= IDC_PAD_0; ++id)
                if (!themed(d, id))
                    notThemed.push_back(id);
            for (const int id : {IDC_PAD_00, IDC_PAD_000, IDC_PAD_POINT, IDC_PAD_BACK, IDC_PAD_CLEAR})
                if (!themed(d, id))
                    notThemed.push_back(id);
            d.Press(IDCANCEL);
        };
        pad.DoModal();
    }
    {
        CTestedPad<CKeypadDlg> pad(kField, &parent);
        pad.onShown = [&](CTestedPad<CKeypadDlg>& d) {
            for (const int id : {IDC_PAD_1, IDC_PAD_0, IDC_PAD_BACK, IDC_PAD_CLEAR})
                if (!themed(d, id))
                    notThemed.push_back(id);
            // Keys are collected in this order, and the expected vector below has to list them the
            // same way.
            for (const int id : {IDC_PAD_Q, 1199, IDC_PAD_M, IDC_PAD_SLASH})
                if (!themed(d, id) && (d.GetDlgItem(id)->GetStyle() & BS_FLAT) != 0)
                    flatLetters.push_back(id);
            // Only the 4 may remain, so this covers a digit and the clear key in one go.
            d.Press(IDC_PAD_7);
            d.Press(IDC_PAD_CLEAR);
            d.Press(IDC_PAD_4);
            EXPECT_EQ(d.Shown(), L"4") << "the themed keys still type";
            d.Press(IDCANCEL);
        };
        pad.DoModal();
    }
    // Comparing the vectors, not a flag, makes a failure print the ids concerned.
    EXPECT_EQ(notThemed, std::vector<int>{});
    EXPECT_EQ(flatLetters, (std::vector<int>{IDC_PAD_Q, 1199, IDC_PAD_M, IDC_PAD_SLASH}));
}

TEST_F(KeypadDlgsTest, BothPadsOpenUnderTheirFieldOrAboveItAtTheScreenBottom)
{
    // The virtual screen spans all monitors and its origin can be negative, so the far edges are
    // origin plus size.
    const int screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int screenBottom = screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const int screenRight = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    CRect underField, nearBottom, nearRight;
    {
        CTestedPad<CNumpadDlg> pad(kField, TRUE, &parent);
        pad.onShown = [&](CTestedPad<CNumpadDlg>& d) {
            d.GetWindowRect(&underField);
            d.ShowWindow(SW_SHOW);
            d.Press(IDC_PAD_4);
            d.Press(IDC_PAD_POINT);
            d.Press(IDC_PAD_2);
            // Pending paint messages are handled first, so that the picture holds the 4.2 just
            // typed.
            qel::gui::PumpPending();
            EXPECT_TRUE(qel::gui::GrabWindowToPng(d.m_hWnd, GalleryPath(L"number-pad.png")));
            d.Press(IDCANCEL);
        };
        pad.DoModal();
    }
    EXPECT_EQ(underField.TopLeft(), CPoint(kField.left, kField.bottom));
    // Only 10 pixels remain below the first field, so the pad has to open above it. The second
    // begins 20 pixels from the right edge, so the pad has to move left.
    const CRect low(200, screenBottom - 30, 260, screenBottom - 10);
    const CRect right(screenRight - 20, 200, screenRight - 5, 220);
    for (const CRect* field : {&low, &right}) {
        CTestedPad<CKeypadDlg> pad(*field, &parent);
        pad.onShown = [&](CTestedPad<CKeypadDlg>& d) {
            // The address tells which of the two fields this round is for. Capturing the loop
            // variable by reference is fine because DoModal ends within the same round.
            d.GetWindowRect(field == &low ? &nearBottom : &nearRight);
            if (field == &low) {
                d.ShowWindow(SW_SHOW);
                for (const int id : {1181, 1181, 1197, IDC_PAD_SLASH, 1194})
                    d.Press(id);
                qel::gui::PumpPending();
                EXPECT_TRUE(qel::gui::GrabWindowToPng(d.m_hWnd, GalleryPath(L"symbol-keypad.png")));
            }
            d.Press(IDCANCEL);
        };
        pad.DoModal();
    }
    // Above the field the pad's bottom meets the field's top; when shifted left, its right side
    // meets the screen edge while its top stays at the field's bottom.
    EXPECT_EQ(nearBottom.left, low.left);
    EXPECT_EQ(nearBottom.bottom, low.top);
    EXPECT_EQ(nearRight.right, screenRight);
    EXPECT_EQ(nearRight.top, right.bottom);
    std::cout << "pads: " << CStringA(GalleryPath(L"number-pad.png")).GetString() << ", "
              << CStringA(GalleryPath(L"symbol-keypad.png")).GetString() << '\n';
}

// The standard controls through their class library wrappers: the order of
// their notifications as Windows sends them, characters passing through
// PreTranslateMessage and the control's own handler before the toolkit sees
// them, a project's edit class taking over a dialog's edit, owner drawing
// and check list boxes.
#include "GuiTest.h"
#include "TestResourceIds.h"

#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListView>

#include <algorithm>
#include <chrono>
#include <cwctype>
#include <set>
#include <thread>

namespace {

using qel::gui::SimulateKeyStroke;

// Types text into the focus window, one key per character.
void Type(const wchar_t* text)
{
    // One stroke per character. The loop ends at the terminator, so an empty string sends no key
    // and just pumps.
    for (const wchar_t* p = text; *p; ++p) {
        const wchar_t s[2] = {*p, 0};
        // Letters and digits have virtual key codes equal to their upper-case character, so 'a'
        // goes out as key 0x41 with the text "a". Other characters, such as '-', go with key code
        // 0 and are carried by the text alone.
        const UINT vk = std::iswalnum(static_cast<wint_t>(*p)) ? static_cast<UINT>(std::towupper(static_cast<wint_t>(*p))) : 0;
        SimulateKeyStroke(vk, 0, s);
    }
    // Works off what is still queued, so a caller can read the control's text or the log as soon
    // as Type returns.
    qel::gui::PumpPending();
}

// A parent that records the notification codes its controls send.
class CNotifyLog : public CWnd {
public:
    struct Entry {
        UINT id;
        UINT code;
    };
    std::vector<Entry> log;

    // Picks one control's codes out of the shared log in order of arrival. Tests compare the whole
    // vector, so an extra, missing or reordered notification fails as surely as a wrong one. A
    // control that sent nothing gives an empty vector.
    std::vector<UINT> Codes(UINT id) const
    {
        std::vector<UINT> out;
        for (const Entry& e : log)
            if (e.id == id)
                out.push_back(e.code);
        return out;
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // WM_COMMAND carries the control's id in the low word and the notification code in the
        // high word. The entry is written before the base class routes the command, so anything
        // sent in the course of that routing is logged after it.
        log.push_back({LOWORD(wParam), HIWORD(wParam)});
        return CWnd::OnCommand(wParam, lParam);
    }
};

// An edit of the project's own kind: only digits and backspace reach the
// field (its OnChar), and a minus sign is refused before any handler
// (PreTranslateMessage), as the program's key filters do.
class CDigitEdit : public CEdit {
public:
    int preSubclassCalls = 0;
    std::vector<UINT> refused;
    // Filled before the minus sign is refused, so that character shows up here but not in
    // `refused`, which OnChar fills later on the same path.
    std::vector<UINT> preTranslated;

protected:
    // Runs while the object is being attached to a window. The count lets a test see that taking
    // over an existing edit calls the hook once.
    void PreSubclassWindow() override
    {
        ++preSubclassCalls;
        CEdit::PreSubclassWindow();
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // A key stroke also brings key-down and key-up messages. Those go to the base class
        // untouched; the filter acts on the translated character.
        if (pMsg->message == WM_CHAR) {
            preTranslated.push_back(static_cast<UINT>(pMsg->wParam));
            // TRUE ends the message's way here: it is not dispatched, so OnChar does not run and
            // the field does not change.
            if (pMsg->wParam == L'-')
                return TRUE;
        }
        return CEdit::PreTranslateMessage(pMsg);
    }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        // Back space arrives as a character too (code 8), so it has to be let through by name or
        // the user could not delete. Passing a character on to CEdit::OnChar is what enters it;
        // leaving that call out drops it.
        if ((nChar >= L'0' && nChar <= L'9') || nChar == VK_BACK)
            CEdit::OnChar(nChar, nRepCnt, nFlags);
        else
            refused.push_back(nChar);
    }
    DECLARE_MESSAGE_MAP()
};

// OnChar is not virtual. It is this entry that leads WM_CHAR to it; without the entry the edit
// would take every character that passes PreTranslateMessage.
BEGIN_MESSAGE_MAP(CDigitEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class StdCtrlTest : public GuiTest {};

TEST_F(StdCtrlTest, SubclassedDialogEditFiltersCharacters)
{
    CDialog dlg(IDD_ORDER);
    ASSERT_TRUE(dlg.Create(IDD_ORDER));
    dlg.ShowWindow(SW_SHOW);
    CDigitEdit edit;
    // Finds the dialog's existing edit by its id and attaches the object to it, so from here on
    // the edit's messages run through CDigitEdit first.
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_PRICE, &dlg));
    EXPECT_EQ(edit.preSubclassCalls, 1);
    // The permanent map holds attached objects and not temporary wrappers, so getting this very
    // address back shows that the object itself now stands for the window.
    EXPECT_EQ(CWnd::FromHandlePermanent(edit.m_hWnd), &edit);
    edit.SetFocus();
    Pump();

    // Traced: 1, 2 and 3 reach the field; 'a' and '.' get as far as OnChar and land in `refused`;
    // '-' stops in PreTranslateMessage. The field is left with "123".
    Type(L"1a2-3.");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"123"));
    // Every character was offered to PreTranslateMessage first; the minus
    // sign went no further, the letter and the period reached OnChar only.
    EXPECT_EQ(edit.preTranslated, (std::vector<UINT>{L'1', L'a', L'2', L'-', L'3', L'.'}));
    EXPECT_EQ(edit.refused, (std::vector<UINT>{L'a', L'.'}));

    // Takes the character before the caret, so "123" becomes "12". It passes both filters:
    // PreTranslateMessage stops just the minus sign, and OnChar names VK_BACK.
    SimulateKeyStroke(VK_BACK, 0, L"\b");
    Pump();
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"12"));

    // Given back, the edit takes every character again.
    edit.UnsubclassWindow();
    ::SetFocus(dlg.GetDlgItem(IDC_PRICE)->m_hWnd);
    // OnChar would have refused this letter while the object was attached. Now it is added after
    // the "12" left from before.
    Type(L"x");
    dlg.GetDlgItemText(IDC_PRICE, text);
    EXPECT_EQ(text, CString(L"12x"));
    // A dialog made with Create is modeless and has no EndDialog to close it, so the test destroys
    // the window itself, after the last read of its edit.
    dlg.DestroyWindow();
}

} // namespace

namespace {

class StdCtrlNotifyTest : public GuiTest {
protected:
    // The base set-up runs first, as the parent window is made on top of it. A fatal failure in
    // SetUp keeps the test body from running, so the tests can take `parent` as a live window.
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(CreateTop(parent, 50, 50, 400, 300));
    }
    // GoogleTest builds a new fixture for each test, so the log starts empty. As a member it also
    // outlives the controls, which are locals of the test bodies.
    CNotifyLog parent;
};

TEST_F(StdCtrlNotifyTest, EditSendsUpdateBeforeChangeAndTakesCaseStyles)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL | ES_UPPERCASE, CRect(10, 10, 150, 32), &parent, 10));
    edit.SetFocus();
    Pump();
    // Taking the focus is reported once. The log is then cleared so that the next comparison holds
    // the typing alone.
    EXPECT_EQ(parent.Codes(10), (std::vector<UINT>{EN_SETFOCUS}));
    parent.log.clear();

    Type(L"ab");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"AB"));
    // One update and one change per character, the update first.
    EXPECT_EQ(parent.Codes(10), (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));

    // A full edit refuses the character and says so.
    parent.log.clear();
    // The limit equals the length the text already has, which leaves no room: the next character
    // has to be refused, while the two already there stay.
    edit.LimitText(2);
    EXPECT_EQ(edit.GetLimitText(), 2u);
    Type(L"c");
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"AB"));
    // A refused character leaves the text as it was, so there is neither an update nor a change
    // beside EN_MAXTEXT.
    EXPECT_EQ(parent.Codes(10), (std::vector<UINT>{EN_MAXTEXT}));

    // ... unless the character replaces the selection.
    parent.log.clear();
    // The selection covers the "A". Two characters less the selected one plus the new one is two
    // again, which is within the limit, and the upper-case style turns "x" into "X".
    edit.SetSel(0, 1);
    Type(L"x");
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"XB"));
    // Set to a value no selection has, so positions left unwritten by GetSel could not pass for a
    // result.
    int from = -1, to = -1;
    edit.GetSel(from, to);
    // Equal ends mean a caret and no selection; it stands right after the character just entered.
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 1);

    CEdit other;
    ASSERT_TRUE(other.Create(WS_VISIBLE, CRect(10, 40, 150, 62), &parent, 11));
    // Cleared after the second edit is made, so that what follows comes from the move of the
    // focus. Each control's codes are compared on their own; which of the two edits reports first
    // is not checked.
    parent.log.clear();
    other.SetFocus();
    Pump();
    EXPECT_EQ(parent.Codes(10), (std::vector<UINT>{EN_KILLFOCUS}));
    EXPECT_EQ(parent.Codes(11), (std::vector<UINT>{EN_SETFOCUS}));
}

TEST_F(StdCtrlNotifyTest, AnEditTypesTheCharactersTheProgramPostsOrSends)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL | ES_UPPERCASE, CRect(10, 10, 150, 32), &parent, 15));
    const auto text = [&] {
        CString value;
        edit.GetWindowText(value);
        return value;
    };
    // One run of the edit: the text and selection it starts with, the characters given to it, and
    // the text it must end with. Equal `from` and `to` mean a caret without a selection.
    struct Case {
        const wchar_t* before;
        int from, to;              // the selection
        std::vector<WPARAM> chars; // posted in order
        const wchar_t* after;
    };
    const Case cases[] = {
        {L"", 0, 0, {L'1', L'0', L'0'}, L"100"},
        {L"12", 2, 2, {L'a'}, L"12A"},           // the case style applies
        {L"75", 2, 2, {VK_BACK}, L"7"},           // back space: the character before the caret
        {L"9.5", 0, 1, {VK_BACK}, L".5"},         // ... or the selection
        {L"", 0, 0, {VK_BACK}, L""},              // nothing before the caret
        {L"1234", 1, 3, {L'x'}, L"1X4"},          // the selection replaced
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.before).GetString());
        // Each case replaces the text and selection of the same edit, so nothing carries over from
        // the case before it.
        edit.SetWindowText(c.before);
        edit.SetSel(c.from, c.to);
        parent.log.clear();
        // A bare WM_CHAR, with no key-down before it, so the edit has to act on the character
        // message alone. Posted messages wait in the queue, hence the Pump before the text is
        // read.
        for (WPARAM ch : c.chars)
            edit.PostMessage(WM_CHAR, ch, 0);
        Pump();
        EXPECT_EQ(text(), CString(c.after));
    }
    // Sent, not posted, the same; a change is reported.
    edit.SetWindowText(L"");
    parent.log.clear();
    // SendMessage returns once the edit has dealt with the character, so text and log can be read
    // at once without pumping.
    edit.SendMessage(WM_CHAR, L'5', 0);
    EXPECT_EQ(text(), CString(L"5"));
    EXPECT_EQ(parent.Codes(15), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
    // A read-only edit takes none.
    edit.SetReadOnly(TRUE);
    // Read-only holds for deleting as well as for typing: neither '6' nor the back space may alter
    // "5".
    edit.SendMessage(WM_CHAR, L'6', 0);
    edit.SendMessage(WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(text(), CString(L"5"));
    // ES_NUMBER given after creation takes digits only.
    edit.SetReadOnly(FALSE);
    // The first argument is the style taken away, the second the one added. The edit was created
    // without ES_NUMBER, so it has to follow the style as it is when a character comes in.
    edit.ModifyStyle(ES_UPPERCASE, ES_NUMBER);
    for (WPARAM ch : {WPARAM(L'a'), WPARAM(L'-'), WPARAM(L'7'), WPARAM(L' ')})
        edit.SendMessage(WM_CHAR, ch, 0);
    // Of 'a', '-', '7' and the space just the 7 is a digit, and it goes in after the "5" that was
    // there.
    EXPECT_EQ(text(), CString(L"57"));
}

TEST_F(StdCtrlNotifyTest, MultiLineEditCountsLineBreaksAsTwoCharacters)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, CRect(10, 10, 200, 100), &parent, 12));
    edit.SetWindowText(L"first\r\nsecond line\r\nx");
    EXPECT_EQ(edit.GetLineCount(), 3);
    // Five characters, a break of two, eleven characters, a break of two and one more: 5 + 2 + 11
    // + 2 + 1 = 21.
    EXPECT_EQ(edit.GetWindowTextLength(), 21);
    EXPECT_EQ(edit.LineIndex(0), 0);
    EXPECT_EQ(edit.LineIndex(1), 7);
    EXPECT_EQ(edit.LineIndex(2), 20);
    EXPECT_EQ(edit.LineIndex(3), -1);
    // LineLength takes a character position and not a line number, which is why the line's start
    // is looked up first. Its result leaves out the line break.
    EXPECT_EQ(edit.LineLength(edit.LineIndex(1)), 11);
    EXPECT_EQ(edit.LineFromChar(8), 1);
    TCHAR buffer[32] = {};
    // The result is the number of characters copied. No terminator is promised, so the string is
    // built from the buffer and that count.
    const int n = edit.GetLine(1, buffer, 32);
    EXPECT_EQ(CString(buffer, n), CString(L"second line"));
    // A short buffer gets what fits, unterminated.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    // Three characters are copied over the '#' filling. The fourth place still holds its '#',
    // which shows that no terminator was written past the size given.
    EXPECT_EQ(edit.GetLine(1, buffer, 3), 3);
    EXPECT_EQ(CString(buffer, 4), CString(L"sec#"));

    // Position 7 is the start of the second line and "second" is six characters long, so 7 to 13
    // selects that word without the space after it.
    edit.SetSel(7, 13);
    int from = 0, to = 0;
    edit.GetSel(from, to);
    EXPECT_EQ(from, 7);
    EXPECT_EQ(to, 13);
    edit.ReplaceSel(L"2nd");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"first\r\n2nd line\r\nx"));
}

TEST_F(StdCtrlNotifyTest, AMultiLineEditsLimitHoldsForAPasteAndAReplacedSelection)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, CRect(10, 10, 200, 100), &parent, 13));
    // The three ways text gets in: the Ctrl+V key, the WM_PASTE message, and the program's own
    // ReplaceSel. All of them must stop at the same limit.
    enum class Via { CtrlV, Message, ReplaceSel };
    struct Case {
        const char* what;
        const wchar_t* before;
        int from, to; // the selection
        const wchar_t* inserted;
        Via via;
        const wchar_t* after;
        // Expected when part of the text did not fit. Text that fills the edit exactly does not
        // count as such.
        bool full; // EN_MAXTEXT
    };
    // A limit of 8 throughout.
    const Case cases[] = {
        {"fits", L"ab", 2, 2, L"cdef", Via::CtrlV, L"abcdef", false},
        {"fills it exactly", L"ab", 2, 2, L"cdefgh", Via::CtrlV, L"abcdefgh", false},
        {"cut at the limit", L"ab", 2, 2, L"cdefghijkl", Via::CtrlV, L"abcdefgh", true},
        {"cut, by message", L"", 0, 0, L"0123456789", Via::Message, L"01234567", true},
        {"in the middle", L"abcd", 2, 2, L"123456", Via::CtrlV, L"ab1234cd", true},
        {"in place of the selection", L"abcdefgh", 2, 6, L"123456", Via::CtrlV, L"ab1234gh", true},
        {"a full edit takes nothing", L"abcdefgh", 8, 8, L"x", Via::Message, L"abcdefgh", true},
        {"a line break counts two", L"abcde", 5, 5, L"\r\nfg", Via::CtrlV, L"abcde\r\nf", true},
        {"never half a line break", L"abcdefg", 7, 7, L"\r\nx", Via::CtrlV, L"abcdefg", true},
        {"a replaced selection", L"abcdefgh", 0, 2, L"123", Via::ReplaceSel, L"12cdefgh", true},
        {"a replaced selection that fits", L"ab", 2, 2, L"123", Via::ReplaceSel, L"ab123", false},
    };
    // The room is 8 less the characters outside the selection. With "abcdefgh" and 2 to 6
    // selected, four stay, so "1234" of "123456" goes in. "abcde" leaves three: the break takes
    // two and "f" one. "abcdefg" leaves one, too little for a break, so nothing goes in.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A limit of 0 puts back the edit's default, so the 8 left by the previous case plays no
        // part while the starting text is set.
        edit.LimitText(0);
        edit.SetWindowText(c.before);
        edit.LimitText(8);
        edit.SetFocus();
        Pump();
        // Set after the focus has settled, so the selection is the last thing to change before the
        // text goes in. The log is cleared after that, to hold the insertion alone.
        edit.SetSel(c.from, c.to);
        parent.log.clear();
        switch (c.via) {
        case Via::CtrlV:
            ASSERT_TRUE(qel::gui::SetClipboardText(c.inserted));
            // 0x16 is the control character that Ctrl+V translates to. The stroke carries it as
            // its text, so the edit has to paste and not enter the character.
            SimulateKeyStroke('V', qel::gui::kInputControl, L"\x16");
            // Releases Ctrl, so that the strokes of later cases do not run with the key held.
            qel::gui::SimulateKey(VK_CONTROL, false);
            break;
        case Via::Message:
            ASSERT_TRUE(qel::gui::SetClipboardText(c.inserted));
            edit.SendMessage(WM_PASTE);
            break;
        case Via::ReplaceSel: edit.ReplaceSel(c.inserted); break;
        }
        Pump();
        CString text;
        edit.GetWindowText(text);
        EXPECT_EQ(text, CString(c.after));
        const std::vector<UINT> codes = parent.Codes(13);
        // Looks for EN_MAXTEXT anywhere among the codes, since updates, changes or both may stand
        // beside it when part of the text was taken.
        EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_MAXTEXT) != 0, c.full);
    }
}

// A parent that colours its edits dark through WM_CTLCOLOREDIT.
class CColourParent : public CWnd {
public:
    int asked = 0;
    // The one kind of colour request this parent answers. Tests set it to CTLCOLOR_STATIC for
    // check boxes, which ask as statics do.
    UINT kind = CTLCOLOR_EDIT;
    // The handler hands out this handle at each request and the control fills with it later, so it
    // has to stay alive as long as the controls paint. The parent owns it and the destructor
    // deletes it.
    HBRUSH brush = CreateSolidBrush(RGB(24, 24, 24));
    ~CColourParent() override { DeleteObject(brush); }

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd*, UINT nCtlColor)
    {
        // Other kinds get no brush and are not counted, so `asked` tells how often the kind under
        // test was requested.
        if (nCtlColor != kind)
            return nullptr;
        ++asked;
        pDC->SetTextColor(RGB(230, 230, 230));
        // This colour lies behind the characters and the brush fills the rest. The two have to
        // match, or the text would stand in patches of another colour.
        pDC->SetBkColor(RGB(24, 24, 24));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

// Leads the colour requests of the child controls to OnCtlColor.
BEGIN_MESSAGE_MAP(CColourParent, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST_F(StdCtrlNotifyTest, EditAsksItsParentForColours)
{
    // Declared before the edit, so the parent and its brush are destroyed after the control that
    // uses them.
    CColourParent dark;
    ASSERT_TRUE(CreateTop(dark, 50, 50, 200, 100));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(10, 10, 150, 32), &dark, 13));
    Pump();
    Pump();
    EXPECT_GE(dark.asked, 1);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(edit.m_hWnd, TRUE);
    // The edit is empty, so the pixel in its middle is plain background.
    EXPECT_EQ(image.GetPixel(image.Width() / 2, image.Height() / 2), RGB(24, 24, 24));

    // New colours show once the program invalidates the edit.
    DeleteObject(dark.brush);
    // The handler returns whatever `brush` holds at the time, so replacing the handle is enough to
    // change the answer. The old brush is deleted first because the member was the one handle to
    // it; the destructor deletes the new one.
    dark.brush = CreateSolidBrush(RGB(45, 45, 45));
    edit.Invalidate();
    Pump();
    Pump();
    const qel::gui::CWindowImage again = qel::gui::GrabWindow(edit.m_hWnd, TRUE);
    // The handler still sets a text background of 24. With no text in the edit, what shows in the
    // middle comes from the brush, so 45 proves that the parent was asked again.
    EXPECT_EQ(again.GetPixel(again.Width() / 2, again.Height() / 2), RGB(45, 45, 45));
}

TEST_F(StdCtrlNotifyTest, CheckBoxesTakeTheirBackgroundFromTheParentsStaticColour)
{
    CColourParent dark;
    dark.kind = CTLCOLOR_STATIC;
    ASSERT_TRUE(CreateTop(dark, 50, 50, 220, 100));
    CButton check;
    ASSERT_TRUE(check.Create(L"X", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 10, 200, 32), &dark, 14));
    Pump();
    Pump();
    EXPECT_GE(dark.asked, 1);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(check.m_hWnd, TRUE);
    // Four pixels from the right edge lies well past the one-letter caption and the box on the
    // left, so this is background alone.
    EXPECT_EQ(image.GetPixel(image.Width() - 4, image.Height() / 2), RGB(24, 24, 24));
}

// An edit that answers its own colour request (the parent reflects it):
// yellow text on a dark background, as a skinned read-only pane does.
class CReflectingEdit : public CEdit {
public:
    // Holds the kind of the latest request, which tells whether the edit asked as an edit or as a
    // static.
    UINT asked = 0;
    HBRUSH brush = CreateSolidBrush(RGB(20, 20, 60));
    ~CReflectingEdit() override { DeleteObject(brush); }

protected:
    // The reflected form has no window argument, since the control is asked about itself.
    // Returning a brush settles the request in the edit's own class.
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        asked = nCtlColor;
        pDC->SetTextColor(RGB(255, 255, 0));
        pDC->SetBkColor(RGB(20, 20, 60));
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// Pixels of the picture near pure yellow (the text's ink).
int YellowPixels(const qel::gui::CWindowImage& image)
{
    int count = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const COLORREF c = image.GetPixel(x, y);
            // The background's blue-black of (20, 20, 60) fails on red and green, while a glyph
            // pixel that is a little blended with it can still pass.
            count += GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 90 ? 1 : 0;
        }
    return count;
}

TEST_F(StdCtrlNotifyTest, EditsDrawTheirTextInTheReflectedColourReadOnlyOrNot)
{
    // Hides the fixture's `parent`. This plain window has no colour handler of its own, so the
    // request goes back to the edit.
    CWnd parent;
    ASSERT_TRUE(CreateTop(parent, 50, 50, 260, 120));
    struct Case {
        const char* what;
        DWORD style;
        UINT kind; // the colour message a read-only edit sends is the static's
    };
    const Case cases[] = {
        {"single line", 0, CTLCOLOR_EDIT},
        {"single line, read-only", ES_READONLY, CTLCOLOR_STATIC},
        {"multi-line", ES_MULTILINE, CTLCOLOR_EDIT},
        {"multi-line, read-only", ES_MULTILINE | ES_READONLY, CTLCOLOR_STATIC},
    };
    int id = 80;
    for (const Case& c : cases) {
        CReflectingEdit edit;
        // Each edit gets an id of its own, from 81 on. The name of the case is added to the
        // message because the same assertions run for all four.
        ASSERT_TRUE(edit.Create(WS_VISIBLE | c.style, CRect(10, 10, 240, 100), &parent, ++id)) << c.what;
        edit.SetWindowText(L"WWWW MMMM WWWW");
        edit.Invalidate();
        Pump();
        Pump();
        EXPECT_EQ(edit.asked, c.kind) << c.what;
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(edit.m_hWnd, TRUE);
        // Near the bottom right corner, clear of the text, the picture shows the brush. Together
        // with the yellow count below it this covers both halves of the answer.
        EXPECT_EQ(image.GetPixel(image.Width() - 3, image.Height() - 3), RGB(20, 20, 60)) << c.what;
        EXPECT_GT(YellowPixels(image), 20) << c.what;
        // Destroyed at the end of its turn, as the next edit is created at the same place in the
        // same parent.
        edit.DestroyWindow();
    }
}

// The rows of a picture, from `left` on, that hold a pixel other than the
// background's (the colour at the bottom right corner).
std::vector<bool> InkedRows(const qel::gui::CWindowImage& image, int left)
{
    // Taken from the corner, which therefore has to be free of text. Comparing with it spares the
    // function from knowing the control's colour.
    const COLORREF background = image.GetPixel(image.Width() - 1, image.Height() - 1);
    std::vector<bool> rows(static_cast<std::size_t>(image.Height()), false);
    // The inner loop stops at the first pixel that differs, so a row is marked by a single one
    // however little ink it holds.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = left; x < image.Width() && !rows[static_cast<std::size_t>(y)]; ++x)
            rows[static_cast<std::size_t>(y)] = image.GetPixel(x, y) != background;
    return rows;
}

// How many runs of inked rows (lines of text) the rows hold.
int TextLines(const std::vector<bool>& rows)
{
    int lines = 0;
    // A line begins at an inked row that is either the topmost or has a blank one above it. Blank,
    // inked, inked, blank, inked counts as 2. A blank row within a line's letters would split it
    // in two.
    for (std::size_t y = 0; y < rows.size(); ++y)
        if (rows[y] && (y == 0 || !rows[y - 1]))
            ++lines;
    return lines;
}

TEST_F(StdCtrlNotifyTest, AMultiLineCheckBoxWrapsItsCaptionWhereAPlainOneKeepsOneLine)
{
    CColourParent dark;
    dark.kind = CTLCOLOR_STATIC;
    ASSERT_TRUE(CreateTop(dark, 50, 50, 260, 200));
    const wchar_t* caption = L"Auto-enable on focus";
    // The size is the same for all cases: 120 pixels, of which about 24 go to the box. That is too
    // narrow for the caption in one piece, so the plain box cuts it and the others wrap.
    struct Case {
        const char* what;
        DWORD style;
        int lines; // 1: exactly one; more: at least that many
        bool top;
    };
    const Case cases[] = {
        {"plain: one line, cut", BS_AUTOCHECKBOX, 1, false},
        {"multi-line: wrapped, in the middle", BS_AUTOCHECKBOX | BS_MULTILINE, 2, false},
        {"multi-line at the top", BS_AUTOCHECKBOX | BS_MULTILINE | BS_TOP, 2, true},
        {"multi-line radio button", BS_AUTORADIOBUTTON | BS_MULTILINE, 2, false},
    };
    int id = 60;
    for (const Case& c : cases) {
        CButton check;
        ASSERT_TRUE(check.Create(caption, WS_VISIBLE | c.style, CRect(10, 10, 130, 70), &dark, ++id)) << c.what;
        Pump();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(check.m_hWnd, TRUE);
        // Right of the box: the caption alone.
        const std::vector<bool> rows = InkedRows(image, 24);
        if (c.lines == 1)
            EXPECT_EQ(TextLines(rows), 1) << c.what;
        else
            EXPECT_GE(TextLines(rows), c.lines) << c.what;
        // The index of the first inked row, which is also the number of blank rows above the text.
        const auto first = std::find(rows.begin(), rows.end(), true) - rows.begin();
        // Searching from the back and measuring from rend gives the index one past the last inked
        // row. If row 40 of 60 is the last, this is 41, and the 19 rows from 41 to 59 are the room
        // below.
        const auto last = rows.rend() - std::find(rows.rbegin(), rows.rend(), true);
        if (c.top) {
            // At the top means within the first eighth of the height: for a picture 60 rows high
            // the first ink has to be above row 7.
            EXPECT_LT(first, image.Height() / 8) << c.what;
        } else {
            // Centred: as much room above the caption as below it.
            EXPECT_NEAR(static_cast<double>(first), static_cast<double>(image.Height() - last), 3.0) << c.what;
        }
        check.DestroyWindow();
    }
}

} // namespace

namespace {

using qel::gui::ClientWidgetOf;

// A key pressed in a combo box's dropped list (the toolkit's pop-up, which
// has no window of its own).
void KeyInDroppedList(CComboBox& combo, int qtKey)
{
    auto* widget = qobject_cast<QComboBox*>(ClientWidgetOf(combo.m_hWnd));
    // A fatal assertion leaves this helper and not the test that called it. It does spare the
    // lines below from using a null widget.
    ASSERT_NE(widget, nullptr);
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    // The key is given to the view directly, as there is no window handle to aim a simulated
    // stroke at. sendEvent returns after the event is handled and takes no ownership, so an event
    // on the stack will do.
    QCoreApplication::sendEvent(widget->view(), &press);
    qel::gui::PumpPending();
}

void AddItems(CComboBox& combo, std::initializer_list<const wchar_t*> items)
{
    for (const wchar_t* item : items)
        combo.AddString(item);
}

TEST_F(StdCtrlNotifyTest, DroppedListChoiceSendsSelChangeSelEndOkThenCloseUp)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, CRect(10, 10, 150, 150), &parent, 20));
    EXPECT_EQ(combo.AddString(L"SELL"), 0);
    // The box sorts, and AddString returns the place the item got: "BUY" goes before "SELL" and
    // also gets 0, which moves "SELL" to 1. "SSHRT" comes after both, at 2.
    EXPECT_EQ(combo.AddString(L"BUY"), 0);
    EXPECT_EQ(combo.AddString(L"SSHRT"), 2);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(0), 0);
    EXPECT_TRUE(parent.Codes(20).empty()) << "CB_SETCURSEL notifies nobody";
    // The closed box is as high as its field; the dropped list keeps the height asked for.
    CRect window, dropped;
    combo.GetWindowRect(&window);
    combo.GetDroppedControlRect(&dropped);
    EXPECT_LT(window.Height(), 140);
    // The rectangle given to Create is 150 - 10 = 140 high; with a drop-down style that is the
    // height of the dropped list and not of the closed box.
    EXPECT_EQ(dropped.Height(), 140);

    combo.ShowDropDown(TRUE);
    Pump();
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_EQ(parent.Codes(20), (std::vector<UINT>{CBN_DROPDOWN}));

    // The selection is item 0, "BUY". Down moves the highlight to "SELL" and Return takes it,
    // which also closes the list.
    KeyInDroppedList(combo, Qt::Key_Down);
    KeyInDroppedList(combo, Qt::Key_Return);
    EXPECT_FALSE(combo.GetDroppedState());
    // The log was not cleared since the list was dropped, so CBN_DROPDOWN still leads. The choice
    // is reported before the closing, and a handler of CBN_SELCHANGE runs ahead of CBN_CLOSEUP.
    EXPECT_EQ(parent.Codes(20), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(combo.GetCurSel(), 1);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString(L"SELL"));

    // Closed without a choice: the selection stays.
    parent.log.clear();
    combo.ShowDropDown(TRUE);
    Pump();
    // Moves the highlight from "SELL" to "SSHRT". Escape drops that, so no CBN_SELCHANGE is sent
    // and item 1 stays selected.
    KeyInDroppedList(combo, Qt::Key_Down);
    KeyInDroppedList(combo, Qt::Key_Escape);
    EXPECT_EQ(parent.Codes(20), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(combo.GetCurSel(), 1);
}

// A combo box of the project's kind: it takes its edit over at the edit's
// first WM_CTLCOLOREDIT, as the program's skinned combo boxes do.
class CAttachingCombo : public CComboBox {
public:
    CDigitEdit m_edit;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        // The test for a null handle makes the takeover happen once; later requests find the
        // member attached and just ask for colours. The window passed in is the edit that is about
        // to paint.
        if (nCtlColor == CTLCOLOR_EDIT && m_edit.m_hWnd == nullptr)
            m_edit.SubclassWindow(pWnd->m_hWnd);
        return CComboBox::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAttachingCombo, CComboBox)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST_F(StdCtrlNotifyTest, DropDownComboHasAnEditWindowWithId1001)
{
    CAttachingCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_UPPERCASE, CRect(10, 10, 150, 150), &parent, 21));
    AddItems(combo, {L"ARCA", L"arcx", L"BATS"});
    // Looks the inner edit up as a child window of the combo box by its fixed id, before the class
    // has taken it over.
    CWnd* edit = combo.GetDlgItem(1001);
    ASSERT_NE(edit, nullptr);
    TCHAR cls[16] = {};
    ::GetClassName(edit->m_hWnd, cls, 16);
    EXPECT_EQ(CString(cls).CompareNoCase(L"EDIT"), 0);
    EXPECT_EQ(edit->GetParent(), &combo);

    // The focus goes to the edit; its notifications are the combo box's.
    combo.SetFocus();
    Pump();
    EXPECT_EQ(::GetFocus(), edit->m_hWnd);
    EXPECT_EQ(parent.Codes(21), (std::vector<UINT>{CBN_SETFOCUS}));
    parent.log.clear();
    // One digit goes in first and the queue is worked off, so that the edit has painted and asked
    // for its colours. By the next line it must belong to m_edit.
    SimulateKeyStroke(0, 0, L"1");
    Pump();
    EXPECT_EQ(combo.m_edit.m_hWnd, edit->m_hWnd) << "taken over at its first WM_CTLCOLOREDIT";
    Type(L"a2");
    CString text;
    combo.GetWindowText(text);
    // Of "1", "a" and "2" the letter is refused by the digit filter of m_edit, which shows that
    // the filter works inside the combo box as well.
    EXPECT_EQ(text, CString(L"12"));
    EXPECT_EQ(combo.m_edit.refused, (std::vector<UINT>{L'a'})) << "handlers see the character as typed";
    // Two characters were accepted, so there are two pairs. The refused letter left the text alone
    // and added nothing.
    EXPECT_EQ(parent.Codes(21), (std::vector<UINT>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));

    // The program's own changes of the text are not the user's edits.
    parent.log.clear();
    EXPECT_EQ(combo.SetCurSel(2), 2);
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString(L"BATS"));
    combo.SetWindowText(L"NSDQ");
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString(L"NSDQ"));
    EXPECT_TRUE(parent.Codes(21).empty());

    // Down in the edit steps to the next item as a choice.
    EXPECT_EQ(combo.SetCurSel(0), 0);
    // The list is closed, so the step from item 0 to item 1 is reported as a choice but without
    // CBN_DROPDOWN or CBN_CLOSEUP around it. The item's text keeps its lower case in spite of
    // CBS_UPPERCASE.
    SimulateKeyStroke(VK_DOWN);
    Pump();
    EXPECT_EQ(combo.GetCurSel(), 1);
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString(L"arcx"));
    EXPECT_EQ(parent.Codes(21), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELENDOK}));

    // The limit is set on the combo box and read back from its inner edit, so the two must share
    // it.
    combo.LimitText(3);
    EXPECT_EQ(combo.m_edit.GetLimitText(), 3u);
    combo.SetEditSel(1, 3);
    // Both ends come in one value: the start in the low word, the end in the high word.
    const DWORD sel = combo.GetEditSel();
    EXPECT_EQ(LOWORD(sel), 1);
    EXPECT_EQ(HIWORD(sel), 3);

    CEdit other;
    ASSERT_TRUE(other.Create(WS_VISIBLE, CRect(10, 200, 150, 222), &parent, 22));
    parent.log.clear();
    other.SetFocus();
    Pump();
    EXPECT_EQ(parent.Codes(21), (std::vector<UINT>{CBN_KILLFOCUS}));
}

TEST_F(StdCtrlNotifyTest, ComboFindsByPrefixAndExactlyFromAStartItem)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 150, 150), &parent, 23));
    AddItems(combo, {L"SLD", L"sld shrt", L"SLD+", L"BOT"});
    // The search begins with the item after `start`, goes round past the last item, and looks at
    // `start` itself at the end. -1 begins with item 0.
    struct Case {
        int start;
        const wchar_t* text;
        bool exact;
        int found;
    } cases[] = {
        {-1, L"sld", false, 0},
        {0, L"sld", false, 1},
        {2, L"sld", false, 0},        // wraps past the end
        {-1, L"SLD SHRT", true, 1},   // case folded
        {-1, L"SL", true, CB_ERR},    // exact needs the whole text
        {-1, L"B", false, 3},
        {-1, L"X", false, CB_ERR},
        {7, L"BOT", true, 3},         // a start past the end searches from the top
    };
    // Traced for "sld": after 0 the next item is "sld shrt" at 1. After 2 comes "BOT", which does
    // not match, so the search goes round and finds "SLD" at 0.
    for (const Case& c : cases) {
        const int found = c.exact ? combo.FindStringExact(c.start, c.text) : combo.FindString(c.start, c.text);
        EXPECT_EQ(found, c.found) << CStringA(c.text).GetString() << " after " << c.start;
    }
    EXPECT_EQ(combo.SelectString(-1, L"b"), 3);
    EXPECT_EQ(combo.SelectString(-1, L"zz"), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 3) << "a failed SelectString keeps the selection";
    CString item;
    combo.GetLBText(1, item);
    EXPECT_EQ(item, CString(L"sld shrt"));
    EXPECT_EQ(combo.GetLBTextLen(1), 8);

    // Just the address matters: it is stored as the item's data and compared, and not read
    // through.
    int payload = 0;
    EXPECT_NE(combo.SetItemDataPtr(2, &payload), CB_ERR);
    EXPECT_EQ(combo.SetItemData(0, 77), TRUE);
    EXPECT_EQ(combo.GetItemDataPtr(2), &payload);
    EXPECT_EQ(combo.GetItemData(0), 77u);
    // The result is the number of items left, 4 - 1 = 3. The items behind the deleted one move up,
    // so the data set on item 2 is now found at 1.
    EXPECT_EQ(combo.DeleteString(0), 3);
    EXPECT_EQ(combo.GetItemDataPtr(1), &payload) << "data moves with its item";
    EXPECT_EQ(combo.SetItemData(9, 1), CB_ERR);

    EXPECT_EQ(combo.SetDroppedWidth(300), 300);
    EXPECT_EQ(combo.GetDroppedWidth(), 300);
    EXPECT_TRUE(parent.Codes(23).empty());
}

// An owner-drawn combo box: its items and field are drawn by DrawItem.
class COwnerCombo : public CComboBox {
public:
    // Holds copies, since the structure belongs to the caller for the length of the call. The
    // copied device context handle is not for use after DrawItem returns.
    std::vector<DRAWITEMSTRUCT> drawn;
    int measured = 0;
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        drawn.push_back(*dis);
        // A temporary wrapper round the caller's device context; it is used at once and not kept.
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(198, 114, 0) : RGB(0, 128, 0));
    }
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        ++measured;
        mis->itemHeight = 20;
    }
};

TEST_F(StdCtrlNotifyTest, OwnerDrawnComboDrawsItsFieldThroughDrawItem)
{
    COwnerCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(10, 10, 150, 150), &parent, 24));
    AddItems(combo, {L"BUY", L"SELL"});
    combo.SetCurSel(1);
    combo.Invalidate();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(combo.m_hWnd, TRUE);
    ASSERT_FALSE(combo.drawn.empty());
    // The latest drawing is that of the closed field. The reference points into the vector and
    // holds until DrawItem adds another entry, so all use of it comes before the list is dropped.
    const DRAWITEMSTRUCT& field = combo.drawn.back();
    EXPECT_EQ(field.CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(field.CtlID, 24u);
    EXPECT_EQ(field.itemID, 1u);
    EXPECT_TRUE(field.itemState & ODS_COMBOBOXEDIT);
    // Green is the colour for items that are not selected, so the field was drawn by DrawItem and
    // without ODS_SELECTED.
    EXPECT_GT(image.CountPixels(CRect(0, 0, image.Width(), image.Height()), RGB(0, 128, 0)), 50);

    combo.ShowDropDown(TRUE);
    Pump();
    // With CBS_OWNERDRAWFIXED one height serves all items, so two items still make a single
    // request, and the 20 it returned is what GetItemHeight reports.
    EXPECT_EQ(combo.measured, 1);
    EXPECT_EQ(combo.GetItemHeight(0), 20);
    combo.ShowDropDown(FALSE);
    Pump();
}

} // namespace

namespace {

// Gives the screen point `x` pixels right of the item's left edge and halfway down its row, as the
// mouse helpers take screen positions. A failed lookup is recorded with EXPECT_NE, because a fatal
// assertion cannot be used in a function that returns a value.
CPoint ItemPoint(CListBox& list, int item, int x)
{
    CRect rc;
    EXPECT_NE(list.GetItemRect(item, &rc), LB_ERR);
    CPoint pt(rc.left + x, (rc.top + rc.bottom) / 2);
    list.ClientToScreen(&pt);
    return pt;
}

TEST_F(StdCtrlNotifyTest, NotifyingListBoxReportsTheUsersChoicesOnly)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, CRect(10, 10, 150, 150), &parent, 30));
    EXPECT_EQ(list.AddString(L"SELL"), 0);
    EXPECT_EQ(list.AddString(L"BUY"), 0);
    EXPECT_EQ(list.AddString(L"SSHRT"), 2);
    EXPECT_EQ(list.SetCurSel(0), 0);
    // The sorted order is BUY, SELL, SSHRT. The exact search ignores case and finds "sell" at 1;
    // SelectString takes a prefix, so "SS" selects item 2.
    EXPECT_EQ(list.FindStringExact(-1, L"sell"), 1);
    EXPECT_EQ(list.SelectString(-1, L"SS"), 2);
    EXPECT_TRUE(parent.Codes(30).empty()) << "the program's changes notify nobody";

    list.SetFocus();
    Pump();
    parent.log.clear();
    // From item 2, which SelectString left selected, one step up is item 1.
    SimulateKeyStroke(VK_UP);
    Pump();
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(parent.Codes(30), (std::vector<UINT>{LBN_SELCHANGE}));

    parent.log.clear();
    const CPoint first = ItemPoint(list, 0, 20);
    // A double click comes as press, release, double-click message, release. The first press makes
    // the choice and the third message reports the double click.
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, first, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, first, 0);
    qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, first, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, first, 0);
    Pump();
    EXPECT_EQ(list.GetCurSel(), 0);
    // Just the first and the last code are checked, so what the list sends between the two is left
    // open.
    const std::vector<UINT> codes = parent.Codes(30);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), static_cast<UINT>(LBN_SELCHANGE));
    EXPECT_EQ(codes.back(), static_cast<UINT>(LBN_DBLCLK));

    BOOL outside = FALSE;
    CRect rc;
    list.GetItemRect(2, &rc);
    // One pixel below the top of the last item is still that item. Forty pixels below its bottom
    // there is none, and `outside` says so.
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, rc.top + 1), outside), 2u);
    EXPECT_FALSE(outside);
    list.ItemFromPoint(CPoint(5, rc.bottom + 40), outside);
    EXPECT_TRUE(outside);
}

TEST_F(StdCtrlNotifyTest, ListBoxWithoutNotifyStaysQuiet)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE, CRect(10, 10, 150, 150), &parent, 31));
    list.AddString(L"one");
    list.AddString(L"two");
    list.SetCurSel(0);
    list.SetFocus();
    Pump();
    parent.log.clear();
    SimulateKeyStroke(VK_DOWN);
    Pump();
    // The key does move the selection. What is missing without LBS_NOTIFY is the report of it, so
    // the empty log cannot come from a key that did nothing.
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_TRUE(parent.Codes(31).empty());
}

TEST_F(StdCtrlNotifyTest, MultipleSelectionListBoxSelectsItemsByTheirIndex)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_MULTIPLESEL, CRect(10, 10, 150, 150), &parent, 32));
    for (const wchar_t* s : {L"a", L"b", L"c", L"d", L"e"})
        list.AddString(s);
    EXPECT_EQ(list.SetCurSel(1), LB_ERR) << "single selection only";
    // For a list with multiple selection success is 0 and not the index. With the range 3 to 4
    // added, items 1, 3 and 4 are selected.
    EXPECT_EQ(list.SetSel(1), 0);
    EXPECT_EQ(list.SelItemRange(TRUE, 3, 4), 0);
    EXPECT_EQ(list.GetSelCount(), 3);
    int rows[8] = {};
    EXPECT_EQ(list.GetSelItems(8, rows), 3);
    EXPECT_EQ(rows[0], 1);
    EXPECT_EQ(rows[1], 3);
    EXPECT_EQ(rows[2], 4);
    EXPECT_EQ(list.GetSelItems(2, rows), 2) << "no more than the buffer holds";
    // An index of -1 means all items, so this clears the whole selection in one call.
    EXPECT_EQ(list.SetSel(-1, FALSE), 0);
    EXPECT_EQ(list.GetSelCount(), 0);
    EXPECT_EQ(list.GetSel(3), 0);
}

class CCheckLog : public CNotifyLog {};

TEST_F(StdCtrlNotifyTest, CheckListBoxTogglesChecksAndTellsTheParent)
{
    // A list box of a template (owner-drawn with strings), taken over.
    const HWND hList = ::CreateWindowEx(0, L"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY,
        10, 10, 150, 150, parent.m_hWnd, reinterpret_cast<HMENU>(33), nullptr, nullptr);
    ASSERT_NE(hList, nullptr);
    CCheckListBox list;
    // The window was made with ::CreateWindowEx, so attaching is the point at which
    // PreSubclassWindow runs and the class sees a list that already exists.
    ASSERT_TRUE(list.SubclassWindow(hList));
    for (const wchar_t* s : {L"Symbol", L"Price", L"Size"})
        list.AddString(s);
    list.SetCheck(1, 1);
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(list.GetCheck(1), 1);
    // There are items 0 to 2; an index past them gives LB_ERR, which is neither checked nor
    // unchecked.
    EXPECT_EQ(list.GetCheck(7), LB_ERR);
    EXPECT_TRUE(parent.Codes(33).empty());

    // The parent's check box is at the item's left.
    const CPoint box = ItemPoint(list, 0, 10);
    qel::gui::SimulateClick(box);
    Pump();
    EXPECT_EQ(list.GetCheck(0), 1);
    const std::vector<UINT> codes = parent.Codes(33);
    // Searched for and not compared as a whole, because the click also selects the item and the
    // list was made with LBS_NOTIFY.
    EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<UINT>(CLBN_CHKCHANGE)), codes.end());

    list.Enable(2, FALSE);
    EXPECT_FALSE(list.IsEnabled(2));
    EXPECT_TRUE(list.IsEnabled(1));

    // A class that skips the check list box's own subclass handling still
    // gets check boxes with its first item.
    class CNoPreSubclass : public CCheckListBox {
    protected:
        // Calls CListBox's version directly and so passes over the one in CCheckListBox.
        void PreSubclassWindow() override { CListBox::PreSubclassWindow(); }
    };
    const HWND hOther = ::CreateWindowEx(0, L"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 170, 10, 150, 150,
        parent.m_hWnd, reinterpret_cast<HMENU>(34), nullptr, nullptr);
    CNoPreSubclass other;
    ASSERT_TRUE(other.SubclassWindow(hOther));
    other.AddString(L"Bid");
    // Checked by the program first, so the click that follows has to clear it: the test sees the
    // box answer the mouse and not just hold a value.
    other.SetCheck(0, 1);
    EXPECT_EQ(other.GetCheck(0), 1);
    qel::gui::SimulateClick(ItemPoint(other, 0, 10));
    Pump();
    EXPECT_EQ(other.GetCheck(0), 0);

    // Three states, when asked for.
    list.SetCheckStyle(BS_AUTO3STATE);
    list.SetCheck(2, 2);
    EXPECT_EQ(list.GetCheck(2), 2);
}

} // namespace

namespace {

// An owner-drawn button: pressed it is drawn orange, else blue.
class COwnerButton : public CButton {
public:
    std::vector<UINT> states;
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        states.push_back(dis->itemState);
        // Checked inside the handler, so each drawing during the test is covered and not just the
        // last one.
        EXPECT_EQ(dis->CtlType, static_cast<UINT>(ODT_BUTTON));
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(198, 114, 0) : RGB(0, 0, 200));
    }
};

// In screen coordinates, as GetWindowRect gives them and the mouse helpers take them.
CPoint CentreOf(CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    return rc.CenterPoint();
}

TEST_F(StdCtrlNotifyTest, OwnerDrawnButtonIsDrawnByDrawItemInEachState)
{
    COwnerButton button;
    ASSERT_TRUE(button.Create(L"Buy", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 40), &parent, 40));
    qel::gui::CWindowImage image = qel::gui::GrabWindow(button.m_hWnd, TRUE);
    ASSERT_FALSE(button.states.empty());
    // The button is 80 by 30, so this is its middle. Blue is the colour DrawItem uses when
    // ODS_SELECTED is not set.
    EXPECT_EQ(image.GetPixel(40, 15), RGB(0, 0, 200));

    const CPoint centre = CentreOf(button);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, centre, MK_LBUTTON);
    Pump();
    EXPECT_TRUE(button.GetState() & BST_PUSHED);
    image = qel::gui::GrabWindow(button.m_hWnd, TRUE);
    EXPECT_EQ(image.GetPixel(40, 15), RGB(198, 114, 0));
    // The press both pushes the button and gives it the focus, and the drawing has to be told of
    // the two together.
    EXPECT_TRUE(button.states.back() & ODS_SELECTED);
    EXPECT_TRUE(button.states.back() & ODS_FOCUS);
    EXPECT_TRUE(parent.Codes(40).empty()) << "a click is made on release";
    qel::gui::SimulateMouse(WM_LBUTTONUP, centre, 0);
    Pump();
    EXPECT_EQ(parent.Codes(40), (std::vector<UINT>{BN_CLICKED}));
    EXPECT_FALSE(button.GetState() & BST_PUSHED);

    // Released outside: no click.
    parent.log.clear();
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, centre, MK_LBUTTON);
    Pump();
    // The button is 80 wide, so 200 pixels from its centre is well outside. The move goes before
    // the release so that the button sees the pointer leave while it is held.
    qel::gui::SimulateMouse(WM_MOUSEMOVE, CPoint(centre.x + 200, centre.y), MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, CPoint(centre.x + 200, centre.y), 0);
    Pump();
    EXPECT_TRUE(parent.Codes(40).empty());

    qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, centre, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, centre, 0);
    Pump();
    // The second press is reported as a double click, and the release after it adds no BN_CLICKED.
    EXPECT_EQ(parent.Codes(40), (std::vector<UINT>{BN_DOUBLECLICKED}));

    button.EnableWindow(FALSE);
    // The picture is not looked at; it is taken to have the button drawn in its disabled state,
    // which the next line reads from `states`.
    qel::gui::GrabWindow(button.m_hWnd, TRUE);
    EXPECT_TRUE(button.states.back() & ODS_DISABLED);
}

TEST_F(StdCtrlNotifyTest, ButtonsReportClicksAndDoubleClicksAsWindowsDoes)
{
    CButton push, radio, check;
    ASSERT_TRUE(push.Create(L"OK", WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(10, 10, 90, 40), &parent, 41));
    // WS_GROUP on this button and on the check box puts each into a group of its own, so checking
    // the radio button does not touch the others.
    ASSERT_TRUE(radio.Create(L"Day", WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP, CRect(10, 50, 90, 70), &parent, 42));
    ASSERT_TRUE(check.Create(L"AON", WS_VISIBLE | BS_AUTOCHECKBOX | WS_GROUP, CRect(10, 80, 90, 100), &parent, 43));
    // The low bits of the style hold the kind of button and the rest are flags, so the mask is
    // needed before comparing.
    EXPECT_EQ(push.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_DEFPUSHBUTTON));
    push.SetButtonStyle(BS_PUSHBUTTON);
    EXPECT_EQ(push.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_PUSHBUTTON));

    qel::gui::SimulateClick(CentreOf(push));
    Pump();
    EXPECT_EQ(parent.Codes(41), (std::vector<UINT>{BN_CLICKED}));

    const CPoint r = CentreOf(radio);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, r, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, r, 0);
    Pump();
    qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, r, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, r, 0);
    Pump();
    // A click followed by a double click gives one code for each, in place of two clicks. The
    // automatic style checks the button without help from the parent.
    EXPECT_EQ(parent.Codes(42), (std::vector<UINT>{BN_CLICKED, BN_DOUBLECLICKED}));
    EXPECT_EQ(radio.GetCheck(), BST_CHECKED);

    // Checked by the program, then clicked once: the automatic style turns it to unchecked, and
    // the click is the one thing the parent hears of.
    check.SetCheck(BST_CHECKED);
    EXPECT_TRUE(parent.Codes(43).empty()) << "BM_SETCHECK notifies nobody";
    qel::gui::SimulateClick(CentreOf(check));
    Pump();
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(parent.Codes(43), (std::vector<UINT>{BN_CLICKED}));
}

TEST_F(StdCtrlNotifyTest, ImagesOfButtonsAndStatics)
{
    // Declared ahead of both controls, which refer to its handle, so it is still there when they
    // are destroyed.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, nullptr));
    CButton button;
    ASSERT_TRUE(button.Create(nullptr, WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP, CRect(10, 10, 50, 40), &parent, 44));
    // SetBitmap returns the image that was there before. Null is therefore the right answer for
    // the first one and not a failure.
    EXPECT_EQ(button.SetBitmap(bitmap), nullptr);
    EXPECT_EQ(button.GetBitmap(), static_cast<HBITMAP>(bitmap));
    EXPECT_EQ(button.GetIcon(), nullptr);

    CStatic picture;
    ASSERT_TRUE(picture.Create(nullptr, WS_VISIBLE | SS_BITMAP, CRect(60, 10, 80, 30), &parent, 45));
    EXPECT_EQ(picture.SetBitmap(bitmap), nullptr);
    EXPECT_EQ(picture.GetBitmap(), static_cast<HBITMAP>(bitmap));
}

class COwnerStatic : public CStatic {
public:
    int drawn = 0;
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        ++drawn;
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(64, 255, 64));
    }
};

TEST_F(StdCtrlNotifyTest, OwnerDrawnStaticIsDrawnByDrawItem)
{
    COwnerStatic meter;
    ASSERT_TRUE(meter.Create(nullptr, WS_VISIBLE | SS_OWNERDRAW, CRect(10, 10, 110, 30), &parent, 46));
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(meter.m_hWnd, TRUE);
    EXPECT_GE(meter.drawn, 1);
    // The middle of a static 100 by 20 in size shows the colour of DrawItem.
    EXPECT_EQ(image.GetPixel(50, 10), RGB(64, 255, 64));
}

} // namespace

namespace {

// A combo box whose class paints the closed box itself, as the skinned
// combo boxes do.
class CSkinCombo : public CComboBox {
public:
    int painted = 0;

protected:
    afx_msg void OnPaint()
    {
        ++painted;
        // CPaintDC begins and ends the painting, which marks the window as up to date. Without it
        // Windows would go on sending WM_PAINT.
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        // The whole box is filled in the border's grey, then all but its outermost pixel in the
        // dark colour, which leaves a frame one pixel wide.
        dc.FillSolidRect(&rc, RGB(92, 92, 92));
        rc.DeflateRect(1, 1);
        dc.FillSolidRect(&rc, RGB(24, 24, 24));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSkinCombo, CComboBox)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(StdCtrlNotifyTest, ControlPaintedByItsClassShowsThatPainting)
{
    CSkinCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 150, 150), &parent, 25));
    combo.AddString(L"DAY");
    combo.SetCurSel(0);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(combo.m_hWnd, TRUE);
    EXPECT_GE(combo.painted, 1);
    EXPECT_EQ(image.GetPixel(0, 0), RGB(92, 92, 92));
    EXPECT_EQ(image.GetPixel(image.Width() / 2, image.Height() / 2), RGB(24, 24, 24));
    // Showing the painting does not ask for it again and again.
    const int settled = combo.painted;
    for (int i = 0; i < 5; ++i) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_LE(combo.painted, settled + 2);

    // A plain combo box keeps the toolkit's drawing.
    CComboBox plain;
    ASSERT_TRUE(plain.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 160, 150, 250), &parent, 26));
    const qel::gui::CWindowImage other = qel::gui::GrabWindow(plain.m_hWnd, TRUE);
    // The same pixel in a box without the class differs, so the dark middle above came from
    // OnPaint and not from the toolkit.
    EXPECT_NE(other.GetPixel(other.Width() / 2, other.Height() / 2), RGB(24, 24, 24));
}

// A button whose class leaves its painting to the control, as a themed
// button does without visual styles.
class CDeferringButton : public CButton {
public:
    int painted = 0;

protected:
    afx_msg void OnPaint()
    {
        ++painted;
        // Passes the WM_PAINT at hand to the control's own procedure. No CPaintDC is made first,
        // since that would mark the window as painted and leave the control nothing to draw.
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDeferringButton, CButton)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(StdCtrlNotifyTest, AClassThatLeavesThePaintingToTheControlShowsTheControlsDrawing)
{
    CDeferringButton deferring;
    ASSERT_TRUE(deferring.Create(L"Buy", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 40), &parent, 27));
    CButton plain;
    // Same caption, style and size as the first button, 80 by 30, so the two pictures can be
    // compared pixel by pixel.
    ASSERT_TRUE(plain.Create(L"Buy", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 50, 90, 80), &parent, 28));
    const qel::gui::CWindowImage shown = qel::gui::GrabWindow(deferring.m_hWnd, TRUE);
    const qel::gui::CWindowImage expected = qel::gui::GrabWindow(plain.m_hWnd, TRUE);
    EXPECT_GE(deferring.painted, 1);
    // Fatal, because the loop reads both pictures at the same positions and needs them to be of
    // one size.
    ASSERT_EQ(shown.Width(), expected.Width());
    ASSERT_EQ(shown.Height(), expected.Height());
    int differing = 0;
    std::set<COLORREF> colours;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) {
            differing += shown.GetPixel(x, y) != expected.GetPixel(x, y) ? 1 : 0;
            colours.insert(shown.GetPixel(x, y));
        }
    EXPECT_EQ(differing, 0) << "the toolkit's button, not an empty image";
    // Two empty pictures would be equal as well. More than two colours shows that a button was
    // really drawn.
    EXPECT_GT(colours.size(), 2u) << "a frame and a text";
    // Settled: it is not asked to paint again and again.
    const int settled = deferring.painted;
    for (int i = 0; i < 5; ++i) {
        Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_LE(deferring.painted, settled + 2);
}

} // namespace

namespace {

TEST_F(StdCtrlNotifyTest, ControlsInsideAGroupBoxShowWhateverTheirOrder)
{
    // The group box comes first, so it is above the controls it holds.
    CButton group;
    ASSERT_TRUE(group.Create(L"Orders", WS_VISIBLE | BS_GROUPBOX, CRect(10, 10, 200, 150), &parent, 50));
    CStatic inside;
    ASSERT_TRUE(inside.Create(nullptr, WS_VISIBLE | SS_BLACKRECT, CRect(40, 50, 120, 100), &parent, 51));
    // The parent is pictured and not the static, as the question is what shows where the two
    // controls overlap.
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(parent.m_hWnd, TRUE);
    // The point (80, 75) is the middle of the static, which spans 40 to 120 across and 50 to 100
    // down.
    EXPECT_EQ(image.GetPixel(80, 75), GetSysColor(COLOR_3DDKSHADOW));
    // The frame is still the group box's.
    EXPECT_NE(image.GetPixel(11, 80), GetSysColor(COLOR_3DDKSHADOW));

    // A list's scroll bars are the list's own, not a window scroll bar.
    CListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_VSCROLL, CRect(210, 10, 330, 100), &parent, 52));
    list.AddString(L"one");
    CRect client, window;
    list.GetClientRect(&client);
    list.GetWindowRect(&window);
    // Equal widths mean that the scroll bar takes nothing from the client area, unlike a bar that
    // belongs to the window's frame.
    EXPECT_EQ(client.Width(), window.Width());
}

} // namespace

namespace {

// A check list whose items the user reorders by dragging, as the program's
// drag check list does: the drag list's notifications reach its class.
class CDragList : public CCheckListBox {
public:
    std::vector<UINT> notes;
    int dropSource = -1;
    int dropTarget = -1;

protected:
    void PreSubclassWindow() override
    {
        // The base class sets up the check boxes first; MakeDragList then works on the handle,
        // which is attached by this time.
        CCheckListBox::PreSubclassWindow();
        MakeDragList(m_hWnd);
    }
    // A drag list sends its notifications to its parent. They come back to the control through
    // this function, so the class can answer them itself.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // The number is given out at run time for the string and stays the same for the session,
        // so it is looked up once. As it is no constant, it is compared with an if and not in a
        // switch.
        static const UINT dragList = ::RegisterWindowMessage(DRAGLISTMSGSTRING);
        if (message != dragList)
            return CCheckListBox::OnChildNotify(message, wParam, lParam, pResult);
        const auto* info = reinterpret_cast<const DRAGLISTINFO*>(lParam);
        notes.push_back(info->uNotification);
        // The item under the pointer, from a screen position; -1 when there is none. FALSE keeps
        // the list from scrolling at its edges.
        const int under = LBItemFromPt(m_hWnd, info->ptCursor, FALSE);
        switch (info->uNotification) {
        // TRUE lets the drag begin. With any other path through the switch the result is a cursor
        // or 0.
        case DL_BEGINDRAG: *pResult = TRUE; break;
        case DL_DRAGGING: *pResult = under < 0 ? DL_STOPCURSOR : DL_MOVECURSOR; break;
        case DL_DROPPED:
            // Dragging leaves the selection where the press put it, so the selected item is the
            // one being dragged.
            dropSource = GetCurSel();
            dropTarget = under;
            *pResult = 0;
            break;
        default: *pResult = 0; break;
        }
        // Says that the notification is dealt with and that *pResult is the answer to it.
        return TRUE;
    }
};

TEST_F(StdCtrlNotifyTest, DragListTellsItsClassOfTheDragOfAnItem)
{
    const HWND hList = ::CreateWindowEx(0, L"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 10, 10, 150, 150,
        parent.m_hWnd, reinterpret_cast<HMENU>(35), nullptr, nullptr);
    CDragList list;
    ASSERT_TRUE(list.SubclassWindow(hList));
    for (const wchar_t* s : {L"Symbol", L"Bid", L"Ask", L"Last"})
        list.AddString(s);

    // Sixty pixels in is right of the check box, so the press selects and drags the item and does
    // not toggle its check.
    const CPoint from = ItemPoint(list, 0, 60);
    const CPoint to = ItemPoint(list, 2, 60);
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
    Pump();
    EXPECT_EQ(list.GetCurSel(), 0);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    Pump();
    EXPECT_EQ(list.GetCurSel(), 0) << "dragging does not move the selection";
    qel::gui::SimulateMouse(WM_LBUTTONUP, to, 0);
    Pump();
    // One move of the mouse gives one DL_DRAGGING between the start and the drop. The release over
    // item 2 makes that the target while item 0 stays the source.
    EXPECT_EQ(list.notes, (std::vector<UINT>{DL_BEGINDRAG, DL_DRAGGING, DL_DROPPED}));
    EXPECT_EQ(list.dropSource, 0);
    EXPECT_EQ(list.dropTarget, 2);
    EXPECT_EQ(::GetCapture(), nullptr);

    // Escape gives the drag up.
    list.notes.clear();
    // The focus has to be on the list for the Escape key to reach it.
    list.SetFocus();
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
    Pump();
    SimulateKeyStroke(VK_ESCAPE, 0, L"\x1b");
    Pump();
    qel::gui::SimulateMouse(WM_LBUTTONUP, from, 0);
    Pump();
    // The mouse button is released after the Escape, yet no DL_DROPPED follows: the drag was over
    // by then.
    EXPECT_EQ(list.notes, (std::vector<UINT>{DL_BEGINDRAG, DL_CANCELDRAG}));
    EXPECT_EQ(LBItemFromPt(list.m_hWnd, CPoint(0, 0), FALSE), -1);
}

} // namespace

namespace {

// An edit with the skin's border, drawn over the system's in WM_NCPAINT.
class CBorderEdit : public CEdit {
protected:
    afx_msg void OnNcPaint()
    {
        // The system's border goes first, because drawn later it would cover the lines below.
        Default();
        // Covers the whole window, frame included, with its origin at the window's top left
        // corner. The rectangle is in screen coordinates and is moved to (0, 0) to fit.
        CWindowDC dc(this);
        CRect rc;
        GetWindowRect(&rc);
        rc.OffsetRect(-rc.left, -rc.top);
        dc.FillSolidRect(CRect(rc.left, rc.top, rc.right, rc.top + 1), RGB(92, 92, 92));
        dc.FillSolidRect(CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), RGB(92, 92, 92));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBorderEdit, CEdit)
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

TEST_F(StdCtrlNotifyTest, EditBorderPaintedByItsClassShows)
{
    CBorderEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, CRect(10, 10, 150, 34), &parent, 60));
    // Nothing is moved or resized. SWP_FRAMECHANGED has the frame worked out afresh, which brings
    // the WM_NCPAINT under test.
    edit.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(edit.m_hWnd);
    // Just the top and bottom rows are drawn by the class, so the two pixels are taken from those,
    // a little in from the corner.
    EXPECT_EQ(image.GetPixel(5, 0), RGB(92, 92, 92));
    EXPECT_EQ(image.GetPixel(5, image.Height() - 1), RGB(92, 92, 92));
}

} // namespace

namespace {

// The program's account field inside a combo box: each character, once in
// the field, is echoed to the combo box, which completes the text from its
// list and selects the completed tail.
class CEchoEdit : public CEdit {
protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        // The order matters: the character has to be in the field before the combo box reads the
        // text. Posting, and not sending, lets this handler finish before the completion changes
        // the text.
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        GetParent()->PostMessage(WM_CHAR, nChar, 0);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEchoEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class CCompletingCombo : public CComboBox {
public:
    CEchoEdit m_edit;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        if (nCtlColor == CTLCOLOR_EDIT && m_edit.m_hWnd == nullptr)
            m_edit.SubclassWindow(pWnd->m_hWnd);
        return CComboBox::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    // Does not call the base class: the character is in the edit already, and passing the echo on
    // could enter it a second time.
    afx_msg void OnChar(UINT nChar, UINT, UINT)
    {
        // Completing after a deletion would put back what the user has just removed.
        if (nChar == VK_BACK)
            return;
        CString text;
        GetWindowText(text);
        const int found = FindString(-1, text);
        if (found == CB_ERR)
            return;
        int start = 0, end = 0;
        // Read before SetCurSel, which replaces the text and with it the caret. The start is where
        // the user's typing ends and the completed tail begins.
        m_edit.GetSel(start, end);
        SetCurSel(found);
        // An end past the text selects up to its last character, so 99 stands for "to the end"
        // here: with "Abel" and a start of 2 the selection is 2 to 4.
        SetEditSel(start, 99);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCompletingCombo, CComboBox)
    ON_WM_CTLCOLOR()
    ON_WM_CHAR()
END_MESSAGE_MAP()

TEST_F(StdCtrlNotifyTest, ComboCompletesTextEchoedByItsEdit)
{
    CCompletingCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, CRect(10, 10, 150, 150), &parent, 27));
    AddItems(combo, {L"XYZ", L"Abel", L"abacus"});
    combo.SetFocus();
    Pump();
    Pump();
    // The edit is taken over when it asks for its colours. Were it not attached by now, its
    // characters would not be echoed and the rest of the test would mean nothing.
    ASSERT_NE(combo.m_edit.m_hWnd, nullptr);

    // Traced: "a" finds "Abel", the first item from the top with that prefix, and "bel" is
    // selected. The "b" replaces that tail, giving "Ab", which finds "Abel" again and selects
    // "el", 2 to 4.
    Type(L"a");
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Abel"));
    Type(L"b");
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Abel")) << "shown exactly as listed";
    int start = 0, end = 0;
    combo.m_edit.GetSel(start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(combo.GetCurSel(), 1);
}

} // namespace

namespace {

TEST_F(StdCtrlNotifyTest, SimpleComboShowsItsListAndReportsDoubleClicks)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_SIMPLE, CRect(10, 10, 150, 150), &parent, 28));
    AddItems(combo, {L"DAY", L"GTC", L"IOC"});
    CRect window;
    combo.GetWindowRect(&window);
    EXPECT_EQ(window.Height(), 140) << "a simple combo box keeps its height";
    ASSERT_NE(combo.GetDlgItem(1001), nullptr);

    auto* widget = ClientWidgetOf(combo.m_hWnd);
    // The list is a part of the toolkit's widget, so it is looked for among the widget's children
    // and not by a window handle.
    auto* list = widget->findChild<QListView*>();
    ASSERT_NE(list, nullptr);
    Pump();
    // The row's rectangle is relative to the view's viewport, so the viewport, and not the view,
    // has to turn its centre into a screen point.
    const QRect row = list->visualRect(list->model()->index(1, 0));
    const QPoint global = list->viewport()->mapToGlobal(row.center());
    const CPoint pt(global.x(), global.y());
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, pt, 0);
    Pump();
    EXPECT_EQ(combo.GetCurSel(), 1);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString(L"GTC"));
    // The list is in view all the time, so a choice comes without CBN_DROPDOWN and CBN_CLOSEUP.
    EXPECT_EQ(parent.Codes(28), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELENDOK}));

    parent.log.clear();
    qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, pt, MK_LBUTTON);
    qel::gui::SimulateMouse(WM_LBUTTONUP, pt, 0);
    Pump();
    // The item was selected by the first click, so the second press reports the double click alone
    // and no new choice.
    EXPECT_EQ(parent.Codes(28), (std::vector<UINT>{CBN_DBLCLK}));

    // The list follows the program's choice.
    combo.SetCurSel(2);
    // SetCurSel works on the combo box; the visible list has to move its current row along with
    // it.
    EXPECT_EQ(list->currentIndex().row(), 2);
}

} // namespace

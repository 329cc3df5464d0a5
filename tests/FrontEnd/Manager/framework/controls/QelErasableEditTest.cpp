// The erasable edit: its button empties the text (an empty edit stays
// empty), the parent hears of the change, typing afterwards starts from an
// empty text; its icon and the shared list font.
#include "FrontEnd/Manager/framework/controls/QelErasableEdit.h"
#include "ControlsTestSupport.h"

#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stands in for the dialog around the edit. It reads the text at the moment of the notification,
// so the log shows what a real parent would find then.
class CChangeLog : public CWnd {
public:
    std::vector<CString> texts;   // the edit's text at each EN_CHANGE

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The high word of wParam is the notification code and lParam the control's handle. The
        // control id is not looked at, so changes of any child edit are logged.
        if (HIWORD(wParam) == EN_CHANGE) {
            CString text;
            ::GetWindowText(reinterpret_cast<HWND>(lParam), text.GetBuffer(64), 64);
            text.ReleaseBuffer();
            texts.push_back(text);
        }
        return CWnd::OnCommand(wParam, lParam);
    }
};

class QelErasableEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"List", WS_POPUP | WS_VISIBLE, 120, 120, 260, 60, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The query is static and would outlive the test, while the lambda installed below refers
        // to a local font. It is cleared before another test can create an edit.
        CQelErasableEdit::SetDefaultListFontQuery(nullptr);
        parent.DestroyWindow();
        qel::gui::PumpPending();
    }
    void Make(CQelErasableEdit& edit)
    {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(8, 8, 208, 30), &parent, 61));
        // Drops whatever creation may have logged, so a test counts only its own changes.
        parent.texts.clear();
    }
    // The button rectangle is relative to the window's top left corner, border included, so adding
    // the window's screen position gives the point to click.
    CPoint ButtonCentre(CQelErasableEdit& edit)
    {
        CRect window;
        edit.GetWindowRect(&window);
        const CPoint c = edit.GetButtonRect().CenterPoint();
        return CPoint(window.left + c.x, window.top + c.y);
    }
    CChangeLog parent;
};

TEST_F(QelErasableEditTest, TheButtonEmptiesTheTextAndTypingStartsAfresh)
{
    CQelErasableEdit edit;
    Make(edit);
    ASSERT_NE(edit.GetBrowseButtonImage(), nullptr) << "icon 875 at the small icon size";
    edit.SetWindowText(L"DEMO-A");
    // Setting the text may notify the parent too; clearing here leaves only the click's own
    // notification.
    parent.texts.clear();

    qel::gui::SimulateClick(ButtonCentre(edit));
    qel::gui::PumpPending();
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(W(text), L"");
    // Comparing the whole log also pins the number: one notification, sent when the text is
    // already empty.
    EXPECT_EQ(parent.texts, std::vector<CString>{L""}) << "emptying is a change the parent hears of";

    // On an empty edit the button leaves it empty.
    qel::gui::SimulateClick(ButtonCentre(edit));
    qel::gui::PumpPending();
    edit.GetWindowText(text);
    EXPECT_EQ(W(text), L"");

    // The keystrokes go to the window with the focus, so the edit takes it explicitly before
    // typing.
    edit.SetFocus();
    qel::gui::SimulateKeyStroke('X', 0, L"X");
    qel::gui::SimulateKeyStroke('2', 0, L"2");
    qel::gui::PumpPending();
    edit.GetWindowText(text);
    EXPECT_EQ(W(text), L"X2");

    const CRect window = [&] { CRect r; edit.GetWindowRect(&r); return r; }();
    const CRect button = edit.GetButtonRect();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(edit.m_hWnd);
    ASSERT_FALSE(image.IsNull());
    EXPECT_NE(image.GetPixel(button.left + 2, button.CenterPoint().y), image.GetPixel(10, window.Height() / 2))
        << "the button is drawn over the edit's right end";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(parent.m_hWnd, GalleryPath(L"erasable-edit.png")));
}

TEST_F(QelErasableEditTest, TakesTheSharedListFontWhenThereIsOne)
{
    CQelErasableEdit without;
    Make(without);
    // Taken before a query is installed, this is the font an edit has without one, and the later
    // comparison shows that Arial really differs from it.
    const HGDIOBJ systemFont = reinterpret_cast<HGDIOBJ>(without.SendMessage(WM_GETFONT));

    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"Arial"));
    // The query must be in place before the second edit is created, because the font is checked
    // straight after Create. It hands out a pointer, so the font has to live as long as the edit
    // that uses it.
    CQelErasableEdit::SetDefaultListFontQuery([&] { return &font; });
    CQelErasableEdit with;
    ASSERT_TRUE(with.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(8, 34, 208, 56), &parent, 62));
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(with.SendMessage(WM_GETFONT)), font.GetSafeHandle());
    EXPECT_NE(systemFont, font.GetSafeHandle());
    // The windows go while the font still exists.
    with.DestroyWindow();
    without.DestroyWindow();
}

} // namespace

// The Level 2 window's symbol box: Backspace, Enter and Tab, and the drag of
// its symbol.
#include "LevelTwoFixture.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/market/SwRow.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "Platform/Gui/Ole.h"

namespace {

using namespace leveltwo_test;

class LevelTwoSymbolBox : public LevelTwoWindow {
protected:
    // A key press in the symbol box's edit field as the bar sees it first.
    static BOOL Key(CLevelTwoFrame& frame, WPARAM key, HWND target = nullptr)
    {
        CWnd* edit = frame.LevelOneBar.GetDlgItem(IDC_L2_SYMBOL)->GetWindow(GW_CHILD);
        MSG msg{target != nullptr ? target : edit->GetSafeHwnd(), WM_KEYDOWN, key, 1, 0, {0, 0}};
        return frame.LevelOneBar.PreTranslateMessage(&msg);
    }
    static CString BoxText(CLevelTwoFrame& frame)
    {
        CString text;
        frame.LevelOneBar.GetDlgItemText(IDC_L2_SYMBOL, text);
        return text;
    }
};

TEST_F(LevelTwoSymbolBox, EnterLoadsTheTypedSymbolAndBackspaceEmptiesTheBox)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    ASSERT_NE(frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL)->GetWindow(GW_CHILD), nullptr);
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, L"MSFT");
    EXPECT_TRUE(Key(*frame, VK_RETURN));
    EXPECT_EQ(view.QuoteRow->Symbol, CString(L"MSFT"));

    // With one highlighted side button a transmit key is the order entry's.
    H.Global->Settings.EnterXmit = true;
    view.ButtonHilite = 3;
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, L"IBM");
    Key(*frame, VK_RETURN);
    EXPECT_EQ(view.QuoteRow->Symbol, CString(L"MSFT"));
    H.Global->Settings.EnterXmit = false;
    view.ButtonHilite = 0;

    // A control waiting for a symbol takes the focus back instead.
    CWnd* quantity = frame->OrderEntryBar.GetDlgItem(IDC_L2_QTY);
    ASSERT_NE(quantity, nullptr);
    frame->ReturnFocusWnd = quantity;
    EXPECT_TRUE(Key(*frame, VK_RETURN));
    EXPECT_EQ(view.QuoteRow->Symbol, CString(L"MSFT"));
    frame->ReturnFocusWnd = nullptr;

    // Backspace empties the whole box; in quick order entry the keys are
    // the order entry's.
    EXPECT_FALSE(Key(*frame, VK_BACK));
    EXPECT_TRUE(BoxText(*frame).IsEmpty());
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, L"IBM");
    view.QuickOeMode = true;
    EXPECT_FALSE(Key(*frame, VK_BACK));
    Key(*frame, VK_RETURN);
    EXPECT_EQ(BoxText(*frame), CString(L"IBM"));
    EXPECT_EQ(view.QuoteRow->Symbol, CString(L"MSFT"));
    view.QuickOeMode = false;
}

// With AutoEnable a window opened with a symbol starts in quick order
// entry; a layout's window keeps its mode.
TEST_F(LevelTwoSymbolBox, QuickOrderEntryStartsWithAutoEnableAndTogglesBack)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    H.Global->Settings.QuickOEAutoEnable = true;
    view.QuickOeMode = false;
    frame->InitialSymbol = L"IBM";
    view.ShowInitialSymbol();
    EXPECT_TRUE(view.QuickOeMode);
    EXPECT_EQ(view.QuoteRow->Symbol, CString(L"IBM")) << "the typed symbol loads";
    EXPECT_EQ(frame->LevelOneBar.SymbolColours.Back, RGB(192, 192, 0));
    view.ToggleQuickOeMode();
    EXPECT_FALSE(view.QuickOeMode);
    CWnd* box = frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL);
    CWnd* focus = CWnd::GetFocus();
    EXPECT_TRUE(focus != nullptr && (focus == box || focus->GetParent() == box)) << "the symbol box has the focus";
    EXPECT_NE(frame->LevelOneBar.SymbolColours.Back, RGB(192, 192, 0));

    H.Global->LayoutOpening = true;
    frame->InitialSymbol = L"MSFT";
    view.ShowInitialSymbol();
    H.Global->LayoutOpening = false;
    H.Global->Settings.QuickOEAutoEnable = false;
    EXPECT_FALSE(view.QuickOeMode);
    EXPECT_EQ(view.QuoteRow->Symbol, CString(L"MSFT"));
}

TEST_F(LevelTwoSymbolBox, TabGoesToTheViewsTabStopsPastADisabledLock)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    frame->ShowControlBar(&frame->OrderEntryBar, TRUE, FALSE);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    CWnd* lock = frame->OrderEntryBar.GetDlgItem(IDC_L2_LOCK);
    CWnd* quantity = frame->OrderEntryBar.GetDlgItem(IDC_L2_QTY);
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(quantity, nullptr);
    view.LastTabWnd = quantity;
    EXPECT_TRUE(frame->LevelOneBar.TabFromSymbol(false));
    EXPECT_EQ(CWnd::GetFocus(), quantity);
    lock->EnableWindow(FALSE);
    view.LastTabWnd = lock;
    EXPECT_TRUE(frame->LevelOneBar.TabFromSymbol(false));
    EXPECT_EQ(CWnd::GetFocus(), frame->OrderEntryBar.GetNextDlgTabItem(lock, FALSE));
    EXPECT_NE(CWnd::GetFocus(), lock);
    // No tab stop and none set up: nothing moves.
    view.LastTabWnd = nullptr;
    view.HasTabStops = false;
    EXPECT_FALSE(frame->LevelOneBar.TabFromSymbol(false));
    // The key itself is consumed while the order entry bar shows.
    view.LastTabWnd = quantity;
    EXPECT_TRUE(Key(*frame, VK_TAB));
}

TEST_F(LevelTwoSymbolBox, APressInTheBoxDragsItsSymbolForCopy)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CWnd* edit = frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL)->GetWindow(GW_CHILD);
    ASSERT_NE(edit, nullptr);
    int drags = 0;
    DROPEFFECT offered = DROPEFFECT_NONE;
    CString text;
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) {
        ++drags;
        offered = allowed;
        COleDataObject object;
        object.AttachMime(&data);
        ReadDroppedText(&object, text);
        return DROPEFFECT_NONE;
    });
    MSG press{edit->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3), 0, {0, 0}};
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, CString());
    frame->LevelOneBar.PreTranslateMessage(&press);
    const int emptyDrags = drags;
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, L"IBM");
    frame->LevelOneBar.PreTranslateMessage(&press);
    qel::gui::SetDragDriver(nullptr);
    EXPECT_EQ(emptyDrags, 0) << "an empty box starts no drag";
    ASSERT_EQ(drags, 1);
    EXPECT_EQ(offered, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    CDragAndDropInfo record;
    ASSERT_TRUE(record.DecodeFixString(text)) << CStringA(text).GetString();
    ASSERT_EQ(record.m_SymList.GetCount(), 1);
    EXPECT_EQ(record.m_SymList.GetHead(), CString(L"IBM"));
}

} // namespace

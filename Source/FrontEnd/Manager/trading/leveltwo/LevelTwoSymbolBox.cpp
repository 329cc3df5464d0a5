// The Level 2 window's symbol box in the level I bar: its keys and the drag
// of its symbol to other windows.
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoBars.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"

namespace {
bool IsChildOf(HWND wnd, HWND parent)
{
    return parent != nullptr && wnd != nullptr && (wnd == parent || ::GetParent(wnd) == parent);
}
} // namespace

BOOL CLevelOneDlgBar::PreTranslateMessage(MSG* pMsg)
{
    CWnd* box = GetDlgItem(IDC_L2_SYMBOL);
    const HWND boxWnd = box != nullptr ? box->GetSafeHwnd() : nullptr;
    const bool inEdit = boxWnd != nullptr && pMsg->hwnd != boxWnd && ::GetParent(pMsg->hwnd) == boxWnd;
    if (pMsg->message == WM_LBUTTONDOWN && inEdit)
        StartSymbolDrag();
    // A hot key comes before the box's own Tab and Enter.
    if (Frame != nullptr && Frame->TranslateHotKey(pMsg))
        return TRUE;
    RelayToolTip(pMsg);
    CLevelTwoView* view = View();
    const CGlobal* global = CGlobal::Instance();
    if (view == nullptr || global == nullptr || view->QuickOeMode || pMsg->message != WM_KEYDOWN)
        return CQelDlgBar::PreTranslateMessage(pMsg);
    const bool repeat = (pMsg->lParam & 0x40000000) != 0;
    const bool inBox = IsChildOf(pMsg->hwnd, boxWnd);
    switch (pMsg->wParam) {
    case VK_BACK:
        if (inEdit)
            box->SetWindowText(CString());
        break;
    case VK_TAB:
        if (inBox && (::GetKeyState(VK_CONTROL) & 0x8000) == 0 && Frame != nullptr
            && Frame->OrderEntryBar.GetSafeHwnd() != nullptr && Frame->OrderEntryBar.IsWindowVisible()) {
            TabFromSymbol((::GetKeyState(VK_SHIFT) & 0x8000) != 0);
            return TRUE;
        }
        break;
    case VK_RETURN: {
        if (repeat)
            break;
        const bool keypad = (pMsg->lParam & 0x01000000) != 0;
        const bool transmit = (global->Settings.TransmitKey && keypad) || IsAltTransmitKey(pMsg)
                              || global->Settings.EnterXmit;
        // One highlighted side button: the key is the order entry's.
        if (view->ButtonHilite == 3 && transmit)
            break;
        if (!inEdit)
            break;
        static_cast<CComboBox*>(box)->ShowDropDown(FALSE);
        if (CWnd* back = Frame != nullptr ? Frame->ReturnFocusWnd : nullptr; back != nullptr && back->GetSafeHwnd()) {
            back->SendMessage(EM_SETSEL, 0, -1);
            back->SetFocus();
        } else {
            view->ChangeSymbolFromBox(CString());
        }
        return TRUE;
    }
    default: break;
    }
    return CQelDlgBar::PreTranslateMessage(pMsg);
}

bool CLevelOneDlgBar::TabFromSymbol(bool back)
{
    CLevelTwoView* view = View();
    if (view == nullptr || Frame == nullptr)
        return false;
    COrderEntryDlgBar& entry = Frame->OrderEntryBar;
    CWnd* target = back ? view->FirstTabWnd : view->LastTabWnd;
    if (target == nullptr) {
        // Without tab stops of its own the bar's order goes on after the
        // account box.
        CWnd* account = view->HasTabStops ? entry.GetDlgItem(IDC_L2_ACCOUNT) : nullptr;
        target = account != nullptr ? entry.GetNextDlgTabItem(account, back ? TRUE : FALSE) : nullptr;
    } else if (target->GetParent() == &entry && !target->IsWindowEnabled()) {
        // A disabled Lock or Trader box hands the focus on along the bar.
        const int id = target->GetDlgCtrlID();
        if (id == IDC_L2_LOCK || id == IDC_L2_STATION)
            target = entry.GetNextDlgTabItem(target, back ? TRUE : FALSE);
    }
    if (target == nullptr || target->GetSafeHwnd() == nullptr)
        return false;
    // The price spin box, or a part of it, hands the focus to its price box.
    CPriceSpinCombo& price = entry.PriceControl;
    if (price.GetSafeHwnd() != nullptr && price.m_combo.GetSafeHwnd() != nullptr
        && (target == &price || ::IsChild(price.GetSafeHwnd(), target->GetSafeHwnd())))
        target = &price.m_combo;
    target->SetFocus();
    return true;
}

void CLevelOneDlgBar::StartSymbolDrag()
{
    CWnd* box = GetDlgItem(IDC_L2_SYMBOL);
    if (box == nullptr || !box->IsWindowEnabled())
        return;
    CString symbol;
    box->GetWindowText(symbol);
    symbol.Trim();
    if (symbol.IsEmpty())
        return;
    SymbolText = symbol;
    CDragAndDropInfo info;
    info.m_SymList.AddTail(symbol);
    DragUnicodeText(info.IncodeFixString());
}

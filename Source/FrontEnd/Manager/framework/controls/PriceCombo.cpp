/*
 * Turns typed letters, wheel turns and spin arrows into price words or price steps, and reports
 * changes upward as WM_COMMAND messages. The embedded edit posts word letters back to the combo,
 * where OnChar looks them up in kPriceKeys; steps run the other way, from the combo or the spin
 * button into the edit's IncrementPrice. A text change climbs from edit to combo to spin combo to
 * the outer parent, and each level posts it under its own id and handle. Because these reports are
 * posted, the outer parent handles them after the call that made the change.
 */
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/UxTheme.h"

#include <cwchar>

namespace {

constexpr UINT kIdsPriceTip = 2781;

// The list, in order; the reference words only with withReferencePrices.
constexpr ComboEntry kPriceWords[] = {
    {2702, L"(Last)"}, {2703, L"(Bid)"}, {2704, L"(Ask)"}, {2879, L"MKT"}, {3063, L"MKT CLO"},
    {2880, L"PEG"}, {2705, L"(YClo)"}, {2706, L"(OpB)"}, {2707, L"(OpA)"},
};

// Entries refer to kPriceWords by position, so reordering that list changes what a key picks: 'C'
// takes index 4, MKT CLO, and 'D' takes index 7, (OpB). H, N and Z bring words that the drop-down
// list does not hold.
constexpr ComboKey kPriceKeys[] = {
    {'A', kPriceWords[2]}, {'B', kPriceWords[1]}, {'C', kPriceWords[4]}, {'D', kPriceWords[7]},
    {'H', {5045, L"(High)"}}, {'K', kPriceWords[8]}, {'L', kPriceWords[0]}, {'M', kPriceWords[3]},
    {'N', {5042, L"(Opn)"}}, {'P', kPriceWords[5]}, {'Y', kPriceWords[6]}, {'Z', {5048, L"(Low)"}},
};

} // namespace

// ----------------------------------------------------------------- CPriceCombo
BEGIN_MESSAGE_MAP(CPriceCombo, CBaseCombo)
    ON_WM_DESTROY()
    ON_WM_CHAR()
    ON_WM_MOUSEWHEEL()
    ON_CONTROL(EN_CHANGE, kComboEditId, &CPriceCombo::OnEnChangeEdit)
END_MESSAGE_MAP()

CPriceCombo::CPriceCombo() = default;

void CPriceCombo::Fill(bool, bool withReferencePrices)
{
    // Without reference prices the leading parenthesis decides, which leaves MKT, MKT CLO and PEG.
    FillList(kPriceWords, [&](std::size_t i) {
        const CString english = kPriceWords[i].english;
        return withReferencePrices || english[0] != L'(';
    });
}

void CPriceCombo::OnDestroy()
{
    // WM_DESTROY arrives before the child windows are destroyed, so the edit's window still exists
    // when it is detached.
    DetachEdit();
    CBaseCombo::OnDestroy();
}

void CPriceCombo::OnChar(UINT nChar, UINT, UINT) { SelectByKey(nChar, kPriceKeys); }

BOOL CPriceCombo::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Only the sign of zDelta counts: 120 and 240 both make one step.
    if (zDelta != 0 && m_edit.GetSafeHwnd() != nullptr)
        m_edit.IncrementPrice(zDelta > 0 ? 1 : -1, true, false, true);
    return TRUE;
}

void CPriceCombo::OnEnChangeEdit()
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), EN_CHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

// ------------------------------------------------------------- CPriceSpinCombo
BEGIN_MESSAGE_MAP(CPriceSpinCombo, CWnd)
    ON_NOTIFY(UDN_DELTAPOS, IdSpin, &CPriceSpinCombo::OnSpinDeltapos)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CPriceSpinCombo::OnToolTipNotify)
    ON_CONTROL(CBN_SELCHANGE, IdCombo, &CPriceSpinCombo::OnCbnSelchangeCombo)
    ON_CONTROL(EN_CHANGE, IdCombo, &CPriceSpinCombo::OnEnChangeEdit)
END_MESSAGE_MAP()

BOOL CPriceSpinCombo::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    const bool themed = IsThemeActive();
    CRect place(rect);
    if (themed) {
        place.DeflateRect(1, 1);
        dwStyle &= ~WS_BORDER;
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    }
    if (!CWnd::CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, place, pParentWnd, nID, lpParam))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    const int arrow = GetSystemMetrics(SM_CXVSCROLL);
    // The 300 includes the dropped-down list. With a client width of 100 and an arrow width of 17,
    // the themed combo spans 0 to 84 and the spin button 84 to 101. The classic combo spans -2 to
    // 85, its border pushed outside the client area, and the spin button 83 to 100.
    const CRect comboRect = themed ? CRect(0, 0, width - arrow + 1, 300) : CRect(-2, -2, width - arrow + 2, 300);
    const CRect spinRect = themed ? CRect(width - arrow + 1, -1, width + 1, height + 1) : CRect(width - arrow, 0, width, height);
    if (!m_combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN, comboRect, this, IdCombo)
        || !m_spin.Create(WS_CHILD | WS_VISIBLE, spinRect, this, IdSpin))
        return TRUE;
    if (pParentWnd != nullptr)
        m_combo.SendMessage(WM_SETFONT, pParentWnd->SendMessage(WM_GETFONT), TRUE);
    // Index 0 sets the list rows and -1 the edit part: a themed height of 22 gives 14 and 16.
    m_combo.SetItemHeight(0, static_cast<UINT>(themed ? height - 8 : height - 4));
    m_combo.SetItemHeight(-1, static_cast<UINT>(themed ? height - 6 : height - 2));
    // In the middle of the range, so that either arrow can always move.
    m_spin.SetRange32(0, 32767);
    m_spin.SetPos32(16383);
    return TRUE;
}

void CPriceSpinCombo::GoToNextCtrl()
{
    if (CWnd* parent = GetParent())
        if (CWnd* next = parent->GetNextDlgTabItem(this))
            next->SetFocus();
}

BOOL CPriceSpinCombo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menu commands carry lParam 0, which would equal the null handle of a combo not yet created,
    // hence the second test. Posting before the base call queues the combo's message ahead of the
    // one PostOwnCommand adds during dispatch.
    if (reinterpret_cast<HWND>(lParam) == m_combo.GetSafeHwnd() && lParam != 0)
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_COMMAND, wParam, lParam);
    return CWnd::OnCommand(wParam, lParam);
}

void CPriceSpinCombo::OnSpinDeltapos(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* change = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    if (m_combo.m_edit.GetSafeHwnd() != nullptr)
        m_combo.m_edit.IncrementPrice(SpinUpDelta(&change->hdr), true, false, true);
}

BOOL CPriceSpinCombo::OnToolTipNotify(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
    // idFrom is a window handle only when TTF_IDISHWND is set; otherwise it is a plain id and must
    // not be cast.
    if ((info->uFlags & TTF_IDISHWND) != 0
        && ::GetDlgCtrlID(reinterpret_cast<HWND>(static_cast<UINT_PTR>(pNMHDR->idFrom))) == IdCombo) {
        const CString tip = LoadControlText(kIdsPriceTip, L"Price");
        std::wcsncpy(info->szText, tip.GetString(), std::size(info->szText) - 1);
        // wcsncpy writes no terminator when the text fills the buffer.
        info->szText[std::size(info->szText) - 1] = 0;
    }
    *pResult = 0;
    return TRUE;
}

void CPriceSpinCombo::OnCbnSelchangeCombo() { PostOwnCommand(CBN_SELCHANGE); }
void CPriceSpinCombo::OnEnChangeEdit() { PostOwnCommand(EN_CHANGE); }

void CPriceSpinCombo::PostOwnCommand(WORD code)
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), code), reinterpret_cast<LPARAM>(m_hWnd));
}

/*
 * Splits nine field codes between two list boxes, with each row carrying its code as item data.
 * OnInitDialog deals the codes out from Greeks, the two move methods shift one row at a time, and
 * OnOK reads the displayed rows back in list order. Greeks changes only in OnOK, after its check
 * passes, so a cancelled dialog leaves it as it was.
 */
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeGreeksDlg.h"

#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

BEGIN_MESSAGE_MAP(COoeGreekBarDlg, CDialog)
    ON_COMMAND(IDC_OOE_GREEK_ADD, &COoeGreekBarDlg::MoveToDisplayed)
    ON_COMMAND(IDC_OOE_GREEK_REMOVE, &COoeGreekBarDlg::MoveToAvailable)
    ON_CONTROL(LBN_DBLCLK, IDC_OOE_GREEK_AVAILABLE, &COoeGreekBarDlg::OnAvailableDblClk)
    ON_CONTROL(LBN_DBLCLK, IDC_OOE_GREEK_DISPLAYED, &COoeGreekBarDlg::OnDisplayedDblClk)
    ON_UPDATE_COMMAND_UI(IDC_OOE_GREEK_ADD, &COoeGreekBarDlg::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(IDC_OOE_GREEK_REMOVE, &COoeGreekBarDlg::OnUpdateRemove)
    ON_MESSAGE(WM_KICKIDLE, &COoeGreekBarDlg::OnKickIdle)
END_MESSAGE_MAP()

COoeGreekBarDlg::COoeGreekBarDlg(CWnd* owner) : CDialog(IDD_OOE_GREEKS_SETUP, owner) {}

CString COoeGreekBarDlg::NameOf(int code)
{
    // Codes start at 1 and the table at 0, so code 6 reads names[5], "Theoretical Price".
    static const wchar_t* const names[] = {L"Delta", L"Gamma", L"Theta", L"Vega", L"Rho",
                                           L"Theoretical Price", L"Implied Volatility", L"PosDelta", L"Change"};
    return code >= 1 && code <= 9 ? CString(names[code - 1]) : CString();
}

void COoeGreekBarDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OOE_GREEK_AVAILABLE, m_Available);
    DDX_Control(pDX, IDC_OOE_GREEK_DISPLAYED, m_Displayed);
}

BOOL COoeGreekBarDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches both list controls; they have no window to
    // fill before it.
    CDialog::OnInitDialog();
    // Ten slots let a code index directly. Marking them drops repeats: {4, 1, 4, 0, 0, 0, 0}
    // displays Vega, then Delta, and leaves the other seven codes available.
    bool shown[10] = {};
    for (int code : Greeks)
        if (code >= 1 && code <= 9 && !shown[code]) {
            shown[code] = true;
            const int at = m_Displayed.AddString(NameOf(code));
            m_Displayed.SetItemData(at, static_cast<DWORD_PTR>(code));
        }
    for (int code = 1; code <= 9; ++code)
        if (!shown[code]) {
            const int at = m_Available.AddString(NameOf(code));
            m_Available.SetItemData(at, static_cast<DWORD_PTR>(code));
        }
    return TRUE;
}

void COoeGreekBarDlg::MoveToDisplayed()
{
    const int at = m_Available.GetCurSel();
    // The limit is tested here as well as in OnUpdateAdd, because a double-click arrives without
    // going through the button.
    if (at < 0 || m_Displayed.GetCount() >= MaxShown)
        return;
    CString text;
    m_Available.GetText(at, text);
    // Text and code are both read before DeleteString, since the index no longer names this row
    // afterwards.
    const DWORD_PTR code = m_Available.GetItemData(at);
    m_Available.DeleteString(static_cast<UINT>(at));
    const int added = m_Displayed.AddString(text);
    m_Displayed.SetItemData(added, code);
}

void COoeGreekBarDlg::MoveToAvailable()
{
    const int at = m_Displayed.GetCurSel();
    if (at < 0)
        return;
    CString text;
    m_Displayed.GetText(at, text);
    const DWORD_PTR code = m_Displayed.GetItemData(at);
    m_Displayed.DeleteString(static_cast<UINT>(at));
    const int added = m_Available.AddString(text);
    // The code goes to the index AddString returned, as a sorted list may insert the row anywhere.
    m_Available.SetItemData(added, code);
}

LRESULT COoeGreekBarDlg::OnKickIdle(WPARAM, LPARAM)
{
    // The modal loop's idle time: ">>" and "<<" follow their update handlers.
    UpdateDialogControls(this, FALSE);
    return 0;
}

void COoeGreekBarDlg::OnUpdateAdd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_Available.GetCurSel() >= 0 && m_Displayed.GetCount() <= MaxShown - 1);
}

void COoeGreekBarDlg::OnUpdateRemove(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_Displayed.GetCurSel() >= 0);
}

void COoeGreekBarDlg::OnOK()
{
    if (m_Displayed.GetCount() == 0) {
        ShowAppMessageBox(this, _T("Please select at least one Greek."), _T("Greek Bar Setup"), MB_OK | MB_ICONWARNING);
        m_Available.SetFocus();
        return;
    }
    // Clearing first leaves 0 in the places after the last row: Vega then Delta gives {4, 1, 0, 0,
    // 0, 0, 0}.
    Greeks.fill(0);
    for (int i = 0; i < m_Displayed.GetCount() && i < MaxShown; ++i)
        Greeks[static_cast<size_t>(i)] = static_cast<int>(m_Displayed.GetItemData(i));
    CDialog::OnOK();
}

/*
 * Lets the trader set a minimum quantity and a received time, and ends the modal loop with the
 * chosen side or a cancel. The constructor fixes the starting time, OnInitDialog moves the public
 * fields into the controls, and a side button reads them back, so the caller sets the fields
 * before DoModal and reads them after it. Both the side path and the cancel path store the
 * window's position in the frame before the dialog ends.
 */
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeAttribDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

namespace {

constexpr UINT IdsAllOrNone = 2913;

} // namespace

BEGIN_MESSAGE_MAP(COptOrderAttribDlg, CDialog)
    ON_WM_CLOSE()
    ON_COMMAND_RANGE(IDC_OOE_ATTR_SELL, IDC_OOE_ATTR_SELL, &COptOrderAttribDlg::OnSideButton)
    ON_COMMAND_RANGE(IDC_OOE_ATTR_BUY, IDC_OOE_ATTR_BUY, &COptOrderAttribDlg::OnSideButton)
    ON_UPDATE_COMMAND_UI(IDC_OOE_ATTR_RCVD_TIME, &COptOrderAttribDlg::OnUpdateTime)
    ON_MESSAGE(WM_KICKIDLE, &COptOrderAttribDlg::OnKickIdle)
END_MESSAGE_MAP()

COptOrderAttribDlg::COptOrderAttribDlg(COptionsOeFrame* frame) : CDialog(IDD_OOE_ATTRIB, frame), Frame(frame)
{
    InitCommonControls();
    const CGlobal* global = CGlobal::Instance();
    // Both parts of the shift are added to a time in seconds; without a CGlobal the machine's own
    // clock is used unshifted.
    const __int64 shift = global != nullptr ? global->ServerTimeDelta + global->TimeZoneOffset : 0;
    ReceivedTime = CTime(_time64(nullptr) + shift);
}

// The whole text must be a number from 1 to 999999999: "250" gives 250, while "250x", "1,000",
// "-5" and an empty text give 0.
int COptOrderAttribDlg::MinQtyOfText(const CString& text)
{
    if (text == LoadResString(IdsAllOrNone))
        return -1;
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.GetString(), &end, 10);
    return end != nullptr && end != text.GetString() && *end == 0 && value > 0 && value < 1000000000
               ? static_cast<int>(value)
               : 0;
}

void COptOrderAttribDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OOE_ATTR_MIN_QTY, m_MinQty);
    DDX_Control(pDX, IDC_OOE_ATTR_RCVD_TIME, m_Time);
}

BOOL COptOrderAttribDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A negative coordinate counts as no remembered place.
    if (Frame != nullptr && Frame->AttribLeft >= 0 && Frame->AttribTop >= 0)
        SetWindowPos(nullptr, Frame->AttribLeft, Frame->AttribTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        CenterWindow();
    m_MinQty.AddString(LoadResString(IdsAllOrNone));
    m_MinQty.SetWindowText(MinQtyText);
    m_Time.SetTime(ReceivedTime);
    m_Time.EnableWindow(ReceivedTimeSet);
    CheckDlgButton(IDC_OOE_ATTR_RCVD_SET, ReceivedTimeSet ? BST_CHECKED : BST_UNCHECKED);
    const UINT defaultId = SideCode == SideSell ? IDC_OOE_ATTR_SELL : SideCode == SideBuy ? IDC_OOE_ATTR_BUY : IDCANCEL;
    SetDefID(defaultId);
    if (CWnd* button = GetDlgItem(static_cast<int>(defaultId)))
        button->SetFocus();
    // FALSE keeps the focus just set; TRUE would let the dialog manager move it to the first
    // control.
    return FALSE;
}

void COptOrderAttribDlg::TakeValues()
{
    m_MinQty.GetWindowText(MinQtyText);
    MinQtyText.Trim();
    MinQty = MinQtyOfText(MinQtyText);
    ReceivedTimeSet = IsDlgButtonChecked(IDC_OOE_ATTR_RCVD_SET) == BST_CHECKED;
    CTime chosen;
    // Without a valid time from the picker ReceivedTime keeps its former value.
    if (m_Time.GetTime(chosen) == GDT_VALID)
        ReceivedTime = chosen;
}

void COptOrderAttribDlg::RememberPosition()
{
    if (Frame == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    Frame->AttribLeft = rect.left;
    Frame->AttribTop = rect.top;
}

void COptOrderAttribDlg::OnSideButton(UINT id)
{
    // The controls are read here because their windows are gone once DoModal has returned.
    TakeValues();
    RememberPosition();
    EndDialog(id == IDC_OOE_ATTR_BUY ? SideBuy : SideSell);
}

// Enter goes to the default button: a side, or "Do Not Send".
void COptOrderAttribDlg::OnOK()
{
    if (SideCode == SideBuy || SideCode == SideSell)
        OnSideButton(SideCode == SideBuy ? IDC_OOE_ATTR_BUY : IDC_OOE_ATTR_SELL);
    else
        OnCancel();
}

void COptOrderAttribDlg::OnCancel()
{
    // The edits are dropped: TakeValues is not called, so the fields keep what they held.
    RememberPosition();
    CDialog::OnCancel();
}

void COptOrderAttribDlg::OnClose()
{
    OnCancel();
}

LRESULT COptOrderAttribDlg::OnKickIdle(WPARAM, LPARAM)
{
    // The modal loop's idle time: the time picker follows its check box.
    UpdateDialogControls(this, FALSE);
    // Zero ends the idle round until the next message.
    return 0;
}

void COptOrderAttribDlg::OnUpdateTime(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsDlgButtonChecked(IDC_OOE_ATTR_RCVD_SET) == BST_CHECKED);
}

/*
 * Moves an order's values between the dialog's controls and the public Values member, and refuses
 * OK until they pass. Most values travel through DoDataExchange, but OnBrowse writes the template
 * path directly and OnMode the mode. OnOK pulls the controls into Values, then CheckCreateValues
 * picks the problem to report and the control to focus. The side colours and their brush are
 * shared state: UpdateSideColors renews them and OnCtlColor hands them to Windows at paint time.
 * The checks, shares, colour choice and splits step touch no window, so they work without an open
 * dialog.
 */
#include "FrontEnd/Manager/algo/staged/AoeCreateOrderDlg.h"

#include "FrontEnd/Manager/algo/staged/AoeDefaultsPanel.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>
#include <climits>
#include <cwchar>

// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);

namespace {
// The two radio ids must stay next to each other: the message map sends the whole range 1630 to
// 1631 to OnMode.
constexpr UINT IdSymbol = 1093, IdSide = 1253, IdQty = 1254, IdSplits = 1270, IdSplitsRadio = 1630,
               IdTemplateRadio = 1631, IdBrowse = 1365, IdTemplateName = 1368, IdQtySpin = 1255, IdSplitsSpin = 1271,
               IdHeightCombo = 1262;
constexpr UINT IdsCaption = 4803;

// Cuts after the later of the last backslash and the last slash, so C:\a\b.txt gives b.txt.
// ReverseFind answers -1 for a missing separator; with neither present the path is already a bare
// name and comes back whole.
CString FileNameOf(const CString& path)
{
    const int slash = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
    return slash < 0 ? path : path.Mid(slash + 1);
}
} // namespace

namespace aoe {

// All tests are worked out first and the table is then read from the top, so its order decides
// which of several problems is reported. focusId is written only on a failure.
CString CheckCreateValues(const CreateValues& v, unsigned& focusId)
{
    struct Check {
        bool fails;
        UINT text;
        unsigned focus;
    };
    // The last two rows carry their mode in the test, so a splits count of 0 does not block
    // template mode, nor an empty path splits mode.
    const Check checks[] = {
        {v.Side.IsEmpty(), 2892, IdSide},
        {v.Symbol.IsEmpty(), 2664, IdSymbol},
        {v.TotalQty <= 0, 4804, IdQty},
        {v.Mode == 1 && v.TemplatePath.IsEmpty(), 4806, IdBrowse},
        {v.Mode == 0 && v.Splits <= 0, 4805, IdSplits},
    };
    for (const Check& c : checks)
        if (c.fails) {
            focusId = c.focus;
            return LoadResString(c.text);
        }
    return CString();
}

// The shares add up to the total: 1000 over 3 gives 334, 333, 333. The division sits inside the
// loop, so zero splits give an empty list without a division by zero.
std::vector<int> SplitShares(int total, int splits)
{
    std::vector<int> shares;
    for (int i = 0; i < splits; ++i)
        shares.push_back(total / splits + (i == 0 ? total % splits : 0));
    return shares;
}

} // namespace aoe

BEGIN_MESSAGE_MAP(CAoeCreateOrderDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IdBrowse, &CAoeCreateOrderDlg::OnBrowse)
    ON_CONTROL_RANGE(BN_CLICKED, IdSplitsRadio, IdTemplateRadio, &CAoeCreateOrderDlg::OnMode)
    ON_CONTROL(CBN_SELCHANGE, IdSide, &CAoeCreateOrderDlg::OnSideChanged)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CAoeCreateOrderDlg::CAoeCreateOrderDlg(CWnd* parent) : CDialog(TemplateId, parent)
{
    m_sideBrush.CreateSolidBrush(BackColor);
}

void CAoeCreateOrderDlg::SideColors(const CString& side, COLORREF& back, COLORREF& text)
{
    text = RGB(255, 255, 255);
    // A substring match, so "BUY CVR" takes the buy colour as well.
    if (side.Find(_T("BUY")) >= 0)
        back = RGB(0, 0, 255);
    else if (side.Find(_T("SELL")) >= 0)
        back = RGB(255, 0, 0);
    else if (side.Find(_T("SSHRT")) >= 0)
        back = RGB(192, 0, 192);
    else {
        back = RGB(24, 24, 24);
        text = RGB(230, 230, 230);
    }
}

// Text without a leading number counts as 0, so a step up gives 1; 0 stepped down stays 0 and
// 2147483647 stepped up stays there. A delta of 0 counts as down.
int CAoeCreateOrderDlg::StepSplits(const CString& text, int delta)
{
    CString trimmed = text;
    trimmed.Trim();
    // Read wide, so that a number past the int range steps from its edge.
    const long long value = std::wcstoll(trimmed.GetString(), nullptr, 10);
    const long long stepped = delta > 0 ? value + 1 : value - 1;
    return static_cast<int>(std::clamp<long long>(stepped, 0, INT_MAX));
}

BOOL CAoeCreateOrderDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the member controls; before it m_side and
    // the spins have no window. The sides are not in the list yet at that point, so the side is
    // selected again once they are.
    CDialog::OnInitDialog();
    if (m_side.GetSafeHwnd() != nullptr) {
        // The sides in the words the rest of the window reads back.
        for (TCHAR code : {_T('B'), _T('S'), _T('T')})
            m_side.AddString(QelGuiOrderSideCodeToString(code));
        if (BuyToCover)
            m_side.AddString(QelGuiOrderSideCodeToString(_T('C')));
        if (const CComboBox* height = static_cast<CComboBox*>(GetDlgItem(IdHeightCombo)))
            m_side.SetItemHeight(0, height->GetItemHeight(0));
        // An exact match only: an empty side would match the first item
        // as a prefix, and the dialog opens with no side chosen.
        m_side.SetCurSel(Values.Side.IsEmpty() ? -1 : m_side.FindStringExact(-1, Values.Side));
    }
    for (CQelSpinButtonCtrl* spin : {&m_qtySpin, &m_splitsSpin})
        if (spin->GetSafeHwnd() != nullptr) {
            // The middle of the range leaves room for a click either way. OnNotify refuses each
            // move, so the position stays here and only the direction counts.
            spin->SetRange32(0, 32767);
            spin->SetPos32(16383);
        }
    m_qty.SetIncAmt(aoe::QuantityStep());
    SetDlgItemText(IdTemplateName, FileNameOf(Values.TemplatePath));
    UpdateSideColors();
    EnableByMode();
    return TRUE;
}

void CAoeCreateOrderDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IdSymbol, m_symbol);
    DDX_Control(pDX, IdSide, m_side);
    DDX_Control(pDX, IdQty, m_qty);
    DDX_Control(pDX, IdSplits, m_splits);
    DDX_Control(pDX, IdQtySpin, m_qtySpin);
    DDX_Control(pDX, IdSplitsSpin, m_splitsSpin);
    DDX_Text(pDX, IdSymbol, Values.Symbol);
    DDV_MaxChars(pDX, Values.Symbol, MaxSymbol);
    DDX_CBString(pDX, IdSide, Values.Side);
    DDX_Text(pDX, IdQty, Values.TotalQty);
    DDX_Text(pDX, IdSplits, Values.Splits);
    // Stores the position within the radio group, 0 for splits and 1 for template, the same
    // numbering CheckCreateValues and OnMode use.
    DDX_Radio(pDX, IdSplitsRadio, Values.Mode);
}

void CAoeCreateOrderDlg::OnOK()
{
    // False when a field cannot be read or the symbol is too long; the exchange has then told the
    // user, so the dialog just stays open.
    if (!UpdateData(TRUE))
        return;
    unsigned focus = 0;
    const CString problem = aoe::CheckCreateValues(Values, focus);
    if (!problem.IsEmpty()) {
        ShowAppMessageBox(this, problem, LoadResString(IdsCaption), MB_OK | MB_ICONWARNING);
        if (CWnd* control = GetDlgItem(focus))
            control->SetFocus();
        return;
    }
    EndDialog(IDOK);
}

void CAoeCreateOrderDlg::OnMode(UINT id)
{
    // Set without UpdateData, which would validate the other fields and complain about a
    // half-typed quantity on a mere change of mode.
    Values.Mode = id == IdTemplateRadio ? 1 : 0;
    EnableByMode();
}

void CAoeCreateOrderDlg::EnableByMode()
{
    const bool byTemplate = IsDlgButtonChecked(IdTemplateRadio) != 0;
    for (UINT id : {IdBrowse, IdTemplateName})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(byTemplate);
    if (CWnd* splits = GetDlgItem(IdSplits))
        splits->EnableWindow(!byTemplate);
}

void CAoeCreateOrderDlg::OnBrowse()
{
    CFileDialog dialog(TRUE, _T(".txt"), Values.TemplatePath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                       _T("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"), this);
    CGlobal* global = CGlobal::Instance();
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (answer != IDOK)
        return;
    // Values keeps the full path while the dialog shows only the file name. A cancelled browse has
    // returned above, so the earlier choice stands.
    Values.TemplatePath = dialog.GetPathName();
    SetDlgItemText(IdTemplateName, FileNameOf(Values.TemplatePath));
}

// Handles the two spins' UDN_DELTAPOS only. The result of 1 makes the spin cancel its own move,
// since the edit's text is the real value.
BOOL CAoeCreateOrderDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == UDN_DELTAPOS
        && (header->idFrom == IdQtySpin || header->idFrom == IdSplitsSpin)) {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
        if (header->idFrom == IdQtySpin) {
            m_qty.IncrementQty(SpinUpDelta(&change->hdr) > 0 ? 1 : -1, 100, 100);
        } else {
            CString text;
            m_splits.GetWindowText(text);
            text.Format(_T("%d"), StepSplits(text, SpinUpDelta(&change->hdr)));
            m_splits.SetWindowText(text);
            m_splits.SetSel(0, -1);
        }
        *pResult = 1;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CAoeCreateOrderDlg::OnSideChanged() { UpdateSideColors(); }

void CAoeCreateOrderDlg::UpdateSideColors()
{
    CString side;
    if (m_side.GetSafeHwnd() != nullptr) {
        const int at = m_side.GetCurSel();
        if (at >= 0)
            m_side.GetLBText(at, side);
    }
    SideColors(side, BackColor, TextColor);
    // The old brush goes first, because a CBrush cannot take a new handle while it holds one. The
    // redraw comes last, as it makes OnCtlColor hand out the new brush and colours at once.
    m_sideBrush.DeleteObject();
    m_sideBrush.CreateSolidBrush(BackColor);
    if (m_side.GetSafeHwnd() != nullptr) {
        m_side.m_crBackground = BackColor;
        m_side.m_crText = TextColor;
        m_side.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

HBRUSH CAoeCreateOrderDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd != nullptr && pDC != nullptr && pWnd->GetDlgCtrlID() == static_cast<int>(IdSide)) {
        pDC->SetTextColor(TextColor);
        pDC->SetBkColor(BackColor);
        // Windows does not free a brush returned here; m_sideBrush keeps ownership and has to
        // outlive the painting.
        return reinterpret_cast<HBRUSH>(m_sideBrush.GetSafeHandle());
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

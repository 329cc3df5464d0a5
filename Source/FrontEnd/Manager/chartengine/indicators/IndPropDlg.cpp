/*
 * Runs the window side of an indicator's settings: it binds eight rows of label, combo and edit,
 * paints the colour swatches and passes Apply and Cancel on to the indicator and the control.
 * Showing the window installs a keyboard hook and marks the indicator's dialog as active; Apply
 * and Cancel undo both and set m_Closing, without which OnClose does nothing. Apply has the
 * indicator check the values before it takes them, and may then move the indicator's series to
 * another panel.
 */
#include "FrontEnd/Manager/chartengine/indicators/IndPropDlg.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

QEL_USE_RESOURCES(IndPropDlg);

#include <algorithm>

// The three tables run in parallel: index r names the label, combo and edit of one row, and the
// same r is the parameter number given to ShowParamHelp.
const UINT CIndPropDlg::kLabelIds[8] = {IDC_IND_LABEL0, IDC_IND_LABEL1, IDC_IND_LABEL2, IDC_IND_LABEL3, IDC_IND_LABEL4,
    IDC_IND_LABEL5, IDC_IND_LABEL6, IDC_IND_LABEL7};
const UINT CIndPropDlg::kComboIds[8] = {IDC_IND_COMBO0, IDC_IND_COMBO1, IDC_IND_COMBO2, IDC_IND_COMBO3, IDC_IND_COMBO4,
    IDC_IND_COMBO5, IDC_IND_COMBO6, IDC_IND_COMBO7};
const UINT CIndPropDlg::kEditIds[8] = {IDC_IND_EDIT0, IDC_IND_EDIT1, IDC_IND_EDIT2, IDC_IND_EDIT3, IDC_IND_EDIT4,
    IDC_IND_EDIT5, IDC_IND_EDIT6, IDC_IND_EDIT7};

BEGIN_MESSAGE_MAP(CIndPropDlg, CDialog)
    ON_WM_SHOWWINDOW()
    ON_WM_CLOSE()
    ON_WM_PAINT()
    ON_COMMAND(IDC_IND_APPLY, &CIndPropDlg::OnApply)
    ON_COMMAND(IDC_IND_CANCEL, &CIndPropDlg::OnCancelButton)
    ON_COMMAND(IDC_IND_COLOR1, &CIndPropDlg::OnPickColor1)
    ON_COMMAND(IDC_IND_COLOR2, &CIndPropDlg::OnPickColor2)
    ON_COMMAND(IDC_IND_COLOR3, &CIndPropDlg::OnPickColor3)
    ON_CONTROL_RANGE(CBN_SETFOCUS, IDC_IND_COMBO0, IDC_IND_COMBO7, &CIndPropDlg::OnRowFocus)
    ON_CONTROL_RANGE(EN_SETFOCUS, IDC_IND_EDIT0, IDC_IND_EDIT7, &CIndPropDlg::OnRowFocus)
    ON_CONTROL(BN_SETFOCUS, IDC_IND_OVERLAY, &CIndPropDlg::OnOverlayFocus)
    ON_CONTROL(BN_SETFOCUS, IDC_IND_VALUES_ONLY, &CIndPropDlg::OnValuesOnlyFocus)
END_MESSAGE_MAP()

CIndPropDlg::CIndPropDlg(CIndicator* indicator, CPriceChartCtrl* control)
    : CDialog(IDD, nullptr), m_pIndicator(indicator), m_pControl(control)
{
}

CIndPropDlg::~CIndPropDlg() { RemoveKeyHook(); }

LRESULT CALLBACK CIndPropDlg::KeyMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<MSG*>(lParam);
    // Only messages being removed from the queue are handled; one that is merely peeked at will
    // come through again and would otherwise be translated twice.
    if (code >= 0 && wParam == PM_REMOVE && msg != nullptr && msg->message >= 0x100 && msg->message <= 0x109) {
        CWinApp* app = AfxGetApp();
        const BOOL consumed = app != nullptr ? app->PreTranslateMessage(msg) : CWnd::WalkPreTranslateTree(nullptr, msg);
        if (consumed) {
            // A get-message hook cannot drop a message, so a consumed key is blanked and the
            // message loop then dispatches a WM_NULL that does nothing.
            msg->message = WM_NULL;
            msg->wParam = 0;
            msg->lParam = 0;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CIndPropDlg::InstallKeyHook()
{
    // The hook covers the current thread only. The handle check makes repeated calls harmless,
    // which matters because both OnInitDialog and OnShowWindow install it.
    if (m_hKeyHook == nullptr)
        m_hKeyHook = SetWindowsHookEx(WH_GETMESSAGE, &CIndPropDlg::KeyMessageHook, nullptr, GetCurrentThreadId());
}

void CIndPropDlg::RemoveKeyHook()
{
    if (m_hKeyHook != nullptr)
        UnhookWindowsHookEx(m_hKeyHook);
    // Clearing the handle lets the destructor call this again after Apply or Cancel, and lets the
    // next showing install a new hook.
    m_hKeyHook = nullptr;
}

bool CIndPropDlg::CreateWindowOnce()
{
    if (m_hWnd != nullptr)
        return true;
    return Create(IDD, m_pControl) != FALSE;
}

bool CIndPropDlg::IsVisible() const { return m_hWnd != nullptr && ::IsWindowVisible(m_hWnd); }

void CIndPropDlg::Hide()
{
    if (m_hWnd != nullptr)
        ShowWindow(SW_HIDE);
}

void CIndPropDlg::EnableCancel(bool enable)
{
    if (m_Cancel.m_hWnd != nullptr)
        m_Cancel.EnableWindow(enable ? TRUE : FALSE);
}

bool CIndPropDlg::CancelEnabled() const { return m_Cancel.m_hWnd != nullptr && m_Cancel.IsWindowEnabled(); }

void CIndPropDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int r = 0; r < 8; ++r) {
        DDX_Control(pDX, static_cast<int>(kLabelIds[r]), m_Label[r]);
        DDX_Control(pDX, static_cast<int>(kComboIds[r]), m_Combo[r]);
        DDX_Control(pDX, static_cast<int>(kEditIds[r]), m_Edit[r]);
    }
    DDX_Control(pDX, IDC_IND_GROUP, m_Group);
    DDX_Control(pDX, IDC_IND_HELP, m_Help);
    DDX_Control(pDX, IDC_IND_APPLY, m_Apply);
    DDX_Control(pDX, IDC_IND_CANCEL, m_Cancel);
    DDX_Control(pDX, IDC_IND_COLOR1, m_ColorButton[0]);
    DDX_Control(pDX, IDC_IND_COLOR2, m_ColorButton[1]);
    DDX_Control(pDX, IDC_IND_COLOR3, m_ColorButton[2]);
    DDX_Control(pDX, IDC_IND_OVERLAY, m_Overlay);
    DDX_Control(pDX, IDC_IND_VALUES_ONLY, m_ValuesOnly);
}

BOOL CIndPropDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int type = m_pIndicator != nullptr ? m_pIndicator->indicatorType : -1;
    // For these types the overlay choice is fixed: ticked for 87, clear for the others. The
    // disabled box also keeps OnApply from moving them, since it moves an indicator only while the
    // box is enabled.
    if (type == 87 || type == 88 || type == 19 || type == 54 || type == 56) {
        m_Overlay.SetCheck(type == 87 ? BST_CHECKED : BST_UNCHECKED);
        m_Overlay.EnableWindow(FALSE);
    }
    m_PaintedOnce = m_Closing = false;
    m_SwatchPos = CPoint(0, 0);
    // A COLORREF keeps red in its low byte, so 255 is pure red.
    m_Color[0] = 255;
    InstallKeyHook();
    return TRUE;
}

void CIndPropDlg::AddComboString(CQelCombo& combo, const CString& text)
{
    combo.AddString(text);
    CClientDC dc(&combo);
    // Text is measured in the combo's own font, as the DC's default font would give other widths.
    // The old font goes back before the DC is released.
    CFont* old = dc.SelectObject(combo.GetFont());
    int widest = 0;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString item;
        combo.GetLBText(i, item);
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(item).cx));
    }
    dc.SelectObject(old);
    // Every entry is measured again on each call, so the width fits the whole list: a widest text
    // of 120 pixels gives 128.
    combo.SetDroppedWidth(static_cast<UINT>(widest + 8));
}

void CIndPropDlg::OnShowWindow(BOOL show, UINT status)
{
    CDialog::OnShowWindow(show, status);
    // Opened again after an Apply or a Cancel took the hook away.
    if (show)
        InstallKeyHook();
    if (show && m_pIndicator != nullptr) {
        m_pIndicator->DialogActive = true;
        if (m_pControl != nullptr)
            m_pControl->NotifyDialogOpened();
    }
}

void CIndPropDlg::OnRowFocus(UINT id)
{
    id = LOWORD(id);
    for (int r = 0; r < 8; ++r) {
        if (kComboIds[r] == id || kEditIds[r] == id) {
            m_pIndicator->ShowParamHelp(r);
            // Selects the whole text, so typing replaces the old value.
            if (kEditIds[r] == id)
                m_Edit[r].SetSel(0, -1);
            return;
        }
    }
}

void CIndPropDlg::OnOverlayFocus() { m_Help.SetWindowText(L"Overlay indicator on main panel"); }

void CIndPropDlg::OnValuesOnlyFocus() { m_Help.SetWindowText(L"Display values only for the indicator"); }

void CIndPropDlg::OnPickColor(int which)
{
    CColorDialog picker(0, 0, this);
    // A cancelled picker leaves the colour as it was. A chosen one is only stored here, and the
    // repaint shows it in the swatch.
    if (picker.DoModal() != IDOK)
        return;
    m_Color[which] = picker.GetColor();
    Invalidate(FALSE);
}

void CIndPropDlg::OnPaint()
{
    CPaintDC dc(this);
    // Each swatch is 93 by 9 pixels and the next one drawn sits 22 lower. With m_SwatchPos.y at 10
    // the tops are 10, 32 and 54; without a second colour the third moves up to 32.
    CRect swatch(m_SwatchPos.x, m_SwatchPos.y, m_SwatchPos.x + 93, m_SwatchPos.y + 9);
    const auto draw = [&](COLORREF colour) {
        dc.FillSolidRect(&swatch, colour);
        dc.Draw3dRect(&swatch, 0xE6E6E6, 0x969696);
    };
    draw(m_Color[0]);
    if (m_pIndicator != nullptr && m_pIndicator->HasColor2) {
        swatch.OffsetRect(0, 22);
        draw(m_Color[1]);
    }
    if (m_pIndicator != nullptr && m_pIndicator->HasColor3) {
        swatch.OffsetRect(0, 22);
        draw(m_Color[2]);
    }
    // Focus goes to Apply on the first paint only; doing it on later paints would pull the focus
    // out of the field being edited.
    if (!m_PaintedOnce) {
        m_PaintedOnce = true;
        m_Apply.SetFocus();
    }
}

void CIndPropDlg::OnApply()
{
    // The first call, with true, comes before any state changes: if it returns false, the dialog
    // stays open with its hook and active mark intact. The second call, with false, runs with
    // Applying set around it.
    if (!m_pIndicator->ApplyDialogValues(true))
        return;
    RemoveKeyHook();
    m_Closing = true;
    m_pIndicator->DialogActive = false;
    m_pControl->NotifyDialogClosed();
    m_pIndicator->Applying = true;
    m_pIndicator->ApplyDialogValues(false);
    m_pIndicator->Applying = false;
    // An error box's OK keeps the dialog open to fix; its Cancel removed the indicator.
    if (m_pIndicator->removePending || IsVisible())
        return;
    const bool overlay = m_Overlay.GetCheck() == BST_CHECKED;
    // The indicator moves when the choice differs from where it is now, so
    // that a second Apply of a moved indicator leaves it where it is.
    if (overlay != m_pIndicator->OnPricePanel() && m_Overlay.IsWindowEnabled())
        MoveIndicatorPanel(overlay);
}

// Moves the indicator's main series to panel 0 for an overlay, or to a newly added panel. Extra
// outputs listed in kOutputs are removed by name rather than moved: type 21 named "X" loses "X
// DI+" and "X DI-", then "X" moves.
void CIndPropDlg::MoveIndicatorPanel(bool overlay)
{
    static const struct {
        int type;
        // Nine slots fit the longest row, type 86. Shorter rows are filled with null pointers,
        // which the removal loop skips.
        const wchar_t* suffixes[9];
    } kOutputs[] = {
        {21, {L" DI+", L" DI-"}},
        {25, {L" Down"}},
        {42, {L" Top", L" Bottom"}},
        {44, {L" Top", L" Bottom"}},
        {43, {L" High"}},
        {45, {L" Top"}},
        {57, {L" %K"}},
        {60, {L" Bottom"}},
        {68, {L" Bottom"}},
        {72, {L" Bottom"}},
        {67, {L" Trigger"}},
        {81, {L" Low"}},
        {85, {L" P", L" R1", L" R2", L" S1", L" S2"}},
        {86, {L" P", L" R1", L" R2", L" R3", L" R4", L" S1", L" S2", L" S3", L" S4"}},
    };
    // The panel is obtained before any series is removed, so running out of panels leaves the
    // chart's series untouched.
    const int target = overlay ? 0 : m_pControl->AddPanel();
    if (target < 0)
        return; // every panel is in use: the indicator stays where it is
    const CString name = m_pIndicator->name;
    for (const auto& row : kOutputs) {
        if (row.type != m_pIndicator->indicatorType)
            continue;
        for (const wchar_t* suffix : row.suffixes) {
            if (suffix != nullptr)
                m_pControl->RemoveSeries(name + suffix);
        }
    }
    m_pControl->MoveSeriesToPanel(name, target);
}

void CIndPropDlg::OnCancelButton()
{
    // The hook goes first, so keys no longer pass through this dialog's hook while the cancel is
    // carried out. The indicator's own cancel handling runs while DialogActive is still set.
    RemoveKeyHook();
    m_pControl->NotifyDialogCancelled();
    m_Closing = true;
    m_pControl->m_CalculatingIndicators = false;
    // Hidden first: an error of an indicator whose dialog shows is not reported.
    Hide();
    m_pIndicator->OnDialogCancelled();
    m_pIndicator->DialogActive = false;
    m_pControl->SetDelayedEvent(4, 500, CString());
}

void CIndPropDlg::OnClose()
{
    // A close request is ignored until Apply or Cancel has set m_Closing, so the window cannot
    // close with the indicator still waiting for an answer.
    if (!m_Closing)
        return;
    m_pIndicator->DialogActive = false;
    m_pControl->NotifyDialogClosed();
    CDialog::OnClose();
}

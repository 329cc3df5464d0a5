/*
 * Moves each picker's values between its public members and its controls, so a caller sets the
 * members before the modal run and reads them after IDOK. Text values go through DoDataExchange:
 * the base OnInitDialog shows them, and UpdateData(TRUE) takes them back. Colours have no exchange
 * entry; the swatch handlers write them straight into the member through one shared function. The
 * OnOK handlers close the dialog only when they have a value to hand over, and otherwise leave it
 * open.
 */
#include "FrontEnd/Manager/chart/ChartPickers.h"

#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

bool PickSwatchColour(CWnd& owner, CMFCButton& button, COLORREF& colour)
{
    // A cancelled colour dialog returns before anything is written. An accepted colour is in the
    // caller's variable at once, even if the owning dialog is cancelled later.
    CColorDialog dialog(0, 0, &owner);
    if (dialog.DoModal() != IDOK)
        return false;
    colour = dialog.GetColor();
    button.SetFaceColor(colour);
    button.Invalidate();
    // Paints the swatch right away, while the owner's repaint below is only queued and doesn't
    // erase its background.
    button.UpdateWindow();
    owner.Invalidate(FALSE);
    return true;
}

// ------------------------------------------------------------ Add Overlay
BEGIN_MESSAGE_MAP(AddOverlayDlg, CDialog)
    ON_COMMAND(AddOverlayDlg::ColourButtonId, &AddOverlayDlg::OnColour)
END_MESSAGE_MAP()

void AddOverlayDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, SymbolEditId, Symbol);
    DDX_Control(pDX, SymbolEditId, SymbolEdit);
    DDX_Control(pDX, ColourButtonId, ColourButton);
}

BOOL AddOverlayDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the button object to its window, so work
    // on the controls comes after it.
    CDialog::OnInitDialog();
    ColourButton.SetFaceColor(LineColour);
    // A static call, so its effect isn't limited to this dialog's button.
    CMFCButton::EnableWindowsTheming(FALSE);
    return TRUE;
}

void AddOverlayDlg::OnColour() { PickSwatchColour(*this, ColourButton, LineColour); }

// ---------------------------------------------------------- Add Indicator
CAddStudyDlg::CAddStudyDlg(CChartView* view) : CDialog(TemplateId, view), View(view) {}

void CAddStudyDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ListId, List);
}

BOOL CAddStudyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without a view the list stays as the template made it.
    if (View != nullptr)
        View->FillIndicatorList(List);
    return TRUE;
}

void CAddStudyDlg::OnOK()
{
    const int row = List.GetCurSel();
    if (row >= 0) {
        List.GetLBText(row, Name);
        // The item data goes through the signed pointer-sized type, so a negative code stays
        // negative. Such a row is refused like no selection, although Name and Code are already
        // overwritten by then; they count only after IDOK.
        Code = static_cast<int>(static_cast<INT_PTR>(List.GetItemData(row)));
        if (Code >= 0) {
            EndDialog(IDOK);
            return;
        }
    }
    ShowAppMessageBox(this, L"Please select an indicator.", L"Add Indicator", MB_ICONWARNING);
    List.SetFocus();
}

// ------------------------------------------------------------- Add Volume
BEGIN_MESSAGE_MAP(CAddVolumeDialog, CDialog)
    ON_COMMAND(CAddVolumeDialog::ColourButtonId, &CAddVolumeDialog::OnColour)
END_MESSAGE_MAP()

void CAddVolumeDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ColourButtonId, ColourButton);
}

BOOL CAddVolumeDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    ColourButton.SetFaceColor(Colour);
    return TRUE;
}

void CAddVolumeDialog::OnColour() { PickSwatchColour(*this, ColourButton, Colour); }

// ----------------------------------------------------------- Darvas Boxes
void CDarvasBoxDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, PercentEditId, PercentEdit);
    DDX_Text(pDX, PercentEditId, Percent);
}

BOOL CDarvasBoxDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    PercentEdit.SetPrecision(2);
    return TRUE;
}

void CDarvasBoxDlg::OnOK()
{
    // False when the text can't be read as a number; the dialog then stays open for a correction.
    if (!UpdateData(TRUE))
        return;
    // Ends the dialog directly, since the base OnOK would run the exchange a second time.
    EndDialog(IDOK);
}

// ------------------------------------------------------------ Edit Symbol
BEGIN_MESSAGE_MAP(CEditChartDlg, CDialog)
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

void CEditChartDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, SymbolEditId, SymbolEdit);
    DDX_Text(pDX, SymbolEditId, Symbol);
}

BOOL CEditChartDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SymbolEdit.SetFocus();
    // Selects the whole symbol so that typing replaces it. With PlaceCaret the selection is left
    // to OnShowWindow.
    if (!PlaceCaret)
        SymbolEdit.SetSel(0, -1);
    // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
    return FALSE;
}

void CEditChartDlg::OnShowWindow(BOOL show, UINT status)
{
    CDialog::OnShowWindow(show, status);
    if (show && PlaceCaret && SymbolEdit.GetSafeHwnd() != nullptr) {
        // An empty selection after the first character lets typing go on: "A" followed by "B"
        // gives "AB", where a selected "A" would be replaced.
        SymbolEdit.SendMessage(EM_SETSEL, 1, 1);
        SymbolEdit.SendMessage(EM_SCROLLCARET);
    }
}

void CEditChartDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Trimmed before the test, so a symbol of blanks alone is refused as empty.
    Symbol.Trim();
    if (!Symbol.IsEmpty()) {
        EndDialog(IDOK);
        return;
    }
    ShowAppMessageBox(this, LoadResString(chartwindow::TextEnterSymbol), LoadResString(chartwindow::TextEditChart),
        MB_ICONWARNING);
    SymbolEdit.SetFocus();
}

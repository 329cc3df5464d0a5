/*
 * Lets the user edit one pick list in a check list box, and choose the window's default texts from
 * combos filled out of the same list files. The editor reads its kind's file when it opens, and
 * add, remove and load then change only the box until OnListOk writes the box back. The two file
 * buttons run the same LoadFile and SaveFile on a path the user picks. The settings dialog carries
 * its values in its text members, which the data exchange moves to and from the controls. Both
 * reach the application object through the view they are given, or through the global instance
 * when there is none.
 */
#include "FrontEnd/Manager/trading/carded/CteDialogs.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/KeypadDlgs.h"
#include "FrontEnd/Manager/trading/carded/CardedTeFrame.h"
#include "FrontEnd/Manager/trading/carded/CteListFile.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

#include <vector>

QEL_USE_RESOURCES(CardedTe);

namespace {

constexpr UINT IdsTitle = 415;              // "Carded Trade Entry"
constexpr UINT IdsUnableToOpen = 2935;
constexpr UINT IdsFileFilter = 2754, IdsFileExtension = 2755, IdsFileName = 4918;
constexpr UINT IdsSymbolList = 4912, IdsContraList = 4913;
constexpr UINT IdsAlreadyListed = 4914, IdsAlreadyListedTitle = 4915;
constexpr UINT IdsRemoveAll = 4916, IdsRemoveAllTitle = 4917;
// Keeping the folder unchanged matters beyond the dialog: CteListFileName gives paths relative to
// the working folder, so a dialog that moved it would send the next pick list read or write
// elsewhere.
constexpr DWORD OpenFlags = 0x180C;  // hide read-only, no change of folder, path and file must exist
constexpr DWORD SaveFlags = 0x000E;  // hide read-only, no change of folder, overwrite prompt

// The result can still be null, so callers test it before use.
CGlobal* GlobalOf(CCardedTeView* view)
{
    return view != nullptr ? view->Global() : CGlobal::Instance();
}

// A file dialog of the editor's filter; the chosen path, empty when none.
CString ChooseFile(CGlobal* global, bool open, CWnd* parent)
{
    const CString filter = LoadResString(IdsFileFilter);
    const CString extension = LoadResString(IdsFileExtension);
    const CString name = LoadResString(IdsFileName);
    CFileDialog dialog(open ? TRUE : FALSE, extension, name, open ? OpenFlags : SaveFlags, filter, parent);
    // The application object runs the dialog when there is one; a plain DoModal is the fallback.
    // Cancel and a failed dialog both end as an empty path, which OnLoad and OnSave take as
    // nothing to do.
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    return answer == IDOK ? dialog.GetPathName() : CString();
}

// The combo's list: every entry of a pick list file, flags ignored.
void FillFromListFile(CComboBox& combo, int kind)
{
    // A file that cannot be read gives no entries, so the combo simply gets no items from it.
    std::vector<CCteListEntry> entries;
    ReadCteListFile(CteListFileName(kind), entries);
    for (const CCteListEntry& entry : entries)
        combo.AddString(entry.Text);
}

} // namespace

// ---------------------------------------------------------------- CCteListDlg

BEGIN_MESSAGE_MAP(CCteListDlg, CDialog)
    ON_COMMAND(IDC_CTE_LIST_ADD, &CCteListDlg::OnAdd)
    ON_COMMAND(IDC_CTE_LIST_KEYPAD, &CCteListDlg::OnKeypad)
    ON_COMMAND(IDC_CTE_LIST_REMOVE, &CCteListDlg::OnRemove)
    ON_COMMAND(IDC_CTE_LIST_REMOVE_ALL, &CCteListDlg::OnRemoveAll)
    ON_COMMAND(IDC_CTE_LIST_LOAD, &CCteListDlg::OnLoad)
    ON_COMMAND(IDC_CTE_LIST_SAVE, &CCteListDlg::OnSave)
    ON_COMMAND(IDC_CTE_LIST_OK, &CCteListDlg::OnListOk)
    ON_MESSAGE(WM_KICKIDLE, &CCteListDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDC_CTE_LIST_ADD, &CCteListDlg::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(IDC_CTE_LIST_REMOVE, &CCteListDlg::OnUpdateRemove)
    ON_UPDATE_COMMAND_UI(IDC_CTE_LIST_REMOVE_ALL, &CCteListDlg::OnUpdateRemoveAll)
END_MESSAGE_MAP()

CCteListDlg::CCteListDlg(int kind, CCardedTeView* parent) : CDialog(IDD, parent), m_Kind(kind), m_pView(parent) {}

void CCteListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CTE_LIST_EDIT, m_Edit);
    DDX_Control(pDX, IDC_CTE_LIST_ENTRIES, m_List);
    DDX_Control(pDX, IDC_CTE_LIST_KEYPAD, m_KeypadButton);
}

BOOL CCteListDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_List to its control, so it has to come
    // before LoadFile fills the list.
    CDialog::OnInitDialog();
    // Only kind 1 gets the symbol title; any other value shows the contra title.
    SetWindowText(LoadResString(m_Kind == 1 ? IdsSymbolList : IdsContraList));
    LoadFile(CteListFileName(m_Kind));
    return TRUE;
}

CString CCteListDlg::TrimmedEditText() const
{
    CString text;
    // Before the edit is attached the text counts as empty, which also keeps "Add" disabled.
    if (m_Edit.GetSafeHwnd() != nullptr)
        m_Edit.GetWindowText(text);
    // A text of blanks alone becomes empty here, so OnAdd ignores it and OnUpdateAdd greys the
    // button.
    text.Trim();
    return text;
}

void CCteListDlg::LoadFile(const CString& path)
{
    m_List.ResetContent();
    std::vector<CCteListEntry> entries;
    ReadCteListFile(path, entries);
    for (const CCteListEntry& entry : entries) {
        // The check is set at the index AddString returns, not at the loop's position, so it stays
        // with its entry even if the box sorts its items. A negative index means the item was not
        // added.
        const int at = m_List.AddString(entry.Text);
        if (at >= 0)
            m_List.SetCheck(at, entry.Shown ? 1 : 0);
    }
}

void CCteListDlg::SaveFile(const CString& path)
{
    std::vector<CCteListEntry> entries;
    for (int i = 0; i < m_List.GetCount(); ++i) {
        CCteListEntry entry;
        m_List.GetText(i, entry.Text);
        // Only the checked state sets the flag; unchecked and indeterminate both save as 0.
        entry.Shown = m_List.GetCheck(i) == 1;
        entries.push_back(entry);
    }
    if (WriteCteListFile(path, entries))
        return;
    CString text;
    text.Format(LoadResString(IdsUnableToOpen), path.GetString());
    ShowAppMessageBox(this, text, LoadResString(IdsTitle), MB_OK | MB_ICONWARNING);
}

void CCteListDlg::OnAdd()
{
    const CString text = TrimmedEditText();
    if (text.IsEmpty())
        return;
    // The whole list is searched without regard to case, so "ibm" is refused while "IBM" is
    // listed. The edit keeps its text after the refusal and can be corrected.
    for (int i = 0; i < m_List.GetCount(); ++i) {
        CString listed;
        m_List.GetText(i, listed);
        if (listed.CompareNoCase(text) == 0) {
            ShowAppMessageBox(this, LoadResString(IdsAlreadyListed), LoadResString(IdsAlreadyListedTitle),
                              MB_OK | MB_ICONWARNING);
            return;
        }
    }
    const int at = m_List.AddString(text);
    if (at >= 0)
        m_List.SetCheck(at, 0);
    // Selecting the whole text lets the next typed entry replace the one just added.
    m_Edit.SetSel(0, -1);
}

void CCteListDlg::OnKeypad()
{
    CRect anchor;
    // The edit's screen rectangle is handed to the keypad as its anchor.
    m_Edit.GetWindowRect(&anchor);
    CKeypadDlg keypad(anchor, this);
    CGlobal* global = GlobalOf(m_pView);
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&keypad, false) : keypad.DoModal();
    if (answer != IDOK)
        return;
    // The keypad's text goes through the edit so that OnAdd applies the same trimming and
    // duplicate check as for typed text.
    m_Edit.SetWindowText(keypad.m_strText);
    OnAdd();
}

void CCteListDlg::OnRemove()
{
    // With nothing selected GetCurSel gives LB_ERR, which is -1, and nothing is deleted.
    const int selected = m_List.GetCurSel();
    if (selected >= 0)
        m_List.DeleteString(static_cast<UINT>(selected));
}

void CCteListDlg::OnRemoveAll()
{
    if (ShowAppMessageBox(this, LoadResString(IdsRemoveAll), LoadResString(IdsRemoveAllTitle),
                          MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        m_List.ResetContent();
}

void CCteListDlg::OnLoad()
{
    // A loaded file replaces the entries in the box, not the pick list's own file; that one
    // changes when OnListOk saves.
    const CString path = ChooseFile(GlobalOf(m_pView), true, this);
    if (!path.IsEmpty())
        LoadFile(path);
}

void CCteListDlg::OnSave()
{
    const CString path = ChooseFile(GlobalOf(m_pView), false, this);
    if (!path.IsEmpty())
        SaveFile(path);
}

// Closes the dialog itself, because OnOK is overridden to do nothing so that Enter cannot close
// it.
void CCteListDlg::OnListOk()
{
    SaveFile(CteListFileName(m_Kind));
    EndDialog(IDOK);
}

LRESULT CCteListDlg::OnKickIdle(WPARAM, LPARAM)
{
    // The modal loop sends this message when idle, and the call runs the update handlers below;
    // without it the buttons would not follow the edit and the list. FALSE leaves controls that
    // have no handler, such as load and save, as they are.
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CCteListDlg::OnUpdateAdd(CCmdUI* pCmdUI) { pCmdUI->Enable(!TrimmedEditText().IsEmpty()); }
void CCteListDlg::OnUpdateRemove(CCmdUI* pCmdUI) { pCmdUI->Enable(m_List.GetCurSel() != LB_ERR); }
void CCteListDlg::OnUpdateRemoveAll(CCmdUI* pCmdUI) { pCmdUI->Enable(m_List.GetCount() > 0); }

// ---------------------------------------------------------------- CCteSettings

CCteSettings::CCteSettings(CCardedTeView* view) : CDialog(IDD, view), m_pView(view) {}

void CCteSettings::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CTE_QTY, m_QtyEdit);
    DDX_Control(pDX, IDC_CTE_SYMBOL, m_SymbolCombo);
    DDX_Control(pDX, IDC_CTE_CONTRA, m_ContraCombo);
    DDX_Control(pDX, IDC_CTE_ACRONYM, m_AcronymCombo);
    DDX_Control(pDX, IDC_CTE_ACCOUNT, m_AccountCombo);
    // The texts are exchanged after the controls are attached. The exact combo exchange looks its
    // text up among the items, so it depends on the lists being filled.
    DDX_Text(pDX, IDC_CTE_QTY, m_QtyText);
    DDX_CBStringExact(pDX, IDC_CTE_SYMBOL, m_SymbolText);
    DDX_CBStringExact(pDX, IDC_CTE_CONTRA, m_ContraText);
    DDX_CBStringExact(pDX, IDC_CTE_ACRONYM, m_AcronymText);
    DDX_CBStringExact(pDX, IDC_CTE_ACCOUNT, m_AccountText);
}

BOOL CCteSettings::OnInitDialog()
{
    // The lists first, then the texts go into the controls.
    if (!CDialog::OnInitDialog())
        return FALSE;
    CGlobal* global = GlobalOf(m_pView);
    FillAccountCombo(m_AccountCombo, global);
    const CCardedTeFrame* frame = m_pView != nullptr ? m_pView->m_Frame : nullptr;
    // The acronyms are stored under the frame's section, so without a view or frame that combo is
    // left unfilled.
    if (global != nullptr && frame != nullptr)
        FillAcronymCombo(m_AcronymCombo, frame->SectionName, global->LastStateIni);
    FillFromListFile(m_SymbolCombo, 1);
    FillFromListFile(m_ContraCombo, 2);
    // The base call has already exchanged once, but with empty combos; this second pass selects
    // the defaults now that the items exist.
    UpdateData(FALSE);
    return TRUE;
}

void CCteSettings::OnOK()
{
    // The control texts must reach the members before the dialog ends, since the windows are gone
    // once it has closed.
    UpdateData(TRUE);
    EndDialog(IDOK);
}

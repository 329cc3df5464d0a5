/*
 * Runs two modal dialogs, a list of maker filters and an editor for one of them that the list
 * opens. The default entry lives in the view's SelectedEcns and RemoveEcns, while the others live
 * in files, so loading, saving and deleting branch on that name. Changes to the makers stay in the
 * editor's list box until OK stores them. Saving or deleting a file filter is broadcast to the
 * windows, whereas activating one only leaves its name for the caller.
 */
#include "FrontEnd/Manager/trading/leveltwo/MakerFiltersDlg.h"

#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoValues.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "FrontEnd/Manager/trading/leveltwo/MakerDialogSupport.h"
#include "FrontEnd/Manager/trading/leveltwo/MakerFilterFile.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(LevelTwoMakerDlgs);

namespace {

using namespace makerdlg;

CString DefaultFilterName() { return LoadResString(IDS_L2_DEFAULT_FILTER); }

// The message carries the address of the caller's string, so a receiver that needs the name later
// has to copy it.
void TellWindows(const CString& name)
{
    if (CGlobal* global = CGlobal::Instance())
        global->Services.BroadcastEcnFiltersChanged(reinterpret_cast<LPARAM>(&name));
}

} // namespace

// ------------------------------------------------------- the filter list

BEGIN_MESSAGE_MAP(CMakerFiltersDlg, CDialog)
    ON_COMMAND(IDC_L2MF_ADD, &CMakerFiltersDlg::OnAdd)
    ON_COMMAND(IDC_L2MF_EDIT, &CMakerFiltersDlg::OnEdit)
    ON_CONTROL(LBN_DBLCLK, IDC_L2MF_LIST, &CMakerFiltersDlg::OnEdit)
    ON_COMMAND(IDC_L2MF_DELETE, &CMakerFiltersDlg::OnDelete)
    ON_COMMAND(IDC_L2MF_ACTIVATE, &CMakerFiltersDlg::OnActivate)
    ON_MESSAGE(WM_KICKIDLE, &CMakerFiltersDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDC_L2MF_EDIT, &CMakerFiltersDlg::OnUpdateSelected)
    ON_UPDATE_COMMAND_UI(IDC_L2MF_ACTIVATE, &CMakerFiltersDlg::OnUpdateSelected)
    ON_UPDATE_COMMAND_UI(IDC_L2MF_DELETE, &CMakerFiltersDlg::OnUpdateDelete)
END_MESSAGE_MAP()

CMakerFiltersDlg::CMakerFiltersDlg(CWnd* parent, CLevelTwoView* view) : CDialog(IDD, parent), Page(parent), View(view)
{
}

void CMakerFiltersDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_L2MF_LIST, FilterList);
}

BOOL CMakerFiltersDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches FilterList to its control; the list cannot
    // be filled before that.
    CDialog::OnInitDialog();
    FillFilterList();
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

void CMakerFiltersDlg::FillFilterList()
{
    FilterList.ResetContent();
    FilterList.AddString(DefaultFilterName());
    for (const CString& name : ListMakerFilters())
        FilterList.AddString(name);
}

// Called by the editor to refuse a duplicate name. The search starts at -1 to cover the list from
// its first entry and matches whole names only.
int CMakerFiltersDlg::FindFilter(const CString& name) const
{
    if (FilterList.GetSafeHwnd() == nullptr)
        return -1;
    const int found = FilterList.FindStringExact(-1, name);
    return found == LB_ERR ? -1 : found;
}

// Empty when nothing is selected, which OnEdit takes as its sign to do nothing.
CString CMakerFiltersDlg::SelectedName() const
{
    CString name;
    const int selected = FilterList.GetCurSel();
    if (selected != LB_ERR)
        FilterList.GetText(selected, name);
    return name;
}

void CMakerFiltersDlg::OnAdd()
{
    CAddRemoveEcnsDlg dialog(this, View);
    dialog.NewFilter = true;
    // After OK, FilterName holds the trimmed name that was accepted. The editor has already
    // refused names found in this list, so the new line is no duplicate.
    if (RunDialog(dialog) == IDOK)
        FilterList.AddString(dialog.FilterName);
}

void CMakerFiltersDlg::OnEdit()
{
    const CString name = SelectedName();
    // A double click arrives here too, without passing through the Edit button's enabled state, so
    // the selection is tested again.
    if (name.IsEmpty())
        return;
    CAddRemoveEcnsDlg dialog(this, View);
    dialog.FilterName = name;
    RunDialog(dialog);
}

void CMakerFiltersDlg::OnDelete()
{
    const int selected = FilterList.GetCurSel();
    // Copied before the line goes, because the file, the broadcast and the page's box below still
    // need the name.
    const CString name = SelectedName();
    // "<Default>" is the window's own and has no file.
    if (selected == LB_ERR || name == DefaultFilterName())
        return;
    FilterList.DeleteString(static_cast<UINT>(selected));
    if (IsPlainFilterName(name))
        DeleteFile(MakerFilterPath(name));
    // Sent after the file deletion, so a window that reacts by rereading the folder sees the new
    // state.
    TellWindows(name);
    // The page can be null or have lost its window. Its box is emptied only when it shows the
    // deleted name; another filter's name stays.
    if (CWnd* box = Page != nullptr && Page->GetSafeHwnd() != nullptr ? Page->GetDlgItem(PageFilterNameId) : nullptr) {
        CString shown;
        box->GetWindowText(shown);
        if (shown == name)
            box->SetWindowText(L"");
    }
}

void CMakerFiltersDlg::OnActivate()
{
    if (FilterList.GetCurSel() == LB_ERR)
        return;
    // Stored before the dialog ends, since the list control is gone by the time the caller asks
    // for the name.
    ChosenName = SelectedName();
    EndDialog(IDOK);
}

// The modal loop sends this when it runs idle. Updating here reruns the ON_UPDATE_COMMAND_UI
// handlers, so the buttons follow the selection without a handler for each change.
LRESULT CMakerFiltersDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CMakerFiltersDlg::OnUpdateSelected(CCmdUI* pCmdUI) { pCmdUI->Enable(FilterList.GetCurSel() != LB_ERR); }

// Mirrors the test at the top of OnDelete; the two must change together.
void CMakerFiltersDlg::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FilterList.GetCurSel() != LB_ERR && SelectedName() != DefaultFilterName());
}

// ------------------------------------------------------ one filter

BEGIN_MESSAGE_MAP(CAddRemoveEcnsDlg, CDialog)
    ON_COMMAND(IDC_L2AF_ADD, &CAddRemoveEcnsDlg::OnAddMaker)
    ON_COMMAND(IDC_L2AF_DELETE, &CAddRemoveEcnsDlg::OnDeleteMaker)
    ON_COMMAND(IDC_L2AF_DELETE_ALL, &CAddRemoveEcnsDlg::OnDeleteAllMakers)
    ON_CONTROL(LBN_DBLCLK, IDC_L2AF_MAKERS, &CAddRemoveEcnsDlg::OnMakerDblClk)
    ON_MESSAGE(WM_KICKIDLE, &CAddRemoveEcnsDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDC_L2AF_ADD, &CAddRemoveEcnsDlg::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(IDC_L2AF_DELETE, &CAddRemoveEcnsDlg::OnUpdateDelete)
END_MESSAGE_MAP()

CAddRemoveEcnsDlg::CAddRemoveEcnsDlg(CMakerFiltersDlg* parent, CLevelTwoView* view)
    : CDialog(IDD, parent), Filters(parent), View(view)
{
}

void CAddRemoveEcnsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_L2AF_NAME, NameBox);
    DDX_Control(pDX, IDC_L2AF_ACTION, ActionBox);
    DDX_Control(pDX, IDC_L2AF_MAKER, MakerBox);
    DDX_Control(pDX, IDC_L2AF_MAKERS, MakerList);
    DDX_Text(pDX, IDC_L2AF_NAME, FilterName);
    DDX_CBIndex(pDX, IDC_L2AF_ACTION, ActionIndex);
    DDX_Text(pDX, IDC_L2AF_MAKER, MakerText);
}

BOOL CAddRemoveEcnsDlg::OnInitDialog()
{
    // Emptied before the base call, whose data exchange copies the member into the maker box.
    MakerText.Empty();
    if (NewFilter)
        ActionIndex = 0;
    CDialog::OnInitDialog();
    ActionBox.ResetContent();
    ActionBox.AddString(LoadResString(IDS_L2D_VIEW_MAKERS));
    ActionBox.AddString(LoadResString(IDS_L2D_HIDE_MAKERS));
    MakerBox.SetLimitText(MakerFilterLineLength);
    if (NewFilter) {
        SetWindowText(LoadResString(IDS_L2D_ADD_FILTER));
    } else {
        SetWindowText(LoadResString(IDS_L2D_EDIT_FILTER));
        NameBox.SetReadOnly(TRUE);
        // A name being edited is fixed, so the Tab key passes over its box.
        NameBox.ModifyStyle(WS_TABSTOP, 0);
        LoadFilter();
    }
    // ResetContent dropped any earlier selection, so the index is applied once the entries exist.
    // With -1, as for a file without an action line, no entry is selected.
    ActionBox.SetCurSel(ActionIndex);
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

// Fills the maker list and ActionIndex from the view for the default entry, otherwise from the
// file. If the name or the file is refused, a warning appears and the list stays empty.
void CAddRemoveEcnsDlg::LoadFilter()
{
    MakerList.ResetContent();
    if (FilterName == DefaultFilterName()) {
        if (View != nullptr) {
            // SelectedEcns serves as a set: only its keys matter. GetNextAssoc moves pos on and
            // makes it null after the last key.
            for (POSITION pos = View->SelectedEcns.GetStartPosition(); pos != nullptr;) {
                CString id;
                void* unused = nullptr;
                View->SelectedEcns.GetNextAssoc(pos, id, unused);
                MakerList.AddString(id);
            }
            ActionIndex = View->RemoveEcns ? 1 : 0;
        }
    } else {
        CMakerFilter filter;
        if (!IsPlainFilterName(FilterName)) {
            Warn(IDS_L2D_BAD_FILTER_NAME, IDS_L2D_FILTER_CAPTION);
        } else if (!ReadMakerFilter(FilterName, filter)) {
            Warn(IDS_L2D_UNABLE_TO_OPEN, IDS_L2D_FILTER_CAPTION, qel::Utf8ToWide(qel::ToNativePath(MakerFilterPath(FilterName)).c_str()));
        } else {
            // An Action of -1 means the file named none, and ActionIndex then keeps its value.
            if (filter.Action >= 0)
                ActionIndex = filter.Action;
            for (const CString& maker : filter.Makers)
                MakerList.AddString(maker);
        }
    }
    if (ActionBox.GetSafeHwnd() != nullptr)
        ActionBox.SetCurSel(ActionIndex);
}

void CAddRemoveEcnsDlg::Warn(UINT text, UINT caption, const CString& argument)
{
    // The qualifier is needed, because a plain Warn inside the class finds this member and not the
    // shared function.
    makerdlg::Warn(this, text, caption, MB_ICONWARNING, argument);
}

void CAddRemoveEcnsDlg::OnAddMaker()
{
    CString maker;
    MakerBox.GetWindowText(maker);
    maker.Trim();
    if (maker.IsEmpty())
        return;
    // "<Default>" keeps its makers in a comma list.
    if (!FitsMakerRecords(maker)) {
        Warn(IDS_L2D_BAD_MAKER, IDS_L2D_VIEW_HIDE_MAKERS);
        // Selects the whole text, so the next key typed replaces the refused id.
        MakerBox.SetSel(0, -1);
        MakerBox.SetFocus();
        return;
    }
    // The list box compares without regard to case, so "abcd" is refused when "ABCD" is listed.
    if (MakerList.FindStringExact(-1, maker) == LB_ERR) {
        MakerList.AddString(maker);
        MakerBox.SetWindowText(L"");
        return;
    }
    Warn(IDS_L2D_MAKER_IN_LIST, IDS_L2D_VIEW_HIDE_MAKERS);
    MakerBox.SetSel(0, -1);
    MakerBox.SetFocus();
}

void CAddRemoveEcnsDlg::OnDeleteMaker() { DeleteSelectedLine(MakerList); }

void CAddRemoveEcnsDlg::OnDeleteAllMakers()
{
    const int answer = ShowAppMessageBox(this, LoadResString(IDS_L2D_DELETE_ALL_MAKERS),
                                         LoadResString(IDS_L2D_DELETE_ALL_MAKERS_CAPTION), MB_YESNO | MB_ICONQUESTION);
    // Only the low 16 bits hold the button compared here; higher bits do not affect the answer.
    if ((answer & 0xFFFF) == IDYES)
        MakerList.ResetContent();
}

// Moves a maker back to the edit box for correction, replacing what was typed there. It leaves the
// list, so adding it again is not refused as a duplicate, but until then it is not part of what OK
// saves.
void CAddRemoveEcnsDlg::OnMakerDblClk()
{
    const int selected = MakerList.GetCurSel();
    if (selected == LB_ERR)
        return;
    CString maker;
    MakerList.GetText(selected, maker);
    MakerBox.SetWindowText(maker);
    MakerList.DeleteString(static_cast<UINT>(selected));
    MakerBox.SetFocus();
}

std::vector<CString> CAddRemoveEcnsDlg::Makers() const
{
    std::vector<CString> makers;
    for (int i = 0; i < MakerList.GetCount(); ++i) {
        CString maker;
        MakerList.GetText(i, maker);
        makers.push_back(maker);
    }
    return makers;
}

// Each failed check returns with the dialog still open and the entries kept; EndDialog is reached
// only after the filter has been stored.
void CAddRemoveEcnsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    FilterName.Trim();
    if (FilterName.IsEmpty()) {
        Warn(IDS_L2D_ENTER_FILTER_NAME, IDS_L2D_FILTER_CAPTION);
        NameBox.SetFocus();
        return;
    }
    // Limited to new filters, because an edited one is in the parent's list already and would be
    // refused as its own duplicate.
    if (NewFilter && Filters != nullptr && Filters->FindFilter(FilterName) >= 0) {
        Warn(IDS_L2D_FILTER_EXISTS, IDS_L2D_FILTER_CAPTION);
        NameBox.SetFocus();
        return;
    }
    // Settled before the file-name check, since this entry is stored in the view and never becomes
    // a file.
    if (FilterName == DefaultFilterName()) {
        if (View != nullptr) {
            // Emptied first, so makers removed in the dialog do not survive in the view.
            View->SelectedEcns.RemoveAll();
            for (const CString& maker : Makers())
                View->SelectedEcns.SetAt(maker, nullptr);
            View->RemoveEcns = ActionIndex != 0;
        }
        EndDialog(IDOK);
        return;
    }
    // The name becomes a file name: only a plain one, in the Filters folder.
    if (!IsPlainFilterName(FilterName)) {
        Warn(IDS_L2D_BAD_FILTER_NAME, IDS_L2D_FILTER_CAPTION);
        NameBox.SetFocus();
        return;
    }
    // Index 0 writes the show line; 1 and -1 both write the hide line.
    if (!WriteMakerFilter(FilterName, ActionIndex == 0, Makers())) {
        Warn(IDS_L2D_UNABLE_TO_OPEN, IDS_L2D_FILTER_CAPTION, qel::Utf8ToWide(qel::ToNativePath(MakerFilterPath(FilterName)).c_str()));
        return;
    }
    // Follows the successful write, so a window that rereads the file on this message gets the new
    // makers.
    TellWindows(FilterName);
    EndDialog(IDOK);
}

LRESULT CAddRemoveEcnsDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CAddRemoveEcnsDlg::OnUpdateAdd(CCmdUI* pCmdUI)
{
    CString maker;
    MakerBox.GetWindowText(maker);
    // Trimmed as in OnAddMaker, so a box holding only blanks leaves the button disabled.
    pCmdUI->Enable(!maker.Trim().IsEmpty());
}

void CAddRemoveEcnsDlg::OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(MakerList.GetCurSel() != LB_ERR); }

/*
 * Runs a modal editor for a list of names. The caller sets the mode, the instrument and Entries
 * before the dialog opens; OnInitDialog copies Entries into the list box, the buttons then change
 * only that box, and OnOK copies it back. Any other way out therefore leaves Entries as handed in.
 * One of two entry controls is in use, depending on DestinationsMode, and the rest of the code
 * reaches it through EntryControl.
 */
#include "FrontEnd/Manager/trading/ticket/HighlightListDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/ticket/ListDialogParts.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(HighlightListDlg);

BEGIN_MESSAGE_MAP(CSpecificEcnsDlg, CDialog)
    ON_COMMAND(IDC_SE_ADD, &CSpecificEcnsDlg::OnAdd)
    ON_COMMAND(IDC_SE_DELETE, &CSpecificEcnsDlg::OnDelete)
    ON_COMMAND(IDC_SE_DELETE_ALL, &CSpecificEcnsDlg::OnDeleteAll)
    ON_MESSAGE(WM_KICKIDLE, &CSpecificEcnsDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDC_SE_ADD, &CSpecificEcnsDlg::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(IDC_SE_DELETE, &CSpecificEcnsDlg::OnUpdateDelete)
END_MESSAGE_MAP()

CSpecificEcnsDlg::CSpecificEcnsDlg() : CDialog(IDD, nullptr) {}

void CSpecificEcnsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SE_DEST, DestBox);
    DDX_Control(pDX, IDC_SE_LABEL, Label);
    DDX_Control(pDX, IDC_SE_MAKER, MakerBox);
    DDX_Control(pDX, IDC_SE_LIST, List);
}

BOOL CSpecificEcnsDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the controls; they cannot be used before
    // it.
    CDialog::OnInitDialog();
    if (DestinationsMode) {
        MakerBox.ShowWindow(SW_HIDE);
        Title = LoadResString(IDS_SE_DESTINATIONS);
        Label.SetWindowText(LoadResString(IDS_SE_DESTINATION_LABEL));
        FillDestinations();
    } else {
        DestBox.ShowWindow(SW_HIDE);
        Title = LoadResString(IDS_SE_HIGHLIGHTED_MAKERS);
        Label.SetWindowText(LoadResString(IDS_SE_MAKER_LABEL));
    }
    SetWindowText(Title);
    for (INT_PTR i = 0; i < Entries.GetSize(); ++i)
        if (!Entries[i].IsEmpty())
            List.AddString(Entries[i]);
    // Sets the buttons' first enabled state without waiting for an idle message.
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

void CSpecificEcnsDlg::FillDestinations()
{
    DestBox.ResetContent();
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    for (POSITION pos = global->Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* record = global->Cache.m_listPropDest.GetNext(pos);
        // Only the set instrument's destinations are offered, without the "*" record and those of
        // type 'A'.
        if (record != nullptr && record->InstrumentType() == Instrument && record->Dest != "*" && record->Type != 'A')
            DestBox.AddString(qel::AnsiToWide(record->Dest));
    }
    // Starts with no choice, so that the trader has to pick a destination.
    DestBox.SetCurSel(-1);
}

CWnd& CSpecificEcnsDlg::EntryControl()
{
    return DestinationsMode ? static_cast<CWnd&>(DestBox) : static_cast<CWnd&>(MakerBox);
}

CString CSpecificEcnsDlg::EntryText()
{
    return qel::listdlg::TrimmedText(EntryControl());
}

void CSpecificEcnsDlg::OnAdd()
{
    const CString text = EntryText();
    // Shows the message under the dialog's title and puts the focus back on the entry control for
    // a correction.
    const auto warn = [this](UINT message) {
        ShowAppMessageBox(this, LoadResString(message), Title, MB_OK | MB_ICONWARNING);
        EntryControl().SetFocus();
    };
    if (text.IsEmpty()) {
        warn(DestinationsMode ? IDS_SE_SELECT_DEST : IDS_SE_ENTER_MAKER);
        return;
    }
    // Keeps names added here unique; the names handed in are not checked for duplicates.
    if (List.FindStringExact(-1, text) != LB_ERR) {
        // Selects the whole rejected name, so that typing replaces it.
        if (!DestinationsMode)
            MakerBox.SetSel(0, -1);
        warn(DestinationsMode ? IDS_SE_DEST_IN_LIST : IDS_SE_MAKER_IN_LIST);
        return;
    }
    List.AddString(text);
    if (!DestinationsMode)
        MakerBox.SetWindowText(L"");
}

void CSpecificEcnsDlg::OnDelete() { qel::listdlg::DeleteSelectedLine(List); }

void CSpecificEcnsDlg::OnDeleteAll()
{
    if (!qel::listdlg::AskDeleteAllEntries(this))
        return;
    // Goes from the end, so that a deletion does not shift the indexes still to come.
    for (int i = List.GetCount() - 1; i >= 0; --i)
        List.DeleteString(static_cast<UINT>(i));
}

BOOL CSpecificEcnsDlg::PreTranslateMessage(MSG* pMsg)
{
    // The key is taken before the dialog's own handling and follows the same path as the Delete
    // button.
    if (qel::listdlg::IsDeleteKeyIn(pMsg, List)) {
        OnDelete();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CSpecificEcnsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The list box is the full result, so the old names go first; it must be read before the
    // dialog ends.
    Entries.RemoveAll();
    for (int i = 0; i < List.GetCount(); ++i) {
        CString name;
        List.GetText(i, name);
        Entries.Add(name);
    }
    EndDialog(IDOK);
}

LRESULT CSpecificEcnsDlg::OnKickIdle(WPARAM, LPARAM)
{
    // Refreshes the buttons at idle time, so they follow typing and selection without handlers for
    // each change.
    UpdateDialogControls(this, FALSE);
    return 0;
}

// Goes by the raw text length, so OnAdd still makes its own check for an empty name.
void CSpecificEcnsDlg::OnUpdateAdd(CCmdUI* pCmdUI) { pCmdUI->Enable(EntryControl().GetWindowTextLength() > 0); }

void CSpecificEcnsDlg::OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(List.GetCurSel() != LB_ERR); }

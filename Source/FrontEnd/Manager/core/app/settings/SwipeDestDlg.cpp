#include "FrontEnd/Manager/core/app/settings/SwipeDestDlg.h"

#include "FrontEnd/Manager/core/app/dialogs/SwipeListDlg.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/StdCtrl.h"

QEL_USE_RESOURCES(SwipeDestDlg);

using namespace qel::settings;

namespace {

enum : UINT { IdName = 1142, IdInstrument = 2072, IdDest = 1262, IdList = 1369, IdAdd = 1090, IdDelete = 1092, IdDeleteAll = 1105 };
enum : UINT {
    IdsEquity = 3080, IdsOptions = 3082, IdsAddTitle = 4619, IdsEditTitle = 4620, IdsCaption = 4621, IdsNoName = 4623,
    IdsNoInstrument = 4624, IdsNoDestinations = 4625, IdsBadName = 27146, IdsNoDestination = 2896,
    IdsAlreadyListed = 3571, IdsDeleteAll = 4612, IdsDeleteAllCaption = 4613,
};

CComboBox& Combo(CWnd& dialog, UINT id) { return *static_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(id))); }

// Whether a combo or list box holds exactly `text`, case included.
template <class Box> bool Holds(Box& box, const CString& text, void (Box::*itemText)(int, CString&) const)
{
    CString item;
    for (int i = 0; i < box.GetCount(); ++i) {
        (box.*itemText)(i, item);
        if (item == text)
            return true;
    }
    return false;
}
bool ComboHolds(CComboBox& box, const CString& text) { return Holds(box, text, &CComboBox::GetLBText); }
bool ListHolds(CListBox& list, const CString& text) { return Holds(list, text, &CListBox::GetText); }

CString WithoutBrackets(CString name)
{
    name.Remove(_T('['));
    name.Remove(_T(']'));
    return name;
}

} // namespace

IMPLEMENT_DYNAMIC(CSwipeDestDlg, CDialog)

BEGIN_MESSAGE_MAP(CSwipeDestDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IdAdd, &CSwipeDestDlg::OnAdd)
    ON_CONTROL(BN_CLICKED, IdDelete, &CSwipeDestDlg::OnDelete)
    ON_CONTROL(BN_CLICKED, IdDeleteAll, &CSwipeDestDlg::OnDeleteAll)
    ON_CONTROL(CBN_SELENDOK, IdInstrument, &CSwipeDestDlg::OnInstrument)
    ON_UPDATE_COMMAND_UI(IdAdd, &CSwipeDestDlg::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(IdDelete, &CSwipeDestDlg::OnUpdateDelete)
    ON_UPDATE_COMMAND_UI(IdDeleteAll, &CSwipeDestDlg::OnUpdateDeleteAll)
    ON_MESSAGE(WM_KICKIDLE, &CSwipeDestDlg::OnKickIdle)
END_MESSAGE_MAP()

CSwipeDestDlg::CSwipeDestDlg(CWnd* owner) : CDialog(IDD, owner)
{
    Instrument = LoadResString(IdsEquity);
}

CString CSwipeDestDlg::Caption() const
{
    return MultiMode ? CString(_T("Add/Edit Multi List")) : LoadResString(IdsCaption);
}

BOOL CSwipeDestDlg::Refuse(const CString& text, UINT focusId)
{
    ShowAppMessageBox(this, text, Caption(), MB_OK | MB_ICONWARNING);
    if (CWnd* control = GetDlgItem(static_cast<int>(focusId)))
        control->SetFocus();
    return FALSE;
}

BOOL CSwipeDestDlg::OnInitDialog()
{
    if (!CDialog::OnInitDialog())
        return FALSE;
    if (AddMode)
        SetWindowText(MultiMode ? CString(_T("Add Multi List")) : LoadResString(IdsAddTitle));
    else
        SetWindowText(MultiMode ? CString(_T("Edit Multi List")) : LoadResString(IdsEditTitle));
    if (MultiMode)
        Name = WithoutBrackets(Name);
    NameEdit.SubclassDlgItem(IdName, this);
    DestCombo.SubclassDlgItem(IdDest, this);
    List.SubclassDlgItem(IdList, this);
    InstrumentCombo.SubclassDlgItem(IdInstrument, this);
    CComboBox& instrument = Combo(*this, IdInstrument);
    instrument.AddString(LoadResString(IdsEquity));
    instrument.AddString(LoadResString(IdsOptions));
    SelectExact(instrument, Instrument);
    for (const CString& dest : Destinations)
        List.AddString(dest);
    SetDlgItemText(IdName, Name);
    if (!AddMode) {
        GetDlgItem(IdName)->EnableWindow(FALSE);
        instrument.EnableWindow(FALSE);
    }
    FillDestinations();
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

void CSwipeDestDlg::FillDestinations()
{
    CComboBox& box = Combo(*this, IdDest);
    box.ResetContent();
    const wchar_t code = ParseInstrumentText(ComboText(Combo(*this, IdInstrument)));
    CBaseCache* cache = Host != nullptr ? Host->Cache() : nullptr;
    if (cache == nullptr || code == 0)
        return;
    for (POSITION pos = cache->m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* record = cache->m_listPropDest.GetNext(pos);
        if (record == nullptr || record->InstrumentType() != code || record->Dest == "*" || record->Type == 'A')
            continue;
        const CString name = qel::AnsiToWide(record->Dest.GetString());
        if (!ComboHolds(box, name))
            box.AddString(name);
    }
}

void CSwipeDestDlg::InstrumentChosen()
{
    List.ResetContent();
    FillDestinations();
}

void CSwipeDestDlg::AddDestination()
{
    CString dest = WindowTextOf(Combo(*this, IdDest));
    dest.Trim();
    if (dest.IsEmpty()) {
        Refuse(LoadResString(IdsNoDestination), IdDest);
        return;
    }
    if (ListHolds(List, dest)) {
        Refuse(LoadResString(IdsAlreadyListed), IdDest);
        return;
    }
    List.AddString(dest);
}

void CSwipeDestDlg::DeleteDestination()
{
    const int selected = List.GetCurSel();
    if (selected >= 0)
        List.DeleteString(static_cast<UINT>(selected));
}

void CSwipeDestDlg::DeleteAllDestinations()
{
    if (List.GetCount() == 0 || ShowAppMessageBox(this, LoadResString(IdsDeleteAll), LoadResString(IdsDeleteAllCaption),
                                    MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    for (int i = List.GetCount() - 1; i >= 0; --i)
        List.DeleteString(static_cast<UINT>(i));
}

void CSwipeDestDlg::OnUpdateAdd(CCmdUI* pCmdUI) { pCmdUI->Enable(!WindowTextOf(Combo(*this, IdDest)).IsEmpty()); }
void CSwipeDestDlg::OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(List.GetCurSel() >= 0); }
void CSwipeDestDlg::OnUpdateDeleteAll(CCmdUI* pCmdUI) { pCmdUI->Enable(List.GetCount() > 0); }

LRESULT CSwipeDestDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CSwipeDestDlg::OnOK()
{
    CString name = WindowTextOf(*GetDlgItem(IdName));
    if (MultiMode)
        name = WithoutBrackets(name);
    const CString instrument = ComboText(Combo(*this, IdInstrument));
    if (AddMode && ListExists && !name.IsEmpty() && ListExists(name, instrument)) {
        Refuse(_T("List name already exists for that instrument."), IdName);
        return;
    }
    if (name.IsEmpty()) {
        Refuse(LoadResString(IdsNoName), IdName);
        return;
    }
    // The name becomes a key of the global settings file.
    if (AddMode && !CSettings::IsStorableListName(name)) {
        Refuse(LoadResString(IdsBadName), IdName);
        return;
    }
    if (instrument.IsEmpty()) {
        Refuse(LoadResString(IdsNoInstrument), IdInstrument);
        return;
    }
    if (List.GetCount() == 0) {
        Refuse(LoadResString(IdsNoDestinations), IdList);
        return;
    }
    Name = name;
    Instrument = instrument;
    Destinations.clear();
    for (int i = 0; i < List.GetCount(); ++i) {
        CString text;
        List.GetText(i, text);
        Destinations.push_back(text);
    }
    EndDialog(IDOK);
}

bool RunSwipeDestDialog(CSwipeListDlg& owner, SwipeDestEdit& edit, CSettingsHost* host)
{
    CSwipeDestDlg dialog(&owner);
    dialog.AddMode = edit.add;
    dialog.MultiMode = edit.multi;
    dialog.Host = host;
    dialog.ListExists = [&owner](const CString& name, const CString& instrument) {
        return owner.ListExists(name, instrument);
    };
    if (!edit.add) {
        dialog.Name = edit.name;
        dialog.Instrument = edit.inst;
        dialog.Destinations = edit.dests;
    }
    if (dialog.DoModal() != IDOK)
        return false;
    edit.name = dialog.Name;
    edit.inst = dialog.Instrument;
    edit.dests = dialog.Destinations;
    return true;
}

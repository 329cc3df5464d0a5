#include "FrontEnd/Manager/core/app/firm/PropDestDlg.h"

#include "FrontEnd/Manager/core/app/DestSort.h"
#include "FrontEnd/Manager/core/app/firm/FirmRequests.h"
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "Platform/Core/Sync.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>

QEL_USE_RESOURCES(FirmDialogs);

using qel::firm::Text;

namespace {

constexpr UINT IdsAll = 6849;
const wchar_t* const InstrumentWords[] = {L"Equity", L"Futures", L"Options", L"Forex", L"Locate"};
constexpr UINT InstrumentIds[] = {3080, 3081, 3082, 3083, 6091};
constexpr unsigned HeldBit = 0x10, NotHeldBit = 0x20;
constexpr unsigned CheckBits[] = {0x01, 0x02, 0x04, 0x08};

CString Wide(const CStringA& text) { return CString(text); }

// The instrument code of a word of the Instrument combo; 0 for none.
char InstrumentCode(const CString& text) { return static_cast<char>(ParseInstrumentText(text)); }

// "HH:MM" of an "HHMMSS" text; "00:00" for none.
CString TimeColumnText(const CStringA& orderTime)
{
    if (orderTime.IsEmpty())
        return _T("00:00");
    return Wide(ToTimeDisplay(orderTime)).Left(5);
}

CTime AcceptTime(const CStringA& orderTime)
{
    const __time64_t time = TimeStringToTime(orderTime.IsEmpty() ? "000000" : orderTime.GetString());
    return CTime(time);
}

} // namespace

// ---------------------------------------------------------------- the list

BEGIN_MESSAGE_MAP(CPropDestDlg, CDialog)
    ON_COMMAND(CPropDestDlg::AddButton, &CPropDestDlg::OnAdd)
    ON_COMMAND(CPropDestDlg::EditButton, &CPropDestDlg::OnEdit)
    ON_COMMAND(CPropDestDlg::DeleteButton, &CPropDestDlg::OnDelete)
    ON_UPDATE_COMMAND_UI(CPropDestDlg::EditButton, &CPropDestDlg::OnUpdateEdit)
    ON_UPDATE_COMMAND_UI(CPropDestDlg::DeleteButton, &CPropDestDlg::OnUpdateDelete)
    ON_UPDATE_COMMAND_UI(IDOK, &CPropDestDlg::OnUpdateOk)
    ON_MESSAGE(WM_KICKIDLE, &CPropDestDlg::OnKickIdle)
    ON_CONTROL(CBN_SELCHANGE, CPropDestDlg::FilterCombo, &CPropDestDlg::OnFilterChange)
    ON_NOTIFY(NM_DBLCLK, CPropDestDlg::DestList, &CPropDestDlg::OnListDblClk)
    ON_NOTIFY(LVN_COLUMNCLICK, CPropDestDlg::DestList, &CPropDestDlg::OnColumnClick)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CPropDestDlg::CPropDestDlg() : CDialog(IDD, nullptr) {}

void CPropDestDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, FilterCombo, m_filterCombo);
    DDX_Control(pDX, DestList, m_list);
    DDX_CBString(pDX, FilterCombo, m_filter);
}

BOOL CPropDestDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_filterCombo.AddString(Text(IdsAll, L"(All)"));
    for (int i = 0; i < 5; ++i)
        m_filterCombo.AddString(Text(InstrumentIds[i], InstrumentWords[i]));
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_list.GetClientRect(&client);
    const int w = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int e = w / 31, r = w % 31;
    const qel::firm::CListColumn columns[ColumnCount] = {
        {3918, L"Description", LVCFMT_LEFT, 5 * e + r - 17}, {3560, L"Destination", LVCFMT_LEFT, 3 * e + 4},
        {6946, L"Process As", LVCFMT_LEFT, 3 * e + 4},       {4593, L"Inst", LVCFMT_LEFT, 2 * e + 3},
        {4541, L"Type", LVCFMT_LEFT, 3 * e - 4},             {6947, L"Alg", LVCFMT_CENTER, e + 5},
        {6074, L"Cur", LVCFMT_LEFT, 2 * e - 10},             {6948, L"Region", LVCFMT_LEFT, 3 * e - 8},
        {2679, L"Time", LVCFMT_LEFT, 2 * e - 6},             {28671, L"Held", LVCFMT_LEFT, 3 * e - 14},
        {28672, L"Wash", LVCFMT_CENTER, e + 16},             {28673, L"NY", LVCFMT_CENTER, e + 4},
        {28674, L"Web", LVCFMT_CENTER, e + 11},              {28675, L"Com", LVCFMT_CENTER, e + 6},
    };
    qel::firm::InsertColumns(m_list, columns, ColumnCount);
    UpdateData(FALSE);
    CPropDestListRqstMsg request;
    m_asked = qel::firm::Send(request);
    CRect now;
    GetClientRect(&now);
    m_lastWidth = now.Width();
    m_lastHeight = now.Height();
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

void CPropDestDlg::TakeReply(CBaseMsg& reply)
{
    if (reply.MsgType == MsgTypes::PropDestListRplyMsg)
        OnPropDestListRply(static_cast<const CPropDestListRplyMsg&>(reply));
}

void CPropDestDlg::OnPropDestListRply(const CPropDestListRplyMsg& reply)
{
    // A reply the dialog did not ask for, or one that would drop the
    // user's additions and edits, is left alone.
    if (!m_asked || m_changed)
        return;
    m_records.clear();
    for (const auto& item : reply.PropDestItems)
        m_records.push_back(std::make_unique<CPropDestItem>(*item));
    Refill();
    m_listReceived = true;
}

void CPropDestDlg::ClearList() { m_records.clear(); }

static_assert(CPropDestDlg::ColumnCount == DestSortColumnCount, "the list shows the sorted columns");

CString CPropDestDlg::ColumnText(const CPropDestItem& d, int column)
{
    // The time shows as "HH:MM"; every other column as it sorts.
    if (column == TimeColumn)
        return TimeColumnText(d.OrderTime);
    return DestRowText(d, column);
}

bool CPropDestDlg::HasDest(const CString& dest, char instrument, const CPropDestItem* excluded) const
{
    const CStringA wanted(dest);
    return std::any_of(m_records.begin(), m_records.end(), [&](const auto& r) {
        return r.get() != excluded && r->Dest == wanted && r->Instrument == instrument;
    });
}

std::vector<CString> CPropDestDlg::DestTypes() const
{
    std::vector<CString> types;
    for (const auto& r : m_records)
        if (!r->DestType.IsEmpty())
            types.push_back(Wide(r->DestType));
    return types;
}

void CPropDestDlg::Refill()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    m_list.DeleteAllItems();
    CString filter;
    m_filterCombo.GetWindowText(filter);
    const bool all = filter.IsEmpty() || filter[0] == _T('(');
    const char instrument = all ? 0 : InstrumentCode(filter);
    for (const auto& record : m_records) {
        if (!all && record->Instrument != instrument)
            continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), ColumnText(*record, 0));
        for (int column = 1; column < ColumnCount; ++column)
            m_list.SetItemText(row, column, ColumnText(*record, column));
        m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(record.get()));
    }
    Sort();
}

int CALLBACK CPropDestDlg::Compare(LPARAM a, LPARAM b, LPARAM dialog)
{
    const auto* self = reinterpret_cast<const CPropDestDlg*>(dialog);
    const LPARAM sort = static_cast<LPARAM>(self->m_sortColumn & 0xFFFF) | (self->m_ascending ? (1 << 16) : 0);
    return CompareDestRows(reinterpret_cast<const CPropDestItem*>(a), reinterpret_cast<const CPropDestItem*>(b), sort);
}

void CPropDestDlg::Sort() { m_list.SortItems(&CPropDestDlg::Compare, reinterpret_cast<DWORD_PTR>(this)); }

void CPropDestDlg::SortBy(int column)
{
    if (column == m_sortColumn)
        m_ascending = !m_ascending;
    else {
        m_sortColumn = column;
        m_ascending = true;
    }
    Sort();
}

void CPropDestDlg::SelectRecord(const CPropDestItem* record)
{
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        if (reinterpret_cast<const CPropDestItem*>(m_list.GetItemData(row)) != record)
            continue;
        m_list.SetFocus();
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.SetSelectionMark(row);
        m_list.EnsureVisible(row, FALSE);
        return;
    }
}

void CPropDestDlg::OnAdd()
{
    CAddEditPropDestDlg editor(this);
    editor.m_adding = true;
    editor.m_instrument = Text(3080, L"Equity");
    editor.m_type = Text(6950, L"EXCH");
    editor.m_currency = Text(2981, L"USD");
    editor.m_region = 0;
    editor.m_held = 2;
    editor.m_time = AcceptTime("");
    if (qel::firm::RunForm(editor) != IDOK)
        return;
    auto record = std::make_unique<CPropDestItem>();
    editor.StoreTo(*record);
    const CPropDestItem* added = record.get();
    m_records.push_back(std::move(record));
    m_changed = true;
    Refill();
    SelectRecord(added);
}

void CPropDestDlg::OnEdit()
{
    const int mark = m_list.GetSelectionMark();
    if (m_list.GetSelectedCount() != 1 || mark < 0)
        return;
    auto* record = reinterpret_cast<CPropDestItem*>(m_list.GetItemData(mark));
    if (record == nullptr)
        return;
    CAddEditPropDestDlg editor(this);
    editor.m_adding = false;
    editor.m_edited = record;
    editor.LoadFrom(*record);
    if (qel::firm::RunForm(editor) != IDOK)
        return;
    editor.StoreTo(*record);
    m_changed = true;
    Refill();
    SelectRecord(record);
}

LRESULT CPropDestDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CPropDestDlg::OnUpdateEdit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_list.GetSafeHwnd() != nullptr && m_list.GetSelectionMark() >= 0 && m_list.GetSelectedCount() == 1);
}

void CPropDestDlg::OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CPropDestDlg::OnUpdateOk(CCmdUI* pCmdUI) { pCmdUI->Enable(m_listReceived && !m_records.empty()); }

void CPropDestDlg::OnFilterChange()
{
    // The selection is the combo's text only after the change is through.
    const int index = m_filterCombo.GetCurSel();
    if (index >= 0)
        m_filterCombo.GetLBText(index, m_filter);
    m_filterCombo.SetWindowText(m_filter);
    Refill();
}

void CPropDestDlg::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    OnEdit();
    *pResult = 0;
}

void CPropDestDlg::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    SortBy(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem);
    *pResult = 0;
}

void CPropDestDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_list.GetSafeHwnd() == nullptr || GetDlgItem(IDCANCEL) == nullptr)
        return;
    const int dx = cx - m_lastWidth, dy = cy - m_lastHeight;
    CRect list;
    m_list.GetWindowRect(&list);
    ScreenToClient(&list);
    const int oldBottom = list.bottom;
    m_list.SetWindowPos(nullptr, 0, 0, list.Width() + dx, list.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
    auto move = [&](UINT id, int mx, int my) {
        CWnd* control = GetDlgItem(static_cast<int>(id));
        if (control == nullptr)
            return;
        CRect rect;
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
        control->SetWindowPos(nullptr, rect.left + mx, rect.top + my, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    };
    for (UINT id : {AddButton, EditButton, DeleteButton})
        move(id, 0, dy);
    move(IDOK, dx, dy);
    move(IDCANCEL, dx, dy);
    CRect below(0, oldBottom, cx, cy);
    InvalidateRect(&below);
    m_lastWidth = cx;
    m_lastHeight = cy;
}

void CPropDestDlg::OnGetMinMaxInfo(MINMAXINFO* info)
{
    info->ptMinTrackSize.x = 300;
    info->ptMinTrackSize.y = 270;
}

void CPropDestDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CPropDestListMaintRqstMsg request;
    request.FlagsMask = 63;
    request.MsgVersion = 502;
    for (const auto& record : m_records)
        request.PropDestItems.Add(new CPropDestItem(*record));
    if (!qel::firm::CanSend()) {
        qel::firm::ShowNothingSent(this, Text(28641, L"Execution Destinations"));
        return;
    }
    request.MsgVersion = 600;
    if (!qel::firm::Send(request, GetCurrentThreadId())) {
        qel::firm::ShowNothingSent(this, Text(28641, L"Execution Destinations"));
        return;
    }
    CDialog::OnOK();
}

// ---------------------------------------------------------------- one record

BEGIN_MESSAGE_MAP(CAddEditPropDestDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, &CAddEditPropDestDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(CAddEditPropDestDlg::TimePicker, &CAddEditPropDestDlg::OnUpdateTime)
END_MESSAGE_MAP()

CAddEditPropDestDlg::CAddEditPropDestDlg(CPropDestDlg* owner) : CDialog(IDD, owner), m_owner(owner) {}

void CAddEditPropDestDlg::LoadFrom(const CPropDestItem& d)
{
    m_description = Wide(d.Description);
    m_dest = Wide(d.Dest);
    m_processAs = Wide(d.RealDest);
    m_instrument = GetInstrumentText(static_cast<wchar_t>(d.Instrument));
    m_type = Wide(d.DestType);
    m_currency = Wide(d.Currency);
    m_region = d.Region;
    m_time = AcceptTime(d.OrderTime);
    m_algorithmic = d.Type == 'A' ? 1 : 0;
    int* checks[] = {&m_wash, &m_nyse, &m_web, &m_comments};
    for (int i = 0; i < 4; ++i)
        *checks[i] = (static_cast<unsigned>(d.Flags) & CheckBits[i]) != 0 ? 1 : 0;
    m_held = (d.Flags & HeldBit) != 0 ? 0 : ((d.Flags & NotHeldBit) != 0 ? 1 : 2);
}

void CAddEditPropDestDlg::StoreTo(CPropDestItem& d) const
{
    d.Description = CStringA(m_description);
    d.Dest = CStringA(m_dest);
    d.RealDest = CStringA(m_processAs);
    d.Instrument = InstrumentCode(m_instrument);
    d.Type = m_algorithmic != 0 ? 'A' : d.Instrument;
    d.DestType = CStringA(m_type);
    d.Currency = CStringA(m_currency);
    d.Region = m_region;
    d.OrderTime = d.Instrument == 'E' && m_time.GetTime() != 0 ? TimeToTimeString(m_time.GetTime()) : CStringA();
    unsigned flags = static_cast<unsigned>(d.Flags) & ~(HeldBit | NotHeldBit);
    if (m_held == 0)
        flags |= HeldBit;
    else if (m_held == 1)
        flags |= NotHeldBit;
    const int checks[] = {m_wash, m_nyse, m_web, m_comments};
    for (int i = 0; i < 4; ++i)
        flags = checks[i] != 0 ? (flags | CheckBits[i]) : (flags & ~CheckBits[i]);
    d.Flags = static_cast<int>(flags);
}

void CAddEditPropDestDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, DescriptionEdit, m_descriptionEdit);
    DDX_Control(pDX, DestEdit, m_destEdit);
    DDX_Control(pDX, ProcessAsEdit, m_processAsEdit);
    DDX_Control(pDX, InstrumentCombo, m_instrumentCombo);
    DDX_Control(pDX, TypeCombo, m_typeCombo);
    DDX_Control(pDX, CurrencyCombo, m_currencyCombo);
    DDX_Control(pDX, RegionCombo, m_regionCombo);
    DDX_Control(pDX, HeldCombo, m_heldCombo);
    DDX_Control(pDX, TimePicker, m_timePicker);
    DDX_Text(pDX, DescriptionEdit, m_description);
    DDV_MaxChars(pDX, m_description, 49);
    DDX_Text(pDX, DestEdit, m_dest);
    DDV_MaxChars(pDX, m_dest, 12);
    DDX_CBString(pDX, InstrumentCombo, m_instrument);
    DDX_Text(pDX, ProcessAsEdit, m_processAs);
    DDX_CBString(pDX, TypeCombo, m_type);
    DDX_CBString(pDX, CurrencyCombo, m_currency);
    DDX_CBIndex(pDX, RegionCombo, m_region);
    DDX_CBIndex(pDX, HeldCombo, m_held);
    DDX_Check(pDX, AlgorithmicCheck, m_algorithmic);
    DDX_Check(pDX, WashCheck, m_wash);
    DDX_Check(pDX, NyseCheck, m_nyse);
    DDX_Check(pDX, WebCheck, m_web);
    DDX_Check(pDX, CommentsCheck, m_comments);
    if (pDX->m_bSaveAndValidate) {
        CTime time;
        m_time = m_timePicker.GetTime(time) == GDT_VALID ? time : CTime();
    } else {
        m_timePicker.SetTime(m_time);
    }
}

BOOL CAddEditPropDestDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_adding ? Text(6872, L"Add Destination") : Text(6873, L"Edit Destination"));
    m_timePicker.SetFormat(_T("HH:mm"));
    m_currencyCombo.Fill();
    for (int i = 0; i < 5; ++i)
        m_instrumentCombo.AddString(Text(InstrumentIds[i], InstrumentWords[i]));
    for (int region = 0; region <= 8; ++region)
        m_regionCombo.AddString(DestRegionToString(region));
    for (const wchar_t* held : {L"Held", L"Not Held", L"None"})
        m_heldCombo.AddString(held);
    for (const wchar_t* type : {L"ECN", L"EXCH", L"BROKER", L"OTHER", L"ECNEXCH"})
        m_typeCombo.AddString(type);
    if (m_owner != nullptr)
        for (const CString& type : m_owner->DestTypes())
            if (m_typeCombo.FindStringExact(-1, type) < 0)
                m_typeCombo.AddString(type);
    UpdateData(FALSE);
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

LRESULT CAddEditPropDestDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CAddEditPropDestDlg::OnUpdateTime(CCmdUI* pCmdUI)
{
    CString instrument;
    m_instrumentCombo.GetWindowText(instrument);
    pCmdUI->Enable(instrument == Text(3080, L"Equity"));
}

bool CAddEditPropDestDlg::Refuse(const wchar_t* text, UINT focus)
{
    ShowAppMessageBox(this, text, Text(6880, L"Add/Edit Destination"), MB_ICONWARNING);
    if (CWnd* control = GetDlgItem(static_cast<int>(focus)))
        GotoDlgCtrl(control);
    return false;
}

void CAddEditPropDestDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const CString arcaEquals = Text(2950, L"ARCA=");
    m_description.Trim();
    if (m_description.IsEmpty()) {
        Refuse(L"Please enter the destination's name.", DescriptionEdit);
        return;
    }
    m_dest.Trim();
    if (m_dest.IsEmpty()) {
        Refuse(L"Please enter the destination's ID.", DestEdit);
        return;
    }
    if (m_dest.Find(_T('=')) >= 0 && m_dest != arcaEquals) {
        Refuse(L"Destination ID cannot have '=' in it.", DestEdit);
        return;
    }
    m_processAs.Trim();
    if (m_processAs.IsEmpty()) {
        Refuse(L"Please enter the 'Process as' name.", ProcessAsEdit);
        return;
    }
    if (m_processAs.Find(_T('=')) >= 0 && m_processAs != arcaEquals) {
        Refuse(L"'Process as' name cannot have '=' in it.", ProcessAsEdit);
        return;
    }
    m_type.Trim();
    if (m_type.IsEmpty()) {
        Refuse(L"Please select the destination's type.", TypeCombo);
        return;
    }
    if (m_region < 0) {
        Refuse(L"Please select the destination's region.", RegionCombo);
        return;
    }
    if (m_instrument.IsEmpty()) {
        Refuse(L"Please select the destination's instrument.", InstrumentCombo);
        return;
    }
    // Edits run the test too, leaving the edited record out: both fields
    // can be changed.
    if (m_owner != nullptr && m_owner->HasDest(m_dest, InstrumentCode(m_instrument), m_edited)) {
        Refuse(L"Destination/Instrument combo already exists.", DestEdit);
        return;
    }
    EndDialog(IDOK);
}

#include "FrontEnd/Manager/core/app/firm/SectorDialogs.h"

#include "FrontEnd/Manager/core/app/firm/FirmRequests.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>

using qel::firm::CSector;
using qel::firm::Text;

namespace {
constexpr int MaxLine = 511, MaxSymbol = 55, MaxField = 207;
const wchar_t* const AddTitle = L"Add Sector";
} // namespace

namespace qel::firm {

const wchar_t* const SectorsFile = L".\\$Sectors.txt";

std::vector<CSector> ReadSectors(const wchar_t* fileName)
{
    std::vector<CSector> entries;
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(fileName, lines, MaxLine))
        return entries;
    for (const CString& line : lines) {
        const int first = line.Find(_T(','));
        const int second = first < 0 ? -1 : line.Find(_T(','), first + 1);
        if (second < 0)
            continue;
        CSector entry{line.Left(first), line.Mid(first + 1, second - first - 1), line.Mid(second + 1)};
        if (entry.Symbol.IsEmpty() || entry.Sector.IsEmpty() || entry.Subsector.IsEmpty()
            || entry.Symbol.GetLength() > MaxSymbol || entry.Sector.GetLength() > MaxField
            || entry.Subsector.GetLength() > MaxField)
            continue;
        entries.push_back(entry);
    }
    return entries;
}

bool WriteSectors(const std::vector<CSector>& entries, const wchar_t* fileName)
{
    std::vector<CString> lines;
    for (const CSector& e : entries)
        lines.push_back(e.Symbol + _T(",") + e.Sector + _T(",") + e.Subsector);
    return WriteUnicodeTextLines(fileName, lines) != FALSE;
}

} // namespace qel::firm

// ---------------------------------------------------------------- the list

BEGIN_MESSAGE_MAP(CSectorListDlg, CDialog)
    ON_COMMAND(CSectorListDlg::AddButton, &CSectorListDlg::OnAdd)
    ON_COMMAND(CSectorListDlg::EditButton, &CSectorListDlg::OnEdit)
    ON_COMMAND(CSectorListDlg::DeleteButton, &CSectorListDlg::OnDelete)
    ON_COMMAND(CSectorListDlg::DeleteAllButton, &CSectorListDlg::OnDeleteAll)
    ON_UPDATE_COMMAND_UI(CSectorListDlg::EditButton, &CSectorListDlg::OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(CSectorListDlg::DeleteButton, &CSectorListDlg::OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(CSectorListDlg::DeleteAllButton, &CSectorListDlg::OnUpdateDeleteAll)
    ON_MESSAGE(WM_KICKIDLE, &CSectorListDlg::OnKickIdle)
    ON_NOTIFY(NM_DBLCLK, CSectorListDlg::SectorList, &CSectorListDlg::OnListDblClk)
    ON_NOTIFY(NM_RCLICK, CSectorListDlg::SectorList, &CSectorListDlg::OnListRClick)
END_MESSAGE_MAP()

CSectorListDlg::CSectorListDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CSectorListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, SectorList, m_list);
}

BOOL CSectorListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const int frame = 4 * GetSystemMetrics(SM_CYSIZEFRAME);
    const CString sample = Text(6955, L"Medical Appliances - Equipment");
    const CString titles[3] = {Text(3519, L"Symbol"), Text(6954, L"Sector"), Text(6956, L"Subsector")};
    const CString samples[3] = {Text(6953, L"IBMIBM"), sample, sample};
    for (int i = 0; i < 3; ++i) {
        const int width = std::max(m_list.GetStringWidth(titles[i]), m_list.GetStringWidth(samples[i])) + frame;
        m_list.InsertColumn(i, titles[i], LVCFMT_LEFT, width);
    }
    // The file's rows come in unselected: Edit and Delete wait for a row the
    // user picks.
    for (const CSector& entry : qel::firm::ReadSectors())
        InsertRow(entry);
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

std::vector<CSector> CSectorListDlg::Rows() const
{
    std::vector<CSector> rows;
    auto& list = const_cast<CQelListCtrl&>(m_list);
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.push_back({list.GetItemText(row, 0), list.GetItemText(row, 1), list.GetItemText(row, 2)});
    return rows;
}

bool CSectorListDlg::HasSymbol(const CString& symbol) const
{
    auto& list = const_cast<CQelListCtrl&>(m_list);
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0) == symbol)
            return true;
    return false;
}

int CSectorListDlg::InsertRow(const CSector& entry)
{
    // The control keeps the rows in ascending order of symbol.
    const int row = m_list.InsertItem(m_list.GetItemCount(), entry.Symbol);
    m_list.SetItemText(row, 1, entry.Sector);
    m_list.SetItemText(row, 2, entry.Subsector);
    return row;
}

void CSectorListDlg::AddRow(const CSector& entry)
{
    const int row = InsertRow(entry);
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetItemState(i, i == row ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetSelectionMark(row);
}

void CSectorListDlg::OnAdd()
{
    CEditSectorDlg form(this);
    form.m_title = Text(6907, AddTitle);
    qel::firm::RunForm(form);
}

void CSectorListDlg::OnEdit()
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    CEditSectorDlg form(this);
    form.m_title = Text(6957, L"Edit Sector");
    form.m_symbol = m_list.GetItemText(row, 0);
    form.m_sector = m_list.GetItemText(row, 1);
    form.m_subsector = m_list.GetItemText(row, 2);
    if (qel::firm::RunForm(form) != IDOK)
        return;
    m_list.SetItemText(row, 1, form.m_sector);
    m_list.SetItemText(row, 2, form.m_subsector);
}

void CSectorListDlg::OnDelete()
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0)
        m_list.DeleteItem(row);
}

void CSectorListDlg::OnDeleteAll()
{
    if ((ShowAppMessageBox(this, Text(6958, L"Are you sure you want to delete all of the sectors?"),
                           Text(6959, L"Delete All Sectors Confirmation"), MB_YESNO | MB_ICONQUESTION)
         & 0xFFFF)
        == IDYES)
        m_list.DeleteAllItems();
}

LRESULT CSectorListDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CSectorListDlg::OnUpdateNeedsSelection(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetSafeHwnd() != nullptr && m_list.GetSelectedCount() > 0); }

void CSectorListDlg::OnUpdateDeleteAll(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetSafeHwnd() != nullptr && m_list.GetItemCount() > 0); }

void CSectorListDlg::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    OnEdit();
    *pResult = 0;
}

void CSectorListDlg::OnListRClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    qel::firm::ShowListMenu(*this, m_list, AddButton, EditButton, DeleteButton, DeleteAllButton);
}

void CSectorListDlg::OnOK()
{
    if (!qel::firm::WriteSectors(Rows())) {
        CString text;
        text.Format(Text(28668, L"%s could not be written: the sectors were not saved.").GetString(), qel::firm::SectorsFile);
        ShowAppMessageBox(this, text, Text(6908, L"Warning"), MB_ICONWARNING);
        return;
    }
    CDialog::OnOK();
}

// ---------------------------------------------------------------- one entry

BEGIN_MESSAGE_MAP(CEditSectorDlg, CDialog)
END_MESSAGE_MAP()

CEditSectorDlg::CEditSectorDlg(CSectorListDlg* owner) : CDialog(IDD, owner), m_owner(owner) {}

bool CEditSectorDlg::Adding() const { return m_title == Text(6907, AddTitle); }

void CEditSectorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, SymbolEdit, m_symbolEdit);
    DDX_Control(pDX, SectorEdit, m_sectorEdit);
    DDX_Control(pDX, SubsectorEdit, m_subsectorEdit);
    // Longer fields than the file's reader takes would be written and then
    // dropped when the list is read again.
    DDX_Text(pDX, SymbolEdit, m_symbol);
    DDV_MaxChars(pDX, m_symbol, MaxSymbol);
    DDX_Text(pDX, SectorEdit, m_sector);
    DDV_MaxChars(pDX, m_sector, MaxField);
    DDX_Text(pDX, SubsectorEdit, m_subsector);
    DDV_MaxChars(pDX, m_subsector, MaxField);
}

BOOL CEditSectorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    const bool adding = Adding();
    SetDlgItemText(IDOK, adding ? Text(2648, L"Add") : Text(2650, L"OK"));
    SetDlgItemText(IDCANCEL, adding ? Text(2612, L"Close") : Text(2651, L"Cancel"));
    m_symbolEdit.EnableWindow(adding);
    return TRUE;
}

void CEditSectorDlg::Refuse(const CString& text, CWnd& focus)
{
    ShowAppMessageBox(this, text, Text(6908, L"Warning"), MB_ICONWARNING);
    GotoDlgCtrl(&focus);
}

void CEditSectorDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_symbol.Trim();
    m_sector.Trim();
    m_subsector.Trim();
    if (m_symbol.IsEmpty())
        return Refuse(Text(4422, L"Please enter a symbol"), m_symbolEdit);
    if (m_sector.IsEmpty())
        return Refuse(Text(6909, L"Please enter the sector"), m_sectorEdit);
    if (m_subsector.IsEmpty())
        return Refuse(Text(6910, L"Please enter the subsector"), m_subsectorEdit);
    // The file keeps fields between commas without escapes: a comma in the
    // symbol or sector would move the rest of the entry into the next field
    // when read again. The subsector is the rest of the line and may have one.
    CQelEdit* withComma = m_symbol.Find(_T(',')) >= 0 ? static_cast<CQelEdit*>(&m_symbolEdit)
                          : m_sector.Find(_T(',')) >= 0 ? &m_sectorEdit : nullptr;
    if (withComma != nullptr)
        return Refuse(Text(28669, L"A symbol or sector cannot have ',' in it."), *withComma);
    if (!Adding()) {
        EndDialog(IDOK);
        return;
    }
    if (m_owner != nullptr && m_owner->HasSymbol(m_symbol)) {
        CString text;
        text.Format(Text(6911, L"Symbol %s already exists").GetString(), m_symbol.GetString());
        return Refuse(text, m_symbolEdit);
    }
    if (m_owner != nullptr)
        m_owner->AddRow({m_symbol, m_sector, m_subsector});
    m_symbol.Empty();
    m_sector.Empty();
    m_subsector.Empty();
    UpdateData(FALSE);
    GotoDlgCtrl(&m_symbolEdit);
}

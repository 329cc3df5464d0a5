/*
 * Keeps a list control and a vector of heap records in step, where each list row's item data
 * points at the record its cells are written from. On first show the rows come from the sheet's
 * values, the cached account or the defaults file. Add, Edit and Delete then change records and
 * cells together, and leaving the page copies the records back into the shared values. Derived
 * pages supply the columns, cells, record form and dialog through virtual calls. A record must
 * outlive the row that points at it, which sets the order of the steps when rows are removed.
 */
#include "FrontEnd/Manager/admin/accounts/AlLimitListPage.h"

#include "FrontEnd/Manager/admin/accounts/AccountListIds.h"
#include "FrontEnd/Manager/admin/accounts/AlGeneralPage.h"
#include "FrontEnd/Manager/admin/accounts/AlLimitRows.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/Menu.h"

using namespace qel::acctsheet;

namespace {
// The eighth popup of the shared list menus: "FUTPROD".
constexpr int LimitListPopup = 7;
} // namespace

IMPLEMENT_DYNAMIC(CAlLimitListPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CAlLimitListPage, CPropertyPage)
    ON_COMMAND(IDC_ALS_ADD, &CAlLimitListPage::OnAdd)
    ON_COMMAND(IDC_ALS_EDIT, &CAlLimitListPage::OnEdit)
    ON_COMMAND(IDC_ALS_DELETE, &CAlLimitListPage::OnDelete)
    ON_COMMAND(IDC_ALS_DELETE_ALL, &CAlLimitListPage::OnDeleteAll)
    ON_COMMAND(IDC_AL_SAVE_DEFAULTS, &CAlLimitListPage::OnSaveDefaults)
    ON_COMMAND(IDC_AL_RESTORE_DEFAULTS, &CAlLimitListPage::OnRestoreDefaults)
    ON_UPDATE_COMMAND_UI(IDC_ALS_EDIT, &CAlLimitListPage::OnUpdateOneRow)
    ON_UPDATE_COMMAND_UI(IDC_ALS_DELETE, &CAlLimitListPage::OnUpdateOneRow)
    ON_NOTIFY(NM_DBLCLK, IDC_ALS_LIST, &CAlLimitListPage::OnDblClk)
    ON_NOTIFY(NM_RCLICK, IDC_ALS_LIST, &CAlLimitListPage::OnRClick)
END_MESSAGE_MAP()

CAlLimitListPage::CAlLimitListPage(UINT templateId, const CAcctItem* account, CAlRiskItemsValues& values, char type,
                                   const Texts& texts)
    : CPropertyPage(templateId), Account(account), m_values(values), m_type(type), m_texts(texts)
{
}

CAlLimitListPage::~CAlLimitListPage() = default;

void CAlLimitListPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ALS_LIST, List);
}

BOOL CAlLimitListPage::OnInitDialog()
{
    // The base call runs the data exchange that attaches List to its control, so it must come
    // before the first use of List.
    CPropertyPage::OnInitDialog();
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    InsertColumns();
    // The rows: those the page held when the sheet took it away (a change
    // of instrument) or the import left, else the account's from the
    // cache, else (a new account) the defaults. A window made again starts
    // with an empty list: the old rows' records go.
    m_rows.clear();
    // m_filled separates a list the user emptied from one never shown: an emptied list comes back
    // empty instead of being refilled from the cache or the defaults. Items left by an import win
    // even on the first show.
    if (m_filled || !m_values.Items.empty()) {
        for (const auto& item : m_values.Items)
            AddRow(*item);
    } else if (Account != nullptr) {
        if (const CFamilyContext* global = CFamilyContext::Instance())
            for (const auto& item : CachedRiskItems(*global, CString(Account->Acct), m_type))
                AddRow(*item);
    } else {
        OnRestoreDefaults();
    }
    m_filled = true;
    return TRUE;
}

const CRiskItem* CAlLimitListPage::RowItem(int row) const
{
    // The range check lets callers pass a selection mark of -1 and get null instead of reading
    // item data of no row.
    return row >= 0 && row < List.GetItemCount() ? reinterpret_cast<const CRiskItem*>(List.GetItemData(row)) : nullptr;
}

void CAlLimitListPage::ShowRow(int row)
{
    const CRiskItem* item = RowItem(row);
    if (item == nullptr)
        return;
    const std::vector<CString> cells = Cells(*item);
    // Starts at column 1 because cell 0 was written when the row was inserted and stays as it was.
    for (int column = 1; column < static_cast<int>(cells.size()); ++column)
        List.SetItemText(row, column, cells[static_cast<size_t>(column)]);
}

void CAlLimitListPage::ShowAllRows()
{
    for (int row = 0; row < List.GetItemCount(); ++row)
        ShowRow(row);
}

void CAlLimitListPage::AddRow(const CRiskItem& source)
{
    // RowRecord puts the source into the page's own form first, so cached, imported, default and
    // dialog records all end up alike.
    auto item = std::make_unique<CRiskItem>(RowRecord(source));
    const int row = List.InsertItem(List.GetItemCount(), CString(item->Product));
    // The item data is the heap address of the record. It stays valid when the unique_ptr is moved
    // into m_rows and when that vector grows.
    List.SetItemData(row, reinterpret_cast<DWORD_PTR>(item.get()));
    m_rows.push_back(std::move(item));
    ShowRow(row);
}

void CAlLimitListPage::DeleteRows()
{
    // The rows go before their records, so no row is left pointing at freed memory.
    List.DeleteAllItems();
    m_rows.clear();
}

bool CAlLimitListPage::IsInList(const CString& text) const
{
    for (int row = 0; row < List.GetItemCount(); ++row)
        if (List.GetItemText(row, 0) == text)
            return true;
    return false;
}

// Edit and Delete act on the selection mark, so both a single selected row and a valid mark are
// required.
bool CAlLimitListPage::OneRowSelected() const { return List.GetSelectedCount() == 1 && List.GetSelectionMark() >= 0; }

void CAlLimitListPage::OnUpdateOneRow(CCmdUI* pCmdUI) { pCmdUI->Enable(OneRowSelected()); }

void CAlLimitListPage::OnAdd()
{
    CRiskItem item;
    if (!RunEditor(item, true))
        return;
    // Trailing blanks are cut before the product becomes the first cell, because IsInList compares
    // that cell exactly: "ABC " and "ABC" would count as two products.
    CString product(item.Product);
    product.TrimRight();
    item.Product = CStringA(product);
    AddRow(item);
}

void CAlLimitListPage::OnEdit()
{
    if (!OneRowSelected())
        return;
    const int row = List.GetSelectionMark();
    auto* item = const_cast<CRiskItem*>(RowItem(row));
    if (item == nullptr)
        return;
    // The dialog works on a copy, so cancelling leaves the row's record untouched. On OK the
    // result is written into the same record, which keeps the item data pointer valid.
    CRiskItem edited = *item;
    if (!RunEditor(edited, false))
        return;
    // The row keeps its first cell.
    edited.Product = item->Product;
    *item = RowRecord(edited);
    ShowRow(row);
}

void CAlLimitListPage::OnDelete()
{
    if (!OneRowSelected())
        return;
    const int row = List.GetSelectionMark();
    // The pointer is fetched before the row is deleted, since afterwards the same index means the
    // next row. The record is then found by address, so the order of m_rows need not match the
    // list.
    const CRiskItem* item = RowItem(row);
    List.DeleteItem(row);
    std::erase_if(m_rows, [item](const std::unique_ptr<CRiskItem>& owned) { return owned.get() == item; });
}

void CAlLimitListPage::OnDeleteAll()
{
    if (ShowAppMessageBox(this, LoadResString(m_texts.DeleteAll), LoadResString(m_texts.DeleteAllCaption),
                          MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        DeleteRows();
}

void CAlLimitListPage::OnSaveDefaults()
{
    std::vector<CRiskItem> records;
    for (int row = 0; row < List.GetItemCount(); ++row)
        if (const CRiskItem* item = RowItem(row))
            records.push_back(DefaultsRecord(*item));
    // Pointers are taken only after records is complete; taken during the first loop, they would
    // dangle as soon as push_back moved the vector's storage.
    std::vector<const CRiskItem*> items;
    for (const CRiskItem& record : records)
        items.push_back(&record);
    if (!SaveRiskDefaults(m_texts.File, items)) {
        CString text;
        text.Format(LoadResString(2935), m_texts.File);
        ShowAppMessageBox(this, text, LoadResString(2923), MB_OK | MB_ICONWARNING);
        return;
    }
    ShowAppMessageBox(this, LoadResString(2678), LoadResString(m_texts.SavedCaption), MB_OK | MB_ICONINFORMATION);
}

void CAlLimitListPage::OnRestoreDefaults()
{
    // Replaces the whole list without asking. If the file gives no records, the list ends up
    // empty.
    DeleteRows();
    for (const CRiskItem& item : LoadRiskDefaults(m_texts.File))
        AddRow(item);
}

void CAlLimitListPage::OnDblClk(NMHDR*, LRESULT* pResult)
{
    // With several rows selected this still calls OnEdit, which then does nothing because it needs
    // exactly one.
    if (List.GetSelectedCount() >= 1)
        OnEdit();
    else
        OnAdd();
    *pResult = 0;
}

void CAlLimitListPage::OnRClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    CMenu menu;
    if (!menu.LoadMenu(acctlist::ListMenus))
        return;
    CMenu* popup = menu.GetSubMenu(LimitListPopup);
    if (popup == nullptr)
        return;
    // The menu entries get their state here from the selection count. Their ids are those of the
    // page's buttons, so a choice reaches the same handlers through the message map.
    const UINT grey = MF_BYCOMMAND | (List.GetSelectedCount() == 1 ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(IDC_ALS_EDIT, grey);
    popup->EnableMenuItem(IDC_ALS_DELETE, grey);
    CPoint point = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR)->ptAction;
    // The click point is in the list's client coordinates, while TrackPopupMenu expects screen
    // coordinates.
    List.ClientToScreen(&point);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, this);
}

BOOL CAlLimitListPage::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // The shared values are rebuilt on each leave, so repeated visits add no duplicates. They
    // receive copies, and the page keeps its own records for the rows still shown.
    m_values.Items.clear();
    for (int row = 0; row < List.GetItemCount(); ++row)
        if (const CRiskItem* item = RowItem(row))
            m_values.Items.push_back(std::make_unique<CRiskItem>(*item));
    // A list without rows is reported through NoRisk as well as by the empty Items.
    if (m_values.Items.empty())
        m_values.NoRisk = TRUE;
    return CPropertyPage::OnKillActive();
}

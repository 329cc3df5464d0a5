/*
 * Lets the user edit a two-level tree of parent and child accounts and sends the result to the
 * server as one replacement. Opening the dialog asks for the station's list, the reply builds the
 * tree, and OK does nothing until that reply has come. Adding and editing go through a second
 * form, which checks its input against the tree through its owner before it closes, so the tree's
 * handlers take its values without checking again. Item texts serve the uniqueness checks, while
 * the records behind the child items serve the totals and the sent messages, so both must change
 * together.
 */
#include "FrontEnd/Manager/core/app/firm/AcctAllocDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/firm/FirmRequests.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using qel::firm::Text;

namespace {

// Rates in whole ten-thousandths of a percent: sums of typed rates with
// four decimals are exact in any order.
long long TenThousandths(double rate) { return std::llround(rate * 10000.0); }

} // namespace

// ---------------------------------------------------------------- the tree

BEGIN_MESSAGE_MAP(CAcctAllocDlg, CDialog)
    ON_COMMAND(CAcctAllocDlg::AddParentButton, &CAcctAllocDlg::OnAddParent)
    ON_COMMAND(CAcctAllocDlg::AddChildButton, &CAcctAllocDlg::OnAddChild)
    ON_COMMAND(CAcctAllocDlg::EditButton, &CAcctAllocDlg::OnEdit)
    ON_COMMAND(CAcctAllocDlg::DeleteButton, &CAcctAllocDlg::OnDelete)
    ON_COMMAND(CAcctAllocDlg::DeleteAllButton, &CAcctAllocDlg::OnDeleteAll)
    ON_UPDATE_COMMAND_UI(CAcctAllocDlg::AddChildButton, &CAcctAllocDlg::OnUpdateAddChild)
    ON_UPDATE_COMMAND_UI(CAcctAllocDlg::EditButton, &CAcctAllocDlg::OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(CAcctAllocDlg::DeleteButton, &CAcctAllocDlg::OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(CAcctAllocDlg::DeleteAllButton, &CAcctAllocDlg::OnUpdateDeleteAll)
    ON_UPDATE_COMMAND_UI(IDOK, &CAcctAllocDlg::OnUpdateOk)
    ON_MESSAGE(WM_KICKIDLE, &CAcctAllocDlg::OnKickIdle)
    ON_NOTIFY(NM_DBLCLK, CAcctAllocDlg::Tree, &CAcctAllocDlg::OnTreeDblClk)
END_MESSAGE_MAP()

CAcctAllocDlg::CAcctAllocDlg() : CDialog(IDD, nullptr) {}

void CAcctAllocDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, Tree, m_tree);
}

BOOL CAcctAllocDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_tree; the image list and the tree calls
    // below depend on it.
    CDialog::OnInitDialog();
    if (m_images.Create(15, 15, ILC_COLOR16 | ILC_MASK, 2, 0)) {
        // Add gives out indexes in order, so this order must match ParentImage (0) and ChildImage
        // (1). Black pixels become transparent through the mask colour.
        for (const UINT id : {ParentBitmap, ChildBitmap}) {
            CBitmap picture;
            if (picture.LoadBitmap(id))
                m_images.Add(&picture, RGB(0, 0, 0));
        }
        m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    }
    CAcctAllocListRqstMsg request;
    request.Station = CStringA(qel::firm::LoggedInTrader());
    // If the request could not be sent, m_asked stays false, TakeReply ignores any list, and OK
    // stays disabled.
    m_asked = qel::firm::Send(request);
    // Sets the buttons' first state without waiting for the first idle message. FALSE leaves
    // controls without an update handler enabled.
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

CString CAcctAllocDlg::ChildAccount(const CString& text)
{
    const int blank = text.Find(_T(' '));
    return blank < 0 ? text : text.Left(blank);
}

// The account must come first and hold no blank, because ChildAccount cuts the text at the first
// one to get the account back. Account A1 with rate 33.3333 gives "A1  (33.3333 %)", and a rate of
// 25.0 shows as 25.
CString CAcctAllocDlg::ChildText(const CString& account, double rate)
{
    CString text;
    text.Format(_T("%s  (%.10lg %%)"), account.GetString(), rate);
    return text;
}

// Gives null for parent items, since item data is set on children alone; callers test for it.
CAcctAllocItem* CAcctAllocDlg::Record(HTREEITEM item) const
{
    return item != nullptr ? reinterpret_cast<CAcctAllocItem*>(m_tree.GetItemData(item)) : nullptr;
}

HTREEITEM CAcctAllocDlg::AddParent(const CString& account)
{
    const HTREEITEM root = m_tree.InsertItem(account, ParentImage, ParentImage);
    m_tree.SortChildren(TVI_ROOT);
    return root;
}

HTREEITEM CAcctAllocDlg::FindParent(const CString& account) const
{
    for (HTREEITEM root = m_tree.GetRootItem(); root != nullptr; root = m_tree.GetNextSiblingItem(root))
        if (m_tree.GetItemText(root) == account)
            return root;
    return nullptr;
}

// Stores a copy of the record and hangs its address on the new item. The vector holds unique_ptr,
// so the address stays valid when the vector grows. Sorting moves the items, but each keeps its
// data.
HTREEITEM CAcctAllocDlg::AddChild(HTREEITEM parent, const CAcctAllocItem& record)
{
    m_records.push_back(std::make_unique<CAcctAllocItem>(record));
    const HTREEITEM child = m_tree.InsertItem(ChildText(CString(record.Child), record.Rate), ChildImage, ChildImage, parent);
    m_tree.SetItemData(child, reinterpret_cast<DWORD_PTR>(m_records.back().get()));
    m_tree.SortChildren(parent);
    return child;
}

// The type test is what makes the cast valid. Other administration replies pass without effect.
void CAcctAllocDlg::TakeReply(CBaseMsg& reply)
{
    if (m_asked && reply.MsgType == MsgTypes::AcctAllocListRplyMsg)
        OnAllocListReply(static_cast<const CAcctAllocListRplyMsg&>(reply));
}

void CAcctAllocDlg::OnAllocListReply(const CAcctAllocListRplyMsg& reply)
{
    // A reply can be handed over while the tree has no window; it is then dropped and OK stays
    // closed.
    if (m_tree.GetSafeHwnd() == nullptr)
        return;
    // Each reply is the whole table: it replaces the tree.
    m_tree.DeleteAllItems();
    // Cleared after the items are gone, so that no item is left pointing to a freed record.
    m_records.clear();
    for (const auto& record : reply.Items) {
        const CString parentText(record->Parent);
        // The records come flat, each naming its parent, so a parent is created at its first child
        // and found again for the later ones.
        HTREEITEM parent = FindParent(parentText);
        if (parent == nullptr)
            parent = AddParent(parentText);
        AddChild(parent, *record);
    }
    for (HTREEITEM root = m_tree.GetRootItem(); root != nullptr; root = m_tree.GetNextSiblingItem(root))
        m_tree.Expand(root, TVE_EXPAND);
    // Set for an empty list too: a station without allocations may then start its first tree.
    m_listArrived = true;
}

// Proposes the rate for a new child. Children of 60 and 25.5 sum to 600000 + 255000 = 855000,
// which leaves 145000, or 14.5. Children above 100 in total give 0, which the form refuses until
// the user types another rate.
double CAcctAllocDlg::RemainingPercent(HTREEITEM parent) const
{
    long long total = 0;
    for (HTREEITEM child = m_tree.GetChildItem(parent); child != nullptr; child = m_tree.GetNextSiblingItem(child))
        if (const CAcctAllocItem* record = Record(child))
            total += TenThousandths(record->Rate);
    return std::max(0LL, 1000000 - total) / 10000.0;
}

// Sums whole units so that the test for 100 can be exact: 33.3333 three times gives 999999 and
// fails, while 33.3333, 33.3333 and 33.3334 give 1000000 and pass.
HTREEITEM CAcctAllocDlg::FirstUnbalancedParent() const
{
    for (HTREEITEM root = m_tree.GetRootItem(); root != nullptr; root = m_tree.GetNextSiblingItem(root)) {
        long long total = 0;
        bool any = false;
        for (HTREEITEM child = m_tree.GetChildItem(root); child != nullptr; child = m_tree.GetNextSiblingItem(child)) {
            if (const CAcctAllocItem* record = Record(child)) {
                total += TenThousandths(record->Rate);
                any = true;
            }
        }
        // A parent without children counts as unbalanced, so it must get some or be deleted before
        // OK goes through.
        if (!any || total != 1000000)
            return root;
    }
    return nullptr;
}

// A parent's account may appear nowhere else, neither as a parent nor as a child of any parent.
// The excluded item is the one being edited, so an unchanged name passes; null excludes nothing.
// The children of the excluded parent are still compared, so it cannot take the name of its own
// child.
bool CAcctAllocDlg::IsParentUnique(const CString& account, HTREEITEM excluded) const
{
    for (HTREEITEM root = m_tree.GetRootItem(); root != nullptr; root = m_tree.GetNextSiblingItem(root)) {
        if (root != excluded && m_tree.GetItemText(root) == account)
            return false;
        for (HTREEITEM child = m_tree.GetChildItem(root); child != nullptr; child = m_tree.GetNextSiblingItem(child))
            if (ChildAccount(m_tree.GetItemText(child)) == account)
                return false;
    }
    return true;
}

// Narrower than IsParentUnique: the account may not be any parent, its own included, nor a
// sibling, but it may stand as a child under another parent.
bool CAcctAllocDlg::IsChildUnique(const CString& account, HTREEITEM parent, HTREEITEM excluded) const
{
    for (HTREEITEM root = m_tree.GetRootItem(); root != nullptr; root = m_tree.GetNextSiblingItem(root))
        if (m_tree.GetItemText(root) == account)
            return false;
    for (HTREEITEM child = m_tree.GetChildItem(parent); child != nullptr; child = m_tree.GetNextSiblingItem(child))
        if (child != excluded && ChildAccount(m_tree.GetItemText(child)) == account)
            return false;
    return true;
}

void CAcctAllocDlg::OnAddParent()
{
    CAddEditAcctAllocDlg form(this);
    form.m_parentMode = true;
    if (qel::firm::RunForm(form) != IDOK)
        return;
    AddParent(form.m_parent);
}

void CAcctAllocDlg::OnAddChild()
{
    // Children hang under top-level items alone, which keeps the tree at two levels.
    const HTREEITEM root = m_tree.GetSelectedItem();
    if (root == nullptr || m_tree.GetParentItem(root) != nullptr)
        return;
    CAddEditAcctAllocDlg form(this);
    form.m_parentMode = false;
    form.m_parent = m_tree.GetItemText(root);
    form.m_parentItem = root;
    // Starts the form with what the parent still lacks, so accepting it brings the total to 100.
    form.m_allocation = RemainingPercent(root);
    if (qel::firm::RunForm(form) != IDOK)
        return;
    // Parent is left unset here; OnOK takes the parent's account from the tree item.
    CAcctAllocItem record;
    record.Child = CStringA(form.m_child);
    record.Rate = form.m_allocation;
    AddChild(root, record);
    m_tree.Expand(root, TVE_EXPAND);
}

void CAcctAllocDlg::OnEdit()
{
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (item == nullptr)
        return;
    CAddEditAcctAllocDlg form(this);
    const HTREEITEM parent = m_tree.GetParentItem(item);
    if (parent != nullptr) {
        CAcctAllocItem* record = Record(item);
        if (record == nullptr)
            return;
        form.m_parentMode = false;
        form.m_parent = m_tree.GetItemText(parent);
        form.m_parentItem = parent;
        // Keeps the uniqueness check from finding the edited child itself.
        form.m_edited = item;
        form.m_child = CString(record->Child);
        form.m_allocation = record->Rate;
        if (qel::firm::RunForm(form) != IDOK)
            return;
        // The record is changed in place, so the item's pointer to it stays valid. The record
        // feeds the totals and the sending, the item text the uniqueness checks.
        record->Child = CStringA(form.m_child);
        record->Rate = form.m_allocation;
        m_tree.SetItemText(item, ChildText(form.m_child, form.m_allocation));
        m_tree.SortChildren(parent);
        m_tree.Expand(parent, TVE_EXPAND);
        return;
    }
    form.m_parentMode = true;
    form.m_parent = m_tree.GetItemText(item);
    form.m_edited = item;
    if (qel::firm::RunForm(form) != IDOK)
        return;
    // The children's records may still name the old parent. That has no effect on what is sent, as
    // OnOK reads the parent from this text.
    m_tree.SetItemText(item, form.m_parent);
    m_tree.SortChildren(TVI_ROOT);
}

// Deleting a parent takes its children with it. Their records stay in m_records, unreferenced,
// until the next list or the end of the dialog.
void CAcctAllocDlg::OnDelete()
{
    if (const HTREEITEM item = m_tree.GetSelectedItem())
        m_tree.DeleteItem(item);
}

void CAcctAllocDlg::OnDeleteAll()
{
    // The low word of the result is compared with the button. The server's table stays as it is
    // until OK.
    if ((ShowAppMessageBox(this,
                           Text(6853, L"Are you sure you want to delete all of the account allocations?"),
                           Text(6854, L"Delete All Account Allocations"), MB_YESNO | MB_ICONQUESTION)
         & 0xFFFF)
        == IDYES)
        m_tree.DeleteAllItems();
}

// The modal loop sends this message when it runs idle; it keeps the buttons in step with the
// selection and the list's arrival.
LRESULT CAcctAllocDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CAcctAllocDlg::OnUpdateAddChild(CCmdUI* pCmdUI)
{
    // Same condition as the test in OnAddChild, with a guard for the time before the tree has its
    // window.
    const HTREEITEM item = m_tree.GetSafeHwnd() != nullptr ? m_tree.GetSelectedItem() : nullptr;
    pCmdUI->Enable(item != nullptr && m_tree.GetParentItem(item) == nullptr);
}

void CAcctAllocDlg::OnUpdateNeedsSelection(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_tree.GetSafeHwnd() != nullptr && m_tree.GetSelectedItem() != nullptr);
}

void CAcctAllocDlg::OnUpdateDeleteAll(CCmdUI* pCmdUI) { pCmdUI->Enable(m_tree.GetSafeHwnd() != nullptr && m_tree.GetCount() > 0); }

// OK waits for the station's list: before it, OK would replace the
// station's allocations with an empty tree.
void CAcctAllocDlg::OnUpdateOk(CCmdUI* pCmdUI) { pCmdUI->Enable(m_listArrived); }

// Opens the form for children alone; on a parent the double click keeps the tree's own expanding
// and collapsing.
void CAcctAllocDlg::OnTreeDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (item != nullptr && m_tree.GetParentItem(item) != nullptr)
        OnEdit();
}

void CAcctAllocDlg::OnOK()
{
    if (!m_listArrived)
        return;
    // All parents are checked before the first message goes out, because the removal below already
    // drops the stored table.
    if (const HTREEITEM root = FirstUnbalancedParent()) {
        CString text;
        text.Format(Text(6855, L"The allocation percentages for account %s do not total 100.").GetString(),
                    m_tree.GetItemText(root).GetString());
        ShowAppMessageBox(this, text, Text(6856, L"Account Allocation"), MB_ICONWARNING);
        return;
    }
    const CString trader = qel::firm::LoggedInTrader();
    // The server reads the table as one 'D' then one 'A' per parent: an
    // 'A' it refuses loses that parent's allocations.
    CAcctAllocMaintRqstMsg removal;
    removal.Action = 'D';
    removal.Station = CStringA(trader);
    removal.Object = CStringA(trader) + "-S";
    // Without the removal no addition may follow. The dialog stays open with the tree, so the user
    // can try again.
    if (!qel::firm::Send(removal)) {
        qel::firm::ShowNothingSent(this, Text(6856, L"Account Allocation"));
        return;
    }
    // An empty tree sends no addition, so OK after deleting everything leaves just the removal.
    for (HTREEITEM root = m_tree.GetRootItem(); root != nullptr; root = m_tree.GetNextSiblingItem(root)) {
        CAcctAllocMaintRqstMsg addition;
        addition.Action = 'A';
        addition.Station = CStringA(trader);
        addition.Parent = CStringA(m_tree.GetItemText(root));
        for (HTREEITEM child = m_tree.GetChildItem(root); child != nullptr; child = m_tree.GetNextSiblingItem(child)) {
            if (const CAcctAllocItem* record = Record(child)) {
                // The message gets its own copy, so it never holds a pointer to a record that
                // m_records owns.
                auto* item = new CAcctAllocItem;
                item->Child = record->Child;
                item->Rate = record->Rate;
                addition.Items.Add(item);
            }
        }
        qel::firm::Send(addition);
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- one account

BEGIN_MESSAGE_MAP(CAddEditAcctAllocDlg, CDialog)
    ON_NOTIFY(UDN_DELTAPOS, CAddEditAcctAllocDlg::Spin, &CAddEditAcctAllocDlg::OnSpin)
END_MESSAGE_MAP()

CAddEditAcctAllocDlg::CAddEditAcctAllocDlg(CAcctAllocDlg* owner) : CDialog(IDD, owner), m_owner(owner) {}

// The controls are attached first because the allocation is read and written through
// m_allocationEdit rather than a DDX number routine.
void CAddEditAcctAllocDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ParentCombo, m_parentCombo);
    DDX_Control(pDX, ChildCombo, m_childCombo);
    DDX_Control(pDX, AllocationEdit, m_allocationEdit);
    DDX_Control(pDX, Spin, m_spin);
    DDX_CBString(pDX, ParentCombo, m_parent);
    DDX_CBString(pDX, ChildCombo, m_child);
    if (pDX->m_bSaveAndValidate)
        m_allocation = qel::firm::EditValue(m_allocationEdit);
    else
        m_allocationEdit.SetValue(m_allocation);
}

BOOL CAddEditAcctAllocDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_allocationEdit.SetPrecision(4);
    m_spin.SetRange32(0, 32767);
    // The middle of the range, where the position stays because OnSpin refuses each change.
    m_spin.SetPos32(16383);
    // In child mode the parent is shown but fixed; in parent mode the child and its rate play no
    // part.
    m_parentCombo.EnableWindow(m_parentMode);
    m_childCombo.EnableWindow(!m_parentMode);
    m_allocationEdit.EnableWindow(!m_parentMode);
    if (const CGlobal* global = CGlobal::Instance()) {
        for (POSITION pos = global->Cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
            CString account;
            CAcctItem* record = nullptr;
            global->Cache.m_mapAccounts.GetNextAssoc(pos, account, record);
            if (account.IsEmpty())
                continue;
            m_parentCombo.AddString(account);
            m_childCombo.AddString(account);
        }
    }
    // A second pass: the one inside CDialog::OnInitDialog ran before the combos were filled and
    // the precision was set.
    UpdateData(FALSE);
    SetWindowText(m_parentMode ? Text(6857, L"Add/Edit Parent") : Text(6858, L"Add/Edit Child"));
    return TRUE;
}

// Clamping cuts the last step short: 99.5 goes up to 100 and 0.25 goes down to 0. A delta of 0
// counts as down.
void CAddEditAcctAllocDlg::Step(int delta)
{
    // The edit's own reading and writing: the number in the user's form.
    const double value = std::clamp(qel::firm::EditValue(m_allocationEdit) + (delta > 0 ? 1 : -1), 0.0, 100.0);
    m_allocationEdit.SetValue(value);
    m_allocationEdit.SetSel(0, -1);
    m_allocationEdit.SendMessage(EM_SCROLLCARET);
}

void CAddEditAcctAllocDlg::OnSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    Step(SpinUpDelta(pNMHDR));
    *pResult = 1; // the spin's own position is not used
}

// Leaves the form open, since its callers return before EndDialog, and puts the focus on the
// control to correct.
void CAddEditAcctAllocDlg::Refuse(UINT id, const wchar_t* text, UINT focus)
{
    ShowAppMessageBox(this, Text(id, text), m_parentMode ? Text(6857, L"Add/Edit Parent") : Text(6858, L"Add/Edit Child"),
                      MB_ICONWARNING);
    if (CWnd* control = GetDlgItem(static_cast<int>(focus)))
        GotoDlgCtrl(control);
}

void CAddEditAcctAllocDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_parentMode) {
        if (m_parent.IsEmpty())
            return Refuse(6859, L"Please select a parent account.", ParentCombo);
        if (m_owner != nullptr && !m_owner->IsParentUnique(m_parent, m_edited))
            return Refuse(6860, L"Selected account is already a parent or child.", ParentCombo);
    } else {
        if (m_child.IsEmpty())
            return Refuse(6861, L"Please select a child account.", ChildCombo);
        // Written as a negated comparison so that a value that is not a number is refused as well.
        // Zero is refused although the spin can reach it.
        if (!(m_allocation > 0) || m_allocation > 100)
            return Refuse(6862, L"Invalid allocation percentage.", AllocationEdit);
        if (m_owner != nullptr && !m_owner->IsChildUnique(m_child, m_parentItem, m_edited))
            return Refuse(6863, L"Selected account is already a parent or sibling.", ChildCombo);
    }
    EndDialog(IDOK);
}

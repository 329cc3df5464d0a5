/*
 * Offers a checklist of columns and turns the checked items into a fixed-size set of column ids.
 * The constructor fills m_set with -1, so a caller wanting boxes checked at the start must fill it
 * before the dialog opens. FillList reads the set to place the checks, and OnOK writes it back
 * through StoreChecks; the buttons change only the boxes, so leaving without OK keeps the set as
 * it was.
 */
#include "FrontEnd/Manager/trading/listkit/TotalColsDlg.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

#include <utility>

QEL_USE_RESOURCES(TotalColsDlg);

CString TotalColumnTitle(const TotalColumnOffer& offer)
{
    const CString loaded = LoadResString(offer.stringId);
    return loaded.IsEmpty() ? CString(offer.english) : loaded;
}

std::vector<CTotalColsOffer> TotalColumnOffers(std::span<const TotalColumnOffer> table)
{
    std::vector<CTotalColsOffer> offers;
    offers.reserve(table.size());
    for (const TotalColumnOffer& offer : table)
        offers.push_back({offer.column, TotalColumnTitle(offer)});
    return offers;
}

BEGIN_MESSAGE_MAP(CTotalColsDlg, CDialog)
    ON_CONTROL(BN_CLICKED, SelectAllId, &CTotalColsDlg::OnSelectAll)
    ON_CONTROL(BN_CLICKED, ClearAllId, &CTotalColsDlg::OnClearAll)
END_MESSAGE_MAP()

CTotalColsDlg::CTotalColsDlg(std::vector<CTotalColsOffer> offers, std::size_t setSize, CWnd* parent)
    : CDialog(IDD, parent), m_set(setSize, -1), m_offers(std::move(offers)), m_page(parent)
{
}

bool CTotalColsDlg::IsInSet(int columnId) const
{
    // The first negative entry ends the set: in {5, 2, -1, 7} the id 7 is not found.
    for (int id : m_set) {
        if (id < 0)
            return false;
        if (id == columnId)
            return true;
    }
    return false;
}

void CTotalColsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ListId, m_list);
}

BOOL CTotalColsDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_list to its control, so the list can be
    // filled only afterwards.
    CDialog::OnInitDialog();
    FillList();
    return TRUE;
}

void CTotalColsDlg::FillList()
{
    m_list.SetCheckStyle(BS_AUTOCHECKBOX);
    m_list.ResetContent();
    for (const CTotalColsOffer& offer : m_offers)
        AddColumnItem(offer.title, offer.column);
}

void CTotalColsDlg::AddColumnItem(const CString& title, int columnId)
{
    // The id is stored at the index AddString returns, so it stays with its title wherever the
    // list places it. A negative index means the item was not added, and the column is left out.
    const int at = m_list.AddString(title);
    if (at < 0)
        return;
    m_list.SetItemData(at, static_cast<DWORD_PTR>(columnId));
    m_list.SetCheck(at, IsInSet(columnId) ? 1 : 0);
}

void CTotalColsDlg::OnSelectAll() { m_list.CheckAll(1); }

void CTotalColsDlg::OnClearAll() { m_list.CheckAll(0); }

void CTotalColsDlg::StoreChecks()
{
    std::size_t n = 0;
    // The set's size limits the choice. With three places, checked ids 5, 2, 8 and 9 store {5, 2,
    // 8}; with only 5 checked the result is {5, -1, -1}.
    for (int i = 0; i < m_list.GetCount() && n < m_set.size(); ++i)
        if (m_list.GetCheck(i) == 1)
            m_set[n++] = static_cast<int>(m_list.GetItemData(i));
    for (; n < m_set.size(); ++n)
        m_set[n] = -1;
}

void CTotalColsDlg::OnOK()
{
    // A failed exchange leaves the dialog open and the set unchanged.
    if (!UpdateData(TRUE))
        return;
    StoreChecks();
    EndDialog(IDOK);
}

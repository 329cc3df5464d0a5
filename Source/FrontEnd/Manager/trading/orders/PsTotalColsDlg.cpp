/*
 * Lets the user tick the columns of a totals row and hands the choice back as a packed list of
 * ids. The caller puts the current ids into m_set before the dialog opens; the list is then filled
 * from the offers and ticked from that set. Select All and Clear All touch the check boxes alone,
 * and OK writes the ticks back to m_set, so a cancelled dialog leaves the set as it came.
 */
#include "FrontEnd/Manager/trading/orders/PsTotalColsDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

QEL_USE_RESOURCES(PsTotalColsDlg);

namespace {

using Offer = TotalColumnOffer;

// Each entry holds a column id, a string id and the English fallback. The array size is fixed: an
// entry too many does not compile, while one too few would leave a zeroed entry with a null title.
const Offer Offers[CPsTotalColsDlg::Offered] = {
    {2, 6423, _T("Qty Bot")},      {3, 6424, _T("Qty Sld")},       {17, 6429, _T("Qty SLng")},
    {18, 6430, _T("Qty SShrt")},   {25, 6437, _T("Total Qty")},    {7, 6425, _T("Exes")},
    {4, 6269, _T("Pos")},          {10, 4531, _T("Opg pos")},      {32, 6443, _T("Day Pos")},
    {28, 6092, _T("Located")},     {29, 6440, _T("Conver")},       {30, 6441, _T("Hedges")},
    {33, 6444, _T("Leverage")},    {16, 6428, _T("PosAvgPrc")},    {21, 6433, _T("AEP Bot")},
    {22, 6434, _T("AEP Sld")},     {23, 6435, _T("AEP SLng")},     {24, 6436, _T("AEP SShrt")},
    {26, 6438, _T("$Fees")},       {8, 2772, _T("$Bot")},          {9, 2773, _T("$Sld")},
    {19, 6431, _T("$Sld Lng")},    {20, 6432, _T("$Sld Shrt")},    {6, 3842, _T("$Real")},
    {5, 6282, _T("$Unreal")},      {11, 6283, _T("$Total P/L")},   {27, 6439, _T("$Net P/L")},
    {34, 6445, _T("$Exp")},        {35, 6446, _T("$DayExp")},      {31, 6442, _T("$P/L/Shr")},
    {55, 6325, _T("$Daily P/L")},  {56, 6451, _T("$Value")},       {62, 6452, _T("$BP Used")},
    {67, 6455, _T("% of Port")},   {75, 6276, _T("Pos Delta")},    {77, 6277, _T("Pos Gamma")},
    {81, 6278, _T("Pos Theta")},   {82, 6457, _T("$Delta Exp")},   {83, 6458, _T("Delta Lev")},
    {84, 6459, _T("$Real NC")},    {85, 6460, _T("$Unreal NC")},   {86, 6461, _T("$Total P/L NC")},
    {87, 6462, _T("$Net P/L NC")}, {88, 6463, _T("$BP Used NC")},
};

CString TitleOf(const Offer& offer)
{
    // Keyed by the column id, so it also applies to another window's offer that contains column
    // 34, and it wins over the string table.
    if (offer.column == 34)
        if (const CGlobal* g = CGlobal::Instance(); g != nullptr && g->Halvenor)
            return _T("Market Value");
    const CString loaded = LoadResString(offer.stringId);
    return loaded.IsEmpty() ? CString(offer.english) : loaded;
}

} // namespace

BEGIN_MESSAGE_MAP(CPsTotalColsDlg, CDialog)
    ON_CONTROL(BN_CLICKED, SelectAllId, &CPsTotalColsDlg::OnSelectAll)
    ON_CONTROL(BN_CLICKED, ClearAllId, &CPsTotalColsDlg::OnClearAll)
END_MESSAGE_MAP()

CPsTotalColsDlg::CPsTotalColsDlg(CWnd* parentPage) : CPsTotalColsDlg(Offers, SetSize, parentPage) {}

// The set starts as all -1, which IsInSet reads as empty. The span does not own the offers, so
// their storage must outlive the dialog.
CPsTotalColsDlg::CPsTotalColsDlg(std::span<const TotalColumnOffer> offers, std::size_t setSize, CWnd* parentPage)
    : CDialog(IDD, parentPage), m_set(setSize, -1), m_page(parentPage), m_offers(offers)
{
}

const std::array<int, CPsTotalColsDlg::Offered>& CPsTotalColsDlg::OfferedColumns()
{
    // Built once, on the first call, from the table itself, so the ids cannot drift from what the
    // list offers.
    static const std::array<int, Offered> columns = [] {
        std::array<int, Offered> ids{};
        for (int i = 0; i < Offered; ++i)
            ids[static_cast<std::size_t>(i)] = Offers[i].column;
        return ids;
    }();
    return columns;
}

bool CPsTotalColsDlg::IsInSet(int columnId) const
{
    for (int id : m_set) {
        // The first negative id ends the set: in {4, 7, -1, 9} the 9 is not found. Ids must
        // therefore be packed at the front.
        if (id < 0)
            return false;
        if (id == columnId)
            return true;
    }
    return false;
}

void CPsTotalColsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ListId, m_list);
}

BOOL CPsTotalColsDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_list to its control; FillList needs
    // that done.
    CDialog::OnInitDialog();
    FillList();
    return TRUE;
}

void CPsTotalColsDlg::FillList()
{
    m_list.SetCheckStyle(BS_AUTOCHECKBOX);
    m_list.ResetContent();
    for (const Offer& offer : m_offers)
        AddColumnItem(TitleOf(offer), offer.column);
}

void CPsTotalColsDlg::AddColumnItem(const CString& title, int columnId)
{
    const int at = m_list.AddString(title);
    if (at < 0)
        return;
    // The id travels with the item, so StoreChecks does not depend on an item's index matching the
    // offer's.
    m_list.SetItemData(at, static_cast<DWORD_PTR>(columnId));
    m_list.SetCheck(at, IsInSet(columnId) ? 1 : 0);
}

void CPsTotalColsDlg::OnSelectAll()
{
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_list.SetCheck(i, 1);
}

void CPsTotalColsDlg::OnClearAll()
{
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_list.SetCheck(i, 0);
}

void CPsTotalColsDlg::StoreChecks()
{
    std::size_t n = 0;
    // Stops when the set is full. With ids 3 and 4 ticked and five slots, the set becomes 3, 4,
    // -1, -1, -1.
    for (int i = 0; i < m_list.GetCount() && n < m_set.size(); ++i)
        if (m_list.GetCheck(i) == 1)
            m_set[n++] = static_cast<int>(m_list.GetItemData(i));
    for (; n < m_set.size(); ++n)
        m_set[n] = -1;
}

void CPsTotalColsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The ticks are read before EndDialog, while the list control still exists.
    StoreChecks();
    EndDialog(IDOK);
}

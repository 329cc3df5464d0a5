/*
 * Carries a trader record's values into the members of two property pages, between those members
 * and the controls, and out into a maintenance request. LoadFrom runs at construction, before
 * there is a window, and again on an import, when it refreshes the controls too. FillRequest reads
 * only the members, so typed text counts once UpdateData(TRUE) has run, as it does when a page is
 * left. The market flags go through one table that the loading, the exchange and the request walk
 * by the same index.
 */
#include "FrontEnd/Manager/admin/traders/TlExtQuotePages.h"

#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Core/SecureWipe.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/WinUser.h"

namespace traderlist {

// Entry i belongs to Market[i]. The first entry, for instance, ties check box 2372 to mask 0x400
// of Features4; only check box 2350 uses Features3.
const std::array<MarketBit, MarketCount> Markets = {{
    {2372, 4, 0x400},     {2367, 4, 0x8},       {2369, 4, 0x2000},     {2379, 4, 0x400000}, {2380, 4, 0x800000},
    {2368, 4, 0x40},      {2371, 4, 0x80},      {2377, 4, 0x100},      {2350, 3, 0x40000000},
    {2381, 4, 0x8000000}, {2378, 4, 0x20},      {2375, 4, 0x1000},     {2352, 4, 0x2000000},
    {2370, 4, 0x4000},    {2374, 4, 0x8000},    {2351, 4, 0x1},        {2373, 4, 0x10},     {2376, 4, 0x800},
}};

} // namespace traderlist

namespace {

constexpr unsigned AllowBuyBit = 0x200, AllowSellBit = 0x400;

// The reference lets SetBit change the request in place. A word number other than 3 means
// Features4.
unsigned& WordOf(CStationRecordFields& s, int word) { return word == 3 ? s.Features3 : s.Features4; }
unsigned WordOf(const CStationRecordFields& s, int word) { return word == 3 ? s.Features3 : s.Features4; }

// The other bits of the word stay as they are: 0x600 with mask 0x200 switched off gives 0x400.
void SetBit(unsigned& word, unsigned mask, bool on) { word = on ? word | mask : word & ~mask; }

} // namespace

// ------------------------------------------------------- external quotes

CTlExtQuotePg::CTlExtQuotePg(CTlSheetHost*, const CStationItem* record) : CPropertyPage(TemplateId)
{
    if (record != nullptr)
        LoadFrom(*record);
}

void CTlExtQuotePg::LoadFrom(const CStationItem& record)
{
    UserName = CString(record.EqpUserName);
    // Wiped before the assignment, which may let go of the old buffer with the earlier password
    // still in it.
    SecureWipe(Password);
    Password = CString(record.EqpPassword);
    UserGroup = CString(record.EqpUserGroup);
    Ip = CString(record.EqpIp);
    Port = record.EqpPort;
    for (int i = 0; i < traderlist::MarketCount; ++i)
        Market[i] = (WordOf(record, traderlist::Markets[i].Word) & traderlist::Markets[i].Mask) != 0;
    // The constructor gets here without a window, and UpdateData needs one.
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}

CTlExtQuotePg::~CTlExtQuotePg()
{
    SecureWipe(Password);
}

void CTlExtQuotePg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IdUserName, UserName);
    DDV_MaxChars(pDX, UserName, 50);
    DDX_Text(pDX, IdPassword, Password);
    DDV_MaxChars(pDX, Password, 50);
    DDX_Text(pDX, IdUserGroup, UserGroup);
    DDV_MaxChars(pDX, UserGroup, 50);
    DDX_Text(pDX, IdIp, Ip);
    DDV_MaxChars(pDX, Ip, 50);
    DDX_Text(pDX, IdPort, Port);
    for (int i = 0; i < traderlist::MarketCount; ++i)
        DDX_Check(pDX, traderlist::Markets[i].Id, Market[i]);
}

BOOL CTlExtQuotePg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The order decides which element of m_edits takes over which control.
    const UINT ids[] = {IdUserName, IdPassword, IdUserGroup, IdIp, IdPort};
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        if (GetDlgItem(ids[i]) != nullptr)
            m_edits[i].SubclassDlgItem(ids[i], this);
    for (UINT id : {IdUserName, IdPassword, IdUserGroup, IdIp})
        if (CWnd* edit = GetDlgItem(id))
            static_cast<CEdit*>(edit)->LimitText(50);
    return TRUE;
}

void CTlExtQuotePg::SetAllMarkets(bool on)
{
    // Typed text is read first, as the UpdateData(FALSE) below would otherwise put older member
    // values over it. If the reading fails, no check box changes.
    if (GetSafeHwnd() != nullptr && !UpdateData(TRUE))
        return;
    Market.fill(on ? 1 : 0);
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}

BOOL CTlExtQuotePg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IdSelectAll || LOWORD(wParam) == IdClearAll)) {
        SetAllMarkets(LOWORD(wParam) == IdSelectAll);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CTlExtQuotePg::OnKillActive()
{
    // The base class reads the controls into the members, so the trimming has to follow it.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // The four texts lose their outer blanks, the password too.
    UserName.Trim();
    Password.Trim();
    UserGroup.Trim();
    Ip.Trim();
    return TRUE;
}

void CTlExtQuotePg::FillRequest(CStationMaintRqstMsg& request) const
{
    request.EqpUserName = CStringA(UserName);
    request.EqpPassword = CStringA(Password);
    request.EqpUserGroup = CStringA(UserGroup);
    request.EqpIp = CStringA(Ip);
    request.EqpPort = Port;
    // An unticked market clears its bit, so a bit already set in the request does not survive.
    for (int i = 0; i < traderlist::MarketCount; ++i)
        SetBit(WordOf(request, traderlist::Markets[i].Word), traderlist::Markets[i].Mask, Market[i] != 0);
}

// ------------------------------------------------------------ web/mobile

CTlWebMobilePg::CTlWebMobilePg(CTlSheetHost*, const CStationItem* record) : CPropertyPage(TemplateId)
{
    if (record != nullptr)
        LoadFrom(*record);
}

void CTlWebMobilePg::LoadFrom(const CStationItem& record)
{
    BuyBack = CString(record.BuyBack);
    AllowedSym = CString(record.AllowedSym);
    AllowBuy = (record.Features5 & AllowBuyBit) != 0;
    AllowSell = (record.Features5 & AllowSellBit) != 0;
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}

void CTlWebMobilePg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IdAllowedSym, m_symbol);
    DDX_CBString(pDX, IdBuyBack, BuyBack);
    DDX_Text(pDX, IdAllowedSym, AllowedSym);
    DDX_Check(pDX, IdAllowBuy, AllowBuy);
    DDX_Check(pDX, IdAllowSell, AllowSell);
}

BOOL CTlWebMobilePg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (GetDlgItem(IdBuyBack) != nullptr) {
        m_buyBack.SubclassDlgItem(IdBuyBack, this);
        m_buyBack.ResetContent();
        for (LPCTSTR text : {_T("Hide"), _T("Lock"), _T("Show")})
            m_buyBack.AddString(text);
    }
    // A second exchange is needed because the first one, in the base class, ran before the list
    // had its three texts, and BuyBack is selected by text.
    UpdateData(FALSE);
    return TRUE;
}

void CTlWebMobilePg::FillRequest(CStationMaintRqstMsg& request) const
{
    request.BuyBack = CStringA(BuyBack);
    request.AllowedSym = CStringA(AllowedSym);
    SetBit(request.Features5, AllowBuyBit, AllowBuy != 0);
    SetBit(request.Features5, AllowSellBit, AllowSell != 0);
}

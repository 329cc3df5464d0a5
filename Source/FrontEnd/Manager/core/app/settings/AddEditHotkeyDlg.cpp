#include "FrontEnd/Manager/core/app/settings/AddEditHotkeyDlg.h"

#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/core/app/settings/HotkeyActionDlgs.h"
#include "FrontEnd/Manager/core/app/settings/HotkeysPage.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/app/text/KeyNames.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Core/Convert.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/HotKeyCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>
#include <climits>
#include <cwchar>

QEL_USE_RESOURCES(AddEditHotkeyDlg);

using namespace qel::settings;

namespace {

enum : UINT {
    IdSide = 1606, IdQty = 1529, IdSymbol = 1008, IdPricePlace = 1447, IdPrice = 1278, IdAccount = 1260,
    IdDest = 1262, IdTif = 1317, IdCurrency = 1161, IdDisplayQty = 1880, IdPriceType = 1582, IdStopPlace = 1448,
    IdStop = 502, IdPriceInc = 1449, IdPref = 1524, IdMode = 1418, IdRepeat = 2164, IdName = 1142, IdHotKey = 1377,
    IdPriceLabel = 1324, IdPriceTypeLabel = 1327, IdStopLabel = 1328, IdPrefLabel = 1028,
};

enum : UINT {
    IdsDefault = 2600, IdsCurrent = 6101, IdsClosePos = 3230, IdsOpenPos = 4448, IdsOrderQty = 4449,
    IdsLoadAndGo = 6105, IdsLoad = 6106, IdsNone = 2681, IdsLast = 2702, IdsBid = 2703, IdsAsk = 2704,
    IdsMidBA = 6801, IdsYClo = 2705, IdsOpB = 2706, IdsOpA = 2707, IdsMkt = 2879, IdsMktClo = 3063, IdsPeg = 2880,
    IdsMtl = 3065, IdsClo = 3064, IdsNoDelta = 2817, IdsBestDest = 3543, IdsBuy = 2709, IdsSell = 2710,
    IdsShort = 2711, IdsStp = 2823, IdsStpLmt = 2712, IdsSStp = 2824, IdsSStpLmt = 2713, IdsTStp = 2714,
    IdsPrimary = 6538, IdsMarket = 6539, IdsMidMarket = 6540, IdsBest = 6541, IdsAddCaption = 4650, IdsAdd = 2648,
    IdsClose = 2612, IdsEditCaption = 4447, IdsOk = 2650, IdsCancel = 2651, IdsCaption = 4452,
    IdsThruDelta = 2897, IdsTrailAmount = 2909, IdsPriceLabel = 2898, IdsPegLimit = 6627, IdsTrailInc = 2910,
    IdsStopLimit = 2911, IdsPegType = 4450, IdsPriceType = 2782, IdsTilde = 4477,
};

CString Res(UINT id) { return LoadResString(id); }

// The quantity texts with their codes; the fixed ones are written as they stand.
struct QtyName {
    UINT id;
    LPCTSTR fixed;
    int code;
};
const QtyName kQtyNames[] = {
    {IdsDefault, nullptr, -2},        {IdsCurrent, nullptr, -3},        {IdsOpenPos, nullptr, -1},
    {0, _T("3/4 Pos"), -10},          {0, _T("Half Pos"), -4},          {0, _T("1/4 Pos"), -5},
    {0, _T("25% of BP Left"), -6},    {0, _T("50% of BP Left"), -7},    {0, _T("75% of BP Left"), -8},
    {0, _T("90% of BP Left"), -9},
};
CString NameText(const QtyName& n) { return n.id != 0 ? Res(n.id) : CString(n.fixed); }

const QtyName kDisplayNames[] = {{IdsDefault, nullptr, -2}, {IdsCurrent, nullptr, -3}, {IdsOrderQty, nullptr, -1}};

// The leading decimal integer of a text, 0 when it starts with none; a
// number outside the int range gives the nearest bound (never a wrapped
// value, which could read as one of the negative quantity codes).
int LeadingInt(const CString& text)
{
    const long long value = std::wcstoll(text.GetString(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool IsCloseSide(const CString& side)
{
    return side == Res(IdsClosePos) || side == _T("Close 3/4") || side == _T("Close Half") || side == _T("Close 1/4");
}

bool IsStopLimitType(const CString& type)
{
    return type == Res(IdsStpLmt) || type == Res(IdsSStpLmt) || type == Res(IdsTStp);
}

const struct {
    LPCTSTR broker;
    std::initializer_list<LPCTSTR> strategies;
} kBrokers[] = {
    {_T("BAML"), {_T("INSTINCT"), _T("GETDONE"), _T("BLOCKSEEKER"), _T("SMA"), _T("IS"), _T("VWAP"), _T("TWAP"),
                  _T("POV"), _T("QMOC"), _T("CUSTOM1"), _T("CUSTOM2"), _T("CUSTOM3"), _T("CUSTOM4")}},
    {_T("CITADEL"), {_T("VWAP"), _T("TWAP"), _T("POV"), _T("ARRIVAL"), _T("SMART")}},
    {_T("CLEARPOOL"), {_T("AP"), _T("AUCTION"), _T("DARKAGG"), _T("POV"), _T("SOR"), _T("TWAP"), _T("VWAP")}},
    {_T("ITG"), {_T("POSIT MKTPLACE"), _T("ACTIVE"), _T("RAIDER"), _T("SLIMIT"), _T("VWAP"), _T("TWAP"),
                 _T("VOL PARTICIPATION"), _T("DYNAMIC IS"), _T("OPEN"), _T("CLOSE"), _T("ALLOCATOR"), _T("CUSTOM")}},
    {_T("LIME"), {_T("CLOSE"), _T("DARKSWEEP"), _T("FLOAT"), _T("IS"), _T("JUICE"), _T("POV"), _T("SCALEPOV"),
                  _T("SORT"), _T("TWAP"), _T("VWAP")}},
    {_T("WEDBUSH"), {_T("CLOSE"), _T("DARKSWEEP"), _T("FLOAT"), _T("IS"), _T("JUICE"), _T("POV"), _T("SCALEPOV"),
                     _T("SORT"), _T("TWAP"), _T("VWAP")}},
    {_T("CANTOR"), {_T("CLOSE"), _T("iSEEK"), _T("POV"), _T("SOR"), _T("TWAP"), _T("VWAP")}},
    {_T("DASH"), {_T("CLOSE"), _T("PHANTOM"), _T("POV"), _T("SENSOR"), _T("SENSORDARK"), _T("SMOKE"), _T("STRIKE"),
                  _T("TWAP"), _T("VWAP")}},
};

bool IsListedBroker(const CString& name)
{
    return std::any_of(std::begin(kBrokers), std::end(kBrokers), [&](const auto& b) { return name == b.broker; });
}

} // namespace

int HotkeyQtyCode(const CString& text)
{
    for (const QtyName& n : kQtyNames)
        if (text == NameText(n))
            return n.code;
    return LeadingInt(text);
}

CString HotkeyQtyCodeText(int code)
{
    for (const QtyName& n : kQtyNames)
        if (code == n.code)
            return NameText(n);
    CString text;
    text.Format(_T("%d"), code);
    return text;
}

int HotkeyDisplayQtyCode(const CString& text)
{
    for (const QtyName& n : kDisplayNames)
        if (text == NameText(n))
            return n.code;
    return LeadingInt(text);
}

CString HotkeyDisplayQtyCodeText(int code)
{
    for (const QtyName& n : kDisplayNames)
        if (code == n.code)
            return NameText(n);
    CString text;
    if (code >= 0)
        text.Format(_T("%d"), code);
    return text;
}

IMPLEMENT_DYNAMIC(CAddEditHotkeyDlg, CDialog)

BEGIN_MESSAGE_MAP(CAddEditHotkeyDlg, CDialog)
    ON_CONTROL(CBN_SELENDOK, IdDest, &CAddEditHotkeyDlg::OnDestChosen)
    ON_CONTROL(CBN_SELENDOK, IdPriceType, &CAddEditHotkeyDlg::OnPriceTypeChosen)
    ON_CONTROL(CBN_SELCHANGE, IdSide, &CAddEditHotkeyDlg::OnSideChanged)
    ON_CONTROL(CBN_SELCHANGE, IdPrice, &CAddEditHotkeyDlg::OnPriceChanged)
    // The price's spin combo tells a typed change of its text as EN_CHANGE.
    ON_CONTROL(EN_CHANGE, IdPrice, &CAddEditHotkeyDlg::OnPriceChanged)
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_KICKIDLE, &CAddEditHotkeyDlg::OnKickIdle)
END_MESSAGE_MAP()

CAddEditHotkeyDlg::CAddEditHotkeyDlg(CHotKeyRow* row, CHotkeysPage* page)
    : CDialog(IDD, page), m_row(row), m_page(page)
{
    m_bAdd = row == nullptr;
    CSettingsHost* host = page != nullptr ? page->Host : nullptr;
    if (page != nullptr) {
        PriceInc = page->PriceIncs[0];
        PriceIncLR = page->PriceIncs[1];
    }
    if (host == nullptr)
        return;
    if (const CStationCfg* station = host->Station()) {
        Features = station->Features;
        Features2 = station->Features2;
        Features3 = station->Features3;
        Features4 = station->Features4;
        Features5 = station->Features5;
        RegionFlags = station->RegionFlags;
        RiskLevel = station->GetStationLiteMode();
        AllAccounts = station->CanViewAllAccounts();
    }
    ServerStopFlag = host->LoginFlagsBit0();
    Norcastle = host->Norcastle();
}

CAddEditHotkeyDlg::~CAddEditHotkeyDlg() = default;

CString CAddEditHotkeyDlg::Text(UINT id) const
{
    const CWnd* control = GetDlgItem(static_cast<int>(id));
    return control != nullptr ? WindowTextOf(*control) : CString();
}

CComboBox& CAddEditHotkeyDlg::Combo(UINT id) const { return *static_cast<CComboBox*>(GetDlgItem(static_cast<int>(id))); }

INT_PTR CAddEditHotkeyDlg::DoModal()
{
    const INT_PTR result = CDialog::DoModal();
    m_sideBrush.DeleteObject();
    return result;
}

BOOL CAddEditHotkeyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_side.SubclassDlgItem(IdSide, this);
    m_qty.SubclassDlgItem(IdQty, this);
    m_symbol.SubclassDlgItem(IdSymbol, this);
    m_account.SubclassDlgItem(IdAccount, this);
    m_dest.SubclassDlgItem(IdDest, this);
    m_tif.SubclassDlgItem(IdTif, this);
    m_currency.SubclassDlgItem(IdCurrency, this);
    m_displayQty.SubclassDlgItem(IdDisplayQty, this);
    m_priceType.SubclassDlgItem(IdPriceType, this);
    m_priceInc.SubclassDlgItem(IdPriceInc, this);
    m_pref.SubclassDlgItem(IdPref, this);
    m_mode.SubclassDlgItem(IdMode, this);
    m_repeat.SubclassDlgItem(IdRepeat, this);
    m_name.SubclassDlgItem(IdName, this);
    FillLists();
    LoadFromRow();
    UpdateSideColors();
    UpdateControls();
    return TRUE;
}

// ------------------------------------------------------------ the lists
void CAddEditHotkeyDlg::FillLists()
{
    SetWindowText(Res(m_bAdd ? IdsAddCaption : IdsEditCaption));
    SetDlgItemText(IDOK, Res(m_bAdd ? IdsAdd : IdsOk));
    SetDlgItemText(IDCANCEL, Res(m_bAdd ? IdsClose : IdsCancel));
    m_priceInc.SetPrecision(4);
    GetDlgItem(IdRepeat)->EnableWindow((Features & (1u << 25)) != 0);
    FillAccounts();
    FillDestinations();

    CComboBox& mode = Combo(IdMode);
    for (UINT id : {IdsDefault, IdsLoadAndGo, IdsLoad})
        mode.AddString(Res(id));

    const bool opening = (Features4 & (1u << 29)) != 0, gtc = (Features & (1u << 5)) != 0;
    CComboBox& tif = Combo(IdTif);
    if (RiskLevel == 'L') {
        tif.AddString(_T("DAY"));
    } else {
        for (const CString& t : {CString(), Res(IdsDefault), Res(IdsCurrent), CString(_T("DAY"))})
            tif.AddString(t);
        if (opening)
            tif.AddString(_T("OPG"));
        tif.AddString(_T("IOC"));
        if (gtc) {
            tif.AddString(_T("GTC"));
            tif.AddString(_T("GTX"));
        }
        if (!Norcastle)
            tif.AddString(_T("EXT"));
        tif.AddString(_T("NOW"));
        tif.AddString(_T("FOK"));
    }

    m_currency.Fill();
    m_currency.InsertString(1, Res(IdsDefault));
    m_currency.InsertString(2, Res(IdsCurrent));
    m_currency.EnableWindow((Features2 & (1u << 15)) != 0);

    m_side.Fill(true, (Features & (1u << 19)) != 0, (Features5 & (1u << 20)) != 0);
    m_side.InsertString(0, Res(IdsCurrent));
    m_side.InsertString(0, CString());
    for (const CString& close : {Res(IdsClosePos), CString(_T("Close 3/4")), CString(_T("Close Half")), CString(_T("Close 1/4"))})
        m_side.AddString(close);
    m_side.SetItemHeight(-1, Combo(IdTif).GetItemHeight(-1));

    CComboBox& qty = Combo(IdQty);
    qty.AddString(CString());
    for (const QtyName& n : kQtyNames)
        qty.AddString(NameText(n));
    CComboBox& display = Combo(IdDisplayQty);
    display.AddString(CString());
    for (const QtyName& n : kDisplayNames)
        display.AddString(NameText(n));
    CComboBox& symbol = Combo(IdSymbol);
    symbol.AddString(CString());
    symbol.AddString(Res(IdsCurrent));

    const double increments[4] = {PriceInc, PriceIncLR, PriceInc, PriceIncLR};
    const bool closing = (Features3 & (1u << 18)) != 0, swipe = (Features & (1u << 17)) != 0;
    CreatePriceSpinCombo(*this, m_price, IdPrice, IdPricePlace, 0, increments, false);
    if (m_price.m_combo.GetSafeHwnd() != nullptr) {
        CComboBox& price = m_price.m_combo;
        for (const CString& t : {CString(), Res(IdsDefault), Res(IdsCurrent), CString(_T("(Current)")),
                                 CString(_T("(PosAvgPx)")), CString(_T("(PosAvgPx%)")), Res(IdsLast), Res(IdsBid),
                                 Res(IdsAsk), Res(IdsMidBA), Res(IdsMkt)})
            price.AddString(t);
        if (closing)
            price.AddString(Res(IdsMktClo));
        for (UINT id : {IdsPeg, IdsYClo, IdsOpB, IdsOpA})
            price.AddString(Res(id));
        if ((RegionFlags & (1 << 3)) != 0) {
            price.AddString(Res(IdsMtl));
            if (closing)
                price.AddString(Res(IdsClo));
        }
        if (swipe)
            price.AddString(Res(IdsNoDelta));
        price.AddString(Res(IdsBestDest));
    }
    CreatePriceSpinCombo(*this, m_stop, IdStop, IdStopPlace, 0, increments, false);
    if (m_stop.m_combo.GetSafeHwnd() != nullptr)
        for (const CString& t : {CString(), Res(IdsCurrent), Res(IdsLast), Res(IdsBid), Res(IdsAsk), Res(IdsYClo),
                                 Res(IdsOpB), Res(IdsOpA)})
            m_stop.m_combo.AddString(t);
}

void CAddEditHotkeyDlg::FillAccounts()
{
    CComboBox& box = Combo(IdAccount);
    std::vector<CString> names;
    CSettingsHost* host = m_page != nullptr ? m_page->Host : nullptr;
    if (CBaseCache* cache = host != nullptr ? host->Cache() : nullptr) {
        for (POSITION pos = cache->m_mapAccounts.GetStartPosition(); pos != nullptr;) {
            CString name;
            CAcctItem* record = nullptr;
            cache->m_mapAccounts.GetNextAssoc(pos, name, record);
            if (!name.IsEmpty())
                names.push_back(name);
        }
    }
    int widest = 0;
    {
        CClientDC dc(&box);
        CFont* old = dc.SelectObject(box.GetFont());
        for (const CString& name : names) {
            box.AddString(name);
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(name).cx));
        }
        dc.SelectObject(old);
    }
    if (!names.empty())
        box.SetDroppedWidth(static_cast<UINT>(widest + ::GetSystemMetrics(SM_CXVSCROLL)));
    box.InsertString(0, CString());
    box.InsertString(1, Res(IdsDefault));
    box.InsertString(2, Res(IdsCurrent));
}

void CAddEditHotkeyDlg::FillDestinations()
{
    CComboBox& box = Combo(IdDest);
    box.ResetContent();
    CSettingsHost* host = m_page != nullptr ? m_page->Host : nullptr;
    std::vector<CString> added;
    if (CBaseCache* cache = host != nullptr ? host->Cache() : nullptr) {
        for (POSITION pos = cache->m_listPropDest.GetHeadPosition(); pos != nullptr;) {
            const CPropDestItemEx* item = cache->m_listPropDest.GetNext(pos);
            if (item == nullptr)
                continue;
            const CString name = qel::AnsiToWide(item->Dest.GetString());
            const bool algo = item->Type == 'A';
            if (algo && !(AllAccounts && IsListedBroker(name)))
                continue;
            const CString text = algo ? name + _T("*") : name;
            if (text == _T("*") || std::find(added.begin(), added.end(), text) != added.end())
                continue;
            added.push_back(text);
            box.SetItemData(box.AddString(text), algo ? 1 : 0);
        }
    }
    if ((Features2 & 1u) != 0 && host != nullptr) {
        host->FillDestinationCombo(box, 'E');
        host->FillDestinationCombo(box, 'O');
    }
    if ((Features & (1u << 17)) != 0)
        box.AddString(_T("SWIPE"));
    box.InsertString(0, CString());
    box.InsertString(1, Res(IdsDefault));
    box.InsertString(2, Res(IdsCurrent));
    // The last entry whatever the sorting.
    box.InsertString(-1, Res(IdsBestDest));
}

void CAddEditHotkeyDlg::FillStrategies(const CString& dest, bool algo)
{
    CComboBox& box = Combo(IdPref);
    const CString current = Text(IdPref);
    box.ResetContent();
    if (!algo) {
        box.AddString(CString());
        box.AddString(Res(IdsCurrent));
        const int at = box.FindStringExact(-1, current);
        if (at >= 0)
            box.SetCurSel(at);
        else
            box.SetWindowText(current);
        return;
    }
    const int star = dest.Find(_T('*'));
    const CString broker = star >= 0 ? dest.Left(star) : dest;
    for (const auto& b : kBrokers)
        if (broker == b.broker)
            for (LPCTSTR strategy : b.strategies)
                box.AddString(strategy);
}

void CAddEditHotkeyDlg::SetAlgoMode(bool algo)
{
    m_algo = algo;
    SetDlgItemText(IdPrefLabel, algo ? _T("Strategy") : _T("Preference"));
    for (UINT id : {IdCurrency, IdDisplayQty, IdPriceInc})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            EnableControl(*control, !algo && (id != IdCurrency || (Features2 & (1u << 15)) != 0));
}

void CAddEditHotkeyDlg::FillPriceTypes(bool peg, bool first)
{
    CComboBox& box = Combo(IdPriceType);
    const bool hasPrimary = box.FindStringExact(-1, Res(IdsPrimary)) >= 0;
    if (peg) {
        if (!first && hasPrimary)
            return;
        box.ResetContent();
        for (UINT id : {IdsDefault, IdsPrimary, IdsMarket, IdsMidMarket, IdsBest})
            box.AddString(Res(id));
        box.SetCurSel(0);
        return;
    }
    if (!first && !hasPrimary)
        return;
    box.ResetContent();
    const bool serverStops = (Features & (1u << 8)) != 0 && ServerStopFlag;
    box.AddString(CString());
    if (RiskLevel == 'L') {
        if (serverStops)
            box.AddString(Res(IdsSStp));
        return;
    }
    if ((Features5 & (1u << 7)) != 0) {
        box.AddString(Res(IdsStp));
        box.AddString(Res(IdsStpLmt));
    }
    if ((Features3 & (1u << 18)) != 0)
        box.AddString(Res(IdsClo));
    if (serverStops) {
        box.AddString(Res(IdsSStp));
        box.AddString(Res(IdsSStpLmt));
    }
    if ((Features & (1u << 16)) != 0)
        box.AddString(Res(IdsTStp));
}

void CAddEditHotkeyDlg::LoadFromRow()
{
    CHotKeyRow defaults;
    CString side, qty, display, symbol, price, stop, account, dest, tif, currency, type, pref, name;
    UINT key = 0, modifiers = 0;
    int mode = 0, repeat = 1;
    double priceInc = 0;
    bool algo = false;
    if (!m_bAdd && m_row != nullptr) {
        const CHotKeyRow& r = *m_row;
        type = GetHotkeyPriceTypeText(r.PriceType);
        priceInc = r.PriceInc;
        side = GetSpecialHotkeyActionText(r.Action);
        symbol = r.Symbol;
        account = r.Account;
        tif = r.Tif;
        currency = r.Currency;
        algo = r.Algo;
        dest = algo ? r.Dest + _T("*") : r.Dest;
        key = r.Key;
        modifiers = r.Modifiers;
        mode = r.Mode;
        name = r.Name;
        repeat = r.Repeat;
        pref = r.Pref == Res(IdsCurrent) ? Res(IdsCurrent) : r.Pref;
        qty = HotkeyQtyCodeText(r.Qty);
        display = HotkeyDisplayQtyCodeText(r.DisplayQty);
        price = PriceAndIncToStr(r.PriceBase, r.PriceOffset);
        stop = PriceAndIncToStr(r.StopBase, r.StopOffset);
    } else {
        side = Res(IdsBuy);
        qty = display = price = account = dest = tif = currency = Res(IdsDefault);
        symbol = Res(IdsCurrent);
    }
    FillPriceTypes(price == Res(IdsPeg), true);
    FillStrategies(dest, algo);
    SetAlgoMode(algo);
    SelectExact(m_side, side);
    SelectExact(Combo(IdAccount), account);
    SelectExact(Combo(IdDest), dest);
    SelectExact(Combo(IdTif), tif);
    SelectExact(m_currency, currency);
    SelectExact(Combo(IdPriceType), type);
    Combo(IdMode).SetCurSel(mode >= 0 && mode <= 2 ? mode : 0);
    CComboBox& qtyBox = Combo(IdQty);
    const int qtyAt = qtyBox.FindStringExact(-1, qty);
    if (qtyAt >= 0 && !qty.IsEmpty())
        qtyBox.SetCurSel(qtyAt);
    else
        qtyBox.SetWindowText(qty);
    CComboBox& displayBox = Combo(IdDisplayQty);
    if (const int at = displayBox.FindStringExact(-1, display); at >= 0 && !display.IsEmpty())
        displayBox.SetCurSel(at);
    else
        displayBox.SetWindowText(display);
    CComboBox& symbolBox = Combo(IdSymbol);
    if (const int at = symbolBox.FindStringExact(-1, symbol); at >= 0 && !symbol.IsEmpty())
        symbolBox.SetCurSel(at);
    else
        symbolBox.SetWindowText(symbol);
    CComboBox& prefBox = Combo(IdPref);
    if (const int at = prefBox.FindStringExact(-1, pref); at >= 0 && !pref.IsEmpty())
        prefBox.SetCurSel(at);
    else
        prefBox.SetWindowText(pref);
    CString incText;
    incText.Format(_T("%.4f"), priceInc);
    SetDlgItemText(IdPriceInc, incText);
    SetDlgItemInt(IdRepeat, static_cast<UINT>(std::max(repeat, 0)), FALSE);
    SetDlgItemText(IdName, name);
    GetDlgItem(IdHotKey)->SendMessage(HKM_SETHOTKEY, MAKEWORD(key & 0xFF, modifiers & 0xFF), 0);
    if (m_price.m_combo.GetSafeHwnd() != nullptr)
        m_price.m_combo.SetWindowText(price);
    if (m_stop.m_combo.GetSafeHwnd() != nullptr)
        m_stop.m_combo.SetWindowText(stop);
    OnPriceChange();
}

// ------------------------------------------------------------ reactions
void CAddEditHotkeyDlg::OnDestChosen()
{
    CComboBox& box = Combo(IdDest);
    const int chosen = box.GetCurSel();
    const CString dest = ComboText(box);
    if (dest == _T("SWIPE")) {
        Combo(IdPriceType).SetCurSel(-1);
        m_stop.m_combo.SetWindowText(CString());
    }
    const bool algo = chosen >= 0 && box.GetItemData(chosen) == 1;
    FillStrategies(dest, algo);
    SetAlgoMode(algo);
}

void CAddEditHotkeyDlg::OnPriceTypeChosen()
{
    const bool stopLimit = IsStopLimitType(ComboText(Combo(IdPriceType)));
    if (!stopLimit)
        m_stop.m_combo.SetWindowText(CString());
    EnableControl(m_stop, stopLimit);
}

void CAddEditHotkeyDlg::OnPriceChange()
{
    if (m_price.m_combo.GetSafeHwnd() == nullptr)
        return;
    const CString price = WindowTextOf(m_price.m_combo);
    FillPriceTypes(price == Res(IdsPeg), false);
    CPriceEdit& edit = m_price.m_combo.m_edit;
    const bool percent = price.Find(_T("(PosAvgPx%)")) >= 0;
    edit.SetIncAmt(percent ? 0.1 : PriceInc);
    edit.SetIncAmtLR(percent ? 0.1 : PriceIncLR);
}

void CAddEditHotkeyDlg::UpdateControls()
{
    if (GetSafeHwnd() == nullptr || m_price.m_combo.GetSafeHwnd() == nullptr)
        return;
    const CString side = ComboText(m_side), dest = ComboText(Combo(IdDest)), type = ComboText(Combo(IdPriceType));
    const CString price = WindowTextOf(m_price.m_combo);
    const bool swipe = dest == _T("SWIPE"), peg = price == Res(IdsPeg), trailing = type == Res(IdsTStp);
    EnableControl(*GetDlgItem(IdQty), !IsCloseSide(side));

    const CString decimal = UserNumberFormat().Decimal;
    bool priced = price.FindOneOf(_T("()0123456789")) >= 0 || (!decimal.IsEmpty() && price.Find(decimal) >= 0)
                  || price == Res(IdsCurrent) || peg;
    priced = priced && !swipe;
    CComboBox& typeBox = Combo(IdPriceType);
    EnableControl(typeBox, priced);
    if (!priced) {
        if (typeBox.GetCurSel() >= 0)
            typeBox.SetCurSel(-1);
        if (!WindowTextOf(m_stop.m_combo).IsEmpty())
            m_stop.m_combo.SetWindowText(CString());
    }
    const bool stop = !swipe && (IsStopLimitType(ComboText(typeBox)) || peg);
    EnableControl(m_stop, stop);
    EnableControl(m_stop.m_combo, stop);
    EnableControl(m_stop.m_spin, stop);

    const auto label = [this](UINT id, const CString& text) {
        if (Text(id) != text)
            SetDlgItemText(id, text);
    };
    label(IdPriceLabel, Res(swipe ? IdsThruDelta : trailing ? IdsTrailAmount : IdsPriceLabel));
    label(IdStopLabel, Res(peg ? IdsPegLimit : trailing ? IdsTrailInc : IdsStopLimit));
    label(IdPriceTypeLabel, Res(peg ? IdsPegType : IdsPriceType));
}

LRESULT CAddEditHotkeyDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateControls();
    return 0;
}

void CAddEditHotkeyDlg::UpdateSideColors()
{
    const CString side = ComboText(m_side);
    COLORREF back = RGB(24, 24, 24), text = RGB(230, 230, 230);
    if (side.Find(Res(IdsBuy)) >= 0)
        back = RGB(0, 0, 255), text = RGB(255, 255, 255);
    else if (side.Find(Res(IdsSell)) >= 0)
        back = RGB(255, 0, 0), text = RGB(255, 255, 255);
    else if (side.Find(Res(IdsShort)) >= 0)
        back = RGB(192, 0, 192), text = RGB(255, 255, 255);
    m_sideBack = back;
    m_sideText = text;
    m_side.m_crBackground = back;
    m_side.m_crText = text;
    m_sideBrush.DeleteObject();
    m_sideBrush.CreateSolidBrush(back);
    if (m_side.GetSafeHwnd() != nullptr)
        m_side.RedrawWindow();
}

HBRUSH CAddEditHotkeyDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == static_cast<int>(IdSide) && m_sideBrush.GetSafeHandle() != nullptr) {
        pDC->SetTextColor(m_sideText);
        pDC->SetBkColor(m_sideBack);
        return static_cast<HBRUSH>(m_sideBrush);
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CAddEditHotkeyDlg::PreTranslateMessage(MSG* pMsg)
{
    if (TakeHotkeyFieldKey(GetDlgItem(IdHotKey), pMsg, false))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------ OK
bool CAddEditHotkeyDlg::Refuse(const CString& text, UINT focusId)
{
    return RefusePage(*this, text, Res(IdsCaption), focusId) != FALSE;
}

bool CAddEditHotkeyDlg::ReadFields(CHotKeyRow& row)
{
    // 1. The values; an empty increment is 0, one that is no number ends here.
    if (Text(IdPriceInc).Trim().IsEmpty())
        SetDlgItemText(IdPriceInc, _T("0"));
    if (!UpdateData(TRUE))
        return false;
    const double priceInc = m_priceIncValue;
    const int repeat = m_repeatValue;
    const CString side = ComboText(m_side), dest = ComboText(Combo(IdDest)), account = ComboText(Combo(IdAccount));
    const CString qtyText = Text(IdQty), name = Text(IdName), symbol = Text(IdSymbol);
    CString pref = Text(IdPref);
    CString price = WindowTextOf(m_price.m_combo), stop = WindowTextOf(m_stop.m_combo);
    // The hot key file has no escape for its field end.
    const struct { const CString* text; UINT focus; } typed[] = {
        {&name, IdName}, {&symbol, IdSymbol}, {&pref, IdPref}, {&price, IdPrice}, {&stop, IdStop},
    };
    for (const auto& t : typed)
        if (t.text->Find(_T('~')) >= 0)
            return Refuse(Res(IdsTilde), t.focus);

    // 2. The quantity: a code, or the text's leading number (0 for none: the
    // windows firing the key then take their default quantity); the closing
    // sides store 0.
    const int qty = IsCloseSide(side) ? 0 : HotkeyQtyCode(qtyText);
    // 3.
    const int displayQty = HotkeyDisplayQtyCode(Text(IdDisplayQty));
    // 4. - 6.
    price.Trim();
    if (price == Res(IdsNoDelta) && dest != _T("SWIPE"))
        return Refuse(_T("'No Delta' is only valid for destination 'SWIPE'."), IdPrice);
    CString priceBase;
    double priceOffset = 0;
    ParsePriceStr(price, priceBase, priceOffset);
    if (qty <= -6 && qty >= -9) {
        const bool keyword = priceBase.IsEmpty() || priceBase == Res(IdsMkt) || priceBase == Res(IdsMktClo)
                             || priceBase == Res(IdsPeg) || priceBase == Res(IdsNoDelta) || priceBase == Res(IdsMtl)
                             || priceBase == Res(IdsClo) || priceBase == Res(IdsBestDest);
        if (keyword)
            return Refuse(_T("Invalid price for Percent of BP Left."), IdPrice);
    }
    // 7.
    if (dest == Res(IdsBestDest)) {
        if (!pref.IsEmpty())
            return Refuse(_T("Preference must be empty when using destination '[Best]'."), IdPref);
        if (account == Res(IdsDefault))
            return Refuse(_T("Account cannot be 'Default' when using destination '[Best]'."), IdPref);
    }
    // 8.
    stop.Trim();
    CString stopBase;
    double stopOffset = 0;
    ParsePriceStr(stop, stopBase, stopOffset);
    // 9.
    const bool algo = dest.Find(_T('*')) >= 0;
    if (algo && pref.IsEmpty())
        return Refuse(_T("Strategy required for Algo hotkey."), IdPref);
    // 10.
    if (pref != Res(IdsCurrent))
        pref.MakeUpper();
    if (!algo && !pref.IsEmpty() && !IsAlphanumeric(pref))
        return Refuse(_T("Preference can only contain alphanumeric characters."), IdPref);
    // 11.
    const bool repeatOn = GetDlgItem(IdRepeat)->IsWindowEnabled() != FALSE;
    if (repeatOn && (repeat < 1 || repeat > 100))
        return Refuse(_T("Repeat count must be between 1 and 100."), IdRepeat);
    // 12. - 14.
    const auto value = static_cast<WORD>(GetDlgItem(IdHotKey)->SendMessage(HKM_GETHOTKEY, 0, 0));
    const UINT key = LOBYTE(value), modifiers = HIBYTE(value);
    if (key == 0)
        return Refuse(_T("Please enter a hot key."), IdHotKey);
    const bool keyChanged = m_bAdd || m_row == nullptr || key != m_row->Key || modifiers != m_row->Modifiers;
    if (keyChanged && m_page != nullptr && m_page->IsKeyUsed(key, modifiers))
        return Refuse(_T("Proposed hot key already exists or is invalid.  Please enter a different one."), IdHotKey);
    const bool nameChanged = m_bAdd || m_row == nullptr || name != m_row->Name;
    if (nameChanged && !name.IsEmpty() && m_page != nullptr && m_page->IsNameUsed(name))
        return Refuse(_T("Proposed hot key name already exists.  Please enter a different one."), IdName);

    // 15. The fields.
    const int star = dest.Find(_T('*'));
    row.Key = static_cast<std::uint16_t>(key);
    row.Modifiers = static_cast<std::uint16_t>(modifiers);
    row.Action = GetSpecialHotkeyActionCode(side);
    row.Qty = qty;
    row.DisplayQty = GetDlgItem(IdDisplayQty)->IsWindowEnabled() ? displayQty : 0;
    row.Symbol = symbol;
    row.PriceBase = priceBase;
    row.StopBase = stopBase;
    row.Dest = star >= 0 ? dest.Left(star) : dest;
    row.Account = account;
    row.Tif = ComboText(Combo(IdTif));
    row.Currency = m_currency.IsWindowEnabled() ? ComboText(m_currency) : CString();
    row.PriceType = GetHotkeyPriceTypeCode(ComboText(Combo(IdPriceType)));
    row.Mode = std::max(0, Combo(IdMode).GetCurSel());
    row.PriceOffset = priceOffset;
    row.StopOffset = stopOffset;
    row.PriceInc = GetDlgItem(IdPriceInc)->IsWindowEnabled() ? priceInc : 0;
    row.Pref = pref;
    row.Name = name;
    row.Repeat = repeat;
    row.Algo = algo;
    return true;
}

void CAddEditHotkeyDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The dialog shows its values itself; only reading goes through here.
    if (!pDX->m_bSaveAndValidate)
        return;
    DDX_Text(pDX, IdPriceInc, m_priceIncValue);
    DDX_Text(pDX, IdRepeat, m_repeatValue);
}

void CAddEditHotkeyDlg::OnOK()
{
    if (m_bAdd || m_row == nullptr) {
        AddRowFromFields();
        return;
    }
    CHotKeyRow edited = *m_row;
    if (!ReadFields(edited))
        return;
    *m_row = edited;
    EndDialog(IDOK);
}

void CAddEditHotkeyDlg::AddRowFromFields()
{
    CHotKeyRow row;
    row.Kind = CHotKeyRow::OrderKind;
    if (!ReadFields(row))
        return;
    if (m_page != nullptr) {
        m_page->AddRow(row);
        m_page->SortRows();
    }
    m_side.SetFocus();
}

// The order-entry defaults a settings sheet changed: the confirmation text
// and the change mask the windows override their local settings with.
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsDialogIds.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPages.h"
#include "FrontEnd/Manager/core/app/settings/SettingsStrings.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"

#include <functional>

namespace {

constexpr LPCTSTR G = _T("OES-General");

struct CPriceKeys {
    LPCTSTR Base, Inc, Stop;
};

// Base text, increment and stop type of one price setting.
CString PriceText(const COeValuePage& page, const CPriceKeys& k, bool shown)
{
    const auto& base = shown ? page.ShownValue(G, k.Base) : page.Value(G, k.Base);
    const auto& inc = shown ? page.ShownValue(G, k.Inc) : page.Value(G, k.Inc);
    const auto& stop = shown ? page.ShownValue(G, k.Stop) : page.Value(G, k.Stop);
    CString text = PriceAndIncToStr(std::get<CString>(base), std::get<double>(inc));
    if (std::get<int>(stop) == 1)
        text += _T(" ") + LoadResString(SettingsIds::Stp);
    else if (std::get<int>(stop) == 2)
        text += _T(" ") + LoadResString(SettingsIds::SStp);
    return text;
}

bool Differs(const COeValuePage& page, LPCTSTR key) { return page.Value(G, key) != page.ShownValue(G, key); }

CString Line(UINT id, LPCTSTR text)
{
    CString line;
    line.Format(LoadResString(id), text);
    return line;
}
CString Line(UINT id, int value)
{
    CString line;
    line.Format(LoadResString(id), value);
    return line;
}
CString YesNo(int flag) { return LoadResString(flag ? SettingsDialogIds::Yes : SettingsDialogIds::No); }

// Calls `changed` with the mask bit and line of every changed default, in
// the confirmation's order.
void ForEachChange(const CGenOesPage& eq, const CFoePg& foe, bool futures,
    const std::function<void(long bit, const CString& line)>& changed)
{
    if (Differs(eq, _T("QtyToOpen")))
        changed(0x1, Line(SettingsDialogIds::LineQtyToOpen, eq.Int(G, _T("QtyToOpen"))));
    if (Differs(eq, _T("FlatPrice")))
        changed(0x2, Line(SettingsDialogIds::LineOpenInto, eq.Text(G, _T("FlatPrice"))));
    if (Differs(eq, _T("QtyToInc"))) {
        const int qty = eq.Int(G, _T("QtyToInc"));
        CString number;
        number.Format(_T("%d"), qty);
        changed(0x4, Line(SettingsDialogIds::LineQtyToInc, qty < 0 ? LoadResString(SettingsDialogIds::Balance) : number));
    }
    if (Differs(eq, _T("QtyToClose")) || eq.CloseUnit != eq.ShownCloseUnit) {
        CString line;
        line.Format(LoadResString(SettingsDialogIds::LineQtyToClose), eq.Int(G, _T("QtyToClose")),
            LoadResString(eq.CloseUnit == CGenOesPage::UnitShares ? SettingsDialogIds::Shares : SettingsDialogIds::Percent).GetString());
        changed(0x8, line);
    }
    if (eq.PrefillText != eq.ShownPrefillText)
        changed(0x10, Line(SettingsDialogIds::LinePrefill, eq.PrefillText));
    if (Differs(eq, _T("PriceDef")))
        changed(0x4000, Line(SettingsDialogIds::LineUseDefPrices, YesNo(eq.Int(G, _T("PriceDef")))));
    const struct {
        CPriceKeys keys;
        long bit;
        UINT line;
    } prices[] = {
        {{_T("BuyPrice"), _T("BuyInc"), _T("BuyStp")}, 0x20, SettingsDialogIds::LineBuyPrice},
        {{_T("SellPrice"), _T("SellInc"), _T("SellStp")}, 0x40, SettingsDialogIds::LineSellPrice},
        {{_T("BuyPricePre"), _T("BuyIncPre"), _T("BuyStpPre")}, 0x8000, SettingsDialogIds::LinePreBuyPrice},
        {{_T("SellPricePre"), _T("SellIncPre"), _T("SellStpPre")}, 0x10000, SettingsDialogIds::LinePreSellPrice},
    };
    for (const auto& price : prices)
        if (Differs(eq, price.keys.Base) || Differs(eq, price.keys.Inc) || Differs(eq, price.keys.Stop))
            changed(price.bit, Line(price.line, PriceText(eq, price.keys, false)));
    if (Differs(eq, _T("PriceAsNum")))
        changed(0x80, Line(SettingsDialogIds::LinePriceAsNum, YesNo(eq.Int(G, _T("PriceAsNum")))));
    if (futures && foe.Int(_T("OES-Foe"), _T("DefQty")) != foe.OriginalQty)
        changed(0x20000, Line(SettingsDialogIds::LineFuturesQty, foe.Int(_T("OES-Foe"), _T("DefQty"))));
}

} // namespace

CString CSettings::DescribeOeDefaultChanges(const CGenOesPage& equities, const CFoePg& futures) const
{
    CString text;
    ForEachChange(equities, futures, Hosted().FuturesPermission(), [&](long, const CString& line) { text += line; });
    if (!text.IsEmpty())
        text = LoadResString(SettingsDialogIds::PropagateHeader) + text + LoadResString(SettingsDialogIds::PropagateFooter);
    return text;
}

CString CSettings::GetOeDefaultChangeMask(const CGenOesPage& equities, const CFoePg& futures) const
{
    long mask = 0;
    ForEachChange(equities, futures, Hosted().FuturesPermission(), [&](long bit, const CString&) { mask += bit; });
    CString text;
    if (mask != 0)
        text.Format(_T("%ld"), mask);
    return text;
}

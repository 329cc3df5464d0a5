/*
 * Fills the order-entry combos and turns typed characters into selections. The side, time-in-force
 * and type combos use fixed tables: Fill passes a table and a row filter to FillList, and OnChar
 * looks the character up in the matching key table through SelectByKey. Destinations and accounts
 * come from a server reply instead, where a null reply leaves an empty list, and their typing
 * works by prefix search or completion. Rows are addressed by position, so a table, its key table
 * and its filter have to change together.
 */
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>

namespace {

constexpr UINT kBackspace = 8;
// Letters typed within this many milliseconds of each other search together.
constexpr DWORD kTypeAheadMs = 1000;


// The order matters: the key table below and the array in CBuySellCombo::Fill both refer to these
// rows by index.
constexpr ComboEntry kOrderSides[] = {
    {2709, L"BUY"}, {2710, L"SELL"}, {2711, L"SSHRT"}, {2906, L"BUY-"}, {2907, L"SELL+"}, {2908, L"SSHRT EX"},
    {3232, L"BUY CVR"},
};
constexpr ComboKey kOrderSideKeys[] = {
    {'B', kOrderSides[0]}, {'S', kOrderSides[1]}, {'T', kOrderSides[2]}, {'M', kOrderSides[3]},
    {'P', kOrderSides[4]}, {'E', kOrderSides[5]}, {'C', kOrderSides[6]},
};

// Rows and keys run parallel to the order sides, so a letter picks the matching side in both
// combos: T is SSHRT there and SLD SHRT here.
constexpr ComboEntry kTradeSides[] = {
    {3791, L"BOT"}, {3792, L"SLD"}, {3793, L"SLD SHRT"}, {3794, L"BOT-"}, {3795, L"SLD+"}, {3796, L"SLD SHRT EX"},
    {3797, L"BOT CVR"},
};
constexpr ComboKey kTradeSideKeys[] = {
    {'B', kTradeSides[0]}, {'S', kTradeSides[1]}, {'T', kTradeSides[2]}, {'M', kTradeSides[3]},
    {'P', kTradeSides[4]}, {'E', kTradeSides[5]}, {'C', kTradeSides[6]},
};

// Built-in texts in every language (id 0 is no string-table entry).
constexpr ComboEntry kTimesInForce[] = {
    {0, L"DAY"}, {0, L"OPG"}, {0, L"IOC"}, {0, L"GTC"}, {0, L"GTX"}, {0, L"EXT"}, {0, L"NOW"}, {0, L"FOK"},
};
constexpr ComboKey kTifKeys[] = {
    {'D', kTimesInForce[0]}, {'O', kTimesInForce[1]}, {'I', kTimesInForce[2]}, {'G', kTimesInForce[3]},
    {'X', kTimesInForce[4]}, {'E', kTimesInForce[5]}, {'N', kTimesInForce[6]}, {'F', kTimesInForce[7]},
    {'S', {0, L"STP"}},
};

// Row numbers of kOrderTypes, used by the key table and by the filter in CTypeCombo::Fill. A row
// added to one must be added to the other at the same place.
enum TypeRow { Stp, StpLmt, SStp, SStpLmt, TStp, Clo, None };
constexpr ComboEntry kOrderTypes[] = {
    {2823, L"STP"}, {2712, L"STP LMT"}, {2824, L"S-STP"}, {2713, L"S-STP LMT"}, {2714, L"T-STP"}, {3064, L"CLO"},
    {2681, L"NONE"},
};
// The space key looks for the "None" entry by that entry's own word.
constexpr ComboKey kOrderTypeKeys[] = {
    {'S', kOrderTypes[Stp]}, {'L', kOrderTypes[StpLmt]}, {'V', kOrderTypes[SStp]}, {'R', kOrderTypes[SStpLmt]},
    {'T', kOrderTypes[TStp]}, {'C', kOrderTypes[Clo]}, {' ', kOrderTypes[None]},
};

constexpr ComboEntry kCurrencies[] = {
    {0, L""}, {0, L"USD"}, {0, L"CAD"}, {0, L"GBP"}, {0, L"GBX"}, {0, L"EUR"}, {0, L"CHF"}, {0, L"SEK"}, {0, L"DKK"},
    {0, L"BRL"}, {0, L"JPY"}, {0, L"HKD"}, {0, L"CNY"},
};

} // namespace

// --------------------------------------------------------------- CBuySellCombo
BEGIN_MESSAGE_MAP(CBuySellCombo, CBaseCombo)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CBuySellCombo::Fill(bool extended, bool buyToCover, bool plusMinus)
{
    // One flag for each row of kOrderSides. Without `extended` the other two flags have no effect
    // and only the first three rows show; `extended` alone adds SSHRT EX.
    const bool shown[] = {true, true, true, extended && plusMinus, extended && plusMinus, extended, extended && buyToCover};
    FillList(kOrderSides, [&](std::size_t i) { return shown[i]; });
}

// The character is not passed on to the base class, so typing acts only through the key table.
void CBuySellCombo::OnChar(UINT nChar, UINT, UINT) { SelectByKey(nChar, kOrderSideKeys); }

void CBuySellCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // The item id is -1 when no list row is meant; the height given by the system then stays.
    if (lpMeasureItemStruct->itemID == static_cast<UINT>(-1))
        return;
    CString text;
    if (static_cast<int>(lpMeasureItemStruct->itemID) < GetCount())
        GetLBText(static_cast<int>(lpMeasureItemStruct->itemID), text);
    // Gives an empty or missing row some text to be measured by.
    if (text.IsEmpty())
        text = L"BUY";
    CDC* dc = GetDC();
    if (dc == nullptr)
        return;
    CFont* oldFont = nullptr;
    // A device context fresh from GetDC does not carry the combo's font, so the font is selected
    // before measuring and put back before the release.
    if (const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)))
        oldFont = dc->SelectObject(CFont::FromHandle(font));
    // Rows are three pixels lower than the text: a text 16 high gives 13. A height under 3 would
    // go negative and turn huge in the unsigned field, hence the lower bound of 0 below.
    const int height = dc->GetTextExtent(text).cy - 3;
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
    ReleaseDC(dc);
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(std::max(height, 0));
}

void CBuySellCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct->itemID == static_cast<UINT>(-1))
        return;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rect(lpDrawItemStruct->rcItem);
    CString text;
    if (static_cast<int>(lpDrawItemStruct->itemID) < GetCount())
        GetLBText(static_cast<int>(lpDrawItemStruct->itemID), text);
    // The device context belongs to the caller, so its colours are kept here and restored at the
    // end. The old background also fills rows that are not selected.
    const COLORREF oldBack = dc->GetBkColor();
    const COLORREF oldFore = dc->GetTextColor();
    if (lpDrawItemStruct->itemState & ODS_SELECTED) {
        dc->SetBkColor(qel::theme::MarkBackground);
        dc->SetTextColor(qel::theme::MarkText);
        dc->FillSolidRect(&rect, qel::theme::MarkBackground);
    } else {
        dc->FillSolidRect(&rect, oldBack);
    }
    // Indents the text only; the background has been filled over the full width by now.
    rect.left += 2;
    dc->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER);
    dc->SetBkColor(oldBack);
    dc->SetTextColor(oldFore);
}

// --------------------------------------------------------------- CBotSoldCombo
BEGIN_MESSAGE_MAP(CBotSoldCombo, CBaseCombo)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CBotSoldCombo::Fill()
{
    FillList(kTradeSides, [](std::size_t) { return true; });
}

void CBotSoldCombo::OnChar(UINT nChar, UINT, UINT) { SelectByKey(nChar, kTradeSideKeys); }

// ------------------------------------------------------------------- CTifCombo
BEGIN_MESSAGE_MAP(CTifCombo, CBaseCombo)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CTifCombo::Fill()
{
    FillList(kTimesInForce, [](std::size_t) { return true; });
}

void CTifCombo::OnChar(UINT nChar, UINT, UINT) { SelectByKey(nChar, kTifKeys); }

// ------------------------------------------------------------------ CTypeCombo
BEGIN_MESSAGE_MAP(CTypeCombo, CBaseCombo)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CTypeCombo::Fill(bool withShortStops, bool shortStopsOnly, bool withTrailing, bool trailingOnly)
{
    // The "only" flags are tested first and override the rest, short stops before trailing: with
    // both set, only S-STP and S-STP LMT show. With neither, STP, STP LMT, CLO and NONE always
    // show, and the two `with` flags add their rows.
    FillList(kOrderTypes, [&](std::size_t i) {
        if (shortStopsOnly)
            return i == SStp || i == SStpLmt;
        if (trailingOnly)
            return i == TStp;
        if (i == SStp || i == SStpLmt)
            return withShortStops;
        if (i == TStp)
            return withTrailing;
        return true;
    });
}

void CTypeCombo::OnChar(UINT nChar, UINT, UINT) { SelectByKey(nChar, kOrderTypeKeys); }

// -------------------------------------------------------------- CCurrencyCombo
void CCurrencyCombo::Fill()
{
    FillList(kCurrencies, [](std::size_t) { return true; });
}

// ------------------------------------------------------------------ CDestCombo
BEGIN_MESSAGE_MAP(CDestCombo, CBaseCombo)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CDestCombo::Fill(const CDestListRplyMsg* reply, bool multi)
{
    ResetContent();
    if (reply != nullptr) {
        // An empty name ends this walk, while an empty entry among the bullet destinations below
        // is merely skipped.
        for (CStringA dest = reply->GetFirstDest(); !dest.IsEmpty(); dest = reply->GetNextDest())
            AddString(CString(dest));
        for (const CStringA& bullet : reply->BulletDests)
            if (!bullet.IsEmpty())
                AddString(CString(bullet));
        if (multi)
            AddString(L"[MULTI]");
    }
    // Leaves nothing selected, so a destination has to be chosen after each fill.
    SetCurSel(-1);
}

void CDestCombo::OnChar(UINT nChar, UINT, UINT)
{
    const DWORD now = GetTickCount();
    // The time counts from the previous character, not from the first. A at 5000 ms and R at 5800
    // search for "AR"; a further C at 7000 comes 1200 ms later and starts over as "C". The
    // unsigned difference stays right when the tick count wraps round to 0.
    if (now - m_dwTypeAheadTick <= kTypeAheadMs)
        m_strTypeAhead += static_cast<wchar_t>(nChar);
    else
        m_strTypeAhead = CString(static_cast<wchar_t>(nChar));
    m_dwTypeAheadTick = now;
    m_strTypeAhead.MakeUpper();
    // Searches from the top of the list for an entry beginning with the text, in any case. If
    // there is none, the current selection stays.
    SelectString(-1, m_strTypeAhead);
}

// ------------------------------------------------------------------ CAcctCombo
void WidenDroppedToItems(CComboBox& combo)
{
    // The texts are gathered first so that items and free texts share one way of measuring.
    std::vector<CString> texts;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        texts.push_back(text);
    }
    WidenDroppedToTexts(combo, texts);
}

void WidenDroppedToTexts(CComboBox& combo, const std::vector<CString>& texts)
{
    CDC* dc = combo.GetDC();
    if (dc == nullptr)
        return;
    CFont* oldFont = nullptr;
    // Without the combo's own font the widths would be those of another font and the list could
    // come out too narrow.
    if (const auto font = reinterpret_cast<HFONT>(combo.SendMessage(WM_GETFONT)))
        oldFont = dc->SelectObject(CFont::FromHandle(font));
    int widest = 0;
    for (const CString& text : texts)
        widest = std::max(widest, static_cast<int>(dc->GetTextExtent(text).cx));
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
    combo.ReleaseDC(dc);
    // Room for the scroll bar is added whether or not one shows. With a widest text of 180 and a
    // bar of 17, the list needs 197 pixels.
    const int wanted = widest + GetSystemMetrics(SM_CXVSCROLL);
    // The list only grows: 150 becomes 197, but 250 stays, also after a later fill with shorter
    // texts.
    if (wanted > combo.GetDroppedWidth())
        combo.SetDroppedWidth(static_cast<UINT>(wanted));
}

BEGIN_MESSAGE_MAP(CAcctCombo, CBaseCombo)
    ON_WM_CHAR()
END_MESSAGE_MAP()

CAcctCombo::CAcctCombo() { m_edit.SetNotifyParent(true); }

void CAcctCombo::Fill(const CAcctRplyMsg* reply)
{
    ResetContent();
    if (reply != nullptr) {
        for (CAcctItem* item = reply->GetFirstAcct(); item != nullptr; item = reply->GetNextAcct())
            AddString(CString(item->Acct));
        // Has to follow the loop, as it measures the items now in the list.
        WidenDroppedToItems(*this);
    }
    SetCurSel(-1);
}

void CAcctCombo::OnChar(UINT nChar, UINT, UINT)
{
    // Completing after a backspace would bring back the text the user has just deleted.
    if (nChar != kBackspace)
        CompleteFromList();
    // Posted for each character, backspace too, and after the completion, so the receiver finds
    // the completed text.
    PostCharTyped(nChar);
}

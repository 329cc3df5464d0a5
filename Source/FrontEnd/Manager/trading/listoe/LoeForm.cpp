// The list order entry form: its lists, how each field reaches the target
// rows, the quantity and price steps, the defaults of new rows and of the
// form, "Active" and the tool tips.
#include "FrontEnd/Manager/trading/listoe/LoeFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/SideIcons.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneDefaults.h"
#include "FrontEnd/Manager/trading/listoe/LoeIds.h"
#include "FrontEnd/Manager/trading/listoe/LoePriceCell.h"
#include "FrontEnd/Manager/trading/listoe/LoeSettings.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinUser.h"

#include <cmath>
#include <cwchar>
#include <utility>

namespace {

constexpr unsigned ShortStopRight = 0x100;     // Features
constexpr unsigned TrailingStopRight = 0x10000; // Features
constexpr unsigned SwipeRight = 0x20000;        // Features: SWIPE and "No Delta"
constexpr unsigned MtlCloRight = 0x8;           // RegionFlags: "MTL", with CloseRight "CLO"
constexpr unsigned CloseRight = 0x40000;        // Features3
constexpr UINT IdsMtl = 3065, IdsClo = 3064;
constexpr UINT IdsBuy = 2709, IdsSell = 2710;
constexpr UINT IdsStpLmt = 2712, IdsSStpLmt = 2713, IdsTStp = 2714;

// Gives an empty text for a control that has no window yet, so callers can run before the form is
// created.
CString TextOf(const CWnd& control)
{
    CString text;
    if (control.GetSafeHwnd() != nullptr)
        control.GetWindowText(text);
    return text;
}

// Reads the list entry and not the edit part, because during CBN_SELCHANGE the edit part can still
// hold the previous text. No selection gives an empty text.
CString SelectedText(const CComboBox& combo)
{
    if (combo.GetSafeHwnd() == nullptr)
        return CString();
    const int at = combo.GetCurSel();
    CString text;
    if (at >= 0)
        combo.GetLBText(at, text);
    return text;
}

// A text that is not in the list clears the selection, because the failed search returns -1, which
// SetCurSel takes as no selection.
void SelectText(CComboBox& combo, const CString& text)
{
    if (combo.GetSafeHwnd() != nullptr)
        combo.SetCurSel(text.IsEmpty() ? -1 : combo.FindStringExact(-1, text));
}

// Keyword kinds are recognised by two ranges of the enumeration. The order of its values matters:
// a keyword kind added outside both ranges would be neither stepped by offset nor turned into a
// number.
bool IsKeywordKind(int kind)
{
    return (kind >= LoeLast && kind <= LoeAsk) || (kind >= LoeYClo && kind <= LoeOpA);
}

// The buy text may stand anywhere in the side's text, so a longer caption that contains it also
// counts as a buy.
bool IsBuy(const CString& side)
{
    return side.Find(LoadResString(IdsBuy)) >= 0;
}

} // namespace

// The list applies the level-one order rule and keeps none of its own: the inputs are only copied
// into that rule's two structures, so a change of the rule reaches both.
int LoeDefaultQuantity(const LoeQtyInputs& inputs, const CString& side)
{
    LevelOneOrderSettings settings;
    settings.QtyToOpen = inputs.QtyToOpen;
    settings.QtyToClose = inputs.QtyToClose;
    settings.QtyToInc = inputs.QtyToInc;
    LevelOneQtyInputs levelOne;
    levelOne.Position = inputs.Position;
    levelOne.LotSize = inputs.LotSize;
    levelOne.LotSizeAlt = inputs.LotSizeAlt;
    levelOne.PerSymbolQty = inputs.PerSymbolQty;
    levelOne.RoundUp = inputs.RoundUp;
    // Adding up to a multiple of a QtyToOpen of 0 or less has no multiple:
    // the quantity is 0.
    return LevelOneDefaultQty(settings, levelOne, side, false).value_or(0);
}

// Inverts CGlobal::StopTypeText by trying codes 1 to 5 for an exact match. An empty or unknown
// text gives 0.
int LoeStopTypeCode(const CString& text)
{
    if (text.IsEmpty())
        return 0;
    for (int code = 1; code <= 5; ++code)
        if (CGlobal::StopTypeText(code) == text)
            return code;
    return 0;
}

// ---------------------------------------------------------------- lists

void CLoeView::FillStopTypes(bool keepChoice)
{
    CGlobal* global = Global();
    if (m_cbStopType.GetSafeHwnd() == nullptr || global == nullptr)
        return;
    // The choice must be read before ResetContent, which clears it.
    const CString current = SelectedText(m_cbStopType);
    // Server stops: the station's right and bit 0 of the connect server's
    // login reply.
    const bool shortStops = (global->StationCfg.Features & ShortStopRight) != 0 && global->ServerStop;
    const bool liteMode = global->GetStationRiskLevel() == _T('L');
    m_cbStopType.ResetContent();
    // The settings' list holds what the station's rights leave; an empty
    // list means every type was refused.
    const auto allowed = [&](const CString& type) { return global->Settings.TypeList.Find(type) != nullptr; };
    // Lite mode does not consult the settings' list; apart from "None" it offers a single type,
    // and that one only with server stops.
    if (liteMode) {
        if (shortStops)
            m_cbStopType.AddString(LoadResString(2713).Left(5));
    } else {
        for (const wchar_t* type : {L"STP", L"STP LMT", L"CLO"})
            if (allowed(type))
                m_cbStopType.AddString(type);
        if (shortStops) {
            for (const wchar_t* type : {L"S-STP", L"S-STP LMT"})
                if (allowed(type))
                    m_cbStopType.AddString(type);
        }
        if ((global->StationCfg.Features & TrailingStopRight) != 0 && allowed(L"T-STP"))
            m_cbStopType.AddString(_T("T-STP"));
    }
    // This entry is added whatever the rights are. OnStopTypeChange turns it into an empty text,
    // which is how the rows hold "no stop".
    m_cbStopType.AddString(_T("None"));
    // If the earlier choice is no longer offered, nothing is selected afterwards. Lite mode does
    // not restore the choice.
    if (keepChoice && !liteMode)
        SelectText(m_cbStopType, current);
}

void CLoeView::FillPrices(bool keepText)
{
    CGlobal* global = Global();
    if (m_cbPrice.GetSafeHwnd() == nullptr)
        return;
    CPriceCombo& combo = m_cbPrice.m_combo;
    // Kept before the list is rebuilt, so that a text that is not in the list can be put back at
    // the end.
    const CString typed = TextOf(combo);
    combo.Fill(false, true);
    const int peg = combo.FindStringExact(-1, _T("PEG"));
    if (peg >= 0)
        combo.DeleteString(peg);
    for (UINT id : {3060u, 2838u, 2839u}) {
        const CString word = _T("(") + LoadResString(id) + _T(")");
        // The words may already be in the list after Fill, and the exact search keeps them from
        // appearing twice.
        if (combo.FindStringExact(-1, word) < 0)
            combo.AddString(word);
    }
    if (global != nullptr && (global->StationCfg.Features & SwipeRight) != 0)
        combo.AddString(LoadResString(2817));
    // Market to limit and on the close, as the order-entry settings offer
    // them: price words the order carries as its price type.
    const bool mtl = global != nullptr && (global->StationCfg.RegionFlags & MtlCloRight) != 0;
    // The close right has no effect alone: "CLO" is offered only where "MTL" is.
    const bool clo = mtl && (global->StationCfg.Features3 & CloseRight) != 0;
    for (const auto& [id, offered] : {std::pair<UINT, bool>{IdsMtl, mtl}, {IdsClo, clo}})
        if (offered && combo.FindStringExact(-1, LoadResString(id)) < 0)
            combo.AddString(LoadResString(id));
    if (keepText)
        combo.SetWindowText(typed);
}

void CLoeView::FillDestinations(bool keepChoice)
{
    CGlobal* global = Global();
    if (m_cbDest.GetSafeHwnd() == nullptr || global == nullptr)
        return;
    // When the chosen destination is no longer listed, the field ends up with no selection.
    // m_strDest and the rows' destinations are not changed by a refill.
    const CString current = SelectedText(m_cbDest);
    m_cbDest.ResetContent();
    for (POSITION pos = global->Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* dest = global->Cache.m_listPropDest.GetNext(pos);
        if (dest == nullptr || dest->Instrument != 'E' || dest->Dest == "*" || dest->Type == 'A' || !dest->View)
            continue;
        m_cbDest.AddString(qel::AnsiToWide(dest->Dest));
    }
    // OnDestChange compares with this exact word, and ResetForm selects it, so the spelling must
    // stay the same in all three places.
    m_cbDest.AddString(_T("<Default>"));
    if ((global->StationCfg.Features & SwipeRight) != 0)
        m_cbDest.AddString(_T("SWIPE"));
    SelectText(m_cbDest, keepChoice ? current : CString(_T("<Default>")));
}

void CLoeView::FillAccounts()
{
    CGlobal* global = Global();
    if (m_cbAcct.GetSafeHwnd() == nullptr || global == nullptr)
        return;
    m_cbAcct.ResetContent();
    // The dropped list is wide enough for the longest account.
    int width = m_cbAcct.GetDroppedWidth();
    CClientDC dc(&m_cbAcct);
    // A fresh device context does not carry the combo's font, and widths measured without it would
    // not fit what the list draws.
    CFont* old = dc.SelectObject(m_cbAcct.GetFont());
    auto& accounts = global->Cache.m_mapAccounts;
    for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
        CString name;
        CAcctItem* account = nullptr;
        accounts.GetNextAssoc(pos, name, account);
        if (name.IsEmpty())
            continue;
        m_cbAcct.AddString(name);
        // The scroll bar's width is added so that it does not cover the end of a name: a text of
        // 180 with a bar of 17 asks for 197. The search starts from the present width, so a refill
        // can widen the list but does not narrow it.
        width = std::max(width, static_cast<int>(dc.GetTextExtent(name).cx) + ::GetSystemMetrics(SM_CXVSCROLL));
    }
    // The combo's font must be out of the device context before the context is released at the end
    // of the method.
    dc.SelectObject(old);
    m_cbAcct.AddString(_T("<Default>"));
    m_cbAcct.SetDroppedWidth(static_cast<UINT>(width));
}

// --------------------------------------------------------- target rows

std::vector<int> CLoeView::TargetRows() const
{
    // Decides which rows a form field acts on: the selected ones if the grid has a selection,
    // otherwise all of them. Rows start at 1 because row 0 is the heading, and a row counts as
    // selected by its cell in column 0. With rows 1 to 5 and rows 2 and 4 selected, the result is
    // 2 and 4; without a selection it is 1 to 5.
    std::vector<int> rows, selected;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        rows.push_back(row);
        if (m_Grid.GetColumnCount() > 0 && m_Grid.IsCellSelected(row, 0))
            selected.push_back(row);
    }
    return m_Grid.GetSelectedCount() > 0 ? selected : rows;
}

void CLoeView::OnQtyChange()
{
    // The typed text goes into the cells unparsed; StepQuantity turns it into a number when it
    // needs one.
    const CString text = TextOf(m_edQty);
    for (int row : TargetRows())
        if (m_nQtyCol >= 0)
            m_Grid.SetItemText(row, m_nQtyCol, text);
    RefreshAllPrices();
}

void CLoeView::OnTifChange()
{
    CGlobal* global = Global();
    const CString text = SelectedText(m_cbTif);
    // The form remembers "<Default>" as a word, while each row gets the value it stands for. Rows
    // with different destinations can therefore receive different values from one choice.
    m_strTif = text;
    for (int row : TargetRows()) {
        if (CLoePriceCell* cell = PriceCell(row))
            cell->m_strTif = text == _T("<Default>") && global != nullptr
                                 ? global->GetDestInfoField4(cell->m_strDest, _T('E'))
                                 : text;
    }
    RefreshAllPrices();
}

void CLoeView::OnDestChange()
{
    const CString text = SelectedText(m_cbDest);
    m_strDest = text;
    for (int row : TargetRows()) {
        // The default depends on the row's symbol and quote, so it is worked out for each row and
        // not once for the list.
        if (CLoePriceCell* cell = PriceCell(row))
            cell->m_strDest = text == _T("<Default>") ? DefaultDest(RowSymbol(row), cell->m_pQuote) : text;
    }
    RefreshAllPrices();
}

void CLoeView::OnAcctChange()
{
    const CString text = SelectedText(m_cbAcct);
    m_strAcct = text;
    for (int row : TargetRows()) {
        // The default account is looked up with the destination the cell holds now, so a row's
        // destination has to be set before its account.
        if (CLoePriceCell* cell = PriceCell(row))
            cell->m_strAcct = text == _T("<Default>") ? DefaultAccount(RowSymbol(row), cell->m_strDest) : text;
    }
    RefreshAllPrices();
}

void CLoeView::OnStopTypeChange()
{
    CString text = SelectedText(m_cbStopType);
    if (text == _T("None"))
        text.Empty();
    m_strStopType = text;
    for (int row : TargetRows())
        if (CLoePriceCell* cell = PriceCell(row))
            cell->m_strStopType = text;
    // Runs after the rows have their type, since it enables the stop price field for types that
    // need one and otherwise sets the field to 0. That write raises the field's change notice,
    // which carries the 0 into the target rows through OnStopPriceChange.
    UpdateFormStates();
    RefreshAllPrices();
}

void CLoeView::OnStopPriceChange()
{
    // One number is read from the field and given to every target row, and the form keeps the same
    // value.
    const double value = LeadingUserNumber(TextOf(m_edStopPrice));
    m_dStopPrice = value;
    for (int row : TargetRows())
        if (CLoePriceCell* cell = PriceCell(row))
            cell->m_dStopPrice = value;
    RefreshAllPrices();
}

void CLoeView::OnPriceChange(bool chosen)
{
    CGlobal* global = Global();
    const CString text = TextOf(m_cbPrice.m_combo);
    // The edit's change notice of a text the window set itself arrives
    // after it: the same text again is that notice. A choice from the list
    // is the user's, also of the text already shown (for other rows).
    if (m_bFilling || (!chosen && text == m_strPriceText))
        return;
    // A text the saved form could not read back is refused as it is typed.
    if (!IsLoeStorableText(text)) {
        // The flag stops a notice raised during the write. One that arrives later is stopped by
        // the comparison with m_strPriceText, which still holds the restored text.
        m_bFilling = true;
        m_cbPrice.m_combo.SetWindowText(m_strPriceText);
        m_bFilling = false;
        ::MessageBeep(MB_ICONWARNING);
        return;
    }
    // Stored before the rows are changed, so that a repeated notice of this text ends at the
    // comparison above.
    m_strPriceText = text;
    CString base;
    double offset = 0;
    // The text is split once into its base and offset, and all target rows share the result.
    ParsePriceStr(text, base, offset);
    const int kind = LoePriceKindFromText(base);
    for (int row : TargetRows()) {
        CLoePriceCell* cell = PriceCell(row);
        if (cell == nullptr)
            continue;
        cell->m_strPrice = base;
        cell->m_dOffset = offset;
        cell->m_nKind = kind;
        // When the list is inactive and prices are wanted as numbers, a keyword becomes a fixed
        // price at once. The same word can give each row a different number, because it is
        // resolved with that row's own quote. The quote is looked up by symbol here because
        // OnActive clears the cells' quote links when the list goes inactive.
        if (!m_bActive && global != nullptr && global->Settings.PriceAsNum && IsKeywordKind(kind)) {
            const double value =
                global->ResolvePriceKeyword(base, offset, global->Cache.FindQuoteInfo(RowSymbol(row)), CString());
            cell->m_strPrice = DoubleToString(value, false);
            cell->m_nKind = LoeFixed;
        }
    }
    // Whether a stop type is possible depends on the price text, so the form's states must follow
    // the new price.
    UpdateFormStates();
    RefreshAllPrices();
}

void CLoeView::OnSideChange()
{
    // The rows are left as they are. The new side takes effect in later defaults: InitRowPrice and
    // DefaultQuantity read m_strSide.
    m_strSide = SelectedText(m_cbSide);
    UpdateSideIcon();
}

// --------------------------------------------------------------- steps

void CLoeView::StepQuantity(int delta)
{
    if (delta == 0)
        return;
    for (int row : TargetRows()) {
        if (m_nQtyCol < 0)
            break;
        // An empty cell reads as 0, so a step of 100 makes it 100.
        const int now = static_cast<int>(std::wcstol(RowQuantity(row).GetString(), nullptr, 10));
        CString text;
        // The quantity stops at 0: 50 with a step of -100 gives 0, not -50.
        text.Format(_T("%d"), std::max(now + delta, 0));
        m_Grid.SetItemText(row, m_nQtyCol, text);
    }
    RefreshAllPrices();
}

void CLoeView::StepPrice(double delta)
{
    CGlobal* global = Global();
    // Without a change there is nothing to write, and the form's text stays as the user left it.
    if (delta == 0)
        return;
    const CLoePriceCell* reference = nullptr;
    const CLoePriceCell* last = nullptr;
    bool same = true;
    for (int row : TargetRows()) {
        CLoePriceCell* cell = PriceCell(row);
        if (cell == nullptr)
            continue;
        // A fixed price moves its number, a keyword price moves its offset, and other kinds stay
        // unchanged. A step of 0.05 turns 10.25 into 10.30, or an offset of 0.05 into 0.10. A
        // fixed price stops at 0, while an offset may become negative.
        if (cell->m_nKind == LoeFixed) {
            const double value = LeadingUserNumber(cell->m_strPrice) + delta;
            cell->m_strPrice = DoubleToString(value < 0 ? 0 : value, false);
        } else if (IsKeywordKind(cell->m_nKind)) {
            cell->m_dOffset += delta;
        }
        CString buffer;
        if (cell->UpdateText(buffer))
            cell->SetText(cell->ShownText());
        // The rows are compared with the first one after their step. A single difference is enough
        // to keep the form from showing one row's settings for all of them.
        if (reference == nullptr)
            reference = cell;
        else if (!cell->SameSettings(*reference))
            same = false;
        last = cell;
    }
    // Where keywords are turned into numbers row by row, the rows' prices no longer match one form
    // text, so the form keeps what it shows.
    const bool fixedNumbers = !m_bActive && global != nullptr && global->Settings.PriceAsNum;
    if (last != nullptr && same && !fixedNumbers)
        ShowRowInForm(last);
    RefreshAllPrices();
}

void CLoeView::ShowRowInForm(const CLoePriceCell* cell)
{
    if (cell == nullptr || m_cbPrice.GetSafeHwnd() == nullptr)
        return;
    // Without the flag, writing the fields would send this row's values back to the target rows as
    // user input.
    m_bFilling = true;
    m_strPriceText = cell->GetFormPriceText();
    m_cbPrice.m_combo.SetWindowText(m_strPriceText);
    m_edStopPrice.SetWindowText(DoubleToString(cell->m_dStopPrice, false));
    // Cleared first, so that a row without a stop type does not leave the earlier row's type
    // showing.
    m_cbStopType.SetCurSel(-1);
    if (!cell->m_strStopType.IsEmpty())
        m_cbStopType.SetCurSel(m_cbStopType.FindString(-1, cell->m_strStopType));
    m_bFilling = false;
}

// -------------------------------------------------------- update states

// The stop type, stop-limit price and their labels follow the price field
// and the stop type on every idle pass, whatever set them.
LRESULT CLoeView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    UpdateFormStates();
    return 0;
}

void CLoeView::UpdateFormStates()
{
    if (m_cbStopType.GetSafeHwnd() == nullptr)
        return;
    const CString price = TextOf(m_cbPrice.m_combo);
    CString allowed;
    allowed.Format(_T("(%s0123456789)"), UserNumberFormat().Decimal);
    // A price counts as one that can carry a stop when it contains an opening parenthesis, a digit
    // or the user's decimal sign. "(Last)" and "25.10" qualify; an empty text or a bare word such
    // as "MKT" does not.
    const bool priced = !price.IsEmpty() && price.FindOneOf(allowed) >= 0;
    if (priced) {
        m_cbStopType.EnableWindow(TRUE);
    } else {
        // The text is compared before it is written because this runs on every idle pass, and each
        // write would raise a change notice that updates the rows again.
        if (TextOf(m_edStopPrice) != _T("0"))
            m_edStopPrice.SetWindowText(_T("0"));
        const bool wasEnabled = m_cbStopType.IsWindowEnabled() != FALSE;
        m_cbStopType.SetCurSel(-1);
        // The rows lose their stop types only at the moment the field goes from enabled to
        // disabled. Without this test every idle pass with an unpriced form would clear the stop
        // types of the target rows. The state must therefore be read before the field is disabled
        // below.
        if (wasEnabled) {
            m_strStopType.Empty();
            for (int row : TargetRows())
                if (CLoePriceCell* cell = PriceCell(row))
                    cell->m_strStopType.Empty();
        }
        m_cbStopType.EnableWindow(FALSE);
    }
    const CString type = SelectedText(m_cbStopType);
    // These three types need the second price. For any other type, and for no type, the field is
    // set to 0 and disabled.
    const bool secondPrice = type == LoadResString(IdsStpLmt) || type == LoadResString(IdsSStpLmt)
                             || type == LoadResString(IdsTStp);
    if (!secondPrice && TextOf(m_edStopPrice) != _T("0"))
        m_edStopPrice.SetWindowText(_T("0"));
    m_edStopPrice.EnableWindow(secondPrice ? TRUE : FALSE);
    const bool trailing = type == LoadResString(IdsTStp);
    // Set only when it changes: the idle pass runs this often.
    const auto relabel = [this](int id, UINT text) {
        if (CWnd* label = GetDlgItem(id); label != nullptr && TextOf(*label) != LoadResString(text))
            label->SetWindowText(LoadResString(text));
    };
    relabel(IDC_LOE_PRICE_LABEL, trailing ? 2909 : 2898);
    relabel(IDC_LOE_STOP_LABEL, trailing ? 2910 : 2911);
}

void CLoeView::UpdateSideIcon()
{
    if (m_btSend.GetSafeHwnd() == nullptr)
        return;
    // The send button shows the icon of the side it sends with: buy, sell,
    // else short; the side's text stays its window text.
    CString side = m_strSide.IsEmpty() ? SelectedText(m_cbSide) : m_strSide;
    // With neither a stored side nor a selected one, the button falls back to buy.
    if (side.IsEmpty())
        side = LoadResString(IdsBuy);
    const SideIcon icon = side.Find(LoadResString(IdsBuy)) >= 0    ? SideIcon::Buy
                          : side.Find(LoadResString(IdsSell)) >= 0 ? SideIcon::Sell
                                                                   : SideIcon::Short;
    m_btSend.SetWindowText(side);
    // If no icon can be loaded, the button keeps the one it has.
    if (const HICON image = LoadSideIcon(icon))
        m_btSend.SetIcon(image);
}

// ------------------------------------------------------------- defaults

void CLoeView::ResetForm()
{
    CGlobal* global = Global();
    m_strStopType.Empty();
    m_dStopPrice = 0;
    // Without the global object the settings cannot be read, and 1000 stands in for the opening
    // quantity.
    m_nQty = global != nullptr ? global->Settings.QtyToOpen : 1000;
    m_strDest = m_strTif = m_strAcct = _T("<Default>");
    // The fields are written under the flag so that the reset reaches the form alone and leaves
    // the rows' quantities, destinations and accounts as they are.
    m_bFilling = true;
    // The members are set even when the form has no windows yet. The quantity field is tested on
    // behalf of all the controls written here.
    if (m_edQty.GetSafeHwnd() != nullptr) {
        CString qty;
        qty.Format(_T("%d"), m_nQty);
        m_edQty.SetWindowText(qty);
        m_edStopPrice.SetWindowText(_T("0"));
        m_cbStopType.SetCurSel(-1);
        SelectText(m_cbDest, m_strDest);
        SelectText(m_cbTif, m_strTif);
        SelectText(m_cbAcct, m_strAcct);
        m_ckActive.SetCheck(BST_CHECKED);
    }
    m_bFilling = false;
    m_bActive = true;
    // Called after the flag is released, because it sets and clears the flag itself; inside the
    // block above it would end the protection early.
    SetDefaultFormPrice();
    UpdateSideIcon();
}

void CLoeView::SetDefaultFormPrice()
{
    CGlobal* global = Global();
    if (global == nullptr || m_cbPrice.GetSafeHwnd() == nullptr)
        return;
    const CSettings& s = global->Settings;
    // The side the list was loaded with comes before the one selected in the form.
    const CString side = m_strInitSide.IsEmpty() ? SelectedText(m_cbSide) : m_strInitSide;
    // The form has one price for many rows, so the majority decides whether the opened or the
    // "Pre" settings apply.
    const bool opened = MostRowsOpened();
    m_bFilling = true;
    m_cbStopType.SetCurSel(-1);
    m_edStopPrice.SetWindowText(CString());
    CString text;
    if (s.PriceDef) {
        const bool buy = IsBuy(side);
        const CString price = buy ? (opened ? s.BuyPrice : s.BuyPricePre) : (opened ? s.SellPrice : s.SellPricePre);
        const double inc = buy ? (opened ? s.BuyInc : s.BuyIncPre) : (opened ? s.SellInc : s.SellIncPre);
        const int stop = buy ? (opened ? s.BuyStp : s.BuyStpPre) : (opened ? s.SellStp : s.SellStpPre);
        text = PriceAndIncToStr(price, inc);
        // 1 selects "STP" and 2 selects "S-STP"; other values leave no stop type. A type the list
        // does not offer also ends in no selection, through SelectText.
        if (stop == 1 || stop == 2)
            SelectText(m_cbStopType, stop == 1 ? CString(_T("STP")) : CString(_T("S-STP")));
    }
    m_cbPrice.m_combo.SetWindowText(text);
    // Kept equal to the field, so that a late change notice of this default is not taken for
    // typing and written to the rows.
    m_strPriceText = text;
    m_bFilling = false;
}

bool CLoeView::MostRowsOpened() const
{
    int opened = 0, others = 0;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        const CLoePriceCell* cell = PriceCell(row);
        // A row without a cell, a quote or an opening price counts as not opened.
        if (cell != nullptr && cell->m_pQuote != nullptr && cell->m_pQuote->OpenPrice != 0)
            ++opened;
        else
            ++others;
    }
    // A tie counts as opened, so 3 of 6 rows are enough, and so does a grid without data rows (0
    // against 0).
    return opened >= others;
}

void CLoeView::InitRowPrice(CLoePriceCell* cell)
{
    CGlobal* global = Global();
    if (cell == nullptr)
        return;
    // The old price, offset and stop type are cleared before the settings are looked at, so with
    // price defaults turned off the row ends with no price at all.
    cell->m_nKind = LoeNone;
    cell->m_dOffset = 0;
    cell->m_strPrice.Empty();
    cell->m_strStopType.Empty();
    if (global == nullptr || !global->Settings.PriceDef)
        return;
    const CSettings& s = global->Settings;
    // Here the row's own quote decides, not the majority as for the form. In a list where most
    // symbols have opened, one that has not still gets the "Pre" price.
    const bool opened = cell->m_pQuote != nullptr && cell->m_pQuote->OpenPrice != 0;
    const bool buy = IsBuy(m_strSide);
    const CString price = buy ? (opened ? s.BuyPrice : s.BuyPricePre) : (opened ? s.SellPrice : s.SellPricePre);
    const double inc = buy ? (opened ? s.BuyInc : s.BuyIncPre) : (opened ? s.SellInc : s.SellIncPre);
    const int stop = buy ? (opened ? s.BuyStp : s.BuyStpPre) : (opened ? s.SellStp : s.SellStpPre);
    // A default is read as the price field reads a typed text: a number is
    // fixed (kind 4), "(Opn)", "(High)" and "(Low)" follow their prices.
    CString base;
    double offset = 0;
    ParsePriceStr(PriceAndIncToStr(price, inc), base, offset);
    // An empty price setting means no price, even when an increment is set beside it.
    cell->m_nKind = price.IsEmpty() ? LoeNone : LoePriceKindFromText(base);
    cell->m_strPrice = base;
    cell->m_dOffset = offset;
    if (stop == 1)
        cell->m_strStopType = _T("STP");
    else if (stop == 2)
        cell->m_strStopType = _T("S-STP");
}

CString CLoeView::DefaultAccount(const CString& symbol, const CString& dest) const
{
    CGlobal* global = Global();
    if (global == nullptr)
        return CString();
    CString only;
    // The sources are tried in a fixed order, and the first that gives an account wins: the sole
    // account, the symbol's own text, the positions, then the destination's default.
    if (global->Cache.IsOnlyAccount(only))
        return only;
    if (symbol.IsEmpty())
        return CString();
    CString account = global->GetQuoteInfoText2(symbol);
    // Values of AcctByPos other than 0 and 1 skip the position step and go straight to the
    // destination's default.
    if (account.IsEmpty() && (global->Settings.AcctByPos == 0 || global->Settings.AcctByPos == 1))
        account = AccountFromPosition(symbol);
    if (account.IsEmpty())
        account = global->GetDestInfoField3(dest, _T('E'));
    return account;
}

CString CLoeView::AccountFromPosition(const CString& symbol) const
{
    CGlobal* global = Global();
    if (global == nullptr)
        return CString();
    CString base, exchange;
    // A symbol that does not split into a base and an exchange is used whole, since the cache is
    // searched by the base symbol.
    if (!global->SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    // By the largest opening position, or (`AcctByPos` 0) the most traded.
    return global->Settings.AcctByPos != 0 ? global->Cache.FindLargestPositionAccount(qel::WideToAnsi(base))
                                           : global->Cache.FindMostTradedAccount(qel::WideToAnsi(base));
}

CString CLoeView::DefaultQuantity(const CString& symbol, const CString& dest) const
{
    CGlobal* global = Global();
    if (global == nullptr)
        return CString();
    const CSettings& s = global->Settings;
    CString base, exchange;
    if (!global->SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    LoeQtyInputs inputs;
    const CString account = DefaultAccount(symbol, dest);
    // The position belongs to an account, so without a default account it counts as 0. This is
    // also how the destination can influence the quantity.
    inputs.Position = account.IsEmpty() ? 0 : global->Cache.FindFuturesPositionKey(qel::WideToAnsi(base), account, 'E');
    inputs.LotSize = global->GetSymbolLotSize(symbol);
    inputs.LotSizeAlt = global->GetSymbolLotSizeAlt(symbol);
    if (s.QtyPerSym) {
        CSymInfo* info = nullptr;
        // Without an entry for the symbol, PerSymbolQty keeps its initial value and the general
        // settings apply.
        if (global->Cache.m_mapSymInfo.Lookup(symbol, info) && info != nullptr)
            inputs.PerSymbolQty = info->Value;
    }
    inputs.QtyToOpen = s.QtyToOpen;
    inputs.QtyToClose = s.QtyToClose;
    inputs.QtyToInc = s.QtyToInc;
    inputs.RoundUp = s.RoundUp;
    CString text;
    text.Format(_T("%d"), LoeDefaultQuantity(inputs, m_strSide));
    return text;
}

// ---------------------------------------------------- Active and Clear

void CLoeView::OnActive()
{
    CGlobal* global = Global();
    m_bActive = m_ckActive.GetSafeHwnd() != nullptr && m_ckActive.GetCheck() == BST_CHECKED;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        CLoePriceCell* cell = PriceCell(row);
        const CString symbol = RowSymbol(row);
        if (cell == nullptr || symbol.IsEmpty())
            continue;
        // Switching on links each row to its quote again and replaces its price with the default
        // one, so prices typed while inactive are lost. Switching off drops the links and keeps
        // the rows' prices. Rows without a symbol are skipped both ways.
        if (m_bActive) {
            cell->m_pQuote = global != nullptr ? global->Cache.FindQuoteInfo(symbol) : nullptr;
            // The quote must be linked first, because InitRowPrice reads its opening price to pick
            // the settings.
            InitRowPrice(cell);
        } else {
            cell->m_pQuote = nullptr;
            if (global != nullptr && global->Settings.PriceAsNum && IsKeywordKind(cell->m_nKind))
                cell->m_nKind = LoeFixed;
        }
    }
    RefreshAllPrices();
    // This has to follow the loop: MostRowsOpened counts the quotes that were linked there, and
    // before it the rows would all count as not opened.
    if (m_bActive)
        SetDefaultFormPrice();
}

void CLoeView::OnClearSelections()
{
    m_Grid.ResetSelectedRange();
    m_Grid.EnableSelection(TRUE);
    m_Grid.ResetSelectedRange();
    m_Grid.Invalidate();
}

// The two check boxes have a text for each state, so the tip is chosen when it is asked for. A
// control without a tip gives an empty text.
CString CLoeView::ToolTipFor(int controlId) const
{
    switch (controlId) {
    case IDC_LOE_UNDO_ALL: return LoadResString(5057);
    case IDC_LOE_CANCEL_ROUND: return LoadResString(5056);
    case IDC_LOE_CLEAR: return LoadResString(5058);
    case IDC_LOE_KEEP: return LoadResString(m_ckKeep.GetSafeHwnd() != nullptr && m_ckKeep.GetCheck() ? 5059 : 5060);
    case IDC_LOE_ACTIVE: return LoadResString(m_bActive ? 5061 : 5062);
    default: return CString();
    }
}

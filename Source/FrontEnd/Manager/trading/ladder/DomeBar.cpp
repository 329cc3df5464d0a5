// The ladder's order entry bar and position bar: the two account and the
// two destination choosers kept in step, the currency that follows the
// destination, the enabling of the price type and stop-limit fields, the
// price, type and TIF lists, the keypads, the label prices, the position
// figures, and the one routine that builds and sends a ladder order.
//
// Texts that go into the order's tag=value~ fields (account, destination,
// currency) are refused when they hold '~', '=' or a control character.
#include "FrontEnd/Manager/trading/ladder/DomeView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/KeypadDlgs.h"
#include "FrontEnd/Manager/framework/controls/ToolTipText.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/ladder/DomeFormText.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <cwchar>
#include <iterator>

#include "FrontEnd/Manager/protocol/OrderTexts.h"
// GuiCodes.h, whose price-type name clashes with the protocol's.
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);

using qel::settings::WindowTextOf;

namespace dome {

// Works on its own copy, so the caller's string stays as it was; only white space at the two ends
// goes.
CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

// A combo's selected entry, or its edit text when nothing is selected.
CString ComboText(const CComboBox& combo)
{
    if (combo.GetSafeHwnd() == nullptr)
        return CString();
    // The list entry comes first because during a selection change notice the edit part still
    // holds the old text. GetCurSel gives -1 when nothing is selected, and then what was typed is
    // read.
    const int sel = combo.GetCurSel();
    CString text;
    if (sel >= 0)
        combo.GetLBText(sel, text);
    else
        combo.GetWindowText(text);
    return text;
}

// Selects the entry of that text; none when the list has no such entry.
void SelectText(CComboBox& combo, const CString& text)
{
    if (combo.GetSafeHwnd() == nullptr)
        return;
    // FindStringExact compares the whole text without regard to case and gives -1 when nothing
    // matches. SetCurSel(-1) clears the selection and the edit part too, so a miss does not leave
    // the earlier choice standing. No change notice follows, so callers must do any dependent
    // update themselves.
    combo.SetCurSel(text.IsEmpty() ? -1 : combo.FindStringExact(-1, text));
}

// Puts the previous text back: the entry of that text, else the edit.
void RestoreText(CComboBox& combo, const CString& text)
{
    SelectText(combo, text);
    // The low two style bits hold the kind of combo. A CBS_DROPDOWNLIST has no edit part to write
    // to, so there a text missing from the list ends as no selection.
    if (combo.GetCurSel() < 0 && (combo.GetStyle() & 0x3) != CBS_DROPDOWNLIST)
        combo.SetWindowText(text);
}

} // namespace dome

using namespace dome;

namespace {

// A COLORREF is laid out as 0x00BBGGRR, so 0xFEB858 is red 58, green B8, blue FE: a light blue,
// not an orange. NegativeColour is a red by the same reading.
constexpr COLORREF PositiveColour = 0xFEB858;
constexpr COLORREF NegativeColour = 0x4848FF;
constexpr COLORREF FlatColour = 0xE6E6E6;
constexpr COLORREF GainColour = 0x40FF40;
constexpr int ToolTipChars = 80;
// Compared with the order's PriceType in ValidateClickOrder, where this type makes a positive
// limit price compulsory.
constexpr int StopLimitType = 8;
constexpr UINT CloseWindowCommand = 32905;
constexpr unsigned CurrencyRight = 0x8000; // Features2

// Tells a typed price from a price word: "4512.25" gives true, while "MKT", "(Last)" and an empty
// text give false. UpdateBarState builds the enabling of the bar on this.
bool HasDigit(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] >= _T('0') && text[i] <= _T('9'))
            return true;
    return false;
}

// Case is ignored, so a setting stored as "mkt" still lets the word "MKT" into a list.
bool ListHolds(const CStringList& list, const CString& word)
{
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        if (list.GetNext(pos).CompareNoCase(word) == 0)
            return true;
    return false;
}

// Only ever widens the list: a refill with shorter texts keeps the width reached before.
void WidenDropList(CComboBox& combo, const std::vector<CString>& texts)
{
    if (combo.GetSafeHwnd() == nullptr)
        return;
    CClientDC dc(&combo);
    // Text is measured in the combo's own font, since a fresh device context starts with the
    // system font. The old font must go back before the context is released at the end of the
    // function.
    CFont* old = dc.SelectObject(combo.GetFont());
    int widest = 0;
    for (const CString& text : texts)
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx));
    dc.SelectObject(old);
    // Room for the vertical scroll bar, which would otherwise cover the end of the longest text.
    widest += ::GetSystemMetrics(SM_CXVSCROLL);
    if (widest > combo.GetDroppedWidth())
        combo.SetDroppedWidth(widest);
}

} // namespace

// Creates the price box first, then fills the lists, and calls UpdateBarState last because that
// reads both the price text and the price type selection.
void CDomeView::InitBarControls()
{
    for (UINT id : {IDC_DOME_QTY_SPIN, IDC_DOME_STOP_LIMIT_SPIN})
        if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(id))) {
            spin->SetRange32(0, 32767);
            // Starting in the middle of 0 to 32767 leaves room to step both up and down; the
            // position is not a quantity or a price.
            spin->SetPos32(16383);
        }
    // The price box sits over its placeholder, one pixel larger all round.
    if (CWnd* placeholder = GetDlgItem(IDC_DOME_PRICE_PLACE); placeholder != nullptr
                                                            && m_PriceSpinCombo.GetSafeHwnd() == nullptr) {
        CRect place;
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
        place.InflateRect(1, 1);
        // The placeholder only lends its place. Hidden and disabled, it can neither show through
        // nor take the focus.
        placeholder->ShowWindow(SW_HIDE);
        placeholder->EnableWindow(FALSE);
        m_PriceSpinCombo.CreateEx(WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, nullptr, nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, place, this, IDC_DOME_PRICE);
        // Inserts the new box right after the placeholder in the window order, which is also the
        // tab order; a control created at run time would otherwise not get the placeholder's turn.
        m_PriceSpinCombo.SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    FillDestinations();
    FillPriceTypeList();
    FillTifList();
    if (m_CurrencyCombo.GetSafeHwnd() != nullptr) {
        m_CurrencyCombo.Fill();
        const CGlobal* global = Global();
        // Without the right the box stays visible but disabled, so it still shows the currency
        // that follows the destination.
        m_CurrencyCombo.EnableWindow(global != nullptr && (global->StationCfg.Features2 & CurrencyRight) != 0);
    }
    FillAccounts();
    FillPriceList();
    UpdateBarState();
}

// ------------------------------------------------------------------ lists

void CDomeView::FillDestinations()
{
    // While the frame forbids filling the form, the lists and the present selection stay
    // untouched.
    if (m_Frame != nullptr && !m_Frame->m_FormFillAllowed)
        return;
    const CGlobal* global = Global();
    // Two lists: "shown" goes into the choosers, "all" also holds the names that were filtered out
    // and serves only to measure the drop width.
    std::vector<CString> all, shown;
    if (global != nullptr) {
        const auto& list = global->Cache.m_listPropDest;
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            const CPropDestItemEx* item = list.GetNext(pos);
            if (item == nullptr)
                continue;
            const CString name = qel::AnsiToWide(item->Dest);
            all.push_back(name);
            // A destination is offered when it is for instrument 'F', has a name other than "*",
            // is not of type 'A' and has its View flag set. All the conditions must hold.
            if (item->InstrumentType() == _T('F') && !name.IsEmpty() && name != _T("*") && item->Type != 'A'
                && item->View)
                shown.push_back(name);
        }
    }
    const CString def = GetDefaultFuturesDest();
    for (CDestCombo* combo : {&m_DestCombo, &m_DestCombo2}) {
        if (combo->GetSafeHwnd() == nullptr)
            continue;
        combo->ResetContent();
        for (const CString& name : shown)
            combo->AddString(name);
        WidenDropList(*combo, all);
        // When the default was filtered out above, for instance because its View flag is off, both
        // choosers end with nothing selected.
        SelectText(*combo, def);
    }
}

// Offers the accounts of instrument 'F' in both choosers. ResetContent also drops the present
// choice and this method does not put it back; WriteBarControls does that from m_AccountText.
void CDomeView::FillAccounts()
{
    const CGlobal* global = Global();
    std::vector<CString> names;
    if (global != nullptr) {
        const auto& accounts = global->Cache.m_mapAccounts;
        for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
            CString name;
            CAcctItem* record = nullptr;
            accounts.GetNextAssoc(pos, name, record);
            if (!name.IsEmpty() && record != nullptr && record->Instrument == 'F')
                names.push_back(name);
        }
    }
    // The map hands out its entries in no useful order, so the names are sorted here, by CString's
    // case-sensitive comparison.
    std::sort(names.begin(), names.end());
    for (CAcctCombo* combo : {&m_AccountCombo, &m_AccountCombo2}) {
        if (combo->GetSafeHwnd() == nullptr)
            continue;
        combo->ResetContent();
        for (const CString& name : names)
            combo->AddString(name);
        WidenDropList(*combo, names);
    }
}

void CDomeView::FillPriceList()
{
    if (m_PriceSpinCombo.GetSafeHwnd() == nullptr)
        return;
    CPriceCombo& combo = m_PriceSpinCombo.m_combo;
    // Kept because ResetContent empties the edit part as well; without it a refill would wipe a
    // price the user has typed.
    const CString before = WindowTextOf(combo);
    combo.ResetContent();
    if (const CGlobal* global = Global())
        for (LPCTSTR word : {_T("(Last)"), _T("(Bid)"), _T("(Ask)"), _T("MKT"), _T("MTL")})
            if (ListHolds(global->Settings.PriceList, word))
                combo.AddString(word);
    RestoreText(combo, before);
}

void CDomeView::FillPriceTypeList()
{
    if (m_PriceTypeCombo.GetSafeHwnd() == nullptr)
        return;
    const CString before = ComboText(m_PriceTypeCombo);
    m_PriceTypeCombo.ResetContent();
    const CGlobal* global = Global();
    // At risk level 'L' the list stays empty, without even "None", so no price type can be picked
    // there. Without the global object "None" is the only entry.
    if (global == nullptr || global->GetStationRiskLevel() != L'L') {
        for (const CString& type : {LoadResString(2823), LoadResString(2712)})
            if (global != nullptr && ListHolds(global->Settings.TypeList, type))
                m_PriceTypeCombo.AddString(type);
        m_PriceTypeCombo.AddString(_T("None"));
    }
    // A type that the settings no longer offer is not found again, and the box is then left with
    // no selection.
    SelectText(m_PriceTypeCombo, before);
}

void CDomeView::FillTifList()
{
    if (m_TifCombo.GetSafeHwnd() == nullptr)
        return;
    const CString before = ComboText(m_TifCombo);
    m_TifCombo.ResetContent();
    if (const CGlobal* global = Global()) {
        // Risk level 'L' leaves "DAY" as the one choice. It is not selected here unless it was the
        // selection before the refill.
        if (global->GetStationRiskLevel() == L'L')
            m_TifCombo.AddString(_T("DAY"));
        else
            global->FillTifCombo(m_TifCombo);
    }
    SelectText(m_TifCombo, before);
}

CString CDomeView::GetDefaultFuturesDest() const
{
    const CGlobal* global = Global();
    return global != nullptr ? global->GetListExchField3(nullptr, _T('F')) : CString();
}

// Empties the bar and, with defaults set, fills it again through the member fields and
// WriteBarControls. When the form may not be filled, or the global object is missing, only the
// position is refreshed.
void CDomeView::ResetOrderForm(bool defaults)
{
    CGlobal* global = Global();
    if (m_Frame == nullptr || !m_Frame->m_FormFillAllowed || global == nullptr) {
        ApplyAccount();
        return;
    }
    for (CComboBox* combo : std::initializer_list<CComboBox*>{&m_AccountCombo, &m_AccountCombo2, &m_DestCombo,
                                                              &m_DestCombo2, &m_TifCombo, &m_CurrencyCombo,
                                                              &m_PriceTypeCombo})
        if (combo->GetSafeHwnd() != nullptr) {
            combo->SetCurSel(-1);
            // For a box with an edit part the text is cleared separately, since an account typed
            // by hand need not be a list entry.
            if ((combo->GetStyle() & 0x3) != CBS_DROPDOWNLIST)
                combo->SetWindowText(CString());
        }
    if (m_QtyEdit.GetSafeHwnd() != nullptr)
        m_QtyEdit.SetWindowText(CString());
    // A linked price above zero survives the reset, so the box keeps its text while m_LinkPrice is
    // set.
    if (m_PriceSpinCombo.GetSafeHwnd() != nullptr && m_Frame->m_LinkPrice <= 0) {
        m_PriceSpinCombo.m_combo.SetCurSel(-1);
        m_PriceSpinCombo.m_combo.SetWindowText(CString());
    }
    if (defaults) {
        // The destination must be settled first: the account, TIF and currency below are all
        // looked up by m_DestText. An account the frame was opened with goes before the one looked
        // up.
        m_DestText = GetDefaultFuturesDest();
        m_AccountText = !m_Frame->m_OpenAccount.IsEmpty() ? m_Frame->m_OpenAccount
                                                          : global->GetDestInfoField3(m_DestText, _T('F'));
        m_TifText = global->GetDestInfoField4(m_DestText, _T('F'));
        m_CurrencyText = global->GetRecordCurrency(m_DestText, _T('F'), nullptr);
        m_Qty = DefaultQuantity();
        m_StopLimitPrice = 0;
        WriteBarControls();
    }
    // Changing the controls from code sends no selection notice, so the enabling is worked out
    // here. ApplyAccount comes last because it reads the account back from the first chooser.
    UpdateBarState();
    ApplyAccount();
}

// A waiting hot key goes first, and when one has run the form is left as it is. Otherwise
// FoeSymAcctChg decides: nonzero keeps the form and only refreshes the position, zero resets the
// form to its defaults.
void CDomeView::AfterDepthReply()
{
    if (RunPendingHotKey())
        return;
    const CGlobal* global = Global();
    if (global != nullptr && global->Settings.FoeSymAcctChg != 0)
        ApplyAccount();
    else
        ResetOrderForm(true);
}

void CDomeView::ShowDefaultQuantity()
{
    if (m_QtyEdit.GetSafeHwnd() == nullptr)
        return;
    CString qty;
    qty.Format(_T("%d"), DefaultQuantity());
    m_QtyEdit.SetWindowText(qty);
}

// --------------------------------------------------- accounts, destinations

CString CDomeView::GetAccountText() const
{
    // The first chooser is the one that counts for the whole view, which is why each handler of
    // the second copies its text there.
    return ComboText(m_AccountCombo);
}

void CDomeView::ApplyAccount()
{
    if (m_Frame != nullptr)
        m_Frame->UpdatePosition(GetAccountText(), false, true);
}

void CDomeView::OnAccountSelChange()
{
    const CString text = ComboText(m_AccountCombo);
    if (m_AccountCombo2.GetSafeHwnd() != nullptr)
        m_AccountCombo2.SetWindowText(text);
    // The text read from the list is passed on directly, so this does not depend on the edit part
    // having caught up with the selection.
    if (m_Frame != nullptr)
        m_Frame->UpdatePosition(text, false, true);
}

void CDomeView::OnAccountEditChange()
{
    if (m_AccountCombo2.GetSafeHwnd() != nullptr)
        m_AccountCombo2.SetWindowText(WindowTextOf(m_AccountCombo));
    ApplyAccount();
}

void CDomeView::OnAccount2SelChange()
{
    const CString text = ComboText(m_AccountCombo2);
    if (m_AccountCombo.GetSafeHwnd() != nullptr) {
        // Selecting the entry matters as much as the text: ComboText prefers a selected entry, so
        // one left over from before would win. An account missing from the list is written as
        // plain text instead.
        SelectText(m_AccountCombo, text);
        if (m_AccountCombo.GetCurSel() < 0)
            m_AccountCombo.SetWindowText(text);
    }
    if (m_Frame != nullptr)
        m_Frame->UpdatePosition(text, false, true);
}

void CDomeView::OnAccount2EditChange()
{
    if (m_AccountCombo.GetSafeHwnd() != nullptr) {
        // The old selection must go before ApplyAccount, or GetAccountText would return that entry
        // and not the typed text. It also has to come before SetWindowText, because SetCurSel(-1)
        // clears the edit part.
        m_AccountCombo.SetCurSel(-1);
        m_AccountCombo.SetWindowText(WindowTextOf(m_AccountCombo2));
    }
    ApplyAccount();
}

void CDomeView::OnDestSelChange()
{
    // SetCurSel sends no selection notice, so the two handlers can update each other's box without
    // calling each other in a loop.
    SelectText(m_DestCombo2, ComboText(m_DestCombo));
    OnDestChanged();
}

void CDomeView::OnDest2SelChange()
{
    // Has to come before OnDestChanged, which looks up the currency by the first chooser only.
    SelectText(m_DestCombo, ComboText(m_DestCombo2));
    OnDestChanged();
}

void CDomeView::OnDestChanged()
{
    if (m_CurrencyCombo.GetSafeHwnd() == nullptr)
        return;
    // The former currency is dropped first, so it cannot stay beside a new destination when the
    // global object is missing or gives no currency for it.
    m_CurrencyCombo.SetCurSel(-1);
    if (const CGlobal* global = Global())
        SelectText(m_CurrencyCombo, global->GetRecordCurrency(ComboText(m_DestCombo), _T('F'), nullptr));
}

// Cuts the text to its first 80 characters; a text of exactly 80 passes whole.
CString CDomeView::BarToolTipText(const CString& text)
{
    return text.GetLength() > ToolTipChars ? text.Left(ToolTipChars) : text;
}

// -------------------------------------------------------------- enabling

CString CDomeView::PriceText() const
{
    return m_PriceSpinCombo.GetSafeHwnd() != nullptr ? WindowTextOf(m_PriceSpinCombo.m_combo) : CString();
}

// Derives the enabling from the present price text and type, so it can be called at any time and
// repeated without effect. With "4512.25" the type box is enabled; with "MKT" it is disabled and
// its selection cleared, which in turn disables the stop-limit field and sets it to "0".
void CDomeView::UpdateBarState()
{
    if (m_PriceTypeCombo.GetSafeHwnd() == nullptr)
        return;
    const bool typed = HasDigit(PriceText());
    m_PriceTypeCombo.EnableWindow(typed);
    if (!typed && m_PriceTypeCombo.GetCurSel() >= 0)
        m_PriceTypeCombo.SetCurSel(-1);
    // Read only after the clearing above, so that a type belonging to an earlier price does not
    // count.
    const CString type = ComboText(m_PriceTypeCombo);
    const bool stopLimit = typed && (type == LoadResString(2712) || type == LoadResString(2713));
    for (UINT id : {IDC_DOME_STOP_LIMIT, IDC_DOME_STOP_LIMIT_PAD})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(stopLimit);
    // The field is written only when it differs from "0". The update handlers call this method
    // again and again, and rewriting the same text each time would cause needless repaints and
    // change notices.
    if (!stopLimit && m_StopLimitEdit.GetSafeHwnd() != nullptr && WindowTextOf(m_StopLimitEdit) != _T("0"))
        m_StopLimitEdit.SetWindowText(_T("0"));
}

void CDomeView::OnPriceTypeSelChange()
{
    UpdateBarState();
}

void CDomeView::OnPriceTextChange()
{
    UpdateBarState();
}

void CDomeView::OnUpdatePriceType(CCmdUI* pCmdUI)
{
    UpdateBarState();
    pCmdUI->Enable(HasDigit(PriceText()));
}

void CDomeView::OnUpdateStopLimit(CCmdUI* pCmdUI)
{
    UpdateBarState();
    const CString type = ComboText(m_PriceTypeCombo);
    // The type alone is enough to test here, because the call above has already cleared it when
    // the price holds no digit.
    pCmdUI->Enable(type == LoadResString(2712) || type == LoadResString(2713));
}

// ------------------------------------------------------ keypads and labels

void CDomeView::Keypad(CWnd& field, BOOL decimal)
{
    if (field.GetSafeHwnd() == nullptr)
        return;
    // Screen coordinates, handed to the pad as its anchor. DoModal blocks until the pad is closed,
    // and any result but IDOK leaves the field as it was.
    CRect anchor;
    field.GetWindowRect(&anchor);
    CNumpadDlg pad(anchor, decimal, this);
    if (pad.DoModal() == IDOK)
        field.SetWindowText(pad.m_strText);
}

void CDomeView::OnQtyKeypad()
{
    Keypad(m_QtyEdit, FALSE);
}

void CDomeView::OnPriceKeypad()
{
    Keypad(m_PriceSpinCombo.m_combo, TRUE);
}

void CDomeView::OnStopLimitKeypad()
{
    Keypad(m_StopLimitEdit, TRUE);
}

// Without a quote the text in the box stays as it is, but the box still gets the focus. The zero
// the label handlers pass in that case is therefore never written.
void CDomeView::TakeLabelPrice(double price)
{
    if (m_PriceSpinCombo.GetSafeHwnd() == nullptr)
        return;
    if (m_Quote != nullptr)
        if (const CGlobal* global = Global()) {
            // Drops a selected word such as "MKT" first; since this also empties the edit part,
            // the price has to be written afterwards.
            m_PriceSpinCombo.m_combo.SetCurSel(-1);
            m_PriceSpinCombo.m_combo.SetWindowText(global->FormatPriceEx(price, m_PriceDecimals));
        }
    m_PriceSpinCombo.m_combo.SetFocus();
    // A price written from code has to enable the price type here, as if it had been typed.
    UpdateBarState();
}

void CDomeView::OnBidLabel()
{
    TakeLabelPrice(m_Quote != nullptr ? m_Quote->BidPrice : 0);
}

void CDomeView::OnAskLabel()
{
    TakeLabelPrice(m_Quote != nullptr ? m_Quote->AskPrice : 0);
}

void CDomeView::OnLastLabel()
{
    TakeLabelPrice(m_Quote != nullptr ? m_Quote->LastPrice : 0);
}

void CDomeView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CFormView::OnLButtonDown(nFlags, point);
    OnViewLButtonDown(point);
}

void CDomeView::OnViewLButtonDown(CPoint point)
{
    if (GetSafeHwnd() == nullptr || m_Frame == nullptr)
        return;
    // Brings the member fields in line with what the controls show before the click is acted on.
    ReadBarControls();
    const auto inside = [&](UINT id) {
        CWnd* control = GetDlgItem(static_cast<int>(id));
        if (control == nullptr)
            return false;
        CRect rect;
        control->GetWindowRect(&rect);
        // The control's rectangle arrives in screen coordinates, while the point is in the view's
        // client coordinates.
        ScreenToClient(&rect);
        return rect.PtInRect(point) != FALSE;
    };
    // At most one branch runs. With no symbol there is nothing to drag, so a click on the symbol
    // falls through to the label tests.
    if (!m_Frame->m_Symbol.IsEmpty() && inside(IDC_DOME_SYMBOL)) {
        CDragAndDropInfo info;
        info.m_SymList.AddTail(m_Frame->m_Symbol);
        DragUnicodeText(info.IncodeFixString());
    } else if (inside(IDC_DOME_BID_LABEL)) {
        OnBidLabel();
    } else if (inside(IDC_DOME_ASK_LABEL)) {
        OnAskLabel();
    } else if (inside(IDC_DOME_LAST_LABEL)) {
        OnLastLabel();
    }
}

// ------------------------------------------------------------ position bar

void CDomeView::ShowPosition(const CPositionItemEx* position)
{
    const auto show = [this](UINT id, const CString& text) {
        if (CWnd* edit = GetDlgItem(id)) {
            edit->SetWindowText(text);
            edit->Invalidate();
        }
    };
    if (position == nullptr) {
        // No position in this account: the bar shows a flat one.
        m_PosTextColour = m_PnlTextColour = FlatColour;
        // The colours are set before this call and the two fields repainted after it, because
        // OnCtlColor reads the colour members only when a field is painted.
        ResetPositionBar();
        for (UINT id : {IDC_DOME_POS, IDC_DOME_POS_PNL})
            if (CWnd* edit = GetDlgItem(id))
                edit->Invalidate();
        return;
    }
    if (m_Frame == nullptr || qel::AnsiToWide(position->Sym) != m_Frame->m_Symbol
        || qel::AnsiToWide(position->Acct) != GetAccountText())
        return;
    const CGlobal* global = Global();
    CString text;
    // The sign is shown by form and colour: 3 gives "3" in the positive colour, -3 gives "(3)" in
    // the negative one, and 0 gives "0" in the flat one.
    if (position->Position > 0) {
        text.Format(_T("%d"), position->Position);
        m_PosTextColour = PositiveColour;
    } else if (position->Position < 0) {
        text.Format(_T("(%d)"), std::abs(position->Position));
        m_PosTextColour = NegativeColour;
    } else {
        text = _T("0");
        m_PosTextColour = FlatColour;
    }
    show(IDC_DOME_POS, text);
    const bool cents = global != nullptr ? global->Settings.Decimals : true;
    // Chosen before the field is written, as its repaint asks OnCtlColor for this member. A gain
    // has its own colour, while a loss shares the one of a negative position.
    m_PnlTextColour = position->TotalPl > 0 ? GainColour : position->TotalPl < 0 ? NegativeColour : FlatColour;
    show(IDC_DOME_POS_PNL, FormatCurrency(position->TotalPl, false, cents));
    text.Format(_T("%d"), position->SharesBot);
    show(IDC_DOME_POS_BOT, text);
    text.Format(_T("%d"), position->SharesSld);
    show(IDC_DOME_POS_SLD, text);
    const int precision = global != nullptr ? global->Settings.AvgPricePrec : 4;
    // The averages need the global object's formatter; without it these two fields keep their old
    // text.
    if (global != nullptr) {
        show(IDC_DOME_POS_BOT_AVG, global->FormatFixed(position->AvgPriceBot, precision));
        show(IDC_DOME_POS_SLD_AVG, global->FormatFixed(position->AvgPriceSld, precision));
    }
}

HBRUSH CDomeView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd == nullptr)
        return brush;
    const int id = pWnd->GetDlgCtrlID();
    // The symbol box and its edit part show whether another symbol is typed.
    const HWND box = m_SymbolCombo.GetSafeHwnd();
    if (box != nullptr && m_BackBrush.GetSafeHandle() != nullptr
        && (pWnd->GetSafeHwnd() == box || ::GetParent(pWnd->GetSafeHwnd()) == box)) {
        pDC->SetBkColor(m_BackColour);
        pDC->SetTextColor(m_TextColour);
        return reinterpret_cast<HBRUSH>(m_BackBrush.GetSafeHandle());
    }
    // The position bar: bought in the buy colour, sold in the sell colour,
    // the position and P/L in the colours ShowPosition chose.
    COLORREF barText = 0;
    switch (id) {
    case IDC_DOME_POS_BOT:
    case IDC_DOME_POS_BOT_AVG: barText = 0xFEB858; break;
    case IDC_DOME_POS_SLD:
    case IDC_DOME_POS_SLD_AVG: barText = 0x4848FF; break;
    case IDC_DOME_POS: barText = m_PosTextColour; break;
    case IDC_DOME_POS_PNL: barText = m_PnlTextColour; break;
    default: return brush;
    }
    // Made on first use and kept as a member, because the system goes on using the returned brush
    // after this method ends and does not delete it. A local brush would be destroyed too early.
    if (m_BarBrush.GetSafeHandle() == nullptr)
        m_BarBrush.CreateSolidBrush(PosBarBack);
    pDC->SetBkColor(PosBarBack);
    pDC->SetTextColor(barText);
    return reinterpret_cast<HBRUSH>(m_BarBrush.GetSafeHandle());
    return brush;
}

// ------------------------------------------------------------ sending

void CDomeView::WriteBarControls()
{
    for (CComboBox* combo : std::initializer_list<CComboBox*>{&m_DestCombo, &m_DestCombo2})
        SelectText(*combo, m_DestText);
    for (CComboBox* combo : std::initializer_list<CComboBox*>{&m_AccountCombo, &m_AccountCombo2})
        RestoreText(*combo, m_AccountText);
    SelectText(m_TifCombo, m_TifText);
    SelectText(m_CurrencyCombo, m_CurrencyText);
    if (m_QtyEdit.GetSafeHwnd() != nullptr) {
        CString qty;
        qty.Format(_T("%d"), m_Qty);
        m_QtyEdit.SetWindowText(qty);
    }
    if (m_StopLimitEdit.GetSafeHwnd() != nullptr) {
        CString price;
        // Up to 15 significant digits without trailing zeros: 4512.25 gives "4512.25" and 0 gives
        // "0", the same text UpdateBarState treats as an empty stop-limit field.
        price.Format(_T("%.15g"), m_StopLimitPrice);
        m_StopLimitEdit.SetWindowText(price);
    }
}

// Copies the bar into the member fields that the checks and the order are built from. Account and
// destination come from the first choosers only, so these must already match the second ones. The
// price is not copied; PriceText reads it from its box when needed.
bool CDomeView::ReadBarControls()
{
    if (m_QtyEdit.GetSafeHwnd() == nullptr)
        return false;
    m_Qty = m_QtyEdit.QtyToNum(WindowTextOf(m_QtyEdit));
    m_AccountText = Trimmed(GetAccountText());
    m_DestText = Trimmed(ComboText(m_DestCombo));
    m_TifText = Trimmed(ComboText(m_TifCombo));
    m_CurrencyText = Trimmed(ComboText(m_CurrencyCombo));
    // A disabled type box counts as no type, whatever it shows. "None" is turned into an empty
    // text too, so later code has just one form of "no type" to deal with.
    m_PriceTypeText = m_PriceTypeCombo.IsWindowEnabled() ? Trimmed(ComboText(m_PriceTypeCombo)) : CString();
    if (m_PriceTypeText == _T("None"))
        m_PriceTypeText.Empty();
    const CString stopLimit = Trimmed(WindowTextOf(m_StopLimitEdit));
    // wcstod reads as far as the text is a number: "12.5x" gives 12.5 and "abc" gives 0. Zero is
    // also the value for an empty field.
    m_StopLimitPrice = stopLimit.IsEmpty() ? 0 : std::wcstod(stopLimit.GetString(), nullptr);
    return true;
}

// In ladder mode the selected quantity button, 0 to 5, decides, with m_DefQty when none is
// selected. Otherwise m_DefQty is used if positive, else the size of the open position: with
// m_DefQty 0 and a position of -3 the result is 3. The result can be 0, which ValidateClickOrder
// refuses.
int CDomeView::DefaultQuantity() const
{
    if (m_PriceLadderMode) {
        const int sel = m_QtyButtons.Selected;
        return sel >= 0 && sel < 6 ? m_QtyButtons.Qty[sel] : m_DefQty;
    }
    if (m_DefQty > 0)
        return m_DefQty;
    return m_Frame != nullptr ? std::abs(m_Frame->m_PositionQty) : 0;
}

// Returns false every time, so a check can report the problem and fail in one return statement.
// The message box is modal, and the focus moves to the field once it is closed.
bool CDomeView::ShowOrderError(const CString& text, CWnd* control)
{
    ShowAppMessageBox(this, text, LoadResString(2862), MB_OK | MB_ICONWARNING);
    if (control != nullptr && control->GetSafeHwnd() != nullptr)
        control->SetFocus();
    return false;
}

bool CDomeView::ValidateClickPrice(const CString& price)
{
    CWnd* box = m_PriceSpinCombo.GetSafeHwnd() != nullptr ? &m_PriceSpinCombo.m_combo : nullptr;
    bool valid = false;
    // A price passed in, from a click on the ladder, is judged by itself; an empty one means that
    // the price box of the bar supplies it.
    if (!price.IsEmpty()) {
        valid = IsValidPrice(price, false);
    } else {
        const CString text = Trimmed(PriceText());
        valid = IsValidPrice(text, false) || (m_StopLimitPrice != 0 && IsValidPrice(text, true));
    }
    return valid || ShowOrderError(LoadResString(2903), box);
}

// Stops at the first failing check, so the user sees one message at a time. It needs the order's
// price type and limit price, so it has to run after SetOrderPriceFromText.
bool CDomeView::ValidateClickOrder(const COrderMsg& order)
{
    CGlobal* global = Global();
    // With the order entry bar hidden, the focus after an error goes to the second pair of
    // choosers.
    CWnd* account = m_ShowOeBar ? static_cast<CWnd*>(&m_AccountCombo) : &m_AccountCombo2;
    CWnd* dest = m_ShowOeBar ? static_cast<CWnd*>(&m_DestCombo) : &m_DestCombo2;
    if (order.Qty < 1)
        return ShowOrderError(LoadResString(2893), &m_QtyEdit);
    if (CStringA(order.Sym).Trim().IsEmpty())
        return ShowOrderError(LoadResString(4667), &m_ContractTree);
    if (m_AccountText.IsEmpty())
        return ShowOrderError(LoadResString(2904), account);
    // The account must be known to the cache as well as free of characters that would break the
    // order's fields, so a mistyped account stops here.
    if (!IsSafeFieldText(m_AccountText) || global == nullptr || global->Cache.FindAccount(m_AccountText) == nullptr)
        return ShowOrderError(LoadResString(2895), account);
    if (m_DestText.IsEmpty() || !IsSafeFieldText(m_DestText))
        return ShowOrderError(LoadResString(2896), dest);
    if (order.Tif == 0 || order.Tif == '?')
        return ShowOrderError(LoadResString(2905), &m_TifCombo);
    if (order.PriceType == StopLimitType && order.LmtPrice <= 0)
        return ShowOrderError(LoadResString(3978), &m_StopLimitEdit);
    return true;
}

// An empty price takes price, type and stop-limit from the bar; a given price comes from a ladder
// click. Checks and confirmation come before the send, and each can end the routine with false.
// The result is true only when CheckOrderBeforeSend returned a text that is not empty.
bool CDomeView::SendClickOrder(const CString& side, const CString& price, bool stop)
{
    CGlobal* global = Global();
    // Must succeed before the order is built, because account, destination, quantity and TIF are
    // taken from the members it refreshes.
    if (global == nullptr || m_Frame == nullptr || !ReadBarControls())
        return false;
    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.Instrument = 'F';
    order.Side = static_cast<char>(QelGuiOrderSideStringToCode(side));
    order.Sym = qel::WideToAnsi(m_Frame->m_Symbol);
    // With the order entry bar hidden its quantity and TIF fields do not count: the quantity comes
    // from DefaultQuantity and the TIF is looked up by destination. The account and destination
    // come from the members in both cases.
    order.Qty = m_ShowOeBar ? m_Qty : DefaultQuantity();
    order.Dest = qel::WideToAnsi(m_DestText);
    order.Acct = qel::WideToAnsi(m_AccountText);
    const CString tif = m_ShowOeBar ? m_TifText : global->GetDestInfoField4(m_DestText, _T('F'));
    order.Tif = TifStringToCode(qel::WideToAnsi(tif).GetString());
    // The currency is optional: with the bar hidden, or with a text that fails the field check,
    // the order goes on without one and no message is shown.
    if (m_ShowOeBar && IsSafeFieldText(m_CurrencyText))
        order.Currency = qel::WideToAnsi(m_CurrencyText);
    order.ListingExch = m_Quote != nullptr ? m_Quote->ListingExch : 0;
    if (!ValidateClickPrice(price))
        return false;
    if (global->SetOrderPriceFromText) {
        if (!price.IsEmpty())
            global->SetOrderPriceFromText(order, price, stop ? LoadResString(2823) : CString(), 0, m_Quote);
        else
            global->SetOrderPriceFromText(order, Trimmed(PriceText()), m_PriceTypeText, m_StopLimitPrice, m_Quote);
    }
    if (!ValidateClickOrder(order))
        return false;
    if (m_ConfirmOrders && !ConfirmClickOrder(order))
        return false;
    order.Tracking = "FuturesOE";
    // The id is taken while the frame is known to exist. After the send the frame is looked up by
    // this id and not through m_Frame, since the window, and this view with it, may be gone by
    // then; on that path only local variables are touched.
    const int token = m_Frame->GetFrameId();
    const bool sent = !global->Services.CheckOrderBeforeSend(&order, m_Frame, m_Quote, true).IsEmpty();
    // The steps after a send run only for an order that went, and only
    // while the window is still there.
    if (!sent || global->FindFrameById(token) == nullptr)
        return sent;
    AfterOrderSent();
    return sent;
}

void CDomeView::AfterOrderSent()
{
    const CGlobal* global = Global();
    if (m_Frame == nullptr || global == nullptr)
        return;
    if (!m_Frame->m_OpenSide.IsEmpty()) {
        // A ladder opened for one order closes after it.
        m_Frame->PostMessage(WM_COMMAND, CloseWindowCommand);
        return;
    }
    // 3 resets the form to its defaults, 0 clears the symbol, 1 clears only quantity and price,
    // and any other value leaves the form ready for the same order again.
    switch (global->Settings.FoeAfterAction) {
    case 3: ResetOrderForm(true); break;
    case 0:
        if (m_SymbolCombo.GetSafeHwnd() != nullptr)
            m_SymbolCombo.SetWindowText(CString());
        m_Frame->ChangeSymbol(CString(), true, true);
        break;
    case 1:
        if (m_QtyEdit.GetSafeHwnd() != nullptr)
            m_QtyEdit.SetWindowText(CString());
        if (m_PriceSpinCombo.GetSafeHwnd() != nullptr) {
            m_PriceSpinCombo.m_combo.SetCurSel(-1);
            m_PriceSpinCombo.m_combo.SetWindowText(CString());
        }
        // The price was emptied from code, so the type and stop-limit fields have to be cleared
        // and disabled here.
        UpdateBarState();
        break;
    default: break;
    }
    // Applies after each of the actions above, including those that change nothing: 1 puts the
    // focus in the price box, any other value in the symbol box.
    if (global->Settings.FoeAfterFocus == 1) {
        if (m_PriceSpinCombo.GetSafeHwnd() != nullptr)
            m_PriceSpinCombo.m_combo.SetFocus();
    } else if (m_SymbolCombo.GetSafeHwnd() != nullptr) {
        m_SymbolCombo.SetFocus();
    }
}

// Gives the text of the chooser under the mouse, useful when the box is too narrow to show it all.
// Other controls get an empty text.
CString CDomeView::ToolTipFor(int controlId) const
{
    switch (controlId) {
    case IDC_DOME_ACCOUNT: return BarToolTipText(WindowTextOf(m_AccountCombo));
    case IDC_DOME_DEST: return BarToolTipText(WindowTextOf(m_DestCombo));
    case IDC_DOME_ACCOUNT2: return BarToolTipText(WindowTextOf(m_AccountCombo2));
    case IDC_DOME_DEST2: return BarToolTipText(WindowTextOf(m_DestCombo2));
    default: return CString();
    }
}

BOOL CDomeView::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    return FillControlToolTip(m_hWnd, pNMHDR, pResult, [this](int id) { return ToolTipFor(id); });
}

void CDomeView::OnBuy()
{
    // The empty price makes SendClickOrder use the bar's own price, type and stop-limit; the stop
    // flag has no effect in that case.
    SendClickOrder(LoadResString(2709), CString(), false);
}

// The button reports the second click of a double click as a double click
// of its own, not as a click: it sends the order again, so two quick
// clicks send two orders.
void CDomeView::OnBuyDblClk()
{
    OnBuy();
}

void CDomeView::OnSell()
{
    SendClickOrder(LoadResString(2710), CString(), false);
}

void CDomeView::OnSellDblClk()
{
    OnSell();
}

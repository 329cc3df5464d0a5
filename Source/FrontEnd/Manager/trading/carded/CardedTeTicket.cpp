// The carded trade ticket: the side buttons, the keypads and spins, the pick
// lists, the price from the symbol's quote, the checks and the send as a
// trade maintenance add, and the reset to the window's defaults.
#include "FrontEnd/Manager/trading/carded/CardedTeFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/carded/CardedTeIds.h"
#include "FrontEnd/Messages/QuoteItem.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinUser.h"

// The trade side word's code (framework/controls/GuiCodes.h, whose
// price-type word cannot be seen beside the protocol's).
TCHAR QelGuiTradeSideStringToCode(LPCTSTR text);

namespace {

constexpr UINT IdsTitle = 3038;         // "Carded Trade Entry"
constexpr UINT IdsBought = 3791;        // "BOT"
constexpr UINT IdsSold = 3792;          // "SLD"
constexpr UINT IdsListingExchange = 3233; // "AMEX"
constexpr UINT IdsNoSide = 4421, IdsNoSymbol = 4422, IdsNoQty = 4423, IdsNoPrice = 4425, IdsNoAccount = 4426;
constexpr UINT IdsConfirm = 4911;
constexpr UINT IdsNotSent = 4919;
constexpr UINT IdsBadContra = 4920, IdsBadAcronym = 4921;
constexpr int CardedFlags = 0x1800; // carded (0x800) and entered by hand (0x1000)
// A price at or below this counts as none: 0 and negative numbers are refused, 0.0001 passes.
constexpr double SmallestPrice = 1e-10;

// A text that would add fields to the contra's four parts or to the wire.
bool HoldsSeparator(const CString& text)
{
    return text.FindOneOf(_T(",~")) >= 0;
}

// One row for each keypad button. Where text is null, clear tells the two editing keys apart:
// false removes one character, true empties the box.
struct PadKey {
    int id;
    bool price;   // the price edit's key, else the quantity's
    LPCTSTR text; // the characters posted; null: back space or clear
    bool clear;
};
// The view's KeyIds holds the same ids to attach the buttons, so a key added here also needs its
// place there and in KeyCount.
constexpr PadKey PadKeys[] = {
    {IDC_CTE_QTY_1, false, _T("1"), false},   {IDC_CTE_QTY_2, false, _T("2"), false},
    {IDC_CTE_QTY_3, false, _T("3"), false},   {IDC_CTE_QTY_4, false, _T("4"), false},
    {IDC_CTE_QTY_5, false, _T("5"), false},   {IDC_CTE_QTY_6, false, _T("6"), false},
    {IDC_CTE_QTY_7, false, _T("7"), false},   {IDC_CTE_QTY_8, false, _T("8"), false},
    {IDC_CTE_QTY_9, false, _T("9"), false},   {IDC_CTE_QTY_0, false, _T("0"), false},
    {IDC_CTE_QTY_00, false, _T("00"), false}, {IDC_CTE_QTY_000, false, _T("000"), false},
    {IDC_CTE_QTY_BACK, false, nullptr, false}, {IDC_CTE_QTY_CLEAR, false, nullptr, true},
    {IDC_CTE_PRICE_1, true, _T("1"), false},  {IDC_CTE_PRICE_2, true, _T("2"), false},
    {IDC_CTE_PRICE_3, true, _T("3"), false},  {IDC_CTE_PRICE_4, true, _T("4"), false},
    {IDC_CTE_PRICE_5, true, _T("5"), false},  {IDC_CTE_PRICE_6, true, _T("6"), false},
    {IDC_CTE_PRICE_7, true, _T("7"), false},  {IDC_CTE_PRICE_8, true, _T("8"), false},
    {IDC_CTE_PRICE_9, true, _T("9"), false},  {IDC_CTE_PRICE_0, true, _T("0"), false},
    {IDC_CTE_PRICE_POINT, true, _T("."), false}, {IDC_CTE_PRICE_BACK, true, nullptr, false},
    {IDC_CTE_PRICE_CLEAR, true, nullptr, true},
};

// Null means that the id is no keypad button; OnCommand relies on this to send the other ids to
// its switch.
const PadKey* FindPadKey(int id)
{
    for (const PadKey& key : PadKeys)
        if (key.id == id)
            return &key;
    return nullptr;
}

// A control that has no window yet gives an empty text.
CString WindowText(const CWnd& control)
{
    CString text;
    if (control.GetSafeHwnd() != nullptr)
        control.GetWindowText(text);
    return text;
}

} // namespace

// Splits at the first slash and gives each half twice: "ABC/12" becomes "ABC,ABC,12,12", and
// "A/B/C" becomes "A,A,B/C,B/C". An empty half turns into one blank, so that "/12" gives " ,
// ,12,12" and still has four filled parts. A text without a slash is returned unchanged.
CString BuildCardedContraText(const CString& contra)
{
    const int slash = contra.Find(_T('/'));
    if (slash < 0)
        return contra;
    CString firm = contra.Left(slash);
    CString badge = contra.Mid(slash + 1);
    if (firm.IsEmpty())
        firm = _T(" ");
    if (badge.IsEmpty())
        badge = _T(" ");
    return firm + _T(",") + firm + _T(",") + badge + _T(",") + badge;
}

// ------------------------------------------------------------ the commands

BOOL CCardedTeView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    // Other notifications of the keypad buttons are consumed as well, but only a click presses the
    // key.
    if (FindPadKey(id) != nullptr) {
        if (code == BN_CLICKED)
            PressKey(id);
        return TRUE;
    }
    switch (id) {
    case IDC_CTE_BOT:
        if (code == BN_CLICKED)
            SetSide(IdsBought);
        return TRUE;
    case IDC_CTE_SLD:
        if (code == BN_CLICKED)
            SetSide(IdsSold);
        return TRUE;
    case IDC_CTE_CLEAR:
        if (code == BN_CLICKED)
            ResetTicket();
        return TRUE;
    case IDC_CTE_SEND:
        if (code == BN_CLICKED)
            SendTrade();
        return TRUE;
    case IDC_CTE_SYMBOL_LIST:
        if (code == LBN_SELCHANGE && m_SymbolList.GetCurSel() >= 0) {
            CString text;
            m_SymbolList.GetText(m_SymbolList.GetCurSel(), text);
            m_SymbolCombo.SetWindowText(text);
            // The focus enters the symbol box so that TakeSymbol's move to the price box makes it
            // leave again; the CBN_KILLFOCUS case below then asks the quote.
            m_SymbolCombo.SetFocus();
            TakeSymbol(text);
        }
        return TRUE;
    case IDC_CTE_CONTRA_LIST:
        if (code == LBN_SELCHANGE && m_ContraList.GetCurSel() >= 0) {
            CString text;
            m_ContraList.GetText(m_ContraList.GetCurSel(), text);
            // A contra has no quote, so its text is only put in the box and is read when the trade
            // is sent.
            m_ContraCombo.SetWindowText(text);
        }
        return TRUE;
    case IDC_CTE_SYMBOL:
        if (code == CBN_SELENDOK && m_SymbolCombo.GetCurSel() >= 0) {
            CString text;
            // At this notification the combo's edit box may still show the old text, so the chosen
            // entry is read from the list and set by hand before TakeSymbol compares it.
            m_SymbolCombo.GetLBText(m_SymbolCombo.GetCurSel(), text);
            m_SymbolCombo.SetWindowText(text);
            TakeSymbol(text);
        } else if (code == CBN_KILLFOCUS && !m_bFilling) {
            // Only a new symbol asks its quote: leaving the box unchanged
            // (to press Send) keeps the price typed.
            CString symbol = WindowText(m_SymbolCombo);
            symbol.Trim();
            if (symbol != m_Symbol)
                OnSymbolChanged();
        }
        return TRUE;
    default: break;
    }
    return CFormView::OnCommand(wParam, lParam);
}

BOOL CCardedTeView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == UDN_DELTAPOS) {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
        // Only the sign counts: a single click and a fast repeat with a larger delta both move by
        // one step.
        const int direction = SpinUpDelta(&change->hdr) > 0 ? 1 : -1;
        if (header->idFrom == IDC_CTE_QTY_SPIN) {
            m_QtyEdit.IncrementQty(direction, 100, 100);
            *pResult = 0;
            return TRUE;
        }
        if (header->idFrom == IDC_CTE_PRICE_SPIN) {
            // The plain (up and down) increment, PriceInc.
            m_PriceEdit.IncrementPrice(direction, true, false, true);
            *pResult = 0;
            return TRUE;
        }
    }
    return CFormView::OnNotify(wParam, lParam, pResult);
}

void CCardedTeView::TakeSymbol(const CString& symbol)
{
    // Leaving the symbol box asks the quote (CBN_KILLFOCUS); where the focus
    // did not move through it, the change is taken here, once.
    m_PriceEdit.SetFocus();
    CString trimmed = symbol;
    trimmed.Trim();
    // If the kill-focus handler has already run, m_Symbol equals the trimmed text and no second
    // request goes out.
    if (trimmed != m_Symbol)
        OnSymbolChanged();
}

// Acts on the box the key belongs to, wherever the focus is. Digits and the back space are posted
// as WM_CHAR, so the edit handles them like typed characters, at its caret and over its selection;
// clearing sets the text directly.
void CCardedTeView::PressKey(int id)
{
    const PadKey* key = FindPadKey(id);
    if (key == nullptr)
        return;
    CWnd& edit = key->price ? static_cast<CWnd&>(m_PriceEdit) : static_cast<CWnd&>(m_QtyEdit);
    if (edit.GetSafeHwnd() == nullptr)
        return;
    if (key->clear) {
        edit.SetWindowText(_T(""));
        return;
    }
    if (key->text == nullptr) {
        edit.PostMessage(WM_CHAR, 8, 0);
        return;
    }
    const CString text = WindowText(edit);
    // The key "00" turns "5" into "500" when the caret is at the end, but does nothing in an empty
    // box. The same holds for the price, so on the keypad 0.5 is entered as ".5".
    const CString chars = key->text;
    // Zeros never lead a number; one point at most.
    if (chars[0] == _T('0') && text.IsEmpty())
        return;
    if (chars == _T(".") && text.Find(_T('.')) >= 0)
        return;
    for (int i = 0; i < chars.GetLength(); ++i)
        edit.PostMessage(WM_CHAR, chars[i], 0);
}

// The member is set along with the box, because UpdateSideColours and the checks before a send go
// by m_SideText.
void CCardedTeView::SetSide(UINT textId)
{
    m_SideText = LoadResString(textId);
    if (m_SideEdit.GetSafeHwnd() != nullptr)
        m_SideEdit.SetWindowText(m_SideText);
    UpdateSideColours();
}

void CCardedTeView::UpdateSideColours()
{
    // The side is recognised by finding the bought or sold word in the text, with bought tested
    // first. A text with neither, such as the empty one after a reset, takes the neutral colours.
    m_SideTextColour = SideText;
    if (m_SideText.Find(LoadResString(IdsBought)) >= 0) {
        m_SideBackColour = BoughtBack;
    } else if (m_SideText.Find(LoadResString(IdsSold)) >= 0) {
        m_SideBackColour = SoldBack;
    } else {
        m_SideBackColour = NeutralBack;
        m_SideTextColour = NeutralText;
    }
    // The new brush is complete before it replaces the old one, which the unique_ptr then deletes.
    // OnCtlColor hands out the brush when the box is painted, so the box is invalidated to pick up
    // the new colour.
    auto brush = std::make_unique<CBrush>();
    brush->CreateSolidBrush(m_SideBackColour);
    m_SideBrush = std::move(brush);
    if (m_SideEdit.GetSafeHwnd() != nullptr)
        m_SideEdit.Invalidate();
}

// ------------------------------------------------------------- the quote

void CCardedTeView::OnSymbolChanged()
{
    CGlobal* global = Global();
    CString symbol = WindowText(m_SymbolCombo);
    symbol.Trim();
    // Set before the request goes out, since OnQuoteReply accepts only replies for m_Symbol; a
    // late reply for the previous symbol is dropped by that test.
    m_Symbol = symbol;
    // The price of the old symbol goes from both the box and the member, even when no request
    // follows because the symbol is empty.
    if (m_PriceEdit.GetSafeHwnd() != nullptr)
        m_PriceEdit.SetWindowText(_T(""));
    m_PriceText.Empty();
    if (symbol.IsEmpty() || global == nullptr || m_Frame == nullptr)
        return;
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = true;
    request.SnapQuote = true;
    request.FundamentalData = 1;
    request.AddSym(qel::WideToAnsi(symbol).GetString(), "*");
    request.SourceThreadId = m_Frame->GetFrameId();
    ++QuoteRequests;
    global->Services.RequestQuotes(&request, m_Frame, true);
}

// Offers the quote's price as the ticket's price. Any reply that fails a test here leaves the
// price box as it is.
void CCardedTeView::OnQuoteReply(const CQuoteRplyMsg* reply)
{
    CGlobal* global = Global();
    if (reply == nullptr || global == nullptr)
        return;
    // The requests of this window name one symbol each, so only the first item is looked at.
    const CQuoteItem* item = reply->GetFirstQuoteItem();
    if (item == nullptr || qel::AnsiToWide(item->Sym) != m_Symbol)
        return;
    bool first = false, second = false;
    // Only the first of the two flags decides whether the price may be filled in; the second is
    // not used.
    global->StationCfg.GetExchangeAccess(item->ExchangeId, first, second);
    if (!first)
        return;
    CString price;
    // The last price goes first and the close steps in when there is none: last 0 and close 12.5
    // fill in 12.5, and with both at 0 the box keeps its text.
    if (item->LastPrice > 0)
        price = global->FormatPrice(item->LastPrice);
    else if (item->ClosePrice > 0)
        price = global->FormatPrice(item->ClosePrice);
    if (price.IsEmpty() || m_PriceEdit.GetSafeHwnd() == nullptr)
        return;
    m_PriceEdit.SetWindowText(price);
    m_PriceText = price;
    // With the focus already in the price box the whole price is selected, so that typing replaces
    // it. The symbol box gives up its selection, which leaves only one field looking selected.
    if (::GetFocus() == m_PriceEdit.GetSafeHwnd()) {
        m_PriceEdit.SetSel(0, -1);
        if (CEdit* symbolEdit = &m_SymbolCombo.m_edit; symbolEdit->GetSafeHwnd() != nullptr)
            symbolEdit->SetSel(-1, 0);
    }
}

// ------------------------------------------------------------- the send

void CCardedTeView::Refuse(UINT textId, CWnd& field)
{
    // Recorded before the message box, which holds control until it is closed.
    LastSend = SendResult::Refused;
    ShowAppMessageBox(this, LoadResString(textId), LoadResString(IdsTitle), MB_OK | MB_ICONWARNING);
    if (field.GetSafeHwnd() != nullptr)
        field.SetFocus();
}

// Relies on SendTrade having read, trimmed and checked the members; nothing is checked here.
// SendTrade adds the source and origin host fields afterwards.
void CCardedTeView::BuildRequest(CTradeMaintRqstMsg& request) const
{
    CGlobal* global = Global();
    request.Action = 'A';
    request.Acct = qel::WideToAnsi(m_AccountText);
    request.Side = static_cast<char>(QelGuiTradeSideStringToCode(m_SideText));
    request.Qty = m_QtyEdit.QtyToNum(m_QtyText);
    request.Sym = qel::WideToAnsi(m_SymbolText);
    // One price serves as both execution and limit price: "12.5" puts 12.5 in each, with the price
    // type set to limit.
    const double price = StringToDouble(m_PriceText);
    request.ExecPrice = price;
    request.LmtPrice = price;
    request.PriceType = static_cast<int>(PriceTypes::Lmt);
    request.Tif = 'D';
    request.Contra = qel::WideToAnsi(BuildContraText());
    // Read once, so that order time and trade time are the same even if the clock moves on between
    // the two lines.
    const CStringA now = GetNowDateTime();
    request.OrderTime = now;
    request.TradeTime = now;
    request.Source = 'T';
    request.ClearFlag = true;
    request.Flags = CardedFlags;
    request.Acronym = qel::WideToAnsi(m_AcronymText);
    request.Liquidity = 0;
    if (global != nullptr) {
        // The instrument comes first because the lookup of the destination uses it. Without a
        // global object the instrument, destination and origin id keep the message's defaults.
        request.Instrument = static_cast<char>(
            global->DetectInstrumentType(m_SymbolText, static_cast<TCHAR>(request.Instrument)));
        request.Dest = qel::WideToAnsi(
            global->GetListingExchangeText(LoadResString(IdsListingExchange), static_cast<TCHAR>(request.Instrument)));
        request.OriginPid = qel::WideToAnsi(global->EffectiveTraderId());
    }
}

// Called by the Send button and by the frame's Enter keys. The checks stop at the first one that
// fails, and Refuse puts the focus in that field. LastSend tells how the attempt ended: Refused,
// Declined, NotSent or Sent; the early return without a window or global object leaves it
// unchanged.
void CCardedTeView::SendTrade()
{
    CGlobal* global = Global();
    if (global == nullptr || GetSafeHwnd() == nullptr)
        return;
    // Everything below works on the members, so what the clerk typed must be read into them first;
    // otherwise the checks would judge the values of an earlier exchange.
    UpdateData(TRUE);
    // Trimmed so that a field holding only blanks counts as empty in the checks.
    for (CString* text : {&m_SymbolText, &m_PriceText, &m_AccountText, &m_ContraText, &m_AcronymText})
        text->Trim();
    if (m_SideText.IsEmpty())
        return Refuse(IdsNoSide, m_SideEdit);
    if (m_QtyEdit.QtyToNum(m_QtyText) <= 0)
        return Refuse(IdsNoQty, m_QtyEdit);
    if (m_SymbolText.IsEmpty())
        return Refuse(IdsNoSymbol, m_SymbolCombo);
    if (m_PriceText.IsEmpty() || StringToDouble(m_PriceText) <= SmallestPrice)
        return Refuse(IdsNoPrice, m_PriceEdit);
    if (m_AccountText.IsEmpty())
        return Refuse(IdsNoAccount, m_AccountCombo);
    // The contra is tested as typed, before the commas between its four parts are added: "ABC/12"
    // passes, "ABC,12" is refused.
    if (HoldsSeparator(m_ContraText))
        return Refuse(IdsBadContra, m_ContraCombo);
    if (HoldsSeparator(m_AcronymText))
        return Refuse(IdsBadAcronym, m_AcronymCombo);
    // Asked after the checks, so only a ticket that passed them comes up for confirmation. Any
    // answer but Yes leaves it as typed.
    if (global->Settings.TradeMaintCfrm
        && ShowAppMessageBox(this, LoadResString(IdsConfirm), LoadResString(IdsTitle), MB_YESNO | MB_ICONQUESTION)
               != IDYES) {
        LastSend = SendResult::Declined;
        return;
    }
    CTradeMaintRqstMsg request;
    BuildRequest(request);
    request.SourceThreadId = m_Frame != nullptr ? m_Frame->GetFrameId() : 0;
    if (CDataSocket* socket = global->ServerSocket) {
        // The origin fields are copies of the source fields, so the copying has to follow this
        // call.
        socket->SetSourceInfo(&request);
        request.OriginHostName = request.SourceHostName;
        request.OriginIp = request.SourceIp;
    }
    // Only a request that went resets the ticket; otherwise the clerk is
    // told and keeps what was typed.
    if (!global->SendToServer(&request)) {
        LastSend = SendResult::NotSent;
        ShowAppMessageBox(this, LoadResString(IdsNotSent), LoadResString(IdsTitle), MB_OK | MB_ICONWARNING);
        return;
    }
    LastSend = SendResult::Sent;
    ShowSentPopup();
    // Must come before ResetTicket, which replaces m_AcronymText with the default. The changed
    // order of the combo is also what SaveAcronyms writes later.
    MoveTextToComboTop(m_AcronymCombo, m_AcronymText);
    ResetTicket();
}

void CCardedTeView::ShowSentPopup()
{
    if (m_SentPopup.GetSafeHwnd() == nullptr || m_SendButton.GetSafeHwnd() == nullptr)
        return;
    CRect send, popup;
    m_SendButton.GetWindowRect(&send);
    m_SentPopup.GetWindowRect(&popup);
    // The popup's right edge lies 4 pixels left of the button: a button at 300 and a popup 80 wide
    // give a left edge of 216. Placed anew on each send, it follows a window that was moved.
    m_SentPopup.SetWindowPos(nullptr, send.left - 4 - popup.Width(), send.top + 4, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_SentPopup.Show();
}

void CCardedTeView::ResetTicket()
{
    // Side and price have no defaults, so the side must be chosen again for each trade and the
    // price comes from the quote or the clerk.
    m_SideText.Empty();
    m_PriceText.Empty();
    m_QtyText = m_DefQty;
    m_SymbolText = m_DefSym;
    m_ContraText = m_DefContra;
    m_AcronymText = m_DefAck;
    m_AccountText = m_DefAcct;
    if (GetSafeHwnd() != nullptr) {
        // While the boxes are filled, OnCommand must not take a CBN_KILLFOCUS for a symbol entered
        // by the clerk.
        m_bFilling = true;
        UpdateData(FALSE);
        m_bFilling = false;
    }
    m_Symbol.Empty();
    // Reads the default symbol back from its box, so it has to follow UpdateData. It stores the
    // symbol in m_Symbol and asks for its quote, which brings the price of the new ticket.
    OnSymbolChanged();
    UpdateSideColours();
}

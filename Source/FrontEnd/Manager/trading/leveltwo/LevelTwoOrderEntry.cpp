// The Level 2 window's order entry bar as a window: its controls and their
// lists, the side buttons' places and highlights, the third row, the
// account, destination, time-in-force and station boxes, the quantity
// spin, the lock, and Enter on a side button. The open orders bar's list.
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/ArrowIcons.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <utility>

namespace {

// Each mask fits only the word named beside it. The same bit in another word has another meaning,
// so a test must pair the mask with its own field of StationCfg.
constexpr unsigned BuyToCoverRight = 0x80000; // Features
constexpr unsigned SwipeRight = 0x20000;      // Features
constexpr unsigned ServerStopRight = 0x100;   // Features
constexpr unsigned TrailingRight = 0x10000;   // Features
constexpr unsigned SwipeListRight = 0x1;      // Features2
constexpr unsigned CurrencyRight = 0x8000;    // Features2
constexpr unsigned MarketGrant = 0x8;         // RegionFlags
constexpr DWORD StationListWaitMs = 5000;      // the longest wait for the station list
constexpr UINT CancelIcon = 931, LockIcon = 932; // LevelTwoIcons.rc

bool Contains(const CStringList& list, LPCTSTR text)
{
    return list.Find(text) != nullptr;
}

// Keeps the order of first appearance, so an entry the settings already allow stays where it was
// when a grant would add it again.
void AddUnique(std::vector<CString>& entries, const CString& text)
{
    if (std::find(entries.begin(), entries.end(), text) == entries.end())
        entries.push_back(text);
}

// The text is measured in the box's own font, because a fresh DC starts with the system font; the
// old font goes back before the DC is released. widest can only grow: with 100 so far, a text of
// 120 pixels and a 17 pixel scroll bar make it 137.
void WidenFor(CComboBox& box, const CString& text, int& widest)
{
    CClientDC dc(&box);
    CFont* old = dc.SelectObject(box.GetFont());
    widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx) + ::GetSystemMetrics(SM_CXVSCROLL));
    dc.SelectObject(old);
}

// A control without a window yields an empty text, so callers can read a box before the bar is
// created.
CString WindowText(const CWnd& wnd)
{
    CString text;
    if (wnd.GetSafeHwnd() != nullptr)
        wnd.GetWindowText(text);
    return text;
}

} // namespace

// -------------------------------------------------------- free helpers

std::vector<CSideButtonPlace> SideButtonPlaces(bool exemptBtn, bool buyOnLeft, bool buyToCoverGranted)
{
    // Places are found by id in LayoutSideButtons, so their order here is free, but a button left
    // out of the result gets hidden. Both layouts end 171 pixels right of the anchor: 147 + 24
    // with the narrow buttons, 116 + 55 with the wide ones.
    std::vector<CSideButtonPlace> places;
    if (exemptBtn) {
        places.push_back({IDC_L2_SELL, 67, 39});
        if (buyOnLeft) {
            // Without the grant the cover button's place stays blank; the other buttons keep their
            // offsets.
            if (buyToCoverGranted)
                places.push_back({IDC_L2_COVER, 2, 24});
            places.push_back({IDC_L2_BUY, 27, 39});
            places.push_back({IDC_L2_SHORT, 107, 39});
            places.push_back({IDC_L2_EXEMPT, 147, 24});
        } else {
            places.push_back({IDC_L2_EXEMPT, 2, 24});
            places.push_back({IDC_L2_SHORT, 27, 39});
            places.push_back({IDC_L2_BUY, 107, 39});
            if (buyToCoverGranted)
                places.push_back({IDC_L2_COVER, 147, 24});
        }
        return places;
    }
    // SELL keeps the middle in this layout, and BUY and SHRT trade the outer places. Neither BC
    // nor EX is listed, so both are hidden.
    places.push_back({IDC_L2_SELL, 59, 55});
    places.push_back({buyOnLeft ? static_cast<unsigned>(IDC_L2_BUY) : static_cast<unsigned>(IDC_L2_SHORT), 2, 55});
    places.push_back({buyOnLeft ? static_cast<unsigned>(IDC_L2_SHORT) : static_cast<unsigned>(IDC_L2_BUY), 116, 55});
    return places;
}

std::vector<CString> TifEntries(const CTifChoices& c, const std::vector<CString>& allowed)
{
    std::vector<CString> entries;
    // A server stop needs both the station's right and the server's announcement; either one alone
    // offers nothing.
    const bool serverStops = c.ServerStopGranted && c.ServerStopAnnounced;
    // This case returns before allowed is read, so the settings cannot widen the choice for such a
    // station.
    if (c.RiskLevel == L'L') {
        entries.push_back(_T("DAY"));
        if (serverStops)
            entries.push_back(_T("S-STP"));
        return entries;
    }
    entries = allowed;
    // Compares whole words, so "S-STP" in the list does not count as "STP". Tokenize skips empty
    // items and sets start below zero only when nothing is left, which means the last item is
    // still compared. For "STP,CLO," it yields "STP", then "CLO", then stops; the trailing comma
    // does no harm.
    auto listed = [](const CString& list, LPCTSTR word) {
        int start = 0;
        for (;;) {
            CString item = list.Tokenize(_T(","), start);
            if (start < 0)
                return false;
            if (item.Trim() == word)
                return true;
        }
    };
    // GTD is checked against Tifs, while the order types below are checked against Types. Both
    // lists come from FillTifs.
    if (c.MarketGrant && listed(c.Tifs, _T("GTD")))
        AddUnique(entries, _T("GTD"));
    for (LPCTSTR type : {_T("STP"), _T("CLO")})
        if (listed(c.Types, type))
            AddUnique(entries, type);
    if (serverStops && listed(c.Types, _T("S-STP")))
        AddUnique(entries, _T("S-STP"));
    if (c.TrailingGranted && listed(c.Types, _T("T-STP")))
        AddUnique(entries, _T("T-STP"));
    return entries;
}

// ------------------------------------------------------ the order entry bar

BEGIN_MESSAGE_MAP(COrderEntryDlgBar, CL2DialogBar)
    ON_MESSAGE(WM_INITDIALOG, &COrderEntryDlgBar::OnInitDialog)
    ON_CONTROL(CBN_EDITCHANGE, IDC_L2_ACCOUNT, &COrderEntryDlgBar::OnEditChangeAccount)
    ON_CONTROL(CBN_SELCHANGE, IDC_L2_ACCOUNT, &COrderEntryDlgBar::OnSelChangeAccount)
    ON_CONTROL(CBN_SELCHANGE, IDC_L2_DEST, &COrderEntryDlgBar::OnSelChangeDestination)
    ON_CONTROL(CBN_SELCHANGE, IDC_L2_TIF, &COrderEntryDlgBar::OnSelChangeTif)
    ON_CONTROL(CBN_DROPDOWN, IDC_L2_STATION, &COrderEntryDlgBar::OnDropDownStation)
    ON_NOTIFY(UDN_DELTAPOS, IDC_L2_QTY_SPIN, &COrderEntryDlgBar::OnDeltaPosQtySpin)
    ON_CONTROL(BN_CLICKED, IDC_L2_LOCK, &COrderEntryDlgBar::OnLockClicked)
    ON_WM_CTLCOLOR()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &COrderEntryDlgBar::OnToolTipText)
    ON_WM_PAINT()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

COrderEntryDlgBar::COrderEntryDlgBar()
{
    // The date box starts from this moment, and OnSelChangeTif returns to it whenever the time in
    // force is not GTD.
    GtdDate = std::time(nullptr);
}

COrderEntryDlgBar::~COrderEntryDlgBar()
{
    // Both fonts are allocated in InitControls and stay null if it never ran or the bar had no
    // font; deleting null does nothing.
    delete NormalFont;
    delete HiliteFont;
}

CGlobal* COrderEntryDlgBar::Global() const
{
    return CGlobal::Instance();
}

void COrderEntryDlgBar::DoDataExchange(CDataExchange* pDX)
{
    // The DDX_Control lines attach the members to their windows on the first exchange. Until then
    // the members have no handle, and the fill methods that test for one return without doing
    // anything.
    CL2DialogBar::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_L2_COVER, CoverButton);
    DDX_Control(pDX, IDC_L2_EXEMPT, ExemptButton);
    DDX_Control(pDX, IDC_L2_SHORT, ShortButton);
    DDX_Control(pDX, IDC_L2_SELL, SellButton);
    DDX_Control(pDX, IDC_L2_BUY, BuyButton);
    DDX_Control(pDX, IDC_L2_CANCEL_LAST, CancelButton);
    DDX_Control(pDX, IDC_L2_DISPLAY_QTY, DisplayQtyBox);
    DDX_Control(pDX, IDC_L2_STATION, StationBox);
    DDX_Control(pDX, IDC_L2_COMMISSION, CommissionBox);
    DDX_Control(pDX, IDC_L2_CURRENCY, CurrencyBox);
    DDX_Control(pDX, IDC_L2_PRICE_PLACE, PricePlace);
    DDX_Control(pDX, IDC_L2_PREF, PrefBox);
    DDX_Control(pDX, IDC_L2_QTY, QtyBox);
    DDX_Control(pDX, IDC_L2_TIF, TifBox);
    DDX_Control(pDX, IDC_L2_DEST, DestBox);
    DDX_Control(pDX, IDC_L2_ACCOUNT, AccountBox);
    DDX_Control(pDX, IDC_L2_QTY_SPIN, QtySpin);
    DDX_Text(pDX, IDC_L2_QTY, QtyValue);
    DDX_CBString(pDX, IDC_L2_ACCOUNT, AcctText);
    DDX_CBString(pDX, IDC_L2_DEST, DestText);
    DDX_Text(pDX, IDC_L2_PREF, PrefText);
    DDX_CBString(pDX, IDC_L2_TIF, TifText);
    DDX_CBString(pDX, IDC_L2_COMMISSION, CommText);
    DDX_CBString(pDX, IDC_L2_CURRENCY, CurrencyText);
    DDX_CBString(pDX, IDC_L2_STATION, StationText);
    DDX_CBString(pDX, IDC_L2_DISPLAY_QTY, DisplayQtyText);
    DDX_Control(pDX, IDC_L2_GTD, DateBox);
}

LRESULT COrderEntryDlgBar::OnInitDialog(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // This first exchange attaches the controls, so it has to run before InitControls, which works
    // on the attached members.
    UpdateData(FALSE);
    InitControls();
    return result;
}

// Prepares the attached controls once per bar. The order matters: the price control must exist
// before FillPrices, since PriceBox returns null until then, and the two fonts must exist before
// LayoutSideButtons, which hands them to the buttons through SetSideColours.
void COrderEntryDlgBar::InitControls()
{
    CGlobal* global = Global();
    for (const auto& [id, icon] : {std::pair<int, UINT>{IDC_L2_CANCEL_LAST, CancelIcon}, {IDC_L2_LOCK, LockIcon}})
        if (auto* button = static_cast<CButton*>(GetDlgItem(id)))
            SetButtonIcon(*button, icon);
    FillTifs();
    PrefBox.m_bAllowDot = true;
    // The spin's position is no quantity. It starts at 16383 in a range up to 32767, so both
    // arrows have room to move, and OnDeltaPosQtySpin turns the steps into changes of the quantity
    // box.
    QtySpin.SetRange32(0, 0x7FFF);
    QtySpin.SetPos32(0x3FFF);
    if (DisplayQtyBox.GetSafeHwnd() != nullptr) {
        DisplayQtyBox.m_edit.SetIncAmt(0);
        DisplayQtyBox.m_edit.SetArrows(true);
        DisplayQtyBox.ResetContent();
        DisplayQtyBox.AddString(_T("Ordr qty"));
    }
    if (TifBox.GetSafeHwnd() != nullptr) {
        CRect rect;
        TifBox.GetWindowRect(&rect);
        ScreenToClient(&rect);
        TifBox.SetWindowPos(nullptr, 0, 0, rect.Width() + 1, rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
    // The template's placeholder gives the price control its place. Inflating by one pixel on each
    // side and adding one at the bottom turns a 40 by 20 place into 42 by 23. The handle test
    // keeps a second control from being created.
    if (PricePlace.GetSafeHwnd() != nullptr && PriceControl.GetSafeHwnd() == nullptr) {
        CRect place;
        PricePlace.GetWindowRect(&place);
        ScreenToClient(&place);
        place.InflateRect(1, 1);
        place.bottom += 1;
        PriceControl.CreateEx(0x10200, nullptr, nullptr, 0x50810000, place, this, 1278);
        // Placing the control right behind the placeholder in the z-order also gives it the
        // placeholder's turn in the tab order.
        PriceControl.SetWindowPos(&PricePlace, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (StationBox.GetSafeHwnd() != nullptr)
        StationBox.EnableWindow(global == nullptr || !global->EchoFlag);
    if (CurrencyBox.GetSafeHwnd() != nullptr) {
        CurrencyBox.Fill();
        CurrencyBox.EnableWindow(global != nullptr && (global->StationCfg.Features2 & CurrencyRight) != 0);
    }
    // Both fonts are made from the same face, so a highlighted button differs in colour but not in
    // lettering. They are separate objects owned by the bar; the buttons only borrow them.
    if (CFont* font = GetFont()) {
        LOGFONT face{};
        font->GetLogFont(&face);
        NormalFont = new CFont;
        NormalFont->CreateFontIndirect(&face);
        HiliteFont = new CFont;
        HiliteFont->CreateFontIndirect(&face);
    }
    if (DateBox.GetSafeHwnd() != nullptr) {
        DateBox.SetTime(CTime(GtdDate));
        DateBox.m_bDropDown = true;
    }
    FillAccounts();
    FillDestinations(CString());
    FillCommissions();
    FillPrices();
    LayoutSideButtons();
    m_initialised = true;
}

void COrderEntryDlgBar::FillAccounts()
{
    CGlobal* global = Global();
    if (global == nullptr || AccountBox.GetSafeHwnd() == nullptr)
        return;
    // ResetContent also wipes the edit field, so the typed account is saved here and written back
    // at the end, even if it is not among the names.
    const CString typed = WindowText(AccountBox);
    AccountBox.ResetContent();
    int widest = AccountBox.GetDroppedWidth();
    for (POSITION pos = global->Cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
        CString name;
        CAcctItem* record = nullptr;
        global->Cache.m_mapAccounts.GetNextAssoc(pos, name, record);
        if (name.IsEmpty())
            continue;
        AccountBox.AddString(name);
        WidenFor(AccountBox, name, widest);
    }
    AccountBox.SetDroppedWidth(widest);
    AccountBox.SetWindowText(typed);
}

void COrderEntryDlgBar::FillDestinations(const CString& symbolText)
{
    CGlobal* global = Global();
    if (global == nullptr || DestBox.GetSafeHwnd() == nullptr)
        return;
    // The choice is saved before the reset and looked up again by its exact name afterwards. A
    // destination the new symbol does not offer is not found, which gives -1 and leaves the box
    // without a selection.
    const CString kept = WindowText(DestBox);
    DestBox.ResetContent();
    const CString symbol = symbolText.IsEmpty() ? SymbolText() : symbolText;
    // A negative region switches the region test off, so destinations of every region pass it.
    const int region = global->GetSymbolRegion(symbol);
    int widest = DestBox.GetDroppedWidth();
    for (POSITION pos = global->Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* record = global->Cache.m_listPropDest.GetNext(pos);
        if (record == nullptr)
            continue;
        const CString name = qel::AnsiToWide(record->Dest);
        // The width is taken before the filter, so names that are not added for this symbol count
        // towards the drop-down width too.
        WidenFor(DestBox, name, widest);
        const TCHAR instrument = record->InstrumentType();
        if ((instrument == _T('E') || instrument == _T('X')) && name != _T("*") && record->Type != 'A'
            && (region < 0 || record->Region == region) && record->View)
            DestBox.AddString(name);
    }
    // The equity destination lists the bar's order fans out over.
    if ((global->StationCfg.Features2 & SwipeListRight) != 0)
        global->FillDestinationCombo(DestBox, _T('E'));
    if ((global->StationCfg.Features & SwipeRight) != 0)
        DestBox.AddString(_T("SWIPE"));
    DestBox.SetDroppedWidth(widest);
    const int at = DestBox.FindStringExact(-1, kept);
    DestBox.SetCurSel(kept.IsEmpty() ? -1 : at);
}

void COrderEntryDlgBar::UpdateOrderTypesForSymbol(const CString& symbol)
{
    CGlobal* global = Global();
    if (TifBox.GetSafeHwnd() == nullptr)
        return;
    // The present entry is looked up first, so repeated calls neither add FUNARI twice nor delete
    // a different line. Without the global object the symbol's ending decides, in any case:
    // "ABC.jp" counts as Japanese.
    const int at = TifBox.FindStringExact(-1, _T("FUNARI"));
    const bool japan = global != nullptr ? global->IsJapanSymbol(symbol) : symbol.Right(3).CompareNoCase(_T(".JP")) == 0;
    if (japan && at < 0)
        TifBox.AddString(_T("FUNARI"));
    else if (!japan && at >= 0)
        TifBox.DeleteString(at);
}

void COrderEntryDlgBar::FillCommissions()
{
    CGlobal* global = Global();
    if (global == nullptr || CommissionBox.GetSafeHwnd() == nullptr)
        return;
    CommissionBox.ResetContent();
    // The default entry is always present and selected first; SelectCommissionForAccount then runs
    // with an empty account.
    CommissionBox.AddString(_T("(Default)"));
    for (POSITION pos = global->Cache.m_mapCommItems.GetStartPosition(); pos != nullptr;) {
        CString name;
        CCommItem* record = nullptr;
        global->Cache.m_mapCommItems.GetNextAssoc(pos, name, record);
        if (!name.IsEmpty())
            CommissionBox.AddString(name);
    }
    CommissionBox.SelectString(-1, _T("(Default)"));
    SelectCommissionForAccount(CString());
}

// Offers the price words in the fixed order written here; the settings' list only decides which of
// them appear. "No Delta" depends on the right alone. The text in the edit field survives the
// refill whether or not the new list has it.
void COrderEntryDlgBar::FillPrices()
{
    CGlobal* global = Global();
    CComboBox* box = PriceBox();
    if (global == nullptr || box == nullptr)
        return;
    const CString kept = WindowText(*box);
    box->ResetContent();
    const CStringList& prices = global->Settings.PriceList;
    for (LPCTSTR word : {_T("(Last)"), _T("(Bid)"), _T("(Ask)"), _T("MKT"), _T("MKT CLO"), _T("PEG"), _T("(YClo)"),
                         _T("(OpB)"), _T("(OpA)")})
        if (Contains(prices, word))
            box->AddString(word);
    if ((global->StationCfg.RegionFlags & MarketGrant) != 0)
        for (LPCTSTR word : {_T("MTL"), _T("CLO")})
            if (Contains(prices, word))
                box->AddString(word);
    if ((global->StationCfg.Features & SwipeRight) != 0)
        box->AddString(_T("No Delta"));
    box->SetWindowText(kept);
}

// Rebuilds the list in two passes. The box first serves as a scratch pad: the global object fills
// it, the entries are read back into allowed, and the box is emptied again. TifEntries then merges
// those entries with the grants, and its result is what the trader sees.
void COrderEntryDlgBar::FillTifs()
{
    CGlobal* global = Global();
    if (global == nullptr || TifBox.GetSafeHwnd() == nullptr)
        return;
    const CString kept = WindowText(TifBox);
    TifBox.ResetContent();
    global->FillTifCombo(TifBox);
    std::vector<CString> allowed;
    for (int i = 0; i < TifBox.GetCount(); ++i) {
        CString text;
        TifBox.GetLBText(i, text);
        allowed.push_back(text);
    }
    CTifChoices choices;
    choices.RiskLevel = global->GetStationRiskLevel();
    choices.MarketGrant = (global->StationCfg.RegionFlags & MarketGrant) != 0;
    choices.ServerStopGranted = (global->StationCfg.Features & ServerStopRight) != 0;
    choices.ServerStopAnnounced = global->ServerStop;
    choices.TrailingGranted = (global->StationCfg.Features & TrailingRight) != 0;
    // Tifs carries no word but GTD, as that is the one word TifEntries looks for in it.
    if (Contains(global->Settings.TifList, _T("GTD")))
        choices.Tifs = _T("GTD");
    // Every type gets a comma after it, so STP and CLO become "STP,CLO,", the form that TifEntries
    // splits.
    for (POSITION pos = global->Settings.TypeList.GetHeadPosition(); pos != nullptr;)
        choices.Types += global->Settings.TypeList.GetNext(pos) + _T(",");
    TifBox.ResetContent();
    for (const CString& entry : TifEntries(choices, allowed))
        TifBox.AddString(entry);
    // The reset also dropped FUNARI, which depends on the symbol and not on the grants, so it is
    // put back here once a quote row gives the symbol.
    if (Frame != nullptr && Frame->View != nullptr && Frame->View->QuoteRow != nullptr)
        UpdateOrderTypesForSymbol(Frame->View->QuoteRow->Symbol);
    SelectPrefix(TifBox, kept);
}

// Empties the bar for a new order. Selecting by code sends no CBN_SELCHANGE, so the bar's
// selection handlers do not run during the clearing.
void COrderEntryDlgBar::ClearFields(bool force)
{
    for (CComboBox* box : std::initializer_list<CComboBox*>{&AccountBox, &DestBox, &TifBox, &StationBox, &CurrencyBox})
        if (box->GetSafeHwnd() != nullptr) {
            box->SetCurSel(-1);
            // The low two style bits tell the kind of combo box. Only CBS_DROPDOWN may hold typed
            // text that matches no entry, so its edit field is emptied separately.
            if ((box->GetStyle() & 0x3) == CBS_DROPDOWN)
                box->SetWindowText(CString());
        }
    if (QtyBox.GetSafeHwnd() != nullptr)
        QtyBox.SetWindowText(_T("0"));
    if (PrefBox.GetSafeHwnd() != nullptr)
        PrefBox.SetWindowText(CString());
    if (CommissionBox.GetSafeHwnd() != nullptr)
        CommissionBox.SelectString(-1, _T("(Default)"));
    if (DisplayQtyBox.GetSafeHwnd() != nullptr)
        DisplayQtyBox.SetWindowText(_T("Ordr qty"));
    // The price is kept unless the caller forces the clearing or the view's PriceDef is set.
    const bool priceDef = Frame != nullptr && Frame->View != nullptr && Frame->View->PriceDef;
    if (force || priceDef)
        SetPriceText(CString());
    HighlightSide(-1);
}

// ------------------------------------------------------------ side buttons

CString COrderEntryDlgBar::SideTextOfButton(int id)
{
    // The empty text for other ids is also a test: PreTranslateMessage uses it to tell whether the
    // focus is on a side button, and passes any other text to the view as the side of the order.
    switch (id) {
    case IDC_L2_BUY: return LoadResString(2709);
    case IDC_L2_SELL: return LoadResString(2710);
    case IDC_L2_SHORT: return LoadResString(2711);
    case IDC_L2_COVER: return LoadResString(3232);
    case IDC_L2_EXEMPT: return LoadResString(2908);
    default: return CString();
    }
}

// The colours are stored before the handle test, so a button without a window still has the right
// ones later. SetFont is told not to redraw, which leaves a single repaint to Invalidate.
void COrderEntryDlgBar::SetSideColours(CQelButton& button, bool on, COLORREF fill)
{
    button.m_crBkgrnd = on ? fill : 0x2D2D2D;
    button.m_crText = on ? 0xFFFFFF : 0xE6E6E6;
    if (button.GetSafeHwnd() == nullptr)
        return;
    if (CFont* font = on ? HiliteFont : NormalFont)
        button.SetFont(font, FALSE);
    button.Invalidate(FALSE);
}

void COrderEntryDlgBar::SetBuyHighlight(bool on)
{
    BuyHilite = on;
    // A COLORREF keeps blue in its high byte: 0xFF0000 is blue here, and 0x0000FF for the sell
    // button is red.
    SetSideColours(BuyButton, on, 0xFF0000);
}

void COrderEntryDlgBar::SetSellHighlight(bool on)
{
    SellHilite = on;
    SetSideColours(SellButton, on, 0x0000FF);
}

void COrderEntryDlgBar::SetShortHighlight(bool on)
{
    ShortHilite = on;
    SetSideColours(ShortButton, on, 0x800080);
}

// With the exempt setting off, both the flag and the colours are left alone, for switching on as
// well as off; LayoutSideButtons does not show this button then. SetExemptHighlight follows the
// same rule.
void COrderEntryDlgBar::SetBuyToCoverHighlight(bool on)
{
    CGlobal* global = Global();
    if (global == nullptr || !global->Settings.LevelTwoExemptBtn)
        return;
    BcHilite = on;
    SetSideColours(CoverButton, on, 0xFF0000);
}

void COrderEntryDlgBar::SetExemptHighlight(bool on)
{
    CGlobal* global = Global();
    if (global == nullptr || !global->Settings.LevelTwoExemptBtn)
        return;
    ExHilite = on;
    SetSideColours(ExemptButton, on, 0x800080);
}

// Latches one side at most: all five highlights are switched off before one is switched on, and an
// unknown id such as -1 leaves them all off. In any ButtonHilite mode but 3 the call changes
// nothing.
void COrderEntryDlgBar::HighlightSide(int id)
{
    if (Frame == nullptr || Frame->View == nullptr || Frame->View->ButtonHilite != 3)
        return;
    SetBuyHighlight(false);
    SetSellHighlight(false);
    SetShortHighlight(false);
    SetBuyToCoverHighlight(false);
    SetExemptHighlight(false);
    // A position of 200 picks the sell button; 0 or -100 picks the short button.
    if (id == 1)
        id = Frame->OrderPosition > 0 ? IDC_L2_SELL : IDC_L2_SHORT;
    switch (id) {
    case IDC_L2_BUY: SetBuyHighlight(true); break;
    case IDC_L2_SELL: SetSellHighlight(true); break;
    case IDC_L2_SHORT: SetShortHighlight(true); break;
    case IDC_L2_COVER: SetBuyToCoverHighlight(true); break;
    case IDC_L2_EXEMPT: SetExemptHighlight(true); break;
    default: break;
    }
}

// Places the side buttons from the right edge of the position button and gives them its top and
// height. With that edge at 200, an offset of 67 puts the sell button at 267. A change of the
// exempt or buy-on-left setting, or of the cover right, takes effect when this runs again.
void COrderEntryDlgBar::LayoutSideButtons()
{
    CGlobal* global = Global();
    CWnd* position = GetDlgItem(IDC_L2_POSITION);
    if (global == nullptr || position == nullptr)
        return;
    CRect anchor;
    position->GetWindowRect(&anchor);
    ScreenToClient(&anchor);
    const bool exempt = global->Settings.LevelTwoExemptBtn;
    const bool cover = (global->StationCfg.Features & BuyToCoverRight) != 0;
    const std::vector<CSideButtonPlace> places = SideButtonPlaces(exempt, global->Settings.LevelTwoBuyOnLeft, cover);
    for (CQelButton* button : {&CoverButton, &ExemptButton, &ShortButton, &SellButton, &BuyButton}) {
        if (button->GetSafeHwnd() == nullptr)
            continue;
        const int id = button->GetDlgCtrlID();
        const auto place = std::find_if(places.begin(), places.end(),
                                        [id](const CSideButtonPlace& p) { return static_cast<int>(p.Id) == id; });
        if (place == places.end()) {
            button->ShowWindow(SW_HIDE);
            continue;
        }
        button->SetWindowPos(nullptr, anchor.right + place->Offset, anchor.top, place->Width, anchor.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
        button->ShowWindow(SW_SHOW);
    }
    const bool all = Frame != nullptr && Frame->View != nullptr && Frame->View->ButtonHilite == 1;
    // Any latched side is dropped here. The colours are set directly and not through the setters,
    // because in mode 1 all buttons are coloured while no side counts as chosen.
    BuyHilite = SellHilite = ShortHilite = BcHilite = ExHilite = false;
    SetSideColours(BuyButton, all, 0xFF0000);
    SetSideColours(SellButton, all, 0x0000FF);
    SetSideColours(ShortButton, all, 0x800080);
    SetSideColours(CoverButton, all, 0xFF0000);
    SetSideColours(ExemptButton, all, 0x800080);
}

void COrderEntryDlgBar::ShowThirdRow(bool on)
{
    // The bar ends below its last visible row: the station box stands for the third row, the
    // destination box for the bar without it.
    CWnd* bottom = GetDlgItem(on ? IDC_L2_STATION : IDC_L2_DEST);
    if (bottom != nullptr) {
        CRect rect;
        bottom->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // A combo box's rectangle is its dropped list; its edit is one line.
        const int height = (bottom->GetStyle() & 0x3) != 0 ? ::GetSystemMetrics(SM_CYMENU) + 2 : rect.Height();
        // The smaller height wins. With a top of 50, a menu height of 20 and a rectangle 24 high,
        // the bar becomes 50 + 22 + 2 = 74. This size must be set before RecalcLayout, which lays
        // the bar out by it.
        m_sizeDefault.cy = rect.top + std::min(height, static_cast<int>(rect.Height())) + 2;
    }
    if (Frame != nullptr) {
        Frame->ThirdRow = on;
        if (Frame->GetSafeHwnd() != nullptr)
            Frame->RecalcLayout();
    }
}

CString COrderEntryDlgBar::ToolTipFor(UINT id) const
{
    switch (id) {
    case IDC_L2_ACCOUNT: {
        // The tip shows the box's current text and falls back to the field's name when it is
        // empty, as the destination does below.
        const CString text = WindowText(AccountBox);
        return text.IsEmpty() ? CString(_T("Account")) : text;
    }
    case IDC_L2_DEST: {
        const CString text = WindowText(DestBox);
        return text.IsEmpty() ? CString(_T("Destination")) : text;
    }
    case IDC_L2_CLEAR: return _T("Clear");
    case IDC_L2_TIF: return _T("Time In Force");
    case IDC_L2_CANCEL_LAST: return _T("Cancel First/Last Order");
    case IDC_L2_PREF: return _T("Preference/Stop Limit Price");
    case IDC_L2_QTY: return _T("Quantity");
    case IDC_L2_POSITION: return _T("Fill Quantity With Position");
    case IDC_L2_EXEMPT: return _T("Short Exempt");
    case IDC_L2_SHORT: return _T("Short");
    case IDC_L2_SELL: return _T("Sell");
    case IDC_L2_BUY: return _T("Buy");
    case IDC_L2_COVER: return _T("Buy to Cover");
    case IDC_L2_LOCK: return _T("Lock");
    case IDC_L2_DISPLAY_QTY: return _T("Display Quantity");
    case IDC_L2_COMMISSION: return _T("Commission");
    case IDC_L2_STATION: return _T("Trader");
    case IDC_L2_CURRENCY: return _T("Currency");
    case IDC_L2_GTD: return _T("GTD");
    default: return CString();
    }
}

// ------------------------------------------------------------------ texts

CString COrderEntryDlgBar::SymbolText() const
{
    // The symbol box sits on the level one bar, so the text is empty until that bar has a window.
    if (Frame == nullptr || Frame->LevelOneBar.GetSafeHwnd() == nullptr)
        return CString();
    CString text;
    Frame->LevelOneBar.GetDlgItemText(IDC_L2_SYMBOL, text);
    return text;
}

CString COrderEntryDlgBar::PriceText() const
{
    return PriceControl.GetSafeHwnd() != nullptr ? WindowText(PriceControl.m_combo) : CString();
}

void COrderEntryDlgBar::SetPriceText(const CString& text)
{
    if (CComboBox* box = PriceBox())
        box->SetWindowText(text);
}

void COrderEntryDlgBar::SelectPrefix(CComboBox& box, const CString& text)
{
    if (box.GetSafeHwnd() == nullptr)
        return;
    // FindString returns the first entry that begins with the text. With "DAY" and "GTD" listed,
    // "GTD" gives 1, while "STP" gives -1 and clears the box.
    const int at = box.FindString(-1, text);
    box.SetCurSel(at);
    if (at < 0 && (box.GetStyle() & 0x3) == CBS_DROPDOWN)
        box.SetWindowText(CString());
}

// ------------------------------------------------------------ handlers

BOOL COrderEntryDlgBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (IsCharTypedBy(wParam, lParam, AccountBox))
        AccountTyped();
    // The base call must stay: it dispatches the message map, which holds the account, destination
    // and lock handlers.
    return CL2DialogBar::OnCommand(wParam, lParam);
}

void COrderEntryDlgBar::OnEditChangeAccount()
{
    AccountTyped();
}

void COrderEntryDlgBar::AccountTyped()
{
    // Unfinished text is not treated as an account, so an empty one is passed; OnSelChangeAccount
    // passes the full name of the chosen entry.
    SelectCommissionForAccount(CString());
    if (Frame != nullptr && Frame->View != nullptr)
        Frame->View->ApplyOrderSymbolAccount(true);
}

void COrderEntryDlgBar::OnSelChangeAccount()
{
    if (Frame == nullptr || AccountBox.GetSafeHwnd() == nullptr)
        return;
    const int at = AccountBox.GetCurSel();
    if (at < 0)
        return;
    CString account;
    // The name is read from the list entry, because the edit field can still show the previous
    // text while CBN_SELCHANGE is handled.
    AccountBox.GetLBText(at, account);
    SelectCommissionForAccount(account);
    Frame->SetOrderSymbolAccount(SymbolText(), account, true);
}

void COrderEntryDlgBar::OnSelChangeDestination()
{
    SelectCurrencyForDestination(WindowText(DestBox));
}

void COrderEntryDlgBar::OnSelChangeTif()
{
    if (DateBox.GetSafeHwnd() == nullptr)
        return;
    if (WindowText(TifBox) == _T("GTD")) {
        DateBox.EnableWindow(TRUE);
        return;
    }
    // Leaving GTD puts the starting date back before the box is disabled, so an earlier pick does
    // not linger.
    DateBox.SetTime(CTime(GtdDate));
    DateBox.EnableWindow(FALSE);
}

// Fills the station list as it opens, from the cache when the account's list is there. Otherwise,
// for a known account, it asks the server and waits while messages keep running. The text in the
// box is saved first and restored at the end, also when the wait times out.
void COrderEntryDlgBar::OnDropDownStation()
{
    CGlobal* global = Global();
    if (global == nullptr || StationBox.GetSafeHwnd() == nullptr)
        return;
    const CString kept = WindowText(StationBox);
    StationBox.ResetContent();
    const CString account = WindowText(AccountBox);
    CStringList* traders = nullptr;
    if (!account.IsEmpty() && global->Cache.m_mapStationLists.Lookup(account, traders) && traders != nullptr) {
        // The blank first entry lets the trader go back to no station.
        StationBox.AddString(CString());
        for (POSITION pos = traders->GetHeadPosition(); pos != nullptr;) {
            const CString name = traders->GetNext(pos);
            if (!name.IsEmpty())
                StationBox.AddString(name);
        }
    } else if (!account.IsEmpty() && global->Cache.FindAccount(account) != nullptr && Frame != nullptr) {
        CStationListRqstMsg request;
        request.Acct = qel::WideToAnsi(account);
        request.FullRecord = false;
        request.Compressed = false;
        // Other station types keep the values the request was constructed with.
        switch (global->StationType) {
        case _T('M'): request.SuperManager = false; break;
        case _T('T'): request.Manager = request.SuperManager = false; break;
        default: break;
        }
        const int token = Frame->GetFrameId();
        if (global->ServerSocket != nullptr) {
            global->ServerSocket->SetSourceInfo(&request);
            // The frame's id marks the request and is set after SetSourceInfo, so it is the value
            // that goes out. The same id later tells whether the frame still exists.
            request.SourceThreadId = token;
            global->SendToServer(&request);
        }
        // The list opens on the reply's stations: the window's messages run
        // until the reply has filled the box, or for 5 seconds.
        Frame->StationListLoaded = false;
        // Captures copies and not the bar, since closing the window during the wait can destroy
        // the bar along with the frame.
        const auto gone = [global, token] { return global->FindFrameById(token) == nullptr; };
        // The frame is checked first on every turn; only when it still exists may
        // StationListLoaded be read through it. After the wait the same check comes before any
        // member is touched.
        qel::gui::PumpUntil([&] { return gone() || Frame->StationListLoaded; }, StationListWaitMs);
        if (gone())
            return; // the window closed meanwhile
        Frame->StationListLoaded = false;
    }
    StationBox.SetWindowText(kept);
}

void COrderEntryDlgBar::OnDeltaPosQtySpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* step = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    if (Frame != nullptr && Frame->View != nullptr && QtyBox.GetSafeHwnd() != nullptr)
        QtyBox.IncrementQty(SpinUpDelta(&step->hdr), Frame->OrderPosition, Frame->View->QtyToOpen);
    *pResult = 0;
}

void COrderEntryDlgBar::OnLockClicked()
{
    if (Frame == nullptr || Frame->View == nullptr)
        return;
    // The view's flag copies the button's state after the click, so the check mark and the lock
    // agree.
    if (auto* lock = static_cast<CButton*>(GetDlgItem(IDC_L2_LOCK)))
        Frame->View->PriceLock = lock->GetCheck() == BST_CHECKED;
}

HBRUSH COrderEntryDlgBar::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd != nullptr && pWnd->GetSafeHwnd() == DestBox.GetSafeHwnd()) {
        // The colour behind the letters and the brush for the rest of the box have to match, or
        // the text would stand on patches. DestBrush, when set, takes the place of the brush made
        // from DestBackColor.
        pDC->SetBkColor(DestBackColor);
        return DestBrush != nullptr ? DestBrush : l2bar::BrushOf(DestBackColor);
    }
    return CL2DialogBar::OnCtlColor(pDC, pWnd, nCtlColor);
}

// Handles Enter on a side button and Tab to the symbol box, and leaves other keys to the base
// class. TRUE means the key is used up.
BOOL COrderEntryDlgBar::PreTranslateMessage(MSG* pMsg)
{
    // The frame's keys (hot keys, window cycling, quick order entry, the
    // transmit keys, the keypad) come before the bar's own.
    if (Frame != nullptr && Frame->GetSafeHwnd() != nullptr && Frame->PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message != WM_KEYDOWN || Frame == nullptr || Frame->View == nullptr || Frame->View->QuickOeMode)
        return CL2DialogBar::PreTranslateMessage(pMsg);
    CLevelTwoView& view = *Frame->View;
    // Bit 30 of lParam is set when the key was already down, so holding Enter does not send an
    // order with each repeat.
    if (pMsg->wParam == VK_RETURN && (pMsg->lParam & 0x40000000) == 0) {
        CGlobal* global = Global();
        if (view.ButtonHilite == 3 && global != nullptr) {
            // Bit 24 marks an extended key, which for VK_RETURN is the Enter of the numeric
            // keypad.
            const bool keypadEnter = (pMsg->lParam & 0x01000000) != 0;
            const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
            // FALSE passes the key on undisturbed: neither the side button code below nor the base
            // class's dialog handling sees it.
            if ((global->Settings.TransmitKey && keypadEnter) || ctrl || global->Settings.EnterXmit)
                return FALSE;
        }
        const int id = ::GetDlgCtrlID(::GetFocus());
        // Control ids are unique only within one parent, so the focus must be a direct child of
        // this bar before its id may name a side.
        const CString side = ::GetParent(::GetFocus()) == m_hWnd ? SideTextOfButton(id) : CString();
        if (!side.IsEmpty()) {
            // The side is latched before the view enters the order, so the bar already shows it
            // when EnterOrder runs.
            HighlightSide(id);
            view.EnterOrder(side);
            return TRUE;
        }
    }
    if (pMsg->wParam == VK_TAB && (::GetKeyState(VK_CONTROL) & 0x8000) == 0 && TabToSymbolBox(view))
        return TRUE;
    return CL2DialogBar::PreTranslateMessage(pMsg);
}

bool COrderEntryDlgBar::TabToSymbolBox(CLevelTwoView& view)
{
    CLevelOneDlgBar& levelOne = Frame->LevelOneBar;
    CWnd* box = levelOne.GetSafeHwnd() != nullptr ? levelOne.GetDlgItem(IDC_L2_SYMBOL) : nullptr;
    if (box == nullptr || !levelOne.IsWindowVisible())
        return false;
    const bool back = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    // Going backwards the last tab stop leads to the symbol box, going forwards the first one
    // does.
    CWnd* anchor = back ? view.LastTabWnd : view.FirstTabWnd;
    // Without a usable tab stop to compare with, Tab goes straight to the symbol box, but only
    // when the view wraps its tab stops.
    if (anchor == nullptr || anchor->GetSafeHwnd() == nullptr) {
        if (!view.TabStopWrap)
            return false;
        box->SetFocus();
        return true;
    }
    // A disabled lock or currency box passes the anchor to its neighbour.
    if ((anchor->GetDlgCtrlID() == IDC_L2_LOCK || anchor == &CurrencyBox) && !anchor->IsWindowEnabled()
        && ::GetParent(anchor->GetSafeHwnd()) == m_hWnd)
        anchor = GetNextDlgTabItem(anchor, back ? FALSE : TRUE);
    // The focus may be in a window inside the anchor, such as a combo box's edit field, so
    // children count as the anchor too.
    const HWND focus = ::GetFocus();
    if (anchor == nullptr || focus == nullptr
        || (focus != anchor->GetSafeHwnd() && !::IsChild(anchor->GetSafeHwnd(), focus)))
        return false;
    box->SetFocus();
    return true;
}

// --------------------------------------------------------- open orders bar

BEGIN_MESSAGE_MAP(COpenOrdersBar, CL2DialogBar)
    ON_MESSAGE(WM_INITDIALOG, &COpenOrdersBar::OnInitDialog)
    ON_NOTIFY(NM_CLICK, IDC_L2_OPEN_ORDERS, &COpenOrdersBar::OnListClick)
    ON_NOTIFY(NM_DBLCLK, IDC_L2_OPEN_ORDERS, &COpenOrdersBar::OnListDoubleClick)
    ON_NOTIFY(NM_RCLICK, IDC_L2_OPEN_ORDERS, &COpenOrdersBar::OnListRightClick)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &COpenOrdersBar::OnToolTipText)
    ON_WM_SIZE()
END_MESSAGE_MAP()

LRESULT COpenOrdersBar::OnInitDialog(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    CLevelTwoFrame* frame = Frame;
    // The list keeps a copy of the frame pointer and asks it at each call, so the answer follows
    // the current mode. The frame has to outlive the list.
    List.QuickEntry = [frame] { return frame != nullptr && frame->View != nullptr && frame->View->QuickOeMode; };
    if (List.GetSafeHwnd() == nullptr)
        List.SubclassDlgItem(IDC_L2_OPEN_ORDERS, this);
    // Columns are added only to an empty header, so a repeated call does not double them.
    if (List.GetSafeHwnd() == nullptr || List.GetHeaderCtrl() == nullptr || List.GetHeaderCtrl()->GetItemCount() != 0)
        return result;
    // A dummy first column lets the first real one be centred.
    List.InsertColumn(0, CString(), LVCFMT_LEFT, 70);
    List.InsertColumn(1, LoadResString(IDS_L2_OO_CANCEL), LVCFMT_CENTER, 25);
    List.InsertColumn(2, LoadResString(IDS_L2_OO_SIDE), LVCFMT_LEFT, 0);
    List.InsertColumn(3, LoadResString(IDS_L2_OO_QTY), LVCFMT_LEFT, 0);
    // Deleting the dummy moves the real columns down to 0, 1 and 2, the numbers that SizeColumns
    // and OnListClick work with.
    List.DeleteColumn(0);
    SizeColumns();
    FitHeight();
    return result;
}

void COpenOrdersBar::SizeColumns()
{
    if (List.GetSafeHwnd() == nullptr)
        return;
    int sideWidth = 0;
    {
        CClientDC dc(&List);
        CFont* old = dc.SelectObject(List.GetFont());
        // The side column is sized for this sample text in the list's font, plus 15 pixels.
        sideWidth = static_cast<int>(dc.GetTextExtent(_T("SSHRT")).cx) + 15;
        dc.SelectObject(old);
    }
    CRect rect;
    List.GetWindowRect(&rect);
    // The quantity column gets what is left. A list 200 wide with a 17 pixel scroll bar and a side
    // column of 50 leaves 200 - 17 - 4 - 50 - 25 = 104; a narrow list would give a negative
    // number, which is raised to 0.
    const int qtyWidth = rect.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 4 - sideWidth - 25;
    List.SetColumnWidth(0, 25);
    List.SetColumnWidth(1, sideWidth);
    List.SetColumnWidth(2, std::max(qtyWidth, 0));
}

void COpenOrdersBar::FitHeight()
{
    if (List.GetSafeHwnd() == nullptr)
        return;
    const CSize view = List.ApproximateViewRect(CSize(-1, -1), 0);
    // The size for no rows is taken, then both edges and one pixel are added: 40 with edges of 2
    // makes 45. OnSize gives that last pixel back by making the list one less than the bar.
    m_sizeDefault.cy = view.cy + 2 * ::GetSystemMetrics(SM_CYEDGE) + 1;
    if (Frame != nullptr && Frame->GetSafeHwnd() != nullptr)
        Frame->RecalcLayout();
}

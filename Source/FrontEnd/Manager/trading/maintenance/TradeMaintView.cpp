// The trade maintenance form: its lists, the looked-up trade, the station
// lists, the contra lists and the saved defaults.
#include "FrontEnd/Manager/trading/maintenance/TradeMaintView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/KeypadDlgs.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/Price.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/maintenance/TradeMaintFrame.h"
#include "FrontEnd/Manager/trading/maintenance/TradeMaintSettingsDlg.h"
#include "FrontEnd/Manager/trading/orders/TradeMaintParts.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneLists.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/QuoteItem.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "FrontEnd/Messages/TradeRecordMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>
#include <vector>

QEL_USE_RESOURCES(Maintenance);

// The trade side words (framework/controls/GuiCodes.h, which cannot meet
// the protocol's enums in one file).
CString QelGuiTradeSideCodeToString(TCHAR code);
TCHAR QelGuiTradeSideStringToCode(LPCTSTR text);

namespace {

using namespace maintenance;

constexpr LPCTSTR Section = _T("TradeMaint");
// Holds the contra lists and the two lines of saved defaults, while the check boxes and the contra
// settings go to the last state file. The path is relative to the current folder.
constexpr LPCTSTR GlobalIni = _T(".\\$QelGlobal.ini");
constexpr UINT IdsLocateBroker = 6100;
constexpr int FieldLimit = 50;

// Returns a reference, so the fallback is a static that outlives the call.
const CString& LastIni()
{
    static const CString none;
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->LastStateIni : none;
}

// Ties an ini key to the check box value it stores. LoadDefaults and OnSaveAsDefault both walk the
// table, so one new row is loaded and saved alike.
struct CheckKey {
    LPCTSTR key;
    int CTradeMaintValues::*value;
    int fallback;
};

// The last number applies when the key is missing: a first start has Clearable ticked and the rest
// off.
const CheckKey CheckKeys[] = {
    {_T("Clearable"), &CTradeMaintValues::Clearable, 1}, {_T("Billable"), &CTradeMaintValues::Billable, 0},
    {_T("Prime"), &CTradeMaintValues::Prime, 0},         {_T("CNS"), &CTradeMaintValues::Cns, 0},
    {_T("Allocation"), &CTradeMaintValues::Allocation, 0}, {_T("Solicited"), &CTradeMaintValues::Solicited, 0},
    {_T("Carded"), &CTradeMaintValues::Carded, 0},       {_T("CurDateTime"), &CTradeMaintValues::CurrentTime, 0},
};

// A field of a saved line: cut to 50 characters, leading blanks gone (a
// lone blank stands for an empty text).
CString Field(const CString& text)
{
    // The cut comes before the trim, so leading blanks count towards the 50: two blanks and 60
    // letters leave 48 letters.
    CString field = text.Left(FieldLimit);
    field.TrimLeft();
    return field;
}

// An empty text as one blank, so that the line keeps every field.
CString Blank(const CString& text) { return text.IsEmpty() ? CString(_T(" ")) : text; }

// The comma-separated fields of a saved line, as "%[^,]" reads them: a
// field ends at the next comma; an empty field ends the reading.
std::vector<CString> SplitLine(const CString& line)
{
    std::vector<CString> fields;
    int start = 0;
    while (start < line.GetLength()) {
        const int comma = line.Find(_T(','), start);
        const CString piece = comma < 0 ? line.Mid(start) : line.Mid(start, comma - start);
        // "A,,B" therefore yields only "A", whereas "A, ,B" yields three fields. That is why the
        // writers put a blank in place of an empty text.
        if (piece.IsEmpty())
            break;
        fields.push_back(piece);
        if (comma < 0)
            break;
        start = comma + 1;
    }
    return fields;
}

// The same for the "OtherDefauts" line, whose texts carry a comma as "\,"
// and a backslash as "\\"; a line written before the escapes reads as it
// did.
std::vector<CString> SplitEscapedLine(const CString& line)
{
    // The line "X\,Y,5" yields "X,Y" and "5".
    std::vector<CString> fields;
    CString piece;
    for (int i = 0; i < line.GetLength(); ++i) {
        const TCHAR c = line[i];
        // Only a backslash in front of a comma or another backslash is an escape; elsewhere, or at
        // the end of the line, it is an ordinary character. The length test guards the look at the
        // next character.
        if (c == _T('\\') && i + 1 < line.GetLength() && (line[i + 1] == _T(',') || line[i + 1] == _T('\\'))) {
            piece += line[++i];
            continue;
        }
        if (c == _T(',')) {
            // As in SplitLine, an empty field ends the reading and the rest of the line is
            // ignored.
            if (piece.IsEmpty())
                return fields;
            fields.push_back(piece);
            piece.Empty();
            continue;
        }
        piece += c;
    }
    // The last field has no comma behind it to store it.
    if (!piece.IsEmpty())
        fields.push_back(piece);
    return fields;
}

} // namespace

IMPLEMENT_DYNCREATE(CTradeMaintView, CFormView)

BEGIN_MESSAGE_MAP(CTradeMaintView, CFormView)
    ON_CONTROL(BN_CLICKED, IdSend, &CTradeMaintView::OnSendCommand)
    ON_CONTROL(BN_CLICKED, IdClear, &CTradeMaintView::OnClearCommand)
    ON_CONTROL(BN_CLICKED, IdExit, &CTradeMaintView::OnExit)
    ON_CONTROL(BN_CLICKED, IdSaveDefault, &CTradeMaintView::OnSaveAsDefaultCommand)
    ON_CONTROL(BN_CLICKED, IdSettings, &CTradeMaintView::OnSettings)
    ON_CONTROL(BN_CLICKED, IdPrime, &CTradeMaintView::OnPrime)
    ON_CONTROL(BN_CLICKED, IdCns, &CTradeMaintView::OnCns)
    ON_CONTROL(BN_CLICKED, IdCarded, &CTradeMaintView::OnCarded)
    ON_CONTROL(CBN_DROPDOWN, IdTrader, &CTradeMaintView::OnTraderDropDown)
    ON_CONTROL(CBN_SELENDOK, IdSymbol, &CTradeMaintView::OnSymbolChosen)
    ON_CONTROL(CBN_KILLFOCUS, IdSymbol, &CTradeMaintView::OnSymbolChosen)
    ON_CONTROL(CBN_SELCHANGE, IdInstrument, &CTradeMaintView::OnSymbolChosen)
    ON_CONTROL(CBN_SELENDOK, IdAction, &CTradeMaintView::OnChoiceMadeMoveOn)
    ON_CONTROL(CBN_SELENDOK, IdSide, &CTradeMaintView::OnChoiceMadeMoveOn)
    ON_NOTIFY(UDN_DELTAPOS, IdQtySpin, &CTradeMaintView::OnQtySpin)
    ON_NOTIFY(UDN_DELTAPOS, IdPriceSpin, &CTradeMaintView::OnPriceSpin)
    ON_NOTIFY(UDN_DELTAPOS, IdCoverSpin, &CTradeMaintView::OnCoverSpin)
    // The three "#" buttons: 1168 quantity, 1169 price, 1170 cover quantity.
    ON_CONTROL_RANGE(BN_CLICKED, IdQtyPad, IdCoverPad, &CTradeMaintView::OnKeypad)
    ON_UPDATE_COMMAND_UI(IdContraFirm, &CTradeMaintView::OnUpdateCarded)
    ON_UPDATE_COMMAND_UI(IdContraBadge, &CTradeMaintView::OnUpdateCarded)
    ON_UPDATE_COMMAND_UI(IdContraAcronym, &CTradeMaintView::OnUpdateCarded)
    ON_UPDATE_COMMAND_UI(IdTradeDate, &CTradeMaintView::OnUpdateDates)
    ON_UPDATE_COMMAND_UI(IdTradeTime, &CTradeMaintView::OnUpdateDates)
    ON_UPDATE_COMMAND_UI(IdOrderDate, &CTradeMaintView::OnUpdateDates)
    ON_UPDATE_COMMAND_UI(IdOrderTime, &CTradeMaintView::OnUpdateDates)
    ON_UPDATE_COMMAND_UI(IdRcvdDate, &CTradeMaintView::OnUpdateRcvdDates)
    ON_UPDATE_COMMAND_UI(IdRcvdTime, &CTradeMaintView::OnUpdateRcvdDates)
    ON_UPDATE_COMMAND_UI(IdOpenClose, &CTradeMaintView::OnUpdateOptionBoxes)
    ON_UPDATE_COMMAND_UI(IdCovered, &CTradeMaintView::OnUpdateOptionBoxes)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CTradeMaintView::CTradeMaintView() : CFormView(TradeFormId) {}

// The frame keeps a plain pointer to its form, which would dangle after this. The comparison
// spares the pointer if the frame has since been given another form.
CTradeMaintView::~CTradeMaintView()
{
    if (Frame != nullptr && Frame->View == this)
        Frame->View = nullptr;
}

// Runs in both directions: UpdateData(FALSE) shows Values in the controls, UpdateData(TRUE) reads
// them back. The controls are bound to their members first, as the rest of the class works through
// those members.
void CTradeMaintView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IdAction, ActionBox);
    DDX_Control(pDX, IdAccount, AccountBox);
    DDX_Control(pDX, IdTrader, TraderBox);
    DDX_Control(pDX, IdInstrument, InstrumentBox);
    DDX_Control(pDX, IdSide, SideBox);
    DDX_Control(pDX, IdSymbol, SymbolBox);
    DDX_Control(pDX, IdDest, DestBox);
    DDX_Control(pDX, IdCommSchedule, CommBox);
    DDX_Control(pDX, IdLiquidity, LiquidityBox);
    DDX_Control(pDX, IdAcronym, AcronymBox);
    DDX_Control(pDX, IdOpenClose, OpenCloseBox);
    DDX_Control(pDX, IdCovered, CoveredBox);
    DDX_Control(pDX, IdContra, ContraBox);
    DDX_Control(pDX, IdContraFirm, ContraFirmBox);
    DDX_Control(pDX, IdContraBadge, ContraBadgeBox);
    DDX_Control(pDX, IdContraAcronym, ContraAcronymBox);
    DDX_Control(pDX, IdTradeDate, TradeDatePicker);
    DDX_Control(pDX, IdTradeTime, TradeTimePicker);
    DDX_Control(pDX, IdOrderDate, OrderDatePicker);
    DDX_Control(pDX, IdOrderTime, OrderTimePicker);
    DDX_Control(pDX, IdRcvdDate, RcvdDatePicker);
    DDX_Control(pDX, IdRcvdTime, RcvdTimePicker);
    DDX_Control(pDX, IdQty, QtyEdit);
    DDX_Control(pDX, IdCoverQty, CoverQtyEdit);
    DDX_Control(pDX, IdPrice, PriceEdit);
    DDX_Control(pDX, IdSettAmount, SettAmountEdit);
    DDX_Control(pDX, IdQtySpin, QtySpin);
    DDX_Control(pDX, IdPriceSpin, PriceSpin);
    DDX_Control(pDX, IdCoverSpin, CoverSpin);
    DDX_Control(pDX, IdSeqNo, SeqNoEdit);
    DDX_Control(pDX, IdLocateBroker, LocateBrokerEdit);
    DDX_Control(pDX, IdCurrency, CurrencyEdit);
    DDX_Control(pDX, IdSettCurrency, SettCurrencyEdit);

    CTradeMaintValues& v = Values;
    DDX_CBIndex(pDX, IdAction, v.ActionIndex);
    DDX_CBStringExact(pDX, IdAccount, v.Account);
    DDX_CBStringExact(pDX, IdTrader, v.Trader);
    DDX_Text(pDX, IdSeqNo, v.SeqNo);
    DDX_CBStringExact(pDX, IdInstrument, v.Instrument);
    DDX_CBIndex(pDX, IdSide, v.SideIndex);
    DDX_Text(pDX, IdQty, v.Qty);
    DDX_CBString(pDX, IdSymbol, v.Symbol);
    DDX_Text(pDX, IdPrice, v.Price);
    DDX_CBStringExact(pDX, IdDest, v.Dest);
    DDX_Text(pDX, IdCoverQty, v.CoverQty);
    DDX_CBStringExact(pDX, IdCommSchedule, v.CommSchedule);
    DDX_CBString(pDX, IdLiquidity, v.Liquidity);
    DDX_CBString(pDX, IdAcronym, v.Acronym);
    DDX_Text(pDX, IdLocateBroker, v.LocateBroker);
    DDX_CBStringExact(pDX, IdOpenClose, v.OpenClose);
    DDX_CBStringExact(pDX, IdCovered, v.Covered);
    DDX_Text(pDX, IdCurrency, v.Currency);
    DDX_Text(pDX, IdSettCurrency, v.SettCurrency);
    DDX_Text(pDX, IdSettAmount, v.SettAmount);
    DDX_CBString(pDX, IdContra, v.Contra);
    DDX_CBString(pDX, IdContraFirm, v.ContraFirm);
    DDX_CBString(pDX, IdContraBadge, v.ContraBadge);
    DDX_CBString(pDX, IdContraAcronym, v.ContraAcronym);
    const std::pair<unsigned, __time64_t CTradeMaintValues::*> pickers[] = {
        {IdTradeDate, &CTradeMaintValues::TradeDate}, {IdTradeTime, &CTradeMaintValues::TradeTime},
        {IdOrderDate, &CTradeMaintValues::OrderDate}, {IdOrderTime, &CTradeMaintValues::OrderTime},
        {IdRcvdDate, &CTradeMaintValues::RcvdDate},   {IdRcvdTime, &CTradeMaintValues::RcvdTime}};
    // Each picker works through a temporary CTime, which is written back in both directions; when
    // showing, the same value returns. Date and time of one moment stay two members, and
    // DateTimeText takes only the matching half of each.
    for (const auto& [id, member] : pickers) {
        CTime time(v.*member);
        DDX_DateTimeCtrl(pDX, static_cast<int>(id), time);
        v.*member = time.GetTime();
    }
    DDX_Check(pDX, IdClearable, v.Clearable);
    DDX_Check(pDX, IdBillable, v.Billable);
    DDX_Check(pDX, IdAllocation, v.Allocation);
    DDX_Check(pDX, IdSolicited, v.Solicited);
    DDX_Check(pDX, IdPrime, v.Prime);
    DDX_Check(pDX, IdCns, v.Cns);
    DDX_Check(pDX, IdCarded, v.Carded);
    DDX_Check(pDX, IdCurrentTime, v.CurrentTime);
}

void CTradeMaintView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // Stays null under a frame of another class; the methods that use Frame test it for that
    // reason. The base call comes first because it binds the controls used below.
    Frame = dynamic_cast<CTradeMaintFrame*>(GetParentFrame());
    if (Frame == nullptr)
        return;
    Frame->View = this;
    if (const CGlobal* global = CGlobal::Instance())
        SymbolBox.SetAutoComplete(global->Settings.SymAutoComplete);
    Frame->RecalcLayout();
    // Exactly the form's size; the second pass settles what the first
    // changed in the bars' layout.
    for (int pass = 0; pass < 2; ++pass)
        ResizeParentToFit(FALSE);
}

// Decides between the two modes of the form: a record id above 0 means change or delete of a held
// trade, otherwise a new trade is added.
bool CTradeMaintView::ExistingTrade() const { return Frame != nullptr && Frame->RecordId > 0; }

CString CTradeMaintView::SymbolText() const
{
    // Read from the control, not from Values, which lag behind the screen until the next
    // UpdateData(TRUE).
    CString text;
    if (SymbolBox.GetSafeHwnd() != nullptr)
        SymbolBox.GetWindowText(text);
    text.Trim();
    return text;
}

CString CTradeMaintView::InstrumentText() const
{
    CString text;
    if (InstrumentBox.GetSafeHwnd() != nullptr)
        InstrumentBox.GetWindowText(text);
    return text;
}

bool CTradeMaintView::SymbolHasFocus() const
{
    // The focus normally sits in the edit control inside the combo box, so its parent is tested as
    // well. Handles are compared too, since GetParent may return a temporary object for the same
    // window.
    const CWnd* focus = CWnd::GetFocus();
    return focus != nullptr && SymbolBox.GetSafeHwnd() != nullptr
        && (focus->GetSafeHwnd() == SymbolBox.GetSafeHwnd() || focus->GetParent() == &SymbolBox
            || (focus->GetParent() != nullptr && focus->GetParent()->GetSafeHwnd() == SymbolBox.GetSafeHwnd()));
}

// ------------------------------------------------------------ InitForm

void CTradeMaintView::InitForm()
{
    // The lists are filled before the values are shown, since a choice can be selected only once
    // it is in its list. The frame's record id must be set before this runs, because it picks the
    // mode.
    CGlobal* global = CGlobal::Instance();
    if (CWnd* label = GetDlgItem(IdLocateLabel))
        label->SetWindowText(LoadResString(IdsLocateBroker));
    FillAccountBox(AccountBox);
    FillDestinations();
    FillScheduleBox(CommBox);
    LoadContraLists();
    SideBox.Fill();
    if (global != nullptr) {
        TraderBox.EnableWindow(!global->EchoFlag);
        if (CWnd* solicited = GetDlgItem(IdSolicited))
            solicited->EnableWindow((global->StationCfg.Features & 0x40000000) != 0);
    }
    SettAmountEdit.SetPrecision(2);
    for (CQelSpinButtonCtrl* spin : {&QtySpin, &PriceSpin, &CoverSpin}) {
        if (spin->GetSafeHwnd() != nullptr) {
            // The position only has to leave room in both directions. The spin handlers refuse
            // each move, so it stays in the middle and the arrows never run into an end.
            spin->SetRange32(0, 32767);
            spin->SetPos32(16383);
        }
    }
    if (global != nullptr) {
        const CSettings& s = global->Settings;
        for (CSkinQtyEdit* edit : {&QtyEdit, &CoverQtyEdit}) {
            // A setting of 0 or less would make the arrows stand still or run backwards, so 100
            // takes its place.
            edit->SetIncAmt(s.QtyInc > 0 ? s.QtyInc : 100);
            edit->SetMinAmt(100);
            edit->SetMaxAmt(INT_MAX);
        }
        PriceEdit.SetIncAmt(s.PriceInc);
        PriceEdit.SetIncAmtLR(s.PriceIncLR);
        PriceEdit.SetShiftIncAmt(s.PriceIncShift);
        PriceEdit.SetShiftIncAmtLR(s.PriceIncLRShift);
    }
    LiquidityBox.ResetContent();
    for (LPCTSTR text : {_T("Add"), _T("Remove"), _T("Routed"), _T("Opg Auction")})
        LiquidityBox.AddString(text);
    // String 3080 is the default instrument used further down, and 3082 is the one that enables
    // the option boxes in OnUpdateOptionBoxes.
    InstrumentBox.ResetContent();
    for (UINT word : {3080u, 3081u, 3082u, 3083u})
        InstrumentBox.AddString(LoadResString(word));
    OpenCloseBox.ResetContent();
    OpenCloseBox.AddString(_T("OPEN"));
    OpenCloseBox.AddString(_T("CLOSE"));
    CoveredBox.ResetContent();
    CoveredBox.AddString(_T("COVERED"));
    CoveredBox.AddString(_T("UNCOVERED"));
    // The Instrument label and box stand one pixel left of the template.
    for (unsigned id : {IdInstrumentLabel, IdInstrument}) {
        if (CWnd* control = GetDlgItem(static_cast<int>(id))) {
            // GetWindowRect answers in screen coordinates while MoveWindow wants the form's own,
            // hence the conversion. The shift is relative to the present place, so running
            // InitForm again would add another pixel.
            CRect place;
            control->GetWindowRect(&place);
            ScreenToClient(&place);
            place.OffsetRect(-1, 0);
            control->MoveWindow(&place);
        }
    }
    for (CDateTimeCtrl* picker : {&TradeTimePicker, &OrderTimePicker, &RcvdTimePicker})
        picker->SetFormat(_T("HH:mm:ss"));
    ActionBox.ResetContent();
    for (CQelDateTimeCtrl* picker : {&TradeDatePicker, &OrderDatePicker, &RcvdDatePicker})
        picker->m_bDropDown = !ExistingTrade();
    // A held trade keeps its symbol, sequence number, side and instrument, so these are locked.
    // Its values arrive later with OnTradeRecordReply; only the action is set here.
    if (ExistingTrade()) {
        for (unsigned id : {IdSymbol, IdSeqNo, IdSide, IdClear, IdInstrument, IdOpenClose, IdCovered, IdSaveDefault})
            if (CWnd* control = GetDlgItem(static_cast<int>(id)))
                control->EnableWindow(FALSE);
        if (CWnd* save = GetDlgItem(IdSaveDefault))
            save->ShowWindow(SW_HIDE);
        ActionBox.AddString(_T("Change"));
        ActionBox.AddString(_T("Delete"));
        Values.ActionIndex = 0;
        UpdateData(FALSE);
    } else {
        ActionBox.AddString(_T("Add"));
        Values.ActionIndex = 0;
        if (global != nullptr) {
            const CString trader = global->EffectiveTraderId();
            // The trader must be in the list before UpdateData can select it.
            AddIfMissing(TraderBox, trader);
            Values.Trader = trader;
        }
        // These are only starting values: LoadDefaults replaces them with what the saved line
        // holds, and a field missing from that line keeps them.
        Values.CommSchedule = DefaultScheduleText();
        Values.Instrument = LoadResString(3080);
        UpdateData(FALSE);
        LoadDefaults();
    }
    // Prime and CNS exclude each other. OnPrime and OnCns see to it on clicks; this covers a saved
    // pair with both set, where Prime wins.
    if (Values.Prime != 0)
        Values.Cns = 0;
    UpdateData(FALSE);
}

// The search ignores case, so "abc" is not added beside "ABC".
void CTradeMaintView::AddIfMissing(CComboBox& box, const CString& text)
{
    if (!text.IsEmpty() && box.FindStringExact(-1, text) < 0)
        box.AddString(text);
}

void CTradeMaintView::MoveToTop(CComboBox& box, const CString& text)
{
    if (box.GetSafeHwnd() != nullptr)
        PushComboHistory(box, text);
}

void CTradeMaintView::FillDestinations()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || DestBox.GetSafeHwnd() == nullptr)
        return;
    // Emptying the box loses the choice, so its text is remembered first. It is looked up again by
    // text because its index may have changed.
    CString kept;
    DestBox.GetWindowText(kept);
    DestBox.ResetContent();
    for (POSITION pos = global->Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* record = global->Cache.m_listPropDest.GetNext(pos);
        if (record == nullptr || !record->View)
            continue;
        const CString name(record->Dest);
        // Several records may name the same destination; it is listed once.
        if (name.IsEmpty() || name == _T("*") || DestBox.FindStringExact(-1, name) >= 0)
            continue;
        DestBox.AddString(name);
    }
    // A destination that has gone gives -1, which leaves the box without a selection.
    const int at = DestBox.FindStringExact(-1, kept);
    DestBox.SetCurSel(at);
}

void CTradeMaintView::FillTraders(const std::vector<CString>& stations)
{
    CGlobal* global = CGlobal::Instance();
    // Once a trade is looked up its station is the extra name, as it may be missing from the list
    // that arrived; before that it is the program's own trader.
    const CString extra = KeptReply != nullptr ? CString(KeptReply->Station)
                          : global != nullptr    ? global->EffectiveTraderId()
                                                 : CString();
    FillTraderBox(TraderBox, stations, extra);
}

void CTradeMaintView::FillTradersFromList(const CStringList& stations) { FillTraders(StationNames(stations)); }

void CTradeMaintView::OnStationListReply(const CStationListRplyMsg& reply)
{
    std::vector<CString> names;
    for (const auto& item : reply.StationItems)
        if (item != nullptr && !item->Station.IsEmpty())
            names.push_back(CString(item->Station));
    // The trader list goes in before the trade is asked for, so that the reply finds the box
    // filled. A new trade has no record to ask for.
    FillTraders(names);
    TraderListArrived = true;
    if (Frame != nullptr && Frame->RecordId > 0)
        Frame->SendTradeRecordRequest();
}

void CTradeMaintView::OnTraderDropDown()
{
    // Taken from the box, as Values may not yet hold an account just chosen.
    CString account;
    AccountBox.GetWindowText(account);
    RunTraderDropDown(Frame, TraderBox, account, TraderListArrived);
}

// ----------------------------------------------------- the looked-up trade

void CTradeMaintView::OnTradeRecordReply(const CTradeRecordRplyMsg& reply)
{
    if (Frame == nullptr)
        return;
    // The reply belongs to the caller, so a copy is kept for BuildRequest. It is made before the
    // values change, so a failed allocation leaves the form as it was.
    auto copy = std::make_unique<CTradeRecordRplyMsg>(reply);
    CTradeMaintValues& v = Values;
    const int side = SideBox.FindStringExact(-1, QelGuiTradeSideCodeToString(static_cast<TCHAR>(reply.Side)));
    if (side >= 0)
        v.SideIndex = side;
    // A record without an instrument code is shown as 'E'.
    v.Instrument = GetInstrumentText(static_cast<wchar_t>(reply.Instrument != 0 ? reply.Instrument : 'E'));
    v.Trader = CString(reply.Station);
    v.SeqNo = reply.SeqNo;
    v.Qty = reply.Qty;
    v.CoverQty = reply.CoverQty;
    v.SettAmount = reply.SettCurrAmt;
    v.Symbol = CString(reply.Sym);
    v.Price = CString(ToString(reply.ExecPrice, false, 15));
    v.Account = CString(reply.Acct);
    v.Dest = CString(reply.Dest);
    const __time64_t traded = DateTimeStringToTime(reply.TradeTime.GetString());
    const __time64_t ordered = DateTimeStringToTime(reply.OrderTime.GetString());
    // One moment fills both halves; the date picker shows the day and the time picker the time of
    // day.
    v.TradeDate = v.TradeTime = traded;
    // The received fields take the order time. Untouched, the two compare as equal in CheckValues,
    // which passes.
    v.OrderDate = v.OrderTime = v.RcvdDate = v.RcvdTime = ordered;
    v.Clearable = reply.ClearFlag ? 1 : 0;
    v.EcnFee = reply.EcnFee;
    v.Billable = reply.BillNoBill == 'B' ? 1 : 0;
    // BuildRequest writes these same masks, so a change to one place needs the other.
    v.Prime = (reply.TradeFlags & 0x1) != 0;
    v.Cns = (reply.TradeFlags & 0x2) != 0;
    v.Allocation = (reply.TradeFlags & 0x40) != 0;
    v.Carded = (reply.TradeFlags & 0x800) != 0;
    v.Solicited = (reply.TradeFlags & 0x20000) != 0;
    v.Acronym = CString(reply.Acronym);
    v.LocateBroker = CString(reply.LocateBroker);
    v.Currency = CString(reply.Currency);
    v.SettCurrency = CString(reply.SettCurrency);
    v.OpenClose = reply.OpenClose == 'O' ? _T("OPEN") : _T("CLOSE");
    v.Covered = reply.CoverUncover == 'C' ? _T("COVERED") : _T("UNCOVERED");
    // The option series has no controls of its own. It is held in these members and goes back with
    // a change.
    PutCall = static_cast<TCHAR>(reply.PutCall);
    Maturity = CString(reply.Maturity);
    Underlying = CString(reply.Underlying);
    Strike = reply.StrikePrice;
    v.CommSchedule = reply.CommName.IsEmpty() ? DefaultScheduleText() : CString(reply.CommName);
    ParseContraText(CString(reply.Contra));
    // The native text wins over the one-letter code. BuildRequest understands both forms, so a
    // shown "R" is sent as 'R' just as "Remove" is.
    if (!reply.NativeLiq.IsEmpty()) {
        v.Liquidity = CString(reply.NativeLiq);
    } else {
        switch (reply.Liquidity) {
        case 'A': v.Liquidity = _T("Add"); break;
        case 'O': v.Liquidity = _T("Opg Auction"); break;
        case 'R': v.Liquidity = _T("Remove"); break;
        case 'X': v.Liquidity = _T("Routed"); break;
        default: v.Liquidity.Empty(); break;
        }
    }
    // Must be off before the snapshot: the times shown are the record's, and IsUnchanged treats a
    // ticked box as a change.
    v.CurrentTime = 0;
    // Has to follow the last assignment to Values. A value set after it would make an untouched
    // form look edited.
    Originals = v;
    KeptReply = std::move(copy);
    // The record may name entries that the lists lack. They are added before UpdateData, which
    // could not select them otherwise.
    AddIfMissing(DestBox, v.Dest);
    AddIfMissing(CommBox, v.CommSchedule);
    AddIfMissing(TraderBox, v.Trader);
    AddIfMissing(AccountBox, v.Account);
    UpdateData(FALSE);
    if (Frame != nullptr)
        Frame->RequestSymbolQuote(true);
}

void CTradeMaintView::OnQuoteItem(const CQuoteItem& item)
{
    // Selecting the whole text lets the next typed symbol replace the present one, but only while
    // the user is in that box.
    if (SymbolHasFocus())
        SymbolBox.SetEditSel(0, -1);
    // The option series as the quote names it. An item that names none (an
    // equity's, or an unknown symbol's with no fields) keeps the looked-up
    // trade's, which a change sends back.
    const CStringA& underlying = qel::quote::Underlying(item);
    if (underlying.IsEmpty())
        return;
    Underlying = CString(underlying);
    Maturity = CString(qel::quote::ExpireDate(item));
    Strike = qel::quote::StrikePrice(item);
}

void CTradeMaintView::OnSymbolChosen()
{
    if (Frame != nullptr)
        Frame->RequestSymbolQuote(true);
}

// ------------------------------------------------------------- contras

void CTradeMaintView::LoadContraLists()
{
    const CString& last = LastIni();
    LoadContra = GetPrivateProfileInt(Section, _T("LoadContra"), 0, last) != 0;
    FileOneField = GetPrivateProfileInt(Section, _T("FileOneField"), 0, last) != 0;
    TCHAR path[1024] = {};
    ReadProfileValue(Section, _T("ContraFile"), _T(""), path, 1024, last);
    ContraFile = path;
    for (CComboBox* box : {&ContraBox, &ContraFirmBox, &ContraBadgeBox, &ContraAcronymBox})
        if (box->GetSafeHwnd() != nullptr)
            box->ResetContent();
    // Old codes must go even when no file is loaded now, or names from the former file would still
    // be found.
    ContraMap.clear();
    // Reads one comma-separated list from the shared ini file; the buffer limits it to 1023
    // characters.
    const auto key = [](LPCTSTR name) {
        TCHAR buffer[1024] = {};
        ReadProfileValue(Section, name, _T(""), buffer, 1024, GlobalIni);
        return SplitContraKey(CString(buffer));
    };
    const auto fill = [](CComboBox& box, const std::vector<CString>& items) {
        if (box.GetSafeHwnd() == nullptr)
            return;
        for (const CString& item : items)
            if (box.FindStringExact(-1, item) < 0)
                box.AddString(item);
    };
    // The file replaces only the first list, and its codes become the map BuildRequest uses to
    // turn a name into a code. Firm, badge and acronym come from the ini file either way.
    if (LoadContra) {
        const TmContraList file = ReadContraFile(ContraFile, FileOneField);
        fill(ContraBox, file.Entries);
        // The drop-down as wide as the widest name.
        if (ContraBox.GetSafeHwnd() != nullptr)
            WidenLevelOneDropList(*this, ContraBox, file.Entries);
        ContraMap = file.Codes;
    } else {
        fill(ContraBox, key(_T("Contra")));
    }
    fill(ContraFirmBox, key(_T("ContraFirm")));
    fill(ContraBadgeBox, key(_T("ContraBadge")));
    fill(ContraAcronymBox, key(_T("ContraAck")));
}

void CTradeMaintView::SaveContraLists()
{
    const std::pair<CComboBox*, LPCTSTR> lists[] = {
        {&ContraBox, _T("Contra")}, {&ContraFirmBox, _T("ContraFirm")},
        {&ContraBadgeBox, _T("ContraBadge")}, {&ContraAcronymBox, _T("ContraAck")}};
    for (const auto& [box, key] : lists) {
        CString joined;
        // The window test stands first in the condition, so GetCount is not called on a box that
        // has no window.
        for (int i = 0; box->GetSafeHwnd() != nullptr && i < box->GetCount(); ++i) {
            CString item;
            box->GetLBText(i, item);
            // Each entry is followed by a comma, the last one too: two entries give "AB,CD,".
            joined += item + _T(",");
        }
        WriteProfileValue(Section, key, joined, GlobalIni);
    }
}

// Builds the contra text of a request and, as a side effect, moves all four entries to the top of
// their lists. OnSend saves the lists afterwards.
CString CTradeMaintView::GetContraText()
{
    const std::pair<CComboBox*, CString*> values[] = {
        {&ContraBox, &Values.Contra}, {&ContraFirmBox, &Values.ContraFirm},
        {&ContraBadgeBox, &Values.ContraBadge}, {&ContraAcronymBox, &Values.ContraAcronym}};
    for (const auto& [box, value] : values)
        MoveToTop(*box, *value);
    // Firm, badge and acronym belong to a carded trade, so otherwise the contra goes alone.
    if (Values.Carded == 0)
        return Values.Contra;
    CString text;
    // With contra "ABC", no firm, badge "12" and acronym "XY" the text is "ABC, ,12,XY", which
    // ParseContraText splits back into the same four values. The temporaries from Blank live until
    // the call ends, so their pointers stay valid.
    text.Format(_T("%s,%s,%s,%s"), Blank(Values.Contra).GetString(), Blank(Values.ContraFirm).GetString(),
                Blank(Values.ContraBadge).GetString(), Blank(Values.ContraAcronym).GetString());
    return text;
}

void CTradeMaintView::ParseContraText(const CString& contra)
{
    const std::vector<CString> fields = SplitLine(contra);
    CString* targets[] = {&Values.Contra, &Values.ContraFirm, &Values.ContraBadge, &Values.ContraAcronym};
    // A missing field is emptied, so nothing of an earlier contra remains: "ABC" alone clears
    // firm, badge and acronym. Fields after the fourth are ignored.
    for (std::size_t i = 0; i < 4; ++i)
        *targets[i] = i < fields.size() ? Field(fields[i]) : CString();
}

// ------------------------------------------------------------ defaults

CString CTradeMaintView::FormatOtherDefaults() const
{
    const CTradeMaintValues& v = Values;
    // A comma inside a text would shift the fields after it: it goes as
    // "\," (and a backslash as "\\").
    const auto text = [](const CString& value) {
        // The backslashes are doubled before the commas are escaped. The other way round, "A,B"
        // would first become "A\,B" and then "A\\,B", which reads back as two fields.
        CString field = Blank(value);
        field.Replace(_T("\\"), _T("\\\\"));
        field.Replace(_T(","), _T("\\,"));
        return field;
    };
    const auto date = [](__time64_t t) { return CString(TimeToDateString(t)); };
    const auto time = [](__time64_t t) { return CString(TimeToTimeString(t)); };
    CString line;
    // The line has 25 fields known only by their position, 0 to 24, and ParseOtherDefaults picks
    // them by number. A new field belongs at the end, or lines already saved would be read
    // shifted. The format and its arguments must agree in order and type.
    line.Format(_T("%d,%s,%s,%d,%d,%d,%s,%s,%s,%d,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s,%s"), v.ActionIndex,
                text(v.Account).GetString(), text(v.Trader).GetString(), v.SeqNo, v.SideIndex, v.Qty,
                text(v.Symbol).GetString(), text(v.Price).GetString(), text(v.Dest).GetString(), v.CoverQty,
                text(v.CommSchedule).GetString(), text(v.Liquidity).GetString(), text(date(v.OrderDate)).GetString(),
                text(time(v.OrderTime)).GetString(), text(date(v.TradeDate)).GetString(),
                text(time(v.TradeTime)).GetString(), text(v.Acronym).GetString(), text(v.LocateBroker).GetString(),
                text(v.Instrument).GetString(), text(v.OpenClose).GetString(), text(v.Covered).GetString(),
                text(date(v.RcvdDate)).GetString(), text(time(v.RcvdTime)).GetString(), text(v.Currency).GetString(),
                text(v.SettCurrency).GetString());
    return line;
}

void CTradeMaintView::ParseOtherDefaults(const CString& line)
{
    // Positions 12 to 15, 21 and 22 hold dates and times and are passed over; LoadDefaults sets
    // the present time instead.
    const std::vector<CString> f = SplitEscapedLine(line.Left(2048));
    CTradeMaintValues& v = Values;
    // A position the line does not reach leaves the value as it was, so a short or empty line
    // changes only what it holds. A text without digits reads as 0.
    const auto number = [&f](std::size_t i, int& value) {
        if (i < f.size())
            value = static_cast<int>(std::wcstol(f[i].GetString(), nullptr, 10));
    };
    const auto text = [&f](std::size_t i, CString& value) {
        if (i < f.size())
            value = Field(f[i]);
    };
    number(0, v.ActionIndex);
    text(1, v.Account);
    text(2, v.Trader);
    number(3, v.SeqNo);
    number(4, v.SideIndex);
    number(5, v.Qty);
    text(6, v.Symbol);
    text(7, v.Price);
    text(8, v.Dest);
    number(9, v.CoverQty);
    text(10, v.CommSchedule);
    text(11, v.Liquidity);
    text(16, v.Acronym);
    text(17, v.LocateBroker);
    text(18, v.Instrument);
    text(19, v.OpenClose);
    text(20, v.Covered);
    text(23, v.Currency);
    text(24, v.SettCurrency);
    // A saved blank comes back as an empty text, while CheckValues insists on an instrument.
    if (v.Instrument.IsEmpty())
        v.Instrument = LoadResString(3080);
}

void CTradeMaintView::SetAllTimesNow()
{
    // Read once for all six, so trade, order and received time start out equal and pass the date
    // checks.
    const __time64_t now = _time64(nullptr);
    Values.TradeDate = Values.TradeTime = Values.OrderDate = Values.OrderTime = Values.RcvdDate = Values.RcvdTime = now;
}

void CTradeMaintView::LoadDefaults()
{
    const CString& last = LastIni();
    // A number other than 0 in the file counts as ticked and is stored as 1.
    for (const CheckKey& key : CheckKeys)
        Values.*key.value = GetPrivateProfileInt(Section, key.key, key.fallback, last) != 0 ? 1 : 0;
    Values.Contra.Empty();
    Values.ContraFirm.Empty();
    Values.ContraBadge.Empty();
    Values.ContraAcronym.Empty();
    std::vector<TCHAR> buffer(2048);
    ReadProfileValue(Section, _T("ContraDefauts"), _T(""), buffer.data(), 1024, GlobalIni);
    ParseContraText(CString(buffer.data()));
    // The spelling of this key and of "ContraDefauts" is part of the saved file. OnSaveAsDefault
    // writes the same names, and changing them would lose the defaults users already have.
    ReadProfileValue(Section, _T("OtherDefauts"), _T(""), buffer.data(), 2048, GlobalIni);
    ParseOtherDefaults(CString(buffer.data()));
    SetAllTimesNow();
    // Saved names that have left the lists are added again, so the UpdateData below can select
    // them.
    AddIfMissing(CommBox, Values.CommSchedule);
    AddIfMissing(TraderBox, Values.Trader);
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
    // Comes after UpdateData, which has put the saved symbol into the box.
    if (SymbolBox.GetSafeHwnd() != nullptr && !Values.Symbol.IsEmpty())
        SymbolBox.AddStringToHistory();
    MoveToTop(AcronymBox, Values.Acronym);
    if (Frame != nullptr)
        Frame->RequestSymbolQuote(true);
}

void CTradeMaintView::OnSaveAsDefault()
{
    // If a control's text cannot be converted, nothing is saved and the former defaults stay.
    // Without a window, Values are saved as they stand.
    if (GetSafeHwnd() != nullptr && !UpdateData(TRUE))
        return;
    const CString& last = LastIni();
    for (const CheckKey& key : CheckKeys) {
        CString value;
        value.Format(_T("%d"), Values.*key.value);
        WritePrivateProfileString(Section, key.key, value, last);
    }
    CString contra;
    // All four contra fields are saved whether or not the trade is carded, unlike in
    // GetContraText. The blanks keep each field in its place for LoadDefaults.
    contra.Format(_T("%s,%s,%s,%s"), Blank(Values.Contra).GetString(), Blank(Values.ContraFirm).GetString(),
                  Blank(Values.ContraBadge).GetString(), Blank(Values.ContraAcronym).GetString());
    WriteProfileValue(Section, _T("ContraDefauts"), contra, GlobalIni);
    WriteProfileValue(Section, _T("OtherDefauts"), FormatOtherDefaults(), GlobalIni);
    ShowAppMessageBox(Frame, _T("Defaults saved."), _T("Trade Maintenance"), MB_OK | MB_ICONINFORMATION);
}

void CTradeMaintView::OnSaveAsDefaultCommand() { OnSaveAsDefault(); }

void CTradeMaintView::OnClear()
{
    CString action;
    ActionBox.GetWindowText(action);
    // Clearing is only for a new trade; on a looked-up one it would wipe the values that a change
    // or delete sends.
    if (action.Left(1) != _T("A"))
        return;
    if (Frame != nullptr)
        Frame->SetStatusText(_T("Ready"));
    CGlobal* global = CGlobal::Instance();
    CTradeMaintValues& v = Values;
    v.ActionIndex = 0;
    v.Trader = global == nullptr ? CString() : global->ManagerMode ? global->EffectiveTraderId() : global->CmdLine.m_strPid;
    v.SeqNo = v.Qty = v.CoverQty = 0;
    v.SettAmount = 0;
    // -1 means no selection, which CheckValues reports as a missing side unless the defaults below
    // supply one.
    v.SideIndex = -1;
    v.Symbol.Empty();
    v.Price.Empty();
    v.Account.Empty();
    v.CommSchedule = DefaultScheduleText();
    v.Liquidity.Empty();
    v.Acronym.Empty();
    v.LocateBroker.Empty();
    v.Currency.Empty();
    v.SettCurrency.Empty();
    v.Instrument = LoadResString(3080);
    v.OpenClose.Empty();
    v.Covered.Empty();
    SetAllTimesNow();
    // The option series lies outside Values and has to be reset by itself, or the former symbol's
    // would remain.
    PutCall = 0;
    Maturity.Empty();
    Underlying.Empty();
    Strike = 0;
    UpdateData(FALSE);
    for (CComboBox* box : std::initializer_list<CComboBox*>{&AccountBox, &DestBox, &TraderBox, &InstrumentBox,
                                                           &OpenCloseBox, &CoveredBox})
        box->SetCurSel(-1);
    // The form thus returns to the saved defaults, not to blank. Values that the saved line lacks
    // keep what was set above, and LoadDefaults shows the result again.
    LoadDefaults();
    ActionBox.SetFocus();
}

void CTradeMaintView::OnClearCommand() { OnClear(); }

void CTradeMaintView::OnExit()
{
    // Posted, not sent: the frame acts on it after this click handler has returned, as leaving
    // destroys the form the handler runs in.
    if (Frame != nullptr)
        Frame->PostMessage(WM_COMMAND, ExitCommand);
}

void CTradeMaintView::OnSettings()
{
    CTradeMaintSettingsDlg dialog(this);
    // The dialog works on copies, so a cancel leaves the form's settings as they were.
    dialog.LoadContra = LoadContra;
    dialog.FileOneField = FileOneField;
    dialog.ContraFile = ContraFile;
    CGlobal* global = CGlobal::Instance();
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
    if (answer != IDOK)
        return;
    const CString& last = LastIni();
    WritePrivateProfileString(Section, _T("LoadContra"), dialog.LoadContra ? _T("1") : _T("0"), last);
    WritePrivateProfileString(Section, _T("FileOneField"), dialog.FileOneField ? _T("1") : _T("0"), last);
    WriteProfileValue(Section, _T("ContraFile"), dialog.ContraFile, last);
    // Reads the settings just written back from the ini file and refills the lists, so the members
    // are set in one place only and the writes must come first.
    LoadContraLists();
}

// -------------------------------------------------------------- boxes

void CTradeMaintView::OnPrime()
{
    // Unticking does nothing to the other box, so both may be off. CheckDlgButton sends no click
    // message, so OnCns is not called in return.
    if (IsDlgButtonChecked(IdPrime) == BST_CHECKED)
        CheckDlgButton(IdCns, BST_UNCHECKED);
}

void CTradeMaintView::OnCns()
{
    if (IsDlgButtonChecked(IdCns) == BST_CHECKED)
        CheckDlgButton(IdPrime, BST_UNCHECKED);
}

void CTradeMaintView::OnKeypad(UINT id)
{
    // The handler serves the whole id range between the quantity and cover buttons; the id that is
    // neither of those two is the price button.
    const UINT field = id == IdQtyPad ? IdQty : (id == IdCoverPad ? IdCoverQty : IdPrice);
    CWnd* box = GetDlgItem(static_cast<int>(field));
    if (box == nullptr)
        return;
    CRect anchor;
    box->GetWindowRect(&anchor);
    CNumpadDlg pad(anchor, id == IdPricePad ? TRUE : FALSE, this);
    CGlobal* global = CGlobal::Instance();
    // Only the box's text changes here. Values follow at the next UpdateData(TRUE).
    if ((global != nullptr ? global->DoModalDialog(&pad, false) : pad.DoModal()) == IDOK)
        box->SetWindowText(pad.m_strText);
}

void CTradeMaintView::OnCarded()
{
    // Only ticking picks a destination; unticking leaves the present one.
    if (IsDlgButtonChecked(IdCarded) != BST_CHECKED)
        return;
    CGlobal* global = CGlobal::Instance();
    const TCHAR code = CGlobal::InstrumentTextToCode(InstrumentText());
    const CString dest = global != nullptr ? global->FindDestNameByRealDest(_T("AMEX"), code) : CString();
    // With no matching name, or one the box does not list, the index is -1 and the selection is
    // cleared, so CheckValues will ask for a destination.
    DestBox.SetCurSel(dest.IsEmpty() ? -1 : DestBox.FindStringExact(-1, dest));
}

void CTradeMaintView::OnChoiceMadeMoveOn()
{
    if (CWnd* focus = CWnd::GetFocus())
        if (CWnd* next = GetNextDlgTabItem(focus))
            next->SetFocus();
}

void CTradeMaintView::OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The edit control does the counting; a direction of 0 changes nothing. The result of 1
    // refuses the spin's own move and keeps it in the middle of its range.
    if (const int direction = SpinUpDirection(pNMHDR); direction != 0)
        QtyEdit.IncrementQty(direction, 0, 100);
    *pResult = 1;
}

void CTradeMaintView::OnCoverSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (const int direction = SpinUpDirection(pNMHDR); direction != 0)
        CoverQtyEdit.IncrementQty(direction, 0, 100);
    *pResult = 1;
}

void CTradeMaintView::OnPriceSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The price field steps by the increments InitForm gave it, and the spin's own position is
    // refused as for the quantities.
    if (const int direction = SpinUpDirection(pNMHDR); direction != 0)
        PriceEdit.IncrementPrice(direction, true, false, false);
    *pResult = 1;
}

void CTradeMaintView::OnUpdateCarded(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IdCarded) == BST_CHECKED); }

void CTradeMaintView::OnUpdateDates(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IdCurrentTime) != BST_CHECKED); }

void CTradeMaintView::OnUpdateRcvdDates(CCmdUI* pCmdUI)
{
    CString action;
    ActionBox.GetWindowText(action);
    // Received times can be edited only for a new trade; for a looked-up one they merely repeat
    // the order time.
    pCmdUI->Enable(IsDlgButtonChecked(IdCurrentTime) != BST_CHECKED && action == _T("Add"));
}

void CTradeMaintView::OnUpdateOptionBoxes(CCmdUI* pCmdUI)
{
    // InitForm disables the instrument box for a held trade. Testing that here keeps this handler
    // from enabling the two option boxes again.
    pCmdUI->Enable(InstrumentText() == LoadResString(3082) && InstrumentBox.IsWindowEnabled());
}

void CTradeMaintView::OnPaint()
{
    CFormView::OnPaint();
    // RDW_UPDATENOW paints before RedrawWindow returns, so this method is entered again from
    // within itself. Without the flag each paint would ask for another without end.
    if (m_redrawing)
        return;
    // The paint the redraw brings paints only.
    m_redrawing = true;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_redrawing = false;
}

/*
 * Runs the page of strategy parameters inside the algo order form, one class serving the templates
 * of all its strategies. LoadValues fills the members from an order or from the cached defaults
 * and WriteControls shows them; Validate reads the controls back and checks them, after which
 * PageValues or StoreInto hands the members on. Both of those use the members and not the
 * controls, so Validate has to run first. A control takes part in loading, checking and storing
 * only while it exists and is enabled, and ApplyUpdateRules switches some of them as the trader
 * edits.
 */
#include "FrontEnd/Manager/algo/orderwindow/AlgoStratDlg.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoFrame.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoView.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/cache/AlgoStrat.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DateTimeCtrl.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <initializer_list>
#include <iterator>

QEL_USE_RESOURCES(AlgoPages);

namespace {

constexpr LPCTSTR Caption = _T("Algo Order Entry");

// The page's controls.
enum : int {
    // One set of ids serves all the templates. A template carries only some of these controls, so
    // code looks a control up before it uses it.
    StartId = 1266, EndId = 1267,
    MinPctId = 1274, MaxPctId = 1276, TargetId = 1209, SpeedPriceId = 1210, SpeedPctId = 1211,
    WouldPriceId = 1213, PegId = 1366, DiscretionId = 1355, DisplayId = 1308, MinCrossId = 1178,
    UrgencyId = 1168, ScalingId = 1025, PegToId = 1459, ModeId = 1418, AuctionId = 1460,
    VenueId = 1030, SettlementId = 1461, CustomId = 1023,
    PreOpenId = 1026, CrossingOnlyId = 1027, AllowPostId = 1029,
};

// Ties a spin button to the edit it steps and to the way of stepping; OnNotify searches the table
// by the button's id.
struct Spin {
    int spin, edit;
    enum Kind { Percent, Price, Quantity } kind;
    int low = 0; // the percent spins' lower end
};
// The target percent starts at 1, the same lower bound Validate sets for it. The other percents
// may go down to 0, which stands for a value not set.
constexpr Spin Spins[] = {
    {1275, MinPctId, Spin::Percent},       {1277, MaxPctId, Spin::Percent},
    {1179, TargetId, Spin::Percent, 1},    {1181, SpeedPctId, Spin::Percent},
    {1180, SpeedPriceId, Spin::Price},     {1367, PegId, Spin::Price},
    {1031, DiscretionId, Spin::Price},     {1032, WouldPriceId, Spin::Price},
    {1187, DisplayId, Spin::Quantity},     {1182, MinCrossId, Spin::Quantity},
};

// The decimal edits and their places; the 6-place ones step by the price
// increment, and only the peg and discretion take negatives.
struct Decimal {
    // The row number is also the index into m_decimalEdits, see InitControls.
    int id;
    int places;
    bool negatives;
};
// Each edit stepped as Spin::Price and each decimal field in WriteControls needs a row here,
// because the result of DecimalOf is used there without a null test.
constexpr Decimal Decimals[] = {{TargetId, 4, false},     {SpeedPctId, 4, false}, {SpeedPriceId, 6, false},
                                {WouldPriceId, 6, false}, {PegId, 6, true},       {DiscretionId, 6, true}};

constexpr int QuantityIds[] = {DisplayId, MinCrossId};

const Decimal* DecimalOf(int id)
{
    for (const Decimal& d : Decimals)
        if (d.id == id)
            return &d;
    return nullptr;
}

CString FormatDecimal(double value, int places)
{
    // The value is rounded to the given places first: 0.12345678 with 6 places becomes "0.123457".
    // Trailing zeros then go until one digit is left after the point. The search for the point
    // protects whole numbers: with 0 places "100" stays "100" and doesn't shrink to "1".
    CString text;
    text.Format(_T("%.*f"), places, value);
    // "12.5000" shows as "12.5", "0.000000" as "0.0".
    while (text.Find(L'.') >= 0 && text.GetLength() > 1 && text.Right(1) == _T("0") && text.Right(2).Left(1) != _T("."))
        text = text.Left(text.GetLength() - 1);
    return text;
}

double ParseDecimal(const CString& text) { return std::wcstod(text.GetString(), nullptr); }
// Thousands separators are taken out because wcstol stops at the first character that is no digit:
// "1,200" gives 1200, not 1. Empty text gives 0.
int ParseInteger(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    trimmed.Remove(L',');
    return static_cast<int>(std::wcstol(trimmed.GetString(), nullptr, 10));
}

// Splits a time kept as one HHMMSS number: 93015 gives hour 9, minute 30, second 15, and 0 gives
// midnight. The time picker wants a whole date, so today's is added.
CTime TodayAt(int hhmmss)
{
    const CTime now = CTime::GetCurrentTime();
    return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), hhmmss / 10000 % 100, hhmmss / 100 % 100,
                 hhmmss % 100);
}

// Empty text passes, so a caller that needs some text has to test for that itself, as Validate
// does for the venue.
bool IsAlphanumeric(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (std::iswalnum(static_cast<wint_t>(text[i])) == 0)
            return false;
    return true;
}

// A free text travels in the order's fields and in "tag=value~" records.
bool IsSafeFreeText(const CString& text)
{
    // Besides the separators, control characters such as tabs and line breaks are refused. Empty
    // text passes.
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c == L'~' || c == L'|' || c == L'=' || c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

void Fill(CComboBox& combo, std::initializer_list<const wchar_t*> items)
{
    // Emptied first, so filling a combo again doesn't double its entries.
    combo.ResetContent();
    for (const wchar_t* item : items)
        combo.AddString(item);
}

} // namespace

// The reverse of TodayAt: an order time of 14:05:30 gives 140530. A text that converts to 0 gives
// 0, which reads the same as midnight.
int OrderTimeOfDay(const CStringA& text)
{
    const __time64_t at = DateTimeStringToTime(text.GetString());
    if (at == 0)
        return 0;
    const CTime t(at);
    return t.GetHour() * 10000 + t.GetMinute() * 100 + t.GetSecond();
}

// The match is exact, case included, and an unknown strategy gives 0. Several strategies share a
// template, VWAP and TWAP for instance, so code that differs between strategies tests m_strategy
// and not the template.
UINT CAlgoStratDlg::TemplateOf(const CString& strategy)
{
    struct Row {
        const wchar_t* strategy;
        UINT id;
    };
    static constexpr Row rows[] = {{L"VWAP", 645},    {L"TWAP", 645},        {L"POV", 647},     {L"IS", 661},
                                   {L"QMOC", 664},    {L"BLOCKSEEKER", 665}, {L"CUSTOM1", 666}, {L"CUSTOM2", 666},
                                   {L"CUSTOM3", 666}, {L"CUSTOM4", 666},     {L"SMA", 668},     {L"INSTINCT", 673},
                                   {L"GETDONE", 674}};
    for (const Row& row : rows)
        if (strategy == row.strategy)
            return row.id;
    return 0;
}

// The order is only borrowed: the pointer is read during the first load and dropped at the end of
// OnInitDialog. The template given here is replaced by the one passed to CreatePage.
CAlgoStratDlg::CAlgoStratDlg(CAlgoView* form, const CString& destination, const CString& strategy,
                             const COrderUpdateItem* order)
    : CDialog(450, form), m_form(form), m_destination(destination), m_strategy(strategy), m_order(order)
{
}

// The window is destroyed here, while the subclassed edit members still exist; the base destructor
// runs after they are gone.
CAlgoStratDlg::~CAlgoStratDlg()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

// OnInitDialog runs inside Create, so the lists are filled and the first values loaded when this
// returns with success.
BOOL CAlgoStratDlg::CreatePage(UINT templateId) { return Create(templateId, m_form); }

CGlobal* CAlgoStratDlg::Global() const { return m_form != nullptr ? m_form->Global() : nullptr; }

bool CAlgoStratDlg::ChangingOrder() const
{
    return m_form != nullptr && m_form->Frame() != nullptr && m_form->Frame()->ChangeMode;
}

// These three give code outside this file the page's own formatting and checking rules; the
// helpers themselves are local to it.
CString FormatPageDecimal(double value, int places) { return FormatDecimal(value, places); }
int ParsePageInteger(const CString& text) { return ParseInteger(text); }
bool IsSafePageText(const CString& text) { return IsSafeFreeText(text); }

BOOL CAlgoStratDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The lists have to be filled before the load, since SelectText can choose only among entries
    // that are there.
    InitControls();
    Reload(true);
    // The order was only for the first load; the cache may drop the record.
    m_order = nullptr;
    // Disabled after the load on purpose: LoadValues skips disabled controls, so the order's
    // custom text would not be shown if this came earlier. From here on the field also stays out
    // of Validate, StoreInto and the enabled set of PageValues.
    if (ChangingOrder())
        if (CWnd* custom = GetDlgItem(CustomId))
            custom->EnableWindow(FALSE);
    return TRUE;
}

void CAlgoStratDlg::InitControls()
{
    const CGlobal* global = Global();
    // The price increment of the settings, or 0.01 when there are no settings or the increment is
    // not above zero; a step of 0 would make the spin buttons do nothing.
    const double priceStep = global != nullptr && global->Settings.PriceInc > 0 ? global->Settings.PriceInc : 0.01;
    for (std::size_t i = 0; i < std::size(Decimals); ++i) {
        const Decimal& d = Decimals[i];
        CDoubleEdit& edit = m_decimalEdits[i];
        if (GetDlgItem(d.id) == nullptr || !edit.SubclassDlgItem(static_cast<UINT>(d.id), this))
            continue;
        edit.SetPrecision(d.places);
        edit.SetNegative(d.negatives);
        if (d.places == 6)
            edit.SetIncAmt(priceStep);
    }
    for (std::size_t i = 0; i < std::size(QuantityIds); ++i)
        if (GetDlgItem(QuantityIds[i]) != nullptr)
            m_quantityEdits[i].SubclassDlgItem(static_cast<UINT>(QuantityIds[i]), this);
    for (const Spin& s : Spins)
        if (CWnd* spin = GetDlgItem(s.spin)) {
            // The spin's own position carries no value; OnNotify uses only the direction of a
            // click. Starting in the middle of the range leaves room to move both ways.
            spin->SendMessage(UDM_SETRANGE32, 0, 32767);
            spin->SendMessage(UDM_SETPOS32, 0, 16383);
        }
    auto combo = [this](int id) { return static_cast<CComboBox*>(GetDlgItem(id)); };
    // The entries are also compared as text elsewhere: ApplyUpdateRules looks for "1" and "5" here
    // and for "MOC Only" in the auction list. A changed entry has to be changed there as well.
    if (CComboBox* c = combo(UrgencyId)) {
        if (m_strategy == L"INSTINCT")
            Fill(*c, {L"1", L"2", L"3", L"4", L"5"});
        else if (m_strategy == L"QMOC")
            Fill(*c, {L"Start Earlier", L"Standard", L"Start Later"});
        else
            Fill(*c, {L"Low", L"Medium", L"High"});
    }
    if (CComboBox* c = combo(ScalingId))
        Fill(*c, {L"Neutral", L"Reversion", L"Momentum"});
    if (CComboBox* c = combo(PegToId))
        Fill(*c, {L"MID", L"BID", L"OFFER", L"NEAR", L"FAR"});
    if (CComboBox* c = combo(ModeId))
        Fill(*c, {L"Standard", L"Block", L"Targeted"});
    if (CComboBox* c = combo(SettlementId))
        Fill(*c, {L"Regular", L"Cash", L"T+1", L"T+2", L"T+3", L"T+4", L"T+5"});
    if (CComboBox* c = combo(VenueId))
        Fill(*c, {L"SMART", L"AMEX", L"ARCA", L"BATS", L"BYXX", L"BIDS", L"CHX", L"EDGA", L"EDGX", L"IEX", L"INCA",
                  L"INSTINCTX", L"EBXL", L"INET", L"MEMX", L"NQBX", L"NSX", L"NYSE", L"PHLX"});
    // LoadValues sets "On Open", "On Close", "Both", "Close Included" or "MOC Only" from an
    // order's flags, and SelectText finds the entry by that text, so the spelling must stay the
    // same in both places.
    if (CComboBox* c = combo(AuctionId)) {
        if (m_strategy == L"QMOC")
            Fill(*c, {L"On Open", L"Close Included", L"MOC Only", L"None"});
        else if (m_strategy == L"POV" || m_strategy == L"IS" || m_strategy == L"INSTINCT" || m_strategy == L"GETDONE")
            Fill(*c, {L"On Open", L"None"});
        else
            Fill(*c, {L"On Open", L"On Close", L"Both", L"None"});
    }
}

// The one test for whether a control counts. A control missing from the template and a disabled
// one give the same answer, and so does a page without a window.
bool CAlgoStratDlg::IsEnabledControl(int id) const
{
    const CWnd* control = GetSafeHwnd() != nullptr ? GetDlgItem(id) : nullptr;
    return control != nullptr && control->IsWindowEnabled();
}

CString CAlgoStratDlg::TextOf(int id) const
{
    CString text;
    if (const CWnd* control = GetDlgItem(id))
        control->GetWindowText(text);
    return text;
}

void CAlgoStratDlg::SetText(int id, const CString& text)
{
    if (CWnd* control = GetDlgItem(id))
        control->SetWindowText(text);
}

void CAlgoStratDlg::SelectText(int id, const CString& text)
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
    if (combo == nullptr)
        return;
    // The two low style bits hold the combo's type. A drop-down list can show only its own
    // entries, and a text that matches none clears the selection; an editable combo takes the text
    // as it is, listed or not.
    if ((combo->GetStyle() & 0x3) == CBS_DROPDOWNLIST) {
        // A changed order keeps some choices as their first letter only
        // ('R' for "Reversion"): the entry the text begins is chosen when no
        // entry is the text itself.
        int entry = text.IsEmpty() ? -1 : combo->FindStringExact(-1, text);
        if (entry < 0 && !text.IsEmpty())
            entry = combo->FindString(-1, text);
        combo->SetCurSel(entry);
    } else {
        combo->SetWindowText(text);
    }
}

// ------------------------------------------------------------- values

void CAlgoStratDlg::LoadValues(bool fromOrder)
{
    // What is enabled decides what is loaded: a member whose control is missing or disabled keeps
    // the value it had.
    const bool enabled[] = {IsEnabledControl(StartId), IsEnabledControl(EndId)};
    auto on = [this](int id) { return IsEnabledControl(id); };
    // An order is used only while m_order is set, that is, during the first load. Later calls with
    // fromOrder true go to the cached defaults.
    if (fromOrder && m_order != nullptr) {
        const COrderUpdateItem& o = *m_order;
        if (enabled[0])
            StartTime = OrderTimeOfDay(o.StartTime);
        if (enabled[1])
            EndTime = OrderTimeOfDay(o.EndTime);
        if (on(MinPctId)) MinPctVol = o.MinPctVolume;
        if (on(MaxPctId)) MaxPctVol = o.MaxPctVolume;
        // A negative target counts as not set: it becomes 0, which BlankZeroEdits then shows as an
        // empty field.
        if (on(TargetId)) TargetPctVol = std::max(0.0, o.TargetPctVolume);
        if (on(SpeedPriceId)) SpeedPrice = o.SpeedPrice;
        if (on(SpeedPctId)) SpeedPct = o.SpeedTarget;
        if (on(WouldPriceId)) WouldPrice = o.GetDonePrice;
        if (on(DisplayId)) DisplayQty = o.Display;
        if (on(MinCrossId)) MinCrossQty = o.MinCrossQty;
        if (on(DiscretionId)) DiscretionOffset = o.Discretion;
        if (on(PegId)) PegOffset = o.PegDiff;
        if (on(UrgencyId)) Urgency = GetAlgoParamText(CString(o.RiskFactor), m_strategy, m_destination);
        if (on(CustomId)) CustomText = CString(o.User);
        if (on(VenueId)) DirectedVenue = CString(o.ExecBroker);
        // The order holds a single character, with 0 for no choice. As a one-letter text it is
        // enough for SelectText, because the entries of the scaling list, and of the peg list on
        // the next line, all begin with different letters.
        if (on(ScalingId)) Scaling = o.Scaling != 0 ? CString(static_cast<wchar_t>(o.Scaling), 1) : CString();
        if (on(PegToId)) PegTo = o.CrossLmtPrice != 0 ? CString(static_cast<wchar_t>(o.CrossLmtPrice), 1) : CString();
        if (on(ModeId)) Mode = o.Mode != 0 ? GetAlgoStyleText(static_cast<TCHAR>(o.Mode)) : CString();
        if (on(SettlementId))
            SettlementType = o.SettlementDate.IsEmpty() ? CString()
                                                        : SettlementCodeToText(static_cast<TCHAR>(o.SettlementDate[0]));
        if (on(PreOpenId)) PreOpenIncluded = (o.OrderFlags2 & 0x80) != 0;
        if (on(CrossingOnlyId)) CrossingOnly = (o.OrderFlags2 & 0x100) != 0;
        if (on(AllowPostId)) AllowPost = (o.OrderFlags2 & 0x200) != 0;
        if (on(AuctionId)) {
            // Both flags together are tested first, or the test for the opening alone would win.
            // The close alone reads "Close Included" for QMOC and "On Close" for the others. With
            // none of the flags set, AuctionPart keeps its value.
            if (o.Moo && o.Moc)
                AuctionPart = L"Both";
            else if (o.Moo)
                AuctionPart = L"On Open";
            else if (o.Moc)
                AuctionPart = m_strategy == L"QMOC" ? L"Close Included" : L"On Close";
            else if ((o.OrderFlags2 & 0x400) != 0)
                AuctionPart = L"MOC Only";
        }
    } else if (CGlobal* global = Global()) {
        const CAlgoStrat& s = *global->Cache.GetAlgoStrategy(m_destination, m_strategy);
        // The record's times pass through PickerTime on the way in; the members then hold HHMMSS
        // numbers, as they do after a load from an order.
        if (enabled[0]) StartTime = CAlgoStrat::PickerTime(s.StartTime);
        if (enabled[1]) EndTime = CAlgoStrat::PickerTime(s.EndTime);
        if (on(MinPctId)) MinPctVol = s.MinPctVol;
        if (on(MaxPctId)) MaxPctVol = s.MaxPctVol;
        if (on(TargetId)) TargetPctVol = s.TargetPctVol;
        if (on(SpeedPriceId)) SpeedPrice = s.SpeedPrice;
        if (on(SpeedPctId)) SpeedPct = s.SpeedPct;
        if (on(WouldPriceId)) WouldPrice = s.WouldPrice;
        if (on(PegId)) PegOffset = s.PegOffset;
        if (on(DiscretionId)) DiscretionOffset = s.DiscretionOffset;
        if (on(DisplayId)) DisplayQty = s.DisplayQty;
        if (on(MinCrossId)) MinCrossQty = s.MinCrossQty;
        if (on(UrgencyId)) Urgency = s.Urgency;
        if (on(ScalingId)) Scaling = s.Scaling;
        if (on(PegToId)) PegTo = s.PegTo;
        if (on(ModeId)) Mode = s.Mode;
        if (on(AuctionId)) AuctionPart = s.AuctionPart;
        if (on(VenueId)) DirectedVenue = s.DirectedVenue;
        if (on(SettlementId)) SettlementType = s.SettlementType;
        if (on(CustomId)) CustomText = s.CustomText;
        if (on(PreOpenId)) PreOpenIncluded = s.PreOpenIncluded;
        if (on(CrossingOnlyId)) CrossingOnly = s.CrossingOnly;
        if (on(AllowPostId)) AllowPost = s.AllowPost;
    }
    // WriteControls puts "0" or "0.0" into the empty fields, so the blanking has to follow it.
    WriteControls();
    BlankZeroEdits();
}

void CAlgoStratDlg::WriteControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    for (auto [id, time] : {std::pair{int(StartId), StartTime}, std::pair{int(EndId), EndTime}})
        if (CWnd* control = GetDlgItem(id)) {
            SYSTEMTIME st = {};
            const CTime at = TodayAt(time);
            st.wYear = static_cast<WORD>(at.GetYear());
            st.wMonth = static_cast<WORD>(at.GetMonth());
            st.wDay = static_cast<WORD>(at.GetDay());
            st.wHour = static_cast<WORD>(at.GetHour());
            st.wMinute = static_cast<WORD>(at.GetMinute());
            st.wSecond = static_cast<WORD>(at.GetSecond());
            // GDT_VALID marks the picker as holding a time; without it the structure would be
            // ignored.
            control->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
        }
    for (auto [id, value] : {std::pair{int(MinPctId), MinPctVol}, std::pair{int(MaxPctId), MaxPctVol},
                             std::pair{int(DisplayId), DisplayQty}, std::pair{int(MinCrossId), MinCrossQty}}) {
        CString text;
        text.Format(_T("%d"), value);
        SetText(id, text);
    }
    // The number of places comes from the Decimals table, so a price of 12.5 shows as "12.5" and a
    // peg offset of 0 as "0.0".
    for (auto [id, value] : {std::pair{int(TargetId), TargetPctVol}, std::pair{int(SpeedPriceId), SpeedPrice},
                             std::pair{int(SpeedPctId), SpeedPct}, std::pair{int(WouldPriceId), WouldPrice},
                             std::pair{int(PegId), PegOffset}, std::pair{int(DiscretionId), DiscretionOffset}})
        SetText(id, FormatDecimal(value, DecimalOf(id)->places));
    for (auto [id, text] : {std::pair{int(UrgencyId), &Urgency}, std::pair{int(ScalingId), &Scaling},
                            std::pair{int(PegToId), &PegTo}, std::pair{int(ModeId), &Mode},
                            std::pair{int(AuctionId), &AuctionPart}, std::pair{int(VenueId), &DirectedVenue},
                            std::pair{int(SettlementId), &SettlementType}})
        SelectText(id, *text);
    SetText(CustomId, CustomText);
    for (auto [id, value] : {std::pair{int(PreOpenId), PreOpenIncluded}, std::pair{int(CrossingOnlyId), CrossingOnly},
                             std::pair{int(AllowPostId), AllowPost}})
        if (CWnd* box = GetDlgItem(id))
            box->SendMessage(BM_SETCHECK, value != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Reads each control the template has, enabled or not; the filter on enabled controls is applied
// by the methods that use the members.
void CAlgoStratDlg::ReadControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    for (auto [id, time] : {std::pair{int(StartId), &StartTime}, std::pair{int(EndId), &EndTime}})
        if (CWnd* control = GetDlgItem(id)) {
            SYSTEMTIME st = {};
            // A picker that reports no time leaves the member as it was. Otherwise 9:30:00 becomes
            // 93000.
            if (control->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID)
                *time = st.wHour * 10000 + st.wMinute * 100 + st.wSecond;
        }
    for (auto [id, value] : {std::pair{int(MinPctId), &MinPctVol}, std::pair{int(MaxPctId), &MaxPctVol},
                             std::pair{int(DisplayId), &DisplayQty}, std::pair{int(MinCrossId), &MinCrossQty}})
        if (GetDlgItem(id) != nullptr)
            *value = ParseInteger(TextOf(id));
    for (auto [id, value] : {std::pair{int(TargetId), &TargetPctVol}, std::pair{int(SpeedPriceId), &SpeedPrice},
                             std::pair{int(SpeedPctId), &SpeedPct}, std::pair{int(WouldPriceId), &WouldPrice},
                             std::pair{int(PegId), &PegOffset}, std::pair{int(DiscretionId), &DiscretionOffset}})
        if (GetDlgItem(id) != nullptr)
            *value = ParseDecimal(TextOf(id));
    for (auto [id, text] : {std::pair{int(UrgencyId), &Urgency}, std::pair{int(ScalingId), &Scaling},
                            std::pair{int(PegToId), &PegTo}, std::pair{int(ModeId), &Mode},
                            std::pair{int(AuctionId), &AuctionPart}, std::pair{int(VenueId), &DirectedVenue},
                            std::pair{int(SettlementId), &SettlementType}, std::pair{int(CustomId), &CustomText}})
        if (GetDlgItem(id) != nullptr)
            *text = TextOf(id);
    for (auto [id, value] : {std::pair{int(PreOpenId), &PreOpenIncluded},
                             std::pair{int(CrossingOnlyId), &CrossingOnly}, std::pair{int(AllowPostId), &AllowPost}})
        if (CWnd* box = GetDlgItem(id))
            *value = box->SendMessage(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
}

void CAlgoStratDlg::BlankZeroEdits()
{
    // The members decide, not the texts, so they must be up to date: this runs after LoadValues
    // has set them or ReadControls has read them. The peg, discretion and display fields are not
    // in the list and go on showing their zero.
    for (auto [id, zero] : {std::pair{int(MinPctId), MinPctVol == 0}, std::pair{int(MaxPctId), MaxPctVol == 0},
                            std::pair{int(MinCrossId), MinCrossQty == 0}, std::pair{int(WouldPriceId), WouldPrice == 0},
                            std::pair{int(TargetId), TargetPctVol == 0}, std::pair{int(SpeedPriceId), SpeedPrice == 0},
                            std::pair{int(SpeedPctId), SpeedPct == 0}})
        if (zero)
            SetText(id, CString());
}

void CAlgoStratDlg::FillEmptyEdits()
{
    // The counterpart of BlankZeroEdits for the same seven fields: the whole numbers get "0" and
    // the decimals "0.0". A field holding only spaces counts as empty.
    for (int id : {int(MinPctId), int(MaxPctId), int(MinCrossId)})
        if (GetDlgItem(id) != nullptr && TextOf(id).Trim().IsEmpty())
            SetText(id, _T("0"));
    for (int id : {int(WouldPriceId), int(TargetId), int(SpeedPriceId), int(SpeedPctId)})
        if (GetDlgItem(id) != nullptr && TextOf(id).Trim().IsEmpty())
            SetText(id, _T("0.0"));
}

// The rules come second because they read the controls that the load has just written.
void CAlgoStratDlg::Reload(bool fromOrder)
{
    LoadValues(fromOrder);
    ApplyUpdateRules();
}

void CAlgoStratDlg::ApplyUpdateRules()
{
    // A control switched off here drops out of checking and storing as well. The rules read the
    // controls and not the members, so they can run on a click before anything is read back.
    // Strategies without a branch keep the template's state.
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on ? TRUE : FALSE);
    };
    if (m_strategy == L"INSTINCT") {
        const CString urgency = TextOf(UrgencyId);
        // Urgency "3" leaves the maximum percent open to the trader; the two ends of the scale,
        // "1" and "5", close it.
        enable(MaxPctId, urgency != L"1" && urgency != L"5");
    } else if (m_strategy == L"QMOC") {
        enable(UrgencyId, TextOf(AuctionId) != L"MOC Only");
    } else if (m_strategy == L"SMA") {
        // The display, peg and discretion fields go with posting: they are open only while the box
        // is ticked.
        const CWnd* post = GetDlgItem(AllowPostId);
        const bool posting = post != nullptr && post->SendMessage(BM_GETCHECK) == BST_CHECKED;
        for (int id : {int(DisplayId), int(PegToId), int(PegId), int(DiscretionId)})
            enable(id, posting);
    }
}

// ------------------------------------------------------------- checks

bool CAlgoStratDlg::Warn(const CString& text, int control)
{
    // The focus is set once the box has closed, so the trader lands on the field in question. The
    // constant false lets Validate warn and return in one statement.
    ShowAppMessageBox(this, text, Caption, MB_OK | MB_ICONWARNING);
    if (CWnd* field = GetDlgItem(control))
        field->SetFocus();
    return false;
}

bool CAlgoStratDlg::Validate(const COrderMsg* order)
{
    // The order matters: the rules settle which controls count, the empty fields are filled and
    // read, and the zeros are blanked again before a warning can appear. The checks then stop at
    // the first failure.
    ApplyUpdateRules();
    FillEmptyEdits();
    ReadControls();
    BlankZeroEdits();
    auto on = [this](int id) { return IsEnabledControl(id); };
    // HHMMSS numbers compare like times: 93000 is before 160000. Equal times are refused too.
    if (on(StartId) && on(EndId) && StartTime >= EndTime)
        return Warn(_T("Start Time must be before End Time."), StartId);
    if (on(TargetId) && (TargetPctVol < 1.0 || TargetPctVol > 100.0))
        return Warn(_T("Target %% Volume must be between 1 and 100."), TargetId);
    if (on(MinPctId) && (MinPctVol < 0 || MinPctVol > 100))
        return Warn(LoadResString(4812), MinPctId);
    if (on(MaxPctId) && (MaxPctVol < 0 || MaxPctVol > 100))
        return Warn(LoadResString(4813), MaxPctId);
    // A zero on either side means no bound there: a minimum of 20 with a maximum of 0 passes,
    // while 20 with 10 is refused.
    if (on(MinPctId) && MinPctVol > 0 && MaxPctVol > 0 && MinPctVol > MaxPctVol)
        return Warn(LoadResString(4814), MinPctId);
    // Speed price and speed target go together: both at zero means not used, and setting one calls
    // for the other. A price of 10.5 with a target of 0 fails the second test.
    if (on(SpeedPriceId) && on(SpeedPctId) && (SpeedPrice > 0 || SpeedPct > 0)) {
        if (SpeedPrice <= 0)
            return Warn(_T("Speed Price must be greater than zero."), SpeedPriceId);
        if (SpeedPct < 1.0 || SpeedPct > 100.0)
            return Warn(_T("Speed Target must be between 1 and 100."), SpeedPctId);
    }
    if (on(DiscretionId) && on(PegId) && (DiscretionOffset != 0 || PegOffset != 0)) {
        // The two are compared only when both are set. A discretion of 0.05 with a peg of 0.05 is
        // refused; -0.02 with -0.05 passes, as the signed values count. Either one alone is
        // accepted, but still needs a peg reference.
        if (DiscretionOffset != 0 && PegOffset != 0 && DiscretionOffset <= PegOffset)
            return Warn(_T("Discretion Offset must be greater than Peg Offset."), DiscretionId);
        if (on(PegToId) && PegTo.IsEmpty())
            return Warn(_T("Please select a Peg To."), PegToId);
    }
    if (on(DisplayId) && DisplayQty < 0)
        return Warn(LoadResString(3538), DisplayId);
    // Without an order, as when saving defaults, only the sign is checked. With an order of 500 a
    // minimum of 600 is refused.
    if (on(MinCrossId) && (MinCrossQty < 0 || (order != nullptr && MinCrossQty > order->Qty)))
        return Warn(_T("Invalid Min Cross Qty."), MinCrossId);
    if (on(ModeId) && Mode.IsEmpty())
        return Warn(_T("Please select a Mode."), ModeId);
    if (on(VenueId)) {
        if (DirectedVenue.IsEmpty())
            return Warn(_T("Please select a Venue."), VenueId);
        if (!IsAlphanumeric(DirectedVenue))
            return Warn(_T("Venue can only contain alphanumeric characters."), VenueId);
    }
    // The custom text goes to the order's User and to the saved record,
    // whose separators it must not hold.
    if (on(CustomId) && !IsSafeFreeText(CustomText))
        return Warn(_T("Custom text cannot contain \"~\", \"|\", \"=\" or control characters."), CustomId);
    return true;
}

// ------------------------------------------------------------- saving

void CAlgoStratDlg::StoreInto(CAlgoStrat& s) const
{
    // Fields whose control is missing or disabled are left as the record has them, so what they
    // hold is up to the caller; SaveAsDefault resets the record first.
    auto on = [this](int id) { return IsEnabledControl(id); };
    if (on(StartId)) s.StartTime = StartTime;
    if (on(EndId)) s.EndTime = EndTime;
    if (on(MinPctId)) s.MinPctVol = MinPctVol;
    if (on(MaxPctId)) s.MaxPctVol = MaxPctVol;
    if (on(TargetId)) s.TargetPctVol = TargetPctVol;
    if (on(SpeedPriceId)) s.SpeedPrice = SpeedPrice;
    if (on(SpeedPctId)) s.SpeedPct = SpeedPct;
    if (on(WouldPriceId)) s.WouldPrice = WouldPrice;
    if (on(PegId)) s.PegOffset = PegOffset;
    if (on(DiscretionId)) s.DiscretionOffset = DiscretionOffset;
    if (on(DisplayId)) s.DisplayQty = DisplayQty;
    if (on(MinCrossId)) s.MinCrossQty = MinCrossQty;
    if (on(UrgencyId)) s.Urgency = Urgency;
    if (on(ScalingId)) s.Scaling = Scaling;
    if (on(PegToId)) s.PegTo = PegTo;
    if (on(ModeId)) s.Mode = Mode;
    if (on(AuctionId)) s.AuctionPart = AuctionPart;
    if (on(VenueId)) s.DirectedVenue = DirectedVenue;
    if (on(SettlementId)) s.SettlementType = SettlementType;
    if (on(CustomId)) {
        s.CustomText = CustomText;
        // Only the record's copy is trimmed; the member keeps the text as typed.
        s.CustomText.Trim();
    }
    if (on(PreOpenId)) s.PreOpenIncluded = PreOpenIncluded;
    if (on(CrossingOnlyId)) s.CrossingOnly = CrossingOnly;
    if (on(AllowPostId)) s.AllowPost = AllowPost;
}

void CAlgoStratDlg::SaveAsDefault()
{
    CGlobal* global = Global();
    // The page is checked before the record is touched, so a page that fails leaves the saved
    // defaults alone.
    if (global == nullptr || !Validate(nullptr))
        return;
    // This is the cache's own record, not a copy, which is why SaveAlgoStrategyDefault needs only
    // the names. The reset clears values of an earlier save that StoreInto would skip because
    // their controls are disabled now.
    CAlgoStrat& record = *global->Cache.GetAlgoStrategy(m_destination, m_strategy);
    record.Reset();
    StoreInto(record);
    if (!global->Cache.SaveAlgoStrategyDefault(m_destination, m_strategy)) {
        ShowAppMessageBox(this, _T("The defaults could not be saved."), Caption, MB_OK | MB_ICONWARNING);
        return;
    }
    CString text;
    text.Format(_T("%s/%s defaults saved."), m_destination.GetString(), m_strategy.GetString());
    ShowAppMessageBox(this, text, Caption, MB_OK | MB_ICONINFORMATION);
}

AlgoPageValues CAlgoStratDlg::PageValues() const
{
    // All the members are listed under their control ids, present on this page or not. Enabled
    // tells which of them count, so a reader has to look there before it uses a value. The times
    // go in as HHMMSS numbers.
    AlgoPageValues page;
    page.Numbers = {{StartId, StartTime},         {EndId, EndTime},           {MinPctId, MinPctVol},
                    {MaxPctId, MaxPctVol},        {DisplayId, DisplayQty},    {MinCrossId, MinCrossQty},
                    {TargetId, TargetPctVol},     {SpeedPriceId, SpeedPrice}, {SpeedPctId, SpeedPct},
                    {WouldPriceId, WouldPrice},   {PegId, PegOffset},         {DiscretionId, DiscretionOffset}};
    page.Texts = {{UrgencyId, Urgency},       {ScalingId, Scaling}, {PegToId, PegTo},
                  {ModeId, Mode},             {AuctionId, AuctionPart}, {VenueId, DirectedVenue},
                  {SettlementId, SettlementType}, {CustomId, CustomText}};
    page.Checks = {{PreOpenId, PreOpenIncluded}, {CrossingOnlyId, CrossingOnly}, {AllowPostId, AllowPost}};
    for (const auto& values : {page.Numbers})
        for (const auto& [id, value] : values)
            if (IsEnabledControl(id))
                page.Enabled.insert(id);
    for (const auto& [id, text] : page.Texts)
        if (IsEnabledControl(id))
            page.Enabled.insert(id);
    for (const auto& [id, check] : page.Checks)
        if (IsEnabledControl(id))
            page.Enabled.insert(id);
    return page;
}

// ------------------------------------------------------------- controls

BOOL CAlgoStratDlg::PreTranslateMessage(MSG* pMsg)
{
    // The frame routes the table's commands to the form, which may replace
    // this page meanwhile: nothing of the page is touched after a hot key.
    CWnd* frame = m_form != nullptr ? m_form->GetParentFrame() : nullptr;
    // Hot keys are tried before the dialog's own key handling, which could otherwise use up the
    // key.
    if (pMsg != nullptr && frame != nullptr && TranslateViewHotKey(frame, pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CAlgoStratDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Typing in an edit sends other codes and changes nothing here, since the rules depend only on
    // two combos and the posting box.
    const BOOL handled = CDialog::OnCommand(wParam, lParam);
    const UINT code = HIWORD(wParam);
    // The update rules follow the trader's edits.
    if (code == CBN_SELCHANGE || code == BN_CLICKED)
        ApplyUpdateRules();
    return handled;
}

void CAlgoStratDlg::StepSpin(int id, int direction, const PageSpinStep& step)
{
    CWnd* edit = GetDlgItem(id);
    if (edit == nullptr)
        return;
    // The lookup finds the object subclassed onto the edit in InitControls. If the edit has no
    // CSkinQtyEdit attached, the click does nothing.
    if (step.kind == PageSpinStep::Quantity) {
        // The quantity fields step themselves: their own increment and
        // limits, the text selected after.
        if (auto* quantity = dynamic_cast<CSkinQtyEdit*>(CWnd::FromHandlePermanent(edit->GetSafeHwnd())))
            quantity->IncrementQty(direction, 0, 100);
        return;
    }
    CString text = TextOf(id);
    text.Trim();
    if (step.kind == PageSpinStep::Percent) {
        // Only the whole part is stepped: 12.5 goes up to 13. The clamp also brings a typed value
        // outside the limits back to the nearer one.
        text.Format(_T("%d"), std::clamp(ParseInteger(text) + direction, step.low, step.high));
    } else if (step.kind == PageSpinStep::Price) {
        const CGlobal* global = Global();
        // The step's own size wins, then the price increment of the settings, then 0.01.
        const double by = step.step > 0 ? step.step
                          : global != nullptr && global->Settings.PriceInc > 0 ? global->Settings.PriceInc
                                                                                : 0.01;
        // With 0.01 a price of 10.25 steps up to 10.26. At 0 a downward step stays at 0, unless
        // the field takes negatives, where it gives -0.01. Formatting to fixed places also drops
        // the binary remainder of the addition.
        double value = ParseDecimal(text) + direction * by;
        if (!step.negatives && value < 0)
            value = 0;
        text = FormatDecimal(value, step.places);
    }
    edit->SetWindowText(text);
    // The whole text is selected so that the next key typed replaces it.
    edit->SendMessage(EM_SETSEL, 0, -1);
    edit->SendMessage(EM_SCROLLCARET);
}

BOOL CAlgoStratDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->code != UDN_DELTAPOS)
        return CDialog::OnNotify(wParam, lParam, pResult);
    const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
    // Only the sign is kept, so a notification moves the field by one step however large its delta
    // is.
    const int direction = SpinUpDelta(&change->hdr) > 0 ? 1 : -1;
    for (const Spin& s : Spins) {
        if (static_cast<int>(header->idFrom) != s.spin)
            continue;
        // No step size is set here, so StepSpin works one out for a price field.
        PageSpinStep step;
        step.kind = s.kind == Spin::Percent    ? PageSpinStep::Percent
                    : s.kind == Spin::Quantity ? PageSpinStep::Quantity
                                               : PageSpinStep::Price;
        step.low = s.low;
        // The places and the sign rule are taken from the edit's row in Decimals, so stepping
        // follows the same limits as typing.
        if (s.kind == Spin::Price) {
            step.places = DecimalOf(s.edit)->places;
            step.negatives = DecimalOf(s.edit)->negatives;
        }
        StepSpin(s.edit, direction, step);
        break;
    }
    *pResult = 0;
    return TRUE;
}

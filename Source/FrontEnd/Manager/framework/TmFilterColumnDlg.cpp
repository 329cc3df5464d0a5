/*
 * Edits one column's condition in a modal dialog and builds the value lists offered in its check
 * list. The caller sets ColumnKind, StoredType, ListKind, ColumnTitle and Condition before the
 * dialog opens. CDialog::OnInitDialog attaches the controls through DoDataExchange, then
 * InitControls fills them from Condition and picks the starting mode. From there m_mode is the
 * shared state: ShowMode shows the controls that belong to it, and OnOK derives the stored kind
 * from it. OnOK reads the boxes through UpdateData and writes the result back into Condition,
 * which the caller reads after IDOK.
 */
#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"

#include "FrontEnd/Manager/framework/FilterColumnDlg.h"

#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

#include <initializer_list>

QEL_USE_RESOURCES(TmFilterColumnDlg);

namespace {

// The operators in the combo's order: "<>" last although its code is 4.
constexpr const wchar_t* OperatorTexts[] = {L"=", L"<", L">", L"<=", L">=", L"<>"};

// Keeps the first spelling and its position: with "DAY" held, a later "Day" is dropped. The scan
// is linear, which suits short lists.
void AddOnce(std::vector<CString>& list, const CString& text)
{
    for (const CString& held : list)
        if (held.CompareNoCase(text) == 0)
            return;
    list.push_back(text);
}

// Takes literal texts that do not go through the string table, such as codes and currencies.
void AddAll(std::vector<CString>& list, std::initializer_list<const wchar_t*> texts)
{
    for (const wchar_t* text : texts)
        AddOnce(list, text);
}

// Words of the user interface, from the string table.
void AddWords(std::vector<CString>& list, std::initializer_list<UINT> ids)
{
    // Two ids whose loaded words differ at most in case give one entry, so a list can be shorter
    // than its id list.
    for (UINT id : ids)
        AddOnce(list, LoadResStringOrEnglish(id));
}

// Drops blank names from the caller's tables. A list that is to offer an empty entry has to add it
// itself, as ValueList does for kinds 8 and 15.
void AddNonEmpty(std::vector<CString>& list, const std::vector<CString>& texts)
{
    for (const CString& text : texts)
        if (!text.IsEmpty())
            AddOnce(list, text);
}

} // namespace

// The general dialog's sources share the lists' helpers above.
std::vector<CString> CFilterColumnDlg::SourceList(int source, const CFilterValueSource* values)
{
    std::vector<CString> list;
    // A true value implies that values is not null, so the cases guarded by backOffice use the
    // pointer without testing it again.
    const bool backOffice = values != nullptr && values->HasBackOfficeRight();
    switch (source) {
    case 1:
        if (values != nullptr)
            AddNonEmpty(list, values->AccountNames());
        break;
    case 2:
        if (backOffice)
            AddNonEmpty(list, values->AccountGroups());
        break;
    case 4:
        if (values != nullptr)
            AddNonEmpty(list, values->RiskGroupNames());
        break;
    case 5:
        if (backOffice)
            AddNonEmpty(list, values->AccountBoGroups());
        break;
    case 6:
        AddWords(list, {IDS_FILTER_EQUITY, IDS_TMF_KIND_FUTURES, IDS_TMF_KIND_OPTIONS, IDS_TMF_KIND_FOREX});
        break;
    case 7: AddWords(list, {IDS_FILTER_EQUITY_OPTIONS, IDS_TMF_KIND_FUTURES, IDS_TMF_KIND_FOREX}); break;
    case 8: AddAll(list, {L"EQ", L"EQ-OPT", L"FUT", L"FUT-OPT", L"FI", L"CRY", L"CR-OPT"}); break;
    case 9:
        AddAll(list, {L"USD", L"CAD", L"GBP", L"GBX", L"EUR", L"CHF", L"SEK", L"DKK", L"BRL", L"JPY", L"HKD", L"CNY"});
        break;
    // An unlisted source number gives an empty list, the same result as a back-office source
    // without the right.
    default: break;
    }
    return list;
}

BOOL CFilterColumnDlg::OnInitDialog()
{
    // The base call has to come first: it attaches m_text to its window, and ModifyStyle needs
    // that window.
    CTmFilterColumnDlg::OnInitDialog();
    m_text.ModifyStyle(0, ES_UPPERCASE);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CTmFilterColumnDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_TMF_VALUE, &CTmFilterColumnDlg::OnModeClicked)
    ON_CONTROL(BN_CLICKED, IDC_TMF_TEXT_MODE, &CTmFilterColumnDlg::OnModeClicked)
    ON_CONTROL(BN_CLICKED, IDC_TMF_LIST_MODE, &CTmFilterColumnDlg::OnModeClicked)
    ON_CONTROL(BN_CLICKED, IDC_TMF_SELECT_ALL, &CTmFilterColumnDlg::OnSelectAllClicked)
    ON_CONTROL(BN_CLICKED, IDC_TMF_CLEAR_ALL, &CTmFilterColumnDlg::OnClearAllClicked)
END_MESSAGE_MAP()

CTmFilterColumnDlg::CTmFilterColumnDlg(CWnd* parent, const CFilterValueSource* source)
    : CDialog(IDD, parent), m_source(source)
{
}

// Compares whole texts, so the order of the tests does not matter: "<=" is not taken for "<". An
// empty text, from a combo without a selection, falls through to OpEqual.
int CTmFilterColumnDlg::OperatorOfText(const CString& text)
{
    if (text == L"<")
        return CFilterItem::OpLess;
    if (text == L">")
        return CFilterItem::OpGreater;
    if (text == L"<>")
        return CFilterItem::OpNotEqual;
    if (text == L"<=")
        return CFilterItem::OpLessEqual;
    if (text == L">=")
        return CFilterItem::OpGreaterEqual;
    return CFilterItem::OpEqual;
}

// Chooses the entries by list kind, which is a different numbering from the Kind of a CFilterItem.
// Kinds that read the caller's tables give no names when source is null, while the fixed lists do
// not depend on it. An unlisted kind gives an empty list.
std::vector<CString> CTmFilterColumnDlg::ValueList(int kind, const CFilterValueSource* source)
{
    std::vector<CString> list;
    // Stays false without a source, so kinds 2 and 10 can dereference source once this is true.
    const bool backOffice = source != nullptr && source->HasBackOfficeRight();
    switch (kind) {
    case 1:
        if (source != nullptr)
            AddNonEmpty(list, source->AccountNames());
        break;
    case 2:
        if (backOffice)
            AddNonEmpty(list, source->AccountGroups());
        break;
    // Destinations are filtered here and not through AddNonEmpty, because the "*" entry has to be
    // left out as well as blank names.
    case 3:
        if (source != nullptr)
            for (const CString& name : source->Destinations())
                if (!name.IsEmpty() && name != L"*")
                    AddOnce(list, name);
        break;
    case 4: AddAll(list, {L"DAY", L"GTC", L"GTX", L"IOC", L"OPG", L"EXT", L"NOW", L"FOK"}); break;
    case 5:
    case 6:
        AddWords(list, {IDS_TMF_SIDE_BUY, IDS_TMF_SIDE_SELL, IDS_TMF_SIDE_SSHRT, IDS_TMF_SIDE_BUY_MINUS,
                        IDS_TMF_SIDE_SELL_PLUS, IDS_TMF_SIDE_SSHRT_EX, IDS_TMF_SIDE_BOT, IDS_TMF_SIDE_SLD,
                        IDS_TMF_SIDE_SLD_SHRT, IDS_TMF_SIDE_BOT_MINUS, IDS_TMF_SIDE_SLD_PLUS,
                        IDS_TMF_SIDE_SLD_SHRT_EX});
        break;
    case 7:
        AddWords(list, {IDS_TMF_STATUS_NEW, IDS_TMF_STATUS_FILLED, IDS_TMF_STATUS_PART_FILL, IDS_TMF_STATUS_CANCELED,
                        IDS_TMF_STATUS_REPLACED, IDS_TMF_STATUS_CANCELING, IDS_TMF_STATUS_REPLACING,
                        IDS_TMF_STATUS_STOPPED, IDS_TMF_STATUS_REJECTED, IDS_TMF_STATUS_STATUSED,
                        IDS_TMF_STATUS_ADJUSTED, IDS_TMF_STATUS_DONE_4_DAY, IDS_TMF_STATUS_CALC_D,
                        IDS_TMF_STATUS_SUSPENDED, IDS_TMF_STATUS_EXPIRED, IDS_TMF_STATUS_ACPT_4_BID,
                        IDS_TMF_STATUS_UNKNOWN, IDS_TMF_STATUS_EXCH_CANCELING, IDS_TMF_STATUS_S_STOPPED,
                        IDS_TMF_STATUS_S_HELD, IDS_TMF_STATUS_T_STOPPED});
        break;
    case 8:
        // The empty entry is pushed directly because AddNonEmpty would drop it. It is there even
        // without a source, so this list has at least one entry.
        list.push_back(CString());
        if (source != nullptr)
            AddNonEmpty(list, source->CommissionNames());
        break;
    case 9:
        if (backOffice)
            AddAll(list, {L"A", L"R", L"X", L"Y", L"D"});
        break;
    case 10:
        if (backOffice)
            AddNonEmpty(list, source->AccountBoGroups());
        break;
    case 11: AddWords(list, {IDS_TMF_STOP_STP, IDS_TMF_STOP_STP_LMT, IDS_TMF_STOP_CLO, IDS_TMF_STOP_NONE}); break;
    case 12:
        AddWords(list, {IDS_FILTER_EQUITY, IDS_TMF_KIND_FUTURES, IDS_TMF_KIND_OPTIONS, IDS_TMF_KIND_FOREX});
        break;
    case 13: AddAll(list, {L"N", L"A", L"Q", L"P", L"BR", L"T"}); break;
    case 14:
        // This list mixes words from the string table with fixed texts, so it is built in several
        // calls to keep the entries in this order.
        AddOnce(list, LoadResStringOrEnglish(IDS_TMF_STATE_ENABLED));
        AddOnce(list, L"Pending");
        AddWords(list, {IDS_TMF_STATE_SUSPENDED, IDS_TMF_STATE_EXPIRED, IDS_TMF_STATE_DISABLED,
                        IDS_TMF_STATE_DISABLED_DELETE, IDS_TMF_STATE_DISABLED_LOGINS});
        AddAll(list, {L"Expired(KVA)", L"Disabled(KVA)"});
        break;
    case 15:
        AddAll(list, {L"Lite", L"Trainee"});
        // Offers an empty value beside the two names, so that it can be ticked like any other
        // entry.
        list.push_back(CString());
        break;
    case 16: AddWords(list, {IDS_TMF_BACKING_BACKED, IDS_TMF_BACKING_PROPRIETARY}); break;
    case 17: AddWords(list, {IDS_TMF_ROLE_TRADER, IDS_TMF_ROLE_MANAGER, IDS_TMF_ROLE_SUPER_MANAGER}); break;
    case 18:
        AddWords(list, {IDS_TMF_STATE_ENABLED, IDS_TMF_STATE_CLOSE_CXL_ONLY, IDS_TMF_STATE_DISABLED,
                        IDS_TMF_STATE_DISABLED_DELETE});
        break;
    case 19: AddWords(list, {IDS_TMF_CAPACITY_AGENCY, IDS_TMF_CAPACITY_PRINCIPAL}); break;
    case 20:
        AddWords(list, {IDS_TMF_ORIGIN_INSTITUTIONAL_CUSTOMER, IDS_TMF_ORIGIN_COMBINED, IDS_TMF_ORIGIN_EMPLOYEE_ACCOUNT,
                        IDS_TMF_ORIGIN_INDIVIDUAL_CUSTOMER, IDS_TMF_ORIGIN_MARKET_MAKING,
                        IDS_TMF_ORIGIN_OTHER_PROPRIETARY, IDS_TMF_ORIGIN_UNKNOWN, IDS_TMF_ORIGIN_ERROR_ACCOUNT});
        break;
    case 21: AddWords(list, {IDS_FILTER_EQUITY_OPTIONS, IDS_TMF_KIND_FUTURES, IDS_TMF_KIND_FOREX}); break;
    case 22:
        AddWords(list, {IDS_TMF_ACCT_CASH, IDS_TMF_ACCT_MARGIN, IDS_TMF_ACCT_FIRM, IDS_TMF_ACCT_DVP_RVP,
                        IDS_TMF_ACCT_SHORT_SALE, IDS_TMF_ACCT_CASH_WHEN_ISSUED, IDS_TMF_ACCT_INVENTORY});
        AddOnce(list, L"Portfolio Margin");
        AddWords(list, {IDS_TMF_ACCT_CTI_1_MEMBER_S_OWN_ACCT, IDS_TMF_ACCT_CTI_2_FIRM_S_PROP_ACCT,
                        IDS_TMF_ACCT_CTI_3_OTHER_MEMBER, IDS_TMF_ACCT_CTI_4_NON_MEMBER});
        break;
    case 23:
        AddWords(list, {IDS_TMF_CLASS_CUSTOMER_RETAIL, IDS_TMF_CLASS_MARKETMAKER_WHOLESALE,
                        IDS_TMF_CLASS_FIRM_PROPRIETARY, IDS_TMF_CLASS_PROFESSIONAL, IDS_TMF_CLASS_AFFILIATE,
                        IDS_TMF_CLASS_ECN, IDS_TMF_CLASS_FINRA_MEMBER, IDS_TMF_CLASS_1_CUSTOMER,
                        IDS_TMF_CLASS_2_HOUSE});
        break;
    case 24:
    case 25:
        AddWords(list, {IDS_FILTER_PASSIVE, IDS_FILTER_CONFIRM, IDS_FILTER_STRICT, IDS_FILTER_SPLIT});
        break;
    case 26:
        AddAll(list, {L"USD", L"CAD", L"GBP", L"GBX", L"EUR", L"CHF", L"SEK", L"DKK", L"BRL", L"JPY", L"HKD", L"CNY"});
        break;
    case 27: AddAll(list, {L"Disabled", L"Prompt", L"Enabled"}); break;
    default: break;
    }
    return list;
}

void CTmFilterColumnDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TMF_VALUE, m_value);
    DDX_Control(pDX, IDC_TMF_TEXT_MODE, m_textMode);
    DDX_Control(pDX, IDC_TMF_LIST_MODE, m_listMode);
    DDX_Control(pDX, IDC_TMF_GROUP, m_group);
    DDX_Control(pDX, IDC_TMF_HELP, m_help);
    DDX_Control(pDX, IDC_TMF_PLACEHOLDER, m_placeholderCtrl);
    DDX_Control(pDX, IDC_TMF_OPERATOR, m_operator);
    DDX_Control(pDX, IDC_TMF_YESNO, m_yesNo);
    DDX_Control(pDX, IDC_TMF_NUMBER, m_number);
    DDX_Control(pDX, IDC_TMF_TEXT, m_text);
    DDX_Control(pDX, IDC_TMF_LIST, m_list);
    DDX_Control(pDX, IDC_TMF_DATE, m_datePicker);
    DDX_Control(pDX, IDC_TMF_TIME, m_timePicker);
    DDX_Control(pDX, IDC_TMF_SELECT_ALL, m_selectAll);
    DDX_Control(pDX, IDC_TMF_CLEAR_ALL, m_clearAll);
    // Only the saving pass moves data. On the opening pass the controls are just attached, and
    // InitControls fills them afterwards.
    if (pDX->m_bSaveAndValidate) {
        m_operator.GetWindowText(m_strOperator);
        m_text.GetWindowText(m_strText);
        m_yesNo.GetWindowText(m_strYesNo);
        // A number box that holds no number fails the exchange here.
        DDX_Text(pDX, IDC_TMF_NUMBER, m_dNumber);
        m_datePicker.GetTime(m_date);
        m_timePicker.GetTime(m_time);
    }
}

// The order matters: the base call attaches the controls that InitControls then uses.
BOOL CTmFilterColumnDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResStringOrEnglish(IDS_TMF_CAPTION) + ColumnTitle);
    InitControls();
    return TRUE;
}

void CTmFilterColumnDlg::InitControls()
{
    // The rectangle comes in screen coordinates and is converted to the dialog's client
    // coordinates, which MoveWindow expects when ShowMode places the time picker there.
    m_placeholderCtrl.GetWindowRect(&m_placeholder);
    ScreenToClient(&m_placeholder);
    m_list.SetCheckStyle(BS_AUTOCHECKBOX);
    m_text.SetWindowText(Condition.Text);
    CString number;
    number.Format(L"%lg", Condition.Number);
    m_number.SetNegative(true);
    m_number.SetPrecision(6);
    // The number box is filled whatever the column's kind, because DoDataExchange reads it even
    // while it is hidden and a box without a number would keep OK from closing the dialog.
    m_number.SetWindowText(number);
    m_operator.ResetContent();
    for (const wchar_t* text : OperatorTexts)
        m_operator.AddString(text);
    const CString op = CFilterItem::OperatorText(Condition.Operator);
    // The entry is looked up by its text, since the combo's positions do not follow the operator
    // codes. A code without a text leaves nothing selected, and OK then stores OpEqual.
    m_operator.SetCurSel(op.IsEmpty() ? -1 : m_operator.FindStringExact(-1, op));
    m_yesNo.ResetContent();
    m_yesNo.AddString(LoadResStringOrEnglish(IDS_FILTER_YES));
    m_yesNo.AddString(LoadResStringOrEnglish(IDS_FILTER_NO));
    // Follows the order of the two AddString calls: Yes is at 0 and No at 1, so a nonzero Flag
    // selects 0.
    m_yesNo.SetCurSel(Condition.Flag != 0 ? 0 : 1);
    CString date = Condition.Date, time = Condition.Time;
    // Trailing blanks are cut first, so that a field holding nothing but blanks counts as empty
    // and gets the current date or time below.
    date.TrimRight();
    time.TrimRight();
    const __time64_t now = _time64(nullptr);
    const CStringA narrowDate(date), narrowTime(time);
    m_date = date.IsEmpty() ? CTime(now) : CTime(DateStringToTime(narrowDate.GetString()));
    m_time = time.IsEmpty() ? CTime(now) : CTime(TimeStringToTime(narrowTime.GetString()));
    m_datePicker.SetTime(m_date);
    m_timePicker.SetTime(m_time);

    // Two things are settled here: which mode buttons are enabled, from Condition.Kind, and which
    // mode the dialog starts in, where StoredType can decide. Kinds without a case of their own
    // offer the value mode alone.
    m_mode = ModeValue;
    bool value = true, text = false, list = false;
    switch (Condition.Kind) {
    case CFilterItem::KindText:
        m_mode = ModeText;
        value = false;
        text = true;
        break;
    case CFilterItem::KindList:
        // A list column also takes a text pattern. If the stored condition was a text, the dialog
        // reopens in text mode, yet the list is filled so that the user can switch to it.
        m_mode = StoredType == CFilterItem::KindText ? ModeText : ModeList;
        value = false;
        text = list = true;
        FillList();
        break;
    // Kind 8 accepts either a number or a text. With StoredType equal to KindText it starts in
    // text mode, otherwise in value mode with the number box.
    case 8:
        m_mode = StoredType == CFilterItem::KindText ? ModeText : ModeValue;
        text = true;
        break;
    default: break;
    }
    m_value.EnableWindow(value);
    m_textMode.EnableWindow(text);
    m_listMode.EnableWindow(list);
    m_value.SetCheck(m_mode == ModeValue);
    m_textMode.SetCheck(m_mode == ModeText);
    m_listMode.SetCheck(m_mode == ModeList);
    // Must come after m_mode and the combos are set, because it shows controls by mode and may
    // override the operator selection for a yes/no column.
    ShowMode();
}

void CTmFilterColumnDlg::Show(CWnd& control, bool on)
{
    control.ShowWindow(on ? SW_SHOW : SW_HIDE);
}

void CTmFilterColumnDlg::OnModeClicked()
{
    // List is tested first, then text; with neither checked the mode is value.
    m_mode = m_listMode.GetCheck() ? ModeList : (m_textMode.GetCheck() ? ModeText : ModeValue);
    ShowMode();
}

// Sets the visibility of each mode's controls from m_mode and ColumnKind, so it can be called
// again after any change of mode. It does not clear the boxes, so what was typed in one mode is
// still there on return.
void CTmFilterColumnDlg::ShowMode()
{
    const bool value = m_mode == ModeValue, text = m_mode == ModeText, list = m_mode == ModeList;
    Show(m_selectAll, list);
    Show(m_clearAll, list);
    Show(m_list, list);
    Show(m_text, text);
    Show(m_help, !list);
    Show(m_operator, value);
    m_operator.EnableWindow(value);
    const int kind = ColumnKind;
    // A kind 8 column shares the number box with plain numbers in value mode.
    Show(m_number, value && (kind == CFilterItem::KindNumber || kind == 8));
    Show(m_datePicker, value && (kind == CFilterItem::KindDate || kind == CFilterItem::KindDateTime));
    Show(m_timePicker, value && (kind == CFilterItem::KindTime || kind == CFilterItem::KindDateTime));
    Show(m_yesNo, value && kind == CFilterItem::KindYesNo);
    // A date-time column shows both pickers at once, so the time picker moves to the placeholder's
    // rectangle. A column with a time alone leaves it where it is.
    if (value && kind == CFilterItem::KindDateTime) {
        m_timePicker.MoveWindow(&m_placeholder);
    }
    // Yes/no columns are compared by equality alone: entry 0 is "=", and the combo is locked on
    // it. This has to follow the EnableWindow call above, which would unlock it again.
    if (value && kind == CFilterItem::KindYesNo) {
        m_operator.SetCurSel(0);
        m_operator.EnableWindow(FALSE);
    }
    if (value) {
        m_group.SetWindowText(LoadResStringOrEnglish(IDS_TMF_CONDITION_GROUP));
        m_help.SetWindowText(LoadResStringOrEnglish(IDS_TMF_VALUE_HELP));
    } else if (text) {
        m_group.SetWindowText(LoadResStringOrEnglish(IDS_TMF_TEXT_GROUP));
        m_help.SetWindowText(LoadResStringOrEnglish(IDS_TMF_TEXT_HELP));
    } else {
        m_group.SetWindowText(LoadResStringOrEnglish(IDS_TMF_ITEMS_GROUP));
    }
}

// Ticks the entries that Condition already holds. ListEntries is virtual, so a derived dialog
// supplies its own entries here.
void CTmFilterColumnDlg::FillList()
{
    m_list.ResetContent();
    for (const CString& entry : ListEntries()) {
        // The index returned by AddString is used for the tick because a sorting list may place
        // the entry elsewhere than at the end. A negative index means that the entry was not
        // added.
        const int index = m_list.AddString(entry);
        if (index >= 0)
            m_list.SetCheck(index, Condition.HasListValue(entry) ? 1 : 0);
    }
}

void CTmFilterColumnDlg::OnSelectAll()
{
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_list.SetCheck(i, 1);
}

void CTmFilterColumnDlg::OnClearAll()
{
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_list.SetCheck(i, 0);
}

// Reads the controls into Condition, then refuses an empty text or an empty selection. A refusal
// shows a warning, sets the focus to the control concerned and leaves the dialog open.
void CTmFilterColumnDlg::OnOK()
{
    // A failed exchange, such as a number box without a number, returns before Condition is
    // touched.
    if (!UpdateData(TRUE))
        return;
    Condition.Text = ConditionText(m_strText);
    Condition.Number = m_dNumber;
    // The date is stored as eight digits and the time as six, with leading zeros: half past nine
    // in the morning becomes "093000".
    Condition.Date = m_date.Format(L"%Y%m%d");
    Condition.Time = m_time.Format(L"%H%M%S");
    // The combo's text is compared with the same loaded word that filled it, so the test holds in
    // any interface language. Any other text gives 0.
    Condition.Flag = m_strYesNo == LoadResStringOrEnglish(IDS_FILTER_YES) ? 1 : 0;
    // The mode decides the kind. Kind 8 describes a column and is not stored as a condition's
    // kind: value mode turns it into KindNumber, and text mode into KindText.
    Condition.Kind = m_mode == ModeText ? CFilterItem::KindText
                     : m_mode == ModeList ? CFilterItem::KindList
                                          : (ColumnKind == 8 ? CFilterItem::KindNumber : ColumnKind);
    Condition.Operator = OperatorOfText(m_strOperator);
    // The old values are cleared first, so that entries unticked in this session do not survive.
    // Ticked entries are collected in any mode, but the list has entries only if FillList ran.
    Condition.Values.clear();
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (m_list.GetCheck(i) == 1) {
            CString entry;
            m_list.GetText(i, entry);
            Condition.AddListValue(entry);
        }
    // Tests the text as ConditionText returned it: with the base version, a box of blanks has been
    // trimmed to nothing and is refused.
    if (m_mode == ModeText && Condition.Text.IsEmpty()) {
        ShowAppMessageBox(this, LoadResStringOrEnglish(IDS_TMF_ENTER_TEXT), LoadResStringOrEnglish(IDS_TMF_FILTER_COLUMN),
                          MB_OK | MB_ICONWARNING);
        m_text.SetFocus();
        return;
    }
    if (m_mode == ModeList && Condition.Values.empty()) {
        ShowAppMessageBox(this, LoadResStringOrEnglish(IDS_TMF_SELECT_ITEMS), LoadResStringOrEnglish(IDS_TMF_FILTER_COLUMN),
                          MB_OK | MB_ICONWARNING);
        m_list.SetFocus();
        return;
    }
    // Closes directly, because CDialog::OnOK would run the data exchange a second time.
    EndDialog(IDOK);
}

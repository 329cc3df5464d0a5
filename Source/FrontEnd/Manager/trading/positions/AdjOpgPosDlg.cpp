/*
 * Creates or adjusts an account's opening position from one dialog template that serves both
 * modes, hiding the combos or the edits that the mode does not use. The opener sets the public
 * members first; OnInitDialog fills the controls from them and DoDataExchange carries values both
 * ways. OnOK pulls the entries in, has FindRefusal check them and, in create mode, asks
 * EntryExists whether a row already has such a position. After IDOK the members hold the result
 * for the opener.
 */
#include "FrontEnd/Manager/trading/positions/AdjOpgPosDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/allocation/AllocationLists.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"


QEL_USE_RESOURCES(AdjOpgPosDlg);

namespace {

// The English literal stands in when the id yields an empty string, so a caption or message is not
// left blank.
CString Loaded(UINT id, LPCTSTR english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

// The instruments offered, by their codes: the combo shows the string
// table's words (which the opener turns back into codes) and sorts them.
constexpr wchar_t Instruments[] = {L'E', L'F', L'O', L'X'};

} // namespace

BEGIN_MESSAGE_MAP(CAdjOpgPosDlg, CDialog)
END_MESSAGE_MAP()

CAdjOpgPosDlg::CAdjOpgPosDlg(CWnd* parent) : CDialog(IDD, parent) {}

// One refusal at a time: the first failing check wins, and `refusal` is untouched when all pass. A
// position of 0 needs no price, so 0 at 0 passes, while -100 at 0 is refused on the price.
bool CAdjOpgPosDlg::FindRefusal(const CString& account, const CString& symbol, const CString& instrument,
                                int position, double price, CRefusal& refusal)
{
    if (account.IsEmpty())
        refusal = {Loaded(6375, _T("Please select an account.")), AccountCombo};
    else if (symbol.IsEmpty())
        refusal = {Loaded(6376, _T("Please enter a symbol.")), SymbolEdit};
    else if (instrument.IsEmpty())
        refusal = {Loaded(6377, _T("Please enter an instrument.")), InstrumentCombo};
    else if (position != 0 && price <= 0)
        refusal = {Loaded(6378, _T("Opening price must be greater than zero.")), PriceEdit};
    else
        return false;
    return true;
}

bool AnyViewPosition(const CPositionSummaryView& view, const std::function<bool(const CPositionItemEx&)>& test)
{
    // Every row of the view, also those a filter keeps out of the list.
    for (const CPosRow* row : view.Rows()) {
        if (row != nullptr && row->Item != nullptr && test(*row->Item))
            return true;
    }
    return false;
}

bool CAdjOpgPosDlg::EntryExists(const CPositionSummaryView& view, const CString& account, const CString& symbol,
                                const CString& instrument)
{
    // The dialog holds the displayed word but rows store a code, so the word is converted once and
    // codes are compared.
    const wchar_t code = ParseInstrumentText(instrument);
    return AnyViewPosition(view, [&](const CPositionItemEx& p) {
        return p.OpeningPosition != 0 && CString(p.Acct) == account && CString(p.Sym) == symbol
            && static_cast<wchar_t>(p.Instrument) == code;
    });
}

void CAdjOpgPosDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, AccountCombo, m_accountCombo);
    DDX_Control(pDX, AccountEdit, m_accountEdit);
    DDX_Control(pDX, SymbolEdit, m_symbolEdit);
    DDX_Control(pDX, InstrumentCombo, m_instrumentCombo);
    DDX_Control(pDX, InstrumentEdit, m_instrumentEdit);
    DDX_Control(pDX, PositionEdit, m_positionEdit);
    DDX_Control(pDX, PriceEdit, m_priceEdit);
    if (m_create)
        DDX_CBString(pDX, AccountCombo, m_account);
    else
        DDX_Text(pDX, AccountEdit, m_account);
    DDX_Text(pDX, SymbolEdit, m_symbol);
    // Runs in adjust mode too, where the combo is hidden; OnOK therefore saves the instrument
    // first and puts it back.
    DDX_CBString(pDX, InstrumentCombo, m_instrument);
    DDX_Text(pDX, PositionEdit, m_position);
    DDX_Text(pDX, PriceEdit, m_price);
}

void CAdjOpgPosDlg::FillAccounts()
{
    qel::alloc::FillCombo(m_accountCombo, qel::alloc::AccountNames());
}

BOOL CAdjOpgPosDlg::OnInitDialog()
{
    // The base call runs the first exchange, which attaches the control members; the calls on them
    // below depend on it.
    CDialog::OnInitDialog();
    m_positionEdit.SetPrecision(0);
    m_positionEdit.SetNegative(true);
    m_priceEdit.SetPrecision(8);
    FillAccounts();
    m_instrumentCombo.ResetContent();
    for (wchar_t code : Instruments)
        m_instrumentCombo.AddString(GetInstrumentText(code, false, true));
    // Only the preset itself is selected: an empty or unknown preset leaves
    // the choice to the trader (SelectString would take a prefix match).
    m_accountCombo.SetCurSel(m_account.IsEmpty() ? -1 : m_accountCombo.FindStringExact(-1, m_account));
    m_instrumentCombo.SetCurSel(m_instrument.IsEmpty() ? -1 : m_instrumentCombo.FindStringExact(-1, m_instrument));
    // DoDataExchange attaches this edit but exchanges no text with it, so the instrument is
    // written here.
    m_instrumentEdit.SetWindowText(m_instrument);
    if (m_create) {
        SetWindowText(Loaded(6373, _T("Create Opening Position")));
        m_accountEdit.ShowWindow(SW_HIDE);
        m_instrumentEdit.ShowWindow(SW_HIDE);
        return TRUE;
    }
    SetWindowText(Loaded(6374, _T("Adjust Opening Position")));
    m_accountCombo.ShowWindow(SW_HIDE);
    m_instrumentCombo.ShowWindow(SW_HIDE);
    m_accountEdit.SetWindowText(m_account);
    m_symbolEdit.SetReadOnly(TRUE);
    m_positionEdit.SetFocus();
    m_positionEdit.SetSel(0, -1);
    // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
    return FALSE;
}

void CAdjOpgPosDlg::OnOK()
{
    // Adjusting keeps the row's instrument: the combo is hidden then.
    const CString instrument = m_instrument;
    if (!UpdateData(TRUE))
        return;
    if (!m_create)
        m_instrument = instrument;
    // Trimming precedes the checks: an account of blanks counts as empty, and the exact comparison
    // in EntryExists is not missed through a stray blank.
    m_account.Trim();
    m_symbol.Trim();
    const CString caption = Loaded(6379, _T("Adjust"));
    CRefusal refusal;
    if (FindRefusal(m_account, m_symbol, m_instrument, m_position, m_price, refusal)) {
        ShowAppMessageBox(this, refusal.text, caption, MB_OK | MB_ICONWARNING);
        // FindRefusal does not know the mode and names the combo, which is hidden when adjusting.
        UINT control = refusal.control;
        if (!m_create && control == AccountCombo)
            control = AccountEdit;
        if (CWnd* focus = GetDlgItem(control))
            focus->SetFocus();
        return;
    }
    if (m_create && m_view != nullptr && EntryExists(*m_view, m_account, m_symbol, m_instrument)) {
        CString question;
        question.Format(Loaded(6380, _T("Opening position already exists for %s/%s (%s).\n\n")), m_symbol.GetString(),
                        m_account.GetString(), m_instrument.GetString());
        question += Loaded(6381, _T("Do you want to override the existing values?"));
        if ((ShowAppMessageBox(this, question, Loaded(6373, _T("Create Opening Position")), MB_YESNO | MB_ICONQUESTION)
             & 0xFFFF)
            != IDYES) {
            m_accountCombo.SetFocus();
            return;
        }
    }
    // Closes directly: CDialog::OnOK would exchange again and overwrite the trimmed texts and the
    // restored instrument.
    EndDialog(IDOK);
}

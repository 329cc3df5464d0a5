/*
 * Edits an account's commission terms for two parallel groups, equity/futures and options. The
 * constructor loads the account into Values, DoDataExchange carries Values to and from the
 * controls, and the update handlers grey whichever half of a group its radio buttons did not
 * choose. OnKillActive is the gate on the way out: it reads the controls, turns the unit rows into
 * letters and refuses an empty schedule name. The amounts are written a second time by
 * ShowAmounts, because the plain text exchange does not keep to six decimals.
 */
#include "FrontEnd/Manager/admin/accounts/AlFeesPage.h"

#include "FrontEnd/Manager/admin/accounts/AlCompliancePages.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/Afx.h"

using namespace qel::acctsheet;

IMPLEMENT_DYNAMIC(CAlFeesPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CAlFeesPg, CPropertyPage)
    ON_UPDATE_COMMAND_UI(IDC_ALF_SCHED, &CAlFeesPg::OnUpdateSchedule)
    ON_UPDATE_COMMAND_UI_RANGE(IDC_ALF_RATE, IDC_ALF_ECN, &CAlFeesPg::OnUpdateOwn)
    ON_UPDATE_COMMAND_UI(IDC_ALF_BILL, &CAlFeesPg::OnUpdateOwn)
    ON_UPDATE_COMMAND_UI(IDC_ALF_SLP, &CAlFeesPg::OnUpdateOwn)
    ON_UPDATE_COMMAND_UI(IDC_ALF_OPT_SCHED, &CAlFeesPg::OnUpdateOptionsSchedule)
    ON_UPDATE_COMMAND_UI_RANGE(IDC_ALF_OPT_RATE, IDC_ALF_OPT_ADD, &CAlFeesPg::OnUpdateOptionsOwn)
END_MESSAGE_MAP()

namespace {
// The unit lists' string ids; "% of notional" (0) is a fixed text.
constexpr int EquityUnits[5] = {7226, 7227, 7228, 7229, 0};
// The row number in these lists is what UnitIndex holds and what UnitIndexToLetter translates, so
// the order of the ids must stay in step with that function. The two tables differ in their first
// text alone.
constexpr int OptionsUnits[5] = {7230, 7227, 7228, 7229, 0};
// The amount edits, in the order of CAlFeesPg::AmountEdits.
constexpr int AmountIds[8] = {IDC_ALF_RATE,     IDC_ALF_MIN,     IDC_ALF_MAX,     IDC_ALF_ADD,
                              IDC_ALF_OPT_RATE, IDC_ALF_OPT_MIN, IDC_ALF_OPT_MAX, IDC_ALF_OPT_ADD};
} // namespace

CAlFeesPg::CAlFeesPg(const CAcctItem* account, std::vector<CString> schedules)
    : CPropertyPage(IDD), Account(account), Schedules(std::move(schedules))
{
    Values.Load(account);
}

// Both kinds of list are filled before the base call, since that call runs UpdateData(FALSE) and a
// combo box can select just the rows it already has. ShowAmounts has to follow it, to replace the
// amounts that DDX_Text has just written.
BOOL CAlFeesPg::OnInitDialog()
{
    for (CDoubleEdit& edit : AmountEdits)
        edit.SetPrecision(6);
    const std::pair<int, const int*> units[2] = {{IDC_ALF_UNIT, EquityUnits}, {IDC_ALF_OPT_UNIT, OptionsUnits}};
    for (const auto& [id, texts] : units)
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(id)))
            for (int i = 0; i < 5; ++i)
                combo->AddString(texts[i] != 0 ? LoadResString(texts[i]) : CString(_T("% of notional")));
    for (int id : {IDC_ALF_SCHED, IDC_ALF_OPT_SCHED})
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(id)))
            for (const CString& name : Schedules)
                combo->AddString(name);
    CPropertyPage::OnInitDialog();
    ShowAmounts();
    return TRUE;
}

// Three arrays run side by side here: the amounts, AmountIds and AmountEdits. Index 4, for
// example, is Options.Rate, IDC_ALF_OPT_RATE and the fifth edit, so a change of order in one must
// be made in all three.
void CAlFeesPg::ShowAmounts()
{
    const double amounts[8] = {Values.Equity.Rate,  Values.Equity.Min,  Values.Equity.Max,  Values.Equity.Addition,
                               Values.Options.Rate, Values.Options.Min, Values.Options.Max, Values.Options.Addition};
    for (size_t i = 0; i < AmountEdits.size(); ++i)
        SetAmountText(*this, AmountIds[i], amounts[i], 6);
}

// When the page is shown again the base class sends Values to the controls once more, which puts
// the amounts back in DDX_Text's own format; hence the second formatting.
BOOL CAlFeesPg::OnSetActive()
{
    const BOOL active = CPropertyPage::OnSetActive();
    if (GetSafeHwnd() != nullptr)
        ShowAmounts();
    return active;
}

void CAlFeesPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (size_t i = 0; i < AmountEdits.size(); ++i)
        DDX_Control(pDX, AmountIds[i], AmountEdits[i]);
    // DDX_Radio stores the position of the checked button within its group, so UseSchedule is 0
    // when the first button, the schedule, is chosen. OnKillActive depends on that 0.
    DDX_Radio(pDX, IDC_ALF_USE_SCHED, Values.Equity.UseSchedule);
    DDX_CBStringExact(pDX, IDC_ALF_SCHED, Values.Equity.Schedule);
    DDX_Text(pDX, IDC_ALF_RATE, Values.Equity.Rate);
    DDX_CBIndex(pDX, IDC_ALF_UNIT, Values.Equity.UnitIndex);
    DDX_Text(pDX, IDC_ALF_MIN, Values.Equity.Min);
    DDX_Text(pDX, IDC_ALF_MAX, Values.Equity.Max);
    DDX_Text(pDX, IDC_ALF_ADD, Values.Equity.Addition);
    DDX_Check(pDX, IDC_ALF_ECN, Values.PassThru);
    DDX_Check(pDX, IDC_ALF_BILL, Values.BillNoBill);
    DDX_Check(pDX, IDC_ALF_SLP, Values.Slp);
    DDX_Radio(pDX, IDC_ALF_OPT_USE_SCHED, Values.Options.UseSchedule);
    DDX_CBStringExact(pDX, IDC_ALF_OPT_SCHED, Values.Options.Schedule);
    DDX_Text(pDX, IDC_ALF_OPT_RATE, Values.Options.Rate);
    DDX_CBIndex(pDX, IDC_ALF_OPT_UNIT, Values.Options.UnitIndex);
    DDX_Text(pDX, IDC_ALF_OPT_MIN, Values.Options.Min);
    DDX_Text(pDX, IDC_ALF_OPT_MAX, Values.Options.Max);
    DDX_Text(pDX, IDC_ALF_OPT_ADD, Values.Options.Addition);
}

// Returning FALSE keeps the user on the page. The equity group is checked first, so an options
// fault is reported once the equity group passes.
BOOL CAlFeesPg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // A unit chosen gives its letter; none chosen (a new account's page)
    // keeps the letter it has.
    const struct {
        CAlFeesValues::Group* Group;
        int Combo;
        int Message;
    } groups[2] = {{&Values.Equity, IDC_ALF_SCHED, 7231}, {&Values.Options, IDC_ALF_OPT_SCHED, 7232}};
    for (const auto& g : groups) {
        if (g.Group->UnitIndex >= 0)
            g.Group->Unit = UnitIndexToLetter(g.Group->UnitIndex);
        // The name matters just when the schedule button is chosen. A name of two blanks is
        // trimmed to an empty one, so message 7231 appears for equity and the focus goes to
        // IDC_ALF_SCHED.
        if (g.Group->UseSchedule == 0) {
            g.Group->Schedule.Trim();
            if (g.Group->Schedule.IsEmpty()) {
                ShowAppMessageBox(this, LoadResString(g.Message), LoadResString(2923), MB_OK | MB_ICONWARNING);
                if (CWnd* combo = GetDlgItem(g.Combo))
                    combo->SetFocus();
                return FALSE;
            }
        }
    }
    // The trimmed names as checked (the base would read the controls again).
    return TRUE;
}

void CAlFeesPg::OnUpdateSchedule(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IDC_ALF_USE_SCHED) == BST_CHECKED); }
// Reads the button itself, as Values changes only with a data exchange. The message map binds this
// to the whole id range from IDC_ALF_RATE to IDC_ALF_ECN, so a control numbered in between follows
// this rule too.
void CAlFeesPg::OnUpdateOwn(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IDC_ALF_USE_BELOW) == BST_CHECKED); }
void CAlFeesPg::OnUpdateOptionsSchedule(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsDlgButtonChecked(IDC_ALF_OPT_USE_SCHED) == BST_CHECKED);
}
void CAlFeesPg::OnUpdateOptionsOwn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsDlgButtonChecked(IDC_ALF_OPT_USE_BELOW) == BST_CHECKED);
}

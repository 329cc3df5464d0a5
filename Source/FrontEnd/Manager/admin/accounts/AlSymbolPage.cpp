/*
 * Runs the modal dialog that adds or edits one symbol's eight limits, and gives the list page
 * built on CAlLimitListPage its columns, cells, records and editor. RunEditor links the two: it
 * loads the dialog from a record for an edit, runs it, and copies the values back only on OK. In a
 * record a negative limit means none, while the dialog shows that as a clear box beside a 0.
 * OnInitDialog makes that change on the way in and OnOK writes -1 on the way out. Limits, Box and
 * the enum share one order.
 */
#include "FrontEnd/Manager/admin/accounts/AlSymbolPage.h"

#include "FrontEnd/Manager/admin/accounts/AlLimitRows.h"
#include "FrontEnd/Manager/admin/accounts/AlPageParts.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/Afx.h"

#include <algorithm>
#include <cstdio>

using namespace qel::acctsheet;

namespace {
// "Add/Edit Symbol Control"
constexpr UINT SymCtrlCaption = 7129;

// A limit of the dialog: its box, its edit, and the string of the check's
// message.
struct SymLimit {
    int Box, Edit;
    UINT Negative;
};
// In the order of CAddEditSymCtrlDlg::Box.
const SymLimit Limits[8] = {{IDC_ALSD_POS_ON, IDC_ALSD_POS, 7124},         {IDC_ALSD_POS_COST_ON, IDC_ALSD_POS_COST, 7135},
                            {IDC_ALSD_QTY_ON, IDC_ALSD_QTY, 7130},         {IDC_ALSD_DOLLAR_ON, IDC_ALSD_DOLLAR, 7132},
                            {IDC_ALSD_OPEN_ON, IDC_ALSD_OPEN, 7131},       {IDC_ALSD_DAY_ON, IDC_ALSD_DAY, 7133},
                            {IDC_ALSD_NIGHT_ON, IDC_ALSD_NIGHT, 7134},     {IDC_ALSD_MARGIN_ON, IDC_ALSD_MARGIN, 0}};
// Indexes into Limits, Box and the values array of OnOK, so all of them must change together: LQty
// is 2 in each, for example.
enum { LPos, LPosCost, LQty, LDollar, LOpen, LDay, LNight, LMargin };
// WholeIds and DecimalIds are walked by one index in DoDataExchange, so each needs as many entries
// as its array of edits.
constexpr int WholeIds[4] = {IDC_ALSD_POS, IDC_ALSD_QTY, IDC_ALSD_OPEN, IDC_ALSD_MARGIN};
constexpr int DecimalIds[4] = {IDC_ALSD_POS_COST, IDC_ALSD_DOLLAR, IDC_ALSD_DAY, IDC_ALSD_NIGHT};
} // namespace

// -------------------------------------------------- symbol control dialog
BEGIN_MESSAGE_MAP(CAddEditSymCtrlDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, &CAddEditSymCtrlDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_POS, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_POS_COST, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_QTY, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_DOLLAR, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_OPEN, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_DAY, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_NIGHT, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_MARGIN, &CAddEditSymCtrlDlg::OnUpdateLimit)
END_MESSAGE_MAP()

CAddEditSymCtrlDlg::CAddEditSymCtrlDlg(CAlSymbolPg* page, bool addMode) : CDialog(IDD, page), AddMode(addMode), Page(page)
{
    for (CDoubleEdit& edit : DecimalEdits) {
        edit.SetPrecision(2);
        edit.SetNegative(false);
    }
}

// Must run before the dialog is shown, because OnInitDialog turns the raw negative values into
// clear boxes.
void CAddEditSymCtrlDlg::SetValues(const CRiskItem& item)
{
    Symbol = CString(item.Product);
    PosLmt = item.PosLmt;
    PositionCostLmt = item.PositionCostLmt;
    QtyLmt = item.QtyLmt;
    DollarLmt = item.DollarLmt;
    OpenOrderLmt = item.OpenOrderLmt;
    DayMulti = item.DayMulti;
    NightMulti = item.NightMulti;
    MarginAdj = item.MarginAdj;
}

// Meant for use after OK, when the members hold -1 for each clear box. The record's fields other
// than the symbol and the limits stay as they were.
void CAddEditSymCtrlDlg::GetValues(CRiskItem& item) const
{
    item.Product = CStringA(Symbol);
    item.PosLmt = PosLmt;
    item.PositionCostLmt = PositionCostLmt;
    item.QtyLmt = QtyLmt;
    item.DollarLmt = DollarLmt;
    item.OpenOrderLmt = OpenOrderLmt;
    item.DayMulti = DayMulti;
    item.NightMulti = NightMulti;
    item.MarginAdj = MarginAdj;
}

BOOL CAddEditSymCtrlDlg::OnInitDialog()
{
    if (AddMode) {
        Box.fill(FALSE);
        PosLmt = QtyLmt = OpenOrderLmt = MarginAdj = 0;
        PositionCostLmt = DollarLmt = DayMulti = NightMulti = 0;
    } else {
        // Returns the box state and also replaces a negative value with 0. A PosLmt of -1 gives a
        // clear box and 0; a PosLmt of 0 gives a ticked box, since 0 is a real limit here.
        const auto on = [](auto& value) {
            const BOOL set = value >= 0 ? TRUE : FALSE;
            if (value < 0)
                value = 0;
            return set;
        };
        // Margin differs from the other seven: 0 counts as none too, so only a value above 0 ticks
        // its box.
        Box = {on(PosLmt), on(PositionCostLmt), on(QtyLmt), on(DollarLmt), on(OpenOrderLmt), on(DayMulti),
               on(NightMulti), MarginAdj > 0 ? TRUE : FALSE};
        MarginAdj = std::max(MarginAdj, 0);
    }
    // The base call fills the controls through DoDataExchange, so the boxes and values must be
    // settled before it.
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(AddMode ? 7126 : 7127));
    if (!AddMode)
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_ALSD_SYMBOL))) {
            // With the symbol fixed, OnOK can skip the duplicate check in edit mode, where it
            // would find the very row being edited.
            edit->SetReadOnly(TRUE);
            edit->ModifyStyle(WS_TABSTOP, 0);
        }
    const std::pair<int, double> decimals[4] = {{IDC_ALSD_POS_COST, PositionCostLmt},
                                                {IDC_ALSD_DOLLAR, DollarLmt},
                                                {IDC_ALSD_DAY, DayMulti},
                                                {IDC_ALSD_NIGHT, NightMulti}};
    // DDX_Text has just written these doubles in its general format; this writes them again with
    // two decimals.
    for (const auto& [id, value] : decimals)
        SetDecimalText(*this, id, value, 2);
    // Sets the enabled state of the edits at once instead of waiting for the first idle message.
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

void CAddEditSymCtrlDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ALSD_SYMBOL, SymbolEdit);
    for (size_t i = 0; i < WholeEdits.size(); ++i) {
        DDX_Control(pDX, WholeIds[i], WholeEdits[i]);
        DDX_Control(pDX, DecimalIds[i], DecimalEdits[i]);
    }
    DDX_Text(pDX, IDC_ALSD_SYMBOL, Symbol);
    for (int i = 0; i < 8; ++i)
        DDX_Check(pDX, Limits[i].Box, Box[i]);
    DDX_Text(pDX, IDC_ALSD_POS, PosLmt);
    DDX_Text(pDX, IDC_ALSD_POS_COST, PositionCostLmt);
    DDX_Text(pDX, IDC_ALSD_QTY, QtyLmt);
    DDX_Text(pDX, IDC_ALSD_DOLLAR, DollarLmt);
    DDX_Text(pDX, IDC_ALSD_OPEN, OpenOrderLmt);
    DDX_Text(pDX, IDC_ALSD_DAY, DayMulti);
    DDX_Text(pDX, IDC_ALSD_NIGHT, NightMulti);
    DDX_Text(pDX, IDC_ALSD_MARGIN, MarginAdj);
}

void CAddEditSymCtrlDlg::OnOK()
{
    // Brings in what was typed, and keeps the dialog open if a number does not parse.
    // CDialog::OnOK repeats the transfer at the end, so any later change must go into the
    // controls; one made only in a member would be overwritten.
    if (!UpdateData(TRUE))
        return;
    const auto refuse = [&](const CString& text, int focus) {
        ShowAppMessageBox(this, text, LoadResString(SymCtrlCaption), MB_OK | MB_ICONWARNING);
        if (CWnd* control = GetDlgItem(focus))
            control->SetFocus();
    };
    Symbol.Trim();
    SetDlgItemText(IDC_ALSD_SYMBOL, Symbol);
    if (Symbol.IsEmpty())
        return refuse(LoadResString(7128), IDC_ALSD_SYMBOL);
    // '~' ends a field of the request and of the defaults file.
    if (Symbol.Find(_T('~')) >= 0)
        return refuse(_T("A text holds a character that cannot be sent ('~')."), IDC_ALSD_SYMBOL);
    const double values[8] = {double(PosLmt), PositionCostLmt, double(QtyLmt), DollarLmt, double(OpenOrderLmt),
                              DayMulti,       NightMulti,      double(MarginAdj)};
    // The first negative value under a ticked box, in this order, ends the checks with its
    // message. A clear box puts -1 in its edit for the final transfer to read, so an unticked
    // QtyLmt of 0 becomes -1. A typed -1 under a ticked box is refused and cannot pass for "no
    // limit".
    for (int i : {LPos, LQty, LOpen, LDollar, LDay, LNight, LPosCost}) {
        if (!Box[i])
            SetDlgItemText(Limits[i].Edit, _T("-1"));
        else if (values[i] < 0)
            return refuse(LoadResString(Limits[i].Negative), Limits[i].Edit);
    }
    // Kept out of the loop because its Limits entry has no message string and because 0 is refused
    // as well.
    if (!Box[LMargin])
        SetDlgItemText(IDC_ALSD_MARGIN, _T("-1"));
    else if (MarginAdj <= 0)
        return refuse(_T("Margin Percent must be greater than zero."), IDC_ALSD_MARGIN);
    if (AddMode && Page != nullptr && Page->IsSymbolInList(Symbol))
        return refuse(LoadResString(6411), IDC_ALSD_SYMBOL);
    // Transfers the controls again, picking up the -1 texts, and then closes with IDOK.
    CDialog::OnOK();
}

// The modal loop sends WM_KICKIDLE when its queue runs empty. Each one runs OnUpdateLimit again,
// so ticking a box enables its edit without a click handler.
LRESULT CAddEditSymCtrlDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CAddEditSymCtrlDlg::OnUpdateLimit(CCmdUI* pCmdUI)
{
    for (const SymLimit& limit : Limits)
        if (static_cast<int>(pCmdUI->m_nID) == limit.Edit)
            pCmdUI->Enable(IsDlgButtonChecked(limit.Box) == BST_CHECKED);
}

// ------------------------------------------------------------ symbols page
IMPLEMENT_DYNAMIC(CAlSymbolPg, CAlLimitListPage)

CAlSymbolPg::CAlSymbolPg(const CAcctItem* account)
    : CAlLimitListPage(IDD, account, Values, 'E',
                       {EquityRiskFile, 6412, 6413, 7256})
{
    // The base constructor is handed Values before that member is constructed, so loading has to
    // wait for the body.
    Values.Load(account);
}

void CAlSymbolPg::InsertColumns()
{
    CRect client;
    List.GetClientRect(&client);
    const int w = client.Width();
    // Nine columns are sized from sevenths of the width, so together they exceed it. A width of
    // 705 gives c = 100 and r = 5, and the columns add up to 911. The floor of 10 below stops a
    // very narrow list from producing negative widths.
    const int c = w / 7, r = w % 7;
    const struct {
        UINT Heading;
        int Width;
    } columns[9] = {{3519, c - 12},     {7219, c - 12}, {7249, c + 26}, {7250, c + 14 + r}, {7251, c + 4},
                    {7252, c + 10},     {7253, c - 8},  {7254, c - 8},  {7218, c - 8}};
    for (int i = 0; i < 9; ++i)
        List.InsertColumn(i, LoadResString(columns[i].Heading), i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT,
                          std::max(columns[i].Width, 10));
}

std::vector<CString> CAlSymbolPg::Cells(const CRiskItem& item) const
{
    // The cells must stay in step with the nine columns of InsertColumns.
    const std::array<CString, 9> cells = SymbolCells(item);
    return {cells.begin(), cells.end()};
}

// Works on a copy: product and limits are kept, account and destination are blanked, and the type
// becomes 'E', the letter the constructor gives the base.
CRiskItem CAlSymbolPg::RowRecord(const CRiskItem& source) const
{
    CRiskItem item = source;
    item.Acct.Empty();
    item.Dest.Empty();
    item.Type = 'E';
    item.Margin = 0;
    return item;
}

CRiskItem CAlSymbolPg::DefaultsRecord(const CRiskItem& item) const { return RowRecord(item); }

bool CAlSymbolPg::RunEditor(CRiskItem& item, bool add)
{
    // A cancel leaves item untouched. In add mode its earlier contents are not shown, as the
    // dialog starts from zeros.
    CAddEditSymCtrlDlg dialog(this, add);
    if (!add)
        dialog.SetValues(item);
    if (RunSheetDialog(dialog) != IDOK)
        return false;
    dialog.GetValues(item);
    return true;
}

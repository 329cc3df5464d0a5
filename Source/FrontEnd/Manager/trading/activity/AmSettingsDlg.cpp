/*
 * Lets the user edit a copy of the monitor's settings and hands the result back through public
 * members. The frame fills the seconds, orders text, destinations and font before DoModal;
 * OnInitDialog then attaches the controls and shows these values, while the column list is read
 * straight from the frame's top grid. The font and destination commands open further dialogs and
 * change the copies at once. OnOK checks the numbers and only then builds the column list, so
 * columns is meaningful only after IDOK. Nothing here writes to the frame.
 */
#include "FrontEnd/Manager/trading/activity/AmSettingsDlg.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/trading/activity/AmView.h"
#include "FrontEnd/Manager/trading/ticket/DestListEditor.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

BEGIN_MESSAGE_MAP(CAmSettingsDlg, CDialog)
    ON_COMMAND(activity::IdSelectAll, &CAmSettingsDlg::OnSelectAll)
    ON_COMMAND(activity::IdClearAll, &CAmSettingsDlg::OnClearAll)
    ON_COMMAND(activity::IdFont, &CAmSettingsDlg::OnFont)
    ON_COMMAND(activity::IdSetup, &CAmSettingsDlg::OnSetup)
    ON_NOTIFY(UDN_DELTAPOS, activity::IdSecondsSpin, &CAmSettingsDlg::OnSpin)
END_MESSAGE_MAP()

CAmSettingsDlg::CAmSettingsDlg(CAmFrame* owner) : CDialog(activity::SettingsDialogId, owner), frame(owner) {}

CAmSettingsDlg::~CAmSettingsDlg() = default;

CString CAmSettingsDlg::FontText(const CString& face, int points, bool bold, bool italic)
{
    CString text;
    text.Format(LoadResString(activity::IdsFontText).GetString(), face.GetString(), points);
    if (bold)
        text += LoadResString(activity::IdsBold);
    if (italic)
        text += LoadResString(activity::IdsItalic);
    return text;
}

unsigned CAmSettingsDlg::CheckValues(const CString& ordersText, int secondsValue)
{
    // The localised "All" passes as it is. Other text must start with a number of at least 1: "0"
    // is refused, and so are "abc" and an empty text, which wcstol reads as 0. The orders are
    // checked before the seconds, so one warning is shown at a time.
    if (ordersText != LoadResString(activity::IdsAll) && std::wcstol(ordersText.GetString(), nullptr, 10) < 1)
        return activity::IdsNoOrders;
    if (secondsValue <= 0)
        return activity::IdsNoSeconds;
    return 0;
}

void CAmSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, activity::IdColumns, columnsList);
    DDX_Control(pDX, activity::IdOrders, ordersCombo);
    DDX_Control(pDX, activity::IdFontText, fontText);
    DDX_Control(pDX, activity::IdSecondsSpin, secondsSpin);
    DDX_Control(pDX, activity::IdSeconds, secondsEdit);
    DDX_CBString(pDX, activity::IdOrders, ordersText);
    DDX_Text(pDX, activity::IdSeconds, seconds);
}

BOOL CAmSettingsDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members; InitControls may use
    // them only after that. The second exchange puts the orders text in after the combo has been
    // emptied and refilled.
    CDialog::OnInitDialog();
    InitControls();
    UpdateData(FALSE);
    return TRUE;
}

void CAmSettingsDlg::InitControls()
{
    secondsEdit.SetMinAmt(1);
    secondsEdit.SetIncAmt(1);
    // The spin's position carries no value, since the edit holds the seconds. It rests near the
    // middle of its range so that both arrows have room to report a step.
    secondsSpin.SetRange32(0, 32767);
    secondsSpin.SetPos32(16383);
    LOGFONT logFont{};
    if (font != nullptr && font->GetSafeHandle() != nullptr && font->GetLogFont(&logFont)) {
        CClientDC dc(this);
        const int dpi = dc.GetDeviceCaps(LOGPIXELSY) > 0 ? dc.GetDeviceCaps(LOGPIXELSY) : 96;
        // A negative lfHeight is a character height in pixels. At 96 dpi, -16 gives 16 * 72 / 96 =
        // 12 points.
        const int points = -logFont.lfHeight * 72 / dpi;
        fontText.SetWindowText(FontText(logFont.lfFaceName, points, logFont.lfWeight == 700, logFont.lfItalic != 0));
    } else {
        fontText.SetWindowText(_T(""));
    }
    columnsList.ResetContent();
    CGridCtrl* grid = frame != nullptr && frame->top != nullptr ? &frame->top->Grid() : nullptr;
    // Goes through the column positions, taking the title from the header row and keeping the type
    // as item data, so OnOK can identify an entry without its text. A column of width 0 counts as
    // hidden and is unchecked.
    for (int position = 0; position < CAmFrame::ColumnTypes; ++position) {
        const bool exists = grid != nullptr && position < grid->GetColumnCount();
        const int item = columnsList.AddString(exists ? grid->GetItemText(0, position) : CString());
        columnsList.SetItemData(item, static_cast<DWORD_PTR>(frame != nullptr ? frame->GetColumnType(position) : -1));
        columnsList.SetCheck(item, exists && grid->GetColumnWidth(position) > 0 ? 1 : 0);
    }
    ordersCombo.ResetContent();
    ordersCombo.AddString(LoadResString(activity::IdsAll));
    // The edit part takes digits only: no negative number can be typed.
    if (CWnd* edit = ordersCombo.GetWindow(GW_CHILD))
        edit->ModifyStyle(0, ES_NUMBER);
}

void CAmSettingsDlg::OnSelectAll()
{
    for (int i = 0; i < columnsList.GetCount(); ++i)
        columnsList.SetCheck(i, 1);
}

void CAmSettingsDlg::OnClearAll()
{
    for (int i = 0; i < columnsList.GetCount(); ++i)
        columnsList.SetCheck(i, 0);
}

// A nonzero result tells the spin control to refuse its own move, so it stays at its resting
// position however often it is clicked.
void CAmSettingsDlg::OnSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The edit holds the value: a text that is no number steps from 0 and
    // raises no box.
    if (const int delta = SpinUpDelta(pNMHDR); delta != 0)
        secondsEdit.IncrementQty(delta, delta, 1);
    *pResult = 1;
}

void CAmSettingsDlg::OnFont()
{
    LOGFONT start{};
    if (font != nullptr && font->GetSafeHandle() != nullptr)
        font->GetLogFont(&start);
    CFontDialog dialog(&start, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOSCRIPTSEL | CF_FORCEFONTEXIST, nullptr,
                       this);
    if (dialog.DoModal() != IDOK)
        return;
    LOGFONT chosen{};
    dialog.GetCurrentFont(&chosen);
    // GetSize counts tenths of a point, so 120 is shown as 12.
    fontText.SetWindowText(
        FontText(dialog.GetFaceName(), dialog.GetSize() / 10, dialog.GetWeight() == 700, chosen.lfItalic != 0));
    // Only the dialog's copy changes here; the frame takes it over after OK.
    if (font != nullptr) {
        font->DeleteObject();
        font->CreateFontIndirect(&chosen);
    }
}

void CAmSettingsDlg::OnSetup()
{
    CStringArray entries;
    for (POSITION pos = excludedDests.GetHeadPosition(); pos != nullptr;)
        entries.Add(excludedDests.GetNext(pos));
    if (!EditDestList(this, _T('E'), entries))
        return;
    // Reached only when the editor was accepted, so cancelling it keeps the former list.
    excludedDests.RemoveAll();
    for (int i = 0; i < entries.GetSize(); ++i)
        excludedDests.AddTail(entries[i]);
}

void CAmSettingsDlg::OnOK()
{
    // Moves the control contents into ordersText and seconds; when that fails the dialog stays
    // open.
    if (!UpdateData(TRUE))
        return;
    const unsigned refused = CheckValues(ordersText, seconds);
    if (refused != 0) {
        ShowAppMessageBox(this, LoadResString(refused), LoadResString(activity::IdsSettingsCaption),
                          MB_OK | MB_ICONWARNING);
        if (refused == activity::IdsNoOrders)
            ordersCombo.SetFocus();
        else
            secondsEdit.SetFocus();
        return;
    }
    // Built in list order, which becomes the column order. An unchecked type gets width 0. A
    // checked one keeps its present width, so 70 stays 70, while one hidden until now has width 0
    // and gets 50.
    columns.clear();
    CGridCtrl* grid = frame != nullptr && frame->top != nullptr ? &frame->top->Grid() : nullptr;
    for (int i = 0; i < columnsList.GetCount(); ++i) {
        const int type = static_cast<int>(static_cast<INT_PTR>(columnsList.GetItemData(i)));
        int width = 0;
        if (columnsList.GetCheck(i) != 0) {
            const int position = frame != nullptr ? frame->GetColumnIndex(type) : -1;
            const int current = grid != nullptr && position >= 0 && position < grid->GetColumnCount()
                                    ? grid->GetColumnWidth(position)
                                    : 0;
            width = current >= 1 ? current : 50;
        }
        columns.emplace_back(type, width);
    }
    CDialog::OnOK();
}

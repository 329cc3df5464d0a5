/*
 * Edits one monitor's settings in the dialog's public members, which the caller sets beforehand
 * and reads after IDOK. Opening copies the members and the grid's columns into the controls, and
 * OnOK copies the controls back, checks them and closes. The font takes another path: OnFont
 * replaces the Font member at once, before OK is pressed. Members may therefore have changed even
 * if the dialog is cancelled, and only an IDOK result makes them valid to apply.
 */
#include "FrontEnd/Manager/market/imbalance/ImbMonSettingsDlg.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

namespace {

constexpr int IdColumns = 1970, IdMinQty = 1002, IdDoubleClick = 1779, IdFont = 1065, IdFontText = 1219,
              IdGridLines = 1064;
// Index i names the same colour here, in DefaultColours, in Colours and in ColourButtons, so the
// order must change in all of them together.
constexpr int ColourIds[CImbMonSettingsDlg::ColourCount] = {1014, 1013, 1003, 1008, 1962, 1010, 1963, 1060};
constexpr COLORREF DefaultColours[CImbMonSettingsDlg::ColourCount] = {
    RGB(12, 12, 12), RGB(24, 24, 24), RGB(230, 230, 230), RGB(0, 0, 128),
    RGB(230, 230, 230), RGB(128, 0, 0), RGB(230, 230, 230), RGB(45, 45, 45)};
// DoubleClkAct is a position in this list, so inserting or reordering entries changes the action
// an existing value selects.
constexpr UINT DoubleClickChoices[] = {2681, 6253, 6254, 6490, 6491, 6492, 6493, 7388, 6494};
constexpr UINT IdsCaption = 428, IdsQuantity = 2893, IdsDoubleClick = 6259, IdsDefault = 2600;
constexpr UINT IdsFontText = 2603, IdsBold = 2601, IdsItalic = 2602;

} // namespace

BEGIN_MESSAGE_MAP(CImbMonSettingsDlg, CDialog)
    ON_COMMAND(IdFont, &CImbMonSettingsDlg::OnFont)
END_MESSAGE_MAP()

CImbMonSettingsDlg::CImbMonSettingsDlg(CWnd* parent, const CGridCtrl* grid) : CDialog(IDD, parent), m_grid(grid) {}

CString CImbMonSettingsDlg::DescribeFont(const LOGFONT& font, int points)
{
    // The resource string must take a string and then an integer, in that order.
    CString text;
    text.Format(LoadResString(IdsFontText), font.lfFaceName, points);
    if (font.lfWeight == FW_BOLD)
        text += LoadResString(IdsBold);
    if (font.lfItalic)
        text += LoadResString(IdsItalic);
    return text;
}

void CImbMonSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    // Runs in both directions: members to controls when the dialog opens, controls to members from
    // OnOK. Colours, column checks and the font are not exchanged here but copied by hand.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IdColumns, ColumnList);
    for (int i = 0; i < ColourCount; ++i)
        DDX_Control(pDX, ColourIds[i], ColourButtons[static_cast<std::size_t>(i)]);
    DDX_Control(pDX, IdMinQty, MinQtyEdit);
    DDX_Control(pDX, IdDoubleClick, DoubleClickCombo);
    DDX_Check(pDX, IdGridLines, GridLines);
    DDX_Text(pDX, IdMinQty, MinQty);
    DDX_CBIndex(pDX, IdDoubleClick, DoubleClkAct);
}

BOOL CImbMonSettingsDlg::OnInitDialog()
{
    // The combo is filled before the data exchange selects the index.
    CDialog::OnInitDialog();
    // There are always twelve items, so that an item's index can stand for a grid position in
    // OnOK. Row 0 supplies the heading, a width of 0 means a hidden column, and positions the grid
    // lacks get an empty, unchecked item.
    for (int position = 0; position < 12; ++position) {
        const bool exists = m_grid != nullptr && position < m_grid->GetColumnCount();
        const int item = ColumnList.AddString(exists ? m_grid->GetItemText(0, position) : CString());
        ColumnList.SetCheck(item, exists && m_grid->GetColumnWidth(position) > 0 ? 1 : 0);
    }
    for (int i = 0; i < ColourCount; ++i) {
        CColourButton& button = ColourButtons[static_cast<std::size_t>(i)];
        button.SetColor(Colours[static_cast<std::size_t>(i)]);
        button.SetDefaultColor(DefaultColours[i]);
        button.SetDefaultText(LoadResString(IdsDefault));
    }
    DoubleClickCombo.ResetContent();
    for (UINT text : DoubleClickChoices)
        DoubleClickCombo.AddString(LoadResString(text));
    // The exchange in the base call ran before the combo was refilled, so the index has to be
    // selected again here. With -1 nothing is selected.
    DoubleClickCombo.SetCurSel(DoubleClkAct);
    if (Font != nullptr && Font->GetSafeHandle() != nullptr) {
        LOGFONT font{};
        Font->GetLogFont(&font);
        CClientDC dc(this);
        // A negative lfHeight is the character height in pixels: -13 at 96 dpi is 13 * 72 / 96 =
        // 9.75, which MulDiv rounds to 10 points.
        const int points = MulDiv(-font.lfHeight, 72, dc.GetDeviceCaps(LOGPIXELSY));
        SetDlgItemText(IdFontText, DescribeFont(font, points));
    }
    return TRUE;
}

void CImbMonSettingsDlg::OnFont()
{
    LOGFONT start{};
    if (Font != nullptr && Font->GetSafeHandle() != nullptr)
        Font->GetLogFont(&start);
    CFontDialog dialog(Font != nullptr ? &start : nullptr,
                       CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL, nullptr, this);
    if (qel::settings::PageFontDialogRunner()(dialog) != IDOK)
        return;
    LOGFONT chosen{};
    dialog.GetCurrentFont(&chosen);
    // GetSize counts tenths of a point, so 120 is shown as 12.
    SetDlgItemText(IdFontText, DescribeFont(chosen, dialog.GetSize() / 10));
    if (Font != nullptr) {
        // The new font is built apart, so if creation fails the old one stays; on success the move
        // destroys the previous CFont.
        auto font = std::make_unique<CFont>();
        if (font->CreateFontIndirect(&chosen))
            Font = std::move(font);
    }
}

void CImbMonSettingsDlg::OnOK()
{
    // A failed exchange leaves the dialog open, before any of the checks below.
    if (!UpdateData(TRUE))
        return;
    const CString caption = LoadResString(IdsCaption);
    // Zero and negative minimums are refused: the user gets a message and the focus returns to the
    // field.
    if (MinQty <= 0) {
        ShowAppMessageBox(this, LoadResString(IdsQuantity), caption, MB_ICONWARNING);
        MinQtyEdit.SetFocus();
        return;
    }
    for (int i = 0; i < ColourCount; ++i)
        Colours[static_cast<std::size_t>(i)] = ColourButtons[static_cast<std::size_t>(i)].GetColor();
    // The result always has twelve flags, and a position without a list item stays 0.
    ColumnFlags.assign(12, 0);
    for (int item = 0; item < ColumnList.GetCount() && item < 12; ++item)
        ColumnFlags[static_cast<std::size_t>(item)] = ColumnList.GetCheck(item) != 0 ? 1 : 0;
    // A negative index means nothing is chosen. Colours and flags are already copied by now, but
    // the dialog stays open and the next OK copies them afresh.
    if (DoubleClkAct < 0) {
        ShowAppMessageBox(this, LoadResString(IdsDoubleClick), caption, MB_ICONWARNING);
        DoubleClickCombo.SetFocus();
        return;
    }
    EndDialog(IDOK);
}

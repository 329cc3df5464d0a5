/*
 * Edits copies of one window's colours, font and column widths, so the window stays as it is until
 * OK. The view sets the colour and font members before the dialog runs; OnInitDialog moves them
 * into the controls and lists the columns from the view's live grid. The item data ties a list
 * entry to its column kind. OnOK reads the controls back into the members and Columns, which the
 * view then applies.
 */
#include "FrontEnd/Manager/market/brokers/BobSettingsDlg.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/market/brokers/BobFrame.h"
#include "FrontEnd/Manager/market/brokers/BobView.h"
#include "FrontEnd/Manager/market/brokers/BrokersIds.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

namespace {
constexpr int IdBack = 1022, IdText = 1003, IdFont = 1065, IdRestore = 1041, IdFontText = 1219, IdColumns = 1244;
constexpr UINT IdsDefault = 2600;
constexpr int HiddenShownWidth = 70;
} // namespace

BEGIN_MESSAGE_MAP(CBOBSettingsDlg, CDialog)
    ON_COMMAND(IdFont, &CBOBSettingsDlg::OnFont)
    ON_COMMAND(IdRestore, &CBOBSettingsDlg::OnRestoreDefaults)
END_MESSAGE_MAP()

CBOBSettingsDlg::CBOBSettingsDlg(CBOBFrame* owner) : CDialog(IDD, owner), Owner(owner) {}

void CBOBSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IdColumns, ColumnList);
    DDX_Control(pDX, IdBack, BackButton);
    DDX_Control(pDX, IdText, TextButton);
}

BOOL CBOBSettingsDlg::OnInitDialog()
{
    // The base call comes first because its data exchange attaches the buttons and the list to
    // their controls.
    CDialog::OnInitDialog();
    BackButton.SetColor(BackColour);
    BackButton.SetDefaultColor(bob::DefaultBack);
    BackButton.SetDefaultText(LoadResString(IdsDefault));
    TextButton.SetColor(TextColour);
    TextButton.SetDefaultColor(bob::DefaultText);
    TextButton.SetDefaultText(LoadResString(IdsDefault));
    ColumnList.ResetContent();
    const CBOBView* view = Owner != nullptr ? Owner->View : nullptr;
    if (view != nullptr) {
        for (int position = 0; position < bob::KindCount; ++position) {
            const int kind = view->KindAt(position);
            if (kind < 0)
                continue;
            // The code column is listed under a text of its own; the others reuse their header
            // from grid row 0.
            const CString text =
                kind == 2 ? LoadResString(IDS_BOB_BROKER_CODE) : view->Grid.GetItemText(0, position);
            const int item = ColumnList.AddString(text);
            ColumnList.SetItemData(item, static_cast<DWORD_PTR>(kind));
            const bool identity = kind <= 2;
            // An identity column is checked whatever its width, since a width of 0 may come from
            // the window's mode and not from the user.
            ColumnList.SetCheck(item, identity || view->Grid.GetColumnWidth(position) > 0 ? 1 : 0);
            // The symbol, the name and the code cannot be hidden here.
            if (identity)
                ColumnList.Enable(item, FALSE);
        }
    }
    qel::settings::ShowPageFont(*this, IdFontText, Font.get());
    return TRUE;
}

void CBOBSettingsDlg::OnFont() { qel::settings::ChoosePageFont(*this, Font, IdFontText); }

void CBOBSettingsDlg::OnRestoreDefaults()
{
    // Without a default font the font chosen so far stays.
    if (DefaultFont != nullptr && DefaultFont->GetSafeHandle() != nullptr) {
        Font = qel::settings::CopyFont(DefaultFont.get());
        qel::settings::ShowPageFont(*this, IdFontText, Font.get());
    }
    BackButton.SetColor(bob::DefaultBack);
    TextButton.SetColor(bob::DefaultText);
    BackButton.Invalidate();
    TextButton.Invalidate();
    BackColour = bob::DefaultBack;
    TextColour = bob::DefaultText;
    for (int item = 0; item < ColumnList.GetCount(); ++item)
        ColumnList.SetCheck(item, 1);
}

void CBOBSettingsDlg::OnOK()
{
    TextColour = TextButton.GetColor();
    BackColour = BackButton.GetColor();
    Columns.clear();
    const CBOBView* view = Owner != nullptr ? Owner->View : nullptr;
    for (int item = 0; item < ColumnList.GetCount(); ++item) {
        const int kind = static_cast<int>(ColumnList.GetItemData(item));
        int width = 0;
        if (ColumnList.GetCheck(item) != 0) {
            const int position = view != nullptr ? view->PositionOf(kind) : -1;
            width = position >= 0 ? view->Grid.GetColumnWidth(position) : 0;
            // A column that was hidden has no width to return to: checked at width 0 it gets 70,
            // while one at 85 keeps 85. An identity column hidden by the mode gets 70 here too,
            // and the view sets it back to 0 when it applies the result.
            if (width <= 0)
                width = HiddenShownWidth;
        }
        CQelColumn column;
        column.Set(kind, width);
        Columns.push_back(column);
    }
    EndDialog(IDOK);
}

// The ladder's settings dialog and the view command that runs it.
#include "FrontEnd/Manager/trading/ladder/DomeSettingsDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/MgrPages.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/cache/LevelTwoBook.h"
#include "FrontEnd/Manager/trading/ticket/LevelThemes.h"
#include "FrontEnd/Manager/trading/ladder/DomeView.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>

namespace {

// One id table serves both dialog templates. A control that the running template lacks leaves its
// wrapper without a window, so the code below tests GetSafeHwnd() before it uses one.
constexpr UINT IdColumns = 1244, IdFont = 1065, IdFontLabel = 1219, IdSound = 1067, IdBrowse = 1152,
               IdSoundName = 1069, IdTheme = 1214, IdThemeText = 1003, IdShowGrid = 1064, IdDefQty = 2262,
               IdBrokerCode = 1002, IdBrokerName = 1004, IdAutosize = 1007;
// The place in this table is also the index into m_QtyEdits and m_QtyButtonQty. The ids do not run
// in sequence: the sixth is 1242, not 1342.
constexpr UINT QtyIds[6] = {1336, 1337, 1339, 1340, 1341, 1242};
// The first six buttons of a theme set, in the order of its colours; IdThemeText is the seventh.
// The message map names the same ids as the range 1980 to 1985, so the two must change together.
constexpr UINT ThemeLevelIds[6] = {1980, 1981, 1982, 1983, 1984, 1985};
// The highlight check boxes by their place in BboHilite.
constexpr UINT HiliteIds[5] = {1999, 1998, 1997, 1996, 2000};
constexpr UINT TxtDefault = 2600, TxtCurrentPos = 4602,
               TxtNegativeQty = 4661, TxtDomeSettings = 4662, TxtNoSound = 4663, TxtGeneralSettings = 3623;
// Column kinds that OnKickIdle ticks again, so the user cannot leave them hidden.
constexpr int RecheckedColumns[3] = {CDomeView::KindBid, CDomeView::KindAsk, CDomeView::KindPrice};
// The width for a ticked column that has no width in the grid to keep, being hidden (width 0) or
// not there.
constexpr int CheckedAgainWidth = 50;

// Ties a colour button to its dialog field by a pointer to member, so one loop in OnInitDialog and
// one in OnOK serve all the grid colours.
struct SkinSlot {
    UINT Id;
    COLORREF CDomeSettingsDlg::*Colour;
    COLORREF Default;
};
// The row number is the index into m_SkinButtons. A COLORREF holds blue in its high byte and red
// in its low one, so 0xFF0000 for the bid is blue and 0x0000FF for the ask is red.
constexpr SkinSlot SkinSlots[9] = {
    {1022, &CDomeSettingsDlg::m_SkinGridBack1, 0x181818},   {1023, &CDomeSettingsDlg::m_SkinGridText, 0xE6E6E6},
    {1060, &CDomeSettingsDlg::m_SkinGridLines, 0x2D2D2D},   {1005, &CDomeSettingsDlg::m_SkinGridLastBack, 0x444444},
    {2215, &CDomeSettingsDlg::m_SkinGridLastText, 0xE6E6E6}, {1006, &CDomeSettingsDlg::m_SkinGridBidBack, 0xFF0000},
    {2216, &CDomeSettingsDlg::m_SkinGridBidText, 0xE6E6E6},  {1008, &CDomeSettingsDlg::m_SkinGridAskBack, 0x0000FF},
    {2217, &CDomeSettingsDlg::m_SkinGridAskText, 0xE6E6E6},
};

using qel::levelthemes::ThemeNameOfIndex;

} // namespace

IMPLEMENT_DYNAMIC(CDomeSettingsDlg, CDialog)

BEGIN_MESSAGE_MAP(CDomeSettingsDlg, CDialog)
    ON_CONTROL(CBN_SELCHANGE, IdTheme, &CDomeSettingsDlg::OnSelectTheme)
    ON_CONTROL(BN_CLICKED, IdBrowse, &CDomeSettingsDlg::OnBrowseSound)
    ON_CONTROL(BN_CLICKED, IdFont, &CDomeSettingsDlg::OnChooseFont)
    ON_UPDATE_COMMAND_UI(IdBrowse, &CDomeSettingsDlg::OnUpdateBrowseSound)
    ON_UPDATE_COMMAND_UI_RANGE(1980, 1985, &CDomeSettingsDlg::OnUpdateThemeColours)
    ON_UPDATE_COMMAND_UI(IdThemeText, &CDomeSettingsDlg::OnUpdateThemeColours)
    ON_MESSAGE(WM_KICKIDLE, &CDomeSettingsDlg::OnKickIdle)
END_MESSAGE_MAP()

CDomeSettingsDlg::CDomeSettingsDlg(UINT templateId, CDomeView* view)
    : CDialog(templateId, view), m_TemplateId(templateId), m_View(view)
{
}

CDomeSettingsDlg::~CDomeSettingsDlg() = default;

int CDomeSettingsDlg::ThemeIndexOfName(const CString& name)
{
    return qel::levelthemes::ThemeIndexOfName(name);
}

// A set number is not a theme index: Neon has an index but no set. Test the result for -1 before
// using it on m_ThemeSets or ThemePreset.
int CDomeSettingsDlg::ThemeSetOfName(const CString& name)
{
    return qel::levelthemes::ThemeSetOfName(name);
}

const COLORREF* CDomeSettingsDlg::ThemePreset(int set)
{
    return qel::levelthemes::ThemePreset(set);
}

CString CDomeSettingsDlg::FontLabel(const CString& face, int points, LONG weight, bool italic)
{
    return CMgrGeneralPg::DescribeFont(face, points, weight, italic ? TRUE : FALSE);
}

// A text without a leading integer gives 0, and OnInitDialog shows a quantity below 1 as the
// current position entry, so that choice survives being saved and shown again.
int CDomeSettingsDlg::DefaultQtyOfText(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    return QuantityOfText(trimmed, CString());
}

// Runs in both directions: the base OnInitDialog fills the controls through it, and
// UpdateData(TRUE) in OnOK and OnSelectTheme reads them back.
void CDomeSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(IdColumns), m_ColumnList);
    DDX_Control(pDX, static_cast<int>(IdTheme), m_ThemeCombo);
    DDX_Control(pDX, static_cast<int>(IdDefQty), m_DefQtyCombo);
    for (int i = 0; i < 9; ++i)
        DDX_Control(pDX, static_cast<int>(SkinSlots[i].Id), m_SkinButtons[i]);
    for (int i = 0; i < 6; ++i)
        DDX_Control(pDX, static_cast<int>(ThemeLevelIds[i]), m_ThemeButtons[i]);
    DDX_Control(pDX, static_cast<int>(IdThemeText), m_ThemeButtons[6]);
    for (int i = 0; i < 6; ++i) {
        DDX_Control(pDX, static_cast<int>(QtyIds[i]), m_QtyEdits[i]);
        DDX_Text(pDX, static_cast<int>(QtyIds[i]), m_QtyButtonQty[i]);
    }
    DDX_Check(pDX, static_cast<int>(IdSound), m_TradeSound);
    DDX_Check(pDX, static_cast<int>(IdShowGrid), m_ShowGrid);
    DDX_Check(pDX, static_cast<int>(IdBrokerCode), m_ShowBrokerCode);
    DDX_Check(pDX, static_cast<int>(IdBrokerName), m_ShowBrokerName);
    DDX_Check(pDX, static_cast<int>(IdAutosize), m_AutosizeCols);
    for (int i = 0; i < 5; ++i)
        DDX_Check(pDX, static_cast<int>(HiliteIds[i]), m_BboHilite[i]);
    // The combo is only read here; OnInitDialog selects its item. Without a combo m_ThemeName
    // keeps the name set in OnInitDialog, so OnOK still has a theme name to turn back into an
    // index.
    if (pDX->m_bSaveAndValidate && m_ThemeCombo.GetSafeHwnd() != nullptr)
        m_ThemeName = qel::settings::ComboText(m_ThemeCombo);
}

BOOL CDomeSettingsDlg::OnInitDialog()
{
    m_ThemeName = ThemeNameOfIndex(m_Theme);
    // The base call runs DoDataExchange, which attaches the control members. Before it they have
    // no window, and the GetSafeHwnd() tests below would skip everything.
    CDialog::OnInitDialog();
    SetDlgItemText(static_cast<int>(IdSoundName), qel::settings::FileNameOf(m_TradeWavFile));
    if (m_DefQtyCombo.GetSafeHwnd() != nullptr) {
        CString qty;
        qty.Format(_T("%d"), m_DefQty);
        m_DefQtyCombo.AddString(LoadResString(TxtCurrentPos));
        // Quantity 0 shows the current position text, quantity 5 shows "5".
        m_DefQtyCombo.SetWindowText(m_DefQty < 1 ? LoadResString(TxtCurrentPos) : qty);
    }
    FillColumnList();
    if (m_ThemeCombo.GetSafeHwnd() != nullptr) {
        m_ThemeCombo.ResetContent();
        for (const qel::levelthemes::CThemeEntry& entry : qel::levelthemes::Entries())
            m_ThemeCombo.AddString(LoadResString(entry.Text));
        // The item is found by its text, so the order in the combo need not follow the theme
        // numbers.
        m_ThemeCombo.SetCurSel(m_ThemeCombo.FindStringExact(-1, ThemeNameOfIndex(m_Theme)));
        // SetCurSel sends no CBN_SELCHANGE, so the handler is called directly to give the theme
        // buttons their first colours.
        OnSelectTheme();
    }
    ShowFontLabel();
    const CString defaultText = LoadResString(TxtDefault);
    for (int i = 0; i < 9; ++i) {
        CColourButton& button = m_SkinButtons[i];
        if (button.GetSafeHwnd() == nullptr)
            continue;
        button.SetColor(this->*SkinSlots[i].Colour);
        button.SetDefaultColor(SkinSlots[i].Default);
        button.SetDefaultText(defaultText);
        button.Invalidate();
    }
    return TRUE;
}

// Lists the ladder's columns in grid order, with captions from header row 0. The column kind
// travels as item data, so CollectColumns can identify a column wherever its item stands in the
// list. Columns with a negative kind are left out.
void CDomeSettingsDlg::FillColumnList()
{
    if (m_ColumnList.GetSafeHwnd() == nullptr || m_View == nullptr)
        return;
    m_ColumnList.ResetContent();
    const CGridCtrl& grid = m_View->m_LadderGrid;
    if (grid.GetSafeHwnd() == nullptr)
        return;
    for (int col = 0; col < grid.GetColumnCount(); ++col) {
        const int kind = m_View->LadderColumnKind(col);
        if (kind < 0)
            continue;
        const int item = m_ColumnList.AddString(grid.GetItemText(0, col));
        m_ColumnList.SetItemData(item, static_cast<DWORD_PTR>(kind));
        // A hidden column is one of width 0, so the tick is derived from the width.
        m_ColumnList.SetCheck(item, grid.GetColumnWidth(col) > 0 ? 1 : 0);
    }
}

void CDomeSettingsDlg::ShowFontLabel()
{
    if (m_Font == nullptr)
        return;
    LOGFONT font{};
    m_Font->GetLogFont(&font);
    CClientDC dc(this);
    // 96 stands in when the device reports no resolution, which keeps the division below valid.
    const int dpi = dc.GetDeviceCaps(LOGPIXELSY) > 0 ? dc.GetDeviceCaps(LOGPIXELSY) : 96;
    // A negative lfHeight is the character height in pixels. At 96 dpi a height of -16 gives
    // MulDiv(72, -16, 96) = -12, and the minus sign turns that into 12 points.
    SetDlgItemText(static_cast<int>(IdFontLabel),
                   FontLabel(font.lfFaceName, -MulDiv(72, font.lfHeight, dpi), font.lfWeight, font.lfItalic != 0));
}

// Idle work of the modal loop. UpdateDialogControls calls the two update handlers; its FALSE
// leaves controls without a handler enabled. The bid, ask and price columns then get their ticks
// back if the user cleared them.
LRESULT CDomeSettingsDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    if (m_ColumnList.GetSafeHwnd() != nullptr)
        for (int item = 0; item < m_ColumnList.GetCount(); ++item) {
            const int kind = static_cast<int>(m_ColumnList.GetItemData(item));
            if (std::find(std::begin(RecheckedColumns), std::end(RecheckedColumns), kind) != std::end(RecheckedColumns)
                && m_ColumnList.GetCheck(item) == 0)
                m_ColumnList.SetCheck(item, 1);
        }
    return 0;
}

void CDomeSettingsDlg::OnUpdateBrowseSound(CCmdUI* pCmdUI)
{
    // Asks the check box itself, because m_TradeSound stays at its old value until the next
    // UpdateData(TRUE).
    pCmdUI->Enable(IsDlgButtonChecked(static_cast<int>(IdSound)) == BST_CHECKED);
}

// Changes m_ThemeName and the button colours in one step. The idle handler copies the buttons into
// the set of m_ThemeName, so a new name with the old colours still showing would overwrite the new
// theme's set. Neon has no set, so the buttons keep the colours they had.
void CDomeSettingsDlg::OnSelectTheme()
{
    UpdateData(TRUE);
    const int set = ThemeSetOfName(m_ThemeName);
    const CString defaultText = LoadResString(TxtDefault);
    for (int i = 0; i < 7; ++i) {
        CColourButton& button = m_ThemeButtons[i];
        if (button.GetSafeHwnd() == nullptr)
            continue;
        if (set >= 0) {
            button.SetColor(m_ThemeSets[set][i]);
            // The button's default is the theme's preset, not the stored colour, so the user can
            // go back from an edited colour.
            button.SetDefaultColor(ThemePreset(set)[i]);
        }
        button.SetDefaultText(defaultText);
    }
}

// Besides enabling the buttons, this saves their colours: on each idle pass they go into the
// current theme's set, so edits are kept when the user moves to another theme. It runs for every
// theme button and copies all seven each time, which repeats work but gives the same result.
void CDomeSettingsDlg::OnUpdateThemeColours(CCmdUI* pCmdUI)
{
    const bool neon = m_ThemeCombo.GetSafeHwnd() != nullptr
                      && qel::settings::ComboText(m_ThemeCombo) == LoadResString(qel::levelthemes::Entries()[NeonIndex].Text);
    pCmdUI->Enable(!neon);
    const int set = ThemeSetOfName(m_ThemeName);
    // Neon and unknown names have no set; going on would index m_ThemeSets with -1.
    if (set < 0)
        return;
    for (int i = 0; i < 7; ++i)
        if (m_ThemeButtons[i].GetSafeHwnd() != nullptr)
            m_ThemeSets[set][i] = m_ThemeButtons[i].GetColor();
}

void CDomeSettingsDlg::OnBrowseSound()
{
    const CString path = qel::settings::ChooseSoundFile(this);
    // An empty path means no file was chosen, and the earlier sound stays.
    if (path.IsEmpty())
        return;
    m_TradeWavFile = path;
    SetDlgItemText(static_cast<int>(IdSoundName), qel::settings::FileNameOf(path));
}

void CDomeSettingsDlg::OnChooseFont()
{
    LOGFONT start{};
    if (m_Font != nullptr)
        m_Font->GetLogFont(&start);
    CFontDialog dialog(m_Font != nullptr ? &start : nullptr,
                       CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL, nullptr, this);
    if (qel::settings::PageFontDialogRunner()(dialog) != IDOK)
        return;
    LOGFONT chosen{};
    dialog.GetCurrentFont(&chosen);
    // GetSize() counts tenths of a point, so 120 is shown as 12 pt.
    SetDlgItemText(static_cast<int>(IdFontLabel),
                   FontLabel(dialog.GetFaceName(), dialog.GetSize() / 10, chosen.lfWeight, chosen.lfItalic != 0));
    if (m_Font != nullptr) {
        auto font = std::make_unique<CFont>();
        // The old font is replaced only once the new one exists, so a failed creation leaves
        // m_Font usable.
        if (font->CreateFontIndirect(&chosen))
            m_Font = std::move(font);
    }
}

// Turns the list into the column layout for the view: item order becomes column order, and width 0
// hides a column. A ticked column 70 wide keeps 70, a ticked one that was hidden gets 50, and an
// unticked one gets 0.
void CDomeSettingsDlg::CollectColumns()
{
    m_Columns.RemoveAll();
    if (m_View == nullptr)
        return;
    if (m_ColumnList.GetSafeHwnd() == nullptr) {
        // The book layout has no column list: the ladder keeps its columns.
        m_View->GetLadderColumns(m_Columns);
        return;
    }
    for (int item = 0; item < m_ColumnList.GetCount(); ++item) {
        const int kind = static_cast<int>(m_ColumnList.GetItemData(item));
        int width = 0;
        if (m_ColumnList.GetCheck(item) != 0) {
            const int col = m_View->LadderColumnPos(kind);
            const int current = col >= 0 ? m_View->m_LadderGrid.GetColumnWidth(col) : 0;
            width = current > 0 ? current : CheckedAgainWidth;
        }
        CQelColumn column;
        column.Set(kind, width);
        m_Columns.Add(column);
    }
}

// Reads and checks the input before it gathers the rest. A refusal returns without EndDialog, so
// the dialog stays open. Fields already changed by then do no harm, since the view copies nothing
// back unless the result is IDOK.
void CDomeSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_DefQtyCombo.GetSafeHwnd() != nullptr)
        m_DefQty = DefaultQtyOfText(qel::settings::WindowTextOf(m_DefQtyCombo));
    // Quantities are checked only where the template has their edit boxes. Zero is accepted.
    for (int i = 0; i < 6; ++i)
        if (m_QtyEdits[i].GetSafeHwnd() != nullptr && m_QtyButtonQty[i] < 0) {
            qel::settings::RefusePage(*this, LoadResString(TxtNegativeQty), LoadResString(TxtDomeSettings), QtyIds[i]);
            return;
        }
    // A trade sound switched on needs a file; the refusal points to the browse button.
    if (m_TradeSound && m_TradeWavFile.IsEmpty()) {
        qel::settings::RefusePage(*this, LoadResString(TxtNoSound), LoadResString(TxtGeneralSettings), IdBrowse);
        return;
    }
    m_Theme = ThemeIndexOfName(m_ThemeName);
    CollectColumns();
    for (int i = 0; i < 9; ++i)
        if (m_SkinButtons[i].GetSafeHwnd() != nullptr)
            this->*SkinSlots[i].Colour = m_SkinButtons[i].GetColor();
    // Ends the dialog directly, as CDialog::OnOK would first read all the controls again.
    EndDialog(IDOK);
}

// ------------------------------------------------------------ the command

void CDomeView::OnSettings()
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    CDomeSettingsDlg dialog(m_PriceLadderMode ? CDomeSettingsDlg::IDD : CDomeSettingsDlg::IDD_BOOK, this);
    // Pairs a dialog BOOL with the view's bool. The same table is used to fill the dialog and to
    // take the values back, so a new flag needs one row here.
    struct Copy {
        BOOL CDomeSettingsDlg::*Dialog;
        bool CDomeView::*View;
    };
    const Copy flags[] = {{&CDomeSettingsDlg::m_TradeSound, &CDomeView::m_TradeSound},
                          {&CDomeSettingsDlg::m_ShowBrokerCode, &CDomeView::m_ShowBrokerCode},
                          {&CDomeSettingsDlg::m_ShowBrokerName, &CDomeView::m_ShowBrokerName},
                          {&CDomeSettingsDlg::m_AutosizeCols, &CDomeView::m_AutosizeCols}};
    struct Colour {
        COLORREF CDomeSettingsDlg::*Dialog;
        COLORREF CDomeView::*View;
    };
    const Colour skins[] = {{&CDomeSettingsDlg::m_SkinGridBack1, &CDomeView::m_SkinGridBack1},
                            {&CDomeSettingsDlg::m_SkinGridText, &CDomeView::m_SkinGridText},
                            {&CDomeSettingsDlg::m_SkinGridLines, &CDomeView::m_SkinGridLines},
                            {&CDomeSettingsDlg::m_SkinGridLastBack, &CDomeView::m_SkinGridLastBack},
                            {&CDomeSettingsDlg::m_SkinGridLastText, &CDomeView::m_SkinGridLastText},
                            {&CDomeSettingsDlg::m_SkinGridBidBack, &CDomeView::m_SkinGridBidBack},
                            {&CDomeSettingsDlg::m_SkinGridBidText, &CDomeView::m_SkinGridBidText},
                            {&CDomeSettingsDlg::m_SkinGridAskBack, &CDomeView::m_SkinGridAskBack},
                            {&CDomeSettingsDlg::m_SkinGridAskText, &CDomeView::m_SkinGridAskText}};
    dialog.m_DefQty = m_DefQty;
    std::copy(std::begin(m_QtyButtons.Qty), std::end(m_QtyButtons.Qty), dialog.m_QtyButtonQty);
    for (const Copy& c : flags)
        dialog.*c.Dialog = this->*c.View ? TRUE : FALSE;
    dialog.m_TradeWavFile = m_TradeWavFile;
    for (const Colour& c : skins)
        dialog.*c.Dialog = this->*c.View;
    dialog.m_Theme = m_Theme;
    // Set 0 holds the custom colours, so the view's m_ThemeColours[s] belongs to set s + 1: its
    // row 8 is set 9. The copy after the dialog uses the same shift.
    std::copy(std::begin(m_CustomColours), std::end(m_CustomColours), dialog.m_ThemeSets[0]);
    for (int s = 0; s < 9; ++s)
        std::copy(std::begin(m_ThemeColours[s]), std::end(m_ThemeColours[s]), dialog.m_ThemeSets[s + 1]);
    for (int i = 0; i < 5; ++i)
        dialog.m_BboHilite[i] = m_BboHilite[i] ? TRUE : FALSE;
    dialog.m_ShowGrid = m_ShowGrid ? TRUE : FALSE;
    if (m_Font != nullptr) {
        LOGFONT font{};
        m_Font->GetLogFont(&font);
        // The dialog gets a font of its own, made from the same LOGFONT, so it can replace it
        // without touching the one the view uses. If creation fails it has none, and the view's
        // font is left alone below.
        dialog.m_Font = std::make_unique<CFont>();
        if (!dialog.m_Font->CreateFontIndirect(&font))
            dialog.m_Font.reset();
    }
    // Nothing in the view has changed up to here, so any result but IDOK leaves it as it was.
    if (global->DoModalDialog(&dialog, true) != IDOK)
        return;

    // Kept before the flags are overwritten; the width code below acts only on a flag that
    // changed.
    const bool oldCode = m_ShowBrokerCode, oldName = m_ShowBrokerName;
    m_DefQty = dialog.m_DefQty;
    std::copy(std::begin(dialog.m_QtyButtonQty), std::end(dialog.m_QtyButtonQty), m_QtyButtons.Qty);
    for (const Copy& c : flags)
        this->*c.View = dialog.*c.Dialog != FALSE;
    m_TradeWavFile = dialog.m_TradeWavFile;
    for (const Colour& c : skins)
        this->*c.View = dialog.*c.Dialog;
    // The dark shades derive from the bid and ask backgrounds, so they are worked out again after
    // the new colours are in.
    m_BidBackDark = DarkenColour(m_SkinGridBidBack, 60);
    m_AskBackDark = DarkenColour(m_SkinGridAskBack, 60);
    m_Theme = dialog.m_Theme;
    std::copy(std::begin(dialog.m_ThemeSets[0]), std::end(dialog.m_ThemeSets[0]), m_CustomColours);
    for (int s = 0; s < 9; ++s)
        std::copy(std::begin(dialog.m_ThemeSets[s + 1]), std::end(dialog.m_ThemeSets[s + 1]), m_ThemeColours[s]);
    for (int i = 0; i < 5; ++i)
        m_BboHilite[i] = dialog.m_BboHilite[i] != FALSE;
    m_ShowGrid = dialog.m_ShowGrid != FALSE;
    ApplyGridSkin();
    if (dialog.m_Font != nullptr && m_Font != nullptr) {
        dialog.m_Font->GetLogFont(&m_FontLog);
        auto font = std::make_unique<CFont>();
        if (font->CreateFontIndirect(&m_FontLog)) {
            m_Font = std::move(font);
            m_HeaderLogFont = m_FontLog;
            // The headers follow the chosen font but are never italic.
            m_HeaderLogFont.lfItalic = FALSE;
            for (CGridCtrl* grid : {&m_BidGrid, &m_AskGrid, &m_LadderGrid}) {
                if (grid->GetSafeHwnd() != nullptr)
                    grid->SetFont(m_Font.get());
                if (CGridCellBase* header = grid->GetDefaultCell(TRUE, FALSE))
                    header->SetFont(&m_HeaderLogFont);
            }
        }
    }
    ShowQtyButtonTexts();
    ResetHeaderColours();
    ApplyTheme();
    ResetOrderForm(true);
    for (CGridCtrl* grid : {&m_BidGrid, &m_AskGrid})
        if (grid->GetSafeHwnd() != nullptr)
            grid->SetFocusCell(-1, -1);
    ResetDepthGrids(false);
    RefreshDepthGrids();
    // From the book layout m_Columns holds the ladder's own columns, as CollectColumns fetched
    // them, so this call hands the ladder its present layout.
    SetupLadderColumns(dialog.m_Columns);
    if (m_AutosizeCols) {
        AutoSizeBookColumns(false);
    } else {
        struct Shown {
            bool changed, shown;
            int kind, width;
        };
        // Without autosizing, a broker column's width is set only if its flag changed, so other
        // widths stay as they are. Switching on kind 3 gives 40, kind 4 gives 80; switching off
        // gives 0.
        for (const Shown& s : {Shown{oldCode != m_ShowBrokerCode, m_ShowBrokerCode, 3, 40},
                               Shown{oldName != m_ShowBrokerName, m_ShowBrokerName, 4, 80}}) {
            if (!s.changed)
                continue;
            for (CGridCtrl* grid : {&m_BidGrid, &m_AskGrid}) {
                // The two grids can hold the same kind at different positions, so each is asked
                // for its own; a negative position means there is no such column.
                const int col = grid == &m_BidGrid ? BidColumnPos(s.kind) : AskColumnPos(s.kind);
                if (grid->GetSafeHwnd() != nullptr && col >= 0)
                    grid->SetColumnWidth(col, s.shown ? s.width : 0);
            }
        }
    }
    for (CGridCtrl* grid : {&m_LadderGrid, &m_BidGrid, &m_AskGrid})
        if (grid->GetSafeHwnd() != nullptr)
            grid->Invalidate();
}

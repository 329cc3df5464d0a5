// The view's "Settings..." sheet: the General and Level II pages edit
// copies, and the window changes only on OK. OK lets the underlying's quote
// and the contract's montage go, takes every value, rebuilds the columns,
// the fonts, the montage and the bars, and asks for the contract again.
// Nothing is written to the section here: the frame's save does that.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/SwSettingsSheet.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeSettingsPages.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeView.h"

#include <algorithm>
#include <iterator>

void COptionsOeView::OnSettings()
{
    CGlobal* global = Global();
    if (m_Frame == nullptr)
        return;
    CSwSettingsSheet sheet(LoadResString(IDS_OOE_TITLE), this);
    COptionsOeGeneralPg general(this);
    COptionsOeL2Pg levelTwo(this);
    sheet.AddPage(&general);
    sheet.AddPage(&levelTwo);

    general.ThemeIndex = Settings.Theme;
    std::copy(std::begin(m_CustomColours), std::end(m_CustomColours), general.Colours.Custom);
    general.Colours.Custom[6] = m_CustomText;
    for (int set = 0; set < qel::levelthemes::CThemeColourSets::StoredSets; ++set)
        std::copy(std::begin(m_ThemeColours[set]), std::end(m_ThemeColours[set]), general.Colours.Sets[set]);
    general.DecimalsText = Settings.Decimal;
    for (size_t i = 0; i < general.Hilite.size(); ++i)
        general.Hilite[i] = Settings.LevelOneHilite[i] ? TRUE : FALSE;
    general.Account = m_DefAcct;
    general.Destination = m_DefDest;
    general.NoChain = Settings.NoChain ? TRUE : FALSE;
    if (global != nullptr)
        general.DefaultFont = qel::settings::CopyFont(global->Font);
    general.PageFont = qel::settings::CopyFont(m_GridFont.get());

    levelTwo.ShowSeconds = Settings.ShowSeconds ? TRUE : FALSE;
    levelTwo.AutosizeCols = Settings.AutosizeCols != 0 ? TRUE : FALSE;
    levelTwo.SpecBack = m_SpecEcnBack;
    levelTwo.SpecText = m_SpecEcnText;
    levelTwo.HiliteSpecEcn = Settings.HiliteSpecEcn ? TRUE : FALSE;
    for (size_t i = 0; i < levelTwo.Exchanges.size(); ++i)
        levelTwo.Exchanges[i] = Settings.Exchanges[i] ? TRUE : FALSE;
    levelTwo.SpecEcns = Settings.SpecEcns;

    // The rows' marks follow the list as it stands before the sheet runs.
    m_Frame->Montage.Options.Highlighted = Settings.SpecEcns;
    m_Frame->Montage.RefreshHighlightFlags();

    // A shutdown may close the window while the sheet runs.
    const int id = CGlobal::FrameIdOf(m_Frame);
    const INT_PTR answer = global != nullptr ? global->DoModalSheet(sheet) : sheet.DoModal();
    if (answer != IDOK || (global != nullptr && global->FindFrameById(id) != m_Frame))
        return;

    const CString contract = ReleaseMontageData();

    Settings.Theme = general.ThemeIndex;
    std::copy(general.Colours.Custom, general.Colours.Custom + 6, std::begin(m_CustomColours));
    m_CustomText = general.Colours.Custom[6];
    for (int set = 0; set < qel::levelthemes::CThemeColourSets::StoredSets; ++set)
        std::copy(std::begin(general.Colours.Sets[set]), std::end(general.Colours.Sets[set]), m_ThemeColours[set]);
    Settings.Decimal = general.DecimalsText;
    ApplyDecimals();
    for (size_t i = 0; i < general.Hilite.size(); ++i)
        Settings.LevelOneHilite[i] = general.Hilite[i] != FALSE;
    m_DefAcct = general.Account;
    m_DefDest = general.Destination;
    Settings.NoChain = general.NoChain != FALSE;

    LOGFONT chosen{};
    if (general.PageFont != nullptr && m_GridFont != nullptr && general.PageFont->GetLogFont(&chosen))
        ApplyGridFont(chosen);

    // A page never left keeps the columns as they are.
    const std::vector<CQelColumn>* sets[3] = {&general.BidColumns, &general.AskColumns, &general.ExchColumns};
    for (int g = 0; g < 3; ++g)
        if (!sets[g]->empty()) {
            m_Columns[g] = *sets[g];
            ApplyColumns(static_cast<Grid>(g));
            CollectColumns(static_cast<Grid>(g));
        }

    AutoSizeColumns(false);
    InitMontage();
    LayoutBars();
    ResetLevelOneColours();
    ApplyTheme();
    for (CGridCtrl& grid : m_Grids)
        if (grid.GetSafeHwnd() != nullptr)
            grid.Invalidate();

    Settings.ShowSeconds = levelTwo.ShowSeconds != FALSE;
    Settings.AutosizeCols = levelTwo.AutosizeCols != FALSE ? 1 : 0;
    m_SpecEcnBack = levelTwo.SpecBack;
    m_SpecEcnText = levelTwo.SpecText;
    Settings.HiliteSpecEcn = levelTwo.HiliteSpecEcn != FALSE;
    for (size_t i = 0; i < levelTwo.Exchanges.size(); ++i) {
        Settings.Exchanges[i] = levelTwo.Exchanges[i] != FALSE;
        m_Frame->Router.Exchanges.Shown[i] = Settings.Exchanges[i];
    }
    Settings.SpecEcns = levelTwo.SpecEcns;
    m_Frame->Montage.Options.Highlighted = Settings.SpecEcns;

    RequestMontageAgain(contract);
}

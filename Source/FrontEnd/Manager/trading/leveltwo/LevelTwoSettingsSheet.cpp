// The view's "Settin&gs..." sheet and its "&Local Order Entry Settings..."
// dialog: both edit copies, and the window changes only on OK. The sheet's
// OK takes the window's symbol off the servers, writes every value back,
// rebuilds the grids, fonts and bars and asks for the symbol again, so that
// changed books show at once.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/framework/SwSettingsSheet.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoSettingsPages.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"

#include <algorithm>

namespace {

// String resource ids: the sheet's caption, and the two prefill texts that the order-entry dialog
// takes and hands back as text.
constexpr UINT TxtSheetCaption = 3504, TxtClosing = 5509, TxtIncreasing = 5704;

// The view's settings and the page members that edit them, copied in before
// the sheet runs and back on OK.
struct CGeneralFlag {
    // The view holds bool and the page the Win32 BOOL, so a row pairs two pointers to members.
    // Each copy converts explicitly: TRUE or FALSE going in, a test against FALSE coming back.
    bool CLevelTwoView::*View;
    BOOL CL2GeneralPg::*Page;
};
// OnSettings walks this table once in each direction, so one new row both loads and stores a
// setting. A flag handled outside the table needs both copies written by hand.
constexpr CGeneralFlag GeneralFlags[] = {
    {&CLevelTwoView::HiliteAskSize, &CL2GeneralPg::AskSizeCheck},
    {&CLevelTwoView::HiliteAskPrice, &CL2GeneralPg::AskPriceCheck},
    {&CLevelTwoView::HiliteLastPrice, &CL2GeneralPg::LastPriceCheck},
    {&CLevelTwoView::HiliteBidPrice, &CL2GeneralPg::BidPriceCheck},
    {&CLevelTwoView::HiliteBidSize, &CL2GeneralPg::BidSizeCheck},
    {&CLevelTwoView::GridLines, &CL2GeneralPg::GridLinesCheck},
    {&CLevelTwoView::FlipColors, &CL2GeneralPg::FlipColorsCheck},
};
// The same pairing for the second page. FilterOddLot, AutosizeCols and EntireBook are copied by
// hand in OnSettings, the first two because the view stores them as 0 or 1 rather than bool.
struct CLevelTwoFlag {
    bool CLevelTwoView::*View;
    BOOL CL2LevelTwoPg::*Page;
};
constexpr CLevelTwoFlag LevelTwoFlags[] = {
    {&CLevelTwoView::ShowLevel2, &CL2LevelTwoPg::ShowLevel2},
    {&CLevelTwoView::ShowSeconds, &CL2LevelTwoPg::ShowSeconds},
    {&CLevelTwoView::IncludeOrders, &CL2LevelTwoPg::IncludeOrders},
    {&CLevelTwoView::DisplayOrderAcct, &CL2LevelTwoPg::DisplayOrderAcct},
    {&CLevelTwoView::HiliteOrders, &CL2LevelTwoPg::HiliteOrders},
    {&CLevelTwoView::BookFilters, &CL2LevelTwoPg::BookFilters},
    {&CLevelTwoView::BookArca, &CL2LevelTwoPg::BookArca},
    {&CLevelTwoView::BookAttn, &CL2LevelTwoPg::BookAttn},
    {&CLevelTwoView::BookNoci, &CL2LevelTwoPg::BookNoci},
    {&CLevelTwoView::BookNyse, &CL2LevelTwoPg::BookNyse},
    {&CLevelTwoView::BookAmex, &CL2LevelTwoPg::BookAmex},
    {&CLevelTwoView::BookBats, &CL2LevelTwoPg::BookBats},
    {&CLevelTwoView::TotalView, &CL2LevelTwoPg::TotalView},
    {&CLevelTwoView::HiliteSpecEcn, &CL2LevelTwoPg::HiliteSpecEcn},
    {&CLevelTwoView::SelectEcns, &CL2LevelTwoPg::SelectEcns},
};
// Colours have the same type on both sides, so these rows are copied without conversion.
struct CLevelTwoColour {
    COLORREF CLevelTwoView::*View;
    COLORREF CL2LevelTwoPg::*Page;
};
constexpr CLevelTwoColour LevelTwoColours[] = {
    {&CLevelTwoView::OrderBack, &CL2LevelTwoPg::OrderBack},   {&CLevelTwoView::OrderText, &CL2LevelTwoPg::OrderText},
    {&CLevelTwoView::SvrStpBack, &CL2LevelTwoPg::SvrStpBack}, {&CLevelTwoView::SvrStpText, &CL2LevelTwoPg::SvrStpText},
    {&CLevelTwoView::StpBack, &CL2LevelTwoPg::StpBack},       {&CLevelTwoView::StpText, &CL2LevelTwoPg::StpText},
    {&CLevelTwoView::SpecEcnBk, &CL2LevelTwoPg::SpecEcnBk},   {&CLevelTwoView::SpecEcnText, &CL2LevelTwoPg::SpecEcnText},
};

} // namespace

// Runs in three stages: fill the pages, run the sheet, write back. The write-back order matters:
// the old symbol is released first, settings are stored before the calls that apply them, and the
// subscription comes last so that the new data meets the new settings.
void CLevelTwoView::OnSettings()
{
    CGlobal* global = CGlobal::Instance();
    if (Frame == nullptr)
        return;
    CSwSettingsSheet sheet(LoadResString(TxtSheetCaption), this);
    CL2GeneralPg general(this);
    CL2LevelTwoPg levelTwo(this);
    sheet.AddPage(&general);
    sheet.AddPage(&levelTwo);

    general.ThemeIndex = Theme;
    // The order here, six levels and then the text colour, must match the pointer array used after
    // OK. Were the two to differ, pressing OK without a change would already swap colours.
    const COLORREF custom[CLevelTwoTheme::SetSize] = {FirstColor, SecondColor, ThirdColor, FourthColor,
                                                      FifthColor, SixthColor,  TextColor};
    std::copy(std::begin(custom), std::end(custom), general.Colours.Custom);
    general.Colours.Grid = GridColor;
    // The stored theme sets travel apart from the custom colours above, so editing one theme on
    // the page leaves the others and the custom set as they were.
    for (int set = 0; set < CL2ColourBlock::StoredSets; ++set)
        std::copy(std::begin(ThemeSets[set]), std::end(ThemeSets[set]), general.Colours.Sets[set]);
    general.PrecisionText = LocalPrec;
    general.ButtonHilite = ButtonHilite;
    for (const CGeneralFlag& flag : GeneralFlags)
        general.*flag.Page = this->*flag.View ? TRUE : FALSE;
    // Without the global object DefaultFont stays null, and so does PageFont below when the view
    // has no grid font. Code using either has to allow for null.
    if (global != nullptr)
        general.DefaultFont = CL2GeneralPg::CopyFont(global->Font);
    general.PageFont = CL2GeneralPg::CopyFont(GridFont.get());

    for (const CLevelTwoFlag& flag : LevelTwoFlags)
        levelTwo.*flag.Page = this->*flag.View ? TRUE : FALSE;
    for (const CLevelTwoColour& colour : LevelTwoColours)
        levelTwo.*colour.Page = this->*colour.View;
    // These view members are numbers, so any nonzero value ticks the box. After OK the value is
    // reduced to 1 or 0.
    levelTwo.FilterOddLot = FilterOddLot != 0;
    levelTwo.AutosizeCols = AutosizeCols != 0;
    levelTwo.SecondSort = SecondSort;
    levelTwo.EntireBook = EntireBook ? 1 : 0;
    levelTwo.EcnHilite = EcnHilite;
    levelTwo.Filter = Filter;
    // Deep copies: the maps hold pointers to lists and colour pairs, and sharing those would let
    // an edit reach the view before OK, or leave both sides deleting the same objects.
    CL2LevelTwoPg::CopySymbolMakers(SymbolMakers, levelTwo.SymbolMakers);
    CL2LevelTwoPg::CopyMakerColors(MakerColors, levelTwo.MakerColors);

    // A shutdown may close the window while the sheet runs.
    const int id = CGlobal::FrameIdOf(Frame);
    // The global object's own modal call is preferred when there is one; plain DoModal is the
    // fallback.
    const INT_PTR answer = global != nullptr ? global->DoModalSheet(sheet) : sheet.DoModal();
    // Cancel, or an id that no longer leads to this frame, leaves before the first setting is
    // written.
    if (answer != IDOK || (global != nullptr && global->FindFrameById(id) != Frame))
        return;

    // One copy of the symbol serves both this release and the subscription at the end, so both
    // calls name the same symbol whatever the steps between do to the row. Without a row it is
    // empty.
    const CString symbol = QuoteRow != nullptr ? QuoteRow->Symbol : CString();
    Frame->Subscribe(symbol, false, true);

    Theme = general.ThemeIndex;
    // Pointers in the order of the array that filled Custom: index 0 is FirstColor, index 6 is
    // TextColor.
    COLORREF* colours[CLevelTwoTheme::SetSize] = {&FirstColor, &SecondColor, &ThirdColor, &FourthColor,
                                                  &FifthColor, &SixthColor,  &TextColor};
    for (int i = 0; i < CLevelTwoTheme::SetSize; ++i)
        *colours[i] = general.Colours.Custom[i];
    GridColor = general.Colours.Grid;
    for (int set = 0; set < CL2ColourBlock::StoredSets; ++set)
        std::copy(std::begin(general.Colours.Sets[set]), std::end(general.Colours.Sets[set]), ThemeSets[set]);
    ButtonHilite = general.ButtonHilite;
    for (const CGeneralFlag& flag : GeneralFlags)
        this->*flag.View = general.*flag.Page != FALSE;
    // Precision is reapplied only when its text has changed. LocalPrec is stored first, so that
    // ApplyPrecision runs with the new text in place.
    if (general.PrecisionText != LocalPrec) {
        LocalPrec = general.PrecisionText;
        ApplyPrecision();
    }
    LOGFONT chosen{};
    // The font travels as a description, not as a handle: the page keeps its CFont and the view
    // makes its own from the LOGFONT. If either font is missing or the description can't be read,
    // the grid font stays.
    if (general.PageFont != nullptr && GridFont != nullptr && general.PageFont->GetLogFont(&chosen)) {
        ApplyGridFont(chosen);
        Frame->OpenOrdersBar.ApplyFont();
    }
    // A page never shown leaves the columns as they are.
    if (general.BidColumnRecords.GetSize() > 0)
        BuildBidColumns(general.BidColumnRecords, true);
    if (general.AskColumnRecords.GetSize() > 0)
        BuildAskColumns(general.AskColumnRecords, true);
    // Stored from the current columns whether or not they were just rebuilt.
    StoreBidColumns(BidColumns);
    StoreAskColumns(AskColumns);
    SizeColumns(false);
    ResetGrids();

    EntireBook = levelTwo.EntireBook != 0;
    for (const CLevelTwoFlag& flag : LevelTwoFlags)
        this->*flag.View = levelTwo.*flag.Page != FALSE;
    for (const CLevelTwoColour& colour : LevelTwoColours)
        this->*colour.View = levelTwo.*colour.Page;
    EcnHilite = levelTwo.EcnHilite;
    SecondSort = levelTwo.SecondSort;
    FilterOddLot = levelTwo.FilterOddLot != FALSE ? 1 : 0;
    AutosizeCols = levelTwo.AutosizeCols != FALSE ? 1 : 0;
    Filter = levelTwo.Filter;

    // Has to follow the assignment of Filter just above, and SetDefaultBooks the copying of the
    // book flags.
    ApplyMakerFilter();
    SetDefaultBooks();

    // The view's old lists and colour pairs are released before the page's edited ones are copied
    // in. The page still owns its own copies and deletes them itself.
    FreeSpecEcns();
    FreeEcnColors();
    CL2LevelTwoPg::CopySymbolMakers(levelTwo.SymbolMakers, SymbolMakers);
    CL2LevelTwoPg::CopyMakerColors(levelTwo.MakerColors, MakerColors);
    // The book's test for chosen makers looks in SymbolMakers, so the flags can be refreshed only
    // once the new map is in place.
    Book.RefreshChosenMakerFlags();

    if (Frame->OrderEntryBar.GetSafeHwnd() != nullptr)
        Frame->OrderEntryBar.LayoutSideButtons();
    Frame->BboBar.ResetHighlights();
    ApplyTheme();
    for (CGridCtrl* grid : {&BidGrid, &AskGrid})
        if (grid->GetSafeHwnd() != nullptr && grid->IsWindowVisible())
            grid->Invalidate(TRUE);
    PrevBidSize = PrevAskSize = 0;
    Frame->StatusBar.ClearFields();
    Frame->LevelOneBar.ClearFields();
    Frame->BboBar.ClearFields();
    Frame->ExQuoteBar.ClearFields();
    Frame->TodayCloseBar.ClearFields();
    // The bars are of different classes, and a braced list in a range-for needs one element type,
    // hence the casts to CWnd*.
    for (CWnd* bar : {static_cast<CWnd*>(&Frame->StatusBar), static_cast<CWnd*>(&Frame->LevelOneBar),
                      static_cast<CWnd*>(&Frame->BboBar), static_cast<CWnd*>(&Frame->ExQuoteBar),
                      static_cast<CWnd*>(&Frame->TodayCloseBar)})
        if (bar->GetSafeHwnd() != nullptr)
            bar->Invalidate();

    Frame->Subscribe(symbol, true, true);
}

// Copies the members into the dialog, runs it, and copies them back only on OK and only while the
// frame's id still leads to this frame. No grid is rebuilt and no subscription changes here.
void CLevelTwoView::OnLocalOeSettings()
{
    CGlobal* global = CGlobal::Instance();
    if (Frame == nullptr)
        return;
    CL2OeSettingsDlg dialog(global);
    dialog.QtyToOpen = QtyToOpen;
    dialog.FlatPrice = FlatPrice;
    dialog.QtyToInc = QtyToInc;
    dialog.QtyToClose = QtyToClose;
    // The choice crosses the dialog as display text, not as a flag. On return it is compared with
    // the same resource string, so both places must load the same id; a text other than
    // TxtClosing's counts as increasing.
    dialog.Prefill = LoadResString(QtyIsClose ? TxtClosing : TxtIncreasing);
    dialog.PriceDef = PriceDef ? TRUE : FALSE;
    dialog.BuyPrice = BuyPrice;
    dialog.BuyInc = BuyInc;
    dialog.SellPrice = SellPrice;
    dialog.SellInc = SellInc;
    dialog.BuyStp = BuyStp;
    dialog.SellStp = SellStp;
    dialog.PriceAsNum = PriceAsNum ? TRUE : FALSE;
    dialog.UpdatePrice = UpdatePrice ? TRUE : FALSE;
    dialog.DefAcct = DefAcct;
    dialog.DefDest = DefDest;
    const int id = CGlobal::FrameIdOf(Frame);
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
    if (answer != IDOK || (global != nullptr && global->FindFrameById(id) != Frame))
        return;
    QtyToOpen = dialog.QtyToOpen;
    // The sign carries the unit: with shares chosen, 100 is stored as -100, while in the other
    // unit 100 stays 100. Code reading QtyToClose must look at the sign before using the amount.
    QtyToClose = dialog.CloseUnit == COeSettingsDlg::UnitShares ? -dialog.QtyToClose : dialog.QtyToClose;
    QtyToInc = dialog.QtyToInc;
    QtyIsClose = dialog.Prefill == LoadResString(TxtClosing);
    BuyStp = dialog.BuyStp;
    SellStp = dialog.SellStp;
    PriceDef = dialog.PriceDef != FALSE;
    PriceAsNum = dialog.PriceAsNum != FALSE;
    UpdatePrice = dialog.UpdatePrice != FALSE;
    FlatPrice = dialog.FlatPrice;
    BuyPrice = dialog.BuyPrice;
    SellPrice = dialog.SellPrice;
    // The increments the section keeps, and the ones the bar prefills with.
    BuyInc = BuyPriceValue = dialog.BuyInc;
    SellInc = SellPriceValue = dialog.SellInc;
    DefAcct = dialog.DefAcct;
    DefDest = dialog.DefDest;
}

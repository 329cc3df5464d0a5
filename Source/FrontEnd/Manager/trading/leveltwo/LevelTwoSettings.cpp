// The Level 2 window's section "LevelTwo-%d": the loader, the saver, the
// obsolete keys, the column sets, the default books, the maker filter and
// the specific-ECN and ECN-colour records.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "FrontEnd/Manager/trading/leveltwo/MakerFilterFile.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>

namespace {

// ReadText always works with a buffer of this size, so a value that can grow past it has to be
// read another way, as LoadSpecEcns and LoadEcnColors do.
constexpr DWORD TextSize = 512; // texts of at most 511 characters

// The keys every save of a window section removes.
constexpr const wchar_t* ObsoleteKeys[] = {
    L"BatsEurope", L"Chix", L"DisplayIsld", L"DisplayArca", L"DisplayRedi", L"DisplayInca", L"DisplayAttn",
    L"DisplayTrac", L"HiliteAskSize", L"HiliteAskPrice", L"HiliteLastPrice", L"HiliteBidPrice", L"HiliteBidSize",
    L"ShowLevelOne", L"ShowOrderEntry", L"ShowBBO", L"ShowTitle", L"ShowMenu", L"ShowTool", L"ShowStatus",
    L"QtyToOpen", L"QtyToClose", L"QtyToInc", L"QtyIsClose", L"BuyStp", L"SellStp", L"PriceAsNum", L"FlatPrice",
    L"BuyInc", L"SellInc", L"BuyPrice", L"SellPrice", L"ListAcct", L"ListDest", L"ListTif", L"OtcAcct", L"OtcDest",
    L"OtcTif", L"Tif", L"QtyEbPos", L"QtySpinPos", L"PriceWndPos", L"DestCbPos", L"MakerEbPos", L"AcctCbPos",
    L"CancelBbPos", L"BuyBbPos", L"SellBbPos", L"ShortBbPos", L"ClearButPos", L"PosButPos", L"BuyButPos",
    L"SellButPos", L"ShortButPos", L"OverCkPos", L"TifCbPos", L"Version-2.0.16", L"ShowArrows", L"BidLcPos",
    L"AskLcPos", L"TakeBidAsk",
};
// Adding or dropping a key in the list above stops the build until this count is changed with it,
// so an accidental edit to the list cannot pass unnoticed.
static_assert(std::size(ObsoleteKeys) == 61);

// The position in this array is the set number: the loader and the saver both pair entry i with
// ThemeSets[i], and the loader's table of built-in sets follows the same order. Reordering one
// without the others would load one theme's colours into another.
const wchar_t* const ThemeSetKeys[9] = {L"ClassicColors", L"SoftColors",   L"DarkColors", L"OceanColors", L"StormColors",
                                        L"FogColors",     L"CopperColors", L"GoldColors", L"LavaColors"};
// Runs parallel to the arrays of the six colour members in LoadSettings and SaveSettings, so
// "FirstColor" must stay at index 0 in all three places.
const wchar_t* const CustomColourKeys[6] = {L"FirstColor", L"SecondColor", L"ThirdColor",
                                            L"FourthColor", L"FifthColor", L"SixthColor"};

// Returns a CString copy of the local buffer, so the caller keeps nothing that points into this
// function. The default text is passed along for a key that is absent.
CString ReadText(const CString& section, LPCTSTR key, LPCTSTR defaultText, const CString& file)
{
    wchar_t buffer[TextSize] = {};
    ReadProfileValue(section, key, defaultText, buffer, TextSize, file);
    return buffer;
}

// The value is read as a number and compared with zero, so "2" or "-1" counts as true just as "1"
// does.
bool ReadFlag(const CString& section, LPCTSTR key, bool defaultValue, const CString& file)
{
    return static_cast<int>(GetPrivateProfileInt(section, key, defaultValue ? 1 : 0, file)) != 0;
}

// The result is cast to signed, which lets a negative default come back unchanged. LoadSettings
// depends on that when it passes -99999 to find out whether a key exists.
int ReadInt(const CString& section, LPCTSTR key, int defaultValue, const CString& file)
{
    return static_cast<int>(GetPrivateProfileInt(section, key, defaultValue, file));
}

// The default is text in the form "red green blue", the same form ColourText produces, so one
// colour that is already loaded can serve as the default of another.
COLORREF ReadColour(const CString& section, LPCTSTR key, LPCTSTR defaultText, const CString& file)
{
    wchar_t buffer[64] = {};
    return GetPrivateProfileColor(section, key, defaultText, buffer, 64, file);
}

// Gives the three channels in decimal with single spaces: RGB(0, 128, 0) becomes "0 128 0".
CString ColourText(COLORREF colour)
{
    CString text;
    text.Format(L"%d %d %d", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

void WriteFlag(const CString& section, LPCTSTR key, bool value, const CString& file)
{
    WriteProfileValue(section, key, value ? L"1" : L"0", file);
}

void WriteInt(const CString& section, LPCTSTR key, int value, const CString& file)
{
    WriteProfileInt(section, key, value, file);
}

// Each colour is written as one decimal COLORREF, not as three channels. Red sits in the low byte,
// so RGB(255, 0, 0) gives 255 and RGB(0, 0, 255) gives 16711680; a set that starts with these two
// starts with "255,16711680". LoadSettings splits the text at the commas again.
CString ColourListText(const COLORREF (&set)[CLevelTwoTheme::SetSize])
{
    CString text;
    for (int i = 0; i < CLevelTwoTheme::SetSize; ++i)
        text.AppendFormat(i == 0 ? L"%d" : L",%d", static_cast<int>(set[i]));
    return text;
}

} // namespace

// ----------------------------------------------------------- the loader

void CLevelTwoView::LoadSettings(bool readFile, unsigned mask)
{
    // Values come in two layers. The mask picks which program-wide settings are copied into the
    // view, and the profile then overrides them if readFile is set and there is a frame. The
    // refresh at the end runs in both cases, so a call without the file still updates the
    // precision, the grids and the tool tips.
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    const CSettings& settings = global->Settings;
    // Each bit stands for one setting or one group, and a clear bit leaves the view's present
    // value alone. A mask of 0x21, for instance, takes QtyToOpen (0x1) and the three buy values
    // (0x20) and nothing else.
    if (mask & 0x1)
        QtyToOpen = settings.QtyToOpen;
    if (mask & 0x2)
        FlatPrice = settings.FlatPrice;
    if (mask & 0x4)
        QtyToInc = settings.QtyToInc;
    if (mask & 0x8)
        QtyToClose = settings.QtyToClose;
    if (mask & 0x10)
        QtyIsClose = settings.QtyIsClose;
    if (mask & 0x20) {
        BuyPrice = settings.BuyPrice;
        BuyInc = settings.BuyInc;
        BuyStp = settings.BuyStp;
    }
    if (mask & 0x40) {
        SellPrice = settings.SellPrice;
        SellInc = settings.SellInc;
        SellStp = settings.SellStp;
    }
    if (mask & 0x80)
        PriceAsNum = settings.PriceAsNum;
    if (mask & 0x4000)
        PriceDef = settings.PriceDef;
    // The bar prefills with the increments the window keeps.
    const auto keepIncrements = [this] {
        BuyPriceValue = BuyInc;
        SellPriceValue = SellInc;
    };
    // Needed here for a call that does not read the file. The same step runs again after the
    // profile has been read, because the profile can replace BuyInc and SellInc.
    keepIncrements();

    if (readFile && Frame != nullptr) {
        const CString& s = Frame->SectionName;
        const CString file = SectionFile();
        Frame->ViewMode = 5;
        Frame->HotButtonBar.LoadSettings(file);
        Theme = ReadInt(s, L"Theme", 4, file);
        EcnHilite = ReadInt(s, L"EcnHilite", 0, file);
        ButtonHilite = ReadInt(s, L"ButtonHilite", 3, file);
        SecondSort = ReadFlag(s, L"SecondSort", false, file) ? 1 : 0;
        // Pointers to the members, in the order of CustomColourKeys, let one loop fill all six. A
        // missing key gives black.
        COLORREF* custom[6] = {&FirstColor, &SecondColor, &ThirdColor, &FourthColor, &FifthColor, &SixthColor};
        for (int i = 0; i < 6; ++i)
            *custom[i] = ReadColour(s, CustomColourKeys[i], L"0 0 0", file);
        TextColor = ReadColour(s, L"TextColor", L"230 230 230", file);
        GridColor = ReadColour(s, L"GridColor", L"64 64 64", file);
        SpecEcnBk = ReadColour(s, L"SpecEcnBk", L"0 0 255", file);
        SpecEcnText = ReadColour(s, L"SpecEcnText", L"230 230 230", file);
        OrderBack = ReadColour(s, L"OrderBack", L"0 128 0", file);
        OrderText = ReadColour(s, L"OrderText", L"230 230 230", file);
        // The four stop colours take the order colours just read as their defaults, so OrderBack
        // and OrderText must be loaded first. A profile with OrderBack "200 0 0" and no StpBack
        // key shows stops on "200 0 0", not on the built-in green.
        SvrStpBack = ReadColour(s, L"SvrStpBack", ColourText(OrderBack), file);
        StpBack = ReadColour(s, L"StpBack", ColourText(OrderBack), file);
        SvrStpText = ReadColour(s, L"SvrStpText", ColourText(OrderText), file);
        StpText = ReadColour(s, L"StpText", ColourText(OrderText), file);
        const COLORREF* builtIn[9] = {CLevelTwoTheme::Classic, CLevelTwoTheme::Soft,   CLevelTwoTheme::Dark,
                                      CLevelTwoTheme::Ocean,   CLevelTwoTheme::Storm,  CLevelTwoTheme::Fog,
                                      CLevelTwoTheme::Copper,  CLevelTwoTheme::Gold,   CLevelTwoTheme::Lava};
        // The built-in set is turned into text and passed as the default, so an absent key and a
        // stored one go through the same parsing.
        for (int set = 0; set < 9; ++set) {
            COLORREF defaults[CLevelTwoTheme::SetSize];
            std::copy(builtIn[set], builtIn[set] + CLevelTwoTheme::SetSize, defaults);
            const CString text = ReadText(s, ThemeSetKeys[set], ColourListText(defaults), file);
            int values[CLevelTwoTheme::SetSize] = {};
            const int n = ParseIntList(text, L',', values, CLevelTwoTheme::SetSize);
            // Only the n parsed entries are copied. A stored list that is too short changes the
            // front of the set and leaves the rest of ThemeSets[set] as it was, instead of turning
            // it black.
            for (int i = 0; i < n; ++i)
                ThemeSets[set][i] = static_cast<COLORREF>(values[i]);
        }

        ShowLevel2 = ReadFlag(s, L"ShowLevel2", true, file);
        ShowSeconds = ReadFlag(s, L"ShowSeconds", false, file);
        ShowScroll = ReadFlag(s, L"ShowScroll", false, file);
        ShowHeader = ReadFlag(s, L"ShowHeader", false, file);
        HiliteSpecEcn = ReadFlag(s, L"HiliteSpecEcn", false, file);
        SelectEcns = ReadFlag(s, L"SelectEcns", false, file);
        RemoveEcns = ReadFlag(s, L"RemoveEcns", false, file);
        IncludeOrders = ReadFlag(s, L"IncludeOrders", false, file);
        HiliteOrders = ReadFlag(s, L"HiliteOrders", false, file);
        DisplayOrderAcct = ReadFlag(s, L"DisplayOrderAcct", false, file);
        UpdatePrice = ReadFlag(s, L"UpdatePrice", false, file);
        ToolTips = ReadFlag(s, L"ToolTips", false, file);
        FilterOddLot = ReadFlag(s, L"FilterOddLot", false, file) ? 1 : 0;
        AutosizeCols = ReadFlag(s, L"AutosizeCols", true, file) ? 1 : 0;
        GridLines = ReadFlag(s, L"GridLines", false, file);
        FlipColors = ReadFlag(s, L"FlipColors", false, file);

        // The map serves as a set: only its keys matter and the values are null. It is emptied
        // first so that a reload does not keep makers that have left the stored list.
        SelectedEcns.RemoveAll();
        const CString selected = ReadText(s, L"SelectedEcnsList", L"", file);
        // Walks the list from comma to comma, trims each piece and drops empty ones. For "AB, CD,"
        // it adds "AB" and "CD"; start then equals the length of 7 and the loop ends, so the
        // trailing comma that SaveSettings writes does no harm. Duplicates fall together in the
        // map.
        for (int start = 0; start < selected.GetLength();) {
            int comma = selected.Find(L',', start);
            if (comma < 0)
                comma = selected.GetLength();
            CString id = selected.Mid(start, comma - start);
            id.Trim();
            if (!id.IsEmpty())
                SelectedEcns.SetAt(id, nullptr);
            start = comma + 1;
        }
        // The filter is applied only after SelectedEcns, SelectEcns and RemoveEcns have been read,
        // because ApplyMakerFilter copies the first, may switch off the second and takes the
        // exclude flag from the third.
        Filter = ReadText(s, L"Filter", LoadResString(IDS_L2_DEFAULT_FILTER), file);
        ApplyMakerFilter();
        LocalPrec = ReadText(s, L"LocalPrec", L"", file);

        // Only positions 1, 2, 4 and 6 are used; SaveSettings writes 0 into the others to keep the
        // positions fixed. The array starts at zero, so books beyond the end of a short list are
        // switched off, while a list without a single number leaves the members unchanged.
        int books[7] = {};
        if (ParseIntList(ReadText(s, L"Books", L"1,1,1,1,1,1,1", file), L',', books, 7) > 0) {
            BookArca = books[1] != 0;
            BookNyse = books[2] != 0;
            BookAttn = books[4] != 0;
            BookAmex = books[6] != 0;
        }
        // Works like the list above, with positions 0 and 3 in use.
        int booksTwo[5] = {};
        if (ParseIntList(ReadText(s, L"BooksTwo", L"1,1,1,1,0", file), L',', booksTwo, 5) > 0) {
            BookNoci = booksTwo[0] != 0;
            BookBats = booksTwo[3] != 0;
        }
        BookFilters = ReadFlag(s, L"BookFilters", false, file);
        EntireBook = ReadFlag(s, L"EntireBook", true, file);
        TotalView = ReadFlag(s, L"TotalView", true, file);
        // Has to follow all the book reads: with BookFilters off it switches every book on,
        // whatever the profile held.
        SetDefaultBooks();

        // One list of five flags replaces five separate keys. The separate keys are consulted only
        // when the list is empty or absent, and if they are absent too, just the bid price is
        // highlighted. RemoveObsoleteKeys deletes those five from the state file on a save.
        const CString bbo = ReadText(s, L"BboHilite", L"", file);
        if (!bbo.IsEmpty()) {
            int flags[5] = {};
            ParseIntList(bbo, L',', flags, 5);
            HiliteAskSize = flags[0] != 0;
            HiliteAskPrice = flags[1] != 0;
            HiliteLastPrice = flags[2] != 0;
            HiliteBidPrice = flags[3] != 0;
            HiliteBidSize = flags[4] != 0;
        } else {
            HiliteAskSize = ReadFlag(s, L"HiliteAskSize", false, file);
            HiliteAskPrice = ReadFlag(s, L"HiliteAskPrice", false, file);
            HiliteLastPrice = ReadFlag(s, L"HiliteLastPrice", false, file);
            HiliteBidPrice = ReadFlag(s, L"HiliteBidPrice", true, file);
            HiliteBidSize = ReadFlag(s, L"HiliteBidSize", false, file);
        }
        LoadSpecEcns(file);
        LoadEcnColors(file);

        LOGFONT font{};
        {
            // The inner block limits the life of the device context, so it is released before the
            // fonts are built.
            CClientDC dc(this);
            if (!ReadProfileFont(s, file, font, dc.GetSafeHdc(), L"")) {
                // Clears whatever the failed read may have left in the structure before the
                // fallback is filled in. The negative height asks for a character height of 11
                // units rather than a cell height.
                font = LOGFONT{};
                font.lfHeight = -11;
                font.lfWeight = FW_NORMAL;
                wcscpy(font.lfFaceName, L"Microsoft Sans Serif");
            }
        }
        ApplyGridFont(font);
        ApplyTheme();
        Book.Aggregate = Aggregate;

        // The marker -99999 tells whether the section still has the separate QtyToOpen key. If it
        // does not, the combined DefQuantities and DefPrices texts are read; if it does, the
        // separate keys are used. A stored quantity of exactly -99999 would therefore count as
        // absent.
        if (ReadInt(s, L"QtyToOpen", -99999, file) == -99999) {
            // The current values form the default text, for example "100,50,10,0", so a missing
            // key changes nothing. The members are assigned only when all four numbers were
            // parsed, which keeps a damaged list from being taken in part.
            int quantities[4] = {QtyToOpen, QtyToClose, QtyToInc, QtyIsClose ? 1 : 0};
            CString current;
            current.Format(L"%d,%d,%d,%d", quantities[0], quantities[1], quantities[2], quantities[3]);
            if (ParseIntList(ReadText(s, L"DefQuantities", current, file), L',', quantities, 4) == 4) {
                QtyToOpen = quantities[0];
                QtyToClose = quantities[1];
                QtyToInc = quantities[2];
                QtyIsClose = quantities[3] != 0;
            }
            DefAcct = ReadText(s, L"DefAcct", L"*", file);
            DefDest = ReadText(s, L"DefDest", L"*", file);
            PriceDef = ReadFlag(s, L"PriceDef", PriceDef, file);
            // The values are listed by position, so their order must match the members of
            // CDefPrices, here and in SaveSettings. Parsing works on this copy, and the view's
            // members stay as they are if it fails.
            CDefPrices prices{FlatPrice, BuyPrice, SellPrice, BuyInc, SellInc, BuyStp, SellStp, PriceAsNum};
            if (ParseDefPrices(ReadText(s, L"DefPrices", FormatDefPrices(prices), file), prices)) {
                FlatPrice = prices.FlatPrice;
                BuyPrice = prices.BuyPrice;
                SellPrice = prices.SellPrice;
                BuyInc = prices.BuyInc;
                SellInc = prices.SellInc;
                BuyStp = prices.BuyStp;
                SellStp = prices.SellStp;
                PriceAsNum = prices.PriceAsNum;
            }
        } else {
            QtyToOpen = ReadInt(s, L"QtyToOpen", QtyToOpen, file);
            QtyToClose = ReadInt(s, L"QtyToClose", QtyToClose, file);
            QtyToInc = ReadInt(s, L"QtyToInc", QtyToInc, file);
            QtyIsClose = ReadFlag(s, L"QtyIsClose", QtyIsClose, file);
            BuyStp = ReadInt(s, L"BuyStp", BuyStp, file);
            SellStp = ReadInt(s, L"SellStp", SellStp, file);
            PriceAsNum = ReadFlag(s, L"PriceAsNum", PriceAsNum, file);
            // Price texts from the separate keys are cut to 15 characters.
            FlatPrice = ReadText(s, L"FlatPrice", FlatPrice, file).Left(15);
            BuyPrice = ReadText(s, L"BuyPrice", BuyPrice, file).Left(15);
            SellPrice = ReadText(s, L"SellPrice", SellPrice, file).Left(15);
            PriceDef = true;
        }
        // Repeated because BuyInc and SellInc may just have changed; without it the bar would
        // still offer the increments of the program settings.
        keepIncrements();

        // Section names have the form "LevelTwo-%d", so "-0" marks number 0, the template.
        // "LevelTwo-10" contains "-1" and is not caught. The template has no link group, focus or
        // placement of its own, and for other windows these are read from LastStateIni.
        if (s.Find(L"-0") < 0) {
            const CString& state = global->LastStateIni;
            Frame->LinkGroup = ReadInt(s, L"LinkGroup", Frame->LinkGroup, state);
            Frame->FocusWindow = ReadFlag(s, L"FocusWnd", false, state);
            // The call is a toggle, so it is made only when the stored mode is on and the view's
            // is off. Without the second test a reload would switch the mode off again.
            if (ReadFlag(s, L"QuickOeMode", false, state) && !QuickOeMode)
                ToggleQuickOeMode();
            Frame->TabStop = ReadFlag(s, L"Tabstop", false, state);
            Frame->Topmost = ReadFlag(s, L"Topmost", false, state);
            if (Frame->GetSafeHwnd() != nullptr)
                Frame->ApplyTopmost();
            // The frame's own flag and the program-wide pointer are set together. There is a
            // single pointer, so the last window loaded with this flag holds it.
            if (ReadFlag(s, L"LinkTarget", false, state)) {
                Frame->LinkTarget = true;
                global->LinkTarget = Frame;
            }
            // Both coordinates, separated by a space, must be present; with an empty or
            // half-written value RqDlgPos keeps what it had.
            int position[2] = {-1, -1};
            if (ParseIntList(ReadText(s, L"RqDlgPos", L"", state), L' ', position, 2) == 2) {
                RqDlgPos[0] = position[0];
                RqDlgPos[1] = position[1];
            }
        }
    }

    // At most one of the two is true, and a route type other than 0 or 1 turns both off.
    RouteByBook = settings.LevelTwoRouteType == 0;
    RouteByParticipant = settings.LevelTwoRouteType == 1;
    ApplyPrecision();
    // Only the ask grid gets the scroll bars and the mouse wheel; ResetGrid switches them off for
    // both grids.
    AskGrid.SetShowScrollBars(ShowScroll);
    AskGrid.SetMouseWheel(ShowScroll);
    for (CGridCtrl* grid : {&BidGrid, &AskGrid})
        if (grid->GetSafeHwnd() != nullptr) {
            grid->Invalidate();
            grid->UpdateWindow();
        }
    ApplyToolTips();
    if (Frame != nullptr)
        Frame->OpenOrdersBar.ApplyFont();
    // Increments and quantity unit depend on the symbol, so they are set only once there is a
    // quote row to take it from.
    if (QuoteRow != nullptr) {
        SetPriceIncrements(QuoteRow->Symbol);
        SetQuantityUnit(QuoteRow->Symbol);
    }
}

void CLevelTwoView::ApplyPrecision()
{
    const CGlobal* global = CGlobal::Instance();
    // A window precision below 2 (or none) takes the program's; above 6 is 6.
    Precision = ParseInt(qel::WideToAnsi(LocalPrec).GetString());
    if (Precision < 2)
        Precision = global != nullptr ? global->Settings.Precision : 2;
    // The upper limit applies to the program's precision as well as to the window's own.
    Precision = std::min(Precision, 6);
    // Ten to the power of Precision: 100 for two decimals, 1000 for three.
    PriceScale = 1;
    for (int i = 0; i < Precision; ++i)
        PriceScale *= 10;
    // Makes up the difference to four decimals, so that PriceScale times PriceUnscale is 10000 for
    // a precision of 2 to 4: 100 and 100, 1000 and 10, or 10000 and 1.
    PriceUnscale = 1;
    for (int i = Precision; i < 4; ++i)
        PriceUnscale *= 10;
    // With five or six decimals no whole factor leads to 10000, and zero stands for that case.
    // Code that divides by PriceUnscale has to test for it.
    if (Precision > 4)
        PriceUnscale = 0;
}

// Builds two fonts from one description: GridFont exactly as given, and an upright version in
// CellLogFont and CellFont. The view owns them all and must keep them alive while the grids use
// them, since setting a font on a window does not pass ownership.
void CLevelTwoView::ApplyGridFont(const LOGFONT& font)
{
    GridFont = std::make_unique<CFont>();
    GridFont->CreateFontIndirect(&font);
    // Allocated once and overwritten afterwards, so its address stays the same when the font
    // changes.
    if (CellLogFont == nullptr)
        CellLogFont = std::make_unique<LOGFONT>();
    *CellLogFont = font;
    CellLogFont->lfItalic = FALSE;
    CellFont = std::make_unique<CFont>();
    CellFont->CreateFontIndirect(CellLogFont.get());
    for (CGridCtrl* grid : {&BidGrid, &AskGrid}) {
        // The font message needs an existing window, whereas the default heading cell can be set
        // up without one.
        if (grid->GetSafeHwnd() != nullptr)
            grid->SetFont(GridFont.get());
        if (CGridCellBase* header = grid->GetDefaultCell(TRUE, FALSE))
            header->SetFont(CellLogFont.get());
    }
}

// Leaves the individual choices alone while BookFilters is on; otherwise it overrides them all.
void CLevelTwoView::SetDefaultBooks()
{
    if (BookFilters)
        return;
    EntireBook = TotalView = true;
    BookArca = BookAttn = BookNoci = BookNyse = BookAmex = BookBats = true;
}

// ------------------------------------------------------------ the saver

void CLevelTwoView::SaveSettings(bool release)
{
    // Without a frame there is no section name to write under, so nothing is saved at all.
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    const CString& s = Frame->SectionName;
    const CString file = SectionFile();
    const bool isTemplate = s.Find(L"-0") >= 0;

    CString text;
    // The order is the one LoadSettings parses: open, close, increment, close flag. Quantities and
    // prices are written only in this combined form.
    text.Format(L"%d,%d,%d,%d", QtyToOpen, QtyToClose, QtyToInc, QtyIsClose ? 1 : 0);
    WriteProfileValue(s, L"DefQuantities", text, file);
    const CDefPrices prices{FlatPrice, BuyPrice, SellPrice, BuyInc, SellInc, BuyStp, SellStp, PriceAsNum};
    WriteProfileValue(s, L"DefPrices", FormatDefPrices(prices), file);
    WriteFlag(s, L"PriceDef", PriceDef, file);
    WriteProfileValue(s, L"DefAcct", DefAcct, file);
    WriteProfileValue(s, L"DefDest", DefDest, file);

    // The template skips these for the same reason the loader does: they belong to one particular
    // window.
    if (!isTemplate) {
        WriteInt(s, L"LinkGroup", Frame->LinkGroup, file);
        WriteFlag(s, L"FocusWnd", Frame->FocusWindow, file);
        WriteFlag(s, L"QuickOeMode", QuickOeMode, file);
        WriteFlag(s, L"Tabstop", Frame->TabStop, file);
        WriteFlag(s, L"Topmost", Frame->Topmost, file);
        WriteFlag(s, L"LinkTarget", Frame->LinkTarget, file);
        text.Format(L"%d %d", RqDlgPos[0], RqDlgPos[1]);
        WriteProfileValue(s, L"RqDlgPos", text, file);
    }

    WriteInt(s, L"Mode", Frame->ViewMode, file);
    WriteInt(s, L"Theme", Theme, file);
    WriteInt(s, L"EcnHilite", EcnHilite, file);
    WriteInt(s, L"ButtonHilite", ButtonHilite, file);
    WriteFlag(s, L"SecondSort", SecondSort != 0, file);
    WriteFlag(s, L"ShowLevel2", ShowLevel2, file);
    WriteFlag(s, L"ShowSeconds", ShowSeconds, file);
    WriteFlag(s, L"ShowScroll", ShowScroll, file);
    WriteFlag(s, L"ShowHeader", ShowHeader, file);
    const COLORREF custom[6] = {FirstColor, SecondColor, ThirdColor, FourthColor, FifthColor, SixthColor};
    for (int i = 0; i < 6; ++i)
        WritePrivateProfileColor(s, CustomColourKeys[i], custom[i], file);
    WritePrivateProfileColor(s, L"TextColor", TextColor, file);
    WritePrivateProfileColor(s, L"GridColor", GridColor, file);
    for (int set = 0; set < 9; ++set)
        WriteProfileValue(s, ThemeSetKeys[set], ColourListText(ThemeSets[set]), file);
    // An empty symbol is not written, so the one saved earlier stays in the profile.
    if (!Frame->BaseSymbol.IsEmpty())
        WriteProfileValue(s, L"Symbol", Frame->BaseSymbol, file);
    WriteFlag(s, L"HiliteSpecEcn", HiliteSpecEcn, file);
    WritePrivateProfileColor(s, L"SpecEcnBk", SpecEcnBk, file);
    WritePrivateProfileColor(s, L"SpecEcnText", SpecEcnText, file);
    WriteProfileValue(s, L"LocalPrec", LocalPrec, file);
    WriteFlag(s, L"SelectEcns", SelectEcns, file);
    WriteFlag(s, L"RemoveEcns", RemoveEcns, file);
    WriteFlag(s, L"IncludeOrders", IncludeOrders, file);
    WriteFlag(s, L"HiliteOrders", HiliteOrders, file);
    WriteFlag(s, L"DisplayOrderAcct", DisplayOrderAcct, file);
    WritePrivateProfileColor(s, L"OrderBack", OrderBack, file);
    WritePrivateProfileColor(s, L"OrderText", OrderText, file);
    WritePrivateProfileColor(s, L"SvrStpBack", SvrStpBack, file);
    WritePrivateProfileColor(s, L"SvrStpText", SvrStpText, file);
    WritePrivateProfileColor(s, L"StpBack", StpBack, file);
    WritePrivateProfileColor(s, L"StpText", StpText, file);
    WriteFlag(s, L"FilterOddLot", FilterOddLot != 0, file);
    WriteFlag(s, L"AutosizeCols", AutosizeCols != 0, file);
    WriteFlag(s, L"GridLines", GridLines, file);
    WriteFlag(s, L"FlipColors", FlipColors, file);
    WriteFlag(s, L"UpdatePrice", UpdatePrice, file);
    WriteFlag(s, L"ToolTips", ToolTips, file);

    SaveSpecEcns(file);
    SaveEcnColors(file);

    // Every id is followed by a comma, the last one included, as in "AB,CD,". The map keeps no
    // particular order, so the text may change from save to save although the set is the same.
    CString selected;
    for (POSITION pos = SelectedEcns.GetStartPosition(); pos != nullptr;) {
        CString id;
        void* unused = nullptr;
        SelectedEcns.GetNextAssoc(pos, id, unused);
        selected += id + L",";
    }
    WriteProfileValue(s, L"SelectedEcnsList", selected, file);
    WriteProfileValue(s, L"Filter", Filter, file);

    // The handle is tested first because the style can be read only from an existing window. The
    // bar's own WS_VISIBLE bit is used, so a bar still counts as shown while its parent frame is
    // hidden.
    const auto shown = [](const CControlBar& bar) {
        return bar.GetSafeHwnd() != nullptr && (bar.GetStyle() & WS_VISIBLE) != 0 ? 1 : 0;
    };
    text.Format(L"%d,%d,0,%d", Frame->ShowTitle ? 1 : 0, ::GetMenu(Frame->GetSafeHwnd()) != nullptr ? 1 : 0,
                shown(Frame->StatusBar));
    WriteProfileValue(s, L"ControlBars", text, file);
    text.Format(L"%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", shown(Frame->LevelOneBar), shown(Frame->OrderEntryBar),
                shown(Frame->BboBar), shown(Frame->OpenOrdersBar), shown(Frame->HotButtonBar), shown(Frame->ExQuoteBar),
                shown(Frame->DepthBar), shown(Frame->DeskBar), shown(Frame->CanadianBar), shown(Frame->TodayCloseBar));
    WriteProfileValue(s, L"DialogBars", text, file);
    WriteFlag(s, L"ThirdRow", Frame->ThirdRow, file);
    text.Format(L"%d,%d,%d,%d,%d", HiliteAskSize ? 1 : 0, HiliteAskPrice ? 1 : 0, HiliteLastPrice ? 1 : 0,
                HiliteBidPrice ? 1 : 0, HiliteBidSize ? 1 : 0);
    WriteProfileValue(s, L"BboHilite", text, file);
    // The fixed zeros hold the places LoadSettings skips. With only BookArca and BookNyse on, the
    // text is "0,1,1,0,0,0,0".
    text.Format(L"0,%d,%d,0,%d,0,%d", BookArca ? 1 : 0, BookNyse ? 1 : 0, BookAttn ? 1 : 0, BookAmex ? 1 : 0);
    WriteProfileValue(s, L"Books", text, file);
    text.Format(L"%d,0,0,%d,0", BookNoci ? 1 : 0, BookBats ? 1 : 0);
    WriteProfileValue(s, L"BooksTwo", text, file);
    WriteFlag(s, L"BookFilters", BookFilters, file);
    WriteFlag(s, L"EntireBook", EntireBook, file);
    WriteFlag(s, L"TotalView", TotalView, file);

    // A minimised or maximised window is left out, so its temporary size does not replace the
    // normal placement saved before.
    if (Frame->GetSafeHwnd() != nullptr && !Frame->IsIconic() && !Frame->IsZoomed())
        Frame->SaveWindowPos();
    // The description is taken from GridFont and not from CellLogFont, which has lost its italic
    // setting.
    if (GridFont && GridFont->GetSafeHandle() != nullptr) {
        LOGFONT font{};
        GridFont->GetLogFont(&font);
        CClientDC dc(this);
        WriteProfileFont(s, file, font, dc.GetSafeHdc(), L"");
    }

    // Both store calls must come before the writes below, which take ids and widths from these two
    // arrays.
    StoreBidColumns(BidColumns);
    StoreAskColumns(AskColumns);
    WriteProfileColumnIds(s, L"BidCols", file, BidColumns.GetData(), ColumnKinds);
    WriteProfileColumnWidths(s, L"BidWidths", file, BidColumns.GetData(), ColumnKinds, true);
    WriteProfileColumnIds(s, L"AskCols", file, AskColumns.GetData(), ColumnKinds);
    WriteProfileColumnWidths(s, L"AskWidths", file, AskColumns.GetData(), ColumnKinds, true);

    Frame->HotButtonBar.SaveSettings(file);
    RemoveObsoleteKeys(s);
    // The release of the symbol's subscriptions comes with the window's
    // live data.
    (void)release;
}

// Works on LastStateIni alone. Once the separate quantity and price keys are gone from there, a
// load from that file takes the combined texts that SaveSettings writes.
void CLevelTwoView::RemoveObsoleteKeys(const CString& section)
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    const CString& state = global->LastStateIni;
    // A null key makes the profile call delete the whole section, not a single entry.
    if (section.Find(L"-0") >= 0) {
        // The template lives only in the defaults file.
        WritePrivateProfileString(section, nullptr, nullptr, state);
        return;
    }
    // A null value deletes the key; an empty string would leave it in place with no text.
    for (const wchar_t* key : ObsoleteKeys)
        WritePrivateProfileString(section, key, nullptr, state);
}

// ------------------------------------------------------------ column sets

void CLevelTwoView::ResetGrid(CGridCtrl& grid)
{
    // Only the window style needs a handle; the remaining settings are made whether or not the
    // grid window exists.
    if (grid.GetSafeHwnd() != nullptr)
        grid.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    grid.ClearSelectionAndMark();
    for (CGridCellBase* cell : {grid.GetDefaultCell(TRUE, FALSE), grid.GetDefaultCell(FALSE, TRUE),
                                grid.GetDefaultCell(TRUE, TRUE)}) {
        if (cell == nullptr)
            continue;
        cell->SetBackClr(RGB(24, 24, 24));
        cell->SetTextClr(RGB(230, 230, 230));
    }
    grid.SetGridBkColor(RGB(24, 24, 24));
    // Vertical centring takes effect only together with DT_SINGLELINE, and DT_NOPREFIX keeps an
    // ampersand in a cell from being drawn as an underline.
    if (CGridCellBase* cell = grid.GetDefaultCell(FALSE, FALSE)) {
        cell->SetBackClr(RGB(24, 24, 24));
        cell->SetFormat(DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    grid.EnableSelection(FALSE);
    grid.EnableColumnHide(FALSE);
    grid.EnableHiddenColUnhide(FALSE);
    grid.SetFrameFocusCell(FALSE);
    grid.SetHandleTabKey(FALSE);
    grid.SetFixedColumnSelection(FALSE);
    // LoadSettings later sets these two again for the ask grid from ShowScroll, so a reset that
    // comes after it would undo that choice.
    grid.SetShowScrollBars(FALSE);
    grid.SetMouseWheel(FALSE);
    grid.SetGridLines(0);
    grid.SetEditable(FALSE);
    grid.SetSingleRowSelection(TRUE);
    grid.EnableQelDragAndDrop(TRUE);
    grid.SetColumnDrag(TRUE);
    grid.SetHeightMulti(1.1);
    const CGlobal* global = CGlobal::Instance();
    grid.EnableTitleTips(global == nullptr || global->Settings.LevelTwoTextTips);
}

// Gives every record its own index as id and a width of 50 before the profile is read, so the
// arrays hold defined values even without a frame. The columns are built last, from whatever the
// arrays then contain.
void CLevelTwoView::LoadColumnSets()
{
    ResetGrid(BidGrid);
    ResetGrid(AskGrid);
    for (int i = 0; i < ColumnRecords; ++i) {
        BidColumns[i].Set(i, 50);
        AskColumns[i].Set(i, 50);
    }
    if (Frame != nullptr) {
        const CString& s = Frame->SectionName;
        const CString file = SectionFile();
        ReadProfileColumnIds(s, L"BidCols", L"", file, BidColumns.GetData(), ColumnRecords);
        ReadProfileColumnWidths(s, L"BidWidths", file, BidColumns.GetData(), ColumnRecords);
        ReadProfileColumnIds(s, L"AskCols", L"", file, AskColumns.GetData(), ColumnRecords);
        ReadProfileColumnWidths(s, L"AskWidths", file, AskColumns.GetData(), ColumnRecords);
    }
    BuildBidColumns(BidColumns, true);
    BuildAskColumns(AskColumns, true);
}

// ----------------------------------------------------------- maker filter

void CLevelTwoView::ApplyMakerFilter()
{
    // Emptied on every call, so makers from the previous filter do not mix with the new ones. What
    // follows depends on Filter: the default name copies the window's own selection, another name
    // reads a filter file, and an empty one leaves the set empty.
    FilterEcns.RemoveAll();
    if (Filter == LoadResString(IDS_L2_DEFAULT_FILTER)) {
        for (POSITION pos = SelectedEcns.GetStartPosition(); pos != nullptr;) {
            CString id;
            void* unused = nullptr;
            SelectedEcns.GetNextAssoc(pos, id, unused);
            FilterEcns.SetAt(id, nullptr);
        }
        FilterExcludes = RemoveEcns;
    } else if (!Filter.IsEmpty()) {
        // A name that is not plain counts as a missing file.
        CMakerFilter filter;
        // A failed read clears the name too, so the next save stores an empty filter rather than
        // one that could not be loaded.
        if (!ReadMakerFilter(Filter, filter)) {
            Filter.Empty();
            SelectEcns = false;
        } else {
            // A negative action means there is nothing to apply, and FilterExcludes keeps its
            // earlier value; zero includes the listed makers and a positive number excludes them.
            if (filter.Action >= 0)
                FilterExcludes = filter.Action != 0;
            for (const CString& maker : filter.Makers)
                FilterEcns.SetAt(maker, nullptr);
        }
    }
    // Covers a filter that was empty from the start as well as one just cleared: with no filter,
    // selecting by maker is switched off.
    if (Filter.IsEmpty())
        SelectEcns = false;
}

// ------------------------------------------- specific ECNs and ECN colours

void CLevelTwoView::LoadSpecEcns(const CString& file)
{
    if (Frame == nullptr)
        return;
    // Read whole, however long the list has grown.
    const CString value = GetPrivateProfileString(Frame->SectionName, L"SpecEcns", L"", file);
    // When the parser returns true, the list is written back at once, and the key then holds the
    // text FormatSpecEcns makes from SymbolMakers.
    if (ParseSpecEcns(value, SymbolMakers))
        SaveSpecEcns(file);
}

void CLevelTwoView::SaveSpecEcns(const CString& file)
{
    if (Frame != nullptr)
        WriteProfileValue(Frame->SectionName, L"SpecEcns", FormatSpecEcns(SymbolMakers), file);
}

void CLevelTwoView::FreeSpecEcns()
{
    FreeSymbolMakers(SymbolMakers);
}

// Reads through the call that returns a CString, so the limit of ReadText does not apply to the
// colour list. Unlike LoadSpecEcns, it never writes the value back.
void CLevelTwoView::LoadEcnColors(const CString& file)
{
    if (Frame == nullptr)
        return;
    ParseEcnColors(GetPrivateProfileString(Frame->SectionName, L"EcnColors", L"", file), MakerColors);
}

void CLevelTwoView::SaveEcnColors(const CString& file)
{
    if (Frame != nullptr)
        WriteProfileValue(Frame->SectionName, L"EcnColors", FormatEcnColors(MakerColors), file);
}

void CLevelTwoView::FreeEcnColors()
{
    FreeMakerColors(MakerColors);
}

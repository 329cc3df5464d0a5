// The Level 2 window's "Level II Settings" sheet and its own order entry
// defaults: the view's values shown, OK writing every value back and asking
// for the symbol again, Cancel changing nothing, the pages' rules (the
// price column, Neon, the missing highlight style and filter), the books
// with the filters off, the decimal places, the round trip through the
// window's section, and the pictures of both pages and the dialog.
#include "LevelTwoFixture.h"

#include "../SheetTesting.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/SwSettingsSheet.h"
#include "FrontEnd/Manager/trading/leveltwo/L2MakerDialogs.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoMakerDlgIds.h"
#include "FrontEnd/Manager/trading/leveltwo/MakerFiltersDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/DialogTestSupport.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoSettingsPages.h"
#include "Platform/Gui/CommonDialogs.h"

#include <functional>

namespace {

using namespace leveltwo_test;

// CStringA converts through the ANSI code page. Expected values in these tests are plain char
// literals, so results are narrowed before they are compared and printed. A character outside the
// code page would be lost in the conversion.
std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

// The id must name a combo box that exists on the page, because the pointer from GetDlgItem is
// cast and dereferenced with no check. The same holds for the small helpers that follow.
CString ComboText(CWnd& page, UINT id)
{
    return qel::settings::ComboText(*static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))));
}
// FindStringExact answers -1 for a text the list does not hold, and SetCurSel(-1) then clears the
// selection, so a misspelt text shows up as an empty box. SetCurSel sends no CBN_SELCHANGE either:
// a caller that needs the page to react must call the page's handler itself.
void SelectText(CWnd& page, UINT id, LPCTSTR text)
{
    auto* box = static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id)));
    box->SetCurSel(box->FindStringExact(-1, text));
}
// A control's text; id 0: the window's own.
CString DlgText(CWnd& window, UINT id)
{
    CString text;
    (id == 0 ? &window : window.GetDlgItem(static_cast<int>(id)))->GetWindowText(text);
    return text;
}
// The answer is only as fresh as the page's last idle update. After a change that enables or
// disables other controls, send WM_KICKIDLE first, as the tests do.
bool Enabled(CWnd& page, UINT id) { return page.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }
// CheckDlgButton sets the state without sending BN_CLICKED, so no click handler of the page runs.
// Whatever depends on the box follows at the next WM_KICKIDLE or when the page is left.
void Check(CWnd& page, UINT id, bool on) { page.CheckDlgButton(static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED); }
bool Checked(CWnd& page, UINT id) { return page.IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
// Each item carries its column kind as item data, so a column is found by kind wherever it stands
// in the list. The answer is -1 when no item has that kind, and an index is stale once an item has
// been moved.
int ItemOfKind(const CCheckListBox& list, int kind)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (static_cast<int>(list.GetItemData(i)) == kind)
            return i;
    return -1;
}
// A drag of the list's item `from` to just above item `to`, as a drop leaves it.
void MoveItem(CCheckListBox& list, int from, int to)
{
    // Text, data and check state are read before DeleteString, which drops all three. InsertString
    // brings back only the text, so the other two are set again at the new index.
    CString text;
    list.GetText(from, text);
    const DWORD_PTR data = list.GetItemData(from);
    const int check = list.GetCheck(from);
    list.DeleteString(from);
    // Deleting an item shifts those below it up by one, so a downward move aims one lower. Moving
    // item 0 to just above item 3 inserts at 2, while moving item 4 to just above item 1 inserts
    // at 1.
    const int at = list.InsertString(from < to ? to - 1 : to, text);
    list.SetItemData(at, data);
    list.SetCheck(at, check);
}

// Base for the sheet tests: it sends the view's settings command, lets a test act on the open
// sheet through a callback, and collects the message boxes raised meanwhile. The order entry
// fixture further down derives from it to reuse the box handling and the cleanup.
class LevelTwoSettingsSheet : public LevelTwoWindow {
protected:
    void SetUp() override
    {
        LevelTwoWindow::SetUp();
        // Answers and records left by an earlier test would spoil this one, since a stale answer
        // could close a box unseen and Boxes() is compared as a whole.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        // The hooks are lambdas that capture a test's locals by reference, and those locals are
        // gone once the test body returns. They are dropped before the base fixture tears down so
        // that nothing can call into them.
        H.Global->ModalSheetHook = nullptr;
        H.Global->ModalDialogHook = nullptr;
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::ClearFontDialogAnswers();
        LevelTwoWindow::TearDown();
    }

    // "Settin&gs..." with the sheet shown modeless for `act`, which answers
    // the sheet's result.
    using SheetStep = std::function<INT_PTR(CPropertySheet&, CL2GeneralPg&, CL2LevelTwoPg&)>;
    // The command is sent with SendMessage, so the whole life of the sheet lies inside this call:
    // the hook stands in for the modal loop, `act` runs, its result goes back as the sheet's
    // result, and the view has reacted before RunSheet returns. Callers can therefore check the
    // view straight afterwards.
    void RunSheet(CLevelTwoView& view, const SheetStep& act)
    {
        const auto checked = [&](CPropertySheet& sheet, CL2GeneralPg& general, CL2LevelTwoPg& levelTwo) -> INT_PTR {
            EXPECT_NE(dynamic_cast<CSwSettingsSheet*>(&sheet), nullptr);
            return act(sheet, general, levelTwo);
        };
        const int runs = RunTwoPageSheet<CL2GeneralPg, CL2LevelTwoPg>(
            H.Global->ModalSheetHook, [&] { view.SendMessage(WM_COMMAND, ID_L2_SETTINGS); }, checked, m_caption);
        // A command that opened no sheet would leave `act` unrun and its expectations unchecked.
        // Counting the runs turns that into a failure.
        EXPECT_EQ(runs, 1);
    }
    // OK on the sheet: the active page is left once more.
    static INT_PTR PressOk(CPropertySheet& sheet)
    {
        // A page that refuses shows a message box, and the queued answer closes it so the test
        // does not wait for a user. If the page raises no box the answer is still queued, so it is
        // cleared before it can answer a later one.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // MFC asks the active page through OnKillActive whether it may be left. FALSE means the
        // page refused its input, and the IDCANCEL answered here keeps the view as it was. Pages
        // visited earlier went through the same question when SetActivePage moved on from them.
        const BOOL left = sheet.GetActivePage()->OnKillActive();
        qel::gui::ClearMessageBoxAnswers();
        return left ? IDOK : IDCANCEL;
    }
    // Taking the records also empties them, so each call reports just the boxes since the last
    // one. Every box becomes "caption: text|", and an empty string means that none was shown.
    static std::string Boxes()
    {
        std::string texts;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            texts += Narrow(box.caption) + ": " + Narrow(box.text) + "|";
        return texts;
    }

    // Filled by RunSheet while the sheet is open, so that the caption can still be checked after
    // the window is gone.
    CString m_caption;
};

// ------------------------------------------------------------- write-back

TEST_F(LevelTwoSettingsSheet, OkWritesEveryValueBackAndAsksForTheSymbolAgain)
{
    CLevelTwoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return !view.Book.BidBook.IsEmpty(); })) << "IBM's book came";
    // The starting values are chosen to differ from most of those the sheet will write, so a value
    // that is not written back is noticed. They also fix what the pages must show first: theme 4
    // is "Soft", an empty LocalPrec is "Use Global" and ButtonHilite 3 is "Single button".
    view.Theme = 4;
    view.LocalPrec = _T("");
    view.ButtonHilite = 3;
    view.HiliteBidPrice = true;
    view.HiliteAskSize = view.HiliteAskPrice = view.HiliteLastPrice = view.HiliteBidSize = false;
    view.GridLines = view.FlipColors = false;
    view.ShowLevel2 = true;
    view.ShowSeconds = false;
    view.FilterOddLot = 0;
    view.AutosizeCols = 1;
    view.IncludeOrders = view.HiliteOrders = true;
    view.DisplayOrderAcct = false;
    view.SecondSort = 0;
    view.BookFilters = false;
    view.EcnHilite = 0;
    view.HiliteSpecEcn = false;
    view.SelectEcns = false;
    view.Filter = _T("");
    // Any size other than 0 would do. A new subscription starts both sizes again at 0, which is
    // how the table below sees that the symbol was asked for again.
    view.PrevBidSize = view.PrevAskSize = 700;
    FreeSymbolMakers(view.SymbolMakers);
    // The map stores a bare pointer, so the list made here passes to the view with SetAt. Lists
    // already in the map go through FreeSymbolMakers first, because a CMap does not delete what
    // its pointers refer to.
    auto* makers = new CStringList;
    makers->AddTail(_T("ARCA"));
    view.SymbolMakers.SetAt(_T("IBM"), makers);

    // The answer must be queued before the sheet opens, since the font button is pressed inside
    // the callback. The size is in tenths of a point, so 120 comes out as "12 pt" in the label
    // checked below.
    qel::gui::QueueFontDialogAnswer({true, _T("DejaVu Sans Mono"), 120, FW_BOLD});
    std::string shown;
    CString fontLabel;
    RunSheet(view, [&](CPropertySheet& sheet, CL2GeneralPg& general, CL2LevelTwoPg& levelTwo) -> INT_PTR {
        // The view's values as the pages show them.
        shown = Narrow(ComboText(general, CL2GeneralPg::ThemeId)) + "," +
                Narrow(ComboText(general, CL2GeneralPg::PrecisionId)) + "," +
                Narrow(ComboText(general, CL2GeneralPg::HighlightId)) + "," +
                (Checked(general, CL2GeneralPg::BidPriceId) ? "bid" : "") +
                (Checked(general, CL2GeneralPg::AskSizeId) ? "asksize" : "");
        // The General page: Ocean with its first colour changed, 4 places,
        // "All", every highlight, grid lines, flipped, Time above Price.
        SelectText(general, CL2GeneralPg::ThemeId, _T("Ocean"));
        // Selecting by code sends no notification, so the handler is called by hand. It has to run
        // before SetColor: the colour buttons follow the chosen theme, and the changed colour must
        // land on Ocean and not on the theme shown before.
        general.OnThemeChanged();
        general.Level1Button.SetColor(RGB(1, 2, 3));
        sheet.SendMessage(WM_KICKIDLE);
        SelectText(general, CL2GeneralPg::PrecisionId, _T("4"));
        SelectText(general, CL2GeneralPg::HighlightId, _T("All"));
        for (UINT id : {CL2GeneralPg::AskPriceId, CL2GeneralPg::AskSizeId, CL2GeneralPg::BidSizeId,
                        CL2GeneralPg::LastPriceId, CL2GeneralPg::GridLinesId, CL2GeneralPg::FlipColorsId})
            Check(general, id, true);
        // Both positions are looked up before MoveItem changes the list, so they refer to the same
        // order. The order of the list becomes the order of the grid's columns on OK, checked
        // below as "time left of price".
        MoveItem(general.BidColumnList, ItemOfKind(general.BidColumnList, CLevelTwoView::KindTime),
                 ItemOfKind(general.BidColumnList, CLevelTwoView::KindPrice));
        // The click runs the page's own font handler, which takes the font answer queued before
        // the sheet opened.
        general.SendMessage(WM_COMMAND, MAKEWPARAM(CL2GeneralPg::FontId, BN_CLICKED), 0);
        general.GetDlgItemText(CL2GeneralPg::FontLabelId, fontLabel);
        // The Level II page, shown: own orders off and their box disabled.
        EXPECT_TRUE(sheet.SetActivePage(1));
        qel::gui::PumpPending();
        sheet.SendMessage(WM_KICKIDLE);
        // The view had both own-order flags on, yet the page shows them off once it has been
        // visited. OK then writes them back as off, while an OK from the General tab alone leaves
        // them alone, as the next test shows.
        EXPECT_FALSE(Checked(levelTwo, CL2LevelTwoPg::IncludeOrdersId));
        EXPECT_FALSE(Checked(levelTwo, CL2LevelTwoPg::HiliteOrdersId));
        EXPECT_FALSE(Enabled(levelTwo, CL2LevelTwoPg::IncludeOrdersId));
        EXPECT_FALSE(Enabled(levelTwo, CL2LevelTwoPg::BookArcaId)) << "books follow the filters box";
        Check(levelTwo, CL2LevelTwoPg::ShowSecondsId, true);
        Check(levelTwo, CL2LevelTwoPg::FilterOddLotId, true);
        Check(levelTwo, CL2LevelTwoPg::AutosizeColsId, false);
        SelectText(levelTwo, CL2LevelTwoPg::SecondSortId, _T("Size"));
        Check(levelTwo, CL2LevelTwoPg::BookFiltersId, true);
        // The book boxes are enabled in the page's idle update. Without this message the check on
        // the next line would still see them as they were before the filters box was checked.
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(Enabled(levelTwo, CL2LevelTwoPg::BookArcaId));
        Check(levelTwo, CL2LevelTwoPg::BookArcaId, false);
        Check(levelTwo, CL2LevelTwoPg::BookBatsId, false);
        Check(levelTwo, CL2LevelTwoPg::HiliteDestId, true);
        SelectText(levelTwo, CL2LevelTwoPg::DestStyleId, _T("Image"));
        Check(levelTwo, CL2LevelTwoPg::HiliteSpecEcnId, true);
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(Enabled(levelTwo, CL2LevelTwoPg::MakersId));
        EXPECT_TRUE(Enabled(levelTwo, CL2LevelTwoPg::SpecEcnBkId));
        static_cast<CColourButton*>(levelTwo.GetDlgItem(CL2LevelTwoPg::SpecEcnBkId))->SetColor(RGB(9, 8, 7));
        // The sheet's copies of the maps are the page's own.
        CStringList* copy = nullptr;
        // Comparing pointers shows that the page holds its own list and not the view's. Sharing
        // one would let an edit on the page reach the window before OK, and Cancel could not undo
        // it.
        EXPECT_TRUE(levelTwo.SymbolMakers.Lookup(_T("IBM"), copy) && copy != nullptr && copy != makers);
        return PressOk(sheet);
    });
    EXPECT_EQ(Narrow(m_caption), "Level II Settings");
    EXPECT_EQ(shown, "Soft,Use Global,Single button,bid");
    EXPECT_EQ(Boxes(), "");
    EXPECT_EQ(Narrow(fontLabel), "DejaVu Sans Mono 12 pt Bold");

    // Flags, counts and colours are all widened to long long so that one loop can compare them.
    // The `got` values are read when the table is built, so it has to stand after RunSheet. A
    // theme's number is not its index in ThemeSets: Ocean is theme 6, but its colours are in set
    // 3.
    struct Value {
        const char* name;
        long long got, want;
    } const values[] = {
        {"Theme (Ocean)", view.Theme, 6},
        {"Ocean's first colour", static_cast<long long>(view.ThemeSets[3][0]), static_cast<long long>(RGB(1, 2, 3))},
        {"ButtonHilite (All)", view.ButtonHilite, 1},
        {"HiliteAskSize", view.HiliteAskSize, 1},
        {"HiliteAskPrice", view.HiliteAskPrice, 1},
        {"HiliteLastPrice", view.HiliteLastPrice, 1},
        {"HiliteBidSize", view.HiliteBidSize, 1},
        {"HiliteBidPrice", view.HiliteBidPrice, 1},
        {"GridLines", view.GridLines, 1},
        {"FlipColors", view.FlipColors, 1},
        {"Precision", view.Precision, 4},
        {"PriceScale", view.PriceScale, 10000},
        {"PriceUnscale", view.PriceUnscale, 1},
        {"time left of price", view.BidColumnOfKind(CLevelTwoView::KindTime) < view.BidColumnOfKind(CLevelTwoView::KindPrice), 1},
        {"ShowLevel2", view.ShowLevel2, 1},
        {"ShowSeconds", view.ShowSeconds, 1},
        {"FilterOddLot", view.FilterOddLot, 1},
        {"AutosizeCols", view.AutosizeCols, 0},
        {"SecondSort", view.SecondSort, 1},
        {"BookFilters", view.BookFilters, 1},
        {"BookArca", view.BookArca, 0},
        {"BookBats", view.BookBats, 0},
        {"BookNyse", view.BookNyse, 1},
        {"TotalView", view.TotalView, 1},
        {"EcnHilite (image)", view.EcnHilite, 2},
        {"HiliteSpecEcn", view.HiliteSpecEcn, 1},
        {"SpecEcnBk", static_cast<long long>(view.SpecEcnBk), static_cast<long long>(RGB(9, 8, 7))},
        {"IncludeOrders (the Level II tab was shown)", view.IncludeOrders, 0},
        {"HiliteOrders", view.HiliteOrders, 0},
        {"PrevBidSize", view.PrevBidSize, 0},
        {"PrevAskSize", view.PrevAskSize, 0},
        {"maker lists", view.SymbolMakers.GetCount(), 1},
    };
    // EXPECT and not ASSERT, so a single run names every value that was not written back.
    for (const Value& v : values)
        EXPECT_EQ(v.got, v.want) << v.name;
    EXPECT_EQ(Narrow(view.LocalPrec), "4");
    LOGFONT font{};
    ASSERT_TRUE(view.GridFont != nullptr && view.GridFont->GetLogFont(&font));
    EXPECT_EQ(Narrow(font.lfFaceName), "DejaVu Sans Mono");
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    // The list is looked up anew and compared by content. OK writes the page's copies back, so the
    // old `makers` pointer may no longer be the view's list and must not be used here.
    CStringList* kept = nullptr;
    ASSERT_TRUE(view.SymbolMakers.Lookup(_T("IBM"), kept));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(Narrow(kept->GetHead()), "ARCA");
    // The book was emptied and the symbol asked for again: it fills anew.
    EXPECT_TRUE(H.PumpUntil([&] { return !view.Book.BidBook.IsEmpty() && !frame->AwaitingFirstData; })) << H.LogText();
    EXPECT_EQ(Narrow(view.QuoteRow->Symbol), "IBM");
}

// The sheet runs three times on one view, and each run starts from what the one before left: first
// a Cancel, then an OK with nothing changed, then an OK with the maker lists emptied. The order of
// the three blocks matters.
TEST_F(LevelTwoSettingsSheet, CancelAndAnUnchangedOkKeepTheValues)
{
    CLevelTwoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    // Both flags start on because showing the Level II page turns them off there. The Cancel run
    // visits that page and must still leave them on in the view.
    view.IncludeOrders = view.HiliteOrders = true;
    view.Theme = 2;
    view.BookFilters = true;
    view.BookArca = false;
    view.PrevBidSize = 300;
    FreeSymbolMakers(view.SymbolMakers);
    auto* makers = new CStringList;
    makers->AddTail(_T("NSDQ"));
    view.SymbolMakers.SetAt(_T("*"), makers);
    // Taken before any sheet runs, to compare with the grid that the unchanged OK rebuilds.
    const int bidColumns = view.BidGrid.GetColumnCount();

    // Cancel after every kind of change: nothing moves, the maps included.
    RunSheet(view, [&](CPropertySheet& sheet, CL2GeneralPg& general, CL2LevelTwoPg& levelTwo) -> INT_PTR {
        SelectText(general, CL2GeneralPg::ThemeId, _T("Lava"));
        general.OnThemeChanged();
        EXPECT_TRUE(sheet.SetActivePage(1));
        Check(levelTwo, CL2LevelTwoPg::BookFiltersId, false);
        // This frees the lists in the page's map. Had the page borrowed the view's lists, the
        // pointer comparison after the Cancel would not hold.
        CL2LevelTwoPg::ClearSymbolMakers(levelTwo.SymbolMakers);
        return IDCANCEL;
    });
    EXPECT_EQ(view.Theme, 2);
    EXPECT_TRUE(view.IncludeOrders);
    EXPECT_TRUE(view.BookFilters);
    EXPECT_FALSE(view.BookArca);
    // A new subscription would have started the sizes again at 0; a quote
    // pushed while the sheet was open may have set them to its own.
    EXPECT_NE(view.PrevBidSize, 0) << "no new subscription";
    CStringList* kept = nullptr;
    ASSERT_TRUE(view.SymbolMakers.Lookup(_T("*"), kept));
    // Identity is checked, not just content: a Cancel that replaced the list by an equal copy
    // would have written to the view after all.
    EXPECT_EQ(kept, makers) << "the view's own list";

    // OK on the General tab alone: the own-order flags stay, the grids are
    // rebuilt as they were and the sizes start again.
    RunSheet(view, [&](CPropertySheet& sheet, CL2GeneralPg&, CL2LevelTwoPg&) { return PressOk(sheet); });
    EXPECT_TRUE(view.IncludeOrders);
    EXPECT_TRUE(view.HiliteOrders);
    EXPECT_EQ(view.Theme, 2);
    EXPECT_FALSE(view.BookArca);
    // The counterpart to the check after Cancel: here the size must be back at 0, because OK asks
    // for the symbol again even when no value was changed.
    EXPECT_EQ(view.PrevBidSize, 0);
    EXPECT_EQ(view.BidGrid.GetColumnCount(), bidColumns);
    EXPECT_EQ(view.BidGrid.GetRowCount(), CLevelTwoView::StartLines + 1);
    ASSERT_TRUE(view.SymbolMakers.Lookup(_T("*"), kept));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(Narrow(kept->GetHead()), "NSDQ");

    // Every highlighted maker taken away on the page, then OK: none is left.
    RunSheet(view, [&](CPropertySheet& sheet, CL2GeneralPg&, CL2LevelTwoPg& levelTwo) -> INT_PTR {
        CL2LevelTwoPg::ClearSymbolMakers(levelTwo.SymbolMakers);
        return PressOk(sheet);
    });
    // The Level II page was not activated in this run, so its map is written back whether or not
    // the user visited the tab. An empty map counts as a real value and replaces the view's lists.
    EXPECT_TRUE(view.SymbolMakers.IsEmpty());
}

TEST_F(LevelTwoSettingsSheet, BookFiltersOffTurnEveryBookOn)
{
    CLevelTwoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    view.BookFilters = true;
    view.EntireBook = false;
    // Every book starts off while the filters are on, the state furthest from the one expected.
    // Any book that the sheet forgets to turn on therefore stays false and fails below.
    view.BookArca = view.BookAttn = view.BookNoci = view.BookNyse = view.BookAmex = view.BookBats = view.TotalView = false;
    RunSheet(view, [&](CPropertySheet& sheet, CL2GeneralPg&, CL2LevelTwoPg& levelTwo) -> INT_PTR {
        EXPECT_TRUE(sheet.SetActivePage(1));
        sheet.SendMessage(WM_KICKIDLE);
        // The box for the entire book depends on the single books: with none of them checked it is
        // disabled after the idle update.
        EXPECT_FALSE(Enabled(levelTwo, CL2LevelTwoPg::EntireBookId)) << "no book checked";
        // Only the filters box is changed by hand and the book boxes stay as they are. That every
        // book comes out on is the work of the sheet's OK.
        Check(levelTwo, CL2LevelTwoPg::BookFiltersId, false);
        return PressOk(sheet);
    });
    const bool books[] = {view.EntireBook, view.BookArca, view.BookAttn, view.BookNoci,
                          view.BookNyse,   view.BookAmex, view.BookBats, view.TotalView};
    for (bool book : books)
        EXPECT_TRUE(book);
    EXPECT_FALSE(view.BookFilters);
    // Round trip: the section keeps what the sheet wrote.
    view.SaveSettings(false);
    const CString section = frame->SectionName;
    const CString file = view.SectionFile();
    EXPECT_EQ(Key(section, _T("BookFilters"), file), "0");
    // Each key is compared as a whole string, so a change to the number, order or format of the
    // saved fields fails here. Zeros appear although every book flag is on, so the fields are not
    // simply those eight flags in a row.
    EXPECT_EQ(Key(section, _T("Books"), file), "0,1,1,0,1,0,1");
    EXPECT_EQ(Key(section, _T("BooksTwo"), file), "1,0,0,1,0");
}

TEST_F(LevelTwoSettingsSheet, TheSettingsComeBackFromTheWindowsSection)
{
    CLevelTwoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    RunSheet(view, [&](CPropertySheet& sheet, CL2GeneralPg& general, CL2LevelTwoPg& levelTwo) -> INT_PTR {
        // "Custom" is theme 0. Its colours live in members of the view itself, so the colour of
        // Level6Button must come back as SixthColor.
        SelectText(general, CL2GeneralPg::ThemeId, _T("Custom"));
        general.OnThemeChanged();
        general.Level6Button.SetColor(RGB(10, 20, 30));
        general.GridButton.SetColor(RGB(40, 50, 60));
        SelectText(general, CL2GeneralPg::PrecisionId, _T("3"));
        Check(general, CL2GeneralPg::GridLinesId, true);
        EXPECT_TRUE(sheet.SetActivePage(1));
        Check(levelTwo, CL2LevelTwoPg::ShowSecondsId, true);
        Check(levelTwo, CL2LevelTwoPg::HiliteDestId, true);
        SelectText(levelTwo, CL2LevelTwoPg::DestStyleId, _T("Solid"));
        SelectText(levelTwo, CL2LevelTwoPg::SecondSortId, _T("Size"));
        return PressOk(sheet);
    });
    // "LevelTwo-" is nine characters long. Only this prefix is compared, as the rest of the name
    // belongs to the single window.
    EXPECT_EQ(frame->SectionName.Left(9), CString(_T("LevelTwo-")));
    view.SaveSettings(false);
    // Another value in memory, then the section read again.
    view.Theme = 4;
    // These members are overwritten so that the values expected after LoadSettings cannot simply
    // be the ones the sheet left in memory; they have to come from the section.
    view.SixthColor = 0;
    view.GridColor = 0;
    view.LocalPrec = _T("");
    view.GridLines = view.ShowSeconds = false;
    view.EcnHilite = 0;
    view.SecondSort = 0;
    view.LoadSettings(true, 0);
    EXPECT_EQ(view.Theme, 0);
    EXPECT_EQ(view.SixthColor, RGB(10, 20, 30));
    EXPECT_EQ(view.GridColor, RGB(40, 50, 60));
    EXPECT_EQ(Narrow(view.LocalPrec), "3");
    EXPECT_EQ(view.Precision, 3);
    EXPECT_TRUE(view.GridLines);
    EXPECT_TRUE(view.ShowSeconds);
    // "Solid" is stored as 1, whereas "Image" in the write-back test is stored as 2. 0 stands for
    // no highlight.
    EXPECT_EQ(view.EcnHilite, 1);
    EXPECT_EQ(view.SecondSort, 1);
}

// ------------------------------------------------------------ the pages

TEST_F(LevelTwoSettingsSheet, TheGeneralPageKeepsPriceAndNeonAndAsksForAHighlightStyle)
{
    CLevelTwoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    // A bid grid without the broker column.
    CLevelTwoView::ColumnArray records;
    // Each pair is handed to CQelColumn::Set as a kind and a width. The broker's kind is left out
    // on purpose, which the ASSERT below confirms, so that the sheet can add that column as a new
    // one at the end of the test.
    const int kinds[][2] = {{1, 60}, {2, 20}, {3, 60}, {4, 40}, {5, 40}, {0, 0}};
    for (const auto& kind : kinds) {
        CQelColumn column;
        column.Set(kind[0], kind[1]);
        records.Add(column);
    }
    view.BuildBidColumns(records, true);
    view.StoreBidColumns(view.BidColumns);
    ASSERT_LT(view.BidColumnOfKind(CLevelTwoView::KindBroker), 0);
    view.AutosizeCols = 0; // the widths stay as the sheet gives them
    RunSheet(view, [&](CPropertySheet& sheet, CL2GeneralPg& general, CL2LevelTwoPg&) -> INT_PTR {
        // Price cannot be unchecked in either list.
        for (CCheckListBox* list : {static_cast<CCheckListBox*>(&general.BidColumnList),
                                    static_cast<CCheckListBox*>(&general.AskColumnList)}) {
            const int price = ItemOfKind(*list, CLevelTwoView::KindPrice);
            EXPECT_GE(price, 0);
            // SetCheck sends no notification, so the steps of a user's click are played by hand:
            // select the item, change its check, then call the handler. The handler is expected to
            // put the check back.
            list->SetCurSel(price);
            list->SetCheck(price, 0);
            general.OnColumnCheckChanged();
            EXPECT_EQ(list->GetCheck(price), 1);
        }
        // Neon: the seven theme buttons off, the grid button on.
        SelectText(general, CL2GeneralPg::ThemeId, _T("Neon"));
        general.OnThemeChanged();
        sheet.SendMessage(WM_KICKIDLE);
        // Six numbered colour buttons and the text button make the seven. Choosing Dark further
        // down must enable them again, so the rule has to work in both directions.
        for (UINT id : {1980u, 1981u, 1982u, 1983u, 1984u, 1985u, CL2GeneralPg::TextId})
            EXPECT_FALSE(Enabled(general, id)) << id;
        EXPECT_TRUE(Enabled(general, CL2GeneralPg::GridId));
        SelectText(general, CL2GeneralPg::ThemeId, _T("Dark"));
        general.OnThemeChanged();
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(Enabled(general, 1980));
        EXPECT_EQ(general.Level1Button.GetDefaultColor(), CLevelTwoTheme::Dark[0]) << "Dark's built-in";
        // No highlight style: the warning, and the page stays.
        static_cast<CComboBox*>(general.GetDlgItem(CL2GeneralPg::HighlightId))->SetCurSel(-1);
        // Leaving the page with no style chosen raises a warning box, and the queued answer closes
        // it. SetActivePage then answers FALSE because the page refused to be left, the focus goes
        // to the box that needs a choice, and index 0 stays active.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(sheet.SetActivePage(1));
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_EQ(Boxes(), "Level II Settings - General: Please select a side button highlight style.|");
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), static_cast<int>(CL2GeneralPg::HighlightId));
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // "Restore Defaults": Soft, "Use Global", "Single button", bid price.
        general.SendMessage(WM_COMMAND, MAKEWPARAM(CL2GeneralPg::RestoreDefaultsId, BN_CLICKED), 0);
        EXPECT_EQ(Narrow(ComboText(general, CL2GeneralPg::ThemeId)), "Soft");
        EXPECT_EQ(Narrow(ComboText(general, CL2GeneralPg::PrecisionId)), "Use Global");
        EXPECT_EQ(Narrow(ComboText(general, CL2GeneralPg::HighlightId)), "Single button");
        EXPECT_TRUE(Checked(general, CL2GeneralPg::BidPriceId));
        EXPECT_FALSE(Checked(general, CL2GeneralPg::AskPriceId));
        EXPECT_EQ(general.GridButton.GetColor(), static_cast<COLORREF>(CL2GeneralPg::DefaultGrid));
        // The list offers six columns, the broker among them, although the grid built above has no
        // broker column. That is why the item can be found and checked next.
        EXPECT_EQ(general.BidColumnList.GetCount(), 6);
        // The broker column, checked, is new to the grid: width 50.
        const int item = ItemOfKind(general.BidColumnList, CLevelTwoView::KindBroker);
        general.BidColumnList.SetCheck(item, 1);
        return PressOk(sheet);
    });
    // Dark was chosen on the way, but "Restore Defaults" came last, so OK writes Soft (4) and
    // "Single button" (3).
    EXPECT_EQ(view.Theme, 4);
    EXPECT_EQ(view.ButtonHilite, 3);
    const int col = view.BidColumnOfKind(CLevelTwoView::KindBroker);
    ASSERT_GE(col, 0);
    EXPECT_EQ(view.BidGrid.GetColumnWidth(col), CL2GeneralPg::NewColumnWidth);
}

TEST_F(LevelTwoSettingsSheet, TheLevelTwoPageWantsAFilterForTheMakersItViewsOrHides)
{
    CLevelTwoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    // The filter is demanded only while view/hide is on: an empty name is refused in the first
    // case and accepted in the third, and "<Default>" counts as a filter like any other name.
    struct Case {
        const char* what;
        bool viewHide;
        LPCTSTR filter;
        bool leaves;
    } const cases[] = {
        {"view/hide without a filter", true, _T(""), false},
        {"view/hide with the default filter", true, _T("<Default>"), true},
        {"no view/hide, no filter", false, _T(""), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both values are set again for each case, because an accepted case writes its own to the
        // view. The second one leaves SelectEcns on, for example.
        view.SelectEcns = false;
        view.Filter = _T("");
        INT_PTR answer = IDCANCEL;
        int focus = 0;
        RunSheet(view, [&](CPropertySheet& sheet, CL2GeneralPg&, CL2LevelTwoPg& levelTwo) -> INT_PTR {
            EXPECT_TRUE(sheet.SetActivePage(1));
            Check(levelTwo, CL2LevelTwoPg::SelectEcnsId, c.viewHide);
            sheet.SendMessage(WM_KICKIDLE);
            EXPECT_EQ(Enabled(levelTwo, CL2LevelTwoPg::FiltersId), c.viewHide);
            levelTwo.SetDlgItemText(CL2LevelTwoPg::FilterNameId, c.filter);
            answer = PressOk(sheet);
            // The focus is read while the sheet is still open. Once RunSheet has returned, the
            // page and its controls are gone and the question could no longer be answered.
            focus = ::GetDlgCtrlID(::GetFocus());
            return answer;
        });
        EXPECT_EQ(answer == IDOK, c.leaves);
        if (c.leaves) {
            EXPECT_EQ(Boxes(), "");
            EXPECT_EQ(view.SelectEcns, c.viewHide);
        } else {
            EXPECT_EQ(Boxes(), "Level II Settings: Please select market maker filter.|");
            EXPECT_EQ(focus, static_cast<int>(CL2LevelTwoPg::FiltersId));
            // The refused page led to IDCANCEL, so the checked box must not have reached the view.
            EXPECT_FALSE(view.SelectEcns);
        }
    }
}

// The Level II page's three buttons open the maker dialogs on the page's
// copies: the makers change on the dialog's OK, the colours not on its
// Cancel, and the filter the filters dialog activates becomes the page's.
TEST_F(LevelTwoSettingsSheet, TheMakerButtonsEditThePagesCopies)
{
    CLevelTwoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    FreeSymbolMakers(view.SymbolMakers);
    auto* makers = new CStringList(10);
    makers->AddTail(_T("ARCA"));
    view.SymbolMakers.SetAt(_T("IBM"), makers);
    view.HiliteSpecEcn = true;
    view.SelectEcns = true;
    view.Filter = _T("");
    const int coloursBefore = static_cast<int>(view.MakerColors.GetCount());
    std::vector<std::string> opened;
    // One hook serves all three dialogs and tells them apart by their dynamic type. It stays
    // installed until TearDown. The names collected in `opened` prove afterwards that each button
    // opened its own dialog, once and in the order of the clicks.
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (auto* symMakers = dynamic_cast<CL2SymMakersDlg*>(dialog)) {
            opened.push_back("makers");
            return dlgtest::RunModal(*symMakers, [&] {
                // More answers are queued than the one confirmation expected at the end of the
                // test, so an additional box would not hang the run but would show up in Boxes().
                // The unused ones are cleared before OK is pressed.
                for (int i = 0; i < 4; ++i)
                    qel::gui::QueueMessageBoxAnswer(IDYES);
                dlgtest::Click(*symMakers, IDC_L2SM_DELETE_ALL);
                qel::gui::ClearMessageBoxAnswers();
                dlgtest::Click(*symMakers, IDOK);
            });
        }
        if (auto* colours = dynamic_cast<CL2MakerColorsDlg*>(dialog)) {
            opened.push_back("colours");
            return dlgtest::RunModal(*colours, [&] { dlgtest::Click(*colours, IDCANCEL); });
        }
        if (auto* filters = dynamic_cast<CMakerFiltersDlg*>(dialog)) {
            opened.push_back("filters");
            return dlgtest::RunModal(*filters, [&] {
                auto* list = static_cast<CListBox*>(filters->GetDlgItem(IDC_L2MF_LIST));
                list->SetCurSel(list->FindStringExact(-1, _T("<Default>")));
                dlgtest::Click(*filters, IDC_L2MF_ACTIVATE);
            });
        }
        // A dialog of another type is reported as a failure and cancelled, so the test goes on and
        // does not wait for input.
        ADD_FAILURE() << "an unexpected dialog";
        return IDCANCEL;
    };
    RunSheet(view, [&](CPropertySheet& sheet, CL2GeneralPg&, CL2LevelTwoPg& levelTwo) -> INT_PTR {
        EXPECT_TRUE(sheet.SetActivePage(1));
        sheet.SendMessage(WM_KICKIDLE);
        dlgtest::Click(levelTwo, CL2LevelTwoPg::MakersId);
        // The dialog's OK empties the page's map at once, while the view keeps its entry until the
        // sheet itself is accepted. Two separate OKs are needed before the window changes.
        EXPECT_EQ(levelTwo.SymbolMakers.GetCount(), 0);
        EXPECT_EQ(view.SymbolMakers.GetCount(), 1) << "the window waits for the sheet's OK";
        dlgtest::Click(levelTwo, CL2LevelTwoPg::MoreColorsId);
        dlgtest::Click(levelTwo, CL2LevelTwoPg::FiltersId);
        EXPECT_EQ(Narrow(DlgText(levelTwo, CL2LevelTwoPg::FilterNameId)), "<Default>");
        return PressOk(sheet);
    });
    EXPECT_EQ(opened, (std::vector<std::string>{"makers", "colours", "filters"}));
    EXPECT_EQ(view.SymbolMakers.GetCount(), 0);
    EXPECT_EQ(static_cast<int>(view.MakerColors.GetCount()), coloursBefore);
    EXPECT_EQ(Narrow(view.Filter), "<Default>");
    EXPECT_EQ(Boxes(), "Delete All Entries Confirmation: Are you sure you want to delete all of the entries?|");
}

// Fewer than two places, an empty text or a text that is no number all give 2, and more than six
// gives 6. The scale is ten to the power of the places. The unscale values match 10000 / scale in
// whole numbers: 10000 / 1000 = 10 for three places, and 10000 / 100000 = 0 for five.
TEST(LevelTwoPrecision, TheDecimalPlacesGiveThePriceFactors)
{
    struct Case {
        const wchar_t* text;
        int precision, scale, unscale;
    } const cases[] = {
        {L"", 2, 100, 100},       {L"1", 2, 100, 100},      {L"Use Global", 2, 100, 100},
        {L"4", 4, 10000, 1},      {L"5", 5, 100000, 0},     {L"6", 6, 1000000, 0},
        {L"7", 6, 1000000, 0},    {L"3", 3, 1000, 10},
    };
    // One view without a window serves all cases, so ApplyPrecision must set all three values each
    // time and not rely on what the case before left.
    CLevelTwoView view;
    for (const Case& c : cases) {
        view.LocalPrec = c.text;
        view.ApplyPrecision();
        EXPECT_EQ(view.Precision, c.precision) << Narrow(c.text);
        EXPECT_EQ(view.PriceScale, c.scale) << Narrow(c.text);
        EXPECT_EQ(view.PriceUnscale, c.unscale) << Narrow(c.text);
    }
}

TEST(LevelTwoPageMaps, CopiesAreDeepAndClearingFreesThem)
{
    SymbolMakerMap from(10), to(10);
    auto* list = new CStringList;
    list->AddTail(_T("ARCA"));
    list->AddTail(_T("NSDQ"));
    from.SetAt(_T("IBM"), list);
    CL2LevelTwoPg::CopySymbolMakers(from, to);
    CStringList* copy = nullptr;
    ASSERT_TRUE(to.Lookup(_T("IBM"), copy));
    EXPECT_NE(copy, list);
    EXPECT_EQ(copy->GetCount(), 2);
    // Emptying the source after the copy tells a deep copy from a shared list, since a shared list
    // would now count 0.
    list->RemoveAll();
    EXPECT_EQ(copy->GetCount(), 2) << "the copy is its own";
    // Each map owns its lists, so both have to be cleared. With a shallow copy the second call
    // would delete the same list again.
    CL2LevelTwoPg::ClearSymbolMakers(to);
    CL2LevelTwoPg::ClearSymbolMakers(from);
    EXPECT_TRUE(to.IsEmpty());

    MakerColorMap colours(10), copies(10);
    // The map holds a pointer to the heap pair, which ClearMakerColors frees further down. The
    // initialiser gives the background first and the text colour second, as the two checks on the
    // copy confirm.
    colours.SetAt(_T("ARCA"), new COLORPAIR{RGB(1, 2, 3), RGB(4, 5, 6)});
    CL2LevelTwoPg::CopyMakerColors(colours, copies);
    COLORPAIR* pair = nullptr;
    ASSERT_TRUE(copies.Lookup(_T("ARCA"), pair));
    EXPECT_EQ(pair->Back, RGB(1, 2, 3));
    EXPECT_EQ(pair->Text, RGB(4, 5, 6));
    CL2LevelTwoPg::ClearMakerColors(colours);
    CL2LevelTwoPg::ClearMakerColors(copies);
    EXPECT_TRUE(copies.IsEmpty());
}

TEST_F(LevelTwoSettingsSheet, BothPagesArePictured)
{
    CLevelTwoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    // These settings enable controls that would otherwise be grey in the picture, such as the book
    // boxes and the colour of the highlighted makers.
    view.HiliteSpecEcn = true;
    view.BookFilters = true;
    view.EcnHilite = 2;
    RunSheet(view, [&](CPropertySheet& sheet, CL2GeneralPg&, CL2LevelTwoPg&) -> INT_PTR {
        sheet.CenterWindow();
        for (int page = 0; page < 2; ++page) {
            EXPECT_TRUE(sheet.SetActivePage(page));
            sheet.SendMessage(WM_KICKIDLE);
            // The picture shows what has been painted, so the idle update sets the enabled states
            // first, then the sheet and its children are redrawn at once and waiting messages are
            // handled before the window is grabbed.
            sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            qel::gui::PumpPending();
            const char* name = page == 0 ? "level-two-settings-general.png" : "level-two-settings-level2.png";
            EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(), qel::Utf8ToWide(PngPath(name).c_str())));
            // What the screen itself shows can be compared only where there is a real display.
            // Elsewhere the saved picture is the whole check.
            if (qel::gui::OnRealDisplay()) {
                EXPECT_EQ(qel::gui::WaitUntilScreenShows(sheet.GetSafeHwnd()), 0);
            }
        }
        return IDCANCEL;
    });
}

// ----------------------------------------------- order entry defaults

class LevelTwoOeSettings : public LevelTwoSettingsSheet {
protected:
    // "&Local Order Entry Settings..." with the dialog shown modeless for
    // `act`; true when `act` closed it with OK.
    bool RunDialog(CLevelTwoFrame& frame, const std::function<void(CL2OeSettingsDlg&)>& act)
    {
        bool ok = false;
        H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            auto* settings = dynamic_cast<CL2OeSettingsDlg*>(dialog);
            // The dialog is created modeless in place of its modal loop, so `act` can drive it
            // directly. If it has another type or cannot be created, the view sees a Cancel, `act`
            // does not run and RunDialog answers false.
            if (settings == nullptr || !settings->Create(CL2OeSettingsDlg::IDD, &frame))
                return IDCANCEL;
            settings->ShowWindow(SW_SHOW);
            settings->SendMessage(WM_KICKIDLE);
            // Reset for every run, because an earlier dialog closed with OK would otherwise make
            // this one look accepted even if `act` never pressed OK.
            m_closedWithOk = false;
            act(*settings);
            ok = m_closedWithOk;
            // EndDialog only hides a dialog made with Create, so an accepted dialog still has its
            // window here and must be destroyed by hand.
            if (settings->GetSafeHwnd() != nullptr)
                settings->DestroyWindow();
            return ok ? IDOK : IDCANCEL;
        };
        frame.View->SendMessage(WM_COMMAND, ID_L2_LOCAL_OE_SETTINGS);
        // The hook refers to locals of this call, `ok` and `act` among them, so it must not
        // outlive it.
        H.Global->ModalDialogHook = nullptr;
        return ok;
    }
    bool PressOk(CL2OeSettingsDlg& dialog)
    {
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        qel::gui::ClearMessageBoxAnswers();
        // An accepted dialog is hidden and a refused one stays on screen, so visibility tells the
        // two apart. The result is kept for RunDialog, which turns it into the IDOK or IDCANCEL
        // that the view receives.
        m_closedWithOk = !dialog.IsWindowVisible();
        return m_closedWithOk;
    }
    // Opens the window with a known set of defaults. The answer is null when the window did not
    // open, and callers must check it before they use the view.
    CLevelTwoFrame* OpenWithDefaults()
    {
        CLevelTwoFrame* frame = OpenOnIbm();
        if (frame == nullptr)
            return nullptr;
        CLevelTwoView& view = *frame->View;
        view.QtyToOpen = 400;
        // The sign carries the unit: -300 is shown as 300 shares, while a positive number is a
        // percentage, so 50 % is stored as 50.
        view.QtyToClose = -300;
        // -1 stands for the word "Balance", which the dialog shows in place of a number.
        view.QtyToInc = -1;
        view.QtyIsClose = true;
        view.FlatPrice = _T("Short");
        view.PriceDef = true;
        view.BuyPrice = _T("(Ask)");
        // Price and increment are kept apart in the view and joined in the dialog: "(Ask)" with
        // 0.05 reads "(Ask) + .05".
        view.BuyInc = 0.05;
        view.SellPrice = _T("(Bid)");
        view.SellInc = 0;
        view.BuyStp = view.SellStp = 0;
        view.PriceAsNum = true;
        view.UpdatePrice = false;
        view.DefAcct = _T("DEMO-A1");
        view.DefDest = _T("*");
        return frame;
    }
    bool m_closedWithOk = false;
};

TEST_F(LevelTwoOeSettings, TheDefaultsOpenNormalisedAndOkTakesThemBack)
{
    CLevelTwoFrame* frame = OpenWithDefaults();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    std::string shown;
    EXPECT_TRUE(RunDialog(*frame, [&](CL2OeSettingsDlg& d) {
        CString buy;
        d.BuyPriceCombo.m_combo.GetWindowText(buy);
        shown = Narrow(DlgText(d, 0)) + "|" + Narrow(DlgText(d, 1343)) + "|" + Narrow(DlgText(d, 1346)) + " " +
                Narrow(ComboText(d, 1354)) + "|" + Narrow(DlgText(d, 1345)) + "|" + Narrow(ComboText(d, 1347)) + "|" +
                Narrow(ComboText(d, 1344)) + "|" + Narrow(buy) + "|" + Narrow(ComboText(d, 1260));
        // Each edit moves a value across a boundary in how it is stored: shares become a
        // percentage, "Balance" becomes a number, and the price gets another keyword with a
        // negative increment.
        d.SetDlgItemText(1346, _T("50"));
        SelectText(d, 1354, _T("%"));
        d.SetDlgItemText(1345, _T("250"));
        SelectText(d, 1347, _T("Qty if increasing pos"));
        d.BuyPriceCombo.m_combo.SetWindowText(_T("(Last) - .02"));
        Check(d, 1360, true);
        // The streamed Boxes() runs only if the expectation fails, and then names the warning that
        // kept the dialog open.
        EXPECT_TRUE(PressOk(d)) << Boxes();
    }));
    EXPECT_EQ(shown, "Level II Order Entry Settings|400|300 shares|Balance|Qty if closing pos|Short|(Ask) + .05|DEMO-A1");
    EXPECT_EQ(view.QtyToClose, 50);
    EXPECT_EQ(view.QtyToInc, 250);
    EXPECT_FALSE(view.QtyIsClose);
    // The typed "(Last) - .02" is split again on OK: the keyword goes to BuyPrice and the signed
    // rest to BuyInc.
    EXPECT_EQ(Narrow(view.BuyPrice), "(Last)");
    EXPECT_DOUBLE_EQ(view.BuyInc, -0.02);
    EXPECT_DOUBLE_EQ(view.BuyPriceValue, -0.02) << "the bar prefills with it";
    EXPECT_TRUE(view.UpdatePrice);
    EXPECT_EQ(Narrow(view.DefAcct), "DEMO-A1");
    // The section keeps them.
    view.SaveSettings(false);
    // The fields are the quantities to open, close and increase, followed by the flag for closing.
    // The 50 without a minus sign is a percentage.
    EXPECT_EQ(Key(frame->SectionName, _T("DefQuantities"), view.SectionFile()), "400,50,250,0");
    EXPECT_EQ(Key(frame->SectionName, _T("UpdatePrice"), view.SectionFile()), "1");
}

TEST_F(LevelTwoOeSettings, OkRefusesAFaultAndCancelAfterSetToGlobalChangesNothing)
{
    CLevelTwoFrame* frame = OpenWithDefaults();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    // Each case spoils one field of an otherwise valid dialog, so the box it raises belongs to
    // that field alone. 100 % stands beside 101 % to fix the upper limit: the first is accepted,
    // the second refused.
    struct Case {
        const char* what;
        std::function<void(CL2OeSettingsDlg&)> spoil;
        const char* box; // empty: accepted
    } const cases[] = {
        {"0 shares", [](CL2OeSettingsDlg& d) { d.SetDlgItemText(1346, _T("0")); },
         "Level II Order Entry Settings: Default quantity to close position must be greater than zero.|"},
        {"100 %",
         [](CL2OeSettingsDlg& d) {
             d.SetDlgItemText(1346, _T("100"));
             SelectText(d, 1354, _T("%"));
         },
         ""},
        {"101 %",
         [](CL2OeSettingsDlg& d) {
             d.SetDlgItemText(1346, _T("101"));
             SelectText(d, 1354, _T("%"));
         },
         "Level II Order Entry Settings: Default percent quantity to close position must be between 1 and 100.|"},
        {"\"balance\" is no \"Balance\"", [](CL2OeSettingsDlg& d) { d.SetDlgItemText(1345, _T("balance")); },
         "Level II Order Entry Settings: Default quantity to increase position must be greater than zero.|"},
        {"no sell price", [](CL2OeSettingsDlg& d) { d.SellPriceCombo.m_combo.SetWindowText(_T(" ")); },
         "Level II Order Entry Settings: Please select a default Sell price.|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The accepted case stores 100 as a percentage. Without this reset the cases after it
        // would open with that value and not with 300 shares.
        view.QtyToClose = -300;
        bool stayed = false;
        RunDialog(*frame, [&](CL2OeSettingsDlg& d) {
            c.spoil(d);
            stayed = !PressOk(d);
        });
        EXPECT_EQ(Boxes(), c.box);
        // An empty expected text marks the accepted case. The dialog must stay open exactly when a
        // box is expected, and the view then keeps -300; otherwise it takes the 100.
        EXPECT_EQ(stayed, *c.box != 0);
        EXPECT_EQ(view.QtyToClose, *c.box != 0 ? -300 : 100);
    }
    // "Price" off disables both prices and stop lists; a keyword enables the stop.
    RunDialog(*frame, [&](CL2OeSettingsDlg& d) {
        Check(d, CL2OeSettingsDlg::PriceCheckId, false);
        d.SendMessage(WM_KICKIDLE);
        EXPECT_FALSE(d.BuyPriceCombo.m_combo.IsWindowEnabled());
        EXPECT_FALSE(Enabled(d, 1358));
        EXPECT_FALSE(Enabled(d, 1353));
        Check(d, CL2OeSettingsDlg::PriceCheckId, true);
        // Both stops start from a keyword, so the sell price is changed to a plain number before
        // the idle update. One update then shows both outcomes: the stop beside "(Ask)" is enabled
        // and the one beside "12.50" is not.
        d.SellPriceCombo.m_combo.SetWindowText(_T("12.50"));
        d.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(Enabled(d, 1358)) << "(Ask) is a keyword";
        EXPECT_FALSE(Enabled(d, 1359)) << "a plain number";
        // "Set to Global", then Cancel.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(1041, BN_CLICKED), 0);
        // The dialog already shows the global account. The callback ends without PressOk, so
        // RunDialog reports a Cancel and the view must still hold its own account afterwards.
        EXPECT_EQ(Narrow(ComboText(d, 1260)), "*");
    });
    EXPECT_EQ(view.QtyToOpen, 400);
    EXPECT_EQ(Narrow(view.FlatPrice), "Short");
    EXPECT_EQ(Narrow(view.DefAcct), "DEMO-A1");
}

// The price increments come back from the window's section: the dialog
// shows them and the bar's order is prefilled with them.
TEST_F(LevelTwoOeSettings, TheSavedIncrementsShowAndPrefillAfterARestore)
{
    CLevelTwoFrame* frame = OpenWithDefaults();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelTwoView& view = *frame->View;
    // The key is written directly and not through SaveSettings, so the test checks how a given
    // text is read. Names here begin with a space and increments have six decimals, yet the dialog
    // must show "(Ask) + .05" and "(Bid) - .02".
    WritePrivateProfileString(frame->SectionName, _T("DefPrices"), _T(" Long, (Ask), (Bid),0.050000,-0.020000,0,0,1"),
                              view.SectionFile());
    WritePrivateProfileString(frame->SectionName, _T("PriceDef"), _T("1"), view.SectionFile());
    view.LoadSettings(true, 0);
    std::string buy, sell;
    RunDialog(*frame, [&](CL2OeSettingsDlg& d) {
        CString text;
        d.BuyPriceCombo.m_combo.GetWindowText(text);
        buy = Narrow(text);
        d.SellPriceCombo.m_combo.GetWindowText(text);
        sell = Narrow(text);
    });
    EXPECT_EQ(buy, "(Ask) + .05");
    EXPECT_EQ(sell, "(Bid) - .02");
    COrderEntryDlgBar& bar = frame->OrderEntryBar;
    // The price is emptied first so that the text read at the end can only come from the prefill.
    bar.SetPriceText(_T(""));
    // Cancel answers a box that the order may raise, so the call does not wait for a user. The
    // test looks only at the price text left in the bar.
    qel::gui::QueueMessageBoxAnswer(IDCANCEL);
    view.SendBarOrder(_T("BUY"));
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(Narrow(bar.PriceText()), "(Ask) + .05") << "the bar prefills with the kept increment";
}

TEST_F(LevelTwoOeSettings, TheDialogIsPictured)
{
    CLevelTwoFrame* frame = OpenWithDefaults();
    ASSERT_NE(frame, nullptr) << H.LogText();
    RunDialog(*frame, [&](CL2OeSettingsDlg& d) {
        d.CenterWindow();
        // The idle update comes before the grab so that the picture shows the controls enabled or
        // disabled as the defaults demand.
        d.SendMessage(WM_KICKIDLE);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(), qel::Utf8ToWide(PngPath("level-two-oe-settings.png").c_str())));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(d.GetSafeHwnd()), 0);
        }
    });
}

} // namespace

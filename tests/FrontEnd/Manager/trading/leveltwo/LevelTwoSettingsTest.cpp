// The Level 2 window's section on real files: the defaults of missing keys,
// the older order-entry keys and their migration, the template's save, the
// default prices under a decimal-comma locale, the precision rule, the
// specific-ECN records and the maker filter's file name.
#include "LevelTwoFixture.h"

#include "Platform/Core/File.h"

#include <clocale>
#include <cstdio>
#include <fstream>

namespace {

using namespace leveltwo_test;

// The tests here share one pattern: open a window, write keys into a section of its own, load that
// section into the same window and compare the view's public fields or the keys saved afterwards.
class LevelTwoSettings : public LevelTwoWindow {
protected:
    // A window of section `section`, loaded from the file again.
    CLevelTwoView* Load(CLevelTwoFrame& frame, LPCTSTR section)
    {
        // The name is set before the load because LoadSettings is given no section. The view
        // returned is the frame's own, so a reference taken from the first Load shows the values
        // of later ones too.
        frame.SectionName = section;
        frame.View->LoadSettings(true, 0);
        return frame.View;
    }
};

TEST_F(LevelTwoSettings, MissingKeysTakeTheLoadersDefaults)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // A null key name deletes the whole section, so each key not written below is truly absent.
    WritePrivateProfileString(_T("LevelTwo-3"), nullptr, nullptr, Ini());
    // All seven values are 0, so the switches expected on below cannot come from this key.
    Write(_T("LevelTwo-3"), _T("Books"), _T("0,0,0,0,0,0,0"));
    CLevelTwoView& view = *Load(*frame, _T("LevelTwo-3"));
    EXPECT_EQ(view.Theme, 4);
    EXPECT_EQ(view.ButtonHilite, 3);
    EXPECT_EQ(view.AutosizeCols, 1);
    EXPECT_TRUE(view.ShowLevel2);
    EXPECT_FALSE(view.BookFilters);
    for (bool book : {view.BookArca, view.BookNyse, view.BookAttn, view.BookAmex, view.BookNoci, view.BookBats,
                      view.EntireBook, view.TotalView})
        EXPECT_TRUE(book) << "every book on while BookFilters is 0";
    EXPECT_TRUE(view.HiliteBidPrice);
    EXPECT_EQ(view.TextColor, RGB(230, 230, 230));
    EXPECT_EQ(view.GridColor, RGB(64, 64, 64));
    EXPECT_EQ(view.SvrStpBack, view.OrderBack);
    EXPECT_EQ(view.DefAcct, CString(_T("*")));
    EXPECT_EQ(view.Filter, CString(_T("<Default>")));

    // With BookFilters the switches are as read; a colour "a b" is black.
    Write(_T("LevelTwo-3"), _T("BookFilters"), _T("1"));
    Write(_T("LevelTwo-3"), _T("Books"), _T("0,1,0,0,0,0,1"));
    Write(_T("LevelTwo-3"), _T("GridColor"), _T("a b"));
    Write(_T("LevelTwo-3"), _T("Theme"), _T("12"));
    Load(*frame, _T("LevelTwo-3"));
    EXPECT_TRUE(view.BookArca);
    EXPECT_FALSE(view.BookNyse);
    EXPECT_TRUE(view.BookAmex);
    EXPECT_EQ(view.GridColor, 0u);
    // The palette is compared, not the stored number, as an out-of-range theme matters only
    // through the colours it selects.
    EXPECT_EQ(view.Book.LevelBackColors[0], CLevelTwoTheme::Soft[0]) << "theme 12 is Soft";
}

TEST_F(LevelTwoSettings, AnOlderSectionLoadsAndTheNextSaveWritesTheNewKeys)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const LPCTSTR s = _T("LevelTwo-4");
    WritePrivateProfileString(s, nullptr, nullptr, Ini());
    // The map orders its keys by pointer, not by text, so the order of the writes is not fixed. It
    // does not matter, since the keys differ.
    for (const auto& [key, value] : std::map<LPCTSTR, LPCTSTR>{{_T("QtyToOpen"), _T("300")},
                                                               {_T("QtyToClose"), _T("-200")},
                                                               {_T("FlatPrice"), _T("MKT CLO")},
                                                               {_T("BuyStp"), _T("2")},
                                                               {_T("ShowArrows"), _T("1")},
                                                               {_T("Version-2.0.16"), _T("1")},
                                                               {_T("PriceDef"), _T("0")}})
        Write(s, key, value);
    CLevelTwoView& view = *Load(*frame, s);
    EXPECT_EQ(view.QtyToOpen, 300);
    EXPECT_EQ(view.QtyToClose, -200);
    EXPECT_EQ(view.FlatPrice, CString(_T("MKT CLO")));
    EXPECT_EQ(view.BuyStp, 2);
    // The section stores 0 and the load still has to give true: in this older section the stored
    // value does not decide.
    EXPECT_TRUE(view.PriceDef);

    // Saved under a decimal-comma locale.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // The old locale's name was copied into a string first, because a later setlocale call may
    // overwrite the buffer it returned.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // A fraction is needed to show the separator: written as 0,050000 it would add a field to the
    // comma-separated DefPrices and shift those after it.
    view.BuyInc = 0.05;
    frame->SaveSettings(4);
    std::setlocale(LC_ALL, saved.c_str());
    const auto keys = Section(s, Ini());
    // 300 and -200 come from the older keys, sign kept; 1000 and 0 had no key and are defaults.
    EXPECT_EQ(keys.at("DefQuantities"), "300,-200,1000,0");
    // The profile read drops the value's leading blank.
    EXPECT_EQ(keys.at("DefPrices"), "MKT CLO, , ,0.050000,0.000000,2,0,1");
    // The older keys have to go with the save, so that a section does not hold two forms of one
    // value.
    for (const char* gone : {"QtyToOpen", "QtyToClose", "FlatPrice", "BuyStp", "ShowArrows", "Version-2.0.16"})
        EXPECT_EQ(keys.count(gone), 0u) << gone;
    EXPECT_EQ(keys.count("LinkGroup"), 1u);
    EXPECT_EQ(keys.count("RqDlgPos"), 1u);

    // The field is spoiled in memory first, so the check passes only if the load really sets it
    // from the file.
    view.FlatPrice = _T("X");
    Load(*frame, s);
    EXPECT_EQ(view.FlatPrice, CString(_T("MKT CLO"))) << "read back whole from DefPrices";
    EXPECT_DOUBLE_EQ(view.BuyInc, 0.05);
}

TEST_F(LevelTwoSettings, TheTemplateKeepsNoWindowKeysAndLeavesTheStateFile)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // Theme is put into the state file first, so its absence at the end proves a removal.
    Write(_T("LevelTwo-0"), _T("Theme"), _T("2"));
    frame->SectionName = _T("LevelTwo-0");
    frame->View->SaveSettings(false);
    const auto keys = Section(_T("LevelTwo-0"), DefIni());
    EXPECT_EQ(keys.count("Theme"), 1u);
    // LinkGroup and RqDlgPos are keys that a window's own save does write, as the migration test
    // checks.
    for (const char* windowOnly : {"LinkGroup", "Topmost", "RqDlgPos", "FocusWnd", "LinkTarget"})
        EXPECT_EQ(keys.count(windowOnly), 0u) << windowOnly;
    EXPECT_EQ(Key(_T("LevelTwo-0"), _T("Theme")), "<absent>") << "the template's section left the state file";
}

TEST_F(LevelTwoSettings, TheWindowPrecisionIsTwoToSix)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    H.Global->Settings.Precision = 2;
    // The scale is 10 to the power of the precision, and unscale is 10000 / scale in whole
    // numbers: 10000 / 100 = 100 for two places, 1 for four, and 0 for six, where it cannot serve
    // as a divisor.
    struct Case {
        const wchar_t* localPrec;
        int precision, scale, unscale;
    };
    // 1 is raised to 2 and 8 is cut to 6; an empty value also gives 2.
    for (const Case c : {Case{L"1", 2, 100, 100}, Case{L"", 2, 100, 100}, Case{L"4", 4, 10000, 1},
                         Case{L"8", 6, 1000000, 0}}) {
        Write(_T("LevelTwo-5"), _T("LocalPrec"), c.localPrec);
        CLevelTwoView& view = *Load(*frame, _T("LevelTwo-5"));
        EXPECT_EQ(view.Precision, c.precision) << testing::PrintToString(std::wstring(c.localPrec));
        EXPECT_EQ(view.PriceScale, c.scale);
        EXPECT_EQ(view.PriceUnscale, c.unscale);
    }
}

TEST_F(LevelTwoSettings, SpecEcnsAndEcnColorsRoundTripWhole)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const LPCTSTR s = _T("LevelTwo-6");
    Write(s, _T("SpecEcns"), _T("ARCA, NSDQ"));
    CLevelTwoView& view = *Load(*frame, s);
    // No save is called: the load itself rewrites the key. A record is "~", the symbol and its
    // ECNs, each ended by a comma; the older list, which names no symbol, goes under "*".
    EXPECT_EQ(Key(s, _T("SpecEcns")), "~*,ARCA,NSDQ,") << "rewritten at once in the new form";
    CStringList* list = nullptr;
    ASSERT_TRUE(view.SymbolMakers.Lookup(_T("*"), list));
    EXPECT_EQ(list->GetCount(), 2);

    CString big;
    // The records take 10, 12 or 14 characters by the digits of i, 9580 in all, so a read through
    // a smaller fixed buffer would lose some.
    for (int i = 0; i < 700; ++i)
        big.AppendFormat(L"~SYM%d,MM%d,", i, i);
    ASSERT_GT(big.GetLength(), 6000);
    Write(s, _T("SpecEcns"), big);
    Write(s, _T("EcnColors"), _T("~ARCA,255,16777215,"));
    Load(*frame, s);
    // Exactly 700 also means that the "*" record of the first load is gone: a load replaces the
    // map and does not add to it.
    EXPECT_EQ(view.SymbolMakers.GetCount(), 700);
    frame->SaveSettings(6);
    // Only the length is compared, so the records may be saved in another order.
    EXPECT_EQ(Key(s, _T("SpecEcns")).size(), static_cast<std::size_t>(big.GetLength()));
    EXPECT_EQ(Key(s, _T("EcnColors")), "~ARCA,255,16777215,");
}

TEST_F(LevelTwoSettings, TheFilterFileIsOpenedOnlyUnderFilters)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CreateDirectory(_T("Filters"), nullptr);
    {
        // The inner block closes the file, so its text is on disk before the load reads it.
        CStdioFile file;
        ASSERT_TRUE(file.Open(_T(".\\Filters\\Mine.ltf"), CFile::modeCreate | CFile::modeWrite | CFile::typeUnicode));
        // The first line sets the excluding mode and is no entry, so three lines give two ECNs.
        file.WriteString(_T("<Hide>\nARCA\nNSDQ\n"));
    }
    {
        // This file really exists one level above Filters, so an empty filter below shows that the
        // name was refused, not that the file was absent.
        CStdioFile outside;
        ASSERT_TRUE(outside.Open(_T(".\\x.ltf"), CFile::modeCreate | CFile::modeWrite | CFile::typeUnicode));
        outside.WriteString(_T("EDGX\n"));
    }
    const LPCTSTR s = _T("LevelTwo-7");
    Write(s, _T("SelectEcns"), _T("1"));
    Write(s, _T("Filter"), _T("Mine"));
    CLevelTwoView& view = *Load(*frame, s);
    EXPECT_TRUE(view.SelectEcns);
    EXPECT_TRUE(view.FilterExcludes);
    EXPECT_EQ(view.FilterEcns.GetCount(), 2);

    Write(s, _T("Filter"), _T("../x"));
    Load(*frame, s);
    EXPECT_EQ(view.Filter, CString()) << "a path counts as a missing file";
    // The refused name also switches the selection off and clears the two ECNs left from "Mine".
    EXPECT_FALSE(view.SelectEcns);
    EXPECT_EQ(view.FilterEcns.GetCount(), 0);
    frame->SaveSettings(7);
    EXPECT_EQ(Key(s, _T("Filter")), "");

    // "<Default>": the ids of SelectedEcnsList, in the mode of RemoveEcns.
    Write(s, _T("Filter"), _T("<Default>"));
    // The closing comma adds no empty third id.
    Write(s, _T("SelectedEcnsList"), _T("ARCA,BATS,"));
    Write(s, _T("RemoveEcns"), _T("1"));
    Load(*frame, s);
    EXPECT_EQ(view.FilterEcns.GetCount(), 2);
    EXPECT_TRUE(view.FilterExcludes);
    std::remove("x.ltf");
}

} // namespace

// The resources of TestResources.rc and the language module TestLanguage.rc,
// looked up the way the program looks up its own.
#include "GuiTest.h"
#include "TestResourceIds.h"

#include "Platform/Core/LastError.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/Resource.h"

#include <string>
#include <vector>

namespace {

// The resource handle is global state that some tests change. It is saved when the fixture object
// is built, before the test body runs, and put back afterwards, so a chosen language module does
// not carry over into the next test.
class ResourceTest : public GuiTest {
protected:
    void TearDown() override
    {
        AfxSetResourceHandle(m_saved);
        GuiTest::TearDown();
    }
    HINSTANCE m_saved = AfxGetResourceHandle();
};

TEST_F(ResourceTest, LoadsStringsAsTheScriptWritesThem)
{
    struct Case {
        const char* what;
        UINT id;
        const wchar_t* want;
    };
    const Case cases[] = {
        {"doubled quotes and a tab", IDS_GREETING, L"Hello, \"trader\"\tnow"},
        {"\\x escapes and joined texts", IDS_FAREWELL, L"Gr\u00FC\u00DF Gott \u20AC!"},
        {"percent signs stay", IDS_TWOARGS, L"%1 bought %2 shares"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wchar_t buffer[64];
        // The result counts the characters without the closing null, which is what wcslen gives.
        // The buffer of 64 is longer than any of the texts, so nothing is cut here.
        EXPECT_EQ(LoadString(AfxGetResourceHandle(), c.id, buffer, 64), static_cast<int>(std::wcslen(c.want)));
        EXPECT_STREQ(buffer, c.want);
        EXPECT_EQ(qel::gui::LoadResourceString(c.id), c.want);
    }
}

TEST_F(ResourceTest, LoadStringCutsToTheBufferAndReportsMissingIds)
{
    // Filled with x so that a missing terminator would show. Of six places one goes to the null,
    // which leaves five characters: "Hello".
    wchar_t small[6] = {L'x', L'x', L'x', L'x', L'x', L'x'};
    EXPECT_EQ(LoadString(nullptr, IDS_GREETING, small, 6), 5);
    EXPECT_STREQ(small, L"Hello");

    // Starts with a character in it, because a missing id must not only return 0 but also leave an
    // empty text in the buffer.
    wchar_t buffer[8] = {L'x'};
    EXPECT_EQ(LoadString(nullptr, 12345, buffer, 8), 0);
    EXPECT_STREQ(buffer, L"");
    EXPECT_TRUE(qel::gui::LoadResourceString(12345).IsEmpty());

    // A zero-sized buffer receives a pointer to the text itself.
    const wchar_t* direct = nullptr;
    // With size 0 the buffer argument is taken as the address of a pointer, hence the cast. The
    // result is still the length, 19 for this text, and the comparison below relies on the text
    // ending in a null.
    EXPECT_EQ(LoadString(nullptr, IDS_TWOARGS, reinterpret_cast<LPTSTR>(&direct), 0), 19);
    EXPECT_STREQ(direct, L"%1 bought %2 shares");
}

TEST_F(ResourceTest, CStringLoadsStringResourcesInBothWidths)
{
    CString wide;
    EXPECT_TRUE(wide.LoadString(IDS_FAREWELL));
    EXPECT_EQ(wide, L"Gr\u00FC\u00DF Gott \u20AC!");
    // The 8-bit form goes through the ANSI code page.
    CStringA narrow;
    EXPECT_TRUE(narrow.LoadString(IDS_FAREWELL));
    // In code page 1252 the euro sign U+20AC is the single byte 0x80, while \xFC and \xDF have the
    // same values as in Unicode. A conversion that merely cut each character to its low byte would
    // get the euro wrong.
    EXPECT_EQ(narrow, "Gr\xFC\xDF Gott \x80!");
    // Old content that a failed load has to clear, so a caller that ignores the result does not
    // show a stale text.
    wide = L"old";
    EXPECT_FALSE(wide.LoadString(12345));
    EXPECT_TRUE(wide.IsEmpty());
    // The language module chosen comes first.
    const HINSTANCE language = LoadLibrary(L"TestLang_POR");
    AfxSetResourceHandle(language);
    EXPECT_TRUE(wide.LoadString(IDS_GREETING));
    EXPECT_EQ(wide, L"Ol\u00E1, operador");
    FreeLibrary(language);
}

TEST_F(ResourceTest, FormatsStringsWithTheirArguments)
{
    CString text;
    AfxFormatString2(text, IDS_TWOARGS, L"Ann", L"200");
    EXPECT_EQ(text, L"Ann bought 200 shares");
    // A %2 in the first argument is text, not a place for the second.
    AfxFormatString2(text, IDS_TWOARGS, L"%2", L"5");
    EXPECT_EQ(text, L"%2 bought 5 shares");
    // With a single argument the second place stays in the text as written.
    AfxFormatString1(text, IDS_TWOARGS, L"Bo");
    EXPECT_EQ(text, L"Bo bought %2 shares");
}

TEST_F(ResourceTest, ALanguageModuleComesFirstAndFallsBackToTheProgram)
{
    const HINSTANCE language = LoadLibrary(L".\\TestLang_POR.dll");
    ASSERT_NE(language, nullptr);
    // Folder, extension and letter case do not matter to the name: this spelling finds the module
    // already loaded and returns the same handle. It counts as a second load, which is why the
    // test calls FreeLibrary twice at its end.
    EXPECT_EQ(LoadLibraryEx(L"testlang_por", nullptr, LOAD_LIBRARY_AS_DATAFILE), language);
    AfxSetResourceHandle(language);

    EXPECT_EQ(qel::gui::LoadResourceString(IDS_GREETING), L"Ol\u00E1, operador");
    // What the module does not translate comes from the program.
    EXPECT_EQ(qel::gui::LoadResourceString(IDS_TWOARGS), L"%1 bought %2 shares");
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TESTMENU));
    // The program's own menu of this id has two entries in its bar, so a count of one shows that
    // the module's menu replaces it as a whole and is not merged with it.
    ASSERT_EQ(menu.GetMenuItemCount(), 1u);
    CString item;
    menu.GetMenuString(0, item, MF_BYPOSITION);
    EXPECT_EQ(item, L"&Sair");

    // The program's own resources never show the module's.
    wchar_t buffer[64];
    // A null instance means the program itself, even while the language module is the selected
    // resource handle.
    LoadString(nullptr, IDS_GREETING, buffer, 64);
    EXPECT_STREQ(buffer, L"Hello, \"trader\"\tnow");
    EXPECT_TRUE(FreeLibrary(language));
    FreeLibrary(language);
}

// A string table as a module may hold it: ids out of order, one id twice
// (the first entry wins), and enough entries that a look-up must not stop
// at the first half.
const std::vector<qel::gui::res::String>& UnorderedStrings()
{
    // Built once, on first use, and kept for the whole run, because the table entries point into
    // the texts and the module points into the table.
    static const std::vector<qel::gui::res::String> strings = [] {
        static std::vector<std::wstring> texts;
        std::vector<qel::gui::res::String> table;
        // Gives 100 texts for the even ids 9200 down to 9002, so text i belongs to id 9200 - 2 *
        // i. The two texts for id 9101 follow at places 100 and 101.
        for (UINT id = 9200; id > 9000; id -= 2)
            texts.push_back(L"s" + std::to_wstring(id));
        texts.push_back(L"first of two");
        texts.push_back(L"second of two");
        // The pointers are taken only after the last push_back into texts; growing that vector
        // later would move the strings and leave the entries pointing at freed memory.
        for (std::size_t i = 0; i < 100; ++i)
            table.push_back({9200 - static_cast<UINT>(i) * 2, texts[i].c_str()});
        // Place 37 is where id 9126 stood (9200 - 74), so 9101 now sits between 9128 and 9126, out
        // of order. Its twin goes to the very end, which makes 102 entries. A binary search that
        // trusted the order could miss the first or return the second.
        table.insert(table.begin() + 37, {9101, texts[100].c_str()});
        table.push_back({9101, texts[101].c_str()});
        return table;
    }();
    return strings;
}

// Calling the function here builds the table in time, whatever else has been initialised. The
// module must be defined above its registrar, since objects in one source file are initialised in
// the order they are written.
const qel::gui::res::Module g_unordered = {L"TestUnordered", true, nullptr, 0, UnorderedStrings().data(),
    static_cast<int>(UnorderedStrings().size()), nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};
const qel::gui::res::ModuleRegistrar g_unorderedRegistrar(g_unordered);

TEST_F(ResourceTest, FindsEveryStringOfAnUnorderedTableAndTheFirstOfTwoEqualIds)
{
    const HINSTANCE module = LoadLibrary(L"TestUnordered.dll");
    ASSERT_NE(module, nullptr);
    for (UINT id = 9200; id > 9000; id -= 2) {
        SCOPED_TRACE(id);
        const wchar_t* text = qel::gui::res::FindStringInModule(module, id);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wstring(text), L"s" + std::to_wstring(id));
        // Compares the pointers, not the characters: both look-ups must end at the very same
        // entry.
        EXPECT_EQ(qel::gui::res::FindString(module, id), text);
    }
    // Both entries carry this id, so the text tells which of them was found.
    EXPECT_STREQ(qel::gui::res::FindStringInModule(module, 9101), L"first of two");
    EXPECT_STREQ(qel::gui::res::FindString(module, 9101), L"first of two");
    // Ids between, before and after the table's: not there; FindString goes
    // on to the program's own table, the module look-up does not.
    for (UINT id : {9001u, 9103u, 8998u, 9202u})
        EXPECT_EQ(qel::gui::res::FindStringInModule(module, id), nullptr) << id;
    EXPECT_EQ(qel::gui::res::FindStringInModule(module, IDS_GREETING), nullptr);
    EXPECT_STREQ(qel::gui::res::FindString(module, IDS_GREETING), L"Hello, \"trader\"\tnow");
    EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(ResourceTest, AMissingModuleFailsWithModNotFound)
{
    // Cleared first, so that the 126 read below can only come from this failed load.
    SetLastError(0);
    EXPECT_EQ(LoadLibrary(L"Verbis_XXX.dll"), nullptr);
    EXPECT_EQ(GetLastError(), 126u);
}

TEST_F(ResourceTest, LoadsMenusWithTheirItemsAndStates)
{
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(IDR_TESTMENU));
    ASSERT_EQ(bar.GetMenuItemCount(), 2u);
    // The bar holds a pop-up at position 0 and a plain command at position 1, so only the latter
    // has a command id to return.
    EXPECT_EQ(bar.GetMenuItemID(1), static_cast<UINT>(ID_APP_EXIT));
    CMenu* actions = bar.GetSubMenu(0);
    ASSERT_NE(actions, nullptr);

    struct Case {
        const char* what;
        UINT pos;
        UINT id;
        const wchar_t* text;
        UINT state;
    };
    const Case cases[] = {
        {"plain, with an accelerator text", 0, ID_TEST_FIRST, L"&First\tCtrl+F", MF_STRING},
        {"separator", 2, 0, L"", MF_SEPARATOR},
        {"checked", 3, ID_TEST_CHECKED, L"&Checked", MF_CHECKED},
        {"grayed", 4, ID_TEST_GRAYED, L"&Grayed", MF_GRAYED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(actions->GetMenuItemID(static_cast<int>(c.pos)), c.id);
        CString text;
        actions->GetMenuString(c.pos, text, MF_BYPOSITION);
        EXPECT_EQ(text, c.text);
        // Only these three bits are compared. MF_STRING is zero, so for the plain item this checks
        // that none of them is set.
        EXPECT_EQ(actions->GetMenuState(c.pos, MF_BYPOSITION) & (MF_CHECKED | MF_GRAYED | MF_SEPARATOR), c.state);
    }
    // A pop-up answers -1 as its id and its item count in the state's high byte.
    EXPECT_EQ(actions->GetMenuItemID(5), static_cast<UINT>(-1));
    // The high byte of a pop-up's state is its number of items: a value of 0x0110, say, shifted
    // right by eight gives 1.
    EXPECT_EQ(actions->GetMenuState(5, MF_BYPOSITION) >> 8, 1u);
    // Commands are found in nested pop-ups.
    EXPECT_EQ(bar.CheckMenuItem(ID_TEST_SUB, MF_CHECKED), static_cast<UINT>(MF_UNCHECKED));
    // The check mark was set through the bar and is read back through the nested pop-up, so both
    // must work on the same item and not on copies.
    EXPECT_EQ(actions->GetSubMenu(5)->GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    // An id that no item carries gives -1, which differs from any earlier state that could be
    // returned.
    EXPECT_EQ(bar.EnableMenuItem(12345, MF_GRAYED), static_cast<UINT>(-1));
}

TEST_F(ResourceTest, LoadsAcceleratorsAsKeysAndFlags)
{
    HACCEL table = LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TESTKEYS));
    ASSERT_NE(table, nullptr);
    // Loading the same table again must give the same handle, not a second table.
    EXPECT_EQ(LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TESTKEYS)), table);
    ACCEL entries[8];
    // The buffer has room for eight, so the result is the true size of the table. It is an ASSERT
    // because the loop below reads four entries by index.
    ASSERT_EQ(CopyAcceleratorTable(table, entries, 8), 4);
    struct Case {
        const char* what;
        BYTE fVirt;
        WORD key;
        WORD cmd;
    };
    // The rows stand in the order of the table, as entry i is compared with row i. With FVIRTKEY
    // the key is a virtual key code, which for a letter equals its capital; without it the key is
    // a character, so 'a' stays lower case and 19 is what Ctrl+S types.
    const Case cases[] = {
        {"virtual key with Ctrl", FVIRTKEY | FCONTROL | FNOINVERT, 'F', ID_TEST_FIRST},
        {"named virtual key", FVIRTKEY, VK_F5, ID_TEST_SECOND},
        {"control character", 0, 19, ID_TEST_CHECKED},
        {"character, case kept", 0, 'a', ID_TEST_GRAYED},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(entries[i].fVirt, cases[i].fVirt);
        EXPECT_EQ(entries[i].key, cases[i].key);
        EXPECT_EQ(entries[i].cmd, cases[i].cmd);
    }
}

TEST_F(ResourceTest, LoadsImagesFromTheirPngFiles)
{
    CBitmap stripe;
    ASSERT_TRUE(stripe.LoadBitmap(IDB_STRIPE));
    BITMAP bm{};
    stripe.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 2);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // Pixels can only be read through a device context that has the bitmap selected. The previous
    // bitmap is kept, so that the stripe can be taken out again before it is destroyed.
    CBitmap* old = dc.SelectObject(&stripe);
    // One pixel from each of the four columns, taken from the two rows in turn, so swapped colour
    // channels, a mirrored picture or a shifted column would show.
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(3, 1), RGB(255, 255, 255));
    dc.SelectObject(old);

    // Named resources, case folded, and "#id" names.
    HBITMAP named = LoadBitmap(AfxGetResourceHandle(), L"mainimage");
    EXPECT_NE(named, nullptr);
    // A bitmap from LoadBitmap belongs to the caller and has to be deleted. The icons below are
    // shared, so the test leaves them alone.
    DeleteObject(named);
    HBITMAP byNumber = LoadBitmap(AfxGetResourceHandle(), L"#130");
    EXPECT_NE(byNumber, nullptr);
    DeleteObject(byNumber);
    EXPECT_EQ(LoadBitmap(AfxGetResourceHandle(), L"#131"), nullptr); // a cursor, not a bitmap

    HICON icon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TESTFRAME));
    ASSERT_NE(icon, nullptr);
    // LoadIcon returns the shared icon again, not a new one for each call.
    EXPECT_EQ(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TESTFRAME)), icon);
    HANDLE small = LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TESTFRAME), IMAGE_ICON, 16, 16, LR_SHARED);
    // With LR_SHARED the same name and size give the same handle. The next check shows that the 16
    // by 16 icon is kept apart from the one LoadIcon returned.
    EXPECT_EQ(LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_TESTFRAME), IMAGE_ICON, 16, 16, LR_SHARED), small);
    EXPECT_NE(small, reinterpret_cast<HANDLE>(icon));
    EXPECT_NE(LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_TESTCROSS)), nullptr);
}

TEST_F(ResourceTest, DialogTemplatesKeepKindIdTextStyleAndPlace)
{
    const qel::gui::res::Dialog* order = qel::gui::res::FindDialog(AfxGetResourceHandle(), MAKEINTRESOURCE(IDD_ORDER));
    ASSERT_NE(order, nullptr);
    EXPECT_STREQ(order->caption, L"Order Entry");
    EXPECT_EQ(order->pointSize, 8);
    EXPECT_STREQ(order->faceName, L"MS Shell Dlg");
    EXPECT_TRUE(order->style & DS_SETFONT);
    // Sizes and places in a template are dialog units, which depend on the font, and not pixels.
    EXPECT_EQ(order->cx, 186);
    // Stops the test here if the count is off, because the checks below reach into the controls by
    // fixed index, up to 13.
    ASSERT_EQ(order->controlCount, 15);

    const auto& symbol = order->controls[1];
    EXPECT_STREQ(symbol.className, L"EDIT");
    EXPECT_EQ(symbol.id, IDC_SYMBOL);
    // All of these bits must be set together. Masking first leaves other style bits out of the
    // comparison.
    EXPECT_EQ(symbol.style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_UPPERCASE),
        static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_UPPERCASE));
    EXPECT_EQ(symbol.x, 40);
    EXPECT_EQ(symbol.cy, 12);
    // NOT takes bits away from the statement's default style.
    const auto& note = order->controls[12];
    EXPECT_EQ(note.id, IDC_NOTE);
    // Both bits must be gone; either one left over would make the result non-zero.
    EXPECT_EQ(note.style & (WS_TABSTOP | WS_BORDER), 0u);
    EXPECT_STREQ(order->controls[0].text.text, L"&Symbol:");
    // The button kinds are numbers in the low bits and not separate flags, so the whole field is
    // cut out and compared.
    EXPECT_EQ(order->controls[13].style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
    // A combo box is CBS_SIMPLE only when its style names no kind.
    EXPECT_EQ(order->controls[10].style & 0x3, static_cast<DWORD>(CBS_DROPDOWNLIST));
    EXPECT_EQ(order->controls[11].style & 0x3, static_cast<DWORD>(CBS_DROPDOWN));

    const qel::gui::res::Dialog* form = qel::gui::res::FindDialog(AfxGetResourceHandle(), MAKEINTRESOURCE(IDD_FORM));
    ASSERT_NE(form, nullptr);
    // A window class that is not one of the standard controls must keep its name as the script has
    // it, since the control is created by that name.
    EXPECT_STREQ(form->controls[2].className, L"QelTestGrid");
}

} // namespace

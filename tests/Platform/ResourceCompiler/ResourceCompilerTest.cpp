// The resource compiler: the tables it makes of the statements the program's
// scripts use (RcStatements.rc, compiled by the build like any script), and
// the errors it gives for a bad script, each naming the file, the line and
// what was expected.
#include "StatementIds.h"

#include "../Core/TempFolder.h"

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace {

using namespace qel::gui::res;

// The two styles each expected control below carries on top of those of its own statement.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

TEST(ResourceCompiler, DialogTakesItsStatementsAndEachControlItsDefaultStyle)
{
    const Dialog* d = FindDialog(nullptr, MAKEINTRESOURCE(IDD_STATEMENTS));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->style, static_cast<DWORD>(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_EQ(d->exStyle, static_cast<DWORD>(WS_EX_TOOLWINDOW));
    EXPECT_EQ(d->x, 10);
    EXPECT_EQ(d->y, 20);
    EXPECT_EQ(d->cx, 200);
    EXPECT_EQ(d->cy, 100);
    EXPECT_STREQ(d->caption, L"Order \"Entry\"") << "a doubled quote is one quote";
    EXPECT_EQ(d->pointSize, 8);
    EXPECT_EQ(d->weight, 400);
    EXPECT_EQ(d->charSet, 1);
    EXPECT_STREQ(d->faceName, L"MS Shell Dlg");
    EXPECT_EQ(d->className, nullptr);

    struct Case { const char* what; const wchar_t* className; const wchar_t* text; int id; DWORD style; DWORD exStyle; short x, y, cx, cy; };
    // The rows stand in the order of the compiled controls, because the loop compares them by
    // index. Each style is the complete value, defaults included, so a default that is lost or
    // added shows up as a difference.
    const Case cases[] = {
        {"LTEXT: a left static that starts a group", L"STATIC", L"&Name:", -1, kChild | SS_LEFT | WS_GROUP, 0, 7, 9, 40, 8},
        {"EDITTEXT: bordered tab stop; NOT takes the tab stop away", L"EDIT", L"", IDC_NAME,
         kChild | ES_LEFT | WS_BORDER | ES_AUTOHSCROLL, 0, 50, 7, 100, 12},
        {"COMBOBOX: the style given", L"COMBOBOX", L"", IDC_SIDE, kChild | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 0,
         50, 23, 60, 60},
        {"LISTBOX: notifying and bordered", L"LISTBOX", L"", IDC_ROUTES, kChild | LBS_NOTIFY | WS_BORDER | LBS_SORT | WS_VSCROLL,
         0, 120, 23, 60, 40},
        {"CONTROL: a registered class with its extended style", L"QelGrid", L"", IDC_GRID, kChild | WS_TABSTOP,
         WS_EX_CLIENTEDGE, 7, 40, 100, 30},
        {"ICON: a static showing an icon", L"STATIC", L"", IDC_LOGO, kChild | SS_ICON, 0, 170, 7, 20, 20},
        {"DEFPUSHBUTTON", L"BUTTON", L"OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 90, 80, 50, 14},
        {"PUSHBUTTON", L"BUTTON", L"Cancel", IDCANCEL, kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 145, 80, 50, 14},
    };
    // An assertion that ends the test, since the loop runs to controlCount and would read past the
    // end of cases if the dialog had more controls than rows.
    ASSERT_EQ(d->controlCount, static_cast<int>(std::size(cases)));
    for (int i = 0; i < d->controlCount; ++i) {
        const Case& c = cases[i];
        const DialogControl& got = d->controls[i];
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(got.className, c.className);
        EXPECT_STREQ(got.text.text, c.text);
        EXPECT_EQ(got.id, c.id);
        EXPECT_EQ(got.style, c.style);
        EXPECT_EQ(got.exStyle, c.exStyle);
        EXPECT_EQ(got.x, c.x);
        EXPECT_EQ(got.y, c.y);
        EXPECT_EQ(got.cx, c.cx);
        EXPECT_EQ(got.cy, c.cy);
    }
}

TEST(ResourceCompiler, StringsMenusAcceleratorsImagesAndToolBars)
{
    EXPECT_STREQ(FindString(nullptr, IDS_PLAIN), L"Orders");
    EXPECT_STREQ(FindString(nullptr, IDS_ESCAPES), L"Line one\nTab\there \"quoted\" 100%");
    // An id without a string gives a null pointer, which callers can tell from an empty string.
    EXPECT_EQ(FindString(nullptr, IDS_EMPTY_ID_GAP), nullptr);

    const Menu* menu = FindMenu(nullptr, MAKEINTRESOURCE(IDR_STATEMENTS));
    ASSERT_NE(menu, nullptr);
    // The compiled menu is one flat array in which level gives the nesting: the popup is at 0 and
    // the items inside it are at 1.
    struct Item { UINT flags; UINT id; const wchar_t* text; int level; };
    // A popup has no command, so its id is 0. The separator's text is null, and EXPECT_STREQ takes
    // two null pointers as equal but null and "" as different.
    const Item items[] = {
        {MF_POPUP, 0, L"&Order", 0},
        {MF_STRING, ID_ORDER_BUY, L"&Buy\tF2", 1},
        {MF_STRING | MF_GRAYED, ID_ORDER_SELL, L"&Sell", 1},
        {MF_SEPARATOR, 0, nullptr, 1},
        {MF_STRING | MF_CHECKED, ID_ORDER_CANCEL, L"&Cancel All", 1},
    };
    ASSERT_EQ(menu->count, static_cast<int>(std::size(items)));
    for (int i = 0; i < menu->count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menu->items[i].flags, items[i].flags);
        EXPECT_EQ(menu->items[i].id, items[i].id);
        EXPECT_STREQ(menu->items[i].text, items[i].text);
        EXPECT_EQ(menu->items[i].level, items[i].level);
    }

    // The accelerators have the same id as the menu, 310; the kind of resource is part of the
    // lookup, so the two do not collide.
    const Accelerators* accel = FindAccelerators(nullptr, MAKEINTRESOURCE(IDR_STATEMENTS));
    ASSERT_NE(accel, nullptr);
    ASSERT_EQ(accel->count, 3);
    EXPECT_EQ(accel->entries[0].fVirt, FVIRTKEY | FNOINVERT);
    EXPECT_EQ(accel->entries[0].key, VK_F2);
    EXPECT_EQ(accel->entries[1].fVirt, FVIRTKEY | FCONTROL | FSHIFT);
    EXPECT_EQ(accel->entries[1].key, 'S');
    EXPECT_EQ(accel->entries[2].fVirt, 0) << "\"^X\" without VIRTKEY is the control character";
    // 'X' is 88 and '@' is 64, so the key is 24, the code that Ctrl+X produces.
    EXPECT_EQ(accel->entries[2].key, 'X' - '@');
    EXPECT_EQ(accel->entries[2].cmd, ID_ORDER_CANCEL);

    const Image* bitmap = FindImage(nullptr, ImageKind::Bitmap, MAKEINTRESOURCE(IDB_STATEMENTS));
    ASSERT_NE(bitmap, nullptr);
    // The next check reads eight bytes from data, so a shorter image must end the test here.
    ASSERT_GT(bitmap->size, 8u);
    // The eight bytes are the PNG signature. The string is built with an explicit length because
    // the data is binary and has no terminator to rely on.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bitmap->data), 8), "\x89PNG\r\n\x1a\n") << "the file's bytes";
    const Image* cursor = FindImage(nullptr, ImageKind::Cursor, MAKEINTRESOURCE(IDC_MARKER));
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->hotX, 3);
    EXPECT_EQ(cursor->hotY, 1);

    // The tool bar is found under the id the bitmap above has, again told apart by its kind. Its
    // ids array holds a 0 for a separator, so positions in it count separators as well as buttons.
    const Toolbar* bar = FindToolbar(nullptr, MAKEINTRESOURCE(IDB_STATEMENTS));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->cx, 16);
    EXPECT_EQ(bar->cy, 15);
    ASSERT_EQ(bar->count, 3);
    EXPECT_EQ(bar->ids[0], static_cast<UINT>(ID_ORDER_BUY));
    EXPECT_EQ(bar->ids[1], 0u) << "a separator";
    EXPECT_EQ(bar->ids[2], static_cast<UINT>(ID_ORDER_SELL));
}

// Runs the compiler on a script written to a fresh folder.
class BadScript : public TempFolderTest {
protected:
    // The status is the compiler's exit code, or -1 when the command did not exit normally; errors
    // is all it wrote to standard error.
    struct Result { int status; std::string errors; };

    // Writes the script as bad.rc in the test's folder, runs the compiler through the shell with
    // standard error sent to errors.txt, and returns both results. Calling it again in one test
    // overwrites the script and the error text but removes no output of an earlier run.
    Result Compile(const std::string& script)
    {
        Put("bad.rc", script);
        const std::string command = std::string(QEL_RC_PROGRAM) + " " + m_dir + "/bad.rc " + m_dir + "/bad.rc.cpp "
            + m_dir + "/bad.rc.d 2>" + m_dir + "/errors.txt";
        const int status = std::system(command.c_str());
        // std::system returns a wait status and not the exit code, so it has to be taken apart
        // before it can be compared with 0 or 1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Get("errors.txt")};
    }
    bool OutputExists() const { return std::filesystem::exists(m_dir + "/bad.rc.cpp"); }
};

TEST_F(BadScript, NamesFileLineAndWhatWasExpected)
{
    // The text in want may stand anywhere in the message. Where it begins with a colon and a
    // number it also fixes the line reported.
    struct Case { const char* what; const char* script; const char* want; };
    const Case cases[] = {
        {"a dialog without BEGIN", "\n1 DIALOGEX 0, 0, 10, 10\nCAPTION \"x\"\n  PUSHBUTTON \"OK\", 1, 0, 0, 5, 5\nEND\n",
         ":4: unknown dialog statement PUSHBUTTON"},
        {"a menu without BEGIN", "1 MENU\n\n  MENUITEM \"A\", 5\nEND\n", ":3: BEGIN expected"},
        {"a control missing a comma", "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON \"OK\", 1, 0 0, 5, 5\nEND\n",
         ":3: ',' expected"},
        {"an unknown control statement", "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n\n  SPINNER 1, 0, 0, 5, 5\nEND\n",
         ":4: unknown control statement SPINNER"},
        {"a dialog that never ends", "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  PUSHBUTTON \"OK\", 1, 0, 0, 5, 5\n",
         "END of the dialog expected"},
        {"a string without its closing quote", "STRINGTABLE\nBEGIN\n  1 \"open\nEND\n", ":3: string without end"},
        {"a string table that never ends", "STRINGTABLE\nBEGIN\n  1 \"a\"\n", "END of the string table expected"},
        {"a menu item out of place", "1 MENU\nBEGIN\n  BUTTON 5\nEND\n", ":3: MENUITEM or POPUP expected"},
        {"an accelerator option that does not exist", "1 ACCELERATORS\nBEGIN\n  \"A\", 5, VIRTKEY, HYPER\nEND\n",
         ":3: unknown accelerator option HYPER"},
        {"an unsupported resource type", "\n\n1 RCDATA \"x.bin\"\n", ":3: resource type RCDATA is not supported"},
        {"an image that is not there, on the line that names it", "1 BITMAP \"missing.png\"\n\n", ":1: cannot read"},
        {"an image that is no PNG file", "\n1 ICON \"bad.rc\"\n", "bad.rc is not a PNG file"},
        {"a comment without end", "/* open\n\n", "comment without end"},
        {"an unsupported preprocessor line", "\n#if 0\n#endif\n", ":2: #if is not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = Compile(c.script);
        // Exactly 1, so that a crash or a compiler the shell cannot find, which gives 127, does
        // not pass for a reported error.
        EXPECT_EQ(r.status, 1);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(r.errors.rfind(m_dir + "/bad.rc:", 0), 0u) << "the message starts with the file: " << r.errors;
        EXPECT_NE(r.errors.find(c.want), std::string::npos) << r.errors;
        // The cases share one folder, so output left by one failed script would make the later
        // cases fail here too.
        EXPECT_FALSE(OutputExists()) << "a failed script leaves no tables";
    }
}

// The counterpart of the cases above: with the same command and folder a valid script succeeds, so
// their failures come from the scripts and not from the way the compiler is run.
TEST_F(BadScript, AGoodScriptCompilesWhereTheBadOnesFail)
{
    const Result r = Compile("STRINGTABLE\nBEGIN\n  1 \"fine\"\nEND\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(OutputExists());
}

} // namespace

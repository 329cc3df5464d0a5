// The symbol list dialogs over a fake owner: adding (trimmed, duplicates
// ignoring case refused), the enabled states, Remove All's question,
// loading a stock list file (markers, titles, spreads, exchange suffixes,
// long lines), saving it back (UTF-16 with its mark, CR LF), OK and Cancel
// (symbol-list.png beside the tests).
#include "FrontEnd/Manager/market/SymbolListDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

std::vector<std::wstring> Ws(const std::vector<CString>& list)
{
    std::vector<std::wstring> out;
    for (const CString& s : list)
        out.push_back(W(s));
    return out;
}

// Stands in for the window that owns the list: it hands over Set when the dialog opens and records
// what comes back, so a test can tell "never called" (Taken false) from "called with an empty
// list" (Taken true, Set empty).
class FakeOwner : public ISymbolListOwner {
public:
    std::vector<CString> ListedSymbols() const override { return Set; }
    void TakeListedSymbols(const std::vector<CString>& symbols) override
    {
        Taken = true;
        Set.clear();
        // Keeps the first of equal entries in the order given: IBM, IBM, MSFT becomes IBM, MSFT.
        for (const CString& s : symbols)
            if (std::find(Set.begin(), Set.end(), s) == Set.end())
                Set.push_back(s);
    }
    std::vector<CString> Set;
    bool Taken = false;
};

// Reads in binary so that CR LF and the byte order mark arrive unchanged. A file that cannot be
// opened gives an empty string, not an error.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SymbolListDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Makes IBM-MSFT a known spread; the loading test has that very line in its file and
        // expects it to be left out.
        m_global.Cache.m_mapSpreadSymbols.SetAt(_T("IBM-MSFT"), _T("IBM-MSFT"));
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        // Keeps the final slash, so names can be appended directly: "/a/b/tests" gives "/a/b/".
        // Without any slash, npos + 1 wraps to 0 and the folder is empty, which means the working
        // directory.
        Folder = folder.substr(0, folder.rfind('/') + 1);
    }
    void TearDown() override
    {
        // Box records and queued answers live outside the fixture, so whatever a test left behind,
        // for instance after a failed ASSERT, must be dropped here or the next test would see it.
        qel::gui::TakeMessageBoxRecords();
        qel::gui::ClearMessageBoxAnswers();
        // The dialog may already be closed by OK or Cancel, hence the check of the handle.
        if (Dialog.GetSafeHwnd() != nullptr)
            Dialog.DestroyWindow();
    }
    void Open()
    {
        // Created modeless, so the test itself drives the dialog with messages. A failing ASSERT
        // returns from Open only; the calling test carries on.
        ASSERT_TRUE(Dialog.Create(CScannerSymbolListDlg::FormId, nullptr));
        Dialog.ShowWindow(SW_SHOW);
    }
    void Type(const wchar_t* text) { Dialog.Edit.SetWindowText(text); }
    bool Enabled(UINT id)
    {
        // The enabled states are refreshed on the idle message that a modal loop would send. No
        // such loop runs here, so it is sent by hand before the state is read.
        Dialog.SendMessage(WM_KICKIDLE, 0, 0);
        return Dialog.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE;
    }
    // Sends the command straight to the dialog, so a disabled button would not stop it. The
    // handler has finished when this returns, so an answer for any box it raises must be queued
    // beforehand.
    void Press(UINT id) { Dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    CString Write(const char* name, const std::string& bytes)
    {
        const std::string path = Folder + name;
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned. An existing file of that name is overwritten.
        std::ofstream(path, std::ios::binary) << bytes;
        return qel::Utf8ToWide(path.c_str());
    }
    static std::string Utf16(const std::u16string& text, bool mark)
    {
        std::string out = mark ? std::string("\xFF\xFE", 2) : std::string();
        // Low byte first: 'I' (0x0049) is written as 49 00, matching the mark FF FE.
        for (char16_t c : text) {
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>(c >> 8);
        }
        return out;
    }
    CGlobal m_global;
    CWinApp m_app{_T("SymbolList")};
    // Must stay declared before Dialog, which is constructed from it and, members being destroyed
    // in reverse order, goes first.
    FakeOwner Owner;
    CScannerSymbolListDlg Dialog{Owner};
    std::string Folder;
};

TEST_F(SymbolListDialog, AddsTrimmedSymbolsOnceIgnoringCase)
{
    Owner.Set = {_T("IBM"), _T(""), _T("AAPL")};
    Open();
    EXPECT_EQ(Ws(Dialog.Entries()), (std::vector<std::wstring>{L"AAPL", L"IBM"})) << "sorted, no empty key";
    EXPECT_FALSE(Enabled(CSymbolListDlg::AddId));
    EXPECT_FALSE(Enabled(CSymbolListDlg::RemoveId));
    EXPECT_TRUE(Enabled(CSymbolListDlg::RemoveAllId));
    Type(L"   ");
    EXPECT_FALSE(Enabled(CSymbolListDlg::AddId)) << "blank";

    Type(L"  ibm ");
    EXPECT_TRUE(Enabled(CSymbolListDlg::AddId));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Press(CSymbolListDlg::AddId);
    std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(W(boxes[0].text), L"Symbol is already on list.");
    EXPECT_EQ(W(boxes[0].caption), L"Symbol List");
    EXPECT_EQ(Dialog.Entries().size(), 2u);

    Type(L" msft  ");
    Press(CSymbolListDlg::AddId);
    EXPECT_EQ(Ws(Dialog.Entries()), (std::vector<std::wstring>{L"AAPL", L"IBM", L"msft"}));
    CString kept;
    Dialog.Edit.GetWindowText(kept);
    EXPECT_EQ(W(kept), L" msft  ") << "the edit keeps its text, selected";

    // Enter in the edit adds (the default button) and keeps the dialog.
    Type(L"DELL");
    MSG enter{};
    enter.hwnd = Dialog.Edit.GetSafeHwnd();
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    // Does what a message loop would: the dialog gets the key first, and the edit receives it only
    // if the dialog did not consume it.
    if (!Dialog.PreTranslateMessage(&enter))
        Dialog.Edit.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    qel::gui::PumpPending();
    EXPECT_NE(Dialog.GetSafeHwnd(), nullptr);
    EXPECT_EQ(Dialog.Entries().size(), 4u);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(Dialog.GetSafeHwnd(), qel::Utf8ToWide((Folder + "symbol-list.png").c_str())));

    // Index 0 is AAPL, as the list is sorted; after the removal nothing is selected.
    Dialog.List.SetCurSel(0);
    EXPECT_TRUE(Enabled(CSymbolListDlg::RemoveId));
    Press(CSymbolListDlg::RemoveId);
    EXPECT_EQ(Dialog.List.GetCurSel(), -1);
    EXPECT_EQ(Ws(Dialog.Entries()), (std::vector<std::wstring>{L"DELL", L"IBM", L"msft"}));
    EXPECT_FALSE(Owner.Taken) << "nothing reaches the owner before OK";
    Press(IDOK);
    EXPECT_TRUE(Owner.Taken);
    EXPECT_EQ(Ws(Owner.Set), (std::vector<std::wstring>{L"DELL", L"IBM", L"msft"}));
}

// A symbol pasted with blanks around it (Ctrl+V through the keyboard) is
// taken trimmed, in the symbol field's capitals: a listed one warns, a new
// one is added.
TEST_F(SymbolListDialog, APastedSymbolIsTakenWithoutItsBlanks)
{
    Owner.Set = {_T("IBM")};
    Open();
    struct Case {
        const wchar_t* clipboard;
        const wchar_t* field;
        bool warns;
        std::vector<std::wstring> listed;
    } cases[] = {
        {L" ibm ", L"IBM", true, {L"IBM"}},
        {L" msft ", L"MSFT", false, {L"IBM", L"MSFT"}},
        {L"\taapl  ", L"AAPL", false, {L"AAPL", L"IBM", L"MSFT"}},
    };
    // The cases build on each other: MSFT, added by the second, is still listed in the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(W(CString(c.clipboard)));
        Dialog.Edit.SetWindowText(L"");
        Dialog.Edit.SetFocus();
        qel::gui::PumpPending();
        ASSERT_TRUE(qel::gui::SetClipboardText(c.clipboard));
        // 0x16 is the control character that Ctrl+V produces.
        qel::gui::SimulateKeyStroke('V', qel::gui::kInputControl, L"\x16");
        qel::gui::PumpPending();
        qel::gui::PumpPending();
        CString field;
        Dialog.Edit.GetWindowText(field);
        EXPECT_EQ(W(field), c.field);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Press(CSymbolListDlg::AddId);
        const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
        // An answer is queued in every round, but only the warning case uses it; the unused one
        // must not reach a later box.
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_EQ(boxes.size(), c.warns ? 1u : 0u);
        if (c.warns && !boxes.empty()) {
            EXPECT_EQ(W(boxes[0].text), L"Symbol is already on list.");
        }
        EXPECT_EQ(Ws(Dialog.Entries()), c.listed);
    }
}

TEST_F(SymbolListDialog, RemoveAllAsksAndCancelLeavesTheOwner)
{
    Owner.Set = {_T("IBM"), _T("MSFT")};
    Open();
    qel::gui::QueueMessageBoxAnswer(IDNO);
    Press(CSymbolListDlg::RemoveAllId);
    EXPECT_EQ(Dialog.Entries().size(), 2u);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    Press(CSymbolListDlg::RemoveAllId);
    // Both questions are collected at once, so boxes[1] is the one answered with Yes.
    const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(W(boxes[1].text), L"Remove all symbols from the list?");
    EXPECT_EQ(W(boxes[1].caption), L"Remove All Symbols Confirmation");
    EXPECT_TRUE(Dialog.Entries().empty());
    EXPECT_FALSE(Enabled(CSymbolListDlg::RemoveAllId));
    Press(IDCANCEL);
    EXPECT_FALSE(Owner.Taken);
    EXPECT_EQ(Owner.Set.size(), 2u);
}

TEST_F(SymbolListDialog, LoadsStockListsAndSavesThemBack)
{
    Owner.Set = {_T("AAPL")};
    Open();
    const std::u16string longLine(56, u'X');
    const CString file = Write("symbols-in.stk", Utf16(u"IBM\r\n~~~\r\n*Tech titles\r\n  MSFT.N\r\n\r\nIBM-MSFT\r\n" + longLine
                                                           + u"\r\nIBM\r\n",
                                                       true));
    ASSERT_TRUE(Dialog.LoadFile(file));
    // Loading replaces the list, so AAPL is gone. "  MSFT.N" is trimmed and cut to MSFT, and the
    // repeated IBM stays, although the Add button refuses duplicates.
    EXPECT_EQ(Ws(Dialog.Entries()), (std::vector<std::wstring>{L"IBM", L"IBM", L"MSFT"}))
        << "markers, titles, spreads and long lines skipped; IBM twice as the file has it";

    // UTF-8 with its mark, and UTF-16 without a mark.
    ASSERT_TRUE(Dialog.LoadFile(Write("utf8.stk", "\xEF\xBB\xBF" "DELL\r\nHPQ.A\r\n")));
    EXPECT_EQ(Ws(Dialog.Entries()), (std::vector<std::wstring>{L"DELL", L"HPQ"}));
    ASSERT_TRUE(Dialog.LoadFile(Write("nomark.stk", Utf16(u"ORCL\r\n", false))));
    EXPECT_EQ(Ws(Dialog.Entries()), (std::vector<std::wstring>{L"ORCL"}));

    // A file that cannot be read: the box, the list unchanged.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(Dialog.LoadFile(qel::Utf8ToWide((Folder + "no-such-folder/none.stk").c_str())));
    const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(W(boxes[0].caption), L"Scanner");
    // rfind from position 0 matches only at the start, so this tests the prefix and leaves the
    // rest of the text open.
    EXPECT_EQ(W(boxes[0].text).rfind(L"Unable to open ", 0), 0u);
    EXPECT_EQ(Ws(Dialog.Entries()), (std::vector<std::wstring>{L"ORCL"}));

    // The list holds only ORCL by now, so the first file is loaded again to have something to
    // save.
    ASSERT_TRUE(Dialog.LoadFile(file));
    const std::string out = Folder + "symbols-out.stk";
    ASSERT_TRUE(Dialog.SaveFile(qel::Utf8ToWide(out.c_str())));
    // The exact file: 16 characters of two bytes each plus the two-byte mark, 34 bytes. Only the
    // listed symbols are written; the title, the marker and the suffix do not come back.
    EXPECT_EQ(Bytes(out), Utf16(u"IBM\r\nIBM\r\nMSFT\r\n", true));
    ASSERT_TRUE(Dialog.LoadFile(qel::Utf8ToWide(out.c_str())));
    EXPECT_EQ(Ws(Dialog.Entries()), (std::vector<std::wstring>{L"IBM", L"IBM", L"MSFT"}));
    Press(IDOK);
    // The second IBM is dropped by the fake's TakeListedSymbols, so this does not show whether the
    // dialog passed it on.
    EXPECT_EQ(Ws(Owner.Set), (std::vector<std::wstring>{L"IBM", L"MSFT"})) << "the owner keeps each once";
}

// Runs without the fixture, so it builds its own global, application and owner, in that order,
// ahead of the dialog.
TEST(MdxSymbolListDialog, IsTheSameFamilyOnItsOwnForm)
{
    CGlobal global;
    CWinApp app{_T("MdxSymbolList")};
    FakeOwner owner;
    owner.Set = {_T("IBM")};
    CMdxSymbolListDlg dialog(owner);
    ASSERT_TRUE(dialog.Create(CMdxSymbolListDlg::FormId, nullptr));
    EXPECT_EQ(Ws(dialog.Entries()), (std::vector<std::wstring>{L"IBM"}));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(dialog.LoadFile(_T("/no/such/file.stk")));
    const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    // The same failure as in the scanner's dialog, but under this form's own caption instead of
    // "Scanner".
    EXPECT_EQ(W(boxes[0].caption), L"Exchange Alerts");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(owner.Taken);
}

} // namespace

// The imbalance monitor's grid over records put into the cache (no
// servers): a sell imbalance in the sell colours and copied signed, the
// alternating backgrounds over hidden rows, the heading kept by a short
// "ControlBars", Add/Replace Filter on a grouped number, which sections a
// save writes, a malformed "Columns" key, a hidden column's divider that
// does not open it, and a heading click's sort and a dragged heading as
// painted.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonFrame.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonSettingsDlg.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonView.h"
#include "FrontEnd/Manager/market/imbalance/ImbalanceIds.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "../../trading/ListMouse.h"
#include "../../trading/LinkRecorder.h"
#include "../../trading/TestHotKeys.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/market/SymbolListDlg.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// A Level I window that notes which window it was told to centre on.
class CCentreProbeFrame : public CStandInFrame {
    DECLARE_DYNCREATE(CCentreProbeFrame)
public:
    CCentreProbeFrame()
    {
        if (const CGlobal* global = CGlobal::Instance())
            CentreToken = global->PendingLevelOne.CentreToken;
    }
    static inline int CentreToken = -1;
};
IMPLEMENT_DYNCREATE(CCentreProbeFrame, CStandInFrame)
class CCentreProbeView : public CView {
    DECLARE_DYNCREATE(CCentreProbeView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CCentreProbeView, CView)

class ImbMonViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        InitCommonControls();
        char pattern[] = "/tmp/qel-imbmon-XXXXXX";
        m_folder = ::mkdtemp(pattern) != nullptr ? pattern : "/tmp";
        m_previous = qel::GetWorkingFolder();
        qel::SetWorkingFolder(CString(m_folder.c_str()));
        Global = std::make_unique<CGlobal>();
        InstallImbalanceMonitorWindow();
        RegisterStandInTemplates(m_app, *Global);
    }
    void TearDown() override
    {
        while (!Global->Frames.IsEmpty())
            Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        Global->WindowTemplates.clear();
        WindowClassTable().clear();
        Global.reset();
        qel::SetWorkingFolder(m_previous);
        [[maybe_unused]] const int rc = std::system(("rm -rf '" + m_folder + "'").c_str());
    }
    CMdxInfo& Put(const wchar_t* symbol, int current)
    {
        auto* record = new CMdxInfo;
        record->Symbol = symbol;
        record->MarketText = _T("N");
        record->MarketCode = 127;
        record->NetImbalance = current;
        Global->Cache.m_mapMdxInfo.SetAt(CString(symbol) + _T("_N"), record);
        return *record;
    }
    void Write(LPCTSTR section, LPCTSTR key, LPCTSTR value)
    {
        WritePrivateProfileString(section, key, value, Global->LastStateIni);
    }
    CString Key(LPCTSTR section, LPCTSTR key)
    {
        return GetPrivateProfileString(section, key, _T(""), Global->LastStateIni);
    }
    CImbMonFrame* Open()
    {
        auto* frame = dynamic_cast<CImbMonFrame*>(Global->OpenWindow(imbmon::Kind, {}));
        if (frame == nullptr || frame->View == nullptr)
            return nullptr;
        frame->View->ReloadRows(true);
        return frame;
    }
    // Opened, shown 900 by 300 and its rows refreshed.
    CImbMonFrame* OpenShown()
    {
        CImbMonFrame* frame = Open();
        if (frame == nullptr)
            return nullptr;
        frame->MoveWindow(0, 0, 900, 300);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        frame->View->RefreshRows();
        qel::gui::PumpPending();
        return frame;
    }
    // Level I windows open as probes that note the window they open over.
    void UseLevelOneProbes()
    {
        SetWindowKindClasses(KindLevelOneOe, RUNTIME_CLASS(CCentreProbeFrame), RUNTIME_CLASS(CCentreProbeView));
        for (const auto& [kind, templateId] : WindowKindTemplates())
            if (kind == KindLevelOneOe) {
                CDocTemplate* docTemplate = MakeWindowTemplate(kind, templateId);
                m_app.AddDocTemplate(docTemplate);
                Global->WindowTemplates[kind] = docTemplate;
            }
    }
    // A file dialog answered with the path (IDOK, or IDCANCEL when its
    // buffer cannot take it); -1 for any other dialog.
    static INT_PTR ChooseFile(CDialog* dialog, const CString& path, std::vector<CString>* offered = nullptr)
    {
        auto* files = dynamic_cast<CFileDialog*>(dialog);
        if (files == nullptr)
            return -1;
        if (files->m_ofn.lpstrFile == nullptr || files->m_ofn.nMaxFile <= static_cast<DWORD>(path.GetLength()))
            return IDCANCEL;
        if (offered != nullptr)
            offered->push_back(files->m_ofn.lpstrFile);
        std::copy(path.GetString(), path.GetString() + path.GetLength() + 1, files->m_ofn.lpstrFile);
        return IDOK;
    }
    static int RowOf(CImbMonView& view, const wchar_t* symbol)
    {
        for (int row = 1; row < view.Grid.GetRowCount(); ++row)
            if (const CMdxInfo* r = view.RecordAt(row); r != nullptr && r->Symbol == symbol)
                return row;
        return -1;
    }
    std::unique_ptr<CGlobal> Global;
    CWinApp m_app{_T("ImbMonViewTest")};
    std::string m_folder;
    CString m_previous;
};

TEST_F(ImbMonViewTest, ASellImbalanceInSellColoursCopiedSignedAndBackgroundsOverHiddenRows)
{
    Put(L"AAA", 30000);
    Put(L"BBB", -25000);
    Put(L"CCC", 0);
    Put(L"DDD", 5000);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CImbMonView& view = *frame->View;
    ASSERT_EQ(view.Grid.GetRowCount(), 5);
    EXPECT_EQ(view.Grid.GetRowHeight(RowOf(view, L"CCC")), 0) << "MinQty 1 hides 0";

    // Sorted by the magnitude of "Cur Imb", descending.
    view.RefreshRows();
    EXPECT_EQ(RowOf(view, L"AAA"), 1);
    EXPECT_EQ(RowOf(view, L"BBB"), 2);
    const int column = view.GetColumnPos(imbmon::ColCurImb);
    auto* cell = dynamic_cast<CImbMonCell*>(view.Grid.GetCell(2, column));
    ASSERT_NE(cell, nullptr);
    cell->RefreshText();
    EXPECT_EQ(W(cell->GetText()), L"25,000");
    EXPECT_EQ(W(cell->GetCopyText()), L"-25000");
    EXPECT_EQ(imbmon::CellSide(imbmon::ColCurImb, *cell->Record), -1);

    // The first shown row has Background 2; a hidden row Background 1.
    const COLORREF back1 = view.Colours[CImbMonView::Back1], back2 = view.Colours[CImbMonView::Back2];
    EXPECT_EQ(view.GetRowBackColor(1), back2);
    EXPECT_EQ(view.GetRowBackColor(2), back1);
    EXPECT_EQ(view.GetRowBackColor(RowOf(view, L"DDD")), back2) << "the hidden row is not counted";
    EXPECT_EQ(view.GetRowBackColor(RowOf(view, L"CCC")), back1);

    // Add/Replace Filter on "25,000" keeps 25000, not 25.
    view.AddReplaceFilter(2, column);
    const CFilterItem* condition = view.Filter.GetCondition(imbmon::ColCurImb);
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->Number, 25000.0);

    // The window as drawn.
    frame->MoveWindow(0, 0, 640, 220);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    view.Grid.Invalidate();
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "imbalance-colours.png").c_str())));
}

TEST_F(ImbMonViewTest, ExportWritesTheShownRowsSignedAndTheHeadingOnlyWhileShown)
{
    Put(L"AAA", 30000);
    Put(L"BBB", -25000);
    Put(L"CCC", 0);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CImbMonView& view = *frame->View;
    view.RefreshRows();
    const CString path = CString(m_folder.c_str()) + _T("/ImbMonSelected.txt");
    CString offered;
    Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* files = dynamic_cast<CFileDialog*>(dialog);
        if (files == nullptr || files->m_ofn.lpstrFile == nullptr
            || files->m_ofn.nMaxFile <= static_cast<DWORD>(path.GetLength()))
            return IDCANCEL;
        offered = files->m_ofn.lpstrFile;
        std::copy(path.GetString(), path.GetString() + path.GetLength() + 1, files->m_ofn.lpstrFile);
        return IDOK;
    };
    const auto exported = [&] {
        std::remove(qel::ToNativePath(path).c_str());
        view.SendMessage(WM_COMMAND, imbmon::ExportCommand);
        std::string bytes;
        if (std::FILE* file = std::fopen(qel::ToNativePath(path).c_str(), "rb")) {
            char chunk[4096];
            for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
                bytes.append(chunk, n);
            std::fclose(file);
        }
        std::vector<std::string> lines;
        for (std::size_t start = 0, end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(bytes.substr(start, end - start));
        return lines;
    };
    // The heading, then the shown rows; the sell side signed and plain.
    std::vector<std::string> lines = exported();
    EXPECT_EQ(W(offered), L"ImbMonSelected.txt");
    ASSERT_EQ(lines.size(), 3u) << "CCC (0) hidden";
    EXPECT_NE(lines[0].find("Cur Imb"), std::string::npos);
    EXPECT_NE(lines[2].find("BBB\tN"), std::string::npos);
    EXPECT_NE(lines[2].find("\t-25000\t"), std::string::npos) << lines[2];
    // Without the heading row, no heading line.
    view.SendMessage(WM_COMMAND, imbmon::ColumnHeaderCommand);
    EXPECT_EQ(view.Grid.GetRowHeight(0), 0);
    lines = exported();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].find("Cur Imb"), std::string::npos);
    Global->ModalDialogHook = nullptr;
}

TEST_F(ImbMonViewTest, SectionsAndKeys)
{
    Put(L"AAA", 30000);
    // Four fields keep the heading; a broken column list is no layout; a
    // list without its last comma loses the last entry.
    Write(_T("ImbalanceMonitor-0"), _T("ControlBars"), _T("1,1,1,1"));
    Write(_T("ImbalanceMonitor-0"), _T("Columns"), _T("3 3 1"));
    Write(_T("ImbalanceMonitor-0"), _T("SymbolList"), _T("A,B,C"));
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CImbMonView& view = *frame->View;
    EXPECT_TRUE(frame->ShowHeading);
    EXPECT_GT(view.Grid.GetRowHeight(0), 0);
    EXPECT_EQ(view.GetColumnPos(imbmon::ColCurImb), 3) << "the default order";
    ASSERT_EQ(view.SymbolList.size(), 2u);

    // Window 2 writes its own section only.
    frame->SaveSettings(2);
    EXPECT_EQ(W(Key(_T("ImbalanceMonitor-2"), _T("MinQty"))), L"1");
    EXPECT_EQ(W(Key(_T("ImbalanceMonitor-2"), _T("SymbolList"))), L"A,B,");
    EXPECT_FALSE(Key(_T("ImbalanceMonitor-2"), _T("SkinFont")).IsEmpty());
    EXPECT_TRUE(Key(_T("ImbalanceMonitor-0"), _T("MinQty")).IsEmpty());
    // Window 1 also the template, without the frame keys.
    view.MinQty = 0;
    frame->SaveSettings(1);
    EXPECT_EQ(W(Key(_T("ImbalanceMonitor-0"), _T("MinQty"))), L"0");
    EXPECT_EQ(W(Key(_T("ImbalanceMonitor-1"), _T("LinkGroup"))), L"0");
    EXPECT_TRUE(Key(_T("ImbalanceMonitor-0"), _T("LinkGroup")).IsEmpty());
}

// A colour key is read as "%d %d %d": the fields after one that does not
// parse are 0 too, each is cut to 8 bits, an empty text is black and a
// missing key the default. "MinQty" 0 shows a record without an imbalance.
TEST_F(ImbMonViewTest, ColourKeysReadAsThreeNumbersAndAZeroMinimumShowsAll)
{
    Put(L"ZERO", 0);
    Write(_T("ImbalanceMonitor-0"), _T("MinQty"), _T("0"));
    struct Case {
        LPCTSTR key;
        LPCTSTR text; // null: not written
        CImbMonView::Colour colour;
        COLORREF wanted;
    };
    const Case cases[] = {
        {_T("SkinBack1"), _T("1 2 3"), CImbMonView::Back1, RGB(1, 2, 3)},
        {_T("SkinBack2"), _T(""), CImbMonView::Back2, RGB(0, 0, 0)},
        {_T("SkinText"), _T("300 -1"), CImbMonView::Text, RGB(44, 255, 0)},
        {_T("SkinBuyBack1"), _T("10 x 20"), CImbMonView::BuyBack, RGB(10, 0, 0)},
        {_T("SkinSellBack1"), nullptr, CImbMonView::SellBack, RGB(128, 0, 0)},
    };
    for (const Case& c : cases)
        if (c.text != nullptr)
            Write(_T("ImbalanceMonitor-0"), c.key, c.text);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(frame->View->Colours[c.colour], c.wanted) << CStringA(c.key).GetString();
    EXPECT_EQ(frame->View->MinQty, 0);
    EXPECT_GT(frame->View->Grid.GetRowHeight(RowOf(*frame->View, L"ZERO")), 0);
}

// A window of a layout reads its own section's link group, tab stop and
// topmost flag; a new window never takes them from the template. Both list
// the saved symbols in the symbol box.
TEST_F(ImbMonViewTest, AWindowTakesItsFrameKeysAndListsItsSymbolsInTheBox)
{
    Write(_T("ImbalanceMonitor-0"), _T("LinkGroup"), _T("6"));
    Write(_T("ImbalanceMonitor-0"), _T("Tabstop"), _T("1"));
    Write(_T("ImbalanceMonitor-0"), _T("Topmost"), _T("1"));
    Write(_T("ImbalanceMonitor-0"), _T("SymbolList"), _T("ZZZ,"));
    Write(_T("ImbalanceMonitor-3"), _T("LinkGroup"), _T("4"));
    Write(_T("ImbalanceMonitor-3"), _T("Tabstop"), _T("1"));
    Write(_T("ImbalanceMonitor-3"), _T("Topmost"), _T("1"));
    Write(_T("ImbalanceMonitor-3"), _T("SymbolList"), _T("IBM,AAA,"));
    struct Case {
        const wchar_t* section; // empty: a new window
        int linkGroup;
        bool tabStop, topmost;
        std::vector<std::wstring> listed;
    };
    const Case cases[] = {
        {L"", 0, false, false, {L"ZZZ"}},
        {L"ImbalanceMonitor-3", 4, true, true, {L"IBM", L"AAA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        CGlobal::OpenValues values;
        if (*c.section != 0)
            values.Setup = [&c](CBaseFrame* frame) { frame->SectionName = c.section; };
        auto* frame = dynamic_cast<CImbMonFrame*>(Global->OpenWindow(imbmon::Kind, values));
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->View, nullptr);
        EXPECT_EQ(frame->LinkGroup, c.linkGroup);
        EXPECT_EQ(frame->TabStop, c.tabStop);
        EXPECT_EQ(frame->Topmost, c.topmost);
        std::vector<std::wstring> listed;
        for (int i = 0; i < frame->SymbolBox.GetCount(); ++i) {
            CString text;
            frame->SymbolBox.GetLBText(i, text);
            listed.push_back(W(text));
        }
        EXPECT_EQ(listed, c.listed);
        frame->DestroyWindow();
        qel::gui::PumpPending();
    }
}

// Whether a command of the window's menu is enabled when its menu opens.
bool CommandEnabled(CCmdTarget& target, UINT id)
{
    struct Probe : CCmdUI {
        BOOL on = TRUE;
        void Enable(BOOL bOn) override
        {
            on = bOn;
            m_bEnableChanged = TRUE;
        }
    } probe;
    probe.m_nID = id;
    probe.DoUpdate(&target, TRUE);
    return probe.on != FALSE;
}

// "Copy Selected" only while cells are selected; "Copy All" and "Export"
// while there are rows.
TEST_F(ImbMonViewTest, TheEditCommandsAreEnabledBySelectionAndRows)
{
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CImbMonView& view = *frame->View;
    for (UINT id : {imbmon::CopySelectedCommand, imbmon::CopyAllCommand, imbmon::ExportCommand})
        EXPECT_FALSE(CommandEnabled(*frame, id)) << id << " without rows";
    Put(L"AAA", 30000);
    view.ReloadRows(true);
    EXPECT_FALSE(CommandEnabled(*frame, imbmon::CopySelectedCommand)) << "nothing selected";
    EXPECT_TRUE(CommandEnabled(*frame, imbmon::CopyAllCommand));
    EXPECT_TRUE(CommandEnabled(*frame, imbmon::ExportCommand));
    view.Grid.SetSelectedRange(1, 0, 1, view.Grid.GetColumnCount() - 1);
    EXPECT_TRUE(CommandEnabled(*frame, imbmon::CopySelectedCommand));
}

TEST_F(ImbMonViewTest, ANewWindowTakesTheTemplatesSizeOr600By640)
{
    struct Case {
        LPCTSTR windowPos;
        CSize size;
    };
    for (const Case& c : {Case{nullptr, CSize(600, 640)}, Case{_T("100 100 700 900"), CSize(600, 800)},
                          Case{_T("1 2 3"), CSize(600, 640)}}) {
        WritePrivateProfileString(_T("ImbalanceMonitor-0"), _T("WindowPos"), c.windowPos, Global->LastStateIni);
        CImbMonFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        CRect rect;
        frame->GetWindowRect(&rect);
        EXPECT_EQ(rect.Size(), c.size) << (c.windowPos != nullptr ? W(c.windowPos) : L"no WindowPos");
        frame->DestroyWindow();
        qel::gui::PumpPending();
    }
}

TEST_F(ImbMonViewTest, ATypedSymbolTurnsTheBoxBlueAndEnterAppliesIt)
{
    Put(L"AB", 1000);
    Put(L"ABC", 2000);
    Put(L"XAB", 3000);
    Write(_T("ImbalanceMonitor-0"), _T("ControlBars"), _T("1,1,1,1,1"));
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->RegisterForUpdates();
    CImbMonView& view = *frame->View;
    EXPECT_EQ(frame->SymbolBar.BoxColour, imbmon::BarColour);
    frame->SymbolBox.SetWindowText(_T("AB*"));
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_EQ(frame->SymbolBar.BoxColour, imbmon::PendingColour) << "typed, not applied";
    frame->MoveWindow(0, 0, 640, 200);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->RecalcLayout();
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "imbalance-symbol-bar.png").c_str())));
    MSG enter{};
    enter.hwnd = frame->SymbolBox.m_edit.GetSafeHwnd();
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    frame->SymbolBox.m_edit.SetFocus();
    frame->SymbolBox.m_edit.SetSel(3, 3);
    frame->PreTranslateMessage(&enter);
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_EQ(W(frame->CurrentSymbol), L"AB*");
    int selStart = -1, selEnd = -1;
    frame->SymbolBox.m_edit.GetSel(selStart, selEnd);
    EXPECT_EQ(selStart, 0) << "the applied text selected for the next one";
    EXPECT_EQ(selEnd, 3);
    EXPECT_EQ(frame->SymbolBar.BoxColour, imbmon::BarColour);
    EXPECT_GT(view.Grid.GetRowHeight(RowOf(view, L"AB")), 0);
    EXPECT_GT(view.Grid.GetRowHeight(RowOf(view, L"ABC")), 0);
    EXPECT_EQ(view.Grid.GetRowHeight(RowOf(view, L"XAB")), 0);

    // "Multiple symbols": Enter adds to the list; an empty list shows all.
    frame->SymbolBar.CheckDlgButton(imbmon::MultipleId, BST_CHECKED);
    frame->SymbolBox.SetWindowText(_T(""));
    frame->OnMultipleClicked();
    EXPECT_TRUE(frame->CurrentSymbol.IsEmpty());
    EXPECT_TRUE(view.SymbolList.empty());
    EXPECT_GT(view.Grid.GetRowHeight(RowOf(view, L"XAB")), 0);
    frame->SymbolBox.SetWindowText(_T("XAB"));
    frame->PreTranslateMessage(&enter);
    ASSERT_EQ(view.SymbolList.size(), 1u);
    EXPECT_EQ(view.Grid.GetRowHeight(RowOf(view, L"AB")), 0);
    CString title;
    frame->GetWindowText(title);
    EXPECT_NE(W(title).find(L"[Multiple Symbols]"), std::wstring::npos) << W(title);
}

TEST_F(ImbMonViewTest, ADoubleClickRunsItsAction)
{
    Put(L"AAA", 30000);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CImbMonView& view = *frame->View;
    view.Grid.SetFocusCell(1, 1);
    const auto doubleClick = [&view] {
        NMHDR header{};
        header.hwndFrom = view.Grid.GetSafeHwnd();
        header.idFrom = imbmon::GridId;
        header.code = NM_DBLCLK;
        view.SendMessage(WM_NOTIFY, imbmon::GridId, reinterpret_cast<LPARAM>(&header));
    };
    view.DoubleClkAct = 0;
    doubleClick();
    EXPECT_EQ(Global->Frames.GetCount(), 1) << "None does nothing";
    view.DoubleClkAct = 4; // Open Level II
    doubleClick();
    qel::gui::PumpPending();
    EXPECT_EQ(Global->Frames.GetCount(), 2);
    // "Level I Order Entry" of the row menu opens one more.
    frame->SendMessage(WM_COMMAND, 32892);
    qel::gui::PumpPending();
    EXPECT_EQ(Global->Frames.GetCount(), 3);

    // The row menu after a right click on a row: "Level II Order Entry".
    view.RightClicked = CCellID(1, 1);
    qel::gui::QueuePopupMenuAnswer(32882);
    NMHDR rclick{};
    rclick.hwndFrom = view.Grid.GetSafeHwnd();
    rclick.idFrom = imbmon::GridId;
    rclick.code = NM_RCLICK;
    view.SendMessage(WM_NOTIFY, imbmon::GridId, reinterpret_cast<LPARAM>(&rclick));
    qel::gui::PumpPending();
    const std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(Global->Frames.GetCount(), 4);

    // A link of the frame's group applies its base symbol without sending it back.
    frame->LinkGroup = 2;
    frame->LinkSymbol(_T("AAA.N"), CString(), 3, 0, nullptr, 0);
    EXPECT_TRUE(frame->CurrentSymbol.IsEmpty()) << "another group";
    frame->LinkSymbol(_T("AAA.N"), CString(), 2, 0, nullptr, 0);
    EXPECT_EQ(W(frame->CurrentSymbol), L"AAA");
}

// "Open Level I" of the double click, and the menu command, open it over
// the monitor.
TEST_F(ImbMonViewTest, ADoubleClickOpensLevelOneOverTheMonitor)
{
    Put(L"AAA", 30000);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CImbMonView& view = *frame->View;
    UseLevelOneProbes();
    view.Grid.SetFocusCell(1, 1);
    view.DoubleClkAct = 3;
    NMHDR header{};
    header.hwndFrom = view.Grid.GetSafeHwnd();
    header.idFrom = imbmon::GridId;
    header.code = NM_DBLCLK;
    CCentreProbeFrame::CentreToken = -1;
    view.SendMessage(WM_NOTIFY, imbmon::GridId, reinterpret_cast<LPARAM>(&header));
    qel::gui::PumpPending();
    EXPECT_EQ(Global->Frames.GetCount(), 2);
    EXPECT_EQ(CCentreProbeFrame::CentreToken, frame->GetFrameId());
    // The row menu's "Level I &Order Entry" opens it over the monitor too.
    CCentreProbeFrame::CentreToken = -1;
    frame->SendMessage(WM_COMMAND, 32892);
    qel::gui::PumpPending();
    EXPECT_EQ(Global->Frames.GetCount(), 3);
    EXPECT_EQ(CCentreProbeFrame::CentreToken, frame->GetFrameId());
}

// A stock list that names a symbol twice, once with its exchange, loads
// into the dialog as it stands; the window's list takes the symbol once.
TEST_F(ImbMonViewTest, ASymbolTheStockListNamesTwiceIsListedOnce)
{
    Put(L"IBM", 30000);
    Put(L"AAA", 20000);
    Write(_T("ImbalanceMonitor-0"), _T("MultiSym"), _T("1"));
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->RegisterForUpdates();
    CImbMonView& view = *frame->View;
    const CString path = CString(m_folder.c_str()) + _T("/twice.stk");
    ASSERT_TRUE(WriteUnicodeTextLines(path, {CString(L"IBM"), CString(L"AAA"), CString(L"IBM.N")}));
    std::vector<CString> loaded;
    Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (const INT_PTR chosen = ChooseFile(dialog, path); chosen >= 0)
            return chosen;
        auto* up = dynamic_cast<CSymbolListDlg*>(dialog);
        if (up == nullptr || !up->Create(CImbMonSymbolListDlg::FormId, frame))
            return IDCANCEL;
        up->SendMessage(WM_COMMAND, MAKEWPARAM(1965, BN_CLICKED), 0);
        loaded = up->Entries();
        up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        if (up->GetSafeHwnd() != nullptr)
            up->DestroyWindow();
        return IDOK;
    };
    frame->SendMessage(WM_COMMAND, imbmon::SymbolListId);
    Global->ModalDialogHook = nullptr;
    EXPECT_EQ(loaded, (std::vector<CString>{CString(L"AAA"), CString(L"IBM"), CString(L"IBM")}));
    EXPECT_EQ(view.SymbolList, (std::vector<CString>{CString(L"AAA"), CString(L"IBM")}));
    EXPECT_EQ(frame->SymbolBox.GetCount(), 2) << "the drop-down lists each once";
    frame->SaveSettings(1);
    EXPECT_EQ(W(Key(_T("ImbalanceMonitor-1"), _T("SymbolList"))), L"AAA,IBM,");
}

// With Ctrl held, Tab and Right in the symbol box go to the next window,
// Shift+Tab and Left to the previous one (the main window here, which the
// test has not); other Ctrl keys reach the box.
TEST_F(ImbMonViewTest, CtrlTabAndTheArrowsGoToTheOtherWindows)
{
    Put(L"AAA", 30000);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    UseLevelOneProbes();
    frame->View->Grid.SetFocusCell(1, 1);
    frame->SendMessage(WM_COMMAND, 32892);
    frame->SendMessage(WM_COMMAND, 32892);
    qel::gui::PumpPending();
    ASSERT_EQ(Global->Frames.GetCount(), 3);
    CBaseFrame* next = Global->Frames.GetAt(Global->Frames.FindIndex(1));
    CBaseFrame* last = Global->Frames.GetTail();
    struct Case {
        WPARAM key;
        bool shift;
        bool taken;
        CBaseFrame* active; // the foreground window after the key
    };
    bool shift = false;
    Global->KeyHeldHook = [&](int key) { return key == VK_CONTROL || (key == VK_SHIFT && shift); };
    for (const Case& c : {Case{VK_RIGHT, false, true, next}, Case{VK_TAB, false, true, next},
                          Case{VK_LEFT, false, true, last}, Case{VK_TAB, true, true, last},
                          Case{'C', false, false, last}}) {
        ReallySetForegroundWindow(last);
        qel::gui::PumpPending();
        shift = c.shift;
        MSG down{};
        down.hwnd = frame->SymbolBox.m_edit.GetSafeHwnd();
        down.message = WM_KEYDOWN;
        down.wParam = c.key;
        EXPECT_EQ(frame->PreTranslateMessage(&down) != FALSE, c.taken) << c.key << " shift " << c.shift;
        qel::gui::PumpPending();
        EXPECT_EQ(::GetForegroundWindow(), c.active->GetSafeHwnd()) << c.key << " shift " << c.shift;
    }
    Global->KeyHeldHook = nullptr;
}

// A link of the window's group that names an option applies the text
// that comes with it; another group's link changes nothing. The window
// closed with its close box is the template of the next one: its symbol
// mode and its symbol list come back.
TEST_F(ImbMonViewTest, AnOptionLinkAppliesItsTextAndTheClosedWindowIsTheNextOnesTemplate)
{
    Put(L"AAA", 30000);
    Put(L"BBB", 20000);
    Write(_T("ImbalanceMonitor-0"), _T("ControlBars"), _T("1,1,1,1,1"));
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->RegisterForUpdates();
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    frame->LinkGroup = 2;
    struct Case {
        const wchar_t* symbol;
        const wchar_t* text;
        int group;
        const wchar_t* applied;
    };
    for (const Case& c : {Case{L"AAA  240119C00100000.O", L"BBB.N", 2, L"BBB"}, Case{L"AAA", L"", 3, L"BBB"},
                          Case{L"AAA.N", L"BBB", 2, L"AAA"}}) {
        Global->Services.BroadcastLinkSymbol(c.symbol, c.text, c.group, nullptr, nullptr);
        qel::gui::PumpPending();
        EXPECT_EQ(W(frame->CurrentSymbol), c.applied) << c.symbol << " group " << c.group;
    }

    CWnd* multiple = frame->SymbolBar.GetDlgItem(imbmon::MultipleId);
    ASSERT_NE(multiple, nullptr);
    multiple->SetFocus();
    multiple->SendMessage(BM_CLICK);
    qel::gui::PumpPending();
    ASSERT_EQ(frame->MultiSym, 1);
    ASSERT_EQ(frame->View->SymbolList, std::vector<CString>{CString(_T("AAA"))});
    frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    qel::gui::PumpPending();
    ASSERT_TRUE(Global->Frames.IsEmpty()) << "the close box closes the window";
    EXPECT_EQ(W(Key(_T("ImbalanceMonitor-0"), _T("MultiSym"))), L"1");

    CImbMonFrame* next = Open();
    ASSERT_NE(next, nullptr);
    next->RegisterForUpdates();
    qel::gui::PumpPending();
    EXPECT_EQ(next->MultiSym, 1);
    EXPECT_EQ(next->SymbolBar.IsDlgButtonChecked(imbmon::MultipleId), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(next->View->SymbolList, std::vector<CString>{CString(_T("AAA"))});
    EXPECT_EQ(next->View->Grid.GetRowHeight(RowOf(*next->View, L"BBB")), 0) << "only the listed symbol shows";
}

using linktest::CLinkRecorder;

// Window-command hot keys: "Set Link Sym" (27) from the primary or the
// secondary range sends the focus row's symbol to the group; an order hot
// key does nothing here.
TEST_F(ImbMonViewTest, AWindowCommandHotKeySetsTheLinkSymbol)
{
    Put(L"AAA", 30000);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CImbMonView& view = *frame->View;
    view.Grid.SetFocusCell(1, 1);
    frame->LinkGroup = 2;
    CLinkRecorder other;
    Global->Frames.AddTail(&other);
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    hotKeys.AddWindowCommand(11001, 27);
    hotKeys.AddRow(11002); // an order hot key
    view.SendMessage(WM_COMMAND, 11002);
    const std::vector<std::wstring> none = other.Links;
    view.SendMessage(WM_COMMAND, 11001);
    view.SendMessage(WM_COMMAND, 11001 + CHotKeyTable::SecondaryOffset);
    hotKeys.Uninstall();
    if (POSITION at = Global->Frames.Find(&other))
        Global->Frames.RemoveAt(at);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(other.Links, (std::vector<std::wstring>{L"AAA@2", L"AAA@2"}));
}

// The symbol bar as the trader works it: leaving the box applies its text
// and sends it to the link group; "Multiple symbols" on lists the box's
// text instead and enables "Symbol List..."; off again applies the text and
// sends it; Backspace empties the whole box.
TEST_F(ImbMonViewTest, TheSymbolBarAppliesOnLeavingAndTheMultipleBoxListsOrApplies)
{
    Put(L"AAA", 30000);
    Put(L"BBB", 20000);
    Write(_T("ImbalanceMonitor-0"), _T("ControlBars"), _T("1,1,1,1,1"));
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->RegisterForUpdates();
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CImbMonView& view = *frame->View;
    frame->LinkGroup = 2;
    CLinkRecorder other;
    Global->Frames.AddTail(&other);
    const auto idle = [&] { frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE); };
    CWnd* listButton = frame->SymbolBar.GetDlgItem(imbmon::SymbolListId);
    CWnd* multiple = frame->SymbolBar.GetDlgItem(imbmon::MultipleId);
    ASSERT_NE(listButton, nullptr);
    ASSERT_NE(multiple, nullptr);

    // Typed, then the focus goes on (Tab): applied and sent.
    frame->SymbolBox.SetFocus();
    frame->SymbolBox.SetWindowText(_T("AAA"));
    view.Grid.SetFocus();
    qel::gui::PumpPending();
    EXPECT_EQ(W(frame->CurrentSymbol), L"AAA");
    EXPECT_EQ(view.Grid.GetRowHeight(RowOf(view, L"BBB")), 0);
    idle();
    EXPECT_FALSE(listButton->IsWindowEnabled()) << "a single symbol";

    // "Multiple symbols" on (clicked with the mouse, so the box gives up
    // the focus first): the box's symbol goes to the list, the single one
    // is cleared.
    multiple->SetFocus();
    multiple->SendMessage(BM_CLICK);
    qel::gui::PumpPending();
    EXPECT_EQ(frame->MultiSym, 1);
    EXPECT_TRUE(frame->CurrentSymbol.IsEmpty());
    ASSERT_EQ(view.SymbolList.size(), 1u);
    EXPECT_EQ(W(view.SymbolList[0]), L"AAA");
    idle();
    EXPECT_TRUE(listButton->IsWindowEnabled());

    // Off again with another symbol typed: applied and sent to the group.
    frame->SymbolBox.SetWindowText(_T("BBB"));
    multiple->SetFocus();
    multiple->SendMessage(BM_CLICK);
    qel::gui::PumpPending();
    EXPECT_EQ(frame->MultiSym, 0);
    EXPECT_EQ(W(frame->CurrentSymbol), L"BBB");
    EXPECT_EQ(view.Grid.GetRowHeight(RowOf(view, L"AAA")), 0);
    idle();
    EXPECT_FALSE(listButton->IsWindowEnabled());

    // Backspace in the edit empties the whole box.
    MSG back{frame->SymbolBox.m_edit.GetSafeHwnd(), WM_KEYDOWN, VK_BACK, 1};
    frame->PreTranslateMessage(&back);
    CString text;
    frame->SymbolBox.GetWindowText(text);
    EXPECT_TRUE(text.IsEmpty()) << W(text);

    if (POSITION at = Global->Frames.Find(&other))
        Global->Frames.RemoveAt(at);
    EXPECT_EQ(other.Links, (std::vector<std::wstring>{L"AAA@2", L"BBB@2"}));
}

TEST_F(ImbMonViewTest, TheSymbolListDialogRefusesDuplicatesAndReadsStockLists)
{
    Put(L"IBM", 30000);
    Put(L"AAA", 20000);
    Write(_T("ImbalanceMonitor-0"), _T("ControlBars"), _T("1,1,1,1,1"));
    Write(_T("ImbalanceMonitor-0"), _T("MultiSym"), _T("1"));
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->RegisterForUpdates();
    CImbMonView& view = *frame->View;
    ASSERT_EQ(frame->MultiSym, 1);

    // A stock list of "~~~", "*x", an empty line, a line over 95
    // characters, one of 90 and "IBM.N": IBM and the 90 letters.
    const CString path = _T("./imbalance-stock-list.stk");
    ASSERT_TRUE(WriteUnicodeTextLines(path, {CString(L"~~~"), CString(L"*x"), CString(), CString(L"IBM.N"),
                                             CString(L'A', 96), CString(L'B', 90)}));

    std::vector<std::string> boxes;
    // "Load..." and "Save..." offer ".\Stocks\.stk" and get the path given
    // here.
    CString chosen = path;
    std::vector<CString> offered;
    Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (const INT_PTR answer = ChooseFile(dialog, chosen, &offered); answer >= 0)
            return answer;
        auto* up = dynamic_cast<CSymbolListDlg*>(dialog);
        if (up == nullptr || !up->Create(CImbMonSymbolListDlg::FormId, frame))
            return IDCANCEL;
        up->ShowWindow(SW_SHOW);
        up->SendMessage(WM_COMMAND, MAKEWPARAM(1965, BN_CLICKED), 0);
        EXPECT_EQ(up->Entries(), (std::vector<CString>{CString(L'B', 90), CString(L"IBM")}));
        up->List.ResetContent();
        up->Edit.SetWindowText(_T("IBM"));
        up->SendMessage(WM_COMMAND, MAKEWPARAM(1090, BN_CLICKED), 0);
        up->Edit.SetWindowText(_T(" ibm "));
        up->Edit.SetSel(5, 5);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        up->SendMessage(WM_COMMAND, MAKEWPARAM(1090, BN_CLICKED), 0);
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            boxes.push_back(std::string(CStringA(box.caption).GetString()) + "|" + CStringA(box.text).GetString());
        EXPECT_EQ(up->List.GetCount(), 1);
        // The refused text is selected whole, so that the next one typed
        // replaces it.
        int start = -1, end = -1;
        up->Edit.GetSel(start, end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, 5);
        // Saved and loaded back: the same entries.
        chosen = CString(m_folder.c_str()) + _T("/saved.stk");
        up->SendMessage(WM_COMMAND, MAKEWPARAM(1967, BN_CLICKED), 0);
        up->List.ResetContent();
        up->SendMessage(WM_COMMAND, MAKEWPARAM(1965, BN_CLICKED), 0);
        EXPECT_EQ(up->Entries(), (std::vector<CString>{CString(L"IBM")}));
        EXPECT_EQ(offered, (std::vector<CString>(3, CString(L".\\Stocks\\.stk"))));
        up->SendMessage(WM_KICKIDLE);
        qel::gui::PumpPending();
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        folder = folder.substr(0, folder.rfind('/') + 1);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(up->GetSafeHwnd(), qel::Utf8ToWide((folder + "imbalance-symbol-list.png").c_str())));
        up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        if (up->GetSafeHwnd() != nullptr)
            up->DestroyWindow();
        return IDOK;
    };
    frame->SendMessage(WM_COMMAND, imbmon::SymbolListId);
    Global->ModalDialogHook = nullptr;
    EXPECT_EQ(boxes, (std::vector<std::string>{"Symbol List|Symbol is already on list."}));
    ASSERT_EQ(view.SymbolList.size(), 1u);
    EXPECT_EQ(view.Grid.GetRowHeight(RowOf(view, L"AAA")), 0);
    EXPECT_GT(view.Grid.GetRowHeight(RowOf(view, L"IBM")), 0);

    // Cancel after "Remove All" leaves the window's list as it was.
    Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* up = dynamic_cast<CSymbolListDlg*>(dialog);
        if (up == nullptr || !up->Create(CImbMonSymbolListDlg::FormId, frame))
            return IDCANCEL;
        EXPECT_EQ(up->Entries(), (std::vector<CString>{CString(L"IBM")}));
        qel::gui::QueueMessageBoxAnswer(IDYES);
        up->SendMessage(WM_COMMAND, MAKEWPARAM(1974, BN_CLICKED), 0);
        EXPECT_EQ(up->List.GetCount(), 0);
        up->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        if (up->GetSafeHwnd() != nullptr)
            up->DestroyWindow();
        return IDCANCEL;
    };
    frame->SendMessage(WM_COMMAND, imbmon::SymbolListId);
    Global->ModalDialogHook = nullptr;
    const auto asked = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(std::wstring(asked[0].caption.GetString()), L"Remove All Symbols Confirmation");
    EXPECT_EQ(std::wstring(asked[0].text.GetString()), L"Remove all symbols from the list?");
    ASSERT_EQ(view.SymbolList.size(), 1u);
    EXPECT_EQ(W(view.SymbolList[0]), L"IBM");
}

TEST_F(ImbMonViewTest, TheSettingsDialogRefusesZeroAndSetsTheColumns)
{
    Put(L"AAA", 30000);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CImbMonView& view = *frame->View;
    const int pairQty = view.GetColumnPos(7);
    const int volume = view.GetColumnPos(imbmon::ColVolume);
    ASSERT_GT(view.Grid.GetColumnWidth(pairQty), 0);
    view.Grid.SetColumnWidth(pairQty, 90);

    // The dialog runs modeless from its template for the test.
    std::vector<std::string> boxes;
    bool stayedOpen = false;
    int shown = 0;
    Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* up = dynamic_cast<CImbMonSettingsDlg*>(dialog);
        if (up == nullptr || !up->Create(CImbMonSettingsDlg::IDD, frame))
            return IDCANCEL;
        ++shown;
        up->ShowWindow(SW_SHOW);
        EXPECT_EQ(up->ColumnList.GetCount(), 12);
        EXPECT_EQ(up->ColumnList.GetCheck(volume), 0) << "a column of width 0 is unchecked";
        if (shown == 1) {
            std::string folder = qel::ToNativePath(qel::GetModulePath());
            folder = folder.substr(0, folder.rfind('/') + 1);
            EXPECT_TRUE(qel::gui::GrabWindowToPng(up->GetSafeHwnd(),
                                                  qel::Utf8ToWide((folder + "imbalance-settings.png").c_str())));
            // MinQty 0 is refused and the dialog stays.
            up->SetDlgItemText(1002, _T("0"));
            qel::gui::QueueMessageBoxAnswer(IDOK);
            up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            for (const auto& box : qel::gui::TakeMessageBoxRecords())
                boxes.push_back(std::string(CStringA(box.caption).GetString()) + "|" + CStringA(box.text).GetString());
            stayedOpen = up->IsWindowVisible() != FALSE;
        }
        up->SetDlgItemText(1002, _T("5"));
        up->ColumnList.SetCheck(pairQty, shown == 1 ? 0 : 1);
        up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        const bool closed = !up->IsWindowVisible();
        const INT_PTR result = closed ? IDOK : IDCANCEL;
        if (up->GetSafeHwnd() != nullptr) {
            // The modeless run keeps the values; the view reads them after.
            up->DestroyWindow();
        }
        return result;
    };
    view.SendMessage(WM_COMMAND, imbmon::SettingsCommand);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Imbalance Monitor Settings|Quantity must be greater than zero."}));
    EXPECT_EQ(view.MinQty, 5);
    EXPECT_EQ(view.Grid.GetColumnWidth(pairQty), 0) << "unchecked";
    view.SendMessage(WM_COMMAND, imbmon::SettingsCommand);
    EXPECT_EQ(view.Grid.GetColumnWidth(pairQty), 70) << "checked again: 70, not the width it had";
    Global->ModalDialogHook = nullptr;

    LOGFONT font{};
    std::wcscpy(font.lfFaceName, L"Arial");
    font.lfWeight = FW_BOLD;
    font.lfItalic = TRUE;
    EXPECT_EQ(W(CImbMonSettingsDlg::DescribeFont(font, 9)), L"Arial 9 pt Bold Italic");
}

// The settings dialog lists a filtered column with its condition; a missing
// double-click choice is refused; Cancel keeps every setting, the font
// picked with "Font..." included; OK gives the grid that font and the rows
// its height.
TEST_F(ImbMonViewTest, TheSettingsDialogsFontChoiceAndCancel)
{
    Put(L"AAA", 30000);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CImbMonView& view = *frame->View;
    const int column = view.GetColumnPos(imbmon::ColCurImb);
    view.AddReplaceFilter(1, column);
    const CString marked = view.Grid.GetItemText(0, column);
    ASSERT_GT(marked.GetLength(), CString(_T("Cur Imb")).GetLength());
    const COLORREF back1 = view.Colours[CImbMonView::Back1];
    const CString face = view.Grid.GetDefaultCell(FALSE, FALSE)->GetFont()->lfFaceName;
    ASSERT_NE(W(face), L"Courier New");
    qel::settings::PageFontDialogRunner() = [](CFontDialog& dialog) {
        wcscpy(dialog.m_lf.lfFaceName, L"Courier New");
        dialog.m_lf.lfHeight = -40;
        dialog.m_lf.lfWeight = FW_BOLD;
        dialog.m_cf.iPointSize = 300;
        return static_cast<INT_PTR>(IDOK);
    };
    struct Run {
        bool ok;
        std::vector<std::string> boxes;
        CString listed, described;
    };
    std::vector<Run> runs;
    Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* up = dynamic_cast<CImbMonSettingsDlg*>(dialog);
        if (up == nullptr || !up->Create(CImbMonSettingsDlg::IDD, frame))
            return IDCANCEL;
        Run run;
        run.ok = runs.size() == 1;
        up->ShowWindow(SW_SHOW);
        up->ColumnList.GetText(column, run.listed);
        up->ColourButtons[CImbMonView::Back1].SetColor(RGB(1, 2, 3));
        up->SendMessage(WM_COMMAND, MAKEWPARAM(1065, BN_CLICKED), 0);
        up->GetDlgItemText(1219, run.described);
        up->DoubleClickCombo.SetCurSel(-1);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            run.boxes.push_back(std::string(CStringA(box.caption).GetString()) + "|" + CStringA(box.text).GetString());
        INT_PTR result = IDCANCEL;
        if (run.ok && up->IsWindowVisible()) {
            up->DoubleClickCombo.SetCurSel(2);
            up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            result = up->IsWindowVisible() ? IDCANCEL : IDOK;
        }
        runs.push_back(run);
        up->DestroyWindow();
        return result;
    };
    // Cancel after Font... and a colour: nothing changes.
    view.SendMessage(WM_COMMAND, imbmon::SettingsCommand);
    EXPECT_EQ(view.Colours[CImbMonView::Back1], back1);
    EXPECT_EQ(W(view.Grid.GetDefaultCell(FALSE, FALSE)->GetFont()->lfFaceName), W(face));
    const int normalBefore = view.NormalRowHeight;
    // OK: the colour, the action and the font.
    view.SendMessage(WM_COMMAND, imbmon::SettingsCommand);
    Global->ModalDialogHook = nullptr;
    qel::settings::PageFontDialogRunner() = [](CFontDialog& dialog) { return dialog.DoModal(); };
    ASSERT_EQ(runs.size(), 2u);
    for (const Run& run : runs) {
        EXPECT_EQ(W(run.listed), W(marked)) << "the heading with its condition";
        EXPECT_EQ(W(run.described), L"Courier New 30 pt Bold");
        EXPECT_EQ(run.boxes, (std::vector<std::string>{"Imbalance Monitor Settings|Please select a double-click action."}));
    }
    EXPECT_EQ(view.Colours[CImbMonView::Back1], RGB(1, 2, 3));
    EXPECT_EQ(view.DoubleClkAct, 2);
    EXPECT_EQ(W(view.Grid.GetDefaultCell(FALSE, FALSE)->GetFont()->lfFaceName), L"Courier New");
    EXPECT_GT(view.NormalRowHeight, normalBefore) << "a larger font, taller rows";
    EXPECT_EQ(view.Grid.GetRowHeight(1), view.NormalRowHeight);
    EXPECT_EQ(view.Grid.GetRowHeight(0), static_cast<int>(view.NormalRowHeight * 1.44));
}

// A point of a grid cell on the screen.
CPoint CellOnScreen(CImbMonView& view, int row, int column)
{
    CRect rect;
    view.Grid.GetCellRect(row, column, &rect);
    CPoint point = rect.CenterPoint();
    view.Grid.ClientToScreen(&point);
    return point;
}

bool HasItem(const std::vector<qel::gui::PopupMenuItemRecord>& items, UINT id)
{
    for (const auto& item : items)
        if (item.id == id)
            return true;
    return false;
}

// The heading row: a right drag moves the window, a right click opens the
// heading menu, whose Add/Edit Filter puts the column's condition and its
// mark in the heading and whose Remove Filter takes both away; without the
// heading the row menu carries the window's whole menu.
TEST_F(ImbMonViewTest, TheHeadingMovesTheWindowAndItsMenuFiltersTheColumn)
{
    Put(L"AAA", 30000);
    Put(L"BBB", -25000);
    Put(L"CCC", 5000);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(20, 20, 600, 300);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CImbMonView& view = *frame->View;
    const int column = view.GetColumnPos(imbmon::ColCurImb);
    const CString heading = view.Grid.GetItemText(0, column);

    CRect before, after;
    frame->GetWindowRect(&before);
    CPoint at = CellOnScreen(view, 0, column);
    view.GridRightPress(at);
    view.GridPointerMove(at + CPoint(30, 15));
    EXPECT_EQ(view.GridRightRelease(at + CPoint(30, 15)), 0) << "a drag opens no menu";
    frame->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft() - before.TopLeft(), CSize(30, 15));
    EXPECT_EQ(after.Size(), before.Size());

    // A click: the heading menu; its Add/Edit Filter edits this column's
    // condition ("Cur Imb" above 20,000 by magnitude).
    std::vector<FilterEditRequest> asked;
    view.ConditionEditor = [&](const FilterEditRequest& request, CFilterItem& working) {
        asked.push_back(request);
        working.Kind = CFilterItem::KindNumber;
        working.Operator = CFilterItem::OpGreater;
        working.Number = 20000;
        return true;
    };
    at = CellOnScreen(view, 0, column);
    view.GridRightPress(at);
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(32845);
    EXPECT_EQ(view.GridRightRelease(at + CPoint(1, 1)), 2);
    qel::gui::PumpPending();
    std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    const auto& nested = menus[0].nested;
    int addEdit = -1, removeAll = -1;
    for (int i = 0; i < static_cast<int>(nested.size()); ++i) {
        if (nested[static_cast<std::size_t>(i)].id == 32845)
            addEdit = i;
        if (nested[static_cast<std::size_t>(i)].id == 32841)
            removeAll = i;
    }
    ASSERT_GE(addEdit, 0);
    EXPECT_EQ(nested[static_cast<std::size_t>(addEdit + 1)].id, 32846u);
    EXPECT_EQ(addEdit + 2, removeAll) << "before Remove All Filters";
    EXPECT_TRUE(HasItem(nested, 32842) && HasItem(nested, 32843) && HasItem(nested, 32844));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].ColumnKind, CFilterItem::KindNumber);
    ASSERT_NE(view.Filter.GetCondition(imbmon::ColCurImb), nullptr);
    EXPECT_EQ(view.Grid.GetRowHeight(RowOf(view, L"CCC")), 0);
    EXPECT_GT(view.Grid.GetRowHeight(RowOf(view, L"BBB")), 0) << "by magnitude";
    const CString marked = view.Grid.GetItemText(0, column);
    EXPECT_NE(W(marked), W(heading));
    EXPECT_EQ(marked.Find(heading), 0) << "the condition behind the heading";
    ASSERT_GT(view.FilteredColumns.size(), static_cast<std::size_t>(column));
    EXPECT_TRUE(view.FilteredColumns[static_cast<std::size_t>(column)]);

    // The heading as drawn with its mark.
    view.Grid.Invalidate();
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide((folder + "imbalance-filter-mark.png").c_str())));

    // The mark follows its column when the column moves.
    view.SendMessage(WM_APP + 524, 0, MAKELPARAM(column, 0));
    EXPECT_EQ(W(view.Grid.GetItemText(0, 0)), W(marked));
    EXPECT_TRUE(view.FilteredColumns[0]);
    EXPECT_FALSE(view.FilteredColumns[static_cast<std::size_t>(column)]) << "the flag moved with it";

    // Remove Filter of the heading's column: the condition and mark go.
    view.RightClicked = CCellID(0, view.GetColumnPos(imbmon::ColCurImb));
    frame->SendMessage(WM_COMMAND, 32846);
    EXPECT_EQ(view.Filter.GetCondition(imbmon::ColCurImb), nullptr);
    EXPECT_EQ(W(view.Grid.GetItemText(0, view.GetColumnPos(imbmon::ColCurImb))), W(heading));
    EXPECT_GT(view.Grid.GetRowHeight(RowOf(view, L"CCC")), 0);

    // Without the heading the row menu has the window's menu too.
    view.RightClicked = CCellID(1, 1);
    qel::gui::QueuePopupMenuAnswer(0);
    view.ShowRowMenu();
    menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_FALSE(HasItem(menus[0].items, 32905)) << "the heading is shown";
    frame->SendMessage(WM_COMMAND, imbmon::ColumnHeaderCommand);
    ASSERT_FALSE(frame->ShowHeading);
    qel::gui::QueuePopupMenuAnswer(0);
    view.ShowRowMenu();
    menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(HasItem(menus[0].items, 32905) && HasItem(menus[0].items, 57665));
    EXPECT_TRUE(HasItem(menus[0].nested, 32841) && HasItem(menus[0].nested, 32919));
}

// Dragging the selected rows drags the shown ones' symbols; a drop puts its
// symbol into the symbol box and applies it, or adds it to the list.
TEST_F(ImbMonViewTest, DragsTheShownSelectedSymbolsAndADropAppliesOne)
{
    Put(L"AAA", 30000);
    Put(L"BBB", 0); // hidden by MinQty
    Put(L"CCC", 20000);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->RegisterForUpdates();
    CImbMonView& view = *frame->View;
    view.RefreshRows();
    EXPECT_TRUE(view.BuildDragText().IsEmpty()) << "nothing selected";
    view.Grid.SetSingleRowSelection(FALSE);
    view.Grid.SetSelectedRange(1, 0, 3, view.Grid.GetColumnCount() - 1, FALSE);
    std::vector<CString> dragged;
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) -> DROPEFFECT {
        EXPECT_EQ(allowed, DROPEFFECT(DROPEFFECT_COPY));
        dragged.push_back(pstest::DraggedText(data));
        return DROPEFFECT_NONE;
    });
    NMHDR begin{view.Grid.GetSafeHwnd(), imbmon::GridId, LVN_BEGINDRAG};
    view.SendMessage(WM_NOTIFY, imbmon::GridId, reinterpret_cast<LPARAM>(&begin));
    qel::gui::SetDragDriver(nullptr);
    ASSERT_EQ(dragged.size(), 1u);
    CDragAndDropInfo info;
    ASSERT_TRUE(info.DecodeFixString(dragged[0]));
    ASSERT_EQ(info.m_SymList.GetCount(), 2) << "three selected, one hidden";
    EXPECT_EQ(W(info.m_SymList.GetHead()), L"AAA");
    EXPECT_EQ(W(info.m_SymList.GetTail()), L"CCC");
    EXPECT_EQ(W(info.m_AcctList.GetHead()), L"AAA") << "the second list too";

    CDragAndDropInfo drop;
    drop.m_SymList.AddTail(_T("CCC.N"));
    drop.m_AcctList.AddTail(_T("CCC"));
    EXPECT_NE(qel::gui::DropTextOnWindow(view.GetSafeHwnd(), CPoint(5, 5), drop.IncodeFixString(), DROPEFFECT_COPY),
              DROPEFFECT(DROPEFFECT_NONE));
    EXPECT_EQ(W(frame->CurrentSymbol), L"CCC");
    EXPECT_EQ(view.Grid.GetRowHeight(RowOf(view, L"AAA")), 0) << "the dropped symbol applies";
    EXPECT_FALSE(view.DropSymbolText(_T("")));
    EXPECT_EQ(W(frame->CurrentSymbol), L"CCC");

    frame->MultiSym = 1;
    CDragAndDropInfo second;
    second.m_SymList.AddTail(_T("AAA"));
    EXPECT_TRUE(view.DropSymbolText(second.IncodeFixString()));
    ASSERT_EQ(view.SymbolList.size(), 1u);
    EXPECT_EQ(W(view.SymbolList[0]), L"AAA");
}

// The 2-second sort: rows follow their records with their heights and the
// selection, equal magnitudes keep their order, another column sorts by
// its values, and an alert after a sort finds its record's new row.
TEST_F(ImbMonViewTest, TheSortMovesRowsWithTheirHeightsSelectionAndRecords)
{
    Put(L"AAA", 1000);
    Put(L"BBB", -3000);
    Put(L"CCC", 0); // hidden by MinQty
    Put(L"DDD", 2000);
    Put(L"EEE", -2000);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CImbMonView& view = *frame->View;
    view.Grid.SetSingleRowSelection(FALSE);
    const int ddd = RowOf(view, L"DDD");
    view.Grid.SetSelectedRange(ddd, 0, ddd, view.Grid.GetColumnCount() - 1, FALSE);
    view.Grid.SetFocusCell(ddd, 1);
    const int before = RowOf(view, L"DDD") < RowOf(view, L"EEE") ? 0 : 1; // the tie's order
    view.RefreshRows();
    std::vector<std::wstring> order;
    for (int row = 1; row < view.Grid.GetRowCount(); ++row)
        order.push_back(W(view.RecordAt(row)->Symbol));
    const std::vector<std::wstring> tie = before == 0 ? std::vector<std::wstring>{L"DDD", L"EEE"}
                                                      : std::vector<std::wstring>{L"EEE", L"DDD"};
    EXPECT_EQ(order, (std::vector<std::wstring>{L"BBB", tie[0], tie[1], L"AAA", L"CCC"})) << "by magnitude, descending";
    EXPECT_EQ(view.Grid.GetRowHeight(RowOf(view, L"CCC")), 0) << "the hidden row stays hidden";
    EXPECT_GT(view.Grid.GetRowHeight(RowOf(view, L"AAA")), 0);
    EXPECT_TRUE(view.Grid.IsCellSelected(RowOf(view, L"DDD"), 0)) << "the selection follows its row";
    EXPECT_FALSE(view.Grid.IsCellSelected(RowOf(view, L"BBB"), 0));
    EXPECT_EQ(view.Grid.GetFocusCell().row, RowOf(view, L"DDD"));
    EXPECT_EQ(W(view.GetCurrentSymbol()), L"DDD");

    // By symbol, ascending.
    view.Grid.SetSortColumn(view.GetColumnPos(imbmon::ColSym));
    view.Grid.SetSortAscending(TRUE);
    view.RefreshRows();
    for (int row = 1; row < view.Grid.GetRowCount(); ++row)
        EXPECT_EQ(view.RecordAt(row)->Symbol, CString(std::wstring(1, static_cast<wchar_t>(L'A' + row - 1)).c_str()) +
                                                  CString(std::wstring(2, static_cast<wchar_t>(L'A' + row - 1)).c_str()));

    // CCC's alert after the sort: its own row is shown.
    Global->Cache.m_mapMdxInfo[_T("CCC_N")]->NetImbalance = 5000;
    CAlert2Msg alert;
    alert.Sym = "CCC";
    alert.Text1 = "N";
    alert.SourceCode = 127;
    view.OnAlert(alert);
    EXPECT_GT(view.Grid.GetRowHeight(3), 0);
    EXPECT_EQ(W(view.RecordAt(3)->Symbol), L"CCC");
    int shown = 0;
    for (int row = 1; row < view.Grid.GetRowCount(); ++row)
        shown += view.Grid.GetRowHeight(row) > 0 ? 1 : 0;
    EXPECT_EQ(shown, 5);
}

// An alert finds its record's row by the symbol and market as the rows are
// keyed, 8-bit letters widened as the code page has them (0x80 is the euro
// sign, 0xE9 an e with an acute accent); a record the rows lack gets one.
TEST_F(ImbMonViewTest, AnAlertFindsItsRowByItsWidenedSymbol)
{
    Put(L"\u20ACX", 0); // hidden by MinQty
    Put(L"AAA", 1000);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CImbMonView& view = *frame->View;
    const int rows = view.Grid.GetRowCount();
    const int euro = RowOf(view, L"\u20ACX");
    ASSERT_GT(euro, 0);
    EXPECT_EQ(view.Grid.GetRowHeight(euro), 0);
    Global->Cache.m_mapMdxInfo[_T("\u20ACX_N")]->NetImbalance = 5000;
    CAlert2Msg alert;
    alert.Sym = "\x80X";
    alert.Text1 = "N";
    alert.SourceCode = 127;
    view.OnAlert(alert);
    EXPECT_GT(view.Grid.GetRowHeight(euro), 0) << "its own row shown";
    EXPECT_EQ(view.Grid.GetRowCount(), rows);

    Put(L"CAF\u00C9", 5000);
    alert.Sym = "CAF\xC9";
    view.OnAlert(alert);
    ASSERT_EQ(view.Grid.GetRowCount(), rows + 1) << "a row of its own";
    EXPECT_EQ(RowOf(view, L"CAF\u00C9"), rows);
    view.OnAlert(alert);
    EXPECT_EQ(view.Grid.GetRowCount(), rows + 1) << "found the second time";
}

} // namespace

namespace {

// A point inside a grid cell, in the grid's client coordinates, clear of
// its text and grid lines.
CPoint CellCorner(CImbMonView& view, int row, int column)
{
    CRect rect;
    view.Grid.GetCellRect(row, column, &rect);
    return {rect.left + 2, rect.top + rect.Height() / 2};
}

void LeftDrag(CWnd& grid, CPoint from, CPoint to)
{
    grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
    grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    qel::gui::PumpPending();
}

// A zero-width column stays shut: its heading's divider dragged with the
// mouse sizes the shown column on its left, never the hidden one; at the
// grid's end (the default layout hides Near, Far, Volume and %Volume) and in
// the middle ("Exch" saved at 0).
TEST_F(ImbMonViewTest, AHiddenColumnsDividerDraggedOpenStaysHidden)
{
    Put(L"AAA", 30000);
    for (const LPCTSTR savedWidths : {static_cast<LPCTSTR>(nullptr), _T("70 70 0 80 80 70 70 70 60 0 0 0")}) {
        SCOPED_TRACE(savedWidths == nullptr ? "default widths" : "Exch saved hidden");
        Write(_T("ImbalanceMonitor-0"), _T("Widths"), savedWidths);
        CImbMonFrame* frame = OpenShown();
        ASSERT_NE(frame, nullptr);
        CImbMonView& view = *frame->View;
        const auto widths = [&] {
            std::vector<int> all;
            for (int col = 0; col < view.Grid.GetColumnCount(); ++col)
                all.push_back(view.Grid.GetColumnWidth(col));
            return all;
        };
        const std::vector<int> before = widths();
        int left = -1;
        for (int col = 1; col < view.Grid.GetColumnCount() && left < 0; ++col)
            if (before[col] == 0 && before[col - 1] > 0)
                left = col - 1;
        ASSERT_GE(left, 0);
        // Pressed on the divider, and a pixel either side of it.
        for (const int dx : {0, 1, -1}) {
            SCOPED_TRACE(dx);
            CRect heading;
            view.Grid.GetCellRect(0, left, &heading);
            CPoint from(heading.right + dx, heading.CenterPoint().y), to(heading.right + 40, heading.CenterPoint().y);
            view.Grid.ClientToScreen(&from);
            view.Grid.ClientToScreen(&to);
            qel::gui::SimulateMouse(WM_MOUSEMOVE, from);
            qel::gui::SimulateMouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
            qel::gui::SimulateMouse(WM_MOUSEMOVE, to, MK_LBUTTON);
            qel::gui::SimulateMouse(WM_LBUTTONUP, to);
            qel::gui::PumpPending();
            const std::vector<int> after = widths();
            for (int col = 0; col < view.Grid.GetColumnCount(); ++col) {
                if (before[col] == 0) {
                    EXPECT_EQ(after[col], 0) << "column " << col << " opened";
                }
            }
        }
        EXPECT_GT(view.Grid.GetColumnWidth(left), before[left]) << "the shown column on the left is sized";
        frame->DestroyWindow();
        qel::gui::PumpPending();
    }
}

// The grid as painted: a heading click sorts by that column, the rows'
// backgrounds alternate over a hidden one, each imbalance cell has its
// side's colours, and a heading dragged to another place takes its cells,
// their colours and its place in "Columns" with it.
TEST_F(ImbMonViewTest, AHeadingClickSortsAndADraggedHeadingTakesItsPaintedCells)
{
    Put(L"DDD", 5000);
    Put(L"BBB", -25000);
    Put(L"EEE", -1000);
    Put(L"CCC", 0); // hidden by MinQty
    Put(L"AAA", 30000);
    CImbMonFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr);
    CImbMonView& view = *frame->View;

    const int sym = view.GetColumnPos(imbmon::ColSym);
    CRect heading;
    view.Grid.GetCellRect(0, sym, &heading);
    LeftDrag(view.Grid, heading.CenterPoint(), heading.CenterPoint());
    ASSERT_EQ(view.Grid.GetSortColumn(), sym);
    std::vector<std::wstring> order;
    for (int row = 1; row < view.Grid.GetRowCount(); ++row)
        order.push_back(W(view.RecordAt(row)->Symbol));
    const std::vector<std::wstring> ascending = {L"AAA", L"BBB", L"CCC", L"DDD", L"EEE"};
    if (view.Grid.GetSortAscending())
        EXPECT_EQ(order, ascending);
    else
        EXPECT_EQ(order, std::vector<std::wstring>(ascending.rbegin(), ascending.rend()));
    if (!view.Grid.GetSortAscending()) {
        LeftDrag(view.Grid, heading.CenterPoint(), heading.CenterPoint());
        ASSERT_TRUE(view.Grid.GetSortAscending());
    }
    ASSERT_EQ(RowOf(view, L"DDD"), 4);

    const COLORREF back1 = RGB(12, 12, 12), back2 = RGB(24, 24, 24), buy = RGB(0, 0, 128), sell = RGB(128, 0, 0);
    const auto painted = [&](int row, int column) {
        view.Grid.Invalidate();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.Grid.GetSafeHwnd(), TRUE);
        const CPoint at = CellCorner(view, row, column);
        return image.GetPixel(at.x, at.y);
    };
    const struct {
        const wchar_t* symbol;
        COLORREF symBack, curBack;
    } rows[] = {
        {L"AAA", back2, buy},
        {L"BBB", back1, sell},
        {L"DDD", back2, buy}, // the hidden CCC above it is not counted
        {L"EEE", back1, sell},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(painted(RowOf(view, r.symbol), sym), r.symBack) << static_cast<char>(r.symbol[0]);
        EXPECT_EQ(painted(RowOf(view, r.symbol), view.GetColumnPos(imbmon::ColCurImb)), r.curBack) << static_cast<char>(r.symbol[0]);
    }

    // "Exch" dragged from position 2 onto position 5 lands at 4.
    ASSERT_EQ(view.GetColumnPos(imbmon::ColExch), 2);
    const std::wstring exchHeading = W(view.Grid.GetItemText(0, 2));
    CRect exch, target;
    view.Grid.GetCellRect(0, 2, &exch);
    view.Grid.GetCellRect(0, 5, &target);
    LeftDrag(view.Grid, exch.CenterPoint(), CPoint(target.left + 3, target.CenterPoint().y));
    EXPECT_EQ(view.GetColumnId(4), imbmon::ColExch);
    EXPECT_EQ(view.GetColumnPos(imbmon::ColCurImb), 2);
    EXPECT_EQ(W(view.Grid.GetItemText(0, 4)), exchHeading);
    const int bbb = RowOf(view, L"BBB");
    view.Grid.Invalidate();
    qel::gui::PumpPending();
    EXPECT_EQ(W(view.Grid.GetItemText(bbb, 4)), L"N");
    EXPECT_EQ(painted(bbb, 2), sell) << "Cur Imb's colours at its new place";
    EXPECT_EQ(painted(bbb, 4), back1);
    frame->SaveSettings(2);
    EXPECT_EQ(W(Key(_T("ImbalanceMonitor-2"), _T("Columns"))), L"0 1 3 4 2 5 6 7 8 9 10 11");
}

} // namespace

// The window's menu carries the window commands of every list window, and
// its Title Bar and Status Bar bring back what they hid; the totals panes
// draw themselves (their histograms in the buy and sell colours).
TEST_F(ImbMonViewTest, TheMenuBringsBackTheBarsAndTheTotalsPanesDrawThemselves)
{
    Put(L"AAA", 40000000);
    Put(L"BBB", -30000000);
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(20, 20, 600, 300);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CMenu* menu = frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    const auto popupIds = [menu](int position) {
        std::vector<UINT> ids;
        if (CMenu* popup = menu->GetSubMenu(position))
            for (UINT i = 0; i < popup->GetMenuItemCount(); ++i)
                ids.push_back(popup->GetMenuItemID(static_cast<int>(i)));
        return ids;
    };
    EXPECT_EQ(popupIds(0), (std::vector<UINT>{33482, 32913, 32851, 0, 32892, 32882, 32808, 33391, 32817, 0, 32923,
                                              33118, 0, 32816, 32815, 32905, 57665}));
    EXPECT_EQ(popupIds(3), (std::vector<UINT>{32920, 32917, 32803, 32804, 59393, 0, 32919}));

    // Hidden and back through the same items.
    ASSERT_TRUE(frame->StatusBar.IsWindowVisible());
    frame->SendMessage(WM_COMMAND, 59393);
    qel::gui::PumpPending();
    EXPECT_FALSE(frame->StatusBar.IsWindowVisible());
    frame->SendMessage(WM_COMMAND, 59393);
    qel::gui::PumpPending();
    EXPECT_TRUE(frame->StatusBar.IsWindowVisible());
    ASSERT_NE(frame->GetStyle() & WS_CAPTION, 0u);
    frame->SendMessage(WM_COMMAND, 32920);
    EXPECT_EQ(frame->GetStyle() & WS_CAPTION, 0u);
    frame->SendMessage(WM_COMMAND, 32920);
    EXPECT_NE(frame->GetStyle() & WS_CAPTION, 0u);

    for (int pane : {0, 1})
        EXPECT_NE(frame->StatusBar.GetPaneStyle(pane) & SBPS_OWNERDRAW, 0u) << pane;
    frame->AlertsPending = true;
    frame->OnTick2s();
    frame->StatusBar.Invalidate();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(frame->StatusBar.GetSafeHwnd(), TRUE);
    ASSERT_FALSE(image.IsNull());
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(image.SavePng(qel::Utf8ToWide((folder + "imbalance-totals.png").c_str())));
    CRect buy, sell;
    frame->StatusBar.GetItemRect(0, &buy);
    frame->StatusBar.GetItemRect(1, &sell);
    const COLORREF buyBack = frame->View->Colours[CImbMonView::BuyBack];
    const COLORREF sellBack = frame->View->Colours[CImbMonView::SellBack];
    // 40 and 30 million of a 50 million scale: most of each pane, from its
    // outer side.
    EXPECT_GT(image.CountPixels(CRect(buy.right - buy.Width() / 2, buy.top, buy.right, buy.bottom), buyBack), 0);
    EXPECT_EQ(image.CountPixels(CRect(buy.left, buy.top, buy.left + buy.Width() / 8, buy.bottom), buyBack), 0);
    EXPECT_GT(image.CountPixels(CRect(sell.left, sell.top, sell.left + sell.Width() / 2, sell.bottom), sellBack), 0);
    EXPECT_EQ(image.CountPixels(CRect(sell.right - sell.Width() / 8, sell.top, sell.right, sell.bottom), sellBack), 0);
}

// A right click on an empty grid (no rows, heading, menu bar and caption
// hidden) still shows the row menu with the window's whole menu in it.
TEST_F(ImbMonViewTest, ARightClickOnAnEmptyGridShowsTheRowMenu)
{
    Write(_T("ImbalanceMonitor-0"), _T("ControlBars"), _T("0,0,0,1,0"));
    CImbMonFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(20, 20, 600, 300);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CImbMonView& view = *frame->View;
    ASSERT_EQ(frame->GetMenu(), nullptr);
    ASSERT_FALSE(frame->ShowHeading);
    ASSERT_EQ(view.Grid.GetRowCount(), 1) << "only the hidden heading row";
    CRect grid;
    view.Grid.GetWindowRect(&grid);
    const CPoint at = grid.CenterPoint();
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    qel::gui::SimulateMouse(WM_RBUTTONDOWN, at, MK_RBUTTON);
    qel::gui::SimulateMouse(WM_RBUTTONUP, at, 0);
    qel::gui::PumpPending();
    const std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(HasItem(menus[0].items, 32905) && HasItem(menus[0].items, 57665));
    EXPECT_TRUE(HasItem(menus[0].nested, 32804) && HasItem(menus[0].nested, 32920)) << "the menu and caption back";
    EXPECT_TRUE(HasItem(menus[0].nested, 32917)) << "the heading back";
}

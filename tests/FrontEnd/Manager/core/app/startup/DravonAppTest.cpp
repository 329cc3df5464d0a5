/*
 * Runs the application's start-up against temporary settings files and faked services, then checks
 * the windows, settings, exit status and message boxes it leaves. A test takes an app from NewApp,
 * changes its Start hooks, its command line or the ini files, and then calls InitInstance, which
 * acts on them. The hooks report back through the fixture's counters, exitStatus and boxes. A
 * normal start holds an instance mutex until the app is ended, so a test that starts several apps
 * in turn calls EndApp between them.
 */
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FrontEnd/Manager/core/app/startup/DravonApp.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BoxDialogTemplate.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"

QEL_USE_RESOURCES(VerbisPor);

namespace {

// Start-up with its system services faked: the main window is a plain frame
// and boxes answer at once, their texts in `boxes`.
class DravonAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // The process id in the name keeps test programs that run at the same time out of each
        // other's settings.
        m_dir = std::filesystem::temp_directory_path() / ("qel-dravon-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        m_globalIni = qel::FromNativePath((m_dir / "$QelGlobal.ini").string());
        m_valuesIni = qel::FromNativePath((m_dir / "$QelValues.ini").string());
        // A suppressed box answers Cancel without opening, so no test waits for a click.
        SuppressAppMessageBoxes(true);
    }
    void TearDown() override
    {
        // Apps end before the resource handle is reset and the folder with their ini files is
        // removed.
        while (!m_apps.empty())
            EndApp();
        SuppressAppMessageBoxes(false);
        // Drops a language module's handle that a test may have left, so that the next test starts
        // with the program's own resources.
        AfxSetResourceHandle(nullptr);
        std::filesystem::remove_all(m_dir);
    }

    // Builds an app on a CGlobal of its own, with hooks in place but not yet started. Both sit
    // behind unique_ptr, so references to them stay valid when the vectors grow, until EndApp
    // destroys them.
    CDravonApp& NewApp()
    {
        m_globals.push_back(std::make_unique<CGlobal>());
        CGlobal& global = *m_globals.back();
        // Suppressed boxes are known only by their line in the activity log. The prefix is cut off
        // and the rest kept: a line ending in "while quiet: Title: Disk full" is stored as "Title:
        // Disk full", and lines without the prefix at their start are ignored.
        global.ActivityLogHook = [this](const CString& line) {
            const CString quiet = _T("Message box answered Cancel while quiet: ");
            if (line.Find(quiet) == 0)
                boxes.push_back(line.Mid(quiet.GetLength()));
        };
        m_apps.push_back(std::make_unique<CDravonApp>(global));
        CDravonApp& app = *m_apps.back();
        app.Start.GlobalIni = m_globalIni;
        app.Start.ValuesIni = m_valuesIni;
        // Apps of one test program share this name, which lets a second start find the first,
        // while the process id keeps other running programs out of the check.
        app.Start.InstanceName.Format(_T("QelDravonTest-%d"), static_cast<int>(::getpid()));
        // Unlike a real exit this returns, so InitInstance goes on and still has to report failure
        // itself. An exitStatus of -1 means that it was not called.
        app.Start.ExitProcess = [this](int status) { exitStatus = status; };
        app.Start.MakeMainFrame = [this, &global](CDocTemplate& docTemplate) -> CFrameWnd* {
            ++framesMade;
            CString title;
            docTemplate.GetDocString(title, CDocTemplate::windowTitle);
            auto* frame = new CFrameWnd;
            if (!frame->Create(nullptr, title))
                return nullptr;
            // The factory itself publishes the window's handle, which is later compared with
            // m_pMainWnd.
            global.MainWnd = frame->GetSafeHwnd();
            return frame;
        };
        // continueResult is read when start-up gets here, so a test may still change it after
        // NewApp.
        app.Start.ContinueStartUp = [this](CFrameWnd&) {
            ++continuations;
            return continueResult;
        };
        return app;
    }
    // Ends the newest app, of which there must be one. The app was built on the global's reference
    // and so is destroyed first; popping both vectors together keeps their last entries a pair.
    void EndApp()
    {
        m_apps.back()->ExitInstance();
        m_apps.pop_back();
        m_globals.pop_back();
    }
    // The newest app's global; after a second NewApp the first one's is no longer reached this
    // way.
    CGlobal& Global() { return *m_globals.back(); }
    // A missing key reads as "-", which tells it apart from an empty value.
    CString Special(LPCTSTR key) const { return GetPrivateProfileString(_T("SpecialValues"), key, _T("-"), m_valuesIni); }
    // A null value deletes the key, which gives the case of no language chosen at all.
    void SetLanguage(LPCTSTR value) { WritePrivateProfileString(_T("General"), _T("Language"), value, m_globalIni); }

    std::vector<CString> boxes;
    int exitStatus = -1;
    int framesMade = 0;
    int continuations = 0;
    bool continueResult = true;
    std::filesystem::path m_dir;
    CString m_globalIni, m_valuesIni;

private:
    // Declared before m_apps because members are destroyed in reverse order, so an app never
    // outlives its global.
    std::vector<std::unique_ptr<CGlobal>> m_globals;
    std::vector<std::unique_ptr<CDravonApp>> m_apps;
};

TEST_F(DravonAppTest, StartsUpToAShownMainWindowWithTheProductTitle)
{
    CDravonApp& app = NewApp();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(framesMade, 1);
    EXPECT_EQ(continuations, 1);
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(app.m_pMainWnd->IsWindowVisible());
    EXPECT_STREQ(Global().ProductTitle, _T("Velmora Trader(R) Manager"));
    CString title;
    app.m_pMainWnd->GetWindowText(title);
    EXPECT_STREQ(title, _T("Velmora Trader(R) Manager"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DravonAppTest, LanguageIndexChoosesTheModuleAndOthersMeanEnglish)
{
    // `language`: the settings sheet's choice, which its OK writes back.
    struct Case { LPCTSTR value; LPCTSTR code; LPCTSTR unknownText; int language; };
    // Value 1 loads the Portuguese module. An absent key and the out-of-range 3 and -1 fall back
    // to English, and the setting then reads 0, not the number in the file. Value 2 has a test of
    // its own, as its module cannot be loaded here.
    const Case cases[] = {
        {nullptr, _T("ENG"), _T("Unknown"), 0},
        {_T("3"), _T("ENG"), _T("Unknown"), 0},
        {_T("-1"), _T("ENG"), _T("Unknown"), 0},
        {_T("1"), _T("POR"), _T("Desconhecido"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : _T("none"));
        SetLanguage(c.value);
        CDravonApp& app = NewApp();
        ASSERT_TRUE(app.InitInstance());
        EXPECT_STREQ(Global().LanguageCode, c.code);
        EXPECT_EQ(Global().Settings.Language, c.language);
        EXPECT_STREQ(LoadResString(6535), c.unknownText);
        // The module lacks the product title: the program's own stands in.
        EXPECT_STREQ(Global().ProductTitle, _T("Velmora Trader(R) Manager"));
        EXPECT_EQ(Global().ResourceModule, AfxGetResourceHandle());
        // Ended inside the loop because the next case's start would otherwise find this instance
        // running and return FALSE.
        EndApp();
        EXPECT_STREQ(LoadResString(6535), _T("Unknown")) << "the module is released at exit";
    }
}

TEST_F(DravonAppTest, AMissingLanguageModuleShowsTheSystemTextAndEndsTheProcess)
{
    // Index 2 is a known language, so unlike 3 it does not fall back to English: the load is
    // tried, fails with error 126 and ends start-up.
    SetLanguage(_T("2"));
    CDravonApp& app = NewApp();
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(exitStatus, CDravonApp::ResourceModuleFailedStatus);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0], _T(": Resource DLL load failed with error 126:\nThe specified module could not be found.\r\n"))
        << "no product title yet for the caption";
    EXPECT_EQ(framesMade, 0);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "$QelValues.ini")) << "nothing is written before the module";
}

TEST_F(DravonAppTest, SeparatorsAreCutToFourCharacters)
{
    CDravonApp& app = NewApp();
    // Stands in for the system's locale. The five characters of "<dec>" are cut to "<dec", and the
    // pattern is built from the cut text, followed by the ten digits; the one-character thousands
    // separator stays as it is.
    app.Start.LocaleValue = [](LCTYPE type) { return CString(type == LOCALE_SDECIMAL ? _T("<dec>") : _T("'")); };
    ASSERT_TRUE(app.InitInstance());
    EXPECT_STREQ(Global().DecimalSeparator, _T("<dec"));
    EXPECT_STREQ(Global().DecimalPattern, _T("(<dec0123456789)"));
    EXPECT_STREQ(Global().ThousandsSeparator, _T("'"));
}

TEST_F(DravonAppTest, BrandFlagsFollowTheProductTitleCaseSensitively)
{
    struct Case { LPCTSTR title; bool flags[5]; };
    // The flags stand in the order of the array in the loop, so index 2 is Halvenor. A title sets
    // the flag of each name it contains: the last one holds four names and sets four flags.
    const Case cases[] = {
        {_T("Velmora Trader(R) Manager"), {false, false, false, false, false}},
        {_T("Halvenor Manager"), {false, false, true, false, false}},
        {_T("halvenor Manager"), {false, false, false, false, false}},
        {_T("Brindlecourt Norcastle Tamberlyn Wyncrest"), {true, true, false, true, true}},
    };
    // One global serves all cases without an app, so SetBrandFlags must also clear flags: Halvenor
    // is set by the second title and has to be false again for the third.
    CGlobal global;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        global.ProductTitle = c.title;
        global.SetBrandFlags();
        const bool flags[5] = {global.Brindlecourt, global.Norcastle, global.Halvenor, global.Tamberlyn, global.Wyncrest};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(flags[i], c.flags[i]) << "flag " << i;
    }
}

TEST_F(DravonAppTest, OriginPidDefaultsToPid)
{
    CDravonApp& app = NewApp();
    // Tokens are parsed before InitInstance because start-up fills in the missing origin. The
    // value comes out in upper case, "jsmith" as "JSMITH".
    Global().CmdLine.ParseToken(_T("/Pid:jsmith"));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_STREQ(Global().CmdLine.m_strOriginPid, _T("JSMITH"));
    EndApp();

    CDravonApp& next = NewApp();
    Global().CmdLine.ParseToken(_T("/Pid:jsmith"));
    // An origin given on the command line is kept and not replaced by the Pid.
    Global().CmdLine.ParseToken(_T("/OriginPid:boss"));
    ASSERT_TRUE(next.InitInstance());
    EXPECT_STREQ(Global().CmdLine.m_strOriginPid, _T("BOSS"));
}

TEST_F(DravonAppTest, MultiWritesItsKeyAndTheNextStartDeletesIt)
{
    CDravonApp& multi = NewApp();
    Global().CmdLine.ParseToken(_T("/QelMulti"));
    Global().CmdLine.ParseToken(_T("/ListOE"));
    // A leftover key from an earlier run, which start-up has to delete.
    WritePrivateProfileString(_T("SpecialValues"), _T("Corvane"), _T("1"), m_valuesIni);
    ASSERT_TRUE(multi.InitInstance());
    EXPECT_FALSE(multi.HoldsInstanceMutex());
    EXPECT_STREQ(Special(_T("Multi")), _T("1"));
    EXPECT_STREQ(Special(_T("ListOE")), _T("1"));
    EXPECT_STREQ(Special(_T("SymCode")), _T("-"));
    EXPECT_STREQ(Special(_T("Echo")), _T("-")) << "the login sets the echo flag, later";
    EXPECT_STREQ(Special(_T("Corvane")), _T("-"));
    EndApp();

    // Without /QelMulti this start takes the mutex. It also deletes the Multi and ListOE keys the
    // first one wrote, so the section reflects just the current command line.
    CDravonApp& single = NewApp();
    Global().CmdLine.ParseToken(_T("/SymCode"));
    ASSERT_TRUE(single.InitInstance());
    EXPECT_TRUE(single.HoldsInstanceMutex());
    EXPECT_STREQ(Special(_T("Multi")), _T("-"));
    EXPECT_STREQ(Special(_T("ListOE")), _T("-"));
    EXPECT_STREQ(Special(_T("SymCode")), _T("1"));
}

TEST_F(DravonAppTest, ASecondStartRaisesTheFirstAndLeavesTheSpecialValues)
{
    CDravonApp& first = NewApp();
    ASSERT_TRUE(first.InitInstance());
    const HWND main = first.m_pMainWnd->GetSafeHwnd();
    // Minimized first, so that being raised by the second start shows as a change of state.
    ShowWindow(main, SW_MINIMIZE);
    qel::gui::PumpPending();
    ASSERT_TRUE(IsIconic(main));
    // Written after the first start, which would have deleted it; if it survives, the second start
    // did not touch the section.
    WritePrivateProfileString(_T("SpecialValues"), _T("ListOE"), _T("1"), m_valuesIni);

    CDravonApp& second = NewApp();
    EXPECT_FALSE(second.InitInstance());
    EXPECT_EQ(framesMade, 1);
    EXPECT_STREQ(Special(_T("ListOE")), _T("1")) << "the second start ends before the special values";
    // Both apps live in this process, so the first window can be restored only while the test
    // pumps messages.
    EXPECT_TRUE(qel::gui::PumpUntil([&] { return !IsIconic(main); }, 30000)) << "the first is restored";
}

TEST_F(DravonAppTest, CreatesTheFortyOneTemplatesInOrder)
{
    CDravonApp& app = NewApp();
    ASSERT_TRUE(app.InitInstance());
    const UINT ids[CDravonApp::TemplateCount] = {
        1,   253, 255, 252, 256, 254, 251, 695, 301, 136, 137, 140, 194, 201, 343, 361, 362, 641, 2308, 366,
        526, 382, 376, 415, 377, 416, 410, 448, 482, 734, 487, 375, 518, 566, 841, 573, 902, 2401, 644, 864,
        352,
    };
    int count = 0, withFileNew = 0;
    for (POSITION pos = app.GetFirstDocTemplatePosition(); pos != nullptr; ++count) {
        CDocTemplate* docTemplate = app.GetNextDocTemplate(pos);
        // Stops before ids is read past its end if there are too many templates.
        ASSERT_LT(count, CDravonApp::TemplateCount);
        EXPECT_EQ(docTemplate, app.Template(count));
        EXPECT_EQ(docTemplate->m_nIDResource, ids[count]) << "template " << count + 1;
        CString name;
        if (docTemplate->GetDocString(name, CDocTemplate::fileNewName) && !name.IsEmpty())
            ++withFileNew;
    }
    EXPECT_EQ(count, CDravonApp::TemplateCount);
    EXPECT_EQ(withFileNew, 1) << "only the main window's template is a new document";

    struct Title { int index; LPCTSTR title; };
    // The index counts from 0, while the failure text counts from 1: index 1 is the second
    // template, resource 253.
    const Title titles[] = {{1, _T("Clock")}, {19, _T("T&S")}, {22, _T("Level I")}, {34, _T("Locate Monitor")},
                            {36, _T("Risers & Fallers")}, {38, _T("")}, {39, _T("VOP Group Order")}};
    for (const Title& t : titles) {
        CString title;
        app.Template(t.index)->GetDocString(title, CDocTemplate::windowTitle);
        EXPECT_STREQ(title, t.title) << "template " << t.index + 1;
    }
    CString name;
    app.Template(0)->GetDocString(name, CDocTemplate::regFileTypeName);
    EXPECT_STREQ(name, _T("Dravon Document"));
    // The openers find each kind's template.
    EXPECT_EQ(Global().WindowTemplates.size(), static_cast<std::size_t>(CDravonApp::TemplateCount - 1));
    // The key is a window kind and not the resource id: 101 finds index 22, whose resource is 376
    // and whose title is "Level I". The map is one entry short of TemplateCount.
    EXPECT_EQ(Global().WindowTemplates[101], app.Template(22));
    EXPECT_EQ(Global().WindowTemplates[137], app.Template(40)) << "the staged algo order window's";
}

TEST_F(DravonAppTest, NewOpenAndPrintSetUpAreTheFrameworksStandardCommands)
{
    CDravonApp& app = NewApp();
    ASSERT_TRUE(app.InitInstance());
    // Empties the records so that dialogs of earlier tests are not counted here.
    qel::gui::TakeFileDialogRecords();
    qel::gui::TakePrintDialogRecords();
    qel::gui::FileDialogAnswer noFile;
    // Answers the dialog as cancelled, so the command runs up to the dialog and opens no document.
    noFile.ok = false;
    qel::gui::QueueFileDialogAnswer(noFile);
    EXPECT_TRUE(app.OnCmdMsg(57601, CN_COMMAND, nullptr, nullptr));
    const std::vector<qel::gui::FileDialogRecord> files = qel::gui::TakeFileDialogRecords();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].open);

    qel::gui::PrintDialogAnswer noPrinter;
    noPrinter.ok = false;
    qel::gui::QueuePrintDialogAnswer(noPrinter);
    EXPECT_TRUE(app.OnCmdMsg(57606, CN_COMMAND, nullptr, nullptr));
    const std::vector<qel::gui::PrintDialogRecord> prints = qel::gui::TakePrintDialogRecords();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0].setupOnly);

    // The first template is the main window's, whose frame start-up makes:
    // a new document of it opens no second main window.
    EXPECT_TRUE(app.OnCmdMsg(57600, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(framesMade, 1);
}

TEST_F(DravonAppTest, AFailedSystemServiceEndsStartUp)
{
    // A pointer to the member names the hook to replace, so one loop can fail a different service
    // in each case. A null box means that the failure is silent.
    struct Case { const char* what; std::function<bool()> CDravonApp::Services::*hook; LPCTSTR box; };
    const Case cases[] = {
        {"sockets", &CDravonApp::Services::InitSockets, _T("Windows sockets initialization failed.")},
        {"OLE", &CDravonApp::Services::InitOle, _T("OLE system initialization failed")},
        {"GDI+", &CDravonApp::Services::StartGdiplus, nullptr},
        {"TLS", &CDravonApp::Services::InitTls, nullptr},
        {"control container", &CDravonApp::Services::EnableControlContainer, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        framesMade = 0;
        // Seeded so that its removal proves the special values were handled before the service
        // failed.
        WritePrivateProfileString(_T("SpecialValues"), _T("Multi"), _T("1"), m_valuesIni);
        CDravonApp& app = NewApp();
        int calls = 0;
        // The hook refers to the local counter, which lasts until EndApp at the end of the pass.
        // One call is expected: a failed service is not tried again.
        app.Start.*c.hook = [&calls] { ++calls; return false; };
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(framesMade, 0);
        EXPECT_STREQ(Special(_T("Multi")), _T("-")) << "the special values are written first";
        if (c.box != nullptr) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_STREQ(boxes[0], CString(_T("Velmora Trader(R) Manager: ")) + c.box);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        EndApp();
    }
}

TEST_F(DravonAppTest, TlsIsNotStartedWithNoSsl)
{
    CDravonApp& app = NewApp();
    Global().CmdLine.ParseToken(_T("/NoSSL"));
    // A failing TLS start would end start-up, so a successful InitInstance shows that the hook was
    // not used.
    app.Start.InitTls = [] { return false; };
    EXPECT_TRUE(app.InitInstance());
}

TEST_F(DravonAppTest, AContinuationThatStoppedEarlyLeavesTheMainWindowUp)
{
    CDravonApp& app = NewApp();
    // A false result stops what follows the main window, but start-up itself still counts as
    // successful.
    continueResult = false;
    EXPECT_TRUE(app.InitInstance());
    EXPECT_EQ(continuations, 1);
    ASSERT_NE(app.m_pMainWnd, nullptr);
    EXPECT_EQ(Global().MainWnd, app.m_pMainWnd->GetSafeHwnd());
    EXPECT_TRUE(app.m_pMainWnd->IsWindowVisible());
}

TEST_F(DravonAppTest, FrequentMessagesAreNotIdleMessages)
{
    struct Case { UINT message; bool idle; };
    // The last row shows that just the one posted message is left out, not the whole range above
    // WM_APP.
    const Case cases[] = {
        {0x0113, false}, // WM_TIMER
        {0x0373, false}, // the sockets' notification
        {0x8001, false}, // WM_APP+1, the inbound queue's post
        {WM_PAINT, false},
        {WM_KEYDOWN, true},
        {0x8002, true},
    };
    CDravonApp& app = NewApp();
    for (const Case& c : cases) {
        MSG msg{};
        msg.message = c.message;
        EXPECT_EQ(app.IsIdleMessage(&msg) != FALSE, c.idle) << std::hex << c.message;
    }
}

TEST_F(DravonAppTest, FrameworkBoxesGoToTheApplicationBoxWithTheProductTitle)
{
    CDravonApp& app = NewApp();
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(AfxMessageBox(_T("Disk full"), MB_OK), IDCANCEL) << "quiet boxes answer Cancel";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0], _T("Velmora Trader(R) Manager: Disk full"));

    // Shown, a box of type 0 carries the warning icon.
    SuppressAppMessageBoxes(false);
    LRESULT icon = 0;
    // Runs as the box opens, reads its icon and posts OK, so that the box closes from its own
    // message loop.
    SetAppMessageBoxOpenHook([&](HWND box) {
        icon = SendDlgItemMessage(box, box::kIconStaticId, STM_GETICON, 0, 0);
        PostMessage(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(app.DoMessageBox(_T("Careful"), 0, 0), IDOK);
    // The hook holds a reference to the local icon and must be gone before the test returns.
    SetAppMessageBoxOpenHook({});
    EXPECT_EQ(icon, reinterpret_cast<LRESULT>(LoadIcon(nullptr, IDI_EXCLAMATION)));
}

} // namespace

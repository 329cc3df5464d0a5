// Layouts read back what was saved: a desk saved, loaded and saved again
// gives the same file byte for byte; a mutated layout loads without harm
// and then makes the same round trip; and loading and closing a layout a
// thousand times keeps the program's memory where it was.
#include "../../../../Mutator.h"
#include "../DeskFixture.h"
#include "../../../../../ResidentMemory.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinCtrl.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

long ResidentKiB() { return static_cast<long>(ResidentBytes() / 1024); }

// A layout's text without the main window's WindowPos line.
std::string WithoutMainPlace(std::string text)
{
    const std::size_t section = text.find("[Dravon]");
    const std::size_t line = section == std::string::npos ? section : text.find("WindowPos=", section);
    const std::size_t next = text.find('[', section + 1);
    if (line != std::string::npos && (next == std::string::npos || line < next))
        text.erase(line, text.find('\n', line) == std::string::npos ? std::string::npos : text.find('\n', line) - line + 1);
    return text;
}

class LayoutRoundTrip : public DeskTest {
protected:
    LayoutRoundTrip() : DeskTest("layout-trip") {}
    void SetUp() override
    {
        DeskTest::SetUp();
        Global.LoginId = _T("STATION1");
        Global.PumpMessagesFor = [](DWORD) {};
    }

    // Loads `from` and saves the desk it brings to `to`.
    void LoadAndSave(const char* from, const char* to)
    {
        Global.LoadLayout(Path(from));
        Global.SaveLayout(Path(to), false);
    }
};

// The market watch is left out: until the stock watch window is written its
// stand-in comes back from a layout as a stock watch.
TEST_F(LayoutRoundTrip, EachDeskSavedLoadedAndSavedAgainIsTheSameFile)
{
    struct Case { const char* what; std::function<void(CGlobal&)> open; };
    const Case cases[] = {
        {"an empty desk",                      [](CGlobal&) {}},
        {"two watch lists and a level one",    [](CGlobal& g) { g.OpenWatchlist(false); g.OpenWatchlist(false); g.OpenLevelOne(false, CString(), CString()); }},
        {"windows of their own sections",      [](CGlobal& g) { g.OpenClock(false); g.OpenMessenger(false); }},
        {"monitors and a position summary",    [](CGlobal& g) { g.OpenTradingMonitor(CString(), CString(), _T('E')); g.OpenPositionSummary(nullptr); g.OpenTradingMonitor(CString(), CString(), _T('F')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.CloseAllWindows();
        fs::remove(Folder / "$QelLast.ini");
        c.open(Global);
        int x = 10;
        for (POSITION pos = Global.Frames.GetHeadPosition(); pos != nullptr; x += 90)
            Global.Frames.GetNext(pos)->MoveWindow(x, 30, 180, 120);
        const auto kinds = Global.Frames.GetCount();
        Global.SaveLayout(Path("first.lyt"), false);
        LoadAndSave("first.lyt", "second.lyt");
        EXPECT_EQ(Global.Frames.GetCount(), kinds);
        EXPECT_EQ(Bytes("first.lyt"), Bytes("second.lyt"));
        EXPECT_FALSE(Bytes("first.lyt").empty() && kinds > 0);
    }
}

TEST_F(LayoutRoundTrip, MutatedLayoutsLoadSafelyAndThenSaveBackTheSame)
{
    Global.OpenWatchlist(false);
    Global.OpenLevelOne(false, CString(), CString());
    Global.OpenClock(false);
    Global.Frames.GetHead()->MoveWindow(10, 20, 200, 150);
    Global.SaveLayout(Path("seed.lyt"), false);
    std::wstring seed;
    for (unsigned char c : Bytes("seed.lyt"))
        seed += static_cast<wchar_t>(c);
    ASSERT_FALSE(seed.empty());

    auto mutate = qeltest::TextFileMutator(0x5EED4603u, {L"[Dravon]\n", L"OpenApps=", L"104 ", L"101 101 ", L"118 ", L"=",
                                                L"[StockWatch-1]\n", L"WindowPos=", L"-99999 ", L"2147483647 ",
                                                L"[", L"]", L";", L"\r\n"});
    // A mutated place may lie off the screen: the question that asks to move
    // such windows back is answered No.
    SetAppMessageBoxOpenHook([](HWND box) { ::PostMessage(box, WM_COMMAND, IDNO, 0); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    int runs = 0;
    for (; runs < 1000 && (runs < 100 || std::chrono::steady_clock::now() < deadline); ++runs) {
        std::string bytes;
        for (wchar_t c : mutate.Mutate(seed))
            bytes += static_cast<char>(c & 0xFF);
        std::ofstream(Folder / "in.lyt", std::ios::binary) << bytes;
        // A mutated place is the display's to settle: a window system may
        // enlarge a tiny main window, or zoom a window larger than the
        // screen, whose place a save then leaves out. From the first load
        // on, the desk saves back the same.
        LoadAndSave("in.lyt", "first.lyt");
        LoadAndSave("first.lyt", "second.lyt");
        LoadAndSave("second.lyt", "third.lyt");
        ASSERT_EQ(WithoutMainPlace(Bytes("second.lyt")), WithoutMainPlace(Bytes("third.lyt"))) << "run " << runs;
    }
    SetAppMessageBoxOpenHook({});
    EXPECT_GE(runs, 100);
}

// Each load closes every window and opens the listed ones: what a window,
// its menu entry or its images hold must go with it once the message queue
// has run.
TEST_F(LayoutRoundTrip, AThousandLoadsAndClosesKeepResidentMemoryFlat)
{
    Global.OpenWatchlist(false);
    Global.OpenWatchlist(false);
    Global.OpenLevelOne(false, CString(), CString());
    Global.OpenClock(false);
    Global.OpenTradingMonitor(CString(), CString(), _T('E'));
    Global.SaveLayout(Path("desk.lyt"), false);
    const auto cycle = [this] {
        Global.LoadLayout(Path("desk.lyt"));
        ASSERT_EQ(Global.Frames.GetCount(), 5);
        Global.CloseAllWindows();
        ASSERT_TRUE(Global.Frames.IsEmpty());
        qel::gui::PumpPending();
    };
    for (int i = 0; i < 50; ++i) // caches and pools reach their size
        cycle();
    const long before = ResidentKiB();
    for (int i = 0; i < 1000; ++i)
        cycle();
    const long after = ResidentKiB();
    if (ResidentMemoryMeasurable()) {
        EXPECT_LT(after - before, 4 * 1024) << "KiB before " << before << ", after " << after;
    }
}

} // namespace

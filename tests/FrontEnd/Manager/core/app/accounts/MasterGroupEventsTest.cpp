// The cache's master group events as the frames see them, and the group
// risk logs.
#include "FrontEnd/Manager/core/app/Global.h"

#include "../ConnectServerLink.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/core/cache/MasterGroup.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// A frame that writes down the group events it is told, as "name code".
class GroupFrame : public CBaseFrame {
public:
    GroupFrame() : CBaseFrame(146) {}
    // Both pointers are read at once and not kept. This holds for a deletion too: the group must
    // still be alive while the frames are told that it goes.
    void OnRiskItemEvent(void* first, void* second, WORD value) override
    {
        const auto* name = static_cast<const CString*>(first);
        const auto* group = static_cast<const CMasterGroup*>(second);
        EXPECT_EQ(*name, group->Name);
        Events.push_back(std::string(CStringA(*name).GetString()) + " " + std::to_string(value));
    }
    void OnMasterGroupsLoaded() override { Events.push_back("loaded"); }
    std::vector<std::string> Events;

protected:
    // The frames are members of the fixture, so the end of a window must not delete the object as
    // a frame made with new would.
    void PostNcDestroy() override {}
};

class MasterGroupEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qel-groups-XXXXXX";
        Folder = mkdtemp(pattern);
        qel::SetWorkingFolder(qel::FromNativePath(Folder));
        Global.Frames.AddTail(&First);
        Global.Frames.AddTail(&Second);
    }
    void TearDown() override
    {
        // The frames are declared after Global and are destroyed before it, so the list must let
        // go of their addresses here.
        Global.Frames.RemoveAll();
        Global.Cache.MasterGroupsLoaded = false;
        // Done before the folder is removed, so that the working folder does not name one that is
        // gone.
        qel::SetWorkingFolder(nullptr);
        std::filesystem::remove_all(Folder);
    }

    CGlobal Global;
    GroupFrame First, Second;
    std::string Folder;
};

TEST_F(MasterGroupEvents, EveryFrameHearsOfGroupsSetRebuiltGoneAndLoaded)
{
    CBaseCache& cache = Global.Cache;
    cache.LoadMasterGroups();   // no file: no groups, and no word of a load
    EXPECT_TRUE(First.Events.empty());
    cache.SetMasterGroup(L"Desk", CStringList(), 2, 1000, 0, 0, 0);
    cache.RebuildMasterGroupMembers();
    cache.DeleteMasterGroup(L"Desk");
    cache.SetMasterGroup(L"Night", CStringList(), 2, 1000, 0, 0, 0);
    cache.LoadMasterGroups();   // the saved file: Night goes and comes back
    // Setting and rebuilding a group both give 65, deleting it gives 68. On the second load Night
    // is first reported gone, but its return has no event of its own: "loaded" stands for all
    // groups read.
    const std::vector<std::string> want{"Desk 65", "Desk 65", "Desk 68", "Night 65", "Night 68", "loaded"};
    EXPECT_EQ(First.Events, want);
    EXPECT_EQ(Second.Events, want);
    ASSERT_NE(cache.m_mapMasterGroups.GetCount(), 0);
}

// With Multi on, the label becomes part of the file name, and an instance without a file yet
// starts from the shared groups. With Multi off, the label has no effect on the file.
TEST_F(MasterGroupEvents, AnInstanceLoadsTheGroupsOfItsTitleLabel)
{
    // The shared groups, saved by a run without an instance.
    Global.Cache.MasterGroupsLoaded = true;
    Global.Cache.SetMasterGroup(L"Shared", CStringList(), 2, 1000, 0, 0, 0);
    const auto file = [&](const char* name) { return std::filesystem::exists(Folder + "/" + name); };
    ASSERT_TRUE(file("$QelMasterGroups.dat"));

    struct Case {
        bool multi;
        const wchar_t* label;
        const char* instanceFile;   // null: the shared file serves
    };
    const Case cases[] = {
        {true, L"desk2", "$QelMasterGroups_desk2.dat"},
        {false, L"desk3", nullptr},
        {true, L"CS,10.0.0.1,7000", "$QelMasterGroups_CS,10.0.0.1,7000.dat"},   // the label of a server without one
        {true, L"Desk/../B", "$QelMasterGroups_Desk.B.dat"},                   // kept in the working folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.label).GetString());
        Global.CmdLine.Multi = c.multi;
        Global.Settings.TitleLabel = c.label;
        // The cases run on the same cache and folder, so each load has to replace the groups of
        // the case before.
        Global.LoadMasterGroups();
        CMasterGroup* group = nullptr;
        EXPECT_TRUE(Global.Cache.m_mapMasterGroups.Lookup(L"Shared", group)) << "from the shared file or its copy";
        if (c.instanceFile != nullptr) {
            EXPECT_TRUE(file(c.instanceFile));
        }
    }
    // The label desk3 was set while Multi was off, so no file may bear its name.
    EXPECT_FALSE(file("$QelMasterGroups_desk3.dat"));
}

// Two instances started for two connect servers, neither with a label of
// its own, keep their groups apart.
TEST_F(MasterGroupEvents, InstancesOfTwoServersWithoutLabelsKeepTheirOwnGroups)
{
    Global.CmdLine.Multi = true;
    // The order matters: the label is made from server and port, and the groups file is then
    // chosen by the label. Loading the groups first would use the previous server's file.
    const auto start = [&](const wchar_t* server, int port) {
        Global.CmdLine.m_strServerIP = server;
        Global.CmdLine.m_nServerPort = port;
        Global.Settings.LoadTitleLabel();
        Global.LoadMasterGroups();
    };
    const auto has = [&](const wchar_t* name) {
        CMasterGroup* group = nullptr;
        return Global.Cache.m_mapMasterGroups.Lookup(name, group) != FALSE;
    };
    start(L"cs1.example", 7000);
    ASSERT_EQ(Global.Settings.TitleLabel, CString(L"CS,cs1.example,7000"));
    Global.Cache.SetMasterGroup(L"First", CStringList(), 2, 1000, 0, 0, 0);
    start(L"cs2.example", 7010);
    // The load replaces what the cache held, so the first server's group is gone from memory but
    // stays in its file.
    EXPECT_FALSE(has(L"First"));
    Global.Cache.SetMasterGroup(L"Second", CStringList(), 2, 1000, 0, 0, 0);
    start(L"cs1.example", 7000);
    // Back on the first server, First can only come from the file, as the cache was emptied of it
    // by the second start.
    EXPECT_TRUE(has(L"First"));
    EXPECT_FALSE(has(L"Second"));
    EXPECT_TRUE(std::filesystem::exists(Folder + "/$QelMasterGroups_CS,cs2.example,7010.dat"));
}

TEST_F(MasterGroupEvents, AGroupRiskLogGoesOnWithTheItemTheCacheFiledItUnder)
{
    ConnectServerLink server{Global};
    std::vector<std::string> seen;
    // Notes the log type and the record passed along with the message, or "none" if that is null,
    // so that both can be compared as one string.
    Global.RegTable->SetUpdateHandler([&](RegWindowId, CBaseMsg* msg, LPARAM record) {
        const auto* item = reinterpret_cast<const CLogItem*>(record);
        seen.push_back(std::string(1, static_cast<CLogMsg*>(msg)->Type) + " "
                       + (item != nullptr ? std::string(item->LogMsg.GetString()) + "@" + item->MasterGroupId.GetString()
                                          : std::string("none")));
    });
    // Registers a window for ACC1's log messages, which gives the handler something to be called
    // for.
    Global.RegTable->AddDest(L"ACC1", MsgTypes::LogMsg, 77);
    // The two logs differ in type only. 'R' is filed in the cache and travels on with its item;
    // 'A' is passed on without one, which leaves a single item in the map.
    for (char type : {'R', 'A'}) {
        CLogMsg log;
        log.Object = "ACC1";
        log.Type = type;
        log.MasterGroupId = "Desk";
        log.RecordId = 9;
        log.LogMsg = "limit near";
        auto frame = Receive(log);
        ASSERT_TRUE(frame);
        Global.MsgHandler->HandleMsg(frame.get(), Global.ServerSocket);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"R limit near@Desk", "A none"}));
    EXPECT_EQ(Global.Cache.m_mapLogItems.GetCount(), 1);
}

TEST_F(MasterGroupEvents, AGroupsFileThatCannotBeWrittenShowsTheErrorBox)
{
    // Static because the log callback is a lambda without captures. It outlives the test, so it is
    // cleared for a repeated run.
    static std::vector<std::string> boxes;
    boxes.clear();
    // Keeps a real box from opening and waiting for an answer; the callback gets the text in its
    // place.
    SuppressAppMessageBoxes(true);
    SetAppMessageBoxLog([](LPCTSTR line) { boxes.emplace_back(CStringA(line).GetString()); });
    Global.LoadMasterGroups();
    // A folder of the same name makes opening the file for writing fail. It is created after the
    // load, so that the load still finds nothing there and only the save meets it.
    std::filesystem::create_directory(Folder + "/$QelMasterGroups.dat"); // no file can be written there
    Global.Cache.SetMasterGroup(L"M", CStringList(), 2, 1000, 0, 0, 0);
    SetAppMessageBoxLog(nullptr);
    SuppressAppMessageBoxes(false);
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "Message box answered Cancel while quiet: Error: Could not open .\\$QelMasterGroups.dat for writing"}));
}

} // namespace

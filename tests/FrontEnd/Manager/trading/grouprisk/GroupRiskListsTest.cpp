// The group selection: group list files (UTF-16 with its mark, one name a
// line, names of any length), the `SelectedGroups` value at any length,
// the list commands and the prompt to save a changed list.
#include "GroupRiskFixture.h"

#include "FrontEnd/Manager/framework/FilterItem.h"

#include "Platform/Core/File.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommonDialogs.h"

#include <fstream>
#include <iterator>

namespace {

using grtest::GroupRiskTest;
using Names = std::vector<std::wstring>;

// Follows a group selection out of the window and back: as a list file, as the `SelectedGroups`
// value and through the list commands. Utf16File builds the expected bytes by hand, low byte first
// behind the mark, and files are written and read as raw bytes, so no conversion hides a
// difference. Dialog and message box answers are queued before the command that needs them, and
// TearDown empties what is left so that it can't reach the next test. Paths beginning with ".\"
// lead to the fixture's folder, where Write and Read look too.
std::string Utf16File(const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        // Two bytes are written for each character and no surrogate pairs are made, so the text
        // has to stay within U+FFFF.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

class GroupRiskListsTest : public GroupRiskTest {
protected:
    void TearDown() override
    {
        qel::gui::ClearFileDialogAnswers();
        qel::gui::TakeFileDialogRecords();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        GroupRiskTest::TearDown();
    }
    void Write(const char* name, const std::string& bytes) const
    {
        // Binary mode keeps the CR LF pairs as given. The stream is a temporary and closes at the
        // end of the statement, so the view can read the file right afterwards.
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }
    std::string Read(const char* name) const
    {
        std::ifstream in(m_folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    CGroupRiskView* OpenWith(std::initializer_list<const wchar_t*> groups)
    {
        // The groups are made before the window opens, so its first fill finds them.
        for (const wchar_t* name : groups)
            Group(name);
        CGroupRiskFrame* frame = Open();
        return frame != nullptr ? frame->View : nullptr;
    }
};

TEST_F(GroupRiskListsTest, AListFileSkipsEmptyLinesLeadingBlanksAndUnknownNames)
{
    CGroupRiskView* view = OpenWith({L"Desk", L"Arb", L"Night"});
    ASSERT_NE(view, nullptr);
    // The file holds an empty first line, a name behind three blanks, a name the cache doesn't
    // know and an empty last line; two names are left.
    Write("desks.grp", Utf16File(L"\r\nDesk\r\n   Night\r\nGhost\r\n\r\n"));
    ASSERT_TRUE(view->ReadGroupList(L".\\desks.grp"));
    EXPECT_EQ(view->SelectedNames(), (std::vector<CString>{L"Desk", L"Night"}));
    EXPECT_FALSE(view->AllGroups());
    EXPECT_FALSE(view->ReadGroupList(L".\\missing.grp"));
    EXPECT_EQ(view->SelectedNames(), (std::vector<CString>{L"Desk", L"Night"})) << "an unreadable file changes nothing";
    // Written again: only the known names, UTF-16 with its mark, CR LF.
    ASSERT_TRUE(view->WriteGroupList(L".\\again.grp"));
    EXPECT_EQ(Read("again.grp"), Utf16File(L"Desk\r\nNight\r\n"));
}

TEST_F(GroupRiskListsTest, NamesAndSelectionsOfAnyLengthComeBackWhole)
{
    const std::wstring longName(200, L'x');
    CGroupRiskView* view = OpenWith({longName.c_str(), L"Arb"});
    ASSERT_NE(view, nullptr);
    view->SelectGroups({CString(longName.c_str())});
    ASSERT_TRUE(view->WriteGroupList(L".\\long.grp"));
    // An empty selection means all groups, so the long name can come back only from the file.
    view->SelectGroups({});
    ASSERT_TRUE(view->ReadGroupList(L".\\long.grp"));
    EXPECT_EQ(view->SelectedNames(), (std::vector<CString>{CString(longName.c_str())}));

    // A 300-character selection read back from the window's section.
    std::vector<std::wstring> names;
    std::wstring value;
    // Each piece, such as "Group-1000-of-the-desk,", has 23 characters. Thirteen make 299, so the
    // loop adds a fourteenth and ends at 322.
    for (int i = 0; value.size() < 300; ++i) {
        names.push_back(L"Group-" + std::to_wstring(1000 + i) + L"-of-the-desk");
        value += names.back() + L",";
    }
    for (const std::wstring& name : names)
        Group(name.c_str());
    // The value already ends in a comma, so empty pieces stand before "Arb"; the result is 14
    // names and Arb, 15 in all.
    view->ParseSelectedGroups((value + L",," + L"Arb,").c_str());
    EXPECT_EQ(view->SelectedNames().size(), names.size() + 1) << "two commas in a row skip an empty piece";
    const CString saved = view->FormatSelectedGroups();
    WritePrivateProfileString(_T("GroupRisk-3"), _T("SelectedGroups"), saved, _T(".\\$QelLast.ini"));
    EXPECT_EQ(GetPrivateProfileString(_T("GroupRisk-3"), _T("SelectedGroups"), _T(""), _T(".\\$QelLast.ini")), saved);
    EXPECT_GT(saved.GetLength(), 300);
}

TEST_F(GroupRiskListsTest, LoadAndSaveThroughTheFileDialogs)
{
    CGroupRiskView* view = OpenWith({L"Desk", L"Arb"});
    ASSERT_NE(view, nullptr);
    Write("one.grp", Utf16File(L"Arb\r\n"));
    qel::gui::QueueFileDialogAnswer({true, {L".\\one.grp"}});
    view->SendMessage(WM_COMMAND, CGroupRiskView::IdLoadList);
    EXPECT_EQ(Listed(*view), (Names{L"Arb"}));
    // Only the last seven characters are compared, since the folder in front of the name may be
    // written in another way.
    EXPECT_EQ(view->m_listFile.Right(7).Std(), L"one.grp");
    const auto records = qel::gui::TakeFileDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].defaultExtension, _T("grp"));
    // Save As under a new name: the list file follows.
    qel::gui::QueueFileDialogAnswer({true, {L".\\two.grp"}});
    view->SendMessage(WM_COMMAND, CGroupRiskView::IdSaveListAs);
    EXPECT_EQ(view->m_listFile.Right(7).Std(), L"two.grp");
    // Only the listed group is saved; Desk is hidden by the list loaded before.
    EXPECT_EQ(Read("two.grp"), Utf16File(L"Arb\r\n"));
}

// The steps share one view and lean on each other: Cancel leaves the list modified, so the next
// New List asks again. PromptSaveList returns true when the caller may go on.
TEST_F(GroupRiskListsTest, TheSavePromptsBranches)
{
    CGroupRiskView* view = OpenWith({L"Desk", L"Arb"});
    ASSERT_NE(view, nullptr);
    view->SelectGroups({L"Desk"});
    // A filter saved to its file: New List removes it first, whatever the
    // list's answer.
    auto condition = std::make_unique<CFilterItem>();
    condition->Kind = CFilterItem::KindList;
    condition->Text = _T("Desk");
    condition->AddListValue(_T("Desk"));
    view->Filter.SetCondition(0, std::move(condition));
    ASSERT_TRUE(view->Filter.SaveToFile(_T("desk.ftr")));
    // Modified without a file: Cancel in New List keeps the list.
    view->m_listModified = true;
    qel::gui::QueueMessageBoxAnswer(IDCANCEL);
    view->SendMessage(WM_COMMAND, CGroupRiskView::IdNewList);
    EXPECT_EQ(Listed(*view), (Names{L"Desk"}));
    EXPECT_TRUE(view->Filter.Conditions().empty()) << "the filter went first";
    EXPECT_TRUE(view->Filter.GetFilePath().IsEmpty());
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Do you want to save the current group list?"));
    EXPECT_EQ(boxes[0].caption, _T("Group Risk"));
    // No: the new list is empty.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    // No drops the changes without writing them, and the command goes on.
    view->SendMessage(WM_COMMAND, CGroupRiskView::IdNewList);
    EXPECT_TRUE(Listed(*view).empty());
    // Both groups keep their rows; the empty list merely hides them.
    EXPECT_EQ(view->RowCount(), 2u);
    qel::gui::TakeMessageBoxRecords();
    // Modified with no rows and no file: nothing asked.
    view->m_listModified = true;
    EXPECT_TRUE(view->PromptSaveList(true, true));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    // With a file: asked by its name; without asking, written silently.
    view->SelectGroups({L"Arb"});
    // The path is set by hand as if the list had been loaded from it. The question shows only the
    // file name, without the ".\" in front.
    view->m_listFile = L".\\desk.grp";
    view->m_listModified = true;
    qel::gui::QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(view->PromptSaveList(true, true));
    boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Do you want to save the changes you made to desk.grp?"));
    EXPECT_EQ(Read("desk.grp"), Utf16File(L"Arb\r\n"));
    // Removed so that the contents read below can come only from the silent save.
    std::filesystem::remove(m_folder / "desk.grp");
    view->m_listModified = true;
    EXPECT_TRUE(view->PromptSaveList(false, false));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_EQ(Read("desk.grp"), Utf16File(L"Arb\r\n"));
}

TEST_F(GroupRiskListsTest, TheSelectionAndListFileComeBackWithTheWindowsSectionButNotTheTemplates)
{
    CGroupRiskView* view = OpenWith({L"Desk", L"Arb", L"Night"});
    ASSERT_NE(view, nullptr);
    CGroupRiskFrame* frame = static_cast<CGroupRiskFrame*>(view->GetParentFrame());
    view->SelectGroups({L"Night", L"Arb"});
    // A numbered section belongs to the window itself; "GroupRisk-0" is the template, whose
    // selection the last part of this test looks at.
    frame->SectionName = _T("GroupRisk-2");
    view->SaveSettings(false);
    // The names are written in sorted order, not in the order given, each followed by a comma.
    EXPECT_EQ(GetPrivateProfileString(_T("GroupRisk-2"), _T("SelectedGroups"), _T(""), _T(".\\$QelLast.ini")),
              _T("Arb,Night,"));
    // Cleared first, so that the selection seen after loading must have come from the section.
    view->SelectGroups({});
    view->LoadSettings();
    // The list is compared only after the rows have been built again under the loaded selection.
    view->RebuildRows();
    EXPECT_EQ(Listed(*view), (Names{L"Arb", L"Night"}));
    // The template section's selection is never read.
    WritePrivateProfileString(_T("GroupRisk-0"), _T("SelectedGroups"), _T("Desk,"), _T(".\\$QelLast.ini"));
    frame->SectionName = _T("GroupRisk-0");
    view->LoadSettings();
    view->RebuildRows();
    // Had "Desk," been read, one row would be listed; had the earlier selection stayed, two. All
    // three show that loading the template starts with no selection.
    EXPECT_EQ(Listed(*view), (Names{L"Arb", L"Desk", L"Night"}));
}

} // namespace

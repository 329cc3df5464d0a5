/*
 * Checks the message box rules in two layers. The first tests build a CBoxDialogTemplate from a
 * type word and read back buttons, default, close answer, waits and copy text, or encode answer
 * keys, without showing a box. The AppMessageBoxTest cases call ShowAppMessageBox itself, with the
 * configuration directory moved to a temporary one that receives the remembered answers. Box
 * records, queued answers, the quiet flag and the log function outlive a single call, so tests
 * drain or reset what they rely on.
 */
#include <cstdlib>
#include <cwctype>
#include <unistd.h>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BoxDialogTemplate.h"
#include "BoxTestSupport.h"
#include "FrontEnd/Manager/framework/MessageBoxAnswers.h"

namespace {

CString g_logged;
void Remember(LPCTSTR line) { g_logged = line; }

// Joins the ids in template order with single spaces, so one comparison checks both count and
// order: OK/Cancel gives "1 2".
std::wstring IdsOf(const CBoxDialogTemplate& t)
{
    std::wstring out;
    for (const BoxButton& b : t.Buttons()) {
        if (!out.empty()) out += L' ';
        out += std::to_wstring(b.Id);
    }
    return out;
}

TEST(BoxButtons, EachSetGivesItsIdsDefaultAndCloseAnswer)
{
    struct Case { const char* what; UINT type; const wchar_t* ids; int defaultId; int close; };
    // The low four bits pick the set and higher bits add to it: 0x134 is Yes/No (4) with an icon
    // (0x30) and the second button as default (0x100), hence 7. 0x301 asks for the fourth of two
    // buttons, so the default falls back to 1. Sets without Cancel close with 8, except plain OK,
    // which answers 1; the unknown set 0x0C shows OK too but closes with 8.
    const Case cases[] = {
        {"OK only: Escape answers OK",           0x30,  L"1",            1,  1},
        {"OK/Cancel",                            0x01,  L"1 2",          1,  2},
        {"Abort/Retry/Ignore has no Cancel",     0x02,  L"3 4 5",        3,  8},
        {"Yes/No/Cancel",                        0x03,  L"6 7 2",        6,  2},
        {"question Yes/No: Escape gives 8",      0x24,  L"6 7",          6,  8},
        {"Yes/No, second button default",        0x134, L"6 7",          7,  8},
        {"Yes/No with both to-all buttons",      0x18000004, L"6 19 7 20", 6, 8},
        {"Retry/Cancel",                         0x05,  L"4 2",          4,  2},
        {"Cancel/Try Again/Continue",            0x06,  L"2 10 11",      2,  2},
        {"Continue/Abort",                       0x07,  L"11 3",         11, 8},
        {"Skip/Skip All/Cancel",                 0x08,  L"14 15 2",      14, 2},
        {"Ignore/Ignore All/Cancel",             0x09,  L"5 16 2",       5,  2},
        {"an unknown set is OK",                 0x0C,  L"1",            1,  8},
        {"default past the last button: first",  0x301, L"1 2",          1,  2},
        {"Help follows the set",                 0x4001, L"1 2 300",     1,  2},
    };
    const Captions captions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CBoxDialogTemplate t(c.type, captions.texts, CString(), false);
        EXPECT_EQ(IdsOf(t), c.ids);
        EXPECT_EQ(t.DefaultId(), c.defaultId);
        EXPECT_EQ(t.CloseResult(), c.close);
    }
}

TEST(BoxButtons, CustomCaptionsReplaceTheSetAndReportComesLast)
{
    const Captions captions;
    // 0x4103 holds set 3, second button as default, and Help. The captions replace the set and the
    // first four get ids 23 to 26, so the default is 24; Help (300) and Report (301) follow.
    const CBoxDialogTemplate t(0x4103, captions.texts, CString(L"Buy\nSell\nHold\nWait\nMore"), true);
    EXPECT_EQ(IdsOf(t), L"23 24 25 26 300 301") << "at most four custom buttons";
    EXPECT_STREQ(t.Buttons()[1].Caption, L"Sell");
    EXPECT_EQ(t.DefaultId(), 24);
    EXPECT_STREQ(t.Buttons()[5].Caption, L"Re&port");
}

TEST(BoxButtons, CheckBoxKindAddsItsBitToTheAnswer)
{
    const Captions captions;
    // Two check box bits are set beside Yes/No, and the lower one decides: a ticked Yes is 6 |
    // 0x1000000 = 0x1000006, an unticked one plain 6.
    const CBoxDialogTemplate ask(0x3000004, captions.texts, CString(), false);
    EXPECT_EQ(ask.CheckBoxCaption(), 3) << "the first bit set wins";
    EXPECT_EQ(ask.ResultFor(IDYES, true), IDYES | 0x1000000);
    EXPECT_EQ(ask.ResultFor(IDYES, false), IDYES);
    const CBoxDialogTemplate show(0x4000000, captions.texts, CString(), false);
    EXPECT_EQ(show.CheckBoxCaption(), 5);
    EXPECT_STREQ(captions.texts[5], L"Don't show again");
}

TEST(BoxTimers, LongWaitsCountFromTenAndTheDefaultButtonCountsDown)
{
    // From 1000 upwards a wait becomes 10; 999 and 0 pass unchanged.
    EXPECT_EQ(CBoxDialogTemplate::ClampWait(5000), 10);
    EXPECT_EQ(CBoxDialogTemplate::ClampWait(1000), 10);
    EXPECT_EQ(CBoxDialogTemplate::ClampWait(999), 999);
    EXPECT_EQ(CBoxDialogTemplate::ClampWait(0), 0);
    EXPECT_STREQ(CBoxDialogTemplate::CountDownCaption(L"OK", 3), L"OK = 3");
    EXPECT_STREQ(CBoxDialogTemplate::CountDownCaption(L"OK", 1), L"OK = 1");
}

TEST(BoxCopy, CtrlCTextFramesCaptionMessageAndButtons)
{
    const CString dashes = L"---------------------------\r\n";
    EXPECT_STREQ(CBoxDialogTemplate::CopyText(L"Manager", L"Saved.", {L"OK"}),
                 dashes + L"Manager\r\n" + dashes + L"Saved.\r\n" + dashes + L"OK   \r\n" + dashes);
    // The mnemonic ampersands are dropped, and three spaces follow each caption, the last one
    // included.
    EXPECT_STREQ(CBoxDialogTemplate::CopyText(L"Q", L"M", {L"&Yes", L"&No", L"Don't ask me again"}),
                 dashes + L"Q\r\n" + dashes + L"M\r\n" + dashes + L"Yes   No   Don't ask me again   \r\n" + dashes);
    const CString longMessage(L'x', 5000);
    // The caption holds no x, so failing to find a run of 4000 means the message itself was
    // shortened.
    EXPECT_EQ(CBoxDialogTemplate::CopyText(L"C", longMessage, {}).Find(CString(L'x', 4000)), -1)
        << "the message is cut to 3999 characters";
}

TEST(AnswerKeys, EncodingKeepsTheLengthAndDependsOnPosition)
{
    CString a = L"aaaa";
    EncodeAnswerKey(a);
    EXPECT_EQ(a.GetLength(), 4);
    EXPECT_NE(a[0], a[1]) << "position enters the code";
    for (int i = 0; i < a.GetLength(); ++i)
        EXPECT_TRUE(std::iswalnum(a[i]));
    const CString longKey(L'k', 600);
    EXPECT_STREQ(MessageBoxAnswerName(longKey, 7), MessageBoxAnswerName(CString(L'k', 490), 7))
        << "keys are cut to 490 characters";
}

class AppMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time out of each other's directory.
        m_dir = std::filesystem::temp_directory_path() / ("qel-box-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_hadOld = old != nullptr;
        // Copied, because a later setenv may invalidate the pointer getenv returned.
        if (m_hadOld) m_old = old;
        ::setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override
    {
        // A variable that was not set before is removed again rather than left as an empty string.
        if (m_hadOld) ::setenv("XDG_CONFIG_HOME", m_old.c_str(), 1); else ::unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(m_dir);
        SuppressAppMessageBoxes(false);
        SetAppMessageBoxLog(nullptr);
    }
    std::filesystem::path m_dir;
    bool m_hadOld = false;
    std::string m_old;
};

TEST_F(AppMessageBoxTest, QuietAnswersCancelShowsNothingAndLogsTheBox)
{
    SetAppMessageBoxLog(&Remember);
    SuppressAppMessageBoxes(true);
    // Drops records left by earlier boxes, so the empty check below speaks for this call alone.
    qel::gui::TakeMessageBoxRecords();
    // While quiet the answer is IDCANCEL (2), although Yes/No has no Cancel button and would
    // otherwise close with 8.
    EXPECT_EQ(ShowAppMessageBox(nullptr, L"Order rejected.", L"Orders", MB_YESNO), IDCANCEL);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_NE(g_logged.Find(L"Order rejected."), -1);
}

TEST_F(AppMessageBoxTest, RememberedAnswerReturnsOnlyWithACheckBoxType)
{
    MessageBoxParams params;
    InitMessageBoxParams(params);
    EXPECT_EQ(params.EscapeAnswer, -1);
    EXPECT_EQ(params.BackgroundColour, static_cast<COLORREF>(-1));
    params.AnswerKey = L"Cancel all orders?";
    params.AnswerNumber = 2;
    const UINT stored = IDYES | box::kCheckAsk;
    // Storing takes the finished name from MessageBoxAnswerName, while reading takes the raw key
    // and number; both must reach the same entry.
    StoreMessageBoxAnswer(nullptr, MessageBoxAnswerName(params.AnswerKey, 2), stored);
    EXPECT_EQ(ReadMessageBoxAnswer(nullptr, params.AnswerKey, 2), stored);
    EXPECT_EQ(ReadMessageBoxAnswer(L"Other", params.AnswerKey, 2), 0u) << "the company is part of the key";
    // The number is part of the key as well, and 0 stands for no remembered answer.
    EXPECT_EQ(ReadMessageBoxAnswer(nullptr, params.AnswerKey, 3), 0u);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "QelMessageBox.ini"));

    qel::gui::TakeMessageBoxRecords();
    EXPECT_EQ(ShowAppMessageBox(nullptr, L"Cancel all orders?", L"Orders", MB_YESNO | box::kCheckAsk, &params),
              static_cast<int>(stored));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());

    // Differs from the stored Yes, so getting IDNO back proves the stored answer was passed over.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(ShowAppMessageBox(nullptr, L"Cancel all orders?", L"Orders", MB_YESNO, &params), IDNO)
        << "without a check box flag the box is shown";
    EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u);
}

TEST_F(AppMessageBoxTest, TimeOutPressesTheDefaultButtonAndMarksTheAnswer)
{
    MessageBoxParams params;
    // No answer is queued here, so the one-second timeout has to end the box.
    params.Timeout = 1;
    const int answer = ShowAppMessageBox(nullptr, L"Shutting down.", L"Auto Shutdown", MB_YESNO | MB_DEFBUTTON2,
                                         &params);
    EXPECT_EQ(answer, static_cast<int>(IDNO | box::kTimedOut));
    EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u);
}

} // namespace

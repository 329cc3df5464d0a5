// A program's own message box window: the test answers it takes, the
// records it leaves and the modal rules it asks for.
#include "GuiTest.h"

#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

class OwnModalBoxTest : public GuiTest {
protected:
    void TearDown() override
    {
        // The queued answers and the records are kept outside the fixture, so what one test leaves
        // there would reach the next.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        GuiTest::TearDown();
    }
};

TEST_F(OwnModalBoxTest, TakesQueuedAnswersInOrderAndRecordsItself)
{
    qel::gui::QueueMessageBoxAnswer(IDNO);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    int answer = 0;
    ASSERT_TRUE(qel::gui::TakeQueuedMessageBoxAnswer(answer));
    EXPECT_EQ(answer, IDNO);
    ASSERT_TRUE(qel::gui::TakeQueuedMessageBoxAnswer(answer));
    EXPECT_EQ(answer, IDYES);
    // Two answers were queued, so the third take finds none and returns false.
    EXPECT_FALSE(qel::gui::TakeQueuedMessageBoxAnswer(answer));

    qel::gui::RecordMessageBox({L"Saved.", L"Manager", MB_OK, nullptr, IDOK});
    const auto records = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].caption, L"Manager");
    EXPECT_EQ(records[0].answer, IDOK);
}

TEST_F(OwnModalBoxTest, WhileItIsModalClicksOnOtherWindowsAreEaten)
{
    CLogWnd other;
    other.only = {WM_LBUTTONDOWN};
    ASSERT_TRUE(CreateTop(other, 500, 400, 200, 150, WS_POPUP | WS_VISIBLE));
    CLogWnd box;
    ASSERT_TRUE(CreateTop(box, 100, 100, 200, 100, WS_POPUP | WS_VISIBLE));
    Pump();
    qel::gui::BeginModalWindow(box.m_hWnd);
    // The point lies inside the other window, which covers 500 to 700 by 400 to 550, and outside
    // the box. Only the modal state can keep the click from it.
    qel::gui::SimulateClick(POINT{600, 470});
    Pump();
    EXPECT_EQ(other.Count(WM_LBUTTONDOWN), 0);
    qel::gui::EndModalWindow(box.m_hWnd);
    // The same click now arrives. A count of exactly 1 also shows that the earlier click was
    // dropped and not held back for later.
    qel::gui::SimulateClick(POINT{600, 470});
    Pump();
    EXPECT_EQ(other.Count(WM_LBUTTONDOWN), 1);
}

} // namespace

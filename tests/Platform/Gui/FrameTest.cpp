// Frames, documents and views from a document template: the layout of
// dialog bars above and below the view, command routing through view,
// document, frame and application, menu states through CCmdUI, and many
// frames at once.
#include "GuiTest.h"
#include "TestResourceIds.h"

#include "Platform/Gui/ControlBar.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/StatusBar.h"
#include "Platform/Gui/ToolBar.h"
#include "Platform/Gui/View.h"

#include <string>

namespace {

// Shared log of the routing tests: the command handlers append a name, so its contents show who
// ran and in what order. It outlives a test, so SetUp clears it, and a test clears it again before
// a command it checks.
std::vector<std::string> g_routed;

// The last stop of command routing. ID_ROUTE_ALL has a handler here and in the document, view and
// frame too, so the one entry it leaves in g_routed tells which class was asked first.
class CTradeApp : public CWinApp {
public:
    CTradeApp() : CWinApp(L"Trade") {}
    afx_msg void OnApp() { g_routed.push_back("app"); }
    afx_msg void OnAll() { g_routed.push_back("app all"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTradeApp, CWinApp)
    ON_COMMAND(ID_ROUTE_APP, &CTradeApp::OnApp)
    ON_COMMAND(ID_ROUTE_ALL, &CTradeApp::OnAll)
END_MESSAGE_MAP()

class CTradeDoc : public CDocument {
    // The template makes the object from its CRuntimeClass, which takes this macro with its
    // IMPLEMENT partner and a constructor without arguments.
    DECLARE_DYNCREATE(CTradeDoc)
public:
    afx_msg void OnDoc() { g_routed.push_back("doc"); }
    afx_msg void OnAll() { g_routed.push_back("doc all"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTradeDoc, CDocument)
BEGIN_MESSAGE_MAP(CTradeDoc, CDocument)
    ON_COMMAND(ID_ROUTE_DOC, &CTradeDoc::OnDoc)
    ON_COMMAND(ID_ROUTE_ALL, &CTradeDoc::OnAll)
END_MESSAGE_MAP()

class CTradeView : public CView {
    DECLARE_DYNCREATE(CTradeView)
public:
    int initialUpdates = 0;
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(&r);
        pDC->FillSolidRect(&r, RGB(0x10, 0x20, 0x40));
        pDC->SetTextColor(RGB(0xE6, 0xE6, 0xE6));
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(8, 8, CString(L"Level II view"));
    }
    void OnInitialUpdate() override
    {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    afx_msg void OnView() { g_routed.push_back("view"); }
    afx_msg void OnAll() { g_routed.push_back("view all"); }
    afx_msg void OnGo() { g_routed.push_back("view go"); }
    // This entry must not turn up in the log: OnUpdateDisabled turns the command off, and the
    // frame asks the update handler before it runs a command.
    afx_msg void OnDisabled() { g_routed.push_back("disabled ran"); }
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    afx_msg void OnUpdateView(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTradeView, CView)
BEGIN_MESSAGE_MAP(CTradeView, CView)
    ON_COMMAND(ID_ROUTE_VIEW, &CTradeView::OnView)
    ON_UPDATE_COMMAND_UI(ID_ROUTE_VIEW, &CTradeView::OnUpdateView)
    ON_COMMAND(ID_ROUTE_ALL, &CTradeView::OnAll)
    ON_COMMAND(ID_TEST_FIRST, &CTradeView::OnGo)
    ON_COMMAND(ID_ROUTE_DISABLED, &CTradeView::OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_ROUTE_DISABLED, &CTradeView::OnUpdateDisabled)
END_MESSAGE_MAP()

// A bar that sizes itself the way the hot button bars do.
class CTallBar : public CDialogBar {
public:
    CSize CalcDynamicLayout(int, DWORD dwMode) override
    {
        // Without LM_STRETCH the bar reports no size. Along a horizontal edge it asks for a height
        // of 30 and a width of 32767, the value MFC bars use for as long as there is room. The
        // layout test counts on the 30.
        if ((dwMode & LM_STRETCH) == 0)
            return CSize(0, 0);
        return (dwMode & LM_HORZ) ? CSize(32767, 30) : CSize(40, 32767);
    }
};

class CTradeFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTradeFrame)
public:
    CDialogBar m_top;
    CTallBar m_tall;
    CDialogBar m_bottom;
    CStatusBar m_status;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        // The base class makes the view through OnCreateClient, and the bars follow. Returning -1
        // at any point makes the creation of the frame fail, so a test does not go on with half
        // its bars.
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
        // The order of these calls is the order of the layout: m_top lies above m_tall, and
        // m_bottom, made before m_status, lies at the very bottom with the status bar over it. The
        // last argument is the bar's window id, which for ID_TOPBAR and ID_BOTTOMBAR is also the
        // command that shows or hides it.
        if (!m_top.Create(this, IDD_TOPBAR, CBRS_TOP, ID_TOPBAR) || !m_tall.Create(this, IDD_TOPBAR, CBRS_TOP, ID_TALLBAR) ||
            !m_bottom.Create(this, IDD_BOTTOMBAR, CBRS_BOTTOM, ID_BOTTOMBAR) || !m_status.Create(this) ||
            !m_status.SetIndicators(indicators, 2))
            return -1;
        return 0;
    }
    afx_msg void OnFrame() { g_routed.push_back("frame"); }
    afx_msg void OnAll() { g_routed.push_back("frame all"); }
    DECLARE_MESSAGE_MAP()
};
// OnBarCheck finds the bar whose window id equals the command id and toggles it. ON_COMMAND_EX
// passes that id to its handler, so one function serves both bars. OnUpdateControlBarMenu checks
// the item while the bar is visible. ID_TALLBAR has no entry, so no command in this map toggles
// m_tall.
IMPLEMENT_DYNCREATE(CTradeFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTradeFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_ROUTE_FRAME, &CTradeFrame::OnFrame)
    ON_COMMAND(ID_ROUTE_ALL, &CTradeFrame::OnAll)
    ON_UPDATE_COMMAND_UI(ID_TOPBAR, &CTradeFrame::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_TOPBAR, &CTradeFrame::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_BOTTOMBAR, &CTradeFrame::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_BOTTOMBAR, &CTradeFrame::OnBarCheck)
END_MESSAGE_MAP()

// A form view over template IDD_FORM, whose grid is a window class of the program's own.
class CTradeFormView : public CFormView {
    DECLARE_DYNCREATE(CTradeFormView)
public:
    CTradeFormView() : CFormView(IDD_FORM) {}
    CString m_symbol = L"SPY";
    // Runs in both directions. The initial update of a form view goes from member to control,
    // which is how SPY gets into IDC_SYMBOL without any call in the test.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_SYMBOL, m_symbol); }
};
IMPLEMENT_DYNCREATE(CTradeFormView, CFormView)

class CFormFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CFormFrame)
};
IMPLEMENT_DYNCREATE(CFormFrame, CFrameWnd)

LRESULT GridProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Claims the arrow keys, which dialog navigation would otherwise take. Tab is not claimed and
    // still moves the focus on.
    if (message == WM_GETDLGCODE)
        return DLGC_WANTARROWS;
    return DefWindowProc(hWnd, message, wParam, lParam);
}

class FrameTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        g_routed.clear();
        // The classes go in as document, frame, view. The application holds the template after
        // AddDocTemplate; m_template is a plain pointer, to be used until ReleaseDocTemplates in
        // TearDown.
        m_template = new CMultiDocTemplate(IDR_TRADEFRAME, RUNTIME_CLASS(CTradeDoc), RUNTIME_CLASS(CTradeFrame),
            RUNTIME_CLASS(CTradeView));
        m_app.AddDocTemplate(m_template);
    }
    void TearDown() override
    {
        // Queued answers and records are kept outside the fixture, so what a test left over would
        // reach the next one.
        qel::gui::ClearPopupMenuAnswers();
        qel::gui::TakePopupMenuRecords();
        GuiTest::TearDown();
        qel::gui::ReleaseDocTemplates(&m_app);
    }

    // A null path makes a new, empty document together with its frame and view, and the frame is
    // found by way of the document's first view. The static_cast holds because m_template was
    // built with CTradeFrame; a document of another template must not go this way. Callers have to
    // check for null, which means that no document or view was made.
    CTradeFrame* OpenFrame()
    {
        CDocument* doc = m_template->OpenDocumentFile(nullptr);
        if (doc == nullptr)
            return nullptr;
        POSITION pos = doc->GetFirstViewPosition();
        CView* view = doc->GetNextView(pos);
        return view ? static_cast<CTradeFrame*>(view->GetParentFrame()) : nullptr;
    }

    static RECT RectIn(CWnd& parent, CWnd& child)
    {
        RECT r;
        child.GetWindowRect(&r);
        parent.ScreenToClient(&r);
        return r;
    }

    CTradeApp m_app;
    CMultiDocTemplate* m_template = nullptr;
};

TEST_F(FrameTest, ATemplateMakesADocumentAFrameAndAViewByRunTimeClass)
{
    CTradeFrame* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CTradeFrame)));
    CView* view = frame->GetActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(CTradeView)));
    // The frame's layout gives the room left by the bars to the child with this id, so a view with
    // another id would not be placed.
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(static_cast<CTradeView*>(view)->initialUpdates, 1);
    CDocument* doc = frame->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsKindOf(RUNTIME_CLASS(CTradeDoc)));
    EXPECT_EQ(doc->GetDocTemplate(), m_template);
    EXPECT_TRUE(frame->IsWindowVisible());
    // The document's title is the frame's caption; a new title retitles it.
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(caption, L"Trade1");
    doc->SetTitle(L"DESK2 - Level I");
    frame->GetWindowText(caption);
    EXPECT_EQ(caption, L"DESK2 - Level I");
    // The resource id gives the menu and the icon.
    ASSERT_NE(frame->GetMenu(), nullptr);
    EXPECT_EQ(frame->GetMenu()->GetMenuItemCount(), 2u);
    EXPECT_NE(frame->SendMessage(WM_GETICON, ICON_SMALL), 0);
}

TEST_F(FrameTest, ManyFramesLiveAtOnceAndCloseOnTheirOwn)
{
    CTradeFrame* first = OpenFrame();
    CTradeFrame* second = OpenFrame();
    CTradeFrame* third = OpenFrame();
    ASSERT_TRUE(first && second && third);
    EXPECT_NE(first->m_hWnd, second->m_hWnd);
    int docs = 0;
    for (POSITION pos = m_template->GetFirstDocPosition(); pos != nullptr; m_template->GetNextDoc(pos))
        ++docs;
    EXPECT_EQ(docs, 3);
    CString caption;
    third->GetWindowText(caption);
    EXPECT_EQ(caption, L"Trade3");

    // Closing a frame closes its document; the others stay.
    const HWND secondWnd = second->m_hWnd;
    second->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(::IsWindow(secondWnd));
    docs = 0;
    for (POSITION pos = m_template->GetFirstDocPosition(); pos != nullptr; m_template->GetNextDoc(pos))
        ++docs;
    EXPECT_EQ(docs, 2);
    EXPECT_TRUE(::IsWindow(first->m_hWnd));
    EXPECT_TRUE(::IsWindow(third->m_hWnd));
}

TEST_F(FrameTest, DialogBarsStackAboveAndBelowTheViewInCreationOrder)
{
    CTradeFrame* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    frame->SetWindowPos(nullptr, 40, 40, 640, 400, SWP_NOZORDER);
    Pump();
    RECT client;
    frame->GetClientRect(&client);
    const SIZE base = qel::gui::GetFontDialogBaseUnits(reinterpret_cast<HFONT>(frame->m_top.SendMessage(WM_GETFONT)));
    // A bar is its template's height and the line of its CBRS_BORDER_* style.
    const int topHeight = MulDiv(16, base.cy, 8) + 1;
    const int bottomHeight = MulDiv(12, base.cy, 8) + 1;

    const RECT top = RectIn(*frame, frame->m_top);
    const RECT tall = RectIn(*frame, frame->m_tall);
    const RECT status = RectIn(*frame, frame->m_status);
    const RECT bottom = RectIn(*frame, frame->m_bottom);
    const RECT view = RectIn(*frame, *frame->GetActiveView());
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(top.bottom, topHeight);
    EXPECT_EQ(top.right, client.right);
    // The second top bar sizes itself (CalcDynamicLayout) and comes next.
    EXPECT_EQ(tall.top, topHeight);
    EXPECT_EQ(tall.bottom, topHeight + 30);
    // Bottom bars stack from the bottom edge: the first one made is outermost.
    EXPECT_EQ(bottom.bottom, client.bottom);
    EXPECT_EQ(bottom.top, client.bottom - bottomHeight);
    EXPECT_EQ(status.bottom, bottom.top);
    EXPECT_GT(status.bottom - status.top, 0);
    // The view takes what is left.
    EXPECT_EQ(view.top, tall.bottom);
    EXPECT_EQ(view.bottom, status.top);
    EXPECT_EQ(view.left, 0);
    EXPECT_EQ(view.right, client.right);

    // Hiding a bar gives its room to the view; the menu command does the same.
    frame->ShowControlBar(&frame->m_tall, FALSE, FALSE);
    // m_tall is gone and m_top remains. The last FALSE of ShowControlBar means no delay, so the
    // layout has been done when it returns and needs no Pump.
    EXPECT_EQ(RectIn(*frame, *frame->GetActiveView()).top, topHeight);
    // The command toggles. m_tall is still hidden, so with m_top gone too the view starts at 0;
    // the second command brings back m_top alone.
    frame->SendMessage(WM_COMMAND, ID_TOPBAR);
    EXPECT_FALSE(frame->m_top.IsWindowVisible());
    EXPECT_EQ(RectIn(*frame, *frame->GetActiveView()).top, 0);
    frame->SendMessage(WM_COMMAND, ID_TOPBAR);
    EXPECT_EQ(RectIn(*frame, *frame->GetActiveView()).top, topHeight);

    // Resizing the frame lays everything out again.
    frame->SetWindowPos(nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    frame->GetClientRect(&client);
    EXPECT_EQ(RectIn(*frame, frame->m_bottom).bottom, client.bottom);
    EXPECT_EQ(RectIn(*frame, frame->m_top).right, client.right);

    ASSERT_TRUE(qel::gui::GrabWindowToPng(frame->m_hWnd, L"/tmp/qel-frame.png"));
}

TEST_F(FrameTest, CommandsRouteThroughViewDocumentFrameAndApplication)
{
    CTradeFrame* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    struct Case {
        const char* what;
        UINT id;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"the view's own", ID_ROUTE_VIEW, {"view"}},
        {"the document's", ID_ROUTE_DOC, {"doc"}},
        {"the frame's", ID_ROUTE_FRAME, {"frame"}},
        {"the application's", ID_ROUTE_APP, {"app"}},
        {"the view comes first", ID_ROUTE_ALL, {"view all"}},
        {"nobody's", ID_ROUTE_NONE, {}},
        // Its update handler disables it, so a menu command does not run it.
        {"disabled by its update handler", ID_ROUTE_DISABLED, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_routed.clear();
        // A high word and an lParam of 0 mark a menu command. SendMessage returns after the
        // handlers ran, so the log can be read at once.
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(g_routed, c.want);
    }
    // A button of a dialog bar routes as a menu command does.
    g_routed.clear();
    // The click makes the button notify its bar, and the command travels on through the frame to
    // the active view, where OnGo is.
    frame->m_top.SendDlgItemMessage(ID_TEST_FIRST, BM_CLICK);
    EXPECT_EQ(g_routed, std::vector<std::string>{"view go"});
    // An accelerator of the frame's resource beats the focus window.
    g_routed.clear();
    frame->GetActiveView()->SetFocus();
    // Accelerators are translated in the message loop before dispatch, so the key takes effect in
    // Pump, and OnFrame logs although the view has the focus.
    qel::gui::SimulateKeyStroke('R', qel::gui::kInputControl);
    Pump();
    EXPECT_EQ(g_routed, std::vector<std::string>{"frame"});
}

TEST_F(FrameTest, IdleTimeDisablesBarButtonsNobodyHandles)
{
    CTradeFrame* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    // wParam TRUE asks to disable what has no handler. ID_TEST_FIRST has a command handler in the
    // view and stays enabled; none of the maps above has ID_BAR_IDLE, so that button goes grey.
    // Sending the message by hand saves waiting for idle time.
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_TRUE(frame->m_top.GetDlgItem(ID_TEST_FIRST)->IsWindowEnabled());
    EXPECT_FALSE(frame->m_top.GetDlgItem(ID_BAR_IDLE)->IsWindowEnabled());
}

TEST_F(FrameTest, APopupMenuShowsTheStatesOfTheUpdateHandlersAndIsAnsweredByTheTest)
{
    CTradeFrame* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    CMenu* route = frame->GetMenu()->GetSubMenu(0);
    ASSERT_NE(route, nullptr);

    qel::gui::QueuePopupMenuAnswer(ID_ROUTE_DOC);
    g_routed.clear();
    // Without TPM_RETURNCMD the choice goes to the frame as a command, which Pump delivers. The
    // answer had to be queued before this call, which takes it in place of a user's choice.
    EXPECT_TRUE(route->TrackPopupMenu(TPM_LEFTALIGN, 100, 100, frame));
    Pump();
    EXPECT_EQ(g_routed, std::vector<std::string>{"doc"});

    auto records = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(records.size(), 1u);
    // items refers into records and must not be used once records is assigned again further down.
    const auto& items = records[0].items;
    ASSERT_EQ(items.size(), 7u);
    struct Case {
        const char* what;
        std::size_t index;
        UINT state;
    };
    const Case cases[] = {
        {"checked by its update handler", 0, MF_CHECKED},
        {"handled, enabled", 1, 0},
        {"nobody handles it: disabled", 4, MF_GRAYED | MF_DISABLED},
        {"disabled by its update handler", 5, MF_GRAYED | MF_DISABLED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(items[c.index].state & (MF_CHECKED | MF_GRAYED | MF_DISABLED), c.state);
    }
    EXPECT_EQ(items[0].text, L"&View");

    // Choosing a disabled item chooses nothing.
    qel::gui::QueuePopupMenuAnswer(ID_ROUTE_DISABLED);
    // With TPM_RETURNCMD the id is the return value and no command is sent, so 0 means nothing was
    // chosen.
    EXPECT_EQ(route->TrackPopupMenu(TPM_RETURNCMD, 100, 100, frame), 0);
    qel::gui::QueuePopupMenuAnswer(ID_ROUTE_FRAME);
    EXPECT_EQ(static_cast<UINT>(route->TrackPopupMenu(TPM_RETURNCMD, 100, 100, frame)), static_cast<UINT>(ID_ROUTE_FRAME));
    // The bars' items show whether the bar is visible.
    frame->ShowControlBar(&frame->m_top, FALSE, FALSE);
    // Drops the records of the menus tracked before, so that the count of 1 below is for the next
    // menu alone.
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    frame->GetMenu()->GetSubMenu(1)->TrackPopupMenu(TPM_RETURNCMD, 0, 0, frame);
    records = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].items[0].state & MF_CHECKED, 0u);
    EXPECT_EQ(records[0].items[1].state & MF_CHECKED, static_cast<UINT>(MF_CHECKED));

    // A pop-up whose first item is disabled stays open to its other items.
    CMenu sub, outer;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, ID_ROUTE_DISABLED, L"Disabled");
    sub.AppendMenu(MF_STRING, ID_ROUTE_FRAME, L"Frame");
    ASSERT_TRUE(outer.CreatePopupMenu());
    // Detach hands the menu over to outer, which destroys its submenus along with itself. If sub
    // kept the handle, both destructors would destroy it.
    outer.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"Sub");
    qel::gui::QueuePopupMenuAnswer(ID_ROUTE_FRAME);
    EXPECT_EQ(static_cast<UINT>(outer.TrackPopupMenu(TPM_RETURNCMD, 0, 0, frame)), static_cast<UINT>(ID_ROUTE_FRAME));
    records = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].items[0].state & (MF_GRAYED | MF_DISABLED), 0u);
}

TEST_F(FrameTest, AFormViewIsMadeFromItsTemplateWithTheProgramsOwnControlClass)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &GridProc;
    wc.lpszClassName = L"QelTestGrid";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    // Creating the form looks its controls' classes up by name, so the class must be registered
    // before the document is opened.
    RegisterClass(&wc);
    auto* forms = new CMultiDocTemplate(IDR_TRADEFRAME, RUNTIME_CLASS(CTradeDoc), RUNTIME_CLASS(CFormFrame),
        RUNTIME_CLASS(CTradeFormView));
    m_app.AddDocTemplate(forms);
    CDocument* doc = forms->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    POSITION pos = doc->GetFirstViewPosition();
    auto* view = dynamic_cast<CTradeFormView*>(doc->GetNextView(pos));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_TRUE(view->GetStyle() & WS_CHILD);
    CWnd* grid = view->GetDlgItem(IDC_GRID);
    ASSERT_NE(grid, nullptr);
    wchar_t name[32] = {};
    ::GetClassName(grid->m_hWnd, name, 32);
    EXPECT_STREQ(name, L"QelTestGrid");
    EXPECT_TRUE(grid->GetStyle() & WS_BORDER);
    // The initial update filled the controls from the members.
    CString symbol;
    view->GetDlgItemText(IDC_SYMBOL, symbol);
    EXPECT_EQ(symbol, L"SPY");
    // The view fills the frame's client area.
    RECT client, placed;
    view->GetParentFrame()->GetClientRect(&client);
    view->GetWindowRect(&placed);
    view->GetParentFrame()->ScreenToClient(&placed);
    EXPECT_TRUE(EqualRect(&client, &placed));
    // Tab walks the form's controls.
    EXPECT_EQ(::GetNextDlgTabItem(view->m_hWnd, view->GetDlgItem(IDC_SYMBOL)->m_hWnd, FALSE), grid->m_hWnd);
}

TEST_F(FrameTest, AFormResizesItsFrameToFitTheTemplate)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &GridProc;
    wc.lpszClassName = L"QelTestGrid";
    RegisterClass(&wc);
    auto* forms = new CMultiDocTemplate(IDR_TRADEFRAME, RUNTIME_CLASS(CTradeDoc), RUNTIME_CLASS(CFormFrame),
        RUNTIME_CLASS(CTradeFormView));
    m_app.AddDocTemplate(forms);
    CDocument* doc = forms->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    POSITION pos = doc->GetFirstViewPosition();
    auto* view = dynamic_cast<CTradeFormView*>(doc->GetNextView(pos));
    ASSERT_NE(view, nullptr);
    CFrameWnd* frame = view->GetParentFrame();
    const CSize form = view->GetTotalSize();
    ASSERT_GT(form.cx, 100);
    ASSERT_GT(form.cy, 50);
    const auto viewSize = [view] {
        CRect client;
        view->GetClientRect(&client);
        return client.Size();
    };
    // The frame is resized by the amount the view is off, which leaves borders, caption and menu
    // out of the sum. Frame 320 wide, view 300, wanted 270: the frame becomes 320 + 270 - 300 =
    // 290.
    const auto setViewSize = [&](int cx, int cy) {
        CRect outer;
        frame->GetWindowRect(&outer);
        const CSize now = viewSize();
        frame->SetWindowPos(nullptr, 0, 0, outer.Width() + cx - now.cx, outer.Height() + cy - now.cy,
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };

    // With a form of 200x100 the cases start at 290x140, 170x140 and 170x80. The first and third
    // end at 200x100; the second keeps its width of 170, because shrinking alone may not widen it,
    // and loses 40 of its height.
    struct Case { const char* what; int cx, cy; BOOL shrinkOnly; int wantCx, wantCy; };
    const Case cases[] = {
        {"a larger view shrinks to the form", form.cx + 90, form.cy + 40, TRUE, form.cx, form.cy},
        {"shrinking only keeps a smaller side", form.cx - 30, form.cy + 40, TRUE, form.cx - 30, form.cy},
        {"a smaller view grows when asked", form.cx - 30, form.cy - 20, FALSE, form.cx, form.cy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setViewSize(c.cx, c.cy);
        ASSERT_EQ(viewSize(), CSize(c.cx, c.cy));
        view->ResizeParentToFit(c.shrinkOnly);
        EXPECT_EQ(viewSize(), CSize(c.wantCx, c.wantCy));
    }
}

TEST_F(FrameTest, ATemplateNamingAnUnknownClassMakesNoDialog)
{
    // A dialog that cannot make one of its controls fails whole.
    WNDCLASS info{};
    // The form tests register the class for the whole process. It has to go, or the dialog would
    // find it and be made.
    if (::GetClassInfo(nullptr, L"QelTestGrid", &info))
        UnregisterClass(L"QelTestGrid", nullptr);
    CDialog dlg(IDD_FORM);
    EXPECT_FALSE(dlg.Create(IDD_FORM, nullptr));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(FrameTest, AToolBarFromItsResourceSendsItsButtonsCommands)
{
    CTradeFrame* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    CToolBar tools;
    ASSERT_TRUE(tools.Create(frame));
    ASSERT_TRUE(tools.LoadToolBar(IDR_TRADEFRAME));
    EXPECT_EQ(tools.GetCount(), 3);
    EXPECT_EQ(tools.GetItemID(2), static_cast<UINT>(ID_ROUTE_FRAME));
    EXPECT_EQ(tools.GetButtonStyle(1) & TBBS_SEPARATOR, static_cast<UINT>(TBBS_SEPARATOR));
    // The tool bar was made after the frame had laid out its bars, so the layout has to run again
    // to give it a place.
    frame->RecalcLayout();
    // The tool bar was made last of the top bars: it sits under them, above the view.
    RECT bar = RectIn(*frame, tools);
    EXPECT_EQ(bar.top, RectIn(*frame, frame->m_tall).bottom);
    EXPECT_EQ(RectIn(*frame, *frame->GetActiveView()).top, bar.bottom);
    // Its images come from the bitmap of the same id.
    RECT first;
    tools.GetItemRect(0, &first);
    tools.ClientToScreen(&first);
    RECT frameOnScreen;
    frame->GetWindowRect(&frameOnScreen);
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(frame->m_hWnd);
    // The grab covers the whole frame window, so its origin is the window's top left corner. The
    // button's centre is taken in screen coordinates and that corner subtracted.
    EXPECT_EQ(image.GetPixel((first.left + first.right) / 2 - frameOnScreen.left, (first.top + first.bottom) / 2 - frameOnScreen.top),
        RGB(0x30, 0xC0, 0x30));
    // A click on the third button runs the frame's command.
    g_routed.clear();
    RECT third;
    tools.GetItemRect(2, &third);
    tools.ClientToScreen(&third);
    qel::gui::SimulateClick(POINT{(third.left + third.right) / 2, (third.top + third.bottom) / 2});
    Pump();
    EXPECT_EQ(g_routed, std::vector<std::string>{"frame"});
    // tools is a local object while frame lives on, so its window is destroyed before the object
    // goes out of scope.
    tools.DestroyWindow();
}

} // namespace

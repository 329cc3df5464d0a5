// The tree property sheet: captions split into tree nodes, a node without a
// page showing the empty-page text, the selection refused by a page that
// will not let go, Ctrl+Tab around the tree, the layout beside a tabbed
// sheet; tree-sheet.png shows the sheet on a node and on a page.
#include "ControlsTestSupport.h"

#include "FrontEnd/Manager/framework/controls/SheetPageFrame.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/framework/controls/TreeSheet.h"
#include "Platform/Gui/WindowTesting.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kPageTemplate = 260;

// The picture's file, apart for the Classic look.
CString Picture(const wchar_t* stem)
{
    return GalleryPath((CString(stem) + (qel::skin::kClassicControls ? L"-classic.png" : L".png")).GetString());
}

class CCaptionedPage : public CPropertyPage {
public:
    explicit CCaptionedPage(const wchar_t* caption) : CPropertyPage(kPageTemplate), m_caption(caption)
    {
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = m_caption.c_str();
    }
    bool allowLeave = true;
    BOOL OnKillActive() override { return allowLeave && CPropertyPage::OnKillActive(); }

private:
    std::wstring m_caption;
};

// A sheet that answers what the tests look at.
class CTestTreeSheet : public CTreeSheet {
public:
    using CTreeSheet::CTreeSheet;
    using CTreeSheet::GetPageTreeItem;

    // The tree as "text(page)" lines, children indented by two blanks.
    std::vector<std::wstring> Outline()
    {
        std::vector<std::wstring> lines;
        Walk(m_pPageTree->GetRootItem(), 0, lines);
        return lines;
    }
    HTREEITEM Find(const wchar_t* text, HTREEITEM from = TVI_ROOT)
    {
        for (HTREEITEM item = from == TVI_ROOT ? m_pPageTree->GetRootItem() : from; item;
             item = m_pPageTree->GetNextSiblingItem(item)) {
            if (m_pPageTree->GetItemText(item) == text)
                return item;
            if (HTREEITEM found = m_pPageTree->GetChildItem(item) ? Find(text, m_pPageTree->GetChildItem(item)) : nullptr)
                return found;
        }
        return nullptr;
    }
    CString Selected() { return m_pPageTree->GetItemText(m_pPageTree->GetSelectedItem()); }
    bool PageShown()
    {
        const HWND page = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
        return page != nullptr && (::GetWindowLongPtr(page, GWL_STYLE) & WS_VISIBLE) != 0;
    }
    void CtrlTab(bool shift)
    {
        if (shift)
            ActivatePreviousPage();
        else
            ActivateNextPage();
    }

private:
    void Walk(HTREEITEM item, int depth, std::vector<std::wstring>& lines)
    {
        for (; item; item = m_pPageTree->GetNextSiblingItem(item)) {
            const auto data = static_cast<int>(static_cast<unsigned>(m_pPageTree->GetItemData(item)));
            lines.push_back(std::wstring(static_cast<std::size_t>(depth) * 2, L' ') +
                m_pPageTree->GetItemText(item).GetString() + L"(" + std::to_wstring(data) + L")");
            Walk(m_pPageTree->GetChildItem(item), depth + 1, lines);
        }
    }
};

class TreeSheetTest : public ::testing::Test {
protected:
    void SetUp() override { qel::gui::EnsureToolkit(); }
    void TearDown() override
    {
        if (sheet && sheet->m_hWnd)
            sheet->DestroyWindow();
        qel::gui::PumpPending();
    }
    void Make(std::initializer_list<const wchar_t*> captions)
    {
        sheet = std::make_unique<CTestTreeSheet>(L"Settings");
        sheet->SetEmptyPageText(L"Please select a subcategory.");
        for (const wchar_t* c : captions)
            pages.push_back(std::make_unique<CCaptionedPage>(c));
        for (auto& p : pages)
            sheet->AddPage(p.get());
    }
    std::vector<std::unique_ptr<CCaptionedPage>> pages;
    std::unique_ptr<CTestTreeSheet> sheet;
};

} // namespace

TEST(TreeSheetPathTest, SplitsAtUnescapedSeparators)
{
    struct Case {
        const wchar_t* path;
        std::vector<std::wstring> components;
    };
    const Case cases[] = {
        {L"Risk::Options", {L"Risk", L"Options"}},
        {L"A", {L"A"}},
        {L"x\\::y", {L"x::y"}},
        {L"x\\\\::y", {L"x\\", L"y"}},
        {L"::x", {L"::x"}},
        {L"a::::b", {L"a", L"::b"}},
        {L"", {L""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(c.path).GetString());
        CString rest = c.path;
        std::vector<std::wstring> got;
        do
            got.push_back(CTreeSheet::SplitPageTreePath(rest).GetString());
        while (!rest.IsEmpty());
        EXPECT_EQ(got, c.components);
    }
}

TEST_F(TreeSheetTest, CaptionsBecomeNodesAndALaterPageTakesItsNode)
{
    Make({L"A::B", L"A::C", L"x\\::y", L"x\\\\::y", L"::x", L"A"});
    ASSERT_TRUE(sheet->Create());
    const std::vector<std::wstring> want = {
        L"A(5)", L"  B(0)", L"  C(1)", L"x::y(2)", L"x\\(-1)", L"  y(3)", L"::x(4)",
    };
    EXPECT_EQ(sheet->Outline(), want);
    EXPECT_EQ(W(sheet->Selected()), L"B") << "the first page's item is selected";
    // A page added to the open sheet joins its node.
    CCaptionedPage late(L"x\\\\::z");
    sheet->AddPage(&late);
    EXPECT_EQ(sheet->Outline().back(), L"::x(4)");
    EXPECT_NE(sheet->Find(L"z"), nullptr);
    EXPECT_EQ(sheet->GetPageTreeItem(7), nullptr) << "no page 7";
    EXPECT_EQ(sheet->GetPageTreeItem(-1), nullptr);
    sheet->RemovePage(&late);
}

TEST_F(TreeSheetTest, NodeWithoutPageHidesThePageAndShowsTheEmptyText)
{
    Make({L"Risk::Limits", L"Risk::Options", L"General"});
    sheet->SetTreeViewMode(TRUE, TRUE, FALSE);
    ASSERT_TRUE(sheet->Create());
    CTreeCtrl* tree = sheet->GetPageTreeControl();
    CSheetPageFrame* frame = sheet->GetPageFrame();
    ASSERT_NE(frame, nullptr);

    // The first page refuses to be left: the selection stays.
    pages[0]->allowLeave = false;
    EXPECT_FALSE(tree->SelectItem(sheet->Find(L"Risk")));
    EXPECT_EQ(W(sheet->Selected()), L"Limits");
    EXPECT_TRUE(sheet->PageShown());
    EXPECT_FALSE(tree->SelectItem(sheet->Find(L"General")));
    EXPECT_EQ(sheet->GetActiveIndex(), 0);

    pages[0]->allowLeave = true;
    EXPECT_TRUE(tree->SelectItem(sheet->Find(L"Risk")));
    EXPECT_FALSE(sheet->PageShown());
    EXPECT_EQ(W(frame->GetMessageText()), L"Please select a subcategory.");
    EXPECT_EQ(W(frame->GetCaption()), L"Risk");
    sheet->ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet->m_hWnd, Picture(L"tree-sheet-node")));
    // The page that was hidden comes back when chosen again.
    EXPECT_TRUE(tree->SelectItem(sheet->Find(L"Limits")));
    EXPECT_TRUE(sheet->PageShown());
    EXPECT_EQ(W(frame->GetCaption()), L"Limits");
    EXPECT_TRUE(tree->SelectItem(sheet->Find(L"General")));
    EXPECT_EQ(sheet->GetActiveIndex(), 2);
    EXPECT_TRUE(sheet->PageShown());
    // The sheet's own page change moves the tree.
    EXPECT_TRUE(sheet->SetActivePage(1));
    EXPECT_EQ(W(sheet->Selected()), L"Options");
    sheet->ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet->m_hWnd, Picture(L"tree-sheet")));
    std::cout << "tree-sheet: " << CStringA(Picture(L"tree-sheet")).GetString() << '\n';
}

TEST_F(TreeSheetTest, CtrlTabWalksTheTreeAndWrapsAround)
{
    Make({L"A::B", L"A::C::D", L"E"});
    ASSERT_TRUE(sheet->Create());
    // Tree: A, B, C, D, E (depth first).
    const wchar_t* forward[] = {L"A", L"B", L"C", L"D", L"E", L"A"};
    ASSERT_TRUE(sheet->GetPageTreeControl()->SelectItem(sheet->Find(L"A")));
    for (std::size_t i = 1; i < std::size(forward); ++i) {
        sheet->CtrlTab(false);
        EXPECT_EQ(W(sheet->Selected()), forward[i]) << "step " << i;
    }
    // At the first item, Ctrl+Shift+Tab goes to the deepest last item.
    sheet->CtrlTab(true);
    EXPECT_EQ(W(sheet->Selected()), L"E");
    sheet->CtrlTab(true);
    EXPECT_EQ(W(sheet->Selected()), L"D");
    sheet->CtrlTab(true);
    EXPECT_EQ(W(sheet->Selected()), L"C");
    ASSERT_TRUE(sheet->GetPageTreeControl()->SelectItem(sheet->Find(L"A")));
    sheet->CtrlTab(true);
    EXPECT_EQ(W(sheet->Selected()), L"E") << "E has no children: it is the deepest last item";

    // The keys themselves, pressed in the tree.
    sheet->ShowWindow(SW_SHOW);
    sheet->GetPageTreeControl()->SetFocus();
    qel::gui::SimulateKey(VK_CONTROL, true, qel::gui::kInputControl);
    qel::gui::SimulateKeyStroke(VK_TAB, qel::gui::kInputControl);
    qel::gui::SimulateKey(VK_CONTROL, false);
    qel::gui::PumpPending();
    EXPECT_EQ(W(sheet->Selected()), L"A") << "Ctrl+Tab on the last item goes to the first";
}

TEST_F(TreeSheetTest, LaidOutBesideTheTreeAndRefusesModesOnceOpen)
{
    CCaptionedPage tabbedPage(L"General");
    CPropertySheet tabbed(L"Settings");
    tabbed.AddPage(&tabbedPage);
    ASSERT_TRUE(tabbed.Create());
    CRect tabbedRect;
    tabbed.GetWindowRect(&tabbedRect);
    CRect tabItem;
    tabbed.GetTabControl()->GetItemRect(0, &tabItem);

    Make({L"General", L"Later"});
    ASSERT_TRUE(sheet->Create());
    CRect treeRect;
    sheet->GetWindowRect(&treeRect);
    EXPECT_EQ(treeRect.Width(), tabbedRect.Width() + 150);
    EXPECT_EQ(treeRect.Height(), tabbedRect.Height() - tabItem.Height());
    EXPECT_FALSE(sheet->SetTreeWidth(200));
    EXPECT_FALSE(sheet->SetTreeViewMode(FALSE));
    EXPECT_EQ(sheet->GetPageTreeControl()->GetDlgCtrlID(), static_cast<int>(CTreeSheet::s_unPageTreeId));
    // The page sits right of the tree, above the buttons.
    CRect tree, page, ok;
    sheet->GetPageTreeControl()->GetWindowRect(&tree);
    pages[0]->GetWindowRect(&page);
    ::GetWindowRect(::GetDlgItem(sheet->m_hWnd, IDOK), &ok);
    EXPECT_LT(tree.right, page.left);
    EXPECT_LE(page.bottom, ok.top);
    // A page made after the layout lands in the same place.
    ASSERT_TRUE(sheet->SetActivePage(1));
    CRect later;
    pages[1]->GetWindowRect(&later);
    EXPECT_EQ(later, page);
    EXPECT_EQ(sheet->SetEmptyPageTextFormat(DT_LEFT), static_cast<DWORD>(0x825));
    tabbed.DestroyWindow();
}

TEST(SheetPageFrameTest, GradientColumnsAndDefaultImages)
{
    qel::gui::EnsureToolkit();
    CTreeSheet sheet;
    CImageList one;
    ASSERT_TRUE(one.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1));
    EXPECT_FALSE(sheet.SetTreeDefaultImages(&one)) << "exactly two images";

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(8, 2, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 8, 2, RGB(1, 2, 3));
    CSheetPageFrameDefault::FillGradientH(&dc, CRect(0, 0, 4, 2), RGB(0, 0, 0), RGB(255, 100, 10));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(63, 25, 2)) << "255/4, 100/4, 10/4 truncated";
    EXPECT_EQ(dc.GetPixel(4, 0), RGB(255, 100, 10)) << "right edge inclusive";
    EXPECT_EQ(dc.GetPixel(5, 0), RGB(1, 2, 3));
    CSheetPageFrameDefault::FillGradientH(&dc, CRect(6, 0, 6, 2), RGB(9, 9, 9), RGB(200, 200, 200));
    EXPECT_EQ(dc.GetPixel(6, 0), RGB(9, 9, 9)) << "a single column takes the first colour";
    CSheetPageFrameDefault::FillGradientH(&dc, CRect(7, 0, 6, 2), RGB(9, 9, 9), RGB(9, 9, 9));
    EXPECT_EQ(dc.GetPixel(7, 0), RGB(1, 2, 3)) << "right before left draws nothing";
    dc.SelectObject(old);
}

TEST_F(TreeSheetTest, PageIconsAndDefaultTreeImages)
{
    Make({L"Risk::Limits", L"General"});
    CImageList two;
    ASSERT_TRUE(two.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1));
    CImageList icons;
    ASSERT_TRUE(icons.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, nullptr));
    for (int i = 0; i < 2; ++i) {
        two.Add(&bitmap, RGB(255, 0, 255));
        icons.Add(&bitmap, RGB(255, 0, 255));
    }
    EXPECT_FALSE(CTreeSheet::SetPageIcon(pages[0].get(), static_cast<HICON>(nullptr)));
    EXPECT_FALSE(CTreeSheet::DestroyPageIcon(pages[0].get())) << "no icon yet";
    ASSERT_TRUE(CTreeSheet::SetPageIcon(pages[1].get(), icons, 0));
    EXPECT_TRUE(pages[1]->m_psp.dwFlags & PSP_USEHICON);
    ASSERT_TRUE(sheet->SetTreeDefaultImages(&two));
    ASSERT_TRUE(sheet->SetTreeViewMode(TRUE, FALSE, TRUE));
    ASSERT_TRUE(sheet->Create());
    CTreeCtrl* tree = sheet->GetPageTreeControl();
    int image = -9, selected = -9;
    // Images: the tab's one icon, then the two defaults.
    tree->GetItemImage(sheet->Find(L"Risk"), image, selected);
    EXPECT_EQ(image, 1) << "a node without a page: the first default";
    tree->GetItemImage(sheet->Find(L"Limits"), image, selected);
    EXPECT_EQ(image, 2) << "a page without an image: the second default";
    tree->GetItemImage(sheet->Find(L"General"), image, selected);
    EXPECT_EQ(image, 0) << "a page with an icon: its tab image";
    sheet->DestroyWindow();
    EXPECT_TRUE(CTreeSheet::DestroyPageIcon(pages[1].get()));
    EXPECT_FALSE(pages[1]->m_psp.dwFlags & PSP_USEHICON);
    EXPECT_FALSE(CTreeSheet::DestroyPageIcon(pages[1].get()));
}

TEST(SheetPageFrameTest, CaptionIconKeepsItsOwnSize)
{
    qel::gui::EnsureToolkit();
    // A 32 x 32 red icon, twice the small-icon size.
    CImageList source;
    ASSERT_TRUE(source.Create(32, 32, ILC_COLOR32 | ILC_MASK, 0, 1));
    CDC paint;
    ASSERT_TRUE(paint.CreateCompatibleDC(nullptr));
    CBitmap red;
    ASSERT_TRUE(red.CreateBitmap(32, 32, 1, 32, nullptr));
    CBitmap* was = paint.SelectObject(&red);
    paint.FillSolidRect(0, 0, 32, 32, RGB(255, 0, 0));
    paint.SelectObject(was);
    ASSERT_EQ(source.Add(&red, RGB(255, 0, 255)), 0);
    HICON icon = source.ExtractIcon(0);
    ASSERT_NE(icon, nullptr);

    CSheetPageFrameDefault frame;
    frame.SetCaption(L"", icon);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(80, 40, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    frame.DrawCaption(&dc, CRect(0, 0, 80, 40), L"", icon);
    // Drawn at x = 3, vertically centred: rows 4..35, columns 3..34.
    EXPECT_EQ(dc.GetPixel(3 + 30, 4 + 30), RGB(255, 0, 0)) << "the whole icon, not a small-icon square";
    EXPECT_EQ(dc.GetPixel(3 + 1, 4 + 1), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(3 + 33, 20), RGB(128, 128, 128)) << "nothing beyond the icon's width";
    dc.SelectObject(old);
    ::DestroyIcon(icon);
}

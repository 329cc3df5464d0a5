// The contract tree: labels in calendar order with the cache's years,
// spreads under their first leg, markets from the roots' suffixes, the
// program-wide paths recorded by the first build only.
#include "DomeFixture.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"

#include "FrontEnd/Messages/SymInfoMsgs.h"

namespace {

using namespace dome_test;

TEST(DomeContractLabels, SortKeyMonthAndYear)
{
    struct Case {
        const wchar_t* contract;
        int base;
        const wchar_t* year;
        const wchar_t* want;
    };
    const Case cases[] = {
        {L"ESZ5", 4, L"25", L"25ZDec, 2025 [ESZ5]"},
        {L"ESH6", 4, L"26", L"26HMar, 2026 [ESH6]"},
        {L"ESZ25H26", 8, L"25", L"25Z26HDec, 2025 [ESZ25H26]"},
        {L"Z5", 2, L"25", L""}, // too short for a root and a month: left out
        {L"H", 1, L"26", L""},
        {L"ESA5", 4, L"25", L""}, // no month code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.contract).GetString());
        EXPECT_STREQ(CStringA(CDomeView::MakeContractLabel(c.contract, c.base, c.year)).GetString(),
                     CStringA(c.want).GetString());
    }
    EXPECT_EQ(CDomeView::TreePathText(L"US|Index|S&P [ES]|Dec, 2025 [ESZ5]"),
              CString(L"US - Index - S&&P [ES] - Dec, 2025 [ESZ5]"));
}

class DomeTree : public DomeWindow {
protected:
    void AddRoot(const char* root, const char* category, const char* company)
    {
        auto item = std::make_unique<CSymItem>();
        item->Sym = root;
        item->Category = category;
        item->CompanyName = company;
        H.Global->Cache.FuturesRoots[CString(root)] = std::move(item);
    }
    void AddContract(const wchar_t* contract, const wchar_t* year)
    {
        H.Global->Cache.FuturesSymbols.insert(contract);
        H.Global->Cache.m_mapFutSymText.SetAt(contract, year);
    }
    // The labels under a product path, in tree order.
    std::vector<std::string> Children(CDomeView& view, const wchar_t* path)
    {
        std::vector<std::string> out;
        ComboTreeDropList& tree = view.m_ContractTree.GetTree();
        const HTREEITEM product = view.m_ContractTree.FindString(path);
        if (product == nullptr)
            return out;
        for (HTREEITEM item = tree.GetChildItem(product); item != nullptr; item = tree.GetNextSiblingItem(item))
            out.push_back(qel::WideToUtf8(tree.GetItemText(item)));
        return out;
    }
};

TEST_F(DomeTree, ContractsInCalendarOrderAndPathsForTheProgram)
{
    CDomeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CDomeView& view = *frame->m_View;
    ASSERT_NE(view.m_ContractTree.GetSafeHwnd(), nullptr);
    H.Global->Cache.FuturesRoots.clear();
    H.Global->Cache.FuturesSymbols.clear();
    H.Global->Cache.m_mapFutSymText.RemoveAll();
    AddRoot("ES", "Index", "S&P mini");
    AddRoot("WIN.BR", "Index", "Ibovespa mini");
    AddRoot("ZZ", "Empty", "No contracts");
    for (const auto& [contract, year] : {std::pair{L"ESH6", L"26"}, std::pair{L"ESZ5", L"25"},
                                         std::pair{L"ESM6", L"26"}, std::pair{L"ESZ25H26", L"25"},
                                         std::pair{L"WINZ25.BR", L"25"}})
        AddContract(contract, year);
    H.Global->ContractTreeBuilt = false;
    view.BuildContractTree();

    // The spread sorts under its first leg's month (its key "25Z26H" comes
    // before the plain "25ZDec").
    const std::vector<std::string> es = {"Dec, 2025 [ESZ25H26]", "Dec, 2025 [ESZ5]", "Mar, 2026 [ESH6]",
                                         "Jun, 2026 [ESM6]"};
    EXPECT_EQ(Children(view, L"US|Index|S&P mini [ES]"), es);
    EXPECT_EQ(Children(view, L"BR|Index|Ibovespa mini [WIN.BR]"),
              std::vector<std::string>{"Dec, 2025 [WINZ25.BR]"});
    EXPECT_EQ(view.m_ContractTree.FindString(L"US|Empty"), nullptr) << "a root without contracts is left out";
    // Each contract item carries its contract's symbol as its item data;
    // the levels above carry none.
    const std::pair<const wchar_t*, const wchar_t*> items[] = {
        {L"US|Index|S&P mini [ES]|Dec, 2025 [ESZ5]", L"ESZ5"},
        {L"US|Index|S&P mini [ES]|Dec, 2025 [ESZ25H26]", L"ESZ25H26"},
        {L"US|Index|S&P mini [ES]|Jun, 2026 [ESM6]", L"ESM6"},
        {L"BR|Index|Ibovespa mini [WIN.BR]|Dec, 2025 [WINZ25.BR]", L"WINZ25.BR"},
        {L"US|Index|S&P mini [ES]", L""},
        {L"US|Index", L""},
        {L"US", L""},
    };
    for (const auto& [path, symbol] : items) {
        SCOPED_TRACE(qel::WideToUtf8(path));
        const HTREEITEM item = view.m_ContractTree.FindString(path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(qel::WideToUtf8(view.ContractSymbolOf(item)), qel::WideToUtf8(symbol));
    }
    EXPECT_EQ(view.LookupTreePath(L"ESH6"), CString(L"US|Index|S&P mini [ES]|Mar, 2026 [ESH6]"));
    EXPECT_TRUE(H.Global->ContractTreeBuilt);

    // Picking a contract switches the ladder and shows the path with "&"
    // doubled.
    view.m_ContractTree.SelectString(L"US|Index|S&P mini [ES]|Mar, 2026 [ESH6]");
    view.OnContractPicked();
    EXPECT_EQ(frame->m_Symbol, CString(L"ESH6"));
    EXPECT_EQ(frame->m_TreePath, CString(L"US|Index|S&P mini [ES]|Mar, 2026 [ESH6]"));
    EXPECT_EQ(view.m_ContractTree.GetWindowText(), CString(L"US - Index - S&&P mini [ES] - Mar, 2026 [ESH6]"));

    // A second ladder builds the same tree but leaves the program's paths.
    AddContract(L"ESU6", L"26");
    CDomeFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Children(*second->m_View, L"US|Index|S&P mini [ES]").size(), 5u);
    EXPECT_EQ(second->m_View->LookupTreePath(L"ESU6"), CString()) << "the paths come from the first build";
}

// Picking a category or a product keeps the ladder's contract and stores
// the path; picking nothing afterwards shows the stored path again.
TEST_F(DomeTree, APickOfACategoryOrProductKeepsTheContract)
{
    CDomeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CDomeView& view = *frame->m_View;
    H.Global->Cache.FuturesRoots.clear();
    H.Global->Cache.FuturesSymbols.clear();
    H.Global->Cache.m_mapFutSymText.RemoveAll();
    AddRoot("ES", "Index", "S&P mini");
    AddContract(L"ESH6", L"26");
    AddContract(L"ESM6", L"26");
    H.Global->ContractTreeBuilt = false;
    view.BuildContractTree();
    const auto pick = [&view](const wchar_t* path) {
        view.m_ContractTree.SelectString(path);
        view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_TREE, CBN_SELENDOK),
                         reinterpret_cast<LPARAM>(view.m_ContractTree.GetSafeHwnd()));
    };
    pick(L"US|Index|S&P mini [ES]|Mar, 2026 [ESH6]");
    ASSERT_EQ(frame->m_Symbol, CString(L"ESH6"));
    for (const wchar_t* path : {L"US|Index|S&P mini [ES]", L"US|Index"}) {
        SCOPED_TRACE(qel::WideToUtf8(path));
        pick(path);
        EXPECT_EQ(frame->m_Symbol, CString(L"ESH6"));
        EXPECT_EQ(frame->m_TreePath, CString(path));
    }
    pick(L"US|Index|S&P mini [ES]|Jun, 2026 [ESM6]");
    EXPECT_EQ(frame->m_Symbol, CString(L"ESM6"));
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("dome-tree-pick.png").c_str())));
}


// The face paints a doubled "&" as one: the painted text is as wide as the
// text with a single ampersand, not as the text as it stands.
TEST_F(DomeTree, TheFacePaintsADoubledAmpersandAsOne)
{
    CDomeFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CDomeView& view = *frame->m_View;
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    CWnd& face = view.m_ContractTree.GetEdit();
    // The last column of the face that is not its background.
    const auto paintedRight = [&](LPCTSTR text) {
        view.m_ContractTree.SetWindowText(text);
        qel::gui::PumpPending();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(face.GetSafeHwnd(), TRUE);
        const COLORREF back = image.GetPixel(image.Width() - 2, image.Height() / 2);
        for (int x = image.Width() - 1; x >= 0; --x)
            for (int y = 1; y < image.Height() - 1; ++y)
                if (image.GetPixel(x, y) != back)
                    return x;
        return -1;
    };
    CClientDC dc(&face);
    CFont* old = dc.SelectObject(face.GetFont());
    const int one = dc.GetTextExtent(CString(L"WW&WW")).cx;
    const int two = dc.GetTextExtent(CString(L"WW&&WW")).cx;
    dc.SelectObject(old);
    ASSERT_GT(two - one, 2) << "an ampersand has a width";
    const int blank = paintedRight(L"");
    const int right = paintedRight(L"WW&&WW");
    EXPECT_GT(right, blank);
    EXPECT_NEAR(right, ::GetSystemMetrics(SM_CXEDGE) + one, 2) << "drawn as WW&WW";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(face.GetSafeHwnd(), qel::Utf8ToWide(PngPath("dome-tree-face.png").c_str())));
}

} // namespace

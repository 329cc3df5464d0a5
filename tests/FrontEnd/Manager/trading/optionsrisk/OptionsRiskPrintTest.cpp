// The options risk window's printed report: the shared list report with
// the window's words, its pages and a job into a PDF file.
#include "OptionsRiskFixture.h"
#include "../PrintTestSupport.h"
#include "../WindowTestSupport.h"

#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"

#include "Platform/Core/Convert.h"

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Printing.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using ortest::OptionsRiskTest;

TEST_F(OptionsRiskTest, LRowsAndTheTotalsTakeTwoPagesAndLMinusOneRowsOne)
{
    Write(_T("OptionsRisk-0"), _T("TotalRowPos"), _T("0"));
    Item("SPY", "A0");
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPrintInfo first;
    trading_test::PreviewPages(*frame->View, first);
    const int lines = frame->View->Printer.Lines;
    ASSERT_GT(lines, 3);
    frame->CloseFrame();
    qel::gui::PumpPending();
    // The totals line takes one of a page's L lines: L - 1 rows fit, L do not.
    int made = 1; // "SPY-A0"
    for (const auto& [rows, pages] : std::vector<std::pair<int, std::size_t>>{{lines - 1, 1}, {lines, 2}}) {
        for (; made < rows; ++made)
            Item("SPY", CStringA(("B" + std::to_string(1000 + made)).c_str()));
        COptionsRiskFrame* shown = Open();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->View->GetListCtrl().GetItemCount(), rows);
        CPrintInfo info;
        EXPECT_EQ(trading_test::PreviewPages(*shown->View, info).size(), pages) << rows << " rows of " << lines;
        shown->CloseFrame();
        qel::gui::PumpPending();
    }
    EXPECT_EQ(CPsPrinter::ReportTitle(false, 2, _T("Options Risk"), _T("positions")),
              _T("Report:  Options Risk - all positions (cont.)"));
}

TEST_F(OptionsRiskTest, ItPrintsToAPdfFile)
{
    Item("SPY", "A1", 10, 100);
    Item("AAPL", "A2", 20, 50);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    const std::string pdf = folder.substr(0, folder.rfind('/') + 1) + "options-risk-print.pdf";
    const std::string bytes = trading_test::PrintToPdfFile(view, pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
}

// Print without the dialog (57608, the Actions menu's direct print) goes
// to the printer set-up, here a PDF file: the header, the column titles in
// display order, the totals line and each row.
TEST_F(OptionsRiskTest, PrintWithoutTheDialogPrintsTheReportOnTheCurrentSetUp)
{
    ASSERT_EQ(std::system("command -v pdftotext >/dev/null 2>&1"), 0)
        << "pdftotext (Debian poppler-utils) reads the printed file back";
    Write(_T("OptionsRisk-0"), _T("TotalRowPos"), _T("0"));
    Write(_T("OptionsRisk-0"), _T("TotalCols"), _T("3"));
    Write(_T("OptionsRisk-0"), _T("TraderCols"), _T("1 0"));
    Item("SPY", "A1", 10, 100);
    Item("AAPL", "A2", -20, 50);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    const std::string pdf = folder.substr(0, folder.rfind('/') + 1) + "options-risk-direct.pdf";
    std::remove(pdf.c_str());
    qel::gui::PrinterSetup& setup = qel::gui::CurrentPrinterSetup();
    const qel::gui::PrinterSetup saved = setup;
    setup.outputFile = qel::Utf8ToWide(pdf.c_str());
    qel::gui::TakeMessageBoxRecords();
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
    setup = saved;
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "no dialog, no box";
    const std::string text = trading_test::PdfText(pdf);
    for (const char* expected : {"Date:", "Page 1 of 1", "Trader: TR7", "Report: Options Risk - all positions",
                                 "Acct Sym Pos Delta $Real $Unreal", "150.00", "A1 SPY 10.00 100.00",
                                 "A2 AAPL (20.00) 50.00"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
    EXPECT_EQ(text.find("(cont.)"), std::string::npos);
}

// The page header's words come from the string table, so the language
// module translates them: the labels, the page count and both report lines.
TEST_F(OptionsRiskTest, ThePrintedPageHeaderFollowsTheLanguageModule)
{
    ASSERT_EQ(std::system("command -v pdftotext >/dev/null 2>&1"), 0)
        << "pdftotext (Debian poppler-utils) reads the printed file back";
    Item("SPY", "A1", 10, 100);
    Item("AAPL", "A2", 20, 50);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    const HINSTANCE english = AfxGetResourceHandle();
    struct Restore {
        HINSTANCE module;
        ~Restore() { AfxSetResourceHandle(module); }
    } const restore{english};
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    const std::string pdf = folder.substr(0, folder.rfind('/') + 1) + "options-risk-por.pdf";
    for (const auto& [selected, report] :
         std::vector<std::pair<bool, const char*>>{{false, "Relatorio: Risco de Opcoes - todas as posicoes"},
                                                   {true, "Relatorio: Risco de Opcoes - posicoes selecionadas"}}) {
        SCOPED_TRACE(report);
        if (selected)
            Select(view, {1});
        else
            Select(view, {});
        std::remove(pdf.c_str());
        trading_test::PrintToPdfFile(view, pdf);
        const std::string text = trading_test::PdfText(pdf);
        for (const char* expected : {"Data:", "Pagina 1 de 1", "Operador: TR7", report})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
        for (const char* english : {"Date:", "Page 1", "Trader:", "Report:"})
            EXPECT_EQ(text.find(english), std::string::npos) << english << " in:\n" << text;
    }
}

// The selection is offered and printed when rows are selected: only those
// rows, in list order, under "selected positions", while the totals line
// still sums every listed row. The titles are the header's as shown (a
// filtered column with its condition) and a column narrowed to nothing
// takes no place; an empty list offers no printing.
TEST_F(OptionsRiskTest, ASelectionPrintsOnlyItsRowsUnderTheShownTitlesAndTheWholeTotals)
{
    ASSERT_EQ(std::system("command -v pdftotext >/dev/null 2>&1"), 0)
        << "pdftotext (Debian poppler-utils) reads the printed file back";
    Write(_T("OptionsRisk-0"), _T("TotalRowPos"), _T("0"));
    Write(_T("OptionsRisk-0"), _T("TotalCols"), _T("3"));
    Item("AAPL", "A1", 10, 100);
    Item("IBM", "A2", 20, 40);
    Item("QQQ", "A3", 30, 7);
    Item("SPY", "B9", 40, 1000);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    // A number condition on $Real from the header's menu: rows above 5.
    view.ConditionEditor = [](const FilterEditRequest&, CFilterItem& working) {
        working.Kind = CFilterItem::KindNumber;
        working.Operator = CFilterItem::OpGreater;
        working.Number = 5;
        return true;
    };
    CRect real;
    view.m_header.GetItemRect(3, &real);
    view.m_headerClick = real.CenterPoint();
    view.SendMessage(WM_COMMAND, ID_FILTER_ADD_EDIT, 0);
    view.ConditionEditor = nullptr;
    // Pos Delta narrowed to nothing on screen, $Real widened for its title.
    view.GetListCtrl().SetColumnWidth(2, 0);
    view.GetListCtrl().SetColumnWidth(3, 120);
    ASSERT_EQ(Listed(view), (std::vector<CString>{_T("AAPL-A1"), _T("IBM-A2"), _T("QQQ-A3"), _T("SPY-B9")}));
    Select(view, {2, 0});

    CPrintInfo prepared;
    prepared.m_bPreview = TRUE;
    ASSERT_TRUE(view.OnPreparePrinting(&prepared));
    EXPECT_NE(prepared.m_pPD->m_pd.Flags & PD_SELECTION, 0u) << "the selection preselected";
    EXPECT_EQ(prepared.m_pPD->m_pd.Flags & PD_NOSELECTION, 0u);
    EXPECT_NE(prepared.m_pPD->m_pd.Flags & PD_NOPAGENUMS, 0u);

    std::string folder = qel::ToNativePath(qel::GetModulePath());
    const std::string pdf = folder.substr(0, folder.rfind('/') + 1) + "options-risk-selection.pdf";
    std::remove(pdf.c_str());
    trading_test::PrintToPdfFile(view, pdf);
    const std::string text = trading_test::PdfText(pdf);
    for (const char* expected : {"Report: Options Risk - selected positions", "Sym Acct $Real (> 5) $Unreal", "1,147.00",
                                 "AAPL A1 100.00", "QQQ A3 7.00"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
    for (const char* absent : {"IBM", "SPY", "Pos Delta", "10.00"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in:\n" << text;
    EXPECT_LT(text.find("AAPL A1"), text.find("QQQ A3")) << "in list order";

    // Nothing selected: no selection to offer; an empty list: no printing.
    Select(view, {});
    CPrintInfo all;
    all.m_bPreview = TRUE;
    ASSERT_TRUE(view.OnPreparePrinting(&all));
    EXPECT_NE(all.m_pPD->m_pd.Flags & PD_NOSELECTION, 0u);
    EXPECT_EQ(all.m_pPD->m_pd.Flags & PD_SELECTION, 0u);
    EXPECT_EQ(trading_test::UpdateOf(*frame, ID_FILE_PRINT).enabled, 1);
    view.GetListCtrl().DeleteAllItems();
    EXPECT_EQ(trading_test::UpdateOf(*frame, ID_FILE_PRINT).enabled, 0);
    EXPECT_EQ(trading_test::UpdateOf(*frame, ID_FILE_PRINT_PREVIEW).enabled, 0);
}

} // namespace

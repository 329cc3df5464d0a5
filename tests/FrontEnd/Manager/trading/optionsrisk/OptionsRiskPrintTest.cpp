// The options risk window's printed report: the shared list report with
// the window's words, its pages and a job into a PDF file.
#include "OptionsRiskFixture.h"
#include "../PrintTestSupport.h"

#include "Platform/Core/Convert.h"

#include "Platform/Gui/AfxRes.h"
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

} // namespace

// What the trading windows' print tests share: a view's print job run on a
// preview DC, and the page pictures it painted.
#pragma once

#include "Platform/Core/Convert.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Printing.h"
#include "Platform/Gui/View.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace trading_test {

inline std::vector<qel::gui::CWindowImage> PreviewPages(CView& view, CPrintInfo& info)
{
    info.m_bPreview = TRUE;
    EXPECT_TRUE(view.OnPreparePrinting(&info));
    const HDC preview = qel::gui::CreatePreviewDC(info.m_setup);
    EXPECT_NE(preview, nullptr);
    if (preview == nullptr)
        return {};
    CDC dc;
    dc.Attach(preview);
    EXPECT_TRUE(view.PrintOnDC(&dc, &info));
    auto pages = qel::gui::PreviewPageImages(preview);
    dc.Detach();
    ::DeleteDC(preview);
    return pages;
}

// A view's print job sent straight to a PDF file at `path`; the file's bytes.
inline std::string PrintToPdfFile(CView& view, const std::string& path)
{
    qel::gui::PrinterSetup& setup = qel::gui::CurrentPrinterSetup();
    const qel::gui::PrinterSetup saved = setup;
    setup.outputFile = qel::Utf8ToWide(path.c_str());
    CPrintInfo info;
    info.m_bDirect = TRUE;
    const bool prepared = view.OnPreparePrinting(&info);
    setup = saved;
    EXPECT_TRUE(prepared);
    const HDC printer = prepared ? qel::gui::CreatePrinterDC(info.m_setup) : nullptr;
    EXPECT_NE(printer, nullptr);
    if (printer == nullptr)
        return {};
    CDC dc;
    dc.Attach(printer);
    EXPECT_TRUE(view.PrintOnDC(&dc, &info));
    dc.Detach();
    ::DeleteDC(printer);
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What a shell command writes to its standard output.
inline std::string CommandOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The text of a PDF file as poppler's pdftotext reads it back, runs of
// blanks made one; empty when the reader is missing.
inline std::string PdfText(const std::string& pdf)
{
    const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    std::string joined;
    for (const char c : text)
        if (c != ' ' || joined.empty() || joined.back() != ' ')
            joined += c;
    return joined;
}

} // namespace trading_test

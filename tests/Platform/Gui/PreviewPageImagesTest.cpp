/*
 * Prints two pages to a preview device context and checks that they come back as pictures in page
 * order. A context without pages, and a null one, give an empty list.
 */
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Printing.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

TEST(PreviewPageImages, GiveEachFinishedPageAsAPicture)
{
    qel::gui::EnsureToolkit();
    const HDC preview = qel::gui::CreatePreviewDC(qel::gui::PrinterSetup());
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(qel::gui::PreviewPageImages(preview).empty());
    CDC dc;
    dc.Attach(preview);
    ASSERT_GT(dc.StartDoc(L"pages"), 0);
    // COLORREF is laid out as 0x00BBGGRR, so the pages are red and then green.
    for (const COLORREF colour : {COLORREF(0x0000FF), COLORREF(0x00FF00)}) {
        dc.StartPage();
        dc.FillSolidRect(0, 0, 40, 30, colour);
        dc.EndPage();
    }
    dc.EndDoc();
    const auto pages = qel::gui::PreviewPageImages(preview);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].GetPixel(5, 5), 0x0000FFu);
    EXPECT_EQ(pages[1].GetPixel(5, 5), 0x00FF00u);
    EXPECT_EQ(pages[1].GetPixel(pages[1].Width() - 5, pages[1].Height() - 5), 0xFFFFFFu) << "the paper";
    // After Detach the destructor of dc no longer owns the handle, which DeleteDC then frees once.
    dc.Detach();
    ::DeleteDC(preview);
    EXPECT_TRUE(qel::gui::PreviewPageImages(nullptr).empty());
}

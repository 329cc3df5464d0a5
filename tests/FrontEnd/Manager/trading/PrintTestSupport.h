// What the trading windows' print tests share: a view's print job run on a
// preview DC, and the page pictures it painted.
#pragma once

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Printing.h"
#include "Platform/Gui/View.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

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

} // namespace trading_test

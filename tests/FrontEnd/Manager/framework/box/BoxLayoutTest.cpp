/*
 * Checks the geometry and the window template of the message box with measurements from a fake
 * instead of the screen. The fake supplies text and screen sizes, Lay turns message, type and look
 * into controls, and Describe flattens the result into one string that a case compares whole. The
 * first test checks positions, the second the wrap width handed to the measuring call, the third
 * the button styles and the template built from a finished layout. Lay runs before anything is
 * read from the template object.
 */
#include <string>

#include <gtest/gtest.h>

#include "FrontEnd/Manager/framework/BoxDialogTemplate.h"
#include "BoxTestSupport.h"

namespace {

// Base units 8 x 16, a 1024-pixel screen, 32-pixel icons; every character is
// 7 pixels wide ("&" none), a line 16 high, wrapped at the width offered.
struct FakeMetrics {
    int lastMaxWidth = 0;
    BoxMetrics Get()
    {
        BoxMetrics m;
        m.BaseX = 8;
        m.BaseY = 16;
        m.ScreenWidth = 1024;
        m.IconWidth = 32;
        m.IconHeight = 32;
        m.TextWidth = [](const CString& text) {
            CString plain = text;
            plain.Remove(L'&');
            return plain.GetLength() * 7;
        };
        // The lambda keeps a pointer to this fake, so the fake must outlive the metrics made from
        // it. It notes the width offered, which the width test reads back.
        m.MessageExtent = [this](const CString& text, int maxWidth) {
            lastMaxWidth = maxWidth;
            const int width = text.GetLength() * 7;
            // Rounds up: 700 pixels at 454 offered give (700 + 453) / 454 = 2 lines; the max keeps
            // an empty text at one line.
            const int lines = std::max(1, (width + maxWidth - 1) / maxWidth);
            return SIZE{std::min(width, maxWidth), 16 * lines};
        };
        return m;
    }
};

std::string Describe(const CBoxDialogItem& i)
{
    return std::to_string(i.Id) + " " + std::to_string(i.X) + "," + std::to_string(i.Y) + " " +
           std::to_string(i.Cx) + "x" + std::to_string(i.Cy);
}

std::string Describe(const CBoxDialogTemplate& t)
{
    std::string out = std::to_string(t.Cx()) + "x" + std::to_string(t.Cy());
    for (const CBoxDialogItem& i : t.Items())
        out += " | " + Describe(i);
    return out;
}

TEST(BoxLayout, PlacesControlsInDialogUnitsAsMeasured)
{
    struct Case {
        const char* what;
        UINT type;
        BoxLook look;
        CString message; // its own copy: a text made for the case outlives the array's set-up
        const char* want; // dialog size, then each control: id x,y cxxcy
    };
    // One dialog unit is 2 pixels both ways (8 / 4 and 16 / 8). "Saved." is 42 pixels wide and its
    // control 27 units, 54 pixels, so 12 are added to the text. The fields of a look must be named
    // in the order BoxLook declares them.
    const Case cases[] = {
        {"OK box: the row decides width and height", 0x0, {}, L"Saved.",
         "54x45 | 1001 8,8 27x14 | 1 8,25 38x12"},
        {"icon and check box: the check box row extends the box", 0x1000024, {.Icon = true},
         L"Cancel all orders?",
         "101x61 | 1000 4,4 17x17 | 1001 28,8 69x14 | 6 11,29 38x12 | 7 52,29 38x12 | 5555 8,47 83x10"},
        {"dark, two lines beside the icon, a time-out: right-justified, message level with the icon", 0x40,
         {.Icon = true, .Dark = true, .TimedOut = true, .Brush = true}, CString(L'w', 100),
         "281x70 | 1000 12,12 17x17 | 1001 36,12 233x30 | 1 216,49 57x13"},
        {"right-justified buttons end 16 pixels from the edge", 0x1, {.RightJustified = true},
         L"The layout was saved to disk.", "115x45 | 1001 8,8 107x14 | 1 28,25 38x12 | 2 69,25 38x12"},
        {"centred buttons", 0x1, {}, L"The layout was saved to disk.",
         "115x45 | 1001 8,8 107x14 | 1 18,25 38x12 | 2 59,25 38x12"},
    };
    const Captions captions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeMetrics fake;
        CBoxDialogTemplate t(c.type, captions.texts, CString(), false);
        t.Lay(c.message, fake.Get(), c.look);
        EXPECT_EQ(Describe(t), c.want);
        EXPECT_EQ(t.Style(), 0x90C80880u);
    }
}

TEST(BoxLayout, MessageWidthDependsOnStyleAndIcon)
{
    struct Case { const char* what; BoxLook look; int want; };
    // From 1024 pixels: 512 + 80 = 592, less 32 + 16 for the icon = 544; 512 - 10 = 502; 1024 / 3
    // = 341, rounded down.
    const Case cases[] = {
        {"half the screen + 80", {}, 592},
        {"less the icon and 16", {.Icon = true}, 544},
        {"dark: half the screen - 10", {.Dark = true}, 502},
        {"narrow: a third", {.Narrow = true}, 341},
    };
    const Captions captions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeMetrics fake;
        CBoxDialogTemplate t(0, captions.texts, CString(), false);
        t.Lay(L"Text", fake.Get(), c.look);
        EXPECT_EQ(fake.lastMaxWidth, c.want);
    }
}

TEST(BoxLayout, DefaultButtonStyleSystemModalAndTemplate)
{
    const Captions captions;
    FakeMetrics fake;
    CBoxDialogTemplate t(0x1134, captions.texts, CString(), false);
    t.Lay(L"Replace the layout?", fake.Get(), {.Icon = true, .SystemModal = true});
    // The style of the layout cases plus 2, for SystemModal.
    EXPECT_EQ(t.Style(), 0x90C80882u);
    const auto& items = t.Items();
    // Icon, message, Yes and No, in that order; the size is asserted before the items are indexed.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[2].Style, 0x50010000u) << "Yes";
    EXPECT_EQ(items[3].Style, 0x50010001u) << "No is the default";

    const auto memory = t.BuildTemplate(CString(L'c', 1500));
    ASSERT_NE(memory, nullptr);
    // The 1500 characters given are cut to 1023.
    EXPECT_EQ(std::wstring(memory->Dialog.caption).size(), 1023u);
    ASSERT_EQ(memory->Dialog.controlCount, 4);
    EXPECT_STREQ(memory->Dialog.controls[0].className, L"STATIC");
    EXPECT_STREQ(memory->Dialog.controls[1].text.text, L"Replace the layout?");
    EXPECT_STREQ(memory->Dialog.controls[3].className, L"BUTTON");
    EXPECT_STREQ(memory->Dialog.controls[3].text.text, L"&No");
    EXPECT_EQ(memory->Dialog.cx, t.Cx());
    EXPECT_EQ(memory->Dialog.style, t.Style());
}

} // namespace

// Visual styles: opening theme classes, and the parts the program's
// owner-drawn controls paint, checked on a picture of the window.
#include "GuiTest.h"

#include "Platform/Gui/Resource.h"
#include "Platform/Gui/Skin.h"
#include "Platform/Gui/UxTheme.h"

#include <functional>

namespace {

// Paints with the given function on every WM_PAINT.
class CPaintWnd : public CWnd {
public:
    // May be left empty: the window then shows nothing but its black ground. What the function
    // captures by reference has to live as long as the window can still be painted.
    std::function<void(HDC)> paint;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            // BeginPaint also validates the update region. Without it and its matching EndPaint,
            // WM_PAINT would keep coming back.
            HDC hdc = ::BeginPaint(m_hWnd, &ps);
            // Blackening the whole client area first gives a known ground, so a pixel that no part
            // touched reads RGB(0, 0, 0).
            RECT all;
            ::GetClientRect(m_hWnd, &all);
            ::FillRect(hdc, &all, reinterpret_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            if (paint)
                paint(hdc);
            ::EndPaint(m_hWnd, &ps);
            // The message ends here. The base class would otherwise begin a second paint for a
            // region that is already validated.
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Each test runs with the skin applied. Tests hand their drawing to Draw and then compare pixels
// of the returned picture with the colours Skin looks up.
class UxThemeTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The skin goes on after the base set-up and comes off before the base tear-down, so it
        // lives inside the GUI environment.
        qel::gui::ApplySkin();
    }
    void TearDown() override
    {
        // Both switches outlast a single test, and SwitchedOffStylesOpenNothing changes them.
        // Resetting them here works even when a test leaves early through a failed ASSERT.
        qel::gui::SetThemeActive(true);
        SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT);
        qel::gui::RemoveSkin();
        GuiTest::TearDown();
    }
    // A picture of the parts drawn by draw on a black window of 320 x 120.
    qel::gui::CWindowImage Draw(LPCWSTR cls, const std::function<void(HTHEME, HDC)>& draw)
    {
        CPaintWnd wnd;
        EXPECT_TRUE(CreateTop(wnd, 10, 10, 320, 120));
        // The captures by reference hold because the window is destroyed before Draw returns. A
        // failed ASSERT leaves only this lambda: the window stays black and the calling test goes
        // on to its pixel checks.
        wnd.paint = [&](HDC hdc) {
            HTHEME theme = OpenThemeData(wnd.m_hWnd, cls);
            ASSERT_NE(theme, nullptr);
            draw(theme, hdc);
            CloseThemeData(theme);
        };
        // The function was set after the window was created, so anything painted until now lacked
        // the parts. This asks for a fresh paint.
        wnd.Invalidate();
        // The picture has to be taken while the window still exists; the returned image is used
        // after the window is gone.
        qel::gui::CWindowImage image = qel::gui::GrabWindow(wnd.m_hWnd, TRUE);
        wnd.DestroyWindow();
        return image;
    }
    static COLORREF Skin(int index) { return qel::gui::SkinColor(index); }
};

TEST_F(UxThemeTest, ClassListsOpenTheFirstClassTheThemeHas)
{
    struct Case {
        const wchar_t* list;
        bool opens;
    };
    // The list is tried from left to right, names match in any case, and the blank after a
    // semicolon does not count: "NoSuchClass; ComboBox" passes over the first name and opens the
    // second.
    const Case cases[] = {
        {L"BUTTON", true},
        {L"button", true},
        {L"Explorer::TreeView;TreeView", true},
        {L"NoSuchClass", false},
        {L"NoSuchClass; ComboBox", true},
        {L"", false},
    };
    for (const Case& c : cases) {
        // c refers into the array, so the pointer difference is the index of the case, 0 for the
        // first.
        SCOPED_TRACE(testing::Message() << &c - cases);
        HTHEME theme = OpenThemeData(nullptr, c.list);
        EXPECT_EQ(theme != nullptr, c.opens);
        if (theme)
            CloseThemeData(theme);
    }
    EXPECT_EQ(OpenThemeData(nullptr, nullptr), nullptr);
}

// What a program does that loads the theme functions at start-up.
TEST_F(UxThemeTest, TheThemeLibraryLoadsByNameWithItsEntryPoints)
{
    const HMODULE themes = LoadLibrary(L"uxtheme.dll");
    ASSERT_NE(themes, nullptr);
    using OpenFn = HTHEME (*)(HWND, LPCWSTR);
    using ActiveFn = BOOL (*)();
    // GetProcAddress returns an untyped function pointer, so the cast must match the real
    // signature exactly; the compiler cannot check it.
    auto open = reinterpret_cast<OpenFn>(GetProcAddress(themes, "OpenThemeData"));
    auto active = reinterpret_cast<ActiveFn>(GetProcAddress(themes, "IsThemeActive"));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active());
    HTHEME theme = open(nullptr, L"BUTTON");
    EXPECT_NE(theme, nullptr);
    // The handle came from the looked-up function and is closed by the directly linked one, so
    // both have to work on the same kind of handle.
    CloseThemeData(theme);
    for (const char* name : {"GetThemeBackgroundContentRect", "DrawThemeBackground", "CloseThemeData"})
        EXPECT_NE(GetProcAddress(themes, name), nullptr) << name;
    EXPECT_EQ(GetProcAddress(themes, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "OpenThemeData"), nullptr);
    // Unloading comes last, after the final call through the looked-up pointers.
    FreeLibrary(themes);
}

TEST_F(UxThemeTest, SwitchedOffStylesOpenNothing)
{
    EXPECT_TRUE(IsThemeActive());
    // Leaving out STAP_ALLOW_CONTROLS turns styles off for this program's controls only, so
    // IsAppThemed changes while IsThemeActive does not.
    SetThemeAppProperties(STAP_ALLOW_NONCLIENT);
    EXPECT_TRUE(IsThemeActive()) << "the system's setting stays";
    EXPECT_FALSE(IsAppThemed());
    EXPECT_EQ(OpenThemeData(nullptr, L"BUTTON"), nullptr);
    // Controls are allowed again first, so the null handle below can only come from the
    // system-wide switch.
    SetThemeAppProperties(STAP_ALLOW_CONTROLS);
    qel::gui::SetThemeActive(false);
    EXPECT_FALSE(IsThemeActive());
    EXPECT_EQ(OpenThemeData(nullptr, L"BUTTON"), nullptr);
    qel::gui::SetThemeActive(true);
    HTHEME theme = OpenThemeData(nullptr, L"BUTTON");
    EXPECT_NE(theme, nullptr);
    CloseThemeData(theme);
    // A null theme is reported as E_HANDLE, even though the device context and the rectangle are
    // null as well.
    EXPECT_EQ(DrawThemeBackground(nullptr, nullptr, BP_PUSHBUTTON, PBS_NORMAL, nullptr, nullptr), E_HANDLE);
}

TEST_F(UxThemeTest, PushButtonStatesInTheSkinsColours)
{
    // The three buttons are 80 wide with gaps of 10 between them, so a count over one rectangle
    // never takes in a neighbour.
    const RECT normal{10, 10, 90, 40}, hot{100, 10, 180, 40}, disabled{190, 10, 270, 40};
    const auto image = Draw(L"BUTTON", [&](HTHEME theme, HDC hdc) {
        DrawThemeBackground(theme, hdc, BP_PUSHBUTTON, PBS_NORMAL, &normal, nullptr);
        DrawThemeBackground(theme, hdc, BP_PUSHBUTTON, PBS_HOT, &hot, nullptr);
        DrawThemeBackground(theme, hdc, BP_PUSHBUTTON, PBS_DISABLED, &disabled, nullptr);
        RECT text = normal;
        DrawThemeText(theme, hdc, BP_PUSHBUTTON, PBS_NORMAL, L"Buy", -1, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, &text);
        text = disabled;
        DrawThemeText(theme, hdc, BP_PUSHBUTTON, PBS_DISABLED, L"Buy", -1, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, &text);
    });
    ASSERT_FALSE(image.IsNull());
    // This point is 5 pixels inside the normal button's corner: past the frame and well away from
    // the centred text.
    EXPECT_EQ(image.GetPixel(15, 15), Skin(COLOR_BTNFACE));
    EXPECT_EQ(image.GetPixel(5, 5), RGB(0, 0, 0)) << "nothing outside the part";
    // The point (100, 25) is on the left edge, halfway down, so it reads the frame and not the
    // face. The next check takes the same spot on the normal button, to show that the colour
    // belongs to the hot state.
    EXPECT_EQ(image.GetPixel(hot.left, hot.top + 15), Skin(COLOR_HIGHLIGHT)) << "hot is framed in the highlight";
    EXPECT_NE(image.GetPixel(normal.left, normal.top + 15), Skin(COLOR_HIGHLIGHT));
    EXPECT_GT(image.CountPixels(normal, Skin(COLOR_BTNTEXT)), 0) << "the text";
    EXPECT_EQ(image.CountPixels(disabled, Skin(COLOR_BTNTEXT)), 0) << "disabled text is grey";

    HTHEME theme = OpenThemeData(nullptr, L"BUTTON");
    RECT content{};
    EXPECT_EQ(GetThemeBackgroundContentRect(theme, nullptr, BP_PUSHBUTTON, PBS_NORMAL, &normal, &content), S_OK);
    // The content rectangle must lie strictly inside the part: its left beyond 10 and its bottom
    // above 40.
    EXPECT_GT(content.left, normal.left);
    EXPECT_LT(content.bottom, normal.bottom);
    CloseThemeData(theme);
}

TEST_F(UxThemeTest, CheckBoxesAndRadioButtonsShowTheirMarks)
{
    const RECT unchecked{10, 10, 30, 30}, checked{40, 10, 60, 30}, checkedDisabled{70, 10, 90, 30};
    const RECT radioOff{100, 10, 120, 30}, radioOn{130, 10, 150, 30};
    const auto image = Draw(L"BUTTON", [&](HTHEME theme, HDC hdc) {
        DrawThemeBackground(theme, hdc, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, &unchecked, nullptr);
        DrawThemeBackground(theme, hdc, BP_CHECKBOX, CBS_CHECKEDNORMAL, &checked, nullptr);
        DrawThemeBackground(theme, hdc, BP_CHECKBOX, CBS_CHECKEDDISABLED, &checkedDisabled, nullptr);
        DrawThemeBackground(theme, hdc, BP_RADIOBUTTON, RBS_UNCHECKEDNORMAL, &radioOff, nullptr);
        DrawThemeBackground(theme, hdc, BP_RADIOBUTTON, RBS_CHECKEDNORMAL, &radioOn, nullptr);
    });
    const COLORREF ink = Skin(COLOR_WINDOWTEXT);
    EXPECT_EQ(image.CountPixels(unchecked, ink), 0);
    EXPECT_GT(image.CountPixels(checked, ink), 5);
    EXPECT_EQ(image.CountPixels(checkedDisabled, ink), 0);
    // Checking for grey as well as for the absence of ink matters: a disabled box drawn with no
    // mark at all would pass the line above.
    EXPECT_GT(image.CountPixels(checkedDisabled, Skin(COLOR_GRAYTEXT)), 5);
    EXPECT_EQ(image.CountPixels(radioOff, ink), 0);
    EXPECT_GT(image.CountPixels(radioOn, ink), 3);
    EXPECT_EQ(image.GetPixel(14, 14), Skin(COLOR_WINDOW)) << "the box's field";

    HTHEME theme = OpenThemeData(nullptr, L"BUTTON");
    SIZE size{};
    // With no rectangle given, the size is the theme's own: 13 by 13, although the boxes above
    // were drawn into 20 by 20.
    GetThemePartSize(theme, nullptr, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_TRUE, &size);
    EXPECT_EQ(size.cx, 13);
    EXPECT_EQ(size.cy, 13);
    CloseThemeData(theme);
}

TEST_F(UxThemeTest, ComboDropButtonHeaderAndTabParts)
{
    const RECT drop{10, 10, 30, 30}, dropDisabled{40, 10, 60, 30}, border{70, 10, 150, 30};
    const RECT header{10, 50, 90, 70}, tabSelected{100, 50, 160, 70}, tabNormal{170, 50, 230, 70};
    const auto combo = Draw(L"COMBOBOX", [&](HTHEME theme, HDC hdc) {
        DrawThemeBackground(theme, hdc, CP_DROPDOWNBUTTON, CBXS_NORMAL, &drop, nullptr);
        DrawThemeBackground(theme, hdc, CP_DROPDOWNBUTTON, CBXS_DISABLED, &dropDisabled, nullptr);
        DrawThemeBackground(theme, hdc, CP_BORDER, CBXS_NORMAL, &border, nullptr);
    });
    EXPECT_GT(combo.CountPixels(drop, Skin(COLOR_BTNTEXT)), 3) << "the drop arrow";
    EXPECT_EQ(combo.CountPixels(dropDisabled, Skin(COLOR_BTNTEXT)), 0);
    EXPECT_GT(combo.CountPixels(dropDisabled, Skin(COLOR_GRAYTEXT)), 3);
    EXPECT_EQ(combo.GetPixel(100, 20), Skin(COLOR_WINDOW));
    // The rectangle's left column, x = 70, is the border itself, while x = 100 above lies in the
    // field.
    EXPECT_EQ(combo.GetPixel(border.left, 20), Skin(COLOR_BTNSHADOW));

    const auto headers = Draw(L"HEADER", [&](HTHEME theme, HDC hdc) {
        DrawThemeBackground(theme, hdc, HP_HEADERITEM, HIS_NORMAL, &header, nullptr);
    });
    EXPECT_EQ(headers.GetPixel(50, 60), Skin(COLOR_BTNFACE));

    const auto tabs = Draw(L"TAB", [&](HTHEME theme, HDC hdc) {
        DrawThemeBackground(theme, hdc, TABP_TABITEM, TIS_SELECTED, &tabSelected, nullptr);
        DrawThemeBackground(theme, hdc, TABP_TABITEM, TIS_NORMAL, &tabNormal, nullptr);
    });
    EXPECT_EQ(tabs.GetPixel(130, 60), Skin(COLOR_BTNFACE));
    // Both points are the centres of their tabs, so the difference is in the faces and not in the
    // edges.
    EXPECT_NE(tabs.GetPixel(200, 60), tabs.GetPixel(130, 60)) << "an unselected tab sits behind the selected one";
}

TEST_F(UxThemeTest, ScrollArrowsPointTheWayTheStateSays)
{
    const RECT up{10, 10, 40, 40}, down{50, 10, 80, 40};
    const auto image = Draw(L"SCROLLBAR", [&](HTHEME theme, HDC hdc) {
        DrawThemeBackground(theme, hdc, SBP_ARROWBTN, ABS_UPNORMAL, &up, nullptr);
        DrawThemeBackground(theme, hdc, SBP_ARROWBTN, ABS_DOWNNORMAL, &down, nullptr);
    });
    const COLORREF ink = Skin(COLOR_BTNTEXT);
    // An up arrow is widest at its bottom row, a down arrow at its top row.
    auto widest = [&](const RECT& r, bool top) {
        // Walks inward from the chosen edge and returns the ink in the first row that has some,
        // which is the arrow's outermost row on that side. The limit of 30 is the height of both
        // buttons and must follow them.
        for (int dy = 0; dy < 30; ++dy) {
            // The bottom of a RECT is exclusive, so for the up button the walk from below starts
            // at row 39, not 40.
            const int y = top ? r.top + dy : r.bottom - 1 - dy;
            // A strip one row high, trimmed by 2 pixels at each side so that the button's side
            // edges do not count as arrow: columns 12 to 37 for the up button.
            const int n = image.CountPixels(RECT{r.left + 2, y, r.right - 2, y + 1}, ink);
            if (n > 0)
                return n;
        }
        // With no arrow drawn, both directions give 0, and the strict comparisons below fail as
        // they should.
        return 0;
    };
    EXPECT_GT(widest(up, false), widest(up, true));
    EXPECT_GT(widest(down, true), widest(down, false));
}

TEST_F(UxThemeTest, ParentBackgroundComesFromTheParentsButtonColour)
{
    // The parent gets no paint function, so its own surface is black. The button colour expected
    // in the child therefore cannot be a copy of the parent's pixels.
    CPaintWnd parent;
    ASSERT_TRUE(CreateTop(parent, 10, 10, 200, 100));
    CPaintWnd child;
    ASSERT_TRUE(CreateChild(child, parent, 10, 10, 80, 40));
    // A null rectangle means the child's whole area. The child is blackened before this runs, so a
    // call that drew nothing would leave black at the tested point.
    child.paint = [&](HDC hdc) { DrawThemeParentBackground(child.m_hWnd, hdc, nullptr); };
    child.Invalidate();
    const auto image = qel::gui::GrabWindow(child.m_hWnd, TRUE);
    // The picture is of the child alone, so (40, 20) is the middle of its 80 by 40 area.
    EXPECT_EQ(image.GetPixel(40, 20), Skin(COLOR_BTNFACE));
}

} // namespace

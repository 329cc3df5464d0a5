// Image lists: bitmaps cut into images, masks and mask colours, drawing,
// replacing and removing, copies, and the CImageList objects of handles.
#include "GuiTest.h"

#include "Platform/Gui/ImageList.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Used for no cell, so keying it out removes only the holes.
constexpr COLORREF kKey = RGB(255, 0, 255);

// A bitmap of 16x16 cells in the colours given, with an optional 4x4 square
// of another colour at (4, 4) of each cell.
class Strip {
public:
    // Three cells make a bitmap 48 wide. The hole covers 4 to 7 both ways, so (5, 5) is inside it
    // and (1, 1) and (12, 12) are outside. CLR_NONE means no hole.
    Strip(std::initializer_list<COLORREF> cells, COLORREF hole = CLR_NONE)
    {
        qel::gui::EnsureToolkit();
        const int w = 16 * static_cast<int>(cells.size());
        bitmap.CreateBitmap(w, 16, 1, 32, nullptr);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        int x = 0;
        for (COLORREF c : cells) {
            dc.FillSolidRect(x, 0, 16, 16, c);
            if (hole != CLR_NONE)
                dc.FillSolidRect(x + 4, 4, 4, 4, hole);
            x += 16;
        }
        // A bitmap can be selected into only one DC at a time, so it is released here before a
        // list gets to use it.
        dc.SelectObject(old);
    }
    CBitmap bitmap;
};

// A white canvas to draw images on.
class Canvas {
public:
    Canvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(40, 40, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 40, 40, kWhite);
    }
    // Members go in reverse order, bitmap before dc, so without this the bitmap would be deleted
    // while still selected.
    ~Canvas() { dc.SelectObject(old); }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

} // namespace

using ImageListTest = GuiTest;

TEST_F(ImageListTest, ABitmapIsCutIntoImagesThatDrawWhereAsked)
{
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32, 4, 4));
    Strip strip({kRed, kGreen, kBlue});
    // The cast names the overload that takes a mask bitmap. A 48 pixel strip gives images 0 to 2,
    // and the first index is returned.
    EXPECT_EQ(list.Add(&strip.bitmap, static_cast<CBitmap*>(nullptr)), 0);
    EXPECT_EQ(list.GetImageCount(), 3);
    Strip more({kBlue});
    EXPECT_EQ(list.Add(&more.bitmap, static_cast<CBitmap*>(nullptr)), 3) << "the index of the first image added";

    Canvas canvas;
    EXPECT_TRUE(list.Draw(&canvas.dc, 1, CPoint(10, 12), ILD_NORMAL));
    EXPECT_EQ(canvas.At(10, 12), kGreen);
    // Drawn at (10, 12), the image covers 10 to 25 across and 12 to 27 down; this is its last
    // pixel.
    EXPECT_EQ(canvas.At(25, 27), kGreen);
    EXPECT_EQ(canvas.At(26, 12), kWhite) << "16 pixels wide";
    EXPECT_EQ(canvas.At(9, 12), kWhite);
    EXPECT_FALSE(list.Draw(&canvas.dc, 4, CPoint(0, 0), ILD_NORMAL)) << "no such image";

    // Part of an image, and the list's background colour behind it.
    Canvas part;
    EXPECT_TRUE(list.DrawEx(&part.dc, 0, CPoint(0, 0), CSize(5, 5), CLR_DEFAULT, CLR_DEFAULT, ILD_NORMAL));
    // A size of 5 by 5 draws the pixels 0 to 4 only.
    EXPECT_EQ(part.At(4, 4), kRed);
    EXPECT_EQ(part.At(5, 5), kWhite);

    IMAGEINFO info{};
    ASSERT_TRUE(list.GetImageInfo(2, &info));
    // Image 2 starts at 2 * 16 = 32 in the list's own bitmap.
    EXPECT_EQ(CRect(info.rcImage), CRect(32, 0, 48, 16));
    EXPECT_NE(info.hbmImage, nullptr);
}

TEST_F(ImageListTest, MasksAndMaskColoursMakePixelsTransparent)
{
    // A mask colour.
    CImageList keyed;
    ASSERT_TRUE(keyed.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    Strip holed({kRed, kGreen}, kKey);
    // This overload takes a colour and builds the mask from the pixels that match it.
    EXPECT_EQ(keyed.Add(&holed.bitmap, kKey), 0);
    Canvas canvas;
    keyed.Draw(&canvas.dc, 0, CPoint(0, 0), ILD_TRANSPARENT);
    EXPECT_EQ(canvas.At(5, 5), kWhite) << "the key colour lets the canvas through";
    EXPECT_EQ(canvas.At(1, 1), kRed);

    // A mask bitmap: its white pixels are transparent.
    CImageList masked;
    ASSERT_TRUE(masked.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    Strip image({kBlue});
    // Black keeps the image and the white square opens it at 4 to 7.
    Strip mask({RGB(0, 0, 0)}, kWhite);
    EXPECT_EQ(masked.Add(&image.bitmap, &mask.bitmap), 0);
    Canvas second;
    masked.Draw(&second.dc, 0, CPoint(0, 0), ILD_TRANSPARENT);
    EXPECT_EQ(second.At(5, 5), kWhite);
    EXPECT_EQ(second.At(12, 12), kBlue);

    // ILD_MASK draws the mask itself: black where the image is.
    Canvas mono;
    masked.Draw(&mono.dc, 0, CPoint(0, 0), ILD_MASK);
    EXPECT_EQ(mono.At(12, 12), RGB(0, 0, 0));
    EXPECT_EQ(mono.At(5, 5), kWhite);

    // Selected images are tinted, not replaced.
    Canvas tinted;
    masked.Draw(&tinted.dc, 0, CPoint(0, 0), ILD_SELECTED);
    EXPECT_NE(tinted.At(12, 12), kBlue);
    // The tint leaves the transparent pixels alone.
    EXPECT_EQ(tinted.At(5, 5), kWhite);
}

TEST_F(ImageListTest, ImagesAreReplacedRemovedCopiedAndDuplicated)
{
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32, 3, 1));
    Strip strip({kRed, kGreen, kBlue});
    list.Add(&strip.bitmap, static_cast<CBitmap*>(nullptr));

    Strip white({kWhite});
    EXPECT_TRUE(list.Replace(1, &white.bitmap, nullptr));
    EXPECT_FALSE(list.Replace(3, &white.bitmap, nullptr));
    EXPECT_EQ(list.GetImageCount(), 3);
    {
        Canvas canvas;
        // A red ground, since a white image on the usual white canvas would look the same as
        // nothing drawn.
        canvas.dc.FillSolidRect(0, 0, 40, 40, kRed);
        list.Draw(&canvas.dc, 1, CPoint(0, 0), ILD_NORMAL);
        EXPECT_EQ(canvas.At(8, 8), kWhite);
    }

    // Copy within a list, and swap.
    EXPECT_TRUE(list.Copy(0, 2, ILCF_MOVE));
    {
        Canvas canvas;
        list.Draw(&canvas.dc, 0, CPoint(0, 0), ILD_NORMAL);
        // The destination comes first in Copy: red, white, blue becomes blue, white, blue.
        EXPECT_EQ(canvas.At(8, 8), kBlue);
    }
    EXPECT_FALSE(list.Copy(5, 0));

    // A duplicate is independent of its original.
    CImageList copy;
    ASSERT_TRUE(copy.Create(&list));
    EXPECT_EQ(copy.GetImageCount(), 3);
    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_EQ(copy.GetImageCount(), 3);
    {
        Canvas canvas;
        list.Draw(&canvas.dc, 0, CPoint(0, 0), ILD_NORMAL);
        // White was image 1 and is image 0 after the removal.
        EXPECT_EQ(canvas.At(8, 8), kWhite) << "the later images move up";
    }
    EXPECT_FALSE(list.Remove(7));
    // An index of -1 removes all images.
    EXPECT_TRUE(list.Remove(-1));
    EXPECT_EQ(list.GetImageCount(), 0);

    // Changing the size empties the list.
    EXPECT_TRUE(ImageList_SetIconSize(copy, 8, 8));
    EXPECT_EQ(copy.GetImageCount(), 0);
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(copy, &cx, &cy));
    EXPECT_EQ(cx, 8);

    // Icons out of one list and into another.
    CImageList icons;
    ASSERT_TRUE(icons.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    Strip green({kGreen});
    CImageList source;
    source.Create(16, 16, ILC_COLOR32, 1, 1);
    source.Add(&green.bitmap, static_cast<CBitmap*>(nullptr));
    HICON icon = source.ExtractIcon(0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icons.Add(icon), 0);
    EXPECT_EQ(icons.Replace(0, icon), 0);
    // For icons the result is an index, so failure is -1 and not FALSE; 0 would mean the first
    // image.
    EXPECT_EQ(icons.Replace(3, icon), -1);
    {
        Canvas canvas;
        icons.Draw(&canvas.dc, 0, CPoint(0, 0), ILD_NORMAL);
        EXPECT_EQ(canvas.At(8, 8), kGreen);
    }
    // The icon from ExtractIcon belongs to the caller, who destroys it once the list has taken it.
    DestroyIcon(icon);
}

TEST_F(ImageListTest, HandlesFindTheirObjectsAndDestroyedHandlesFindNothing)
{
    CImageList* list = new CImageList;
    ASSERT_TRUE(list->Create(16, 16, ILC_COLOR32, 1, 1));
    const HIMAGELIST handle = list->GetSafeHandle();
    EXPECT_EQ(CImageList::FromHandle(handle), list);
    EXPECT_EQ(CImageList::FromHandlePermanent(handle), list);
    // The object already holds a handle, which a second Create would lose.
    EXPECT_FALSE(list->Create(16, 16, ILC_COLOR32, 1, 1)) << "one list per object";

    // A temporary object for a handle nobody owns never destroys it.
    const HIMAGELIST loose = ImageList_Create(8, 8, ILC_COLOR32, 1, 1);
    CImageList* temp = CImageList::FromHandle(loose);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(CImageList::FromHandlePermanent(loose), nullptr);
    EXPECT_FALSE(temp->DeleteImageList());
    EXPECT_EQ(ImageList_GetImageCount(loose), 0);
    // That this succeeds proves that DeleteImageList on the temporary object left the handle
    // alive. The second call finds it gone.
    EXPECT_TRUE(ImageList_Destroy(loose));
    EXPECT_FALSE(ImageList_Destroy(loose));
    EXPECT_EQ(CImageList::FromHandle(loose), nullptr);

    // Destroying a handle leaves its object empty, not dangling.
    EXPECT_TRUE(ImageList_Destroy(handle));
    EXPECT_EQ(list->GetSafeHandle(), nullptr);
    EXPECT_EQ(list->GetImageCount(), 0);
    // Only the object is left to delete, as its handle went with ImageList_Destroy.
    delete list;

    // Attach and detach move ownership.
    CImageList owner;
    const HIMAGELIST made = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
    EXPECT_TRUE(owner.Attach(made));
    EXPECT_EQ(owner.Detach(), made);
    EXPECT_EQ(CImageList::FromHandlePermanent(made), nullptr);
    // After Detach no object owns the handle, so the test has to destroy it.
    EXPECT_TRUE(ImageList_Destroy(made));
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR32, 1, 1), nullptr);
}

TEST_F(ImageListTest, ADragImageFollowsTheMovesUntilTheDragEnds)
{
    CWnd lock;
    ASSERT_TRUE(CreateTop(lock, 100, 100, 200, 150));
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32, 1, 1));
    Strip strip({kRed, kBlue});
    list.Add(&strip.bitmap, static_cast<CBitmap*>(nullptr));

    EXPECT_FALSE(list.BeginDrag(2, CPoint(0, 0))) << "no such image";
    // The refused BeginDrag must not leave a drag behind.
    EXPECT_EQ(CImageList::GetDragImage(nullptr, nullptr), nullptr);
    ASSERT_TRUE(list.BeginDrag(1, CPoint(4, 5)));
    // DragEnter, DragMove, DragLeave and EndDrag are static: they act on the one running drag, not
    // on a list. Points are relative to the lock window.
    ASSERT_TRUE(CImageList::DragEnter(&lock, CPoint(10, 20)));
    ASSERT_TRUE(CImageList::DragMove(CPoint(30, 40)));
    CPoint at, hot;
    CImageList* dragged = CImageList::GetDragImage(&at, &hot);
    ASSERT_NE(dragged, nullptr);
    EXPECT_NE(dragged, &list) << "the drag holds a copy of the one image";
    EXPECT_EQ(dragged->GetImageCount(), 1);
    EXPECT_EQ(at, CPoint(30, 40));
    EXPECT_EQ(hot, CPoint(4, 5));
    // The image's window sits at the point less the hot spot, in the lock window.
    HWND shown = nullptr;
    // The drag image is shown in a top-level window, found here by its class name. The callback
    // cannot capture, so the result goes out through the LPARAM.
    EnumWindows([](HWND h, LPARAM p) -> BOOL {
        TCHAR cls[32];
        ::GetClassName(h, cls, 32);
        if (CString(cls) == L"QelDragImage")
            *reinterpret_cast<HWND*>(p) = h;
        return TRUE;
    }, reinterpret_cast<LPARAM>(&shown));
    ASSERT_NE(shown, nullptr);
    CRect rc;
    ::GetWindowRect(shown, &rc);
    // The lock window is at (100, 100) and, as a plain popup, has no border to add: 100 + 30 - 4 =
    // 126 and 100 + 40 - 5 = 135.
    EXPECT_EQ(rc.TopLeft(), CPoint(100 + 30 - 4, 100 + 40 - 5));
    EXPECT_TRUE(::IsWindowVisible(shown));
    EXPECT_TRUE(CImageList::DragLeave(&lock));
    // Leaving only hides the window; it is EndDrag that destroys it.
    EXPECT_FALSE(::IsWindowVisible(shown));

    CImageList::EndDrag();
    EXPECT_EQ(CImageList::GetDragImage(nullptr, nullptr), nullptr);
    EXPECT_FALSE(::IsWindow(shown));
    // With no drag running there is nothing to move.
    EXPECT_FALSE(CImageList::DragMove(CPoint(0, 0)));
}

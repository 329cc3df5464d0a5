// CCO: the base of the objects that occupy a box or a picture at one
// position on a chart panel: the value box CValueView and the markers.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/ObjectText.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Geometry.h"

class CDC;
class CChartPanel;
class CPriceChartCtrl;

class CCO {
public:
    virtual ~CCO() = default;

    virtual void OnRButtonUp(CPoint) {}
    virtual void OnTimer(const CString& name, UINT id) { (void)name, (void)id; }
    virtual void OnLButtonDblClk(CPoint) {}
    virtual void LoadPicture() {}
    virtual void SetOwner(CPriceChartCtrl* control)
    {
        owner = control;
        hasOwner = bound = true;
    }
    virtual void OnLButtonDown(CPoint) {}
    virtual void OnLButtonUp(CPoint) {}
    virtual void DrawSelection(CDC* dc) { (void)dc; }
    virtual void OnMouseMove(CPoint) {}
    // The object's rectangle in control pixels (empty in the base).
    virtual CRect GetBounds() { return CRect(0, 0, 0, 0); }
    virtual void UpdatePosition() {}
    virtual void Draw(CDC* dc) { (void)dc; }

    // Draws the box on the back buffer and copies it to the window, unless
    // its bounds are empty (right and bottom both 0 or both -1).
    void RefreshBox();
    // The same with the object's bounds known (GetBounds).
    void RefreshBox(CRect bounds);
    // The same on an owner with panels whose back buffer (GetMemDC) the
    // caller read: a run places thousands of markers on one control.
    void RefreshBoxOn(CRect bounds, CDC* back)
    {
        shown = true;
        ShowBoxOn(bounds, back);
    }
    // RefreshBoxOn's drawing on the back buffer alone, the copy to the
    // window left to the caller (a run copies its markers' boxes together
    // at its end). With drawnAlready the back buffer holds the same drawing
    // there already (the object's own is not drawn again).
    void DrawBoxOnBack(CRect bounds, CDC* back, bool drawnAlready = false)
    {
        shown = true;
        boxRect = bounds;
        if (!EmptyBox(bounds) && back != nullptr) {
            if (!drawnAlready)
                Draw(back);
            lastRect = boxRect;
        }
    }
    // Bounds that RefreshBox draws nothing at: right and bottom both 0 or
    // both -1.
    static bool EmptyBox(const CRect& bounds)
    {
        return (bounds.right == 0 && bounds.bottom == 0) || (bounds.right == -1 && bounds.bottom == -1);
    }
    // Copies the last place back from the back buffer, which removes the box.
    void HideBox();
    void Redisplay();
    int GetWidth() const { return x2 - x1; }
    int GetHeight() const { return y2 - y1; }
    // The object's unique key (a GUID text) that it takes with its owner,
    // made when first asked for.
    const CString& Key();

    int imageId = 0;
    bool hasOwner = false;
    bool bound = false;
    bool selectable = true;
    bool selected = false;
    bool shown = false;
    int layer = 1;
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double recIndex1 = 0, recIndex2 = 0, value1 = 0, value2 = 0;
    // Kept inside the object: placing one allocates nothing for them.
    CObjectText name;
    CObjectText text;
    CObjectText typeName;
    int typeCode = 0;
    // The marker kind (1 to 7).
    int kind = 0;
    CChartPanel* panel = nullptr;
    CRect lastRect{-1, -1, -1, -1};
    CRect boxRect{0, 0, 0, 0};
    CPriceChartCtrl* owner = nullptr;

private:
    // RefreshBox's drawing once the box is known.
    void ShowBoxAt(CRect bounds);
    // The same on the owner's back buffer `back`: none while the bounds are
    // empty (right and bottom both 0 or both -1) or there is no buffer.
    void ShowBoxOn(CRect bounds, CDC* back)
    {
        boxRect = bounds;
        if (!EmptyBox(bounds) && back != nullptr)
            DrawBoxOn(back);
    }
    void DrawBoxOn(CDC* back);

    CString key;
};

// CSymbolObject: a marker picture at one record and one value (buy, sell,
// exit, exit long, exit short, signal), centred on the record's x, drawn
// transparently (the picture's top-left colour is its transparent key),
// with its text in a hover box. Never selected; a click or release on it is
// reported as object type 505 with its name.
#pragma once

#include "FrontEnd/Manager/chartengine/ValueView.h"
#include "Platform/Gui/GdiObject.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

class CDC;

// A picture loaded from the program's bitmap resources.
class CFileBitmap : public CBitmap {};

// The picture resource and type text of a marker type code (1 to 7; none
// and empty for the others, 4 included); a null typeText asks the picture
// only.
void SymbolKind(int kind, int* bitmapId, CString* typeText);
// The same type text in the table itself (empty for the others).
std::wstring_view SymbolKindText(int kind);
// The kind of a type text: 1 to 7 by the table, 505 for any other.
int SymbolKindOf(std::wstring_view typeText);
// The kind of a marker type code's own type text (SymbolKindOf of
// SymbolKindText) without comparing texts: the code from 1 to 7 but 4, 505
// for the others.
int SymbolKindCode(int kind);

class CSymbolObject : public CCO {
public:
    CSymbolObject(double record, double value, int imageId, const CObjectText& name, const CObjectText& text,
        std::wstring_view typeText, CChartPanel* panel);
    // The same with the kind of the type text known (SymbolKindOf of it).
    CSymbolObject(double record, double value, int imageId, const CObjectText& name, const CObjectText& text,
        std::wstring_view typeText, int typeKind, CChartPanel* panel);
    ~CSymbolObject() override;
    CSymbolObject(const CSymbolObject&) = delete;
    CSymbolObject& operator=(const CSymbolObject&) = delete;
    // A removed marker's memory is kept (up to kKeptSlots a thread) for the
    // next one the thread places: a chart removes and places thousands at
    // once.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;
    static constexpr int kKeptSlots = 4096;

    void OnRButtonUp(CPoint point) override;
    void OnLButtonDblClk(CPoint) override {}
    // The picture's size from its resource.
    void LoadPicture() override;
    void OnLButtonDown(CPoint) override {}
    void OnLButtonUp(CPoint point) override;
    // The hover box with the text while the pointer is strictly inside.
    void OnMouseMove(CPoint point) override;
    // The picture's rectangle, centred on the record's x; (-1, -1, -1, -1)
    // outside the plot.
    CRect GetBounds() override;
    void UpdatePosition() override;
    void Draw(CDC* dc) override;
    // The picture and its mask, built at the first draw of a marker of the
    // type and shared while one holds them.
    void BuildMasks(CDC* dc);
    // How far above the value's row the picture's top lies.
    int VerticalOffset() const;

    bool hovering = false;
    int pictureHeight = 0, pictureWidth = 0;

    // A type's picture with its transparent pixels black and its mask, in
    // their own DCs: built once and shared by the markers of that type.
    struct Masks;

private:
    std::shared_ptr<const Masks> masks;

public:
    // The hover box is made at the marker's first mouse move (OnMouseMove),
    // not at its placing: a chart places thousands of markers at once, and
    // a box is 500 bytes to fill and free for each. Last, after all that a
    // placing fills.
    std::optional<CValueView> hoverBox;
};

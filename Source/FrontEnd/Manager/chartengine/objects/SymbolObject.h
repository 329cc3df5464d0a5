// CSymbolObject: a marker picture at one record and one value (buy, sell,
// exit, exit long, exit short, signal), centred on the record's x, drawn
// transparently (the picture's top-left colour is its transparent key),
// with its text in a hover box. Never selected; a click or release on it is
// reported as object type 505 with its name.
#pragma once

#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/ValueView.h"
#include "Platform/Gui/GdiObject.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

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

// The edges of the plot a marker's picture must lie within (the control's).
struct PlotEdges {
    int scaleAlignment, width, scaleWidth, rightMargin;
};

// What a run's placing reads of the chart for a marker's corner and bounds:
// those of a compact marker are worked out from it when the marker is made,
// as the placing would have (CChartObjectList).
struct CompactFrame {
    int firstVisible;
    CChartPanel::XMap xMap;
    CChartPanel::YMap yMap;
    PlotEdges edges;
};

class CSymbolObject final : public CCO {
public:
    CSymbolObject(double record, double value, int imageId, const CObjectText& name, const CObjectText& text,
        std::wstring_view typeText, CChartPanel* panel);
    // The same with the kind of the type text known (SymbolKindOf of it).
    CSymbolObject(double record, double value, int imageId, const CObjectText& name, const CObjectText& text,
        std::wstring_view typeText, int typeKind, CChartPanel* panel);
    // The same without a name or text (both empty), the type text in the
    // objects' own form.
    CSymbolObject(double record, double value, int imageId, const CObjectText& typeText, int typeKind,
        CChartPanel* panel);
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
    // The picture's size from its resource or file.
    void LoadPicture() override;
    // The size of a picture resource (0 by 0 for none, or one that does not
    // load), each decoded once.
    static CSize PictureSize(int imageId);
    void OnLButtonDown(CPoint) override {}
    void OnLButtonUp(CPoint point) override;
    // The hover box with the text while the pointer is strictly inside.
    void OnMouseMove(CPoint point) override;
    // The picture's rectangle, centred on the record's x; (-1, -1, -1, -1)
    // outside the plot.
    CRect GetBounds() override;
    // The same for the corners given in place of x1, y1, x2 and y2.
    CRect BoundsAt(int left, int top, int right, int bottom) const;
    void UpdatePosition() override;
    // The record's x and the value's y pixels as UpdatePosition finds them:
    // the picture's corners from there.
    void PlaceAt(int x, int y)
    {
        x1 = x;
        y1 = y;
        x2 = x + pictureWidth;
        y2 = y + pictureHeight;
    }
    void Draw(CDC* dc) override;
    // The picture and its mask, built at the first draw of a marker of the
    // type and shared while one holds them.
    void BuildMasks(CDC* dc);
    // How far above the value's row the picture's top lies.
    int VerticalOffset() const;

    // The picture file of a custom symbol (no picture resource): a plain
    // file name in the working folder, as the chart files are; a name with a
    // folder part is not loaded (it comes from a chart file).
    CString fileName;
    bool hovering = false;
    // The hover put the control's mouse mode from normal (1) to 4.
    bool heldMouseMode = false;
    int pictureHeight = 0, pictureWidth = 0;

    // A type's picture with its transparent pixels black and its mask, in
    // their own DCs: built once and shared by the markers of that type.
    struct Masks;

private:
    std::shared_ptr<const Masks> masks;

public:
    // The hover box is made at the marker's first mouse move (OnMouseMove),
    // not at its placing: a chart places thousands of markers at once, and
    // a box is 500 bytes to fill and free for each. On the heap, not in the
    // marker: the markers of a chart stay half the size in the caches.
    std::unique_ptr<CValueView> hoverBox;
};

// In line: a run places thousands (CSymbolRun::Place).
inline CSymbolObject::CSymbolObject(
    double record, double value, int imageId_, const CObjectText& typeText, int typeKind, CChartPanel* panel_)
{
    imageId = imageId_;
    panel = panel_;
    typeName = typeText;
    typeCode = typeKind;
    kind = typeCode;
    recIndex1 = record;
    value1 = value;
    selectable = selected = false;
}

// Markers placed one after another on one panel, each as
// CPriceChartCtrl::AddSymbolObject places it (a chart places thousands at
// once): the panel's mappings and each type's picture read once for the
// run, and the panel's series renumbered and the chart marked changed once
// at its end (when it placed any). Nothing else changes the chart while a
// run is open.
class CSymbolRun {
public:
    CSymbolRun(CPriceChartCtrl& control, int panelIndex);
    ~CSymbolRun();
    CSymbolRun(const CSymbolRun&) = delete;
    CSymbolRun& operator=(const CSymbolRun&) = delete;

    // The marker of a type code (1 to 7, as SymbolKind reads it) with its
    // own type text, without a name or text, which the caller writes into
    // the marker returned; none when the panel is not in use.
    CSymbolObject* Place(double value, int record, int kind);
    // The same with the type text given and its kind (SymbolKindOf of it).
    CSymbolObject* Place(double value, int record, int kind, const CObjectText& typeText, int typeKind);
    // The marker Place(value, record, kind) places, its name and text then
    // written by `texts` from the bytes of `inputs`: kept compact in the
    // panel's list (CChartObjectList) while its placing draws nothing (no
    // back buffer, or bounds outside the plot), made at once otherwise.
    // False when the panel is not in use.
    template <class Inputs>
    bool PlaceCompact(double value, int record, int kind, CompactSymbol::Texts texts, const Inputs& inputs)
    {
        static_assert(std::is_trivially_copyable_v<Inputs> && sizeof(Inputs) <= CompactSymbol::kInputBytes);
        if (leavesSpots) {
            // The corner and bounds left to the making, from the run's frame.
            ++placed;
            CompactSymbol& entry = panel->objects.PushCompact(&control, panel);
            entry.frame = panel->objects.FrameOf(serial, [this] { return frame; });
            entry.value = value;
            entry.record = record;
            entry.kind = kind;
            entry.texts = texts;
            std::memcpy(entry.inputs, &inputs, sizeof inputs);
            return true;
        }
        CSymbolObject* made = nullptr;
        if (CompactSymbol* entry = PlaceCompactNow(value, record, kind, texts, &made)) {
            // Written straight into the entry: read back whole, stores of
            // its parts copied through a buffer wait for each other.
            std::memcpy(entry->inputs, &inputs, sizeof inputs);
            return true;
        }
        if (made == nullptr)
            return false;
        unsigned char bytes[CompactSymbol::kInputBytes] = {};
        std::memcpy(bytes, &inputs, sizeof inputs);
        texts(*made, bytes);
        return true;
    }
    // The marker of a compact entry on `panel` of `control`, as Place made
    // it when the entry was placed.
    // `frame` is the entry's (null for none).
    static CSymbolObject* MakeCompact(
        const CompactSymbol& entry, const CompactFrame* frame, CPriceChartCtrl& control, CChartPanel* panel);

private:
    // A type code's picture, size and type text, read at its first marker.
    struct Kind {
        bool known = false;
        int bitmap = 0;
        CSize picture;
        CObjectText typeText;
        int typeKind = 0;
        // How far above the value's row the picture's top lies.
        int offset = 0;
    };
    const Kind& KindOf(int kind)
    {
        Kind& k = kinds[kind >= 1 && kind <= 7 ? kind : 0];
        if (!k.known)
            Learn(k, kind);
        return k;
    }
    static void Learn(Kind& k, int kind);
    // The row of a value: the last one's again for the same value (the
    // fills of one order come at one price).
    int RowOf(double value)
    {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
        if (!rowKnown || bits != lastValueBits) {
            lastRow = ToPixel(yMap(value));
            lastValueBits = bits;
            rowKnown = true;
        }
        return lastRow;
    }
    // PlaceCompact where the placing works out the corner and bounds itself
    // (a back buffer, or the records' x from a price style's table), but
    // for the inputs: the entry kept, for them to be written in; else null,
    // with the marker made at once in `made` (null when the panel is not in
    // use).
    CompactSymbol* PlaceCompactNow(
        double value, int record, int kind, CompactSymbol::Texts texts, CSymbolObject** made);
    // Where a marker of the kind at the record and value goes: its
    // picture's corner and its bounds.
    struct Spot {
        int x, y;
        CRect bounds;
    };
    inline Spot SpotOf(double value, int record, const Kind& kind);
    // The same from a frame (a compact marker's when it is made).
    static Spot SpotIn(const CompactFrame& frame, double value, int record, const Kind& kind);
    // In line in the Place above (SymbolObject.cpp).
    inline CSymbolObject* Place(double value, int record, const Kind& kind, const CObjectText& typeText, int typeKind);
    // A marker constructed on the control with its picture and corner as
    // placed, not yet in the list nor drawn.
    static inline CSymbolObject* New(CPriceChartCtrl& control, CChartPanel* panel, double value, int record,
        const Kind& kind, const CObjectText& typeText, int typeKind, int x, int y);

    CPriceChartCtrl& control;
    CChartPanel* panel = nullptr;
    // The run's own among those of the compact markers' frames.
    unsigned serial;
    bool linearX = false;
    CChartPanel::XMap xMap{};
    CChartPanel::YMap yMap{};
    // Nothing is drawn at the placing (no back buffer) and the records' x is
    // arithmetic: the compact markers' corners and bounds are left to their
    // making, from the frame.
    bool leavesSpots = false;
    CompactFrame frame{};
    int placed = 0;
    // The boxes the run's markers were drawn in on the back buffer, copied
    // to the window at its end: neighbours joined while the joined box adds
    // little to the two.
    std::vector<CRect> shownBoxes;
    void NoteShown(const CRect& box);
    // The pictures the run drew on the back buffer, in order, and whether
    // the picture was drawn at the bounds already with nothing drawn over
    // it since (the fills of one order at one bar and price): drawn again,
    // it leaves the same pixels.
    struct Drawn {
        int bitmap;
        CRect bounds;
    };
    std::vector<Drawn> drawn;
    bool DrawnAlready(int bitmap, const CRect& bounds) const;
    bool rowKnown = false;
    std::uint64_t lastValueBits = 0;
    int lastRow = 0;
    // Kinds 1 to 7 and, at 0, any other.
    Kind kinds[8];
};

#include "FrontEnd/Manager/chartengine/objects/SymbolObject.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <new>
#include <utility>
#include <vector>

// The pictures come with the markers wherever they are linked.
QEL_USE_RESOURCES(MarkerPictures);

namespace {

const struct {
    int bitmap;
    std::wstring_view text;
} kKinds[7] = {{4221, L"Buy Symbol"}, {4222, L"Sell Symbol"}, {4227, L"Exit Symbol"}, {0, L""},
    {4234, L"Exit Long Symbol"}, {4233, L"Exit Short Symbol"}, {4232, L"Signal Symbol"}};

// The kept memory of removed markers, one stack for each thread: a marker
// is placed and removed without a locked instruction (a lock's barrier
// waits for the stores of the marker before it). A slot kept by one thread
// serves the next marker that thread places. The stack is of the slots'
// addresses, not a list through the slots: a marker's placing then waits
// for no read of the slot the marker before it took.
// A marker starts on a cache line: it spans no more lines than its size
// needs.
constexpr std::align_val_t kSlotAlignment{64};

struct KeptSlots {
    // Room for kKeptSlots, made at the first slot kept.
    std::unique_ptr<void*[]> slots;
    int count = 0;
    ~KeptSlots();
};

// Set when the thread's kept slots are gone: markers removed after them
// (static ones at exit) free their memory directly.
thread_local bool t_keptGone = false;

KeptSlots::~KeptSlots()
{
    while (count > 0)
        ::operator delete(slots[static_cast<size_t>(--count)], kSlotAlignment);
    t_keptGone = true;
}

KeptSlots* Kept()
{
    if (t_keptGone)
        return nullptr;
    thread_local KeptSlots kept;
    return &kept;
}

// The memory of a marker: a kept slot, else a new one.
inline void* TakeSlot()
{
    if (KeptSlots* kept = Kept(); kept != nullptr && kept->count > 0)
        return kept->slots[static_cast<size_t>(--kept->count)];
    return ::operator new(sizeof(CSymbolObject), kSlotAlignment);
}

// How far above the value's row the top of a picture of that size lies.
int PictureOffset(int imageId, int height)
{
    switch (imageId) {
    case 4221:
        return 0;
    case 4222:
        return height;
    case 4227:
        return height / 2 + 2;
    case 4232:
    case 4233:
    case 4234:
        return 2;
    default:
        return height / 2;
    }
}

// A file name without a folder part, "..", a drive or control characters.
bool IsPlainFileName(const CString& name)
{
    if (name.IsEmpty() || name == L"." || name.Find(L"..") >= 0 || name.FindOneOf(L"/\\:~") >= 0)
        return false;
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] < 0x20 || name[i] == 0x7F)
            return false;
    return true;
}

// A marker's picture: its resource, else the custom symbol's file.
bool LoadMarkerPicture(int imageId, const CString& fileName, CBitmap& picture)
{
    if (imageId != 0)
        return picture.LoadBitmap(static_cast<UINT>(imageId)) != FALSE;
    if (!IsPlainFileName(fileName))
        return false;
    HANDLE loaded = ::LoadImage(nullptr, fileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    return loaded != nullptr && picture.Attach(static_cast<HGDIOBJ>(loaded)) != FALSE;
}

PlotEdges EdgesOf(const CPriceChartCtrl& c) { return {c.m_ScaleAlignment, c.m_Width, c.m_ScaleWidth, c.m_RightMargin}; }

// A picture's rectangle from its corners on the control, `offset` above and
// half its width left of them; (-1, -1, -1, -1) outside the plot.
inline CRect PictureBounds(const PlotEdges& c, int offset, int half, int left, int top, int right, int bottom)
{
    const CRect r(left - half, top - offset, right - half, bottom - offset);
    const bool outside = c.scaleAlignment == 1 ? (r.left > c.width || r.left < c.scaleWidth + 5)
                                               : (r.left > c.width - c.scaleWidth - c.rightMargin || left < 0);
    return outside ? CRect(-1, -1, -1, -1) : r;
}

// The serial of the next run: 0 is none's.
unsigned NextRunSerial()
{
    static std::atomic<unsigned> last{0};
    unsigned serial = ++last;
    while (serial == 0)
        serial = ++last;
    return serial;
}

bool StrictlyInside(const CRect& r, CPoint p) { return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom; }

// A marker's x pixel: its record's (toX of the position among the visible
// records), -1 before the first visible one.
template <class ToX>
inline int RecordPixel(double record, int firstVisible, const ToX& toX)
{
    const double n = record - firstVisible;
    return n >= 0 && n < 1e9 ? ToPixel(toX(static_cast<int>(n))) : -1;
}

} // namespace

void SymbolKind(int kind, int* bitmapId, CString* typeText)
{
    if (kind >= 1 && kind <= 7) {
        *bitmapId = kKinds[kind - 1].bitmap;
        if (typeText != nullptr)
            *typeText = kKinds[kind - 1].text;
    } else {
        *bitmapId = 0;
        if (typeText != nullptr)
            typeText->Empty();
    }
}

std::wstring_view SymbolKindText(int kind) { return kind >= 1 && kind <= 7 ? kKinds[kind - 1].text : std::wstring_view(); }

int SymbolKindOf(std::wstring_view typeText)
{
    for (int k = 1; k <= 7; ++k) {
        if (!typeText.empty() && typeText == kKinds[k - 1].text)
            return k;
    }
    return 505;
}

int SymbolKindCode(int kind) { return SymbolKindText(kind).empty() ? 505 : kind; }

CSymbolObject::CSymbolObject(double record, double value, int imageId_, const CObjectText& name_,
    const CObjectText& text_, std::wstring_view typeText, CChartPanel* panel_)
    : CSymbolObject(record, value, imageId_, name_, text_, typeText, SymbolKindOf(typeText), panel_)
{
}

CSymbolObject::CSymbolObject(double record, double value, int imageId_, const CObjectText& name_,
    const CObjectText& text_, std::wstring_view typeText, int typeKind, CChartPanel* panel_)
    : CSymbolObject(record, value, imageId_, CObjectText(typeText), typeKind, panel_)
{
    name = name_;
    text = text_;
}

void* CSymbolObject::operator new(std::size_t size)
{
    return size == sizeof(CSymbolObject) ? TakeSlot() : ::operator new(size, kSlotAlignment);
}

void CSymbolObject::operator delete(void* memory, std::size_t size) noexcept
{
    if (memory == nullptr)
        return;
    KeptSlots* kept = size == sizeof(CSymbolObject) ? Kept() : nullptr;
    if (kept != nullptr && !kept->slots)
        kept->slots.reset(new (std::nothrow) void*[kKeptSlots]);
    if (kept != nullptr && kept->slots && kept->count < kKeptSlots) {
        kept->slots[static_cast<size_t>(kept->count++)] = memory;
        return;
    }
    ::operator delete(memory, kSlotAlignment);
}

struct CSymbolObject::Masks {
    Masks() = default;
    Masks(const Masks&) = delete;
    Masks& operator=(const Masks&) = delete;
    ~Masks()
    {
        if (pictureDC && oldPicture != nullptr)
            pictureDC->SelectObject(oldPicture);
        if (maskDC && oldMask != nullptr)
            maskDC->SelectObject(oldMask);
    }
    int width = 0, height = 0;
    std::unique_ptr<CBitmap> picture, mask;
    std::unique_ptr<CDC> pictureDC, maskDC;
    CBitmap* oldPicture = nullptr;
    CBitmap* oldMask = nullptr;
};

CSymbolObject::~CSymbolObject() = default;

CSize CSymbolObject::PictureSize(int imageId)
{
    // The pictures are resources of the program: each is decoded once for
    // its size (a chart may place thousands of markers at once). The few
    // pictures are looked up in a row.
    static std::vector<std::pair<int, CSize>> sizes;
    if (imageId == 0)
        return CSize(0, 0);
    auto known = std::find_if(sizes.begin(), sizes.end(), [imageId](const auto& s) { return s.first == imageId; });
    if (known == sizes.end()) {
        CFileBitmap file;
        if (!file.LoadBitmap(static_cast<UINT>(imageId)))
            return CSize(0, 0);
        BITMAP bm{};
        file.GetBitmap(&bm);
        sizes.emplace_back(imageId, CSize(bm.bmWidth, bm.bmHeight));
        known = sizes.end() - 1;
    }
    return known->second;
}

void CSymbolObject::LoadPicture()
{
    CSize size = PictureSize(imageId);
    if (imageId == 0) {
        CFileBitmap file;
        BITMAP bm{};
        if (LoadMarkerPicture(0, fileName, file) && file.GetBitmap(&bm) != 0)
            size = CSize(bm.bmWidth, bm.bmHeight);
    }
    pictureWidth = size.cx;
    pictureHeight = size.cy;
}

int CSymbolObject::VerticalOffset() const { return PictureOffset(imageId, pictureHeight); }

void CSymbolObject::UpdatePosition()
{
    if (owner == nullptr || panel == nullptr)
        return;
    PlaceAt(RecordPixel(recIndex1, owner->m_FirstVisible, [this](int n) { return panel->RecordToX(n); }),
        ToPixel(panel->ValueToY(value1)));
}

CRect CSymbolObject::GetBounds()
{
    if (owner == nullptr)
        return CRect(-1, -1, -1, -1);
    return BoundsAt(x1, y1, x2, y2);
}

CRect CSymbolObject::BoundsAt(int left, int top, int right, int bottom) const
{
    return PictureBounds(EdgesOf(*owner), VerticalOffset(), pictureWidth / 2, left, top, right, bottom);
}

void CSymbolObject::BuildMasks(CDC* dc)
{
    // The markers of a type share one picture: a chart may place thousands,
    // and clears and places them all again (each new execution page). The
    // few pictures are kept once made (never freed: the program's own
    // resources, used until it ends).
    // A custom symbol's file is read once too.
    static auto& built = *new std::map<std::pair<int, CString>, std::shared_ptr<const Masks>>;
    if (imageId == 0 && fileName.IsEmpty())
        return;
    auto& known = built[{imageId, imageId == 0 ? fileName : CString()}];
    if (known) {
        masks = known;
        return;
    }
    CFileBitmap file;
    if (!LoadMarkerPicture(imageId, fileName, file))
        return;
    BITMAP bm{};
    file.GetBitmap(&bm);
    const int w = bm.bmWidth, h = bm.bmHeight;
    CDC temp;
    auto made = std::make_shared<Masks>();
    made->pictureDC = std::make_unique<CDC>();
    made->maskDC = std::make_unique<CDC>();
    made->picture = std::make_unique<CBitmap>();
    made->mask = std::make_unique<CBitmap>();
    CDC* pDC = made->pictureDC.get();
    CDC* mDC = made->maskDC.get();
    if (w <= 0 || h <= 0 || !temp.CreateCompatibleDC(dc) || !pDC->CreateCompatibleDC(dc) || !mDC->CreateCompatibleDC(dc)
        || !made->picture->CreateCompatibleBitmap(dc, w, h) || !made->mask->CreateCompatibleBitmap(dc, w, h))
        return;
    CBitmap* oldTemp = temp.SelectObject(&file);
    made->oldPicture = pDC->SelectObject(made->picture.get());
    made->oldMask = mDC->SelectObject(made->mask.get());
    pDC->BitBlt(0, 0, w, h, &temp, 0, 0, SRCCOPY);
    const COLORREF keyColour = pDC->GetPixel(0, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pDC->GetPixel(x, y) == keyColour) {
                mDC->SetPixel(x, y, 0xFFFFFF);
                pDC->SetPixel(x, y, 0);
            } else {
                mDC->SetPixel(x, y, 0);
            }
        }
    }
    temp.SelectObject(oldTemp);
    made->width = w;
    made->height = h;
    known = made;
    masks = std::move(made);
}

void CSymbolObject::Draw(CDC* dc)
{
    if (dc == nullptr)
        return;
    const CRect r = GetBounds();
    if (!masks)
        BuildMasks(dc);
    if (!masks || r.left == -1 || r.right == -1)
        return;
    dc->BitBlt(r.left, r.top, masks->width, masks->height, masks->maskDC.get(), 0, 0, SRCAND);
    dc->BitBlt(r.left, r.top, masks->width, masks->height, masks->pictureDC.get(), 0, 0, SRCPAINT);
}

void CSymbolObject::OnRButtonUp(CPoint point)
{
    if (owner != nullptr && StrictlyInside(GetBounds(), point))
        owner->NotifyRightClick(505, name);
}

void CSymbolObject::OnLButtonUp(CPoint point)
{
    if (owner != nullptr && StrictlyInside(GetBounds(), point))
        owner->NotifyObjectEvent(505, name, 0);
}

void CSymbolObject::OnMouseMove(CPoint point)
{
    if (owner == nullptr)
        return;
    // The hover box joins the control when first wanted, not at each
    // marker's placing.
    if (!hoverBox)
        hoverBox = std::make_unique<CValueView>();
    if (hoverBox->owner != owner)
        hoverBox->SetOwner(owner);
    CPriceChartCtrl& c = *owner;
    const CRect r = GetBounds();
    const bool inside = StrictlyInside(r, point);
    if (inside)
        c.NotifyObjectHover(name);
    if (hovering) {
        c.m_ObjectHovered = false;
        hovering = false;
        // The pointer's own mode again once it has left the marker: a press
        // elsewhere scrolls the chart as before. A tool picked since keeps
        // its mode.
        if (!inside && heldMouseMode) {
            if (c.m_MouseMode == 4 && !c.m_PlacingObject)
                c.m_MouseMode = 1;
            heldMouseMode = false;
        }
    }
    text.CopyTo(hoverBox->labelText);
    if (inside) {
        if (!text.IsEmpty() && !c.m_ObjectHovered) {
            c.m_ObjectHovered = true;
            hovering = true;
            // While the pointer rests on the marker a press on it does not
            // start a scroll of the chart under it.
            heldMouseMode = heldMouseMode || c.m_MouseMode == 1;
            c.m_MouseMode = 4;
            hoverBox->ownerPlaced = true;
            hoverBox->fixedPlace = true;
            int w = 0, h = 0;
            if (CDC* back = c.GetMemDC()) {
                CFont* oldFont = back->SelectObject(c.GetTitleFont());
                TEXTMETRIC tm{};
                back->GetTextMetrics(&tm);
                h = tm.tmHeight;
                w = back->GetTextExtent(text.GetString(), text.GetLength()).cx + 17;
                back->SelectObject(oldFont);
            }
            const int left = r.left + 10, top = r.top + 21;
            hoverBox->boxRect = CRect(left, top, left + w, top + h + 12);
            hoverBox->DrawBox();
        }
        c.m_ObjectHovered = false;
        return;
    }
    if (!text.IsEmpty() && hoverBox->shown)
        hoverBox->Refresh();
}

CSymbolRun::CSymbolRun(CPriceChartCtrl& control_, int panelIndex) : control(control_), serial(NextRunSerial())
{
    if (panelIndex < 0 || panelIndex >= static_cast<int>(control.m_Panels.size()) || !control.m_Panels[panelIndex]->inUse)
        return;
    panel = control.m_Panels[panelIndex];
    linearX = panel->LinearXMap(&xMap);
    yMap = panel->ValueYMap();
    leavesSpots = linearX && control.GetMemDC() == nullptr;
    if (leavesSpots)
        frame = {control.m_FirstVisible, xMap, yMap, EdgesOf(control)};
}

CSymbolRun::~CSymbolRun()
{
    if (placed == 0)
        return;
    for (const CRect& box : shownBoxes)
        control.BlitToWindow(box);
    panel->RenumberSeries();
    control.m_Changed = true;
}

bool CSymbolRun::DrawnAlready(int bitmap, const CRect& bounds) const
{
    // The newest few: an older one is drawn again.
    constexpr size_t kLooked = 64;
    const size_t stop = drawn.size() > kLooked ? drawn.size() - kLooked : 0;
    for (size_t i = drawn.size(); i-- > stop;) {
        const Drawn& d = drawn[i];
        if (d.bounds == bounds)
            return d.bitmap == bitmap;
        // Drawn over since: the picture must go on top again.
        CRect common;
        if (common.IntersectRect(&d.bounds, &bounds))
            return false;
    }
    return false;
}

void CSymbolRun::NoteShown(const CRect& box)
{
    const auto area = [](const CRect& r) { return static_cast<long long>(r.Width()) * r.Height(); };
    if (!shownBoxes.empty()) {
        CRect& last = shownBoxes.back();
        const CRect joined(std::min(last.left, box.left), std::min(last.top, box.top), std::max(last.right, box.right),
            std::max(last.bottom, box.bottom));
        // A copy costs far more than its pixels: what the joined box adds
        // may be as much as a square of 128 pixels.
        if (area(joined) <= area(last) + area(box) + 128 * 128) {
            last = joined;
            return;
        }
    }
    shownBoxes.push_back(box);
}

void CSymbolRun::Learn(Kind& k, int kind)
{
    SymbolKind(kind, &k.bitmap, nullptr);
    k.picture = CSymbolObject::PictureSize(k.bitmap);
    k.typeText.Assign(SymbolKindText(kind));
    k.typeKind = SymbolKindCode(kind);
    k.offset = PictureOffset(k.bitmap, k.picture.cy);
    k.known = true;
}

CSymbolObject* CSymbolRun::Place(double value, int record, int kind)
{
    const Kind& k = KindOf(kind);
    return Place(value, record, k, k.typeText, k.typeKind);
}

CSymbolObject* CSymbolRun::Place(double value, int record, int kind, const CObjectText& typeText, int typeKind)
{
    return Place(value, record, KindOf(kind), typeText, typeKind);
}

[[gnu::always_inline]] inline CSymbolRun::Spot CSymbolRun::SpotOf(double value, int record, const Kind& k)
{
    const int x = RecordPixel(static_cast<double>(record), control.m_FirstVisible,
        [this](int n) { return linearX ? xMap(n) : panel->RecordToX(n); });
    const int y = RowOf(value);
    return {x, y, PictureBounds(EdgesOf(control), k.offset, k.picture.cx / 2, x, y, x + k.picture.cx, y + k.picture.cy)};
}

CSymbolRun::Spot CSymbolRun::SpotIn(const CompactFrame& f, double value, int record, const Kind& k)
{
    const int x = RecordPixel(static_cast<double>(record), f.firstVisible, f.xMap);
    const int y = ToPixel(f.yMap(value));
    return {x, y, PictureBounds(f.edges, k.offset, k.picture.cx / 2, x, y, x + k.picture.cx, y + k.picture.cy)};
}

// In line: the marker's construction then is too, and what the placing
// writes over is not written first.
[[gnu::always_inline]] inline CSymbolObject* CSymbolRun::New(CPriceChartCtrl& control, CChartPanel* panel,
    double value, int record, const Kind& k, const CObjectText& typeText, int typeKind, int x, int y)
{
    // The class's own memory (operator new), taken here in line.
    void* memory = TakeSlot();
    CSymbolObject* marker = nullptr;
    try {
        marker = ::new (memory) CSymbolObject(record, value, k.bitmap, typeText, typeKind, panel);
    } catch (...) {
        CSymbolObject::operator delete(memory, sizeof(CSymbolObject));
        throw;
    }
    marker->SetOwner(&control);
    // LoadPicture and UpdatePosition with what the run read.
    marker->pictureWidth = k.picture.cx;
    marker->pictureHeight = k.picture.cy;
    marker->PlaceAt(x, y);
    return marker;
}

[[gnu::always_inline]] inline CSymbolObject* CSymbolRun::Place(
    double value, int record, const Kind& k, const CObjectText& typeText, int typeKind)
{
    if (panel == nullptr)
        return nullptr;
    const Spot at = SpotOf(value, record, k);
    CSymbolObject* marker = New(control, panel, value, record, k, typeText, typeKind, at.x, at.y);
    panel->objects.push_back(marker);
    // RefreshBox with what the run read, its copy to the window at the
    // run's end.
    CDC* back = control.GetMemDC();
    if (back != nullptr && !CCO::EmptyBox(at.bounds)) {
        const bool again = DrawnAlready(k.bitmap, at.bounds);
        marker->DrawBoxOnBack(at.bounds, back, again);
        if (!again) {
            drawn.push_back({k.bitmap, at.bounds});
            NoteShown(at.bounds);
        }
    } else {
        marker->DrawBoxOnBack(at.bounds, back);
    }
    ++placed;
    return marker;
}

CompactSymbol* CSymbolRun::PlaceCompactNow(
    double value, int record, int kind, CompactSymbol::Texts texts, CSymbolObject** made)
{
    if (panel == nullptr)
        return nullptr;
    const Kind& k = KindOf(kind);
    const Spot at = SpotOf(value, record, k);
    if (!CCO::EmptyBox(at.bounds) && control.GetMemDC() != nullptr) {
        // Drawn at its placing: the marker itself.
        *made = Place(value, record, k, k.typeText, k.typeKind);
        return nullptr;
    }
    ++placed;
    CompactSymbol& entry = panel->objects.PushCompact(&control, panel);
    entry.frame = -1;
    entry.value = value;
    entry.record = record;
    entry.kind = kind;
    entry.x = at.x;
    entry.y = at.y;
    entry.bounds = at.bounds;
    entry.texts = texts;
    return &entry;
}

CSymbolObject* CSymbolRun::MakeCompact(
    const CompactSymbol& entry, const CompactFrame* frame, CPriceChartCtrl& control, CChartPanel* panel)
{
    Kind k;
    Learn(k, entry.kind);
    const Spot at = frame == nullptr ? Spot{entry.x, entry.y, entry.bounds} : SpotIn(*frame, entry.value, entry.record, k);
    CSymbolObject* marker = New(control, panel, entry.value, entry.record, k, k.typeText, k.typeKind, at.x, at.y);
    // Its placing drew nothing: RefreshBox without a back buffer.
    marker->RefreshBoxOn(at.bounds, nullptr);
    try {
        entry.texts(*marker, entry.inputs);
    } catch (...) {
        delete marker;
        throw;
    }
    return marker;
}

// The list's compact markers (ChartObjectList.h), made here with the
// markers' own construction.
CChartObjectList::CChartObjectList() = default;
CChartObjectList::~CChartObjectList() = default;

void CChartObjectList::Make(CCO*& slot) const
{
    const CompactSymbol& entry = compact[EntryOf(slot)];
    const CompactFrame* frame = entry.frame >= 0 ? &frames[static_cast<size_t>(entry.frame)] : nullptr;
    slot = CSymbolRun::MakeCompact(entry, frame, *compactOwner, compactPanel);
    Forget();
}

void CChartObjectList::AddFrame(unsigned serial, const CompactFrame& frame)
{
    frames.push_back(frame);
    frameCount = frames.size();
    frameSerial = serial;
}

void CChartObjectList::EmptyBlock() const
{
    compact.clear();
    frames.clear();
    frameCount = 0;
    frameSerial = 0;
}

void CChartObjectList::MakeAll() const
{
    for (CCO*& slot : items) {
        if (IsCompact(slot))
            Make(slot);
    }
}

CChartObjectList::iterator CChartObjectList::erase(iterator it)
{
    const auto at = items.begin() + static_cast<std::ptrdiff_t>(it.at);
    const bool wasCompact = IsCompact(*at);
    items.erase(at);
    if (wasCompact)
        Forget();
    return it;
}

void CChartObjectList::clear()
{
    items.clear();
    EmptyBlock();
    live = 0;
}

void CChartObjectList::DeleteAll()
{
    for (CCO* o : items) {
        if (!IsCompact(o))
            delete o;
    }
    clear();
}

/*
 * Keeps a study's two anchors consistent as pixels, record positions with values, and dates, and
 * supplies the clipping and hit test that go with them. After the pixels change, MoveAnchor
 * derives records, values and dates from them and snaps the pixels back; after a scroll or zoom,
 * UpdateAnchorPixels goes the other way, from dates and values. Both do nothing until owner and
 * panel are set, and SetOwner sets just the owner.
 */
#include "FrontEnd/Manager/chartengine/objects/COL.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>
#include <cmath>

using qel::chart::kNullValue;

CCOL::CCOL()
{
    Reset();
}

CCOL::CCOL(std::shared_ptr<CCOL> source)
{
    Reset();
    if (source) {
        CopyFrom(*source);
        levelValues = source->levelValues;
    }
}

CCOL::CCOL(const CCOL& source)
{
    Reset();
    CopyFrom(source);
    // CopyFrom leaves levelValues alone, so the null entries that Reset put there are dropped
    // here.
    levelValues.clear();
}

void CCOL::CopyFrom(const CCOL& s)
{
    typeCode = s.typeCode;
    typeName = s.typeName;
    color = s.color;
    creating = s.creating;
    // x1 and x2 are not copied: Reset left them 0, and UpdateAnchorPixels computes them from the
    // dates once owner and panel are set.
    y1 = s.y1;
    y2 = s.y2;
    value1 = s.value1;
    value2 = s.value2;
    jDate1 = s.jDate1;
    jDate2 = s.jDate2;
    name = s.name;
    penWidth = s.penWidth;
    penStyle = s.penStyle;
    fillStyle = s.fillStyle;
    layer = s.layer;
    selectable = s.selectable;
    selected = s.selected;
    symbolTag = s.symbolTag;
    savedDC = 0;
}

void CCOL::Reset()
{
    x1 = x2 = y1 = y2 = 0;
    recIndex1 = recIndex2 = 0;
    value1 = value2 = 0;
    jDate1 = jDate2 = kUnsetDate;
    penWidth = 1;
    penStyle = 0;
    layer = 1;
    tag = 0;
    selected = false;
    selectable = true;
    hasOwner = false;
    savedDC = 0;
    levelValues.assign(101, kNullValue);
}

void CCOL::SetOwner(CPriceChartCtrl* control)
{
    owner = control;
    // Points into the control, so the control must outlive the study's hit tests unless SetOwner
    // is called again.
    mouse = control != nullptr ? &control->m_LastPoint : nullptr;
    key = CPriceChartCtrl::NewObjectKey();
    hasOwner = true;
}

CPoint CCOL::OwnerMousePoint() const { return owner != nullptr ? owner->m_LastPoint : CPoint(0, 0); }

void CCOL::MoveAnchor(bool force)
{
    if (owner == nullptr || panel == nullptr)
        return;
    const int first = owner->m_FirstVisible;
    // XToRecord counts from 0 at the first visible record: with first = 100, a result of 4 gives
    // position 105, and RecordToX below takes 105 - 100 = 5.
    recIndex1 = panel->XToRecord(x1) + 1 + first;
    recIndex2 = panel->XToRecord(x2) + 1 + first;
    value1 = panel->YToValue(y1);
    value2 = panel->YToValue(y2);
    // Reads x1 and x2 again, so it has to run before the pixels are snapped.
    StoreAnchorDates(force);
    x1 = ToPixel(panel->RecordToX(ToRecord(recIndex1 - first)));
    x2 = ToPixel(panel->RecordToX(ToRecord(recIndex2 - first)));
    y1 = ToPixel(panel->ValueToY(value1));
    y2 = ToPixel(panel->ValueToY(value2));
}

void CCOL::StoreAnchorDates(bool force)
{
    if (owner == nullptr || panel == nullptr)
        return;
    const int first = owner->m_FirstVisible;
    const double r1 = panel->XToRecord(x1) + 1 + first;
    const double r2 = panel->XToRecord(x2) + 1 + first;
    if (!force) {
        // Only a restored study without dates whose pixels lie on records.
        // The record positions, not the pixels, are held against the count.
        const int count = owner->GetRecordCount();
        // One date already taken is enough to leave both anchors as they are.
        if (jDate1 != kUnsetDate || jDate2 != kUnsetDate || x1 <= 0 || x2 <= 0 || r1 > count || r2 > count)
            return;
    }
    recIndex1 = r1;
    recIndex2 = r2;
    StoreRecordDates();
}

void CCOL::StoreRecordDates()
{
    if (owner == nullptr)
        return;
    const double d1 = owner->GetJDate(CString(), ToRecord(recIndex1), false);
    if (d1 != kNullValue)
        jDate1 = d1;
    const double d2 = owner->GetJDate(CString(), ToRecord(recIndex2), false);
    if (d2 != kNullValue)
        jDate2 = d2;
}

void CCOL::UpdateAnchorPixels()
{
    if (!hasOwner || owner == nullptr || panel == nullptr)
        return;
    const int first = owner->m_FirstVisible;
    recIndex1 = owner->GetNearestRecord(jDate1);
    recIndex2 = owner->GetNearestRecord(jDate2);
    x1 = ToPixel(panel->RecordToX(ToRecord(recIndex1 - first), true));
    x2 = ToPixel(panel->RecordToX(ToRecord(recIndex2 - first), true));
    y1 = ToPixel(panel->ValueToY(value1));
    y2 = ToPixel(panel->ValueToY(value2));
}

bool CCOL::HitTestBox() const
{
    if (!hasOwner)
        return false;
    const CPoint m = MousePoint();
    // Near a corner: within 15 px of an anchor's x and of one of the y.
    const bool nearX = std::abs(m.x - x1) < 15 || std::abs(m.x - x2) < 15;
    // Tested before the box, because the corner zones reach outside it: with an anchor at (100,
    // 50), the mouse at (90, 60) hits.
    if (nearX && (std::abs(m.y - y1) < 15 || std::abs(m.y - y2) < 15))
        return true;
    const CRect& b = outerBox;
    const bool inBox = m.x >= b.left && m.x < b.right && m.y >= b.top && m.y < b.bottom;
    if (!inBox && !b.IsRectNull())
        return false;
    // Only the frame between the regions counts; without an inner region the whole outer one does.
    return outerRegion.GetSafeHandle() != nullptr && outerRegion.PtInRegion(m)
        && !(innerRegion.GetSafeHandle() != nullptr && innerRegion.PtInRegion(m));
}

void CCOL::BeginClip(CDC* dc)
{
    if (dc == nullptr)
        return;
    // Saved before the early return, so that EndClip has a state to restore even without a panel.
    // savedDC holds one level: finish a pair before beginning the next.
    savedDC = dc->SaveDC();
    if (owner == nullptr || panel == nullptr)
        return;
    const int top = static_cast<int>(panel->top), bottom = static_cast<int>(panel->bottom);
    dc->ExcludeClipRect(&panel->scaleRect);
    dc->ExcludeClipRect(0, 0, owner->m_Width, top);
    dc->ExcludeClipRect(0, bottom, owner->m_Width, owner->m_PanelsHeight + owner->m_AxisHeight);
}

void CCOL::EndClip(CDC* dc)
{
    if (dc != nullptr)
        dc->RestoreDC(savedDC);
}

void CCOL::DrawHandleBox(CDC* dc, const CRect& r)
{
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right, r.top);
    dc->MoveTo(r.left, r.bottom);
    dc->LineTo(r.right, r.bottom);
    dc->MoveTo(r.right, r.top);
    dc->LineTo(r.right, r.bottom);
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.left, r.bottom);
}

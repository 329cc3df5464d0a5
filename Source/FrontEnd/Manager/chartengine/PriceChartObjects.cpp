// The chart control's objects: symbol markers, text areas and line studies
// addressed by type and name, the selection, trend lines and the alert
// table that turns horizontal lines into price alerts on a series.
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/objects/LineStandard.h"
#include "FrontEnd/Manager/chartengine/objects/SymbolObject.h"

#include <algorithm>

namespace {

// Creates, finds, edits and removes the objects drawn on the chart's panels, and raises alerts
// when a price crosses a line. Callers address an object by a numeric type and a name: the type
// picks which list of a panel is searched, and the name is compared within that list. Setters
// write straight into the object they find, while getters return a neutral value when nothing
// matches. Alert entries are kept apart from the lines and refer to them by name, so
// CheckAlertLines looks the line up again for every price change it is given.
bool IsMarkerType(int type) { return (type >= 1 && type <= 7) || type == 505; }
// Both codes lead to the same textAreas list, so a lookup by name finds the same text area under
// 504 and under 510.
bool IsTextType(int type) { return type == 504 || type == 510; }

} // namespace

// Wraps both strings in CObjectText and hands over to the overload below, which does the placing.
void CPriceChartCtrl::AddSymbolObject(int panelIndex, double value, int record, int kind, const CString& name,
    const CString& text)
{
    AddSymbolObject(panelIndex, value, record, kind, CObjectText(name), CObjectText(text));
}

// The marker is placed first and labelled afterwards. Place may return null, and then the name and
// text are simply dropped without any report to the caller.
void CPriceChartCtrl::AddSymbolObject(int panelIndex, double value, int record, int kind, const CObjectText& name,
    const CObjectText& text)
{
    CSymbolRun run(*this, panelIndex);
    if (CSymbolObject* marker = run.Place(value, record, kind)) {
        marker->name = name;
        marker->text = text;
    }
}

// Gives the caller the marker itself, or null when Place made none. Name and text are not set
// here. A kept pointer must be dropped once the marker is removed, because the remove methods
// delete the object.
CCO* CPriceChartCtrl::AddSymbolObject(int panelIndex, double value, int record, int kind)
{
    CSymbolRun run(*this, panelIndex);
    return run.Place(value, record, kind);
}

void CPriceChartCtrl::AddSymbolObjectByText(int panelIndex, double value, int record, int kind, const CString& name,
    const CString& text, const CString& typeText)
{
    // The type text is used twice: it is passed on as it stands, and SymbolKindOf turns it into a
    // symbol kind for the same Place call.
    CSymbolRun run(*this, panelIndex);
    if (CSymbolObject* marker = run.Place(value, record, kind, CObjectText(typeText), SymbolKindOf(typeText.Std()))) {
        marker->name = name;
        marker->text = text;
    }
}

// Creates no marker. It stores the kind, name and text of the one to come and switches the mouse
// state over to placing. EndMouseActions cancels this by clearing m_PlacingObject and setting the
// mode back to 1 and the cursor to 0.
void CPriceChartCtrl::BeginSymbolObject(int kind, const CString& name, const CString& text)
{
    m_PlacingObject = true;
    m_MouseMode = 7;
    // Kinds 1, 2 and 3 have a cursor each, so kind 2 gives 4225; every other kind shares 1008.
    m_Cursor = kind == 1 ? 4224 : kind == 2 ? 4225 : kind == 3 ? 4226 : 1008;
    m_NewSymbolName = name;
    m_NewSymbolText = text;
    m_NewSymbolType = kind;
}

// Removes only the first marker of that name, searching the panels in order and skipping those not
// in use. With no match nothing is recalculated and m_Changed stays as it was.
void CPriceChartCtrl::RemoveSymbolObject(const CString& name)
{
    for (CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        for (auto it = p->objects.begin(); it != p->objects.end(); ++it) {
            if ((*it)->name == name) {
                (*it)->selected = false;
                // The list holds plain pointers, so the marker has to be deleted by hand before
                // its entry is erased; erasing alone would leak it.
                delete *it;
                p->objects.erase(it);
                Recalculate(false, false);
                m_Changed = true;
                // Leaving at once matters: the erased iterator is no longer valid and the loop
                // must not advance it.
                return;
            }
        }
    }
}

// Empties the marker list of every panel, whether in use or not. Text areas and line studies are
// left alone.
void CPriceChartCtrl::RemoveAllSymbolObjects()
{
    for (CChartPanel* p : m_Panels) {
        p->objects.DeleteAll();
    }
    Recalculate(false, false);
    m_Changed = true;
}

// Removes at most one object from each panel in use, but does not stop at the first panel that has
// one. Objects sharing a name across two panels therefore both go.
void CPriceChartCtrl::RemoveObject(int type, const CString& name)
{
    for (CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        if (IsMarkerType(type)) {
            // Markers are matched by name alone. The type has only chosen the list, so a marker is
            // removed even when its own kind differs from the type passed in.
            auto it = std::find_if(p->objects.begin(), p->objects.end(), [&](CCO* o) { return o->name == name; });
            if (it != p->objects.end()) {
                delete *it;
                p->objects.erase(it);
            }
        } else if (IsTextType(type)) {
            auto it = std::find_if(
                p->textAreas.begin(), p->textAreas.end(), [&](CTextArea* t) { return t->name == name; });
            if (it != p->textAreas.end()) {
                // The panel's watermark flag is cleared along with the text area. The word may
                // stand anywhere in the name, but its case must match.
                if (name.Find(L"Watermark") >= 0)
                    p->hasWatermark = false;
                delete *it;
                p->textAreas.erase(it);
            }
        } else if (type == 604) {
            // Studies are held by shared pointer, so erasing the entry is enough. A caller still
            // holding the result of FindLineStudy keeps the study alive until it lets go.
            auto it = std::find_if(
                p->lineStudies.begin(), p->lineStudies.end(), [&](const auto& l) { return l->name == name; });
            if (it != p->lineStudies.end())
                p->lineStudies.erase(it);
        }
    }
    Recalculate(false, false);
}

// Returns the first match in panel order, ignoring panels not in use, or null. The result shares
// ownership, and it points to the live study, so the setters below change the drawn object through
// it.
std::shared_ptr<CCOL> CPriceChartCtrl::FindLineStudy(const CString& name) const
{
    for (const CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        for (const auto& l : p->lineStudies) {
            if (l->name == name)
                return l;
        }
    }
    return nullptr;
}

// A missing study gives -1, which keeps it apart from a type code of 0.
int CPriceChartCtrl::GetLineStudyType(const CString& name) const
{
    const auto study = FindLineStudy(name);
    return study ? study->typeCode : -1;
}

// Only line studies have a fill style to read here. A marker or text type brings up an error
// message and gives 0, and so does a study name that is not found, though without the message.
int CPriceChartCtrl::GetObjectFillStyle(int type, const CString& name)
{
    if (type == 604) {
        if (const auto study = FindLineStudy(name))
            return study->fillStyle;
    } else if ((type >= 1 && type <= 3) || (type >= 5 && type <= 7) || type == 504 || type == 505 || type == 510) {
        ShowError(L"Invalid type");
    }
    m_Changed = true;
    Update();
    return 0;
}

// For type 604 an unknown name changes nothing and shows no message; the error is kept for types
// that have no fill style.
void CPriceChartCtrl::SetObjectFillStyle(int type, const CString& name, int style)
{
    if (type == 604) {
        if (const auto study = FindLineStudy(name))
            study->fillStyle = style;
    } else if ((type >= 1 && type <= 3) || (type >= 5 && type <= 7) || type == 504 || type == 505 || type == 510) {
        ShowError(L"Invalid type");
    }
    m_Changed = true;
    Update();
}

// Builds the line in a fixed order: created for its panel, listed, given its owner, then its two
// anchors, and only then the values worked out from those anchors. A panel index out of range adds
// nothing and shows an error.
void CPriceChartCtrl::AddTrendLine(int panelIndex, double startValue, int startRecord, double endValue, int endRecord,
    const CString& name)
{
    if (panelIndex >= 0 && panelIndex < static_cast<int>(m_Panels.size())) {
        CChartPanel* p = m_Panels[panelIndex];
        auto line = std::make_shared<CLineStandard>(m_LineStudyColor, name, p);
        p->lineStudies.push_back(line);
        m_pNewLineStudy = line;
        line->SetOwner(this);
        // Both anchors must be filled in before StoreRecordDates runs, since it looks up the dates
        // of these record numbers.
        line->recIndex1 = startRecord;
        line->value1 = startValue;
        line->recIndex2 = endRecord;
        line->value2 = endValue;
        // The dates of the records, so the line follows scrolling and zooming.
        line->StoreRecordDates();
        line->pendingAnchorUpdate = false;
        line->UpdateAnchorPixels();
    } else {
        ShowError(L"Failed to add trendline");
    }
    Recalculate(false, false);
}

// The type is needed only to satisfy SelectedObject and is thrown away. The name is empty when
// nothing is selected.
CString CPriceChartCtrl::GetSelectedObjectName() const
{
    int type = 0;
    return SelectedObject(&type);
}

// Runs the same search as GetSelectedObjectName, so the two agree as long as the selection does
// not change between the calls. 0 means nothing is selected.
int CPriceChartCtrl::GetSelectedObjectType() const
{
    int type = 0;
    SelectedObject(&type);
    return type;
}

// Four passes, each replacing what the one before found: line studies,
// markers, text areas, series; so a selected series wins.
CString CPriceChartCtrl::SelectedObject(int* type) const
{
    CString name;
    *type = 0;
    // The break leaves only the inner loop. Within a panel the first selected study counts, but a
    // later panel replaces an earlier one: with studies selected in panels 0 and 2, the one in
    // panel 2 is kept. The other passes work alike.
    for (const CChartPanel* p : m_Panels) {
        for (const auto& l : p->lineStudies) {
            if (l->selected) {
                name = l->name, *type = 604;
                break;
            }
        }
    }
    for (const CChartPanel* p : m_Panels) {
        for (const CCO* o : p->objects) {
            if (o->selected) {
                // A selected marker is reported as 505 whatever its own kind, which is enough for
                // the methods here that pick the marker list by type.
                name = o->name, *type = 505;
                break;
            }
        }
    }
    for (const CChartPanel* p : m_Panels) {
        for (const CTextArea* t : p->textAreas) {
            if (t->selected) {
                name = t->name, *type = 504;
                break;
            }
        }
    }
    for (const CChartPanel* p : m_Panels) {
        for (const CSeries* s : p->seriesList) {
            if (s->selected) {
                // Series report their own type code instead of one shared code.
                name = s->name, *type = s->seriesType;
                break;
            }
        }
    }
    return name;
}

// Adds up the matches over all panels. For 604 and 510 the whole list is counted, while marker and
// series types count only the objects carrying exactly that code. A type outside the listed ranges
// gives 0.
int CPriceChartCtrl::GetObjectCount(int type) const
{
    int n = 0;
    for (const CChartPanel* p : m_Panels) {
        if (type == 604)
            n += static_cast<int>(p->lineStudies.size());
        else if ((type >= 1 && type <= 3) || (type >= 5 && type <= 7) || type == 505)
            n += static_cast<int>(std::count_if(p->objects.begin(), p->objects.end(), [&](const CCO* o) {
                return o->kind == type;
            }));
        else if (type == 504)
            n += static_cast<int>(
                std::count_if(p->textAreas.begin(), p->textAreas.end(), [](const CTextArea* t) { return t->selected; }));
        else if (type == 510)
            n += static_cast<int>(p->textAreas.size());
        else if (type == 497 || (type >= 500 && type <= 503) || type == 506)
            n += static_cast<int>(std::count_if(p->seriesList.begin(), p->seriesList.end(), [&](const CSeries* s) {
                return s->seriesType == type;
            }));
    }
    return n;
}

// ---- alert lines ----

void CPriceChartCtrl::SetAlertLine(const CString& lineName, const CString& seriesName, int onRise, int onFall, int once)
{
    // A line has at most one entry. Setting it again overwrites the series and all the flags in
    // place, so a line cannot watch two series at once.
    auto it = std::find_if(m_AlertLines.begin(), m_AlertLines.end(), [&](const AlertLine& a) { return a.lineName == lineName; });
    AlertLine entry{lineName, seriesName, onRise != 0, onFall != 0, once != 0};
    if (it != m_AlertLines.end())
        *it = entry;
    else
        m_AlertLines.push_back(entry);
}

// Gives the watched series of a line, or an empty string when the line has no entry.
CString CPriceChartCtrl::GetAlertSeries(const CString& lineName) const
{
    for (const AlertLine& a : m_AlertLines) {
        if (a.lineName == lineName)
            return a.seriesName;
    }
    return CString();
}

// Packs the flags into bits: 1 for rising, 2 for falling, 4 for firing once. A rising alert that
// fires once gives 1 + 4 = 5. An entry with no flag set gives 0, the same as no entry at all.
int CPriceChartCtrl::GetAlertFlags(const CString& lineName) const
{
    for (const AlertLine& a : m_AlertLines) {
        if (a.lineName == lineName)
            return (a.onRise ? 1 : 0) | (a.onFall ? 2 : 0) | (a.once ? 4 : 0);
    }
    return 0;
}

// Both names must match, so a call with an outdated series name leaves an entry alone that has
// since been moved to another series.
void CPriceChartCtrl::RemoveAlertLine(const CString& lineName, const CString& seriesName)
{
    std::erase_if(m_AlertLines, [&](const AlertLine& a) { return a.lineName == lineName && a.seriesName == seriesName; });
}

// Passes the alert on to the owner view. Without one the alert goes nowhere, but CheckAlertLines
// still treats it as fired and removes an entry that fires once.
void CPriceChartCtrl::NotifyAlertFired(const CString& line, const CString& series, int direction, double value,
                                      double lineValue)
{
    if (m_pOwnerView != nullptr)
        m_pOwnerView->OnChartAlertFired(line, series, direction, value, lineValue);
}

void CPriceChartCtrl::CheckAlertLines(const CString& seriesName, double newValue, double oldValue)
{
    // Entries hold names: a deleted line or series is missed and its entry
    // dropped, never touched.
    for (size_t i = 0; i < m_AlertLines.size();) {
        // A copy, not a reference: the removals below erase the entry from the list, and its names
        // are still needed while that happens.
        const AlertLine entry = m_AlertLines[i];
        // The line is looked up before the series is compared, so a price change of one series
        // also clears out entries of other series whose line is gone.
        const auto line = FindLineStudy(entry.lineName);
        if (!line) {
            RemoveAlertLine(entry.lineName, entry.seriesName);
            // No step forward after a removal, because the next entry has moved into this slot.
            // With entries A, B, C, removing B at index 1 puts C there, and ++i would skip it.
            continue;
        }
        if (entry.seriesName != seriesName) {
            ++i;
            continue;
        }
        // The name may belong to a series or to an overlay; the entry is dropped only when neither
        // is found.
        if (FindSeriesByName(seriesName) == nullptr && FindOverlay(seriesName) == nullptr) {
            RemoveAlertLine(entry.lineName, entry.seriesName);
            continue;
        }
        // Only the first anchor's value is used as the level, so a sloping line is checked as if
        // it were flat at its start.
        const double L = line->value1;
        int direction = 0;
        // The new value must be strictly past the level, while the old one may lie on it, so a
        // crossing fires once. At level 100, going from 99 to 100 does not fire, 100 to 101 does,
        // and 101 to 102 does not.
        if (newValue > L && oldValue <= L && entry.onRise)
            direction = 1;
        else if (newValue < L && oldValue >= L && entry.onFall)
            direction = -1;
        if (direction != 0) {
            NotifyAlertFired(entry.lineName, entry.seriesName, direction, newValue, L);
            // An entry that fires once is removed after the notice has gone out, and the index
            // stays put for the entry that takes its place.
            if (entry.once) {
                RemoveAlertLine(entry.lineName, entry.seriesName);
                continue;
            }
        }
        ++i;
    }
}

// ---- object properties by type and name ----

namespace {

// These codes select the seriesList of a panel when an object is looked up by type and name.
bool IsSeriesType(int type) { return type == 497 || (type >= 500 && type <= 503) || type == 506; }
// The marker types that have a drawing layer: the same set as IsMarkerType, but without 4.
bool IsLayeredMarkerType(int type) { return (type >= 1 && type <= 3) || (type >= 5 && type <= 7) || type == 505; }

// The first object of the name in a panel's list (null when none).
template <class List>
auto FirstNamed(const List& list, const CString& name) -> decltype(&*list.begin())
{
    // Returns a pointer to the list's own element, which is itself a pointer, hence the (*x)-> in
    // the callers. It avoids copying shared pointers, and it holds good only until the list is
    // changed.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->name == name)
            return &*it;
    }
    return nullptr;
}

} // namespace

// Covers text areas, overlays (508) and line studies, taking the first match in the panels in use.
// 0 is returned for other types and unknown names, and it is also the value of black, so it does
// not prove that an object is missing.
COLORREF CPriceChartCtrl::GetObjectColor(int type, const CString& name) const
{
    for (const CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        if (IsTextType(type)) {
            if (auto t = FirstNamed(p->textAreas, name))
                return (*t)->color;
        } else if (type == 508) {
            if (auto o = FirstNamed(p->overlays, name))
                return (*o)->lineColor;
        } else if (type == 604) {
            if (auto l = FirstNamed(p->lineStudies, name))
                return (*l)->color;
        }
    }
    return 0;
}

// Goes on after a match, so objects of the same name in several panels all get the colour. The
// colour kept in m_LineStudyColor is the one AddTrendLine gives to new lines.
void CPriceChartCtrl::SetObjectColor(int type, const CString& name, COLORREF colour)
{
    for (CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        if (IsTextType(type)) {
            if (auto t = FirstNamed(p->textAreas, name))
                (*t)->color = colour;
        } else if (type == 508) {
            if (auto o = FirstNamed(p->overlays, name))
                (*o)->lineColor = colour;
        } else if (type == 604) {
            if (auto l = FirstNamed(p->lineStudies, name)) {
                (*l)->color = colour;
                // New studies take the colour the user gave the last one.
                if (m_RememberLineStudy)
                    m_LineStudyColor = colour;
            }
        }
    }
    Redraw();
    m_Changed = true;
}

// False can mean that the object is locked against selection or that no such object exists.
bool CPriceChartCtrl::GetObjectSelectable(int type, const CString& name) const
{
    for (const CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        if (IsMarkerType(type)) {
            if (auto o = FirstNamed(p->objects, name))
                return (*o)->selectable;
        } else if (IsSeriesType(type)) {
            if (auto s = FirstNamed(p->seriesList, name))
                return (*s)->selectable;
        } else if (IsTextType(type)) {
            if (auto t = FirstNamed(p->textAreas, name))
                return (*t)->selectable;
        } else if (type == 604) {
            if (auto l = FirstNamed(p->lineStudies, name))
                return (*l)->selectable;
        }
    }
    return false;
}

// Changes the first match in each panel in use. The call asks for no repaint and only marks the
// chart as changed.
void CPriceChartCtrl::SetObjectSelectable(int type, const CString& name, bool selectable)
{
    for (CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        if (IsMarkerType(type)) {
            if (auto o = FirstNamed(p->objects, name))
                (*o)->selectable = selectable;
        } else if (IsSeriesType(type)) {
            if (auto s = FirstNamed(p->seriesList, name))
                (*s)->selectable = selectable;
        } else if (IsTextType(type)) {
            if (auto t = FirstNamed(p->textAreas, name))
                (*t)->selectable = selectable;
        } else if (type == 604) {
            if (auto l = FirstNamed(p->lineStudies, name))
                (*l)->selectable = selectable;
        }
    }
    m_Changed = true;
}

// Only markers and text areas have a text here; other types and unknown names give an empty
// string.
CString CPriceChartCtrl::GetObjectText(int type, const CString& name) const
{
    for (const CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        if (IsMarkerType(type)) {
            if (auto o = FirstNamed(p->objects, name))
                return (*o)->text;
        } else if (IsTextType(type)) {
            if (auto t = FirstNamed(p->textAreas, name))
                return (*t)->text;
        }
    }
    return CString();
}

void CPriceChartCtrl::SetObjectText(int type, const CString& name, const CString& text)
{
    for (CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        if (IsMarkerType(type)) {
            if (auto o = FirstNamed(p->objects, name))
                (*o)->text = text;
        } else if (IsTextType(type)) {
            if (auto t = FirstNamed(p->textAreas, name))
                (*t)->text = text;
        }
    }
    Redraw();
}

// Panels are searched whether in use or not, unlike in the lookups above. 0 comes back for a
// missing object and can equally be a real layer.
int CPriceChartCtrl::GetObjectZOrder(int type, const CString& name) const
{
    for (const CChartPanel* p : m_Panels) {
        if (IsLayeredMarkerType(type)) {
            if (auto o = FirstNamed(p->objects, name))
                return (*o)->layer;
        } else if (IsTextType(type)) {
            if (auto t = FirstNamed(p->textAreas, name))
                return (*t)->layer;
        } else if (type == 604) {
            if (auto l = FirstNamed(p->lineStudies, name))
                return (*l)->layer;
        }
    }
    return 0;
}

// Sets the layer in each panel that has an object of the name, then calls Update so the new
// stacking shows.
void CPriceChartCtrl::SetObjectZOrder(int type, const CString& name, int layer)
{
    for (CChartPanel* p : m_Panels) {
        if (IsLayeredMarkerType(type)) {
            if (auto o = FirstNamed(p->objects, name))
                (*o)->layer = layer;
        } else if (IsTextType(type)) {
            if (auto t = FirstNamed(p->textAreas, name))
                (*t)->layer = layer;
        } else if (type == 604) {
            if (auto l = FirstNamed(p->lineStudies, name))
                (*l)->layer = layer;
        }
    }
    m_Changed = true;
    Update();
}

// Only line studies have a pen style here. Any other type skips the lookup and gives 0, as does an
// unknown name.
int CPriceChartCtrl::GetLineStyle(int type, const CString& name) const
{
    const auto study = type == 604 ? FindLineStudy(name) : nullptr;
    return study ? study->penStyle : 0;
}

// FindLineStudy returns the shared study itself, so writing through it changes the drawn line. For
// another type or an unknown name no style is set, yet the chart is still redrawn and marked as
// changed.
void CPriceChartCtrl::SetLineStyle(int type, const CString& name, int style)
{
    if (const auto study = type == 604 ? FindLineStudy(name) : nullptr)
        study->penStyle = style;
    Redraw();
    m_Changed = true;
}

// Follows GetLineStyle: 0 stands for another type or an unknown name.
int CPriceChartCtrl::GetLineWidth(int type, const CString& name) const
{
    const auto study = type == 604 ? FindLineStudy(name) : nullptr;
    return study ? study->penWidth : 0;
}

void CPriceChartCtrl::SetLineWidth(int type, const CString& name, int width)
{
    if (const auto study = type == 604 ? FindLineStudy(name) : nullptr)
        study->penWidth = width;
    Redraw();
    m_Changed = true;
}

// Hands back the two anchors as record numbers and values, not as screen positions; ToPixel serves
// only to bring the record numbers into the result's form. Without a match the result is a default
// ObjectPosition.
CPriceChartCtrl::ObjectPosition CPriceChartCtrl::GetObjectPosition(int type, const CString& name) const
{
    ObjectPosition at;
    for (const CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        if (IsMarkerType(type)) {
            if (auto o = FirstNamed(p->objects, name)) {
                const CCO& m = **o;
                return {ToPixel(m.recIndex1), ToPixel(m.recIndex2), m.value1, m.value2};
            }
        } else if (IsTextType(type)) {
            if (auto t = FirstNamed(p->textAreas, name)) {
                const CTextArea& a = **t;
                return {ToPixel(a.startRecord), ToPixel(a.endRecord), a.startValue, a.endValue};
            }
        } else if (type == 604) {
            if (auto l = FirstNamed(p->lineStudies, name)) {
                const CCOL& s = **l;
                return {ToPixel(s.recIndex1), ToPixel(s.recIndex2), s.value1, s.value2};
            }
        }
    }
    return at;
}

// Moves the first match only, as each break ends the search over the panels. The three kinds of
// object differ in what is written: markers take records and values, line studies take pixels, and
// text areas take both.
void CPriceChartCtrl::SetObjectPosition(int type, const CString& name, int startRecord, double startValue,
    int endRecord, double endValue)
{
    for (CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        // Worked out anew for each panel, because the same value lies at a different height on
        // each panel's own scale.
        const int y1 = ToPixel(p->ValueToY(startValue)), y2 = ToPixel(p->ValueToY(endValue));
        if (IsMarkerType(type)) {
            if (auto o = FirstNamed(p->objects, name)) {
                CCO& m = **o;
                m.recIndex1 = startRecord, m.value1 = startValue;
                m.recIndex2 = endRecord, m.value2 = endValue;
                // Called after both anchors are written, so the marker's position follows from the
                // new records and values.
                m.UpdatePosition();
                break;
            }
        } else if (IsTextType(type)) {
            if (auto t = FirstNamed(p->textAreas, name)) {
                CTextArea& a = **t;
                // RecordToX counts from the first visible record, so the scroll offset comes off
                // first. With m_FirstVisible at 100, record 120 is asked for as 20.
                a.x1 = ToPixel(p->RecordToX(startRecord - m_FirstVisible));
                a.x2 = ToPixel(p->RecordToX(endRecord - m_FirstVisible));
                a.y1 = y1, a.y2 = y2;
                // The anchors are read back from the pixels just set, with the scroll offset added
                // again. As those are whole pixels, the stored values can differ slightly from the
                // ones passed in.
                a.startRecord = p->XToRecord(a.x1) + 1 + m_FirstVisible;
                a.endRecord = p->XToRecord(a.x2) + 1 + m_FirstVisible;
                a.startValue = p->YToValue(y1);
                a.endValue = p->YToValue(y2);
                break;
            }
        } else if (type == 604) {
            if (auto l = FirstNamed(p->lineStudies, name)) {
                CCOL& s = **l;
                s.x1 = ToPixel(p->RecordToX(startRecord - m_FirstVisible));
                s.x2 = ToPixel(p->RecordToX(endRecord - m_FirstVisible));
                s.y1 = y1;
                s.y2 = y2;
                // Only pixels have been written up to here. MoveAnchor runs once all four are in
                // place, so it never sees one new end with one old one.
                s.MoveAnchor(true);
                break;
            }
        }
    }
    Recalculate(false, false);
}

// Takes no type: true as soon as a line study, marker, text area or series of that name is
// selected in any panel. Overlays are not looked at.
bool CPriceChartCtrl::IsObjectSelected(const CString& name) const
{
    for (const CChartPanel* p : m_Panels) {
        for (const auto& l : p->lineStudies) {
            if (l->name == name && l->selected)
                return true;
        }
        for (const CCO* o : p->objects) {
            if (o->name == name && o->selected)
                return true;
        }
        for (const CTextArea* t : p->textAreas) {
            if (t->name == name && t->selected)
                return true;
        }
        for (const CSeries* s : p->seriesList) {
            if (s->name == name && s->selected)
                return true;
        }
    }
    return false;
}

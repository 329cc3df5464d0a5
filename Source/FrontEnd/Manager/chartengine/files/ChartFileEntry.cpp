// The control's six entry points of the chart files, and the save and load
// around the serializers: bytes built in memory and written through a
// temporary file; a file read whole, checked, then loaded.
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/files/PriceChartSerializer.h"

#include "Platform/Core/File.h"

#include <memory>

namespace {

// A chart file larger than this is no chart file (four series of a million
// records are 64 MB).
constexpr std::size_t kMaxChartFileBytes = std::size_t{1} << 30;

std::unique_ptr<CPriceChartSerializer> MakeSerializer(int type, CPriceChartCtrl* control, CSerializerX* stream)
{
    switch (type) {
    case 0:
    case 1:
        return std::make_unique<CPriceChartSerializer_All>(control, stream);
    case 2:
    case 3:
        return std::make_unique<CPriceChartSerializer_General>(control, stream);
    case 4:
    case 5:
        return std::make_unique<CPriceChartSerializer_Objects>(control, stream);
    default:
        return nullptr;
    }
}

} // namespace

bool SaveChartBytes(CPriceChartCtrl* control, int saveType, std::string* bytes)
{
    if (saveType != 0 && saveType != 2 && saveType != 4)
        return false;
    // The caller's buffer, grown once to about the size the chart takes.
    CSerializerX stream(control);
    stream.Bytes().swap(*bytes);
    stream.Bytes().clear();
    std::size_t size = 4096;
    for (const CChartPanel* p : control->m_Panels) {
        for (const CSeries* s : p->inUse ? p->seriesList : std::vector<CSeries*>())
            size += 648 + 224 * s->paramTexts.size() + 16 * s->records.size();
        size += 464 * (p->textAreas.size() + p->lineStudies.size()) + 224 * p->lineStudies.size();
    }
    stream.Bytes().reserve(size);
    std::unique_ptr<CPriceChartSerializer> serializer = MakeSerializer(saveType, control, &stream);
    serializer->Save();
    stream.Bytes().swap(*bytes);
    return true;
}

int SaveChartFile(CPriceChartCtrl* control, const CString& path, int saveType)
{
    std::string bytes;
    if (!SaveChartBytes(control, saveType, &bytes)) {
        control->ShowError(L"Saving type not suported.");
        return -1;
    }
    if (!WriteWholeFile(path, bytes.data(), bytes.size())) {
        CString text;
        text.Format(L"IO error saving file %s", path.GetString());
        control->ShowError(text);
        return -1;
    }
    control->m_Changed = false;
    return 1;
}

int LoadChartBytes(CPriceChartCtrl* control, const CString& path, const std::string& bytes, int loadType)
{
    CSerializerX stream(control);
    stream.Attach(&bytes);
    std::unique_ptr<CPriceChartSerializer> check = MakeSerializer(loadType, control, &stream);
    if (check == nullptr)
        return -1;
    check->SetBuilding(false);
    if (!check->Load()) {
        if (!check->Reported()) {
            CString text;
            text.Format(L"The chart file %s is damaged or incomplete and was not loaded.", path.GetString());
            control->ShowError(text);
        }
        return -1;
    }
    stream.Attach(&bytes);
    std::unique_ptr<CPriceChartSerializer> build = MakeSerializer(loadType, control, &stream);
    build->SetBuilding(true);
    // Nothing is recalculated while the chart is rebuilt: FinishLoad
    // recalculates it once.
    const bool suspended = control->m_SuspendRecalc;
    control->m_SuspendRecalc = true;
    control->m_BulkLoad = true;
    const bool done = build->Load();
    control->m_BulkLoad = false;
    control->m_SuspendRecalc = suspended;
    control->m_Changed = false;
    return done ? 1 : -1;
}

int LoadChartFile(CPriceChartCtrl* control, const CString& path, int loadType)
{
    if (loadType != 1 && loadType != 3 && loadType != 5) {
        control->ShowError(L"Loading type not suported.");
        control->m_Changed = false;
        return -1;
    }
    // A missing file is no error: a new chart window has none.
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxChartFileBytes))
        return -1;
    return LoadChartBytes(control, path, bytes, loadType);
}

int CPriceChartCtrl::SaveFile(const CString& path) { return SaveChartFile(this, path, 0); }
int CPriceChartCtrl::LoadFile(const CString& path) { return LoadChartFile(this, path, 1); }
int CPriceChartCtrl::SaveGeneralTemplate(const CString& path) { return SaveChartFile(this, path, 2); }
int CPriceChartCtrl::LoadGeneralTemplate(const CString& path) { return LoadChartFile(this, path, 3); }
int CPriceChartCtrl::SaveObjectTemplate(const CString& path) { return SaveChartFile(this, path, 4); }
int CPriceChartCtrl::LoadObjectTemplate(const CString& path) { return LoadChartFile(this, path, 5); }

// The records of a chart file. Each record is a fixed number of bytes,
// little-endian, with every field at its offset; Encode writes the pads as
// zeros and Decode reads field by field (never a copy of a struct's memory).
// Texts are FixedText: Windows-1252 bytes, at most 200, a zero byte after
// them and zeros to the end of the 201-byte field.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace chartfile {

constexpr int kFixedTextBytes = 201;
constexpr int kFixedTextMax = 200;
// The version every writer writes, and the range readers take.
constexpr int32_t kWriteVersion = 10;
constexpr int32_t kOldestVersion = 6;
constexpr int32_t kNewestVersion = 11;
constexpr int32_t kVerticalLineTag = 500;
constexpr int32_t kOverlayTag = 501;
constexpr int32_t kGeneralSignature = 1;
constexpr int32_t kObjectSignature = 2;

// Field access at an offset of a record's bytes: little-endian whatever the
// host (a copy of the bytes on a little-endian one).
inline void PutUint64(uint8_t* out, int offset, uint64_t u)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out + offset, &u, 8);
    } else {
        for (int i = 0; i < 8; ++i)
            out[offset + i] = static_cast<uint8_t>(u >> (8 * i));
    }
}
inline uint64_t GetUint64(const uint8_t* in, int offset)
{
    uint64_t u = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&u, in + offset, 8);
    } else {
        for (int i = 0; i < 8; ++i)
            u |= static_cast<uint64_t>(in[offset + i]) << (8 * i);
    }
    return u;
}
inline void PutInt32(uint8_t* out, int offset, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out[offset + i] = static_cast<uint8_t>(u >> (8 * i));
}
inline void PutDouble(uint8_t* out, int offset, double v) { PutUint64(out, offset, std::bit_cast<uint64_t>(v)); }
inline void PutBool(uint8_t* out, int offset, bool v) { out[offset] = v ? 1 : 0; }
// The text in Windows-1252, cut at 200 bytes (200 characters: one byte
// each), then zeros to 201 bytes.
void PutFixedText(uint8_t* out, int offset, const CString& text);
inline int32_t GetInt32(const uint8_t* in, int offset)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(in[offset + i]) << (8 * i);
    return static_cast<int32_t>(u);
}
inline double GetDouble(const uint8_t* in, int offset) { return std::bit_cast<double>(GetUint64(in, offset)); }
inline bool GetBool(const uint8_t* in, int offset) { return in[offset] != 0; }
// The bytes up to the zero byte (at most 200); false when the field holds
// no zero byte at all.
bool GetFixedText(const uint8_t* in, int offset, CString* text);

struct ControlStateRecord {
    static constexpr int kSize = 512;
    CString Symbol;
    COLORREF BackGradientColor1 = 0, BackGradientColor2 = 0, ReservedColor1 = 0, ReservedColor2 = 0;
    COLORREF BackColor = 0, ForeColor = 0, GridColor = 0, UpColor = 0, DownColor = 0, InfoPanelColor = 0;
    bool DisplayTitles = true, HorizontalSeparators = true;
    int32_t Reserved = 0;
    bool ThreeDStyle = true;
    int32_t StartX = 0, EndX = 0, Unused = 0, ScalingType = 0, PriceStyle = 0;
    bool ShowXGrid = true, ShowYGrid = true;
    int32_t YGridAlignment = 0;
    bool RealTimeXLabels = true, DarvasBoxes = false;
    int32_t PanelCount = 0;
    int32_t FontSize = 70;
    CString FontName;
    COLORREF CloseColor = RGB(64, 255, 64);
    bool VolumeFlag = false;
    int32_t PeriodCode = 1;
    void Encode(uint8_t* out) const;
    bool Decode(const uint8_t* in);
};

struct PanelRecord {
    static constexpr int kSize = 24;
    double Y1 = 0, Y2 = 0;
    int32_t SeriesCount = 0;
    void Encode(uint8_t* out) const;
    bool Decode(const uint8_t* in);
};

struct SeriesRecord {
    static constexpr int kSize = 648;
    CString Name, Title;
    int32_t SeriesType = 0, IndicatorType = 0;
    CString Link;
    bool UserParams = false;
    int32_t LineStyle = 0, LineWeight = 1;
    COLORREF LineColor = 0, UpColor = 0, DownColor = 0;
    bool Selected = false, Selectable = true, ShareScale = true;
    int32_t ParamCount = 0, RecordCount = 0;
    void Encode(uint8_t* out) const;
    bool Decode(const uint8_t* in);
};

struct ParamRecord {
    static constexpr int kSize = 224;
    CString ParamStr;
    double ParamDbl = 0;
    int32_t ParamInt = 0;
    void Encode(uint8_t* out) const;
    bool Decode(const uint8_t* in);
};

// A series record: the value first, then its JDate.
struct DataRecord {
    static constexpr int kSize = 16;
    double Value = 0, JDate = 0;
    void Encode(uint8_t* out) const;
    bool Decode(const uint8_t* in);
};

struct TextAreaRecord {
    static constexpr int kSize = 464;
    CString Key, Text;
    COLORREF FontColor = 0;
    int32_t FontSize = 12, StartX = 0, StartY = 0;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool Selectable = true, Selected = false;
    int32_t StateValue = 0;
    void Encode(uint8_t* out) const;
    bool Decode(const uint8_t* in);
};

struct SymbolObjectRecord {
    static constexpr int kSize = 864;
    CString ObjectType, Key, Text, FileName;
    COLORREF BackColor = 0, ForeColor = 0;
    int32_t LineStyle = 0, LineWeight = 1;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool Selectable = true, Selected = false, Visible = true;
    int32_t zOrder = 0;
    void Encode(uint8_t* out) const;
    bool Decode(const uint8_t* in);
};

struct LineStudyRecord {
    static constexpr int kSize = 464;
    CString ObjectType, Key;
    int32_t LineStyle = 0, LineWeight = 1;
    COLORREF LineColor = 0;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool Selectable = true, Selected = false;
    int32_t zOrder = 0, StateValue = 0;
    void Encode(uint8_t* out) const;
    bool Decode(const uint8_t* in);
};

struct LineStudyAnchorRecord {
    static constexpr int kSize = 224;
    CString OwnerSymbol;
    int32_t PanelIndex = 0;
    double AnchorDate1 = 0, AnchorDate2 = 0;
    void Encode(uint8_t* out) const;
    bool Decode(const uint8_t* in);
};

struct AlertLineRecord {
    static constexpr int kSize = 405;
    CString LineName, SeriesName;
    bool FireOnRise = false, FireOnFall = false, RemoveAfterFiring = false;
    void Encode(uint8_t* out) const;
    bool Decode(const uint8_t* in);
};

struct OverlayRecord {
    static constexpr int kSize = 212;
    CString Symbol;
    int32_t PanelIndex = 0;
    COLORREF LineColor = 0;
    void Encode(uint8_t* out) const;
    bool Decode(const uint8_t* in);
};

// The bytes of the control state record a version holds (6: 290, 7: 292,
// 8: 500, 9: 508, 10 and 11: 512; 0 for any other).
int ControlStateBytes(int32_t version);

} // namespace chartfile

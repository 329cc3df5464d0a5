/*
 * Turns the chart file's records into bytes and back, field by field at fixed offsets, so the file
 * layout does not depend on how the compiler lays out the structs. Encode fills a caller's buffer
 * of kSize bytes and Decode reads the same offsets, so the two must change together. Texts go
 * through PutFixedText and GetFixedText, and a text without an end is what makes a Decode fail.
 * ControlStateBytes gives the length of the control state for each file version, as that record
 * has grown over the versions.
 */
#include "FrontEnd/Manager/chartengine/files/ChartFileRecords.h"

#include "Platform/Core/Convert.h"

#include <cstring>

namespace chartfile {

// Each record's last field ends where the record does.
static_assert(508 + 4 == ControlStateRecord::kSize && ControlStateRecord::kSize == 512);
// The sum is the offset of the last field, its size and the padding after it: SeriesCount at 16,
// four bytes, four of padding. These checks tie only the end of a record to kSize; the offsets in
// Encode and Decode have to be kept equal by hand.
static_assert(16 + 4 + 4 == PanelRecord::kSize && PanelRecord::kSize == 24);
static_assert(644 + 4 == SeriesRecord::kSize && SeriesRecord::kSize == 648);
static_assert(216 + 4 + 4 == ParamRecord::kSize && ParamRecord::kSize == 224);
// Two doubles fill the record without a gap, which is why its Encode needs no clearing.
static_assert(8 + 8 == DataRecord::kSize && DataRecord::kSize == 16);
static_assert(460 + 4 == TextAreaRecord::kSize && TextAreaRecord::kSize == 464);
static_assert(860 + 4 == SymbolObjectRecord::kSize && SymbolObjectRecord::kSize == 864);
static_assert(456 + 4 + 4 == LineStudyRecord::kSize && LineStudyRecord::kSize == 464);
static_assert(216 + 8 == LineStudyAnchorRecord::kSize && LineStudyAnchorRecord::kSize == 224);
// The one record here with an odd size: two texts of 201 bytes and three flags, with no padding
// between or after them.
static_assert(404 + 1 == AlertLineRecord::kSize && AlertLineRecord::kSize == 405);
static_assert(208 + 4 == OverlayRecord::kSize && OverlayRecord::kSize == 212);
// From 296 the 201 bytes of the name reach 497, and three bytes of padding bring CloseColor to
// 500, a multiple of four.
static_assert(296 + kFixedTextBytes + 3 == 500, "FontName and its pad end before CloseColor");

void PutFixedText(uint8_t* out, int offset, const CString& text)
{
    // The whole field is cleared first, so the bytes after a short text are zeros and not
    // leftovers from the buffer.
    std::memset(out + offset, 0, kFixedTextBytes);
    // Windows-1252 gives every character one byte (one the code page lacks
    // becomes '?'), so the first 200 characters are the first 200 bytes and
    // the cut never splits a character; the rest of a long text is not
    // converted at all.
    const int n = text.GetLength() < kFixedTextMax ? text.GetLength() : kFixedTextMax;
    const CStringA bytes = qel::WideToAnsi(text.GetString(), static_cast<std::size_t>(n));
    // At most 200 of the 201 bytes are written, so the last one keeps its zero. GetFixedText
    // depends on that zero to find the end.
    std::memcpy(out + offset, bytes.GetString(), static_cast<std::size_t>(bytes.GetLength()));
}

bool GetFixedText(const uint8_t* in, int offset, CString* text)
{
    // The search stops at the end of the field. A field without a zero is refused and *text stays
    // as it was, so a text can never run on into the next field.
    const void* zero = std::memchr(in + offset, 0, kFixedTextBytes);
    if (zero == nullptr)
        return false;
    // The length is the distance to the first zero: a zero at the sixth byte gives 5 characters.
    // Anything after it in the field is ignored.
    std::size_t n = static_cast<std::size_t>(static_cast<const uint8_t*>(zero) - (in + offset));
    if (n > static_cast<std::size_t>(kFixedTextMax))
        n = kFixedTextMax;
    *text = qel::AnsiToWide(reinterpret_cast<const char*>(in + offset), n);
    return true;
}

void ControlStateRecord::Encode(uint8_t* out) const
{
    // Clearing the record sets the gaps between fields to zero, so the same state gives the same
    // bytes each time.
    std::memset(out, 0, kSize);
    PutFixedText(out, 0, Symbol);
    // Symbol ends at byte 200 and the integers start at 204. Colours are stored as signed 32-bit
    // values; the casts here and in Decode keep all their bits.
    PutInt32(out, 204, static_cast<int32_t>(BackGradientColor1));
    PutInt32(out, 208, static_cast<int32_t>(BackGradientColor2));
    PutInt32(out, 212, static_cast<int32_t>(ReservedColor1));
    PutInt32(out, 216, static_cast<int32_t>(ReservedColor2));
    PutInt32(out, 220, static_cast<int32_t>(BackColor));
    PutInt32(out, 224, static_cast<int32_t>(ForeColor));
    PutInt32(out, 228, static_cast<int32_t>(GridColor));
    PutInt32(out, 232, static_cast<int32_t>(UpColor));
    PutInt32(out, 236, static_cast<int32_t>(DownColor));
    PutInt32(out, 240, static_cast<int32_t>(InfoPanelColor));
    PutBool(out, 244, DisplayTitles);
    PutBool(out, 245, HorizontalSeparators);
    // The two flags take bytes 244 and 245; 246 and 247 stay zero so that the next integer starts
    // at a multiple of four. The gaps after the other flags come about in the same way.
    PutInt32(out, 248, Reserved);
    PutBool(out, 252, ThreeDStyle);
    PutInt32(out, 256, StartX);
    PutInt32(out, 260, EndX);
    PutInt32(out, 264, Unused);
    PutInt32(out, 268, ScalingType);
    PutInt32(out, 272, PriceStyle);
    PutBool(out, 276, ShowXGrid);
    PutBool(out, 277, ShowYGrid);
    PutInt32(out, 280, YGridAlignment);
    PutBool(out, 284, RealTimeXLabels);
    PutBool(out, 285, DarvasBoxes);
    PutInt32(out, 288, PanelCount);
    PutInt32(out, 292, FontSize);
    PutFixedText(out, 296, FontName);
    // The fields from here on lie behind FontName, and the control states of versions 6 to 8 end
    // before them.
    PutInt32(out, 500, static_cast<int32_t>(CloseColor));
    PutBool(out, 504, VolumeFlag);
    PutInt32(out, 508, PeriodCode);
}

// Reads up to byte 511 whatever the version, so a shorter control state must first be placed in a
// buffer of kSize bytes. The rest of that buffer matters: without a zero somewhere in bytes 296 to
// 496 the font name is refused.
bool ControlStateRecord::Decode(const uint8_t* in)
{
    // Texts come first because they alone can fail. If FontName is refused, Symbol has already
    // been replaced, so after false the record is partly changed and should not be used.
    if (!GetFixedText(in, 0, &Symbol) || !GetFixedText(in, 296, &FontName))
        return false;
    BackGradientColor1 = static_cast<COLORREF>(GetInt32(in, 204));
    BackGradientColor2 = static_cast<COLORREF>(GetInt32(in, 208));
    ReservedColor1 = static_cast<COLORREF>(GetInt32(in, 212));
    ReservedColor2 = static_cast<COLORREF>(GetInt32(in, 216));
    BackColor = static_cast<COLORREF>(GetInt32(in, 220));
    ForeColor = static_cast<COLORREF>(GetInt32(in, 224));
    GridColor = static_cast<COLORREF>(GetInt32(in, 228));
    UpColor = static_cast<COLORREF>(GetInt32(in, 232));
    DownColor = static_cast<COLORREF>(GetInt32(in, 236));
    InfoPanelColor = static_cast<COLORREF>(GetInt32(in, 240));
    DisplayTitles = GetBool(in, 244);
    HorizontalSeparators = GetBool(in, 245);
    Reserved = GetInt32(in, 248);
    ThreeDStyle = GetBool(in, 252);
    StartX = GetInt32(in, 256);
    EndX = GetInt32(in, 260);
    Unused = GetInt32(in, 264);
    ScalingType = GetInt32(in, 268);
    PriceStyle = GetInt32(in, 272);
    ShowXGrid = GetBool(in, 276);
    ShowYGrid = GetBool(in, 277);
    YGridAlignment = GetInt32(in, 280);
    RealTimeXLabels = GetBool(in, 284);
    DarvasBoxes = GetBool(in, 285);
    // Taken as read, with no range test, so any limit on the number of panels is up to the caller.
    PanelCount = GetInt32(in, 288);
    FontSize = GetInt32(in, 292);
    CloseColor = static_cast<COLORREF>(GetInt32(in, 500));
    VolumeFlag = GetBool(in, 504);
    PeriodCode = GetInt32(in, 508);
    return true;
}

void PanelRecord::Encode(uint8_t* out) const
{
    // The fields end at byte 20; this clears the four bytes of padding after them.
    std::memset(out, 0, kSize);
    PutDouble(out, 0, Y1);
    PutDouble(out, 8, Y2);
    PutInt32(out, 16, SeriesCount);
}

bool PanelRecord::Decode(const uint8_t* in)
{
    // There is no text to refuse, so this Decode returns true for any bytes.
    Y1 = GetDouble(in, 0);
    Y2 = GetDouble(in, 8);
    SeriesCount = GetInt32(in, 16);
    return true;
}

void SeriesRecord::Encode(uint8_t* out) const
{
    std::memset(out, 0, kSize);
    PutFixedText(out, 0, Name);
    // Title follows Name at once, at 201, since texts need no alignment. It ends at 401, and two
    // zero bytes lead to SeriesType at 404.
    PutFixedText(out, 201, Title);
    PutInt32(out, 404, SeriesType);
    PutInt32(out, 408, IndicatorType);
    PutFixedText(out, 412, Link);
    // Link runs from 412 to 612, so this flag sits directly behind it, and two bytes of padding
    // follow before LineStyle at 616.
    PutBool(out, 613, UserParams);
    PutInt32(out, 616, LineStyle);
    PutInt32(out, 620, LineWeight);
    PutInt32(out, 624, static_cast<int32_t>(LineColor));
    PutInt32(out, 628, static_cast<int32_t>(UpColor));
    PutInt32(out, 632, static_cast<int32_t>(DownColor));
    PutBool(out, 636, Selected);
    PutBool(out, 637, Selectable);
    PutBool(out, 638, ShareScale);
    PutInt32(out, 640, ParamCount);
    PutInt32(out, 644, RecordCount);
}

bool SeriesRecord::Decode(const uint8_t* in)
{
    // The tests stop at the first text without an end, and no number or flag is read in that case.
    if (!GetFixedText(in, 0, &Name) || !GetFixedText(in, 201, &Title) || !GetFixedText(in, 412, &Link))
        return false;
    SeriesType = GetInt32(in, 404);
    IndicatorType = GetInt32(in, 408);
    UserParams = GetBool(in, 613);
    LineStyle = GetInt32(in, 616);
    LineWeight = GetInt32(in, 620);
    LineColor = static_cast<COLORREF>(GetInt32(in, 624));
    UpColor = static_cast<COLORREF>(GetInt32(in, 628));
    DownColor = static_cast<COLORREF>(GetInt32(in, 632));
    Selected = GetBool(in, 636);
    Selectable = GetBool(in, 637);
    ShareScale = GetBool(in, 638);
    // Both counts are passed on unchecked; a negative or very large value from the file reaches
    // the caller as it is.
    ParamCount = GetInt32(in, 640);
    RecordCount = GetInt32(in, 644);
    return true;
}

void ParamRecord::Encode(uint8_t* out) const
{
    std::memset(out, 0, kSize);
    PutFixedText(out, 0, ParamStr);
    // The text ends at byte 200, and the double waits for 208, the next multiple of eight.
    PutDouble(out, 208, ParamDbl);
    PutInt32(out, 216, ParamInt);
}

bool ParamRecord::Decode(const uint8_t* in)
{
    if (!GetFixedText(in, 0, &ParamStr))
        return false;
    ParamDbl = GetDouble(in, 208);
    ParamInt = GetInt32(in, 216);
    return true;
}

void DataRecord::Encode(uint8_t* out) const
{
    // Every one of the 16 bytes is written, so no clearing comes before this.
    PutDouble(out, 0, Value);
    PutDouble(out, 8, JDate);
}

bool DataRecord::Decode(const uint8_t* in)
{
    Value = GetDouble(in, 0);
    JDate = GetDouble(in, 8);
    return true;
}

void TextAreaRecord::Encode(uint8_t* out) const
{
    std::memset(out, 0, kSize);
    PutFixedText(out, 0, Key);
    PutFixedText(out, 201, Text);
    PutInt32(out, 404, static_cast<int32_t>(FontColor));
    PutInt32(out, 408, FontSize);
    PutInt32(out, 412, StartX);
    PutInt32(out, 416, StartY);
    // StartY ends at 420, so four zero bytes bring the first double to 424, a multiple of eight.
    PutDouble(out, 424, X1);
    PutDouble(out, 432, Y1);
    PutDouble(out, 440, X2);
    PutDouble(out, 448, Y2);
    PutBool(out, 456, Selectable);
    PutBool(out, 457, Selected);
    PutInt32(out, 460, StateValue);
}

bool TextAreaRecord::Decode(const uint8_t* in)
{
    if (!GetFixedText(in, 0, &Key) || !GetFixedText(in, 201, &Text))
        return false;
    FontColor = static_cast<COLORREF>(GetInt32(in, 404));
    FontSize = GetInt32(in, 408);
    StartX = GetInt32(in, 412);
    StartY = GetInt32(in, 416);
    X1 = GetDouble(in, 424);
    Y1 = GetDouble(in, 432);
    X2 = GetDouble(in, 440);
    Y2 = GetDouble(in, 448);
    Selectable = GetBool(in, 456);
    Selected = GetBool(in, 457);
    StateValue = GetInt32(in, 460);
    return true;
}

void SymbolObjectRecord::Encode(uint8_t* out) const
{
    std::memset(out, 0, kSize);
    PutFixedText(out, 0, ObjectType);
    PutFixedText(out, 201, Key);
    PutFixedText(out, 402, Text);
    PutFixedText(out, 603, FileName);
    // Four texts of 201 bytes end exactly at 804, which is already a multiple of four, so no
    // padding is needed here.
    PutInt32(out, 804, static_cast<int32_t>(BackColor));
    PutInt32(out, 808, static_cast<int32_t>(ForeColor));
    PutInt32(out, 812, LineStyle);
    PutInt32(out, 816, LineWeight);
    PutDouble(out, 824, X1);
    PutDouble(out, 832, Y1);
    PutDouble(out, 840, X2);
    PutDouble(out, 848, Y2);
    PutBool(out, 856, Selectable);
    PutBool(out, 857, Selected);
    PutBool(out, 858, Visible);
    // Three flags at 856 to 858 leave one byte of padding before this field.
    PutInt32(out, 860, zOrder);
}

bool SymbolObjectRecord::Decode(const uint8_t* in)
{
    if (!GetFixedText(in, 0, &ObjectType) || !GetFixedText(in, 201, &Key) || !GetFixedText(in, 402, &Text)
        || !GetFixedText(in, 603, &FileName))
        return false;
    BackColor = static_cast<COLORREF>(GetInt32(in, 804));
    ForeColor = static_cast<COLORREF>(GetInt32(in, 808));
    LineStyle = GetInt32(in, 812);
    LineWeight = GetInt32(in, 816);
    X1 = GetDouble(in, 824);
    Y1 = GetDouble(in, 832);
    X2 = GetDouble(in, 840);
    Y2 = GetDouble(in, 848);
    Selectable = GetBool(in, 856);
    Selected = GetBool(in, 857);
    Visible = GetBool(in, 858);
    zOrder = GetInt32(in, 860);
    return true;
}

void LineStudyRecord::Encode(uint8_t* out) const
{
    std::memset(out, 0, kSize);
    PutFixedText(out, 0, ObjectType);
    PutFixedText(out, 201, Key);
    PutInt32(out, 404, LineStyle);
    PutInt32(out, 408, LineWeight);
    PutInt32(out, 412, static_cast<int32_t>(LineColor));
    // LineColor ends at 416, a multiple of eight, so the doubles follow without a gap.
    PutDouble(out, 416, X1);
    PutDouble(out, 424, Y1);
    PutDouble(out, 432, X2);
    PutDouble(out, 440, Y2);
    PutBool(out, 448, Selectable);
    PutBool(out, 449, Selected);
    PutInt32(out, 452, zOrder);
    // Ends at byte 460; the last four bytes of the record stay zero and bring its size to 464, a
    // multiple of eight.
    PutInt32(out, 456, StateValue);
}

bool LineStudyRecord::Decode(const uint8_t* in)
{
    if (!GetFixedText(in, 0, &ObjectType) || !GetFixedText(in, 201, &Key))
        return false;
    LineStyle = GetInt32(in, 404);
    LineWeight = GetInt32(in, 408);
    LineColor = static_cast<COLORREF>(GetInt32(in, 412));
    X1 = GetDouble(in, 416);
    Y1 = GetDouble(in, 424);
    X2 = GetDouble(in, 432);
    Y2 = GetDouble(in, 440);
    Selectable = GetBool(in, 448);
    Selected = GetBool(in, 449);
    zOrder = GetInt32(in, 452);
    StateValue = GetInt32(in, 456);
    return true;
}

void LineStudyAnchorRecord::Encode(uint8_t* out) const
{
    std::memset(out, 0, kSize);
    PutFixedText(out, 0, OwnerSymbol);
    // Three zero bytes separate the text from this index, and the dates then follow at 208 without
    // a gap.
    PutInt32(out, 204, PanelIndex);
    PutDouble(out, 208, AnchorDate1);
    PutDouble(out, 216, AnchorDate2);
}

bool LineStudyAnchorRecord::Decode(const uint8_t* in)
{
    if (!GetFixedText(in, 0, &OwnerSymbol))
        return false;
    PanelIndex = GetInt32(in, 204);
    AnchorDate1 = GetDouble(in, 208);
    AnchorDate2 = GetDouble(in, 216);
    return true;
}

void AlertLineRecord::Encode(uint8_t* out) const
{
    // The texts clear their own fields and the flags fill the last three bytes, so all 405 bytes
    // are written without a memset for the record.
    PutFixedText(out, 0, LineName);
    PutFixedText(out, 201, SeriesName);
    PutBool(out, 402, FireOnRise);
    PutBool(out, 403, FireOnFall);
    PutBool(out, 404, RemoveAfterFiring);
}

bool AlertLineRecord::Decode(const uint8_t* in)
{
    if (!GetFixedText(in, 0, &LineName) || !GetFixedText(in, 201, &SeriesName))
        return false;
    FireOnRise = GetBool(in, 402);
    FireOnFall = GetBool(in, 403);
    RemoveAfterFiring = GetBool(in, 404);
    return true;
}

void OverlayRecord::Encode(uint8_t* out) const
{
    std::memset(out, 0, kSize);
    PutFixedText(out, 0, Symbol);
    // The index starts at 204, after the text and three bytes of padding, and the colour ends the
    // record at 212.
    PutInt32(out, 204, PanelIndex);
    PutInt32(out, 208, static_cast<int32_t>(LineColor));
}

bool OverlayRecord::Decode(const uint8_t* in)
{
    if (!GetFixedText(in, 0, &Symbol))
        return false;
    PanelIndex = GetInt32(in, 204);
    LineColor = static_cast<COLORREF>(GetInt32(in, 208));
    return true;
}

// Each length is where that version's control state stops within the current layout: 292 is the
// end of PanelCount, 500 the end of FontName with its padding, 508 that of VolumeFlag with its
// padding, and 512 the whole record.
int ControlStateBytes(int32_t version)
{
    switch (version) {
    case 6:
        // This length ends two bytes into the four that PanelCount takes at 288.
        return 290;
    case 7:
        return 292;
    case 8:
        return 500;
    case 9:
        return 508;
    case 10:
    case 11:
        return 512;
    default:
        // Zero stands for a version with no known length, and a caller has to test for it before
        // reading.
        return 0;
    }
}

} // namespace chartfile

// Fonts and text: LOGFONT to toolkit fonts, face names, metrics, TextOut,
// ExtTextOut, TabbedTextOut and DrawText with the DT_* rules.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QSet>
#include <QString>
#include <QVarLengthArray>

#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/detail/ToolkitText.h"

#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>

namespace qel::gui::detail {
namespace {

// The set is built on the first call and kept for the life of the process, so families registered
// later are not seen. Names are stored in lower case, which is why Installed lowers its argument
// before the lookup.
const QSet<QString>& InstalledFamilies()
{
    static QSet<QString> families = [] {
        QSet<QString> set;
        for (const QString& f : QFontDatabase::families())
            set.insert(f.toLower());
        return set;
    }();
    return families;
}

bool Installed(const QString& family) { return InstalledFamilies().contains(family.toLower()); }

// One row of the face table: a Windows name and two candidates in order of preference. MapFaceName
// takes the second only when the first is not installed.
struct FaceMap {
    const wchar_t* windows;
    const char* first;
    const char* second;
};

// Windows faces and the installed faces drawn for them: metric-compatible
// where such a face exists, the closest sans, serif or mono face otherwise.
const FaceMap kFaces[] = {
    {L"Arial", "Liberation Sans", "DejaVu Sans"},
    {L"Arial Narrow", "Liberation Sans Narrow", "Liberation Sans"},
    {L"Arial Black", "DejaVu Sans", "Liberation Sans"},
    {L"Helvetica", "Liberation Sans", "DejaVu Sans"},
    {L"Times New Roman", "Liberation Serif", "DejaVu Serif"},
    {L"Times", "Liberation Serif", "DejaVu Serif"},
    {L"Courier New", "Liberation Mono", "DejaVu Sans Mono"},
    {L"Courier", "Liberation Mono", "DejaVu Sans Mono"},
    {L"MS Sans Serif", "Liberation Sans", "DejaVu Sans"},
    {L"Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"},
    {L"MS Shell Dlg", "Liberation Sans", "DejaVu Sans"},
    {L"MS Shell Dlg 2", "Liberation Sans", "DejaVu Sans"},
    {L"Segoe UI", "Liberation Sans", "DejaVu Sans"},
    {L"Tahoma", "DejaVu Sans", "Liberation Sans"},
    {L"Verdana", "DejaVu Sans", "Liberation Sans"},
    {L"Trebuchet MS", "DejaVu Sans", "Liberation Sans"},
    {L"Lucida Sans Unicode", "DejaVu Sans", "Liberation Sans"},
    {L"Calibri", "Carlito", "Liberation Sans"},
    {L"Cambria", "Caladea", "Liberation Serif"},
    {L"Georgia", "DejaVu Serif", "Liberation Serif"},
    {L"Lucida Console", "DejaVu Sans Mono", "Liberation Mono"},
    {L"Consolas", "Liberation Mono", "DejaVu Sans Mono"},
    {L"System", "Liberation Sans", "DejaVu Sans"},
    {L"Terminal", "Liberation Mono", "DejaVu Sans Mono"},
    {L"Fixedsys", "Liberation Mono", "DejaVu Sans Mono"},
    {L"MS Serif", "Liberation Serif", "DejaVu Serif"},
    {L"Small Fonts", "Liberation Sans", "DejaVu Sans"},
};

// Cell height (ascent plus descent) per em pixel of a family.
double CellRatio(const QFont& base)
{
    // The size is not part of the key, because the ratio is per em pixel and serves every size of
    // the same family, weight and slant.
    static std::map<QString, double> ratios;
    const QString key = base.family() + QString::number(base.weight()) + (base.italic() ? "i" : "");
    auto it = ratios.find(key);
    if (it != ratios.end())
        return it->second;
    QFont f(base);
    f.setPixelSize(1000);
    const QFontMetricsF fm(f);
    // Measuring at 1000 pixels keeps rounding out of the ratio. The floor of 0.5 keeps the
    // division in MakeQFont from blowing up when a font reports no usable ascent and descent.
    const double ratio = std::max(0.5, (fm.ascent() + fm.descent()) / 1000.0);
    ratios[key] = ratio;
    return ratio;
}

// Turns a LOGFONT into a toolkit font in logical units; FontForDc applies the scale of a device
// context later. The size has to be set before the stretch, since the stretch is worked out from
// the width measured at that size.
QFont MakeQFont(const LOGFONT& lf)
{
    const CString face = qel::gui::MapFaceName(lf.lfFaceName, lf.lfPitchAndFamily);
    QFont f(ToQString(face));
    // A weight of zero or less means "no preference" and becomes 400; other values are held to
    // 100..900.
    f.setWeight(static_cast<QFont::Weight>(lf.lfWeight > 0 ? std::clamp<LONG>(lf.lfWeight, 100, 900) : 400));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    // Kerning would make the width of a string depend on its letter pairs, while the callers here
    // add up runs and per-character extras.
    f.setKerning(false);
    switch (lf.lfQuality) {
    case NONANTIALIASED_QUALITY: f.setStyleStrategy(QFont::NoAntialias); break;
    case ANTIALIASED_QUALITY:
    case CLEARTYPE_QUALITY: f.setStyleStrategy(QFont::PreferAntialias); break;
    default: break;
    }
    int px;
    // A negative height is the em size, a positive one the cell height, and zero falls back to 12
    // pixels. For example -13 gives 13 pixels, while 16 with a cell ratio of 1.15 gives 16 / 1.15
    // = 13.9, so 14.
    if (lf.lfHeight < 0)
        px = -lf.lfHeight;
    else if (lf.lfHeight > 0)
        px = static_cast<int>(std::lround(lf.lfHeight / CellRatio(f)));
    else
        px = 12;
    f.setPixelSize(std::max(1, px));
    // lfWidth asks for an average character width, so the stretch is that width as a percentage of
    // the natural one: 9 wanted over 6 measured gives 150. Zero keeps the natural proportions.
    if (lf.lfWidth > 0) {
        const int natural = QFontMetrics(f).averageCharWidth();
        if (natural > 0)
            f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * lf.lfWidth / natural)), 1, 4000));
    }
    return f;
}

// Caches the toolkit metrics in the font and derives the TEXTMETRIC from them. Both font.font and
// font.log must be filled in first.
void FillMetrics(GdiFont& font)
{
    font.metrics.emplace(font.font);
    const QFontMetrics& fm = *font.metrics;
    TEXTMETRIC& tm = font.tm;
    tm = TEXTMETRIC{};
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // Internal leading is the part of the cell beyond the em size: a cell of 15 for a 13 pixel
    // font gives 2. It is held at zero when the cell is smaller than the em.
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - font.font.pixelSize());
    tm.tmExternalLeading = std::max(0, fm.leading());
    tm.tmAveCharWidth = std::max(1, fm.averageCharWidth());
    tm.tmMaxCharWidth = std::max(1, fm.maxWidth());
    tm.tmWeight = font.log.lfWeight > 0 ? font.log.lfWeight : FW_NORMAL;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFFFC;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font.log.lfItalic;
    tm.tmUnderlined = font.log.lfUnderline;
    tm.tmStruckOut = font.log.lfStrikeOut;
    const bool fixed = QFontInfo(font.font).fixedPitch();
    // The high four bits carry the family. When the caller left it open, the pitch of the face
    // really in use decides between FF_MODERN and FF_SWISS.
    BYTE family = font.log.lfPitchAndFamily & 0xF0;
    if (family == FF_DONTCARE)
        family = fixed ? FF_MODERN : FF_SWISS;
    // TMPF_FIXED_PITCH works the other way round from its name: in a TEXTMETRIC the bit is set for
    // variable-pitch fonts.
    tm.tmPitchAndFamily = static_cast<BYTE>(family | TMPF_TRUETYPE | TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = font.log.lfCharSet;
}

// Shared by stock and ordinary fonts. The order matters: the copied LOGFONT feeds MakeQFont, and
// FillMetrics reads both the LOGFONT and the finished toolkit font. The object is registered only
// once it is complete.
HFONT NewFont(const LOGFONT& lf, bool stock)
{
    qel::gui::EnsureToolkit();
    auto font = std::make_shared<GdiFont>();
    font->log = lf;
    // The caller's name may fill the whole array; the terminator keeps later string reads, such as
    // the wcslen in GetTextFace, inside it.
    font->log.lfFaceName[LF_FACESIZE - 1] = 0;
    font->font = MakeQFont(font->log);
    FillMetrics(*font);
    font->stock = stock;
    return reinterpret_cast<HFONT>(AddGdiObject(font));
}

// The record starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name stays
// terminated even when it is cut.
LOGFONT MakeLogFont(int height, int weight, const wchar_t* face, BYTE pitch)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = pitch;
    std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

// The cast is unchecked: dc.a.font must hold a GdiFont whenever it is set. The result is null when
// no font is selected, and the pointer is only borrowed from the device context.
GdiFont* FontIn(const DcState& dc) { return dc.a.font ? static_cast<GdiFont*>(dc.a.font.get()) : nullptr; }

// ---------------------------------------------------------------- layout
struct Line {
    // Positions in the list below index this string, after the prefix marks were removed, and not
    // the caller's text.
    QString text;
    QList<int> underlines; // character positions with a prefix underline
};

// Used for DT_SINGLELINE: line breaks vanish without leaving a space, so "ab\r\ncd" becomes
// "abcd".
QString Strip(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c != u'\r' && c != u'\n')
            out += c;
    }
    return out;
}

// Removes '&' prefixes: "&&" is one '&', "&x" underlines x.
Line Prefixes(const QString& s, bool process)
{
    Line line;
    if (!process) {
        line.text = s;
        return line;
    }
    // "&File && Co" gives the text "File & Co" with an underline at 0. The position recorded is
    // the current length of the output, because that is where the next character lands. A lone '&'
    // at the very end is dropped.
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            if (i + 1 < s.size() && s[i + 1] == u'&') {
                line.text += u'&';
                ++i;
            } else if (i + 1 < s.size())
                line.underlines << static_cast<int>(line.text.size());
            continue;
        }
        line.text += s[i];
    }
    return line;
}

// Measures text in device pixels. The metrics are borrowed and must outlive the layout. charExtra
// is added here because MetricsForDc leaves letter spacing out; a tabWidth of 0 means that tabs
// take no room.
struct TextLayout {
    const QFontMetrics* fm;
    int tabWidth;
    int charExtra;

    int Width(const QString& s) const
    {
        int x = 0;
        int start = 0;
        for (int i = 0; i <= s.size(); ++i) {
            if (i == s.size() || s[i] == u'\t') {
                x += fm->horizontalAdvance(s.mid(start, i - start)) + charExtra * (i - start);
                // A tab moves on to the next stop even when x already lies on one: with stops
                // every 40 pixels, 55 goes to 80 and 80 goes to 120.
                if (i < s.size() && tabWidth > 0)
                    x = (x / tabWidth + 1) * tabWidth;
                start = i + 1;
            }
        }
        return x;
    }
};

// Breaks greedily, filling each line as far as it goes. A line that fits, or a width of zero or
// less, comes back as a single line. Underline positions are shifted to the start of the part they
// fall in.
QList<Line> Wrap(const Line& line, const TextLayout& layout, int width, bool breakWords)
{
    QList<Line> out;
    const QString& t = line.text;
    if (layout.Width(t) <= width || width <= 0) {
        out << line;
        return out;
    }
    int start = 0;
    while (start < t.size()) {
        int end = start;
        int lastBreak = -1;
        while (end < t.size()) {
            // The space is noted before the width test, so a space that itself overflows is still
            // a valid break. With 10 pixel characters and a width of 75, "aaa bbb ccc" overflows
            // at the second space and still yields "aaa bbb" and "ccc".
            if (t[end] == u' ')
                lastBreak = end;
            // Requiring end > start lets at least one character through, however narrow the width
            // is; without it a cut at end would never advance.
            if (layout.Width(t.mid(start, end - start + 1)) > width && end > start)
                break;
            ++end;
        }
        if (end >= t.size()) {
            Line part;
            part.text = t.mid(start);
            for (int u : line.underlines)
                if (u >= start)
                    part.underlines << u - start;
            out << part;
            break;
        }
        int cut;
        // A break at start itself would produce an empty part and no progress, so a leading space
        // does not count as one.
        if (lastBreak > start)
            cut = lastBreak;
        else if (breakWords)
            cut = end;
        else {
            // A word wider than the line stays whole.
            cut = end;
            while (cut < t.size() && t[cut] != u' ')
                ++cut;
        }
        Line part;
        part.text = t.mid(start, cut - start);
        for (int u : line.underlines)
            if (u >= start && u < cut)
                part.underlines << u - start;
        out << part;
        start = cut;
        // The spaces after a cut belong to neither line; otherwise the next line would begin
        // indented.
        while (start < t.size() && t[start] == u' ')
            ++start;
    }
    return out;
}

// Keeps everything from the last separator on and shortens the part before it from its end:
// "C:\docs\report.txt" may become "C:\d...\report.txt". Without a separator the text gets an
// ordinary ellipsis at the end.
QString ElidePath(const QString& s, const QFontMetrics& fm, int width)
{
    const int slash = std::max(s.lastIndexOf(u'\\'), s.lastIndexOf(u'/'));
    if (slash < 0)
        return fm.elidedText(s, Qt::ElideRight, width);
    const QString tail = s.mid(slash);
    QString head = s.left(slash);
    // Only the head shrinks. Once it is empty the loop stops, so a long file name can still be
    // wider than the requested width.
    while (!head.isEmpty() && fm.horizontalAdvance(head + QStringLiteral("...") + tail) > width)
        head.chop(1);
    return head + QStringLiteral("...") + tail;
}

// Appends the dots unconditionally, so it is meant for text already known to be too wide. "open
// the file" is tried as "open the..." and then "open...".
QString ElideWord(const QString& s, const QFontMetrics& fm, int width)
{
    QString t = s;
    while (!t.isEmpty() && fm.horizontalAdvance(t + QStringLiteral("...")) > width) {
        const int space = t.lastIndexOf(u' ');
        // Whole words go first; when only one word is left, it loses one character at a time.
        t = space > 0 ? t.left(space) : t.left(t.size() - 1);
    }
    return t + QStringLiteral("...");
}

// Draws one run at (x, baseline) in device coordinates, with its cell
// background in OPAQUE mode; `width` is the layout's width of the line.
QRect DrawRun(DcState& dc, QPainter& p, const QFontMetrics& fm, const TextLayout& layout, int x, int baseline,
    const Line& line, int width)
{
    // The cell hangs from the baseline: at baseline 20 with ascent 12 and descent 3 it starts at 8
    // and is 15 high. It is also the area reported back as painted.
    const QRect cell(x, baseline - fm.ascent(), width, fm.ascent() + fm.descent());
    if (dc.a.bkMode == OPAQUE)
        p.fillRect(cell, ToQColor(dc.a.bkColor));
    p.setPen(ToQColor(dc.a.textColor));
    int pos = x;
    int start = 0;
    const QString& s = line.text;
    for (int i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == u'\t') {
            const QString part = s.mid(start, i - start);
            if (!part.isEmpty())
                p.drawText(QPoint(pos, baseline), part);
            if (i == s.size())
                break; // nothing follows the last part
            // The painter's font may carry letter spacing, but these metrics do not, so the extra
            // is added by hand to keep the next part in step with what was drawn.
            pos += fm.horizontalAdvance(part) + layout.charExtra * (i - start);
            // Stops are counted from the start of the line, not from the device edge.
            // TextLayout::Width counts the same way, so the drawn text and its measured width
            // agree wherever alignment put x.
            if (i < s.size() && layout.tabWidth > 0)
                pos = x + ((pos - x) / layout.tabWidth + 1) * layout.tabWidth;
            start = i + 1;
        }
    }
    for (int u : line.underlines) {
        if (u < 0 || u >= s.size())
            continue;
        // Measuring the text before the character takes in its tabs and extra spacing, so the mark
        // sits under the right glyph. It is a one pixel bar just below the baseline.
        const int ux = x + layout.Width(s.left(u));
        const int uw = fm.horizontalAdvance(s.mid(u, 1));
        p.fillRect(QRect(ux, baseline + 1, uw, 1), ToQColor(dc.a.textColor));
    }
    return cell;
}

} // namespace

// Returns the same handle for an index each time. The lock is held while the font is made, so two
// threads asking at once cannot create it twice. An index not listed below gets the bold System
// font.
HFONT StockFont(int index)
{
    static std::mutex m;
    static std::map<int, HFONT> fonts;
    std::lock_guard lock(m);
    auto it = fonts.find(index);
    if (it != fonts.end())
        return it->second;
    LOGFONT lf;
    switch (index) {
    // The negative height here asks for an 11 pixel em; the positive heights in the other cases
    // are cell heights and give a somewhat smaller em.
    case DEFAULT_GUI_FONT: lf = MakeLogFont(-11, FW_NORMAL, L"MS Shell Dlg", VARIABLE_PITCH | FF_SWISS); break;
    case ANSI_VAR_FONT: lf = MakeLogFont(13, FW_NORMAL, L"MS Sans Serif", VARIABLE_PITCH | FF_SWISS); break;
    case ANSI_FIXED_FONT: lf = MakeLogFont(12, FW_NORMAL, L"Courier", FIXED_PITCH | FF_MODERN); break;
    case OEM_FIXED_FONT: lf = MakeLogFont(12, FW_NORMAL, L"Terminal", FIXED_PITCH | FF_MODERN); break;
    case SYSTEM_FIXED_FONT: lf = MakeLogFont(15, FW_NORMAL, L"Fixedsys", FIXED_PITCH | FF_MODERN); break;
    default: lf = MakeLogFont(16, FW_BOLD, L"System", VARIABLE_PITCH | FF_SWISS); break;
    }
    HFONT h = NewFont(lf, true);
    fonts[index] = h;
    return h;
}

// Works on a copy, so the selected font itself stays unscaled. Without a selected font the
// toolkit's default font is used.
QFont FontForDc(const DcState& dc)
{
    GdiFont* font = FontIn(dc);
    QFont f = font ? font->font : QFont();
    const double scale = ScaleY(dc);
    // A pixel size is missing when a font was sized in points, and such a font is left alone.
    // Otherwise 13 pixels at a scale of 1.5 become 20, and the result never falls below 1.
    if (std::fabs(scale - 1.0) > 1e-9 && f.pixelSize() > 0)
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pixelSize() * scale))));
    // Letter spacing carries the extra into the drawing. It is set only for unrotated text and
    // scaled horizontally, as it widens the advance.
    if (font && font->log.lfEscapement == 0 && dc.a.charExtra != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, dc.a.charExtra * ScaleX(dc));
    return f;
}

// The reference points either into the selected font or into the caller's `scaled`, so the caller
// must keep both alive while using it. The cached metrics serve at a vertical scale of 1;
// otherwise new ones are built.
const QFontMetrics& MetricsForDc(const DcState& dc, std::optional<QFontMetrics>& scaled)
{
    GdiFont* font = FontIn(dc);
    if (font && font->metrics && std::fabs(ScaleY(dc) - 1.0) < 1e-9)
        return *font->metrics;
    QFont f = FontForDc(dc);
    // Callers add charExtra themselves; with the spacing left in, it would be counted twice.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    scaled.emplace(f);
    return *scaled;
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

// Tries the table with exact spelling, then the table regardless of case, then the installed
// families, and last a generic face. The table comes first, so "Arial" maps to its substitute even
// where a face of that name is installed.
CString qel::gui::MapFaceName(LPCTSTR faceName, BYTE pitchAndFamily)
{
    EnsureToolkit();
    const QString face = ToQString(faceName);
    for (const FaceMap& m : kFaces) {
        if (faceName && std::wcscmp(m.windows, faceName) == 0) {
            const char* pick = Installed(m.first) ? m.first : (Installed(m.second) ? m.second : m.first);
            return CString(pick);
        }
    }
    for (const FaceMap& m : kFaces) {
        if (face.compare(QString::fromWCharArray(m.windows), Qt::CaseInsensitive) == 0)
            return CString(Installed(m.first) ? m.first : m.second);
    }
    if (!face.isEmpty() && Installed(face))
        return CString(faceName);
    // The high four bits are the family and the low two the pitch. FIXED_PITCH or FF_MODERN alone
    // is enough for a mono face, FF_ROMAN selects a serif one, and everything else becomes sans.
    const BYTE family = pitchAndFamily & 0xF0;
    const bool fixed = (pitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN;
    const char* pick = fixed ? "Liberation Mono" : family == FF_ROMAN ? "Liberation Serif" : "Liberation Sans";
    // The second choice is returned without another check; if it is missing too, the toolkit
    // substitutes a face of its own.
    if (!Installed(pick))
        pick = fixed ? "DejaVu Sans Mono" : family == FF_ROMAN ? "DejaVu Serif" : "DejaVu Sans";
    return CString(pick);
}

// Gives the average letter width and the cell height that dialog units are scaled by. An unknown
// handle, or a font without metrics, gets 8 by 16.
SIZE qel::gui::GetFontDialogBaseUnits(HFONT hFont)
{
    GdiFont* font = FontOf(hFont);
    if (font == nullptr || !font->metrics)
        return SIZE{8, 16};
    const int width = font->metrics->horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // This is the total over 52 letters, rounded to the nearest pixel in integers: 350 / 26 = 13,
    // and (13 + 1) / 2 = 7.
    return SIZE{(width / 26 + 1) / 2, font->tm.tmHeight};
}

// The record is copied, so the caller may reuse or free it straight after the call.
HFONT CreateFontIndirect(const LOGFONT* lplf)
{
    if (lplf == nullptr)
        return nullptr;
    return NewFont(*lplf, false);
}

HFONT CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
    DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality,
    DWORD iPitchAndFamily, LPCTSTR pszFaceName)
{
    LOGFONT lf{};
    lf.lfHeight = cHeight;
    lf.lfWidth = cWidth;
    lf.lfEscapement = cEscapement;
    lf.lfOrientation = cOrientation;
    lf.lfWeight = cWeight;
    lf.lfItalic = static_cast<BYTE>(bItalic);
    lf.lfUnderline = static_cast<BYTE>(bUnderline);
    lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut);
    lf.lfCharSet = static_cast<BYTE>(iCharSet);
    lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
    lf.lfQuality = static_cast<BYTE>(iQuality);
    lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
    // A null name leaves the zeroed array empty, and the face is then chosen by pitch and family
    // in MapFaceName.
    if (pszFaceName)
        std::wcsncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// A negative count is treated as zero and draws nothing; it is not taken as "up to the
// terminator".
BOOL TextOut(HDC hdc, int x, int y, LPCTSTR lpString, int c)
{
    return ExtTextOut(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(std::max(0, c)), nullptr);
}

// Positions come in logical units and are converted to device pixels once, at the start. After a
// successful BeginDraw every way out passes through EndDraw with the painted bounds.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCTSTR lpString, UINT c, const INT* lpDx)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return FALSE;
    QPainter* p = BeginDraw(*dc);
    if (p == nullptr)
        return FALSE;
    QRect bounds;
    QRect opaqueRect;
    if (lprect)
        opaqueRect = LpToDpRect(*dc, lprect->left, lprect->top, lprect->right, lprect->bottom);
    // The fill does not depend on the background mode or on there being text, so a call with an
    // empty string serves as a plain rectangle fill.
    if ((options & ETO_OPAQUE) && lprect) {
        p->fillRect(opaqueRect, ToQColor(dc->a.bkColor));
        bounds = opaqueRect;
    }
    if (lpString == nullptr || c == 0) {
        EndDraw(*dc, bounds);
        return TRUE;
    }
    const QString text = QString::fromWCharArray(lpString, static_cast<int>(c));
    const QFont font = FontForDc(*dc);
    std::optional<QFontMetrics> scaled;
    const QFontMetrics& fm = MetricsForDc(*dc, scaled);
    const UINT align = dc->a.textAlign;
    const bool updateCp = (align & TA_UPDATECP) != 0;
    // With TA_UPDATECP the x and y arguments are ignored and the text starts at the current
    // position.
    QPoint start = updateCp ? LpToDp(*dc, dc->a.pos.x, dc->a.pos.y) : LpToDp(*dc, x, y);
    const double sx = ScaleX(*dc);
    int width = 0;
    std::vector<int> advances;
    // Each advance is rounded on its own and the width is their sum, so alignment matches what is
    // drawn. Three advances of 7 at a scale of 1.5 give 11 + 11 + 11 = 33, not 32. lpDx must hold
    // c entries.
    if (lpDx) {
        advances.reserve(c);
        for (UINT i = 0; i < c; ++i) {
            advances.push_back(static_cast<int>(std::lround(lpDx[i] * sx)));
            width += advances.back();
        }
    } else
        width = fm.horizontalAdvance(text) + static_cast<int>(std::lround(dc->a.charExtra * sx)) * static_cast<int>(c);
    const int ascent = fm.ascent(), descent = fm.descent();
    int left = start.x();
    // TA_CENTER contains the bit of TA_RIGHT, so it has to be compared as a whole and tested
    // first. TA_BASELINE and TA_BOTTOM below are related in the same way.
    if ((align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (align & TA_RIGHT)
        left -= width;
    int baseline;
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = start.y();
    else if (align & TA_BOTTOM)
        baseline = start.y() - descent;
    else
        baseline = start.y() + ascent;
    if (updateCp) {
        const int logicalWidth = static_cast<int>(std::lround(width / sx));
        // The current position moves to the far end of the text: left for right-aligned text,
        // right for left-aligned text. Centred text leaves it where it was.
        if ((align & TA_CENTER) == TA_CENTER) {
        } else if (align & TA_RIGHT)
            dc->a.pos.x -= logicalWidth;
        else
            dc->a.pos.x += logicalWidth;
    }
    // The clip, font and rotation set from here on are undone by the restore, so they do not leak
    // into the next drawing call.
    p->save();
    if ((options & ETO_CLIPPED) && lprect)
        p->setClipRect(opaqueRect, Qt::IntersectClip);
    p->setFont(font);
    GdiFont* gf = dc->a.font ? static_cast<GdiFont*>(dc->a.font.get()) : nullptr;
    const int escapement = gf ? gf->log.lfEscapement : 0;
    QRect cell(left, baseline - ascent, width, ascent + descent);
    if (escapement != 0) {
        // Rotated text turns about its reference point, counter-clockwise.
        p->translate(start);
        // Escapement is in tenths of a degree counter-clockwise while the painter turns clockwise,
        // hence the sign: 900 becomes -90 degrees.
        p->rotate(-escapement / 10.0);
        p->translate(-start);
    }
    if (dc->a.bkMode == OPAQUE)
        p->fillRect(cell, ToQColor(dc->a.bkColor));
    p->setPen(ToQColor(dc->a.textColor));
    if (lpDx) {
        int pos = left;
        for (int i = 0; i < text.size() && i < static_cast<int>(advances.size()); ++i) {
            p->drawText(QPoint(pos, baseline), text.mid(i, 1));
            pos += advances[static_cast<std::size_t>(i)];
        }
    } else
        p->drawText(QPoint(left, baseline), text);
    if (escapement != 0) {
        const QTransform t = p->transform();
        // The bounds need an upright rectangle, so the turned cell is replaced by the box around
        // it and then shifted back by the origin.
        cell = p->transform().mapRect(cell).translated(-dc->origin);
        (void)t;
    }
    p->restore();
    // Glyphs, italic ones above all, can reach past their advance box; the margin of two pixels
    // covers that.
    bounds |= cell.adjusted(-2, -2, 2, 2);
    EndDraw(*dc, bounds);
    return TRUE;
}

namespace {
// Lays out text with tabs from startX: the runs between the tabs with their
// x, and the extent (width, height) as GetTabbedTextExtent gives it.
DWORD TabbedLayout(DcState& dc, LPCTSTR string, int count, int nTabPositions, const INT* tabs, int origin, int startX,
    std::vector<std::pair<int, QString>>* runs)
{
    if (count < 0)
        count = static_cast<int>(std::wcslen(string));
    std::optional<QFontMetrics> scaled;
    const QFontMetrics& fm = MetricsForDc(dc, scaled);
    const QString text = QString::fromWCharArray(string, count);
    const GdiFont* gf = dc.a.font ? static_cast<const GdiFont*>(dc.a.font.get()) : nullptr;
    // The default stops are eight average characters apart, with 8 pixels standing in for the
    // average when no font is selected.
    const int defaultTab = 8 * (gf ? gf->tm.tmAveCharWidth : 8);
    int x = startX;
    int start = 0;
    int tabIndex = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\t') {
            const QString part = text.mid(start, i - start);
            if (runs && !part.isEmpty())
                runs->emplace_back(x, part);
            x += fm.horizontalAdvance(part);
            if (i < text.size()) {
                int next;
                // Without given stops they repeat from the origin: with an average width of 6 they
                // are 48 apart, and x = 50 moves to 96.
                if (nTabPositions <= 0 || tabs == nullptr)
                    next = origin + ((x - origin) / defaultTab + 1) * defaultTab;
                else if (nTabPositions == 1) {
                    // A single stop is a repeating interval. The lower limit of 1 prevents a
                    // division by zero.
                    const int step = std::max(1, tabs[0]);
                    next = origin + ((x - origin) / step + 1) * step;
                } else {
                    // Several stops are absolute offsets from the origin, and those at or before x
                    // are passed over: with 50 and 100, x = 50 goes to 100. The index never moves
                    // back. After the last stop a tab is as wide as a space.
                    while (tabIndex < nTabPositions && origin + tabs[tabIndex] <= x)
                        ++tabIndex;
                    next = tabIndex < nTabPositions ? origin + tabs[tabIndex] : x + fm.horizontalAdvance(QStringLiteral(" "));
                }
                x = next;
            }
            start = i + 1;
        }
    }
    // The width is in the low word and the height in the high word, each cut to 16 bits. The width
    // excludes startX.
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(x - startX), static_cast<WORD>(fm.ascent() + fm.descent())));
}
} // namespace

LONG TabbedTextOut(HDC hdc, int x, int y, LPCTSTR lpString, int chCount, int nTabPositions,
    const INT* lpnTabStopPositions, int nTabOrigin)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lpString == nullptr)
        return 0;
    std::vector<std::pair<int, QString>> runs;
    const DWORD extent = TabbedLayout(*dc, lpString, chCount, nTabPositions, lpnTabStopPositions, nTabOrigin, x, &runs);
    // The positions are already final, so each run is an independent TextOut and the tab
    // characters themselves are never drawn.
    for (const auto& [runX, run] : runs) {
        const std::wstring w = run.toStdWString();
        TextOut(hdc, runX, y, w.c_str(), static_cast<int>(w.size()));
    }
    return static_cast<LONG>(extent);
}

DWORD GetTabbedTextExtent(HDC hdc, LPCTSTR lpString, int chCount, int nTabPositions, const INT* lpnTabStopPositions)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lpString == nullptr)
        return 0;
    // Origin and start are both 0, so the stops count from the beginning of the text; passing no
    // run list makes this a pure measurement.
    return TabbedLayout(*dc, lpString, chCount, nTabPositions, lpnTabStopPositions, 0, 0, nullptr);
}

// Splits the text into lines, shortens and measures them in device pixels, then either reports the
// size or draws. DT_CALCRECT goes through the same line building as drawing, so both agree on
// breaks and widths.
int DrawTextEx(HDC hdc, LPTSTR lpchText, int cchText, LPRECT lprc, UINT format, LPDRAWTEXTPARAMS lpdtp)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lprc == nullptr || lpchText == nullptr)
        return 0;
    if (cchText < 0)
        cchText = static_cast<int>(std::wcslen(lpchText));
    std::optional<QFontMetrics> scaled;
    const QFontMetrics& fm = MetricsForDc(*dc, scaled);
    GdiFont* gf = dc->a.font ? static_cast<GdiFont*>(dc->a.font.get()) : nullptr;
    const int avg = gf ? gf->tm.tmAveCharWidth : std::max(1, fm.averageCharWidth());
    // With DT_TABSTOP the second byte is the tab size, not flags.
    UINT flags = format;
    int tabChars = 8;
    // The tab size shares its bits with other flags, so they are cleared once it has been read. A
    // tab size of 4 is 0x400, which would otherwise be taken for DT_CALCRECT.
    if (format & DT_TABSTOP) {
        tabChars = static_cast<int>((format >> 8) & 0xFF);
        flags &= ~0xFF00u;
    }
    // An explicit tab length in the parameters wins over the one packed into the format.
    if (lpdtp && lpdtp->iTabLength > 0)
        tabChars = lpdtp->iTabLength;
    TextLayout layout{&fm, (flags & DT_EXPANDTABS) ? tabChars * avg : 0,
        static_cast<int>(std::lround(dc->a.charExtra * ScaleX(*dc)))};
    const QString text = QString::fromWCharArray(lpchText, cchText);
    const bool prefixes = (flags & DT_NOPREFIX) == 0;
    const int leftMargin = lpdtp ? lpdtp->iLeftMargin * avg : 0;
    const int rightMargin = lpdtp ? lpdtp->iRightMargin * avg : 0;

    QRect box = LpToDpRect(*dc, lprc->left, lprc->top, lprc->right, lprc->bottom);
    // Margins are given in average character widths and narrow only the layout box; the clip
    // further down still uses the full rectangle.
    box.adjust(leftMargin, 0, -rightMargin, 0);
    const int lineHeight = fm.ascent() + fm.descent() + ((flags & DT_EXTERNALLEADING) ? std::max(0, fm.leading()) : 0);

    QList<Line> lines;
    if (flags & DT_SINGLELINE)
        lines << Prefixes(Strip(text), prefixes);
    else {
        QString normal = text;
        // Pairs must be folded before single carriage returns; in the other order each "\r\n"
        // would become two line breaks.
        normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normal.replace(u'\r', u'\n');
        for (const QString& raw : normal.split(u'\n')) {
            const Line line = Prefixes(raw, prefixes);
            // DT_EDITCONTROL permits a cut inside a word that is wider than the box; without it
            // such a word runs over the edge.
            if (flags & DT_WORDBREAK)
                lines << Wrap(line, layout, box.width(), (flags & DT_EDITCONTROL) != 0);
            else
                lines << line;
        }
    }
    if (flags & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        for (Line& line : lines) {
            // Lines that fit stay untouched. For the others the path form takes precedence over
            // the word form, and that over the plain one at the end.
            if (layout.Width(line.text) <= box.width())
                continue;
            if (flags & DT_PATH_ELLIPSIS)
                line.text = ElidePath(line.text, fm, box.width());
            else if (flags & DT_WORD_ELLIPSIS)
                line.text = ElideWord(line.text, fm, box.width());
            else
                line.text = fm.elidedText(line.text, Qt::ElideRight, box.width());
            // The positions refer to the text before it was shortened, so they no longer match.
            line.underlines.clear();
        }
        if ((flags & DT_MODIFYSTRING) && lines.size() == 1) {
            const std::wstring w = lines.front().text.toStdWString();
            // The caller's buffer must have room for four characters beyond cchText. With a count
            // of 10 at most 14 are written, and a terminator is added only when fewer than 14 were
            // used.
            const std::size_t n = std::min<std::size_t>(w.size(), static_cast<std::size_t>(cchText + 4));
            std::wmemcpy(lpchText, w.c_str(), n);
            if (n < static_cast<std::size_t>(cchText + 4))
                lpchText[n] = 0;
        }
    }
    // Each line is measured once: the widest line, then each line's place.
    QVarLengthArray<int, 4> widths;
    int maxWidth = 0;
    for (const Line& line : lines) {
        widths.append(layout.Width(line.text));
        maxWidth = std::max(maxWidth, widths.back());
    }
    const int totalHeight = lineHeight * static_cast<int>(lines.size());
    const double sy = ScaleY(*dc);
    if (lpdtp)
        lpdtp->uiLengthDrawn = static_cast<UINT>(cchText);
    // Only right and bottom change; the top left corner stays. This returns before BeginDraw, so
    // measuring never needs a painter. The margins are added back because the box was narrowed by
    // them.
    if (flags & DT_CALCRECT) {
        const int logicalWidth = static_cast<int>(std::lround((maxWidth + leftMargin + rightMargin) / ScaleX(*dc)));
        lprc->right = lprc->left + logicalWidth;
        lprc->bottom = lprc->top + static_cast<int>(std::lround(totalHeight / sy));
        return static_cast<int>(std::lround(totalHeight / sy));
    }

    int y0 = box.top();
    // Vertical placement applies to single lines only. QRect::bottom() is the last row inside,
    // hence the + 1: for a top of 10, a height of 20 and a line of 16, (10 + 29 + 1 - 16) / 2 =
    // 12.
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            y0 = (box.top() + box.bottom() + 1 - lineHeight) / 2;
        else if (flags & DT_BOTTOM)
            y0 = box.bottom() + 1 - lineHeight;
    }
    QPainter* p = BeginDraw(*dc);
    if (p == nullptr)
        return 0;
    p->save();
    if ((flags & DT_NOCLIP) == 0)
        p->setClipRect(LpToDpRect(*dc, lprc->left, lprc->top, lprc->right, lprc->bottom), Qt::IntersectClip);
    p->setFont(FontForDc(*dc));
    QRect bounds;
    int y = y0;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        Line& line = lines[index];
        const int w = widths[index];
        int x = box.left();
        // A line wider than the box gets a negative offset here and sticks out on both sides.
        if (flags & DT_CENTER)
            x = box.left() + (box.width() - w) / 2;
        else if (flags & DT_RIGHT)
            x = box.left() + box.width() - w;
        // The '&' marks were already removed from the text, so clearing the list hides just the
        // underlines.
        if (flags & DT_HIDEPREFIX)
            line.underlines.clear();
        // Draws the underlines without the text, at the same place DrawRun would put them.
        if (flags & DT_PREFIXONLY) {
            for (int u : line.underlines) {
                const int ux = x + layout.Width(line.text.left(u));
                p->fillRect(QRect(ux, y + fm.ascent() + 1, fm.horizontalAdvance(line.text.mid(u, 1)), 1),
                    ToQColor(dc->a.textColor));
            }
        } else
            bounds |= DrawRun(*dc, *p, fm, layout, x, y + fm.ascent(), line, w);
        y += lineHeight;
    }
    p->restore();
    EndDraw(*dc, bounds.adjusted(-2, -2, 2, 2));
    const int height = static_cast<int>(std::lround(totalHeight / sy));
    // For centred or bottom-aligned lines the result is the distance from the top of the rectangle
    // to the bottom of the text: an offset of 2 and a height of 16 return 18.
    if ((flags & DT_SINGLELINE) && (flags & (DT_VCENTER | DT_BOTTOM)))
        return static_cast<int>(std::lround((y0 - box.top()) / sy)) + height;
    return height;
}

int DrawText(HDC hdc, LPCTSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    if (lpchText == nullptr)
        return 0;
    if (cchText < 0)
        cchText = static_cast<int>(std::wcslen(lpchText));
    // DT_MODIFYSTRING needs a writable copy; DrawText never writes back.
    std::wstring copy(lpchText, static_cast<std::size_t>(cchText));
    copy.resize(copy.size() + 5, L'\0');
    return DrawTextEx(hdc, copy.data(), cchText, lprc, format & ~DT_MODIFYSTRING, nullptr);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCTSTR lpString, int c, LPSIZE psizl)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || psizl == nullptr)
        return FALSE;
    std::optional<QFontMetrics> scaled;
    const QFontMetrics& fm = MetricsForDc(*dc, scaled);
    // A null string or a negative count measures as empty: the width is 0, but the height of a
    // line is still returned.
    const int n = lpString ? std::max(0, c) : 0;
    const int width = n ? fm.horizontalAdvance(QString::fromWCharArray(lpString, n)) : 0;
    const double sx = ScaleX(*dc), sy = ScaleY(*dc);
    // The extra is in logical units already, so it is added after the scaling: 55 pixels at scale
    // 1 with an extra of 2 for 5 characters give 65.
    psizl->cx = static_cast<LONG>(std::lround(width / sx)) + dc->a.charExtra * n;
    psizl->cy = static_cast<LONG>(std::lround((fm.ascent() + fm.descent()) / sy));
    return TRUE;
}

BOOL GetTextExtentExPoint(HDC hdc, LPCTSTR lpszString, int cchString, int nMaxExtent, LPINT lpnFit, LPINT lpnDx,
    LPSIZE lpSize)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lpszString == nullptr || cchString < 0)
        return FALSE;
    std::optional<QFontMetrics> scaled;
    const QFontMetrics& fm = MetricsForDc(*dc, scaled);
    const QString text = QString::fromWCharArray(lpszString, cchString);
    int fit = 0;
    const double sx = ScaleX(*dc);
    // Each step measures the whole prefix instead of adding up rounded characters, so rounding
    // errors do not pile up. lpnDx is filled for the whole string, beyond the fitting part too,
    // and needs cchString entries.
    for (int i = 1; i <= text.size(); ++i) {
        const int w = static_cast<int>(std::lround(fm.horizontalAdvance(text.left(i)) / sx)) + dc->a.charExtra * i;
        if (lpnDx)
            lpnDx[i - 1] = w;
        // Extents of 7, 14 and 21 against a limit of 15 leave fit at 2; it stays 0 when not even
        // the first character fits.
        if (w <= nMaxExtent)
            fit = i;
    }
    if (lpnFit)
        *lpnFit = fit;
    if (lpSize)
        GetTextExtentPoint32(hdc, lpszString, cchString, lpSize);
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lptm == nullptr)
        return FALSE;
    GdiFont* font = dc->a.font ? static_cast<GdiFont*>(dc->a.font.get()) : nullptr;
    if (font == nullptr)
        return FALSE;
    *lptm = font->tm;
    const double sy = ScaleY(*dc);
    // The stored values hold for a scale of 1. For other scales the measured fields are taken from
    // the scaled font and converted back, while the remaining ones keep their stored values.
    if (std::fabs(sy - 1.0) > 1e-9) {
        // Metrics in logical units for the scaled modes.
        std::optional<QFontMetrics> scaled;
        const QFontMetrics& fm = MetricsForDc(*dc, scaled);
        const double sx = ScaleX(*dc);
        lptm->tmAscent = static_cast<LONG>(std::lround(fm.ascent() / sy));
        lptm->tmDescent = static_cast<LONG>(std::lround(fm.descent() / sy));
        // Summed from the rounded parts, so that height equals ascent plus descent exactly.
        lptm->tmHeight = lptm->tmAscent + lptm->tmDescent;
        lptm->tmAveCharWidth = static_cast<LONG>(std::lround(fm.averageCharWidth() / sx));
        lptm->tmMaxCharWidth = static_cast<LONG>(std::lround(fm.maxWidth() / sx));
        lptm->tmExternalLeading = static_cast<LONG>(std::lround(std::max(0, fm.leading()) / sy));
    }
    return TRUE;
}

// Reports the name the font was created with, not the installed face it was mapped to.
int GetTextFace(HDC hdc, int c, LPTSTR lpName)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr)
        return 0;
    GdiFont* font = dc->a.font ? static_cast<GdiFont*>(dc->a.font.get()) : nullptr;
    if (font == nullptr)
        return 0;
    const int len = static_cast<int>(std::wcslen(font->log.lfFaceName));
    // A null buffer asks for the size needed and the answer includes the terminator; the count
    // returned after copying does not.
    if (lpName == nullptr)
        return len + 1;
    if (c <= 0)
        return 0;
    // One place is kept for the terminator: "Arial" with c = 4 copies "Ari" and returns 3.
    const int n = std::min(len, c - 1);
    std::wmemcpy(lpName, font->log.lfFaceName, static_cast<std::size_t>(n));
    lpName[n] = 0;
    return n;
}

BOOL GetCharWidth32(HDC hdc, UINT iFirst, UINT iLast, LPINT lpBuffer)
{
    DcState* dc = DcOf(hdc);
    if (dc == nullptr || lpBuffer == nullptr || iLast < iFirst)
        return FALSE;
    std::optional<QFontMetrics> scaled;
    const QFontMetrics& fm = MetricsForDc(*dc, scaled);
    const double sx = ScaleX(*dc);
    // The range includes both ends, so the buffer needs iLast - iFirst + 1 entries. The widths are
    // logical and leave out charExtra.
    for (UINT ch = iFirst; ch <= iLast; ++ch) {
        const wchar_t w = static_cast<wchar_t>(ch);
        lpBuffer[ch - iFirst] = static_cast<int>(std::lround(fm.horizontalAdvance(QString::fromWCharArray(&w, 1)) / sx));
    }
    return TRUE;
}

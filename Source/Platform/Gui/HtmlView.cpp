/*
 * Shows HTML text in a view by hosting a Qt text browser inside a registered window class. The
 * view object keeps no page or colours of its own: each method looks the browser up from the
 * window handle and does nothing, or returns an empty result, when there is none. Pages go through
 * a colour rewrite before the browser parses them. Links leave through OpenLink, whether the
 * browser reports a click or a caller passes a point to ClickAt. EscapeHtml prepares plain text
 * for use inside such a page.
 */
#include "Platform/Gui/HtmlView.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

#include "Platform/Gui/OpenLink.h"
#include "Platform/Gui/detail/StandardControlHost.h"
#include "Platform/Gui/detail/ToolkitText.h"
#include "Platform/Gui/detail/WindowHost.h"

#include <algorithm>

namespace qel::gui::detail {
namespace {

constexpr const wchar_t* kHtmlClass = L"QelHtmlView";

// A text browser that loads nothing: every resource the page names (image,
// style sheet, frame) stays empty, and a link is never followed inside the
// control.
class HtmlBrowser final : public QTextBrowser {
public:
    explicit HtmlBrowser(QWidget* parent) : QTextBrowser(parent)
    {
        // With link opening off, the browser still emits anchorClicked but does not navigate, so
        // the page stays and the connection below decides what happens to the link.
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setReadOnly(true);
        setFrameShape(QFrame::NoFrame);
        setUndoRedoEnabled(false);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
        QObject::connect(this, &QTextBrowser::anchorClicked, this,
                         [](const QUrl& url) { OpenLink(FromQString(url.toString())); });
    }

    // Never an empty answer: with one the document reads the resource from
    // a local file itself (a picture even by its bare path). A picture is
    // one transparent pixel; anything else is empty.
    QVariant loadResource(int type, const QUrl&) override
    {
        if (type == QTextDocument::ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return QVariant(blank);
        }
        return QVariant(QByteArray());
    }

    // The point is relative to the visible area, while the layout works in document coordinates.
    // With the page scrolled down by 100, a point at y = 20 is looked up at y = 120. The answer is
    // empty where there is no link.
    QString AnchorAtPoint(const QPoint& point) const
    {
        const QPoint at = point + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        return document()->documentLayout()->anchorAt(at);
    }
};

// Rich text reads no "rgb(r,g,b)" colour: a colour attribute written so
// becomes "#rrggbb", as a browser would show it.
QString WithHexColours(QString html)
{
    // Group 1 is the attribute name with its equals sign, group 2 the opening quote, if there is
    // one, which \2 requires again at the end, and groups 3 to 5 the channels. A style rule such
    // as "color: rgb(...)" has a colon and is left alone.
    static const QRegularExpression rgb(
        QStringLiteral(R"re(((?:bg)?color\s*=\s*)(["']?)rgb\(\s*(\d{1,3})\s*,\s*(\d{1,3})\s*,\s*(\d{1,3})\s*\)\2)re"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    // Copies the text between matches unchanged and writes each match anew, always quoted:
    // color=rgb(255,128,0) becomes color="#ff8000". Three digits allow up to 999, so each channel
    // is capped at 255 to keep the colour valid.
    for (QRegularExpressionMatchIterator it = rgb.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += html.mid(from, m.capturedStart() - from);
        const QColor colour(std::min(m.captured(3).toInt(), 255), std::min(m.captured(4).toInt(), 255),
                            std::min(m.captured(5).toInt(), 255));
        out += m.captured(1) + QLatin1Char('"') + colour.name() + QLatin1Char('"');
        from = m.capturedEnd();
    }
    // The rest after the last match, or the whole text when nothing matched.
    out += html.mid(from);
    return out;
}

// Null when the window has no record, or its client widget is gone or of another type. Callers
// must test for it.
HtmlBrowser* BrowserOf(HWND hwnd)
{
    WindowRecord* rec = Find(hwnd);
    return rec != nullptr ? dynamic_cast<HtmlBrowser*>(rec->client.data()) : nullptr;
}

LRESULT HtmlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* rec = Find(hwnd);
    QWidget* w = rec != nullptr ? rec->client.data() : nullptr;
    if (w != nullptr && msg == WM_SETFONT) {
        // The default handling takes the new font first; ApplyFont gets only the widget and the
        // window, so it has to come after.
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        ApplyFont(w, hwnd);
        return r;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void EnsureHtmlClass()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASSEX wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
    wc.lpfnWndProc = &HtmlProc;
    wc.lpszClassName = kHtmlClass;
    // Runs for each window created, not at registration. The scroll bar styles are read here once,
    // so changing them later does not alter the policies set below.
    RegisterToolkitClass(wc, [](WindowRecord& rec, QWidget* parent) -> QWidget* {
        auto* browser = new HtmlBrowser(parent);
        // The mouse and keys reach the window first, then the page.
        InstallInputFilter(browser->viewport(), rec);
        // Scroll bars only where the style asks for them; the wheel scrolls
        // either way.
        browser->setVerticalScrollBarPolicy((rec.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        browser->setHorizontalScrollBarPolicy((rec.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        return browser;
    });
}

} // namespace
} // namespace qel::gui::detail

using namespace qel::gui::detail;

// The constructor registers the window class, so it exists before the view's window can be
// created, also when the framework creates the view dynamically.
IMPLEMENT_DYNCREATE(CHtmlView, CCtrlView)

CHtmlView::CHtmlView() : CCtrlView(kHtmlClass, AFX_WS_DEFAULT_VIEW) { EnsureHtmlClass(); }

// Replaces the whole page. Nothing is stored for later, so the window must exist by the time of
// the call.
void CHtmlView::ShowHtml(const CString& html)
{
    if (HtmlBrowser* browser = BrowserOf(m_hWnd))
        browser->setHtml(WithHexColours(ToQString(html)));
}

void CHtmlView::SetColours(COLORREF text, COLORREF back)
{
    HtmlBrowser* browser = BrowserOf(m_hWnd);
    if (browser == nullptr)
        return;
    const QColor textColour(GetRValue(text), GetGValue(text), GetBValue(text));
    const QColor backColour(GetRValue(back), GetGValue(back), GetBValue(back));
    QPalette palette = browser->palette();
    // All three groups get the same colours; otherwise the page would change its look when its
    // window loses activation or is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, textColour);
        palette.setColor(group, QPalette::Base, backColour);
        palette.setColor(group, QPalette::Window, backColour);
    }
    browser->setPalette(palette);
    browser->viewport()->setPalette(palette);
    browser->viewport()->update();
}

// The text as rendered, without tags and with entities resolved, not the HTML that was passed in.
CString CHtmlView::ShownText() const
{
    const HtmlBrowser* browser = BrowserOf(m_hWnd);
    return browser != nullptr ? FromQString(browser->toPlainText()) : CString();
}

// The point is in the coordinates of the visible area; AnchorAtPoint adds the scroll position.
CString CHtmlView::LinkAt(CPoint point) const
{
    const HtmlBrowser* browser = BrowserOf(m_hWnd);
    return browser != nullptr ? FromQString(browser->AnchorAtPoint(QPoint(point.x, point.y))) : CString();
}

bool CHtmlView::ClickAt(CPoint point)
{
    const CString link = LinkAt(point);
    // OpenLink is not called when there is no link at the point; otherwise its result is returned.
    return !link.IsEmpty() && qel::gui::OpenLink(link);
}

// Works character by character in one pass, so the ampersands it writes are not escaped again: a<b
// & c becomes a&lt;b &amp; c. Both kinds of quote are replaced too, so the result also fits inside
// a quoted attribute value.
CString EscapeHtml(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (const wchar_t c = text[i]) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"': out += L"&quot;"; break;
        case L'\'': out += L"&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

/*
 * Reads and writes XML through Qt behind types that show callers only CString and CStringA. On the
 * reading side, Load parses into a QDomDocument, Root hands out its top element, and nodes lead on
 * to child nodes through Wrap. The writer is separate: its calls stream straight into a byte array
 * that Result copies out.
 */
#include <QDomDocument>
#include <QDomElement>

#include "Platform/Gui/XmlDocument.h"

namespace {
QString ToQt(LPCTSTR text) { return QString::fromWCharArray(text); }
CString FromQt(const QString& text) { return CString(text.toStdWString().c_str()); }
} // namespace

struct CXmlNode::Impl {
    QDomElement Element;
};

struct CXmlDocument::Impl {
    QDomDocument Document;
};

namespace {
CXmlNode Wrap(const QDomElement& element)
{
    // Null elements become nodes without an impl, so the m_impl test in each accessor is enough
    // and a chain such as Child(a).Child(b).Text() ends in an empty string.
    if (element.isNull())
        return CXmlNode();
    auto impl = std::make_shared<CXmlNode::Impl>();
    impl->Element = element;
    return CXmlNode(impl);
}
} // namespace

CString CXmlNode::Name() const { return m_impl ? FromQt(m_impl->Element.tagName()) : CString(); }
CString CXmlNode::Text() const { return m_impl ? FromQt(m_impl->Element.text()) : CString(); }
bool CXmlNode::HasAttribute(LPCTSTR name) const { return m_impl && m_impl->Element.hasAttribute(ToQt(name)); }
CString CXmlNode::Attribute(LPCTSTR name) const
{
    // A missing attribute and an empty one both give an empty string; HasAttribute tells them
    // apart.
    return m_impl ? FromQt(m_impl->Element.attribute(ToQt(name))) : CString();
}
CXmlNode CXmlNode::Child(LPCTSTR name) const
{
    return m_impl ? Wrap(m_impl->Element.firstChildElement(ToQt(name))) : CXmlNode();
}
CString CXmlNode::ChildText(LPCTSTR name) const { return Child(name).Text(); }
std::vector<CXmlNode> CXmlNode::Children(LPCTSTR name) const
{
    std::vector<CXmlNode> children;
    if (!m_impl)
        return children;
    const QString tag = ToQt(name);
    // Only direct children match: in <r><a/><b/><a/></r>, asking r for "a" skips b and gives two
    // nodes.
    for (QDomElement e = m_impl->Element.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag))
        children.push_back(Wrap(e));
    return children;
}

CXmlDocument::CXmlDocument() : m_impl(std::make_unique<Impl>()) {}
CXmlDocument::~CXmlDocument() = default;

bool CXmlDocument::Load(const CStringA& utf8, CString* error)
{
    QString message;
    int line = 0;
    const bool ok = m_impl->Document.setContent(QByteArray(utf8.GetString(), utf8.GetLength()), &message, &line);
    // On success the caller's error string is left untouched.
    if (!ok && error)
        error->Format(_T("%s (line %d)"), FromQt(message).GetString(), line);
    return ok;
}

// Gives a null node while no document has been loaded.
CXmlNode CXmlDocument::Root() const { return Wrap(m_impl->Document.documentElement()); }

// ------------------------------------------------------------------ writer

#include <QBuffer>
#include <QXmlStreamWriter>

struct CXmlWriter::Impl {
    // Declaration order matters: Buffer points at Bytes and Writer at Buffer, so destruction runs
    // in reverse, users first.
    QByteArray Bytes;
    QBuffer Buffer{&Bytes};
    QXmlStreamWriter Writer;
    Impl()
    {
        Buffer.open(QIODevice::WriteOnly);
        Writer.setDevice(&Buffer);
        Writer.setAutoFormatting(false);
    }
};

CXmlWriter::CXmlWriter() : m_impl(std::make_unique<Impl>()) {}
CXmlWriter::~CXmlWriter() = default;

void CXmlWriter::StartElement(LPCTSTR name) { m_impl->Writer.writeStartElement(ToQt(name)); }

void CXmlWriter::Attribute(LPCTSTR name, const CString& value)
{
    m_impl->Writer.writeAttribute(ToQt(name), ToQt(value.GetString()));
}

void CXmlWriter::Text(const CString& text) { m_impl->Writer.writeCharacters(ToQt(text.GetString())); }

void CXmlWriter::TextElement(LPCTSTR name, const CString& text)
{
    m_impl->Writer.writeTextElement(ToQt(name), ToQt(text.GetString()));
}

// Closes the innermost open element; one with no content comes out as <a/>.
void CXmlWriter::EndElement() { m_impl->Writer.writeEndElement(); }

CStringA CXmlWriter::Result() const
{
    return CStringA(m_impl->Bytes.constData(), static_cast<int>(m_impl->Bytes.size()));
}

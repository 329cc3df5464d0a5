// A parsed XML document to read: elements, their attributes and texts. The
// nodes are views into the document and live as long as it does.
#pragma once

#include "Platform/Core/String.h"

#include <memory>
#include <vector>

class CXmlNode {
public:
    CXmlNode() = default;
    bool IsNull() const { return !m_impl; }
    CString Name() const;
    // The concatenated text inside the element.
    CString Text() const;
    bool HasAttribute(LPCTSTR name) const;
    CString Attribute(LPCTSTR name) const;
    // The first child element of the name (a null node when none).
    CXmlNode Child(LPCTSTR name) const;
    // The text of the first child element of the name; empty when none.
    CString ChildText(LPCTSTR name) const;
    // Every child element of the name, in document order.
    std::vector<CXmlNode> Children(LPCTSTR name) const;

    struct Impl;
    explicit CXmlNode(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}

private:
    std::shared_ptr<Impl> m_impl;
};

class CXmlDocument {
public:
    CXmlDocument();
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;
    // False, with the reason in `error`, for text that is not well-formed.
    bool Load(const CStringA& utf8, CString* error = nullptr);
    CXmlNode Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A document written node by node: elements with their attributes, and the
// text nodes between them exactly as given (no declaration, no indentation
// of its own). Text and attribute values are escaped. The result is UTF-8.
class CXmlWriter {
public:
    CXmlWriter();
    ~CXmlWriter();
    CXmlWriter(const CXmlWriter&) = delete;
    CXmlWriter& operator=(const CXmlWriter&) = delete;

    void StartElement(LPCTSTR name);
    // Only right after StartElement.
    void Attribute(LPCTSTR name, const CString& value);
    void Text(const CString& text);
    // An element holding only a text.
    void TextElement(LPCTSTR name, const CString& text);
    void EndElement();
    // The document so far (every element closed).
    CStringA Result() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

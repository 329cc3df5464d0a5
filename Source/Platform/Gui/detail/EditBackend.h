// Inside the edit control: the toolkit edit under an "EDIT" window, one kind
// per mode behind one interface. A single-line edit is a line edit, a
// multi-line edit (ES_MULTILINE) a plain text edit; the edit's window
// procedure (EditControl.cpp) asks the interface and never the mode.
//
// Positions, lengths and line numbers are the edit messages' own: a
// multi-line edit counts each line break as two characters (CR LF) and its
// text separates lines with CR LF, while the toolkit's document holds one
// character per break.
#pragma once

#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QString>

#include "Platform/Gui/detail/WindowHost.h"

#include <optional>
#include <utility>

class QWidget;

namespace qel::gui::detail {

class EditBackend {
public:
    virtual ~EditBackend() = default;

    // The text without notifying anyone (the template's, at WM_CREATE) or
    // as WM_SETTEXT sets it; either way it is not modified afterwards.
    virtual void SetText(const QString& text) = 0;
    virtual QString Text() const = 0;

    // EM_SETSEL: start -1 takes the selection away, end -1 runs to the end.
    virtual void SetSelection(int start, int end) = 0;
    // EM_GETSEL: the selection's start and end.
    virtual std::pair<int, int> Selection() const = 0;
    virtual void ReplaceSelection(const QString& text) = 0;

    // EM_LIMITTEXT: what the user may type.
    virtual void SetLimit(int limit) = 0;
    virtual int Limit() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
    // A multi-line edit with ES_WANTRETURN keeps Enter from the default button.
    virtual bool WantsReturn(DWORD style) const = 0;

    // EM_SETPASSWORDCHAR; the character shown for each one typed, 0 for none.
    virtual void SetPasswordChar(bool on) = 0;
    virtual wchar_t PasswordChar() const = 0;
    virtual QMargins Margins() const = 0;
    virtual void SetMargins(const QMargins& margins) = 0;

    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual void EmptyUndoBuffer() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void Clear() = 0;

    // Lines (EM_GETLINECOUNT ... EM_LINESCROLL); a single-line edit is one line.
    virtual int LineCount() const = 0;
    virtual int LineIndex(int line) const = 0;
    virtual int LineFromChar(int pos) const = 0;
    virtual int LineLength(int pos) const = 0;
    // The text of a line; nothing for a line that does not exist.
    virtual std::optional<QString> LineText(int line) const = 0;
    virtual int FirstVisibleLine() const = 0;
    virtual void ScrollLines(int lines, int chars) = 0;
    virtual void ScrollCaret() = 0;
    // EM_CHARFROMPOS and EM_POSFROMCHAR answers.
    virtual LRESULT CharFromPos(const QPoint& pt) = 0;
    virtual LRESULT PosFromChar(int pos) const = 0;

    // The colour and weight of the characters from start to end (a
    // multi-line edit's runs; a single-line edit has none).
    virtual bool FormatRun(int start, int end, const QColor& colour, bool bold) { return false; }
    virtual bool RunIsBold(int pos) const { return false; }
};

// The toolkit edit for an "EDIT" window of rec's styles.
QWidget* MakeEditBackend(WindowRecord& rec, QWidget* parent);
// The edit behind a window's toolkit control; nullptr for another control.
EditBackend* EditBackendOf(QWidget* widget);

} // namespace qel::gui::detail

// The toolkit edits under "EDIT" windows: a line edit for a single-line
// edit, a plain text edit for a multi-line one, each answering the edit
// control's interface (detail/EditBackend.h).
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include "Platform/Gui/detail/EditBackend.h"
#include "Platform/Gui/detail/StandardControlHost.h"
#include "Platform/Gui/detail/ToolkitText.h"

#include <algorithm>
#include <cstdlib>

namespace qel::gui::detail {
namespace {

// No limit set (EM_LIMITTEXT 0).
constexpr int kNoLimit = 0x7FFFFFFE;

// Read-only and disabled edits take the colours of statics, as on Windows.
UINT EditColourMessage(const WindowRecord& rec)
{
    return (rec.style & (ES_READONLY | WS_DISABLED)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
}

// EN_UPDATE, then EN_CHANGE, unless the first destroyed the edit.
void NotifyTextChanged(std::uint32_t id)
{
    // Takes an id rather than a record pointer because NotifyParent runs the parent's handler,
    // which may destroy the window. The record is looked up again before the second notification
    // for that reason.
    if (WindowRecord* r = FindById(id)) {
        NotifyParent(r->hwnd, EN_UPDATE);
        if ((r = FindById(id)) != nullptr)
            NotifyParent(r->hwnd, EN_CHANGE);
    }
}

// ------------------------------------------------------------- single line
// What the user may type into a single-line edit: its EM_LIMITTEXT length
// and, with ES_NUMBER, digits only. Text set by the program (WM_SETTEXT) is
// not checked, as on Windows.
class EditValidator : public QValidator {
public:
    EditValidator(QObject* parent, bool digits) : QValidator(parent), m_digits(digits) {}
    // Length limit in QChars. LineEdit::SetLimit writes it and Limit reads it back, so the
    // validator is the one place the single-line limit is stored.
    int limit = 30000;

    // Runs on the whole text as it would be after an edit, not just on the inserted part. Invalid
    // makes QLineEdit take the edit back. An empty string passes both checks, so the user can
    // delete everything, even in a digits-only edit.
    State validate(QString& input, int&) const override
    {
        if (input.size() > limit)
            return Invalid;
        if (m_digits) {
            for (QChar c : input) {
                if (!c.isDigit())
                    return Invalid;
            }
        }
        return Acceptable;
    }

private:
    bool m_digits;
};

// The single-line edit. Typed text passes the validator first, then the case styles, and is then
// copied into the window record before the parent is told. Positions are plain QString indices,
// since there are no line breaks to translate.
class LineEdit final : public QLineEdit, public EditBackend {
public:
    LineEdit(WindowRecord& rec, QWidget* parent) : QLineEdit(parent), m_id(rec.id)
    {
        // The lambdas below capture this id, not the record, and look the record up each time they
        // run, so they do nothing once it is gone.
        const std::uint32_t id = rec.id;
        WatchColours(this, id, EditColourMessage);
        setFrame(false);
        setReadOnly((rec.style & ES_READONLY) != 0);
        if (rec.style & ES_PASSWORD)
            setEchoMode(QLineEdit::Password);
        // Installed even without ES_NUMBER, because it also carries the length limit. The edit is
        // its QObject parent and deletes it. ES_NUMBER is read once, here.
        setValidator(new EditValidator(this, (rec.style & ES_NUMBER) != 0));
        // The two bits are compared as a pair, so a style with both set matches neither case and
        // falls back to left alignment.
        const DWORD align = rec.style & (ES_CENTER | ES_RIGHT);
        setAlignment((align == ES_CENTER ? Qt::AlignHCenter : align == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        // textEdited fires for changes made by the user and not for setText, so the setText calls
        // inside cannot start this handler again, and text set by the program keeps its case.
        QObject::connect(this, &QLineEdit::textEdited, this, [this, id](const QString& text) {
            WindowRecord* r = FindById(id);
            if (r == nullptr)
                return;
            // Typed text follows the case styles.
            if ((r->style & ES_UPPERCASE) && text != text.toUpper()) {
                // setText moves the cursor to the end, so its place is kept and put back. Typing
                // "b" between "A" and "C" gives "AbC" with the cursor at 2; setText("ABC") moves
                // it to 3, and the last call returns it to 2.
                const int pos = cursorPosition();
                setText(text.toUpper());
                setCursorPosition(pos);
            } else if ((r->style & ES_LOWERCASE) && text != text.toLower()) {
                const int pos = cursorPosition();
                setText(text.toLower());
                setCursorPosition(pos);
            }
        });
        // textChanged fires for typed text and for setText alike. The record's text is updated
        // before the notification, so a parent that reads it while handling EN_CHANGE finds the
        // new text.
        QObject::connect(this, &QLineEdit::textChanged, this, [id](const QString& text) {
            WindowRecord* r = FindById(id);
            if (r == nullptr)
                return;
            r->text = FromQString(text);
            NotifyTextChanged(id);
        });
    }

    void SetText(const QString& text) override
    {
        setText(text);
        setModified(false);
    }
    QString Text() const override { return text(); }

protected:
    // A field whose class paints it (a display-only face) shows that
    // painting.
    void paintEvent(QPaintEvent* event) override
    {
        if (!PaintedByProgram(this, m_id))
            QLineEdit::paintEvent(event);
    }

public:

    void SetSelection(int start, int end) override
    {
        // Only -1 removes the selection; other negative starts are clamped to 0. A negative or too
        // large end means the end of the text, so (0, -1) selects everything. With "hello", (2,
        // 99) gives to = 5 and from = 2, a selection of 3 characters.
        if (start == -1) {
            deselect();
            return;
        }
        const int length = static_cast<int>(text().size());
        const int to = (end < 0 || end > length) ? length : end;
        const int from = std::clamp(start, 0, length);
        // The second argument is a length, not an end. It is negative when start lies after end,
        // which QLineEdit accepts as a selection running to the left.
        setSelection(from, to - from);
    }
    std::pair<int, int> Selection() const override
    {
        // With nothing selected selectionStart() is -1, so the cursor position is returned as an
        // empty range instead.
        if (!hasSelectedText())
            return {cursorPosition(), cursorPosition()};
        const int from = selectionStart();
        return {from, from + static_cast<int>(selectedText().size())};
    }
    // insert() replaces the selected text and goes through the validator, so the limit and the
    // digits rule hold here, unlike in SetText.
    void ReplaceSelection(const QString& text) override { insert(text); }

    void SetLimit(int limit) override
    {
        if (EditValidator* v = Validator())
            v->limit = limit;
    }
    int Limit() const override
    {
        const EditValidator* v = Validator();
        return v ? v->limit : kNoLimit;
    }
    void SetReadOnly(bool on) override { setReadOnly(on); }
    bool Modified() const override { return isModified(); }
    void SetModified(bool modified) override { setModified(modified); }
    bool WantsReturn(DWORD) const override { return false; }

    void SetPasswordChar(bool on) override { setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }
    wchar_t PasswordChar() const override { return echoMode() == QLineEdit::Password ? L'*' : 0; }
    QMargins Margins() const override { return textMargins(); }
    void SetMargins(const QMargins& margins) override { setTextMargins(margins); }

    bool CanUndo() const override { return isUndoAvailable(); }
    void Undo() override { undo(); }
    void EmptyUndoBuffer() override
    {
        // Setting the text is the toolkit's one way to forget the history.
        const QSignalBlocker block(this);
        // setText also resets the cursor, the selection and the modified flag, so all three are
        // saved first. Signals are blocked meanwhile, which keeps the parent from getting
        // EN_UPDATE and EN_CHANGE for text that has not changed.
        const int pos = cursorPosition();
        const int selStart = selectionStart();
        const int selLength = static_cast<int>(selectedText().size());
        const bool modified = isModified();
        setText(text());
        setCursorPosition(pos);
        // selectionStart() was -1 if nothing was selected. The selection is restored after the
        // cursor because setCursorPosition would clear it.
        if (selStart >= 0)
            setSelection(selStart, selLength);
        setModified(modified);
    }
    void Cut() override { cut(); }
    void Copy() override { copy(); }
    void Paste() override { paste(); }
    void Clear() override { del(); }

    int LineCount() const override { return 1; }
    // The only line starts at 0. A negative line, meaning the one with the caret, gives the same
    // answer, and lines from 1 up do not exist.
    int LineIndex(int line) const override { return line <= 0 ? 0 : -1; }
    int LineFromChar(int) const override { return 0; }
    int LineLength(int) const override { return FromQString(text()).GetLength(); }
    std::optional<QString> LineText(int) const override { return text(); }
    int FirstVisibleLine() const override { return 0; }
    void ScrollLines(int, int) override {}
    void ScrollCaret() override {}
    LRESULT CharFromPos(const QPoint& pt) override { return cursorPositionAt(pt); }
    LRESULT PosFromChar(int pos) const override
    {
        const QString shown = text();
        // Only positions that hold a character have a place: in a text of 5 characters, 4 is the
        // last one answered and 5 gives -1.
        if (pos < 0 || pos >= shown.size())
            return -1;
        const int x = textMargins().left() + 2 + fontMetrics().horizontalAdvance(shown.left(pos));
        return MAKELONG(x, 0);
    }

private:
    // QLineEdit hands its validator back as const, but SetLimit has to change it. The object is
    // the non-const one created in the constructor.
    EditValidator* Validator() const { return dynamic_cast<EditValidator*>(const_cast<QValidator*>(validator())); }
    std::uint32_t m_id;
};

// -------------------------------------------------------------- multi-line
// Windows counts a multi-line edit's line breaks as two characters (CR LF);
// the toolkit's document as one.
int ToWinPos(const QTextDocument* doc, int pos)
{
    return pos + std::max(0, doc->findBlock(pos).blockNumber());
}
int FromWinPos(const QTextDocument* doc, int pos)
{
    // A negative position means the end of the text. characterCount() includes the separator that
    // closes the last block, hence the minus one.
    if (pos < 0)
        return doc->characterCount() - 1;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // The block's start in Windows counting, followed by its length without the separator.
        const int start = b.position() + b.blockNumber();
        const int length = b.length() - 1;
        // For "ab\r\ncd", position 3 lies between CR and LF. It is past the first block (0 to 2),
        // so the second is tried, which starts at 4; 3 - 4 is clamped to 0 and the result is 3,
        // the start of "cd". In the last block the clamp turns a position past the end into the
        // end.
        if (pos <= start + length || !b.next().isValid())
            return b.position() + std::clamp(pos - start, 0, length);
    }
    return 0;
}

// The multi-line edit. Callers speak in Windows positions and CR LF, the document in its own
// positions and single breaks, so positions and text are converted on the way in and out. A line
// is a document block, the text between two breaks.
class TextEdit final : public QPlainTextEdit, public EditBackend {
public:
    TextEdit(WindowRecord& rec, QWidget* parent) : QPlainTextEdit(parent), m_id(rec.id)
    {
        const std::uint32_t id = rec.id;
        setFrameShape(QFrame::NoFrame);
        setReadOnly((rec.style & ES_READONLY) != 0);
        // Either horizontal scrolling style turns wrapping off; without them lines wrap at the
        // width of the widget.
        setLineWrapMode((rec.style & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        setVerticalScrollBarPolicy((rec.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy((rec.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        QObject::connect(this, &QPlainTextEdit::textChanged, this, [id] { NotifyTextChanged(id); });
        // A scroll area receives mouse input and paints its contents on the viewport, so the
        // filter and the colours are attached there and not to the widget itself.
        InstallInputFilter(viewport(), rec);
        WatchColours(viewport(), id, EditColourMessage);
        KeepScrollBarsInside(rec);
    }

    void SetText(const QString& text) override
    {
        // replace() works in place, so it is given a copy. Text() does the reverse.
        setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    QString Text() const override
    {
        // Windows separates lines with CR LF.
        QString text = toPlainText();
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return text;
    }

    void SetSelection(int start, int end) override
    {
        QTextCursor cursor = textCursor();
        const QTextDocument* doc = document();
        // The start becomes the anchor and the end the cursor, which is where the caret is left. A
        // negative end selects up to the end of the text.
        if (start == -1) {
            cursor.clearSelection();
        } else {
            cursor.setPosition(FromWinPos(doc, std::max(start, 0)));
            cursor.setPosition(FromWinPos(doc, end), QTextCursor::KeepAnchor);
        }
        // textCursor() returned a copy, so the edit shows nothing of the change until it is set
        // back.
        setTextCursor(cursor);
    }
    std::pair<int, int> Selection() const override
    {
        const QTextCursor cursor = textCursor();
        return {ToWinPos(document(), cursor.selectionStart()), ToWinPos(document(), cursor.selectionEnd())};
    }
    // Fitted runs first, so EN_MAXTEXT reaches the parent before the text changes and before
    // EN_UPDATE and EN_CHANGE.
    void ReplaceSelection(const QString& text) override { insertPlainText(Fitted(text)); }

    // The toolkit's text edit has no limit of its own: typed characters are
    // checked against it at WM_CHAR, a paste or a replaced selection here.
    void SetLimit(int limit) override { m_limit = limit; }
    int Limit() const override { return m_limit; }
    void SetReadOnly(bool on) override { setReadOnly(on); }
    bool Modified() const override { return document()->isModified(); }
    void SetModified(bool modified) override { document()->setModified(modified); }
    bool WantsReturn(DWORD style) const override { return (style & ES_WANTRETURN) != 0; }

    void SetPasswordChar(bool) override {}
    wchar_t PasswordChar() const override { return 0; }
    QMargins Margins() const override { return QMargins(); }
    void SetMargins(const QMargins&) override {}

    bool CanUndo() const override { return document()->isUndoAvailable(); }
    void Undo() override { undo(); }
    void EmptyUndoBuffer() override { document()->clearUndoRedoStacks(); }
    void Cut() override { cut(); }
    void Copy() override { copy(); }
    void Paste() override { paste(); }
    // The cursor is a copy, but removing text through it edits the shared document. With nothing
    // selected it does nothing.
    void Clear() override { textCursor().removeSelectedText(); }

    int LineCount() const override { return std::max(1, document()->blockCount()); }
    int LineIndex(int line) const override
    {
        const QTextBlock block = line < 0 ? textCursor().block() : document()->findBlockByNumber(line);
        return block.isValid() ? block.position() + block.blockNumber() : -1;
    }
    int LineFromChar(int pos) const override
    {
        const QTextDocument* doc = document();
        return pos < 0 ? textCursor().blockNumber() : doc->findBlock(FromWinPos(doc, pos)).blockNumber();
    }
    int LineLength(int pos) const override
    {
        const QTextDocument* doc = document();
        const QTextBlock block = pos < 0 ? textCursor().block() : doc->findBlock(FromWinPos(doc, pos));
        // A block's length counts its separator, which is left out here, so an empty line gives 0.
        return block.isValid() ? block.length() - 1 : 0;
    }
    std::optional<QString> LineText(int line) const override
    {
        const QTextBlock block = document()->findBlockByNumber(line);
        // An empty optional says the line does not exist, which keeps it apart from an existing
        // line with no text.
        if (!block.isValid())
            return std::nullopt;
        return block.text();
    }
    int FirstVisibleLine() const override { return cursorForPosition(QPoint(1, 1)).blockNumber(); }
    void ScrollLines(int lines, int chars) override
    {
        // The vertical scroll bar of a plain text edit counts lines and the horizontal one pixels,
        // so only the character count is multiplied by a width. setValue keeps both within their
        // range.
        verticalScrollBar()->setValue(verticalScrollBar()->value() + lines);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + chars * fontMetrics().averageCharWidth());
    }
    void ScrollCaret() override { ensureCursorVisible(); }
    LRESULT CharFromPos(const QPoint& pt) override
    {
        const QTextCursor c = cursorForPosition(pt);
        // The position goes in the low word and the line number in the high word.
        return MAKELONG(ToWinPos(document(), c.position()), c.blockNumber());
    }
    LRESULT PosFromChar(int pos) const override
    {
        QTextCursor c(document());
        c.setPosition(FromWinPos(document(), pos));
        // The rectangle is in viewport coordinates, so it moves as the text is scrolled.
        const QRect r = cursorRect(c);
        return MAKELONG(r.left(), r.top());
    }

    bool FormatRun(int start, int end, const QColor& colour, bool bold) override
    {
        // A cursor of its own on the document, so the user's caret and selection stay where they
        // are.
        QTextCursor cursor(document());
        cursor.setPosition(FromWinPos(document(), std::max(start, 0)));
        cursor.setPosition(FromWinPos(document(), end), QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(colour);
        // The weight is set in both cases because merging changes only the properties given;
        // leaving it out would keep a bold run bold.
        format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        cursor.mergeCharFormat(format);
        return true;
    }
    bool RunIsBold(int pos) const override
    {
        QTextCursor cursor(document());
        // The format of the character after the position.
        cursor.setPosition(FromWinPos(document(), pos) + 1);
        // charFormat() describes the character before the cursor, hence the step forward above: to
        // ask about character 0 the cursor stands at 1.
        return cursor.charFormat().fontWeight() >= QFont::Bold;
    }

protected:
    // A paste (the keys, the menu, WM_PASTE) and a drop insert as much of the
    // text as the limit leaves room for.
    void insertFromMimeData(const QMimeData* source) override
    {
        // Only plain text is taken, and nothing at all while the edit is read-only.
        if (source != nullptr && source->hasText() && !isReadOnly())
            insertPlainText(Fitted(source->text()));
    }
    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        return source != nullptr && source->hasText();
    }

private:
    // What of `text` fits in place of the selection, counting line breaks as
    // two characters and never splitting one; EN_MAXTEXT when cut.
    QString Fitted(const QString& text) const
    {
        // Existing CR LF pairs are reduced first; otherwise the next step would turn them into CR
        // CR LF.
        QString win = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        win.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        const auto [from, to] = Selection();
        // Text() and Selection() both count breaks as two, so they can be subtracted. The selected
        // part is about to be replaced and does not use up room.
        const qsizetype kept = Text().size() - std::abs(to - from);
        const qsizetype room = std::max<qsizetype>(0, m_limit - kept);
        if (win.size() > room) {
            // With a limit of 9, text "ab\r\ncd" and "cd" selected, 4 characters are kept and 5
            // are free. Inserting "x\ny\nz" needs 7; cutting to 5 leaves "x\r\ny\r", and dropping
            // the half break gives "x\r\ny".
            win.truncate(room);
            if (win.endsWith(QLatin1Char('\r')))
                win.chop(1);
            if (WindowRecord* r = FindById(m_id))
                NotifyParent(r->hwnd, EN_MAXTEXT);
        }
        return win.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    std::uint32_t m_id;
    // In Windows characters, a line break counting as two. It starts unlimited, unlike the
    // single-line edit.
    int m_limit = kNoLimit;
};

} // namespace

// The parent widget owns the result. Callers get a plain QWidget and reach the edit interface
// through EditBackendOf.
QWidget* MakeEditBackend(WindowRecord& rec, QWidget* parent)
{
    if (rec.style & ES_MULTILINE)
        return new TextEdit(rec, parent);
    return new LineEdit(rec, parent);
}

// A cast across from one base class to the other, which works because both edits derive from
// QWidget and EditBackend. The result is null for a null pointer or a widget that is no edit.
EditBackend* EditBackendOf(QWidget* widget) { return dynamic_cast<EditBackend*>(widget); }

} // namespace qel::gui::detail

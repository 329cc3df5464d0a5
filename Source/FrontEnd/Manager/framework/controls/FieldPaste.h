// Pasting into the trading fields. The key filters of the fields check what
// is typed one character at a time; a paste (Ctrl+V, Shift+Insert,
// WM_PASTE) would bring in a whole text past them. So a field pastes only
// when the text it would then hold is one it accepts whole: the pasted text
// may first be put into the field's form (upper case, separators dropped),
// and a paste the field does not accept changes nothing.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/StdCtrl.h"

// Whether a message is a paste request: WM_PASTE, the character Ctrl+V (22)
// or Shift+Insert. The key Ctrl+V itself counts as handled (`swallow`), so
// that the toolkit never pastes on its own; its character then pastes.
bool IsPasteMessage(UINT message, WPARAM wParam, bool& swallow);

// The clipboard's text up to its first line break (a single-line field
// takes one line).
CString ClipboardLine();

// The rules of the fields' texts.
// A decimal number as typed: an optional leading "-" (when negatives are
// allowed), digits, and the user's decimal separator followed by at most
// `precision` digits (none at all when precision is 0 or less).
bool IsDecimalFieldText(const CString& text, int precision, bool negative);
// A price field's text: empty, a decimal number, a fraction ("1/4",
// "12 1/4", at most three digits below the bar), a price-type word or a
// price expression ("(Bid) + .05").
bool IsPriceFieldText(const CString& text, int precision, bool negative);
// Every character of `text` but those of `removed` taken out.
CString WithoutCharacters(const CString& text, const CString& removed);
// Whether every character is a letter A-Z, a-z or a digit.
bool IsLettersAndDigits(const CString& text);
// Whether the text holds a control character (below a blank, or DEL).
bool HasControlCharacter(const CString& text);

// An edit whose pastes are checked. The derived field puts a pasted piece
// into its form (false refuses it) and says whether it accepts the text the
// paste would leave; OnPasted runs after a paste was made, and
// OnPastedByCharacter after one the character Ctrl+V made (a field that
// tells its parent of each character it takes tells it of this one).
template <class TEdit>
class CPasteCheckedEdit : public TEdit {
protected:
    virtual bool CleanPaste(CString& piece) const
    {
        (void)piece;
        return true;
    }
    virtual bool AcceptsPastedText(const CString& text) const = 0;
    virtual void OnPasted() {}
    virtual void OnPastedByCharacter(UINT nChar) { (void)nChar; }

    // True when the paste was made.
    bool PasteChecked()
    {
        if (this->GetStyle() & ES_READONLY)
            return false;
        CString piece = ClipboardLine();
        if (piece.IsEmpty() || !CleanPaste(piece))
            return false;
        int start = 0;
        int end = 0;
        this->GetSel(start, end);
        CString text;
        this->GetWindowText(text);
        const CString result = text.Left(start) + piece + text.Mid(end);
        if (!AcceptsPastedText(result))
            return false;
        this->ReplaceSel(piece, TRUE);
        OnPasted();
        return true;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        bool swallow = false;
        if (IsPasteMessage(message, wParam, swallow)) {
            if (!swallow && PasteChecked() && message == WM_CHAR)
                OnPastedByCharacter(static_cast<UINT>(wParam));
            return 0;
        }
        return TEdit::WindowProc(message, wParam, lParam);
    }
};

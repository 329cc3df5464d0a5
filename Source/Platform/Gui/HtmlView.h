// CHtmlView: a view that shows a page of HTML, built in memory, as rich
// text: text, colours, fonts, tables, lists and links. Nothing active runs
// (no scripts, no plugins, no forms) and nothing is loaded from anywhere: no
// image, style sheet or frame of the page is fetched, from the network or
// from a file. A clicked link goes to OpenLink (http and https only).
//
// Rich text reads no colour written as "rgb(...)": a color or bgcolor
// attribute in that form is turned into "#rrggbb" before the page shows.
// SetColours gives the text and background colours of a page that names
// none, through the control's palette. The view has no scroll bars unless
// its style asks for them.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/CtrlView.h"

class CHtmlView : public CCtrlView {
    DECLARE_DYNCREATE(CHtmlView)
public:
    CHtmlView();

    // The page shown from now on (an empty page for an empty text).
    void ShowHtml(const CString& html);
    void SetColours(COLORREF text, COLORREF back);
    // The page's text as shown, without markup (lines by "\n").
    CString ShownText() const;
    // The address of the link at a client point; empty when none is there.
    CString LinkAt(CPoint point) const;
    // What a left click at a client point does: the link there opened.
    // False when no link is there or OpenLink refused it.
    bool ClickAt(CPoint point);
};

// Text escaped for HTML: "&", "<", ">", '"' and "'" as entities.
CString EscapeHtml(const CString& text);

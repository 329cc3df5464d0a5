// CQELDataWindow: the floating data window (dialog 177): the time and the
// values of the point under the pressed pointer, modeless over the view.
// Its values are kept whether or not its window exists; when its window
// is destroyed it tells the view, which then stops filling it.
#pragma once

#include "Platform/Gui/Dialog.h"

#include <functional>
#include <vector>

// CQELDlgDataView: the data view of a band's range (dialog 241): one row a
// point, time and values, modeless over the view; it goes when closed.
class CQELDlgDataView : public CDialog {
public:
    static constexpr UINT IDD = 241;
    static constexpr int RowList = 1001;
    CQELDlgDataView() : CDialog(IDD, nullptr) {}
    ~CQELDlgDataView() override;
    CString caption;
    std::vector<CString> rows;
    bool Open(CWnd* parent);
    void Refresh();

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
};

class CQELDataWindow : public CDialog {
public:
    static constexpr UINT IDD = 177;
    static constexpr int TimeText = 1001, OpenText = 1002, HighText = 1003, LowText = 1004, CloseText = 1005,
                         VolumeText = 1006;

    CQELDataWindow() : CDialog(IDD, nullptr) {}
    ~CQELDataWindow() override;

    CString caption, time;
    double open = 0, high = 0, low = 0, close = 0, volume = 0;
    bool candle = false;
    bool shown = false;
    int decimals = 2;

    // The modeless window over `parent` (hidden until shown); false when
    // it cannot be made.
    bool Open(CWnd* parent);
    // The caption and the values into the window, shown or hidden by
    // `shown`.
    void Refresh();
    // The text of one value field as the window shows it.
    CString FieldText(int id) const;
    // Called once its window is gone.
    std::function<void()> OnClosed;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;
};

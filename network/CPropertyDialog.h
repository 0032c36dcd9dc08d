// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CDiagramPropertyDlg.h"

// The title dialog of a network symbol: a one-line title editor and "Apply".
class CPropertyDialog : public CDiagramPropertyDlg {
public:
    explicit CPropertyDialog(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    // Applies the title to the symbol, repaints the canvas, closes and gives the canvas the focus.
    void OnOK() override;
    // Closes without applying and gives the canvas the focus.
    void OnCancel() override;
    // Takes the symbol's title; the editor shows it when the window exists.
    void SetValues() override;

private:
    void FocusRedrawWnd();

    CString m_titleText;
    // What the editor showed when SetValues filled it last.
    CString m_shownText;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CDialog.h"

// The label dialog of a link, made like a symbol's title dialog: a one-line editor and "Apply".
// It is modal and changes nothing itself; the canvas applies the label it gives.
class CLinkLabelDialog : public CDialog {
public:
    explicit CLinkLabelDialog(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    // The label opens selected, as the title dialog opens its title, so that typing replaces it.
    bool OnInitDialog() override;

    // The text the editor opens with, and after Apply the text typed, line breaks made spaces.
    void SetLabel(const CString& label) { m_labelText = label; }
    CString GetLabel() const;

private:
    CString m_labelText;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "network/CNetworkLink.h"
#include "platform/CDialog.h"

// The label dialog of a link: one-line editors for the end at the link's first symbol (the one
// it is drawn from), the middle and the end at its second symbol, and "Apply". It is modal and
// changes nothing itself; the canvas applies the labels it gives.
class CLinkLabelDialog : public CDialog {
public:
    explicit CLinkLabelDialog(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    // The label opens selected, as the title dialog opens its title, so that typing replaces it.
    bool OnInitDialog() override;

    // The texts the editors open with, and after Apply the texts typed, line breaks made spaces.
    void SetLabels(const LinkLabels& labels) { m_labels = labels; }
    LinkLabels GetLabels() const;

private:
    LinkLabels m_labels;
};

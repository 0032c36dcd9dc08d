// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/CLinkLabelDialog.h"

#include "network/NetworkConstants.h"
#include "network/TypedTitle.h"

// Moves a link's three texts between m_labels and the editors; the raw typed text stays in
// m_labels, and only what is read out is cleaned.
CLinkLabelDialog::CLinkLabelDialog(CWnd* parent) : CDialog(IDD_LINK_LABEL_DIALOG, parent) {}

void CLinkLabelDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_EDIT_LINK_FROM_END, m_labels.fromEnd);
    DDX_Text(dx, IDC_EDIT_LINK_LABEL, m_labels.middle);
    DDX_Text(dx, IDC_EDIT_LINK_TO_END, m_labels.toEnd);
}

bool CLinkLabelDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFocus();
    return true;
}

// Cleans copies at each call, so reading the labels never alters what the editors exchange.
LinkLabels CLinkLabelDialog::GetLabels() const
{
    return {SanitizeTypedTitle(m_labels.fromEnd), SanitizeTypedTitle(m_labels.middle), SanitizeTypedTitle(m_labels.toEnd)};
}

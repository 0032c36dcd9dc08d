// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/CLinkLabelDialog.h"

#include "network/NetworkConstants.h"
#include "network/TypedTitle.h"

CLinkLabelDialog::CLinkLabelDialog(CWnd* parent) : CDialog(IDD_LINK_LABEL_DIALOG, parent) {}

void CLinkLabelDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_EDIT_LINK_LABEL, m_labelText);
}

bool CLinkLabelDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFocus();
    return true;
}

CString CLinkLabelDialog::GetLabel() const { return SanitizeTypedTitle(m_labelText); }

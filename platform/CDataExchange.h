// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/CString.h"

class CDialog;

// One direction of dialog data exchange: from the controls into the members (saving)
// or from the members into the controls.
class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
};

// Exchanges the text of the control with that id and the value.
void DDX_Text(CDataExchange* dx, int id, CString& value);

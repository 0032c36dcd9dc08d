// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <vector>

#include "app/recovery/RecoveryEntry.h"

class QButtonGroup;

// The maps a crash or a kill left behind, one row each (its name, its folder and when it was autosaved),
// with Restore, Discard and Later for each; Restore is chosen to begin with. Closing the dialog
// without OK chooses Later for all, so that nothing is lost.
class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    RecoveryDialog(const std::vector<RecoveryEntry>& entries, QWidget* parent = nullptr);

    std::vector<RecoveryChoice> Choices() const;

private:
    std::vector<QButtonGroup*> m_rows;
};

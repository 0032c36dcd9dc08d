// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FullTitlesSetting.h"

#include <QSettings>

namespace {
const QString kKey = QStringLiteral("Settings/FullTitles");
}

// The default of true holds only while the key is absent; a saved false is kept.
bool FullTitlesSetting::Saved() { return QSettings().value(kKey, true).toBool(); }

void FullTitlesSetting::Save(bool full) { QSettings().setValue(kKey, full); }

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ViewOptions.h"

#include <QSettings>

#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "network/CNetworkEditor.h"

namespace {

// Reads and writes two drawing choices straight through QSettings and keeps no copy of them, so a
// getter returns what was last set. The setters touch the stored value alone; a canvas that is
// already open takes it on when ApplyTo or ApplyToAll runs afterwards.
const QString kShowAddresses = QStringLiteral("Settings/ShowAddresses");
const QString kShowPortLabels = QStringLiteral("Settings/ShowPortLabels");

}

namespace ViewOptions {

bool ShowAddresses() { return QSettings().value(kShowAddresses, false).toBool(); }

void SetShowAddresses(bool show) { QSettings().setValue(kShowAddresses, show); }

bool ShowPortLabels() { return QSettings().value(kShowPortLabels, true).toBool(); }

void SetShowPortLabels(bool show) { QSettings().setValue(kShowPortLabels, show); }

void ApplyTo(CNetworkEditor& canvas)
{
    canvas.SetShowAddresses(ShowAddresses());
    canvas.SetShowPortLabels(ShowPortLabels());
}

void ApplyToAll(const CTarnwickApp& app)
{
    // A document may have several views, each with its own canvas.
    for (const auto& document : app.GetDocuments())
        for (CTarnwickView* view : document->GetViews())
            ApplyTo(view->GetEditor());
}

}  // namespace ViewOptions

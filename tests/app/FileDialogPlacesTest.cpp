// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileDialogPlaces.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include "tests/app/AppTestSupport.h"

namespace {

TEST(FileDialogPlaces, MapsComeFirstAndTheNextDialogStartsWhereTheLastMapWasChosen)
{
    AppHarness app;
    // The folder is kept in the settings, so a value left by another test would otherwise decide
    // the first start folder.
    QSettings().remove("Dialogs/LastFolder");
    EXPECT_TRUE(FileDialogPlaces::Filter().startsWith("Network maps (*.map *.tarnwick);;"));
    EXPECT_EQ(FileDialogPlaces::StartFolder(), QDir::currentPath());

    // The folder has to exist, since a missing one falls back to the current path; office.map
    // itself is never created.
    ASSERT_TRUE(QDir().mkpath(app.Path("maps")));
    FileDialogPlaces::Remember(app.Path("maps/office.map"));
    EXPECT_EQ(FileDialogPlaces::StartFolder(), app.Path("maps"));
    EXPECT_EQ(FileDialogPlaces::Proposal("Tarnwi1.map"), app.Path("maps/Tarnwi1.map"));
    // Only a bare name is put into the remembered folder; a full path comes back unchanged.
    EXPECT_EQ(FileDialogPlaces::Proposal("/elsewhere/net.map"), "/elsewhere/net.map") << "a saved map's own path";

    // A folder that has gone since: the dialog starts where the program runs.
    ASSERT_TRUE(QDir(app.Path("maps")).removeRecursively());
    EXPECT_EQ(FileDialogPlaces::StartFolder(), QDir::currentPath());
    QSettings().remove("Dialogs/LastFolder");
}

}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// View > Full Titles, kept in the settings for every map: whether titles are drawn in full on one
// line under their symbols, or in their band as before. On until the user turns it off.
class FullTitlesSetting {
public:
    static bool Saved();
    static void Save(bool full);
};

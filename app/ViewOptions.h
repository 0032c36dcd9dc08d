// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CNetworkEditor;
class CTarnwickApp;

// The View menu's drawing choices that every map window shares and the settings remember: the
// first address under each title (off until chosen) and the labels at the ends of links (on
// until hidden).
namespace ViewOptions {

bool ShowAddresses();
void SetShowAddresses(bool show);
bool ShowPortLabels();
void SetShowPortLabels(bool show);

// The remembered choices on one canvas.
void ApplyTo(CNetworkEditor& canvas);
// On the canvas of every open map window.
void ApplyToAll(const CTarnwickApp& app);

}  // namespace ViewOptions

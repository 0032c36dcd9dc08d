// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Registers the resources of the network map layer (the canvas popup menu, the symbol title
// dialog and the link label dialog) with the ResourceRegistry. Called once at start-up, and by tests.
void RegisterNetworkResources();

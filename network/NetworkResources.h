#pragma once

// Registers the resources of the network map layer (the canvas popup menu and the symbol
// title dialog) with the ResourceRegistry. Called once at start-up, and by tests.
void RegisterNetworkResources();

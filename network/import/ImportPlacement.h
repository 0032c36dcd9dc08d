// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

class CNetworkEntityContainer;
class CNetworkSymbol;

// Gives the symbols an import makes (not yet in the map) their size and place: each in the
// nearest free cell of a grid around a symbol it links to, walking out from the symbols the map
// has, so that a route grows away from where it starts; symbols linked to nothing on the map
// start below it. None overlaps a symbol of the map or another. The paper grows to hold them.
void PlaceImportedSymbols(CNetworkEntityContainer& map, const std::vector<CNetworkSymbol*>& symbols,
                          const std::vector<std::pair<CNetworkSymbol*, CNetworkSymbol*>>& links);

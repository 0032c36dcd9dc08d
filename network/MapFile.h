// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/CString.h"

class CDiagramEntity;
class CNetworkEntityContainer;
class CNetworkLink;

// The map file: the paper record, one record per symbol in drawing order, one per link in list
// order, one label record per labelled link in list order, the property records of the symbols
// in drawing order (each symbol's in the order of its properties), then one ends record per link
// with end labels in list order, each line ended by CR LF. A map without labels or properties
// has none of those lines. The bytes are kept exactly as they are; nothing is converted.

// The whole file.
CString FormatMapFile(const CNetworkEntityContainer& map);
// Appends one record as a line of the file, with its line end: for writers that have the
// records already (in file order: paper, objects, then the lines below in the order given).
void AppendMapFileLine(CString& file, std::string_view record);
// Appends the link lines of a file: the links' records, then the labels' records.
void AppendLinkLines(CString& file, const std::vector<const CNetworkLink*>& links);
// Appends the property lines of one object: none unless it is a symbol with properties.
void AppendPropertyLines(CString& file, const CDiagramEntity& object);
// Appends the ends records of the links that have end labels.
void AppendLinkEndLines(CString& file, const std::vector<const CNetworkLink*>& links);
// The whole file, and the map counts as saved: its modified flag is cleared.
CString WriteMapFile(CNetworkEntityContainer& map);

// Replaces the map by the file's contents. Each line is offered to the paper reader, then to the
// symbol factory, then to the link reader, then to the readers of labels, properties and end
// labels; lines none of them accepts are skipped. Labels, end labels and properties are attached
// once every line is read, so they may stand before their links and symbols; a later line for the
// same label, key or link ends replaces the earlier (a key keeps its first place). A property
// goes to the last symbol of its name in drawing order, end labels to the first link joining
// their two names (swapped when they name them the other way round). Afterwards no new symbol
// name repeats a name read, and the modified flag is clear. Never fails on content; the time
// taken grows linearly with the file. Returns how many lines a reader took: a property or end
// label line that finds no symbol or link is not taken.
std::size_t ReadMapFile(CNetworkEntityContainer& map, std::string_view bytes);

// The lines of a file, without their ends. A line ends at LF, and a CR right before the LF is
// dropped; in a file without any LF a lone CR ends the line instead. A lone CR right after a ";"
// ends the line too, since it ends a record. The last line needs no end.
std::vector<std::string_view> SplitMapFileLines(std::string_view bytes);

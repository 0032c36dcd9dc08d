// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/CString.h"

class CNetworkEntityContainer;
class CNetworkLink;

// The map file: the paper record, one record per symbol in drawing order, one per link in list
// order, then one label record per labelled link in list order, each line ended by CR LF. The
// bytes are kept exactly as they are; nothing is converted.

// The whole file.
CString FormatMapFile(const CNetworkEntityContainer& map);
// Appends one record as a line of the file, with its line end: for writers that have the
// records already (in file order: paper, objects, then the link lines below).
void AppendMapFileLine(CString& file, std::string_view record);
// Appends the link lines of a file: the links' records, then the labels' records.
void AppendLinkLines(CString& file, const std::vector<const CNetworkLink*>& links);
// The whole file, and the map counts as saved: its modified flag is cleared.
CString WriteMapFile(CNetworkEntityContainer& map);

// Replaces the map by the file's contents. Each line is offered to the paper reader, then to the
// symbol factory, then to the link reader, then to the label reader; lines none of them accepts
// are skipped. Labels are attached once every line is read, so a label may stand before its
// link. Afterwards no new symbol name repeats a name read, and the modified flag is clear. Never fails on content;
// the time taken grows linearly with the file. Returns how many lines a reader took. A large file
// is read in chunks on every core (ReadMapFileInChunks), with the same result.
std::size_t ReadMapFile(CNetworkEntityContainer& map, std::string_view bytes);
// ReadMapFile on the calling thread, one line after the other, whatever the size of the file.
std::size_t ReadMapFileOnOneThread(CNetworkEntityContainer& map, std::string_view bytes);

// The lines of a file, without their ends, as MapFileLines.h cuts them.
std::vector<std::string_view> SplitMapFileLines(std::string_view bytes);

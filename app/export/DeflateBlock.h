// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "app/export/DeflateBitWriter.h"
#include "app/export/DeflateToken.h"
#include "app/export/HuffmanCode.h"

// Deflate blocks written by hand, none of them final: the stream they are part of goes on.

// The header of a block with Huffman codes of its own, for literals and lengths (at least 257
// symbols) and for distances.
void WriteDynamicHeader(DeflateBitWriter& bits, const HuffmanCode& literals, const HuffmanCode& distances);
// The tokens as one block with the codes made for them.
void WriteTokenBlock(DeflateBitWriter& bits, const std::vector<DeflateToken>& tokens);
// An empty stored block, as zlib's sync flush writes it: whatever follows starts at a byte.
void WriteSyncFlush(DeflateBitWriter& bits);

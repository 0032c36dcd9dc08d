// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// Rows that repeat the row above them are, Up-filtered, their filter byte 2 and then nothing but
// zeros: a deflater spends as long on them as on any other bytes, though they say nothing. This
// writes such rows directly as one deflate block with a Huffman code made for them (a run of 258
// zeros in two bits) and an empty stored block after it, as a sync flush ends one, so that the
// deflate stream of the neighbouring rows may follow. rowLength counts the filter
// byte and is at least 2.
void AppendZeroRowsBlock(std::string& out, std::size_t rowLength, std::size_t rows);

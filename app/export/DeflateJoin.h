// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A complete deflate stream made into one that another may follow, as if a zlib sync flush had
// ended it instead: its final block is marked not final and an empty stored block brings it to a
// byte boundary. Deflaters that only make complete streams (libdeflate) can so compress the runs
// of a picture's rows independently, on several threads, and the runs joined in order are one
// stream. The blocks are walked (their Huffman codes read, nothing decoded into bytes) to find
// the final one and where it ends. False, with the text unchanged, when it is no complete stream.
bool EndAsSyncFlush(std::string& deflated);

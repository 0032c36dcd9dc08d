// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Files as other programs write them, made in the test from parts the test controls.

// The model XML as draw.io compresses a page: URI-encoded, raw deflate, base64.
std::string CompressDrawioPage(std::string_view modelXml);
// Raw deflate of the bytes, as base64.
std::string DeflateToBase64(std::string_view bytes);
// Raw deflate of that many zero bytes, as base64, made a piece at a time.
std::string DeflatedZerosAsBase64(std::size_t count);
// The <mxGraphModel> element of a draw.io file, whole.
std::string ModelOf(const std::string& drawio);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/FuzzInput.h"

// Runs the paper record property on one input, aborting if broken.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return RunFuzzInput(reader_properties::PaperRecord, data, size);
}

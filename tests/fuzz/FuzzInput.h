// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/ReaderProperties.h"

// One fuzz input given to one property; a broken property is a finding, so the run stops there.
inline int RunFuzzInput(reader_properties::Failure (*property)(std::string_view), const std::uint8_t* data,
                        std::size_t size)
{
    if (reader_properties::Failure failure = property(std::string_view(reinterpret_cast<const char*>(data), size))) {
        std::fprintf(stderr, "broken property: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}

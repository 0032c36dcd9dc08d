// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/BlockRecycler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

// Every block is usable in full and aligned as operator new aligns, whether it is new or kept.
TEST(BlockRecyclerTest, BlocksAreAlignedAndWhole)
{
    for (std::size_t size : {8u, 24u, 272u, 4096u}) {
        std::vector<void*> blocks;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 5; ++i) {
                void* block = BlockRecycler::Take(size);
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
                std::memset(block, 0xab, size);
                blocks.push_back(block);
            }
            for (void* block : blocks)
                BlockRecycler::Give(block, size);
            blocks.clear();
        }
    }
}

// A block let go is given out again for its size, last first, and never for another size.
TEST(BlockRecyclerTest, ABlockLetGoIsGivenOutAgainForItsSizeOnly)
{
    if (kSanitized)
        GTEST_SKIP() << "the address sanitizer's build keeps no blocks";
    std::thread([] {
        void* small = BlockRecycler::Take(48);
        void* large = BlockRecycler::Take(272);
        BlockRecycler::Give(small, 48);
        BlockRecycler::Give(large, 272);
        EXPECT_EQ(BlockRecycler::Take(272), large);
        EXPECT_EQ(BlockRecycler::Take(48), small);
        BlockRecycler::Give(large, 272);
        void* other = BlockRecycler::Take(96);
        EXPECT_NE(other, large);
        BlockRecycler::Give(other, 96);
        BlockRecycler::Give(small, 48);
    }).join();
}

// Blocks let go on another thread than the one that took them are kept there.
TEST(BlockRecyclerTest, BlocksLetGoOnAnotherThreadAreKeptThere)
{
    if (kSanitized)
        GTEST_SKIP() << "the address sanitizer's build keeps no blocks";
    void* block = BlockRecycler::Take(200);
    std::thread([block] {
        BlockRecycler::Give(block, 200);
        EXPECT_EQ(BlockRecycler::Take(200), block);
        BlockRecycler::Give(block, 200);
    }).join();
}

}

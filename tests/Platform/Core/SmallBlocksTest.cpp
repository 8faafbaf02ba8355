// Recycled small blocks: live blocks never share storage, whatever their sizes and wherever they
// were released; a released block is what the next request of its size class gets (outside
// address-sanitizer builds, where every block goes to the heap).
#include "Platform/Core/SmallBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using Platform::Core::SmallBlocks;

struct Block
{
    void* Address;
    std::size_t Bytes;
};

bool aligned(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p) % SmallBlocks::kGranule == 0;
}

// Fills every block with its own byte and checks that each still holds only that byte.
void fillAndCheck(const std::vector<Block>& blocks)
{
    for (size_t i = 0; i < blocks.size(); ++i) {
        std::memset(blocks[i].Address, static_cast<int>(i % 251), blocks[i].Bytes);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i].Address);
        for (size_t k = 0; k < blocks[i].Bytes; ++k) {
            ASSERT_EQ(bytes[k], i % 251) << "block " << i << " of " << blocks[i].Bytes << " bytes, byte " << k;
        }
    }
}

TEST(SmallBlocksTest, LiveBlocksOfEverySizeKeepTheirOwnBytes)
{
    const std::size_t sizes[] = {0, 1, 15, 16, 17, 100, 1023, 1024, 1025, 5000};
    for (int round = 0; round < 3; ++round) {
        std::vector<Block> blocks;
        for (int copy = 0; copy < 20; ++copy) {
            for (const std::size_t bytes : sizes) {
                void* p = SmallBlocks::Allocate(bytes);
                ASSERT_NE(p, nullptr);
                EXPECT_TRUE(aligned(p)) << bytes;
                blocks.push_back({p, bytes});
            }
        }
        fillAndCheck(blocks);
        // Released half in reverse on this thread and half on another, then asked for again.
        std::thread other([&] {
            for (size_t i = 0; i < blocks.size(); i += 2) {
                SmallBlocks::Release(blocks[i].Address, blocks[i].Bytes);
            }
        });
        other.join();
        for (size_t i = blocks.size(); i-- > 0;) {
            if (i % 2 == 1) {
                SmallBlocks::Release(blocks[i].Address, blocks[i].Bytes);
            }
        }
    }
}

TEST(SmallBlocksTest, AReleasedBlockIsHandedOutAgainInItsSizeClass)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "blocks are not recycled in address-sanitizer builds";
#else
    void* first = SmallBlocks::Allocate(40);
    SmallBlocks::Release(first, 40);
    // 33 to 48 bytes share the class of 40.
    void* again = SmallBlocks::Allocate(48);
    EXPECT_EQ(again, first);
    void* other = SmallBlocks::Allocate(33);
    EXPECT_NE(other, first);
    void* larger = SmallBlocks::Allocate(49);
    EXPECT_NE(larger, first);
    SmallBlocks::Release(larger, 49);
    SmallBlocks::Release(other, 33);
    SmallBlocks::Release(again, 48);
#endif
}

TEST(SmallBlocksTest, RecycledContainersAndSharedObjectsWork)
{
    for (int round = 0; round < 3; ++round) {
        Platform::Core::RecycledVector<int> list;
        for (int i = 0; i < 1000; ++i) {
            list.push_back(i);
        }
        auto shared = Platform::Core::MakeRecycled<std::vector<int>>(list.begin(), list.end());
        std::weak_ptr<std::vector<int>> watch = shared;
        ASSERT_EQ(shared->size(), 1000u);
        EXPECT_EQ((*shared)[999], 999);
        shared.reset();
        EXPECT_TRUE(watch.expired());
    }
}

} // namespace

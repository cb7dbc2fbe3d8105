// The reader never allocates from a size the input claims: with every claimed length or count
// at 2^31 - 1 it stays far below 64 KiB. Counts through a replacement of the global operator new
// of this test binary, switched on only around the read.
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "nrbf_message_builder.h"
#include "platform/storage/nrbf_error.h"
#include "platform/storage/nrbf_reader.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<size_t> countedBytes{0};

}  // namespace

// Not inlined, so that the compiler does not pair a new-expression with the free() inside.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) countedBytes.fetch_add(size, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace pindrow {
namespace {

using testing::NrbfMessageBuilder;

constexpr uint32_t kClaim = 0x7FFFFFFF;

// Bytes allocated with operator new while reading `bytes` (fault or not).
size_t AllocatedWhileReading(const std::vector<uint8_t>& bytes) {
    countedBytes = 0;
    counting = true;
    try {
        ReadSaveFile(bytes);
    } catch (const NrbfError&) {
    }
    counting = false;
    return countedBytes;
}

TEST(NrbfAllocation, ClaimedSizesOfTwoToThe31AllocateAlmostNothing) {
    std::vector<std::vector<uint8_t>> inputs;
    inputs.push_back(NrbfMessageBuilder().Header().U8(12).I32(2).Length(kClaim).bytes);  // library name
    inputs.push_back(NrbfMessageBuilder().Header().Library().U8(5).I32(1).Length(kClaim).bytes);  // class name
    inputs.push_back(NrbfMessageBuilder().Header().Library().U8(5).I32(1).String("PlayerData").I32(kClaim).bytes);
    inputs.push_back(NrbfMessageBuilder().Header().U8(6).I32(1).Length(kClaim).bytes);  // string root
    {
        // A member name claiming 2^31 - 1 bytes, the claim followed by plenty of real bytes.
        NrbfMessageBuilder m;
        m.Header().Library().U8(5).I32(1).String("PlayerData").I32(11).Length(kClaim);
        m.bytes.resize(m.bytes.size() + 100000, 'a');
        inputs.push_back(m.bytes);
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_LT(AllocatedWhileReading(inputs[i]), 64u * 1024u) << "input " << i;
    }
}

}  // namespace
}  // namespace pindrow

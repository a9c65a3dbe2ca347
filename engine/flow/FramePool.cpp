// Size classes of 64 bytes up to 4 KB, each with a list of freed blocks; new blocks are cut
// from chunks of 64 KB, the first of them made before the first sequence starts.
#include "engine/flow/FramePool.h"

#include <memory>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kLargest = 4096;
constexpr std::size_t kChunk = std::size_t{64} * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    FreeBlock* freed[kLargest / kStep + 1] = {};
    std::vector<std::unique_ptr<std::byte[]>> chunks;
    std::byte* cut = nullptr;  // the unused rest of the newest chunk
    std::size_t left = 0;

    Pool() {
        chunks.reserve(16);
        newChunk();
    }
    void newChunk() {
        chunks.push_back(std::make_unique<std::byte[]>(kChunk));
        cut = chunks.back().get();
        left = kChunk;
    }
};

Pool& pool() {
    static Pool p;
    return p;
}

std::size_t classOf(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* FramePool::take(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    Pool& p = pool();
    std::size_t c = classOf(size);
    if (FreeBlock* block = p.freed[c]) {
        p.freed[c] = block->next;
        return block;
    }
    std::size_t bytes = c * kStep;
    if (p.left < bytes) p.newChunk();
    void* block = p.cut;
    p.cut += bytes;
    p.left -= bytes;
    return block;
}

void FramePool::give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargest) return ::operator delete(block);
    Pool& p = pool();
    std::size_t c = classOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = p.freed[c];
    p.freed[c] = freed;
}

}  // namespace engine

// Memory for coroutine frames: blocks of a few sizes, carved from large chunks and reused once
// freed, so that starting a sequence in the middle of play allocates nothing. For the game's
// own thread; not a general allocator (large frames go to the heap as before).
#pragma once

#include <cstddef>

namespace engine {

class FramePool {
public:
    static void* take(std::size_t size);
    static void give(void* block, std::size_t size) noexcept;
};

}  // namespace engine

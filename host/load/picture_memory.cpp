#include "load/picture_memory.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace panelhost::picture_memory {

namespace {

// Smaller blocks come from the heap's own lists cheaply; every kept block is at least this.
constexpr std::size_t least_kept_bytes = 64 * 1024;
// What is kept at most: a few gauges' pictures of every kind, at their usual scales.
constexpr std::size_t most_kept_bytes = 32 * 1024 * 1024;

struct Block {
    void* memory;
    std::size_t bytes;
};

struct Kept {
    std::mutex lock;
    std::vector<Block> blocks;
    std::size_t bytes = 0;
};

// Made once and never destroyed, so that pictures freed while the program ends still find
// it; what it keeps goes back to the system with the process.
Kept& kept() {
    static Kept* const kept = new Kept;
    return *kept;
}

}  // namespace

void* take(std::size_t bytes) {
    if (bytes >= least_kept_bytes) {
        Kept& pool = kept();
        const std::lock_guard hold(pool.lock);
        for (std::size_t i = pool.blocks.size(); i-- > 0;) {
            if (pool.blocks[i].bytes != bytes) continue;
            void* memory = pool.blocks[i].memory;
            pool.blocks.erase(pool.blocks.begin() + static_cast<std::ptrdiff_t>(i));
            pool.bytes -= bytes;
            return memory;
        }
    }
    if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
    throw std::bad_alloc();
}

void give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes >= least_kept_bytes) {
        Kept& pool = kept();
        const std::lock_guard hold(pool.lock);
        if (pool.bytes + bytes <= most_kept_bytes) {
            try {
                pool.blocks.push_back({block, bytes});
                pool.bytes += bytes;
                return;
            } catch (const std::bad_alloc&) {
                // Not kept, then: freed below.
            }
        }
    }
    std::free(block);
}

}  // namespace panelhost::picture_memory

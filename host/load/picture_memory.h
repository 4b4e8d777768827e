// The memory of pictures' pixels, kept for reuse once freed. Under Wine a block the size of
// a gauge's picture goes back to the system when it is freed and comes back as fresh pages
// that the kernel must clear; a host that installs and kills gauges again and again (a panel
// opened and closed) would spend most of its time on that. Blocks of the same size are
// reused instead, up to a bound on what is kept.
#pragma once

#include <cstddef>
#include <new>

namespace panelhost {

namespace picture_memory {

// Throws std::bad_alloc.
void* take(std::size_t bytes);
void give(void* block, std::size_t bytes) noexcept;

}  // namespace picture_memory

template <class T>
struct PictureAllocator {
    using value_type = T;

    PictureAllocator() = default;
    template <class U>
    PictureAllocator(const PictureAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(picture_memory::take(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { picture_memory::give(block, n * sizeof(T)); }

    template <class U>
    bool operator==(const PictureAllocator<U>&) const {
        return true;
    }
};

}  // namespace panelhost

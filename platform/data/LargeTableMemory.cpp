/*
 * Hands out memory by bumping a pointer through anonymous mappings, which are never given back one
 * allocation at a time. allocate maps a fresh piece when the current one lacks room. release
 * unmaps every mapping, both at destruction and before a move assignment takes over another
 * object's pieces. A moved-from object holds nothing and can still allocate.
 */
#include "LargeTableMemory.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace {

// Rounds n up to a multiple of to, which must not be zero; for example roundUp(5000, 4096) is
// 8192, and a value that is already a multiple is returned unchanged.
std::size_t roundUp(std::size_t n, std::size_t to)
{
    return (n + to - 1) / to * to;
}

} // namespace

LargeTableMemory::~LargeTableMemory()
{
    release();
}

LargeTableMemory::LargeTableMemory(LargeTableMemory&& other) noexcept
    : pieces_(std::exchange(other.pieces_, {})),
      next_(std::exchange(other.next_, nullptr)),
      left_(std::exchange(other.left_, 0))
{
}

LargeTableMemory& LargeTableMemory::operator=(LargeTableMemory&& other) noexcept
{
    if (this != &other) {
        release();
        pieces_ = std::exchange(other.pieces_, {});
        next_ = std::exchange(other.next_, nullptr);
        left_ = std::exchange(other.left_, 0);
    }
    return *this;
}

void LargeTableMemory::release()
{
    for (const Piece& p : pieces_)
        munmap(p.start, p.mapped);
    pieces_.clear();
    next_ = nullptr;
    left_ = 0;
}

void* LargeTableMemory::allocate(std::size_t bytes)
{
    // A zero-byte request still takes one unit, so each call returns a distinct address; where the
    // maximum alignment is 16, a request for 40 bytes takes 48.
    bytes = roundUp(bytes == 0 ? 1 : bytes, alignof(std::max_align_t));
    // Whatever is left of the current piece is abandoned when the request does not fit there, and
    // the new mapping becomes the current piece.
    if (bytes > left_) {
        // Aligning the start moves it forward by less than one piece, so the extra piece keeps the
        // aligned range inside the mapping; a 3 MB request gets 4 MB usable out of a 6 MB mapping.
        const std::size_t usable = roundUp(bytes, PieceBytes);
        // Mapped one piece larger, so that a 2 MB boundary can be chosen inside it.
        const std::size_t mapped = usable + PieceBytes;
        void* start =
            mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (start == MAP_FAILED)
            throw std::bad_alloc();
        pieces_.push_back({start, mapped});
        char* aligned =
            reinterpret_cast<char*>(roundUp(reinterpret_cast<std::uintptr_t>(start), PieceBytes));
        madvise(aligned, usable, MADV_HUGEPAGE); // advice only: without huge pages it still works
        next_ = aligned;
        left_ = usable;
    }
    void* room = next_;
    next_ += bytes;
    left_ -= bytes;
    return room;
}

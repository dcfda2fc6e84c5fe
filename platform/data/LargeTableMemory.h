#pragma once
// Memory for the rows of large tables. A table of hundreds of thousands of rows fills
// about a hundred megabytes; taken from the heap page by page, every 4 KB costs a page
// fault on first touch, which on a virtual machine takes longer than reading the row. This
// memory comes from the system in 2 MB pieces on 2 MB boundaries, marked for huge pages, and
// is handed out from there; all of it is given back at once when the table goes.
#include <cstddef>
#include <vector>

class LargeTableMemory {
public:
    static constexpr std::size_t PieceBytes = std::size_t(2) << 20;

    LargeTableMemory() = default;
    ~LargeTableMemory();
    LargeTableMemory(LargeTableMemory&& other) noexcept;
    LargeTableMemory& operator=(LargeTableMemory&& other) noexcept;
    LargeTableMemory(const LargeTableMemory&) = delete;
    LargeTableMemory& operator=(const LargeTableMemory&) = delete;

    // Room for the given number of bytes, aligned for any value, never spanning two
    // pieces; a request larger than a piece gets pieces of its own, side by side. Throws
    // std::bad_alloc when the system has no memory left.
    void* allocate(std::size_t bytes);

private:
    struct Piece {
        void* start;
        std::size_t mapped;
    };
    void release();

    std::vector<Piece> pieces_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

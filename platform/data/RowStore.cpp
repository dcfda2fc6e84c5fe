/*
 * Keeps cells in blocks of BlockRows rows, each block one allocation holding the row keys followed
 * by the cells field by field; texts are copied into pieces that are only appended to. The first
 * HeapBlocks blocks and the first HeapTextBytes of text pieces come from malloc and are recorded
 * in heap_ for freeHeap; later ones come from large_. Text cells point into those pieces, and a
 * cell may share the copy of the row above, so pieces are given back only as a whole, when the
 * store is destroyed or assigned over.
 */
#include "RowStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

RowStore::~RowStore()
{
    freeHeap();
}

void RowStore::freeHeap()
{
    for (void* piece : heap_)
        std::free(piece);
    heap_.clear();
    blocks_.clear();
}

// The moved-from store keeps its field count but holds no rows, blocks or pieces, so its
// destructor frees nothing the new owner uses.
RowStore::RowStore(RowStore&& other) noexcept
    : fieldCount_(other.fieldCount_),
      rowCount_(std::exchange(other.rowCount_, 0)),
      blocks_(std::exchange(other.blocks_, {})),
      textNext_(std::exchange(other.textNext_, nullptr)),
      textLeft_(std::exchange(other.textLeft_, 0)),
      heapTextBytes_(std::exchange(other.heapTextBytes_, 0)),
      heap_(std::exchange(other.heap_, {})),
      large_(std::move(other.large_))
{
}

RowStore& RowStore::operator=(RowStore&& other) noexcept
{
    if (this != &other) {
        // This store's heap pieces are freed before the other's are taken over; without that they
        // would be lost once heap_ is overwritten.
        freeHeap();
        fieldCount_ = other.fieldCount_;
        rowCount_ = std::exchange(other.rowCount_, 0);
        blocks_ = std::exchange(other.blocks_, {});
        textNext_ = std::exchange(other.textNext_, nullptr);
        textLeft_ = std::exchange(other.textLeft_, 0);
        heapTextBytes_ = std::exchange(other.heapTextBytes_, 0);
        heap_ = std::exchange(other.heap_, {});
        large_ = std::move(other.large_);
    }
    return *this;
}

void* RowStore::take(size_t bytes, bool heap)
{
    if (!heap)
        return large_.allocate(bytes);
    // malloc(0) may return null, which would read as a failure, so at least one byte is asked for.
    void* piece = std::malloc(bytes == 0 ? 1 : bytes);
    if (!piece)
        throw std::bad_alloc();
    heap_.push_back(piece);
    return piece;
}

int RowStore::addRow(qint64 key)
{
    const int row = rowCount_;
    // A block is added when the row would be the first past the last block: row 1024 with one
    // block gives 1024 / 1024 == 1.
    if (size_t(row) / BlockRows == blocks_.size()) {
        // With 3 fields a block is 1024 keys of 8 bytes followed by 3 * 1024 cells.
        const size_t cellBytes = size_t(fieldCount_) * BlockRows * sizeof(Cell);
        char* room = static_cast<char*>(
            take(BlockRows * sizeof(qint64) + cellBytes, blocks_.size() < HeapBlocks));
        blocks_.push_back({reinterpret_cast<qint64*>(room),
                           reinterpret_cast<Cell*>(room + BlockRows * sizeof(qint64))});
    }
    // The block's memory comes uninitialised, so each cell of the new row is set to null before
    // anything reads it.
    for (int f = 0; f < fieldCount_; ++f)
        at(row, f) = Cell{}; // null
    ++rowCount_;
    setKey(row, key);
    return row;
}

const char* RowStore::keepText(const char* utf8, size_t length)
{
    // When the text does not fit, the rest of the current piece is left unused and a new piece is
    // taken; a text longer than the piece size gets a piece of its own length.
    if (length > textLeft_) {
        const bool heap = heapTextBytes_ < HeapTextBytes;
        const size_t piece = std::max(length, heap ? TextPieceBytes : LargeTableMemory::PieceBytes);
        textNext_ = static_cast<char*>(take(piece, heap));
        textLeft_ = piece;
        if (heap)
            heapTextBytes_ += piece;
    }
    char* kept = textNext_;
    std::memcpy(kept, utf8, length);
    textNext_ += length;
    textLeft_ -= length;
    return kept;
}

void RowStore::setNumber(int row, int field, Kind kind, qint64 v)
{
    Cell& c = at(row, field);
    c = Cell{};
    c.kind = kind;
    c.integer = v;
}

void RowStore::setFloat(int row, int field, double v)
{
    Cell& c = at(row, field);
    c = Cell{};
    c.kind = Kind::Float;
    c.real = v;
}

void RowStore::setText(int row, int field, const char* utf8, int length)
{
    Cell& c = at(row, field);
    c = Cell{};
    c.kind = Kind::Text;
    c.textLength = std::uint32_t(length);
    // A column often repeats the text of the row before (a weekday name, an empty caption):
    // that row's copy serves both.
    if (row > 0 && length > 0) {
        const Cell& before = cell(row - 1, field);
        if (before.kind == Kind::Text && before.textLength == c.textLength
            && std::memcmp(before.textData, utf8, size_t(length)) == 0) {
            c.textData = before.textData;
            return;
        }
    }
    // An empty text points at a literal and takes no room from the pieces.
    c.textData = length > 0 ? keepText(utf8, size_t(length)) : "";
}

void RowStore::setValue(int row, int field, const FieldValue& v)
{
    switch (v.kind()) {
    case Kind::Null:
        setNull(row, field);
        break;
    case Kind::Integer:
        setInteger(row, field, v.toInt());
        break;
    case Kind::Float:
        setFloat(row, field, v.toFloat());
        break;
    case Kind::Boolean:
        setBoolean(row, field, v.toBool());
        break;
    case Kind::DateTime:
        setDateTime(row, field, v.toDateTimeMs().ms);
        break;
    case Kind::Text: {
        const QByteArray utf8 = v.toString().toUtf8();
        setText(row, field, utf8.constData(), int(utf8.size()));
        break;
    }
    }
}

FieldValue RowStore::value(int row, int field) const
{
    const Cell& c = cell(row, field);
    switch (c.kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return c.integer;
    case Kind::Float:
        return c.real;
    case Kind::Boolean:
        // Booleans are kept as 0 or 1 in the integer member, so any non-zero reads as true.
        return c.integer != 0;
    case Kind::DateTime:
        return DateTimeMs{c.integer};
    case Kind::Text:
        return text(c);
    }
    return {};
}

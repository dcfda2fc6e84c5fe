#pragma once
// The rows of an open data set, held in memory in a compact form: one small cell per
// field, texts kept as UTF-8 in pieces of memory that never move. A table of hundreds of
// thousands of rows reads in, filters and sorts without a heap allocation per value. The
// cells are kept in blocks of rows, field by field within a block, so that a filter, sort or
// search over one field reads only that field's cells from memory, and growing never copies
// cells. Past its first few blocks a table takes its memory in large pieces
// (LargeTableMemory).
#include "FieldValue.h"
#include "LargeTableMemory.h"

#include <QByteArray>
#include <cstdint>
#include <type_traits>
#include <vector>

class RowStore {
public:
    using Kind = FieldValue::Kind;
    struct Cell {
        Kind kind = Kind::Null;
        std::uint32_t textLength = 0;
        union {
            qint64 integer = 0; // Integer, Boolean (0 or 1), DateTime (ms)
            double real;
            const char* textData; // UTF-8, textLength bytes
        };
    };

    static_assert(std::is_trivially_copyable_v<Cell>);

    explicit RowStore(int fieldCount = 0) : fieldCount_(fieldCount) { }
    ~RowStore();
    RowStore(RowStore&& other) noexcept;
    RowStore& operator=(RowStore&& other) noexcept;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    int fieldCount() const { return fieldCount_; }
    int rowCount() const { return rowCount_; }

    // A new row of null cells; returns its number.
    int addRow(qint64 key);
    qint64 key(int row) const
    {
        return blocks_[size_t(row) / BlockRows].keys[size_t(row) % BlockRows];
    }
    void setKey(int row, qint64 key)
    {
        blocks_[size_t(row) / BlockRows].keys[size_t(row) % BlockRows] = key;
    }

    const Cell& cell(int row, int field) const
    {
        return blocks_[size_t(row) / BlockRows].cells[place(row, field)];
    }
    void setNull(int row, int field) { at(row, field) = Cell{}; }
    void setInteger(int row, int field, qint64 v) { setNumber(row, field, Kind::Integer, v); }
    void setBoolean(int row, int field, bool v) { setNumber(row, field, Kind::Boolean, v ? 1 : 0); }
    void setDateTime(int row, int field, qint64 ms) { setNumber(row, field, Kind::DateTime, ms); }
    void setFloat(int row, int field, double v);
    void setText(int row, int field, const char* utf8, int length);
    void setValue(int row, int field, const FieldValue& v);

    FieldValue value(int row, int field) const;
    // The text of a cell as UTF-8 (valid as long as the store).
    const char* textData(const Cell& c) const { return c.textData; }
    QString text(const Cell& c) const
    {
        return QString::fromUtf8(textData(c), qsizetype(c.textLength));
    }

private:
    static constexpr size_t BlockRows = 1024;
    // Blocks and text pieces of the heap's own before the store moves to large pieces, so that
    // the many small tables take no more memory than they fill.
    static constexpr size_t HeapBlocks = 4;
    static constexpr size_t HeapTextBytes = 64 * 1024;
    static constexpr size_t TextPieceBytes = 16 * 1024;

    struct Block {
        qint64* keys;
        Cell* cells; // the cells of the first field, then of the second...
    };
    static size_t place(int row, int field)
    {
        return size_t(field) * BlockRows + size_t(row) % BlockRows;
    }
    Cell& at(int row, int field)
    {
        return blocks_[size_t(row) / BlockRows].cells[place(row, field)];
    }
    void setNumber(int row, int field, Kind kind, qint64 v);
    void* take(size_t bytes, bool heap);
    const char* keepText(const char* utf8, size_t length);
    void freeHeap();

    int fieldCount_;
    int rowCount_ = 0;
    std::vector<Block> blocks_;
    // Where the next text goes, and how much room is left there.
    char* textNext_ = nullptr;
    size_t textLeft_ = 0;
    size_t heapTextBytes_ = 0;
    std::vector<void*> heap_; // pieces from the heap, freed with the store
    LargeTableMemory large_;
};

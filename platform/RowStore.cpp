/*
 * Stores rows of typed cells in blocks of BlockRows rows, each block holding fieldCount_ cells per
 * row. The UTF-8 bytes of every text cell are appended to one shared buffer and addressed by
 * offset and length. A row exists only once addRow has returned its index, and setValue and value
 * convert between FieldValue and cells.
 */
#include "RowStore.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

RowStore::~RowStore()
{
    freeBlocks();
}

void RowStore::freeBlocks()
{
    for (Cell* block : blocks_)
        std::free(block);
    blocks_.clear();
}

RowStore::RowStore(RowStore&& other) noexcept
    : fieldCount_(other.fieldCount_), keys_(std::move(other.keys_)), blocks_(std::exchange(other.blocks_, {})),
      text_(std::move(other.text_))
{
}

RowStore& RowStore::operator=(RowStore&& other) noexcept
{
    if (this != &other) {
        freeBlocks();
        fieldCount_ = other.fieldCount_;
        keys_ = std::move(other.keys_);
        blocks_ = std::exchange(other.blocks_, {});
        text_ = std::move(other.text_);
    }
    return *this;
}

int RowStore::addRow(qint64 key)
{
    const int row = int(keys_.size());
    // A new block is needed when the row count reaches a multiple of BlockRows. With no fields, a
    // null block keeps the block count in step with the rows.
    if (size_t(row) / BlockRows == blocks_.size()) {
        Cell* block = nullptr;
        if (fieldCount_ > 0) {
            block = static_cast<Cell*>(std::malloc(size_t(fieldCount_) * BlockRows * sizeof(Cell)));
            // Throwing before keys_ grows leaves the row count unchanged.
            if (!block)
                throw std::bad_alloc();
        }
        blocks_.push_back(block);
    }
    for (int f = 0; f < fieldCount_; ++f)
        at(row, f) = Cell{}; // null
    keys_.push_back(key);
    return row;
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
    // The cell records where its bytes start in text_ and how many bytes there are.
    c.textOffset = quint64(text_.size());
    c.textLength = std::uint32_t(length);
    text_.append(utf8, length);
}

void RowStore::setValue(int row, int field, const FieldValue& v)
{
    switch (v.kind()) {
    case Kind::Null: setNull(row, field); break;
    case Kind::Integer: setInteger(row, field, v.toInt()); break;
    case Kind::Float: setFloat(row, field, v.toFloat()); break;
    case Kind::Boolean: setBoolean(row, field, v.toBool()); break;
    case Kind::DateTime: setDateTime(row, field, v.toDateTimeMs().ms); break;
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
    case Kind::Null: return {};
    case Kind::Integer: return c.integer;
    case Kind::Float: return c.real;
    // Booleans and date-times live in the integer field, as non-zero and as milliseconds.
    case Kind::Boolean: return c.integer != 0;
    case Kind::DateTime: return DateTimeMs{c.integer};
    case Kind::Text: return text(c);
    }
    return {};
}

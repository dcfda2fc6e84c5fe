#include "RowStore.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

RowStore::~RowStore()
{
    std::free(cells_);
}

RowStore::RowStore(RowStore&& other) noexcept
    : fieldCount_(other.fieldCount_), keys_(std::move(other.keys_)),
      cells_(std::exchange(other.cells_, nullptr)), cellCapacity_(std::exchange(other.cellCapacity_, 0)),
      text_(std::move(other.text_))
{
}

RowStore& RowStore::operator=(RowStore&& other) noexcept
{
    if (this != &other) {
        std::free(cells_);
        fieldCount_ = other.fieldCount_;
        keys_ = std::move(other.keys_);
        cells_ = std::exchange(other.cells_, nullptr);
        cellCapacity_ = std::exchange(other.cellCapacity_, 0);
        text_ = std::move(other.text_);
    }
    return *this;
}

int RowStore::addRow(qint64 key)
{
    const size_t used = keys_.size() * size_t(fieldCount_);
    const size_t needed = used + size_t(fieldCount_);
    if (needed > cellCapacity_) {
        const size_t capacity = std::max<size_t>(needed, cellCapacity_ * 2);
        void* grown = std::realloc(cells_, std::max<size_t>(capacity, 1) * sizeof(Cell));
        if (!grown)
            throw std::bad_alloc();
        cells_ = static_cast<Cell*>(grown);
        cellCapacity_ = capacity;
    }
    std::memset(static_cast<void*>(cells_ + used), 0, size_t(fieldCount_) * sizeof(Cell)); // all null
    keys_.push_back(key);
    return int(keys_.size()) - 1;
}

void RowStore::setNumber(int row, int field, Kind kind, qint64 v)
{
    Cell& c = cells_[index(row, field)];
    c = Cell{};
    c.kind = kind;
    c.integer = v;
}

void RowStore::setFloat(int row, int field, double v)
{
    Cell& c = cells_[index(row, field)];
    c = Cell{};
    c.kind = Kind::Float;
    c.real = v;
}

void RowStore::setText(int row, int field, const char* utf8, int length)
{
    Cell& c = cells_[index(row, field)];
    c = Cell{};
    c.kind = Kind::Text;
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
    case Kind::Boolean: return c.integer != 0;
    case Kind::DateTime: return DateTimeMs{c.integer};
    case Kind::Text: return text(c);
    }
    return {};
}

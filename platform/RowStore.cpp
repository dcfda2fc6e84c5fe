#include "RowStore.h"

int RowStore::addRow(qint64 key)
{
    keys_.push_back(key);
    cells_.resize(cells_.size() + size_t(fieldCount_));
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

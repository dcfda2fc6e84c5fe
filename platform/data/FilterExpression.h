#pragma once
// A record-set filter, read and evaluated by the layer itself so that no filter text ever
// reaches an engine as SQL. The syntax: comparisons "field op value" with the operators
// = <> < > <= >= and LIKE, joined by AND and OR, grouped by parentheses; values are
// numbers, texts in single quotes (a doubled quote stands for one), and dates or times
// between '#' in the system's formats. LIKE takes '%' or '*' for any run of characters.
// Texts compare without regard to case; a null field matches no comparison. Parentheses
// nest at most kMaxFilterNesting deep; a filter of any length is read without recursion per
// AND or OR.
#include "DataEngine.h"

#include <vector>

inline constexpr int kMaxFilterNesting = 64;

class FilterExpression {
public:
    // Reads the filter and binds it to the fields; raises a DataError that names the
    // filter text (the start of a long one) when it does not read, names no field of the
    // set, or compares a field with a value of another kind.
    FilterExpression(const QString& text, const std::vector<FieldInfo>& fields);

    const QString& text() const { return text_; }
    bool matches(const RowStore& rows, int row) const;

private:
    struct Node {
        enum Op { And, Or, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like } op;
        enum Compare { Integer, Real, Text } compare = Integer;
        std::vector<int> operands; // And, Or
        int field = -1;            // comparisons
        qint64 integer = 0;
        double real = 0;
        QString text;                   // case-folded
        std::vector<QString> likeParts; // LIKE: the pattern cut at its wildcards
        bool likeAnchoredStart = true, likeAnchoredEnd = true;
    };
    friend class FilterParser;

    bool evaluate(int node, const RowStore& rows, int row) const;
    bool compareCell(const Node& n, const RowStore& rows, int row) const;

    QString text_;
    std::vector<Node> nodes_;
    int root_ = -1;
};

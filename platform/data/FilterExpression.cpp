/*
 * Parses a filter text into a flat list of nodes and tests rows of a RowStore against it.
 * FilterParser reads one token ahead and builds an OR of AND chains whose leaves compare one field
 * with one literal. Each node is appended to the expression's node vector after its operands, and
 * parents refer to children by index. Literals are turned once, while parsing, into the integer,
 * real or case-folded text form their field is compared in, so matches only walks the nodes and
 * reads cells. A text that cannot be parsed raises a DataError from the constructor.
 */
#include "FilterExpression.h"

#include "DataError.h"
#include "InterfaceLanguage.h"
#include "LocaleFormat.h"

#include <cmath>

namespace {

// position is the token's zero-based start in the text; messages show it one-based.
struct Token {
    enum Kind { End, Name, String, Number, Date, Operator, Open, Close } kind = End;
    QString text;
    qsizetype position = 0;
};

// Unicode letters and digits count, so a name without brackets need not be ASCII.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

// Reads a filter text into the nodes of a FilterExpression.
class FilterParser {
public:
    // Holds references to target and the field list; it lives only while the FilterExpression
    // constructor runs, so both outlive it.
    FilterParser(FilterExpression& target, const std::vector<FieldInfo>& fields)
        : f_(target), fields_(fields), text_(target.text_)
    {
    }

    void parse()
    {
        // Every rule reads token_, so the first token is loaded before any rule runs; a text of
        // blanks alone already gives End here.
        advance();
        if (token_.kind == Token::End)
            fail(LayerText("it is empty"));
        f_.root_ = orExpression();
        // Text left after a complete expression, such as a stray ')', is rejected rather than
        // ignored.
        if (token_.kind != Token::End)
            fail(LayerText("unexpected '%1' at position %2")
                     .arg(token_.text)
                     .arg(token_.position + 1));
    }

private:
    [[noreturn]] void fail(const QString& why) const
    {
        // The text is named whole, as the operator typed it, so that the place named can be
        // found in it; only a text longer than anyone types (a program's) is named by its
        // start, so that the message still fits on a screen.
        constexpr qsizetype kNamedChars = 1000;
        // A 1500-character text, for example, is named by its first 1000 characters and an
        // ellipsis.
        const QString named =
            text_.size() > kNamedChars ? text_.left(kNamedChars) + QChar(0x2026) : text_;
        throw DataError(LayerText("The filter \"%1\" cannot be used: %2").arg(named, why));
    }

    void advance()
    {
        const qsizetype n = text_.size();
        while (pos_ < n && text_[pos_].isSpace())
            ++pos_;
        token_ = Token{};
        token_.position = pos_;
        if (pos_ >= n)
            return;
        const QChar c = text_[pos_];
        if (c == u'(' || c == u')') {
            token_.kind = c == u'(' ? Token::Open : Token::Close;
            token_.text = c;
            ++pos_;
        } else if (c == u'\'') {
            token_.kind = Token::String;
            ++pos_;
            for (;;) {
                if (pos_ >= n)
                    fail(LayerText("the text value at position %1 is not closed")
                             .arg(token_.position + 1));
                if (text_[pos_] == u'\'') {
                    // Two quotes in a row stand for one quote in the value, so 'it''s' reads as
                    // it's.
                    if (pos_ + 1 < n && text_[pos_ + 1] == u'\'') {
                        token_.text += u'\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                token_.text += text_[pos_++];
            }
        } else if (c == u'#') {
            // The date text is taken as it stands up to the next '#', with no escape; bind reads
            // it as a date.
            const qsizetype close = text_.indexOf(u'#', pos_ + 1);
            if (close < 0)
                fail(LayerText("the date value at position %1 is not closed")
                         .arg(token_.position + 1));
            token_.kind = Token::Date;
            token_.text = text_.mid(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
        } else if (c == u'[') {
            // Brackets let a name hold blanks or other characters; the text between them is taken
            // as the name unchanged.
            const qsizetype close = text_.indexOf(u']', pos_ + 1);
            if (close < 0)
                fail(LayerText("the field name at position %1 is not closed")
                         .arg(token_.position + 1));
            token_.kind = Token::Name;
            token_.text = text_.mid(pos_ + 1, close - pos_ - 1);
            pos_ = close + 1;
        } else if (c.isDigit()
                   || ((c == u'-' || c == u'.') && pos_ + 1 < n && text_[pos_ + 1].isDigit())) {
            token_.kind = Token::Number;
            qsizetype j = pos_ + 1;
            while (j < n && (text_[j].isDigit() || text_[j] == u'.'))
                ++j;
            token_.text = text_.mid(pos_, j - pos_);
            pos_ = j;
        } else if (c == u'<' || c == u'>' || c == u'=') {
            token_.kind = Token::Operator;
            qsizetype j = pos_ + 1;
            // The only two-character operators are <=, <> and >=; a pair such as =< splits into
            // two tokens, and the second then fails as a missing value.
            if (j < n
                && ((c == u'<' && (text_[j] == u'=' || text_[j] == u'>'))
                    || (c == u'>' && text_[j] == u'=')))
                ++j;
            token_.text = text_.mid(pos_, j - pos_);
            pos_ = j;
        } else if (isNameChar(c)) {
            qsizetype j = pos_ + 1;
            while (j < n && isNameChar(text_[j]))
                ++j;
            token_.text = text_.mid(pos_, j - pos_);
            // Only LIKE becomes an operator word here; AND and OR stay names and isWord finds them
            // where the grammar allows them.
            token_.kind = token_.text.compare(u"like", Qt::CaseInsensitive) == 0 ? Token::Operator
                                                                                 : Token::Name;
            pos_ = j;
        } else {
            fail(LayerText("unexpected '%1' at position %2").arg(c).arg(pos_ + 1));
        }
    }

    bool isWord(const char* word) const
    {
        return token_.kind == Token::Name
               && token_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    static FilterExpression::Node node(FilterExpression::Node::Op op)
    {
        FilterExpression::Node n;
        n.op = op;
        return n;
    }

    // Returns the new node's index; a node's operands are always added before it.
    int add(FilterExpression::Node node)
    {
        f_.nodes_.push_back(std::move(node));
        return int(f_.nodes_.size()) - 1;
    }

    // A run of operands joined by one operator becomes one node, so that a long chain of
    // terms neither deepens the parse nor the evaluation.
    template <typename Operand>
    int chain(const char* word, FilterExpression::Node::Op op, Operand operand)
    {
        // "a=1 or b=2 or c=3" yields one Or node with three operands, not two nested Or nodes.
        const int first = operand();
        if (!isWord(word))
            return first;
        FilterExpression::Node joined = node(op);
        joined.operands.push_back(first);
        while (isWord(word)) {
            advance();
            joined.operands.push_back(operand());
        }
        return add(std::move(joined));
    }

    int orExpression()
    {
        // OR binds loosest because its operands are AND chains, so "a=1 or b=2 and c=3" reads as
        // a=1 or (b=2 and c=3).
        return chain("or", FilterExpression::Node::Or, [this] { return andExpression(); });
    }

    int andExpression()
    {
        return chain("and", FilterExpression::Node::And, [this] { return primary(); });
    }

    int primary()
    {
        if (token_.kind == Token::Open) {
            // The limit bounds the parser's recursion and with it the evaluator's, since chains
            // add no depth of their own.
            if (++depth_ > kMaxFilterNesting)
                fail(LayerText("the parentheses at position %1 nest more than %2 deep")
                         .arg(token_.position + 1)
                         .arg(kMaxFilterNesting));
            advance();
            const int inner = orExpression();
            if (token_.kind != Token::Close)
                fail(LayerText("a ')' is missing at position %1").arg(token_.position + 1));
            advance();
            --depth_;
            return inner;
        }
        if (token_.kind != Token::Name || isWord("and") || isWord("or"))
            fail(LayerText("a field name is expected at position %1").arg(token_.position + 1));
        const QString fieldName = token_.text;
        int field = -1;
        // Names match in any case; the loop does not stop at a match, so when several fields
        // match, the last one is used.
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
                field = int(i);
        if (field < 0)
            fail(LayerText("there is no field named '%1'").arg(fieldName));
        advance();
        if (token_.kind != Token::Operator)
            fail(LayerText("an operator is expected after '%1'").arg(fieldName));
        // Lower-cased so that LIKE, Like and like all reach the same branch in opOf.
        const QString op = token_.text.toLower();
        advance();
        // An unquoted word is not a value, so Title = abc fails here.
        if (token_.kind != Token::String && token_.kind != Token::Number
            && token_.kind != Token::Date)
            fail(LayerText("a value is expected after '%1 %2'").arg(fieldName, op));
        FilterExpression::Node comparison = node(opOf(op));
        comparison.field = field;
        bind(comparison, fields_[size_t(field)], token_);
        advance();
        return add(std::move(comparison));
    }

    static FilterExpression::Node::Op opOf(const QString& op)
    {
        using N = FilterExpression::Node;
        if (op == u"=")
            return N::Equal;
        if (op == u"<>")
            return N::NotEqual;
        if (op == u"<")
            return N::Less;
        if (op == u"<=")
            return N::LessEqual;
        if (op == u">")
            return N::Greater;
        if (op == u">=")
            return N::GreaterEqual;
        // Operator tokens carry only the six comparison texts or like, so anything else is like.
        return N::Like;
    }

    // Turns the value into the form in which it is compared with the field's cells.
    void bind(FilterExpression::Node& node, const FieldInfo& field, const Token& value) const
    {
        using N = FilterExpression::Node;
        auto mismatch = [&] {
            fail(LayerText("'%1' cannot be compared with the field '%2'")
                     .arg(value.text, field.name));
        };
        // LIKE always compares as text, whatever the field's type; compareCell turns non-text
        // cells into text when matching.
        if (node.op == N::Like) {
            if (value.kind != Token::String)
                fail(LayerText("LIKE needs a text value in quotes"));
            node.compare = N::Text;
            setLikePattern(node, value.text.toCaseFolded());
            return;
        }
        try {
            switch (field.type) {
            case FieldType::Text:
                node.compare = N::Text;
                // A text field compares with any literal as case-folded text, so 12 compares as
                // "12".
                node.text = value.text.toCaseFolded();
                return;
            case FieldType::DateTime: {
                // A bare number is a day count, so 1 means 31 December 1899; a quoted or
                // #-delimited value is read as date text. Either way the moment is kept in integer
                // as milliseconds.
                if (value.kind == Token::Number)
                    node.integer = DateTimeFromDays(FieldValue(value.text).toFloat()).ms;
                else
                    node.integer = FieldValue(value.text).toDateTimeMs().ms;
                node.compare = N::Integer;
                return;
            }
            case FieldType::Boolean:
                if (value.kind == Token::Date)
                    mismatch();
                node.integer = FieldValue(value.text).toBool() ? 1 : 0;
                node.compare = N::Integer;
                return;
            case FieldType::Integer:
            case FieldType::Float: {
                if (value.kind == Token::Date)
                    mismatch();
                const double v = FieldValue(value.text).toFloat();
                // Whole values below 9e15 in magnitude are exact in a double and compare as
                // integers, so 3 matches an integer cell 3 exactly; 2.5 or 1e16 compares as real.
                if (std::trunc(v) == v && std::fabs(v) < 9e15) {
                    node.compare = N::Integer;
                    node.integer = qint64(v);
                } else {
                    node.compare = N::Real;
                }
                node.real = v;
                return;
            }
            }
        } catch (const DataError&) {
            // Any failure to read the value is reported as a mismatch naming the value and the
            // field.
            mismatch();
        }
    }

    static void setLikePattern(FilterExpression::Node& node, const QString& pattern)
    {
        auto isWild = [](QChar c) { return c == u'%' || c == u'*'; };
        // An end is anchored unless it is a wildcard; "%beat*les" leaves the start open, anchors
        // the end and gives the parts beat and les.
        node.likeAnchoredStart = pattern.isEmpty() || !isWild(pattern.front());
        node.likeAnchoredEnd = pattern.isEmpty() || !isWild(pattern.back());
        QString part;
        for (QChar c : pattern) {
            if (isWild(c)) {
                if (!part.isEmpty())
                    node.likeParts.push_back(part);
                part.clear();
            } else {
                part += c;
            }
        }
        // Every pattern keeps at least one part: "%" gives one empty unanchored part, which
        // matches any text, and "" one empty part anchored both ways, which matches only empty
        // text.
        if (!part.isEmpty() || node.likeParts.empty())
            node.likeParts.push_back(part);
    }

    FilterExpression& f_;
    const std::vector<FieldInfo>& fields_;
    const QString& text_;
    qsizetype pos_ = 0;
    Token token_;
    int depth_ = 0; // parentheses open around the token
};

FilterExpression::FilterExpression(const QString& text, const std::vector<FieldInfo>& fields)
    : text_(text)
{
    // A bad filter throws here, so no FilterExpression is ever built without a complete tree.
    FilterParser(*this, fields).parse();
}

bool FilterExpression::matches(const RowStore& rows, int row) const
{
    return evaluate(root_, rows, row);
}

bool FilterExpression::evaluate(int node, const RowStore& rows, int row) const
{
    // And and Or stop at the first operand that decides the result.
    const Node& n = nodes_[size_t(node)];
    switch (n.op) {
    case Node::And:
        for (int operand : n.operands)
            if (!evaluate(operand, rows, row))
                return false;
        return true;
    case Node::Or:
        for (int operand : n.operands)
            if (evaluate(operand, rows, row))
                return true;
        return false;
    default:
        return compareCell(n, rows, row);
    }
}

namespace {

template <typename T>
bool holds(int order, T op)
{
    switch (op) {
    case T::Equal:
        return order == 0;
    case T::NotEqual:
        return order != 0;
    case T::Less:
        return order < 0;
    case T::LessEqual:
        return order <= 0;
    case T::Greater:
        return order > 0;
    case T::GreaterEqual:
        return order >= 0;
    // Like, And and Or have no order reading; compareCell handles Like before it gets here.
    default:
        return false;
    }
}

template <typename V>
int orderOf(V a, V b)
{
    // Only < is used, so the same template serves qint64, double and QString order values.
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool likeMatches(const QString& s, const std::vector<QString>& parts, bool anchoredStart,
                 bool anchoredEnd)
{
    // A pattern without wildcards must equal the text.
    if (parts.size() == 1 && anchoredStart && anchoredEnd)
        return s == parts.front();
    qsizetype from = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const QString& p = parts[i];
        if (i == 0 && anchoredStart) {
            if (!s.startsWith(p))
                return false;
            from = p.size();
        } else if (i + 1 == parts.size() && anchoredEnd) {
            // The last part must end the text without overlapping what earlier parts used: "ab%ba"
            // does not match "aba", since "ab" takes 2 of its 3 characters and "ba" would have to
            // start at 1.
            return s.size() - p.size() >= from && s.endsWith(p);
        } else {
            // Each middle part is taken at its first occurrence after the previous part, which
            // leaves the most room for the parts after it.
            const qsizetype at = s.indexOf(p, from);
            if (at < 0)
                return false;
            from = at + p.size();
        }
    }
    return true;
}

} // namespace

bool FilterExpression::compareCell(const Node& n, const RowStore& rows, int row) const
{
    const RowStore::Cell& c = rows.cell(row, n.field);
    using K = RowStore::Kind;
    // A null cell fails every comparison, <> and LIKE included.
    if (c.kind == K::Null)
        return false;
    if (n.compare == Node::Text) {
        // Non-text cells are compared through FieldValue::toString, and the order is
        // QString::compare's code-unit order, not the locale's.
        const QString s =
            (c.kind == K::Text ? rows.text(c) : rows.value(row, n.field).toString()).toCaseFolded();
        if (n.op == Node::Like)
            return likeMatches(s, n.likeParts, n.likeAnchoredStart, n.likeAnchoredEnd);
        return holds(orderOf(s.compare(n.text), 0), n.op);
    }
    double cellReal;
    switch (c.kind) {
    case K::Integer:
    case K::Boolean:
    case K::DateTime:
        // An exact integer comparison keeps large millisecond or integer values from being rounded
        // through double.
        if (n.compare == Node::Integer)
            return holds(orderOf(c.integer, n.integer), n.op);
        cellReal = double(c.integer);
        break;
    case K::Float:
        cellReal = c.real;
        break;
    // Other kinds, such as text in a numeric field, are read as numbers; text that is not a number
    // never matches.
    default:
        try {
            cellReal = rows.value(row, n.field).toFloat();
        } catch (const DataError&) {
            return false;
        }
    }
    const double literal = n.compare == Node::Integer ? double(n.integer) : n.real;
    return holds(orderOf(cellReal, literal), n.op);
}

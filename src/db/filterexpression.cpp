// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/filterexpression.h"

#include "db/collation.h"

namespace zirmel::db {

using core::Error;

// A node of the parsed filter tree. And and Or use left and right, Not uses only left, Compare
// uses op and both operands, and IsNull and IsNotNull test only the left operand.
struct FilterExpression::Node
{
    enum Kind { And, Or, Not, Compare, IsNull, IsNotNull };
    enum Op { Eq, Ne, Lt, Le, Gt, Ge };
    Kind kind = Compare;
    Op op = Eq;
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    // A non-negative field is an index into the values array passed to matches; when it is -1, the
    // matching Const holds the value.
    int leftField = -1;         // operand: a field, or a constant when -1
    int rightField = -1;
    QVariant leftConst;
    QVariant rightConst;
};

namespace {

struct Token
{
    // End is returned once the input is used up, and again on every later call.
    enum Type { End, Ident, Number, Text, Op, LParen, RParen };
    Type type = End;
    QString text;
};

// Keeps only a reference to the filter text, so that text must outlive the lexer.
class Lexer
{
public:
    explicit Lexer(const QString &s) : m_s(s) {}

    core::Result<Token> next()
    {
        while (m_i < m_s.size() && m_s.at(m_i).isSpace())
            ++m_i;
        Token t;
        if (m_i >= m_s.size())
            return t;
        const QChar c = m_s.at(m_i);
        if (c == u'(' || c == u')') {
            t.type = c == u'(' ? Token::LParen : Token::RParen;
            ++m_i;
            return t;
        }
        if (c == u'\'') {
            QString text;
            ++m_i;
            for (;;) {
                if (m_i >= m_s.size())
                    return Error(Error::BadInput, QStringLiteral("Unterminated text in filter: %1").arg(m_s));
                if (m_s.at(m_i) == u'\'') {
                    if (m_i + 1 < m_s.size() && m_s.at(m_i + 1) == u'\'') {
                        // A doubled quote inside text stands for one quote: 'O''Brien' gives
                        // O'Brien.
                        text += u'\'';
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                text += m_s.at(m_i++);
            }
            t.type = Token::Text;
            t.text = text;
            return t;
        }
        // A bracketed name may hold spaces or other characters: "[Last name]" gives the identifier
        // "Last name".
        if (c == u'[') {
            const qsizetype close = m_s.indexOf(u']', m_i);
            if (close < 0)
                return Error(Error::BadInput, QStringLiteral("Unterminated field name in filter: %1").arg(m_s));
            t.type = Token::Ident;
            t.text = m_s.mid(m_i + 1, close - m_i - 1);
            m_i = close + 1;
            return t;
        }
        // A number starts with a digit, or with '-' or '.' followed by a digit, then takes digits
        // and dots, so "-3.5" is one token.
        if (c.isDigit() || ((c == u'-' || c == u'.') && m_i + 1 < m_s.size() && m_s.at(m_i + 1).isDigit())) {
            const qsizetype start = m_i++;
            while (m_i < m_s.size() && (m_s.at(m_i).isDigit() || m_s.at(m_i) == u'.'))
                ++m_i;
            t.type = Token::Number;
            t.text = m_s.mid(start, m_i - start);
            return t;
        }
        // Keywords such as and, or, not, is, null, true and false also arrive here as identifiers;
        // the parser tells them apart by their text.
        if (c.isLetter() || c == u'_') {
            const qsizetype start = m_i;
            while (m_i < m_s.size() && (m_s.at(m_i).isLetterOrNumber() || m_s.at(m_i) == u'_'))
                ++m_i;
            t.type = Token::Ident;
            t.text = m_s.mid(start, m_i - start);
            return t;
        }
        // Two-character operators come first, so "<=" is not read as "<" followed by "=".
        static const QString ops[] = {QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<="),
                                      QStringLiteral(">="), QStringLiteral("="), QStringLiteral("<"),
                                      QStringLiteral(">")};
        for (const QString &op : ops) {
            if (QStringView(m_s).mid(m_i).startsWith(op)) {
                t.type = Token::Op;
                t.text = op;
                m_i += op.size();
                return t;
            }
        }
        return Error(Error::BadInput, QStringLiteral("Unexpected character '%1' in filter: %2").arg(c).arg(m_s));
    }

private:
    const QString &m_s;
    qsizetype m_i = 0;
};

using NodePtr = std::unique_ptr<FilterExpression::Node>;
using Node = FilterExpression::Node;

// A recursive-descent parser with one token of look-ahead in m_tok. From loosest to tightest
// binding: or, and, not and parentheses, then a single comparison.
class Parser
{
public:
    Parser(const QString &text, const std::function<int(const QString &)> &fieldIndex)
        : m_text(text), m_lexer(text), m_fieldIndex(fieldIndex)
    {
    }

    core::Result<NodePtr> parse()
    {
        // Loads the first token; each parse step leaves m_tok on the first token it did not use.
        if (auto st = advance(); !st)
            return st.error();
        auto n = parseOr();
        if (!n)
            return n;
        // Text left over after a complete expression, as in "a = 1 b", is a syntax error.
        if (m_tok.type != Token::End)
            return syntaxError();
        return n;
    }

private:
    Error syntaxError() const
    {
        return Error(Error::BadInput, QStringLiteral("Syntax error in filter: %1").arg(m_text));
    }

    core::Status advance()
    {
        auto t = m_lexer.next();
        if (!t)
            return t.error();
        m_tok = *t;
        return {};
    }

    bool isWord(const char16_t *w) const
    {
        return m_tok.type == Token::Ident && m_tok.text.compare(QStringView(w), Qt::CaseInsensitive) == 0;
    }

    core::Result<NodePtr> parseOr()
    {
        auto left = parseAnd();
        if (!left)
            return left;
        NodePtr n = std::move(*left);
        // Builds a left-leaning tree: "a or b or c" becomes Or(Or(a,b),c). parseAnd does the same
        // for and.
        while (isWord(u"or")) {
            if (auto st = advance(); !st)
                return st.error();
            auto right = parseAnd();
            if (!right)
                return right;
            auto parent = std::make_unique<Node>();
            parent->kind = Node::Or;
            parent->left = std::move(n);
            parent->right = std::move(*right);
            n = std::move(parent);
        }
        return n;
    }

    core::Result<NodePtr> parseAnd()
    {
        auto left = parseNot();
        if (!left)
            return left;
        NodePtr n = std::move(*left);
        while (isWord(u"and")) {
            if (auto st = advance(); !st)
                return st.error();
            auto right = parseNot();
            if (!right)
                return right;
            auto parent = std::make_unique<Node>();
            parent->kind = Node::And;
            parent->left = std::move(n);
            parent->right = std::move(*right);
            n = std::move(parent);
        }
        return n;
    }

    core::Result<NodePtr> parseNot()
    {
        // not binds tighter than and: "not a = 1 and b = 2" becomes And(Not(a = 1), b = 2).
        if (isWord(u"not")) {
            if (auto st = advance(); !st)
                return st.error();
            auto inner = parseNot();
            if (!inner)
                return inner;
            auto n = std::make_unique<Node>();
            n->kind = Node::Not;
            n->left = std::move(*inner);
            return n;
        }
        if (m_tok.type == Token::LParen) {
            if (auto st = advance(); !st)
                return st.error();
            auto inner = parseOr();
            if (!inner)
                return inner;
            if (m_tok.type != Token::RParen)
                return syntaxError();
            if (auto st = advance(); !st)
                return st.error();
            // Parentheses only group; they add no node of their own.
            return inner;
        }
        return parseComparison();
    }

    // An operand: a field (column >= 0) or a constant.
    core::Status parseOperand(int &field, QVariant &constant)
    {
        // field is reset to -1 first, so a constant operand is marked by that value.
        field = -1;
        switch (m_tok.type) {
        case Token::Ident:
            // null is allowed only after "is", never as a comparison operand.
            if (isWord(u"null"))
                return syntaxError();
            if (isWord(u"true") || isWord(u"false")) {
                // true and false become the integer constants 1 and 0.
                constant = isWord(u"true") ? 1 : 0;
                break;
            }
            field = m_fieldIndex(m_tok.text);
            if (field < 0)
                return Error(Error::BadInput, QStringLiteral("Unknown field %1 in filter: %2").arg(m_tok.text, m_text));
            break;
        case Token::Number:
            // A number with a dot becomes a double; otherwise it becomes a long long, so "3" is
            // read as an integer.
            constant = m_tok.text.contains(u'.') ? QVariant(m_tok.text.toDouble()) : QVariant(m_tok.text.toLongLong());
            break;
        case Token::Text:
            constant = m_tok.text;
            break;
        default:
            return syntaxError();
        }
        return advance();
    }

    core::Result<NodePtr> parseComparison()
    {
        auto n = std::make_unique<Node>();
        if (auto st = parseOperand(n->leftField, n->leftConst); !st)
            return st.error();
        if (isWord(u"is")) {
            if (auto st = advance(); !st)
                return st.error();
            n->kind = Node::IsNull;
            if (isWord(u"not")) {
                n->kind = Node::IsNotNull;
                if (auto st = advance(); !st)
                    return st.error();
            }
            if (!isWord(u"null"))
                return syntaxError();
            if (auto st = advance(); !st)
                return st.error();
            return n;
        }
        if (m_tok.type != Token::Op)
            return syntaxError();
        const QString op = m_tok.text;
        n->kind = Node::Compare;
        // Both "<>" and "!=" mean Ne. Only ">=" is left to fall through to Ge.
        n->op = op == u"=" ? Node::Eq : (op == u"<>" || op == u"!=") ? Node::Ne : op == u"<" ? Node::Lt
              : op == u"<=" ? Node::Le : op == u">" ? Node::Gt : Node::Ge;
        if (auto st = advance(); !st)
            return st.error();
        if (auto st = parseOperand(n->rightField, n->rightConst); !st)
            return st.error();
        return n;
    }

    // These refer to compile's arguments, which must outlive the parser.
    const QString &m_text;
    Lexer m_lexer;
    const std::function<int(const QString &)> &m_fieldIndex;
    Token m_tok;
};

bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    // Bool counts as numeric, so true compares as 1.
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Bool:
    case QMetaType::UInt: case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// values must hold an entry for every index that fieldIndex returned at compile time; the indices
// are not checked here.
bool evaluate(const Node &n, const QVariant *values)
{
    switch (n.kind) {
    // And and Or stop early, so the right side is not evaluated when the left already decides the
    // result.
    case Node::And: return evaluate(*n.left, values) && evaluate(*n.right, values);
    case Node::Or: return evaluate(*n.left, values) || evaluate(*n.right, values);
    case Node::Not: return !evaluate(*n.left, values);
    case Node::IsNull:
    case Node::IsNotNull: {
        const bool isNull = n.leftField >= 0 ? values[n.leftField].isNull() : n.leftConst.isNull();
        return n.kind == Node::IsNull ? isNull : !isNull;
    }
    case Node::Compare: break;
    }
    const QVariant &a = n.leftField >= 0 ? values[n.leftField] : n.leftConst;
    const QVariant &b = n.rightField >= 0 ? values[n.rightField] : n.rightConst;
    // A null on either side makes every comparison false, so "x <> 1" is false when x is null, and
    // "not x = 1" is true.
    if (a.isNull() || b.isNull())
        return false;
    int c;
    // If either side is numeric, both are compared as doubles. Text "12" against 9 compares 12 >
    // 9, and text that is not a number counts as 0. Otherwise the texts are compared with
    // compareNames.
    if (isNumeric(a) || isNumeric(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        c = x < y ? -1 : x > y ? 1 : 0;
    } else {
        c = compareNames(a.toString(), b.toString());
    }
    switch (n.op) {
    case Node::Eq: return c == 0;
    case Node::Ne: return c != 0;
    case Node::Lt: return c < 0;
    case Node::Le: return c <= 0;
    case Node::Gt: return c > 0;
    case Node::Ge: return c >= 0;
    }
    return false;
}

} // namespace

// The special members are defaulted here, where Node is complete, because the unique_ptr in m_root
// needs the full type to destroy it.
FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression &&) noexcept = default;
FilterExpression &FilterExpression::operator=(FilterExpression &&) noexcept = default;

core::Result<FilterExpression> FilterExpression::compile(const QString &text, const std::function<int(const QString &)> &fieldIndex)
{
    FilterExpression e;
    // Blank text gives an expression with no root, which matches every row.
    if (text.trimmed().isEmpty())
        return e;
    Parser p(text, fieldIndex);
    auto root = p.parse();
    if (!root)
        return root.error();
    e.m_root = std::move(*root);
    return e;
}

bool FilterExpression::matches(const QVariant *values) const
{
    // With no root, every row matches.
    return !m_root || evaluate(*m_root, values);
}

} // namespace zirmel::db

/*
 * Evaluates constant integer expressions straight from the token list by precedence climbing,
 * without building a tree. Binary() joins operands according to the operator table, Unary() reads
 * one operand with its prefixes, and Apply() computes each step in 64 bits. The position is the
 * caller's own variable, so after a call it stands at the first token not used. Reading has no
 * bounds check and relies on a closing End token, which is no operator and makes Unary() throw.
 */
#include "expression.h"

namespace rc {
namespace {

// Arithmetic wraps round as the machine's does, instead of overflowing.
int64_t Wrapped(uint64_t value) { return static_cast<int64_t>(value); }

// A higher precedence binds tighter; operators with equal numbers group from the left.
struct BinaryOp {
  const char* text;
  int precedence;
};
const BinaryOp kOps[] = {{"||", 1}, {"&&", 2}, {"|", 3},  {"^", 4},  {"&", 5},
                         {"==", 6}, {"!=", 6}, {"<", 7},  {">", 7},  {"<=", 7},
                         {">=", 7}, {"<<", 8}, {">>", 8}, {"+", 9},  {"-", 9},
                         {"*", 10}, {"/", 10}, {"%", 10}};

class Evaluator {
 public:
  Evaluator(const std::vector<Token>& t, size_t& pos, bool unknown_is_zero)
      : t_(t), pos_(pos), unknown_is_zero_(unknown_is_zero) {}

  // The right operand is read one level higher, so equal operators group to the left. In 10 - 3 -
  // 2 the inner call returns 3 at the second '-', because 9 is below 10; left becomes 7 and then
  // 5.
  Value Binary(int min_precedence) {
    Value left = Unary();
    while (true) {
      const Token& op = t_[pos_];
      const BinaryOp* found = nullptr;
      if (op.kind == TokenKind::Punct)
        for (const BinaryOp& b : kOps)
          if (op.text == b.text) found = &b;
      if (!found || found->precedence < min_precedence) return left;
      ++pos_;
      Value right = Binary(found->precedence + 1);
      left = Apply(found->text, left, right, op.where);
    }
  }

 private:
  Value Unary() {
    const Token& t = t_[pos_];
    if (t.Is("-") || t.Is("~") || t.Is("!") || t.Is("+")) {
      ++pos_;
      Value v = Unary();
      if (t.Is("-")) v.value = Wrapped(0 - uint64_t(v.value));
      else if (t.Is("~")) v.value = ~v.value;
      else if (t.Is("!")) v.value = !v.value;
      return v;
    }
    if (t.Is("(")) {
      ++pos_;
      // Parentheses restart at the lowest level, so a '|' inside them is accepted even within a
      // style term.
      Value v = Binary(1);
      if (!t_[pos_].Is(")")) throw ScriptError(t_[pos_].where, "missing ')'");
      ++pos_;
      return v;
    }
    if (t.kind == TokenKind::Number) {
      ++pos_;
      return Value{t.number, t.is_long};
    }
    if (t.kind == TokenKind::Ident && unknown_is_zero_) {
      ++pos_;
      return Value{};
    }
    if (t.kind == TokenKind::Ident)
      throw ScriptError(t.where, "unknown symbol '" + t.text + "'");
    throw ScriptError(t.where, t.kind == TokenKind::End ? "expression expected at end of file"
                                                        : "expression expected before '" +
                                                              (t.kind == TokenKind::String
                                                                   ? std::string("string")
                                                                   : t.text) +
                                                              "'");
  }

  static Value Apply(const std::string& op, Value a, Value b, const Location& where) {
    // One long operand makes the result long, so 1L + 2 is long.
    Value r{0, a.is_long || b.is_long};
    int64_t x = a.value, y = b.value;
    if (op == "||") r.value = x || y;
    else if (op == "&&") r.value = x && y;
    else if (op == "|") r.value = x | y;
    else if (op == "^") r.value = x ^ y;
    else if (op == "&") r.value = x & y;
    else if (op == "==") r.value = x == y;
    else if (op == "!=") r.value = x != y;
    else if (op == "<") r.value = x < y;
    else if (op == ">") r.value = x > y;
    else if (op == "<=") r.value = x <= y;
    else if (op == ">=") r.value = x >= y;
    else if (op == "<<") r.value = int64_t(uint64_t(x) << (y & 63));
    else if (op == ">>") r.value = x >> (y & 63);
    else if (op == "+") r.value = Wrapped(uint64_t(x) + uint64_t(y));
    else if (op == "-") r.value = Wrapped(uint64_t(x) - uint64_t(y));
    else if (op == "*") r.value = Wrapped(uint64_t(x) * uint64_t(y));
    else {
      // Only '/' and '%' may reach this branch: an operator added to the table without its own
      // case above would be computed as a remainder.
      if (y == 0) throw ScriptError(where, "division by zero");
      if (y == -1) r.value = op == "/" ? Wrapped(0 - uint64_t(x)) : 0;  // the one quotient that overflows
      else r.value = op == "/" ? x / y : x % y;
    }
    return r;
  }

  const std::vector<Token>& t_;
  // A reference, so that progress reaches the caller.
  size_t& pos_;
  bool unknown_is_zero_;
};

}  // namespace

Value EvalExpression(const std::vector<Token>& tokens, size_t& pos, bool unknown_is_zero) {
  return Evaluator(tokens, pos, unknown_is_zero).Binary(1);
}

// Level 4 is '^', which leaves "||" and "&&" unread as well as '|'.
Value EvalStyleTerm(const std::vector<Token>& tokens, size_t& pos) {
  return Evaluator(tokens, pos, false).Binary(4);
}

}  // namespace rc

// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <utility>

#include "text/utf8.h"

namespace lumo {

namespace {

// A file name is short, and no sensible expression needs more steps than this on one; an
// expression that backtracks without end ("(a+)+b") stops here instead of freezing the
// window over a long list.
constexpr std::uint32_t matchLimit = 1'000'000;

// The machine code's own stack: the engine's default of 32 KiB is too small for an
// expression of many nested groups.
constexpr std::size_t jitStackStart = 32 * 1024;
constexpr std::size_t jitStackMaximum = 1024 * 1024;

std::string errorMessage(int code) {
  PCRE2_UCHAR buffer[256];
  const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (length < 0) return "error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

}  // namespace

struct RegexReplacer::Engine {
  pcre2_code* code = nullptr;
  pcre2_match_data* matchData = nullptr;
  pcre2_match_context* context = nullptr;
  pcre2_jit_stack* jitStack = nullptr;
  bool compiled = false;  // to machine code
  RegexReplacement replacement;
  // What a text is rebuilt in; it trades buffers with the text, so that neither is made anew
  // for the next one.
  mutable std::string scratch;

  ~Engine() {
    pcre2_jit_stack_free(jitStack);
    pcre2_match_context_free(context);
    pcre2_match_data_free(matchData);
    pcre2_code_free(code);
  }

  int match(std::string_view text, std::size_t from, std::uint32_t options) const {
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    if (compiled) return pcre2_jit_match(code, subject, text.size(), from, options, matchData, context);
    return pcre2_match(code, subject, text.size(), from, options, matchData, context);
  }
};

RegexReplacement parseRegexReplacement(std::string_view replacement) {
  RegexReplacement parsed;
  std::string literal;
  for (std::size_t at = 0; at < replacement.size(); ++at) {
    const char c = replacement[at];
    const char next = at + 1 < replacement.size() ? replacement[at + 1] : '\0';
    if (c == '$' && next == '$') {
      literal += '$';
      ++at;
    } else if (c == '$' && next >= '0' && next <= '9') {
      if (!literal.empty()) parsed.pieces.push_back({std::exchange(literal, {}), -1});
      const int group = next - '0';
      parsed.pieces.push_back({{}, group});
      parsed.highestGroup = std::max(parsed.highestGroup, group);
      ++at;
    } else {
      literal += c;
    }
  }
  if (!literal.empty()) parsed.pieces.push_back({std::move(literal), -1});
  return parsed;
}

std::variant<RegexReplacer, RegexProblem> RegexReplacer::make(std::string_view expression, std::string_view replacement,
                                                              bool caseSensitive) {
  auto engine = std::make_unique<Engine>();
  // Invalid UTF-8 in a text (a byte of an old name that no code page reads) is matched by
  // nothing but never makes a match fail.
  std::uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
  if (!caseSensitive) options |= PCRE2_CASELESS;
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  engine->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()), expression.size(), options, &errorCode,
                               &errorOffset, nullptr);
  if (!engine->code) {
    const std::size_t before = std::min<std::size_t>(errorOffset, expression.size());
    return RegexProblem{RegexProblem::Kind::InvalidExpression, errorMessage(errorCode),
                        characterCount(expression.substr(0, before)) + 1};
  }
  std::uint32_t groups = 0;
  pcre2_pattern_info(engine->code, PCRE2_INFO_CAPTURECOUNT, &groups);
  engine->replacement = parseRegexReplacement(replacement);
  if (engine->replacement.highestGroup > static_cast<int>(groups))
    return RegexProblem{
        RegexProblem::Kind::MissingGroup, {}, 0, engine->replacement.highestGroup, static_cast<int>(groups)};

  engine->compiled = pcre2_jit_compile(engine->code, PCRE2_JIT_COMPLETE) == 0;
  engine->matchData = pcre2_match_data_create_from_pattern(engine->code, nullptr);
  engine->context = pcre2_match_context_create(nullptr);
  if (!engine->matchData || !engine->context)
    return RegexProblem{RegexProblem::Kind::InvalidExpression, errorMessage(PCRE2_ERROR_NOMEMORY), 1};
  pcre2_set_match_limit(engine->context, matchLimit);
  if (engine->compiled) {
    engine->jitStack = pcre2_jit_stack_create(jitStackStart, jitStackMaximum, nullptr);
    if (engine->jitStack) pcre2_jit_stack_assign(engine->context, nullptr, engine->jitStack);
  }
  return RegexReplacer(std::move(engine));
}

RegexReplacer::RegexReplacer(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}
RegexReplacer::RegexReplacer(RegexReplacer&&) noexcept = default;
RegexReplacer& RegexReplacer::operator=(RegexReplacer&&) noexcept = default;
RegexReplacer::~RegexReplacer() = default;

bool RegexReplacer::replaceAll(std::string& text) const {
  const Engine& engine = *engine_;
  int found = engine.match(text, 0, 0);
  if (found == PCRE2_ERROR_NOMATCH) return true;  // the usual case, at no cost
  std::string& out = engine.scratch;
  out.clear();
  const PCRE2_SIZE* groups = pcre2_get_ovector_pointer(engine.matchData);
  std::size_t copied = 0;  // the text before this offset is in `out`
  for (;;) {
    if (found == PCRE2_ERROR_NOMATCH) break;
    if (found < 0) return false;
    const std::size_t start = groups[0];
    const std::size_t end = groups[1];
    // A match that ends before it starts (\K in a look-ahead) or behind what was copied has
    // no place to be replaced in.
    if (end < start || start < copied) return false;
    out.append(text, copied, start - copied);
    for (const RegexReplacement::Piece& piece : engine.replacement.pieces) {
      if (piece.group < 0) {
        out += piece.text;
        continue;
      }
      // A group that took no part in the match (the other side of "|") stands for nothing.
      const auto group = static_cast<std::size_t>(piece.group);
      if (static_cast<int>(group) < found && groups[2 * group] != PCRE2_UNSET)
        out.append(text, groups[2 * group], groups[2 * group + 1] - groups[2 * group]);
    }
    copied = end;
    if (end == text.size() && start == end) break;
    // After an empty match the next one may not be empty at the same place; the engine then
    // looks further on, where it may be.
    found = engine.match(text, end, start == end ? PCRE2_NOTEMPTY_ATSTART : 0);
  }
  out.append(text, copied);
  text.swap(out);
  return true;
}

std::string regexProblemText(const RegexProblem& problem) {
  switch (problem.kind) {
    case RegexProblem::Kind::InvalidExpression:
      return "正则表达式有误（第" + std::to_string(problem.position) + "个字符）：" + problem.reason;
    case RegexProblem::Kind::MissingGroup:
      return "“替换为”中的$" + std::to_string(problem.group) + "没有对应的分组（表达式中有" +
             std::to_string(problem.groupCount) + "个分组）";
  }
  return {};
}

}  // namespace lumo

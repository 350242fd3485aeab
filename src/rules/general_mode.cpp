// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/general_mode.h"

#include <algorithm>
#include <limits>

#include "rules/date_fields.h"
#include "rules/name_split.h"
#include "text/number.h"

namespace lumo {

namespace {

// Box values are small, but the command line takes any 64-bit number: the counter of
// entry k saturates instead of overflowing.
std::int64_t counterValue(std::int64_t start, std::int64_t k, std::int64_t increment) {
  std::int64_t step = 0;
  std::int64_t value = 0;
  const bool stepPositive = (k >= 0) == (increment >= 0);
  if (__builtin_mul_overflow(k, increment, &step))
    step = stepPositive ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  if (__builtin_add_overflow(start, step, &value))
    value = step > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  return value;
}

// No file system takes a name this long, and a digit count from the command line must
// not make a name of gigabytes.
constexpr std::int64_t maxPadding = 1024;

// The texts around the counter of one name.
struct NumberedTexts {
  std::string_view prefix;
  std::string_view base;
  std::string_view suffix;
};

// Rewrites the first n names as prefix + base + zero-padded counter + suffix, the texts of
// entry k (from 0) given by textsOf(k).
template <typename TextsOf>
void numberEach(std::vector<std::string>& names, std::int64_t digits, std::int64_t start, std::int64_t increment,
                std::size_t n, const TextsOf& textsOf) {
  std::string counter = decimalText(start);
  std::string padding = zeroPadding(digits, start);
  for (std::size_t k = 1; k <= n; ++k) {
    std::string& name = names[k - 1];
    const NumberedTexts texts = textsOf(k - 1);
    std::string numbered = !name.empty() && name.front() == '.' ? "." : "";
    numbered.append(texts.prefix).append(texts.base).append(padding).append(counter).append(texts.suffix);
    name = std::move(numbered);
    const std::int64_t value = counterValue(start, static_cast<std::int64_t>(k), increment);
    std::string next = decimalText(value);
    // The padding follows a counter that grows a digit, never one that shrinks.
    if (next.size() > counter.size()) padding = zeroPadding(digits, value);
    counter = std::move(next);
  }
}

// The prefix, base name and suffix of the main names, as parsed for their date fields.
struct NameTexts {
  DatedText prefix;
  DatedText base;
  DatedText suffix;
  bool hasFields() const { return prefix.hasFields() || base.hasFields() || suffix.hasFields(); }
};

// The main names of entries 1..n when the texts hold date fields: each entry's own texts,
// from its file's dates. An entry whose file cannot be looked at gets no new name (false in
// `dated`).
void numberDatedNames(const FileList& list, std::vector<std::string>& mainNames, const NameTexts& nameTexts,
                      const GeneralOptions& options, std::size_t n, std::vector<bool>& dated) {
  const auto& [prefix, base, suffix] = nameTexts;
  const auto used = [&nameTexts](DateSource source) {
    return nameTexts.prefix.uses(source) || nameTexts.base.uses(source) || nameTexts.suffix.uses(source);
  };
  const DatesToRead which{.taken = used(DateSource::Taken), .modified = used(DateSource::Modified)};
  std::vector<std::string> paths;
  paths.reserve(n);
  for (std::size_t k = 0; k < n; ++k) paths.push_back(list.entries[k].directory + list.entries[k].oldName);
  const std::vector<std::optional<FileDates>> dates = readFileDates(paths, which);
  std::vector<std::string> texts(3 * n);
  dated.assign(n, false);
  for (std::size_t k = 0; k < n; ++k) {
    if (!dates[k]) continue;
    dated[k] = true;
    texts[3 * k] = expandDatedText(prefix, *dates[k]);
    texts[3 * k + 1] = expandDatedText(base, *dates[k]);
    texts[3 * k + 2] = expandDatedText(suffix, *dates[k]);
  }
  numberEach(mainNames, options.nameDigits, options.start, options.increment, n, [&](std::size_t k) {
    return NumberedTexts{texts[3 * k], texts[3 * k + 1], texts[3 * k + 2]};
  });
}

}  // namespace

std::string zeroPadding(std::int64_t digits, std::int64_t value) {
  const auto length = static_cast<std::int64_t>(decimalText(value).size());
  const std::int64_t zeros = std::min(digits, maxPadding) - length;
  return zeros >= 1 ? std::string(static_cast<std::size_t>(zeros), '0') : std::string();
}

void numberNames(std::vector<std::string>& names, const std::string& prefix, const std::string& base,
                 const std::string& suffix, std::int64_t digits, std::int64_t start, std::int64_t increment,
                 std::size_t n) {
  numberEach(names, digits, start, increment, n, [&](std::size_t) { return NumberedTexts{prefix, base, suffix}; });
}

void applyGeneralMode(FileList& list, const GeneralOptions& options, std::size_t n, const NameCoding& coding) {
  NameSplit split = splitNames(list, n, coding);
  std::vector<std::string>& extensions = split.extensions;
  std::vector<bool> dated;  // empty unless the texts hold date fields
  if (options.applyTo != ApplyTo::Extension) {
    std::vector<std::string> mainNames;
    mainNames.reserve(n);
    for (std::size_t k = 0; k < n; ++k) mainNames.push_back(std::move(list.entries[k].newName));
    const NameTexts texts{parseDatedText(options.namePrefix), parseDatedText(options.nameBase),
                          parseDatedText(options.nameSuffix)};
    if (texts.hasFields())
      numberDatedNames(list, mainNames, texts, options, n, dated);
    else  // "<<" read as "<" all the same
      numberNames(mainNames, texts.prefix.literals[0], texts.base.literals[0], texts.suffix.literals[0],
                  options.nameDigits, options.start, options.increment, n);
    for (std::size_t k = 0; k < n; ++k) list.entries[k].newName = std::move(mainNames[k]);
  }
  if (options.applyTo != ApplyTo::FileName) {
    if (options.extPrefix.empty() && options.newExt.empty() && options.extDigitsText.empty() &&
        options.extSuffix.empty()) {
      for (std::string& extension : extensions) extension.clear();
    } else if (!options.extDigitsText.empty()) {
      numberNames(extensions, options.extPrefix, options.newExt, options.extSuffix, options.extDigits, options.start,
                  options.increment, n);
    } else {
      const std::string fixed = "." + options.extPrefix + options.newExt + options.extSuffix;
      for (std::string& extension : extensions) extension = fixed;
    }
  }
  // Each part the mode works on is built anew: a leading "." is all it keeps of the old name.
  joinNames(list, split, n,
            {.mainName = options.applyTo != ApplyTo::Extension, .extension = options.applyTo != ApplyTo::FileName});
  for (std::size_t k = 0; k < dated.size(); ++k)
    if (!dated[k]) list.entries[k].newName.clear();
}

}  // namespace lumo

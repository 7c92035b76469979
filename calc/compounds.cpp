// SPDX-License-Identifier: Apache-2.0
#include "calc/compounds.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "calc/number_text.h"

namespace stagecalc {
namespace {

// Best first: the order FindCompounds promises.
enum Rank : unsigned char { kExact, kNamePrefix, kWordPrefix, kSubstring, kNoMatch };

bool WordCharacter(char c) {
  // Bytes of multi-byte UTF-8 count as letters: a Chinese name has no inner words.
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || u >= 0x80;
}

Rank RankOf(const NameKey& key, std::string_view query) {
  std::size_t at = key.text.find(query);
  if (at == std::string_view::npos) return kNoMatch;
  if (at == 0) {
    if (key.text.size() == query.size()) return kExact;
    return key.kind == NameKind::Primary || key.kind == NameKind::Chinese ? kNamePrefix
                                                                          : kWordPrefix;
  }
  // A word of a longer name: "butanol" in "1-butanol", "ether" in "diethyl ether"
  // is not one but "ether" in "methyl tert-butyl ether" is.
  for (; at != std::string_view::npos; at = key.text.find(query, at + 1)) {
    if (!WordCharacter(key.text[at - 1])) return kWordPrefix;
  }
  return kSubstring;
}

struct Match {
  Rank rank;
  std::size_t length;  // of the name that matched
  const Compound* compound;
};

}  // namespace

const Compound* CompoundByCas(std::string_view cas) {
  const std::span<const Compound> table = CompoundTable();
  const auto found = std::ranges::find(table, cas, &Compound::cas);
  return found == table.end() ? nullptr : &*found;
}

std::vector<const Compound*> FindCompounds(std::string_view query, std::size_t limit) {
  std::string lower(TrimNumberBlanks(query));
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::vector<const Compound*> found;
  if (lower.empty() || limit == 0) return found;

  std::vector<Match> matches;
  for (const Compound& compound : CompoundTable()) {
    Match best{kNoMatch, 0, &compound};
    for (const NameKey& key : compound.keys) {
      const Rank rank = RankOf(key, lower);
      if (rank < best.rank || (rank == best.rank && key.text.size() < best.length)) {
        best.rank = rank;
        best.length = key.text.size();
      }
    }
    if (best.rank != kNoMatch) matches.push_back(best);
  }
  const auto order = [](const Match& a, const Match& b) {
    return std::tie(a.rank, a.length, a.compound->name) <
           std::tie(b.rank, b.length, b.compound->name);
  };
  const std::size_t kept = std::min(limit, matches.size());
  std::partial_sort(matches.begin(), matches.begin() + static_cast<std::ptrdiff_t>(kept),
                    matches.end(), order);
  found.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) found.push_back(matches[i].compound);
  return found;
}

}  // namespace stagecalc

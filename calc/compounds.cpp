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

// The rank of a key that does not start with the query: a word of a longer name
// ("butanol" in "1-butanol"; "ether" in "diethyl ether" is none), or merely inside.
Rank InnerRank(std::string_view key, std::string_view query) {
  std::size_t at = key.find(query, 1);
  if (at == std::string_view::npos) return kNoMatch;
  for (; at != std::string_view::npos; at = key.find(query, at + 1)) {
    if (!WordCharacter(key[at - 1])) return kWordPrefix;
  }
  return kSubstring;
}

struct Match {
  Rank rank;
  std::size_t length;  // of the primary name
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
  matches.reserve(CompoundTable().size());
  for (const Compound& compound : CompoundTable()) {
    Rank best = kNoMatch;
    for (const NameKey& key : compound.keys) {
      Rank rank;
      if (key.text.starts_with(lower)) {
        rank = key.text.size() == lower.size()                                  ? kExact
               : key.kind == NameKind::Primary || key.kind == NameKind::Chinese ? kNamePrefix
                                                                                : kWordPrefix;
      } else if (best > kWordPrefix) {
        rank = InnerRank(key.text, lower);  // only a non-prefix match can still improve
      } else {
        continue;
      }
      best = std::min(best, rank);
      if (best == kExact) break;
    }
    if (best != kNoMatch) matches.push_back({best, compound.name.size(), &compound});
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

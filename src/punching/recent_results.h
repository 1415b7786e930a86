// The last results of a pure computation, keyed by the exact bits of its
// arguments (a list of doubles): found by a hash, confirmed by comparing
// the keys, so a result found again is the one computed before, bit for
// bit; the oldest gives way. The perimeter search asks for the same
// perimeters and soil planes over and over. The entries grow with use up to
// the size given, so that a run that keeps nothing holds nothing (a pointer
// to a result holds until the next Keep).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

// Two keys alike bit for bit (so 0.0 and -0.0 differ, and a NaN is its
// own bits).
inline bool Same_Bits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

template <typename Result>
class Recent_Results {
 public:
  explicit Recent_Results(std::size_t size) : size_(size > 0 ? size : 1) {}

  Result* Find(const std::vector<double>& key) {
    const auto it = index_.find(Hash(key));
    if (it == index_.end()) return nullptr;
    Entry& e = entries_[it->second];
    return Same_Bits(e.key, key) ? &e.result : nullptr;
  }

  // Keeps the result under the key and returns where it is kept; the result
  // that gave way, if one did, goes to *evicted (may be null).
  Result& Keep(const std::vector<double>& key, const Result& result,
               std::optional<Result>* evicted = nullptr) {
    const std::uint64_t h = Hash(key);
    const auto it = index_.find(h);
    std::size_t slot;
    if (it != index_.end()) {
      slot = it->second;  // other arguments of the same hash: this one takes their place
    } else if (entries_.size() < size_) {
      slot = entries_.size();
      entries_.emplace_back();
    } else {
      slot = next_;
      next_ = (next_ + 1) % size_;
    }
    Entry& e = entries_[slot];
    if (e.used) {
      if (evicted) *evicted = e.result;
      if (it == index_.end()) index_.erase(e.hash);
    }
    e.key = key;
    e.hash = h;
    e.result = result;
    e.used = true;
    index_[h] = slot;
    return e.result;
  }

 private:
  struct Entry {
    std::vector<double> key;
    std::uint64_t hash = 0;
    Result result{};
    bool used = false;
  };

  // The count and the first and last eight values: keys that share these
  // are told apart by the comparison.
  static std::uint64_t Hash(const std::vector<double>& key) {
    const std::size_t n = key.size();
    std::uint64_t h = n;
    const auto mix = [&h](double v) {
      h ^= std::bit_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    for (std::size_t i = 0; i < n && i < 8; ++i) mix(key[i]);
    for (std::size_t i = n > 16 ? n - 8 : (n < 8 ? n : 8); i < n; ++i) mix(key[i]);
    return h;
  }

  std::size_t size_;
  std::vector<Entry> entries_;  // grows to size_, then the oldest gives way
  std::unordered_map<std::uint64_t, std::size_t> index_;  // hash -> entry
  std::size_t next_ = 0;
};

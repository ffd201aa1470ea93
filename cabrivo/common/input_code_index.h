#pragma once
// Which labels and lamps each input code binds, for the captions and lamps of
// every code of every control: walking every record for each code was
// millions of compares with thousands of lamps. Kept only within a fill
// (FileChecksOfFill), where the records' codes change only as LoadLayout and
// LoadLights load them, which drop it; outside a fill nothing is kept and the
// records are walked.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/files.h"
#include "common/text.h"

namespace cabrivo {

// The positions of a list's records by their input code, ascending.
class CodePositions {
 public:
  // The records bound to `code`; none for an empty code, which binds nothing.
  const std::vector<size_t>& Find(std::string_view code) const {
    const auto found = positions_.find(code);
    return found == positions_.end() ? none_ : found->second;
  }

 private:
  friend class InputCodeIndex;

  template <typename Records>
  void Make(const Records& records) {
    positions_.clear();
    std::vector<size_t>* last = nullptr;  // lamps without a code in the light file share one
    std::string_view lastCode;
    for (size_t i = 0; i < records.size(); ++i) {
      const std::string& code = records[i].InputCode;
      if (code.empty()) continue;
      if (!last || code != lastCode) last = &positions_[code];
      lastCode = code;
      last->push_back(i);
    }
    of_ = records.data();
    size_ = records.size();
    made_ = true;
  }
  // Whether this was made from `records` (the same list, not another at a reused address: see Drop).
  template <typename Records>
  bool Of(const Records& records) const {
    return made_ && of_ == records.data() && size_ == records.size();
  }
  void Drop() {
    positions_.clear();
    made_ = false;
  }

  std::unordered_map<std::string, std::vector<size_t>, TextHash, std::equal_to<>> positions_;
  std::vector<size_t> none_;
  const void* of_ = nullptr;
  size_t size_ = 0;
  bool made_ = false;
};

class InputCodeIndex {
 public:
  void BeginFill() { checks_.BeginFill(); }
  void EndFill() {
    if (checks_.EndFill()) Drop();
  }
  // The records were loaded again.
  void Drop() {
    labels_.Drop();
    lamps_.Drop();
  }

  // The index of the layout's labels or of the lamps, made at its first use
  // in a fill; null outside a fill.
  template <typename Records>
  const CodePositions* Labels(const Records& labels) {
    return Kept(labels_, labels);
  }
  template <typename Records>
  const CodePositions* Lamps(const Records& lamps) {
    return Kept(lamps_, lamps);
  }

 private:
  template <typename Records>
  const CodePositions* Kept(CodePositions& index, const Records& records) {
    if (!checks_.Holds(checks_.Mark())) return nullptr;
    if (!index.Of(records)) index.Make(records);
    return &index;
  }

  StampChecks checks_;
  CodePositions labels_;
  CodePositions lamps_;
};

}  // namespace cabrivo

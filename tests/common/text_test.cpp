// Numbers read from user files: whatever the digits, a count is a count.
#include "common/text.h"

#include <gtest/gtest.h>

#include <limits>

namespace cabrivo {
namespace {

// Each row feeds one text to three readers of different widths, showing where each of them stops.
// "32768" fits a long long and an int but gives 32767 in 16 bits, and "3000000000" stops the int
// as well. A fraction is cut off, so " -3.9" gives -3, and text without a leading number gives 0.
TEST(LeadingInteger, NumbersBeyondTheTypeStopAtItsEnds) {
  constexpr long long kMost = std::numeric_limits<long long>::max();
  constexpr long long kLeast = std::numeric_limits<long long>::min();
  // Must outlive the table, which keeps only its c_str() pointer.
  const std::string huge(400, '9');
  struct Case {
    const char* text;
    long long wide;
    int whole;
    std::int16_t small;
  } cases[] = {
      {"12 buttons", 12, 12, 12},
      {" -3.9", -3, -3, -3},
      {"32768", 32768, 32768, 32767},
      {"-40000", -40000, -40000, -32768},
      {"3000000000", 3000000000LL, std::numeric_limits<int>::max(), 32767},
      {"99999999999999999999", kMost, std::numeric_limits<int>::max(), 32767},
      {"-99999999999999999999", kLeast, std::numeric_limits<int>::min(), -32768},
      {huge.c_str(), kMost, std::numeric_limits<int>::max(), 32767},
      {"x", 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeadingInteger(c.text), c.wide) << c.text;
    EXPECT_EQ(LeadingInt(c.text), c.whole) << c.text;
    EXPECT_EQ(LeadingInt16(c.text), c.small) << c.text;
  }
}

}  // namespace
}  // namespace cabrivo

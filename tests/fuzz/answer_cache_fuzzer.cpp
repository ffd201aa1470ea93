// The answer cache's entries: the input is an entry file as the cache finds it
// (perhaps cut short, lengthened or altered by a crash or by hand). Decoding
// never believes an entry made for another question, and what the cache
// writes for a question and an answer (the input split in two) reads back the
// same through the cache's folder.
#include <cstdint>
#include <string>

#include "gamedata/answer_cache.h"
#include "support/fuzz_support.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  const std::string_view key = "mame -listxml sf2";
  if (std::optional<std::string> answer = DecodeAnswerEntry(input, key)) {
    if (DecodeAnswerEntry(EncodeAnswerEntry(key, *answer), key) != answer) {
      fuzz::Fail("an entry's answer does not survive being written again");
    }
  }
  const std::size_t split = input.find('\0');
  const CachedQuestion question{std::string(input.substr(0, split)), "stamp"};
  const std::string_view answer = split == std::string_view::npos ? "" : input.substr(split + 1);
  if (DecodeAnswerEntry(EncodeAnswerEntry(question.question, answer), question.question) != answer) {
    fuzz::Fail("an encoded entry does not decode to its answer");
  }
  fuzz::FileGuard guard;
  const fs::path cache = fuzz::InstallFolder() / "cache";
  if (StoreCachedAnswer(cache, question, answer) && LoadCachedAnswer(cache, question) != answer) {
    fuzz::Fail("a stored answer does not load back");
  }
  return 0;
}

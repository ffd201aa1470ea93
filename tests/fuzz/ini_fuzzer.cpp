// The ini reader and writer: the input is an ini file; a value is written into
// it and must be read back as written, and every other value must stay.
#include <cstdint>
#include <string>

#include "common/context.h"
#include "common/ini_file.h"
#include "support/fuzz_support.h"

using namespace cabrivo;

namespace {

// Section, key and value of the write, taken from the input's last line so
// they change with it; kept to what a caller writes (no line breaks, a name
// that cannot be taken for a section line or a key/value split).
std::string NamePart(std::string_view text, std::size_t at, std::string_view fallback) {
  std::string name;
  for (std::size_t i = at; i < text.size() && name.size() < 8; ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') name += c;
  }
  return name.empty() ? std::string(fallback) : name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  const std::string relative = "data files/fuzz.ini";
  fuzz::WriteInstallFile(relative, input);
  const fs::path file = fuzz::InstallFolder() / relative;
  fuzz::FileGuard guard;

  IniFiles reader;
  const std::vector<std::string> before = reader.SectionNames(file);
  const std::size_t lastLine = input.rfind('\n') == std::string_view::npos ? 0 : input.rfind('\n');
  const std::string section = before.empty() ? NamePart(input, lastLine, "Fuzz") : before.back();
  const std::string key = NamePart(input, lastLine / 2, "Key");
  std::string value(input.substr(lastLine, 40));
  std::erase_if(value, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });

  // Another key of the same section, read before and after the write.
  const std::string otherKey = key + "_other";
  const std::string otherBefore = reader.Get(file, section, otherKey);

  IniFiles writer;
  if (!writer.Write(file, section, key, value)) fuzz::Fail("the ini file could not be written");
  IniFiles fresh;
  // A value that is itself in quotes is written in a second pair, so it reads back whole.
  if (fresh.Get(file, section, key) != CleanEntryValue(EntryValueText(value))) {
    fuzz::Fail("a value written is not read back: [" + section + "] " + key + "=" + value);
  }
  if (fresh.Get(file, section, otherKey) != otherBefore) fuzz::Fail("another key changed with a write");
  for (const std::string& name : before) {
    const auto after = fresh.SectionNames(file);
    if (std::find(after.begin(), after.end(), name) == after.end())
      fuzz::Fail("a section was lost: " + name);
  }
  return 0;
}

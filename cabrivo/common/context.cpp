/*
 * Reads and writes ini values for a run and decides from the files it read whether the printed
 * picture is still current. The readers here pass their file to NoteInput, which collects the
 * paths in ctx.run, and PrintFileIsUpToDate compares their times with the print file's. That
 * answer therefore counts only once the run has read its inputs.
 */
#include "common/context.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "common/text.h"

namespace cabrivo {

std::filesystem::path PrintFilePath(const Context& ctx) {
  if (ctx.run.printFile.empty()) return ctx.programFolder / "controls.png";
  return std::filesystem::path(ctx.run.printFile);
}

void NoteInput(Context& ctx, const std::filesystem::path& file) {
  if (ctx.run.skipUnchanged && !file.empty()) ctx.run.inputsRead.insert(file.native());
}

// An input stamped at the very same time as the print file counts as changed, so a tie prints
// again. A missing print file is never up to date; with no inputs noted, an existing one is.
bool PrintFileIsUpToDate(const Context& ctx) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(PrintFilePath(ctx), error);
  if (error) return false;
  return std::ranges::all_of(ctx.run.inputsRead, [&](const std::string& input) {
    std::error_code missing;
    const auto changed = std::filesystem::last_write_time(input, missing);
    return missing || changed < written;
  });
}

std::string GetEntry(Context& ctx, const std::filesystem::path& file, std::string_view section,
                     std::string_view key) {
  NoteInput(ctx, file);
  Trace(ctx, "GetEntry ", file.native(), " ", section, " ", key);
  std::string value = ctx.ini.Get(file, section, key);
  Trace(ctx, "GetEntry ...Exiting");
  return value;
}

// The look-up uses section_, not the parameter, which has been moved from by then; this relies on
// section_ being declared before keys_. The path is kept as a pointer, so the caller's must
// outlive the reader.
EntryReader::EntryReader(Context& ctx, const std::filesystem::path& file, std::string section)
    : ctx_(&ctx), file_(&file), section_(std::move(section)), keys_(ctx.ini.Section(file, section_)) {
  NoteInput(ctx, file);
}

std::string EntryReader::Get(std::string_view key) const {
  Trace(*ctx_, "GetEntry ", file_->native(), " ", section_, " ", key);
  std::string value = IniFiles::Value(keys_, key);
  Trace(*ctx_, "GetEntry ...Exiting");
  return value;
}

std::vector<size_t> NumberedSections(Context& ctx, const std::filesystem::path& file,
                                     std::string_view prefix, size_t first, size_t last) {
  NoteInput(ctx, file);
  std::vector<size_t> numbers;
  // Names are kept trimmed and compared without regard to case, as a look-up compares them.
  for (const std::string& name : ctx.ini.SectionNames(file)) {
    if (name.size() <= prefix.size() ||
        !EqualsNoCase(std::string_view(name).substr(0, prefix.size()), prefix))
      continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    // A lone "0" passes, but "07" does not, so no two spellings give the same number.
    if (digits.size() > 1 && digits.front() == '0') continue;
    size_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that is no digit, so "12a" ends early and is
    // skipped, as is a number too large for size_t.
    if (error != std::errc() || end != digits.data() + digits.size()) continue;
    if (number >= first && number <= last) numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

bool WriteEntry(Context& ctx, const std::filesystem::path& file, std::string_view section,
                std::string_view key, std::string_view value) {
  return ctx.ini.Write(file, section, key, value);
}

}  // namespace cabrivo

#include "movelist/command_dat.h"

#include <array>
#include <string_view>

#include "common/context.h"
#include "common/files.h"
#include "common/text.h"

namespace cabrivo {

namespace {

bool IsInfoLineOf(std::string_view line, std::string_view name) {
  constexpr std::string_view kInfo = "$INFO=";
  // An empty name would match an "$INFO=" line without a game.
  return !name.empty() && line.size() == kInfo.size() + name.size() &&
         EqualsNoCase(line.substr(0, kInfo.size()), kInfo) && EqualsNoCase(line.substr(kInfo.size()), name);
}

std::optional<size_t> FindInfoLine(const std::vector<std::string>& lines, std::string_view name) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsInfoLineOf(lines[i], name)) return i;
  }
  return std::nullopt;
}

// The bytes of the UTF-8 character starting at `at` (one for a stray byte).
size_t CharacterLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length = 1;
  if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  return std::min(length, text.size() - at);
}

// Wraps every `mark` and the character after it in double quotes.
std::string QuoteSymbols(std::string_view line, char mark) {
  std::string out;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] != mark) {
      out += line[i++];
      continue;
    }
    size_t end = i + 1;
    if (end < line.size()) end += CharacterLength(line, end);
    out += '"';
    out.append(line.substr(i, end - i));
    out += '"';
    i = end;
  }
  return out;
}

bool IsBracketed(std::string_view line) {
  return !line.empty() && line.front() == '[' && line.back() == ']';
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines = Split(text, '\n');
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return lines;
}

}  // namespace

std::optional<std::vector<std::string>> FindEntry(const std::vector<std::string>& lines,
                                                  std::string_view rom, std::string_view parent) {
  std::optional<size_t> info = FindInfoLine(lines, rom);
  if (!info) info = FindInfoLine(lines, parent);
  if (!info) return std::nullopt;
  std::vector<std::string> listIn;
  bool afterEnd = false;
  for (size_t i = *info + 1; i < lines.size(); ++i) {
    listIn.push_back(lines[i]);
    // A block that follows an "$end" directly still belongs to the entry.
    if (afterEnd && lines[i] != "$cmd") break;
    afterEnd = lines[i] == "$end";
  }
  return listIn;
}

std::string ConvertLine(std::string_view line) {
  std::string out = QuoteSymbols(QuoteSymbols(line, '_'), '^');
  // The two passes split the symbols that are made of both marks.
  out = ReplaceAll(out, "\"_\"^\"\"", "\"_^\"");
  return ReplaceAll(out, "\"^\"\"_\"", "\"^_\"");
}

std::vector<std::string> ConvertEntry(const std::vector<std::string>& listIn, std::string_view description) {
  std::vector<std::string> listOut;
  for (const std::string& line : listIn) {
    std::string converted = ConvertLine(line);
    listOut.push_back(converted);
    if (IsBracketed(converted)) {
      listOut.insert(listOut.end(), {"", "", converted.substr(1, converted.size() - 2)});
    }
  }
  if (!listOut.empty()) listOut[0] = ReplaceAll(ReplaceAll(description, "dummy", ""), "Dummy", "");
  return listOut;
}

std::optional<std::vector<std::string>> ReadMoveListLines(Context& ctx) {
  const fs::path file = ResolveNoCase(ctx.programFolder, "data files/command.dat");
  NoteInput(ctx, file);
  const std::optional<std::string> bytes = ReadFileBytes(file);
  if (!bytes) {
    Trace(ctx, "No move list file " + file.string());
    return std::nullopt;
  }
  const std::optional<std::vector<std::string>> listIn =
      FindEntry(SplitLines(DecodeForDisplay(*bytes)), ctx.run.rom, ctx.run.clone);
  if (!listIn) {
    Trace(ctx, "No move list for " + ctx.run.rom);
    return std::nullopt;
  }
  return ConvertEntry(*listIn, ctx.game.GameName);
}

std::string CleanLabel(std::string_view name) {
  if (name.empty()) return "";
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSpelt{{
      {"\\", "backslash"},
      {"/", "forwardslash"},
      {"|", "bar"},
      {">", "greater"},
      {"<", "less"},
      {"?", "question"},
      {":", "colon"},
      {"*", "star"},
  }};
  std::string result(name);
  for (const auto& [from, to] : kSpelt) result = ReplaceAll(result, from, to);
  if (result != ToLower(result)) return std::string(1, name.front()) + "ucase_" + name.back();
  return result;
}

fs::path GetPicture(const Context& ctx, std::string_view theName, bool DontClean) {
  std::string name;
  if (DontClean) {
    if (theName.size() >= 2) name = theName.substr(1, theName.size() - 2);
  } else {
    name = CleanLabel(theName);
  }
  // The name becomes a file name; a symbol such as "_." or a header ".." must
  // not lead out of the picture folder.
  const std::string fileName = name + ".gif";
  if (!IsPlainName(fileName)) return {};
  // Through the folder cache: a page (FolderNamesOnce) looks each name up once.
  fs::path freshImages;
  const fs::path& images = ctx.folderNames.Resolve(ctx.programFolder, {"commanddat/images"}, freshImages);
  const std::string_view folders[] = {ctx.run.rom, ctx.run.clone, ctx.run.driver, "Default"};
  for (const std::string_view folder : folders) {
    if (!IsPlainName(folder)) continue;
    // A page may name many symbols that no folder has: a folder that is not
    // there is looked at once a page (FolderNamesOnce), not once a symbol.
    fs::path freshFolder;
    const fs::path& pictures = ctx.folderNames.Resolve(images, {folder}, freshFolder);
    if (!ctx.folderNames.IsFolder(pictures)) continue;
    fs::path fresh;
    const fs::path& file = ctx.folderNames.Resolve(pictures, {fileName}, fresh);
    if (ctx.folderNames.IsFile(file)) return file;
  }
  return {};
}

}  // namespace cabrivo

#include "common/trusted_files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace cabrivo {

namespace {

namespace fs = std::filesystem;

bool WritableByOthers(const struct stat& info) { return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// A folder whose files only its owner can replace; root's own count as the
// system's (an installed program folder).
std::string WhyNotTrustedFolder(const fs::path& folder) {
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return folder.string() + " cannot be examined";
  if (info.st_uid != geteuid() && info.st_uid != 0)
    return "the folder " + folder.string() + " belongs to another user";
  // In a sticky folder (such as /tmp) others may add files but not replace ours.
  if (WritableByOthers(info) && (info.st_mode & S_ISVTX) == 0)
    return "others may write to the folder " + folder.string();
  return {};
}

fs::path FolderOf(const fs::path& file) {
  const fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

std::string WhyNotOwnFile(const fs::path& file) {
  struct stat info {};
  if (lstat(file.c_str(), &info) != 0) return file.string() + " cannot be examined";
  if (!S_ISREG(info.st_mode)) return file.string() + " is not a plain file";
  if (info.st_uid != geteuid()) return file.string() + " belongs to another user";
  if (WritableByOthers(info)) return "others may write to " + file.string();
  return WhyNotTrustedFolder(FolderOf(file));
}

std::string WhyNotTrustedCode(const fs::path& file) {
  if (std::string why = WhyNotTrustedFolder(FolderOf(file)); !why.empty()) return why;
  std::error_code error;
  const fs::path target = fs::canonical(file, error);
  if (error) return file.string() + " cannot be examined";
  struct stat info {};
  if (stat(target.c_str(), &info) != 0) return target.string() + " cannot be examined";
  if (info.st_uid != geteuid() && info.st_uid != 0) return target.string() + " belongs to another user";
  if (WritableByOthers(info)) return "others may write to " + target.string();
  return WhyNotTrustedFolder(FolderOf(target));
}

BoundedLine ReadBoundedLine(std::istream& in, std::size_t limit) {
  BoundedLine line;
  bool any = false;
  for (char c = 0; in.get(c);) {
    any = true;
    if (c == '\n') break;
    if (line.kind == BoundedLine::kTooLong) continue;
    line.text.push_back(c);
    // One more than the limit is kept for a CR that may end the line.
    if (line.text.size() > limit + 1) {
      line.kind = BoundedLine::kTooLong;
      line.text.clear();
    }
  }
  if (!any) return line;
  if (line.kind == BoundedLine::kTooLong) return line;
  if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  line.kind = line.text.size() > limit ? BoundedLine::kTooLong : BoundedLine::kLine;
  if (line.kind == BoundedLine::kTooLong) line.text.clear();
  return line;
}

}  // namespace cabrivo

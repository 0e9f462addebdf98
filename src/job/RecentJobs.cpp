/*
 * Keeps the recent-jobs list and converts it to and from its file's fixed-size bytes: per entry, a
 * path field then a name field of kRecentFieldSize bytes. Decoding tolerates short bytes and
 * Windows-1252 text; encoding writes entries that do not fit as free.
 */
#include "job/RecentJobs.h"

#include <algorithm>
#include <fstream>

#include "job/SettingsFiles.h"
#include "platform/Cp1252.h"
#include "platform/FileIO.h"

namespace tranchex {
namespace {

bool IsValidUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (!DecodeUtf8(text, pos)) return false;
  }
  return true;
}

// The text of a field, or of the part of it the bytes hold.
std::string FieldText(std::string_view field) {
  const std::size_t end = field.find('\0');
  // A field without a NUL and shorter than kRecentFieldSize was cut by the end of the bytes, so
  // its text is dropped. A full field without a NUL gives all of its 255 bytes.
  if (end == std::string_view::npos && field.size() < kRecentFieldSize) return {};  // cut short
  const std::string_view text = field.substr(0, std::min(end, field.size()));
  return IsValidUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
}

void AppendField(std::string& out, const std::string& text) {
  out.append(text);
  // The caller only passes text shorter than kRecentFieldSize, so at least one NUL always ends the
  // field.
  out.append(kRecentFieldSize - text.size(), '\0');
}

}  // namespace

void AddRecentJob(const std::string& path, const std::string& name, RecentJobList& list) {
  for (const DEBITS_RECENTS& entry : list) {
    if (entry.Name == name && entry.Path == path) return;
  }
  for (DEBITS_RECENTS& entry : list) {
    if (entry.Name.empty()) {
      entry.Path = path;
      entry.Name = name;
      return;
    }
  }
  // With no free entry, entries 1 to 4 move to 0 to 3, the oldest is lost and the last slot takes
  // the job.
  std::move(list.begin() + 1, list.end(), list.begin());
  list.back().Path = path;
  list.back().Name = name;
}

RecentJobList DecodeRecentJobs(std::string_view bytes) {
  RecentJobList list;
  std::size_t offset = 0;
  for (DEBITS_RECENTS& entry : list) {
    if (offset >= bytes.size()) break;
    entry.Path = FieldText(bytes.substr(offset, kRecentFieldSize));
    offset += kRecentFieldSize;
    // A name field starting past the end of the bytes leaves the name empty, so that entry counts
    // as free.
    if (offset < bytes.size()) entry.Name = FieldText(bytes.substr(offset, kRecentFieldSize));
    offset += kRecentFieldSize;
  }
  return list;
}

std::string EncodeRecentJobs(const RecentJobList& list) {
  std::string out;
  out.reserve(kRecentJobsFileSize);
  for (const DEBITS_RECENTS& entry : list) {
    const bool fits = entry.Path.size() < kRecentFieldSize && entry.Name.size() < kRecentFieldSize &&
                      entry.Path.find('\0') == std::string::npos &&
                      entry.Name.find('\0') == std::string::npos;
    AppendField(out, fits ? entry.Path : std::string());
    AppendField(out, fits ? entry.Name : std::string());
  }
  return out;
}

std::filesystem::path RecentJobsFilePath(const std::filesystem::path& dataFolder) {
  return dataFolder / kRecentJobsFileName;
}

RecentJobList ReadRecentJobsFile(const std::filesystem::path& file) {
  try {
    return DecodeRecentJobs(ReadFileStart(file, kRecentJobsFileSize));
  } catch (const FileAccessError&) {
    // Missing, unreadable or not a regular file: five free entries.
    return {};
  }
}

void WriteRecentJobsFile(const std::filesystem::path& file, const RecentJobList& list) {
  // A file that could not be read gave five free entries: the jobs it names are not known.
  RefuseUnreadableFile(file);
  WriteDataFolderFile(file, EncodeRecentJobs(list));
}

}  // namespace tranchex

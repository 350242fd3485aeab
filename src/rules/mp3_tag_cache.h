#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/app_settings.h"
#include "files/file_list.h"
#include "rules/naming_tags.h"

namespace lumo {

// The naming tags of the files of a list, kept so that a change of the naming pattern
// reads no file again. Each file's tags are kept with the stamp of the state they were
// read from (file_stamp.h) and count for that state alone: whatever changes a file — a tag
// editor that keeps its mtime, a file renamed over it — gives it another stamp, and its
// tags are read again.
//
// The cache holds what the settings made of the tags (their code page, the character map
// of names); tags read under other settings are dropped. It is not thread-safe: one
// thread owns it, and readers elsewhere hand it their results (refreshNamingTags).
class Mp3TagCache {
 public:
  // Drops every file's tags when they were read or cleaned under other settings than these.
  void useSettings(const AdvancedSettings& settings);

  // The tags kept for a path (the directory followed by the name), or nullptr.
  const FileNamingTags* find(const std::string& path) const;
  // Keeps tags for a path; true when they differ from those kept before (or none were).
  bool store(const std::string& path, FileNamingTags tags);
  void forget(const std::string& path);
  void clear() { files_.clear(); }
  std::size_t size() const { return files_.size(); }

  // Drops the tags of paths that are not files of the list, once the cache holds many more
  // of them than the list has files.
  void pruneTo(const FileList& list);

 private:
  struct ReadingSettings {
    std::string codePage;
    std::int32_t detectUtf8 = 0;
    std::vector<CharacterMapping> characterMap;
    std::int32_t fatSafe = 0;
    bool operator==(const ReadingSettings&) const = default;
  };
  std::optional<ReadingSettings> settings_;
  std::unordered_map<std::string, FileNamingTags> files_;
};

// One file whose naming tags are to be brought up to date: its path and the stamp of the
// tags known for it (nothing when none are known, or those known hold for no state).
struct TagRefresh {
  std::string path;
  std::optional<FileStamp> known;
};

// The MP3 files of the list (as the mode tells them) whose tags the cache lacks, or with
// `all` every one of them, each with the stamp the cache knows.
std::vector<TagRefresh> tagRefreshesOf(const FileList& list, const Mp3TagCache& cache, bool all);

// Reads the tags of each file whose stamp now is not the known one and hands them to
// `read`, in order; a file with the known stamp is not opened. `keepGoing`, when given, is
// asked before each file. Returns false when it said stop.
bool refreshNamingTags(const std::vector<TagRefresh>& files, const AdvancedSettings& settings,
                       const std::function<void(std::size_t index, FileNamingTags tags)>& read,
                       const std::function<bool()>& keepGoing = {});

// Brings the cache up to date for every MP3 file of the list at once, so that names built
// from it are those of the files as they are now (the rename pass).
void refreshTagCache(Mp3TagCache& cache, const FileList& list, const AdvancedSettings& settings);

}  // namespace lumo

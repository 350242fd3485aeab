#include "rules/mp3_tag_cache.h"

#include <unordered_set>

#include "rules/name_split.h"

namespace lumo {

void Mp3TagCache::useSettings(const AdvancedSettings& settings) {
  ReadingSettings reading{settings.codePage, settings.detectUtf8, settings.nameCharacterMap, settings.fatSafeNames};
  if (settings_ == reading) return;
  files_.clear();
  settings_ = std::move(reading);
}

const FileNamingTags* Mp3TagCache::find(const std::string& path) const {
  const auto found = files_.find(path);
  return found == files_.end() ? nullptr : &found->second;
}

bool Mp3TagCache::store(const std::string& path, FileNamingTags tags) {
  const auto [place, added] = files_.try_emplace(path);
  if (!added && place->second == tags) return false;
  place->second = std::move(tags);
  return true;
}

void Mp3TagCache::forget(const std::string& path) { files_.erase(path); }

void Mp3TagCache::pruneTo(const FileList& list) {
  if (files_.size() <= 2 * list.count() + 1024) return;
  std::unordered_set<std::string> listed;
  listed.reserve(list.count());
  for (const FileEntry& entry : list.entries) listed.insert(entry.directory + entry.oldName);
  std::erase_if(files_, [&](const auto& file) { return !listed.contains(file.first); });
}

std::vector<TagRefresh> tagRefreshesOf(const FileList& list, const Mp3TagCache& cache, bool all) {
  std::vector<TagRefresh> refreshes;
  std::string path;
  for (const FileEntry& entry : list.entries) {
    if (!hasExtension(entry.oldName, "MP3")) continue;
    path.assign(entry.directory).append(entry.oldName);
    const FileNamingTags* known = cache.find(path);
    if (known && !all) continue;
    refreshes.push_back({path, known ? known->stamp : std::nullopt});
  }
  return refreshes;
}

bool refreshNamingTags(const std::vector<TagRefresh>& files, const AdvancedSettings& settings,
                       const std::function<void(std::size_t index, FileNamingTags tags)>& read,
                       const std::function<bool()>& keepGoing) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (keepGoing && !keepGoing()) return false;
    const TagRefresh& file = files[i];
    // A file whose tags hold for no state is read at once: its stamp could not match.
    if (file.known && fileStampAt(file.path) == file.known) continue;
    read(i, readNamingTags(file.path, settings));
  }
  return true;
}

void refreshTagCache(Mp3TagCache& cache, const FileList& list, const AdvancedSettings& settings) {
  cache.useSettings(settings);
  const std::vector<TagRefresh> files = tagRefreshesOf(list, cache, true);
  refreshNamingTags(files, settings,
                    [&](std::size_t index, FileNamingTags tags) { cache.store(files[index].path, std::move(tags)); });
}

}  // namespace lumo

#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "settings/advanced_settings_section.h"
#include "text/number.h"

namespace lumo {

namespace {

constexpr std::string_view previewSection = "预览选项";
constexpr std::string_view colourSection = "颜色";
constexpr std::string_view fontSection = "字体";

constexpr std::string_view on = "开";
constexpr std::string_view off = "关";

std::int32_t readFlag(const IniDocument& document, std::string_view section, std::string_view key) {
  return iniValue(document, section, key).value_or(std::string(off)) == on ? 1 : 0;
}

std::int32_t readInteger(const IniDocument& document, std::string_view section, std::string_view key,
                         std::int32_t otherwise) {
  const std::optional<std::string> value = iniValue(document, section, key);
  return value ? readNumber32(*value) : otherwise;
}

Colour readColour(const IniDocument& document, std::string_view key, Colour otherwise) {
  const std::optional<std::string> value = iniValue(document, colourSection, key);
  // A colour is a 32-bit value; a negative text wraps the way a 32-bit store would.
  return value ? static_cast<Colour>(readNumber(*value)) : otherwise;
}

std::string_view flagText(std::int32_t flag) { return isOn(flag) ? on : off; }

std::string_view fontStyleText(std::int32_t bold, std::int32_t italic) {
  if (isOn(bold) && isOn(italic)) return "粗斜体";
  if (isOn(bold)) return "粗体";
  if (isOn(italic)) return "斜体";
  return "常规";
}

// Older files also spell bold "加粗" and italic "倾斜"; those are read, never written.
void readFontStyle(std::string_view style, AppSettings& settings) {
  settings.fontBold = style == "粗体" || style == "粗斜体" || style == "加粗" ? 1 : 0;
  settings.fontItalic = style == "斜体" || style == "粗斜体" || style == "倾斜" ? 1 : 0;
}

std::optional<std::string> readWholeFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return bytes;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Writes the file beside its old self and renames it into place, so that a full disk or
// a crash halfway leaves either the old file or the new one, never half of one. A link
// to the file is followed, so the link itself stays.
bool replaceFile(const std::string& path, std::string_view bytes) {
  std::string target = path;
  if (char* resolved = realpath(path.c_str(), nullptr)) {
    target = resolved;
    std::free(resolved);
  }
  struct stat old {};
  const bool existed = stat(target.c_str(), &old) == 0;
  const std::string temporary = target + "." + std::to_string(getpid()) + ".tmp";
  unlink(temporary.c_str());  // a leftover of a crashed run of this process id
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool written = writeAll(fd, bytes);
  if (written && existed) written = fchmod(fd, old.st_mode & 07777) == 0;
  if (written) written = fsync(fd) == 0;
  if (close(fd) != 0) written = false;
  if (written) written = rename(temporary.c_str(), target.c_str()) == 0;
  if (!written) unlink(temporary.c_str());
  return written;
}

}  // namespace

std::string settingsFilePath(const std::string& configDirectory) {
  if (configDirectory.empty() || configDirectory.ends_with('/')) return configDirectory + "config.ini";
  return configDirectory + "/config.ini";
}

void resetSettings(AppSettings& settings) { settings = defaultAppSettings(); }

void readSettings(AppSettings& settings, const IniDocument& document) {
  const AppSettings defaults = defaultAppSettings();
  settings.autoPreview = readFlag(document, previewSection, "自动预览");
  settings.previewAll = readFlag(document, previewSection, "全部预览");
  settings.previewCount = readInteger(document, previewSection, "预览数量", defaults.previewCount);
  settings.backColour = readColour(document, "背景颜色", defaults.backColour);
  settings.fontColour = readColour(document, "字体颜色", defaults.fontColour);
  settings.fontName = iniValue(document, fontSection, "字体名称").value_or(defaults.fontName);
  settings.fontSize = readInteger(document, fontSection, "字体大小", defaults.fontSize);
  readFontStyle(iniValue(document, fontSection, "字体样式").value_or("常规"), settings);
  readAdvancedSettings(settings.advanced, document);
}

void writeSettings(const AppSettings& settings, IniDocument& document) {
  setIniValue(document, previewSection, "自动预览", flagText(settings.autoPreview));
  setIniValue(document, previewSection, "全部预览", flagText(settings.previewAll));
  setIniValue(document, previewSection, "预览数量", decimalText(settings.previewCount));
  setIniValue(document, colourSection, "背景颜色", decimalText(settings.backColour));
  setIniValue(document, colourSection, "字体颜色", decimalText(settings.fontColour));
  setIniValue(document, fontSection, "字体名称", settings.fontName);
  setIniValue(document, fontSection, "字体大小", decimalText(settings.fontSize));
  setIniValue(document, fontSection, "字体样式", fontStyleText(settings.fontBold, settings.fontItalic));
  writeAdvancedSettings(settings.advanced, document);
}

void loadSettings(AppSettings& settings, const std::string& path) {
  const std::optional<std::string> bytes = readWholeFile(path);
  if (!bytes) {
    resetSettings(settings);
    return;
  }
  readSettings(settings, parseIni(*bytes));
}

bool saveSettings(const AppSettings& settings, const std::string& path) {
  const std::optional<std::string> bytes = readWholeFile(path);
  // A file that is there but cannot be read is not replaced: its other lines would be lost.
  struct stat info {};
  if (!bytes && stat(path.c_str(), &info) == 0) return false;
  IniDocument document = parseIni(bytes.value_or(std::string()));
  writeSettings(settings, document);
  return replaceFile(path, renderIni(document));
}

}  // namespace lumo

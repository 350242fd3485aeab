// SPDX-License-Identifier: GPL-3.0-or-later
#include "tags/taglib/recording_stream.h"

#include <algorithm>
#include <cerrno>

#include "system/file_io.h"

namespace lumo {

namespace {

// Large enough for the headers and the comment block of a usual file in one read, small
// enough that reading the tags of a long list stays cheap.
constexpr std::int64_t windowSize = 16 * 1024;

std::string bytesOf(const TagLib::ByteVector& data) { return std::string(data.data(), data.size()); }

}  // namespace

RecordingStream::RecordingStream(int descriptor, std::int64_t length, std::string name, bool writable)
    : descriptor_(descriptor), oldLength_(length), name_(std::move(name)), writable_(writable), length_(length) {
  if (length > 0) pieces_.push_back({0, length, {}});
}

bool RecordingStream::readOld(std::int64_t offset, std::int64_t count, std::string& bytes) {
  bytes.clear();
  count = std::min(count, oldLength_ - offset);
  if (offset < 0 || count <= 0) return !readFault_.failed();
  const auto holds = [&](const Window& window) {
    return offset >= window.offset && offset + count <= window.offset + std::int64_t(window.bytes.size());
  };
  if (holds(windows_[lastWindow_])) {
  } else if (holds(windows_[1 - lastWindow_])) {
    lastWindow_ = 1 - lastWindow_;
  } else {
    std::string fetched;
    // A read near the end takes the window that ends there, so that the tags at a file's
    // end come in one read with the header before them.
    const std::int64_t start =
        count > windowSize ? offset : std::min(offset, std::max<std::int64_t>(0, oldLength_ - windowSize));
    const std::int64_t size = std::max(count, std::min(windowSize, oldLength_ - start));
    if (!readAt(descriptor_, start, std::size_t(size), fetched)) {
      if (!readFault_.failed()) readFault_ = {FileAction::read, errno};
      return false;
    }
    if (std::int64_t(fetched.size()) < size) {
      // The file is shorter than it was when it was measured: another program changed it.
      if (!readFault_.failed()) readFault_ = {FileAction::readShort, 0};
      return false;
    }
    lastWindow_ = 1 - lastWindow_;
    windows_[lastWindow_] = {start, std::move(fetched)};
  }
  const Window& window = windows_[lastWindow_];
  bytes.assign(window.bytes, std::size_t(offset - window.offset), std::size_t(count));
  return true;
}

void RecordingStream::read(std::int64_t at, std::int64_t count, std::string& out) {
  std::int64_t pieceStart = 0;
  std::string part;
  for (const Piece& piece : pieces_) {
    const std::int64_t pieceEnd = pieceStart + piece.length;
    if (count > 0 && at < pieceEnd) {
      const std::int64_t from = at - pieceStart;
      const std::int64_t take = std::min(count, piece.length - from);
      if (piece.oldOffset < 0) {
        out.append(piece.bytes, std::size_t(from), std::size_t(take));
      } else {
        if (!readOld(piece.oldOffset + from, take, part)) return;
        out += part;
      }
      at += take;
      count -= take;
    }
    if (count <= 0) return;
    pieceStart = pieceEnd;
  }
}

TagLib::ByteVector RecordingStream::readBlock(unsigned long length) {
  const std::int64_t count = std::min<std::int64_t>(std::int64_t(length), length_ - position_);
  if (count <= 0) return {};
  std::string out;
  out.reserve(std::size_t(count));
  read(position_, count, out);
  position_ += std::int64_t(out.size());
  return TagLib::ByteVector(out.data(), static_cast<unsigned int>(out.size()));
}

std::size_t RecordingStream::splitAt(std::int64_t at) {
  std::int64_t pieceStart = 0;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    if (at == pieceStart) return i;
    Piece& piece = pieces_[i];
    if (at < pieceStart + piece.length) {
      const std::int64_t head = at - pieceStart;
      Piece tail{piece.oldOffset < 0 ? -1 : piece.oldOffset + head, piece.length - head, {}};
      if (piece.oldOffset < 0) {
        tail.bytes = piece.bytes.substr(std::size_t(head));
        piece.bytes.resize(std::size_t(head));
      }
      piece.length = head;
      pieces_.insert(pieces_.begin() + std::ptrdiff_t(i) + 1, std::move(tail));
      return i + 1;
    }
    pieceStart += piece.length;
  }
  return pieces_.size();
}

void RecordingStream::replace(std::int64_t start, std::int64_t count, std::string bytes) {
  if (start > length_) {  // a gap after the end reads as zeros, as in a file
    std::string filled(std::size_t(start - length_), '\0');
    filled += bytes;
    bytes = std::move(filled);
    start = length_;
    count = 0;
  }
  count = std::min(count, length_ - start);
  const std::size_t first = splitAt(start);
  const std::size_t last = splitAt(start + count);
  pieces_.erase(pieces_.begin() + std::ptrdiff_t(first), pieces_.begin() + std::ptrdiff_t(last));
  length_ += std::int64_t(bytes.size()) - count;
  if (bytes.empty()) return;
  const std::int64_t size = std::int64_t(bytes.size());
  // New bytes beside new bytes are one run, so that many small writes stay one piece.
  if (first > 0 && pieces_[first - 1].oldOffset < 0) {
    pieces_[first - 1].bytes += bytes;
    pieces_[first - 1].length += size;
  } else {
    pieces_.insert(pieces_.begin() + std::ptrdiff_t(first), Piece{-1, size, std::move(bytes)});
  }
}

void RecordingStream::writeBlock(const TagLib::ByteVector& data) {
  if (!writable_) return;
  const std::int64_t size = std::int64_t(data.size());
  replace(position_, size, bytesOf(data));
  position_ += size;
}

void RecordingStream::insert(const TagLib::ByteVector& data, unsigned long start, unsigned long replaced) {
  if (!writable_) return;
  const std::int64_t size = std::int64_t(data.size());
  replace(std::int64_t(start), std::int64_t(replaced), bytesOf(data));
  position_ = size == std::int64_t(replaced) ? std::int64_t(start) + size : length_;
}

void RecordingStream::removeBlock(unsigned long start, unsigned long length) {
  if (!writable_) return;
  replace(std::int64_t(start), std::int64_t(length), {});
  position_ = length_;
}

void RecordingStream::truncate(long length) {
  if (!writable_ || length < 0) return;
  if (length < length_)
    replace(length, length_ - length, {});
  else if (length > length_)
    replace(length_, 0, std::string(std::size_t(length - length_), '\0'));
}

void RecordingStream::seek(long offset, Position p) {
  const std::int64_t base = p == Beginning ? 0 : p == Current ? position_ : length_;
  // As fseek, a place before the start is refused and the position stays.
  if (base + offset >= 0) position_ = base + offset;
}

bool RecordingStream::changed() { return !edit().empty(); }

RegionEdit RecordingStream::edit() {
  RegionEdit regions;
  if (readFault_.failed()) return regions;
  std::int64_t reached = 0;  // in the old file
  std::string pending;       // new bytes since the last run of old ones
  std::string old;
  const auto close = [&](std::int64_t end) {
    if (end != reached || !pending.empty()) regions.push_back({reached, end - reached, std::move(pending)});
    pending.clear();
  };
  for (const Piece& piece : pieces_) {
    if (piece.oldOffset >= reached) {
      close(piece.oldOffset);
      reached = piece.oldOffset + piece.length;
    } else if (piece.oldOffset < 0) {
      pending += piece.bytes;
    } else {
      // Old bytes behind others already kept: nothing TagLib does moves bytes backwards,
      // but were it so, they are new bytes here.
      if (!readOld(piece.oldOffset, piece.length, old)) return {};
      pending += old;
    }
  }
  close(oldLength_);
  // Each region cut to what differs: TagLib writes a whole block where a field changed.
  RegionEdit cut;
  for (ByteRegion& region : regions) {
    if (!readOld(region.offset, region.oldLength, old)) return {};
    std::size_t head = 0;
    const std::size_t shorter = std::min(old.size(), region.bytes.size());
    while (head < shorter && old[head] == region.bytes[head]) ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && old[old.size() - 1 - tail] == region.bytes[region.bytes.size() - 1 - tail]) ++tail;
    if (head == old.size() && head == region.bytes.size()) continue;  // the same bytes
    region.offset += std::int64_t(head);
    region.oldLength -= std::int64_t(head + tail);
    region.bytes = region.bytes.substr(head, region.bytes.size() - head - tail);
    cut.push_back(std::move(region));
  }
  return cut;
}

}  // namespace lumo

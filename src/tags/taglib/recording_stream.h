// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <taglib/tiostream.h>

#include <cstdint>
#include <string>
#include <vector>

#include "system/file_edit.h"
#include "system/file_fault.h"

namespace lumo {

// The stream TagLib reads and "writes" a file through. It reads the real file (open as
// `descriptor`, `length` bytes long, which the stream never changes) and keeps every change
// TagLib makes — writeBlock, insert, removeBlock, truncate — as an overlay of the old bytes,
// so that TagLib sees the file it wrote while the file itself stays as it was. edit() then
// says what TagLib did as regions of the old file, which the program writes under its own
// guarantees (a journal for an overwrite, a new file for a change of length).
//
// The new file is held as pieces in order: runs of the old file and runs of new bytes.
// TagLib's own file stream is the model for every call: a read past the end gives what
// there is, a write past the end fills the gap with zeros, an insert or removal that moves
// bytes leaves the position at the new end.
class RecordingStream : public TagLib::IOStream {
 public:
  // `writable` false: saves fail, as on a file opened for reading (TagLib asks readOnly()).
  RecordingStream(int descriptor, std::int64_t length, std::string name, bool writable);

  TagLib::FileName name() const override { return name_.c_str(); }
  TagLib::ByteVector readBlock(unsigned long length) override;
  void writeBlock(const TagLib::ByteVector& data) override;
  void insert(const TagLib::ByteVector& data, unsigned long start = 0, unsigned long replace = 0) override;
  void removeBlock(unsigned long start = 0, unsigned long length = 0) override;
  bool readOnly() const override { return !writable_; }
  bool isOpen() const override { return true; }
  void seek(long offset, Position p = Beginning) override;
  long tell() const override { return long(position_); }
  long length() override { return long(length_); }
  void truncate(long length) override;

  // The first read of the real file that failed: whatever TagLib made of the file then is
  // not to be trusted, nor written.
  const FileFault& readFault() const { return readFault_; }
  // True when TagLib changed nothing (or only wrote bytes the file already has).
  bool changed();
  // What TagLib did, as regions of the old file, each cut to the bytes that really differ.
  // A region whose bytes equal the old ones is left out. Empty after a failed read.
  RegionEdit edit();
  // The old file's bytes, as the stream reads them (for the journal and the tests).
  bool readOld(std::int64_t offset, std::int64_t count, std::string& bytes);

 private:
  struct Piece {
    std::int64_t oldOffset = -1;  // where the run begins in the old file; -1 for new bytes
    std::int64_t length = 0;
    std::string bytes;  // the new bytes, for a run of new bytes
  };

  // Makes the new file's bytes [start, start + count) into `bytes`.
  void replace(std::int64_t start, std::int64_t count, std::string bytes);
  // The piece that holds the new file's offset `at`, split there so that a piece begins at it.
  std::size_t splitAt(std::int64_t at);
  void read(std::int64_t at, std::int64_t count, std::string& out);

  int descriptor_;
  std::int64_t oldLength_;
  std::string name_;
  bool writable_;
  std::vector<Piece> pieces_;
  std::int64_t length_;
  std::int64_t position_ = 0;
  FileFault readFault_;
  // The last windows read from the old file: TagLib reads a header at a time, a few bytes
  // each, and a window turns the run of them into one read. Two, since the readers go back
  // and forth between a file's start and its end (an ID3v1 block, an APE tag).
  struct Window {
    std::int64_t offset = 0;
    std::string bytes;
  };
  Window windows_[2];
  int lastWindow_ = 0;
};

}  // namespace lumo

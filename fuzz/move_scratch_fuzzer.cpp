// SPDX-License-Identifier: GPL-3.0-or-later
// The scratch record of a move cut short, on any bytes: reading it never crashes or asks for
// more memory than it holds, and the slot it gives is one its move can have saved.
//
// The input is up to three pieces, each a 16-bit little-endian length and that many bytes:
// the payload of the record's move entry and those of its two slots, each written with its
// checks where the record's grammar places it, so that the fuzzer reaches every field.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "system/state_record.h"
#include "system/windowed_move.h"

namespace {

std::string_view nextPiece(std::string_view& input) {
  if (input.size() < 2) return {};
  const std::size_t length =
      std::min<std::size_t>(input.size() - 2, static_cast<unsigned char>(input[0]) |
                                                  (std::size_t(static_cast<unsigned char>(input[1])) << 8));
  const std::string_view piece = input.substr(2, length);
  input.remove_prefix(2 + length);
  return piece;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view move = nextPiece(input);
  std::string record(lumo::moveScratchHeader);
  lumo::appendStateEntry(record, 'M', move);
  // Where the slots go: after the move entry, at a multiple of 4096, a window and 4096 apart.
  std::uint64_t window = 0;
  for (std::size_t i = 0; i < 8 && 41 + i < move.size(); ++i)
    window |= std::uint64_t(static_cast<unsigned char>(move[41 + i])) << (8 * i);
  const std::size_t slotBase = (record.size() + 4095) / 4096 * 4096;
  record.resize(slotBase, '\0');
  lumo::appendStateEntry(record, 'W', nextPiece(input));
  if (window > 0 && window <= 65536) {
    record.resize(slotBase + window + 4096, '\0');
    lumo::appendStateEntry(record, 'W', nextPiece(input));
  }

  const std::optional<lumo::MoveScratch> scratch = lumo::parseMoveScratch(record);
  if (!scratch) return 0;
  const lumo::MovePlan& plan = scratch->plan;
  if (plan.window <= 0) std::abort();
  std::int64_t end = plan.start;
  for (const lumo::MovePiece& piece : plan.pieces) {
    if (piece.length < 0 || piece.from < 0) std::abort();
    end += piece.length;
  }
  if (scratch->slot) {
    if (std::int64_t(scratch->slot->saved.size()) > plan.window) std::abort();
    // Saved bytes lie within the window they were saved from.
    const auto saved = std::int64_t(scratch->slot->saved.size());
    if (saved > 0 && (scratch->slot->offset < plan.start || scratch->slot->offset > end - saved)) std::abort();
  }
  return 0;
}

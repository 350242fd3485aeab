// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace lumo {

// How many files a pass that reads many of them (the tags of a listing, of the MP3 naming
// mode, of page MP3标签's first look) reads at once. A device serves several reads at once
// far faster than one after another: with the page cache dropped, 10 000 songs took 2.0 s
// to read one after another, 0.45 s over 8 threads, 0.33 s over 16 and 0.30 s over 32
// (bench/cli_bench, FloorReadCold). On a warm cache the threads share the parsing, and on
// two cores they still read faster than one thread does.
inline constexpr std::size_t readThreads = 16;

// Runs work(i) for every i below `count` on up to `threads` threads, and hands each result
// to take(i, result) on the calling thread in the order of i, so that a caller's output,
// progress and messages come in the same order as from a plain loop. `keepGoing`, when
// given, is asked on the calling thread before each result is taken; once it says no, no
// result is taken and no work begun, the work under way is waited for, and the call
// returns false. A few items are done on the calling thread alone, with no thread started.
// `work` must be safe to run on several threads at once for different i; it runs a bounded
// way ahead of `take`.
template <typename Result>
bool workInOrder(std::size_t count, std::size_t threads, const std::function<Result(std::size_t)>& work,
                 const std::function<void(std::size_t, Result&&)>& take, const std::function<bool()>& keepGoing = {}) {
  // The items go in blocks, each done by one thread and handed over whole, so that a
  // thread is woken once a block and not once an item; a thread is worth its start only
  // for a few blocks.
  constexpr std::size_t blockSize = 16;
  const std::size_t blockCount = (count + blockSize - 1) / blockSize;
  threads = std::clamp<std::size_t>(blockCount / 2, 1, std::max<std::size_t>(threads, 1));
  if (threads == 1) {
    for (std::size_t i = 0; i < count; ++i) {
      if (keepGoing && !keepGoing()) return false;
      take(i, work(i));
    }
    return true;
  }

  // The blocks begun and not yet taken, in a ring: block b at b % ring.
  struct Block {
    std::vector<std::optional<Result>> results;
    bool done = false;
  };
  const std::size_t ring = 8 * threads;
  std::vector<Block> blocks(ring);
  std::mutex mutex;
  std::condition_variable blockDone;  // the caller waits for the block it takes next
  std::condition_variable roomFreed;  // a block was taken; a worker may begin one more
  std::size_t next = 0;               // the next block to begin
  std::size_t taken = 0;              // the blocks taken so far
  bool stopping = false;

  // Does block b, with `lock` held before and after.
  const auto doBlock = [&](std::size_t b, std::unique_lock<std::mutex>& lock) {
    Block& block = blocks[b % ring];
    lock.unlock();
    const std::size_t end = std::min(count, (b + 1) * blockSize);
    block.results.resize(end - b * blockSize);
    for (std::size_t i = b * blockSize; i < end; ++i) block.results[i - b * blockSize].emplace(work(i));
    lock.lock();
    block.done = true;
    if (b == taken) blockDone.notify_one();
  };
  const auto worker = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      roomFreed.wait(lock, [&] { return stopping || next >= blockCount || next < taken + ring; });
      if (stopping || next >= blockCount) return;
      doBlock(next++, lock);
    }
  };
  std::vector<std::jthread> workers;
  workers.reserve(threads);
  for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(worker);

  bool whole = true;
  for (std::size_t b = 0; whole && b < blockCount; ++b) {
    std::unique_lock lock(mutex);
    // A block no worker has begun yet is done here rather than waited for.
    if (next == b) doBlock(next++, lock);
    blockDone.wait(lock, [&] { return blocks[b % ring].done; });
    Block& block = blocks[b % ring];
    lock.unlock();
    for (std::size_t k = 0; k < block.results.size(); ++k) {
      if (keepGoing && !keepGoing()) {
        whole = false;
        break;
      }
      take(b * blockSize + k, std::move(*block.results[k]));
    }
    block.results.clear();
    lock.lock();
    block.done = false;
    taken = b + 1;
    lock.unlock();
    roomFreed.notify_one();
  }
  {
    const std::lock_guard lock(mutex);
    stopping = true;
  }
  roomFreed.notify_all();
  return whole;
}

// Runs part(begin, end) over contiguous parts of 0..count-1, each of at least `leastPart`
// items, on up to `threads` threads (and no more than the processor has), the first part
// on the calling thread; returns when every part is done. For a pass over a long list in
// memory, whose items are independent: each thread goes through its own stretch of it.
inline void workInParts(std::size_t count, std::size_t leastPart, std::size_t threads,
                        const std::function<void(std::size_t begin, std::size_t end)>& part) {
  const std::size_t processors = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
  const std::size_t parts = std::clamp<std::size_t>(count / std::max<std::size_t>(leastPart, 1), 1,
                                                    std::min(std::max<std::size_t>(threads, 1), processors));
  std::vector<std::jthread> helpers;
  helpers.reserve(parts - 1);
  for (std::size_t p = 1; p < parts; ++p) helpers.emplace_back(part, count * p / parts, count * (p + 1) / parts);
  part(0, count / parts);
}

}  // namespace lumo

#include "rules/parallel_reads.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace lumo {

void readInParallel(std::size_t count, const std::function<void(std::size_t)>& read) {
  // A thread is worth its start only for a good many files: a preview of ten rows stays on
  // the caller's thread. The threads take every n-th file, so that together they go
  // through a folder in its order.
  constexpr std::size_t filesPerThread = 256;
  constexpr std::size_t maxThreads = 4;
  const std::size_t threads = std::clamp<std::size_t>(
      std::min<std::size_t>(count / filesPerThread, std::thread::hardware_concurrency()), 1, maxThreads);
  const auto readPart = [&](std::size_t part) {
    for (std::size_t i = part; i < count; i += threads) read(i);
  };
  std::vector<std::jthread> helpers;
  for (std::size_t part = 1; part < threads; ++part) helpers.emplace_back(readPart, part);
  readPart(0);
}

}  // namespace lumo

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "system/work_in_order.h"

namespace lumo {
namespace {

// Work that ends out of order: every seventh item takes a moment longer than the others.
std::string slowWork(std::size_t i) {
  if (i % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  return "item " + std::to_string(i) + std::string(40, 'x');
}

TEST(WorkInOrder, EveryResultIsTakenOnceInOrderOnTheCallingThread) {
  const std::thread::id caller = std::this_thread::get_id();
  for (const std::size_t threads : {1, 8}) {
    for (const std::size_t count : {0, 1, 15, 16, 17, 63, 1000}) {
      std::vector<std::size_t> order;
      bool elsewhere = false;
      bool right = true;
      const bool whole = workInOrder<std::string>(count, threads, slowWork, [&](std::size_t i, std::string&& result) {
        order.push_back(i);
        elsewhere |= std::this_thread::get_id() != caller;
        right &= result == slowWork(i);
      });
      const std::string label = std::to_string(count) + " items over " + std::to_string(threads) + " threads";
      EXPECT_TRUE(whole) << label;
      ASSERT_EQ(order.size(), count) << label;
      for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(order[i], i) << label;
      EXPECT_FALSE(elsewhere) << label;
      EXPECT_TRUE(right) << label;
    }
  }
}

// A stop takes nothing more and returns once no work runs; and the work never runs far
// ahead of what was taken, however many items there are.
TEST(WorkInOrder, AStopWaitsForTheWorkUnderWayAndWorkStaysCloseBehindTheTaking) {
  std::atomic<std::size_t> begun{0};
  std::atomic<int> running{0};
  const auto work = [&](std::size_t i) {
    ++begun;
    ++running;
    std::string result = slowWork(i);
    --running;
    return result;
  };
  std::size_t taken = 0;
  std::size_t furthestAhead = 0;
  const bool whole = workInOrder<std::string>(
      20'000, 8, work,
      [&](std::size_t i, std::string&&) {
        ++taken;
        furthestAhead = std::max(furthestAhead, begun.load() - i);
      },
      [&] { return taken < 3000; });
  EXPECT_FALSE(whole);
  EXPECT_EQ(taken, 3000u);
  EXPECT_EQ(running.load(), 0) << "work still ran after the call returned";
  EXPECT_LT(begun.load(), 5000u);
  EXPECT_LE(furthestAhead, 8u * 8 * 16 + 8 * 16);
}

}  // namespace
}  // namespace lumo

#include "cli/ordered_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sched.h>
#include <string>
#include <vector>

namespace kestrel {
namespace {

/// A computation that takes longer for some indices than for others, so that the workers
/// finish out of order.
std::string slowly(std::size_t i) {
  std::this_thread::sleep_for(std::chrono::microseconds((i * 7919) % 5 * 200));
  return "result " + std::to_string(i);
}

TEST(ComputeInOrder, TakesEveryResultInIndexOrderWithAtMostTheWindowHeld) {
  struct Case {
    std::size_t count, threads, window;
  } cases[] = {{0, 4, 8}, {1, 4, 8}, {200, 0, 4}, {200, 1, 1}, {200, 1, 4}, {200, 4, 1},
               {200, 4, 3}, {200, 8, 16}, {7, 16, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.count << " on " << c.threads << " threads, window "
                                      << c.window);
    std::atomic<std::size_t> held{0}, mostHeld{0};
    std::vector<std::size_t> taken;
    computeInOrder<std::string>(
        c.count, c.threads, c.window,
        [&](std::size_t i) {
          std::string result = slowly(i);
          const std::size_t now = ++held;
          for (std::size_t most = mostHeld; now > most && !mostHeld.compare_exchange_weak(most, now);) {
          }
          return result;
        },
        [&](std::size_t i, std::string&& result) {
          EXPECT_EQ(result, "result " + std::to_string(i));
          taken.push_back(i);
          // Slower than the workers together, so that an unbounded pool would pile results up.
          std::this_thread::sleep_for(std::chrono::microseconds(300));
          --held;
          return true;
        });
    ASSERT_EQ(taken.size(), c.count);
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], i);
    // The window's results and the one being taken.
    EXPECT_LE(mostHeld.load(), std::max<std::size_t>(c.window, 1) + 1);
  }
}

TEST(ComputeInOrder, AResultRefusedStopsTheTakingAndTheComputing) {
  constexpr std::size_t kWindow = 4;
  std::atomic<std::size_t> highestComputed{0};
  std::vector<std::size_t> taken;
  computeInOrder<std::size_t>(
      1000, 4, kWindow,
      [&](std::size_t i) {
        for (std::size_t high = highestComputed; i > high && !highestComputed.compare_exchange_weak(high, i);) {
        }
        return i;
      },
      [&](std::size_t i, std::size_t&&) {
        taken.push_back(i);
        return i < 10;
      });
  EXPECT_EQ(taken.size(), 11u);
  // Nothing beyond the window after the refused result was started.
  EXPECT_LE(highestComputed.load(), 10 + kWindow);
}

TEST(ComputeInOrder, TheCallingThreadComputesBesideOneWorker) {
  // One worker on two CPUs: while its next result is not ready, the calling thread computes
  // rather than wait, so both threads compute sections.
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<std::size_t> byCaller{0}, byWorker{0};
  std::vector<std::size_t> taken;
  computeInOrder<std::string>(
      100, 1, 4,
      [&](std::size_t i) {
        ++(std::this_thread::get_id() == caller ? byCaller : byWorker);
        return slowly(i);
      },
      [&](std::size_t i, std::string&& result) {
        EXPECT_EQ(result, "result " + std::to_string(i));
        taken.push_back(i);
        return true;
      });
  EXPECT_EQ(taken.size(), 100u);
  EXPECT_GT(byCaller.load(), 0u);
  EXPECT_GT(byWorker.load(), 0u);
  EXPECT_EQ(byCaller + byWorker, 100u);
}

TEST(UsableCpuCount, IsTheAffinityMask) {
  cpu_set_t set;
  CPU_ZERO(&set);
  ASSERT_EQ(::sched_getaffinity(0, sizeof set, &set), 0);
  EXPECT_EQ(usableCpuCount(), static_cast<std::size_t>(CPU_COUNT(&set)));
  // Narrowed to one CPU, as taskset does, the count follows.
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  std::size_t narrowed = 0;
  std::thread([&] {
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    narrowed = usableCpuCount();
  }).join();
  EXPECT_EQ(narrowed, 1u);
}

}  // namespace
}  // namespace kestrel

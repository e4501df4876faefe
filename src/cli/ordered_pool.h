#pragma once
// Work on several threads whose results are taken on the calling thread in index order, with
// at most a fixed number of results held at any time: a sweep computes its sections ahead while
// the calling thread writes the files one after another, in bounded memory.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace kestrel {

/// The CPUs this process may run on (its affinity mask, as taskset or a container sets it), at
/// least 1.
std::size_t usableCpuCount();

/// The fewest sections a worker thread is started for: fewer are computed on the calling
/// thread sooner than a thread is started for them. The command line's sweep and the Python
/// module's share it.
constexpr std::size_t kSectionsPerThread = 16;

/// The worker threads for `sections` sections: one per kSectionsPerThread, at least one, and
/// no more than `most`.
inline std::size_t workersFor(std::size_t sections, std::size_t most) {
  const std::size_t byCount = sections / kSectionsPerThread;
  return std::min(most, byCount > 1 ? byCount : std::size_t{1});
}

/// Starts up to `count` threads running `work`, each with every signal blocked, so that a signal
/// sent to the process is taken by the thread that started them (the one that writes the
/// files). Fewer, or none, when the system refuses more threads.
std::vector<std::thread> startWorkers(std::size_t count, const std::function<void()>& work);

/// Computes `compute(i)` for every i below `count` on up to `workers` threads and the calling
/// thread, and hands each result to `take(i, result)` on the calling thread, in the order of i.
/// Beside the result in `take`'s hands, at most `window` results are computed or being computed
/// at any time. The calling thread computes whenever the result it must take next is not
/// ready, so one worker on two CPUs keeps both busy. One worker starts at once; another is
/// started each time a result is not ready when it is wanted (the computing is behind the
/// taking), so no more threads compete for the CPUs than it takes to keep ahead. When `take` returns false no further result is taken
/// and no further computation is started; the call returns once the workers have stopped.
/// With no worker (or none to be had) everything runs on the calling thread, one index after
/// another. `compute` must not throw.
template <typename Result>
void computeInOrder(std::size_t count, std::size_t workers, std::size_t window,
                    const std::function<Result(std::size_t)>& compute,
                    const std::function<bool(std::size_t, Result&&)>& take) {
  const auto oneAfterAnother = [&] {
    for (std::size_t i = 0; i < count; ++i) {
      if (!take(i, compute(i))) return;
    }
  };
  if (workers < 1 || count < 2) return oneAfterAnother();
  if (window < 1) window = 1;
  std::mutex mutex;
  std::condition_variable resultReady, roomFreed;
  std::vector<std::optional<Result>> slots(window);
  std::size_t nextToCompute = 0;  // the next index to be claimed
  std::size_t nextToTake = 0;     // the next index the caller takes
  bool stopped = false;

  const auto work = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      roomFreed.wait(lock, [&] {
        return stopped || nextToCompute == count || nextToCompute < nextToTake + window;
      });
      if (stopped || nextToCompute == count) return;
      const std::size_t i = nextToCompute++;
      lock.unlock();
      Result result = compute(i);
      lock.lock();
      slots[i % window].emplace(std::move(result));
      if (i == nextToTake) resultReady.notify_one();
    }
  };
  const std::size_t wakeEvery = std::max<std::size_t>(1, window / 4);
  const std::size_t mostWorkers = std::min(workers, count - 1);
  std::vector<std::thread> started = startWorkers(1, work);
  if (started.empty()) return oneAfterAnother();
  bool mayGrow = started.size() < mostWorkers;
  for (std::size_t i = 0; i < count; ++i) {
    std::optional<Result> result;
    {
      std::unique_lock lock(mutex);
      if (mayGrow && !slots[i % window].has_value()) {
        lock.unlock();
        std::vector<std::thread> more = startWorkers(1, work);
        for (std::thread& worker : more) started.push_back(std::move(worker));
        // None to be had: the ones started do the work.
        mayGrow = !more.empty() && started.size() < mostWorkers;
        lock.lock();
      }
      // While its next result is not ready, the calling thread computes one that may be
      // computed now, rather than wait to be woken (which costs most on a busy machine).
      while (!slots[i % window].has_value()) {
        if (nextToCompute < count && nextToCompute < nextToTake + window) {
          const std::size_t j = nextToCompute++;
          lock.unlock();
          Result computed = compute(j);
          lock.lock();
          slots[j % window].emplace(std::move(computed));
        } else {
          resultReady.wait(lock);
        }
      }
      result.swap(slots[i % window]);
      ++nextToTake;
    }
    // The workers are woken when a quarter of the window is free, not for every result taken:
    // each wake-up is a system call.
    if ((i + 1) % wakeEvery == 0) roomFreed.notify_all();
    if (!take(i, std::move(*result))) {
      std::lock_guard lock(mutex);
      stopped = true;
      break;
    }
  }
  roomFreed.notify_all();
  for (std::thread& worker : started) worker.join();
}

}  // namespace kestrel

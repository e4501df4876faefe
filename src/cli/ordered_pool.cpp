#include "cli/ordered_pool.h"

#include <csignal>
#include <pthread.h>
#include <sched.h>
#include <system_error>

namespace kestrel {

std::size_t usableCpuCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return static_cast<std::size_t>(count);
  }
  const unsigned reported = std::thread::hardware_concurrency();
  return reported > 0 ? reported : 1;
}

std::vector<std::thread> startWorkers(std::size_t count, const std::function<void()>& work) {
  // A new thread starts with the mask of the thread that makes it.
  sigset_t all, saved;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &saved);
  std::vector<std::thread> workers;
  workers.reserve(count);
  try {
    for (std::size_t i = 0; i < count; ++i) workers.emplace_back(work);
  } catch (const std::system_error&) {
    // The system has no more threads to give: the ones started do the work.
  }
  ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  return workers;
}

}  // namespace kestrel

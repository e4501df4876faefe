/* floor SOURCE TARGET: writes the bytes of SOURCE to TARGET as The Kestrel writes its output
 * file, and nothing else: a temporary file beside the target, the bytes in one write, a sync to
 * disk only when an existing file is replaced, the permissions of a newly created file, then a
 * rename over the target.
 *
 * It is the floor of a session's cost: a process that starts, has the file's bytes and writes
 * them safely. bench/compare.sh builds it static with -O2 and times it beside the program. */
#define _GNU_SOURCE /* mkostemp */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int fail(const char* what) {
  fprintf(stderr, "floor: %s: %s\n", what, strerror(errno));
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fputs("usage: floor SOURCE TARGET\n", stderr);
    return 2;
  }
  const char* source = argv[1];
  const char* target = argv[2];

  /* The bytes the file must hold. */
  const int in = open(source, O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (in < 0 || fstat(in, &info) != 0) return fail(source);
  const size_t size = (size_t)info.st_size;
  char* bytes = malloc(size > 0 ? size : 1);
  if (bytes == NULL) return fail("malloc");
  size_t done = 0;
  while (done < size) {
    const ssize_t n = read(in, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(source);
    done += (size_t)n;
  }
  close(in);

  /* A temporary name beside the target, in the target's folder. */
  const int replacing = stat(target, &info) == 0;
  const char* slash = strrchr(target, '/');
  const size_t folder = slash ? (size_t)(slash - target) + 1 : 0;
  const char* base = target + folder;
  char temporary[4096];
  if (snprintf(temporary, sizeof temporary, "%.*s.%s.floor-XXXXXX", (int)folder, target, base) >=
      (int)sizeof temporary) {
    errno = ENAMETOOLONG;
    return fail(target);
  }
  const int out = mkostemp(temporary, O_CLOEXEC);
  if (out < 0) return fail(temporary);

  done = 0;
  while (done < size) {
    const ssize_t n = write(out, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(temporary);
    done += (size_t)n;
  }
  /* An existing file is replaced only once the new one is on disk. */
  if (replacing && fsync(out) != 0) return fail(temporary);
  if (close(out) != 0) return fail(temporary);
  const mode_t mask = umask(0);
  umask(mask);
  if (chmod(temporary, 0666 & ~mask) != 0) return fail(temporary);
  if (rename(temporary, target) != 0) {
    const int saved = errno;
    unlink(temporary);
    errno = saved;
    return fail(target);
  }
  return 0;
}

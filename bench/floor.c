/* floor SOURCE TARGET: writes the bytes of SOURCE to TARGET as The Kestrel writes its output
 * file, and nothing else: a file with no name until it is whole (O_TMPFILE) with the mode of a
 * new file, the bytes in one write, a sync to disk only when an existing file is replaced, then
 * a link under the target (a new name) or under a temporary name renamed over the target; where
 * the file system makes no unnamed files, a named temporary file beside the target instead.
 *
 * It is the floor of a session's cost: a process that starts, has the file's bytes and writes
 * them safely. bench/compare.sh builds it static with -O2 and times it beside the program. */
#define _GNU_SOURCE /* mkostemp, O_TMPFILE */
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
  char folderName[4096];
  snprintf(folderName, sizeof folderName, "%.*s", folder > 0 ? (int)folder : 1,
           folder > 0 ? target : ".");
  int out = open(folderName, O_TMPFILE | O_WRONLY | O_CLOEXEC, replacing ? 0600 : 0666);
  const int unnamed = out >= 0;
  if (!unnamed) out = mkostemp(temporary, O_CLOEXEC);
  if (out < 0) return fail(temporary);

  done = 0;
  while (done < size) {
    const ssize_t n = write(out, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(temporary);
    done += (size_t)n;
  }
  /* A new unnamed file has its mode from its creation (0666 less the umask). */
  if (replacing || !unnamed) {
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(out, 0666 & ~mask) != 0) return fail(temporary);
  }
  /* An existing file is replaced only once the new one is on disk. */
  if (replacing && fsync(out) != 0) return fail(temporary);
  if (unnamed) {
    char self[64];
    snprintf(self, sizeof self, "/proc/self/fd/%d", out);
    if (!replacing) {
      if (linkat(AT_FDCWD, self, AT_FDCWD, target, AT_SYMLINK_FOLLOW) != 0) return fail(target);
      return close(out) != 0 ? fail(target) : 0;
    }
    /* A fresh temporary name for the link, then the rename. */
    memcpy(temporary + strlen(temporary) - 6, "floor0", 6);
    if (linkat(AT_FDCWD, self, AT_FDCWD, temporary, AT_SYMLINK_FOLLOW) != 0) {
      return fail(temporary);
    }
  }
  if (close(out) != 0) return fail(temporary);
  if (rename(temporary, target) != 0) {
    const int saved = errno;
    unlink(temporary);
    errno = saved;
    return fail(target);
  }
  return 0;
}

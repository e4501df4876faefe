/* sweep_floor PACK LIST FOLDER: creates the files of a sweep as The Kestrel creates each of its
 * output files, one after another, and does nothing else: the floor of a sweep's cost.
 *
 * PACK holds the bytes of every file, one after another; LIST has one line a file, "SIZE NAME",
 * in the same order (bench/sweep.sh makes both from a sweep of the program). Each file's bytes
 * are read from the pack into one buffer, reused, just before the file is made: the pack is
 * neither mapped nor held whole, so the floor pays no page fault for each of its pages (a
 * sweep's pack is hundreds of megabytes) and, like the program, holds one file's text at a
 * time.
 * Each file is made the program's safe way: a file with no name until it is whole (O_TMPFILE)
 * with the mode of a new file, the bytes, a sync to disk only when an existing file is replaced,
 * then a link under its name (a new name) or under a temporary name renamed over the old file;
 * where the file system makes no unnamed files, a named temporary file beside its name (mkostemp)
 * renamed over it. bench/sweep.sh builds it static with -O2. */
#define _GNU_SOURCE /* mkostemp, O_TMPFILE */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int fail(const char* what) {
  fprintf(stderr, "sweep_floor: %s: %s\n", what, strerror(errno));
  return 1;
}

/* Writes one file safely; 0, or 1 after the message. */
static int create(const char* folder, const char* name, const char* bytes, size_t size,
                  mode_t mode) {
  char target[4096], temporary[4096];
  if (snprintf(target, sizeof target, "%s/%s", folder, name) >= (int)sizeof target ||
      snprintf(temporary, sizeof temporary, "%s/.%s.floor-XXXXXX", folder, name) >=
          (int)sizeof temporary) {
    errno = ENAMETOOLONG;
    return fail(name);
  }
  struct stat info;
  const int replacing = stat(target, &info) == 0;
  int out = open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, replacing ? 0600 : 0666);
  const int unnamed = out >= 0;
  if (!unnamed) out = mkostemp(temporary, O_CLOEXEC);
  if (out < 0) return fail(temporary);
  if ((replacing || !unnamed) && fchmod(out, mode) != 0) return fail(temporary);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(out, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(temporary);
    done += (size_t)n;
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

int main(int argc, char** argv) {
  if (argc != 4) {
    fputs("usage: sweep_floor PACK LIST FOLDER\n", stderr);
    return 2;
  }
  const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
  if (in < 0) return fail(argv[1]);
  size_t room = 1 << 16;
  char* bytes = malloc(room);
  if (bytes == NULL) return fail("malloc");
  FILE* list = fopen(argv[2], "r");
  if (list == NULL) return fail(argv[2]);

  const mode_t mask = umask(0);
  umask(mask);
  size_t size = 0;
  char name[1024];
  while (fscanf(list, "%zu %1023s", &size, name) == 2) {
    if (size > room) {
      room = size;
      bytes = realloc(bytes, room);
      if (bytes == NULL) return fail("realloc");
    }
    size_t done = 0;
    while (done < size) {
      const ssize_t n = read(in, bytes + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n == 0) errno = EINVAL;
        return fail("the list runs past the end of the pack");
      }
      done += (size_t)n;
    }
    if (create(argv[3], name, bytes, size, 0666 & ~mask) != 0) return 1;
  }
  return 0;
}

/* floor_nolibc TARGET: writes the bytes built into it to TARGET the safe way, with nothing but
 * system calls: no C library, so no start-up of one (its CPU feature probing, each `cpuid` a VM
 * exit on a virtual machine). The distance from it to bench/floor.c is what the C library's
 * start-up costs; the distance to the program, what the program does beyond the machine's
 * limit for the job.
 *
 * A new target: an unnamed file (O_TMPFILE) in the target's folder, the bytes in one write,
 * the file linked under the target's name. A target that exists (the link fails with EEXIST):
 * the mode of a new file, a sync to disk, a link under a temporary name and its rename over the
 * target, as the program replaces a file. The file's mode honours the umask as open does.
 *
 * bench/compare.sh builds it static with -nostdlib for x86-64 Linux, the bytes from a header it
 * makes from the program's own file (-DBYTES_HEADER="...", which defines `kBytes`). */

#ifndef BYTES_HEADER
#error "build with -DBYTES_HEADER=\"file\" defining: static const char kBytes[] = {...};"
#endif
#include BYTES_HEADER

enum {
  kWrite = 1,
  kClose = 3,
  kOpen = 2,
  kFsync = 74,
  kRename = 82,
  kFchmod = 91,
  kUmask = 95,
  kExit = 60,
  kLinkat = 265,
};
enum {
  kAtFdCwd = -100,
  kAtSymlinkFollow = 0x400,
  kOTmpfileWrite = 020000000 | 0200000 | 01 | 02000000, /* O_TMPFILE | O_WRONLY | O_CLOEXEC */
  kEExist = 17,
};

static long call3(long number, long a, long b, long c) {
  long result;
  __asm__ volatile("syscall"
                   : "=a"(result)
                   : "a"(number), "D"(a), "S"(b), "d"(c)
                   : "rcx", "r11", "memory");
  return result;
}

static long call5(long number, long a, long b, long c, long d, long e) {
  long result;
  register long r10 __asm__("r10") = d;
  register long r8 __asm__("r8") = e;
  __asm__ volatile("syscall"
                   : "=a"(result)
                   : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8)
                   : "rcx", "r11", "memory");
  return result;
}

__attribute__((noreturn)) static void quit(long status) {
  for (;;) call3(kExit, status, 0, 0);
}

static void fail(const char* what) {
  long n = 0;
  while (what[n] != '\0') ++n;
  call3(kWrite, 2, (long)"floor_nolibc: cannot ", 21);
  call3(kWrite, 2, (long)what, n);
  call3(kWrite, 2, (long)"\n", 1);
  quit(1);
}

/* "/proc/self/fd/N" for a descriptor below 1000. */
static void selfPath(char* path, long fd) {
  const char prefix[] = "/proc/self/fd/";
  long n = 0;
  for (; prefix[n] != '\0'; ++n) path[n] = prefix[n];
  char digits[4];
  long count = 0;
  do {
    digits[count++] = (char)('0' + fd % 10);
    fd /= 10;
  } while (fd > 0 && count < 3);
  while (count > 0) path[n++] = digits[--count];
  path[n] = '\0';
}

__attribute__((noreturn, used)) void floor_nolibc_main(long* stack) {
  const long argc = stack[0];
  char** argv = (char**)(stack + 1);
  if (argc != 2) fail("run: usage: floor_nolibc TARGET");
  const char* target = argv[1];
  /* The target's folder: its text up to the last '/', or ".". */
  char folder[4096];
  long slash = -1, n = 0;
  for (; target[n] != '\0' && n < (long)sizeof folder - 1; ++n) {
    folder[n] = target[n];
    if (target[n] == '/') slash = n;
  }
  if (slash < 0) {
    folder[0] = '.';
    folder[1] = '\0';
  } else {
    folder[slash + 1] = '\0';
  }
  const long out = call3(kOpen, (long)folder, kOTmpfileWrite, 0666);
  if (out < 0) fail("make an unnamed file");
  long done = 0;
  while (done < (long)sizeof kBytes) {
    const long written = call3(kWrite, out, (long)(kBytes + done), (long)sizeof kBytes - done);
    if (written <= 0) fail("write");
    done += written;
  }
  char self[32];
  selfPath(self, out);
  const long linked = call5(kLinkat, kAtFdCwd, (long)self, kAtFdCwd, (long)target,
                            kAtSymlinkFollow);
  if (linked == -kEExist) {
    /* Replacing: the mode of a new file, the bytes on disk, then a rename over the target. */
    const long mask = call3(kUmask, 0, 0, 0);
    call3(kUmask, mask, 0, 0);
    if (call3(kFchmod, out, 0666 & ~mask, 0) != 0) fail("set the mode");
    if (call3(kFsync, out, 0, 0) != 0) fail("sync");
    char temporary[4200];
    long t = 0;
    for (; target[t] != '\0' && t < 4096; ++t) temporary[t] = target[t];
    const char suffix[] = ".floor-nolibc";
    for (long s = 0; suffix[s] != '\0'; ++s) temporary[t++] = suffix[s];
    temporary[t] = '\0';
    if (call5(kLinkat, kAtFdCwd, (long)self, kAtFdCwd, (long)temporary, kAtSymlinkFollow) != 0) {
      fail("link the temporary name");
    }
    if (call3(kRename, (long)temporary, (long)target, 0) != 0) fail("rename");
  } else if (linked != 0) {
    fail("link the file");
  }
  if (call3(kClose, out, 0, 0) != 0) fail("close");
  quit(0);
}

/* The process starts here with the argument count, the arguments and the environment on the
 * stack; the stack is aligned for the call. */
__asm__(
    ".text\n"
    ".globl _start\n"
    "_start:\n"
    "  xor %rbp, %rbp\n"
    "  mov %rsp, %rdi\n"
    "  and $-16, %rsp\n"
    "  call floor_nolibc_main\n"
    "  hlt\n");

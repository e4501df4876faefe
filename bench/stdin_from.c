/* stdin_from FILE PROGRAM [ARGUMENT...]: runs PROGRAM (a path) with FILE as its standard
 * input, in place of this process: open, dup2, execve. No shell, no fork.
 *
 * Debian's hyperfine (1.15) gives every command /dev/null as its standard input and has no
 * --input option, so bench/compare.sh starts each timed command through this. It is built
 * without the C library (x86-64 Linux system calls, -nostdlib -static): the C library's start-up
 * alone (its CPU feature probing) costs more here than the rest of this program's exec, and
 * every timed command pays this program's cost, which compare.sh measures on its own too. */

enum {
  kWrite = 1,
  kOpen = 2,
  kClose = 3,
  kDup2 = 33,
  kExecve = 59,
  kExit = 60,
};

static long call3(long number, long a, long b, long c) {
  long result;
  __asm__ volatile("syscall"
                   : "=a"(result)
                   : "a"(number), "D"(a), "S"(b), "d"(c)
                   : "rcx", "r11", "memory");
  return result;
}

static long length(const char* text) {
  long n = 0;
  while (text[n] != '\0') ++n;
  return n;
}

static void say(const char* text) { call3(kWrite, 2, (long)text, length(text)); }

__attribute__((noreturn)) static void quit(long status) {
  for (;;) call3(kExit, status, 0, 0);
}

__attribute__((noreturn, used)) void stdin_from_main(long* stack) {
  const long argc = stack[0];
  char** argv = (char**)(stack + 1);
  char** environment = argv + argc + 1;
  if (argc < 3) {
    say("usage: stdin_from FILE PROGRAM [ARGUMENT...]\n");
    quit(2);
  }
  const long fd = call3(kOpen, (long)argv[1], 0 /* O_RDONLY */, 0);
  if (fd < 0) {
    say("stdin_from: cannot open ");
    say(argv[1]);
    say("\n");
    quit(2);
  }
  if (fd != 0) {
    call3(kDup2, fd, 0, 0);
    call3(kClose, fd, 0, 0);
  }
  call3(kExecve, (long)argv[2], (long)(argv + 2), (long)environment);
  say("stdin_from: cannot run ");
  say(argv[2]);
  say("\n");
  quit(127);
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
    "  call stdin_from_main\n"
    "  hlt\n");

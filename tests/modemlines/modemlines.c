/* Loaded into Wine with LD_PRELOAD by the test scripts. A pseudo-terminal has no modem lines, so Linux
 * refuses TIOCMBIS/TIOCMBIC/TIOCMSET/TIOCMGET on it and EscapeCommFunction(SETRTS) fails. This library
 * lets those requests succeed on pseudo-terminals, keeps the line state per process, and appends each
 * RTS change to the file named by MQ_MODEMLINES_LOG ("RTS 1" / "RTS 0"), as a null-modem cable would. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

static int modem_state = TIOCM_DTR | TIOCM_CTS | TIOCM_DSR | TIOCM_CD;

static void log_rts(int before, int after) {
  const char *path = getenv("MQ_MODEMLINES_LOG");
  if (!path || ((before ^ after) & TIOCM_RTS) == 0) return;
  FILE *f = fopen(path, "a");
  if (!f) return;
  fprintf(f, "RTS %d\n", (after & TIOCM_RTS) ? 1 : 0);
  fclose(f);
}

static int is_pty(int fd) {
  char link[64], target[256];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, target, sizeof target - 1);
  if (n <= 0) return 0;
  target[n] = 0;
  return target[0] == '/' && target[1] == 'd' && target[5] == 'p' && target[6] == 't' && target[7] == 's';
}

int ioctl(int fd, unsigned long request, ...) {
  static int (*real_ioctl)(int, unsigned long, ...);
  if (!real_ioctl) real_ioctl = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
  va_list ap;
  va_start(ap, request);
  void *arg = va_arg(ap, void *);
  va_end(ap);

  switch (request) {
  case TIOCMGET: case TIOCMSET: case TIOCMBIS: case TIOCMBIC: {
    int r = real_ioctl(fd, request, arg);
    if (r == 0 || !is_pty(fd)) return r;
    int before = modem_state, bits = arg ? *(int *)arg : 0;
    if (request == TIOCMGET) { *(int *)arg = modem_state; return 0; }
    if (request == TIOCMSET) modem_state = bits;
    if (request == TIOCMBIS) modem_state |= bits;
    if (request == TIOCMBIC) modem_state &= ~bits;
    log_rts(before, modem_state);
    errno = 0;
    return 0;
  }
  default:
    return real_ioctl(fd, request, arg);
  }
}

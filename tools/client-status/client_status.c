/* Asks a Camfrog client under Wine to change the own status, the way the
 * client takes such requests: window messages to its main window. Zorva runs
 * this small Windows program with the client's Wine prefix, since a Linux
 * process cannot send messages to a Wine window.
 *
 * Usage: zorva-client-status.exe STATUS
 *   STATUS: 1 Online, 2 Busy, 4 Away, 8 Invisible, 16 Privacy.
 * Exit status: 0 the request was delivered; 1 wrong usage; 2 no client window
 * is open; 3 the client did not accept status requests. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

enum {
  kAskAccepts = 1755,   /* answered with 22 when the client takes status requests */
  kSetStatus = 1756,    /* the status value as the first parameter */
  kAskOnline = 1757,    /* answered with 0 when the client must first be set online */
  kAccepts = 22,
  kOnline = 1,
};

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: zorva-client-status STATUS\n");
    return 1;
  }
  char* end = NULL;
  const long status = strtol(argv[1], &end, 10);
  if (*argv[1] == '\0' || *end != '\0' || status <= 0) {
    fprintf(stderr, "zorva-client-status: not a status value: %s\n", argv[1]);
    return 1;
  }
  const HWND client = FindWindowW(L"#32770", L"Camfrog Video Chat");
  if (client == NULL) return 2;
  if (SendMessageW(client, kAskAccepts, 0, 0) != kAccepts) return 3;
  if (SendMessageW(client, kAskOnline, 0, 0) == 0) SendMessageW(client, kSetStatus, kOnline, 0);
  SendMessageW(client, kSetStatus, (WPARAM)status, 0);
  return 0;
}

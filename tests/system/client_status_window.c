/* A stand-in for the Camfrog client's main window, for tests under Wine: a
 * dialog-class window titled "Camfrog Video Chat" that prints each status
 * message it gets as "MESSAGE FIRST SECOND" on standard output.
 *
 * Usage: client-status-window.exe ACCEPTS ONLINE
 *   ACCEPTS: the answer to message 1755; ONLINE: the answer to message 1757.
 * Prints "ready" once the window exists, and ends on a 1756 that is not the
 * Online value 1, or after 30 seconds. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

static LRESULT accepts = 0;
static LRESULT online = 0;

static INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM first, LPARAM second) {
  if (message < 1755 || message > 1757) {
    if (message == WM_TIMER) PostQuitMessage(0);
    return FALSE;
  }
  printf("%u %llu %lld\n", message, (unsigned long long)first, (long long)second);
  fflush(stdout);
  LRESULT answer = 0;
  if (message == 1755) answer = accepts;
  if (message == 1757) answer = online;
  if (message == 1756 && first != 1) PostQuitMessage(0);
  SetWindowLongPtrW(window, DWLP_MSGRESULT, answer);
  return TRUE;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: client-status-window ACCEPTS ONLINE\n");
    return 1;
  }
  accepts = atoi(argv[1]);
  online = atoi(argv[2]);
  /* An empty dialog template: the window gets the dialog class "#32770". */
  static struct {
    DLGTEMPLATE dialog;
    WORD menu, windowClass, title;
  } __attribute__((aligned(4))) layout = {{WS_POPUP, 0, 0, 0, 0, 10, 10}, 0, 0, 0};
  /* In a fresh Wine prefix the first window may come before Wine's desktop
   * is up; it is tried again for a few seconds. */
  HWND window = NULL;
  for (int attempt = 0; window == NULL && attempt < 100; ++attempt) {
    window = CreateDialogIndirectParamW(GetModuleHandleW(NULL), &layout.dialog, NULL, dialogProc, 0);
    if (window == NULL) Sleep(100);
  }
  if (window == NULL) {
    fprintf(stderr, "client-status-window: no window (error %lu)\n", GetLastError());
    return 2;
  }
  SetWindowTextW(window, L"Camfrog Video Chat");
  SetTimer(window, 1, 30000, NULL);
  printf("ready\n");
  fflush(stdout);
  MSG msg;
  while (GetMessageW(&msg, NULL, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

/* Relays the own-status window messages from Zorva to a Camfrog client under
 * Wine: a Linux process cannot send messages to a Wine window, so Zorva runs
 * this small Windows program with Wine in the client's prefix and talks to it
 * over its standard input and output, one line per request:
 *
 *   find                              -> the client's main window, 0 for none
 *   send WINDOW MESSAGE FIRST SECOND  -> the window's answer
 *
 * Only the window `find` answered with and only the own-status messages
 * 1755-1757 are sent; any other request is answered with "error". The program
 * ends at the end of its input. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

static HWND found = NULL;

static void answer(const char* text) {
  fputs(text, stdout);
  fputc('\n', stdout);
  fflush(stdout);
}

int main(void) {
  char line[256];
  while (fgets(line, sizeof line, stdin) != NULL) {
    unsigned long long window = 0;
    unsigned int message = 0;
    long long first = 0, second = 0;
    char reply[64];
    if (strcmp(line, "find\n") == 0 || strcmp(line, "find\r\n") == 0) {
      found = FindWindowW(L"#32770", L"Camfrog Video Chat");
      snprintf(reply, sizeof reply, "%llu", (unsigned long long)(ULONG_PTR)found);
      answer(reply);
    } else if (sscanf(line, "send %llu %u %lld %lld", &window, &message, &first, &second) == 4 && found != NULL &&
               window == (unsigned long long)(ULONG_PTR)found && message >= 1755 && message <= 1757) {
      const LRESULT result = SendMessageW(found, message, (WPARAM)first, (LPARAM)second);
      snprintf(reply, sizeof reply, "%lld", (long long)result);
      answer(reply);
    } else {
      answer("error");
    }
  }
  return 0;
}

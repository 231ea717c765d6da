/* SPDX-License-Identifier: MIT
 * Copyright (c) 2026 Tarnbeck and the Zorva developers. MIT licence: see LICENSE
 * at the top of the Zorva sources (/usr/share/doc/zorva/copyright once installed). */

/* "Echo": repeats in the room what follows "!echo " in a room line, and adds
 * "Say hello" to the user menu of the Camfrog client. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "zorva_plugin.h"

#define HELLO_MENU_ID 40901

static void on_message(void* user_data, const char* message, int32_t number, bool* handled) {
  ZvpPlugin* self = (ZvpPlugin*)user_data;
  if (number == 0 && strncmp(message, "$TXT=", 5) == 0) {
    /* "$TXT=" + nickname + ":" + text; nicknames hold no ":". */
    const char* text = strchr(message + 5, ':');
    if (text && strncmp(text + 1, "!echo ", 6) == 0 && text[7] != '\0') {
      zvp_request(self, text + 7, 101);
      *handled = true;
    }
  } else if (number == HELLO_MENU_ID) {
    /* The user chose "Say hello" on this nickname. */
    char line[512];
    snprintf(line, sizeof line, "Hello %s", message);
    zvp_request(self, line, 101);
    *handled = true;
  }
}

static void init(void* user_data, void* pointer, int32_t number) {
  ZvpPlugin* self = (ZvpPlugin*)user_data;
  (void)pointer;
  (void)number;
  zvp_request(self, "Echo", 100);
  zvp_request(self, "40901=Say hello", 208);
}

static void destroy(ZvpPlugin* plugin) { free(plugin); }

ZVP_EXPORT ZvpPlugin* mxPlugInRegistration(void) {
  ZvpPlugin* self = (ZvpPlugin*)calloc(1, sizeof(ZvpPlugin));
  if (!self) return NULL;
  self->size = sizeof(ZvpPlugin);
  self->active = true;
  self->info.name = "Echo";
  self->info.identifier = "org.zorva.examples.echo";
  self->info.version = "1.0";
  self->info.author = "The Zorva developers";
  self->info.description = "Says in the room what follows \"!echo \" in a room line.";
  self->info.copyright = "Copyright (c) 2026 Tarnbeck and the Zorva developers, MIT licence";
  self->info.last_update = 1765843200; /* 2025-12-16 */
  self->required_loader_version = ZVP_VERSION(1, 70);
  self->max_instances = 1;
  self->user_data = self;
  self->init = init;
  self->on_message = on_message;
  self->destroy = destroy;
  return self;
}

/* SPDX-License-Identifier: MIT
 *
 * Copyright (c) 2026 Tarnbeck and the Zorva developers
 *
 * Permission is hereby granted, free of charge, to any person obtaining a copy
 * of this software and associated documentation files (the "Software"), to deal
 * in the Software without restriction, including without limitation the rights
 * to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
 * copies of the Software, and to permit persons to whom the Software is
 * furnished to do so, subject to the following conditions:
 *
 * The above copyright notice and this permission notice shall be included in all
 * copies or substantial portions of the Software.
 *
 * THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
 * IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
 * FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
 * AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
 * LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
 * OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
 * SOFTWARE.
 */

/* Zorva plug-in interface, loader version 1.70.
 *
 * A plug-in is a shared library (a DLL on Windows) with the file extension
 * ".zvp" that exports one parameterless C function:
 *
 *   ZVP_EXPORT ZvpPlugin* mxPlugInRegistration(void);
 *
 * It returns the plug-in object, which the host reads and fills in (see
 * ZvpPlugin below). The header is plain C and needs nothing but the C
 * standard library; it works the same from C++.
 *
 * Text: every string crossing the interface is zero-terminated UTF-8 (on
 * Windows the system code page).
 *
 * Ownership: the host never frees what a plug-in allocated and a plug-in
 * never frees what the host gave it.
 *   - The plug-in object, its actions, functions, info strings and images
 *     belong to the plug-in and must stay valid and unchanged in place from
 *     the registration call until the host calls `destroy` (or, when the
 *     plug-in is rejected before `destroy` can be called, until the library is
 *     unloaded). The host frees an object only through `destroy`.
 *   - `host`, `host_callback`, `file_name` and `library_handle` are written by
 *     the host before `init` and stay valid until `destroy` is called.
 *   - The `message` given to a message handler, and the `value` given to a
 *     function's `get_text`, are valid only during that call; copy them to
 *     keep them.
 *   - The `message` a plug-in hands to `host_callback` is read during the call
 *     only; the plug-in may free or reuse it as soon as the call returns.
 *   - The text `get_text` returns must stay valid until the next call of the
 *     same `get_text` or until `destroy`.
 *
 * Threads: the host calls every handler on its user-interface thread, and
 * `host_callback` may only be called on that thread, from inside a handler
 * (requests made inside a message handler are carried out at once, nested
 * in the broadcast). */
#ifndef ZORVA_PLUGIN_H
#define ZORVA_PLUGIN_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define ZVP_EXPORT __declspec(dllexport)
#else
#define ZVP_EXPORT __attribute__((visibility("default")))
#endif

/* Loader versions: major in the high byte, minor in the low byte. */
#define ZVP_VERSION(major, minor) ((uint16_t)(((major) << 8) | (minor)))
#define ZVP_LOADER_VERSION ZVP_VERSION(1, 70) /* 0x0146, 326 */

/* The names of the registration exports. Only normal plug-ins are accepted
 * by this host; a library that exports only the small one is rejected. */
#define ZVP_REGISTRATION "mxPlugInRegistration"
#define ZVP_SMALL_REGISTRATION "mxSmallPlugInRegistration"

/* The host: opaque to plug-ins (it stands for the application and the
 * loader). */
typedef struct ZvpHost ZvpHost;

/* A plug-in's request to the host: the request number decides what the host
 * does with the message (see sdk/README.md). The host sets *handled to true
 * for the requests that it marks handled and leaves it untouched otherwise. */
typedef void (*ZvpHostCallback)(ZvpHost* host, const char* message, int32_t number, bool* handled);

/* A host message reaches a plug-in: "$TXT=bob:hi" with 0, for instance. Set
 * *handled to true to stop the delivery of this message inside this plug-in
 * (its other handlers); other plug-ins receive it anyway. */
typedef void (*ZvpMessageHandler)(void* user_data, const char* message, int32_t number, bool* handled);

/* A picture: width * height pixels, row by row from the top, 4 bytes each in
 * the order red, green, blue, alpha. With has_alpha false the alpha bytes are
 * ignored and magenta (255, 0, 255) is transparent. No pixels: no picture. */
typedef struct ZvpImage {
  int32_t width;
  int32_t height;
  const uint8_t* rgba;
  bool has_alpha;
} ZvpImage;

typedef struct ZvpAction ZvpAction;

/* An action becomes a menu item of the host ("Plugins" button). A name that
 * starts with "_" gets no item, except "_OpenSettings", which goes into the
 * host's settings menu; "_OpenSettings" or "_OpenSettingsNO" (any letter
 * case) is what the host's plug-in list calls to open the plug-in's
 * settings. */
struct ZvpAction {
  const char* name;
  const char* caption;
  const char* hint;
  bool enabled;
  bool checked;
  const char* shortcut;
  ZvpImage image;
  ZvpImage hot_image;
  ZvpImage disabled_image;
  void* user_data;
  /* The action was chosen; sender is the action itself. May be NULL. */
  void (*execute)(void* user_data, ZvpAction* sender);
  /* Receives host messages not handled by the plug-in's own handler. May be NULL. */
  ZvpMessageHandler on_message;
};

/* A function: a named value the host may show. */
typedef struct ZvpFunction {
  const char* name;
  const char* value;
  void* user_data;
  /* May rewrite the value's text; returns the text to show, or NULL to keep
   * the value. May be NULL. */
  const char* (*get_text)(void* user_data, const char* value);
  ZvpMessageHandler on_message;
} ZvpFunction;

typedef struct ZvpInfo {
  const char* author;
  const char* copyright;
  const char* description;
  int64_t last_update; /* seconds since 1970-01-01 UTC; 0 when unknown */
  const char* name;
  const char* identifier; /* compared exactly for max_instances */
  const char* version;
} ZvpInfo;

/* The plug-in object. The members up to `destroy` are set by the plug-in;
 * the last four by the host. Any pointer may be NULL unless stated. */
typedef struct ZvpPlugin {
  /* sizeof(ZvpPlugin) as the plug-in was built; the host rejects an object
   * smaller than the version-1.70 layout and ignores what lies beyond it. */
  uint32_t size;
  /* When false the plug-in has no actions or functions and gets no messages. */
  bool active;
  int32_t action_count;
  ZvpAction* actions;
  int32_t function_count;
  ZvpFunction* functions;
  ZvpInfo info;
  uint16_t required_loader_version; /* ZVP_VERSION(major, minor); 0: any */
  int32_t max_instances;            /* plug-ins with this identifier at once; 0: no limit */
  void* user_data;                  /* handed to every handler below */
  /* *allow starts true; set it false to refuse initialisation. */
  void (*before_init)(void* user_data, bool* allow);
  /* The loading folder scan passes the folder path (a const char*, UTF-8)
   * and -1. The host members below are already set. */
  void (*init)(void* user_data, void* pointer, int32_t number);
  void (*after_init)(void* user_data);
  /* *allow starts true; the host ignores a refusal when it unloads at exit. */
  void (*before_unload)(void* user_data, bool* allow);
  ZvpMessageHandler on_message;
  /* Frees the object; the host calls it once and never touches the object
   * afterwards. May be NULL for a static object. */
  void (*destroy)(struct ZvpPlugin* plugin);

  /* Set by the host. */
  ZvpHost* host;
  ZvpHostCallback host_callback;
  void* library_handle;  /* set unless the plug-in set it already */
  const char* file_name; /* full path of the library */
} ZvpPlugin;

typedef ZvpPlugin* (*ZvpRegistration)(void);

/* Sends a request to the host; returns the handled flag. Safe to call
 * before init (it does nothing and returns false then). */
static inline bool zvp_request(const ZvpPlugin* plugin, const char* message, int32_t number) {
  bool handled = false;
  if (plugin && plugin->host_callback) plugin->host_callback(plugin->host, message, number, &handled);
  return handled;
}

#ifdef __cplusplus
}
#endif

#endif /* ZORVA_PLUGIN_H */

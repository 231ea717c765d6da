/* A plug-in for the loader's tests, built in several variants by compile
 * definitions. It reports what happens to it through a journal function the
 * test hands it (tp_set_journal), as lines "NAME event". A message
 * "do:NUMBER:TEXT" makes it send the request NUMBER with TEXT and journal
 * whether the host set handled. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "zorva_plugin.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define TP_LEAK_CHECKED 1
#endif
#endif

#ifndef TP_NAME
#define TP_NAME "Basic"
#endif
#ifndef TP_ID
#define TP_ID "test." TP_NAME
#endif
#ifndef TP_MAX_INSTANCES
#define TP_MAX_INSTANCES 0
#endif
#ifndef TP_REQUIRED_VERSION
#define TP_REQUIRED_VERSION ZVP_VERSION(1, 70)
#endif

typedef void (*Journal)(const char* line);
static Journal journal_fn = NULL;

ZVP_EXPORT void tp_set_journal(Journal journal) { journal_fn = journal; }

static void journal(const char* event, const char* detail, int32_t number) {
  char line[1024];
  if (!journal_fn) return;
  if (detail)
    snprintf(line, sizeof line, "%s %s %s %d", TP_NAME, event, detail, (int)number);
  else
    snprintf(line, sizeof line, "%s %s", TP_NAME, event);
  journal_fn(line);
}

static ZvpPlugin* self_object = NULL;

/* "do:NUMBER:TEXT", also as a room line ("$TXT=nick:do:..."): the request;
 * true when the message was one. */
static bool perform(const char* message) {
  char answer[64];
  const char* text;
  long number;
  if (strncmp(message, "$TXT=", 5) == 0 && strchr(message, ':')) message = strchr(message, ':') + 1;
  if (strncmp(message, "do:", 3) != 0) return false;
  number = strtol(message + 3, (char**)&text, 10);
  if (*text != ':') return false;
  snprintf(answer, sizeof answer, "handled=%d", zvp_request(self_object, text + 1, (int32_t)number) ? 1 : 0);
  journal("request", answer, (int32_t)number);
  return true;
}

static void plugin_message(void* user_data, const char* message, int32_t number, bool* handled) {
  (void)user_data;
  journal("message", message, number);
  if (perform(message)) *handled = true;
#ifdef TP_HANDLE_ALL
  *handled = true;
#endif
}

/* Actions and functions journal too; a message "stop:NAME" is handled by the
 * action or function called NAME. */
static void member_message(void* user_data, const char* message, int32_t number, bool* handled) {
  const char* name = (const char*)user_data;
  char event[128];
  snprintf(event, sizeof event, "%s.message", name);
  journal(event, message, number);
  if (strncmp(message, "stop:", 5) == 0 && strcmp(message + 5, name) == 0) *handled = true;
}

static void execute(void* user_data, ZvpAction* sender) {
  (void)user_data;
  journal("execute", sender->name, 0);
}

static const char* get_text(void* user_data, const char* value) {
  (void)user_data;
  return strcmp(value, "7") == 0 ? "seven" : NULL;
}

static void before_init(void* user_data, bool* allow) {
  (void)user_data;
  journal("before_init", NULL, 0);
#ifdef TP_REFUSE_INIT
  *allow = false;
#else
  (void)allow;
#endif
}

static void init(void* user_data, void* pointer, int32_t number) {
  ZvpPlugin* self = (ZvpPlugin*)user_data;
  journal("init", pointer ? (const char*)pointer : "(none)", number);
  journal("file", self->file_name, 0);
  journal(self->library_handle ? "handle set" : "handle unset", NULL, 0);
#ifdef TP_CRASH
  abort(); /* brings the host down while it initialises the plug-in */
#endif
}

static void after_init(void* user_data) {
  (void)user_data;
  journal("after_init", NULL, 0);
}

static void before_unload(void* user_data, bool* allow) {
  (void)user_data;
  journal("before_unload", NULL, 0);
#ifdef TP_REFUSE_UNLOAD
  *allow = false;
#else
  (void)allow;
#endif
}

static void destroy(ZvpPlugin* plugin) {
  journal("destroy", NULL, 0);
  if (plugin == self_object) self_object = NULL;
  free(plugin->actions);
  free(plugin->functions);
  free(plugin);
}

/* A 2x1 picture: red, then magenta (transparent). */
static const uint8_t picture[] = {255, 0, 0, 0, 255, 0, 255, 0};

static ZvpPlugin* make(void) {
  static const char* names[] = {"First", "_OpenSettings", "_hidden", "Second"};
  int i;
  ZvpPlugin* self;
#ifdef TP_NULL_OBJECT
  return NULL;
#endif
  self = (ZvpPlugin*)calloc(1, sizeof(ZvpPlugin));
  self->size = sizeof(ZvpPlugin);
#ifdef TP_SHORT_SIZE
  /* The host may neither read nor free an object this short, so it stays
   * allocated for good; the leak checker is told so. */
  self->size = 8;
#ifdef TP_LEAK_CHECKED
  __lsan_ignore_object(self);
#endif
#endif
#ifdef TP_INACTIVE
  self->active = false;
#else
  self->active = true;
#endif
  self->action_count = 4;
  self->actions = (ZvpAction*)calloc(4, sizeof(ZvpAction));
  for (i = 0; i < 4; ++i) {
    ZvpAction* action = &self->actions[i];
    action->name = names[i];
    action->caption = names[i];
    action->enabled = i != 3;
    action->user_data = (void*)names[i];
    action->execute = execute;
    action->on_message = member_message;
  }
  self->actions[0].image.width = 2;
  self->actions[0].image.height = 1;
  self->actions[0].image.rgba = picture;
  self->function_count = 1;
  self->functions = (ZvpFunction*)calloc(1, sizeof(ZvpFunction));
  self->functions[0].name = "Counter";
  self->functions[0].value = "7";
  self->functions[0].user_data = (void*)"Counter";
  self->functions[0].get_text = get_text;
  self->functions[0].on_message = member_message;
  self->info.name = TP_NAME;
  self->info.identifier = TP_ID;
  self->info.version = "2.5";
  self->info.author = "Tester";
  self->info.description = "A plug-in for tests";
  self->info.copyright = "(c) nobody";
  self->info.last_update = 1700000000;
  self->required_loader_version = TP_REQUIRED_VERSION;
  self->max_instances = TP_MAX_INSTANCES;
  self->user_data = self;
  self->before_init = before_init;
  self->init = init;
  self->after_init = after_init;
  self->before_unload = before_unload;
  self->on_message = plugin_message;
  self->destroy = destroy;
  self_object = self;
  journal("registered", NULL, 0);
  return self;
}

#if defined(TP_SMALL)
ZVP_EXPORT ZvpPlugin* mxSmallPlugInRegistration(void) { return make(); }
#elif !defined(TP_NO_EXPORT)
ZVP_EXPORT ZvpPlugin* mxPlugInRegistration(void) { return make(); }
#else
ZVP_EXPORT ZvpPlugin* somethingElse(void) { return make(); }
#endif

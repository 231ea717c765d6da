#include "plugins/plugin_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstring>

Q_LOGGING_CATEGORY(zorva::lcPlugins, "zorva.plugins", QtWarningMsg)

// What plug-ins see as their host: opaque to them.
struct ZvpHost {
  zorva::PluginLoader* loader;
};

namespace zorva {

namespace {

// A broadcast that makes a plug-in relay a message which makes it relay again
// would never end; deeper nesting than this is dropped.
constexpr int kMaxBroadcastDepth = 16;

void hostCallback(ZvpHost* host, const char* message, int32_t number, bool* handled) {
  if (host && host->loader) host->loader->request(message, number, handled);
}

QByteArray identifier(const ZvpPlugin& object) {
  return QByteArray(object.info.identifier ? object.info.identifier : "");
}

// Calls the message handler; true when it set handled.
bool deliver(ZvpMessageHandler handler, void* userData, const QByteArray& message, int number) {
  if (!handler) return false;
  bool handled = false;
  handler(userData, message.constData(), number, &handled);
  return handled;
}

}  // namespace

QString loadResultName(PluginLoadResult result) {
  switch (result) {
    case PluginLoadResult::lrSuccess: return QStringLiteral("lrSuccess");
    case PluginLoadResult::lrCannotLoad: return QStringLiteral("lrCannotLoad");
    case PluginLoadResult::lrNotmxPlugin: return QStringLiteral("lrNotmxPlugin");
    case PluginLoadResult::ltPlugInTypeError: return QStringLiteral("ltPlugInTypeError");
    case PluginLoadResult::lrInitError: return QStringLiteral("lrInitError");
    case PluginLoadResult::lrVersionError: return QStringLiteral("lrVersionError");
    case PluginLoadResult::lrInstanceError: return QStringLiteral("lrInstanceError");
    case PluginLoadResult::lrTypeNotEnabled: return QStringLiteral("lrTypeNotEnabled");
  }
  return QString();
}

PluginLoader::PluginLoader() : host_(new ZvpHost{this}) {}

PluginLoader::~PluginLoader() {
  Shutdown();
  delete host_;
}

void PluginLoader::Shutdown() {
  shuttingDown_ = true;
  UnloadAll();
}

void PluginLoader::LoadFromFolder(const QString& folder, bool recursive) {
  QDir dir(folder);
  if (!dir.exists()) return;
  const QByteArray path = QDir::toNativeSeparators(dir.absolutePath() + u'/').toUtf8();
  const QString suffix = u'.' + Extension();
  const QFileInfoList entries =
      dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
  for (const QFileInfo& entry : entries) {
    if (entry.fileName().startsWith(u'.')) continue;
    if (entry.isDir()) {
      if (recursive) LoadFromFolder(entry.absoluteFilePath(), true);
    } else if (entry.fileName().endsWith(suffix, Qt::CaseInsensitive)) {
      LoadPlugin(entry.absoluteFilePath(), const_cast<char*>(path.constData()), -1);
    }
  }
}

PluginLoadResult PluginLoader::reject(QLibrary* library, ZvpPlugin* object, const QString& file,
                                      PluginLoadResult result) {
  if (object && object->destroy) object->destroy(object);
  if (library) {
    if (library->isLoaded()) library->unload();
    delete library;
  }
  qCWarning(lcPlugins) << "plug-in file skipped:" << file << loadResultName(result);
  if (OnLoadError) OnLoadError(file, result);
  return result;
}

PluginLoadResult PluginLoader::LoadPlugin(const QString& file, void* pointer, int number) {
  if (OnBeforeLoad && !OnBeforeLoad(file)) return PluginLoadResult::lrSuccess;
  auto* library = new QLibrary(file);
  if (!library->load()) {
    qCWarning(lcPlugins) << "plug-in library does not load:" << library->errorString();
    return reject(library, nullptr, file, PluginLoadResult::lrCannotLoad);
  }
  PluginKind kind = PluginKind::Normal;
  auto registration = reinterpret_cast<ZvpRegistration>(library->resolve(ZVP_REGISTRATION));
  if (!registration) {
    kind = PluginKind::Small;
    registration = reinterpret_cast<ZvpRegistration>(library->resolve(ZVP_SMALL_REGISTRATION));
  }
  if (!registration) return reject(library, nullptr, file, PluginLoadResult::lrNotmxPlugin);
  if (!pluginKindEnabled(kind)) return reject(library, nullptr, file, PluginLoadResult::lrTypeNotEnabled);

  ZvpPlugin* object = registration();
  // An object smaller than this layout cannot be read safely, nor freed.
  if (!object || object->size < sizeof(ZvpPlugin))
    return reject(library, nullptr, file, PluginLoadResult::ltPlugInTypeError);

  if (object->max_instances != 0) {
    const QByteArray id = identifier(*object);
    qsizetype same = 0;
    for (const Accepted& accepted : list(kind)) same += identifier(*accepted.object) == id ? 1 : 0;
    if (same >= object->max_instances) return reject(library, object, file, PluginLoadResult::lrInstanceError);
  }

  bool allow = true;
  if (object->before_init) object->before_init(object->user_data, &allow);
  if (!allow) return reject(library, object, file, PluginLoadResult::lrInitError);
  Accepted accepted{object, library, QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()).toUtf8()};
  object->host = host_;
  object->host_callback = &hostCallback;
  object->file_name = accepted.fileName.constData();
  if (!object->library_handle) object->library_handle = library;
  if (object->init) object->init(object->user_data, pointer, number);
  if (object->after_init) object->after_init(object->user_data);

  // The plug-in's initialisation has run by now, whatever the outcome.
  if (object->required_loader_version > kVersion)
    return reject(library, object, file, PluginLoadResult::lrVersionError);

  list(kind).append(accepted);
  announce(*object);
  qCInfo(lcPlugins).noquote() << "plug-in loaded:" << pluginText(object->info.name) << file;
  if (OnAfterLoad) OnAfterLoad(kind, *object);
  return PluginLoadResult::lrSuccess;
}

void PluginLoader::announce(ZvpPlugin& object) {
  if (!object.active) return;
  for (int i = 0; i < object.action_count && object.actions; ++i) {
    if (OnNewAction) OnNewAction(object, object.actions[i]);
  }
  for (int i = 0; i < object.function_count && object.functions; ++i) {
    ZvpFunction& function = object.functions[i];
    const char* text = function.value;
    if (function.get_text) {
      const char* rewritten = function.get_text(function.user_data, function.value);
      if (rewritten) text = rewritten;
    }
    if (OnNewFunction) OnNewFunction(pluginText(function.name), pluginText(text));
  }
}

bool PluginLoader::UnloadPlugin(int index, PluginKind kind, bool forced) {
  QList<Accepted>& plugins = list(kind);
  if (index < 0 || index >= plugins.size()) return false;
  ZvpPlugin* object = plugins[index].object;
  if (object->active && object->before_unload) {
    bool allow = true;
    object->before_unload(object->user_data, &allow);
    if (!allow && !forced) return false;
  }
  const Accepted accepted = plugins.takeAt(index);
  if (object->destroy) object->destroy(object);
  // At exit the libraries stay mapped: code of theirs may still be referred
  // to (atexit handlers, threads they started) until the process ends.
  if (!shuttingDown_) accepted.library->unload();
  delete accepted.library;
  return true;
}

void PluginLoader::UnloadAll() {
  while (!normal_.isEmpty()) UnloadPlugin(int(normal_.size()) - 1, PluginKind::Normal, true);
  while (!small_.isEmpty()) UnloadPlugin(int(small_.size()) - 1, PluginKind::Small, true);
}

int PluginLoader::count(PluginKind kind) const { return int(list(kind).size()); }

ZvpPlugin* PluginLoader::plugin(PluginKind kind, int index) const {
  const QList<Accepted>& plugins = list(kind);
  return index >= 0 && index < plugins.size() ? plugins[index].object : nullptr;
}

void PluginLoader::Broadcast(const QString& message, int number) {
  if (broadcastDepth_ >= kMaxBroadcastDepth) {
    qCWarning(lcPlugins) << "plug-in message dropped, relayed too deep:" << message;
    return;
  }
  ++broadcastDepth_;
  const QByteArray text = message.toUtf8();
  for (PluginKind kind : {PluginKind::Normal, PluginKind::Small}) {
    // A copy: the list does not change during a broadcast, but a plug-in
    // must not be able to invalidate the iteration.
    const QList<Accepted> plugins = list(kind);
    for (const Accepted& accepted : plugins) {
      ZvpPlugin& object = *accepted.object;
      if (!object.active) continue;
      if (deliver(object.on_message, object.user_data, text, number)) continue;
      bool handled = false;
      for (int i = 0; !handled && object.actions && i < object.action_count; ++i)
        handled = deliver(object.actions[i].on_message, object.actions[i].user_data, text, number);
      for (int i = 0; !handled && object.functions && i < object.function_count; ++i)
        handled = deliver(object.functions[i].on_message, object.functions[i].user_data, text, number);
    }
  }
  --broadcastDepth_;
}

void PluginLoader::request(const char* message, int number, bool* handled) {
  bool ignored = false;
  bool& flag = handled ? *handled : ignored;
  if (OnCallBack) OnCallBack(pluginText(message), number, flag);
}

}  // namespace zorva

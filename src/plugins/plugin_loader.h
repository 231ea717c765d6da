#pragma once

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <functional>

#include "plugins/plugin_broadcaster.h"
#include "zorva_plugin.h"

class QLibrary;

namespace zorva {

Q_DECLARE_LOGGING_CATEGORY(lcPlugins)

// The two kinds of plug-in; only normal ones are enabled here.
enum class PluginKind { Small, Normal };

// What became of one plug-in file, in this order.
enum class PluginLoadResult {
  lrSuccess,
  lrCannotLoad,       // the library does not load
  lrNotmxPlugin,      // no registration export
  ltPlugInTypeError,  // the registration function returned no (usable) object
  lrInitError,        // the plug-in refused initialisation
  lrVersionError,     // the plug-in needs a newer loader
  lrInstanceError,    // too many instances of this plug-in
  lrTypeNotEnabled,   // the plug-in's kind is not enabled
};

QString loadResultName(PluginLoadResult result);

// Finds plug-in libraries (".zvp") in a folder, loads and checks each one,
// keeps the accepted plug-ins for the life of the program and carries
// messages between the host and them. Plug-in code runs synchronously inside
// its calls, on the calling (user-interface) thread.
class PluginLoader : public PluginBroadcaster {
 public:
  // The loader version as a 16-bit number: major in the high byte.
  static constexpr quint16 kVersion = ZVP_LOADER_VERSION;
  static QString Version() { return QStringLiteral("%1.%2").arg(kVersion >> 8).arg(kVersion & 0xff); }
  static QString Extension() { return QStringLiteral("zvp"); }

  PluginLoader();
  ~PluginLoader() override;
  PluginLoader(const PluginLoader&) = delete;
  PluginLoader& operator=(const PluginLoader&) = delete;

  // Asked before a file is loaded; false skips it: nothing is reported and
  // LoadPlugin answers lrSuccess without a plug-in.
  std::function<bool(const QString& file)> OnBeforeLoad;
  std::function<void(const QString& file, PluginLoadResult result)> OnLoadError;
  // Once per action and function of an accepted, active plug-in, in order.
  std::function<void(ZvpPlugin& plugin, ZvpAction& action)> OnNewAction;
  std::function<void(const QString& name, const QString& text)> OnNewFunction;
  std::function<void(PluginKind kind, ZvpPlugin& plugin)> OnAfterLoad;
  // A plug-in's request (message as UTF-8 text).
  std::function<void(const QString& message, int number, bool& handled)> OnCallBack;

  // Loads every plug-in file of the folder (and, if recursive, its
  // sub-folders); entries whose name starts with "." are skipped.
  void LoadFromFolder(const QString& folder, bool recursive);
  PluginLoadResult LoadPlugin(const QString& file, void* pointer, int number);
  // Unloads one plug-in; false when the index is outside the list or the
  // plug-in (not forced) refused.
  bool UnloadPlugin(int index, PluginKind kind, bool forced);
  // Unloads every plug-in, forced: normal ones from the last to the first,
  // then the small ones. When the loader is destroyed (at exit) it does the
  // same but leaves the libraries mapped until the process ends.
  void UnloadAll();
  // What the program does at exit (also when the loader is destroyed): every
  // plug-in unloaded as by UnloadAll, the libraries left mapped.
  void Shutdown();

  int count(PluginKind kind) const;
  // The plug-in at the index, or nullptr outside the list.
  ZvpPlugin* plugin(PluginKind kind, int index) const;

  // Tells every active plug-in the message, in list order (normal plug-ins,
  // then small ones): its own handler, then its actions', then its
  // functions' until one sets handled.
  void Broadcast(const QString& message, int number) override;

  // The host's entry point for a plug-in's request; public for the C
  // callback only.
  void request(const char* message, int number, bool* handled);

 private:
  struct Accepted {
    ZvpPlugin* object;
    QLibrary* library;
    QByteArray fileName;  // the text the object's file_name points to
  };
  PluginLoadResult reject(QLibrary* library, ZvpPlugin* object, const QString& file, PluginLoadResult result);
  void announce(ZvpPlugin& object);
  QList<Accepted>& list(PluginKind kind) { return kind == PluginKind::Normal ? normal_ : small_; }
  const QList<Accepted>& list(PluginKind kind) const { return kind == PluginKind::Normal ? normal_ : small_; }

  ZvpHost* host_;
  QList<Accepted> normal_;
  QList<Accepted> small_;
  bool shuttingDown_ = false;
  int broadcastDepth_ = 0;
};

// Whether the kind is accepted: only normal plug-ins.
constexpr bool pluginKindEnabled(PluginKind kind) { return kind == PluginKind::Normal; }

// Text from the interface (UTF-8, may be null).
inline QString pluginText(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

}  // namespace zorva

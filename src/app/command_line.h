#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace zorva {

// The switches of a run. Cloud mode and plug-ins off are taken from the
// parameters given before the main window is first shown and never change
// afterwards; from the first show on only "-runscript:" parameters count.
struct StartupFlags {
  bool cloud = false;
  bool pluginsOff = false;
  bool firstShowDone = false;
};

// Processes one command-line parameter, from the program's own command line or
// handed over by a second start. `runScript` is called with the path of a
// script to run: only after the first show, only for a file that is present
// and ends in ".zvs" or ".txt" (in any letter case).
void processParameter(const QString& parameter, StartupFlags& flags,
                      const std::function<void(const QString& path)>& runScript);

// The script path of a "-runscript:" parameter: every occurrence of the prefix
// removed, whatever its letter case. Empty when the parameter is no such switch.
QString runScriptPath(const QString& parameter);

// The block a second start hands to the running instance: each parameter as a
// zero-terminated single-byte string, then one more zero byte.
QByteArray encodeParameterBlock(const QStringList& parameters);
QStringList decodeParameterBlock(const QByteArray& block);

// The message shown when a block with the wrong identifier arrives.
inline const char kInvalidDataStructure[] = "Invalid data structure passed in WM_COPYDATA";

}  // namespace zorva

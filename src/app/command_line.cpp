/*
 * Parses the switches of a run and packs and unpacks the parameter block that a second start hands
 * to the running instance. Before the main window is first shown, only the exact switches "-cloud"
 * and "-noplugins" count, and they set flags. After that, only "-runscript:" counts, and the
 * checked path goes to the caller's callback. The block is a row of zero-terminated local 8-bit
 * strings followed by one more zero.
 */
#include "app/command_line.h"

#include <QFileInfo>

namespace zorva {

namespace {
const QString kRunScript = QStringLiteral("-runscript:");
}

QString runScriptPath(const QString& parameter) {
  // The prefix is tested on a lowercased copy, but remove() then deletes every occurrence in any
  // letter case: "-RunScript:C:\x-runscript:y.zvs" becomes "C:\xy.zvs".
  if (!parameter.toLower().startsWith(kRunScript)) return QString();
  QString path = parameter;
  path.remove(kRunScript, Qt::CaseInsensitive);
  return path;
}

void processParameter(const QString& parameter, StartupFlags& flags,
                      const std::function<void(const QString& path)>& runScript) {
  const QString lower = parameter.toLower();
  // A "-runscript:" parameter given before the first show is dropped here, not saved for later.
  if (!flags.firstShowDone) {
    if (lower == QStringLiteral("-cloud")) flags.cloud = true;
    if (lower == QStringLiteral("-noplugins")) flags.pluginsOff = true;
    return;
  }
  if (!lower.startsWith(kRunScript)) return;
  const QString path = runScriptPath(parameter);
  const QFileInfo file(path);
  const QString extension = file.suffix().toLower();
  // For "-runscript:C:\s\a.ZVS" the suffix lowers to "zvs" and is accepted if that file exists; a
  // folder or "a.bat" is dropped without a message.
  if (!file.isFile() || (extension != QStringLiteral("zvs") && extension != QStringLiteral("txt"))) return;
  if (runScript) runScript(path);
}

QByteArray encodeParameterBlock(const QStringList& parameters) {
  QByteArray block;
  for (const QString& parameter : parameters) {
    // A zero inside a parameter would end it early on the other side.
    QByteArray bytes = parameter.toLocal8Bit();
    bytes.replace('\0', "");
    block += bytes;
    block += '\0';
  }
  // The extra zero closes the block, so an empty list encodes as a single zero byte.
  block += '\0';
  return block;
}

QStringList decodeParameterBlock(const QByteArray& block) {
  QStringList parameters;
  qsizetype start = 0;
  while (start < block.size()) {
    qsizetype end = block.indexOf('\0', start);
    if (end < 0) end = block.size();  // a block cut short still yields what it holds
    // Decoding stops at the first empty string, so ["a", "", "b"] encodes as a\0\0b\0\0 and
    // decodes to ["a"].
    if (end == start) break;          // the empty string ends the block
    parameters.append(QString::fromLocal8Bit(block.mid(start, end - start)));
    start = end + 1;
  }
  return parameters;
}

}  // namespace zorva

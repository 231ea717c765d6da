#pragma once

#include <QString>
#include <QStringList>

namespace zorva {

// Keeps a plug-in that brought the program down from doing it again. While a
// plug-in file is loaded and initialised a small marker file names it; a
// marker found at the next start means the program ended abnormally during
// that load, and the file is added to the list of skipped plug-ins until the
// user enables it again.
class PluginSafeStart {
 public:
  PluginSafeStart(QString markerFile, QString skippedListFile)
      : marker_(std::move(markerFile)), skippedList_(std::move(skippedListFile)) {}

  // The plug-in file whose load did not end last time, now skipped; empty
  // when the last run ended its loads. Removes the marker.
  QString recover();
  bool isSkipped(const QString& file) const { return skippedFiles().contains(file); }
  QStringList skippedFiles() const;
  // Loads it again from the next start on.
  void enableAgain(const QString& file);

  void loading(const QString& file);
  void loadEnded();

 private:
  void writeSkipped(const QStringList& files);

  QString marker_;
  QString skippedList_;
};

}  // namespace zorva

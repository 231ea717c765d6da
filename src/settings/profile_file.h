#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>

#include "settings/settings_store.h"

namespace zorva {

// A profile (INI) file, read and written the way Windows profile files are:
// - a leading UTF-8 byte order mark is skipped, whole or cut short (EF BB);
// - lines before the first "[section]" line are ignored (and kept on writing);
// - section and key names are compared without regard to letter case, and the
//   first of several equal names counts;
// - values lose their surrounding blanks and one pair of double quotes that
//   encloses them wholly;
// - lines are written with CR LF; writing one value leaves every other line as
//   it was; a new key goes to the end of its section, a new section to the end
//   of the file.
// Values are UTF-8 text. Unlike the Windows functions, values and section lists
// are read whole, with no length caps.
//
// The object reads the file when first used and again whenever the file has
// changed on disk since; each write goes to the file at once unless a Batch is
// open, in which case the file is written once when the last Batch closes.
class ProfileFile : public SettingsStore {
 public:
  explicit ProfileFile(QString path);
  ~ProfileFile() override;

  const QString& path() const { return path_; }
  bool exists() const;
  // False when the last write could not reach the file.
  bool lastWriteSucceeded() const { return lastWriteOk_; }

  using Batch = WriteBatch;

  std::optional<QString> readValue(const QString& section, const QString& name) const override;
  // Line breaks cannot be stored in a profile file; they are written as blanks
  // so that a value can never start a line of its own.
  void writeValue(const QString& section, const QString& name, const QString& text) override;
  void deleteKey(const QString& section, const QString& name) override;
  void eraseSection(const QString& section) override;
  QStringList readSections() const override;
  QList<NameValue> readSectionValues(const QString& section) const override;
  bool sectionExists(const QString& section) const override;

 protected:
  void beginWrites() override { ++batchDepth_; }
  void endWrites() override {
    if (--batchDepth_ == 0 && dirty_) save();
  }

 private:
  struct Line {
    QByteArray raw;
    QByteArray key;  // lower-case key of a key=value line, empty otherwise
    bool isValue = false;
  };
  struct Section {
    QByteArray header;  // the raw header line
    QByteArray name;    // as written
    QList<Line> lines;
  };
  struct Stamp {
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const Stamp&) const = default;
  };

  Stamp currentStamp() const;
  void refresh() const;
  void parse(const QByteArray& bytes) const;
  void rebuildIndex() const;
  int sectionIndex(const QString& section) const;
  void changed();
  void save();

  QString path_;
  mutable Stamp stamp_;
  mutable bool loaded_ = false;
  mutable QByteArray bom_;
  mutable QList<QByteArray> preamble_;
  mutable QList<Section> sections_;
  mutable QHash<QByteArray, int> index_;  // lower-case name -> first section
  int batchDepth_ = 0;
  bool dirty_ = false;
  bool lastWriteOk_ = true;
};

}  // namespace zorva

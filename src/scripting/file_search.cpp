// FindFirst / FindNext / FindClose over a TSearchRec, and the fa* attribute constants.
// A script lists only the folders its host allows (ScriptEngine::setSearchFolders) and the
// folders inside them; any other path finds nothing.
#include "scripting/class_builder.h"
#include "scripting/library_routines.h"
#include "scripting/run_context.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zorva::scripting {

namespace {

constexpr int64_t faReadOnly = 0x01, faHidden = 0x02, faSysFile = 0x04, faVolumeId = 0x08, faDirectory = 0x10,
                  faArchive = 0x20, faSymLink = 0x40, faAnyFile = 0x3F;
// What FindFirst returns when nothing matches, and for a folder the script may not list.
constexpr int64_t kNoMoreFiles = 18;
constexpr int64_t kAccessDenied = 5;

// TSearchRec's fields, in declaration order.
enum SearchField { fTime, fSize, fAttr, fName, fExcludeAttr, fFindHandle, kFieldCount };

struct SearchEntry {
  QString name;
  int64_t size = 0;
  int64_t attr = 0;
  int64_t time = 0;
};

// The entries one FindFirst found and FindNext has not handed out yet.
struct SearchObject : ScriptObject {
  std::vector<SearchEntry> entries;
  size_t next = 0;
  void release() override { entries = {}; }
  void measure(MemoryMeasure& m) const override {
    for (const SearchEntry& e : entries) m.total += textBytes(e.name.size()) + static_cast<int64_t>(sizeof e);
  }
};

// A date and time packed as DOS packs it (what TSearchRec.Time holds).
int64_t packedTime(const QDateTime& t) {
  const QDate d = t.date();
  const QTime h = t.time();
  if (d.year() < 1980 || d.year() > 2107) return 0;
  return (static_cast<int64_t>(d.year() - 1980) << 25) | (d.month() << 21) | (d.day() << 16) | (h.hour() << 11) |
         (h.minute() << 5) | (h.second() / 2);
}

bool insideFolders(const QString& folder, const QStringList& allowed) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  if (canonical.isEmpty()) return false;
  for (const QString& a : allowed) {
    const QString root = QFileInfo(a).canonicalFilePath();
    if (root.isEmpty()) continue;
    if (canonical == root || canonical.startsWith(root.endsWith(u'/') ? root : root + u'/')) return true;
  }
  return false;
}

void fillRecord(RunContext& c, const Type* type, Value& rec, const SearchEntry& e, int64_t exclude, int64_t handle) {
  auto agg = newAggregate(&c, type->fields.size());
  agg->items[fTime].i = e.time;
  agg->items[fSize].i = e.size;
  agg->items[fAttr].i = e.attr;
  agg->items[fName].s = e.name;
  agg->items[fExcludeAttr].i = exclude;
  agg->items[fFindHandle].i = handle;
  rec.agg = std::move(agg);
}

SearchObject* searchOf(RunContext& c, const Value& rec) {
  if (!rec.agg || rec.agg->items.size() != kFieldCount) return nullptr;
  const int64_t handle = rec.agg->items[fFindHandle].i;
  if (handle < 1 || handle > static_cast<int64_t>(c.objects.size())) return nullptr;
  auto* s = dynamic_cast<SearchObject*>(c.objects[static_cast<size_t>(handle - 1)].get());
  return s && !s->freed ? s : nullptr;
}

// Made once with the built-in classes, like them process-wide.
const Type* gSearchRec = nullptr;
const Type* searchRecType() { return gSearchRec; }

// The next entry into the record: 0, or kNoMoreFiles when the search is done.
int64_t handOut(RunContext& c, SearchObject* s, Value& rec, int64_t exclude, int64_t handle) {
  if (!s || s->next >= s->entries.size()) return kNoMoreFiles;
  fillRecord(c, searchRecType(), rec, s->entries[s->next++], exclude, handle);
  return 0;
}

// FindFirst(Path, Attr, Rec): Path is a folder and a name that may hold * and ?.
Value rFindFirst(RunContext& c, std::vector<Value>& a) {
  const QString path = a[0].s;
  const int64_t attr = a[1].i;
  const QFileInfo info(path);
  const QString folder = info.path();
  // Directories, hidden and system entries are found only when asked for.
  const int64_t exclude = ~attr & (faHidden | faSysFile | faVolumeId | faDirectory);
  fillRecord(c, searchRecType(), a[2], SearchEntry{}, exclude, 0);
  if (!insideFolders(folder, c.searchFolders)) return Value::ofInt(kAccessDenied);
  auto s = std::make_unique<SearchObject>();
  s->cls = BuiltinClasses::instance().tobject;
  // "*.*" is every name, as on Windows, where the scripts come from.
  const QString mask = info.fileName() == "*.*" ? QString("*") : info.fileName();
  const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(mask));
  QDir dir(folder);
  const QFileInfoList found = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
  for (const QFileInfo& f : found) {
    const QString name = f.fileName();
    if (!pattern.match(name).hasMatch()) continue;
    SearchEntry e;
    e.name = name;
    if (f.isDir()) e.attr |= faDirectory;
    if (name.startsWith(u'.') && name != "." && name != "..") e.attr |= faHidden;
    if (!f.isWritable()) e.attr |= faReadOnly;
    if (f.isSymLink()) e.attr |= faSymLink;
    if (e.attr & exclude) continue;
    e.size = f.isDir() ? 0 : f.size();
    e.time = packedTime(f.lastModified());
    c.charge(textBytes(name.size()) + static_cast<int64_t>(sizeof e));
    s->entries.push_back(std::move(e));
  }
  if (s->entries.empty()) return Value::ofInt(kNoMoreFiles);
  SearchObject* raw = c.adopt(std::move(s));
  return Value::ofInt(handOut(c, raw, a[2], exclude, static_cast<int64_t>(c.objects.size())));
}

Value rFindNext(RunContext& c, std::vector<Value>& a) {
  const int64_t exclude = a[0].agg && a[0].agg->items.size() == kFieldCount ? a[0].agg->items[fExcludeAttr].i : 0;
  const int64_t handle = a[0].agg && a[0].agg->items.size() == kFieldCount ? a[0].agg->items[fFindHandle].i : 0;
  return Value::ofInt(handOut(c, searchOf(c, a[0]), a[0], exclude, handle));
}

Value rFindClose(RunContext& c, std::vector<Value>& a) {
  if (SearchObject* s = searchOf(c, a[0])) {
    s->release();
    s->freed = true;
  }
  if (a[0].agg && a[0].agg->items.size() == kFieldCount) {
    auto copy = std::make_shared<Aggregate>(*a[0].agg);
    copy->items[fFindHandle].i = 0;
    a[0].agg = std::move(copy);
  }
  return Value();
}

// FileDateToDateTime: a DOS packed date and time as a TDateTime.
Value rFileDateToDateTime(RunContext&, std::vector<Value>& a) {
  const int64_t p = a[0].i;
  const QDate d(static_cast<int>((p >> 25) & 0x7F) + 1980, static_cast<int>((p >> 21) & 0xF), static_cast<int>((p >> 16) & 0x1F));
  if (!d.isValid()) throwRuntime("EConvertError", "Invalid date/time value");
  const double time = (((p >> 11) & 0x1F) * 3600.0 + ((p >> 5) & 0x3F) * 60.0 + (p & 0x1F) * 2.0) / 86400.0;
  return Value::ofFloat(static_cast<double>(QDate(1899, 12, 30).daysTo(d)) + time);
}

}  // namespace

void registerFileSearch(ClassBuilder& b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  Type* rec = b.type(TypeKind::Record, "TSearchRec");
  gSearchRec = rec;
  rec->fields = {{"time", bt.integer}, {"size", bt.int64},        {"attr", bt.integer},
                 {"name", bt.string},  {"excludeattr", bt.integer}, {"findhandle", bt.integer}};
  for (const auto& [name, value] :
       {std::pair{"faReadOnly", faReadOnly}, {"faHidden", faHidden}, {"faSysFile", faSysFile},
        {"faVolumeId", faVolumeId}, {"faDirectory", faDirectory}, {"faArchive", faArchive}, {"faSymLink", faSymLink},
        {"faAnyFile", faAnyFile}})
    b.constant(name, bt.integer, value);
  b.routine("function FindFirst(const Path: string; Attr: Integer; var F: TSearchRec): Integer;", rFindFirst);
  b.routine("function FindNext(var F: TSearchRec): Integer;", rFindNext);
  b.routine("procedure FindClose(var F: TSearchRec);", rFindClose);
  b.routine("function FileDateToDateTime(FileDate: Integer): TDateTime;", rFileDateToDateTime);
}

}  // namespace zorva::scripting

#include "scripting/stream_classes.h"

#include "scripting/class_builder.h"
#include "scripting/run_context.h"
#include "scripting/string_list.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace zorva::scripting {

namespace {

// Mode bits as the script's fm* constants give them: create is chosen when all of kFmCreate's bits
// are set, otherwise the low two bits choose the access.
constexpr int64_t kFmCreate = 0xFF00;
constexpr int64_t kFmOpenWrite = 1;
constexpr int64_t kFmOpenReadWrite = 2;
// Upper bound for a memory stream and for Size assignments; write and reserve call outOfMemory
// past it, and sSize refuses it.
constexpr int64_t kMaxStream = int64_t{1} << 40;

StreamObject* stream(ScriptObject* o) { return objectAs<StreamObject>(o); }
MemoryStreamObject* memory(ScriptObject* o) { return objectAs<MemoryStreamObject>(o); }

// ---- untyped buffers: a variable's bytes as Free Pascal lays them out -------------------

int64_t startIndex(const UntypedArg& u) { return u.charIndex > 0 ? u.charIndex : 1; }

// How many bytes the variable holds from where the buffer starts; `s[i]` past the text's
// end is a range error, as reading the character would be.
int64_t bufferSize(const UntypedArg& u) {
  // Only text buffers carry a character index. For s = 'abc', charIndex 3 gives 1 byte and 4
  // throws; charIndex 0 means the whole text.
  if (u.type->kind == TypeKind::String && (u.charIndex > u.storage->s.size() || u.charIndex < 0))
    throwRuntime("ERangeError", "Range check error");
  // Sizes per kind: Integer and Boolean come from the type's bit width (32 bits gives 4), enums
  // give 4, chars 1 and floats 8; any other kind exposes no bytes, so Read and Write move nothing.
  switch (u.type->kind) {
    case TypeKind::Integer:
    case TypeKind::Boolean: return u.type->bits / 8;
    case TypeKind::Enum: return 4;
    case TypeKind::Char: return 1;
    case TypeKind::Float: return 8;
    // Bytes from the start index to the end: for 'hello' with charIndex 2, 5 - 2 + 1 = 4.
    case TypeKind::String: return std::max<int64_t>(0, u.storage->s.size() - startIndex(u) + 1);
    default: return 0;
  }
}

// The buffer's first `count` bytes. Texts give one byte per character (Latin-1), as an
// 8-bit string would.
QByteArray bufferBytes(const UntypedArg& u, int64_t count) {
  // Clamping to bufferSize keeps Write inside the variable; a zero or negative count yields an
  // empty array.
  count = std::min(count, bufferSize(u));
  if (count <= 0) return QByteArray();
  if (u.type->kind == TypeKind::String) {
    // QString::mid is 0-based, hence the -1; toLatin1 gives one byte per character.
    return u.storage->s.mid(startIndex(u) - 1, count).toLatin1();
  }
  // Numeric values are copied from their 8-byte storage and cut to `count`, so a 4-byte Integer
  // yields its low four bytes.
  char raw[8];
  if (u.type->kind == TypeKind::Float)
    std::memcpy(raw, &u.storage->f, 8);
  else
    std::memcpy(raw, &u.storage->i, 8);  // little-endian: the low bytes come first
  return QByteArray(raw, count);
}

// Callers pass at most bufferSize(u) bytes, which keeps the character loop inside the text.
void setBufferBytes(RunContext& c, const UntypedArg& u, const QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  if (u.type->kind == TypeKind::String) {
    QString& s = u.storage->s;
    // Writing through the non-const operator[] below makes a shared text get its own copy, so that
    // copy is charged first.
    if (!s.isDetached()) c.chargeText(s.size());
    const qsizetype at = static_cast<qsizetype>(startIndex(u) - 1);
    // Each byte becomes one character from 0 to 255, the inverse of bufferBytes' Latin-1
    // conversion.
    for (qsizetype k = 0; k < bytes.size(); ++k) s[at + k] = QChar(static_cast<uchar>(bytes[k]));
    return;
  }
  if (u.type->kind == TypeKind::Float) {
    std::memcpy(&u.storage->f, bytes.constData(), static_cast<size_t>(bytes.size()));
    return;
  }
  // Starting from the old value keeps the bytes past bytes.size(): reading 2 bytes into an Int64
  // replaces only its low two bytes.
  int64_t v = u.storage->i;
  std::memcpy(&v, bytes.constData(), static_cast<size_t>(bytes.size()));
  // Integers go through wrapInteger with their type; Boolean, enum and char values keep the raw
  // result.
  u.storage->i = u.type->kind == TypeKind::Integer ? wrapInteger(u.type, v) : v;
}

// Returns the number of bytes that actually arrived, limited to the variable's size; the scratch
// buffer is truncated to that, so only real bytes are stored.
int64_t readInto(RunContext& c, StreamObject* s, const UntypedArg& u, int64_t count) {
  count = std::min(count, bufferSize(u));
  if (count <= 0) return 0;
  QByteArray bytes(static_cast<qsizetype>(count), '\0');
  const int64_t got = s->read(bytes.data(), count);
  // A negative result from read counts as zero bytes.
  bytes.truncate(static_cast<qsizetype>(std::max<int64_t>(got, 0)));
  setBufferBytes(c, u, bytes);
  return bytes.size();
}

int64_t writeFrom(RunContext& c, StreamObject* s, const UntypedArg& u, int64_t count) {
  const QByteArray bytes = bufferBytes(u, count);
  return s->write(c, bytes.constData(), bytes.size());
}

// a[0] is the untyped Buffer and a[1] the Count, in the order registered for TStream.Read.
Value mRead(RunContext& c, ScriptObject* self, Value* a) {
  return Value::ofInt(readInto(c, stream(self), untypedArg(a[0]), a[1].i));
}
Value mWrite(RunContext& c, ScriptObject* self, Value* a) {
  return Value::ofInt(writeFrom(c, stream(self), untypedArg(a[0]), a[1].i));
}
// Both need the full count. A count of 0 or less does nothing; a count larger than the variable
// fails too, because readInto and writeFrom clamp to bufferSize.
Value mReadBuffer(RunContext& c, ScriptObject* self, Value* a) {
  if (a[1].i > 0 && readInto(c, stream(self), untypedArg(a[0]), a[1].i) != a[1].i)
    throwRuntime("EReadError", "Stream read error");
  return Value();
}
Value mWriteBuffer(RunContext& c, ScriptObject* self, Value* a) {
  if (a[1].i > 0 && writeFrom(c, stream(self), untypedArg(a[0]), a[1].i) != a[1].i)
    throwRuntime("EWriteError", "Stream write error");
  return Value();
}

// ---- positions and copying ---------------------------------------------------------------

Value mSeek(RunContext&, ScriptObject* self, Value* a) {
  // Origins 0, 1 and 2 match soBeginning, soCurrent and soEnd. The target is base + Offset, so
  // Seek(-4, 2) on a 10-byte stream asks for 6.
  StreamObject* s = stream(self);
  int64_t base = 0;
  switch (a[1].i) {
    case 0: base = 0; break;
    case 1: base = s->position(); break;
    case 2: base = s->size(); break;
    default: throwRuntime("EStreamError", "Invalid seek origin");
  }
  s->setPosition(base + a[0].i);
  // Reports position() after the move; a file stream ignores a negative target, so its position
  // stays unchanged then.
  return Value::ofInt(s->position());
}
Value gPosition(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(stream(self)->position()); }
void sPosition(RunContext&, ScriptObject* self, const Value*, const Value& v) { stream(self)->setPosition(v.i); }
Value gSize(RunContext&, ScriptObject* self, const Value*) { return Value::ofInt(stream(self)->size()); }
// Sizes outside 0..kMaxStream are refused before the stream is asked; a false return from setSize
// raises the same EStreamError.
void sSize(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  if (v.i < 0 || v.i > kMaxStream || !stream(self)->setSize(c, v.i))
    throwRuntime("EStreamError", QString("Cannot set the stream's size to %1").arg(v.i));
}

// Copies `count` bytes (all of `from`, from its start, for 0) and returns how many.
int64_t copyStream(RunContext& c, StreamObject* to, StreamObject* from, int64_t count) {
  // Count 0 means the whole source, and the source is rewound first, so CopyFrom(src, 0) copies
  // from byte 0 wherever src stood.
  if (count == 0) {
    from->setPosition(0);
    count = from->size();
  }
  // Copies in 64 KiB pieces, so the scratch buffer stays fixed in size, and c.tick() is called
  // after each piece.
  constexpr int64_t kPiece = 64 << 10;
  QByteArray piece(kPiece, '\0');
  int64_t done = 0;
  while (done < count) {
    const int64_t want = std::min(kPiece, count - done);
    const int64_t got = from->read(piece.data(), want);
    // A read that yields nothing ends the loop early; the check after the loop then reports the
    // shortfall.
    if (got <= 0) break;
    if (to->write(c, piece.constData(), got) != got) throwRuntime("EWriteError", "Stream write error");
    done += got;
    c.tick();
  }
  // Asking for 100 bytes from a source with 40 left copies the 40, then raises EReadError.
  if (done < count) throwRuntime("EReadError", "Stream read error");
  return done;
}
Value mCopyFrom(RunContext& c, ScriptObject* self, Value* a) {
  StreamObject* from = stream(c.checkObject(a[0].obj));
  return Value::ofInt(copyStream(c, stream(self), from, a[1].i));
}

// ---- memory streams ------------------------------------------------------------------------

ScriptObject* constructMemory(RunContext& c, ClassInfo* cls, Value*) {
  // Ownership of the new stream passes to the run through adopt.
  auto m = std::make_unique<MemoryStreamObject>();
  m->cls = cls;
  return c.adopt(std::move(m));
}
// TStringStream.Create(AString) stores the text as UTF-8 bytes through write, so the growth is
// charged, then rewinds so reading starts at the first byte.
ScriptObject* constructString(RunContext& c, ClassInfo* cls, Value* a) {
  auto* m = static_cast<MemoryStreamObject*>(constructMemory(c, cls, nullptr));
  const QByteArray bytes = a[0].s.toUtf8();
  m->write(c, bytes.constData(), bytes.size());
  m->pos = 0;
  return m;
}
Value mClear(RunContext&, ScriptObject* self, Value*) {
  memory(self)->release();
  return Value();
}
// Saves the whole buffer whatever the position; a short write raises EWriteError.
Value mSaveToFile(RunContext&, ScriptObject* self, Value* a) {
  QFile f(a[0].s);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throwRuntime("EFCreateError", QString("Unable to create file \"%1\": %2").arg(a[0].s, f.errorString()));
  if (f.write(memory(self)->data) != memory(self)->data.size()) throwRuntime("EWriteError", "Stream write error");
  return Value();
}
Value mLoadFromFile(RunContext& c, ScriptObject* self, Value* a) {
  QFile f(a[0].s);
  // Sequential files are refused along with unopenable ones; the reserve below relies on f.size().
  if (!f.open(QIODevice::ReadOnly) || f.isSequential())
    throwRuntime("EFOpenError", QString("Unable to open file \"%1\": %2").arg(a[0].s, f.errorString()));
  MemoryStreamObject* m = memory(self);
  const int64_t pos = m->pos;  // loading keeps the position, as Free Pascal's does
  // Releasing and then reserving charges the budget for the file's size before readAll allocates
  // the data.
  m->release();
  m->reserve(c, f.size());
  m->data = f.readAll();
  // The old position is restored even when it lies past the new end; reads there return 0.
  m->pos = pos;
  return Value();
}
Value mSaveToStream(RunContext& c, ScriptObject* self, Value* a) {
  MemoryStreamObject* m = memory(self);
  StreamObject* to = stream(c.checkObject(a[0].obj));
  if (to->write(c, m->data.constData(), m->data.size()) != m->data.size())
    throwRuntime("EWriteError", "Stream write error");
  return Value();
}
Value mLoadFromStream(RunContext& c, ScriptObject* self, Value* a) {
  MemoryStreamObject* m = memory(self);
  StreamObject* from = stream(c.checkObject(a[0].obj));
  // Loading a stream into itself would release its own bytes before copying them, so it returns
  // without change.
  if (from == m) return Value();
  const int64_t pos = m->pos;
  m->release();
  // Count 0 makes copyStream rewind the source and copy all of it, growing m through write.
  copyStream(c, m, from, 0);
  m->pos = pos;
  return Value();
}
Value gDataString(RunContext& c, ScriptObject* self, const Value*) {
  // Room for the decoded text is checked against the budget before the string is built.
  c.ensureRoom(textBytes(memory(self)->data.size()));
  return Value::ofString(QString::fromUtf8(memory(self)->data));
}
// Replaces the whole content with the value's UTF-8 bytes and rewinds, as the AString constructor
// does.
void sDataString(RunContext& c, ScriptObject* self, const Value*, const Value& v) {
  MemoryStreamObject* m = memory(self);
  m->release();
  const QByteArray bytes = v.s.toUtf8();
  m->write(c, bytes.constData(), bytes.size());
  m->pos = 0;
}
Value mWriteString(RunContext& c, ScriptObject* self, Value* a) {
  const QByteArray bytes = a[0].s.toUtf8();
  stream(self)->write(c, bytes.constData(), bytes.size());
  return Value();
}
Value mReadString(RunContext& c, ScriptObject* self, Value* a) {
  StreamObject* s = stream(self);
  // Count is clamped to the bytes left: with size 10, position 7 and Count 5, three bytes are
  // read; a negative Count reads none.
  const int64_t count = std::clamp<int64_t>(a[0].i, 0, std::max<int64_t>(s->size() - s->position(), 0));
  // The check covers both the raw bytes and the text made from them.
  c.ensureRoom(count + textBytes(count));
  QByteArray bytes(static_cast<qsizetype>(count), '\0');
  bytes.truncate(static_cast<qsizetype>(std::max<int64_t>(s->read(bytes.data(), count), 0)));
  return Value::ofString(QString::fromUtf8(bytes));
}

// ---- file and handle streams ---------------------------------------------------------------

ScriptObject* constructFile(RunContext& c, ClassInfo* cls, Value* a) {
  const QString& name = a[0].s;
  const int64_t mode = a[1].i;
  auto file = std::make_shared<QFile>(name);
  // The file is made or emptied and opened read-write, unbuffered, so position and size follow the
  // file itself.
  if ((mode & kFmCreate) == kFmCreate) {
    if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
      throwRuntime("EFCreateError", QString("Unable to create file \"%1\": %2").arg(name, file->errorString()));
  } else {
    // Access comes from the low two bits: 2 gives read-write, 1 write only, and 0 or 3 read only;
    // share flags play no part.
    const int64_t access = mode & 3;
    QIODevice::OpenMode how = access == kFmOpenReadWrite ? QIODevice::ReadWrite
                              : access == kFmOpenWrite   ? QIODevice::WriteOnly
                                                         : QIODevice::ReadOnly;
    // Opening for writing must not make the file.
    if (!QFileInfo::exists(name) || !file->open(how | QIODevice::ExistingOnly | QIODevice::Unbuffered))
      throwRuntime("EFOpenError", QString("Unable to open file \"%1\": %2")
                                      .arg(name, QFileInfo::exists(name) ? file->errorString()
                                                                         : QString("No such file or directory")));
  }
  // Non-seekable files are rejected, so position and size have meaning for every file stream.
  if (file->isSequential()) throwRuntime("EFOpenError", QString("Unable to open file \"%1\": not a file").arg(name));
  // The QFile is held by shared_ptr, so THandleStream objects made from its handle can share it.
  auto s = std::make_unique<FileStreamObject>();
  s->cls = cls;
  s->file = std::move(file);
  return c.adopt(std::move(s));
}
ScriptObject* constructHandle(RunContext& c, ClassInfo* cls, Value* a) {
  // Handles come from the run's own file streams only; nothing else of the process is reachable.
  for (const auto& o : c.objects) {
    // Looks for a live, open file stream of this run whose OS handle equals AHandle; the first
    // match is shared.
    auto* f = dynamic_cast<FileStreamObject*>(o.get());
    if (f && !f->freed && f->file && f->file->isOpen() && f->file->handle() == a[0].i) {
      auto s = std::make_unique<FileStreamObject>();
      s->cls = cls;
      // Both objects now hold the QFile, and FileStreamObject::release closes it only for the last
      // holder.
      s->file = f->file;
      return c.adopt(std::move(s));
    }
  }
  throwRuntime("EStreamError", QString("Invalid stream handle %1").arg(a[0].i));
}
// No resources exist, so both resource constructors always raise EResNotFound, naming the
// requested resource.
ScriptObject* constructResource(RunContext&, ClassInfo*, Value* a) {
  throwRuntime("EResNotFound", QString("Resource \"%1\" not found").arg(a[1].s));
}
ScriptObject* constructResourceId(RunContext&, ClassInfo*, Value* a) {
  throwRuntime("EResNotFound", QString("Resource \"%1\" not found").arg(a[1].i));
}
Value gHandle(RunContext&, ScriptObject* self, const Value*) {
  auto* f = objectAs<FileStreamObject>(self);
  // Gives -1 when the stream has no file or the file is closed.
  return Value::ofInt(f->file && f->file->isOpen() ? f->file->handle() : -1);
}
Value gFileName(RunContext&, ScriptObject* self, const Value*) {
  auto* f = objectAs<FileStreamObject>(self);
  return Value::ofString(f->file ? f->file->fileName() : QString());
}

// ---- string lists and streams --------------------------------------------------------------

Value mListSaveToStream(RunContext& c, ScriptObject* self, Value* a) {
  auto* l = objectAs<StringListObject>(self);
  StreamObject* to = stream(c.checkObject(a[0].obj));
  // The list's text, with a line break after each item, is written in the local 8-bit encoding
  // that LoadFromStream decodes.
  const QByteArray bytes = l->text().toLocal8Bit();
  if (to->write(c, bytes.constData(), bytes.size()) != bytes.size()) throwRuntime("EWriteError", "Stream write error");
  return Value();
}
Value mListLoadFromStream(RunContext& c, ScriptObject* self, Value* a) {
  auto* l = objectAs<StringListObject>(self);
  StreamObject* from = stream(c.checkObject(a[0].obj));
  // Reads from the current position to the end; a position past the end reads nothing.
  const int64_t count = std::max<int64_t>(from->size() - from->position(), 0);
  // The budget is checked before allocating the bytes and their text; after setText the new items
  // are charged as growthBytes estimates them.
  c.ensureRoom(count + textBytes(count));
  QByteArray bytes(static_cast<qsizetype>(count), '\0');
  bytes.truncate(static_cast<qsizetype>(std::max<int64_t>(from->read(bytes.data(), count), 0)));
  l->setText(QString::fromLocal8Bit(bytes));
  int64_t chars = 0;
  for (const QString& s : l->items) chars += s.size();
  c.charge(StringListObject::growthBytes(l->items.size(), chars));
  return Value();
}

// File routines that go with streams.
Value rGetTempDir(RunContext&, std::vector<Value>&) {
  QString dir = QDir::tempPath();
  // The result always ends in a slash, so /tmp becomes /tmp/.
  if (!dir.endsWith('/')) dir += '/';
  return Value::ofString(dir);
}
// Returns 1 when QFile::remove succeeds and 0 when it fails, for example on a missing file.
Value rDeleteFile(RunContext&, std::vector<Value>& a) { return Value::ofInt(QFile::remove(a[0].s)); }

}  // namespace

// ---- MemoryStreamObject / FileStreamObject ---------------------------------------------------

int64_t MemoryStreamObject::read(char* dst, int64_t count) {
  // Nothing is read from a negative position or at or past the end, so a position left beyond the
  // end by Seek or LoadFromFile just returns 0.
  if (pos < 0 || pos >= data.size() || count <= 0) return 0;
  // At most the bytes left: with size 10, pos 8 and count 5, two bytes are copied.
  const int64_t n = std::min<int64_t>(count, data.size() - pos);
  std::memcpy(dst, data.constData() + pos, static_cast<size_t>(n));
  pos += n;
  return n;
}

int64_t MemoryStreamObject::write(RunContext& c, const char* src, int64_t count) {
  // A negative position writes nothing; the 0 returned makes WriteBuffer raise EWriteError.
  if (pos < 0 || count <= 0) return 0;
  if (pos + count > kMaxStream) RunContext::outOfMemory();
  const int64_t end = pos + count;
  // Writing past the end grows the data and zero-fills any gap: writing at pos 20 into a 10-byte
  // stream leaves bytes 10 to 19 as zeros.
  if (end > data.size()) {
    reserve(c, end);
    data.resize(static_cast<qsizetype>(end), '\0');
  }
  std::memcpy(data.data() + pos, src, static_cast<size_t>(count));
  pos = end;
  return count;
}

// Grows or shrinks the buffer, with new bytes as zeros, and pulls the position back to the new end
// when it lay beyond it; sSize checks the range beforehand.
bool MemoryStreamObject::setSize(RunContext& c, int64_t size) {
  reserve(c, size);
  data.resize(static_cast<qsizetype>(size), '\0');
  if (pos > size) pos = size;
  return true;
}

// Capacity grows by at least half again: with capacity 100, a request for 120 reserves 150 and
// charges 150 plus kHeapOverhead.
void MemoryStreamObject::reserve(RunContext& c, int64_t bytes) {
  if (bytes > kMaxStream) RunContext::outOfMemory();
  if (bytes <= data.capacity()) return;
  const int64_t grown = std::max<int64_t>(bytes, data.capacity() + data.capacity() / 2);
  c.charge(grown + kHeapOverhead);
  data.reserve(static_cast<qsizetype>(grown));
}

// Drops the buffer entirely, so its capacity no longer counts in measure, and rewinds.
void MemoryStreamObject::release() {
  data = QByteArray();
  pos = 0;
}

void MemoryStreamObject::measure(MemoryMeasure& m) const {
  // Counts capacity rather than size, the same quantity reserve charges.
  if (data.capacity() > 0) m.total += data.capacity() + kHeapOverhead;
}

int64_t FileStreamObject::read(char* dst, int64_t count) {
  if (!file || count <= 0) return 0;
  // QFile's -1 on error counts as zero bytes.
  return std::max<int64_t>(file->read(dst, count), 0);
}
int64_t FileStreamObject::write(RunContext&, const char* src, int64_t count) {
  if (!file || count <= 0) return 0;
  return std::max<int64_t>(file->write(src, count), 0);
}
int64_t FileStreamObject::position() const { return file ? file->pos() : 0; }
void FileStreamObject::setPosition(int64_t p) {
  // Negative targets are ignored; any other target is passed to QFile::seek.
  if (file && p >= 0) file->seek(p);
}
int64_t FileStreamObject::size() const { return file ? file->size() : 0; }
bool FileStreamObject::setSize(RunContext&, int64_t size) { return file && file->resize(size); }
void FileStreamObject::release() {
  // Closes the file only when this object is its last holder, so a THandleStream sharing it keeps
  // it open.
  if (file && file.use_count() == 1) file->close();
  file.reset();
}

void registerStreamClasses(ClassBuilder& b) {
  const BuiltinTypes& bt = BuiltinTypes::instance();
  // The so* values match mSeek's origin cases and fmCreate and fmOpen* match the mode tests in
  // constructFile; the share flags are registered but never read by this code.
  for (auto [name, value] : {std::pair{"soFromBeginning", 0}, std::pair{"soFromCurrent", 1},
                             std::pair{"soFromEnd", 2}, std::pair{"soBeginning", 0}, std::pair{"soCurrent", 1},
                             std::pair{"soEnd", 2}, std::pair{"fmCreate", 0xFF00}, std::pair{"fmOpenRead", 0},
                             std::pair{"fmOpenWrite", 1}, std::pair{"fmOpenReadWrite", 2},
                             std::pair{"fmShareCompat", 0}, std::pair{"fmShareExclusive", 0x10},
                             std::pair{"fmShareDenyWrite", 0x20}, std::pair{"fmShareDenyRead", 0x30},
                             std::pair{"fmShareDenyNone", 0x40}, std::pair{"HInstance", 0}, std::pair{"RT_RCDATA", 10}})
    b.constant(name, bt.integer, value);
  b.routine("function GetTempDir: string;", rGetTempDir);
  b.routine("function DeleteFile(const FileName: string): Boolean;", rDeleteFile);
  ClassInfo* exception = b.find("Exception");
  ClassInfo* estream = b.cls("EStreamError", exception);
  b.cls("EReadError", estream);
  b.cls("EWriteError", estream);
  b.cls("EResNotFound", exception);

  // Buffer is the untyped parameter that the TStream methods unpack with untypedArg.
  ParamSpec buffer{"Buffer", bt.voidType, true, true};
  ParamSpec count{"Count", bt.int64, false};
  ClassInfo* tstream = b.cls("TStream", b.find("TObject"));
  ParamSpec source{"Source", tstream->type, false};
  ParamSpec target{"Stream", tstream->type, false};
  ParamSpec fileName{"FileName", bt.string, false};
  b.method(tstream, "Read", mRead, {buffer, count}, bt.int64);
  b.method(tstream, "Write", mWrite, {buffer, count}, bt.int64);
  b.method(tstream, "ReadBuffer", mReadBuffer, {buffer, count});
  b.method(tstream, "WriteBuffer", mWriteBuffer, {buffer, count});
  b.method(tstream, "Seek", mSeek, {{"Offset", bt.int64, false}, {"Origin", bt.integer, false}}, bt.int64);
  b.method(tstream, "CopyFrom", mCopyFrom, {source, count}, bt.int64);
  b.property(tstream, "Position", bt.int64, gPosition, sPosition);
  b.property(tstream, "Size", bt.int64, gSize, sSize);

  ClassInfo* custom = b.cls("TCustomMemoryStream", tstream);
  b.method(custom, "SaveToStream", mSaveToStream, {target});
  b.method(custom, "SaveToFile", mSaveToFile, {fileName});
  ClassInfo* tmemory = b.cls("TMemoryStream", custom);
  b.constructor(tmemory, "Create", constructMemory, {});
  b.method(tmemory, "Clear", mClear, {});
  b.method(tmemory, "LoadFromStream", mLoadFromStream, {target});
  b.method(tmemory, "LoadFromFile", mLoadFromFile, {fileName});
  ClassInfo* tstring = b.cls("TStringStream", tmemory);
  // Two Create overloads: with AString the stream starts with its UTF-8 bytes, and without it the
  // stream starts empty.
  b.constructor(tstring, "Create", constructString, {{"AString", bt.string, false}});
  b.constructor(tstring, "Create", constructMemory, {});
  b.property(tstring, "DataString", bt.string, gDataString, sDataString);
  b.method(tstring, "WriteString", mWriteString, {{"AString", bt.string, false}});
  b.method(tstring, "ReadString", mReadString, {{"Count", bt.integer, false}}, bt.string);
  // TResourceStream derives from TCustomMemoryStream, but both of its constructors only raise
  // EResNotFound.
  b.cls("TResourceStream", custom);
  ClassInfo* resource = b.find("TResourceStream");
  ParamSpec instance{"Instance", bt.int64, false};
  ParamSpec resType{"ResType", bt.variant, false};
  b.constructor(resource, "Create", constructResource, {instance, {"ResName", bt.string, false}, resType});
  b.constructor(resource, "CreateFromID", constructResourceId, {instance, {"ResID", bt.integer, false}, resType});

  ClassInfo* thandle = b.cls("THandleStream", tstream);
  // Accepts only handles of this run's open file streams, as constructHandle checks.
  b.constructor(thandle, "Create", constructHandle, {{"AHandle", bt.int64, false}});
  b.property(thandle, "Handle", bt.int64, gHandle, nullptr);
  ClassInfo* tfile = b.cls("TFileStream", thandle);
  b.constructor(tfile, "Create", constructFile, {fileName, {"Mode", bt.integer, false}});
  b.property(tfile, "FileName", bt.string, gFileName, nullptr);

  ClassInfo* tstrings = b.find("TStrings");
  b.method(tstrings, "SaveToStream", mListSaveToStream, {target});
  b.method(tstrings, "LoadFromStream", mListLoadFromStream, {target});
}

}  // namespace zorva::scripting

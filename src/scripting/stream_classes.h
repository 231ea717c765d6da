#pragma once
// Streams: TStream and its memory, string, file and handle kinds. Memory streams charge
// their buffers to the run's memory budget.

#include "scripting/script_object.h"

#include <QByteArray>
#include <QFile>

namespace zorva::scripting {

class ClassBuilder;

struct StreamObject : ScriptObject {
  // Each returns what it did (bytes read or written, the new position); they never throw.
  virtual int64_t read(char* dst, int64_t count) = 0;
  virtual int64_t write(RunContext& c, const char* src, int64_t count) = 0;
  virtual int64_t position() const = 0;
  virtual void setPosition(int64_t pos) = 0;
  virtual int64_t size() const = 0;
  virtual bool setSize(RunContext& c, int64_t size) = 0;
};

// TMemoryStream and TStringStream.
struct MemoryStreamObject : StreamObject {
  QByteArray data;
  int64_t pos = 0;
  int64_t read(char* dst, int64_t count) override;
  int64_t write(RunContext& c, const char* src, int64_t count) override;
  int64_t position() const override { return pos; }
  void setPosition(int64_t p) override { pos = p; }
  int64_t size() const override { return data.size(); }
  bool setSize(RunContext& c, int64_t size) override;
  void release() override;
  void measure(MemoryMeasure& m) const override;
  // Makes room for `bytes` in all, charging what the buffer grows by.
  void reserve(RunContext& c, int64_t bytes);
};

// TFileStream, and THandleStream over a file stream's handle (sharing its file).
struct FileStreamObject : StreamObject {
  std::shared_ptr<QFile> file;
  int64_t read(char* dst, int64_t count) override;
  int64_t write(RunContext& c, const char* src, int64_t count) override;
  int64_t position() const override;
  void setPosition(int64_t p) override;
  int64_t size() const override;
  bool setSize(RunContext& c, int64_t size) override;
  void release() override;
};

// The streams, TStrings.SaveToStream/LoadFromStream and the fm*/so* constants.
void registerStreamClasses(ClassBuilder& b);

}  // namespace zorva::scripting

// libFuzzer target: any byte sequence, taken as script text, must compile or fail cleanly,
// and what compiles must run to its end, an error, the time limit or the memory budget
// without crashing.
#include "scripting/script_engine.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {
zorva::scripting::ScriptEngine* engine = nullptr;
}

// Everything built once for the whole process (the engine, the shared types and classes)
// is made here, so the leak checker does not count it against the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine = [] {
    auto* e = new zorva::scripting::ScriptEngine;
    e->addHostRoutine("procedure SendRoom(text:WideString;visible:boolean);",
                      [](const QVariantList&) { return QVariant(); });
    e->addHostRoutine("function MakeNotification(title,text,icon:string;timeout:integer):boolean;",
                      [](const QVariantList&) { return QVariant(true); });
    e->addHostVariable("RoomUsers", "TStringList");
    e->setTimeLimit(20);
    // Well inside libFuzzer's own memory limit, so a script that allocates without end
    // stops by the run's budget instead of killing the fuzzer.
    e->setMemoryLimit(int64_t{64} << 20);
    e->compile("begin end.");
    e->run();
    return e;
  }();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString source = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // External calls could do anything; the fuzzer only compiles sources that declare none.
  if (source.contains("external", Qt::CaseInsensitive)) {
    engine->compile(source);
    return 0;
  }
  if (engine->compile(source)) engine->run();
  return 0;
}

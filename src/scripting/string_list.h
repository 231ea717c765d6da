#pragma once
// The TStringList object of scripts.

#include "scripting/script_object.h"

namespace zorva::scripting {

struct StringListObject : ScriptObject {
  QStringList items;
  bool sorted = false;
  bool caseSensitive = false;
  QChar delimiter = u',';
  QChar quoteChar = u'"';
  void release() override { items.clear(); }
  void measure(MemoryMeasure& m) const override;
  bool assignFrom(RunContext& c, ScriptObject* source) override;
  // What adding `count` items of `chars` characters in all may cost.
  static int64_t growthBytes(int64_t count, int64_t chars);

  int compare(const QString& a, const QString& b) const;
  // Index of `s`; in a sorted list also where it would go (`*found` tells).
  int find(const QString& s, bool* found) const;
  int indexOf(const QString& s) const;
  int add(const QString& s);
  void insert(int index, const QString& s);
  void remove(int index);
  void sort();
  QString text() const;
  void setText(const QString& text);
  QString delimitedText(QChar delimiter) const;
  void setDelimitedText(const QString& text, QChar delimiter);
  int indexOfName(const QString& name) const;
  QString value(const QString& name) const;
  void setValue(const QString& name, const QString& value);
  QString nameAt(int index) const;
  void checkIndex(int index, int size) const;
};

// Registers TObject, TPersistent, TStrings, TStringList and the exception classes.
void registerBuiltinClasses(BuiltinClasses& classes);

}  // namespace zorva::scripting

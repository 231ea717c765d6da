#pragma once
// Library routines declared to scripts by their headings (those with `var` parameters).

namespace zorva::scripting {

class ClassBuilder;

// DecodeDate, DecodeTime, DecodeDateTime.
void registerDateRoutines(ClassBuilder& b);
// FindFirst, FindNext, FindClose, TSearchRec and the fa* constants.
void registerFileSearch(ClassBuilder& b);

}  // namespace zorva::scripting

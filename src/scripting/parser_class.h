#pragma once
// TParser: splits the text of a stream into symbols, strings, integers, floats and single
// characters, the way form files are read.

namespace zorva::scripting {

class ClassBuilder;
void registerParserClass(ClassBuilder& b);

}  // namespace zorva::scripting

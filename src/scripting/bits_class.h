#pragma once
// TBits (Size, Bits[], OpenBit, SetOn, Clear, ClearAll).

namespace zorva::scripting {

class ClassBuilder;
void registerBitsClass(ClassBuilder& b);

}  // namespace zorva::scripting

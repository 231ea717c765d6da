#pragma once
// TCollection and TCollectionItem: a collection owns its items, numbers them by Index and
// gives each a lasting ID.

namespace zorva::scripting {

class ClassBuilder;
void registerCollectionClasses(ClassBuilder& b);

}  // namespace zorva::scripting

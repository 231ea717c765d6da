#pragma once

#include <QString>

namespace zorva {

enum class CaseMode { Upper, Lower, Title };

// Lower-cases the text, then upper-cases the first character of every run of
// characters other than the blank.
QString TitleCase(const QString& text);

// Replaces every match of the pattern (searched left to right without overlap,
// "." matching line breaks too) by its first group converted to the mode. The
// text between matches stays as it is.
QString ApplyCaseTag(const QString& text, const QString& pattern, CaseMode mode);

// The three case tags in the order they are applied: [upcase], [lowcase] and
// [ucfirst], each only in lower case and each with a greedy "(.+)".
QString applyCaseTags(const QString& text);

}  // namespace zorva

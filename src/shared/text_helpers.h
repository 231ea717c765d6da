#pragma once

#include <QString>
#include <QStringList>

namespace zorva {

// Removes the characters below code 33 (blank and control characters) at both ends.
QString trimText(const QString& text);
QString trimLeftText(const QString& text);
QString trimRightText(const QString& text);

// Separator sets used across the program.
namespace separators {
inline constexpr char16_t kBlankComma[] = u" ,";
inline constexpr char16_t kBlankCommaColon[] = u" ,:";
inline constexpr char16_t kBlankSemicolon[] = u" ;";
inline constexpr char16_t kBlank[] = u" ";
inline constexpr char16_t kBar[] = u"|";
inline constexpr char16_t kTilde[] = u"~";
}  // namespace separators

// Appends each longest run of non-separator characters of `text` to `list`,
// emptying the list first when `clear` is set. Empty runs are never appended.
void SplitTokens(const QString& text, QStringList& list, bool clear, QStringView separatorChars);
QStringList SplitTokens(const QString& text, QStringView separatorChars);

// Removes every run from a "<" up to and including the first ">" after it.
// A "<" without a ">" after it stays, together with the rest of the text.
QString StripTags(const QString& text);

// True when the trimmed text matches "*.*.*.*" (any text with at least three
// dots) and is no longer than 255 characters.
bool IsIpAddress(const QString& text);

// True when every character is a decimal digit; the empty text counts as digits.
bool IsDigits(const QString& text);

// Writes every character above code 255 as "&#" + decimal code + ";". A
// character outside the basic plane is written as one reference to its code
// point, never as two references to the halves of its surrogate pair.
QString EncodeEntities(const QString& text);

}  // namespace zorva

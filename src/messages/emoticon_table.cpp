#include "messages/emoticon_table.h"

namespace zorva {

const std::vector<TEmoticonCode>& EmoticonTable() {
  static const std::vector<TEmoticonCode> table = [] {
    // Picture by picture, its codes in the order they are tried.
    const std::vector<std::vector<const char*>> codes = {
        {":)", ":-)"},
        {":(", ":-("},
        {":|", ":-|"},
        {":p", ":-p", ":P", ":-P"},
        {":d", ":-d", ":D", ":-D"},
        {":/", ":-/"},
        {":o", ":-o", ":O", ":-O"},
        {";)", ";-)"},
        {":'(", ":'-("},
        {":@", ":-@"},
        {":s", ":-s", ":S", ":-S"},
        {"(h)", "(H)"},
        {":$", ":-$"},
        {":#", ":-#"},
        {"8o|"},
        {"^o)"},
        {"8|", "8-|"},
        {":*", ":-*"},
        {":^)"},
        {"|)", "|-)"},
        {"8)", "8-)", "*)", "*-)"},
        {"(a)", "(A)"},
        {"(6)"},
        {"(*)"},
        {"(st)", "(ST)", "(sT)", "(St)"},
        {"(z)", "(Z)"},
        {"(x)", "(X)"},
        {"(c)", "(C)"},
        {"(y)", "(Y)"},
        {"(n)", "(N)"},
        {"(l)", "(L)"},
        {"(u)", "(U)"},
        {"(k)", "(K)"},
        {"(f)", "(F)"},
        {"(g)", "(G)"},
        {"(b)", "(B)"},
        {"(o)", "(O)"},
        {"(e)", "(E)"},
        {"(#)"},
        {"(m)", "(M)"},
    };
    std::vector<TEmoticonCode> entries;
    for (int picture = 0; picture < static_cast<int>(codes.size()); ++picture)
      for (const char* code : codes[static_cast<size_t>(picture)])
        entries.push_back(TEmoticonCode{QString::fromLatin1(code), picture});
    return entries;
  }();
  return table;
}

const QStringList& PaletteCodes() {
  static const QStringList codes = {
      ":)",  ":(",  ":|",  ":P",  ":D",   ":-/", ":o",  ";)",  ":'(", ":@",   //
      ":S",  "(H)", ":$",  ":#",  "8o|",  "^o)", "8|",  ":*",  ":^)", "|)",   //
      "8)",  "(A)", "(6)", "(*)", "(ST)", "(Z)", "(X)", "(C)", "(Y)", "(N)",  //
      "(L)", "(U)", "(K)", "(F)", "(G)",  "(B)", "(O)", "(E)", "(#)", "(M)",
  };
  return codes;
}

const TEmoticonCode* matchEmoticon(const QString& text, qsizetype position) {
  // Most characters start no code: they are turned away at once.
  static const QString firstCharacters = [] {
    QString firsts;
    for (const TEmoticonCode& entry : EmoticonTable())
      if (!firsts.contains(entry.Code[0])) firsts.append(entry.Code[0]);
    return firsts;
  }();
  if (position >= text.size() || !firstCharacters.contains(text[position])) return nullptr;
  const QStringView rest = QStringView(text).mid(position);
  for (const TEmoticonCode& entry : EmoticonTable())
    if (rest.startsWith(entry.Code, Qt::CaseSensitive)) return &entry;
  return nullptr;
}

}  // namespace zorva

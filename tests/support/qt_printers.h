/*
 * Overloads of GoogleTest's PrintTo hook for QString, QByteArray and QStringList.
 */
#pragma once

// Lets GoogleTest print Qt values readably in failure messages. Every test
// program includes this first.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
  *os << '"';
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    // Printable ASCII other than backslash passes through, and everything else becomes two hex
    // digits. A newline byte 10 gives u>>4 = 0 and u&15 = 10, printing "\x0A".
    if (u >= 32 && u < 127 && c != '\\') {
      *os << c;
    } else {
      static const char digits[] = "0123456789ABCDEF";
      *os << "\\x" << digits[u >> 4] << digits[u & 15];
    }
  }
  *os << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << '{';
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (i) *os << ", ";
    PrintTo(list[i], os);
  }
  *os << '}';
}

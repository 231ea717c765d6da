#pragma once

#include <QString>
#include <QtGlobal>

namespace zorva {

// One DWORD value read from a registry file Wine keeps in a prefix (user.reg),
// without running Wine.
struct WineDword {
  enum class Status {
    Found,       // the value is there and is a DWORD
    Missing,     // no such file, key or value, or the value is not a DWORD
    Unreadable,  // the file exists but cannot be opened
    Malformed,   // the file is not a registry file in Wine's text format
  };
  Status status = Status::Missing;
  quint32 value = 0;
};

// Reads the DWORD value `name` of `key` ("Software\Camfrog", relative to the
// file's root) from a registry file in the text format Wine writes: the header
// "WINE REGISTRY Version 2", then one section per key such as
// `[Software\\Camfrog] 1734000000` followed by its values, such as
// `"CurrentCommPort"=dword:00001f90`. Key and value names are written with
// Wine's escapes (`\\`, `\"`, `\[`, `\xNNNN` ...) and compared without regard
// to letter case, as the registry does. A key may have several sections; a
// value in a later one replaces the same value of an earlier one.
WineDword readWineDword(const QString& file, const QString& key, const QString& name);

}  // namespace zorva

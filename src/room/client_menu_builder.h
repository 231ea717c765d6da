#pragma once

#include <QString>
#include <QtGlobal>

namespace zorva {

// Appends the program's entries to the client's popup menu on a user.
class ClientMenuBuilder {
 public:
  virtual ~ClientMenuBuilder() = default;
  virtual void buildClientUserMenu(quint32 menuHandle, const QString& nickname) = 0;
};

}  // namespace zorva

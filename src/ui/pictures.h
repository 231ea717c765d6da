#pragma once

#include <QIcon>
#include <QPixmap>

namespace zorva {

// The program's small pictures, drawn at run time.
class Pictures {
 public:
  enum class TabPicture { Disconnected, Male, Female };
  static QIcon tab(TabPicture picture);
};

}  // namespace zorva

#pragma once

class QWidget;

namespace zorva {

enum class ExitChoice { Exit, Hide, Cancel };

// Asks "Do you really want to exit Zorva?" with "Exit Zorva", "Hide" and
// "Cancel". Closing the dialog any other way counts as "Cancel".
ExitChoice askExit(QWidget* parent);

}  // namespace zorva

#include "ui/main_window.h"  // a window in the bottom layer

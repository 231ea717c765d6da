#include "scripting/core.h"  // the core may use itself

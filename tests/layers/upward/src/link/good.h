#include "link/wire_codec.h"

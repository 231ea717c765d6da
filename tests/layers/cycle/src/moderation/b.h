#include "room/room_state.h"

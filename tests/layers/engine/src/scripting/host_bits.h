#include "room/user_list.h"  // the language core reaching into the program

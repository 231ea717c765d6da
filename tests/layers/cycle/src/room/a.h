#include "moderation/command_targets.h"

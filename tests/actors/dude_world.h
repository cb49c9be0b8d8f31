#pragma once
// The dudes tests' world lives with the shared test support (the player's
// tests build on it too).
#include "support/dude_world.h"

// The F1..F4 panels. Until they are built, typing an item text changes
// nothing (the keys that end the typing are routed as usual).
#include "editor/editor.h"
#include "game/game.h"

namespace editor {

void TypeItemChar(Game&, int16_t) {}

}  // namespace editor

// The text field caret measured with the glyph layout the UI is drawn with, for the window
// build (headless runs keep the text hook's font-free estimate).
#pragma once

namespace engine::gl {

// From now on text fields place their caret by the UI's fonts (opens SDL_ttf).
void UseFontCaretMeasure();

}  // namespace engine::gl

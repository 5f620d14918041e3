#pragma once
// The global toolbar font: one font, kept equal to the system's menu font, that views of toolbars with
// SystemFont on and edit items draw with. It lives from the TBItem unit's start-up to its exit.

class TFont;

// The global toolbar font; nullptr outside the unit's lifetime.
TFont* ToolbarFont();
// Takes the system's menu font (non-client metrics) into the global toolbar font; leaves the font as it
// was when the metrics cannot be read. Toolbars call it again when the non-client metrics change.
void TBInitToolbarSystemFont();

// Creates and frees the global toolbar font (the TBItem unit's start-up and exit do this).
void CreateToolbarFont();
void FreeToolbarFont();

#pragma once
// The nesting program's toolbar: its image list, the nest toolbar's buttons, the indicators on
// it (nest type, file types) and the pictures drawn for them.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

// The 45 image keys in loading order.
const std::vector<std::string>& nestimagekeys();
// The nest toolbar's icon named `key` (16 x 16 pixel map); nullptr when none is drawn.
const char* const* nesticon(const std::string& key);
// The nest-type picture named `key` ("CUT", "BRIDGE", ...); nullptr when none is drawn.
const char* const* nestbitmap(const std::string& key);

// Shows the toolbar, builds it and fits the drawing window under it.
void toolbaron();
// Hides the toolbar and fits the drawing window to the freed space.
void toolbaroff();
// Places the nest-type indicator on the toolbar.
void loadcommoncut();
// A press on the file-type button: in nesting mode File Cut List > Set File Types.
void btntoolbar_MouseDown(int button, int shift, double x, double y);

}  // namespace cnc

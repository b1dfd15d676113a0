#pragma once
// Pictures written as PNG files, for the console edition's plots.

#include <string>

#include "platform/raster.h"

namespace cnc {

// Writes the buffer as an 8-bit RGB PNG. The picture goes to a temporary file beside `path`
// and is renamed into place, so a failed write leaves no partial picture and an older file
// untouched. False with the cause in `error`.
bool writepng(const PixelBuffer& picture, const std::string& path, std::string& error);

}  // namespace cnc

// The conversion behind the export: trace into a private polyline file, then write the DXF.

#include "r2v.h"

#include <unistd.h>

namespace cnc {

int raster2vector(const std::string& imagepath, const std::string& dxfpath, int32_t mode, double detail) {
    const char* const layer = "scan";
    const int colour = 1;
    setmessagesinks(discardmessage, discardmessage, discardmessage);
    // A private file, so overlapping calls and other programs' files are never touched.
    std::string polylinepath;
    const int fd = maketempfile("tempoly", polylinepath);
    if (fd < 0) return 0;
    ::close(fd);
    const int traced = mode != 0 ? tracecontours(imagepath.c_str(), polylinepath.c_str(), 1.0, detail)
                                 : traceskeleton(imagepath.c_str(), polylinepath.c_str(), 1.0, detail);
    const int result = traced ? writedxf(dxfpath.c_str(), polylinepath.c_str(), 1.0, 1.0, layer, colour) : 0;
    ::unlink(polylinepath.c_str());
    return result;
}

} // namespace cnc

/*
 * Encodes a pixel buffer through libpng into a temporary file, then renames that over the target.
 * writepng owns the stream and the libpng structures and releases them after encode, whether it
 * succeeded or not. A libpng error goes to pngfailed, which stores the text in the job and jumps
 * back into encode; the job belongs to writepng, so it outlives that jump.
 */
#include "platform/png.h"

#include <png.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace cnc {

namespace {

// Everything libpng touches lives here, allocated before the jump point, so a long jump out
// of the library skips no destructor.
struct pngjob {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_byte> row;
    char message[200] = {};
};

// The message kept for the caller, cut to the buffer; a fixed buffer because libpng's error
// handler may leave by a long jump.
void keepmessage(pngjob& job, const char* text) {
    // One byte is left for the terminator, so at most 199 bytes of text are kept.
    const std::size_t n = std::min(std::strlen(text), sizeof job.message - 1);
    std::memcpy(job.message, text, n);
    job.message[n] = '\0';
}

void pngfailed(png_structp png, png_const_charp text) {
    auto* job = static_cast<pngjob*>(png_get_error_ptr(png));
    keepmessage(*job, text ? text : "PNG write failed");
    // libpng does not allow its error handler to return. This resumes at the setjmp in encode,
    // which then returns false.
    png_longjmp(png, 1);
}

void pngwarned(png_structp, png_const_charp) {}

// False when libpng gave up; the cause is in job.message.
bool encode(pngjob& job, const PixelBuffer& picture) {
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, pngfailed, pngwarned);
    if (!job.png) return false;
    job.info = png_create_info_struct(job.png);
    if (!job.info) return false;
    // Three bytes a pixel: a width of 640 makes a row of 1920.
    job.row.assign(static_cast<std::size_t>(picture.width) * 3, 0);
    if (setjmp(png_jmpbuf(job.png))) return false;
    png_init_io(job.png, job.file);
    png_set_IHDR(job.png, job.info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(job.png, job.info);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.at(x, y);
            png_byte* out = &job.row[static_cast<std::size_t>(x) * 3];
            // Red is in bits 16 to 23, green in 8 to 15, blue in the lowest eight; the casts drop
            // the rest. 0xFF8000 gives 255, 128, 0.
            out[0] = static_cast<png_byte>(p >> 16);
            out[1] = static_cast<png_byte>(p >> 8);
            out[2] = static_cast<png_byte>(p);
        }
        png_write_row(job.png, job.row.data());
    }
    png_write_end(job.png, job.info);
    return true;
}

}  // namespace

bool writepng(const PixelBuffer& picture, const std::string& path, std::string& error) {
    error.clear();
    // encode reads width times height pixels, so the buffer must hold exactly that many. The
    // product is taken in size_t because it could overflow an int.
    if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        error = "empty picture";
        return false;
    }
    std::vector<char> temp(path.begin(), path.end());
    // mkstemp replaces the six X's in place, so it needs a writable, terminated buffer.
    for (char c : std::string(".XXXXXX")) temp.push_back(c);
    temp.push_back('\0');
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    pngjob job;
    job.file = ::fdopen(fd, "wb");
    if (!job.file) {
        // No stream took over the descriptor, so it is closed by hand, after errno has been read.
        error = path + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(temp.data());
        return false;
    }
    bool ok = encode(job, picture);
    if (!ok && !job.message[0]) keepmessage(job, "PNG write failed");
    png_destroy_write_struct(job.png ? &job.png : nullptr, job.info ? &job.info : nullptr);
    // fflush hands the buffered bytes to the system and fsync pushes them to disk, both before the
    // rename gives the file its final name.
    const bool flushed = std::fflush(job.file) == 0 && ::fsync(::fileno(job.file)) == 0;
    const int flusherror = errno;
    const bool closed = std::fclose(job.file) == 0;
    if (ok && (!flushed || !closed)) {
        ok = false;
        keepmessage(job, std::strerror(flusherror));
    }
    // The temporary file is private to its maker; a picture is for everyone to read.
    if (ok && ::chmod(temp.data(), 0644) != 0) ok = false;
    // rename replaces an existing target in one step; readers see the old picture or the new one.
    if (ok && std::rename(temp.data(), path.c_str()) != 0) {
        keepmessage(job, std::strerror(errno));
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.data());
        error = path + ": " + job.message;
    }
    return ok;
}

}  // namespace cnc

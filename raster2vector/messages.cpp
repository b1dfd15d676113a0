// Message sinks: the library shows nothing itself; a host may route progress somewhere.

#include "r2v.h"

namespace cnc {

namespace {
MessageSink informationsink = nullptr;
MessageSink reservedsink = nullptr; // kept for hosts that set it; never called
MessageSink progresssink = nullptr;
} // namespace

int setmessagesinks(MessageSink information, MessageSink reserved, MessageSink progress) {
    informationsink = information;
    reservedsink = reserved;
    progresssink = progress;
    return 1;
}

void discardmessage(const char*, va_list) {}

void infomessage(const char* format, ...) {
    if (!informationsink) return;
    va_list args;
    va_start(args, format);
    informationsink(format, args);
    va_end(args);
}

void progressmessage(const char* format, ...) {
    if (!progresssink) return;
    va_list args;
    va_start(args, format);
    progresssink(format, args);
    va_end(args);
}

} // namespace cnc

#pragma once
// What a program being read hands the NC output. The readers own their registers; the output
// owns its own. A reader that has read a value the output needs (for a translation, for the
// plot's pen, for the next block's process) hands it over here at the point it read it, and the
// output decides where it goes: an absent field leaves the output's value as it was.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace cnc {

struct readhandover {
    std::optional<int16_t> process{};       // the process the program has selected
    std::optional<int16_t> movekind{};      // kind of the motion the block hands on
    std::optional<int16_t> moveprocess{};   // process the motion belongs to
    std::optional<float> feed{};
    std::optional<int16_t> tool{};
    std::optional<float> dwell{};
    std::optional<std::string> motionword{};
    std::optional<int16_t> motionnumber{};
    std::optional<int16_t> codenumber{};
    // A process's kerf width the program set; `kerfprocess` names the process.
    std::optional<float> kerfwidth{};
    int16_t kerfprocess = 0;
};

void takeread(const readhandover& values);

}  // namespace cnc

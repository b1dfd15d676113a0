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
    static constexpr int variablecount = 120;  // entries of a program's V table
    std::optional<int16_t> process = {};       // the process the program has selected
    std::optional<int16_t> movekind = {};      // kind of the motion the block hands on
    std::optional<int16_t> moveprocess = {};   // process the motion belongs to
    std::optional<float> feed = {};
    std::optional<int16_t> tool = {};
    std::optional<float> dwell = {};
    std::optional<std::string> motionword = {};
    std::optional<int16_t> motionnumber = {};
    std::optional<int16_t> codenumber = {};
    // A process's kerf width the program set; `kerfprocess` names the process.
    std::optional<float> kerfwidth = {};
    int16_t kerfprocess = 0;
    // The program's own motion mode, for a move handed on without a motion number.
    std::optional<int16_t> modalmotion = {};
    std::optional<int16_t> translating = {};      // moves are handed to the output one by one
    std::optional<int16_t> subdefinition = {};    // inside a subroutine definition: nothing is written
    std::optional<std::array<float, 4>> platesize = {};
    // The V table (entries 1..variablecount); the G55 words write an entry of it.
    const std::array<float, variablecount + 1>* variables = nullptr;
    // A control-file switch the dialect sets for itself.
    int16_t switchnumber = 0;
    std::optional<float> switchvalue = {};
};

void takeread(const readhandover& values);

// One value handed over alone, e.g. `takeread(&readhandover::feed, f)`: the readers do it for
// almost every block, so it sets the one register without building the whole record.
void takeread(std::optional<int16_t> readhandover::*field, int16_t value);
void takeread(std::optional<float> readhandover::*field, float value);

}  // namespace cnc

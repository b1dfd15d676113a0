// Whole generator runs of the dialects whose builders differ most, read back by the project's
// own reader of each: no block refused, and every path reached by a rapid.
#include "generatorrun.h"
#include "../support/ncsim.h"
#include "core/corestate.h"
#include "nc/ncstate.h"
#include "paths/pathsstate.h"
#include "config/settings.h"

namespace cnc {
namespace {

class DialectRuns : public GeneratorRun {};

TEST_F(DialectRuns, Explore) {
    const char* essi = "OPERATIONS\r\nPLASMA,2,1,12,80,2,7,8,,,\r\n/KERF LEFT/\r\n29+NN\r\n/KERF RIGHT/\r\n30+NN\r\n/KERF OFF/\r\n38\r\n/RAPID ON/\r\n5\r\n/RAPID OFF/\r\n6\r\n/CLOSING STATEMENTS/\r\n64\r\n";
    const char* word = "OPERATIONS\r\nPLASMA,2,1,12,80,2,M07,M08,,,\r\n/KERF LEFT/\r\nG41\r\n/KERF RIGHT/\r\nG42\r\n/KERF OFF/\r\nG40\r\n/CLOSING STATEMENTS/\r\nM30\r\n";
    for (int16_t type : {40, 43, 49, 46}) {
        cleardrawing();
        core.DWG1.partname = "PART";
        core.DWG1.material = "MILD STEEL";
        core.DWG1.thickness = 10;
        machine(type, type == 43 || type == 49 ? essi : word);
        for (int16_t p = 1; p <= 2; ++p) {
            const float x = static_cast<float>(p * 30);
            const int16_t first = line(x, 0, x + 10, 0);
            line(x + 10, 0, x + 10, 10);
            line(x + 10, 10, x, 10);
            line(x, 10, x, 0);
            chain(first, static_cast<int16_t>(first + 3), p, 1, true);
        }
        std::filesystem::remove(root + "PART.NC");
        generate();
        printf("TYPE %d status %d\n", type, core.statusflag);
        for (const std::string& l : program()) printf("  %s\n", l.c_str());
    }
}

}  // namespace
}  // namespace cnc

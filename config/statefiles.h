#pragma once
// The program state files LUMETRA.TMP (nesting), SARVIK.TMP (plotting) and KORVANE.TMP (CAD):
// one line of comma-separated values that carries the operator's settings to the next run.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cnc {









// Reads the running program's state file, then the path defaults.
void readstatefile();
// Writes the running program's state file, then MACHINE.DAT.
void writehandover();
void writehandcad();
void writehandplot();
void writehandnest();
void readcadstate();
void readneststate();
// n 0 reads SARVIK.TMP as the state; n > 0 only looks up field n into `qntext`.
void readplotstate(int16_t n);
// The text's value when it is 0 or 1, else 0.
int16_t readflagvalue(std::string_view text);
// Folder of the state files: the machine's home folder when a machine list is in use.
std::string statefolder();

}  // namespace cnc

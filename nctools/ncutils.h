#pragma once
// NC utilities: conversion of NC programs into drawings, sort and expand of NC programs, the
// parts list question and the outside NC converter. `ncutilities` and `showdistance` are
// declared with the plotting mode's commands (nctools/plotcommands.h) and the view routines.

#include <cstdint>
#include <string>
#include <vector>

namespace cnc {

// Sort (1) or expand (2) of an NC program.
void sortexpand(int16_t& function);
// The sorted output: the operations of SORT.CAM in the order of `sortlist`.
void writesorted();
// The program `base` with its file name's extension replaced by `extension` (".SRT");
// only the file name is looked at, so a folder "V1.2" stays whole. Empty for a name that
// begins with ".".
std::string replaceextension(const std::string& program, const std::string& extension);
// Reads the NC program into the drawing and writes it as the NC builder's CAM drawing `cam`
// (entity records of 18 values, then the paths); false, with the cause shown, when it had no
// moves or the file could not be written.
bool ncprogramtocam(const std::string& program, const std::string& cam);
// Whether the reader hands the program's moves on to the NC output one by one: the reader's
// flag and the output's copy of it.
void translatereads(int16_t on);
// The factor of an expansion: 1 percentage, 2 a distance over a distance, 3 the factor itself.
float expansionfactor(int16_t kind, float first, float second);

// Sets `cutlistfile` by the file question for a nest parts list.
void choosecutlistfile();
// Starts the outside converter on a finished NC file (argv, no shell, no wait); `statusflag`
// 1 with a message when it is missing or could not be started.
void runncconverter(std::string& ncfile);
// The argument vector runncconverter starts.
std::vector<std::string> converterarguments(const std::string& converter, const std::string& ncfile, const std::string& namepart);

}  // namespace cnc

// The demo installer: installs at once and ends; the command line changes nothing.
#include "installer/installdemo.h"

int main() { return cnc::installdemo("KORVANE"); }

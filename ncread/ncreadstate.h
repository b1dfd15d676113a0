#pragma once
// NC program interpreters: the registers of the subsystem, each with its start value.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ncread/dialectreaders.h"
#include "ncread/dstvreader.h"
#include "ncread/essireader.h"
#include "ncread/fanucblock.h"
#include "ncread/ncread.h"

namespace cnc {

struct ncreadstate {
    autopathstate autopathread;
    burnystate burny;
    abstate allenbradley;
    cmstate cm;
    peddimatstate peddimat;
    dynapathstate dynapath;
    compupathstate compupath;

    dstvreadrecord dstvread;

    essistate essi;

    fanucblockstate fb;
    fanucwalk fanuc;                 // the Fanuc-family block being carried out

    int16_t modals[31] = {};        // modal table, entries 1..30 (6 inch, 7 absolute, see ncreaderstate)
    int16_t genericoption = 0;       // bevel angle sign option of control types 41 and 46
    genericblock generic;
    ncreaderstate ncr;
    ncwordcheckstate ncw;
    // The listing the scan-pass reports print to (`nclisting` set); a test or the print
    // preview installs it.
    void (*nclistingsink)(const std::string& line) = nullptr;
    int16_t subdefinition = 0;       // the reader is inside a subroutine definition
    sectionreaderstate sectionreader;
    blockwords sectionwords;         // the words of the block the section reader is on
    bool abscanended = false;        // the Allen Bradley block has produced its motion
    lstreaderstate lstreader;
    // The block being read and carried out, for the readers whose state keeps none of its own.
    ncblockroom blockroom;

    bool operator==(const ncreadstate&) const = default;
};
inline ncreadstate ncread;

}  // namespace cnc
